// The standings area, the details panel and the cells of the rows, with
// values worked out by hand from the rows given.
#include "Game/RecordBook/Window/Tests/ZvkRecordBookWindowFixture.h"
#include "Game/RecordBook/Window/ZvkRecordBookCells.h"
#include "Platform/Ui/Controls/ZvkListView.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <gtest/gtest.h>

namespace
{
using FFixture = FZvkRecordBookWindowFixture;
using FTiles = std::vector<FZvkStandingTile>;
using FChips = std::vector<std::pair<int32_t, std::string>>;

// The fingerprint handed to ZvkBuildStandings as the player's. A row made with it is the player's
// own row.
constexpr const char* Own = "0000-1111-2222-3333";

// Rows are held by shared pointer, so each call wraps its object in a new allocation and no two
// rows share data.
FZvkRecordRow Json(hv::FZvkJson Object) { return std::make_shared<hv::FZvkJson>(std::move(Object)); }

// Course, style and modifiers match the board that the standings test selects, so cases differ
// only in rank, time and owner. The row carries no category, which one case depends on.
FZvkRecordRow BoardRow(double Rank, double Time, const char* Fingerprint)
{
    return Json({{"rank", Rank}, {"time", Time}, {"fingerprint", Fingerprint}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", ""}});
}

// A book with no server addresses and a clock fixed at 0. The tests fill its fields directly
// instead of going through requests and replies.
std::unique_ptr<FZvkRecordBook> MakeBook()
{
    FZvkRecordBook::FOptions Options;
    Options.PublicRecords = std::make_unique<FZvkRecordsClient>(std::vector<FZvkServerAddress>{}, [] { return 0.0; });
    return std::make_unique<FZvkRecordBook>(std::move(Options));
}
}

// Puts rows straight into a book set to one exact board and compares the tiles and the note that
// ZvkBuildStandings derives from them.
TEST(RecordBookStandings, BoardFactsOnlyForOneExactBoardInAscendingTime)
{
    struct FCase
    {
        const char* Name;
        std::vector<FZvkRecordRow> Rows;
        // Applied after the usual board is set up, so a case can spoil just one condition.
        std::function<void(FZvkRecordBook&)> Change;
        FTiles Tiles;
        std::string Note;
    };
    const auto None = [](FZvkRecordBook&) {};
    // The first five cases are a proper board and get tiles. Each of the other eight breaks one
    // condition, such as order, course, page or period, and must give neither tiles nor a note. At
    // rank 1 with 12.100 against a record of 12.000 there is no place ahead to measure and no
    // record held, so only three tiles remain.
    const std::vector<FCase> Cases = {
        // 12.500 - 12.375 = 0.125 s to the place ahead.
        {"third place, gap to second",
         {BoardRow(1, 12.0, "A"), BoardRow(2, 12.375, "B"), BoardRow(3, 12.5, Own)},
         None,
         {{"World record", "12.000"}, {"Your personal best", "12.500"}, {"Your place", "#3"}, {"Gap to next place", "0.125s"}},
         ""},
        // Tied second places: the largest faster time, 12.400, gives 0.100 s.
        {"tied second places",
         {BoardRow(1, 12.0, "A"), BoardRow(2, 12.375, "B"), BoardRow(2, 12.4, "C"), BoardRow(3, 12.5, Own)},
         None,
         {{"World record", "12.000"}, {"Your personal best", "12.500"}, {"Your place", "#3"}, {"Gap to next place", "0.100s"}},
         ""},
        {"the record holder",
         {BoardRow(1, 12.0, Own), BoardRow(2, 12.375, "B")},
         None,
         {{"World record", "12.000"}, {"Your personal best", "12.000"}, {"Your place", "#1"}, {"Record holder", "You"}},
         ""},
        {"first place but not the record time",
         {BoardRow(1, 12.0, "A"), BoardRow(1, 12.1, Own)},
         None,
         {{"World record", "12.000"}, {"Your personal best", "12.100"}, {"Your place", "#1"}},
         ""},
        {"the player not on the page",
         {BoardRow(1, 12.0, "A"), BoardRow(2, 12.375, "B")},
         None,
         {{"World record", "12.000"}},
         "Your PB is not on this page. No personal gap is inferred from partial results."},
        {"rows out of time order", {BoardRow(1, 12.5, "A"), BoardRow(2, 12.0, Own)}, None, {}, ""},
        {"a row of another course",
         {BoardRow(1, 12.0, "A"), Json({{"rank", 2}, {"time", 13.0}, {"course", "hv_alpha"}, {"style", "CPM"}, {"mods", ""}})},
         None,
         {},
         ""},
        {"a row of another modifier set",
         {BoardRow(1, 12.0, "A"), Json({{"rank", 2}, {"time", 13.0}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", "RL"}})},
         None,
         {},
         ""},
        {"the second page", {BoardRow(1, 12.0, Own)}, [](FZvkRecordBook& Book) { Book.PageOffset = 50; }, {}, ""},
        {"all styles", {BoardRow(1, 12.0, Own)}, [](FZvkRecordBook& Book) { Book.StyleIndex = 0; }, {}, ""},
        {"any combination", {BoardRow(1, 12.0, Own)}, [](FZvkRecordBook& Book) { Book.bAnyModifiers = true; }, {}, ""},
        {"a period", {BoardRow(1, 12.0, Own)}, [](FZvkRecordBook& Book) { Book.PeriodIndex = 1; }, {}, ""},
        {"TAS rows without a category", {BoardRow(1, 12.0, Own)}, [](FZvkRecordBook& Book) { Book.Category = 1; }, {}, ""},
    };
    for (const FCase& Case : Cases)
    {
        const std::unique_ptr<FZvkRecordBook> Book = MakeBook();
        // These settings make the board exact: the map view, one course and style 1, which is CPM
        // as in the rows. Whatever is not set here keeps the value the book was built with.
        Book->View = EZvkRecordsView::MapBoard;
        Book->BoardCourse = "hv_vector";
        Book->StyleIndex = 1;
        Book->Rows = Case.Rows;
        // This has to come last, or the settings above would overwrite what the case changes.
        Case.Change(*Book);
        const FZvkStandings Standings = ZvkBuildStandings(*Book, Own);
        EXPECT_EQ(Standings.Tiles, Case.Tiles) << Case.Name;
        EXPECT_EQ(Standings.Note, Case.Note) << Case.Name;
        EXPECT_TRUE(Standings.Chips.empty()) << Case.Name;
    }
}

// The tiles come from the reply's header and the chips from the separate style ranks. The third
// case shows this: its header has no rank, yet the CPM chip still reads #3.
TEST(RecordBookStandings, ProfileFactsAndTheOtherStylesChips)
{
    struct FCase
    {
        const char* Name;
        // The chosen style index. Its own chip is left out, since the first tile already shows
        // that rank.
        int32_t Style;
        hv::FZvkJson Header;
        FTiles Tiles;
        FChips Chips;
    };
    const hv::FZvkJson Header = {{"rank", 12}, {"points", 3456.5}, {"wrs", 2}, {"maps", 30}};
    // A chip pairs a style index with its text, and index 0 is the overall rank. Choosing VQ3,
    // index 2, therefore drops chip 2 and adds chip 0. In the last case points of 0.0 are a real
    // value and are shown, while the missing counts become dashes.
    const std::vector<FCase> Cases = {
        {"all styles",
         0,
         Header,
         {{"Overall points rank", "#12"}, {"Ranking points", "3456.5"}, {"World records", "2"}, {"Maps completed", "30"}},
         {{1, "CPM #3"}, {2, "VQ3 unranked"}, {3, "HALV unranked"}, {4, "SLICK unranked"}}},
        {"VQ3 chosen",
         2,
         Header,
         {{"VQ3 points rank", "#12"}, {"Ranking points", "3456.5"}, {"World records", "2"}, {"Maps completed", "30"}},
         {{0, "Overall #12"}, {1, "CPM #3"}, {3, "HALV unranked"}, {4, "SLICK unranked"}}},
        {"a header without a rank",
         0,
         {{"points", 0.0}},
         {{"Overall points rank", "Unranked"}, {"Ranking points", "0.0"}, {"World records", "\xE2\x80\x94"}, {"Maps completed", "\xE2\x80\x94"}},
         {{1, "CPM #3"}, {2, "VQ3 unranked"}, {3, "HALV unranked"}, {4, "SLICK unranked"}}},
    };
    for (const FCase& Case : Cases)
    {
        const std::unique_ptr<FZvkRecordBook> Book = MakeBook();
        Book->View = EZvkRecordsView::Profile;
        Book->StyleIndex = Case.Style;
        Book->ReplyHeader = Json(Case.Header);
        // A rank of 0.9 is no rank; FLUX has an entry without one, SLICK none.
        Book->StyleRanks = Json({{"all", {{"rank", 12}}}, {"CPM", {{"rank", 3}}}, {"LEGACY", {{"rank", 0.9}}}, {"FLUX", hv::FZvkJson::object()}});
        const FZvkStandings Standings = ZvkBuildStandings(*Book, Own);
        EXPECT_EQ(Standings.Tiles, Case.Tiles) << Case.Name;
        EXPECT_EQ(Standings.Chips, Case.Chips) << Case.Name;
    }
    // A book with no header at all differs from a header without a rank: the first tile shows a
    // dash here, but Unranked in the case above.
    const std::unique_ptr<FZvkRecordBook> Bare = MakeBook();
    Bare->View = EZvkRecordsView::Profile;
    const FZvkStandings Standings = ZvkBuildStandings(*Bare, Own);
    ASSERT_EQ(Standings.Tiles.size(), 4u);
    EXPECT_EQ(Standings.Tiles[0].Value, "\xE2\x80\x94") << "no header: no rank";
    EXPECT_TRUE(Standings.Chips.empty()) << "no style ranks: no chips";
}

// Calls ZvkRecordCellText on one row at a time, without a window, so each case depends only on its
// row, key and reference.
TEST(RecordBookCells, TextsOfTheCells)
{
    struct FCase
    {
        const char* Name;
        hv::FZvkJson Row;
        const char* Key;
        // The time that the gap is measured from. The other keys get 0.0, which for a gap means
        // that there is no reference.
        double Reference;
        std::string Expected;
    };
    // Without a reference the gap is a dash, not +12.625. The offset date is moved to UTC, 07:06
    // less two hours being 05:06, and its seconds are dropped. In the last case the bell and the
    // line break collapse into a single space.
    const std::vector<FCase> Cases = {
        // 12.625 - 12.5 = +0.125; 11.9 - 12.5 = -0.600.
        {"slower than the reference", {{"time", 12.625}}, "gap", 12.5, "+0.125"},
        {"faster than the reference", {{"time", 11.9}}, "gap", 12.5, "-0.600"},
        {"no reference time", {{"time", 12.625}}, "gap", 0.0, "\xE2\x80\x94"},
        {"no time of its own", hv::FZvkJson::object(), "gap", 12.5, "\xE2\x80\x94"},
        {"a UTC date", {{"date", "2026-03-04T05:06:07Z"}}, "date", 0.0, "2026-03-04 05:06 UTC"},
        {"an offset date", {{"date", "2026-03-04T07:06:07+02:00"}}, "date", 0.0, "2026-03-04 05:06 UTC"},
        {"not a date", {{"date", "yesterday"}}, "date", 0.0, "yesterday"},
        {"modifier names", {{"mods", "RLFJ"}}, "mods", 0.0, "Rocket + Force Jump"},
        {"no modifier field", hv::FZvkJson::object(), "mods", 0.0, "No modifiers"},
        {"a time", {{"time", 12.5}}, "time", 0.0, "12.500"},
        {"a style shown by its display name", {{"style", "LEGACY"}}, "style", 0.0, "VQ3"},
        {"a control character in a text", {{"style", "CPM\x07\nX"}}, "style", 0.0, "CPM X"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkRecordCellText(Json(Case.Row), Case.Key, Case.Reference), Case.Expected) << Case.Name;
}

// Checks the text rule on its own first, then the same rule through a real list built from rows
// with oversized, coloured and missing fields.
TEST(RecordBookCells, HostileTextsAreShownCutAndClean)
{
    // Forty characters stay; one more is cut to 39 and an ellipsis.
    EXPECT_EQ(ZvkRecordCellSafeText(std::string(40, 'n'), 40), std::string(40, 'n'));
    // The limit counts characters, not bytes: 39 letters and the ellipsis make 40, though the
    // ellipsis takes three bytes in UTF-8.
    EXPECT_EQ(ZvkRecordCellSafeText(std::string(41, 'n'), 40), std::string(39, 'n') + "\xE2\x80\xA6");
    // A right-to-left override (U+202E) and a bell become spaces, which collapse.
    EXPECT_EQ(ZvkRecordCellSafeText("ab\xE2\x80\xAE\x07 cd", 40), "ab cd");

    FFixture Fixture;
    Fixture.bConnected = true;
    // Lower case on purpose, while the matching row below has upper case. The own row must still
    // be recognised.
    Fixture.OwnFingerprint = "aaaa-bbbb-cccc-0001";
    Fixture.Settle();
    hv::FZvkJson Rows = hv::FZvkJson::array();
    // The rank is a fraction, the name is far too long, and a direction override follows its last
    // letter.
    Rows.push_back({{"rank", 2.9}, {"player", std::string(5000, 'W') + "\xE2\x80\xAE"}, {"fingerprint", "AAAA-BBBB-CCCC-0000"}});
    Rows.push_back({{"rank", 1}, {"player", "^2Me"}, {"fingerprint", "AAAA-BBBB-CCCC-0001"}});
    // This row has neither fingerprint nor course, a rank that is no place, and text where a
    // number is expected.
    Rows.push_back({{"rank", 0}, {"player", "NoKey"}, {"points", "\x1b[31mred"}});
    Fixture.Answer("rankings_result", Rows);
    ASSERT_TRUE(Fixture.Driver.IsShown("Db.Row.AAAA-BBBB-CCCC-0000"));
    const std::shared_ptr<hv::ListView> List = Fixture.Window->GetList();
    // The rows must have been generated before GetGeneratedRow is asked for indexes 0 to 2 below.
    ASSERT_GE(List->GetGeneratedRowCount(), 3u);
    // Collects the readable texts under one row as Tag=Text, parents before children. Has can then
    // look for a cell's tag and content in one string.
    const auto Texts = [&](int32_t Index) {
        std::vector<std::string> Out;
        // A std::function held by name, because the walk passes itself on to ForEachChild.
        // Capturing by reference is enough, as the walk ends before Texts returns.
        std::function<void(const std::shared_ptr<hv::Widget>&)> Walk = [&](const std::shared_ptr<hv::Widget>& Widget) {
            if (!Widget)
                return;
            if (!Widget->GetReadableText().empty())
                Out.push_back(Widget->Tag + "=" + Widget->GetReadableText());
            Widget->ForEachChild(Walk);
        };
        Walk(List->GetGeneratedRow(Index));
        return Out;
    };
    const auto Has = [](const std::vector<std::string>& In, const std::string& Want) { return std::find(In.begin(), In.end(), Want) != In.end(); };

    const std::vector<std::string> First = Texts(0);
    EXPECT_TRUE(Has(First, "Db.Rank=#2")) << "2.9 is place 2";
    // The badge follows the same whole number as the rank text. Rounding 2.9 would have given 3.
    EXPECT_TRUE(Fixture.Driver.Find("Db.Podium2"));
    // Stays empty if no such cell exists, which the check below reports. The 14 is the length of
    // the prefix up to and including the equals sign.
    std::string Name;
    for (const std::string& Text : First)
        if (Text.starts_with("Db.PlayerName="))
            Name = Text.substr(14);
    // Cut to at most 40 characters (the name rule may keep fewer), the
    // direction override gone.
    EXPECT_FALSE(Name.empty());
    // Measured in code points, since a byte count would charge three for the ellipsis.
    EXPECT_LE(hv::CodePointStarts(Name).size() - 1, 40u) << Name;
    // The search goes byte by byte, so it allows W and the three bytes of the ellipsis. A leftover
    // direction override would be found, because its last byte, AE, is not among them.
    EXPECT_EQ(Name.find_first_not_of("W\xE2\x80\xA6"), std::string::npos) << "five thousand letters are cut";

    const std::vector<std::string> Second = Texts(1);
    EXPECT_TRUE(Has(Second, "Db.PlayerName=Me  (you)")) << "the own row, found without case";
    const std::vector<std::string> Third = Texts(2);
    // A rank of 0 is no place, so the cell shows a dash instead of #0.
    EXPECT_TRUE(Has(Third, "Db.Rank=\xE2\x80\x94"));
    // Only the escape character itself is removed. The rest of the colour sequence stays as
    // ordinary visible text.
    EXPECT_TRUE(Has(Third, "Db.Cell.points=[31mred")) << "the escape goes";
    // Looks for any widget in the row whose tag starts with Db.Player., as the rest of the tag
    // varies by row. The dot matters: Db.PlayerName is the name cell and must not count.
    const auto HasPlayerLink = [&](int32_t Index) {
        bool bFound = false;
        std::function<void(const std::shared_ptr<hv::Widget>&)> Walk = [&](const std::shared_ptr<hv::Widget>& Widget) {
            if (!Widget)
                return;
            bFound = bFound || Widget->Tag.starts_with("Db.Player.");
            Widget->ForEachChild(Walk);
        };
        Walk(List->GetGeneratedRow(Index));
        return bFound;
    };
    EXPECT_TRUE(HasPlayerLink(0));
    EXPECT_FALSE(HasPlayerLink(2)) << "no fingerprint, no link";
    // The row has no course either, so the tag ends in a dash.
    EXPECT_TRUE(Fixture.Driver.Find("Db.Row.\xE2\x80\x94")) << "a row without a fingerprint is tagged by its course";
}

// Follows one player through the window: recent runs, the details of two rows, closing the panel,
// then the run history opened from the details.
TEST(RecordBookDetails, TheDetailsPanelOpensRunHistoryOnlyForATraceableRow)
{
    FFixture Fixture;
    Fixture.bConnected = true;
    Fixture.Settle();
    Fixture.Answer("rankings_result", ZvkPlayerRows(0, 1));
    Fixture.Clock += 1.0;
    // The tab change sends a second request, and the db_result below answers that one and not the
    // rankings request.
    ASSERT_TRUE(Fixture.Driver.Click("Db.RecentTab"));
    Fixture.Settle();
    hv::FZvkJson Rows = hv::FZvkJson::array();
    // Kim's row has a fingerprint and every field of an exact board, which the run history needs.
    // The next row has only a name to go by.
    Rows.push_back({{"player", "Kim"}, {"fingerprint", "ABCD-0123-4567-89EF"}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", "RL"},
                    {"category", "normal"}, {"time", 12.5}, {"max_speed", 987.4}, {"avg_speed", 612.0}, {"distance", 5432.31},
                    {"date", "2026-03-04T05:06:07Z"}});
    Rows.push_back({{"player", "Nameless"}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", "RL"}, {"time", 13.0}});
    Fixture.Answer("db_result", Rows, 0, -1, {{"category", "normal"}});
    ASSERT_EQ(Fixture.Book().Rows.size(), 2u) << Fixture.Book().StatusText;

    ASSERT_TRUE(Fixture.Driver.Click("Db.Details.0"));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Driver.TextOf("Db.DetailsTitle"), "Run details \xC2\xB7 12.500");
    // Speed is shown as a whole number, 987.4 as 987, and distance with one decimal, 5432.31 as
    // 5432.3.
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Detail.max_speed"), "987");
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Detail.distance"), "5432.3");
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Detail.date"), "2026-03-04 05:06 UTC");
    // An ASSERT, because the next line dereferences the pointer that Find returns.
    ASSERT_TRUE(Fixture.Driver.Find("Db.RunHistory"));
    EXPECT_TRUE(Fixture.Driver.Find("Db.RunHistory")->IsEnabled());

    // The nameless row names no identity: the button stays off.
    ASSERT_TRUE(Fixture.Driver.Click("Db.Details.1"));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Driver.TextOf("Db.DetailsTitle"), "Run details \xC2\xB7 13.000");
    EXPECT_FALSE(Fixture.Driver.Find("Db.RunHistory")->IsEnabled());
    EXPECT_EQ(Fixture.Driver.Find("Db.RunHistory")->ToolTipText.Get(),
              "Run history needs a player identity and exact board. Names alone cannot identify a player.");
    ASSERT_TRUE(Fixture.Driver.Click("Db.DetailsClose"));
    Fixture.Settle();
    EXPECT_FALSE(Fixture.Driver.Find("Db.DetailsTitle")) << "closing empties the panel";

    // Kim's run history: the filter bar goes, the gap column measures from 12.500.
    ASSERT_TRUE(Fixture.Driver.Click("Db.Details.0"));
    Fixture.Settle();
    Fixture.Clock += 1.0;
    ASSERT_TRUE(Fixture.Driver.Click("Db.RunHistory"));
    Fixture.Settle();
    // The row has fixed the player and the board, so scope, search and reset disappear, and the
    // back label names the view it came from.
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::RunHistory);
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Scope"));
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Find"));
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Reset"));
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Title"), "Run history");
    EXPECT_EQ(Fixture.Driver.TextOf("Db.BackLabel"), "< Back to latest bests");
    hv::FZvkJson Runs = hv::FZvkJson::array();
    // A single run, so looking up the gap cell by its tag can find only this row's.
    Runs.push_back({{"player", "Kim"}, {"fingerprint", "ABCD-0123-4567-89EF"}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", "RL"},
                    {"category", "normal"}, {"time", 12.75}});
    Fixture.Answer("db_result", Runs, 0, -1, {{"category", "normal"}});
    // Checked before the cell is read, so that a refused reply fails here with the book's status
    // text.
    ASSERT_EQ(Fixture.Book().Rows.size(), 1u) << Fixture.Book().StatusText;
    // 12.750 - 12.500 = +0.250.
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Cell.gap"), "+0.250");
    // Index 0 is now the run in the history list, not the recent row opened earlier under the same
    // tag.
    ASSERT_TRUE(Fixture.Driver.Click("Db.Details.0"));
    Fixture.Settle();
    EXPECT_TRUE(Fixture.Driver.Find("Db.DetailsTitle"));
    EXPECT_FALSE(Fixture.Driver.Find("Db.RunHistory")) << "no run history inside a run history";
}
