#include "Game/RecordBook/DemoBrowser/ZvkDemoBrowser.h"
#include "Game/RecordBook/DemoBrowser/ZvkDemoTreeKeys.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
FZvkDemoInfo Demo(std::string Id, std::string Course, std::string Mode)
{
    FZvkDemoInfo Info;
    Info.Meta.Id = std::move(Id);
    Info.Meta.Course = std::move(Course);
    Info.Meta.Mode = std::move(Mode);
    Info.Meta.CreatedAt = "2026-03-01T10:00:00Z";
    return Info;
}

// Two CPM courses (beta, and alpha shown as "Canyon": beta sorts first) and
// one LEGACY course; FLUX and SLICK have none.
FZvkDemoList MakeList()
{
    FZvkDemoList List;
    List.AllRows = FZvkDemoList::BuildRows({Demo("a1", "alpha", "CPM"), Demo("b2", "beta", "CPM"), Demo("c3", "alpha", "LEGACY")},
                                           [](const std::string& Course) { return Course == "alpha" ? std::string("Canyon") : std::string(); }, {});
    return List;
}

std::string OpenStyles(const FZvkDemoList& List)
{
    std::string Text;
    for (const std::string& Style : List.ExpandedStyles)
        Text += (Text.empty() ? "" : ",") + Style;
    return Text;
}
}  // namespace

// The arrows walk the rows as shown, opening a style as it is chosen; Left
// closes before it climbs, Right opens before it descends.
TEST(DemoTreeKeys, ArrowsWalkTheRowsAndOpenOrCloseStyles)
{
    FZvkDemoList List = MakeList();
    EXPECT_EQ(ZvkDemoTreeNodes(List).size(), 5u) << "All demos and four closed styles";
    using K = EZvkDemoTreeKey;
    struct FStep
    {
        const char* Key;
        K Done;
        const char* Style;
        const char* Course;
        const char* Open;
    };
    const FStep Steps[] = {
        {"Down", K::Chosen, "CPM", "", "CPM"},
        {"Down", K::Chosen, "CPM", "beta", "CPM"},
        {"Down", K::Chosen, "CPM", "alpha", "CPM"},
        {"Down", K::Chosen, "LEGACY", "", "CPM,LEGACY"},
        {"Up", K::Chosen, "CPM", "alpha", "CPM,LEGACY"},
        {"Left", K::Chosen, "CPM", "", "CPM,LEGACY"},     // from a course to its style
        {"BackSpace", K::Chosen, "CPM", "", "LEGACY"},    // an open style closes, the choice stays
        {"Left", K::Chosen, "", "", "LEGACY"},            // a closed style gives way to All demos
        {"Left", K::Chosen, "", "", "LEGACY"},            // on All demos nothing moves, yet the list is told
        {"Up", K::Chosen, "", "", "LEGACY"},
        {"Right", K::Chosen, "CPM", "", "CPM,LEGACY"},    // All demos: the first style
        {"Right", K::Chosen, "CPM", "beta", "CPM,LEGACY"},  // an open style: its first course
        {"Right", K::Opened, "CPM", "beta", "CPM,LEGACY"},  // a course: nothing
        {"Enter", K::Unhandled, "CPM", "beta", "CPM,LEGACY"},
    };
    for (const FStep& Step : Steps)
    {
        EXPECT_EQ(ZvkDemoTreeKey(List, Step.Key), Step.Done) << Step.Key;
        EXPECT_EQ(List.ModeFilter, Step.Style) << Step.Key;
        EXPECT_EQ(List.CourseFilter, Step.Course) << Step.Key;
        EXPECT_EQ(OpenStyles(List), Step.Open) << Step.Key;
    }
}

TEST(DemoTreeKeys, StylesWithoutCoursesAndAChoiceWithoutARow)
{
    // Right on a closed FLUX opens it; open and empty, Right goes on to SLICK;
    // on an open, empty SLICK there is no next row.
    FZvkDemoList List = MakeList();
    List.ModeFilter = "FLUX";
    EXPECT_EQ(ZvkDemoTreeKey(List, "Right"), EZvkDemoTreeKey::Opened);
    EXPECT_EQ(List.ModeFilter, "FLUX");
    EXPECT_EQ(ZvkDemoTreeKey(List, "Right"), EZvkDemoTreeKey::Chosen);
    EXPECT_EQ(List.ModeFilter, "SLICK");
    EXPECT_EQ(ZvkDemoTreeKey(List, "Right"), EZvkDemoTreeKey::Opened);
    EXPECT_EQ(ZvkDemoTreeKey(List, "Right"), EZvkDemoTreeKey::Opened);
    EXPECT_EQ(List.ModeFilter, "SLICK");
    EXPECT_EQ(List.CourseFilter, "");

    // The chosen course's style closed by its expander: the course has no
    // row, so Up and Down start again from All demos.
    for (const char* Key : {"Up", "Down"})
    {
        FZvkDemoList Hidden = MakeList();
        Hidden.ModeFilter = "CPM";
        Hidden.CourseFilter = "alpha";
        EXPECT_EQ(ZvkDemoTreeKey(Hidden, Key), EZvkDemoTreeKey::Chosen);
        EXPECT_EQ(Hidden.ModeFilter, "") << Key;
        EXPECT_EQ(Hidden.CourseFilter, "") << Key;
    }
}

namespace
{
class FZvkDemoTreeKeysPageTest : public FZvkDesktopWidgetTest
{
};
}  // namespace

// On the page: a click on the tree gives it the keyboard, and the arrows
// then refilter the list.
TEST_F(FZvkDemoTreeKeysPageTest, TheTreeTakesTheArrowKeys)
{
    FZvkDemoBrowserSources Sources;
    Sources.ListBestDemos = [] { return std::vector<FZvkDemoInfo>{Demo("a1", "alpha", "CPM"), Demo("b2", "beta", "CPM"), Demo("c3", "alpha", "LEGACY")}; };
    auto Browser = Place(SZvkDemoBrowser::Make(Sources, nullptr), 0.0f, 0.0f, 1400.0f, 700.0f);
    ASSERT_TRUE(Driver.Click("DemoTree.CPM"));
    Driver.Frame();
    EXPECT_EQ(Browser->GetList().VisibleRows.size(), 2u);
    ASSERT_TRUE(Driver.PressKey("Down"));
    Driver.Frame();
    EXPECT_EQ(Browser->GetList().CourseFilter, "alpha") << "alpha's label is its id here, before beta";
    ASSERT_EQ(Browser->GetList().VisibleRows.size(), 1u);
    EXPECT_EQ(Browser->GetList().VisibleRows.front()->Info.Meta.Id, "a1");
    EXPECT_TRUE(Driver.Find("DemoTree.CPM.alpha"));
    ASSERT_TRUE(Driver.PressKey("Left"));
    ASSERT_TRUE(Driver.PressKey("Left"));
    Driver.Frame();
    EXPECT_FALSE(Driver.Find("DemoTree.CPM.alpha")) << "CPM closed";
    EXPECT_EQ(Browser->GetList().VisibleRows.size(), 2u);
}

// Forty courses do not fit a short pane: the tree scrolls, its bar shows,
// and the row the keys reach is scrolled into view.
TEST_F(FZvkDemoTreeKeysPageTest, ALongTreeScrollsTheChosenRowIntoView)
{
    std::vector<FZvkDemoInfo> Demos;
    for (int Index = 0; Index < 40; ++Index)
    {
        char Id[8];
        std::snprintf(Id, sizeof(Id), "c%02d", Index);
        Demos.push_back(Demo(std::string("d") + Id, Id, "CPM"));
    }
    FZvkDemoBrowserSources Sources;
    Sources.ListBestDemos = [Demos] { return Demos; };
    Place(SZvkDemoBrowser::Make(Sources, nullptr), 0.0f, 0.0f, 1000.0f, 300.0f);
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("DemoTreeScrollBar")) << "five rows fit";
    ASSERT_TRUE(Driver.Click("DemoTree.CPM"));
    Driver.Frame();
    ASSERT_TRUE(Driver.Find("DemoTree.CPM.c39"));
    for (int Step = 0; Step < 40; ++Step)
        ASSERT_TRUE(Driver.PressKey("Down"));
    for (int Frame = 0; Frame < 3; ++Frame)
        Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("DemoTreeScrollBar"));
    const hv::UiRect View = Driver.GeometryOf("DemoTreeScroll");
    const hv::UiRect Last = Driver.GeometryOf("DemoTree.CPM.c39");
    EXPECT_GE(Last.Y, View.Y - 0.5f);
    EXPECT_LE(Last.Y + Last.H, View.Y + View.H + 0.5f) << "the last course, chosen by the keys, is in view";
    const hv::UiRect First = Driver.GeometryOf("DemoTree.All");
    EXPECT_LT(First.Y, View.Y) << "All demos has scrolled out at the top";
}
