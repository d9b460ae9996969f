/*
 * Tests the recorder's snapshots, which let a recording go back to an earlier point, and the
 * cutting of frames off its end. A snapshot is a node that holds the frames since the one before
 * it and points to that older node, so a chain shares its frames. Every frame fed carries its tick
 * as origin x, and the tests compare the ticks left in the recording with the range expected.
 * Configure must come first, which SetUp does; most tests then start from 10 pre-roll and 20 run
 * frames.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkDemoRecorder.h"

#include <gtest/gtest.h>

namespace
{
// A recorder on 8 ms ticks whose every frame's origin x is its tick, so a
// frame tells where in the recording it came from.
class FZvkDemoSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override { Recorder.Configure(8); }

    // Numbers the frames on across calls, so no two frames of a test share an origin x.
    void Feed(int32_t Count, int32_t RunState)
    {
        for (int32_t Index = 0; Index < Count; ++Index, ++NextTick)
            Recorder.RecordFrame(ZvkTestDemoFrame(NextTick, RunState, RunState == 0 ? -1.0 : 0.0));
    }

    // 10 frames before the start, then the run's first 20.
    void StartAttempt()
    {
        Feed(10, 0);
        Recorder.Begin(ZvkTestDemoArchive(1).Meta);
        Feed(20, 1);
    }

    // A frame that fails to decode gives -1, which is no tick, so the comparison fails at that
    // place in the list.
    static std::vector<float> Ticks(const FZvkDemoArchive& Archive)
    {
        std::vector<float> Out;
        FZvkDemoFrame Frame;
        for (int32_t Index = 0; Index < Archive.FrameCount(); ++Index)
            Out.push_back(Archive.DecodeFrame(Index, Frame) ? Frame.PlayerState.origin[0] : -1.0f);
        return Out;
    }

    // Both ends are included: Range(0, 29) is 30 ticks.
    static std::vector<float> Range(int32_t First, int32_t Last)
    {
        std::vector<float> Out;
        for (int32_t Tick = First; Tick <= Last; ++Tick)
            Out.push_back(static_cast<float>(Tick));
        return Out;
    }

    // The pre-roll as the next attempt starts with it.
    std::vector<float> PreRollTicks()
    {
        // Begin starts a new attempt on the recorder under test, so call this only once the old
        // attempt is no longer needed.
        Recorder.Begin(ZvkTestDemoArchive(2).Meta);
        return Ticks(Recorder.InProgress().ToArchive());
    }

    FZvkDemoRecorder Recorder;
    // Restoring or cutting does not set this back: frames fed afterwards go on from the highest
    // tick so far.
    int32_t NextTick = 0;
};
}

TEST_F(FZvkDemoSnapshotTest, SavePointsShareWhatWasRecordedBeforeThem)
{
    StartAttempt();
    const FZvkDemoSnapshot First = Recorder.TakeSnapshot();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Recorder.TakeSnapshot(), First) << "no frame in between: the same node";
    EXPECT_EQ(First->ChainFrameCount, 30);
    EXPECT_EQ(First->Older, nullptr);

    Feed(5, 1);
    const FZvkDemoSnapshot Second = Recorder.TakeSnapshot();
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->Older, First);
    EXPECT_EQ(Second->FrameOffsets.size(), 5u) << "only the frames since the first";
    EXPECT_EQ(Second->FrameOffsets.front(), 0) << "offsets start at the node's own bytes";
    EXPECT_EQ(Second->ChainFrameCount, 35);
    // The frame bytes plus 4 bytes for each of the 35 offsets. The first 30 frames count once,
    // though both snapshots reach them.
    EXPECT_EQ(Recorder.SnapshotBytes(), static_cast<int64_t>(Recorder.InProgress().Frames.DataLength()) + 4 * 35);

    FZvkDemoArchive Joined;
    // The second node's offsets start at 0 again, so joining has to shift them by the bytes of the
    // older node to match the recording.
    ZvkJoinDemoSnapshot(*Second, Joined.FrameData, Joined.FrameOffsets);
    const FZvkDemoArchive Recorded = Recorder.InProgress().ToArchive();
    EXPECT_EQ(Joined.FrameData, Recorded.FrameData);
    EXPECT_EQ(Joined.FrameOffsets, Recorded.FrameOffsets);
}

TEST_F(FZvkDemoSnapshotTest, ASnapshotsBytesAreGivenBackWhenTheLastHolderLetsGo)
{
    StartAttempt();
    // A second holder beside the recorder, so Clear alone cannot free the node.
    FZvkDemoSnapshot Kept = Recorder.TakeSnapshot();
    EXPECT_GT(Recorder.SnapshotBytes(), 0);
    Recorder.Clear();
    EXPECT_GT(Recorder.SnapshotBytes(), 0) << "the save point still holds it";
    Kept.reset();
    EXPECT_EQ(Recorder.SnapshotBytes(), 0);
}

TEST_F(FZvkDemoSnapshotTest, RestoringContinuesTheDemoAsSegmentedWithANewId)
{
    StartAttempt();
    const std::string FirstId = Recorder.InProgress().Meta.Id;
    const FZvkDemoSnapshot Point = Recorder.TakeSnapshot();
    // These 40 frames come after the save point, so the restore must throw them away and leave
    // ticks 0 to 29.
    Feed(40, 1);
    ASSERT_TRUE(Recorder.RestoreFromSnapshot(Point));
    EXPECT_TRUE(Recorder.IsRecording());
    EXPECT_TRUE(Recorder.InProgress().Meta.bSegmented);
    EXPECT_NE(Recorder.InProgress().Meta.Id, FirstId);
    EXPECT_TRUE(ZvkIsDemoId(Recorder.InProgress().Meta.Id));
    EXPECT_EQ(Recorder.InProgress().Meta.StartFrame, 10);
    EXPECT_EQ(Ticks(Recorder.InProgress().ToArchive()), Range(0, 29));
    Feed(3, 1);
    const FZvkDemoSnapshot Next = Recorder.TakeSnapshot();
    ASSERT_NE(Next, nullptr);
    EXPECT_EQ(Next->Older, Point) << "later save points extend the restored chain";
}

TEST_F(FZvkDemoSnapshotTest, ASnapshotBeforeTheStartOnlyRefillsThePreRoll)
{
    Feed(12, 0);
    const FZvkDemoSnapshot Point = Recorder.TakeSnapshot();
    ASSERT_NE(Point, nullptr);
    EXPECT_FALSE(Point->bRecording);
    // Brings the pre-roll to 42 frames, of which the restore keeps just the 12 of the snapshot.
    Feed(30, 0);
    ASSERT_TRUE(Recorder.RestoreFromSnapshot(Point));
    EXPECT_FALSE(Recorder.IsRecording());
    EXPECT_EQ(Recorder.PreRollCount(), 12);
    EXPECT_EQ(PreRollTicks(), Range(0, 11));
}

TEST_F(FZvkDemoSnapshotTest, RefusedSnapshotsAndRestores)
{
    EXPECT_FALSE(Recorder.RestoreFromSnapshot(nullptr));
    StartAttempt();
    const FZvkDemoSnapshot Point = Recorder.TakeSnapshot();
    FZvkDemoRecorder Other;
    Other.Configure(16);
    // The snapshot was taken at 8 ms ticks and this recorder runs at 16.
    EXPECT_FALSE(Other.RestoreFromSnapshot(Point)) << "another tick length";
    EXPECT_FALSE(Other.IsRecording());

    ASSERT_TRUE(Recorder.MarkFinished(0.16, true, false, false));
    EXPECT_EQ(Recorder.TakeSnapshot(), nullptr) << "a finished attempt";
}

TEST_F(FZvkDemoSnapshotTest, AChainOf2048NodesTakesNoMore)
{
    StartAttempt();
    for (int32_t Node = 0; Node < ZvkDemoMaxSnapshotNodes; ++Node)
    {
        ASSERT_NE(Recorder.TakeSnapshot(), nullptr) << Node;
        // Without a new frame TakeSnapshot would return the same node and the chain would not
        // grow. The last pass also leaves one frame unsaved, so the call after the loop needs a
        // node beyond the limit.
        Feed(1, 1);
    }
    EXPECT_EQ(Recorder.TakeSnapshot(), nullptr);
}

TEST_F(FZvkDemoSnapshotTest, RewindingCutsTheRecordingButNeverItsStart)
{
    StartAttempt();
    const FZvkDemoSnapshot Early = Recorder.TakeSnapshot();
    Feed(10, 1);
    const FZvkDemoSnapshot Late = Recorder.TakeSnapshot();
    const FZvkDemoRecordingPosition Before = Recorder.RecordingPosition();
    EXPECT_EQ(Before.FrameCounter, 40);
    EXPECT_TRUE(Before.bCanCut);
    ASSERT_EQ(Late->ChainFrameCount, 40);

    // Leaves 40 - 8 = 32 frames. Late covers 40 and reaches past the cut, while Early covers 30
    // and stays valid, so the next node holds only the two frames after it.
    ASSERT_TRUE(Recorder.DropFrames(8, false));
    EXPECT_EQ(Ticks(Recorder.InProgress().ToArchive()), Range(0, 31));
    EXPECT_EQ(Recorder.RecordingPosition().FrameCounter, 32);
    EXPECT_EQ(Recorder.TakeSnapshot()->Older, Early) << "the node past the cut is let go, the one before it kept";

    // The start frame has index 10, so at least 11 frames must stay. A refused cut changes
    // nothing, as the next check shows.
    EXPECT_FALSE(Recorder.DropFrames(22, false)) << "32 - 22 = 10 would cut at the start frame";
    EXPECT_EQ(Recorder.InProgress().FrameCount(), 32);
    EXPECT_TRUE(Recorder.DropFrames(0, false));
}

TEST_F(FZvkDemoSnapshotTest, RewindingToThePreRollAbandonsTheAttempt)
{
    StartAttempt();
    // Passing true allows a cut to before the start: 30 - 25 = 5 frames remain, and they become
    // the pre-roll.
    ASSERT_TRUE(Recorder.DropFrames(25, true));
    EXPECT_FALSE(Recorder.IsRecording());
    EXPECT_EQ(Recorder.InProgress().FrameCount(), 0);
    EXPECT_EQ(Recorder.RecordingPosition().FrameCounter, 5);
    EXPECT_EQ(PreRollTicks(), Range(0, 4)) << "the attempt's frames before the cut";
}

TEST_F(FZvkDemoSnapshotTest, APositionFromBeforeTheLastConfigureIsOfAnotherGeneration)
{
    StartAttempt();
    const FZvkDemoRecordingPosition Before = Recorder.RecordingPosition();
    Recorder.Configure(8);
    // The same tick length is set again, so it is the call itself that changes the generation, not
    // a new value.
    EXPECT_NE(Recorder.RecordingPosition().Generation, Before.Generation);
    EXPECT_FALSE(Recorder.RecordingPosition().bCanCut);
}
