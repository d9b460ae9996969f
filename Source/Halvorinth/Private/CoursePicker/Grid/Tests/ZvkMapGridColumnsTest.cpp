// The grid's column headers, the cells of its rows and its rating texts.
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Lobby/Public/ZvkMapRatings.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "ZvkTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

namespace
{
// These marks are written as UTF-8 bytes, so the expected texts do not depend on the character set
// a compiler assumes for the source.
const std::string Star = "\xE2\x98\x85";
// The two leading spaces belong to the mark. Header labels are compared whole, so "Map" + Up fails
// if the spacing changes.
const std::string Up = "  \xE2\x96\xB2";
const std::string Down = "  \xE2\x96\xBC";
const std::string Ellipsis = "\xE2\x80\xA6";
const std::string Dot = "\xC2\xB7";

std::string Stars(int32_t Count)
{
    std::string Text;
    for (int32_t Each = 0; Each < Count; ++Each)
        Text += Star;
    return Text;
}

// Leaves the built-in path empty. With a local path the course counts as downloaded; with neither
// path it is one that only a server has.
FZvkCourseInfo Course(std::string Id, std::string Title, std::string Local = {}, std::string Server = {})
{
    FZvkCourseInfo Made;
    Made.Id = std::move(Id);
    Made.Title = std::move(Title);
    Made.LocalMapPath = std::move(Local);
    Made.Server = std::move(Server);
    return Made;
}

// In the grid's texts State 0 and 1 both read as loading, 2 means the figures can be shown, and 3
// that they could not be had. Own is the player's own rating, with 0 for none.
FZvkMapRatingSummary Rated(uint8_t State, uint32_t Count, double Average, uint32_t Own = 0)
{
    FZvkMapRatingSummary Made;
    Made.State = State;
    Made.Count = Count;
    Made.Average = Average;
    Made.OwnStars = Own;
    return Made;
}

// The grid reads its data through callbacks into this fixture, so a test changes a member, runs a
// frame and looks at the texts. Selections come back into Selected, and ratings are recorded in
// Rates as "id:stars" without touching Ratings or Cache, so a star click alone alters no summary.
class FZvkMapGridColumnsTest : public FZvkDesktopWidgetTest
{
protected:
    std::shared_ptr<SZvkMapGrid> MakeGrid()
    {
        SZvkMapGrid::FArguments Args;
        Args.GetCourses = [this] { return Source; };
        Args.SelectedCourseId = [this] { return Selected; };
        Args.OnSelectionChanged = [this](const std::string& Id) { Selected = Id; };
        Args.RatingsAvailable = [this] { return bRatings; };
        Args.IsOnline = [this] { return bOnline; };
        Args.CanRate = [this] { return bCanRate; };
        // A null pointer stands for an owner without a ratings cache; the summaries still arrive
        // through GetRating, which does not depend on it.
        Args.GetRatings = [this]() -> const FZvkMapRatings* { return bCache ? &Cache : nullptr; };
        Args.OnRate = [this](const std::string& Id, int32_t Stars) { Rates.push_back(Id + ":" + std::to_string(Stars)); };
        Args.GetRating = [this](const std::string& Id)
        {
            // A lookup with find leaves the map alone for an unknown id and gives a default
            // summary, which the grid shows as loading.
            const auto Found = Ratings.find(Id);
            return Found == Ratings.end() ? FZvkMapRatingSummary{} : Found->second;
        };
        Args.Clock = [this] { return Clock; };
        auto Grid = SZvkMapGrid::Make(std::move(Args));
        Place(Grid, 0.0f, 0.0f, 1400.0f, 800.0f);
        // The detail column takes its width from the grid's first layout.
        Driver.Frame();
        return Grid;
    }

    std::vector<FZvkCourseInfo> Source{Course("alpha", "Alpha"), Course("bravo", "Bravo"), Course("charlie", "Charlie")};
    std::string Selected = "alpha";
    std::map<std::string, FZvkMapRatingSummary> Ratings;
    std::vector<std::string> Rates;
    FZvkMapRatings Cache;
    bool bRatings = true;
    bool bOnline = true;
    bool bCanRate = true;
    bool bCache = true;
    double Clock = 50.0;
};
}

// The steps build on one another, so their order matters. The grid starts at A to Z, which is why
// the first click on Map gives Z to A. The repeated last step shows that a second click on Rating
// does not reverse it.
TEST_F(FZvkMapGridColumnsTest, HeaderClicksSwitchTheOrderAndMarkTheActiveColumn)
{
    auto Grid = MakeGrid();
    // Each step: the header clicked, then the order and the four labels it leaves.
    struct FStep
    {
        const char* Header;
        EZvkMapSort Sort;
        std::string Map, Author, Best, Rating;
    };
    const FStep Steps[] = {
        {"MapColumnName", EZvkMapSort::NameDescending, "Map" + Down, "Author", "Your best", "Rating"},
        {"MapColumnName", EZvkMapSort::NameAscending, "Map" + Up, "Author", "Your best", "Rating"},
        {"MapColumnAuthor", EZvkMapSort::Author, "Map", "Author" + Up, "Your best", "Rating"},
        // From any other order the Map column asks for A to Z, never Z to A.
        {"MapColumnName", EZvkMapSort::NameAscending, "Map" + Up, "Author", "Your best", "Rating"},
        {"MapColumnBest", EZvkMapSort::YourBest, "Map", "Author", "Your best" + Up, "Rating"},
        {"MapColumnRating", EZvkMapSort::HighestRated, "Map", "Author", "Your best", "Rating" + Up},
        {"MapColumnRating", EZvkMapSort::HighestRated, "Map", "Author", "Your best", "Rating" + Up},
    };
    for (const FStep& Step : Steps)
    {
        EXPECT_TRUE(Driver.Click(Step.Header)) << Step.Header;
        Driver.Frame();
        EXPECT_EQ(Grid->GetSort(), static_cast<int32_t>(Step.Sort)) << Step.Header;
        EXPECT_EQ(Driver.TextOf("MapColumnNameText"), Step.Map) << Step.Header;
        EXPECT_EQ(Driver.TextOf("MapColumnAuthorText"), Step.Author) << Step.Header;
        EXPECT_EQ(Driver.TextOf("MapColumnBestText"), Step.Best) << Step.Header;
        EXPECT_EQ(Driver.TextOf("MapColumnRatingText"), Step.Rating) << Step.Header;
    }
    // Z to A reverses the rows under the header.
    Driver.Click("MapColumnName");
    // The loop left the grid ordered by rating, so the click before this one gives A to Z and this
    // one turns it to Z to A.
    Driver.Click("MapColumnName");
    EXPECT_EQ(Grid->GetFilteredCourseIds(), (std::vector<std::string>{"charlie", "bravo", "alpha"}));
    EXPECT_EQ(Driver.Find("MapColumnName")->ToolTipText.Get(), "Sort by map name; click again to reverse");
    EXPECT_EQ(Driver.Find("MapColumnBest")->ToolTipText.Get(), "Sort by Your best");
}

TEST_F(FZvkMapGridColumnsTest, WithoutRatingsTheRatingHeaderIsDisabledAndItsClickChangesNothing)
{
    bRatings = false;
    auto Grid = MakeGrid();
    EXPECT_TRUE(Driver.IsShown("MapColumnRating"));
    EXPECT_FALSE(Driver.Find("MapColumnRating")->IsEnabled());
    // A direct call goes past the disabled button, so it shows that the handler refuses the order
    // by itself.
    Grid->HandleSortHeaderClicked(static_cast<int32_t>(EZvkMapSort::HighestRated));
    EXPECT_EQ(Grid->GetSort(), static_cast<int32_t>(EZvkMapSort::NameAscending));
    // Online on a server without ratings: every cell says so, with no stars.
    EXPECT_EQ(Driver.TextOf("CourseRatingText_alpha"), "Unavailable");
    // Both star texts must be empty. An empty first text alone could also mean a rating of zero
    // filled stars, where the second holds five.
    EXPECT_EQ(Driver.TextOf("CourseStars_alpha"), "");
    EXPECT_EQ(Driver.TextOf("CourseNoStars_alpha"), "");

    // Offline the column goes, header and cells.
    bOnline = false;
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("MapColumnRating"));
    EXPECT_FALSE(Driver.IsShown("CourseRating_alpha"));
    EXPECT_FALSE(Driver.IsShown("MapRatings"));
}

TEST_F(FZvkMapGridColumnsTest, RatingCellsShowRoundedStarsAndSayWhyWhenThereAreNone)
{
    auto Grid = MakeGrid();
    // Filled is the number of solid stars, and -1 means that no stars are drawn at all. That
    // differs from 0, which draws five empty ones.
    struct FCase
    {
        FZvkMapRatingSummary Rating;
        int32_t Filled;
        std::string Suffix;
        std::string Tooltip;
    };
    const FCase Cases[] = {
        // 3.5 rounds half up to four stars.
        {Rated(2, 12, 3.5), 4, " (12)", Star + " 3.5 / 5 " + Dot + " 12 ratings"},
        {Rated(2, 3, 0.4), 0, " (3)", Star + " 0.4 / 5 " + Dot + " 3 ratings"},
        {Rated(2, 1, 4.0), 4, " (1)", Star + " 4.0 / 5 " + Dot + " 1 rating"},
        {Rated(2, 7, 4.49), 4, " (7)", Star + " 4.5 / 5 " + Dot + " 7 ratings"},
        {Rated(2, 2, 5.0), 5, " (2)", Star + " 5.0 / 5 " + Dot + " 2 ratings"},
        {Rated(2, 0, 0.0), -1, "Unrated", "No ratings yet " + Dot + " be the first"},
        {Rated(0, 0, 0.0), -1, "Loading" + Ellipsis, "Loading" + Ellipsis},
        {Rated(1, 4, 3.0), -1, "Loading" + Ellipsis, "Loading" + Ellipsis},
        {Rated(3, 4, 3.0), -1, "Unavailable", "Ratings unavailable " + Dot + " Refresh to retry"},
    };
    // Stars and figures are rounded separately: 4.49 fills four stars while its tooltip says 4.5.
    // The state is judged before the numbers, so a summary in state 1 with four ratings still
    // reads as loading. The rounded star count may be 0 and the suffix still gives the number of
    // ratings.
    for (const FCase& Case : Cases)
    {
        Ratings["bravo"] = Case.Rating;
        Driver.Frame();
        const std::string Label = std::to_string(Case.Rating.State) + "/" + std::to_string(Case.Rating.Count) + "/" + std::to_string(Case.Rating.Average);
        EXPECT_EQ(Grid->RowStarCount("bravo"), Case.Filled) << Label;
        EXPECT_EQ(Driver.TextOf("CourseStars_bravo"), Stars(std::max(Case.Filled, 0))) << Label;
        // Without the check for a negative count, -1 would ask for 5 + 1 = 6 empty stars where
        // none are expected.
        EXPECT_EQ(Driver.TextOf("CourseNoStars_bravo"), Case.Filled < 0 ? std::string() : Stars(5 - Case.Filled)) << Label;
        EXPECT_EQ(Driver.TextOf("CourseRatingText_bravo"), Case.Suffix) << Label;
        EXPECT_EQ(Driver.Find("CourseRating_bravo")->ToolTipText.Get(), Case.Tooltip) << Label;
    }
    // An empty id stands for no selection: no suffix, no stars, and a tooltip that asks for a map.
    EXPECT_EQ(Grid->RowRatingSuffix(""), "");
    EXPECT_EQ(Grid->RatingTooltipText(""), "Select a map to rate");
    EXPECT_EQ(Grid->RowStarCount(""), -1);
}

TEST(MapGridSourceMark, OneCapitalFromEachOfTheFirstThreeWords)
{
    struct FCase
    {
        std::string Server;
        std::string Mark;
    };
    // A word starts at a letter or digit and runs to a separator; space, hyphen, dot and
    // underscore all separate, as "Q3 Run_Club" shows. Digits count as initials, and fewer than
    // three words give a shorter mark. An accented letter inside a word does not break it, yet a
    // middle dot does separate. A name without any word falls back to "DL".
    const FCase Cases[] = {
        {"alpha beta gamma delta", "ABG"},
        {"", "DL"},
        {"  --  ", "DL"},
        {"defrag-den", "DD"},
        {"x9 lives", "XL"},
        {"9lives.org EU", "9OE"},
        {"Q3 Run_Club", "QRC"},
        // A letter beyond ASCII starts a word and stays as it is.
        {"\xC3\xA9quipe rouge", "\xC3\xA9R"},
        {"caf\xC3\xA9 bar", "CB"},
        {"alpha \xC2\xB7 beta", "AB"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkCourseSourceMark(Course("c", "C", "/m/c.map", Case.Server)), Case.Mark) << Case.Server;
}

TEST(MapGridRowTooltip, DescriptionAuthorAndWhereTheFileCameFrom)
{
    // Fills every field that the tooltip draws on, and passes the paths and the server separately
    // so that a case can combine a built-in path with a local one.
    auto Entry = [](std::string Description, std::string Credit, std::string BuiltIn, std::string Local, std::string Server)
    {
        FZvkCourseInfo Made = Course("hv_id", "Title Here", Local, Server);
        Made.Description = std::move(Description);
        Made.Credit = std::move(Credit);
        Made.BuiltInMapPath = std::move(BuiltIn);
        return Made;
    };
    const std::string Long(38, 'x');
    struct FCase
    {
        FZvkCourseInfo Course;
        std::string Details;
    };
    // The parts come in a fixed order, description, author, source, and empty ones leave no blank
    // line. Surrounding white space is trimmed, so a description of spaces and a line break counts
    // as empty. When nothing is left the title stands in.
    const FCase Cases[] = {
        {Entry("Fast lines.", "map by Ann", "Maps/a.map", "", ""), "Fast lines.\nmap by Ann"},
        {Entry("", "map by Ann", "Maps/a.map", "", ""), "map by Ann"},
        {Entry("Fast lines.", "", "", "/m/a.map", "Defrag Den"), "Fast lines.\nFROM DEFRAG DEN"},
        {Entry("", "", "", "/m/a.map", ""), "DOWNLOADED"},
        // "FROM " and the first 35 characters of a longer name.
        {Entry("", "", "", "/m/a.map", Long), "FROM " + std::string(35, 'X')},
        // A built-in course, or one only a server has, has no source line.
        {Entry("", "", "Maps/a.map", "/m/a.map", "Den"), "Title Here"},
        {Entry("", "", "", "", "Den"), "Title Here"},
        {Entry("  \n ", "", "Maps/a.map", "", ""), "Title Here"},
        {Entry("  Spaced  ", "", "Maps/a.map", "", ""), "Spaced"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkMapRowTooltipDetails(Case.Course), Case.Details) << Case.Course.Description << "|" << Case.Course.Server;
    // With the title empty too, the id is the last resort, so the tooltip always has something to
    // say here.
    FZvkCourseInfo Untitled = Entry("", "", "Maps/a.map", "", "");
    Untitled.Title.clear();
    EXPECT_EQ(ZvkMapRowTooltipDetails(Untitled), "hv_id");
}

TEST_F(FZvkMapGridColumnsTest, RowsCarryTheirCellsTooltipAndSourceMark)
{
    FZvkCourseInfo Shipped = Course("shipped", "Shipped Run");
    Shipped.BuiltInMapPath = "Maps/shipped.map";
    Shipped.Description = "Our own.";
    FZvkTestFolder Folder;
    // The file has to exist and hold something, since a downloaded course that cannot be read
    // shows "!" in place of its source mark.
    ZvkTestWriteFile(Folder / "fetched.map", "map bytes");
    Source = {Shipped, Course("fetched", "Fetched Run", Folder / "fetched.map", "alpha beta gamma delta")};
    // The fixture's default selection is not in this list, so a listed course is selected before
    // the grid is made.
    Selected = "shipped";
    auto Grid = MakeGrid();
    EXPECT_EQ(Driver.TextOf("CourseName_shipped"), "Shipped Run");
    EXPECT_EQ(Driver.TextOf("CourseAuthor_shipped"), "Halvorinth");
    EXPECT_EQ(Driver.TextOf("CourseBest_shipped"), "\xE2\x80\x94");
    EXPECT_FALSE(Driver.IsShown("CourseFrom_shipped")) << "a built-in course has no source mark";
    EXPECT_TRUE(Driver.IsShown("CourseFrom_fetched"));
    EXPECT_EQ(Driver.TextOf("CourseMark_fetched"), "ABG");
    EXPECT_EQ(Driver.Find("Course_shipped")->ToolTipText.Get(), "Shipped Run\nOur own.");
    // The row puts the title on the first line and the details under it. The server's name has 22
    // characters, within the 35 that are kept, so it appears whole.
    EXPECT_EQ(Driver.Find("Course_fetched")->ToolTipText.Get(), "Fetched Run\nFROM ALPHA BETA GAMMA DELTA");
}

// Uses real files on disk, as whether a course can be read depends on what lies at its path. Three
// ways of failing are mixed in: an empty file, a missing one and a folder.
TEST_F(FZvkMapGridColumnsTest, AFolderOfThousandsOfMapsListsEveryOneAndMarksTheUnreadable)
{
    FZvkTestFolder Folder;
    Source.clear();
    // Every 7th file is empty, every 11th missing, every 13th a folder by that name.
    std::vector<bool> Readable;
    for (int32_t Index = 0; Index < 3000; ++Index)
    {
        char Id[16];
        // Padding with zeros makes the order by name equal to the order by index, so the rows at
        // the top of the list are the first entries of Source. "m2999" and its ending zero need
        // six of the 16 bytes.
        std::snprintf(Id, sizeof(Id), "m%04d", Index);
        const std::string Path = Folder / (std::string(Id) + ".map");
        bool bReads = true;
        // The order of these tests decides the overlaps: 0 and 91 become folders and 77 is
        // missing, though each is also a multiple of 7. A folder does exist at its path, so a
        // check for mere existence would take it for a map.
        if (Index % 13 == 0)
            std::filesystem::create_directories(Path), bReads = false;
        else if (Index % 11 == 0)
            bReads = false;
        else
        {
            ZvkTestWriteFile(Path, Index % 7 == 0 ? std::string() : std::string("map ") + Id);
            bReads = Index % 7 != 0;
        }
        Readable.push_back(bReads);
        Source.push_back(Course(Id, std::string("Map ") + Id, Path, "Den"));
    }
    Selected = "m0000";
    auto Grid = MakeGrid();
    EXPECT_EQ(Grid->CountText(), "3000 maps") << "nothing is left out";
    // A sample of each kind: 0 and 13 are folders, 7 and 14 empty, 11 and 22 missing, while 1 and
    // the last entry can be read.
    for (int32_t Index : {0, 1, 7, 11, 13, 14, 22, 2999})
    {
        const FZvkCourseInfo& Entry = Source[static_cast<size_t>(Index)];
        EXPECT_EQ(ZvkIsCourseFileReadable(Entry), Readable[static_cast<size_t>(Index)]) << Entry.Id;
    }
    // The rows in view: readable ones show where they came from, the rest the mark.
    int32_t Seen = 0;
    for (int32_t Index = 0; Index < 20; ++Index)
    {
        const std::string Id = Source[static_cast<size_t>(Index)].Id;
        // A row outside the view may have no widget, so it is passed over; the count after the
        // loop keeps the test from succeeding with hardly anything checked.
        if (!Driver.Find("Course_" + Id))
            continue;
        ++Seen;
        const bool bReads = Readable[static_cast<size_t>(Index)];
        // "D" is the mark of the server name "Den", a single word. An unreadable file replaces it
        // with "!".
        EXPECT_EQ(Driver.TextOf("CourseMark_" + Id), bReads ? "D" : "!") << Id;
        const std::string Tip = Driver.Find("Course_" + Id)->ToolTipText.Get();
        EXPECT_EQ(Tip.find("cannot be read") != std::string::npos, !bReads) << Id;
    }
    EXPECT_GT(Seen, 10);
    // A broken file is still selectable, so its failure is told when it is raced.
    EXPECT_TRUE(Driver.Click("Course_m0011"));
    EXPECT_EQ(Selected, "m0011");
    // A built-in course or one only on a server has no file here to fail.
    FZvkCourseInfo Shipped = Course("s", "S", "/nowhere/s.map");
    Shipped.BuiltInMapPath = "Maps/s.map";
    EXPECT_TRUE(ZvkIsCourseFileReadable(Shipped));
    EXPECT_TRUE(ZvkIsCourseFileReadable(Course("r", "R")));
}

// Checks the rectangles actually painted and not the widgets' settings, so a stripe drawn under
// the selected row's fill would be noticed as a second rectangle.
TEST_F(FZvkMapGridColumnsTest, RowsStripeByIndexAndTheSelectedOneIsFilledAndFramed)
{
    auto Grid = MakeGrid();
    Selected = "charlie";
    // Parks the pointer near the far corner, away from the three rows at the top, so that no hover
    // effect can mix with the fills being counted.
    Driver.MoveTo({1390.0f, 790.0f});
    Driver.Frame();
    const hv::LinearColor Accent = ZvkUiDisplayColor(FZvkUiStyle::GetColor("Accent"));
    // Finds the painted rectangles that cover a row exactly. The width is the snapped right edge
    // minus the snapped left one, because snapping the width itself can differ: with rounding to
    // the nearest, 0.4 to 10.7 covers 0 to 11, whereas the width 10.3 alone would round to 10.
    auto FillsOf = [this](const std::string& Tag)
    {
        const hv::UiRect Row = Driver.GeometryOf(Tag);
        std::vector<FZvkPaintedRect> Out;
        for (const FZvkPaintedRect& Each : Painted())
            if (Each.Left == hv::SnapToPixel(Row.X) && Each.Top == hv::SnapToPixel(Row.Y) && Each.Width() == hv::SnapToPixel(Row.X + Row.W) - hv::SnapToPixel(Row.X) &&
                Each.Height() == hv::SnapToPixel(Row.Y + Row.H) - hv::SnapToPixel(Row.Y))
                Out.push_back(Each);
        return Out;
    };
    EXPECT_TRUE(FillsOf("Course_alpha").empty()) << "row 0 is not striped";
    const std::vector<FZvkPaintedRect> Bravo = FillsOf("Course_bravo");
    ASSERT_EQ(Bravo.size(), 1u);
    // Alpha is compared in thousandths, so 0.025 is 25 and a solid fill is 1000.
    EXPECT_EQ(Bravo[0].AlphaMilli, 25) << "white at 0.025";
    EXPECT_EQ(Bravo[0].R, 255);
    const std::vector<FZvkPaintedRect> Charlie = FillsOf("Course_charlie");
    ASSERT_EQ(Charlie.size(), 1u) << "row 2, selected: the accent and no stripe";
    EXPECT_EQ(Charlie[0].R, ZvkDesktopByte(Accent.R));
    EXPECT_EQ(Charlie[0].G, ZvkDesktopByte(Accent.G));
    EXPECT_EQ(Charlie[0].AlphaMilli, 1000);
    // The selected row's dotted frame: four one-pixel white checker lines inset by 1.
    auto DotsIn = [this](const std::string& Tag)
    {
        const hv::UiRect Row = Driver.GeometryOf(Tag);
        int32_t Count = 0;
        // Only lines at least one pixel inside the row are counted, so a line drawn on the row's
        // outer edge would not pass for part of the frame.
        for (const FZvkPaintedRect& Each : Painted())
            if ((Each.Width() == 1 || Each.Height() == 1) && Each.R == 255 && Each.G == 255 && Each.B == 255 && Each.AlphaMilli == 1000 &&
                Each.Left >= Row.X + 1 && Each.Right <= Row.X + Row.W - 1 && Each.Top >= Row.Y + 1 && Each.Bottom <= Row.Y + Row.H - 1)
                ++Count;
        return Count;
    };
    EXPECT_EQ(DotsIn("Course_charlie"), 4);
    EXPECT_EQ(DotsIn("Course_bravo"), 0);
}

TEST_F(FZvkMapGridColumnsTest, TheRatingLinesOfTheSelectedCourse)
{
    auto Grid = MakeGrid();
    // One rating by others or the player, an average of 4 and an own rating of 3: the summary and
    // the player's line use different fields, so mixing them up would show.
    Ratings["alpha"] = Rated(2, 1, 4.0, 3);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MapRatingSummary"), Star + " 4.0 / 5 " + Dot + " 1 rating");
    EXPECT_EQ(Driver.TextOf("MapYourRating"), "Yours: 3/5");
    EXPECT_EQ(Driver.TextOf("MapRatingStatus"), "One editable rating per map " + Dot + " shared across servers");
    EXPECT_TRUE(Grid->CanRateSelected());

    // Each case changes one thing from that start.
    struct FCase
    {
        const char* What;
        std::function<void()> Change;
        std::string Summary;
        std::string Status;
        bool bCanRate;
    };
    const std::string Shared = "One editable rating per map " + Dot + " shared across servers";
    // The summary and the status are worked out separately. Signing out changes the status and
    // leaves the summary, while a failed load does the reverse. Rating needs a listed course, a
    // cache, a signed-in player and a summary in state 2, even one with no ratings yet. The
    // average 3.25 lies exactly between two tenths and is shown as 3.2, the even digit, although
    // stars round a half up.
    const FCase Cases[] = {
        {"ratings off", [this] { bRatings = false; }, "Ratings unavailable on this server", "This server does not offer map ratings.", false},
        {"no selection", [this] { Selected.clear(); }, "Select a map to rate", Shared, false},
        {"not listed", [this] { Selected = "zulu"; }, "Loading" + Ellipsis, Shared, false},
        {"signed out", [this] { bCanRate = false; }, Star + " 4.0 / 5 " + Dot + " 1 rating", "Sign in with your profile key to rate maps.", false},
        {"no cache", [this] { bCache = false; }, Star + " 4.0 / 5 " + Dot + " 1 rating", Shared, false},
        {"loading", [this] { Ratings["alpha"] = Rated(1, 0, 0.0); }, "Loading" + Ellipsis, Shared, false},
        {"failed", [this] { Ratings["alpha"] = Rated(3, 0, 0.0); }, "Ratings unavailable " + Dot + " Refresh to retry", Shared, false},
        {"none yet", [this] { Ratings["alpha"] = Rated(2, 0, 0.0); }, "No ratings yet " + Dot + " be the first", Shared, true},
        {"two", [this] { Ratings["alpha"] = Rated(2, 2, 3.25); }, Star + " 3.2 / 5 " + Dot + " 2 ratings", Shared, true},
    };
    for (const FCase& Case : Cases)
    {
        // Selection and rating are copied before the change because a case may overwrite either
        // one.
        const std::string Was = Selected;
        const auto WasRating = Ratings["alpha"];
        Case.Change();
        Grid->MarkDetailStale();
        Driver.Frame();
        EXPECT_EQ(Grid->SummaryText(), Case.Summary) << Case.What;
        EXPECT_EQ(Grid->RatingStatusText(), Case.Status) << Case.What;
        EXPECT_EQ(Grid->CanRateSelected(), Case.bCanRate) << Case.What;
        EXPECT_EQ(Driver.Find("MapRate1")->IsEnabled(), Case.bCanRate) << Case.What;
        Selected = Was;
        Ratings["alpha"] = WasRating;
        bRatings = bCanRate = bCache = true;
        // The grid sees the start again before the next change.
        Driver.Frame();
    }
    EXPECT_EQ(Grid->YourRatingText(), "Yours: 3/5");
    // No frame is run before the check: YourRatingText asks the owner for the rating when it is
    // called.
    Ratings["alpha"].OwnStars = 0;
    EXPECT_EQ(Grid->YourRatingText(), "Your rating");
}

// Takes the cache through its states by hand, with no server: ask, reply, then send a rating. The
// grid's status line follows from what the cache has in flight.
TEST_F(FZvkMapGridColumnsTest, AStarClickRatesTheSelectedCourseAndASaveInFlightLocksTheButtons)
{
    // The ratings cache takes the game's course ids only.
    Source = {Course("hv_alpha", "Alpha"), Course("hv_bravo", "Bravo")};
    Selected = "hv_alpha";
    Ratings["hv_alpha"] = Rated(2, 4, 2.5, 2);
    auto Grid = MakeGrid();
    EXPECT_TRUE(Driver.Click("MapRate4"));
    // The click reports to the owner and does no more; the cache is still untouched, so no request
    // is in flight yet.
    EXPECT_EQ(Rates, (std::vector<std::string>{"hv_alpha:4"}));

    // The cache learns the course, then a rating is sent for it: saving, and
    // no second click until it is answered.
    Cache.Request({"hv_alpha"}, false);
    // Making the request is what puts it in flight. The returned message is kept since the reply
    // has to carry its request_id.
    const std::optional<hv::FZvkJson> Asked = Cache.MakeRequest(Clock);
    ASSERT_TRUE(Asked.has_value());
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MapRatingStatus"), "Refreshing ratings" + Ellipsis);
    // The reply ends the refresh. Its scope "server" changes the end of the status line from
    // "shared across servers" to "this server".
    Cache.HandleReply({{"type", "map_ratings_result"},
                       {"request_id", (*Asked)["request_id"]},
                       {"scope", "server"},
                       {"rows", hv::FZvkJson::array({{{"course", "hv_alpha"}, {"count", 4}, {"average", 2.5}, {"your_rating", 2}}})}});
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MapRatingStatus"), "One editable rating per map " + Dot + " this server");
    // The rating to save is for hv_alpha, and it stays unanswered for the rest of the test. That
    // keeps the buttons locked and lets the next step look at the same request from another
    // course.
    ASSERT_TRUE(Cache.MakeSetRequest("hv_alpha", 4, Clock + 2.0).has_value());
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MapRatingStatus"), "Saving your rating" + Ellipsis);
    EXPECT_FALSE(Driver.Find("MapRate1")->IsEnabled());
    // The same request seen from another course is a refresh.
    Selected = "hv_bravo";
    Ratings["hv_bravo"] = Rated(2, 0, 0.0);
    // The wording depends on the selected course: saving is said only where the rating being saved
    // belongs to it.
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MapRatingStatus"), "Refreshing ratings" + Ellipsis);

    // A course not in the list cannot be rated, even by a direct call.
    Selected = "zulu";
    Grid->MarkDetailStale();
    // The call goes past the buttons, and the unchanged count of one, left from the earlier star
    // click, shows that nothing was sent.
    Grid->HandleRateClicked(5);
    EXPECT_EQ(Rates.size(), 1u);
}

TEST_F(FZvkMapGridColumnsTest, ThePictureTakesTheDetailColumnsWidthAndStaysLowOnline)
{
    // (C - 26) x 248 / 440 with C = 0.29 W kept within 300 and 470.
    struct FCase
    {
        float GridWidth;
        bool bOnline;
        float Column;
        float Height;
    };
    // At 1400 the column is 0.29 x 1400 = 406 and the picture (406 - 26) x 248 / 440 = 214.18. At
    // 2000 the column would be 580 and is held at 470; at 500 it would be 145 and is raised to
    // 300. Online the height stops at 120, where the formula alone would give 250 and 154.
    const FCase Cases[] = {
        {2000.0f, false, 470.0f, 250.25455f}, {1400.0f, false, 406.0f, 214.18183f}, {500.0f, false, 300.0f, 154.43637f},
        {2000.0f, true, 470.0f, 120.0f},      {500.0f, true, 300.0f, 120.0f},
    };
    for (const FCase& Case : Cases)
    {
        ClearScreen();
        bOnline = Case.bOnline;
        auto Grid = MakeGrid();
        // MakeGrid has placed the grid at 1400 wide, so it is taken off and placed again at the
        // width of the case. The picture's height must follow the new layout and not keep the
        // first one.
        ClearScreen();
        Place(Grid, 0.0f, 0.0f, Case.GridWidth, 700.0f);
        Driver.Frame();
        EXPECT_NEAR(SZvkMapGrid::DetailColumnWidth(Case.GridWidth), Case.Column, 1e-3f) << Case.GridWidth;
        EXPECT_NEAR(Grid->GetThumbHeight(), Case.Height, 1e-3f) << Case.GridWidth << " online " << Case.bOnline;
        // The laid-out height may be moved to whole pixels, hence about half a pixel of tolerance;
        // the exact figure is checked through GetThumbHeight.
        EXPECT_NEAR(Driver.GeometryOf("MapDetailThumb").H, Case.Height, 0.51f) << Case.GridWidth;
    }
    // A width of 0 means that no layout has happened yet. It gives the upper limit, whereas
    // clamping 0.29 x 0 would give 300.
    EXPECT_FLOAT_EQ(SZvkMapGrid::DetailColumnWidth(0.0f), 470.0f) << "before the first layout";
}
