/*
 * Drives the demo browser page through a simulated screen, with in-memory demos in place of a
 * folder. The fixture's source callbacks read its own vectors each time they are called, so a test
 * can change those vectors and reload the page to see the effect. Checks compare the list model
 * with the widgets drawn from it, and playing a demo only records its id. A separate table test
 * covers the result marks and recorded times without a page.
 */
#include "Game/RecordBook/DemoBrowser/ZvkDemoBrowser.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"

namespace
{
// The 61.5 seconds given to every demo must read as 1:01.500 on screen, which a test below looks
// up once per row.
FZvkDemoInfo Demo(std::string Id, std::string Course, std::string Mode, std::string CreatedAt, bool bSegmented = false)
{
    FZvkDemoInfo Info;
    Info.Meta.Id = std::move(Id);
    Info.Meta.Course = std::move(Course);
    Info.Meta.Mode = std::move(Mode);
    Info.Meta.CreatedAt = std::move(CreatedAt);
    Info.Meta.bSegmented = bSegmented;
    Info.Meta.Seconds = 61.5;
    Info.Path = "/demos/" + Info.Meta.Id + ".hvdemo";
    return Info;
}

class FZvkDemoBrowserTest : public FZvkDesktopWidgetTest
{
protected:
    std::shared_ptr<SZvkDemoBrowser> Open(std::shared_ptr<FZvkDemoList> List = nullptr)
    {
        FZvkDemoBrowserSources Sources;
        Sources.ListBestDemos = [this] { return Demos; };
        Sources.ListDamaged = [this] { return Damaged; };
        // Only "alpha" has a title. The empty answer for other courses makes the page fall back to
        // the course id, so "beta" appears as itself.
        Sources.DisplayName = [](const std::string& Course) { return Course == "alpha" ? std::string("Canyon") : std::string(); };
        Sources.PlayDemo = [this](const FZvkDemoInfo& Info) { Played.push_back(Info.Meta.Id); };
        return Place(SZvkDemoBrowser::Make(Sources, std::move(List)), 0.0f, 0.0f, 1400.0f, 700.0f);
    }

    // Returns ids in the model's order and also expects a widget for each one. It doesn't notice a
    // leftover widget for a hidden row; that needs its own check.
    std::vector<std::string> Shown(const SZvkDemoBrowser& Browser) const
    {
        std::vector<std::string> Ids;
        for (const FZvkDemoList::FRow& Row : Browser.GetList().VisibleRows)
        {
            EXPECT_TRUE(Driver.Find("DemoRow_" + Row->Info.Meta.Id)) << Row->Info.Meta.Id;
            Ids.push_back(Row->Info.Meta.Id);
        }
        return Ids;
    }

    // A tree row as "label (count)".
    std::string Node(const std::string& Tag) const { return Driver.TextOf(Tag + ".Label") + " (" + Driver.TextOf(Tag + ".Count") + ")"; }

    std::vector<FZvkDemoInfo> Demos = {
        Demo("a1", "alpha", "CPM", "2026-03-01T10:00:00Z"),
        Demo("b2", "beta", "CPM", "2026-03-03T10:00:00Z", true),
        Demo("c3", "alpha", "LEGACY", "2026-03-02T10:00:00Z"),
    };
    std::vector<FZvkDamagedDemo> Damaged;
    std::vector<std::string> Played;
};
}  // namespace

TEST(DemoBrowserCells, ResultMarksAndRecordedTimes)
{
    struct FCase
    {
        bool bSegmented, bEligible, bRecord, bPersonalBest;
        const char* Mark;
    };
    // The rows fix the precedence: segmented beats everything, then not eligible, then record,
    // then personal best. A record reads "WR / PB" even when the personal best flag is off.
    const FCase Cases[] = {
        {true, true, true, true, "TAS"},     {false, false, true, true, "Practice"}, {false, true, true, false, "WR / PB"},
        {false, true, true, true, "WR / PB"}, {false, true, false, true, "PB"},        {false, true, false, false, "Finish"},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoRow Row;
        Row.Info.Meta.bSegmented = Case.bSegmented;
        Row.Info.Meta.bEligible = Case.bEligible;
        Row.Info.Meta.bRecord = Case.bRecord;
        Row.Info.Meta.bPersonalBest = Case.bPersonalBest;
        EXPECT_EQ(ZvkDemoResultMark(Row), Case.Mark);
    }
    // The T, in either case, becomes a space and the seconds and Z go. Shorter text is kept as far
    // as it reaches, and empty text stays empty.
    EXPECT_EQ(ZvkDemoRecordedText("2024-05-06T07:08:09Z"), "2024-05-06 07:08");
    EXPECT_EQ(ZvkDemoRecordedText("2024-05-06t07"), "2024-05-06 07");
    EXPECT_EQ(ZvkDemoRecordedText(""), "");
}

// The page opens newest first; the tree filters by style and course and
// counts each branch; the sort box and Play act on what is shown.
TEST_F(FZvkDemoBrowserTest, TreeSortAndPlayDriveTheList)
{
    auto Browser = Open();
    EXPECT_EQ(Shown(*Browser), (std::vector<std::string>{"b2", "c3", "a1"}));
    EXPECT_EQ(Browser->GetList().SelectedId, "b2");
    EXPECT_EQ(Node("DemoTree.All"), "All demos (3)");
    EXPECT_EQ(Node("DemoTree.CPM"), "CPM (2)");
    // Tags use the stored mode name while labels show the display name, so LEGACY appears as VQ3
    // and FLUX as HALV. A style without demos still has its row, counting zero.
    EXPECT_EQ(Node("DemoTree.LEGACY"), "VQ3 (1)");
    EXPECT_EQ(Node("DemoTree.FLUX"), "HALV (0)");
    EXPECT_EQ(TextsReading("1:01.500").size(), 3u);
    EXPECT_EQ(TextsReading("TAS").size(), 1u);

    ASSERT_TRUE(Driver.Click("DemoTree.CPM"));
    Driver.Frame();
    EXPECT_EQ(Shown(*Browser), (std::vector<std::string>{"b2", "a1"})) << "grouped under a style: by course name, beta before Canyon";
    EXPECT_FALSE(Driver.Find("DemoRow_c3"));
    EXPECT_EQ(Node("DemoTree.CPM.alpha"), "Canyon (1)");
    EXPECT_EQ(Node("DemoTree.CPM.beta"), "beta (1)");
    ASSERT_TRUE(Driver.Click("DemoTree.CPM.alpha"));
    Driver.Frame();
    EXPECT_EQ(Shown(*Browser), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(Browser->GetList().SelectedId, "a1") << "the kept row left the list, so the first is chosen";

    // The course filter must be lifted first, or the sort would have only a1 to order. Sort mode 2
    // is oldest first.
    ASSERT_TRUE(Driver.Click("DemoTree.All"));
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("DemoSort_2"));
    Driver.Frame();
    EXPECT_EQ(Shown(*Browser), (std::vector<std::string>{"a1", "c3", "b2"}));
    ASSERT_TRUE(Driver.Click("DemoRowButton_c3"));
    ASSERT_TRUE(Driver.Click("DemoPlay"));
    // Exactly one entry also shows that clicking the row selected c3 without playing it.
    EXPECT_EQ(Played, (std::vector<std::string>{"c3"}));

    // The model outlives the page: a rebuilt page keeps the sort and selection.
    auto Owner = std::make_shared<int>(0);
    auto Kept = SZvkDemoBrowser::ListOf(Owner);
    EXPECT_EQ(SZvkDemoBrowser::ListOf(Owner), Kept);
    ClearScreen();
    auto First = Open(Kept);
    First->SetSortMode(2);
    First->SelectRow("c3");
    ClearScreen();
    // The list is fetched again through the owner, as a rebuilt page would do it, instead of
    // reusing the pointer in hand.
    auto Again = Open(SZvkDemoBrowser::ListOf(Owner));
    EXPECT_EQ(Again->GetList().SortMode, 2);
    EXPECT_EQ(Again->GetList().SelectedId, "c3");
}

// A reload drops filters that match nothing and names the damaged files.
TEST_F(FZvkDemoBrowserTest, ReloadDropsStaleFiltersAndNamesDamagedFiles)
{
    auto Browser = Open();
    Browser->SelectTree("LEGACY", "alpha");
    EXPECT_EQ(Shown(*Browser), (std::vector<std::string>{"c3"}));
    EXPECT_EQ(Browser->GetDamagedNote(), "");
    // c3 is the last entry and the only LEGACY demo. Without it the style is empty, so both
    // filters clear, even though alpha still has a1 under CPM.
    Demos.pop_back();
    Damaged = {{"broken.hvdemo", "Invalid demo metadata."}};
    Browser->Reload();
    Driver.Frame();
    EXPECT_EQ(Browser->GetList().ModeFilter, "");
    EXPECT_EQ(Browser->GetList().CourseFilter, "");
    EXPECT_EQ(Shown(*Browser), (std::vector<std::string>{"b2", "a1"}));
    EXPECT_EQ(TextsReading("1 damaged demo file is not listed: broken.hvdemo.").size(), 1u);
}
