/*
 * Checks the built-in viewmodel's motion from the shot to the final placement. A shot writes kick
 * and flash into the state, the per-frame advance lets the timers run down, and the view's turning
 * feeds the sway. The motion is then read from that state, and placing turns a motion into a
 * transform. Each test fills the state by hand, so each stage is checked apart from the others.
 */
#include "Game/Weapons/Viewmodel/ZvkBuiltinViewmodel.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelState.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ViewmodelState, AMovementWeaponShotKicksByItsKind)
{
    // Kind, kick and flash time. Kinds 0 and 12 share the 0.38 kick; kind 2 has both the weakest
    // kick and the shortest flash.
    const std::tuple<int32_t, float, float> Cases[] = {{1, 1.0f, 0.065f}, {5, 1.0f, 0.065f}, {2, 0.32f, 0.045f}, {3, 0.8f, 0.065f}, {0, 0.38f, 0.065f}, {12, 0.38f, 0.065f}};
    for (const auto& [Kind, Kick, Flash] : Cases)
    {
        FZvkViewmodelState State;
        ZvkKickViewmodel(State, Kind);
        EXPECT_FLOAT_EQ(State.Kick, Kick) << Kind;
        EXPECT_FLOAT_EQ(State.FlashTimeLeft, Flash) << Kind;
        EXPECT_EQ(State.LastFiredKind, Kind);
        EXPECT_TRUE(State.bFired);
    }
}

TEST(ViewmodelState, ALongFrameMovesTheTimersByAFiftiethOfASecondOnly)
{
    FZvkViewmodelState State;
    State.Kick = 1.0f;
    State.SideKick = 0.00005f;
    State.FlashTimeLeft = 0.065f;
    State.RaiseTimer = 0.18f;
    // The 0.2 s frame counts as 0.05 s, so a hitch cannot skip a whole flash: 0.065 - 0.05 leaves
    // 0.015. The kick loses the share q of itself, 1 - 0.55 = 0.45.
    ZvkAdvanceViewmodel(State, 0.2f, 11.0f);
    // q = 11 x 0.05 = 0.55; a side kick whose square is below 1e-8 stops.
    EXPECT_FLOAT_EQ(State.Kick, 0.45f);
    EXPECT_EQ(State.SideKick, 0.0f);
    EXPECT_FLOAT_EQ(State.FlashTimeLeft, 0.015f);
    EXPECT_FLOAT_EQ(State.RaiseTimer, 0.13f);
    EXPECT_FLOAT_EQ(State.BobPhase, 0.05f);
    // A shot this frame keeps its flash; no recovery rate stops the kick.
    State.bFired = true;
    ZvkAdvanceViewmodel(State, 0.01f, 0.0f);
    EXPECT_FLOAT_EQ(State.FlashTimeLeft, 0.015f);
    EXPECT_EQ(State.Kick, 0.0f);
}

TEST(ViewmodelState, TheSwayEasesTowardTheCamerasTurnRate)
{
    struct FCase
    {
        double FromYaw, ToYaw, ToPitch;
        float Dt;
        double Yaw, Pitch;
    };
    // The turn rate in degrees a second times 0.002 gives the target, held within 0.6; each step
    // covers 10 x Dt of the way to it.
    const FCase Cases[] = {
        // 10 degrees in 0.05 s: 200 x 0.002 = 0.4, eased by 10 x 0.05 = 0.5.
        {0, 10, 0, 0.05f, 0.2, 0},
        // Across the wrap: 20 degrees, 0.8 clamped to 0.6, eased to 0.3.
        {170, -170, 0, 0.05f, 0.3, 0},
        // Pitch 2 degrees in 0.05 s: 0.08, eased to 0.04.
        {0, 0, 2, 0.05f, 0, 0.04},
        // No time: no rate, and a target that close is taken at once.
        {0, 30, 0, 0.0f, 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkViewmodelState State;
        State.PreviousViewRotation = {0, Case.FromYaw, 0};
        ZvkFollowViewTurn(State, {Case.ToPitch, Case.ToYaw, 0}, Case.Dt);
        EXPECT_NEAR(State.ViewMotion.X, Case.Yaw, 1e-6) << Case.ToYaw;
        EXPECT_NEAR(State.ViewMotion.Y, Case.Pitch, 1e-6) << Case.ToPitch;
        // The new rotation is stored as given, even when no time passed, so the next frame
        // measures its turn from here.
        EXPECT_EQ(State.PreviousViewRotation, (hv::Rotator{Case.ToPitch, Case.ToYaw, 0}));
    }
}

TEST(ViewmodelState, TheBobGrowsWithSpeedOnTheGround)
{
    EXPECT_NEAR(ZvkViewmodelBobAmplitude(350.0, true, false), 0.06, 1e-6);
    // The growth is not proportional: nearly three times the speed gives twice the bob.
    EXPECT_NEAR(ZvkViewmodelBobAmplitude(1000.0, true, false), 0.12, 1e-7);
    EXPECT_NEAR(ZvkViewmodelBobAmplitude(350.0, false, false), 0.035, 1e-7);
    // The last flag overrides both speed and ground and gives exactly 0.
    EXPECT_EQ(ZvkViewmodelBobAmplitude(350.0, true, true), 0.0f);
}

TEST(ViewmodelState, TheReloadRaisesLowersAndBumpsTheWeapon)
{
    struct FCase
    {
        float Left, Total;
        double Weight, Insert;
    };
    // f is the share of the reload still left, so it runs from 1 down to 0. Insert is a narrow
    // bell around f = 0.38: at 0.9 the distance is 0.52. With more left than the total the weight
    // is 0 while the bell still uses the raw 1.2, a distance of 0.82. Nothing left or a total of 0
    // gives 0 for both, which also avoids the division.
    const FCase Cases[] = {
        // f 0.9: (75 - 25) x 0.01.
        {900, 1000, 0.5, std::exp(-816.32654 * 0.52 * 0.52)},
        {500, 1000, 1.0, std::exp(-816.32654 * 0.12 * 0.12)},
        {380, 1000, 1.0, 1.0},
        // f 0.1: h = 0.1, g = (75 - 25) x 0.01.
        {100, 1000, 0.5, std::exp(-816.32654 * 0.28 * 0.28)},
        {1200, 1000, 0.0, std::exp(-816.32654 * 0.82 * 0.82)},
        {0, 1000, 0.0, 0.0},
        {100, 0, 0.0, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkReloadTerms Terms = ZvkViewmodelReloadTerms(Case.Left, Case.Total);
        EXPECT_NEAR(Terms.Weight, Case.Weight, 2e-6) << Case.Left;
        EXPECT_NEAR(Terms.Insert, Case.Insert, 2e-6) << Case.Left;
    }
}

TEST(ViewmodelState, TheMotionCarriesTheStateIntoThePose)
{
    FZvkViewmodelState State;
    State.Kick = 0.5f;
    State.SideKick = -0.25f;
    State.RaiseTimer = 0.18f;
    State.BobPhase = 0.0f;
    State.ViewMotion = {0.3, -0.1};
    const FZvkViewmodelMotion Motion = ZvkBuiltinViewmodelMotion(State, 1.8f, 3.0f, {0.5f, 0.25f}, 0.06f);
    EXPECT_EQ(Motion.Kick, 0.5f);
    EXPECT_EQ(Motion.KickPitch, 1.8f);
    EXPECT_EQ(Motion.KickBack, 3.0f);
    EXPECT_EQ(Motion.KickRoll, -0.25f);
    EXPECT_EQ(Motion.Tilt, 0.5f);
    EXPECT_EQ(Motion.TiltJolt, 0.25f);
    // 0.18 squared is 0.0324; times 123.45678 is 4.
    EXPECT_NEAR(Motion.Dip, 4.0, 1e-5);
    EXPECT_EQ(Motion.Sway, (hv::Vector2{0.3, -0.1}));
    // At phase 0 the sideways part is 0 and the upward part takes the full amplitude of 0.06
    // passed in.
    EXPECT_NEAR(Motion.BobSide, 0.0, 1e-9);
    EXPECT_NEAR(Motion.BobUp, 0.06, 1e-7);
}

TEST(ViewmodelState, TheWeaponPositionIsAddedAfterThePose)
{
    FZvkViewmodelMotion Tilted;
    Tilted.Tilt = 1.0f;
    // Plasma gun: offset (18, 11, -15); a tilt of 1 moves it by (-2, -1, 3.5).
    const hv::Transform Placed = ZvkPlaceViewmodel(2, Tilted, {1, -2, 4});
    // Offset, tilt and position simply add up: 18 - 2 + 1 = 17, 11 - 1 - 2 = 8 and -15 + 3.5 + 4 =
    // -7.5. The tilt does not turn or scale the position.
    EXPECT_NEAR(Placed.Location.X, 17.0, 1e-9);
    EXPECT_NEAR(Placed.Location.Y, 8.0, 1e-9);
    EXPECT_NEAR(Placed.Location.Z, -7.5, 1e-9);
}
