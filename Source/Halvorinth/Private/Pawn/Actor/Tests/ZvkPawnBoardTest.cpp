/*
 * Checks which leaderboard a run belongs to and what the pawn does with its times, splits and
 * replays there. FZvkBoardLobby plays a server whose answers are plain fields; Join hands it to
 * the pawn, and a test may go on changing it afterwards. Many tests first race a script so that a
 * time, its splits and a replay exist, then switch board or alter files and look at the best
 * again. Expected race times come from the movement library's own run, not from the pawn.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "ZvkFakeLobbyClient.h"

#include <cstdio>

namespace
{
// A joined server as the board side sees it.
class FZvkBoardLobby final : public FZvkFakeLobbyClient
{
public:
    bool IsWelcomed() const override { return bWelcomed; }
    bool CanSubmitTime() const override { return bCanSubmit; }
    // The empty loadout name has a board on any server; only a named set depends on the switch.
    bool ServerHasModifierBoards(const std::string& Loadout) const override { return Loadout.empty() || bModifierBoards; }
    std::string GetRoomCourseId() const override { return RoomCourse; }
    bool OffersSegmentedRuns() const override { return bSegmentedRuns; }
    bool LetsRacersPickCourse() const override { return bRacersPick; }
    bool IdentifiesPlayers() const override { return bIdentifies; }
    bool IsIdentified() const override { return bIdentified; }
    bool IsOwnFingerprint(std::string_view Text) const override { return Text == OwnFingerprint; }

    // The defaults describe a server that has welcomed the player and takes times for the first
    // course. It identifies nobody, so rows are matched by name unless a test changes that.
    bool bWelcomed = true;
    bool bCanSubmit = true;
    bool bModifierBoards = false;
    std::string RoomCourse = "hv_first_steps";
    bool bSegmentedRuns = false;
    bool bRacersPick = false;
    bool bIdentifies = false;
    bool bIdentified = false;
    std::string OwnFingerprint = "ab12";
};

// The finish and checkpoint times of the movement library's own race.
struct FLibraryTimes
{
    // Stays -1 when no finish line is found, which cannot be mistaken for a time.
    double Seconds = -1.0;
    std::vector<double> Splits;
};

// Reads the library's text report line by line. The decimals are read as a whole number of
// milliseconds, so "12.045" gives 12 and 45, which make 12.045 s.
FLibraryTimes LibraryTimes()
{
    FLibraryTimes Times;
    for (const std::string& Line : ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript))
    {
        unsigned long long Tick = 0;
        int Checkpoint = 0;
        long long Whole = 0, Ms = 0;
        // sscanf returns how many values it filled, so 4 means that the whole checkpoint line
        // matched. Other lines fall through to the finish pattern or are skipped.
        if (std::sscanf(Line.c_str(), "checkpoint %d: tick %llu, split %lld.%lld", &Checkpoint, &Tick, &Whole, &Ms) == 4)
            Times.Splits.push_back(static_cast<double>(Whole) + Ms * 0.001);
        else if (std::sscanf(Line.c_str(), "finish: tick %llu, time %lld.%lld", &Tick, &Whole, &Ms) == 3)
            Times.Seconds = static_cast<double>(Whole) + Ms * 0.001;
    }
    return Times;
}

class FZvkPawnBoardTest : public FZvkGameTest
{
protected:
    // Puts a new server in place of the pawn's lobby client and returns it, so that a test can
    // change its answers while the game runs.
    std::shared_ptr<FZvkBoardLobby> Join()
    {
        auto Lobby = std::make_shared<FZvkBoardLobby>();
        Pawn->LobbyClient.Set(Lobby);
        return Lobby;
    }

    // Built from the pawn's state at the time of the call, so it has to be asked for again after a
    // change of style, loadout or map.
    FZvkBoard CurrentBoard() const
    {
        return FZvkBoard{Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(), Pawn->Run().GetRulesHash(),
                         Pawn->Run().GetLoadoutName()};
    }

    // Without a fingerprint the row can be recognised as the player's own only by its name.
    FZvkRunRecord Row(const std::string& Player, double Seconds, const std::string& Fingerprint = "") const
    {
        FZvkRunRecord Record;
        Record.player = Player;
        Record.seconds = Seconds;
        Record.IdentityKey = Fingerprint;
        Record.online = true;
        return Record;
    }

    // Offline and online replays of the same map and rules have separate paths; the flag picks
    // one.
    std::string PersonalReplay(bool bOnline) const
    {
        return ZvkRecordGhostReplayPath(Pawn->GetMapHash(), Pawn->Run().GetRulesHash(), bOnline);
    }

    // The personal replay's run time moved by the milliseconds given.
    void ShiftReplayTime(float Milliseconds)
    {
        const std::string Path = PersonalReplay(false);
        zvk_replay Replay{};
        char Error[256] = {0};
        ASSERT_TRUE(zvk_replay_read(&Replay, Path.c_str(), Error, sizeof Error)) << Error;
        // Only the stated time moves. The recorded commands stay the same, so the file is still a
        // whole replay of the same run.
        Replay.run_time += Milliseconds;
        ASSERT_TRUE(zvk_replay_write(&Replay, Path.c_str(), Error, sizeof Error)) << Error;
        zvk_replay_free(&Replay);
    }
};
}

TEST_F(FZvkPawnBoardTest, APostableRunNeedsAServerThatTakesItsBoardNow)
{
    struct FCase
    {
        const char* What;
        // The defaults describe a server that takes the run, so each case names only what departs
        // from that. Only the expected result defaults to false, and postable cases have to say
        // so.
        bool bConnected = true;
        bool bCanSubmit = true;
        const char* RoomCourse = "HV_First_Steps";
        uint8_t Loadout = 0;
        bool bModifierBoards = false;
        bool bTas = false;
        bool bWelcomed = true;
        bool bSegmentedRuns = false;
        bool bRequireStart = false;
        bool bStartedPostable = false;
        bool bRogue = false;
        bool bPostable = false;
    };
    // A tool-assisted run needs both a welcome and the offer of segmented runs; the offer alone is
    // not enough. A run that started offline is refused only where the caller requires the start
    // to count.
    const FCase Cases[] = {
        {.What = "the server's course, ignoring case", .bPostable = true},
        {.What = "offline", .bConnected = false},
        {.What = "the server takes no time now", .bCanSubmit = false},
        {.What = "another course on the server", .RoomCourse = "hv_vector"},
        {.What = "a set the server keeps no boards for", .Loadout = ZVK_LOADOUT_FJ},
        {.What = "a set the server keeps boards for", .Loadout = ZVK_LOADOUT_FJ, .bModifierBoards = true, .bPostable = true},
        {.What = "a tool-assisted run without segmented runs", .bTas = true},
        {.What = "a tool-assisted run on a server of segmented runs", .bTas = true, .bSegmentedRuns = true, .bPostable = true},
        {.What = "segmented runs offered before a welcome", .bTas = true, .bWelcomed = false, .bSegmentedRuns = true},
        {.What = "a run that started offline, its start required", .bRequireStart = true},
        {.What = "a run that started postable, its start required", .bRequireStart = true, .bStartedPostable = true, .bPostable = true},
        {.What = "a roguelite run", .bRogue = true},
    };
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // The game is started once for all cases, so everything a case can change is set again in
        // each pass, beginning with a new server.
        auto Lobby = Join();
        Lobby->bConnected = Case.bConnected;
        Lobby->bCanSubmit = Case.bCanSubmit;
        Lobby->RoomCourse = Case.RoomCourse;
        Lobby->bModifierBoards = Case.bModifierBoards;
        Lobby->bWelcomed = Case.bWelcomed;
        Lobby->bSegmentedRuns = Case.bSegmentedRuns;
        Pawn->Run().EditRules().loadout = Case.Loadout;
        Pawn->Run().SetTasRun(Case.bTas);
        Pawn->Run().SetStartedPostableForTest(Case.bStartedPostable);
        Pawn->RogueRun->SetActiveForTest(Case.bRogue);
        EXPECT_EQ(Pawn->Run().IsRunPostable(Case.bRequireStart), Case.bPostable);
        // Having an online board asks for less than being postable. The server's course, whether
        // it takes times now, tool assistance and the start play no part, so the case with another
        // course on the server has a board but cannot be posted.
        EXPECT_EQ(Pawn->Run().HasOnlineBoard(), Case.bConnected && !Case.bRogue && (Case.Loadout == 0 || Case.bModifierBoards));
    }
}

// The rank is 0 for a run that does not count, 1 for a personal best and 2 for a server record.
TEST_F(FZvkPawnBoardTest, AFinishRanksAgainstTheServersRecordOnlyWhereItCounts)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    FZvkRunTarget NoRecord;
    FZvkRunTarget Record;
    Record.Seconds = 70.0;
    EXPECT_EQ(Pawn->Run().RankFinishTime(true, 80.0, NoRecord), 1) << "offline the first time is a personal best";

    Join();
    // Set by hand because no run was started here; without it the run would be ranked against the
    // own best only, as the last check shows.
    Pawn->Run().SetStartedPostableForTest(true);
    EXPECT_EQ(Pawn->Run().RankFinishTime(true, 80.0, NoRecord), 1) << "no records have arrived";
    // An empty list still tells the run that the server's records have arrived. Before that, a
    // missing record may only mean that nothing was received, so the rank stays at 1.
    Pawn->Run().SetBoardRecords(CurrentBoard(), {});
    EXPECT_EQ(Pawn->Run().RankFinishTime(true, 80.0, NoRecord), 2) << "the board's first time is its record";
    EXPECT_EQ(Pawn->Run().RankFinishTime(true, 80.0, Record), 1) << "slower than the record";
    EXPECT_EQ(Pawn->Run().RankFinishTime(true, 69.999, Record), 2) << "a millisecond faster";
    // Only a strictly smaller time breaks the record, while 69.999 above was enough.
    EXPECT_EQ(Pawn->Run().RankFinishTime(true, 70.0, Record), 1) << "an equal time breaks no record";
    EXPECT_EQ(Pawn->Run().RankFinishTime(false, 60.0, Record), 0) << "a run that does not count";
    Pawn->Run().SetStartedPostableForTest(false);
    EXPECT_EQ(Pawn->Run().RankFinishTime(true, 60.0, Record), 1) << "a run that started offline ranks against the own best only";
}

TEST_F(FZvkPawnBoardTest, TheSessionBoardKeyNamesTheBoardAndItsPostability)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    const std::string Hashes = std::to_string(Pawn->GetMapHash()) + "|" + std::to_string(Pawn->Run().GetRulesHash());
    // The parts are course, style, map hash, rules hash, loadout and a 0 or 1 for postable. The
    // loadout is empty here, which leaves two bars side by side.
    EXPECT_EQ(Pawn->Run().GetSessionBoardKey(), "hv_first_steps|CPM|" + Hashes + "||0");
    Join();
    Pawn->Run().SetStartedPostableForTest(true);
    EXPECT_EQ(Pawn->Run().GetSessionBoardKey(), "hv_first_steps|CPM|" + Hashes + "||1");
}

TEST_F(FZvkPawnBoardTest, CheckpointSplitsAreKeptForTheSessionWithinTheirBounds)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    Pawn->Run().BeginRunRecord();
    Pawn->Run().StopRunCounting();
    // The run no longer counts but is tool-assisted, and in that state splits are still kept for
    // the session.
    Pawn->Run().SetTasRun(true);
    struct FSplit
    {
        int32_t Index;
        double Seconds;
    };
    // Checkpoint 2 goes from 5.5 to 5.25 and ignores the 6.0 between them; checkpoint 0 takes
    // 1.25. The indices 64 and -1 are out of range, and times that are zero, negative or not
    // finite are dropped, so checkpoint 1 keeps its -1.
    const FSplit Splits[] = {{2, 5.5}, {2, 6.0}, {0, 1.25}, {2, 5.25}, {64, 9.0}, {-1, 1.0}, {1, 0.0}, {1, NAN}, {1, INFINITY}, {1, -2.0}};
    for (const FSplit& Split : Splits)
        Pawn->Run().RecordCheckpointSplit(Split.Index, Split.Seconds);
    // Worked by hand: the smaller time per checkpoint, -1 where none was taken.
    EXPECT_EQ(Pawn->Run().GetBestSplits(), (std::vector<double>{1.25, -1.0, 5.25}));
    // Split writes finish in the background. Without this wait, an empty result could just mean
    // that a write was still under way.
    ASSERT_TRUE(FZvkLocalProfile::Get().WaitForBestSplitWrites());
    EXPECT_TRUE(
        FZvkLocalProfile::Get().FindBestSplits("hv_first_steps", "CPM", Pawn->GetMapHash(), Pawn->Run().GetRulesHash(), "", false).empty())
        << "a run that does not count files no split in the profile";
    Pawn->Run().SetTasRun(false);
    // With tool assistance off, the run still does not count, so this split must not add a second
    // entry to the session's bests.
    Pawn->Run().RecordCheckpointSplit(0, 1.5);
    EXPECT_EQ(Pawn->Run().GetSessionSplitBests().size(), 1u) << "a practice run keeps no session split either";
}

TEST_F(FZvkPawnBoardTest, AReplayAHalfMillisecondSlowerThanTheHistoryStillDrivesTheGhost)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    RaceScript(ZvkFirstStepsScript);
    const float Best = Pawn->Run().GetBoardBestSeconds();
    ASSERT_GT(Best, 0.0f);
    struct FCase
    {
        float ShiftMs;
        bool bLoaded;
    };
    // The limit lies at half a millisecond: 0.4 ms over the time in the history still loads the
    // replay, 0.6 ms does not.
    for (const FCase Case : {FCase{0.4f, true}, FCase{0.6f, false}})
    {
        ShiftReplayTime(Case.ShiftMs);
        // Resetting the run makes it look at the replay file again, so it has to follow the change
        // to the file.
        Pawn->Run().ResetRun();
        EXPECT_EQ(Pawn->Run().IsBestReplayLoaded(), Case.bLoaded) << Case.ShiftMs << " ms slower";
        EXPECT_FLOAT_EQ(Pawn->Run().GetBoardBestSeconds(), Best) << "the history's best stands";
        // Takes the shift back so that the next case starts from the raced time; otherwise 0.6
        // would come on top of 0.4.
        ShiftReplayTime(-Case.ShiftMs);
    }
}

TEST_F(FZvkPawnBoardTest, WithoutSplitsInTheHistoryTheReplayIsRunAgainForThem)
{
    const FLibraryTimes Library = LibraryTimes();
    ASSERT_EQ(Library.Splits.size(), 2u);
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    RaceScript(ZvkFirstStepsScript);
    // All split writes must be done before the files go, or a late one could create
    // best_splits.json again.
    ASSERT_TRUE(FZvkLocalProfile::Get().WaitForBestSplitWrites());
    for (const char* File : {"times.json", "best_splits.json"})
        std::filesystem::remove(Profile(File));
    // Reloading makes the profile forget the times and splits it still holds in memory; the replay
    // is then the only source left.
    FZvkLocalProfile::Get().Load();
    Pawn->Run().ResetRun();
    ASSERT_TRUE(Pawn->Run().IsBestReplayLoaded());
    // The library's times are read in whole milliseconds, so the tolerance is a little over half
    // of one.
    EXPECT_NEAR(Pawn->Run().GetBoardBestSeconds(), Library.Seconds, 0.0006);
    ASSERT_EQ(Pawn->Run().GetBoardBestSplits().size(), 2u);
    for (size_t Index = 0; Index < 2; ++Index)
        EXPECT_NEAR(Pawn->Run().GetBoardBestSplits()[Index], Library.Splits[Index], 0.0006) << Index;
    EXPECT_EQ(Pawn->Run().GetBestSplits().size(), 2u) << "the splits are seeded into the profile's store";
}

TEST_F(FZvkPawnBoardTest, JoiningAServerSwitchesToItsBoardAndItsRecordBringsTheReplayAlong)
{
    const FLibraryTimes Library = LibraryTimes();
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    RaceScript(ZvkFirstStepsScript);
    ASSERT_FALSE(Pawn->Run().IsOnlineBoard());
    const float Offline = Pawn->Run().GetBoardBestSeconds();
    ASSERT_GT(Offline, 0.0f);

    auto Lobby = Join();
    // Joining does not switch the board at once. The pawn notices the server during a frame, so
    // one step has to run before the checks.
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Pawn->Run().IsOnlineBoard()) << "the frame's board check sees the server";
    // The board's best is -1 while it has no time, even though the offline board for the same
    // course has one.
    EXPECT_EQ(Pawn->Run().GetBoardBestSeconds(), -1.0f) << "nothing raced on the server's board yet";
    EXPECT_FALSE(Pawn->Run().IsBestReplayLoaded());
    EXPECT_FALSE(std::filesystem::exists(PersonalReplay(true)));

    const std::string Player = FZvkLocalProfile::Get().GetPreferences().player;
    // Two rows belong to the player, one of them with a colour code before the name, and the
    // faster of the two counts. The other racer's row is a second faster still and so becomes the
    // target, but must not become the own best.
    Pawn->Run().SetBoardRecords(CurrentBoard(), {Row("Someone", Offline - 1.0), Row(Player, Offline + 3.0), Row("^1" + Player, Offline)});
    ASSERT_TRUE(std::filesystem::exists(PersonalReplay(true))) << "the own record's time found its replay";
    // The online file is a copy of the offline replay, byte for byte. It is found because the own
    // record has the same time.
    EXPECT_TRUE(ZvkTestReadFile(PersonalReplay(true)) == ZvkTestReadFile(PersonalReplay(false)));
    EXPECT_TRUE(Pawn->Run().IsBestReplayLoaded());
    EXPECT_FLOAT_EQ(Pawn->Run().GetBoardBestSeconds(), Offline) << "the own fastest row, not the faster one of another";
    EXPECT_EQ(Pawn->Run().GetRecordTarget().Holder, "Someone") << "the server's fastest is the record to beat";
    EXPECT_DOUBLE_EQ(Pawn->Run().GetRecordTarget().Seconds, Offline - 1.0);
    EXPECT_FALSE(Pawn->Run().GetRecordTarget().bHeldBySelf);
    ASSERT_EQ(Pawn->Run().GetBoardBestSplits().size(), 2u) << "the offline run of the same time supplies the splits";
    for (size_t Index = 0; Index < 2; ++Index)
        EXPECT_NEAR(Pawn->Run().GetBoardBestSplits()[Index], Library.Splits[Index], 0.0006) << Index;

    // A lost connection is also noticed in the next frame, which brings back the offline board and
    // its best.
    Lobby->bConnected = false;
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->Run().IsOnlineBoard());
    EXPECT_FLOAT_EQ(Pawn->Run().GetBoardBestSeconds(), Offline) << "back on this PC's board";
}

TEST_F(FZvkPawnBoardTest, SwitchingStyleOrSetMidSessionRacesAnotherBoard)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    RaceScript(ZvkFirstStepsScript);
    const float Cpm = Pawn->Run().GetBoardBestSeconds();
    ASSERT_GT(Cpm, 0.0f);
    const std::string CpmKey = Pawn->Run().GetSessionBoardKey();
    struct FSwitch
    {
        const char* Line;
        bool bBestKept;
    };
    // The order matters: each line that leaves the first board is followed by one that returns to
    // it, so the best has to disappear and come back for the style and for the loadout.
    const FSwitch Switches[] = {{"move vq3", false}, {"move cpm", true}, {"loadout fj", false}, {"loadout off", true}};
    for (const FSwitch& Switch : Switches)
    {
        SCOPED_TRACE(Switch.Line);
        Pawn->ExecuteConsoleLine(Switch.Line, EZvkCommandSource::Typed);
        // The key must equal the first one exactly where the best is expected back, which ties the
        // key and the best to the same board.
        EXPECT_EQ(Pawn->Run().GetSessionBoardKey() == CpmKey, Switch.bBestKept);
        if (Switch.bBestKept)
            EXPECT_FLOAT_EQ(Pawn->Run().GetBoardBestSeconds(), Cpm);
        else
            EXPECT_EQ(Pawn->Run().GetBoardBestSeconds(), -1.0f);
    }
}

TEST(ZvkOwnBoardRow, TheFingerprintDecidesWhereTheServerIdentifiesPlayers)
{
    struct FCase
    {
        const char* What;
        bool bConnected, bWelcomed, bIdentifies, bIdentified;
        const char* Name;
        const char* Fingerprint;
        bool bOwn;
    };
    // Names are compared without case and colour codes. Fingerprints count only once a server that
    // identifies players has welcomed this one. From then on an identified player owns just the
    // rows with the own fingerprint, whatever the name. An unidentified player owns rows by name,
    // but only those without a fingerprint, so even "ab12" is refused there.
    const FCase Cases[] = {
        {"offline, the same name in colour", false, false, false, false, "^2Runner", "", true},
        {"offline, another name", false, false, false, false, "Walker", "", false},
        {"no identities, a fingerprint aside", true, true, false, false, "runner", "ff00", true},
        {"identified, the own fingerprint under another name", true, true, true, true, "Walker", "ab12", true},
        {"identified, the own name without a fingerprint", true, true, true, true, "Runner", "", false},
        {"identified, another fingerprint", true, true, true, true, "Runner", "ff00", false},
        {"not identified, a row with a fingerprint", true, true, true, false, "Runner", "ab12", false},
        {"not identified, a row without one", true, true, true, false, "Runner", "", true},
        {"not welcomed yet", true, false, true, true, "Runner", "ff00", true},
    };
    for (const FCase& Case : Cases)
    {
        // The rule needs only the lobby's answers, so no game is started and each case builds its
        // own server.
        FZvkBoardLobby Lobby;
        Lobby.bConnected = Case.bConnected;
        Lobby.bWelcomed = Case.bWelcomed;
        Lobby.bIdentifies = Case.bIdentifies;
        Lobby.bIdentified = Case.bIdentified;
        EXPECT_EQ(ZvkIsOwnBoardRow(Lobby, "Runner", Case.Name, Case.Fingerprint), Case.bOwn) << Case.What;
    }
}

TEST_F(FZvkPawnBoardTest, OnlineTheServerDecidesTheCourse)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    std::vector<std::string> Notices;
    // Collects each notice as tag and text, so a comparison with a list of one also proves that
    // nothing else was posted.
    Pawn->OnNoticePosted.Add([&](const FZvkNotice& Notice) { Notices.push_back(Notice.Tag + ": " + Notice.Text); });
    auto Lobby = Join();
    // The request is refused in both cases. Only the advice differs: racers who may pick a course
    // are sent to the menu, the others are told that the server decides.
    for (const bool bRacersPick : {false, true})
    {
        Notices.clear();
        Lobby->bRacersPick = bRacersPick;
        Pawn->map("first_steps");
        EXPECT_EQ(Notices, std::vector<std::string>{bRacersPick ? "SYSTEM: Use Esc > Select map to change your map." : "SYSTEM: This server picks the course."});
    }
    // Once the server has named this course, the same command is no longer refused. The short name
    // "first_steps" matches the server's "hv_first_steps".
    Pawn->CourseState().SetServerCourseId("hv_first_steps");
    Notices.clear();
    Pawn->map("first_steps");
    // The first close tells the new profile's start-up note, nothing more.
    EXPECT_EQ(Notices, std::vector<std::string>{"STRAFEHELPER: CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper"}) << "the server's own course loads";
}
