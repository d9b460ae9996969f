/*
 * Feeds hand-made motion samples with rising time stamps into a poser and checks the state it
 * derives: ground contact, direction, jumps, landings, lower body yaw and bank. Each update
 * depends on the ones before it, so most tests first bring the poser into a known state and then
 * change one thing. Positions generally advance in step with the velocity where a figure travels,
 * because a jump in place or time restarts the poser. The last test runs a small simulation and
 * compares the poses stored at take-off and landing with those computed just before the update.
 */
#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// Marks the flags as present, so the grounded argument decides contact instead of the vertical
// speed. Yaw stays at its default and the exact-ground flag is left for the tests that need it.
FZvkFigureMotionSample Sample(const hv::Vector3& Position, const hv::Vector3& Velocity, bool bGrounded)
{
    FZvkFigureMotionSample Made;
    Made.Position = Position;
    Made.Velocity = Velocity;
    Made.bHasFlags = 1;
    Made.bGrounded = bGrounded ? 1 : 0;
    return Made;
}
}

TEST(ZvkRelayPoser, DerivesCoreMotionFromTheSample)
{
    FZvkFigureMotionSample Made = Sample({200.0, 0.0, 0.0}, {0.0, 600.0, -30.0}, true);
    Made.Yaw = 270.0f;
    Made.bJumped = 1;
    // The scale divides lengths and speeds: 200 / 2 = 100, 600 / 2 = 300, -30 / 2 = -15. Angles
    // are unaffected: the yaw of 270 wraps to -90, and motion along +y is 90, which is 90 - (-90)
    // = 180 from the facing.
    const FZvkDerivedFigureMotion Motion = ZvkDeriveFigureMotion(Made, 2.0f);
    EXPECT_EQ(Motion.Position.X, 100.0);
    EXPECT_EQ(Motion.Speed, 300.0);
    EXPECT_EQ(Motion.VerticalSpeed, -15.0);
    EXPECT_EQ(Motion.Yaw, -90.0f);
    EXPECT_NEAR(Motion.MoveDir, 90.0, 1e-12);
    EXPECT_NEAR(Motion.MoveAngle, 180.0, 1e-12);
    EXPECT_FALSE(Motion.bGrounded) << "a jump is never on the ground";

    // Without flags the ground is a vertical speed below 1.
    FZvkFigureMotionSample Plain;
    Plain.Velocity = {0.0, 0.0, 0.5};
    EXPECT_TRUE(ZvkDeriveFigureMotion(Plain, 1.0f).bGrounded);
    // The limit applies in both directions and is exclusive: a speed of exactly 1 downward already
    // counts as airborne.
    Plain.Velocity = {0.0, 0.0, -1.0};
    EXPECT_FALSE(ZvkDeriveFigureMotion(Plain, 1.0f).bGrounded);

    // Moving along +x on a ramp whose normal leans to -y: sin(0)(0) - cos(0)(-0.7) > 0.
    FZvkFigureMotionSample Surf = Sample({}, {500.0, 0.0, 0.0}, false);
    Surf.bSurfing = 1;
    Surf.SurfNormal = {0.0, -0.7, 0.7};
    EXPECT_EQ(ZvkDeriveFigureMotion(Surf, 1.0f).SurfSide, 1);
    // With the normal leaning the other way the same expression gives -0.7, so the side flips.
    Surf.SurfNormal = {0.0, 0.7, 0.7};
    EXPECT_EQ(ZvkDeriveFigureMotion(Surf, 1.0f).SurfSide, -1);
}

TEST(ZvkRelayPoser, CadenceFollowsItsLimits)
{
    // Walking: speed / 140; running flat out: 1 / 0.64 s; crouched: speed / 90.
    EXPECT_NEAR(ZvkCadenceForSpeed(70.0, 0.0, 0.0, 0.0), 0.5, 1e-12);
    // The expected value is slightly above 1 / 0.64 = 1.5625, and the tight tolerance makes those
    // extra digits count.
    EXPECT_NEAR(ZvkCadenceForSpeed(1000.0, 1.0, 0.0, 0.0), 1.5625000349245974, 1e-12);
    EXPECT_NEAR(ZvkCadenceForSpeed(45.0, 0.0, 0.0, 1.0), 0.5, 1e-12);
    // Backwards: speed / (0.1875 speed + 60), at most 2.
    EXPECT_NEAR(ZvkCadenceForSpeed(120.0, 0.0, 1.0, 0.0), 120.0 / 82.5, 1e-12);
    // The formula alone would give 400 / (75 + 60) = 2.96, so this row hits the cap.
    EXPECT_NEAR(ZvkCadenceForSpeed(400.0, 0.0, 1.0, 0.0), 2.0, 1e-12);
}

TEST(ZvkRelayPoser, GapsJumpsAndTimeGoingBackRestart)
{
    // Each break follows a run that reached x = 300 at time 1.0. In the last row 0.1 s allows 2 x
    // 300 x 0.1 + 400 = 460 units, and the figure is 461 away.
    const struct
    {
        const char* What;
        double Time;
        hv::Vector3 Position;
    } Breaks[] = {
        {"0.6 s later", 1.6, {300.0, 0.0, 0.0}},
        {"earlier", 0.9, {300.0, 0.0, 0.0}},
        {"farther than 2 x speed x dt + 400", 1.1, {300.0 + 2.0 * 300.0 * 0.1 + 401.0, 0.0, 0.0}},
    };
    for (const auto& Break : Breaks)
    {
        FZvkRelayPoser Poser;
        // The first update has no earlier sample to compare with, so it returns no bank.
        EXPECT_EQ(Poser.UpdateFromMotion(Sample({}, {300.0, 0.0, 0.0}, true), 0.0, 1.0f), 0.0);
        for (int Step = 1; Step <= 10; ++Step)
            Poser.UpdateFromMotion(Sample({30.0 * Step, 0.0, 0.0}, {300.0, 0.0, 0.0}, true), 0.1 * Step, 1.0f);
        // The phase must be well away from zero first, otherwise the zero after the break would
        // prove nothing.
        ASSERT_GT(Poser.GaitPhase, 0.5) << Break.What;
        EXPECT_EQ(Poser.UpdateFromMotion(Sample(Break.Position, {300.0, 0.0, 0.0}, true), Break.Time, 1.0f), 0.0) << Break.What;
        EXPECT_EQ(Poser.GaitPhase, 0.0) << Break.What;
        // A restart takes over the new time even when it is earlier, so later updates are measured
        // from there.
        EXPECT_EQ(Poser.LastTime, Break.Time) << Break.What;
    }
}

TEST(ZvkRelayPoser, LandingWaitsForSteadyContact)
{
    // The time after first contact at which the figure counts as landed.
    const struct
    {
        const char* What;
        bool bFlags;
        bool bExact;
        double FallSpeed;
        double Delay;
    } Cases[] = {
        {"remote racer", true, false, 300.0, 0.095},
        {"remote racer after a hard fall", true, false, 420.0, 0.0},
        {"own simulation", true, true, 300.0, 0.0},
        {"no flags", false, false, 300.0, 0.15},
    };
    for (const auto& Case : Cases)
    {
        FZvkRelayPoser Poser;
        FZvkFigureMotionSample Falling = Sample({}, {0.0, 0.0, -Case.FallSpeed}, false);
        // Without flags contact comes from the vertical speed: the fall reads as airborne and the
        // zero velocity of the next sample as ground.
        Falling.bHasFlags = Case.bFlags ? 1 : 0;
        Poser.UpdateFromMotion(Falling, 0.0, 1.0f);
        ASSERT_FALSE(Poser.bGrounded) << Case.What;
        FZvkFigureMotionSample Down = Sample({}, {}, true);
        Down.bHasFlags = Case.bFlags ? 1 : 0;
        Down.bExactGround = Case.bExact ? 1 : 0;
        bool bLanded = false;
        double LandedAt = -1.0;
        // Contact is fed every 5 ms for up to 0.2 s, because the wait can only end during an
        // update. The delay found is thus the first step at which the wait is over, such as step
        // 19 for 0.095.
        for (int Step = 0; Step <= 40 && !bLanded; ++Step)
        {
            const double Time = 0.1 + 0.005 * Step;
            Poser.UpdateFromMotion(Down, Time, 1.0f);
            bLanded = Poser.bGrounded;
            LandedAt = Time - 0.1;
        }
        EXPECT_TRUE(bLanded) << Case.What;
        EXPECT_NEAR(LandedAt, Case.Delay, 1e-9) << Case.What;
    }
}

TEST(ZvkRelayPoser, StepsOffALedgeStayGroundedBriefly)
{
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Sample({}, {}, true), 0.0, 1.0f);
    ASSERT_TRUE(Poser.bGrounded);
    Poser.UpdateFromMotion(Sample({}, {}, false), 0.05, 1.0f);
    EXPECT_TRUE(Poser.bGrounded) << "0.05 s after the last contact";
    // The grace time runs from the last real contact at time 0, not from the previous update, so
    // this second airborne sample ends it.
    Poser.UpdateFromMotion(Sample({}, {}, false), 0.06, 1.0f);
    EXPECT_FALSE(Poser.bGrounded) << "0.06 s after it";

    FZvkRelayPoser Rising;
    Rising.UpdateFromMotion(Sample({}, {}, true), 0.0, 1.0f);
    Rising.UpdateFromMotion(Sample({}, {0.0, 0.0, 61.0}, false), 0.01, 1.0f);
    EXPECT_FALSE(Rising.bGrounded) << "rising faster than 60 leaves at once";
}

TEST(ZvkRelayPoser, BackwardsHasHysteresis)
{
    FZvkRelayPoser Poser;
    const double Speed = 200.0;
    // The yaw is left at zero, so the angle of the velocity is also its angle to the facing.
    auto Moving = [Speed](double Angle) {
        const double Radians = Angle * 3.14159265358979323846 / 180.0;
        return Sample({}, {Speed * std::cos(Radians), Speed * std::sin(Radians), 0.0}, true);
    };
    // The order matters: 100 degrees gives forward before the 110 and backward after it. Running
    // backward starts somewhere above 100 and ends only below it, on either side, so a direction
    // near the limit does not make the legs flip.
    const struct
    {
        double Angle;
        bool bBackward;
    } Steps[] = {{100.0, false}, {110.0, true}, {100.0, true}, {-100.0, true}, {90.0, false}};
    double Time = 0.0;
    for (const auto& Step : Steps)
    {
        Poser.UpdateFromMotion(Moving(Step.Angle), Time, 1.0f);
        Time += 0.01;
        EXPECT_EQ(Poser.bBackward, Step.bBackward) << Step.Angle;
    }
    // This moves straight back at 180 degrees, so only the low speed can clear the flag.
    Poser.UpdateFromMotion(Sample({}, {-20.0, 0.0, 0.0}, true), Time, 1.0f);
    EXPECT_FALSE(Poser.bBackward) << "below speed 30 nobody runs backwards";
}

TEST(ZvkRelayPoser, MotionClassFollowsTheWeights)
{
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Sample({}, {}, true), 0.0, 1.0f);
    EXPECT_EQ(Poser.GetMotionClass(), 0);
    // Standing at time 0: the standing preset with its cycle A at phase 0.
    EXPECT_TRUE(ZvkFigurePosesEqual(Poser.ComputePose(), ZvkPresetFigurePose(0)));

    FZvkFigureMotionSample Crouched = Sample({}, {}, true);
    Crouched.bCrouched = 1;
    // The crouch is held for 0.2 s before the class is read, continuing from the standing sample
    // at time 0.
    for (int Step = 1; Step <= 20; ++Step)
        Poser.UpdateFromMotion(Crouched, 0.01 * Step, 1.0f);
    EXPECT_EQ(Poser.GetMotionClass(), 3);

    FZvkRelayPoser Runner;
    for (int Step = 0; Step <= 30; ++Step)
        Runner.UpdateFromMotion(Sample({3.0 * Step, 0.0, 0.0}, {300.0, 0.0, 0.0}, true), 0.01 * Step, 1.0f);
    EXPECT_EQ(Runner.GetMotionClass(), 1);

    FZvkRelayPoser Flyer;
    Flyer.UpdateFromMotion(Sample({}, {0.0, 0.0, -200.0}, false), 0.0, 1.0f);
    // An airborne figure gets its class from the very first update.
    EXPECT_EQ(Flyer.GetMotionClass(), 2);
}

TEST(ZvkRelayPoser, JumpsStartTheirSequence)
{
    // Standing, then a jump at 270 upward.
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Sample({}, {}, true), 0.0, 1.0f);
    FZvkFigureMotionSample Jump = Sample({}, {0.0, 0.0, 270.0}, false);
    Jump.bJumped = 1;
    Poser.UpdateFromMotion(Jump, 0.01, 1.0f);
    EXPECT_TRUE(Poser.bInJump);
    EXPECT_FALSE(Poser.bGrounded) << "the jumped flag leaves at once";
    EXPECT_EQ(Poser.JumpStart, 0.01);
    // An upward speed of 270 already counts as risen, so the peak is taken from the sample and
    // nothing is left to wait for.
    EXPECT_EQ(Poser.JumpPeakSpeed, 270.0);
    EXPECT_FALSE(Poser.bJumpWaitingRise);
    EXPECT_FALSE(Poser.bJumpFromFall);
    EXPECT_EQ(Poser.LeadFoot, 0) << "gait phase 0 leads with the left foot";
    EXPECT_EQ(Poser.AirStart, 0.01);

    // A jump that has not risen yet waits up to 0.12 s for its speed.
    FZvkRelayPoser Waiting;
    Waiting.UpdateFromMotion(Sample({}, {}, true), 0.0, 1.0f);
    FZvkFigureMotionSample Flat = Sample({}, {0.0, 0.0, 20.0}, false);
    Flat.bJumped = 1;
    Waiting.UpdateFromMotion(Flat, 0.01, 1.0f);
    EXPECT_TRUE(Waiting.bJumpWaitingRise);
    EXPECT_EQ(Waiting.JumpPeakSpeed, 270.0);
    // This is 0.09 s after the jump began, still inside the waiting time.
    Waiting.UpdateFromMotion(Flat, 0.1, 1.0f);
    EXPECT_TRUE(Waiting.bJumpWaitingRise);
    FZvkFigureMotionSample Risen = Flat;
    Risen.Velocity.Z = 320.0;
    Waiting.UpdateFromMotion(Risen, 0.11, 1.0f);
    EXPECT_FALSE(Waiting.bJumpWaitingRise);
    // The real speed replaces the assumed 270 because it came 0.1 s after the start, before the
    // wait ran out.
    EXPECT_EQ(Waiting.JumpPeakSpeed, 320.0);
}

TEST(ZvkRelayPoser, LeadFootAlternatesOnlyAfterAFallOrLanding)
{
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Sample({}, {0.0, 0.0, -500.0}, false), 0.0, 1.0f);
    FZvkFigureMotionSample Down = Sample({}, {}, true);
    // Exact ground skips the wait for steady contact, so the landing time is that of this update.
    Down.bExactGround = 1;
    Poser.UpdateFromMotion(Down, 0.1, 1.0f);
    ASSERT_TRUE(Poser.bGrounded);
    ASSERT_EQ(Poser.LandTime, 0.1);
    FZvkFigureMotionSample Jump = Sample({}, {0.0, 0.0, 270.0}, false);
    Jump.bJumped = 1;
    Poser.UpdateFromMotion(Jump, 0.2, 1.0f);
    EXPECT_TRUE(Poser.bJumpFromFall) << "0.1 s after a landing";
    EXPECT_EQ(Poser.LeadFoot, 1) << "the foot after the last one";
    // Fall 500: impact smoothstep(280, 1000, 500).
    const double T = (500.0 - 280.0) / 720.0;
    // T = 220 / 720 = 0.306, which gives an impact of about 0.223. The jump keeps the strength of
    // the fall before it, although its own sample only moves upward.
    EXPECT_NEAR(Poser.JumpImpact, T * T * (3.0 - 2.0 * T), 1e-12);
}

TEST(ZvkRelayPoser, LandingDipFollowsTheFall)
{
    // The dip is 0.35 up to a fall of 270 and then grows with the speed: 230 x 0.0014285714 + 0.35
    // = 0.679 at 500. It reaches 1 at 725 and is capped there. The short hop gets none, despite
    // falling at 500.
    const struct
    {
        const char* What;
        double AirTime;
        double FallSpeed;
        double Dip;
    } Rows[] = {
        {"short hop", 0.2, 500.0, 0.0},
        {"slow fall", 0.5, 250.0, 0.35},
        {"fall at 500", 0.5, 500.0, (500.0 - 270.0) * 0.0014285714 + 0.35},
        {"fall at 725", 0.5, 725.0, 1.0},
        {"fall at 900", 0.5, 900.0, 1.0},
    };
    for (const auto& Row : Rows)
    {
        FZvkRelayPoser Poser;
        Poser.UpdateFromMotion(Sample({}, {}, true), 0.0, 1.0f);
        FZvkFigureMotionSample Off = Sample({}, {}, false);
        // Exact ground makes the figure leave the floor in this update; otherwise the brief hold
        // after the last contact would keep it grounded.
        Off.bExactGround = 1;
        Poser.UpdateFromMotion(Off, 0.01, 1.0f);
        ASSERT_FALSE(Poser.bGrounded) << Row.What;
        // The fall speed appears only in this middle sample. The landing sample has zero velocity,
        // so the poser has to remember the speed from before contact.
        Off.Velocity.Z = -Row.FallSpeed;
        // Splitting the fall also keeps the time between updates at 0.25 s or less, below the 0.6
        // s gap that restarts the poser.
        Poser.UpdateFromMotion(Off, 0.01 + Row.AirTime / 2.0, 1.0f);
        FZvkFigureMotionSample Down = Sample({}, {}, true);
        Down.bExactGround = 1;
        Poser.UpdateFromMotion(Down, 0.01 + Row.AirTime, 1.0f);
        ASSERT_TRUE(Poser.bGrounded) << Row.What;
        EXPECT_NEAR(Poser.DipStrength, Row.Dip, 1e-6) << Row.What;
    }
}

TEST(ZvkRelayPoser, LowerBodyTurnsTowardTheMotionWithinSixty)
{
    // Running at 90 degrees to the facing: the lower body turns, at most 60.
    FZvkRelayPoser Poser;
    double Time = 0.0;
    for (int Step = 0; Step < 100; ++Step, Time += 0.01)
    {
        Poser.UpdateFromMotion(Sample({0.0, 3.0 * Step, 0.0}, {0.0, 300.0, 0.0}, true), Time, 1.0f);
        // Checked at every step, so that an overshoot on the way to the limit would show as well.
        EXPECT_LE(std::abs(Poser.LowerYawOffset), 60.0 + 1e-9);
    }
    EXPECT_NEAR(Poser.LowerYawOffset, 60.0, 1e-6);
    // The facing is 0, so the absolute yaw equals the offset from it.
    EXPECT_NEAR(Poser.LowerYaw, 60.0, 1e-6);
    // Backwards the legs face away from the motion: 170 - 180 = -10.
    FZvkRelayPoser Back;
    Time = 0.0;
    const double Angle = 170.0 * 3.14159265358979323846 / 180.0;
    for (int Step = 0; Step < 200; ++Step, Time += 0.01)
        Back.UpdateFromMotion(Sample({300.0 * std::cos(Angle) * Time, 300.0 * std::sin(Angle) * Time, 0.0},
                                     {300.0 * std::cos(Angle), 300.0 * std::sin(Angle), 0.0}, true),
                              Time, 1.0f);
    // Must hold before the next check: seen as forward motion, 170 degrees would call for a turn
    // to the limit of 60 instead of -10.
    ASSERT_TRUE(Back.bBackward);
    EXPECT_NEAR(Back.LowerYawOffset, -10.0, 1e-4);
}

TEST(ZvkRelayPoser, TurningBanksIntoTheTurn)
{
    // Circling at 400 with the direction turning 90 degrees a second: the
    // bank settles at atan(pi/2 x 400 / 800) = 38.1 degrees, clamped to 6.
    FZvkRelayPoser Poser;
    double Time = 0.0;
    double Bank = 0.0;
    for (int Step = 0; Step < 300; ++Step, Time += 0.01)
    {
        const double Dir = 0.5 * std::numbers::pi * Time;
        // Radius is speed over turning rate, 400 / 1.571 = 254.6, which makes the velocity the
        // exact derivative of the position.
        const double Radius = 400.0 / (0.5 * std::numbers::pi);
        // The update returns the bank, and the value after the last step is the settled one.
        Bank = Poser.UpdateFromMotion(
            Sample({Radius * std::sin(Dir), Radius * (1.0 - std::cos(Dir)), 0.0}, {400.0 * std::cos(Dir), 400.0 * std::sin(Dir), 0.0}, true),
            Time, 1.0f);
    }
    EXPECT_NEAR(Poser.TurnRate, 90.0, 0.5);
    EXPECT_NEAR(Bank, 6.0, 1e-6);
}

TEST(ZvkRelayPoser, JumpAndLandingSnapshotsShowTheStateBeforeTheirUpdate)
{
    // Runs, hops and falls at 125 Hz, so that jumps start mid-stride, in the
    // air after a landing and off a ledge, and landings come hard and soft.
    FZvkRelayPoser Poser;
    hv::Vector3 Position;
    double Vertical = 0.0;
    int32_t JumpSnapshots = 0;
    int32_t LandSnapshots = 0;
    for (int32_t Tick = 0; Tick < 1500; ++Tick)
    {
        const double Time = Tick * 0.008;
        // The periods 97, 211 and 331 share no factor, so hops and ledges keep shifting against
        // each other and against the landings.
        const bool bHop = Tick % 97 == 30 || Tick % 211 == 5;
        const bool bLedge = Tick % 331 == 100;
        bool bGrounded = Position.Z <= 0.0 && Vertical <= 0.0;
        if (bGrounded && (bHop || bLedge))
        {
            // Hops start at 270 to 390, depending on the tick. A ledge gets a slight downward
            // speed, so its sample is airborne without the jumped flag.
            Vertical = bHop ? 270.0 + (Tick % 7) * 20.0 : -1.0;
            bGrounded = false;
        }
        FZvkFigureMotionSample Made = Sample(Position, {320.0 * std::cos(Time), 320.0 * std::sin(Time), Vertical}, bGrounded);
        Made.bJumped = bHop && Vertical > 0.0 ? 1 : 0;
        Made.bExactGround = bGrounded ? 1 : 0;

        // The expected pose must come from a copy taken before the update, since the update
        // overwrites the state that the snapshot is meant to preserve.
        const FZvkRelayPoser Before = Poser;
        const FZvkFigurePose Wanted = Before.ComputeLocomotionPose();
        Poser.UpdateFromMotion(Made, Time, 1.0f);
        // The exact comparison works because the poser stores the time it was given, so equality
        // means that the jump began in this very update.
        if (Poser.JumpStart == Time && Tick > 0)
        {
            ++JumpSnapshots;
            EXPECT_TRUE(ZvkFigurePosesEqual(Poser.JumpFromPose, Wanted)) << "jump at tick " << Tick;
        }
        if (Poser.LandTime == Time)
        {
            ++LandSnapshots;
            EXPECT_TRUE(ZvkFigurePosesEqual(Poser.LandFromPose, Wanted)) << "landing at tick " << Tick;
        }

        // The world moves on only after the poser has seen this tick, so each sample holds
        // matching position and velocity.
        Position.X += 320.0 * std::cos(Time) * 0.008;
        Position.Y += 320.0 * std::sin(Time) * 0.008;
        if (!bGrounded)
        {
            Position.Z += Vertical * 0.008;
            // Gravity of 800 takes 6.4 off the speed each tick, so a hop at 270 rises for about 42
            // ticks.
            Vertical -= 800.0 * 0.008;
            if (Position.Z <= 0.0 && Vertical < 0.0 && !bLedge)
                Position.Z = 0.0;
        }
        if (Position.Z <= 0.0 && Vertical < 0.0)
        {
            Position.Z = 0.0;
            // Clearing the speed at the floor is what lets the next tick count as grounded.
            Vertical = 0.0;
        }
    }
    // The comparisons above run only when an event occurs, so the counts make sure that enough
    // jumps and landings were really checked.
    EXPECT_GT(JumpSnapshots, 10);
    EXPECT_GT(LandSnapshots, 10);
}
