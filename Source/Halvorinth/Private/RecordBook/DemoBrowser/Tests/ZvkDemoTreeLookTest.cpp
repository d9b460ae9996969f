// The demo tree's rows: expanders on the styles, folder and map icons,
// counts, id lines for courses of one name, and course rows set in.
#include "Game/RecordBook/DemoBrowser/ZvkDemoBrowser.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"

namespace
{
FZvkDemoInfo Demo(std::string Id, std::string Course, std::string Mode)
{
    FZvkDemoInfo Info;
    Info.Meta.Id = std::move(Id);
    Info.Meta.Course = std::move(Course);
    Info.Meta.Mode = std::move(Mode);
    Info.Meta.CreatedAt = "2026-03-01T10:00:00Z";
    Info.Meta.Seconds = 30.0;
    Info.Path = "/demos/" + Info.Meta.Id + ".hvdemo";
    return Info;
}

const std::string Minus = "\xE2\x88\x92";

// Demos and List are members so that a test can set filters and open styles before Open. The
// browser works on this same List, not on a copy.
class FZvkDemoTreeLookTest : public FZvkDesktopWidgetTest
{
protected:
    std::shared_ptr<SZvkDemoBrowser> Open()
    {
        FZvkDemoBrowserSources Sources;
        // Reads the member on each call, so a later reload would see changes made to Demos.
        Sources.ListBestDemos = [this] { return Demos; };
        // Two courses go by one name.
        Sources.DisplayName = [](const std::string& Course) { return Course == "beta" ? std::string("Beta") : std::string("Canyon"); };
        return Place(SZvkDemoBrowser::Make(Sources, List), 0.0f, 0.0f, 1400.0f, 700.0f);
    }
    std::string IconOf(const std::string& Tag) const
    {
        // The fallback text turns a missing icon into a readable mismatch instead of a null
        // dereference.
        const auto Icon = std::dynamic_pointer_cast<SZvkIcon>(Driver.Find(Tag + ".Icon"));
        return Icon ? Icon->GetIconName() : std::string("(no icon)");
    }

    // The counts expected below follow from these: CPM has 3 (alpha 1, gamma 2), LEGACY 1, all
    // demos 4.
    std::vector<FZvkDemoInfo> Demos = {Demo("a1", "alpha", "CPM"), Demo("g1", "gamma", "CPM"), Demo("g2", "gamma", "CPM"),
                                       Demo("b1", "beta", "LEGACY")};
    std::shared_ptr<FZvkDemoList> List = std::make_shared<FZvkDemoList>();
};
}

TEST_F(FZvkDemoTreeLookTest, EachRowShowsItsExpanderIconCountAndIdLine)
{
    // Has to come before Open, which builds the tree from ExpandedStyles while making the browser.
    List->ExpandedStyles.insert("CPM");
    Open();
    Driver.Frame();
    struct FRow
    {
        const char* Tag;
        const char* Expander;  // null: the row has none
        const char* Icon;
        const char* Label;
        const char* Count;
        const char* IdLine;  // null: none
    };
    // Tags carry the stored style name and labels the displayed one, so LEGACY is found by its tag
    // but reads VQ3. Alpha and gamma are both called Canyon and so need an id line; beta's name is
    // its own. Styles without demos still get a row, with the count 0.
    const FRow Rows[] = {
        {"DemoTree.All", nullptr, "sdb_fold", "All demos", "4", nullptr},
        {"DemoTree.CPM", Minus.c_str(), "sdb_fopen", "CPM", "3", nullptr},
        {"DemoTree.CPM.alpha", nullptr, "map", "Canyon", "1", "alpha"},
        {"DemoTree.CPM.gamma", nullptr, "map", "Canyon", "2", "gamma"},
        {"DemoTree.LEGACY", "+", "sdb_fold", "VQ3", "1", nullptr},
        {"DemoTree.FLUX", "+", "sdb_fold", "HALV", "0", nullptr},
        {"DemoTree.SLICK", "+", "sdb_fold", "SLICK", "0", nullptr},
    };
    for (const FRow& Row : Rows)
    {
        SCOPED_TRACE(Row.Tag);
        const std::string Tag = Row.Tag;
        ASSERT_TRUE(Driver.IsShown(Tag));
        // Compares presence with presence, so an expander on a row that should have none fails as
        // well.
        EXPECT_EQ(Driver.Find(Tag + ".Expander") != nullptr, Row.Expander != nullptr);
        if (Row.Expander)
        {
            EXPECT_EQ(Driver.TextOf(Tag + ".Sign"), Row.Expander);
        }
        EXPECT_EQ(IconOf(Tag), Row.Icon);
        EXPECT_EQ(Driver.TextOf(Tag + ".Label"), Row.Label);
        EXPECT_EQ(Driver.TextOf(Tag + ".Count"), Row.Count);
        EXPECT_EQ(Driver.TextOf(Tag + ".Id"), Row.IdLine ? Row.IdLine : "");
    }
    // A course row's content starts 26 units further in than its style's.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("DemoTree.CPM.alpha").X - Driver.GeometryOf("DemoTree.CPM").X, 26.0f);
    EXPECT_FALSE(Driver.Find("DemoTree.LEGACY.beta")) << "a closed style lists no courses";
}

TEST_F(FZvkDemoTreeLookTest, TheExpanderOpensAndClosesWithoutChangingTheChoice)
{
    // Preset as if chosen earlier. The choice has to survive the browser's first reload, which the
    // two visible gamma demos confirm.
    List->ModeFilter = "CPM";
    List->CourseFilter = "gamma";
    List->ExpandedStyles.insert("CPM");
    auto Browser = Open();
    Driver.Frame();
    ASSERT_EQ(Browser->GetList().VisibleRows.size(), 2u);

    // A click only queues the change; the browser applies it in a later tick. Without the Frame
    // after it the old sign and icon would still be there.
    ASSERT_TRUE(Driver.Click("DemoTree.LEGACY.Expander"));
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("DemoTree.LEGACY.Sign"), Minus);
    EXPECT_EQ(IconOf("DemoTree.LEGACY"), "sdb_fopen");
    EXPECT_TRUE(Driver.IsShown("DemoTree.LEGACY.beta"));
    EXPECT_EQ(Browser->GetList().ModeFilter, "CPM");
    EXPECT_EQ(Browser->GetList().CourseFilter, "gamma");
    EXPECT_EQ(Browser->GetList().VisibleRows.size(), 2u) << "the list keeps its filter";

    // Closing the chosen course's style keeps the choice; its row goes.
    ASSERT_TRUE(Driver.Click("DemoTree.CPM.Expander"));
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("DemoTree.CPM.Sign"), "+");
    // The row is not built at all while its style is closed, so it can't be found by tag, yet the
    // filter below still names it.
    EXPECT_FALSE(Driver.Find("DemoTree.CPM.gamma"));
    EXPECT_EQ(Browser->GetList().CourseFilter, "gamma");
    EXPECT_EQ(Browser->GetList().VisibleRows.size(), 2u);

    // Choosing a course row opens its style again.
    ASSERT_TRUE(Driver.Click("DemoTree.LEGACY.beta"));
    Driver.Frame();
    EXPECT_EQ(Browser->GetList().ModeFilter, "LEGACY");
    // From gamma's two demos to beta's one: unlike the expander, a click on the row itself does
    // refilter the list.
    EXPECT_EQ(Browser->GetList().VisibleRows.size(), 1u);
}
