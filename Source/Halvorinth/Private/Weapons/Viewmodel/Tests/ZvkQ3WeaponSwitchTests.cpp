/*
 * Drives one weapon switch frame by frame through Step and reads back the slot on display, how far
 * it is lowered and whether a switch is under way. Step returns true in the frame a different slot
 * is first asked for, which is when the sound is due. Each test first steps once with a starting
 * slot, since the first ask is taken at once and without a sound. State carries over from step to
 * step, so the order of calls is part of each case.
 */
#include "Game/Weapons/Viewmodel/ZvkQ3WeaponSwitch.h"

#include <gtest/gtest.h>

// Rocket launcher (2) to plasma gun (3) in 50 ms frames: 0.2 s of lowering
// at 5 a second, then the plasma gun fully lowered rising at 4 a second.
TEST(Q3WeaponSwitch, TheOldWeaponLowersThenTheNewOneRises)
{
    FZvkQ3WeaponSwitch Switch;
    EXPECT_FALSE(Switch.Step(2, false, 0.05)) << "the first weapon is no change";
    EXPECT_EQ(Switch.GetDisplaySlot(), 2);
    EXPECT_EQ(Switch.GetLowered(), 0.0);

    struct FFrame
    {
        bool bSound;
        int32_t Display;
        double Lowered;
        bool bSwitching;
    };
    // Each frame lowers by 5 x 0.05 = 0.25. The fourth reaches 1.0 and swaps the slot in that same
    // frame, so the rise of 4 x 0.05 = 0.2 starts with the fifth. The last row checks that rising
    // stops at 0.
    const FFrame Frames[] = {
        {true, 2, 0.25, true},   {false, 2, 0.5, true},  {false, 2, 0.75, true}, {false, 3, 1.0, false},
        {false, 3, 0.8, false},  {false, 3, 0.6, false}, {false, 3, 0.4, false}, {false, 3, 0.2, false},
        {false, 3, 0.0, false},  {false, 3, 0.0, false},
    };
    int32_t Index = 0;
    for (const FFrame& Expected : Frames)
    {
        EXPECT_EQ(Switch.Step(3, false, 0.05), Expected.bSound) << "frame " << Index;
        EXPECT_EQ(Switch.GetDisplaySlot(), Expected.Display) << "frame " << Index;
        EXPECT_NEAR(Switch.GetLowered(), Expected.Lowered, 1e-9) << "frame " << Index;
        EXPECT_EQ(Switch.IsSwitching(), Expected.bSwitching) << "frame " << Index;
        ++Index;
    }
    EXPECT_EQ(Switch.GetWantedSlot(), 3);
}

TEST(Q3WeaponSwitch, AShotChangesAtOnceAndAskingBackLetsTheWeaponRise)
{
    FZvkQ3WeaponSwitch Switch;
    Switch.Step(2, false, 0.016);
    Switch.Step(3, false, 0.1);
    ASSERT_NEAR(Switch.GetLowered(), 0.5, 1e-9);
    // Asked for the rocket launcher again half way down: no sound-free
    // change, it rises at 4 a second and stays on display.
    EXPECT_TRUE(Switch.Step(2, false, 0.1));
    EXPECT_FALSE(Switch.IsSwitching());
    EXPECT_EQ(Switch.GetDisplaySlot(), 2);
    // 0.5 - 4 x 0.1 = 0.1, with no jump when the direction turns round.
    EXPECT_NEAR(Switch.GetLowered(), 0.1, 1e-9);

    Switch.Step(4, false, 0.05);
    ASSERT_TRUE(Switch.IsSwitching());
    // From 0.1 the step before lowered it to 0.35, still short of the swap; the shot flag skips
    // the rest of the lowering and the whole rise.
    EXPECT_FALSE(Switch.Step(4, true, 0.016)) << "the sound went with the ask, not the shot";
    EXPECT_EQ(Switch.GetDisplaySlot(), 4);
    EXPECT_EQ(Switch.GetLowered(), 0.0);
    EXPECT_FALSE(Switch.IsSwitching());

    Switch.Reset();
    EXPECT_FALSE(Switch.Step(1, false, 0.016)) << "after a reset nothing was asked for before";
    EXPECT_EQ(Switch.GetDisplaySlot(), 1);
}

TEST(Q3WeaponSwitch, TheLowerFractionEasesInAndOut)
{
    struct FCase
    {
        double Dt;
        double Fraction;
    };
    // Lowered 0.25, 0.5 and 0.75 give 3x^2 - 2x^3: 0.15625, 0.5, 0.84375.
    const FCase Cases[] = {{0.05, 0.15625}, {0.05, 0.5}, {0.05, 0.84375}};
    FZvkQ3WeaponSwitch Switch;
    Switch.Step(0, false, 0.016);
    for (const FCase& Case : Cases)
    {
        // The steps add up on one switch, so the cases must run in this order.
        Switch.Step(5, false, Case.Dt);
        EXPECT_NEAR(Switch.GetLowerFraction(), Case.Fraction, 1e-12);
    }
}
