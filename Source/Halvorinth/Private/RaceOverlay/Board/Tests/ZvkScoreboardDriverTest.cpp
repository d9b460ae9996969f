#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/RaceOverlay/Board/ZvkLobbyBoardHost.h"
#include "Game/RaceOverlay/Board/ZvkScoreboard.h"
#include "Game/RaceOverlay/Public/Tests/ZvkBoardFakeHost.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"
#include "Game/RaceOverlay/Public/ZvkNameHit.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

// The board over a real lobby client that a scripted server on 127.0.0.1
// welcomed and gave its roster; driven headless by keys and clicks.
namespace
{
// Stands in for the game behind the board. Its answers come from plain fields that a test may
// change at any time, and what the board requests of it is written down instead of carried out.
struct FRaceSide final : FZvkLobbyBoardHost
{
    // Borrowed from the session and not owned; FServedBoard sets it before the overlay is built.
    FZvkLobbyClient* Client = nullptr;
    FZvkBrowsedBoard Raced{"CPM", "", 0, false};
    std::vector<FZvkRunRecord> Times;
    std::string SelfName;
    std::set<std::string> Blocked;
    // Calls in the order they came, one line each, such as "Join a1" or "Info f_a1". Tests compare
    // the size too, so an extra call fails them.
    std::vector<std::string> Asked;
    int32_t Toggles = 0;

    FZvkLobbyClient* GetOnlineClient() const override { return Client; }
    // The same course as in the welcome and in Player's default, so a racer is elsewhere only when
    // a test names another course.
    std::string GetCourseId() const override { return "hv_first_steps"; }
    FZvkBrowsedBoard GetRacedBoard() const override { return Raced; }
    bool IsSpectating() const override { return false; }
    bool ServerTakesLoadout() const override { return true; }
    std::vector<FZvkRunRecord> GetBoardTimes() const override { return Times; }
    // Goes by the name alone and ignores the identity, so a test picks the own ranking row through
    // SelfName.
    bool IsSelf(std::string_view Player, std::string_view) const override { return Player == SelfName; }
    bool IsKeyFree(std::string_view) const override { return true; }
    bool PresentsShow(std::string_view) const override { return false; }
    void RacerAction(const std::string& Action, const std::string& RacerId) override { Asked.push_back(Action + " " + RacerId); }
    void ToggleSegmentedBoard() override
    {
        ++Toggles;
        // Flipped for real, so the next GetRacedBoard reports the other category and the board's
        // label can follow.
        Raced.bSegmented = !Raced.bSegmented;
    }
    void PlayClick() override {}
    // Read from the client's features at each call, so taking them away in the middle of a test
    // has an effect.
    bool HasPrivateMessages() const override { return Offers("private_messages"); }
    void OpenConversation(const std::string& Fingerprint, const std::string& Name) override { Asked.push_back("Message " + Fingerprint + " " + Name); }
    void ShowRacerInfo(const std::string& Fingerprint) override { Asked.push_back("Info " + Fingerprint); }
    bool IsBlocked(std::string_view Fingerprint) const override { return Blocked.count(std::string(Fingerprint)) > 0; }
    bool SetBlocked(const std::string& Fingerprint, bool bBlock, std::string& OutError) override
    {
        // The one fingerprint whose block fails. Player builds it for the racer with the id
        // "full".
        if (Fingerprint == "f_full")
        {
            OutError = "Your block list is full.";
            return false;
        }
        // insert and erase return different types, and both arms of the conditional need a common
        // one, hence the casts to void.
        bBlock ? (void)Blocked.insert(Fingerprint) : (void)Blocked.erase(Fingerprint);
        return true;
    }
    void PostNotice(const std::string& Tag, const std::string& Text) override { Asked.push_back(Tag + ": " + Text); }
};

// Ranking rows a column for a 932-unit frame with Above units taken over
// the rankings: the 13-unit lines left, halved.
int32_t RowsLeft(float Above)
{
    // With 322 units above, (932 - 322 - 54) / 13 - 6 / 13 is 42.3, so 42 lines are left and each
    // column gets 21.
    const double Lines = std::nearbyint((932.0 - Above - 54.0) / 13.0 - 6.0 / 13.0);
    // Below 12 lines the answer stays at 6 rows a column. The cast comes before the division, so
    // an odd line is dropped: 45 lines give 22 rows.
    return Lines < 12.0 ? 6 : static_cast<int32_t>(Lines) / 2;
}

// One roster entry as the server sends it. The fingerprint is always "f_" and the id, which the
// message, info and block expectations rely on. Best time and connection time are left out; a test
// that needs them adds them to the result.
hv::FZvkJson Player(const std::string& Id, const std::string& Name, bool bSpectating = false, const std::string& Course = "hv_first_steps")
{
    return {{"id", Id}, {"name", Name}, {"course", Course}, {"mode", "CPM"}, {"ping", 42}, {"spectating", bSpectating}, {"fingerprint", "f_" + Id}};
}

// The members' order matters: the rig goes first on destruction and the session last, so the
// client that Side points to outlives the overlay that reads it.
struct FServedBoard
{
    FZvkScriptedLobbySession Session;
    std::shared_ptr<FRaceSide> Side = std::make_shared<FRaceSide>();
    std::unique_ptr<FZvkOverlayRig> Rig;

    // Features is the list the server offers in its welcome. The handshake can fail, so tests
    // check Session.bReady before anything else.
    explicit FServedBoard(const hv::FZvkJson& Features)
        : Session(ZvkTestWelcome(Features, "hv_first_steps"))
    {
        // Has to come before the rig is built, so that the overlay finds a lobby client from its
        // first read on.
        Side->Client = &Session.Client();
        Rig = std::make_unique<FZvkOverlayRig>(nullptr, Side);
    }
    // Replaces the whole roster and pumps until the client holds as many players as were sent. The
    // wait goes by number alone, so a second roster should differ in size from the first;
    // otherwise the condition is already met by the old one.
    void SendRoster(const hv::FZvkJson& Players)
    {
        Session.Say({{"type", "roster"}, {"you", "me"}, {"server", "Halvorinth Test Server"}, {"max_players", 16}, {"players", Players}});
        const size_t Want = Players.size();
        Session.PumpUntil([&] { return Session.Client().Players.size() == Want; });
    }
    FZvkBoardModel& Model() { return *Rig->Overlay->GetBoardModel(); }
    // Shows the board and updates it twice, after which widgets and measured heights can be read.
    // Whatever a test put into Side or sent as a roster beforehand is on the board by then.
    void Open()
    {
        Rig->Overlay->SetBoardShown(true);
        Rig->Update();
        Rig->Update();
    }
};
}

TEST(ScoreboardDriver, TheRosterPicksByKeysAndEnterJoinsThePickedRacer)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "map_sessions"}));
    // On failure prints the client's status and what the server heard, since a failed handshake
    // would otherwise only show as missing widgets.
    ASSERT_TRUE(Board.Session.bReady) << Board.Session.Client().StatusText << " heard: " << Board.Session.Peer.Received;
    // One of each kind: the own racer, a racer on another course, who can be joined, and a
    // spectator.
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself"), Player("a1", "Alpha", false, "hv_zz_other"), Player("s1", "Sam", true)}));
    ASSERT_EQ(Board.Session.Client().Players.size(), 3u);
    FZvkOverlayRig& Rig = *Board.Rig;
    EXPECT_FALSE(Rig.Driver.IsShown("Scoreboard"));
    Board.Open();
    ASSERT_TRUE(Rig.Driver.IsShown("Scoreboard"));
    EXPECT_EQ(Rig.Driver.TextOf("BoardTitle"), "CPM Race");
    // The count and its suffix are two widgets, so their texts are put together before comparing.
    EXPECT_EQ(Rig.Driver.TextOf("BoardPlayerCount") + Rig.Driver.TextOf("BoardPlayersSuffix"), "3/16 players");
    // The roster named the server "Halvorinth Test Server"; the board leaves the game's own name
    // off the front.
    EXPECT_EQ(Rig.Driver.TextOf("BoardServerLine"), "Test Server");
    EXPECT_TRUE(Rig.Driver.IsShown("RacerRow_me"));
    EXPECT_TRUE(Rig.Driver.IsShown("RacerRow_a1"));
    // A spectator gets a chip in place of a row, never both.
    EXPECT_FALSE(Rig.Driver.IsShown("RacerRow_s1"));
    EXPECT_TRUE(Rig.Driver.IsShown("SpectatorChip_s1"));
    EXPECT_EQ(Rig.TextsUnder("RacerPing_a1"), "42");
    EXPECT_FALSE(Rig.Driver.IsShown("BoardJoinPrompt"));

    // Down twice: myself, then Alpha on the other course.
    Rig.Overlay->HandleBoardKey("Down");
    Rig.Overlay->HandleBoardKey("Down");
    Rig.Update();
    EXPECT_TRUE(Rig.Overlay->HasBoardSelection());
    ASSERT_TRUE(Rig.Driver.IsShown("BoardJoinPrompt"));
    // TextsUnder joins the texts of the widgets below a tag with a bar, so the bars mark where one
    // text ends and the next begins.
    EXPECT_EQ(Rig.TextsUnder("BoardJoinPrompt"), "Press |Enter| to join |Alpha| on " + ZvkCourseDisplayName("hv_zz_other"));
    Rig.Overlay->JoinSelectedRacer();
    ASSERT_EQ(Board.Side->Asked.size(), 1u);
    EXPECT_EQ(Board.Side->Asked[0], "Join a1");
    // A click on the prompt asks the same.
    ASSERT_TRUE(Rig.Driver.Click("BoardJoinPrompt"));
    ASSERT_EQ(Board.Side->Asked.size(), 2u);
    // The wheel walks on to the spectator, and past the end to no pick.
    Rig.Overlay->ScrollBoard(1);
    Rig.Overlay->ScrollBoard(1);
    Rig.Update();
    EXPECT_FALSE(Rig.Overlay->HasBoardSelection());
    EXPECT_FALSE(Rig.Driver.IsShown("BoardJoinPrompt"));

    // A click on a row picks its racer; a double click joins when Enter would.
    Board.Side->Asked.clear();
    // Lets a second pass so that the coming click is not taken together with the one on the prompt
    // as a double click. The later pauses between clicks do the same.
    Rig.Driver.Advance(1.0);
    ASSERT_TRUE(Rig.Driver.Click("SpectatorChip_s1"));
    Rig.Update();
    EXPECT_EQ(Board.Model().PickedRacerId, "s1");
    Rig.Driver.Advance(1.0);
    // Alpha is on another course, so the double click has something to join.
    ASSERT_TRUE(Rig.Driver.DoubleClick("RacerRow_a1"));
    Rig.Update();
    EXPECT_EQ(Board.Model().PickedRacerId, "a1");
    ASSERT_EQ(Board.Side->Asked.size(), 1u);
    EXPECT_EQ(Board.Side->Asked[0], "Join a1");
    Rig.Driver.Advance(1.0);
    // One's own row is picked but asks nothing.
    Rig.Driver.DoubleClick("RacerRow_me");
    EXPECT_EQ(Board.Model().PickedRacerId, "me");
    // Still the single "Join a1" from before: the double click on the own row has added nothing.
    EXPECT_EQ(Board.Side->Asked.size(), 1u);

    // The racer leaves: the roster follows without being asked.
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself"), Player("s1", "Sam", true)}));
    // An update is enough here; the board is neither closed nor refreshed by the test.
    Rig.Update();
    EXPECT_FALSE(Rig.Driver.IsShown("RacerRow_a1"));
    Rig.Overlay->SetBoardShown(false);
    Rig.Update();
    EXPECT_FALSE(Rig.Driver.IsShown("Scoreboard"));
}

TEST(ScoreboardDriver, TwoHundredRacersShowEightRowsAndTheRestLine)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "map_sessions"}));
    ASSERT_TRUE(Board.Session.bReady);
    hv::FZvkJson Players = hv::FZvkJson::array();
    for (int Index = 0; Index < 200; ++Index)
        Players.push_back(Player("p" + std::to_string(Index), "Racer" + std::to_string(Index)));
    Board.SendRoster(Players);
    ASSERT_EQ(Board.Session.Client().Players.size(), 200u);
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.Open();
    int Rows = 0;
    for (int Index = 0; Index < 200; ++Index)
        Rows += Rig.Driver.IsShown("RacerRow_p" + std::to_string(Index)) ? 1 : 0;
    // The list stops at eight rows however many race, and the rest line counts the others: 200 - 8
    // = 192.
    EXPECT_EQ(Rows, 8);
    EXPECT_TRUE(Rig.Driver.IsShown("RacerRow_p7"));
    EXPECT_EQ(Rig.TextsUnder("BoardRacersMore"), "192 more \xE2\x86\x93");
    // Up from no pick takes the last racer: it shows as the eighth row.
    Rig.Overlay->HandleBoardKey("Up");
    Rig.Update();
    EXPECT_TRUE(Rig.Driver.IsShown("RacerRow_p199"));
    EXPECT_TRUE(Rig.Driver.IsShown("RacerRow_p192"));
    EXPECT_FALSE(Rig.Driver.IsShown("RacerRow_p191"));
    EXPECT_EQ(Rig.TextsUnder("BoardRacersMore"), "192 above \xC2\xB7 end of list");
    // 8 rows and the rest line: 34 x 8 + 225 above the spectators, 6 below.
    const float Spectators = Board.Model().SpectatorsHeight;
    EXPECT_GT(Spectators, 1.0f);
    // For a strip of 41 units this would be 272 + 225 + 41 + 6 = 544 taken; (932 - 544 - 54) / 13
    // - 6 / 13 is 25.2, so 25 lines and 12 rows a column.
    EXPECT_EQ(Board.Model().RowsPerColumn, RowsLeft(34.0f * 8.0f + 225.0f + Spectators + 6.0f));
}

TEST(ScoreboardDriver, TheRankingsFillTwoColumnsByPage)
{
    FServedBoard Board(hv::FZvkJson::array({"roster"}));
    ASSERT_TRUE(Board.Session.bReady);
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself")}));
    // The times rise by half a second, so row Index takes place Index + 1: r20 with 30 + 20 x 0.5
    // = 40.000 is 21st.
    for (int Index = 0; Index < 50; ++Index)
    {
        FZvkRunRecord Row;
        Row.player = "r" + std::to_string(Index);
        Row.seconds = 30.0 + Index * 0.5;
        Row.mode = "CPM";
        Board.Side->Times.push_back(Row);
    }
    // Makes r33, in 34th place, the own row that Home has to find.
    Board.Side->SelfName = "r33";
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.Open();
    // One roster row: 34 + 201, the spectators and 6 units above the
    // rankings; the frame at 1080 is 932 high. A spectator strip of 1 to 42
    // units leaves 21 to 24 rows a column: 50 rows make two pages.
    ASSERT_EQ(Board.Model().RowsPerColumn, RowsLeft(34.0f + 201.0f + Board.Model().SpectatorsHeight + 6.0f));
    const int32_t Column = Board.Model().RowsPerColumn;
    // Keeps the places used below meaningful: at 21 or more rows a column page one reaches at
    // least place 42, and at 24 or fewer it ends by place 48, so page two is never empty.
    ASSERT_TRUE(Column >= 21 && Column <= 24) << Column;
    EXPECT_EQ(Rig.TextsUnder("BoardPageText"), "page 1 / 2");
    // Builds the tag of a place, for those places that shift with the measured column height.
    const auto Tag = [](int32_t Place) { return "RankPlace_" + std::to_string(Place); };
    // Page one: 1st to Column-th on the left, the next Column on the right.
    EXPECT_EQ(Rig.TextsUnder("RankPlace_1"), "1st|30.000|r0");
    // Places 21 to 23 also check the ordinals, which follow the last digit: 21st, 22nd, 23rd.
    EXPECT_EQ(Rig.TextsUnder("RankPlace_21"), "21st|40.000|r20");
    EXPECT_EQ(Rig.TextsUnder("RankPlace_22"), "22nd|40.500|r21");
    EXPECT_EQ(Rig.TextsUnder("RankPlace_23"), "23rd|41.000|r22");
    // The last place of the left column and the first of the right one: the second has to start
    // beyond the first's right edge, give or take a unit, and level with place 1.
    const hv::UiRect Left = Rig.Driver.GeometryOf(Tag(Column));
    const hv::UiRect Right = Rig.Driver.GeometryOf(Tag(Column + 1));
    EXPECT_GT(Right.X, Left.X + Left.W - 1.0f);
    EXPECT_NEAR(Rig.Driver.GeometryOf("RankPlace_1").Y, Right.Y, 0.5f);
    EXPECT_TRUE(Rig.Driver.IsShown(Tag(2 * Column)));
    // The first place of page two, which must not spill over onto page one.
    EXPECT_FALSE(Rig.Driver.IsShown(Tag(2 * Column + 1)));
    // PageDown: the rest, 50 - 2 x Column rows, split between two columns.
    Rig.Overlay->HandleBoardKey("PageDown");
    Rig.Update();
    EXPECT_EQ(Rig.TextsUnder("BoardPageText"), "page 2 / 2");
    const int32_t First = 2 * Column + 1;
    // The rows of the left column on page two, rounded up. With 21 rows a column 8 are left, so
    // Half is 4: places 43 to 46 stand on the left and 47 begins the right column.
    const int32_t Half = (50 - 2 * Column + 1) / 2;
    EXPECT_TRUE(Rig.Driver.IsShown(Tag(First)));
    EXPECT_EQ(Rig.TextsUnder("RankPlace_48"), "48th|53.500|r47");
    EXPECT_NEAR(Rig.Driver.GeometryOf(Tag(First + Half)).Y, Rig.Driver.GeometryOf(Tag(First)).Y, 0.5f);
    EXPECT_GT(Rig.Driver.GeometryOf(Tag(First + Half)).X, Rig.Driver.GeometryOf(Tag(First)).X + 500.0f);
    EXPECT_FALSE(Rig.Driver.IsShown("RankPlace_1"));
    // Home: the own row, 34th, is on page one.
    Rig.Overlay->HandleBoardKey("Home");
    Rig.Update();
    // This holds because page one has at least 42 places, and the own row is 34th.
    EXPECT_TRUE(Rig.Driver.IsShown("RankPlace_34"));
    EXPECT_TRUE(Rig.Driver.IsShown("BoardHintHome"));
}

TEST(ScoreboardDriver, CategoryButtonsBrowseAnotherBoardAndAPageNeverAnsweredSaysSo)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "records_db"}));
    ASSERT_TRUE(Board.Session.bReady);
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself")}));
    Board.Open();
    const std::string Course = ZvkCourseDisplayName("hv_first_steps");
    // The raced board is known to be empty, which reads differently from a browsed board that is
    // still being fetched.
    EXPECT_EQ(Rig.Driver.TextOf("BoardEmpty"), "No finishes on " + Course + " yet.\nFinish a run to put your name here.");
    // Outside mouse mode the buttons let the pointer through and nothing asks.
    EXPECT_TRUE(Board.Session.Heard("db_matrix").empty());
    // The result of the click is not asserted; what counts is that the board doesn't start to
    // browse.
    Rig.Driver.Click("BoardCat_SLICK");
    EXPECT_FALSE(Board.Model().bBrowsing);

    // Taking the pointer is what makes the overlay ask which boards have records, and it asks
    // once.
    Rig.Overlay->SetBoardPointerMode(true);
    Rig.Update();
    Board.Session.PumpUntil([&] { return !Board.Session.Heard("db_matrix").empty(); });
    const std::vector<hv::FZvkJson> Matrix = Board.Session.Heard("db_matrix");
    ASSERT_EQ(Matrix.size(), 1u);
    EXPECT_EQ(Matrix[0]["course"], "hv_first_steps");
    // The button has no tooltip yet, as the server's answer about the boards is still to come.
    EXPECT_EQ(Rig.Driver.Find("BoardCat_SLICK")->ToolTipText.Get(), "");
    // The answer has to repeat the request's id to be taken as its reply. It lists three records
    // under SLICK and nothing under any other style.
    Board.Session.Say({{"type", "db_result"},
                       {"request_id", Matrix[0]["request_id"]},
                       {"cells", {{"SLICK", {{"", {{"count", 3}}}}}}}});
    // Saying the answer only sends it; pumping until the state is Known makes sure the next clicks
    // see it.
    Board.Session.PumpUntil([&] { return Rig.Overlay->GetRecordsLookup()->GetMatrixState() == EZvkMatrixState::Known; });
    ASSERT_EQ(Rig.Overlay->GetRecordsLookup()->GetMatrixState(), EZvkMatrixState::Known);

    // VQ3 has no records: the click is taken and nothing changes.
    ASSERT_TRUE(Rig.Driver.Click("BoardCat_LEGACY"));
    EXPECT_FALSE(Board.Model().bBrowsing);
    Rig.Wait(1.5);
    ASSERT_TRUE(Rig.Driver.Click("BoardCat_SLICK"));
    Rig.Update();
    ASSERT_TRUE(Board.Model().bBrowsing);
    EXPECT_EQ(Board.Model().Browsed.Style, "SLICK");
    // The page has been asked for but not answered, so the board must not claim that there are no
    // finishes.
    EXPECT_EQ(Rig.Driver.TextOf("BoardEmpty"), "Loading\xE2\x80\xA6");
    // The label's text may sit on the tagged widget itself or on one below it; this reads
    // whichever has it.
    EXPECT_EQ(Rig.Driver.TextOf("BoardRankingsLabel").empty() ? Rig.TextsUnder("BoardRankingsLabel") : Rig.Driver.TextOf("BoardRankingsLabel"), "Rankings");
    EXPECT_EQ(Rig.TextsUnder("BoardRankingsMap"), Course + " \xC2\xB7 " + ZvkBoardDisplayName("SLICK", "", 0));
    Board.Session.PumpUntil([&] { return !Board.Session.Heard("db_query").empty(); });
    ASSERT_FALSE(Board.Session.Heard("db_query").empty());
    // The server never answers the page: after the wait the board says so.
    Rig.Wait(17.0);
    EXPECT_EQ(Rig.Driver.TextOf("BoardEmpty"), "The server didn't answer. Trying again\xE2\x80\xA6");
    // The raced style's button leads back to the raced board.
    ASSERT_TRUE(Rig.Driver.Click("BoardCat_CPM"));
    EXPECT_FALSE(Board.Model().bBrowsing);
}

TEST(ScoreboardDriver, ANameAnswersTheDoubleClickAndItsMenu)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "private_messages"}));
    ASSERT_TRUE(Board.Session.bReady);
    // All three are on the same course, and the server offers no map sessions, so a double click
    // on a name sends a message where it joined in the roster test. The racer "full" has the
    // fingerprint whose block is refused.
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself"), Player("a1", "Alpha"), Player("full", "Fuller")}));
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.Open();
    FRaceSide& Side = *Board.Side;
    ASSERT_TRUE(Rig.Driver.DoubleClick("RacerRow_a1"));
    ASSERT_EQ(Side.Asked.size(), 1u);
    EXPECT_EQ(Side.Asked[0], "Message f_a1 Alpha");
    // One's own row answers nothing.
    Rig.Driver.Advance(1.0);
    // The clicks on the own row are not asserted; what matters is that no menu opens and nothing
    // more is asked.
    Rig.Driver.DoubleClick("RacerRow_me");
    Rig.Driver.Advance(1.0);
    Rig.Driver.Click("RacerRow_me", "RightMouseButton");
    Rig.Driver.Frame();
    EXPECT_FALSE(Rig.Driver.IsShown("NameMenu.Message"));
    EXPECT_EQ(Side.Asked.size(), 1u);

    struct FPick
    {
        const char* Row;
        const char* Item;
        const char* Label;
        // The first call Side should have noted, or empty when the choice asks nothing. Blocking
        // goes through SetBlocked, which writes nothing down unless a refusal is posted as a
        // notice.
        const char* Heard;
    };
    // The order counts, as all picks run on one board: "Unblock" is offered because the pick
    // before it blocked the same racer.
    const FPick Picks[] = {
        {"RacerRow_a1", "NameMenu.Message", "Send message", "Message f_a1 Alpha"},
        {"RacerRow_a1", "NameMenu.Info", "Info", "Info f_a1"},
        {"RacerRow_a1", "NameMenu.Block", "Block", ""},
        {"RacerRow_a1", "NameMenu.Block", "Unblock", ""},
        {"RacerRow_full", "NameMenu.Block", "Block", "SYSTEM: Your block list is full."},
    };
    for (const FPick& Pick : Picks)
    {
        SCOPED_TRACE(Pick.Item);
        Side.Asked.clear();
        Rig.Driver.Advance(1.0);
        ASSERT_TRUE(Rig.Driver.Click(Pick.Row, "RightMouseButton"));
        Rig.Driver.Frame();
        ASSERT_TRUE(Rig.Driver.IsShown(Pick.Item));
        EXPECT_NE(Rig.TextsUnder(Pick.Item).find(Pick.Label), std::string::npos);
        ASSERT_TRUE(Rig.Driver.Click(Pick.Item));
        Rig.Driver.Frame();
        EXPECT_FALSE(Rig.Driver.IsShown(Pick.Item)) << "the choice takes the menu down";
        // Guards the index, since Asked is empty after a block that went through.
        EXPECT_EQ(Side.Asked.empty() ? std::string() : Side.Asked[0], Pick.Heard);
    }
    // f_a1 was blocked and then unblocked, and the refused f_full was never put in.
    EXPECT_TRUE(Side.Blocked.empty());

    // Without private messages on the server no name reacts.
    Board.Session.Client().Features.Offered.clear();
    Side.Asked.clear();
    Rig.Driver.Advance(1.0);
    Rig.Driver.DoubleClick("RacerRow_a1");
    Rig.Driver.Advance(1.0);
    Rig.Driver.Click("RacerRow_a1", "RightMouseButton");
    Rig.Driver.Frame();
    EXPECT_FALSE(Rig.Driver.IsShown("NameMenu.Message"));
    EXPECT_TRUE(Side.Asked.empty());
}

// A rank row's name is its run's: the fingerprint the run was made under
// reaches a racer who is not on the server; a key that is no fingerprint
// leaves the row to the roster's names, which here know nobody of that name.
TEST(ScoreboardDriver, ARankRowsNameCarriesTheRunsIdentity)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "private_messages"}));
    ASSERT_TRUE(Board.Session.bReady);
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself")}));
    FZvkRunRecord Away;
    Away.player = "Roamer";
    Away.seconds = 30.0;
    Away.mode = "CPM";
    Away.IdentityKey = "21FE-31DF-A154-A261";
    // Copied from Away, so the mode stays CPM and both runs are on the raced board; name, time and
    // key are then replaced.
    FZvkRunRecord Odd = Away;
    Odd.player = "Oddity";
    Odd.seconds = 31.0;
    Odd.IdentityKey = "not a fingerprint";
    // 30 seconds come before 31, so Roamer is place 1 and Oddity place 2. Neither name is in the
    // roster.
    Board.Side->Times = {Away, Odd};
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.Open();
    FRaceSide& Side = *Board.Side;
    ASSERT_TRUE(Rig.Driver.DoubleClick("RankPlace_1"));
    ASSERT_EQ(Side.Asked.size(), 1u);
    // The fingerprint can only come from the run itself, as the roster holds nobody but the own
    // racer.
    EXPECT_EQ(Side.Asked[0], "Message 21FE-31DF-A154-A261 Roamer");
    Rig.Driver.Advance(1.0);
    // The row takes the double click, yet the count stays at one: without a fingerprint or a
    // roster racer of that name there is nobody to write to.
    ASSERT_TRUE(Rig.Driver.DoubleClick("RankPlace_2"));
    EXPECT_EQ(Side.Asked.size(), 1u);
}

TEST(ScoreboardDriver, TheServersRecordsAnswerReachesTheRankingsOverTheLobby)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "records_db", "speed_records"}));
    ASSERT_TRUE(Board.Session.bReady);
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself")}));
    Board.Open();
    Rig.Overlay->SetBoardPointerMode(true);
    Rig.Update();
    // Nothing but the lobby carries the answers to the overlay.
    ASSERT_TRUE(Board.Session.PumpUntil([&] { return !Board.Session.Heard("db_matrix").empty(); }));
    const hv::FZvkJson Matrix = Board.Session.Heard("db_matrix")[0];
    Board.Session.Say({{"type", "db_result"}, {"request_id", Matrix["request_id"]}, {"cells", {{"SLICK", {{"", {{"count", 3}}}}}}}});
    ASSERT_TRUE(Board.Session.PumpUntil([&] { return Rig.Overlay->GetRecordsLookup()->GetMatrixState() == EZvkMatrixState::Known; }));
    Rig.Wait(1.5);
    ASSERT_TRUE(Rig.Driver.Click("BoardCat_SLICK"));
    Rig.Update();
    ASSERT_TRUE(Board.Model().bBrowsing);
    // Moves the overlay's clock and the session by turns until the page is asked for, for at most
    // 40 x 0.25 = 10 seconds, so a query that never comes fails the test instead of hanging it.
    for (int Frame = 0; Frame < 40 && Board.Session.Heard("db_query").empty(); ++Frame)
    {
        Rig.Wait(0.25);
        Board.Session.Pump();
    }
    const std::vector<hv::FZvkJson> Pages = Board.Session.Heard("db_query");
    ASSERT_FALSE(Pages.empty());
    // Until the page is answered there are neither ranks nor a speed panel.
    EXPECT_FALSE(Rig.Driver.IsShown("RankPlace_1"));
    EXPECT_FALSE(Rig.Driver.IsShown("BoardSpeedLine"));

    // Times of 30.25, 31.25 and 32.25 seconds. The rows' own top speeds are 1000 to 1002, so the
    // 1284 expected later can come from nowhere but the page's all-time record.
    hv::FZvkJson Rows = hv::FZvkJson::array();
    const char* Names[] = {"Ana", "Bo", "Cid"};
    for (int Index = 0; Index < 3; ++Index)
        Rows.push_back({{"course", "hv_first_steps"}, {"style", "SLICK"}, {"mods", ""}, {"player", Names[Index]}, {"time", 30.25 + Index},
                        {"fingerprint", "ff0" + std::to_string(Index)}, {"rank", Index + 1}, {"max_speed", 1000 + Index}});
    Board.Session.Say({{"type", "db_result"},
                       {"request_id", Pages.back()["request_id"]},
                       {"category", "normal"},
                       {"total", 3},
                       {"rows", Rows},
                       {"speeds", {{"all_time", {{"max_speed", 1283.5}, {"player", "^1Bo"}}}}}});
    // The row count is what shows that the answer got through the lobby and the lookup into the
    // model.
    ASSERT_TRUE(Board.Session.PumpUntil([&] { return Board.Model().GetBoardRowCount() == 3; }));
    Rig.Update();
    EXPECT_EQ(Rig.TextsUnder("RankPlace_1"), "1st|30.250|Ana");
    EXPECT_EQ(Rig.TextsUnder("RankPlace_3"), "3rd|32.250|Cid");
    EXPECT_FALSE(Rig.Driver.IsShown("BoardEmpty"));
    // The page's speed record shows in its own panel.
    ASSERT_TRUE(Rig.Driver.IsShown("BoardSpeedLine"));
    EXPECT_EQ(Rig.Driver.TextOf("BoardSpeedValue"), "1284 ups");
    // Looks for the name inside the text, since it was sent with a colour code in front.
    EXPECT_NE(Rig.TextsUnder("BoardSpeedHolder").find("Bo"), std::string::npos) << Rig.TextsUnder("BoardSpeedHolder");

    // B switches the browsed board to its TAS records when the server has
    // them, else leaves the browse for the raced board's own switch.
    Rig.Overlay->HandleBoardKey("B");
    Rig.Update();
    EXPECT_FALSE(Board.Model().bBrowsing);
    // This server doesn't offer segmented runs, so B did both things at once: it ended the browse
    // and passed the switch on to the game.
    EXPECT_EQ(Board.Side->Toggles, 1);
}

TEST(ScoreboardDriver, BOnABrowsedBoardOfATasServerSwitchesItsCategoryAndNotThePawns)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "records_db", "records_browser", "segmented_runs"}));
    ASSERT_TRUE(Board.Session.bReady);
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself")}));
    Board.Open();
    // On the raced board B is the pawn's segmented switch.
    Rig.Overlay->HandleBoardKey("B");
    Rig.Update();
    EXPECT_EQ(Board.Side->Toggles, 1);
    EXPECT_EQ(Rig.TextsUnder("BoardRankingsLabel"), "TAS records");
    Rig.Overlay->HandleBoardKey("B");
    Rig.Update();
    EXPECT_EQ(Board.Side->Toggles, 2);

    Rig.Overlay->SetBoardPointerMode(true);
    Rig.Update();
    ASSERT_TRUE(Board.Session.PumpUntil([&] { return !Board.Session.Heard("db_matrix").empty(); }));
    const hv::FZvkJson Matrix = Board.Session.Heard("db_matrix")[0];
    Board.Session.Say({{"type", "db_result"}, {"request_id", Matrix["request_id"]}, {"cells", {{"SLICK", {{"", {{"count", 3}}}}}}}});
    ASSERT_TRUE(Board.Session.PumpUntil([&] { return Rig.Overlay->GetRecordsLookup()->GetMatrixState() == EZvkMatrixState::Known; }));
    Rig.Wait(1.5);
    ASSERT_TRUE(Rig.Driver.Click("BoardCat_SLICK"));
    Rig.Update();
    ASSERT_TRUE(Board.Model().bBrowsing);
    // A browse begins with the normal records, so the change after B is the key's doing.
    ASSERT_FALSE(Board.Model().bBrowseSegmented);
    Rig.Overlay->HandleBoardKey("B");
    Rig.Update();
    EXPECT_TRUE(Board.Model().bBrowsing);
    EXPECT_TRUE(Board.Model().bBrowseSegmented);
    EXPECT_EQ(Rig.TextsUnder("BoardRankingsLabel"), "TAS records");
    // Still the two presses from the raced board. While browsing, B changed the model's own
    // category and left the game alone.
    EXPECT_EQ(Board.Side->Toggles, 2);
}

TEST(ScoreboardDriver, RosterRowsShowTheirBestRunsSpeedsAndTellWhoTheRacerIs)
{
    FServedBoard Board(hv::FZvkJson::array({"roster"}));
    ASSERT_TRUE(Board.Session.bReady);
    FZvkRunRecord Row;
    Row.player = "Alpha";
    Row.seconds = 21.5;
    // Upper case on purpose: the roster says "f_a1", and the two have to match all the same.
    Row.IdentityKey = "F_A1";
    Row.SpeedStats.StartSpeed = 320.4;
    Row.SpeedStats.MaxSpeed = 1101.5;
    Board.Side->Times = {Row};
    hv::FZvkJson Alpha = Player("a1", "Alpha");
    // Equal to the board row's time, without which the row would not count as this racer's best
    // run.
    Alpha["best"] = 21.5;
    // Sent as seconds already spent on the server, not as a point in time: 5400 is 90 minutes.
    Alpha["connected"] = 5400;
    hv::FZvkJson Bravo = Player("b2", "Bravo");
    Bravo["best"] = 19.0;
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself"), Alpha, Bravo}));
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.Open();
    EXPECT_EQ(Rig.TextsUnder("RacerStart_a1"), "320 ups");
    // 1101.5 rounds up to 1102, and the start speed of 320.4 above rounds down to 320.
    EXPECT_EQ(Rig.TextsUnder("RacerTop_a1"), "1102 ups");
    // Bravo's best is not on the board the player races.
    EXPECT_EQ(Rig.TextsUnder("RacerTop_b2"), "");
    const std::shared_ptr<hv::Widget> AlphaRow = Rig.Driver.Find("RacerRow_a1");
    ASSERT_NE(AlphaRow, nullptr);
    // Joined 90 minutes ago by the roster's count, on the lobby's clock.
    EXPECT_EQ(AlphaRow->ToolTipText.Get(), "Identity f_a1 \xC2\xB7 1h 30m on the server");
    const std::shared_ptr<hv::Widget> BravoRow = Rig.Driver.Find("RacerRow_b2");
    ASSERT_NE(BravoRow, nullptr);
    // Bravo's entry had no connection time, so the tooltip ends after the identity.
    EXPECT_EQ(BravoRow->ToolTipText.Get(), "Identity f_b2");
}

TEST(ScoreboardDriver, OpeningTheBoardAsksForTheCoursesRatingAndShowsItAsStars)
{
    FServedBoard Board(hv::FZvkJson::array({"roster", "map_ratings"}));
    ASSERT_TRUE(Board.Session.bReady);
    FZvkOverlayRig& Rig = *Board.Rig;
    Board.SendRoster(hv::FZvkJson::array({Player("me", "Myself")}));
    Board.Open();
    ASSERT_TRUE(Board.Session.PumpUntil([&] { return !Board.Session.Heard("map_ratings_get").empty(); }));
    const hv::FZvkJson Asked = Board.Session.Heard("map_ratings_get")[0];
    // One request for the one course being raced.
    EXPECT_EQ(Asked["courses"], hv::FZvkJson::array({"hv_first_steps"}));
    Rig.Update();
    // No stars are shown while the answer is outstanding.
    EXPECT_FALSE(Rig.Driver.IsShown("BoardInfoStars"));
    Board.Session.Say({{"type", "map_ratings_result"},
                       {"request_id", Asked["request_id"]},
                       {"scope", "server"},
                       {"rows", {{{"course", "hv_first_steps"}, {"count", 4}, {"your_rating", 0}, {"average", 3.5}}}}});
    ASSERT_TRUE(Board.Session.PumpUntil([&] { return Board.Model().GetMapStars() >= 0; }));
    Rig.Update();
    // 3.5 x 2 + 0.5 = 7.5 rounds to the even 8: four stars of five.
    ASSERT_TRUE(Rig.Driver.IsShown("BoardInfoStars"));
    EXPECT_EQ(Rig.Driver.TextOf("BoardStarsFilled"), "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85");
    EXPECT_EQ(Rig.Driver.TextOf("BoardStarsEmpty"), "\xE2\x98\x85");
    // Opening it again does not ask again.
    Rig.Overlay->SetBoardShown(false);
    Board.Open();
    // Gives a second request the chance to arrive before they are counted; without it the count
    // could be 1 merely because nothing had been read yet.
    Board.Session.Pump();
    EXPECT_EQ(Board.Session.Heard("map_ratings_get").size(), 1u);
}

TEST(ScoreboardDriver, TheOwnRowShowsTheClientsOwnPingOnceItHasOne)
{
    // Shared with the rig, so the test can go on changing the host after the overlay has been
    // built.
    const auto Host = std::make_shared<FZvkBoardFakeHost>();
    Host->bRoster = true;
    Host->OwnId = "me";
    Host->AddRacer("me", "Myself").PingMs = 80;
    Host->AddRacer("a1", "Alpha").PingMs = 55;
    Host->AddRacer("s1", "Sam", true).PingMs = 70;
    FZvkOverlayRig Rig(nullptr, Host);
    Rig.Overlay->SetBoardShown(true);
    Rig.Update();
    // The client has not measured its own ping yet, so the roster's figure of 80 stands in.
    EXPECT_EQ(Rig.TextsUnder("RacerPing_me"), "80");
    Host->OwnPingMs = 12;
    // The model has to be told to read the host again before the update can draw the new ping.
    Rig.Overlay->GetBoardModel()->RefreshBoard();
    Rig.Update();
    EXPECT_EQ(Rig.TextsUnder("RacerPing_me"), "12");
    // The own measure replaces the own figure alone; the others keep what the roster says.
    EXPECT_EQ(Rig.TextsUnder("RacerPing_a1"), "55");
    EXPECT_EQ(Rig.TextsUnder("SpectatorPing_s1"), "70");
    // Spectating oneself: the chip reads the own measure too.
    Host->Roster[0].bSpectating = true;
    Rig.Overlay->GetBoardModel()->RefreshBoard();
    Rig.Update();
    EXPECT_EQ(Rig.TextsUnder("SpectatorPing_me"), "12");
}
