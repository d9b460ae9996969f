/*
 * Feeds the bob hand-made frames of velocity and flags and checks the cycle, landing dip and
 * landing clock it derives. State carries over from one update to the next, so the order of frames
 * within a test matters.
 */
#include "Game/Weapons/Viewmodel/ZvkFollowedRacerBob.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t Ground = FZvkFollowedRacerBob::OnGroundFlag;
constexpr uint32_t Crouched = FZvkFollowedRacerBob::CrouchedFlag;

// Frames of 16 ms: two bob steps each.
void Frames(FZvkFollowedRacerBob& Bob, const char* Id, const hv::Vector3& Velocity, uint32_t Flags, int32_t Count)
{
    for (int32_t i = 0; i < Count; ++i)
        Bob.Update(Id, Velocity, Flags, 0.016);
}
}

TEST(FollowedRacerBob, RunningAdvancesTheCycleThreeOrFourAStepAndStandingStillStopsIt)
{
    FZvkFollowedRacerBob Bob;
    Frames(Bob, "ben", {300.0, 400.0, 0.0}, Ground, 10);
    EXPECT_EQ(Bob.GetBob().Cycle, 60) << "20 steps of 3";
    EXPECT_DOUBLE_EQ(Bob.GetBob().Speed, 500.0);
    Frames(Bob, "ben", {300.0, 400.0, 0.0}, Ground | Crouched, 5);
    EXPECT_EQ(Bob.GetBob().Cycle, 100) << "10 crouched steps of 4";
    Frames(Bob, "ben", {300.0, 400.0, 0.0}, 0, 5);
    EXPECT_EQ(Bob.GetBob().Cycle, 100) << "the cycle holds in the air";
    Frames(Bob, "ben", {3.0, 0.0, 0.0}, Ground, 1);
    EXPECT_EQ(Bob.GetBob().Cycle, 0) << "below 5 units a second";
    // The cycle starts from the 0 just reached: 45 frames are 90 steps of 3, 270 in all, which
    // wraps to 14.
    Frames(Bob, "ben", {320.0, 0.0, 0.0}, Ground, 45);
    EXPECT_EQ(Bob.GetBob().Cycle, 270 - 256) << "the cycle wraps at 256";
}

TEST(FollowedRacerBob, LandingDipsByHowHardTheFallWas)
{
    // Impact = (vertical speed)^2 x 0.0001, doubled crouched; the dip is -6
    // above 60, -4 above 40, -2 above 7, none at 7 or below.
    struct FCase
    {
        double VerticalSpeed;
        uint32_t LandingFlags;
        double Deflection;
        bool bLanded;
    };
    // Impacts in order: 64, 49, 25, 9, 6.25 and, crouched, 36 x 2 = 72. The last row would reach
    // 64, but its airborne flag keeps it from counting as a landing.
    for (const FCase& Case : {FCase{-800.0, Ground, -6.0, true}, FCase{-700.0, Ground, -4.0, true}, FCase{-500.0, Ground, -2.0, true},
                              FCase{-300.0, Ground, -2.0, true}, FCase{-250.0, Ground, 0.0, false}, FCase{-600.0, Ground | Crouched, -6.0, true},
                              FCase{-800.0, Ground | FZvkFollowedRacerBob::AirborneFlag, 0.0, false}})
    {
        // A fresh bob starts with its landing a second back, so a case without one reads 1 + 4 x
        // 0.016 = 1.064.
        FZvkFollowedRacerBob Bob;
        // The fall speed must come from these airborne frames, as the landing frame itself has
        // zero velocity.
        Frames(Bob, "ann", {0.0, 0.0, Case.VerticalSpeed}, 0, 3);
        Frames(Bob, "ann", {0.0, 0.0, 0.0}, Case.LandingFlags, 1);
        const FZvkQ3BobInput Landed = Bob.GetBob();
        EXPECT_DOUBLE_EQ(Landed.LandingDeflection, Case.Deflection) << Case.VerticalSpeed;
        // The landing step restarts the clock; the frame's second step adds 8 ms.
        EXPECT_NEAR(Landed.SinceLanding, Case.bLanded ? 0.008 : 1.064, 1e-9) << Case.VerticalSpeed;
    }
}

TEST(FollowedRacerBob, AnotherRacerStartsOverAndLongFramesCountAsAFifthOfASecond)
{
    FZvkFollowedRacerBob Bob;
    // Gives ann a hard landing, impact 81, and a running cycle, so anything carried over to ben
    // would show.
    Frames(Bob, "ann", {0.0, 0.0, -900.0}, 0, 2);
    Frames(Bob, "ann", {400.0, 0.0, 0.0}, Ground, 2);
    ASSERT_LT(Bob.GetBob().SinceLanding, 0.5);

    Bob.Update("ben", {400.0, 0.0, 0.0}, Ground, 5.0);
    EXPECT_EQ(Bob.GetBob().Cycle, 75) << "25 steps of 3 in 0.2 s";
    EXPECT_NEAR(Bob.GetBob().SinceLanding, 1.2, 1e-9) << "the new racer's landing lies a second back";
    EXPECT_DOUBLE_EQ(Bob.GetBob().LandingDeflection, 0.0);
}
