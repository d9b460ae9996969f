/*
 * Hands five successive frames of movement marks to ZvkTakeOwnFigureMotion and checks the ground,
 * surf and jump fields it fills in. The marks and the last jump count live on from row to row, so
 * the order of the rows matters: each count is judged against the one before it.
 */
#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Game/Figures/Public/ZvkOwnFigure.h"
#include "Game/Pawn/Public/ZvkPawn.h"

#include <gtest/gtest.h>

// Frame by frame, what the ticks between frames left: the marks of every
// tick count, not only the last tick's state.
TEST(ZvkOwnFigureMotion, TheTicksSinceTheLastFrameGiveGroundSurfAndJumps)
{
    struct FFrame
    {
        const char* What;
        uint8_t JumpCount;
        bool bGroundedNow;
        bool bGroundedSince;
        bool bSurfingNow;
        bool bSurfedSince;
        bool bGrounded;
        bool bSurfing;
        bool bJumped;
    };
    const FFrame Frames[] = {
        {"the first frame: a count seen, no jump", 3, true, true, false, false, true, false, false},
        {"the count moved: a jump, the takeoff tick on the ground", 4, false, true, false, false, true, false, true},
        {"airborne all frame", 4, false, false, false, false, false, false, false},
        {"a surf touched between frames", 4, false, false, false, true, false, true, false},
        {"the count wraps round", 0, false, false, false, false, false, false, true},
    };
    FZvkMotionFlags Marks;
    // No uint8_t count can be -1, so it stands for nothing seen yet and the first count of 3 is no
    // jump. After that a change in either direction is one: 3 to 4, and 4 to 0.
    int32_t LastJumpCount = -1;
    Marks.JumpCount = 255;
    for (const FFrame& Frame : Frames)
    {
        Marks.JumpCount = Frame.JumpCount;
        Marks.bGrounded = Frame.bGroundedNow;
        Marks.bGroundedSinceRead = Frame.bGroundedSince;
        Marks.bSurfing = Frame.bSurfingNow;
        Marks.bSurfedSinceRead = Frame.bSurfedSince;
        FZvkFigureMotionSample Sample;
        ZvkTakeOwnFigureMotion(Sample, Marks, LastJumpCount);
        EXPECT_EQ(Sample.bGrounded != 0, Frame.bGrounded) << Frame.What;
        EXPECT_EQ(Sample.bSurfing != 0, Frame.bSurfing) << Frame.What;
        EXPECT_EQ(Sample.bJumped != 0, Frame.bJumped) << Frame.What;
        EXPECT_EQ(LastJumpCount, Frame.JumpCount) << Frame.What;
        // Were the marks left set, the same touch would be reported again in the next frame.
        EXPECT_FALSE(Marks.bGroundedSinceRead) << Frame.What << ": read, so cleared";
        EXPECT_FALSE(Marks.bSurfedSinceRead) << Frame.What;
    }
}
