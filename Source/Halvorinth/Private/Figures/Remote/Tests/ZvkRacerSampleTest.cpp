/*
 * Checks how a racer's state becomes a figure sample, in axes, scale, tilt and flying, and which
 * weapon the figure is given to hold.
 */
#include "Game/Figures/Public/ZvkRacerSample.h"

#include <gtest/gtest.h>

TEST(RacerSample, TurnsCourseAxesIntoEngineAxesAndTiltsOnRamps)
{
    FZvkRacerState State;
    State.Position[0] = 10.0;
    State.Position[1] = 20.0;
    State.Position[2] = -4.0;
    // With 400 below this makes a speed of 500, so the direction is exactly (0.6, 0.8).
    State.Velocity[0] = 300.0;
    State.Velocity[1] = 400.0;
    State.Yaw = 30.0f;
    State.Pitch = -5.0f;
    State.bHasFlags = true;
    State.Flags = 0x0004 | 0x0020 | 0x0001 | 0x10000;
    const FZvkFigureSample Sample = ZvkMakeRacerSample(State, 2.5);
    // Positions and velocities are multiplied by the scale of 2.5, and Y changes sign: 20 becomes
    // -50. Yaw turns over with it, but pitch does not.
    EXPECT_EQ(Sample.Location[0], 25.0);
    EXPECT_EQ(Sample.Location[1], -50.0);
    EXPECT_EQ(Sample.Location[2], -10.0);
    EXPECT_EQ(Sample.Velocity[1], -1000.0);
    EXPECT_EQ(Sample.Yaw, -30.0f);
    EXPECT_EQ(Sample.Pitch, -5.0f);
    EXPECT_TRUE(Sample.bGrounded && Sample.bJumped && Sample.bSurfTilt);
    EXPECT_FALSE(Sample.bCrouched);
    // u = (0.6, 0.8), the ramp on the other side: (-0.8 k, -0.6 k, k).
    EXPECT_NEAR(Sample.TiltNormal[0], -0.8 * 0.70710677, 1e-9);
    EXPECT_NEAR(Sample.TiltNormal[1], -0.6 * 0.70710677, 1e-9);
    // The normal has length 1 and stands at right angles to the engine-side travel direction (0.6,
    // -0.8), leaning 45 degrees to the side.
    EXPECT_NEAR(Sample.TiltNormal[2], 0.70710677, 1e-9);

    // Flying: no velocity and no tilt.
    State.Flags |= 0x0010;
    // The state still holds its velocity and its earlier flags, so the zeros come from the added
    // flag alone.
    const FZvkFigureSample Flying = ZvkMakeRacerSample(State, 1.0);
    EXPECT_EQ(Flying.Velocity[0], 0.0);
    EXPECT_EQ(Flying.TiltNormal[2], 0.0);
}

TEST(RacerSample, HeldWeaponComesFromTheWeaponRecordOrTheReadout)
{
    struct FCase
    {
        const char* Why;
        bool bHasWeapon;
        FZvkWeaponState Weapon;
        int32_t HudWeapon;
        int32_t TimerMs;
        uint32_t Flags;
        FZvkRacerHeldWeapon Expected;
    };
    // A weapon record wins over the readout, even when it names nothing. Flag 0x08 takes the
    // weapon away, while 0x80 keeps its kind but hides it. From the readout, a running timer shows
    // the rocket but not the gun.
    const FCase Cases[] = {
        {"weapon record", true, {1, 0, true}, -1, 0, 0, {1, 0, true}},
        {"weapon record of nothing", true, {-1, 0, true}, 3, 100, 0, {-1, 0, false}},
        {"idle racer", true, {1, 0, true}, -1, 0, 0x08, {-1, 0, false}},
        {"in the menus", true, {2, 0, true}, -1, 0, 0x80, {2, 0, false}},
        {"readout rocket with its timer running", false, {}, 1, 250, 0, {1, 0, true}},
        {"readout gun", false, {}, 0, 250, 0, {0, 0, false}},
        {"readout kind 4 clamps to 3", false, {}, 4, 0, 0, {3, 0, false}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkRacerState State;
        State.bHasWeapon = Case.bHasWeapon;
        State.Weapon = Case.Weapon;
        State.Hud.bValid = true;
        State.Hud.MovementWeapon = Case.HudWeapon;
        State.Hud.WeaponTimerMs = Case.TimerMs;
        // Cases with zero flags run as a state that carries no flags at all.
        State.bHasFlags = Case.Flags != 0;
        State.Flags = Case.Flags;
        const FZvkRacerHeldWeapon Held = ZvkRacerHeldWeapon(State);
        EXPECT_EQ(Held.Kind, Case.Expected.Kind) << Case.Why;
        EXPECT_EQ(Held.Value, Case.Expected.Value) << Case.Why;
        EXPECT_EQ(Held.bShown, Case.Expected.bShown) << Case.Why;
        // The full sample has to agree with the direct call on whether the weapon shows.
        EXPECT_EQ(ZvkMakeRacerSample(State, 1.0).bShowWeapon, Case.Expected.bShown) << Case.Why;
    }
}
