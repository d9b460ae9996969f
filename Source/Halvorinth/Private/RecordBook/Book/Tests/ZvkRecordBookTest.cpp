#include "Game/Online/Public/Tests/ZvkRecordsPeer.h"
#include "Game/RecordBook/Public/ZvkRecordBook.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{
using FStrings = std::vector<std::string>;

FZvkCourseInfo Course(const std::string& Id, const std::string& Title, const std::string& Credit = {})
{
    FZvkCourseInfo Info;
    Info.Id = Id;
    Info.Title = Title;
    Info.Credit = Credit;
    return Info;
}

// Copies the object into a new shared row, so two calls with equal content still give two
// different rows when rows are compared as pointers.
FZvkRecordRow Row(const hv::FZvkJson& Object) { return std::make_shared<hv::FZvkJson>(Object); }

// The requests a joined server was handed; it never answers by itself.
struct FServerStandIn
{
    // False until a test joins; the book then turns to the public records client instead.
    bool bConnected = false;
    FStrings Features;
    // Makes the send report failure, though the request is still recorded.
    bool bRefuses = false;
    std::vector<hv::FZvkJson> Requests;
};

struct FBookFixture
{
    // Seconds, read by both the book and its public records client; time stands still unless a
    // test adds to it.
    double Clock = 100.0;
    FServerStandIn Server;
    std::vector<FZvkCourseInfo> Courses = {Course("hv_vector", "Vector"), Course("hv_fast_lane", "Fast Lane", "Mira"),
                                           Course("hv_alpha", "Alpha Ridge")};
    std::string OwnFingerprint;
    int32_t RequestCount = 0;
    // Declared last so that it is destroyed first, while the fields its callbacks read still
    // exist.
    std::unique_ptr<FZvkRecordBook> Book;

    // The callbacks capture this, so a fixture has to stay where it was built.
    explicit FBookFixture(std::vector<FZvkServerAddress> RecordsServers = {}, std::string ExportDir = "/nonexistent-export")
    {
        FZvkRecordBook::FOptions Options;
        Options.Clock = [this] { return Clock; };
        // A fixed day late in December 2026, so that "this month" has a known start, 2026-12-01.
        Options.UtcNow = [] {
            hv::FZvkDateTime Time;
            hv::FZvkDateTime::FromCivil({2026, 12, 29, 14, 0, 0, 0}, Time);
            return Time;
        };
        // Reads the field at each call, so a test can replace the courses after the book was made.
        Options.Catalog = [this] { return Courses; };
        Options.OwnFingerprint = [this] { return OwnFingerprint; };
        // Ids are REQ1, REQ2 and so on, distinct within one fixture.
        Options.NewRequestId = [this] { return "REQ" + std::to_string(++RequestCount); };
        Options.ExportDir = std::move(ExportDir);
        Options.Server.IsConnected = [this] { return Server.bConnected; };
        Options.Server.HasFeature = [this](std::string_view Name) {
            return std::find(Server.Features.begin(), Server.Features.end(), Name) != Server.Features.end();
        };
        // Recorded before the answer is given, so the list also holds refused requests.
        Options.Server.SendFeatureRequest = [this](const hv::FZvkJson& Request) {
            Server.Requests.push_back(Request);
            return !Server.bRefuses;
        };
        Options.PublicRecords = std::make_unique<FZvkRecordsClient>(std::move(RecordsServers), [this] { return Clock; });
        Book = std::make_unique<FZvkRecordBook>(std::move(Options));
    }

    // A joined server that offers everything, so requests are recorded.
    void Join()
    {
        Server.bConnected = true;
        Server.Features = {"records_browser", "segmented_runs"};
    }

    // Builds a page for the request now in flight; it must be called after the book has sent, or
    // the id will not match. A negative Next leaves next_offset out, which marks the last page.
    hv::FZvkJson Reply(const char* Type, hv::FZvkJson Rows, int32_t Offset, int32_t Next) const
    {
        hv::FZvkJson Object = {{"type", Type}, {"request_id", Book->InFlightRequestId}, {"rows", std::move(Rows)}, {"offset", Offset}};
        if (Next >= 0)
            Object["next_offset"] = Next;
        return Object;
    }
};

// From counts from 0 but ranks from 1: PlayerRows(50, 2) gives ranks 51 and 52 for P50 and P51.
// Fingerprints repeat after ten rows, so they don't identify a row within a longer page.
hv::FZvkJson PlayerRows(int32_t From, int32_t Count)
{
    hv::FZvkJson Rows = hv::FZvkJson::array();
    for (int32_t I = 0; I < Count; ++I)
        Rows.push_back({{"rank", From + I + 1}, {"player", "P" + std::to_string(From + I)}, {"fingerprint", "AAAA-BBBB-CCCC-000" + std::to_string(I % 10)}});
    return Rows;
}

// Binary mode keeps the CRLF line ends for an exact comparison. A file that can't be opened gives
// an empty text.
std::string ReadBytes(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}
} // namespace

TEST(RecordBookQuery, ComposedTextsOfTheRecordViews)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FZvkRecordBook&)> Setup;
        std::string Expected;
    };
    // The expected texts share one SELECT list: the filters change the conditions and the order,
    // not the fields asked for.
    const std::string Records = "SELECT rank, player, course, time, date, style, mods, max_speed, avg_speed, distance FROM records";
    const std::vector<FCase> Cases = {
        {"a map board of one style and the rocket launcher",
         [](FZvkRecordBook& Book) { Book.OpenMapBoard(Row({{"course", "hv_vector"}, {"style", "CPM"}, {"mods", "RL"}})); },
         Records + " WHERE course = 'hv_vector' AND style = 'CPM' AND mods = 'RL' ORDER BY time LIMIT 50;"},
        {"latest bests of any combination in the last 7 days",
         [](FZvkRecordBook& Book) {
             Book.OnTabClicked(EZvkRecordsView::LatestBests);
             // Entry 8 is "Any combination" and drops the mods condition altogether. Period 2 is
             // sent as the relative value '7d' rather than as a computed date.
             Book.OnModifiersChosen(8);
             Book.OnPeriodChosen(2);
         },
         Records + " WHERE date >= '7d' ORDER BY date DESC LIMIT 50;"},
        {"no condition at all has no WHERE",
         [](FZvkRecordBook& Book) {
             // This tab starts with "No modifiers", which is a condition of its own, so entry 8 is
             // needed to get a query without WHERE.
             Book.OnTabClicked(EZvkRecordsView::LatestBests);
             Book.OnModifiersChosen(8);
         },
         Records + " ORDER BY date DESC LIMIT 50;"},
        {"no modifier bits compare with the empty code",
         [](FZvkRecordBook& Book) { Book.OnTabClicked(EZvkRecordsView::LatestBests); },
         Records + " WHERE mods = '' ORDER BY date DESC LIMIT 50;"},
        {"this month counts from the first day of the month in UTC",
         [](FZvkRecordBook& Book) {
             Book.OnTabClicked(EZvkRecordsView::LatestBests);
             Book.OnStyleChosen(4);
             Book.OnModifiersChosen(2);
             // Unlike the 7-day period, this one is computed from UtcNow: the fixture's 29
             // December becomes midnight on the 1st.
             Book.OnPeriodChosen(4);
         },
         Records + " WHERE style = 'SLICK' AND mods = 'PG' AND date >= '2026-12-01T00:00:00Z' ORDER BY date DESC LIMIT 50;"},
        {"a search matching some courses lists them in catalogue order",
         [](FZvkRecordBook& Book) {
             Book.OnTabClicked(EZvkRecordsView::LatestBests);
             Book.OnModifiersChosen(8);
             // The capital A matches the small letters of Fast Lane, so case is ignored. Vector
             // has no such letter and drops out, and Fast Lane precedes Alpha Ridge because the
             // catalogue does.
             Book.OnSearchTextChanged("A");
             Book.OnSearchCommitted();
         },
         Records + " WHERE course IN ('hv_fast_lane','hv_alpha') ORDER BY date DESC LIMIT 50;"},
        {"a search matching nothing becomes a pattern with - as _",
         [](FZvkRecordBook& Book) {
             Book.OnTabClicked(EZvkRecordsView::LatestBests);
             Book.OnModifiersChosen(8);
             // No course matches, so the text itself is searched for, in lower case. In a LIKE
             // pattern the underscore stands for any one character, so it finds a hyphen as well.
             Book.OnSearchTextChanged("Quick-Lane");
             Book.OnSearchCommitted();
         },
         Records + " WHERE course LIKE '%quick_lane%' ORDER BY date DESC LIMIT 50;"},
        {"a quote in the search is doubled inside the literal",
         [](FZvkRecordBook& Book) {
             Book.OnTabClicked(EZvkRecordsView::LatestBests);
             Book.OnModifiersChosen(8);
             // Without the doubling the quote would end the SQL literal after the o.
             Book.OnSearchTextChanged("o'neil");
             Book.OnSearchCommitted();
         },
         Records + " WHERE course LIKE '%o''neil%' ORDER BY date DESC LIMIT 50;"},
    };
    for (const FCase& Case : Cases)
    {
        // A new fixture for each case, so no filter or view carries over to the next.
        FBookFixture Fixture;
        Case.Setup(*Fixture.Book);
        EXPECT_EQ(Fixture.Book->GetLastQueryText(), Case.Expected) << Case.Name;
        EXPECT_TRUE(Fixture.Book->IsLoading()) << Case.Name << ": the composed text compiles and goes out";
    }
}

TEST(RecordBookQuery, CourseListHoldsAtMost32Ids)
{
    // The two sides of the limit: 32 matches are still listed by id, while 33 fall back to a
    // pattern on the search text.
    for (const int32_t Matching : {32, 33})
    {
        FBookFixture Fixture;
        // The fixture's own courses go first, leaving only ones that match "ice".
        Fixture.Courses.clear();
        for (int32_t I = 0; I < Matching; ++I)
            Fixture.Courses.push_back(Course("hv_ice" + std::to_string(I), "Ice " + std::to_string(I)));
        Fixture.Book->OnTabClicked(EZvkRecordsView::LatestBests);
        Fixture.Book->OnModifiersChosen(8);
        Fixture.Book->OnSearchTextChanged("ice");
        Fixture.Book->OnSearchCommitted();
        const std::string& Text = Fixture.Book->GetLastQueryText();
        if (Matching == 32)
        {
            // Checks both ends of the list: it opens with the first two ids and closes with the
            // 32nd, hv_ice31, in catalogue order.
            EXPECT_NE(Text.find("course IN ('hv_ice0','hv_ice1',"), std::string::npos) << Text;
            EXPECT_NE(Text.find(",'hv_ice31') ORDER BY"), std::string::npos) << Text;
        }
        else
            EXPECT_NE(Text.find("WHERE course LIKE '%ice%' ORDER BY"), std::string::npos) << Text;
    }
}

TEST(RecordBookQuery, ColumnsFollowTheViewAndFilters)
{
    FBookFixture Fixture;
    FZvkRecordBook& Book = *Fixture.Book;
    // A new book stands on the player rankings without any click.
    EXPECT_EQ(Book.Columns, (FStrings{"rank", "player", "points", "wrs", "podiums", "maps"}));
    Book.OnTabClicked(EZvkRecordsView::LatestBests);
    EXPECT_EQ(Book.Columns, (FStrings{"player", "course", "time", "style", "date", "actions"}));
    // With one exact combination each row would show the same modifiers, so the mods column
    // appears only for any combination.
    Book.OnModifiersChosen(8);
    EXPECT_EQ(Book.Columns, (FStrings{"player", "course", "time", "style", "mods", "date", "actions"}));
    // The row's style and modifiers become the board's filters, so neither needs a column, until
    // any combination brings both back.
    Book.OpenMapBoard(Row({{"course", "hv_vector"}, {"style", "CPM"}, {"mods", "FJ"}}));
    EXPECT_EQ(Book.Columns, (FStrings{"rank", "player", "time", "date", "actions"}));
    Book.OnModifiersChosen(8);
    EXPECT_EQ(Book.Columns, (FStrings{"rank", "player", "time", "style", "mods", "date", "actions"}));
    Book.OnTabClicked(EZvkRecordsView::MapCatalog);
    EXPECT_EQ(Book.Columns, (FStrings{"course", "credit"}));
}

// The query has to name the player by fingerprint, never by the coloured display name. The
// rejected rows at the end each break one rule: no fingerprint, a fingerprint in small letters,
// modifiers out of their fixed order (HSRL for RLHS), and a course id without its hv_ prefix.
TEST(RecordBookQuery, RunHistoryAsksForOnePlayerOnOneExactBoard)
{
    FBookFixture Fixture;
    FZvkRecordBook& Book = *Fixture.Book;
    Book.OnTabClicked(EZvkRecordsView::LatestBests);
    // Set beforehand to prove that opening a run history drops the period; otherwise the query
    // would carry a date condition.
    Book.OnPeriodChosen(3);
    const FZvkRecordRow Run = Row({{"player", "^1Ana"}, {"fingerprint", "0A1B-2C3D-4E5F-6789"}, {"course", "hv_vector"},
                                   {"style", "FLUX"}, {"mods", "RLHS"}, {"time", 12.5}, {"category", "normal"}});
    Book.OpenRunHistory(Run);
    EXPECT_EQ(Book.View, EZvkRecordsView::RunHistory);
    EXPECT_EQ(Book.GetLastQueryText(), "SELECT player, course, time, date, style, mods FROM runs WHERE fingerprint = '0A1B-2C3D-4E5F-6789' "
                                       "AND course = 'hv_vector' AND style = 'FLUX' AND mods = 'RLHS' ORDER BY date DESC LIMIT 50;")
        << "the period is reset and the modifiers always compared";
    EXPECT_EQ(Book.Columns, (FStrings{"time", "gap", "date", "actions"}));
    // The time of the run that was opened is kept with the target.
    EXPECT_EQ(Book.RunHistoryTarget.Seconds, 12.5);

    // Names alone never identify a player; the code must be canonical.
    for (const hv::FZvkJson& Bad : {hv::FZvkJson{{"player", "Ana"}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", ""}},
                                    hv::FZvkJson{{"fingerprint", "0a1b-2c3d-4e5f-6789"}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", ""}},
                                    hv::FZvkJson{{"fingerprint", "0A1B-2C3D-4E5F-6789"}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", "HSRL"}},
                                    hv::FZvkJson{{"fingerprint", "0A1B-2C3D-4E5F-6789"}, {"course", "vector"}, {"style", "CPM"}, {"mods", ""}}})
        EXPECT_FALSE(Book.HasRunHistoryTarget(Row(Bad))) << Bad.dump();
}

TEST(RecordBookQuery, TasBoardsNeedAServerThatOffersThem)
{
    FBookFixture Fixture;
    Fixture.Server.bConnected = true;
    // Leaves out segmented_runs, the feature that Join would also offer.
    Fixture.Server.Features = {"records_browser"};
    FZvkRecordBook& Book = *Fixture.Book;
    Book.OnTabClicked(EZvkRecordsView::LatestBests);
    ASSERT_EQ(Fixture.Server.Requests.size(), 1u);
    EXPECT_EQ(Fixture.Server.Requests[0]["category"], "normal");
    // Moves past the one-second gap between sends, so the missing request below is due to the
    // feature check and not to waiting.
    Fixture.Clock += 2.0;
    Book.OnCategoryChosen(1);
    EXPECT_EQ(Book.StatusText, "This server has not enabled TAS map browsing yet. Choose Normal, or try again after the server update.");
    EXPECT_EQ(Fixture.Server.Requests.size(), 1u) << "nothing is sent";
    EXPECT_FALSE(Book.IsLoading());

    // The public records service has no such gate.
    FBookFixture Public;
    // This fixture never joins a server, so the request goes to the public client and is read back
    // through LastRequest. The choice shown as TAS is named "segmented" in requests.
    Public.Book->OnTabClicked(EZvkRecordsView::LatestBests);
    Public.Book->OnCategoryChosen(1);
    EXPECT_TRUE(Public.Book->IsLoading());
    ASSERT_TRUE(Public.Book->LastRequest);
    EXPECT_EQ((*Public.Book->LastRequest)["category"], "segmented");
}

// The walk pushes 33 entries: the rankings, the profile and the hv_vector board, then the boards
// of steps 0 to 29. The limit of 32 drops the oldest, the rankings, so going back ends at the
// profile.
TEST(RecordBookBack, HistoryKeepsThe32NewestStepsAndRestoresWithoutARequest)
{
    FBookFixture Fixture;
    Fixture.Join();
    FZvkRecordBook& Book = *Fixture.Book;
    // The first Tick sends the request of the starting view.
    Book.Tick();
    ASSERT_EQ(Fixture.Server.Requests.size(), 1u);
    EXPECT_EQ(Fixture.Server.Requests[0]["type"], "db_rankings");
    Book.HandleRecordsReply(Fixture.Reply("rankings_result", PlayerRows(0, 3), 0, 50));
    const std::vector<FZvkRecordRow> RankingRows = Book.Rows;
    ASSERT_EQ(RankingRows.size(), 3u);

    Book.OnRowClicked(Row({{"player", "nobody"}}));
    EXPECT_TRUE(Book.BackStack.empty()) << "a row without a fingerprint does nothing";

    Book.OnRowClicked(RankingRows[0]);
    EXPECT_EQ(Book.View, EZvkRecordsView::Profile);
    EXPECT_EQ(Book.GetBackLabel(), "< Back to player rankings");
    // The header's player name becomes the title with its colour code kept; the Back label made
    // from it shows plain "Zed".
    Book.HandleRecordsReply({{"type", "profile_result"}, {"request_id", Book.InFlightRequestId}, {"header", {{"player", "^2Zed"}}},
                             {"rows", hv::FZvkJson::array({hv::FZvkJson{{"course", "hv_vector"}, {"style", "CPM"}, {"mods", ""}}})}});
    EXPECT_EQ(Book.TitleText, "^2Zed");
    Book.OnRowClicked(Book.Rows[0]);
    EXPECT_EQ(Book.View, EZvkRecordsView::MapBoard);
    EXPECT_EQ(Book.GetBackLabel(), "< Back to Zed") << "colour codes are stripped";

    // These 31 steps leave hv_step30 on screen, and the list has reached its limit.
    for (int32_t I = 0; I < 31; ++I)
        Book.HandleRowAction(Row({{"course", "hv_step" + std::to_string(I)}}), "map");
    EXPECT_EQ(Book.BackStack.size(), 32u);

    const size_t SentBefore = Fixture.Server.Requests.size();
    // Thirty steps lead through hv_step29 down to hv_step0 and the 31st to hv_vector, which leaves
    // one entry, the profile.
    for (int32_t I = 0; I < 31; ++I)
        Book.GoBack();
    EXPECT_EQ(Book.View, EZvkRecordsView::MapBoard);
    EXPECT_EQ(Book.BoardCourse, "hv_vector");
    EXPECT_EQ(Book.BackStack.size(), 1u);
    Book.GoBack();
    EXPECT_EQ(Book.View, EZvkRecordsView::Profile);
    EXPECT_TRUE(Book.BackStack.empty());
    // With an empty history, Back changes nothing.
    Book.GoBack();
    EXPECT_EQ(Book.View, EZvkRecordsView::Profile) << "the rankings are no longer reachable";
    EXPECT_EQ(Fixture.Server.Requests.size(), SentBefore) << "Back never asks again";

    // A shorter walk comes back to the rankings page exactly as it was.
    FBookFixture Short;
    Short.Join();
    Short.Book->Tick();
    // A last page that starts at 50, so the offset too has something to restore.
    Short.Book->HandleRecordsReply(Short.Reply("rankings_result", PlayerRows(50, 2), 50, -1));
    const std::vector<FZvkRecordRow> Shown = Short.Book->Rows;
    // Scroll position and opened details are set before leaving, as both belong to the saved step.
    Short.Book->ScrollOffset = 4.0;
    Short.Book->ToggleDetails(Shown[1]);
    const std::string Status = Short.Book->StatusText;
    Short.Book->HandleRowAction(Shown[0], "player");
    // Goes back while the profile request is still unanswered, which cancels it.
    Short.Book->GoBack();
    EXPECT_EQ(Short.Book->View, EZvkRecordsView::Rankings);
    // Rows are shared pointers, so this holds only if the very same row objects return, not equal
    // copies.
    EXPECT_EQ(Short.Book->Rows, Shown);
    EXPECT_EQ(Short.Book->DetailsRow, Shown[1]);
    EXPECT_EQ(Short.Book->ScrollOffset, 4.0);
    EXPECT_EQ(Short.Book->PageOffset, 50);
    EXPECT_EQ(Short.Book->StatusText, Status) << "the saved status replaces the cancel sentence";
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break, the 52 would become part of \x93.
    EXPECT_EQ(Short.Book->GetCountText(), "51\xE2\x80\x93" "52 shown");
    EXPECT_FALSE(Short.Book->IsLoading());
}

TEST(RecordBookBack, TopTabsAndMyRacingStartAFreshHistory)
{
    FBookFixture Fixture;
    Fixture.Join();
    FZvkRecordBook& Book = *Fixture.Book;
    // Each board opened from a row adds the view it leaves: first the rankings, then the hv_vector
    // board.
    Book.OpenMapBoard(Row({{"course", "hv_vector"}}));
    Book.OpenMapBoard(Row({{"course", "hv_fast_lane"}}));
    ASSERT_EQ(Book.BackStack.size(), 2u);
    Book.OnTabClicked(EZvkRecordsView::MapCatalog);
    EXPECT_TRUE(Book.BackStack.empty());
    // Without an entry the label names no target.
    EXPECT_EQ(Book.GetBackLabel(), "< Back");

    // The catalogue lists local courses, so its rows are there at once, without a reply.
    Book.OpenMapBoard(Book.Rows[0]);
    Book.OpenMapBoard(Row({{"course", "hv_vector"}}));
    // Called with two entries in the history, to show that they are dropped even when there is no
    // identity to look up.
    Book.OpenMyRacing();
    EXPECT_EQ(Book.View, EZvkRecordsView::Profile);
    EXPECT_TRUE(Book.bOwnProfile);
    EXPECT_TRUE(Book.BackStack.empty()) << "without an identity nothing is pushed";
    EXPECT_EQ(Book.StatusText, "Your Profile Key has no identity yet. Create your player profile to find your online stats.");
    EXPECT_FALSE(Book.IsLoading());

    Fixture.OwnFingerprint = "1111-2222-3333-4444";
    // Puts the next request beyond the gap between sends, so it goes out at once and can be read
    // below.
    Fixture.Clock += 2.0;
    Book.OpenMyRacing();
    EXPECT_EQ(Book.BackStack.size(), 1u) << "one entry for the view left";
    EXPECT_EQ(Book.TitleText, "My racing");
    EXPECT_EQ(Fixture.Server.Requests.back()["fingerprint"], "1111-2222-3333-4444");
}

TEST(RecordBookPaging, PagesTurnByOffsetThroughAStandInServer)
{
    // Answers each line with the id it carried, since the book ignores other ids. Offset 0 gets 50
    // rows and a next_offset; any other offset gets 7 rows and none, which makes it the last page.
    // A query without an offset counts as the first page.
    FZvkLinePeer Server([](const std::string& Line) {
        hv::FZvkJson Envelope = hv::FZvkJson::parse(Line);
        const hv::FZvkJson& Query = Envelope["query"];
        const int32_t Offset = Query.value("offset", 0);
        hv::FZvkJson Reply = {{"type", "rankings_result"}, {"request_id", Query["request_id"]}, {"offset", Offset},
                              {"rows", PlayerRows(Offset, Offset == 0 ? 50 : 7)}};
        if (Offset == 0)
            Reply["next_offset"] = 50;
        return Reply.dump() + "\n";
    });
    FBookFixture Fixture({{"127.0.0.1", Server.Port()}});
    FZvkRecordBook& Book = *Fixture.Book;
    // Steps the peer and the book in turn until no request is in flight or held back. It doesn't
    // move the clock, so a request held by the send gap needs a clock step first.
    const auto Settle = [&] {
        return ZvkStepUntil(
            [&] {
                Server.Step();
                Book.Tick();
            },
            [&] { return !Book.IsLoading() && !Book.PendingRequest; });
    };
    Book.Tick();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Book.Rows.size(), 50u);
    EXPECT_EQ(Book.GetCountText(), "1\xE2\x80\x93" "50 shown");
    EXPECT_FALSE(Book.CanShowPreviousPage());
    ASSERT_TRUE(Book.CanShowNextPage());
    EXPECT_EQ(Book.StatusText, "Select a player name to open their profile.");
    // Ranked by points is named because the rankings view is open; the other parts are the
    // untouched filters.
    EXPECT_EQ(Book.SummaryText, "All styles · Normal · No modifiers · Ranked by points");

    Book.ShowNextPage();
    EXPECT_TRUE(Book.Rows.empty()) << "the list empties until the page comes";
    EXPECT_EQ(Book.StatusText, "Updating filters…") << "within a second of the last send the request waits";
    EXPECT_FALSE(Book.CanShowNextPage());
    // Ends the one-second wait, so that Settle can send the held request.
    Fixture.Clock += 1.0;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Book.Rows.size(), 7u);
    EXPECT_EQ(Book.GetCountText(), "51\xE2\x80\x93" "57 shown");
    EXPECT_FALSE(Book.CanShowNextPage());
    ASSERT_TRUE(Book.CanShowPreviousPage());
    // One line for each page so far: the held request went out once, and nothing was sent while it
    // waited.
    ASSERT_EQ(Server.Lines.size(), 2u);
    EXPECT_EQ(hv::FZvkJson::parse(Server.Lines[1])["query"]["offset"], 50);

    // Moved before the click this time, so the request need not wait.
    Fixture.Clock += 1.0;
    Book.ShowPreviousPage();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Book.PageOffset, 0);
    EXPECT_EQ(Book.Rows.size(), 50u);
    // Going back a page asks the server again; the first page isn't kept.
    ASSERT_EQ(Server.Lines.size(), 3u);
    EXPECT_EQ(hv::FZvkJson::parse(Server.Lines[2])["query"]["offset"], 0);
}

// The limit lies just beyond 16 seconds: at exactly 16 the book still waits, at 16.5 it gives up.
// After that the old id is no longer in flight, so its reply is dropped like one meant for
// somebody else.
TEST(RecordBookRequests, APageThatNeverComesTimesOutAndLateRepliesAreIgnored)
{
    FBookFixture Fixture;
    Fixture.Join();
    FZvkRecordBook& Book = *Fixture.Book;
    Book.Tick();
    ASSERT_TRUE(Book.IsLoading());
    // Kept now, as the id in flight is what tells a late reply from a current one.
    const std::string Late = Book.InFlightRequestId;
    Fixture.Clock += 16.0;
    Book.Tick();
    EXPECT_TRUE(Book.IsLoading()) << "16 seconds are given in full";
    EXPECT_EQ(Book.GetEmptyText(), "Loading records…");
    Fixture.Clock += 0.5;
    Book.Tick();
    EXPECT_FALSE(Book.IsLoading());
    EXPECT_EQ(Book.StatusText, "Request timed out. Select Refresh to try again.");
    EXPECT_EQ(Book.GetEmptyText(), "No records to show");
    Book.HandleRecordsReply({{"type", "rankings_result"}, {"request_id", Late}, {"rows", PlayerRows(0, 2)}});
    EXPECT_TRUE(Book.Rows.empty()) << "a reply after the time-out is ignored";

    // The last send was 16.5 seconds ago, so the retry goes out at once and has its own id.
    Book.Refresh();
    Book.HandleRecordsReply({{"type", "rankings_result"}, {"request_id", "SOMEONE-ELSE"}, {"rows", PlayerRows(0, 2)}});
    EXPECT_TRUE(Book.Rows.empty()) << "a foreign reply is ignored";
    EXPECT_TRUE(Book.IsLoading());

    // A refused send ends the request immediately, with no wait for the time-out.
    Fixture.Server.bRefuses = true;
    Fixture.Clock += 2.0;
    Book.Refresh();
    EXPECT_FALSE(Book.IsLoading());
    EXPECT_EQ(Book.StatusText, "This server does not offer this records view. Try an updated server.");
}

TEST(RecordBookRequests, RepliesOfAnotherCategoryAreRefused)
{
    FBookFixture Fixture;
    Fixture.Join();
    FZvkRecordBook& Book = *Fixture.Book;
    // The book asks for normal runs here. The reply carries the right id but another category, so
    // its rows are refused as a whole rather than mixed into the board.
    Book.OnTabClicked(EZvkRecordsView::LatestBests);
    Book.HandleRecordsReply({{"type", "db_result"}, {"request_id", Book.InFlightRequestId}, {"category", "segmented"}, {"rows", PlayerRows(0, 2)}});
    EXPECT_TRUE(Book.Rows.empty());
    EXPECT_EQ(Book.StatusText, "The server returned a different run category. Refresh to retry this board.");
    Fixture.Clock += 2.0;
    Book.Refresh();
    // The code from the server is turned into a sentence; the user doesn't see "busy" itself.
    Book.HandleRecordsReply({{"type", "db_error"}, {"request_id", Book.InFlightRequestId}, {"code", "busy"}});
    EXPECT_EQ(Book.StatusText, "Records are updating. Please try Refresh in a moment.");
}

TEST(RecordBookFilters, SearchWaitsForTheLastKeystrokeAndKeeps30Characters)
{
    FBookFixture Fixture;
    Fixture.Join();
    FZvkRecordBook& Book = *Fixture.Book;
    Book.Tick();
    // Clears the gap between sends first, so that only the search delay can hold the request back.
    Fixture.Clock += 2.0;
    Book.OnSearchTextChanged("ab");
    Fixture.Clock += 0.2;
    // The second keystroke restarts the delay, and its 40 characters are cut to 30.
    Book.OnSearchTextChanged(std::string(40, 'x'));
    EXPECT_EQ(Book.SearchText, std::string(30, 'x'));
    EXPECT_EQ(Book.StatusText, "Updating search…");
    // Now 0.5 seconds after the first keystroke but 0.3 after the second: a delay counted from the
    // first would already have sent.
    Fixture.Clock += 0.3;
    Book.Tick();
    EXPECT_EQ(Fixture.Server.Requests.size(), 1u) << "0.35 s after the last keystroke have not passed";
    Fixture.Clock += 0.1;
    Book.Tick();
    ASSERT_EQ(Fixture.Server.Requests.size(), 2u);
    EXPECT_EQ(Fixture.Server.Requests[1]["search"], std::string(30, 'x'));

    // In the map catalogue each keystroke filters the local list at once.
    Book.OnTabClicked(EZvkRecordsView::MapCatalog);
    EXPECT_EQ(Book.StatusText, "3 maps in your available catalog · select a map to load its online records.");
    // The catalogue view sorts its list: Alpha Ridge comes first, though the fixture gives it
    // last.
    EXPECT_EQ((*Book.Rows[0])["course"], "hv_alpha");
    // The credit is searched as well: "mira" occurs in no title or id, only as the credit of Fast
    // Lane.
    Book.OnSearchTextChanged("mira");
    ASSERT_EQ(Book.Rows.size(), 1u);
    EXPECT_EQ((*Book.Rows[0])["credit"], "Mira");
    EXPECT_EQ(Fixture.Server.Requests.size(), 2u);
}

TEST(RecordBookFilters, ClearFiltersKeepsTheCategoryAndModifierEntriesFollowHasteBoards)
{
    FBookFixture Fixture;
    FZvkRecordBook& Book = *Fixture.Book;
    // Set along with style and modifiers, to show that clearing resets those two but not the
    // category.
    Book.OnCategoryChosen(1);
    Book.OnStyleChosen(2);
    Book.OnModifiersChosen(8);
    EXPECT_TRUE(Book.bAnyModifiers);
    Book.ClearFilters();
    EXPECT_EQ(Book.Category, 1);
    EXPECT_EQ(Book.StyleIndex, 0);
    EXPECT_FALSE(Book.bAnyModifiers);
    EXPECT_EQ(Book.FormatFilterSummary(), "All styles · TAS · No modifiers");
    const FStrings Entries = Book.ModifierEntries();
    // Eight exact combinations of three modifiers, plus the last entry. Up to 7 an entry's index
    // is also its bits: Rocket 1, Plasma 2 and Force Jump 4, so entry 3 is 1 + 2. Entry 8 breaks
    // this rule, as bit 8 is Haste.
    ASSERT_EQ(Entries.size(), 9u);
    EXPECT_EQ(Entries[3], "Rocket + Plasma");
    EXPECT_EQ(Entries[7], "Rocket + Plasma + Force Jump");
    EXPECT_EQ(Entries[8], "Any combination");
    // 9 is 8 + 1, Haste with Rocket.
    EXPECT_EQ(ZvkModifierComboLabel(9), "Rocket + \xE2\x9A\xA1 Haste");
    EXPECT_EQ(ZvkModifierCode(15), "RLPGFJHS");
    // Parsing ignores case and order: hs is 8 and fj is 4, although the written code would put FJ
    // first.
    EXPECT_EQ(ZvkParseModifierCode("hsfj"), 12);
}

// Offsets are converted to UTC and seconds dropped: 07:06 at +02:00 becomes 05:06, and 00:30 at
// -01:30 becomes 02:00. A date alone counts as midnight. Text that is no date, or names an
// impossible day such as 30 February, comes back unchanged.
TEST(RecordBookTexts, RecordDates)
{
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"2026-03-04T05:06:07Z", "2026-03-04 05:06 UTC"},
        {"2026-03-04T07:06:07+02:00", "2026-03-04 05:06 UTC"},
        {"2026-03-04T00:30:00.125-0130", "2026-03-04 02:00 UTC"},
        {"2026-03-04", "2026-03-04 00:00 UTC"},
        {"yesterday", "yesterday"},
        {"2026-02-30T00:00:00Z", "2026-02-30T00:00:00Z"},
    };
    for (const auto& [Text, Shown] : Cases)
        EXPECT_EQ(ZvkFormatRecordDate(Text), Shown) << Text;
}

TEST(RecordBookExport, WritesThePageAsQuotedCsvWithTheApostropheRule)
{
    // The process id keeps test runs at the same time apart; anything left by an earlier process
    // with that id is removed next.
    const std::string Base = hv::ZvkJoinPath(std::filesystem::temp_directory_path().string(), "zvk-record-book-export-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Base);
    FBookFixture Fixture({}, Base);
    FZvkRecordBook& Book = *Fixture.Book;
    // Set directly, without a view or a reply. The actions column has no data of its own and must
    // be missing from the file.
    Book.Columns = {"rank", "player", "time", "actions", "mods", "date"};
    // The rows cover the cell rules. Text starting with =, @, - or a tab gets a leading
    // apostrophe, so that a spreadsheet doesn't take it for a formula; this also holds for the
    // number -1.25. Quotes are doubled, times get three decimals, and missing fields become a
    // dash.
    Book.Rows = {Row({{"rank", 1}, {"player", "=cmd|' /C calc'!A0"}, {"time", 9.5}, {"mods", "RL"}, {"date", "2026-03-04T05:06:07Z"}}),
                 Row({{"rank", 2}, {"player", "Ann \"the\" Fast"}, {"time", -1.25}, {"mods", "\tHS"}}),
                 Row({{"rank", 3}, {"player", "@sum, +1"}})};
    Book.ExportDisplayedPage();
    const std::string First = Book.GetLastExportPath();
    ASSERT_FALSE(First.empty()) << Book.StatusText;
    EXPECT_EQ(Book.StatusText, "Exported displayed page: " + First);
    const std::string Name = std::filesystem::path(First).filename().string();
    ASSERT_EQ(Name.size(), std::string("records-").size() + 32 + 4);
    EXPECT_TRUE(Name.starts_with("records-") && Name.ends_with(".csv"));
    // The search starts after the eight characters of "records-"; 32 hex digits later, at 40, the
    // dot of ".csv" is the first other character.
    EXPECT_EQ(Name.find_first_not_of("0123456789ABCDEF", 8), 40u) << Name;
    EXPECT_EQ(std::filesystem::path(First).parent_path().filename(), "Exports");

    const std::string Dash = "\xE2\x80\x94";
    // Dates are written as received, not in the form shown on screen, and lines end in CRLF.
    EXPECT_EQ(ReadBytes(First), "\"rank\",\"player\",\"time\",\"mods\",\"date\"\r\n"
                                "\"1\",\"'=cmd|' /C calc'!A0\",\"9.500\",\"RL\",\"2026-03-04T05:06:07Z\"\r\n"
                                "\"2\",\"Ann \"\"the\"\" Fast\",\"'-1.250\",\"'\tHS\",\"" + Dash + "\"\r\n"
                                "\"3\",\"'@sum, +1\",\"" + Dash + "\",\"" + Dash + "\",\"" + Dash + "\"\r\n");

    // A page without rows still writes a file, holding just the header line.
    Book.Rows.clear();
    Book.ExportDisplayedPage();
    EXPECT_NE(Book.GetLastExportPath(), First) << "every export gets a new file";
    EXPECT_EQ(ReadBytes(Book.GetLastExportPath()), "\"rank\",\"player\",\"time\",\"mods\",\"date\"\r\n");
    std::filesystem::remove_all(Base);

    // A folder that cannot be made: the sentence, and the page untouched.
    const std::string Blocker = Base + "-file";
    { std::ofstream(Blocker) << "x"; }
    // The export folder's path is taken by an ordinary file, so no folder can be made beneath it.
    FBookFixture Blocked({}, Blocker);
    Blocked.Book->Rows = {Row({{"rank", 1}})};
    Blocked.Book->ExportDisplayedPage();
    EXPECT_EQ(Blocked.Book->StatusText, "Export failed.");
    EXPECT_EQ(Blocked.Book->Rows.size(), 1u);
    std::filesystem::remove(Blocker);
}
