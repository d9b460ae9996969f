/*
 * Pins down what the map list derives from a course and how the list behaves. The first tests call
 * free functions, with no widget, for author, caption, seed, time, colour and text fitting. The
 * others place a grid whose delegates read and write the fixture's members: a setter makes the
 * grid filter or sort anew, and it answers through callbacks that store the selection and log the
 * filters. Time is a plain number moved by hand, and a source changed under a built grid is
 * followed by Rebuild before the list is looked at again.
 */
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkMapDetailThumb.h"
#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"

#include <cmath>
#include <map>

namespace
{
const std::string Dash = "\xE2\x80\x93";
const std::string Dot = "\xC2\xB7";

// The default Local decides the author of a course without credit: with a path it is "unknown",
// with an empty one the game's own name.
FZvkCourseInfo Course(std::string Id, std::string Title, std::string Credit = {}, std::string Local = "/maps/x.map")
{
    FZvkCourseInfo Made;
    Made.Id = std::move(Id);
    Made.Title = std::move(Title);
    Made.Credit = std::move(Credit);
    Made.LocalMapPath = std::move(Local);
    return Made;
}

FZvkRunRecord RunOf(std::string Player, double Seconds)
{
    FZvkRunRecord Made;
    Made.player = std::move(Player);
    Made.seconds = Seconds;
    return Made;
}

// State 2 is the one that counts as a known rating; the tests pass 1 and 3 to show that numbers in
// another state are ignored.
FZvkMapRatingSummary Rated(uint32_t Count, double Average, uint8_t State = 2)
{
    FZvkMapRatingSummary Made;
    Made.State = State;
    Made.Count = Count;
    Made.Average = Average;
    return Made;
}

std::vector<std::string> Ids(const SZvkMapGrid& Grid) { return Grid.GetFilteredCourseIds(); }
}

TEST(MapGridTexts, TheAuthorComesFromTheCreditLine)
{
    FZvkCourseInfo BuiltIn = Course("hv_vector", "Vector", "", "");
    BuiltIn.BuiltInMapPath = "Maps/hv_vector.map";
    struct FCase
    {
        FZvkCourseInfo Entry;
        std::string Author;
    };
    // The words "map by" match in any case, the name keeps its own case, blanks around it go, and
    // it ends at the bracket. Nothing left before the bracket, or no "map by" at all, gives
    // "unknown". 45 letters are cut to 40.
    const FCase Cases[] = {
        {Course("a", "A", "map by Foo (original: x.pk3)"), "Foo"},
        {Course("a", "A", "  MAP BY foo  "), "foo"},
        {Course("a", "A", "original author unknown"), "unknown"},
        {Course("a", "A", "map by   (original: y)"), "unknown"},
        {Course("a", "A", "map by " + std::string(45, 'x')), std::string(40, 'x')},
        // No credit: the game's own courses, or a course file of unknown hand.
        {BuiltIn, "Halvorinth"},
        {Course("a", "A", "", ""), "Halvorinth"},
        {Course("a", "A", "", "/maps/a.map"), "unknown"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkCourseAuthor(Case.Entry), Case.Author) << Case.Entry.Credit;
}

// The caption takes the name after "original:" and falls back to the server when that is blank,
// unless the course has a built-in path, when it stays empty.
TEST(MapGridTexts, TheCaptionNamesTheOriginalMapOrTheServerItCameFrom)
{
    FZvkCourseInfo Downloaded = Course("d", "D", "map by Bo (original:   )");
    Downloaded.Server = "Defrag Den";
    FZvkCourseInfo Shipped = Downloaded;
    Shipped.BuiltInMapPath = "Maps/d.map";
    struct FCase
    {
        FZvkCourseInfo Entry;
        std::string Caption;
    };
    // The label and the .PK3 ending are matched in any case and dropped, blanks are trimmed, and
    // 60 letters are cut to 48.
    const FCase Cases[] = {
        {Course("a", "A", "map by Foo (original: foo.PK3)"), "foo"},
        {Course("a", "A", "map by Foo (ORIGINAL:  q3dm17  )"), "q3dm17"},
        {Course("a", "A", "map by Foo (original: " + std::string(60, 'n') + ")"), std::string(48, 'n')},
        {Downloaded, "Defrag Den"},
        {Shipped, ""},
        {Course("a", "A", "map by Foo"), ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkOriginalMapName(Case.Entry), Case.Caption) << Case.Entry.Credit;
}

// The bytes hashed for "a" are 61 00 00 00. Case is not folded, so hv_vector and HV_Vector get
// different seeds although the grid matches ids ignoring case.
TEST(MapGridTexts, TheSeedIsZlibsCrcOfTheIdsUtf16UnitsAsFourBytes)
{
    // Golden values from Python's zlib.crc32 over the units, each as 4 little-endian bytes.
    struct FCase
    {
        std::string Id;
        uint32_t Seed;
    };
    // The fourth id is five bytes of UTF-8 but three units, hence 12 bytes hashed; the last one is
    // also three units, D83D and DE00 for the pair and 0078 for the x.
    const FCase Cases[] = {
        {"a", 0xa2de4f7au},
        {"hv_vector", 0xb8af8625u},
        {"HV_Vector", 0x65386774u},
        {"\xC3\xA9t\xC3\xA9", 0x2d846eceu},
        // Beyond the basic plane: a surrogate pair, two units.
        {"\xF0\x9F\x98\x80x", 0x11b80810u},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkCourseSeed(Case.Id), Case.Seed) << Case.Id;
}

// 65.25 is one minute and 5.250 seconds. The three inputs are exact in binary, so no rounding is
// tested here.
TEST(MapGridTexts, PodiumTimesShowMinutesAndThreeDecimals)
{
    EXPECT_EQ(ZvkPodiumTimeText(65.25), "01:05.250");
    EXPECT_EQ(ZvkPodiumTimeText(9.5), "00:09.500");
    EXPECT_EQ(ZvkPodiumTimeText(600.0), "10:00.000");
}

TEST(MapGridTexts, PlaceholderColoursMixInSrgbAndTheCaptionIsCutWithAnEllipsis)
{
    // mix(#265887, #3ce8ff, 0.16) = (41.52, 111.04, 154.2) rounded: (42, 111, 154).
    auto Linear = [](int32_t Byte)
    {
        // The standard sRGB curve from a byte to linear light. The mix happens on sRGB values
        // while the result holds linear ones, so the expected bytes have to pass through it.
        const double C = Byte / 255.0;
        return static_cast<float>(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
    };
    const hv::LinearColor Mixed = ZvkMixColor({0x26, 0x58, 0x87}, ZvkPlaceholderAccent(0), 0.16f, 0.5f);
    // One byte step near 42 is about 0.001 in linear light, ten times the tolerance, so an
    // unrounded 41.52 would fail.
    EXPECT_NEAR(Mixed.R, Linear(42), 1e-4f);
    EXPECT_NEAR(Mixed.G, Linear(111), 1e-4f);
    EXPECT_NEAR(Mixed.B, Linear(154), 1e-4f);
    EXPECT_EQ(Mixed.A, 0.5f);
    // The accent is picked by the seed's low three bits only.
    EXPECT_EQ(ZvkPlaceholderAccent(0x5u), ZvkPlaceholderAccent(0xABCD0005u));
    EXPECT_NE(ZvkPlaceholderAccent(0x5u), ZvkPlaceholderAccent(0x6u));

    // Without a renderer a character is 0.6 of the size wide: 6 px at 10 px.
    hv::UiFontSpec Font;
    Font.Size = 10.0f;
    // Six characters of 6 px fill 36 exactly, which still fits. At 30, four characters and the
    // ellipsis make five times 6. At 3 not even one character fits, yet the first is kept, without
    // an ellipsis, so the text is not empty.
    EXPECT_EQ(ZvkFitTextWithEllipsis("abcdef", Font, 36.0f, nullptr), "abcdef");
    EXPECT_EQ(ZvkFitTextWithEllipsis("abcdef", Font, 30.0f, nullptr), "abcd\xE2\x80\xA6");
    EXPECT_EQ(ZvkFitTextWithEllipsis("W", Font, 3.0f, nullptr), "W");
    EXPECT_EQ(ZvkFitTextWithEllipsis("ab", Font, 3.0f, nullptr), "a");
}

// Hosts a grid over five courses and records what it reports. The delegates read the members on
// each call, but what the grid has cached stays until Clock moves on or the grid is told.
class FZvkMapGridTest : public FZvkDesktopWidgetTest
{
protected:
    std::shared_ptr<SZvkMapGrid> MakeGrid(std::function<void(SZvkMapGrid::FArguments&)> Adjust = {})
    {
        SZvkMapGrid::FArguments Args;
        Args.GetCourses = [this] { return Source; };
        Args.SelectedCourseId = [this] { return Selected; };
        Args.OnSelectionChanged = [this](const std::string& Id)
        {
            Selected = Id;
            Selections.push_back(Id);
        };
        // One string per report, search|author|sort, so "|Foo|0" is no search text, author Foo,
        // order 0.
        Args.OnFiltersChanged = [this](const std::string& Search, const std::string& Author, int32_t Sort)
        { Filters.push_back(Search + "|" + Author + "|" + std::to_string(Sort)); };
        Args.GetBestText = [this](const std::string& Id)
        {
            ++BestAsked;
            const auto Found = Best.find(Id);
            return Found == Best.end() ? std::string() : Found->second;
        };
        Args.GetPodium = [this](const std::string&) { return Podium; };
        Args.GetBoardLabel = [](const std::string&) { return std::string("CPM"); };
        Args.RatingsAvailable = [this] { return bRatings; };
        Args.GetRating = [this](const std::string& Id)
        {
            const auto Found = Ratings.find(Id);
            return Found == Ratings.end() ? FZvkMapRatingSummary{} : Found->second;
        };
        Args.Clock = [this] { return Clock; };
        if (Adjust)
            Adjust(Args);
        auto Grid = SZvkMapGrid::Make(std::move(Args));
        Place(Grid, 0.0f, 0.0f, 1400.0f, 800.0f);
        return Grid;
    }

    // The data carries the cases: alpha and bravo spell one author in two ways, "alp" occurs in
    // two titles, delta has no credit, and the last id is the one in the recently added set.
    std::vector<FZvkCourseInfo> Source{Course("alpha", "Alpha Run", "map by Foo (original: x.pk3)"), Course("bravo", "Bravo Run", "MAP BY foo"),
                                       Course("charlie", "Charlie Alps", "map by Ann"), Course("delta", "Delta", ""),
                                       Course("hv_orig_q3dm17", "The Longest Yard", "map by id (original: q3dm17.pk3)")};
    // Not the first course, so a selection that is kept can be told from one reset to the top.
    std::string Selected = "bravo";
    std::vector<std::string> Selections;
    std::vector<std::string> Filters;
    std::map<std::string, std::string> Best;
    std::map<std::string, FZvkMapRatingSummary> Ratings;
    std::vector<FZvkRunRecord> Podium;
    int32_t BestAsked = 0;
    bool bRatings = true;
    double Clock = 100.0;
};

TEST_F(FZvkMapGridTest, SearchLooksAtShownTitlesIgnoringCaseAndSurroundingBlanks)
{
    auto Grid = MakeGrid();
    EXPECT_EQ(Grid->CountText(), "5 maps");
    Grid->SetSearchText("  ALP ");
    EXPECT_EQ(Ids(*Grid), (std::vector<std::string>{"alpha", "charlie"}));
    EXPECT_EQ(Grid->CountText(), "2 of 5 maps");
    ASSERT_EQ(Filters.size(), 1u);
    // The owner gets the text as typed, blanks and case included; trimming is for matching alone.
    EXPECT_EQ(Filters.back(), "  ALP ||0");
    // The selected course was filtered out: the first listed one takes its place.
    EXPECT_EQ(Selected, "alpha");

    // Only the letter case differs: nothing happens, nobody is told.
    Grid->SetSearchText("  alp ");
    EXPECT_EQ(Filters.size(), 1u);

    // The id, author and credit are not searched.
    Grid->SetSearchText("foo");
    EXPECT_TRUE(Ids(*Grid).empty());
    EXPECT_EQ(Grid->CountText(), "0 of 5 maps");
    EXPECT_EQ(Grid->RangeText(), "No map matches " + Dot + " Name A" + Dash + "Z");
    EXPECT_EQ(Selected, "");

    // Typed through the search box.
    Grid->SetSearchText("");
    auto Box = std::dynamic_pointer_cast<hv::EditableText>(Driver.Find("CourseFilter"));
    ASSERT_NE(Box, nullptr);
    Driver.GetApp().SetKeyboardFocus(Box);
    Driver.Type("yard");
    EXPECT_EQ(Ids(*Grid), (std::vector<std::string>{"hv_orig_q3dm17"}));
}

TEST_F(FZvkMapGridTest, TheAuthorFilterListsOneAuthorOfEverySpelling)
{
    auto Grid = MakeGrid();
    // Foo and foo are one author, spelt as first met; the list is sorted ignoring case.
    EXPECT_EQ(Grid->GetAuthors(), (std::vector<std::string>{"Ann", "Foo", "id", "unknown"}));
    // Index 0 is all authors, so 2 is Foo, the second of the list, and takes in bravo's "MAP BY
    // foo" too.
    Grid->SetAuthorIndex(2);
    EXPECT_EQ(Ids(*Grid), (std::vector<std::string>{"alpha", "bravo"}));
    EXPECT_EQ(Selected, "bravo") << "a course still listed stays selected";
    EXPECT_EQ(Filters.back(), "|Foo|0");
    // Index 0 and anything out of range mean all authors.
    Grid->SetAuthorIndex(99);
    EXPECT_EQ(Ids(*Grid).size(), 5u);
}

// The start value is checked against the authors of the source while the grid is built. No report
// goes out, unlike the minimum stars, whose refusal is reported in the test without ratings.
TEST_F(FZvkMapGridTest, AnAuthorNobodyHereHasIsDroppedWithoutTellingTheOwner)
{
    auto Grid = MakeGrid([](SZvkMapGrid::FArguments& Args) { Args.AuthorFilter = "Somebody Else"; });
    EXPECT_EQ(Grid->GetAuthorFilter(), "");
    EXPECT_EQ(Ids(*Grid).size(), 5u);
    EXPECT_TRUE(Filters.empty());
}

// The bound is inclusive and compares the unrounded average: 3.0 passes, 2.99 does not. charlie
// has no votes, delta has state 1 and the last course no entry, so all three drop out despite
// delta's 4.5.
TEST_F(FZvkMapGridTest, TheStarFilterListsOnlyKnownRatingsAtOrAboveIt)
{
    Ratings["alpha"] = Rated(1, 3.0);
    Ratings["bravo"] = Rated(4, 2.99);
    Ratings["charlie"] = Rated(0, 0.0);
    Ratings["delta"] = Rated(7, 4.5, 1);
    auto Grid = MakeGrid();
    Grid->SetMinStars(3);
    EXPECT_EQ(Ids(*Grid), (std::vector<std::string>{"alpha"}));
    Grid->SetMinStars(9);
    EXPECT_EQ(Grid->GetMinStars(), 5);
    EXPECT_TRUE(Ids(*Grid).empty());
}

TEST_F(FZvkMapGridTest, WithoutRatingsTheStarFilterAndTheRatedOrderAreRefused)
{
    bRatings = false;
    std::vector<int32_t> StarsTold;
    auto Grid = MakeGrid(
        [&StarsTold](SZvkMapGrid::FArguments& Args)
        {
            Args.MinStars = 4;
            Args.Sort = 4;
            Args.OnMinStarsChanged = [&StarsTold](int32_t Stars) { StarsTold.push_back(Stars); };
        });
    EXPECT_EQ(Grid->GetMinStars(), 0);
    // Told once, with 0, during construction: the owner asked for 4 and has to learn that it does
    // not hold.
    EXPECT_EQ(StarsTold, (std::vector<int32_t>{0}));
    EXPECT_EQ(Grid->GetSort(), 0);
    Grid->SetSort(4);
    EXPECT_EQ(Grid->GetSort(), 0);
    Grid->SetMinStars(2);
    EXPECT_EQ(Grid->GetMinStars(), 0);
}

TEST_F(FZvkMapGridTest, RecentlyAddedListsOnlyTheFixedSet)
{
    auto Grid = MakeGrid();
    Grid->SetRecentOnly(true);
    EXPECT_EQ(Ids(*Grid), (std::vector<std::string>{"hv_orig_q3dm17"}));
    // Removes the one recent course. The list is made again by Rebuild; the filter stays on and
    // finds nothing.
    Source.pop_back();
    Grid->Rebuild({});
    EXPECT_TRUE(Ids(*Grid).empty());
    EXPECT_TRUE(ZvkIsRecentlyAddedCourse("HV_ORIG_Q3DM17"));
    EXPECT_FALSE(ZvkIsRecentlyAddedCourse("hv_vector"));
}

// The source order is e a d b c f. It settles ties under your best and author, while the rated
// order settles them by count, title and id.
TEST_F(FZvkMapGridTest, TheFiveOrdersAndTheirTieBreaks)
{
    Source = {Course("e", "Echo", "map by Zed"), Course("a", "Alpha", "map by bob"), Course("d", "Cobalt", "map by amy"),
              Course("b", "Bravo", "map by Bob"), Course("c", "Cobalt", "map by Amy"), Course("f", "Foxtrot", "")};
    // "9.000" has five characters and the others nine, so comparing length first puts it ahead;
    // plain text order would put 9 after 0. c and f have no best.
    Best = {{"e", "01:05.250"}, {"a", "00:59.000"}, {"b", "00:59.000"}, {"d", "9.000"}};
    // b's load failed: it counts as unrated whatever its numbers say.
    Ratings = {{"e", Rated(2, 4.5)}, {"a", Rated(10, 4.5)}, {"f", Rated(3, 4.9)}, {"b", Rated(5, 1.0, 3)}};
    auto Grid = MakeGrid();
    struct FCase
    {
        int32_t Sort;
        std::vector<std::string> Order;
        std::string Name;
    };
    // Mode 0 lists the source as it comes and mode 1 lists it backwards; titles play no part, as
    // Echo standing first in mode 0 shows. In mode 3, f counts as "unknown" and so falls between
    // Bob and Zed. In mode 4, c precedes d although the source has d first, because the equal
    // titles are settled by id.
    const FCase Cases[] = {
        {1, {"f", "c", "b", "d", "a", "e"}, "Name Z" + Dash + "A"},
        // Shorter texts first, equal texts in source order, those without a best last in source order.
        {2, {"d", "a", "b", "e", "c", "f"}, "Your best"},
        // By author ignoring case; one author's courses keep the source order.
        {3, {"d", "c", "a", "b", "f", "e"}, "Author"},
        // 4.9 first; of the two 4.5s the one with 10 ratings; then the
        // unrated by title, the two Cobalts by id.
        {4, {"f", "a", "e", "b", "c", "d"}, "Highest rated"},
        {0, {"e", "a", "d", "b", "c", "f"}, "Name A" + Dash + "Z"},
    };
    for (const FCase& Case : Cases)
    {
        Grid->SetSort(Case.Sort);
        EXPECT_EQ(Grid->GetSort(), Case.Sort);
        EXPECT_EQ(Ids(*Grid), Case.Order) << Case.Name;
        EXPECT_EQ(Grid->RangeText(), "Showing 1" + Dash + "6 " + Dot + " " + Case.Name);
    }
    // Out of range modes are clamped.
    Grid->SetSort(-3);
    EXPECT_EQ(Grid->GetSort(), 0);
}

// Both calls hold the target to the list and return whether the selection changed. From index 4 a
// step of -2 lands on 2; from there -100 is held to 0.
TEST_F(FZvkMapGridTest, SelectionStopsAtTheEndsAndStartsFromTheFirstVisibleCourse)
{
    auto Grid = MakeGrid();
    EXPECT_TRUE(Grid->SelectIndex(-5));
    EXPECT_EQ(Selected, "alpha");
    EXPECT_FALSE(Grid->SelectIndex(-5)) << "already selected";
    EXPECT_TRUE(Grid->SelectIndex(1000));
    EXPECT_EQ(Selected, "hv_orig_q3dm17");
    EXPECT_FALSE(Grid->MoveSelection(1));
    EXPECT_EQ(Selected, "hv_orig_q3dm17");
    EXPECT_TRUE(Grid->MoveSelection(-2));
    EXPECT_EQ(Selected, "charlie");
    EXPECT_TRUE(Grid->MoveSelection(-100));
    EXPECT_EQ(Selected, "alpha");
    // A selection the list does not hold: the first visible course, whatever the step.
    Selected = "elsewhere";
    EXPECT_TRUE(Grid->MoveSelection(3));
    EXPECT_EQ(Selected, "alpha");
    // Ids match ignoring case.
    EXPECT_EQ(Grid->IndexOfEntry("CHARLIE"), 2);
    EXPECT_EQ(Grid->IndexOfEntry("nope"), -1);
}

// Walks a list of 10000 courses by key while the search box has the focus: Up, Down and the page
// keys move the selection, not the text cursor.
TEST_F(FZvkMapGridTest, TheSearchBoxMovesTheSelectionByRowsAndPages)
{
    Source.clear();
    for (int32_t Index = 0; Index < 10000; ++Index)
        Source.push_back(Course("c" + std::to_string(100000 + Index), "Course " + std::to_string(100000 + Index)));
    Selected = "c100000";
    auto Grid = MakeGrid();
    const std::shared_ptr<SZvkCourseList>& List = Grid->GetCourseList();
    // Only the rows near the view exist, however long the list.
    EXPECT_LE(List->GetRealisedIndices().size(), 40u);
    // A page is the number of whole rows of 30 px in the list: a height of 615 would give 20, not
    // 20.5.
    const int32_t PageRows = static_cast<int32_t>(std::floor(Driver.GeometryOf("CourseList").H / 30.0f));
    ASSERT_GT(PageRows, 5);
    EXPECT_EQ(Grid->RangeText(), "Showing 1" + Dash + std::to_string(PageRows) + " " + Dot + " Name A" + Dash + "Z");

    Driver.GetApp().SetKeyboardFocus(Driver.Find("CourseFilter"));
    struct FStep
    {
        std::string Key;
        int32_t Index;
    };
    // With 20 rows a page the indices would run 1, 2, 22, 21, 1, 0, 0: the second PageUp aims at
    // -19 and the last Up at -1, both held to 0.
    const FStep Steps[] = {{"Down", 1}, {"Down", 2}, {"PageDown", 2 + PageRows}, {"Up", 1 + PageRows}, {"PageUp", 1}, {"PageUp", 0}, {"Up", 0}};
    for (const FStep& Step : Steps)
    {
        // The key counts as handled even when the selection cannot move, as for the last Up.
        EXPECT_TRUE(Driver.PressKey(Step.Key)) << Step.Key;
        EXPECT_EQ(Grid->IndexOfEntry(Selected), Step.Index) << Step.Key;
    }
    // Other keys are the text box's.
    Driver.PressKey("Right");
    EXPECT_EQ(Grid->IndexOfEntry(Selected), 0);

    // A jump to the end scrolls there and realises only the last rows.
    Grid->SelectIndex(9999);
    Driver.Frame();
    EXPECT_EQ(List->GetLastVisibleIndex(), 9999);
    EXPECT_EQ(List->GetRealisedIndices().back(), 9999);
    EXPECT_LE(List->GetRealisedIndices().size(), 40u);
    EXPECT_TRUE(Driver.IsShown("Course_c109999"));
}

TEST_F(FZvkMapGridTest, ClickSelectsADoubleClickActivates)
{
    std::vector<std::string> Activated;
    auto Grid = MakeGrid([&Activated](SZvkMapGrid::FArguments& Args)
                         { Args.OnCourseActivated = [&Activated](const std::string& Id) { Activated.push_back(Id); }; });
    EXPECT_TRUE(Driver.Click("Course_delta"));
    EXPECT_EQ(Selected, "delta");
    EXPECT_TRUE(Activated.empty());
    EXPECT_TRUE(Driver.DoubleClick("Course_charlie"));
    EXPECT_EQ(Activated, (std::vector<std::string>{"charlie"}));
    EXPECT_EQ(Selected, "charlie");
}

// The detail is cached per course key and read again after two seconds or as soon as the key
// changes.
TEST_F(FZvkMapGridTest, TheDetailKeepsThreePodiumRowsAndRefreshesEveryTwoSeconds)
{
    Podium = {RunOf("Ann", 65.25), RunOf("Bo", 66.0), RunOf("Cy", 67.5), RunOf("Di", 68.0), RunOf("Ed", 69.0)};
    Best["bravo"] = "01:05.250";
    auto Grid = MakeGrid();
    const FZvkMapDetail& Detail = Grid->GetSelectedDetail();
    EXPECT_TRUE(Detail.bFound);
    EXPECT_EQ(Detail.Title, "Bravo Run");
    EXPECT_EQ(Detail.ByLine, "by foo");
    EXPECT_EQ(Detail.BoardLabel, "CPM");
    EXPECT_EQ(Detail.BestText, "01:05.250");
    EXPECT_EQ(Detail.Seed, ZvkCourseSeed("bravo"));
    ASSERT_EQ(Detail.Podium.size(), 3u);
    EXPECT_EQ(Grid->GetPodiumRow(2)->player, "Cy");
    EXPECT_EQ(Grid->GetPodiumRow(3), nullptr);
    EXPECT_TRUE(Driver.IsShown("MapTop_2"));
    EXPECT_FALSE(Driver.IsShown("MapTopNone"));
    EXPECT_EQ(Driver.TextOf("MapDetailTitle"), "Bravo Run");
    EXPECT_EQ(Driver.TextOf("MapDetailBest"), "01:05.250");

    // Unchanged for two seconds; then the new podium is read.
    Podium.clear();
    // 1.9 seconds are within the limit, so the three old rows stay though Podium is empty; 0.2
    // more makes 2.1 and the detail is read again.
    Clock += 1.9;
    EXPECT_EQ(Grid->GetSelectedDetail().Podium.size(), 3u);
    Clock += 0.2;
    EXPECT_TRUE(Grid->GetSelectedDetail().Podium.empty());
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("MapTopNone"));
    EXPECT_FALSE(Driver.IsShown("MapTop_0"));

    // The same course in other letters is the same key; another course refreshes at once.
    Selected = "BRAVO";
    EXPECT_EQ(Grid->GetSelectedDetail().Key, "bravo|");
    Selected = "alpha";
    EXPECT_EQ(Grid->GetSelectedDetail().Title, "Alpha Run");
    EXPECT_EQ(Grid->GetSelectedDetail().Caption, "x");
    EXPECT_EQ(Grid->GetSelectedDetail().Seed, 0u + ZvkCourseSeed("alpha"));

    // A course not listed.
    Selected = "nowhere";
    // An id the source does not hold is no failure: the detail stays usable, with bFound false and
    // a prompt for a title.
    EXPECT_FALSE(Grid->GetSelectedDetail().bFound);
    EXPECT_EQ(Grid->GetSelectedDetail().Title, "Choose a map");
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MapDetailBest"), "\xE2\x80\x94") << "a dash for no best";
}

// The cache is keyed by id ignoring case and starts afresh once more than a second has passed. No
// frame runs between the calls, so the count is the test's own.
TEST_F(FZvkMapGridTest, BestTextsAreAskedAtMostOncePerCoursePerSecond)
{
    auto Grid = MakeGrid();
    // The rows asked already: a second later the cache starts afresh.
    Clock += 1.5;
    BestAsked = 0;
    Grid->GetCachedBestText("alpha");
    Grid->GetCachedBestText("ALPHA");
    EXPECT_EQ(BestAsked, 1);
    Clock += 1.01;
    Grid->GetCachedBestText("alpha");
    EXPECT_EQ(BestAsked, 2);
}

TEST_F(FZvkMapGridTest, TheCountTextCountsTheWholeSource)
{
    Source = {Course("solo", "Solo")};
    auto Grid = MakeGrid();
    EXPECT_EQ(Grid->CountText(), "1 map");
    Source.clear();
    Grid->Rebuild({});
    EXPECT_EQ(Grid->CountText(), "0 maps");
    // An empty source leaves nothing to select, and the grid reports that as an empty id.
    EXPECT_EQ(Selections.back(), "");
}

TEST_F(FZvkMapGridTest, TheThumbnailPaintsAPlaceholderWithoutAPictureAndNothingForNoCourse)
{
    // The picture area of a frame is inset by 2; the placeholder ends 5 layers up, a brush 2.
    hv::DrawList Out;
    const hv::UiGeometry Where{{440.0f, 248.0f}, {}};
    const hv::UiRect Clip{0.0f, 0.0f, 1920.0f, 1080.0f};
    // The result is the layer reached, starting from 10: 16 for the placeholder, 12 for a brush,
    // and 10 unchanged when the frame is too small to paint in. A width of 5 less 2 on both sides
    // leaves 1.
    EXPECT_EQ(ZvkPaintThumbFrame({Out, Where, Clip, nullptr}, 10, nullptr, "q3dm17", 5u), 16);
    const hv::UiBrush Brush = hv::UiBrush::Color({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(ZvkPaintThumbFrame({Out, Where, Clip, nullptr}, 10, &Brush, "", 5u), 12);
    // Too small for anything.
    EXPECT_EQ(ZvkPaintThumbFrame({Out, hv::UiGeometry{{5.0f, 248.0f}, {}}, Clip, nullptr}, 10, nullptr, "", 5u), 10);

    auto Grid = MakeGrid();
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("MapDetailThumb"));
    const std::string Painted = Driver.Dump();
    Selected = "nowhere";
    Grid->MarkDetailStale();
    Driver.Frame();
    // Compares the whole dump, so this shows that the picture changed, not what became of it.
    EXPECT_NE(Driver.Dump(), Painted);
}
