/*
 * Runs the bundled course's scripted race with demo recording on, and checks the demo files,
 * pending entries and receipts that end up under the profile's Demos folder. The race tests start
 * the game, put the demos in, play the script with its tail, and stop the uploads before they list
 * the folder. The upload test puts a queue in the lobby's place and plays the server's answers by
 * hand. The later tests work on the recorder in memory instead: one steps ticks across a change of
 * board, and the last two hand in frames themselves and decode the attempt again.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace
{
// The bundled course's script, then standing still past the 4 s tail.
std::vector<FZvkScriptRange> ScriptWithTail()
{
    std::vector<FZvkScriptRange> Script = ZvkFirstStepsScript;
    // The race finishes on tick 475 and its tail takes 500 ticks of 8 ms, up to tick 975, so
    // standing still until 1100 leaves 125 ticks to spare.
    Script.push_back({561, 1100, 0, 0, false, NAN, NAN});
    return Script;
}

// What the upload queue gives the lobby, kept for the test to drain.
class FZvkQueuedUploadLobby final : public IZvkDemoUploadLobby
{
public:
    bool TakesDemos() const override { return true; }
    std::string ServerAddressText() const override { return "127.0.0.1:27960"; }
    std::string OwnId() const override { return "p1"; }
    FZvkDemoServerOffers Offers() const override { return {}; }
    // Busy for as long as a request lies in the queue, so a test ends an upload by clearing it.
    bool IsUploading() const override { return !Queue.empty(); }
    // Takes every request and reports no result by itself: an upload stays open until the test
    // calls the handler or hands the result to the demos.
    bool StartDemoUpload(FZvkDemoUploadRequest Request) override
    {
        Queue.push_back(std::move(Request));
        return true;
    }
    void SetResultHandler(FResultHandler InHandler) override { Handler = std::move(InHandler); }

    std::vector<FZvkDemoUploadRequest> Queue;
    FResultHandler Handler;
};

class FZvkGameDemosTest : public FZvkGameTest
{
protected:
    // Needs a started game, since the demos are built on the pawn. The pawn's slot and the caller
    // share them, which lets a test reach the recorder and stop the uploads.
    std::shared_ptr<FZvkGameDemos> PutInDemos(std::shared_ptr<IZvkDemoUploadLobby> Lobby = nullptr)
    {
        auto Demos = std::make_shared<FZvkGameDemos>(*Pawn, std::move(Lobby));
        Pawn->Demos.Set(Demos);
        return Demos;
    }

    std::string DemoFolder() const { return ProfileDir + "/Demos"; }

    // A demo of the pawn's own board that took the given seconds.
    void SeedBoardDemo(int Number, double Seconds)
    {
        // One frame per 8 ms, with a half added so that the cast rounds instead of cutting off:
        // 9.0 s gives 1125.5 and so 1125 frames, 3.520 s gives 440.
        FZvkDemoArchive Archive = ZvkTestDemoArchive(Number, 3, static_cast<int32_t>(Seconds / 0.008 + 0.5), 2);
        // Course, style and both hashes are taken from the pawn, so the seeded demo competes with
        // the race that follows. With one of them different it would belong to another board.
        Archive.Meta.Course = Pawn->GetCourseId();
        Archive.Meta.Mode = Pawn->Run().GetStyleName();
        Archive.Meta.MapHash = Pawn->GetMapHash();
        Archive.Meta.RulesHash = Pawn->Run().GetRulesHash();
        Archive.Meta.Seconds = Seconds;
        std::string Path;
        std::string Error;
        ASSERT_TRUE(ZvkSaveDemoToArchive(Archive, Path, Error, DemoFolder())) << Error;
    }

    // Game frames of 50 ms, the pawn pumping the queue each, while the save
    // and scan tasks run; bounded in count.
    void StepUntilOffered(const FZvkQueuedUploadLobby& Lobby)
    {
        // Returns at once if a request is already queued, so clear the queue before waiting for
        // the next. It also returns quietly when the 4000 frames are used up, which is why callers
        // check the queue's size afterwards. The sleep gives the background tasks real time, which
        // game time alone would not.
        for (int Frame = 0; Frame < 4000 && Lobby.Queue.empty(); ++Frame)
        {
            Game->Step(1, 0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<FZvkDemoInfo> FiledDemos() const { return ZvkListDemoFiles(DemoFolder()); }

    // The bundled course out of the menu, its demos put in, for frames
    // recorded by hand with a tick's command of 8 ms.
    std::shared_ptr<FZvkGameDemos> RecordByHand()
    {
        // The demos go in before the menu is left, so they are in place when play begins.
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        auto Demos = PutInDemos();
        LeaveMenu();
        return Demos;
    }
    static zvk_usercmd TickCommand()
    {
        zvk_usercmd Command{};
        Command.msec = 8;
        return Command;
    }

    // The attempt's frames from its start on, decoded.
    static std::vector<FZvkDemoFrame> AttemptFrames(const FZvkGameDemos& Demos)
    {
        const FZvkDemoRecording& Attempt = Demos.Recorder().InProgress();
        // Held at zero because a negative difference cast to size_t would ask for an enormous
        // vector.
        std::vector<FZvkDemoFrame> Frames(static_cast<size_t>(std::max(Attempt.FrameCount() - Attempt.Meta.StartFrame, 0)));
        // A frame that fails to decode is reported and left at its defaults, and the rest are
        // still read. The fatal ASSERT macros cannot be used in a function that returns a value.
        for (size_t Index = 0; Index < Frames.size(); ++Index)
            EXPECT_TRUE(Attempt.DecodeFrame(Attempt.Meta.StartFrame + static_cast<int32_t>(Index), Frames[Index])) << "frame " << Index;
        return Frames;
    }
};
}

// From the race's own events: the run starts on tick 35 and finishes on
// tick 475 in 3.520 s, so 34 frames of pre-roll, 441 timed frames and 500
// tail frames of 8 ms.
TEST_F(FZvkGameDemosTest, AnAttemptLeavesExactlyOneDemoWithItsPreRollAndTail)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    auto Demos = PutInDemos();
    RaceScript(ScriptWithTail());
    Demos->StopUploads();
    ASSERT_EQ(Events.front(), "start: tick 35");
    ASSERT_EQ(Events.back(), "finish: tick 475, time 3.520");

    const std::vector<FZvkDemoInfo> Filed = FiledDemos();
    ASSERT_EQ(Filed.size(), 1u);
    const FZvkDemoInfo& Info = Filed.front();
    // Frames count from zero and ticks from one, so the start on tick 35 is frame 34 and the
    // finish on tick 475 is frame 474.
    EXPECT_EQ(Info.Meta.StartFrame, 34);
    EXPECT_EQ(Info.Meta.FinishFrame, 34 + 440);
    // The 441 timed frames include both the start and the finish frame, one more than the 440
    // steps of 8 ms that make up 3.520 s. With pre-roll and tail that is 975 frames.
    EXPECT_EQ(Info.FrameCount, 34 + 441 + 500);
    EXPECT_NEAR(Info.Meta.Seconds, 3.52, 1e-6);
    EXPECT_TRUE(Info.Meta.bPersonalBest);
    EXPECT_EQ(Info.Meta.Course, "hv_first_steps");
    FZvkDemoArchive Archive;
    std::string Error;
    ASSERT_TRUE(ZvkLoadDemoFile(Info.Path, Archive, Error)) << Error;
    FZvkDemoFrame Finish;
    // The finish frame is decoded from the file to show that the time in the frame agrees with the
    // time in the demo's description.
    ASSERT_TRUE(Archive.DecodeFrame(Info.Meta.FinishFrame, Finish));
    EXPECT_NEAR(Finish.RunSeconds, 3.52, 1e-6);
    EXPECT_TRUE(hv::ZvkFileExists(DemoFolder() + "/Pending/" + Info.Meta.Id + ".json")) << "the new best is queued for upload";
}

// The run of 441 timed frames after 34 of pre-roll, under caps far below
// the real ones: a cap reached before the finish stops the recording with
// its notice and the finish says there is no demo; a cap reached in the
// tail files the demo with the tail it has.
TEST_F(FZvkGameDemosTest, ARunPastTheRecordingCapsIsToldWhatWasNotKept)
{
    // FiledFrames of 0 means that no demo is expected. A cap of 200 frames falls before the finish
    // at frame 474. So does one of 200 * 300 = 60000 bytes, which frames of over 300 bytes use up
    // in fewer than 200. A cap of 675 frames lets the finish in and leaves 100 frames of tail.
    struct FCase
    {
        int32_t Frames;
        uint64_t FrameData;
        int32_t FiledFrames;
    };
    const std::vector<std::string> Stopped = {"SYSTEM: Demo recording stopped: This run exceeded the demo recording limit; its time is unaffected.",
                                              "SYSTEM: No demo of this run was saved: its recording stopped before the finish."};
    // A frame of this run is well over 300 bytes long.
    for (const FCase Case : {FCase{200, ZvkDemoMaxFrameData, 0}, FCase{ZvkDemoMaxFrames, 200 * 300, 0}, FCase{34 + 441 + 100, ZvkDemoMaxFrameData, 34 + 441 + 100}})
    {
        std::filesystem::remove_all(DemoFolder());
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        // The listener below writes here by reference, so this must outlive the case's game, which
        // is reset at the end of the loop body.
        std::vector<std::string> Notices;
        Pawn->OnNoticePosted.Add([&Notices](const FZvkNotice& Notice) {
            if (Notice.Tag == "SYSTEM")
                Notices.push_back(Notice.Tag + ": " + Notice.Text);
        });
        auto Demos = PutInDemos();
        // Set before the race starts, so that the caps hold from the attempt's first frame.
        Demos->Recorder().Limits = {Case.Frames, Case.FrameData};
        RaceScript(ScriptWithTail());
        Demos->StopUploads();
        EXPECT_EQ(Events.back(), "finish: tick 475, time 3.520") << "the run's time is unaffected";
        const std::vector<FZvkDemoInfo> Filed = FiledDemos();
        if (Case.FiledFrames == 0)
        {
            // Compared as a whole list: both notices, in this order, once each and no other SYSTEM
            // notice.
            EXPECT_EQ(Notices, Stopped) << Case.Frames << " frames, " << Case.FrameData << " bytes";
            EXPECT_TRUE(Filed.empty());
        }
        else
        {
            // The streamed message is evaluated only when the check fails, and then the list has a
            // first element.
            EXPECT_TRUE(Notices.empty()) << Notices.front();
            ASSERT_EQ(Filed.size(), 1u);
            EXPECT_EQ(Filed.front().FrameCount, Case.FiledFrames) << "the tail up to the cap";
        }
        Events.clear();
        Game.reset();
    }
}

TEST_F(FZvkGameDemosTest, AFasterBestReplacesTheBoardsDemoAndASlowerOneFilesNothing)
{
    // The race takes 3.520 s. A seeded 9.0 s is beaten and replaced, a seeded 1.0 s stands, and an
    // equal 3.520 s stands too, since a tie is no new best.
    struct FCase
    {
        double Seeded;
        bool bRaceFiled;
    };
    for (const FCase Case : {FCase{9.0, true}, FCase{1.0, false}, FCase{3.520, false}})
    {
        // Clears the Replaced folder as well: the first case leaves one demo there, which the next
        // case, expecting none, would otherwise count.
        std::filesystem::remove_all(ProfileDir + "/Demos");
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        // Seeded after the game starts, because it reads the pawn's board, and before the demos
        // are put in, so that they find it already on disk.
        SeedBoardDemo(1, Case.Seeded);
        auto Demos = PutInDemos();
        RaceScript(ScriptWithTail());
        Demos->StopUploads();
        const std::vector<FZvkDemoInfo> Left = FiledDemos();
        ASSERT_EQ(Left.size(), 1u) << Case.Seeded;
        // True on both sides or false on both: the seeded demo is the one left exactly when the
        // race was not filed.
        EXPECT_EQ(Left.front().Meta.Id == ZvkTestDemoId(1), !Case.bRaceFiled) << Case.Seeded;
        std::vector<std::string> Replaced;
        hv::ZvkListFiles(DemoFolder() + "/Replaced", ".hvdemo", Replaced);
        EXPECT_EQ(Replaced.size(), Case.bRaceFiled ? 1u : 0u) << Case.Seeded;
        Events.clear();
        Game.reset();
    }
}

TEST_F(FZvkGameDemosTest, TheQueueOffersAFiledDemoAndItsResultBecomesAReceiptOrARetry)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    auto Lobby = std::make_shared<FZvkQueuedUploadLobby>();
    auto Demos = PutInDemos(Lobby);
    RaceScript(ScriptWithTail());
    StepUntilOffered(*Lobby);
    ASSERT_EQ(Lobby->Queue.size(), 1u);
    // A copy, because the queue is cleared below while the id and bytes are still needed.
    const FZvkDemoUploadRequest Upload = Lobby->Queue.front();
    const FZvkDemoInfo Info = FiledDemos().front();
    EXPECT_EQ(Upload.Id, Info.Meta.Id);
    std::vector<uint8_t> Bytes;
    ASSERT_EQ(hv::ZvkReadFile(Info.Path, ZvkDemoMaxFileSize, Bytes), hv::EZvkFileRead::Read);
    EXPECT_EQ(Upload.Bytes, Bytes);
    const std::string Entry = DemoFolder() + "/Pending/" + Info.Meta.Id + ".json";
    std::optional<hv::FZvkJson> Offered = ZvkReadJsonObjectFile(Entry);
    ASSERT_TRUE(Offered);
    EXPECT_EQ((*Offered)["server"], "127.0.0.1:27960") << "an offered entry is bound to this server";

    // Emptied before the result is given, so the lobby is no longer uploading and the later wait
    // does not return on the old request.
    Lobby->Queue.clear();
    Lobby->Handler(Upload.Id, false, "Disconnected before the private archive was confirmed");
    std::optional<hv::FZvkJson> Failed = ZvkReadJsonObjectFile(Entry);
    ASSERT_TRUE(Failed);
    EXPECT_EQ((*Failed)["lastError"], "Disconnected before the private archive was confirmed");
    const int64_t Now = ZvkUnixSeconds(hv::FZvkDateTime::UtcNow());
    // A failed upload waits 60 seconds for its next try. The 2 second tolerance covers the clock
    // moving on between the handler's reading and this one.
    EXPECT_NEAR((*Failed)["retryAfter"].get<double>(), double(Now + 60), 2.0);

    // Due again at once: the scan a second after the written result offers it.
    ASSERT_TRUE(ZvkWritePendingEntry(DemoFolder(), FZvkPendingEntry{Upload.Id, hv::ZvkPathFileName(Info.Path), "", ""}));
    // With the 60 second delay still in the entry, this wait, whose sleeps come to about 4
    // seconds, could run out before the demo was due again.
    StepUntilOffered(*Lobby);
    ASSERT_EQ(Lobby->Queue.size(), 1u);
    // This time the result goes straight to the demos instead of through the lobby's handler.
    // Success leaves a receipt and removes the pending entry.
    Demos->OnArchiveResult(Upload.Id, true, "");
    std::optional<hv::FZvkJson> Receipt = ZvkReadJsonObjectFile(DemoFolder() + "/Receipts/" + Info.Meta.Id + ".json");
    ASSERT_TRUE(Receipt);
    EXPECT_EQ((*Receipt)["archived"], true);
    EXPECT_FALSE(hv::ZvkFileExists(Entry));
}

// The recorder records for the board of the course, the style and both
// hashes: the tick after the style or a rule changes starts its pre-roll
// again under the new board, and ticks on the same board keep filling it.
TEST_F(FZvkGameDemosTest, TheTickAfterTheBoardChangesStartsThePreRollAgainUnderTheNewBoard)
{
    struct FCase
    {
        const char* Name;
        std::function<void(AZvkPawn&)> Change;
        bool bNewBoard;
    };
    // The bundled course's text under another name, or with a line more.
    const auto LoadCopy = [this](AZvkPawn& Changed, const std::string& Name, const std::string& Extra) {
        // The file's name decides the course and its text decides the map hash, so a copy can
        // change either one while the other stays as it was.
        const std::string Path = ProfileDir + "/" + Name;
        ZvkTestWriteFile(Path, ZvkTestReadFile(ZvkFirstStepsMap) + Extra);
        Changed.LevelCourse->LoadCourseFile(Path);
    };
    const FCase Cases[] = {
        {"nothing", [](AZvkPawn&) {}, false},
        {"the rules, as they were", [](AZvkPawn& Changed) { Changed.Run().SetRules(zvk_rules(Changed.Run().GetRules()), Changed.Run().GetLoadoutMask()); }, false},
        {"the style",
         [](AZvkPawn& Changed) { Changed.Run().SetStyleDefaults(Changed.Run().GetRules().style == ZVK_STYLE_CPM ? ZVK_STYLE_LEGACY : ZVK_STYLE_CPM); },
         true},
        {"one rule",
         [](AZvkPawn& Changed) {
             zvk_rules Rules = Changed.Run().GetRules();
             Rules.gravity += 10.0f;
             Changed.Run().SetRules(Rules, Changed.Run().GetLoadoutMask());
         },
         true},
        {"the loadout", [](AZvkPawn& Changed) { Changed.Run().ChangeLoadout(Changed.Run().GetLoadoutMask() ^ ZVK_LOADOUT_RL); }, true},
        {"the course, of the same map", [&](AZvkPawn& Changed) { LoadCopy(Changed, "hv_second_steps.map", ""); }, true},
        {"the map, of the same course", [&](AZvkPawn& Changed) { LoadCopy(Changed, "hv_first_steps.map", "\n// one line more\n"); }, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        auto Demos = PutInDemos();
        LeaveMenu();
        // Counts the simulation's ticks rather than frames, since the board and pre-roll checks
        // are per tick. The guard ends the loop after 1000 frames if the ticks do not advance.
        const auto StepTicks = [&](uint64_t Ticks) {
            const uint64_t End = Pawn->Run().GetSim().tick_count + Ticks;
            for (int Guard = 0; Pawn->Run().GetSim().tick_count < End && Guard < 1000; ++Guard)
                Game->Step(1, 0.008f);
        };
        // The board as its parts spell it, made here from them.
        const auto BoardOfPawn = [&] {
            // Two bars and two hashes of eight digits make 18 characters, 19 with the terminator,
            // so 24 is enough.
            char Hashes[24];
            std::snprintf(Hashes, sizeof Hashes, "|%08x|%08x", Pawn->GetMapHash(), Pawn->Run().GetRulesHash());
            return Pawn->GetCourseId() + "|" + Pawn->Run().GetStyleName() + Hashes;
        };
        StepTicks(20);
        // A reference to the live recorder: the count, generation and key needed for comparison
        // are copied out before the change.
        const FZvkDemoRecorder& Recorder = Demos->Recorder();
        ASSERT_TRUE(hv::ZvkEqualsIgnoreCase(Recorder.BoardKey, BoardOfPawn())) << Recorder.BoardKey;
        const int32_t Before = Recorder.PreRollCount();
        const int32_t Generation = Recorder.RecordingPosition().Generation;
        // At least 20 and not exactly, as ticks run before these steps may be in the pre-roll too.
        ASSERT_GE(Before, 20);
        const std::string OldBoard = Recorder.BoardKey;

        Case.Change(*Pawn);
        StepTicks(3);
        EXPECT_TRUE(hv::ZvkEqualsIgnoreCase(Recorder.BoardKey, BoardOfPawn())) << Recorder.BoardKey;
        EXPECT_EQ(!hv::ZvkEqualsIgnoreCase(Recorder.BoardKey, OldBoard), Case.bNewBoard) << Recorder.BoardKey;
        // On a new board only the three ticks since the change are left. On the same board they
        // are added, so 20 would become 23.
        EXPECT_EQ(Recorder.PreRollCount(), Case.bNewBoard ? 3 : Before + 3);
        EXPECT_EQ(Recorder.RecordingPosition().Generation != Generation, Case.bNewBoard);
    }
}

// Each tick's frame holds the shots fired since the tick before and the
// finish notice only on the finish tick, however the ticks before it went.
TEST_F(FZvkGameDemosTest, EachFrameHoldsOnlyItsOwnTicksShotsAndFinishNotice)
{
    auto Demos = RecordByHand();
    const zvk_usercmd Command = TickCommand();
    // One state serves for every frame, as this test looks only at shots and the finish notice.
    const zvk_player_state State = Pawn->Run().GetSim().current;
    const float End[3] = {10.0f, 20.0f, 30.0f};
    struct FTick
    {
        int32_t Shots;
        uint32_t Events;
    };
    // Shots are followed by ticks without any, and the finish by two more ticks, so a shot or
    // notice carried over would show. The first tick starts the run, so all eight belong to the
    // attempt.
    const FTick Ticks[] = {{0, ZVK_TIMER_EV_STARTED}, {2, 0}, {0, 0}, {1, 0}, {3, 0}, {0, ZVK_TIMER_EV_FINISHED}, {2, 0}, {0, 0}};
    uint64_t Tick = Pawn->Run().GetSim().tick_count;
    for (const FTick& Each : Ticks)
    {
        // The tick's shots are handed in before its frame, because a frame takes those recorded
        // since the frame before.
        for (int32_t Shot = 0; Shot < Each.Shots; ++Shot)
            Demos->RecordShot(End, Shot + 1, Shot % 2 == 0);
        Demos->RecordFrame(Command, State, Each.Events, ++Tick);
    }
    ASSERT_TRUE(Demos->Recorder().IsFinished());
    const std::vector<FZvkDemoFrame> Frames = AttemptFrames(*Demos);
    ASSERT_EQ(Frames.size(), std::size(Ticks));
    for (size_t Index = 0; Index < std::size(Ticks); ++Index)
    {
        SCOPED_TRACE(Index);
        const FZvkDemoFrame& Frame = Frames[Index];
        ASSERT_EQ(Frame.Shots.size(), static_cast<size_t>(Ticks[Index].Shots));
        for (size_t Shot = 0; Shot < Frame.Shots.size(); ++Shot)
        {
            // Guns are numbered from 1 again in each tick and hits alternate, so three shots read
            // back as guns 1, 2, 3 with hit, miss, hit. This checks their order as well as their
            // number.
            EXPECT_EQ(Frame.Shots[Shot].Gun, static_cast<int32_t>(Shot) + 1);
            EXPECT_EQ(Frame.Shots[Shot].bHit, Shot % 2 == 0);
            EXPECT_EQ(Frame.Shots[Shot].End[2], 30.0f);
        }
        EXPECT_EQ(Frame.Hud.SplitNoticeOpacity, Ticks[Index].Events == ZVK_TIMER_EV_FINISHED ? 1.0f : 0.0f);
    }
}

// The checkpoints a frame says were passed follow the run's timer tick by
// tick: more of them, the same number of others, fewer, none and all.
TEST_F(FZvkGameDemosTest, EachFrameCountsTheCheckpointsItsTickHasPassed)
{
    auto Demos = RecordByHand();
    const zvk_usercmd Command = TickCommand();
    const zvk_player_state State = Pawn->Run().GetSim().current;
    struct FTick
    {
        std::vector<int> Hit;
        uint64_t Mask;
        int32_t Count;
    };
    std::vector<int> All;
    for (int Checkpoint = 0; Checkpoint < ZVK_TIMER_MAX_CHECKPOINTS; ++Checkpoint)
        All.push_back(Checkpoint);
    // Checkpoint n is bit n of the mask: 3 and 7 give 0x8 + 0x80 = 0x88, 5 and 9 give 0x20 + 0x200
    // = 0x220. That step keeps the count at 2 while the checkpoints change, so a mask renewed only
    // when the count changes would fail. Checkpoint 31 tests the top bit of the lower half, and
    // the last row fills all 64.
    const FTick Ticks[] = {
        {{}, 0, 0},
        {{3}, 0x8, 1},
        {{3, 7}, 0x88, 2},
        {{3, 7}, 0x88, 2},
        {{5, 9}, 0x220, 2},
        {{31}, 0x80000000u, 1},
        {{}, 0, 0},
        {All, ~uint64_t(0), 64},
    };
    uint64_t Tick = Pawn->Run().GetSim().tick_count;
    for (size_t Index = 0; Index < std::size(Ticks); ++Index)
    {
        zvk_timer& Timer = Pawn->Run().EditTimer();
        // Cleared for each tick, since the table also goes from more checkpoints to fewer and to
        // none.
        std::fill(std::begin(Timer.checkpoint_hit), std::end(Timer.checkpoint_hit), 0);
        for (const int Checkpoint : Ticks[Index].Hit)
            Timer.checkpoint_hit[Checkpoint] = 1;
        // Only the first tick carries the start event, so the eight frames form one attempt and
        // line up with the table.
        Demos->RecordFrame(Command, State, Index == 0 ? ZVK_TIMER_EV_STARTED : 0, ++Tick);
    }
    const std::vector<FZvkDemoFrame> Frames = AttemptFrames(*Demos);
    ASSERT_EQ(Frames.size(), std::size(Ticks));
    for (size_t Index = 0; Index < std::size(Ticks); ++Index)
    {
        SCOPED_TRACE(Index);
        const FZvkDemoFrame& Frame = Frames[Index];
        EXPECT_EQ(Frame.Hud.CheckpointMask, Ticks[Index].Mask);
        EXPECT_EQ(Frame.Hud.CheckpointCount, Ticks[Index].Count);
        EXPECT_EQ(Frame.CheckpointsPassed, Ticks[Index].Count);
    }
}
