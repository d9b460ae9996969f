// The Record Book window driven by clicks, typing and keys on a headless
// widget host: views and tabs, the Back history, paging, filters and search
// as they reach the request, the keys and a page that never comes.
#include "Game/RecordBook/Window/Tests/ZvkRecordBookWindowFixture.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Platform/Ui/Controls/ZvkListView.h"

#include <gtest/gtest.h>

namespace
{
using FFixture = FZvkRecordBookWindowFixture;

// A widget that is not found counts as disabled, so a false result alone does not prove that the
// widget is there.
bool IsEnabled(const FFixture& Fixture, const std::string& Tag)
{
    const std::shared_ptr<hv::Widget> Found = Fixture.Driver.Find(Tag);
    return Found && Found->IsEnabled();
}

// The two rows differ in course, style and mods, and neither has a fingerprint. Their courses give
// the Db.Map links that the first test clicks and looks for.
hv::FZvkJson ProfileRows()
{
    return hv::FZvkJson::array({{{"rank", 4}, {"course", "hv_vector"}, {"style", "CPM"}, {"mods", ""}, {"time", 12.5}, {"points", 800.0}},
                                {{"rank", 9}, {"course", "hv_alpha"}, {"style", "LEGACY"}, {"mods", "RL"}, {"time", 30.25}, {"points", 410.5}}});
}
}

// The number of recorded requests is the thread through this test: rankings, profile and board
// make three, and it must still be three after both steps back and after the local catalogue has
// been opened.
TEST(RecordBookWindow, TabsRowsAndBackMoveBetweenViewsAndBackNeedsNoRequest)
{
    FFixture Fixture;
    Fixture.bConnected = true;
    Fixture.Settle();
    ASSERT_EQ(Fixture.Requests.size(), 1u) << "the first paint sends the rankings request";
    EXPECT_EQ(Fixture.Requests[0]["type"], "db_rankings");
    EXPECT_EQ(Fixture.Driver.TextOf("Db.EmptyText"), "Loading records\xE2\x80\xA6");
    EXPECT_FALSE(IsEnabled(Fixture, "Db.Next")) << "nothing pages while loading";

    Fixture.Answer("rankings_result", ZvkPlayerRows(0, 3));
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Title"), "Player rankings");
    EXPECT_EQ(Fixture.Driver.TextOf("Db.ResultsTab"), "1\xE2\x80\x93" "3 shown");
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.Row.AAAA-BBBB-CCCC-0001"));
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Empty"));
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.BackRow"));
    EXPECT_EQ(Fixture.Driver.TextOf("Db.StatusText"), "Select a player name to open their profile.");

    // A rankings row opens that player's profile.
    Fixture.Clock += 1.0;
    // The second just added to the clock lets the profile request leave now; at an unchanged clock
    // it would be held back by the limit on sending.
    ASSERT_TRUE(Fixture.Driver.Click("Db.Row.AAAA-BBBB-CCCC-0001"));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::Profile);
    ASSERT_EQ(Fixture.Requests.size(), 2u);
    EXPECT_EQ(Fixture.Requests[1]["type"], "db_profile");
    EXPECT_EQ(Fixture.Requests[1]["fingerprint"], "AAAA-BBBB-CCCC-0001");
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.BackRow"));
    EXPECT_EQ(Fixture.Driver.TextOf("Db.BackLabel"), "< Back to player rankings");
    // The name starts with ^1, and the later check on the back label searches only for Ann, so it
    // holds whether or not that prefix is shown.
    Fixture.Answer("profile_result", ProfileRows(), 0, -1, {{"header", {{"player", "^1Ann"}, {"rank", 12}, {"points", 3456.5}, {"wrs", 2}, {"maps", 30}}}});
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.ProfileName"));
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.HeroIcon"));
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Title"));
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.StyleStandings"));

    // Its map link opens the board; Back names the profile's player.
    Fixture.Clock += 1.0;
    ASSERT_TRUE(Fixture.Driver.Click("Db.Map.hv_alpha"));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::MapBoard);
    // This PC's catalogue has no hv_alpha: the id is its display name.
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Title"), "hv_alpha");
    ASSERT_EQ(Fixture.Requests.size(), 3u);
    EXPECT_NE(Fixture.Requests[2].dump().find("hv_alpha"), std::string::npos);
    EXPECT_NE(Fixture.Driver.TextOf("Db.BackLabel").find("Ann"), std::string::npos) << Fixture.Driver.TextOf("Db.BackLabel");
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.StyleStandings"));

    // Alt+Left and the Back button walk back with the rows they kept.
    ASSERT_TRUE(Fixture.Driver.PressKey("Left", {false, false, true}));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::Profile);
    // These are the two rows of ProfileRows, answered before the board was opened and kept with
    // the history entry.
    EXPECT_EQ(Fixture.Book().Rows.size(), 2u);
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.Map.hv_vector"));
    ASSERT_TRUE(Fixture.Driver.Click("Db.Back"));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::Rankings);
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.Row.AAAA-BBBB-CCCC-0002"));
    EXPECT_EQ(Fixture.Driver.TextOf("Db.StatusText"), "Select a player name to open their profile.") << "the status of then";
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.BackRow"));
    EXPECT_EQ(Fixture.Requests.size(), 3u) << "Back sends nothing";

    // The map records tab: the local catalogue, by id, with no paging.
    ASSERT_TRUE(Fixture.Driver.Click("Db.RecordsTab"));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::MapCatalog);
    EXPECT_EQ(Fixture.Driver.TextOf("Db.Title"), "Map records");
    EXPECT_EQ(Fixture.Driver.TextOf("Db.ResultsTab"), "1\xE2\x80\x93" "3 shown");
    EXPECT_FALSE(IsEnabled(Fixture, "Db.Next"));
    EXPECT_FALSE(IsEnabled(Fixture, "Db.Prev"));
    // The catalogue callback returns vector, fast lane, alpha. Comparing the tops of the rows
    // therefore proves that the window sorted them by id.
    const hv::UiRect Alpha = Fixture.Driver.GeometryOf("Db.Row.hv_alpha");
    const hv::UiRect Fast = Fixture.Driver.GeometryOf("Db.Row.hv_fast_lane");
    const hv::UiRect Vector = Fixture.Driver.GeometryOf("Db.Row.hv_vector");
    EXPECT_LT(Alpha.Y, Fast.Y);
    EXPECT_LT(Fast.Y, Vector.Y);
    EXPECT_EQ(Fixture.Requests.size(), 3u) << "the catalogue is local";
}

TEST(RecordBookWindow, MyRacingWithoutAnIdentitySaysSoAndSendsNothing)
{
    FFixture Fixture;
    Fixture.bConnected = true;
    Fixture.Settle();
    Fixture.Answer("rankings_result", ZvkPlayerRows(0, 2));
    ASSERT_TRUE(Fixture.Driver.Click("Db.MyStats"));
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::Profile);
    EXPECT_EQ(Fixture.Driver.TextOf("Db.StatusText"),
              "Your Profile Key has no identity yet. Create your player profile to find your online stats.");
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.BackRow"));
    // The one request is the rankings request from the start; the view changes to the profile
    // although nothing could be asked for.
    EXPECT_EQ(Fixture.Requests.size(), 1u);

    // With an identity the profile is asked for, and Back leads to where it was.
    Fixture.OwnFingerprint = "ABCD-0123-4567-89EF";
    // The identity is read through a callback, so the same window picks it up at the next click
    // and need not be rebuilt.
    Fixture.Clock += 1.0;
    ASSERT_TRUE(Fixture.Driver.Click("Db.MyStats"));
    Fixture.Settle();
    ASSERT_EQ(Fixture.Requests.size(), 2u);
    EXPECT_EQ(Fixture.Requests[1]["fingerprint"], "ABCD-0123-4567-89EF");
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.BackRow"));
}

// bConnected stays false here, so the pages come through the public records client and a loopback
// socket instead of through Answer.
TEST(RecordBookWindow, PagesTurnThroughAStandInRecordsServer)
{
    FZvkLinePeer Server([](const std::string& Line) {
        // The book's request sits under "query" in the line, and its request_id is sent back with
        // the rows.
        const hv::FZvkJson Query = hv::FZvkJson::parse(Line)["query"];
        const int32_t Offset = Query.value("offset", 0);
        // Offset 0 gets a full page of 50 rows and next_offset 50. Any other offset gets 7 rows
        // and no next_offset, and that absence is what disables Next on the second page.
        hv::FZvkJson Reply = {{"type", "rankings_result"}, {"request_id", Query["request_id"]}, {"offset", Offset},
                              {"rows", ZvkPlayerRows(Offset, Offset == 0 ? 50 : 7)}};
        if (Offset == 0)
            Reply["next_offset"] = 50;
        return Reply.dump() + "\n";
    });
    FFixture Fixture({{"127.0.0.1", Server.Port()}});
    // The peer and the window are stepped in turn, since a reply needs both to make progress. The
    // wait ends only when nothing is loading and no request is pending.
    const auto Arrived = [&] {
        return ZvkStepUntil(
            [&] {
                Server.Step();
                Fixture.Driver.Frame();
            },
            [&] { return !Fixture.Book().IsLoading() && !Fixture.Book().PendingRequest; });
    };
    // One frame first lets the window ask for its page; otherwise the wait could find a book that
    // has asked for nothing and end at once.
    Fixture.Settle(1);
    ASSERT_TRUE(Arrived());
    Fixture.Settle();
    EXPECT_EQ(Fixture.Driver.TextOf("Db.ResultsTab"), "1\xE2\x80\x93" "50 shown");
    EXPECT_FALSE(IsEnabled(Fixture, "Db.Prev"));
    ASSERT_TRUE(IsEnabled(Fixture, "Db.Next"));

    Fixture.Clock += 1.0;
    ASSERT_TRUE(Fixture.Driver.Click("Db.Next"));
    ASSERT_TRUE(Arrived());
    Fixture.Settle();
    // Offset 50 with 7 rows reads as 51 to 57.
    EXPECT_EQ(Fixture.Driver.TextOf("Db.ResultsTab"), "51\xE2\x80\x93" "57 shown");
    EXPECT_TRUE(IsEnabled(Fixture, "Db.Prev"));
    EXPECT_FALSE(IsEnabled(Fixture, "Db.Next"));
    ASSERT_EQ(Server.Lines.size(), 2u);
    EXPECT_EQ(hv::FZvkJson::parse(Server.Lines[1])["query"]["offset"], 50);
    // The first row of the second page is place 51.
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.Row.AAAA-BBBB-CCCC-0000"));

    Fixture.Clock += 1.0;
    ASSERT_TRUE(Fixture.Driver.Click("Db.Prev"));
    ASSERT_TRUE(Arrived());
    Fixture.Settle();
    EXPECT_EQ(Fixture.Driver.TextOf("Db.ResultsTab"), "1\xE2\x80\x93" "50 shown");
    // Unlike Back, Prev asks the server again: a third line arrives, with offset 0.
    ASSERT_EQ(Server.Lines.size(), 3u);
    EXPECT_EQ(hv::FZvkJson::parse(Server.Lines[2])["query"]["offset"], 0);
}

// The limit is checked on both routes, since the book and the records client each end the wait
// with a sentence of their own. Only the fixture's clock is moved, so the test does not wait in
// real time.
TEST(RecordBookWindow, APageThatNeverComesTimesOutWithASentence)
{
    // The joined server takes the request and never answers.
    {
        FFixture Fixture;
        Fixture.bConnected = true;
        Fixture.Settle();
        ASSERT_EQ(Fixture.Requests.size(), 1u);
        Fixture.Clock += 16.0;
        Fixture.Settle();
        EXPECT_EQ(Fixture.Driver.TextOf("Db.EmptyText"), "Loading records\xE2\x80\xA6") << "16 seconds are given in full";
        // The request left at clock 100. At 116 exactly 16 seconds have passed and the page is
        // still awaited; at 116.25 the limit is exceeded.
        Fixture.Clock += 0.25;
        Fixture.Settle();
        EXPECT_EQ(Fixture.Driver.TextOf("Db.StatusText"), "Request timed out. Select Refresh to try again.");
        EXPECT_EQ(Fixture.Driver.TextOf("Db.EmptyText"), "No records to show");
        EXPECT_TRUE(Fixture.Driver.IsShown("Db.Empty"));
        // Refresh asks again.
        Fixture.Driver.PressKey("F5");
        Fixture.Settle();
        EXPECT_EQ(Fixture.Requests.size(), 2u);
        EXPECT_EQ(Fixture.Driver.TextOf("Db.EmptyText"), "Loading records\xE2\x80\xA6");
    }
    // A public records server on 127.0.0.1 that hears the request and stays
    // silent: the records client gives up with its own sentence.
    FZvkLinePeer Silent([](const std::string&) { return std::string(); });
    FFixture Fixture({{"127.0.0.1", Silent.Port()}});
    Fixture.Settle();
    // The clock stands still until the peer has the line, so the jump below is measured against a
    // request that was really sent.
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Silent.Step();
            Fixture.Driver.Frame();
        },
        [&] { return !Silent.Lines.empty(); }));
    EXPECT_EQ(Fixture.Driver.TextOf("Db.EmptyText"), "Loading records\xE2\x80\xA6");
    Fixture.Clock += 16.25;
    Fixture.Settle();
    EXPECT_EQ(Fixture.Driver.TextOf("Db.EmptyText"), "No records to show");
    EXPECT_EQ(Fixture.Driver.TextOf("Db.StatusText"), ZvkRecordsUnavailable);
}

// Each case gets a window of its own with its rankings already answered, so neither a request, an
// open help panel nor a close carries over to the next case.
TEST(RecordBookWindow, KeysRefreshGoBackToggleTheHelpAndClose)
{
    struct FCase
    {
        const char* Name;
        std::string Key;
        // The second flag is Ctrl, as in the Ctrl+R case, and the third is Alt, as in the Alt+Left
        // press of the first test.
        hv::ModifierKeys Modifiers;
        // Keys in Bound are reported as bound to a game command, and keys in Shortcut as taken by
        // the front end. Either way the window must leave the key alone. Both lists match on the
        // key's name and ignore modifiers.
        std::vector<std::string> Bound;
        std::vector<std::string> Shortcut;
        size_t Requests;   // after the first one
        bool bHelp;
        size_t Closes;
    };
    const std::vector<FCase> Cases = {
        {"F5 refreshes", "F5", {}, {}, {}, 1, false, 0},
        {"Ctrl+R refreshes", "R", {false, true, false}, {}, {}, 1, false, 0},
        {"R alone does nothing", "R", {}, {}, {}, 0, false, 0},
        {"F1 shows how points work", "F1", {}, {}, {}, 0, true, 0},
        {"a key with a game bind passes", "F5", {}, {"F5"}, {}, 0, false, 0},
        {"the front end's hot key comes first", "F1", {}, {}, {"F1"}, 0, false, 0},
        {"Escape closes", "Escape", {}, {}, {}, 0, false, 1},
    };
    for (const FCase& Case : Cases)
    {
        FFixture Fixture;
        Fixture.bConnected = true;
        Fixture.BoundKeys = Case.Bound;
        Fixture.ShortcutKeys = Case.Shortcut;
        Fixture.Settle();
        Fixture.Answer("rankings_result", ZvkPlayerRows(0, 2));
        // With a second gone by, a refresh can be sent at once. Without it, an unchanged count
        // could not tell an ignored key from a request held back by the limit.
        Fixture.Clock += 1.0;
        Fixture.Driver.PressKey(Case.Key, Case.Modifiers);
        Fixture.Settle();
        // The 1 is the rankings request that every fixture sends while it settles.
        EXPECT_EQ(Fixture.Requests.size(), 1 + Case.Requests) << Case.Name;
        EXPECT_EQ(Fixture.Driver.IsShown("Db.PointsHelp"), Case.bHelp) << Case.Name;
        EXPECT_EQ(Fixture.Closed.size(), Case.Closes) << Case.Name;
    }
}

// Escape does two things here: it asks for the window to close and it cancels the load. The
// fixture only notes the close, so the window stays alive for the late reply and the menu checks.
TEST(RecordBookWindow, EscapeWhileLoadingCancelsSoALateReplyIsIgnored)
{
    FFixture Fixture;
    Fixture.bConnected = true;
    Fixture.Settle();
    // The id must be taken before Escape, because the request is no longer in flight afterwards.
    const std::string Late = Fixture.Book().InFlightRequestId;
    ASSERT_FALSE(Late.empty());
    Fixture.Driver.PressKey("Escape");
    Fixture.Settle();
    EXPECT_EQ(Fixture.Closed.size(), 1u);
    EXPECT_EQ(Fixture.Driver.TextOf("Db.StatusText"), "Ready; late replies ignored.");
    // The reply goes straight to the book with the saved id; Answer would use whatever id the book
    // holds now.
    Fixture.Book().HandleRecordsReply({{"type", "rankings_result"}, {"request_id", Late}, {"rows", ZvkPlayerRows(0, 2)}});
    Fixture.Settle();
    EXPECT_FALSE(Fixture.Driver.IsShown("Db.Row.AAAA-BBBB-CCCC-0000"));
    // The menu's items reach the book too.
    Fixture.Clock += 1.0;
    std::vector<FZvkWindowMenu> Menus = SZvkDatabase::MakeMenus(Fixture.Window);
    ASSERT_EQ(Menus.size(), 2u);
    ASSERT_EQ(Menus[0].Items.size(), 3u);
    EXPECT_EQ(Menus[0].Items[0].Tag, "Db.Menu.Refresh");
    Menus[0].Items[0].OnClicked.Execute();
    // No frame has run since the click, so the request must have been sent within the menu action
    // itself.
    EXPECT_EQ(Fixture.Requests.size(), 2u);
    Menus[1].Items[0].OnClicked.Execute();
    Fixture.Settle();
    EXPECT_TRUE(Fixture.Driver.IsShown("Db.PointsHelp"));
    Menus[0].Items[2].OnClicked.Execute();
    // The first close came from Escape, the second from this menu item.
    EXPECT_EQ(Fixture.Closed.size(), 2u);
}
