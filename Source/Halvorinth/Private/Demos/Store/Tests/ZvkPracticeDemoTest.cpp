// The practice tools keep the demo recording where they can: a timed run a
// tool touches records on as a segmented demo, a save point continues the
// recording it was set in, and a rewind cuts the frames it undoes.
#include "ZvkPawnTestFixture.h"

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The bundled course's script, then standing still past the 4 s tail.
std::vector<FZvkScriptRange> ScriptWithTail()
{
    std::vector<FZvkScriptRange> Script = ZvkFirstStepsScript;
    Script.push_back({561, 1100, 0, 0, false, NAN, NAN});
    return Script;
}

// Walks out of the start volume without a jump, then stands still.
const std::vector<FZvkScriptRange> WalkOutAndStand = {{1, 60, 127, 0, false, NAN, NAN}, {61, 2000, 0, 0, false, NAN, NAN}};

void Command(FZvkPractice& Practice, const char* Name)
{
    std::string Reply;
    ASSERT_TRUE(Practice.HandleCommand(Name, "", Reply)) << Name;
}
}

class FZvkPracticeDemoTest : public FZvkGameTest
{
protected:
    // No script: the player stands at the spawn.
    void StartCourse(const std::vector<FZvkScriptRange>& Script = {})
    {
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        Demos = std::make_shared<FZvkGameDemos>(*Pawn, nullptr);
        Pawn->Demos.Set(Demos);
        Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr) << "the pawn carries the practice tools";
        if (!Script.empty())
            Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(Script, Pawn->View().Yaw()));
        LeaveMenu();
    }

    void StepTo(uint64_t Tick)
    {
        for (int Guard = 0; Pawn->Run().GetSim().tick_count < Tick && Guard < 100000; ++Guard)
            Game->Step(1, 0.008f);
    }

    const FZvkDemoRecorder& Recorder() const { return Demos->Recorder(); }

    // The player's position in a frame of the demo under way.
    bool FrameOrigin(int32_t Frame, float Out[3]) const
    {
        FZvkDemoFrame Decoded;
        if (!Recorder().InProgress().DecodeFrame(Frame, Decoded))
            return false;
        std::copy(Decoded.PlayerState.origin, Decoded.PlayerState.origin + 3, Out);
        return true;
    }

    std::shared_ptr<FZvkGameDemos> Demos;
    FZvkPractice* Practice = nullptr;
};

// A pause mid-run makes the run segmented and the demo goes on: the filed
// demo holds every tick of the race (34 of pre-roll, 441 timed, 500 of tail
// as the untouched race has them), flagged segmented, and the run is filed
// as a segmented run and never as a timed best.
TEST_F(FZvkPracticeDemoTest, ARunATouchedToolMadeSegmentedKeepsItsWholeRecording)
{
    StartCourse(ScriptWithTail());
    StepTo(150);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    ASSERT_TRUE(Recorder().IsRecording());
    const std::string Id = Recorder().InProgress().Meta.Id;
    Command(*Practice, "tas_pause");
    Command(*Practice, "tas_pause");
    EXPECT_TRUE(Recorder().IsRecording()) << "the recording goes on";
    EXPECT_TRUE(Recorder().InProgress().Meta.bSegmented);
    EXPECT_EQ(Recorder().InProgress().Meta.Id, Id) << "the same attempt, not a new one";
    EXPECT_TRUE(Pawn->Run().IsTasRun());

    StepTo(ZvkScriptLastTick(ScriptWithTail()));
    Demos->StopUploads();
    ASSERT_EQ(Events.back(), "finish: tick 475, time 3.520");
    const std::vector<FZvkDemoInfo> Filed = ZvkListDemoFiles(ProfileDir + "/Demos");
    ASSERT_EQ(Filed.size(), 1u);
    EXPECT_TRUE(Filed.front().Meta.bSegmented);
    EXPECT_EQ(Filed.front().Meta.StartFrame, 34);
    EXPECT_EQ(Filed.front().FrameCount, 34 + 441 + 500);

    const auto Rows = [&](bool bSegmented)
    {
        return FZvkLocalProfile::Get().GetBoardRuns(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(),
                                                    Pawn->Run().GetRulesHash(), Pawn->Run().GetLoadoutName(), bSegmented);
    };
    EXPECT_TRUE(Rows(false).empty()) << "no timed row";
    ASSERT_EQ(Rows(true).size(), 1u) << "one segmented row";
    EXPECT_NEAR(Rows(true).front().seconds, 3.52, 1e-3);
    const std::string Replays = Profile("replays");
    EXPECT_FALSE(std::filesystem::exists(Replays) && !std::filesystem::is_empty(Replays)) << "no personal-best replay";
}

// One frame is recorded per tick, so rewinding 20 ticks leaves 20 frames
// fewer, and the demo's last frame is the moment the run came back to.
TEST_F(FZvkPracticeDemoTest, ARewindCutsTheRecordingToTheRestoredTick)
{
    StartCourse(ZvkFirstStepsScript);
    StepTo(200);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    const int32_t Frames = Recorder().InProgress().FrameCount();
    const int64_t Offered = Recorder().FramesOffered();
    const std::string Id = Recorder().InProgress().Meta.Id;

    ASSERT_EQ(Practice->RewindTicks(20), 20);
    EXPECT_EQ(Recorder().InProgress().FrameCount(), Frames - 20);
    EXPECT_EQ(Recorder().FramesOffered(), Offered - 20);
    EXPECT_TRUE(Recorder().IsRecording()) << "the rewound run records on, segmented";
    EXPECT_TRUE(Recorder().InProgress().Meta.bSegmented);
    EXPECT_EQ(Recorder().InProgress().Meta.Id, Id);
    float Last[3];
    ASSERT_TRUE(FrameOrigin(Frames - 21, Last));
    for (int Axis = 0; Axis < 3; ++Axis)
        EXPECT_EQ(Last[Axis], Pawn->Run().GetSim().current.origin[Axis]) << "axis " << Axis;

    StepTo(Pawn->Run().GetSim().tick_count + 5);
    EXPECT_EQ(Recorder().InProgress().FrameCount(), Frames - 20 + 5) << "the ticks after the rewind are appended";
}

// Rewinding to a moment before the run start abandons the attempt: its
// frames up to that moment become the pre-roll again.
TEST_F(FZvkPracticeDemoTest, ARewindToBeforeTheStartTurnsTheAttemptBackIntoPreRoll)
{
    StartCourse(ZvkFirstStepsScript);
    StepTo(60);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    const int64_t Offered = Recorder().FramesOffered();
    const int32_t StartFrame = Recorder().InProgress().Meta.StartFrame;
    const int32_t Back = static_cast<int32_t>(Offered) - StartFrame + 4;

    ASSERT_EQ(Practice->RewindTicks(Back), Back);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_IDLE);
    EXPECT_FALSE(Recorder().IsRecording());
    EXPECT_EQ(Recorder().FramesOffered(), Offered - Back);
    EXPECT_EQ(Recorder().PreRollCount(), StartFrame - 4);
}

// A rewind entry from before the recording was started over belongs to an
// older generation: the rewind leaves the recording alone.
TEST_F(FZvkPracticeDemoTest, ARewindAcrossARestartOfTheRecordingLeavesItAsItWas)
{
    // Standing at the spawn: no run, every tick goes to the pre-roll.
    StartCourse();
    StepTo(30);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_IDLE);
    const int32_t Generation = Recorder().RecordingPosition().Generation;
    Demos->RestartRecording();
    StepTo(80);
    const int32_t Restarted = Recorder().RecordingPosition().Generation;
    ASSERT_GT(Restarted, Generation);
    ASSERT_EQ(Recorder().PreRollCount(), 50);

    // Back to tick 25, whose 25 frames counted in the older generation: cut
    // by its count, 25 of the 50 new frames would go.
    ASSERT_EQ(Practice->RewindTicks(55), 55) << "the run itself goes back";
    EXPECT_EQ(Recorder().PreRollCount(), 50);
    EXPECT_EQ(Recorder().FramesOffered(), 50);
    EXPECT_EQ(Recorder().RecordingPosition().Generation, Restarted);
}

// A save point set while an attempt is still recorded (the run timer was
// reset, the recording goes on) keeps the recording: the restart from it
// continues the demo as a segmented one, the frames up to the save point
// followed by those after the restart; the frames between are gone.
TEST_F(FZvkPracticeDemoTest, ASavePointContinuesTheRecordingItWasSetIn)
{
    StartCourse(WalkOutAndStand);
    StepTo(200);
    ASSERT_FALSE(Events.empty());
    ASSERT_EQ(Events.front().rfind("start", 0), 0u) << Events.front();
    ASSERT_TRUE(Recorder().IsRecording());
    zvk_timer_reset(&Pawn->Run().EditTimer());
    const std::string Id = Recorder().InProgress().Meta.Id;
    std::string Message;
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    ASSERT_TRUE(Practice->GetSavePoint().Recording) << "the point keeps the recording";
    const int32_t AtSavePoint = Recorder().InProgress().FrameCount();
    EXPECT_EQ(AtSavePoint, static_cast<int32_t>(Pawn->Run().GetSim().tick_count)) << "one frame per tick since the course loaded";
    float SavedOrigin[3];
    ASSERT_TRUE(FrameOrigin(AtSavePoint - 1, SavedOrigin));

    StepTo(230);
    ASSERT_EQ(Recorder().InProgress().FrameCount(), AtSavePoint + 30);
    Pawn->ResetToStart();
    EXPECT_TRUE(Recorder().IsRecording());
    EXPECT_TRUE(Recorder().InProgress().Meta.bSegmented);
    EXPECT_NE(Recorder().InProgress().Meta.Id, Id) << "a restored recording is a new demo";
    EXPECT_EQ(Recorder().InProgress().FrameCount(), AtSavePoint);
    StepTo(255);
    ASSERT_EQ(Recorder().InProgress().FrameCount(), AtSavePoint + 25);
    float Kept[3];
    ASSERT_TRUE(FrameOrigin(AtSavePoint - 1, Kept));
    float AfterLoad[3];
    ASSERT_TRUE(FrameOrigin(AtSavePoint, AfterLoad));
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        EXPECT_EQ(Kept[Axis], SavedOrigin[Axis]) << "axis " << Axis;
        EXPECT_NEAR(AfterLoad[Axis], Practice->GetSavePoint().Origin[Axis], 1.0f) << "the first frame after the load is at the point, axis " << Axis;
    }
    EXPECT_TRUE(Pawn->Run().IsTasRun()) << "the run goes on as a segmented practice run";
}
