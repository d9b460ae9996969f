/*
 * Feeds one recorded player state through ZvkDemoFigureSample at a world scale of 2 and checks the
 * motion sample that comes back. The state is filled once and only its flags change between
 * passes, so position, velocity and angles must come out the same whichever flag is set.
 */
#include "DemoPlayback/ZvkDemoFigure.h"

#include <gtest/gtest.h>

TEST(ZvkDemoFigure, SampleTurnsTheFrameIntoEngineAxes)
{
    FZvkDemoFigureState State;
    State.Position[0] = 10.0f;
    State.Position[1] = 20.0f;
    State.Position[2] = -5.0f;
    State.Velocity[0] = 300.0f;
    State.Velocity[1] = -40.0f;
    State.Velocity[2] = 270.0f;
    State.Pitch = 12.0f;
    State.Yaw = 80.0f;
    State.bCrouched = true;
    // Each row pairs a flag value with the states it must give; the last one, 0, must leave all
    // three off.
    const struct
    {
        int32_t Flags;
        bool bGrounded;
        bool bJumped;
        bool bSurfing;
    } Rows[] = {{1, true, false, false}, {0x10000, false, true, false}, {4, false, false, true}, {0, false, false, false}};
    for (const auto& Row : Rows)
    {
        State.Flags = Row.Flags;
        const FZvkFigureMotionSample Sample = ZvkDemoFigureSample(State, 2.0f);
        // (x, -y, z) times the world scale; yaw and pitch negated.
        EXPECT_EQ(Sample.Position, hv::Vector3(20.0, -40.0, -10.0));
        // Velocity is mapped like position: a y of -40 turns to 40 and doubles to 80.
        EXPECT_EQ(Sample.Velocity, hv::Vector3(600.0, 80.0, 540.0));
        EXPECT_EQ(Sample.Yaw, -80.0f);
        EXPECT_EQ(Sample.ViewPitch, -12.0f);
        EXPECT_EQ(Sample.bHasFlags, 1);
        EXPECT_EQ(Sample.bExactGround, 1) << "a recorded simulation's own ground";
        EXPECT_EQ(Sample.bCrouched, 1);
        EXPECT_EQ(Sample.bGrounded != 0, Row.bGrounded) << Row.Flags;
        EXPECT_EQ(Sample.bJumped != 0, Row.bJumped) << Row.Flags;
        EXPECT_EQ(Sample.bSurfing != 0, Row.bSurfing) << Row.Flags;
        EXPECT_FALSE(Sample.Action.bActive);
    }
}
