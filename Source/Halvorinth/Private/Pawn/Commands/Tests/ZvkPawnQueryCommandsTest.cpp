/*
 * Types board, server and key-bound queries at a pawn with five known local runs and compares the
 * answers line by line. SetUp hooks the pawn's console and notice events to one list, which Type
 * empties, fills by submitting a line and hands back. Tests start offline; setting a lobby client
 * makes the same queries answer as online, where the board rows must first be delivered through
 * SetBoardRecords. The rules hashes read in SetUp tie runs and rows to their boards, so they must
 * be taken while the matching style is active.
 */
#include "ZvkFakeLobbyClient.h"
#include "ZvkPawnTestFixture.h"

#include <cstdio>

namespace
{
// A joined server: connected, taking the empty set, nothing else offered.
class FZvkQueryLobby final : public FZvkFakeLobbyClient
{
};

// Fixed server details with a ping and a player list that a test can change between two queries.
class FZvkQueryRoster final : public IZvkServerRoster
{
public:
    std::string GetServerName() const override { return "Halv EU"; }
    std::string GetHost() const override { return "race.example.org"; }
    int32_t GetPort() const override { return 27961; }
    int32_t GetPlayerLimit() const override { return 16; }
    int32_t GetPing() const override { return Ping; }
    std::vector<FZvkConsolePlayer> GetRoster() const override { return Players; }
    std::vector<std::string> GetOffers() const override { return {"your own map", "TAS boards"}; }

    // A negative ping reads as not measured yet, in ping as well as in serverinfo.
    int32_t Ping = -1;
    std::vector<FZvkConsolePlayer> Players;
};

const std::string Dot = "  \xC2\xB7  ";

// Leading zeros are kept, so 0x1a2b gives "00001a2b", the eight-digit form serverinfo prints.
// Eight digits and the terminator fit easily in the buffer.
std::string Hex8(uint32_t Value)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "%08x", Value);
    return Text;
}

// The bundled course with a times board of four local runs under CPM (three
// racers) and one under VQ3, all on the course's own map hash.
class FZvkPawnQueryTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        // Console lines and notices go into the same list in the order they fire. A typed query
        // whose expected answer holds no "SYSTEM: " entry therefore also proves that it posted no
        // notice.
        Pawn->OnConsolePrinted.Add([this](const std::string&, const std::string& Text) { Answers.push_back(Text); });
        Pawn->OnNoticePosted.Add([this](const FZvkNotice& Notice) { Answers.push_back(Notice.Tag + ": " + Notice.Text); });
        MapHash = ZvkTestFnv1a(ZvkTestReadFile(ZvkFirstStepsMap));
        // Read before the style changes: the game starts under CPM, and the check at the end of
        // SetUp confirms that coming back to cpm gives this same hash.
        CpmRules = Pawn->Run().GetRulesHash();
        Type("move vq3");
        Vq3Rules = Pawn->Run().GetRulesHash();
        // Runner's 15.0 is the slower of two CPM runs and must not take a row of its own, which
        // leaves Ada 12.5, Bo 13.0 and Runner 14.25. The VQ3 run is stored under the mode name
        // LEGACY, and both top vq3 and top legacy have to find it.
        for (const auto& [Mode, Rules, Player, Seconds] : std::vector<std::tuple<const char*, uint32_t, const char*, double>>{
                 {"CPM", CpmRules, "Runner", 14.25}, {"CPM", CpmRules, "Runner", 15.0}, {"CPM", CpmRules, "Ada", 12.5},
                 {"CPM", CpmRules, "Bo", 13.0}, {"LEGACY", Vq3Rules, "Runner", 20.0}})
            ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun(
                {.Course = "hv_first_steps", .Mode = Mode, .MapHash = MapHash, .RulesHash = Rules, .PlayerName = Player, .Seconds = Seconds}));
        // The tests expect CPM as the board raced, so the detour to VQ3 is undone here.
        Type("move cpm");
        ASSERT_EQ(Pawn->Run().GetRulesHash(), CpmRules);
    }

    // Clearing first limits the result to what this one line prints. A copy is returned, so two
    // calls can be compared with each other although both fill the same list.
    std::vector<std::string> Type(const std::string& Line)
    {
        Answers.clear();
        Pawn->SubmitConsoleInput(Line);
        return Answers;
    }

    std::vector<std::string> Answers;
    uint32_t MapHash = 0;
    uint32_t CpmRules = 0;
    uint32_t Vq3Rules = 0;
};

TEST_F(FZvkPawnQueryTest, BoardQueriesReadTheBoardTheyName)
{
    const std::string StyleUsage = "Name a style (cpm, vq3, halv or slick; quajk is halv) and a set (rl, pg, rlpg or off).";
    // A query without words reads the board raced, and naming that same board gives the same
    // answer. Runner is 3rd with 14.250 - 12.500 = 1.750 to the leader. Offline pb expects 12.500,
    // the fastest local run under CPM, which carries Ada's name. Two styles, two sets or an
    // unknown word get the usage line instead of a board.
    const std::vector<std::pair<std::string, std::vector<std::string>>> Cases = {
        {"top",
         {"hv_first_steps (CPM)" + Dot + "3 on the board", "   1.  0:12.500  Ada", "   2.  0:13.000  Bo", "   3.  0:14.250  Runner  <- you"}},
        {"rank", {"hv_first_steps (CPM): you are 3rd of 3" + Dot + "0:14.250" + Dot + "#1 Ada 0:12.500 (+1.750)."}},
        {"rank cpm off", {"hv_first_steps (CPM): you are 3rd of 3" + Dot + "0:14.250" + Dot + "#1 Ada 0:12.500 (+1.750)."}},
        {"pb", {"Your best on hv_first_steps (CPM): 0:12.500 (offline)."}},
        // Another board offline: its own rules hash, its own runs.
        {"top vq3", {"hv_first_steps (VQ3)" + Dot + "1 on the board", "   1.  0:20.000  Runner  <- you"}},
        {"top legacy", {"hv_first_steps (VQ3)" + Dot + "1 on the board", "   1.  0:20.000  Runner  <- you"}},
        {"rank vq3", {"hv_first_steps (VQ3): you are 1st of 1" + Dot + "0:20.000, the record."}},
        {"pb vq3", {"Your best on hv_first_steps (VQ3): 0:20.000 (offline)."}},
        {"pb slick", {"No time of yours on hv_first_steps (SLICK) yet (offline)."}},
        {"rank slick", {"No times on hv_first_steps (SLICK) yet."}},
        {"top quajk", {"No times on hv_first_steps (HALV) yet."}},
        {"top halv cpm", {StyleUsage}},
        {"top rl pg", {StyleUsage}},
        {"pb banana", {StyleUsage}},
        {"splits cpm", {"splits takes nothing: it shows the board you race."}},
        {"splits", {"Best at each checkpoint, hv_first_steps (CPM): none yet."}},
    };
    for (const auto& [Line, Expected] : Cases)
        EXPECT_EQ(Type(Line), Expected) << Line;
    EXPECT_EQ(Type("top halv rl"), Type("top rl halv")) << "the words name one board in either order";
    EXPECT_EQ(Pawn->Run().GetStyleName(), "CPM") << "no query changes the board raced";
    EXPECT_EQ(Type("demo"), Type("demos")) << "demo alone lists the demos";
    EXPECT_FALSE(Type("demo no_such_demo").empty()) << "a demo that is not there says so";
    EXPECT_EQ(Type("demo no_such_demo"), Type("demo_play no_such_demo"));

    // With a roguelite run active the refusal comes first, even for rank vq3, which names another
    // board that does have a time.
    Pawn->RogueRun->SetActiveForTest(true);
    for (const char* Line : {"top", "rank vq3", "pb", "splits"})
        EXPECT_EQ(Type(Line), (std::vector<std::string>{"A roguelite run has no board."})) << Line;
    Pawn->RogueRun->SetActiveForTest(false);
}

// Goes through the stages in order: offline, online before any rows, online with rows, and last
// with a measured ping and a player. The early answers can only be checked before the later data
// is set.
TEST_F(FZvkPawnQueryTest, ServerQueriesOfflineAndOnline)
{
    EXPECT_EQ(Type("players"), (std::vector<std::string>{"Offline: players lists a server's racers; connect <host> joins one."}));
    EXPECT_EQ(Type("ping"), (std::vector<std::string>{"Offline: no server to ping."}));
    // Offline and online answers describe the course with the same text and differ only in the
    // word before it, "Here: " or "Course: ".
    const std::string CourseLine = "hv_first_steps (hv_first_steps)" + Dot + "CPM" + Dot + "map " + Hex8(MapHash) + Dot + "rules " + Hex8(CpmRules);
    EXPECT_EQ(Type("serverinfo"), (std::vector<std::string>{"Offline: serverinfo describes the server you are on; connect <host> joins one.",
                                                            "Here: " + CourseLine, "This game: build 2026112901."}));

    // The test keeps its own pointer to the roster, so later changes to Ping and Players show in
    // the next query without setting the roster again.
    const auto Roster = std::make_shared<FZvkQueryRoster>();
    Pawn->ServerRoster.Set(Roster);
    Pawn->LobbyClient.Set(std::make_shared<FZvkQueryLobby>());
    // Online the five local runs no longer answer top; until the server's rows come, the console
    // says so.
    EXPECT_EQ(Type("top"), (std::vector<std::string>{"The server's board has not arrived yet: try again in a moment."}));
    EXPECT_EQ(Type("top vq3"), (std::vector<std::string>{"Online, this console shows the board you race (CPM); Start > Record Book has every board."}));
    FZvkRunRecord Fast;
    Fast.player = "Cy";
    Fast.seconds = 9.75;
    FZvkRunRecord Mine = Fast;
    Mine.player = "Runner";
    Mine.seconds = 11.0;
    // Cy is handed over twice, once on each side of Runner, to show that repeated rows count as
    // one racer. That gives 2nd of 2, with 11.000 - 9.750 = 1.250 to the leader.
    Pawn->Run().SetBoardRecords(FZvkBoard{"hv_first_steps", "CPM", MapHash, CpmRules, ""}, {Fast, Mine, Fast});
    EXPECT_EQ(Type("rank"), (std::vector<std::string>{"hv_first_steps (CPM): you are 2nd of 2" + Dot + "0:11.000" + Dot + "#1 Cy 0:09.750 (+1.250)."}))
        << "the server's rows, one per racer";
    EXPECT_EQ(Type("pb vq3"), (std::vector<std::string>{"Online, this console shows the board you race (CPM); Start > Record Book has every board."}));

    EXPECT_EQ(Type("ping"), (std::vector<std::string>{"Ping: not measured yet; try again in a moment."}));
    EXPECT_EQ(Type("serverinfo"),
              (std::vector<std::string>{"Halv EU" + Dot + "race.example.org:27961" + Dot + "0 of 16 players" + Dot + "ping not measured yet",
                                        "Course: " + CourseLine, "Offers: your own map \xC2\xB7 TAS boards", "This game: build 2026112901."}));
    // From here the ping is known and one racer is present, so both answers change from their
    // earlier wording to real numbers.
    Roster->Ping = 42;
    FZvkConsolePlayer Ada;
    Ada.Name = "Ada";
    Ada.bWatching = true;
    Ada.Ping = 35;
    Roster->Players = {Ada};
    EXPECT_EQ(Type("ping"), (std::vector<std::string>{"Ping to Halv EU: 42 ms."}));
    EXPECT_EQ(Type("players"), (std::vector<std::string>{"1 of 16 on Halv EU:", "  Ada" + Dot + "watching" + Dot + "35 ms"}));
}

// Switches between the normal and the segmented board, first offline and then online, and checks
// which runs each one lists.
TEST_F(FZvkPawnQueryTest, TheSegmentedBoardShowsSegmentedRunsOnly)
{
    ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun({.Course = "hv_first_steps",
                                                         .Mode = "CPM",
                                                         .MapHash = MapHash,
                                                         .RulesHash = CpmRules,
                                                         .PlayerName = "Runner",
                                                         .Seconds = 11.5,
                                                         .bSegmented = true}));
    const std::vector<std::string> NormalTop = Type("top");
    // One heading and a row each for Ada, Bo and Runner make the four lines.
    ASSERT_EQ(NormalTop.size(), 4u) << "a segmented run stays off the normal board";
    // The toggle changes what a bare top or rank reads, while top vq3 still answers from the
    // normal VQ3 board.
    Pawn->ToggleSegmentedBoard();
    ASSERT_TRUE(Pawn->IsSegmentedBoardShown());
    const std::vector<std::string> SegmentedTop = {"hv_first_steps (CPM) TAS" + Dot + "1 on the board", "   1.  0:11.500  Runner  <- you"};
    EXPECT_EQ(Type("top"), SegmentedTop);
    EXPECT_EQ(Type("rank"), (std::vector<std::string>{"hv_first_steps (CPM) TAS: you are 1st of 1" + Dot + "0:11.500, the record."}));
    EXPECT_EQ(Type("top vq3"), (std::vector<std::string>{"hv_first_steps (VQ3)" + Dot + "1 on the board", "   1.  0:20.000  Runner  <- you"}))
        << "another board is no segmented board";

    // Online on a server without segmented runs: still the local segmented
    // runs, never the server's normal rows; back on the normal board, those.
    Pawn->LobbyClient.Set(std::make_shared<FZvkQueryLobby>());
    FZvkRunRecord Fast;
    Fast.player = "Cy";
    Fast.seconds = 9.75;
    // These rows belong to the normal board. They must stay out of the segmented answer now and
    // appear after the toggle below, where Cy stands alone because local runs are not mixed in;
    // without Runner there is no "<- you" either.
    Pawn->Run().SetBoardRecords(FZvkBoard{"hv_first_steps", "CPM", MapHash, CpmRules, ""}, {Fast});
    EXPECT_EQ(Type("top"), SegmentedTop);
    Pawn->ToggleSegmentedBoard();
    EXPECT_EQ(Type("top"), (std::vector<std::string>{"hv_first_steps (CPM)" + Dot + "1 on the board", "   1.  0:09.750  Cy"}));
}

// A query run from a bound key prints its console lines as if typed and then posts a notice with a
// one-line summary.
TEST_F(FZvkPawnQueryTest, AQueryFromAKeyAnswersOnScreenWithItsSummary)
{
    LeaveMenu();
    Type("bind F9 rank");
    Type("bind F10 top");
    // Type clears before it submits, not after, so whatever the last bind printed would still be
    // in the list and spoil the comparison.
    Answers.clear();
    ASSERT_TRUE(Game->TapKey("F9"));
    ASSERT_TRUE(Game->TapKey("F10"));
    Game->Step(1, 0.008f);
    const std::string Rank = "hv_first_steps (CPM): you are 3rd of 3" + Dot + "0:14.250" + Dot + "#1 Ada 0:12.500 (+1.750).";
    // The rank summary repeats its single line whole. Top's three rows are squeezed into one line
    // with the times as plain seconds, 12.500 for 0:12.500. Each notice follows its own query's
    // lines, and F9's answer comes before F10's.
    EXPECT_EQ(Answers, (std::vector<std::string>{Rank, "SYSTEM: " + Rank, "hv_first_steps (CPM)" + Dot + "3 on the board", "   1.  0:12.500  Ada",
                                                 "   2.  0:13.000  Bo", "   3.  0:14.250  Runner  <- you",
                                                 "SYSTEM: Top \xC2\xB7 hv_first_steps (CPM): 1 Ada 12.500 \xC2\xB7 2 Bo 13.000 \xC2\xB7 3 Runner 14.250"}));
}

TEST_F(FZvkPawnQueryTest, TheConsoleKeyOpensOnPressAndClosesOnTheNextRelease)
{
    LeaveMenu();
    ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
    // This tap includes a release, which must not count as the closing one: only a release after a
    // second press closes the console.
    ASSERT_TRUE(Game->TapKey("Tilde"));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "pressed and released once: open";
    Game->Step(1, 0.008f);
    // Press and release are sent apart here so that the state between them can be checked.
    ASSERT_TRUE(Game->PressKey("Tilde"));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "a press with the console open waits for its release";
    ASSERT_TRUE(Game->ReleaseKey("Tilde"));
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
}
}
