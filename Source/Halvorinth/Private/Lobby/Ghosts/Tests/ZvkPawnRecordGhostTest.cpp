#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "ZvkGhostCourseFixture.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>

namespace
{
// The bundled course, its recorded run, and the stand-in relaying a ghost
// of that run's board; a pawn's record ghost joined to it over loopback.
class PawnRecordGhost : public FZvkRecordedRunSuite
{
protected:

    void SetUp() override
    {
        ASSERT_TRUE(Course->bLoaded);
        ASSERT_EQ(Run->Replay.keyframe_count, 4u);
        ASSERT_TRUE(StandIn.bListening);
        Board = Course->Describe(*RunBytes, Run->Replay.run_time).Board;
    }

    FZvkStandInServer::FGhost ServerGhost(const FBytes& Bytes, const std::string& Record) const
    {
        return {Board.Course, Board.Mode, Board.MapHash, Board.RulesHash, Record, "Fast", Run->Replay.run_time / 1000.0, Bytes};
    }

    FZvkRecordGhostScene Scene() const
    {
        FZvkRecordGhostScene Made;
        Made.Board = Board;
        Made.bOnline = Recorder.Client.bWelcomed;
        Made.RoomCourse = Recorder.Client.RoomCourse;
        Made.Course = &Course->Loaded;
        Made.Rules = &Course->Rules;
        Made.Timer = Course->Timer.get();
        Made.LoadedMapHash = Course->MapHash;
        Made.PlayerName = "Tester";
        Made.bHasBoardRecords = bBoardRecords;
        Made.OwnRowOf = OwnRowOf;
        if (!Followed.empty())
        {
            Made.bSpectating = true;
            Made.bTimedRun = true;
            Made.bShowRecordGhost = false;
            Made.FollowedRules = Course->Rules;
            Made.Rules = nullptr;
            Made.FollowedId = "ben";
            Made.FollowedRecord = Followed;
        }
        return Made;
    }

    // One frame of a ghost told the scene given.
    static void Tell(FZvkPawnRecordGhost& Told, const FZvkRecordGhostScene& Shown)
    {
        Told.EditScene() = Shown;
        Told.Update();
    }

    void Join()
    {
        Ghost.Bind(Recorder.Client);
        Recorder.Connect(StandIn.Server.Port());
        ASSERT_TRUE(ZvkTickUntil(Recorder.Client, Step(), [&] { return Recorder.Client.bWelcomed; }));
    }

    // Frames of the client, the stand-in and the ghost, until Done or a
    // few seconds.
    bool FramesUntil(const std::function<bool()>& Done, double Seconds = 5.0)
    {
        return ZvkTickUntil(
            Recorder.Client,
            [&] {
                StandIn.Server.Step(1);
                Tell(Ghost, Scene());
            },
            Done, Seconds);
    }
    // The server's ghost r1 fetched, kept in the store, and the server left.
    void KeepServerGhostAndLeave()
    {
        StandIn.Server.AddGhost(ServerGhost(*RunBytes, "r1"));
        Join();
        ASSERT_TRUE(FramesUntil([&] { return Ghost.bActive; }));
        Ghost.Unbind();
        Recorder.Client.Disconnect();
    }
    std::function<void()> Step()
    {
        return [this] { StandIn.Server.Step(1); };
    }

    // The player's best replays in a folder of the test's; the recorded run
    // is the board's offline best.
    void KeepTheRunAsTheOfflineBest()
    {
        const std::string Replays = Root / "replays";
        std::filesystem::create_directories(Replays);
        Ghost.ReplayPathFor = [Replays](uint32_t MapHash, uint32_t RulesHash, bool bOnline) {
            return Replays + "/" + (bOnline ? "online_" : "") + std::to_string(MapHash) + "_" + std::to_string(RulesHash) + ".zvkr";
        };
        ZvkTestWriteFile(Ghost.ReplayPathFor(Board.MapHash, Board.RulesHash, false), std::string(RunBytes->begin(), RunBytes->end()));
    }

    // Every file under the test's root, as paths relative to it.
    std::vector<std::string> FilesUnderRoot() const
    {
        std::vector<std::string> Files;
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root.Path))
            if (Entry.is_regular_file())
                Files.push_back(std::filesystem::relative(Entry.path(), Root.Path).string());
        return Files;
    }


    FZvkTestFolder Root;
    FZvkGhostStandIn StandIn;
    FZvkRecordingClient Recorder;
    FZvkPawnRecordGhost Ghost{Root / "profile/record_ghosts"};
    FZvkBoardKey Board;
    // While set, the scene is a spectator's following Ben, whose state names
    // this record.
    std::string Followed;
    // The server's records of the board the scene says the pawn holds.
    bool bBoardRecords = false;
    std::function<std::optional<bool>(const std::string&)> OwnRowOf;
};
}

TEST_F(PawnRecordGhost, AFetchedGhostIsVerifiedKeptAndShown)
{
    StandIn.Server.AddGhost(ServerGhost(*RunBytes, "../../escape"));
    Join();
    ASSERT_TRUE(FramesUntil([&] { return Ghost.bActive; }));
    EXPECT_EQ(Ghost.Ghost.Record, "../../escape");
    EXPECT_EQ(Ghost.GhostServer, Recorder.Client.ServerAddressText);
    EXPECT_EQ(Ghost.Replay.command_count, 440u);
    EXPECT_EQ(std::memcmp(Ghost.Replay.keyframes, Run->Replay.keyframes, 4 * sizeof(zvk_keyframe)), 0);
    const FZvkRecordGhostEntry* Kept = Ghost.Store.FindEntry(Board);
    ASSERT_NE(Kept, nullptr);
    EXPECT_EQ(Kept->Record, "../../escape");
    // The record id names no file: the store names the replay after the board.
    const std::vector<std::string> Files = FilesUnderRoot();
    for (const std::string& File : Files)
    {
        EXPECT_TRUE(File.starts_with("profile/record_ghosts/")) << File;
    }
    EXPECT_NE(std::find(Files.begin(), Files.end(), "profile/record_ghosts/" + ZvkRecordGhostFileName(Board)), Files.end());
    FramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(Recorder.Client.GhostSent.Gets, 1) << "a shown ghost is not asked for again";
}

TEST_F(PawnRecordGhost, ADamagedGhostIsRefusedAtTheFirstKeyframeThatDisagreesAndNothingIsKept)
{
    // The third keyframe (tick 251) moved to x 0: the re-run disagrees there.
    FBytes Damaged = *RunBytes;
    const size_t ThirdKeyframeX = 44 + 440 * 20 + 2 * 2204 + 4;
    const float Zero = 0.0f;
    std::memcpy(Damaged.data() + ThirdKeyframeX, &Zero, sizeof Zero);
    StandIn.Server.AddGhost(ServerGhost(Damaged, "r1"));
    Join();
    ASSERT_TRUE(FramesUntil([&] { return !Ghost.RefusedDigests.empty(); }));
    EXPECT_FALSE(Ghost.bActive);
    EXPECT_TRUE(std::regex_match(Ghost.LastRefusal, std::regex("its re-simulation leaves the recording at tick 251 \\([0-9.]+ units off\\)")))
        << Ghost.LastRefusal;
    EXPECT_EQ(Ghost.Store.FindEntry(Board), nullptr);
    EXPECT_TRUE(FilesUnderRoot().empty()) << "nothing is written";
    FramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(Recorder.Client.GhostSent.Gets, 1) << "a refused digest is not asked for again";
}

TEST_F(PawnRecordGhost, AKeptGhostIsShownAgainOfflineAndDroppedWhenAnotherBoardIsRaced)
{
    ASSERT_NO_FATAL_FAILURE(KeepServerGhostAndLeave());

    FZvkPawnRecordGhost Offline(Root / "profile/record_ghosts");
    FZvkRecordGhostScene Alone = Scene();
    Alone.bOnline = false;
    Tell(Offline, Alone);
    ASSERT_TRUE(Offline.bActive) << Offline.LastRefusal;
    EXPECT_EQ(Offline.Ghost.Record, "r1");
    EXPECT_EQ(Offline.Replay.keyframe_count, 4u);

    FZvkRecordGhostScene Other = Alone;
    Other.Board.RulesHash += 1;
    Tell(Offline, Other);
    EXPECT_FALSE(Offline.bActive);
    EXPECT_EQ(Offline.LastDropReason, "another board is raced");
    EXPECT_NE(Offline.Store.FindEntry(Board), nullptr) << "the kept ghost stays";
}

TEST_F(PawnRecordGhost, ARateLimitedRequestIsTakenUpAgainAtTheFirstFramePastItsWait)
{
    ASSERT_NO_FATAL_FAILURE(KeepServerGhostAndLeave());
    // Offline with the preference off, the ghost looks at its board once and
    // leaves the kept ghost unloaded; a failed request's wait alone makes it
    // look again, when the kept ghost is shown.
    struct FCase
    {
        const char* Name;
        double FailedSecondsAgo;
        bool bLookedAgain;
    };
    for (const FCase& Case : {FCase{"the wait passed", 4.0, true}, FCase{"the wait not yet passed", -100.0, false}})
    {
        SCOPED_TRACE(Case.Name);
        FZvkPawnRecordGhost Offline(Root / "profile/record_ghosts");
        FZvkRecordGhostScene Alone = Scene();
        Alone.bOnline = false;
        Alone.bShowRecordGhost = false;
        Tell(Offline, Alone);
        ASSERT_FALSE(Offline.bActive);
        Offline.OnRequestFailed(Board, "rate_limited", hv::MonotonicSeconds() - Case.FailedSecondsAgo);
        Alone.bShowRecordGhost = true;
        Tell(Offline, Alone);
        EXPECT_EQ(Offline.bActive, Case.bLookedAgain);
    }
}

// The ghost is told its board every frame: a change of any part that tells
// boards apart is seen, whatever frames of the same board came before.
TEST_F(PawnRecordGhost, EachPartThatTellsBoardsApartTakesTheKeptGhostOff)
{
    ASSERT_NO_FATAL_FAILURE(KeepServerGhostAndLeave());

    struct FCase
    {
        const char* What;
        std::function<void(FZvkBoardKey&)> Change;
        bool bKept;
    };
    const FCase Cases[] = {
        {"the course", [](FZvkBoardKey& Told) { Told.Course += "_two"; }, false},
        {"the mode", [](FZvkBoardKey& Told) { Told.Mode = "VQ3"; }, false},
        {"the map hash", [](FZvkBoardKey& Told) { Told.MapHash += 1; }, false},
        {"the rules hash", [](FZvkBoardKey& Told) { Told.RulesHash += 1; }, false},
        {"the course in capitals", [](FZvkBoardKey& Told) { std::transform(Told.Course.begin(), Told.Course.end(), Told.Course.begin(), ::toupper); },
         true},
        {"the set's name alone", [](FZvkBoardKey& Told) { Told.Loadout = "RL"; }, true},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPawnRecordGhost Offline(Root / "profile/record_ghosts");
        FZvkRecordGhostScene Alone = Scene();
        Alone.bOnline = false;
        for (int32_t Frame = 0; Frame < 3; ++Frame)
            Tell(Offline, Alone);
        ASSERT_TRUE(Offline.bActive) << Case.What << ": " << Offline.LastRefusal;
        Case.Change(Alone.Board);
        Tell(Offline, Alone);
        EXPECT_EQ(Offline.bActive, Case.bKept) << Case.What;
        Tell(Offline, Alone);
        EXPECT_EQ(Offline.bActive, Case.bKept) << Case.What << ", a frame later";
    }
}

TEST_F(PawnRecordGhost, FailedRequestsAreRetriedOnlyWhenTheServerSaysSo)
{
    StandIn.Server.AddGhost(ServerGhost(*RunBytes, "r1"));
    Join();
    const FZvkGhostInfo* Described = Recorder.Client.FindGhostInfo(Board);
    ASSERT_NE(Described, nullptr);
    struct FCase
    {
        const char* Reason;
        bool bAskedAgain;
    };
    for (const FCase& Case : {FCase{"rate_limited", true}, FCase{"cancelled", true}, FCase{"none", false}, FCase{"bad_board", false}})
    {
        Ghost.Requested = {"r1"};
        ASSERT_TRUE(Ghost.RequestRecordGhost(Board, "r1"));
        Ghost.OnRequestFailed(Board, Case.Reason, 100.0);
        EXPECT_EQ(!Ghost.Requested.contains("r1"), Case.bAskedAgain) << Case.Reason;
    }
}

TEST_F(PawnRecordGhost, TheServerGetsThePlayersBestReplayOfItsRecordOrASkip)
{
    KeepTheRunAsTheOfflineBest();
    std::vector<std::string> Ended;
    Join();
    Recorder.Client.OnGhostUploadEnded = [&](const std::string& Record, const std::string& Reason) { Ended.push_back(Record + ": " + Reason); };
    FramesUntil([] { return false; }, 0.1);

    // The record claims a time the replay does not have: no upload.
    FZvkStandInServer::FGhost Slower = ServerGhost({}, "slower");
    Slower.Seconds = 3.6;
    StandIn.Server.AskForGhost(Slower);
    ASSERT_TRUE(FramesUntil([&] { return !Ended.empty(); }));
    EXPECT_EQ(Ended[0], "slower: skipped");

    StandIn.Server.AskForGhost(ServerGhost({}, "mine"));
    ASSERT_TRUE(FramesUntil([&] { return Ended.size() == 2; }));
    EXPECT_EQ(Ended[1], "mine: stored");
    EXPECT_EQ(Ghost.LastAnsweredReplayPath, Ghost.ReplayPathFor(Board.MapHash, Board.RulesHash, false)) << "the offline best, as no online one exists";
    ASSERT_EQ(StandIn.Server.Ghosts.size(), 1u);
    EXPECT_EQ(StandIn.Server.Ghosts[0].Bytes, *RunBytes);
}

// A spectator races the followed racer's record, whatever the preference
// and the racer's running clock: a record the racer does not race is not
// asked for; the one it names is fetched, verified under the board's rules
// and shown at once.
TEST_F(PawnRecordGhost, ASpectatorFetchesTheRecordTheFollowedRacerRaces)
{
    StandIn.Server.AddGhost(ServerGhost(*RunBytes, "r1"));
    Followed = "r9";
    Join();
    FramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(Recorder.Client.GhostSent.Gets, 0) << "the server's record is not the one Ben races";
    EXPECT_FALSE(Ghost.bActive);
    EXPECT_EQ(Ghost.GetSpectateKey(), "ben|r9");

    Followed = "R1";
    ASSERT_TRUE(FramesUntil([&] { return Ghost.bActive; }));
    EXPECT_EQ(Ghost.Ghost.Record, "r1");
    EXPECT_EQ(Ghost.GetSpectateKey(), "ben|R1");
    EXPECT_EQ(Ghost.Replay.command_count, 440u);
    EXPECT_EQ(Recorder.Client.GhostSent.Gets, 1);

    Followed.clear();
    FramesUntil([] { return false; }, 0.1);
    EXPECT_EQ(Ghost.GetSpectateKey(), "") << "racing again";
}

// The pawn restarts the shown ghost whenever the spectate key's count moves:
// it moves once for each frame whose key reads otherwise, a record's case
// included, and never for a frame that leaves the key as it was.
TEST_F(PawnRecordGhost, TheSpectateKeysCountMovesOnlyWhenTheKeyReadsOtherwise)
{
    struct FStep
    {
        const char* Followed;
        const char* Key;
        uint64_t Count;
    };
    const FStep Steps[] = {
        {"", "", 0},         {"", "", 0},         {"r9", "ben|r9", 1}, {"r9", "ben|r9", 1}, {"R9", "ben|R9", 2},
        {"r1", "ben|r1", 3}, {"r1", "ben|r1", 3}, {"", "", 4},         {"", "", 4},
    };
    for (const FStep& Frame : Steps)
    {
        SCOPED_TRACE(Frame.Followed);
        Followed = Frame.Followed;
        Tell(Ghost, Scene());
        EXPECT_EQ(Ghost.GetSpectateKey(), Frame.Key);
        EXPECT_EQ(Ghost.GetSpectateKeyChangeCount(), Frame.Count);
    }
}

// What was asked of one server is not taken as asked of the next: leaving
// and joining again forget it, frames on the same server keep it.
TEST_F(PawnRecordGhost, TheRecordsAskedForAreForgottenWhenTheServerChanges)
{
    Join();
    struct FCase
    {
        const char* What;
        std::function<void()> Change;
        bool bForgotten;
    };
    const FCase Cases[] = {
        {"the same server", [] {}, false},
        {"the server left", [&] { Recorder.Client.Disconnect(); }, true},
        {"still offline", [] {}, false},
        {"the server joined again",
         [&] {
             Recorder.Connect(StandIn.Server.Port());
             ASSERT_TRUE(ZvkTickUntil(Recorder.Client, Step(), [&] { return Recorder.Client.bWelcomed; }));
         },
         true},
        {"the same server again", [] {}, false},
    };
    for (const FCase& Case : Cases)
    {
        Tell(Ghost, Scene());
        Ghost.Requested = {"r7"};
        Case.Change();
        Tell(Ghost, Scene());
        EXPECT_EQ(Ghost.Requested.empty(), Case.bForgotten) << Case.What;
    }
}

// Asked for a record faster than the only replay kept of its board, the
// player learns once in the pawn's life that the record's replay is
// missing, and only while the course is on this PC.
TEST_F(PawnRecordGhost, AMissingRecordReplayIsToldOnceWhileTheCourseIsHere)
{
    KeepTheRunAsTheOfflineBest();
    std::vector<std::string> Printed;
    Ghost.PrintNotice = [&](const std::string& Text) { Printed.push_back(Text); };
    bool bCourseHere = false;
    Ghost.HasCourseFile = [&](const FZvkBoardKey& Asked) { return bCourseHere && Asked.SameBoard(Board); };
    std::vector<uint8_t> Bytes;

    // The kept run takes 3.52 s; a record of 3 s is not it.
    EXPECT_FALSE(Ghost.AnswerRecordGhostRequest(Board, "fast", 3.0, Bytes));
    EXPECT_TRUE(Printed.empty()) << "the course is not on this PC";
    bCourseHere = true;
    EXPECT_FALSE(Ghost.AnswerRecordGhostRequest(Board, "fast", 3.0, Bytes));
    ASSERT_EQ(Printed.size(), 1u);
    EXPECT_TRUE(Printed[0].starts_with("Your record on ")) << Printed[0];
    EXPECT_NE(Printed[0].find(" has no ghost for others to race: its matching replay is missing from your player profile. If you set it "
                              "with an earlier build, copy that build's Halvorinth\\Replays folder into this one, load that map, then rejoin."),
              std::string::npos)
        << Printed[0];
    EXPECT_FALSE(Ghost.AnswerRecordGhostRequest(Board, "fast", 3.0, Bytes));
    EXPECT_EQ(Printed.size(), 1u) << "once in the pawn's life";

    // A record slower than the kept run is not the player's either, but
    // nothing says the record's replay went missing.
    FZvkPawnRecordGhost Fresh{Root / "other"};
    Fresh.ReplayPathFor = Ghost.ReplayPathFor;
    Fresh.PrintNotice = Ghost.PrintNotice;
    Fresh.HasCourseFile = Ghost.HasCourseFile;
    EXPECT_FALSE(Fresh.AnswerRecordGhostRequest(Board, "slow", 3.6, Bytes));
    EXPECT_EQ(Printed.size(), 1u);
}

// A server may write a record id in capitals where it once wrote it in
// lower case: the shown ghost is still the one it removes.
TEST_F(PawnRecordGhost, TheServerRemovesTheShownGhostByItsIdInAnyCase)
{
    StandIn.Server.AddGhost(ServerGhost(*RunBytes, "ab-12"));
    Join();
    ASSERT_TRUE(FramesUntil([&] { return Ghost.bActive; }));
    Ghost.OnRemoved(Board, "AB-12");
    EXPECT_FALSE(Ghost.bActive);
    EXPECT_EQ(Ghost.LastDropReason, "the server removed it");
    EXPECT_EQ(Ghost.Store.FindEntry(Board), nullptr) << "forgotten with it";
}

// A description without a fingerprint: the server's row of its record, on
// the raced board, says whose it is; otherwise the holder's name does.
TEST_F(PawnRecordGhost, TheBoardsRowDecidesWhoseANamelessRecordIs)
{
    struct FCase
    {
        const char* What;
        const char* Holder;
        bool bBoardRecords;
        std::optional<bool> RowIsOwn;
        bool bOtherBoard;
        bool bOwn;
    };
    const FCase Cases[] = {
        {"the row is the player's", "Fast", true, true, false, true},
        {"the row is another's, whatever the name", "Tester", true, false, false, false},
        {"no row of the record: the name", "Tester", true, std::nullopt, false, true},
        {"another board: the name", "Fast", true, true, true, false},
        {"no records held: the name", "Fast", false, true, false, false},
    };
    for (const FCase& Case : Cases)
    {
        bBoardRecords = Case.bBoardRecords;
        OwnRowOf = [&](const std::string& Record) { return Record == "ab-12" ? Case.RowIsOwn : std::nullopt; };
        Tell(Ghost, Scene());
        FZvkGhostInfo Described;
        Described.Board = Board;
        if (Case.bOtherBoard)
            Described.Board.RulesHash += 1;
        Described.Record = "ab-12";
        Described.Holder = Case.Holder;
        EXPECT_EQ(Ghost.IsOwnRecord(Described), Case.bOwn) << Case.What;
    }
}
