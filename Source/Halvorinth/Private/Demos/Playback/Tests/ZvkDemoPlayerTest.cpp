/*
 * Checks the demo player as plain arithmetic on synthetic archives, without a running game. The
 * tests write Time, Rate, bPaused or single frames directly, call the player or one of the free
 * functions beside it, and compare with numbers worked out beforehand. Frames lie 8 ms apart, so
 * frame i stands at i x 0.008 s and an archive of N frames lasts (N - 1) x 0.008 s; the expected
 * clock stops, blends and marks follow from that.
 */
#include "Game/Demos/Public/ZvkDemoPlayer.h"

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The test archives put frame i at (i, 2i, 3): positions read off directly.
FZvkDemoPlayer PlayerOf(int32_t Frames)
{
    FZvkDemoPlayer Player;
    // Frame 0 comes on top of the frames asked for, hence the minus one: PlayerOf(11) holds frames
    // 0 to 10 and lasts 0.08 s.
    Player.Archive = ZvkTestDemoArchive(1, 0, Frames - 1, 0);
    return Player;
}
}

// Worked by hand: a step of dt with the shown rate s easing toward r
// moves the clock by r dt + (s - r) 0.18 (1 - e^(-dt / 0.18)) and leaves
// the shown rate at r + (s - r) e^(-dt / 0.18).
TEST(ZvkDemoPlayerClock, TheShownRateEasesTowardTheChosenRateAndTheClockIntegratesIt)
{
    struct FCase
    {
        float Rate;
        float Step;
        double Time;
        double ShownRate;
    };
    // 4x for 0.18 s: 0.72 - 0.54 (1 - 1/e); a 1 s stall counts as 0.25 s.
    const FCase Cases[] = {
        {4.0f, 0.18f, 0.3786548982, 2.8963616765},
        {0.25f, 1.0f, 0.1638374518, 0.4370141566},
        {1.0f, 0.1f, 0.1, 1.0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoPlayer Player = PlayerOf(1000);
        Player.Rate = Case.Rate;
        // A fresh player shows rate 1, which is the s of the formula above. In the last row r
        // equals s, so nothing eases and the clock moves by just the step.
        Player.AdvanceClock(Case.Step, 1.0);
        EXPECT_NEAR(Player.Time, Case.Time, 1e-6) << Case.Rate;
        EXPECT_NEAR(Player.ShownRate, Case.ShownRate, 1e-6) << Case.Rate;
    }
}

TEST(ZvkDemoPlayerClock, ManySmallStepsReachTheSameTimeAsOneExactStep)
{
    FZvkDemoPlayer Stepped = PlayerOf(1000);
    Stepped.Rate = 4.0f;
    // Eighteen steps of 0.01 s cover the 0.18 s of the first case above. They reach the same time
    // only because each step goes on from the shown rate the step before left behind.
    for (int Frame = 0; Frame < 18; ++Frame)
        Stepped.AdvanceClock(0.01f, 1.0);
    EXPECT_NEAR(Stepped.Time, 0.3786548982, 1e-5) << "no jump when the rate changes";
    FZvkDemoPlayer AtEnd = PlayerOf(11);
    AtEnd.Rate = 4.0f;
    AtEnd.AdvanceClock(0.25f, 1.0);
    EXPECT_DOUBLE_EQ(AtEnd.Time, 0.08) << "the clock stops at the duration of ten 8 ms frames";
}

TEST(ZvkDemoPlayerFigure, TheFigureBlendsBetweenFramesAndSnapsAcrossTeleportsAndJumps)
{
    FZvkDemoPlayer Player = PlayerOf(20);
    Player.Time = 0.062;
    ASSERT_TRUE(Player.UpdateFigureState());
    // 0.062 s is frame 7.75: x = 7.75, y = 15.5.
    EXPECT_NEAR(Player.FigureState.Position[0], 7.75f, 1e-4);
    EXPECT_NEAR(Player.FigureState.Position[1], 15.5f, 1e-4);
    EXPECT_NEAR(Player.FigureState.ShotSequence, 7.75, 1e-9);

    struct FCase
    {
        const char* Why;
        uint32_t Flags;
        float JumpX;
    };
    // Time 0.004 lies half way between the two frames, so a blend would give x 7.5 for the
    // teleport and 519 for the jump. Far keeps frame 7's y of 14, which makes the second case
    // exactly 1,024 units apart.
    for (const FCase& Case : {FCase{"teleport", ZVK_PMF_TELEPORTED, 8.0f}, FCase{"1,024 units apart", 0u, 7.0f + 1024.0f}})
    {
        FZvkDemoPlayer Snapping;
        Snapping.Archive = ZvkTestDemoArchive(2, 0, 0, 0);
        FZvkDemoFrame Far = ZvkTestDemoFrame(8);
        Far.PlayerState.origin[0] = Case.JumpX;
        Far.PlayerState.origin[1] = 14.0f;
        Far.PlayerState.pm_flags = Case.Flags;
        FZvkDemoArchive Two;
        Two.Meta = Snapping.Archive.Meta;
        std::vector<uint8_t> Payload;
        ASSERT_TRUE(ZvkEncodeDemoFrame(ZvkTestDemoFrame(7), Payload));
        Two.AppendPayload(Payload);
        ASSERT_TRUE(ZvkEncodeDemoFrame(Far, Payload));
        Two.AppendPayload(Payload);
        Snapping.Archive = Two;
        Snapping.Time = 0.004;
        ASSERT_TRUE(Snapping.UpdateFigureState()) << Case.Why;
        EXPECT_FLOAT_EQ(Snapping.FigureState.Position[0], 7.0f) << Case.Why;
    }
}

TEST(ZvkDemoPlayerRates, TheLadderStepsAndStopsAtItsEnds)
{
    struct FCase
    {
        float From;
        int32_t Direction;
        float To;
    };
    // A rate between two rungs goes to the next rung in the given direction: 1.1 down is 1.0, not
    // 0.75. Direction 0 changes nothing.
    const FCase Cases[] = {{4.0f, 1, 4.0f}, {0.25f, -1, 0.25f}, {1.1f, -1, 1.0f}, {1.1f, 1, 1.5f}, {1.0f, 1, 1.5f}, {1.0f, -1, 0.75f}, {0.1f, 1, 0.25f},
                           {1.5f, 0, 1.5f}};
    for (const FCase& Case : Cases)
        EXPECT_FLOAT_EQ(ZvkStepDemoRate(Case.From, Case.Direction), Case.To) << Case.From << " " << Case.Direction;
}

TEST(ZvkDemoPlayerMarks, EachNewCheckpointBitMarksItsFrameTime)
{
    FZvkDemoArchive Archive = ZvkTestDemoArchive(3, 2, 8, 2);
    FZvkDemoArchive Marked;
    Marked.Meta = Archive.Meta;
    std::vector<uint8_t> Payload;
    // Bits 0 at frame 4, 1 and 2 at frame 6; frame 12 is after the finish frame 10.
    const uint64_t Masks[] = {0, 0, 0, 0, 1, 1, 7, 7, 7, 7, 7, 7, 15};
    for (int32_t Index = 0; Index < Archive.FrameCount(); ++Index)
    {
        FZvkDemoFrame Frame;
        ASSERT_TRUE(Archive.DecodeFrame(Index, Frame));
        Frame.Hud.CheckpointMask = Masks[Index];
        ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
        Marked.AppendPayload(Payload);
    }
    const std::vector<double> Marks = ZvkCollectCheckpointMarks(Marked);
    // One mark for each bit, not for each frame: the two bits of frame 6 give 6 x 0.008 = 0.048
    // twice, and bit 3 at frame 12 gives none.
    ASSERT_EQ(Marks.size(), 3u);
    EXPECT_DOUBLE_EQ(Marks[0], 0.032);
    EXPECT_DOUBLE_EQ(Marks[1], 0.048);
    EXPECT_DOUBLE_EQ(Marks[2], 0.048);
}

TEST(ZvkDemoPlayerText, TheHudLineShowsStateTimeDurationAndShownRate)
{
    FZvkDemoPlayer Player = PlayerOf(501);
    Player.Time = 1.25;
    // The line must show this eased rate; Rate itself is left at its default.
    Player.ShownRate = 0.5f;
    EXPECT_EQ(ZvkDemoHudText(Player), "PLAYBACK  1.2 / 4.0 s  ·  0.5x  ·  ESC controls");
    Player.bPaused = true;
    EXPECT_EQ(ZvkDemoHudText(Player).substr(0, 8), "PAUSED  ");
    // A frame rate set for an export empties the line, even while paused.
    Player.Export.Fps = 60;
    EXPECT_EQ(ZvkDemoHudText(Player), "");
}
