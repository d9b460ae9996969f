/*
 * Checks the relay poser by feeding it hand-made samples at chosen times and comparing its public
 * state with worked-out values. The first two tests cover the stateless conversion and cadence
 * functions. The others depend on a poser's history: its first sample resets it, and later ones
 * must stay close in time and place to count as continuous. Several thresholds are probed just on
 * either side, so changing a constant in the poser means working out the numbers here again.
 */
#include "FigureBody/ZvkFigurePoseOps.h"
#include "FigurePoser/ZvkRelayPoser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// bHasFlags is set, so the ground state comes from the bGrounded argument; without it the
// conversion would judge the ground by vertical speed.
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
    // Scale 2 halves lengths and speeds: 200 becomes 100, 600 becomes 300 and -30 becomes -15. Yaw
    // 270 wraps to -90 while the velocity points at 90, and the difference of 180 stays as it is
    // because wrapping starts only beyond 180.
    FZvkFigureMotionSample Made = Sample({200.0, 0.0, 0.0}, {0.0, 600.0, -30.0}, true);
    Made.Yaw = 270.0f;
    Made.bJumped = 1;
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
    // The limit is strict and ignores the sign, so falling at exactly 1 already counts as
    // airborne.
    Plain.Velocity = {0.0, 0.0, -1.0};
    EXPECT_FALSE(ZvkDeriveFigureMotion(Plain, 1.0f).bGrounded);

    // Moving along +x on a ramp whose normal leans to -y: sin(0)(0) - cos(0)(-0.7) > 0.
    FZvkFigureMotionSample Surf = Sample({}, {500.0, 0.0, 0.0}, false);
    Surf.bSurfing = 1;
    Surf.SurfNormal = {0.0, -0.7, 0.7};
    EXPECT_EQ(ZvkDeriveFigureMotion(Surf, 1.0f).SurfSide, 1);
    Surf.SurfNormal = {0.0, 0.7, 0.7};
    EXPECT_EQ(ZvkDeriveFigureMotion(Surf, 1.0f).SurfSide, -1);
}

TEST(ZvkRelayPoser, CadenceFollowsItsLimits)
{
    // Walking: speed / 140; running flat out: 1 / 0.64 s; crouched: speed / 90.
    EXPECT_NEAR(ZvkCadenceForSpeed(70.0, 0.0, 0.0, 0.0), 0.5, 1e-12);
    // With Run at 1 the speed quotient drops out entirely, so the 1000 has no effect on the
    // result.
    EXPECT_NEAR(ZvkCadenceForSpeed(1000.0, 1.0, 0.0, 0.0), 1.5625000349245974, 1e-12);
    EXPECT_NEAR(ZvkCadenceForSpeed(45.0, 0.0, 0.0, 1.0), 0.5, 1e-12);
    // Backwards: speed / (0.1875 speed + 60), at most 2.
    EXPECT_NEAR(ZvkCadenceForSpeed(120.0, 0.0, 1.0, 0.0), 120.0 / 82.5, 1e-12);
    // The quotient would be 400 / 135, about 2.96, so this one reaches the cap.
    EXPECT_NEAR(ZvkCadenceForSpeed(400.0, 0.0, 1.0, 0.0), 2.0, 1e-12);
}

TEST(ZvkRelayPoser, GapsJumpsAndTimeGoingBackRestart)
{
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
        // Each case gets a fresh poser that runs up to time 1.0 at x = 300. The far case then
        // moves 461 units in 0.1 s, one more than the 460 allowed; the other two keep the position
        // and break the time rule alone.
        FZvkRelayPoser Poser;
        EXPECT_EQ(Poser.UpdateFromMotion(Sample({}, {300.0, 0.0, 0.0}, true), 0.0, 1.0f), 0.0);
        for (int Step = 1; Step <= 10; ++Step)
            Poser.UpdateFromMotion(Sample({30.0 * Step, 0.0, 0.0}, {300.0, 0.0, 0.0}, true), 0.1 * Step, 1.0f);
        // About 1.56 cycles pass during the run-up second, so the zero phase below can only come
        // from a reset.
        ASSERT_GT(Poser.GaitPhase, 0.5) << Break.What;
        EXPECT_EQ(Poser.UpdateFromMotion(Sample(Break.Position, {300.0, 0.0, 0.0}, true), Break.Time, 1.0f), 0.0) << Break.What;
        EXPECT_EQ(Poser.GaitPhase, 0.0) << Break.What;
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
        // This sample resets the poser into the air and records the fall speed on which the
        // landing delay depends.
        FZvkFigureMotionSample Falling = Sample({}, {0.0, 0.0, -Case.FallSpeed}, false);
        Falling.bHasFlags = Case.bFlags ? 1 : 0;
        Poser.UpdateFromMotion(Falling, 0.0, 1.0f);
        ASSERT_FALSE(Poser.bGrounded) << Case.What;
        FZvkFigureMotionSample Down = Sample({}, {}, true);
        Down.bHasFlags = Case.bFlags ? 1 : 0;
        Down.bExactGround = Case.bExact ? 1 : 0;
        bool bLanded = false;
        double LandedAt = -1.0;
        // Contact begins at 0.1 and is repeated every 5 ms. A delay of 0.095 is reached at step 19
        // and one of 0.15 at step 30, both inside the 40 steps.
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
    // Airborne samples leave LastGroundTime at 0, so the sample times here are also the times
    // since the last contact.
    Poser.UpdateFromMotion(Sample({}, {}, false), 0.05, 1.0f);
    EXPECT_TRUE(Poser.bGrounded) << "0.05 s after the last contact";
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
    auto Moving = [Speed](double Angle) {
        const double Radians = Angle * 3.14159265358979323846 / 180.0;
        return Sample({}, {Speed * std::cos(Radians), Speed * std::sin(Radians), 0.0}, true);
    };
    const struct
    {
        double Angle;
        bool bBackward;
    } Steps[] = {{100.0, false}, {110.0, true}, {100.0, true}, {-100.0, true}, {90.0, false}};
    double Time = 0.0;
    // 100 lies between the limits of 95 and 105 and keeps what came before: forwards at first,
    // backwards after 110. The sign plays no part, so -100 keeps it too, and 90 ends it.
    for (const auto& Step : Steps)
    {
        Poser.UpdateFromMotion(Moving(Step.Angle), Time, 1.0f);
        Time += 0.01;
        EXPECT_EQ(Poser.bBackward, Step.bBackward) << Step.Angle;
    }
    Poser.UpdateFromMotion(Sample({}, {-20.0, 0.0, 0.0}, true), Time, 1.0f);
    EXPECT_FALSE(Poser.bBackward) << "below speed 30 nobody runs backwards";
}

TEST(ZvkRelayPoser, PoseFollowsTheMotionClass)
{
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Sample({}, {}, true), 0.0, 1.0f);
    EXPECT_EQ(Poser.GetMotionClass(), 0);
    EXPECT_TRUE(ZvkFigurePosesEqual(Poser.ComputePose(), ZvkPresetFigurePose(0)));

    FZvkFigureMotionSample Crouched = Sample({}, {}, true);
    Crouched.bCrouched = 1;
    // CrouchWeight rises by 10 x 0.01 = 0.1 per step, so it passes 0.5 and reaches 1 well within
    // the 20 steps.
    for (int Step = 1; Step <= 20; ++Step)
        Poser.UpdateFromMotion(Crouched, 0.01 * Step, 1.0f);
    EXPECT_EQ(Poser.GetMotionClass(), 3);
    EXPECT_TRUE(ZvkFigurePosesEqual(Poser.ComputePose(), ZvkPresetFigurePose(3)));

    FZvkRelayPoser Runner;
    // The position advances 3 units per 0.01 s, in keeping with speed 300. The phase is at about
    // 0.47 after the last step.
    for (int Step = 0; Step <= 30; ++Step)
        Runner.UpdateFromMotion(Sample({3.0 * Step, 0.0, 0.0}, {300.0, 0.0, 0.0}, true), 0.01 * Step, 1.0f);
    ASSERT_EQ(Runner.GetMotionClass(), 1);
    const double Phase = Runner.GaitPhase - std::floor(Runner.GaitPhase);
    const FZvkFigurePose Stride = ZvkPresetFigurePose(1);
    EXPECT_TRUE(ZvkFigurePosesEqual(Runner.ComputePose(), Phase < 0.5 ? Stride : ZvkMirrorFigurePose(Stride)));
}
