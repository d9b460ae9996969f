// The grid's search bar and filter bar: where each control stands, what
// shows while the filters are folded or open, the chips and the random map
// button.
#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Lobby/Public/ZvkMapRatings.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <functional>
#include <map>

namespace
{
const std::string Times = "\xC3\x97";

// Fills the fields the grid lists and filters by. The path is built from Made.Id because Id has
// been moved from by then: "alpha" gives /maps/alpha.map.
FZvkCourseInfo Course(std::string Id, std::string Title, std::string Credit)
{
    FZvkCourseInfo Made;
    Made.Id = std::move(Id);
    Made.Title = std::move(Title);
    Made.Credit = std::move(Credit);
    Made.LocalMapPath = "/maps/" + Made.Id + ".map";
    return Made;
}

// Hosts one grid whose delegates read and write the members below. They are asked live, so a test
// may change Selected or bOnline after the grid is built; they capture this, so the grid must not
// call them once the fixture is gone.
class FZvkMapGridPaneTest : public FZvkDesktopWidgetTest
{
protected:
    // Binds the defaults, lets Adjust replace or add to them, then builds the grid, places it at
    // the origin 800 high and runs one frame. Adjust has to come before Make, which takes the
    // arguments by move; what it set later would not reach the grid.
    std::shared_ptr<SZvkMapGrid> MakeGrid(float Width = 1400.0f, std::function<void(SZvkMapGrid::FArguments&)> Adjust = {})
    {
        SZvkMapGrid::FArguments Args;
        Args.GetCourses = [this] { return Source; };
        Args.SelectedCourseId = [this] { return Selected; };
        Args.OnSelectionChanged = [this](const std::string& Id) { Selected = Id; };
        Args.RatingsAvailable = [this] { return bRatings; };
        Args.IsOnline = [this] { return bOnline; };
        Args.GetRatings = [this]() -> const FZvkMapRatings* { return &Cache; };
        Args.OnRefreshRatings = [this](bool bForce) { Refreshes.push_back(bForce); };
        Args.GetRating = [this](const std::string& Id)
        {
            FZvkMapRatingSummary Known;
            // State 2 with a count above zero is what the star filter takes as a known rating. A
            // minimum of 3 therefore keeps alpha at 4.5 and drops the others at 2.0, while a
            // minimum of 1 keeps all three.
            Known.State = 2;
            Known.Count = 4;
            Known.Average = Id == "alpha" ? 4.5 : 2.0;
            return Known;
        };
        Args.Clock = [] { return 10.0; };
        if (Adjust)
            Adjust(Args);
        auto Grid = SZvkMapGrid::Make(std::move(Args));
        Place(Grid, 0.0f, 0.0f, Width, 800.0f);
        // The widths follow the grid from its first Tick.
        Driver.Frame();
        return Grid;
    }

    std::string TipOf(const std::string& Tag) const
    {
        const std::shared_ptr<hv::Widget> Found = Driver.Find(Tag);
        return Found ? Found->ToolTipText.Get() : std::string("<none>");
    }

    // Three courses by three authors. The last name is 40 wide letters, to press against the width
    // limit of a chip.
    std::vector<FZvkCourseInfo> Source{Course("alpha", "Alpha", "map by Foo"), Course("bravo", "Bravo", "map by Ann"),
                                       Course("charlie", "Charlie", "map by " + std::string(40, 'W'))};
    std::string Selected = "alpha";
    FZvkMapRatings Cache;
    std::vector<bool> Refreshes;
    bool bRatings = true;
    bool bOnline = true;
};
}

// Builds a grid for each width and checks the laid out geometry as well as the search field's
// formula, so the two cannot drift apart unnoticed.
TEST_F(FZvkMapGridPaneTest, TheSearchFieldAndTheDetailPaneFollowTheGridsWidth)
{
    // Search field: W - 860 within 220..420; detail pane: 0.29 W within 300..470.
    struct FCase
    {
        float GridWidth;
        float Field;
        float Detail;
    };
    // Worked through: 1000 gives 140, raised to 220, and 290, raised to 300; 1200 gives 340 and
    // 348, both in range; 1500 gives 640, cut to 420, and 435; 1900 gives 1040, cut to 420, and
    // 551, cut to 470.
    const FCase Cases[] = {{1000.0f, 220.0f, 300.0f}, {1200.0f, 340.0f, 348.0f}, {1500.0f, 420.0f, 435.0f}, {1900.0f, 420.0f, 470.0f}};
    for (const FCase& Case : Cases)
    {
        // The grids share their tags, so the one of the previous width has to go before Driver
        // looks a tag up again.
        ClearScreen();
        auto Grid = MakeGrid(Case.GridWidth);
        EXPECT_FLOAT_EQ(Grid->GetGridWidth(), Case.GridWidth);
        EXPECT_FLOAT_EQ(SZvkMapGrid::SearchFieldWidth(Case.GridWidth), Case.Field);
        const hv::UiRect Field = Driver.GeometryOf("MapSearchField");
        EXPECT_FLOAT_EQ(Field.W, Case.Field) << Case.GridWidth;
        EXPECT_FLOAT_EQ(Field.H, 30.0f);
        // The field, 8, the sort combo of 190, 8, the random map button.
        EXPECT_FLOAT_EQ(Driver.GeometryOf("MapSort").X, Field.X + Case.Field + 8.0f) << Case.GridWidth;
        EXPECT_FLOAT_EQ(Driver.GeometryOf("MapSort").W, 190.0f);
        EXPECT_FLOAT_EQ(Driver.GeometryOf("MapRandom").X, Field.X + Case.Field + 8.0f + 190.0f + 8.0f) << Case.GridWidth;
        // The detail column stands at the right edge, 10 from the list's pane.
        const hv::UiRect Detail = Driver.GeometryOf("MapDetailColumn");
        EXPECT_FLOAT_EQ(Detail.W, Case.Detail) << Case.GridWidth;
        EXPECT_FLOAT_EQ(Detail.Right(), Case.GridWidth);
        EXPECT_FLOAT_EQ(Driver.GeometryOf("MapGridPane").Right(), Case.GridWidth - Case.Detail - 10.0f) << Case.GridWidth;
        // The search bar sits 2 below the top, the panes 8 below it.
        EXPECT_FLOAT_EQ(Field.Y, 2.0f);
        EXPECT_FLOAT_EQ(Driver.GeometryOf("MapGridPane").Y, Driver.GeometryOf("MapSearchBar").Bottom() + 8.0f);
    }
    // A width of 0 means not yet measured and gives the upper bound; the plain clamp would give
    // the lower one, 220 for 0 - 860.
    EXPECT_FLOAT_EQ(SZvkMapGrid::SearchFieldWidth(0.0f), 420.0f) << "before the first Tick";
    EXPECT_FLOAT_EQ(SZvkMapGrid::DetailColumnWidth(0.0f), 470.0f) << "before the first Tick";
}

// Covers the optional widget before the search field, the icon's place and the focus ring. The x
// values build on the lead: 60 wide plus a gap of 8 puts the field at 68.
TEST_F(FZvkMapGridPaneTest, TheSearchIconStandsInsideTheFieldBeforeTheTextBoxAndTheFieldRingsWhileTyping)
{
    auto Lead = hv::MakeWidget<hv::SizeBox>();
    Lead->WidthOverride = 60.0f;
    Lead->HeightOverride = 24.0f;
    Lead->Tag = "Lead";
    auto Grid = MakeGrid(1400.0f, [&](SZvkMapGrid::FArguments& Args) { Args.SearchBarLead = Lead; });
    // The lead, 8, then the field: 1400 - 860 = 540, held to 420.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Lead").X, 0.0f);
    const hv::UiRect Field = Driver.GeometryOf("MapSearchField");
    EXPECT_FLOAT_EQ(Field.X, 68.0f);
    EXPECT_FLOAT_EQ(Field.W, 420.0f);
    // The bevel's 8 on the left, the 16 px icon centred in 30, 6, the text box.
    const hv::UiRect Icon = Driver.GeometryOf("MapSearchIcon");
    EXPECT_EQ(std::static_pointer_cast<SZvkIcon>(Driver.Find("MapSearchIcon"))->GetIconName(), "search");
    EXPECT_FLOAT_EQ(Icon.X, 76.0f);
    EXPECT_FLOAT_EQ(Icon.W, 16.0f);
    EXPECT_FLOAT_EQ(Icon.Y, Field.Y + 7.0f);
    const hv::UiRect Box = Driver.GeometryOf("CourseFilter");
    EXPECT_FLOAT_EQ(Box.X, 76.0f + 16.0f + 6.0f);
    // The text box runs to the field's right edge with no padding: from 98 to 68 + 420 = 488.
    EXPECT_FLOAT_EQ(Box.Right(), Field.Right());
    EXPECT_EQ(std::static_pointer_cast<hv::EditableText>(Driver.Find("CourseFilter"))->HintText.Get(), "Search maps\xE2\x80\xA6");

    // The focus look: the ring (look 25, #8fa9c9) one pixel outside the field.
    const auto Ringed = [&]
    {
        // Looks through the painted rectangles for one with the ring's colour and top left corner;
        // 67 is the field's 68 less the one pixel. The colour alone could match another control,
        // hence the corner.
        for (const FZvkPaintedRect& Each : Painted())
            if (Each.R == 0x8f && Each.G == 0xa9 && Each.B == 0xc9 && Each.Left == 67 && Each.Top == static_cast<int32_t>(Field.Y) - 1)
                return true;
        return false;
    };
    EXPECT_FALSE(Ringed());
    ASSERT_TRUE(Driver.Click("CourseFilter"));
    EXPECT_TRUE(Ringed()) << "while the text box has focus";
    Driver.Type("char");
    EXPECT_EQ(Grid->GetFilteredCourseIds(), (std::vector<std::string>{"charlie"}));
    Driver.GetApp().SetKeyboardFocus(nullptr);
    Driver.Frame();
    EXPECT_FALSE(Ringed());
}

// Opens and folds the row through the button itself. The chips' bottom edge, measured while
// folded, serves twice: as the place where the open row starts and as the value the bar has to
// return to.
TEST_F(FZvkMapGridPaneTest, FiltersOpensTheControlsRowUnderTheChipsAndFoldsItAgain)
{
    auto Grid = MakeGrid();
    const std::vector<std::string> Listed = Grid->GetFilteredCourseIds();
    EXPECT_EQ(ZvkLabelOf(Driver, "MapFilters"), "Filters \xE2\x96\xBE");
    EXPECT_TRUE(Driver.IsShown("MapRecent"));
    for (const char* Tag : {"MapFilterControls", "MapAuthor", "MapMinimumRating", "MapRatingsRefresh"})
        EXPECT_FALSE(Driver.IsShown(Tag)) << Tag << " while folded";
    const float ChipsBottom = Driver.GeometryOf("MapFilterBar").Bottom();

    ASSERT_TRUE(Driver.Click("MapFilters"));
    EXPECT_EQ(ZvkLabelOf(Driver, "MapFilters"), "Filters \xE2\x96\xB4");
    for (const char* Tag : {"MapFilterControls", "MapAuthor", "MapMinimumRating", "MapRatingsRefresh"})
        EXPECT_TRUE(Driver.IsShown(Tag)) << Tag << " while open";
    EXPECT_EQ(Grid->GetFilteredCourseIds(), Listed) << "the list does not change";
    // Under the chips, 6 apart; inside the pane's 2 and the bar's 10.
    const hv::UiRect Pane = Driver.GeometryOf("MapGridPane");
    const hv::UiRect Controls = Driver.GeometryOf("MapFilterControls");
    EXPECT_FLOAT_EQ(Controls.Y, ChipsBottom);
    // The gap of 6 lies inside MapFilterControls, whose own top touches the chips; folding it away
    // takes the gap along.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("MapFilterControlsRow").Y, ChipsBottom + 6.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("MapFilters").X, Pane.X + 2.0f + 10.0f);
    // The author combo 185 wide, then the rating combo in a box of 138 with 6
    // of it on the left, then 6 and the Refresh button.
    const hv::UiRect Author = Driver.GeometryOf("MapAuthor");
    EXPECT_FLOAT_EQ(Author.X, Pane.X + 2.0f + 10.0f);
    EXPECT_FLOAT_EQ(Author.W, 185.0f);
    const hv::UiRect Rating = Driver.GeometryOf("MapMinimumRating");
    EXPECT_FLOAT_EQ(Rating.X, Author.Right() + 6.0f);
    EXPECT_FLOAT_EQ(Rating.W, 132.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("MapRatingsRefresh").X, Rating.Right() + 6.0f);
    EXPECT_EQ(ZvkLabelOf(Driver, "MapRatingsRefresh"), "Refresh ratings");
    ASSERT_TRUE(Driver.Click("MapRatingsRefresh"));
    // Stops the test on an empty log, since back() on an empty vector is undefined.
    ASSERT_FALSE(Refreshes.empty());
    EXPECT_TRUE(Refreshes.back()) << "the button asks again for every listed course";

    ASSERT_TRUE(Driver.Click("MapFilters"));
    EXPECT_EQ(ZvkLabelOf(Driver, "MapFilters"), "Filters \xE2\x96\xBE");
    EXPECT_FALSE(Driver.IsShown("MapFilterControls"));
    EXPECT_FLOAT_EQ(Driver.GeometryOf("MapFilterBar").Bottom(), ChipsBottom) << "a folded row takes no room";
}

// The connection decides whether the rating controls show, the server's offer whether they are
// enabled; the author combo depends on neither and shows in all three cases.
TEST_F(FZvkMapGridPaneTest, TheRatingControlsFollowTheConnectionAndTheServersOffer)
{
    struct FCase
    {
        const char* Name;
        bool bOnline;
        bool bRatings;
        bool bShown;
        bool bEnabled;
    };
    const FCase Cases[] = {
        {"offline", false, false, false, false},
        {"online without ratings", true, false, true, false},
        {"online with ratings", true, true, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ClearScreen();
        bOnline = Case.bOnline;
        bRatings = Case.bRatings;
        // The returned pointer is dropped: the screen keeps the placed grid alive, and Driver
        // reaches it by tag.
        MakeGrid();
        ASSERT_TRUE(Driver.Click("MapFilters"));
        EXPECT_TRUE(Driver.IsShown("MapAuthor"));
        EXPECT_EQ(Driver.IsShown("MapMinimumRating"), Case.bShown);
        EXPECT_EQ(Driver.IsShown("MapRatingsRefresh"), Case.bShown);
        // Find returns hidden widgets as well, so the enabled state can be read in the offline
        // case, where IsShown is false.
        EXPECT_EQ(Driver.Find("MapMinimumRatingBox")->IsEnabled(), Case.bEnabled);
        EXPECT_EQ(Driver.Find("MapRatingsRefresh")->IsEnabled(), Case.bEnabled);
        if (Case.bShown && !Case.bEnabled)
        {
            // The result of the click is left unread; what counts is that the first entry of the
            // list stays hidden.
            Driver.Click("MapMinimumRating");
            EXPECT_FALSE(Driver.IsShown("MapMinimumRating_1")) << "a disabled combo opens no list";
        }
    }
}

// Sets the filters through the grid and removes them through the chips, checking label, tool tip
// and list on the way. A chip shows only while its filter is on.
TEST_F(FZvkMapGridPaneTest, TheChipsShowTheAuthorAndRatingFiltersAndClearThem)
{
    auto Grid = MakeGrid();
    EXPECT_FALSE(Driver.IsShown("MapClearAuthor"));
    EXPECT_FALSE(Driver.IsShown("MapClearRating"));

    Grid->SetMinStars(3);
    // The setter does not go through the screen, so a frame has to run before the new chip is
    // looked for.
    Driver.Frame();
    ASSERT_TRUE(Driver.IsShown("MapClearRating"));
    EXPECT_EQ(ZvkLabelOf(Driver, "MapClearRating"), "3+ stars  " + Times);
    EXPECT_EQ(TipOf("MapClearRating"), "Remove the minimum rating filter.");
    EXPECT_EQ(Grid->GetFilteredCourseIds(), (std::vector<std::string>{"alpha"}));
    ASSERT_TRUE(Driver.Click("MapClearRating"));
    EXPECT_EQ(Grid->GetMinStars(), 0);
    EXPECT_FALSE(Driver.IsShown("MapClearRating"));
    EXPECT_EQ(Grid->GetFilteredCourseIds().size(), 3u);

    // Authors are listed in order: Ann, Foo, then the long one.
    Grid->SetAuthorIndex(2);
    Driver.Frame();
    ASSERT_TRUE(Driver.IsShown("MapClearAuthor"));
    // Index 2 is Foo because index 0 stands for all authors: Ann is 1, Foo 2, the long name 3.
    EXPECT_EQ(ZvkLabelOf(Driver, "MapClearAuthor"), "Foo  " + Times);
    EXPECT_EQ(TipOf("MapClearAuthor"), "Remove author filter: Foo");
    ASSERT_TRUE(Driver.Click("MapClearAuthor"));
    EXPECT_EQ(Grid->GetAuthorFilter(), "");
    EXPECT_FALSE(Driver.IsShown("MapClearAuthor"));

    // A long name is held to 180; the rating chip follows 5 after it.
    Grid->SetAuthorIndex(3);
    Grid->SetMinStars(1);
    Driver.Frame();
    const hv::UiRect Chip = Driver.GeometryOf("MapClearAuthor");
    // An upper bound and not an exact width, since the measured text may come out narrower.
    EXPECT_LE(Chip.W, 180.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("MapClearRating").X, Chip.Right() + 5.0f);
    EXPECT_EQ(ZvkLabelOf(Driver, "MapClearRating"), "1+ stars  " + Times);
}

// The button needs a bound OnRandomMap. With one, a missing RandomMapEnabled counts as allowed and
// a false one disables the button; a bound tool tip replaces the grid's own text.
TEST_F(FZvkMapGridPaneTest, TheRandomMapButtonActsOnlyWhereTheOwnerLetsIt)
{
    struct FCase
    {
        const char* Name;
        bool bBound;
        int32_t Enabled; // -1 unset, 0 false, 1 true
        const char* Tip;
        bool bActs;
        std::string Shown;
    };
    const std::string Own = "Race a random map from this list (Ctrl+R)";
    const FCase Cases[] = {
        {"unbound", false, -1, nullptr, false, Own},
        {"bound", true, -1, nullptr, true, Own},
        {"bound and allowed", true, 1, nullptr, true, Own},
        {"bound and refused", true, 0, "A vote cannot be called now.", false, "A vote cannot be called now."},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ClearScreen();
        int32_t Raced = 0;
        MakeGrid(1400.0f,
                 [&](SZvkMapGrid::FArguments& Args)
                 {
                     if (Case.bBound)
                         Args.OnRandomMap = [&] { ++Raced; };
                     // -1 leaves the delegate unbound, which tests the grid's default; 0 and 1
                     // bind it and become false and true.
                     if (Case.Enabled >= 0)
                         Args.RandomMapEnabled = [&] { return Case.Enabled == 1; };
                     if (Case.Tip)
                         Args.RandomMapToolTip = [&] { return std::string(Case.Tip); };
                 });
        EXPECT_EQ(ZvkLabelOf(Driver, "MapRandom"), "Race random map");
        EXPECT_EQ(Driver.Find("MapRandom")->IsEnabled(), Case.bActs);
        EXPECT_EQ(TipOf("MapRandom"), Case.Shown);
        // Clicked in all four cases, also where the button is disabled: there Raced has to stay 0.
        Driver.Click("MapRandom");
        EXPECT_EQ(Raced, Case.bActs ? 1 : 0);
    }
}
