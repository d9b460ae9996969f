/*
 * Drives the demo recorder through whole attempts by feeding it made-up frames. Configure sets the
 * tick length, frames fed before Begin become the pre-roll, and MarkFinished opens a tail after
 * which the archive can be popped. The tests check the frame counts at each of these steps, what a
 * restart or a bad frame does, when an early save is due, and that both ways of handing over a
 * player state record the same bytes.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkDemoRecorder.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Numbers its frames from 0 on every call, so origin x repeats from one call to the next. Frames
// outside a run are made with -1.0 as their last argument, those of a run with 0.0.
void Feed(FZvkDemoRecorder& Recorder, int32_t Count, int32_t RunState = 0)
{
    for (int32_t Index = 0; Index < Count; ++Index)
        Recorder.RecordFrame(ZvkTestDemoFrame(Index, RunState, RunState == 0 ? -1.0 : 0.0));
}

// Begin sets the start frame itself: the same metadata ends up with 625 in one test and 3 in
// another.
FZvkDemoMeta CourseMeta()
{
    return ZvkTestDemoArchive(1).Meta;
}
}

// 5 s of 8 ms ticks is 625 frames of pre-roll; 4 s is 500 frames of tail.
TEST(ZvkDemoRecorderTest, AnAttemptKeepsFiveSecondsBeforeItsStartAndFourAfterItsFinish)
{
    FZvkDemoRecorder Recorder;
    Recorder.Configure(8);
    EXPECT_EQ(Recorder.PreRollSlots(), 625);
    Feed(Recorder, 700);
    Recorder.Begin(CourseMeta());
    EXPECT_EQ(Recorder.InProgress().Meta.StartFrame, 625);
    EXPECT_EQ(Recorder.InProgress().FrameCount(), 625);
    EXPECT_TRUE(ZvkIsDemoId(Recorder.InProgress().Meta.Id));

    FZvkDemoFrame First;
    ASSERT_TRUE(Recorder.InProgress().DecodeFrame(0, First));
    // The pre-roll dropped the first 700 - 625 = 75 frames, so frame 75 is now the first.
    EXPECT_EQ(First.PlayerState.origin[0], 75.0f) << "the oldest of the last 625 of 700 frames";

    // The first of these is the start frame, 625, and the last is frame 725, 100 ticks of 8 ms
    // later: 0.8 s.
    Feed(Recorder, 101, 1);
    ASSERT_TRUE(Recorder.MarkFinished(0.8, true, true, false));
    EXPECT_EQ(Recorder.InProgress().Meta.FinishFrame, 625 + 100);
    Feed(Recorder, 499, 1);
    EXPECT_EQ(Recorder.CompletedCount(), 0u);
    Feed(Recorder, 1, 1);
    ASSERT_EQ(Recorder.CompletedCount(), 1u) << "the 500th tail frame completes the attempt";
    FZvkDemoArchive Done;
    ASSERT_TRUE(Recorder.PopCompletedArchive(Done));
    EXPECT_EQ(Done.FrameCount(), 625 + 101 + 500);
    FZvkDemoFrame Tail;
    ASSERT_TRUE(Done.DecodeFrame(Done.FrameCount() - 1, Tail));
    // The tail was fed with run state 1, so the 2 and the fixed time come from the recorder.
    EXPECT_EQ(Tail.RunState, 2) << "the tail shows the finished run";
    EXPECT_EQ(Tail.RunSeconds, 0.8);
    std::vector<uint8_t> Bytes;
    std::string Error;
    EXPECT_TRUE(Done.ToBytes(Bytes, Error)) << Error;
}

TEST(ZvkDemoRecorderTest, FinishingRestartingAndBadFrames)
{
    FZvkDemoRecorder Recorder;
    Recorder.Configure(8);
    Feed(Recorder, 3);
    Recorder.Begin(CourseMeta());
    EXPECT_EQ(Recorder.InProgress().Meta.StartFrame, 3) << "fewer pre-roll frames right after a reset";
    Feed(Recorder, 1, 1);
    // The single run frame is the start frame itself, so the finish would fall on the start.
    EXPECT_FALSE(Recorder.MarkFinished(0.008, true, false, false)) << "no frame after the start frame";

    // Makes 11 run frames, 3 to 13, so the finish is 10 ticks after the start: 0.08 s.
    Feed(Recorder, 10, 1);
    ASSERT_TRUE(Recorder.MarkFinished(0.08, true, false, false));
    Feed(Recorder, 20, 1);
    // Only 20 of the 500 tail frames are in, so the attempt is not complete by itself and it is
    // Configure that has to hand it over.
    Recorder.Configure(8);
    EXPECT_EQ(Recorder.CompletedCount(), 1u) << "a restart during the tail saves the finished attempt";

    Recorder.Begin(CourseMeta());
    FZvkDemoFrame Bad = ZvkTestDemoFrame(1, 1, 0.0);
    Bad.PlayerState.origin[0] = NAN;
    Recorder.RecordFrame(Bad);
    EXPECT_EQ(Recorder.StopReason(), "A recorded demo frame was invalid; this attempt cannot be saved.");
    // Good frames after the bad one do not clear the stop reason; only the next Begin does.
    Feed(Recorder, 5, 1);
    EXPECT_FALSE(Recorder.MarkFinished(0.04, true, false, false)) << "an attempt with a stop reason cannot be finished";
    Recorder.Begin(CourseMeta());
    EXPECT_TRUE(Recorder.StopReason().empty()) << "a new start clears it";
}

// Each finished attempt waits for its early save until it is started,
// and the next attempt's finish waits for one of its own.
TEST(ZvkDemoRecorderTest, EachFinishedAttemptAwaitsOneEarlySave)
{
    // Declared before the recorder, so it outlives the recorder that saves into it.
    const FZvkTestFolder Folder;
    FZvkDemoRecorder Recorder;
    Recorder.Configure(8);
    // The second pass begins while the first attempt is just 10 frames into its tail.
    for (int32_t Attempt = 0; Attempt < 2; ++Attempt)
    {
        Recorder.Begin(CourseMeta());
        Feed(Recorder, 10, 1);
        EXPECT_FALSE(Recorder.AwaitsEarlySave()) << "attempt " << Attempt << " running";
        ASSERT_TRUE(Recorder.MarkFinished(0.08, true, true, false));
        EXPECT_TRUE(Recorder.AwaitsEarlySave()) << "attempt " << Attempt << " finished";
        Recorder.StartEarlySave(Folder.Path);
        EXPECT_FALSE(Recorder.AwaitsEarlySave()) << "attempt " << Attempt << " saved early";
        Feed(Recorder, 10, 1);
        EXPECT_FALSE(Recorder.AwaitsEarlySave()) << "attempt " << Attempt << " in its tail";
    }
    // The early saves are waited for before the folder goes out of scope.
    Recorder.WaitForSaves();
}

// The game hands the tick's state beside a frame that does not hold it:
// pre-roll, run and tail come out as from frames holding it.
TEST(ZvkDemoRecorderTest, AStateHandedBesideItsFrameIsRecordedAsTheFramesOwn)
{
    FZvkDemoRecorder Whole;
    FZvkDemoRecorder Beside;
    // Gives both recorders the same frame, but blanks the player state for Beside and passes the
    // real one as a second argument. Unlike Feed it takes the first index, so the numbering runs
    // on from pre-roll to run to tail.
    const auto FeedBoth = [&](int32_t First, int32_t Count, int32_t RunState) {
        for (int32_t Index = First; Index < First + Count; ++Index)
        {
            const FZvkDemoFrame Frame = ZvkTestDemoFrame(Index, RunState, RunState == 0 ? -1.0 : 0.0);
            Whole.RecordFrame(Frame);
            FZvkDemoFrame Stateless = Frame;
            Stateless.PlayerState = zvk_player_state{};
            Beside.RecordFrame(Stateless, Frame.PlayerState);
        }
    };
    for (FZvkDemoRecorder* Recorder : {&Whole, &Beside})
        Recorder->Configure(8);
    FeedBoth(0, 30, 0);
    for (FZvkDemoRecorder* Recorder : {&Whole, &Beside})
        Recorder->Begin(CourseMeta());
    FeedBoth(30, 40, 1);
    for (FZvkDemoRecorder* Recorder : {&Whole, &Beside})
        ASSERT_TRUE(Recorder->MarkFinished(0.32, true, true, false));
    // Exactly the 500 tail frames that complete both attempts, numbered 70 to 569.
    FeedBoth(70, 500, 1);
    FZvkDemoArchive FromWhole;
    FZvkDemoArchive FromBeside;
    ASSERT_TRUE(Whole.PopCompletedArchive(FromWhole));
    ASSERT_TRUE(Beside.PopCompletedArchive(FromBeside));
    EXPECT_EQ(FromBeside.FrameOffsets, FromWhole.FrameOffsets);
    EXPECT_TRUE(FromBeside.FrameData == FromWhole.FrameData) << "the same frames, byte for byte";
    FZvkDemoFrame Last;
    ASSERT_TRUE(FromBeside.DecodeFrame(FromBeside.FrameCount() - 1, Last));
    // The recorder, not the blanked frame, has to supply the state in the tail as well.
    EXPECT_EQ(Last.PlayerState.origin[0], ZvkTestDemoFrame(569).PlayerState.origin[0]);

    // The next attempt's pre-roll holds the tail's frames as they came in.
    for (FZvkDemoRecorder* Recorder : {&Whole, &Beside})
        Recorder->Begin(CourseMeta());
    FZvkDemoFrame First;
    FZvkDemoFrame FirstWhole;
    ASSERT_TRUE(Beside.InProgress().DecodeFrame(0, First));
    ASSERT_TRUE(Whole.InProgress().DecodeFrame(0, FirstWhole));
    EXPECT_EQ(First.PlayerState.origin[0], FirstWhole.PlayerState.origin[0]);
    EXPECT_EQ(Beside.InProgress().FrameCount(), Whole.InProgress().FrameCount());
}
