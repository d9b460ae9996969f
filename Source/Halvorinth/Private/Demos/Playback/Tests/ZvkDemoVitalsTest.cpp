/*
 * Checks that what a racer saw comes back out of a demo: the readout, the weapon look, the Force
 * Jump and the direction of a shot's impact. The first test goes from live vitals through
 * ZvkStoreDemoVitals, the encoded frame and the decoder back to a HUD state. The look rules are
 * then tried alone, and UpdateFigureState is checked to apply readout, look and Force Jump
 * together on a one-frame archive. The shot normals are pure geometry and need no archive.
 */
#include "Game/Demos/Playback/ZvkDemoShotNormal.h"
#include "Game/Demos/Playback/ZvkDemoWeaponLook.h"
#include "Game/Demos/Public/ZvkDemoPlayer.h"
#include "Game/Demos/Store/ZvkDemoHudVitals.h"

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"

#include <gtest/gtest.h>

namespace
{
// One frame whose readout and Force Jump a test sets, archived alone.
FZvkDemoPlayer PlayerWith(const FZvkDemoFrame& Frame, bool bQ3Weapons)
{
    FZvkDemoPlayer Player;
    Player.Archive = ZvkTestDemoArchive(1, 0, 0, 0);
    Player.Archive.Meta.bQ3Weapons = bQ3Weapons;
    // The generated frame has to go from both the data and the offsets, so that the payload
    // appended below becomes frame 0. The archive's Meta stays.
    Player.Archive.FrameData.clear();
    Player.Archive.FrameOffsets.clear();
    std::vector<uint8_t> Payload;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a player.
    EXPECT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
    Player.Archive.AppendPayload(Payload);
    return Player;
}
}

// What the racer's readout showed comes back from the archived frame.
TEST(ZvkDemoVitals, TheReadoutGoesThroughTheFrameAndBack)
{
    struct FRow
    {
        const char* Name;
        int32_t Weapon;
        int32_t GunIndex;
        int32_t Ammo;
        bool bMapVitals;
        int32_t Health;
        int32_t Armor;
    } Rows[] = {
        {"a rocket launcher with 7 rockets", 1, 0, 7, false, 0, 0},
        {"the fourth catalogue gun with 30 rounds", 0, 3, 30, false, 0, 0},
        {"nothing held on a course with health and armour", -1, 0, 0, true, 75, 20},
        {"the BFG", 5, 0, 40, false, 0, 0},
    };
    for (const FRow& Row : Rows)
    {
        FZvkDemoVitals Live;
        Live.MovementWeapon = Row.Weapon;
        Live.GunIndex = Row.GunIndex;
        Live.Ammo = Row.Ammo;
        Live.bHasMapVitals = Row.bMapVitals;
        Live.Health = Row.Health;
        Live.Armor = Row.Armor;
        FZvkDemoFrame Frame = ZvkTestDemoFrame(0);
        Frame.Hud.bValid = true;
        // Keys and checkpoints are put on the frame directly, before the vitals are stored. The
        // checks for 9 (1 | 8) and 0b101 below therefore also show that storing the vitals leaves
        // them alone.
        Frame.Hud.MoveKeys = 1 | 8;
        Frame.Hud.CheckpointCount = 2;
        Frame.Hud.CheckpointMask = 0b101;
        ZvkStoreDemoVitals(Live, Frame.Hud);
        std::vector<uint8_t> Payload;
        ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload)) << Row.Name;
        FZvkDemoFrame Read;
        ASSERT_TRUE(ZvkDecodeDemoFrame(Payload, Read)) << Row.Name;
        const FZvkHudState Shown = ZvkDemoVitals(Read.Hud);
        EXPECT_TRUE(Shown.bValid) << Row.Name;
        EXPECT_EQ(Shown.MovementWeapon, Row.Weapon) << Row.Name;
        EXPECT_EQ(Shown.GunIndex, Row.GunIndex) << Row.Name;
        EXPECT_EQ(Shown.Ammo, Row.Ammo) << Row.Name;
        EXPECT_EQ(Shown.bHasMapVitals, Row.bMapVitals) << Row.Name;
        EXPECT_EQ(Shown.Health, Row.Health) << Row.Name;
        EXPECT_EQ(Shown.Armor, Row.Armor) << Row.Name;
        EXPECT_EQ(Shown.MoveKeys, 9) << Row.Name;
        EXPECT_EQ(Shown.CheckpointCount, 2) << Row.Name;
        EXPECT_EQ(Shown.CheckpointsHitMask, 0b101u) << Row.Name;
    }
}

// The demo plays in the weapon look it was recorded in; the arsenal-only
// build always shows the Quake III weapons and follows the profile's look.
TEST(ZvkDemoVitals, TheDemosWeaponLookDecidesTheOverrideAndTheReadout)
{
    struct FRow
    {
        bool bArsenalOnly;
        bool bQ3Weapons;
        int32_t Override;
        // An override of 0 or 1 forces the recorded look, and -1 leaves the choice to the profile.
        // The third row is the special one: recorded without Quake III weapons, but still shown
        // with them in the arsenal-only build.
        bool bQ3Look;
    } Rows[] = {{false, false, 0, false}, {false, true, 1, true}, {true, false, -1, true}, {true, true, -1, true}};
    for (const FRow& Row : Rows)
    {
        EXPECT_EQ(ZvkDemoQ3LookOverride(Row.bArsenalOnly, Row.bQ3Weapons), Row.Override) << Row.bArsenalOnly << Row.bQ3Weapons;
        // Weapon 0 stands for a catalogue gun and 1 for a movement weapon, so each row tries both
        // sides of the clearing rule.
        for (const int32_t Weapon : {0, 1})
        {
            FZvkHudState Vitals;
            Vitals.MovementWeapon = Weapon;
            Vitals.Ammo = 30;
            Vitals.AmmoCapacity = 30;
            Vitals.ReloadRemainingMs = 400;
            ZvkApplyDemoWeaponLook(Vitals, Row.bArsenalOnly, Row.bQ3Weapons);
            EXPECT_TRUE(Vitals.bValid);
            EXPECT_TRUE(Vitals.bHasQ3Look);
            EXPECT_EQ(Vitals.bQ3Look, Row.bQ3Look) << Row.bArsenalOnly << Row.bQ3Weapons;
            // Only a Quake III racer's catalogue gun loses its rounds: it has none.
            const bool bCleared = Row.bQ3Look && Weapon == 0;
            EXPECT_EQ(Vitals.Ammo, bCleared ? 0 : 30) << Row.bArsenalOnly << Row.bQ3Weapons << Weapon;
            // The cleared capacity is 1, not 0, unlike the rounds and the reload time.
            EXPECT_EQ(Vitals.AmmoCapacity, bCleared ? 1 : 30);
            EXPECT_EQ(Vitals.ReloadRemainingMs, bCleared ? 0 : 400);
        }
    }
}

TEST(ZvkDemoVitals, TheFigureStateCarriesTheReadoutAndTheForceJump)
{
    FZvkDemoFrame Frame = ZvkTestDemoFrame(4);
    Frame.Hud.bValid = true;
    Frame.Hud.HeldWeapon = 2;
    Frame.Hud.Ammo = 50;
    Frame.Hud.MoveKeys = 4;
    zvk_forcejump_state& Force = Frame.PlayerState.forcejump;
    // The values differ from one another, so two fields swapped on the way to the figure would
    // fail the checks.
    Force.kind = 5;
    Force.power = 80;
    Force.flags = 8;
    Force.move_time = 120;
    Force.move = 3;
    // The word must arrive whole: its 250 lies above the low 16 bits, so a copy cut to 16 bits
    // would lose it.
    Force.anim = (250u << 16) | (2u << 8) | 1u;
    for (const bool bQ3Weapons : {false, true})
    {
        FZvkDemoPlayer Player = PlayerWith(Frame, bQ3Weapons);
        ASSERT_TRUE(Player.UpdateFigureState());
        const FZvkHudState& Vitals = Player.FigureState.Vitals;
        EXPECT_TRUE(Vitals.bValid);
        EXPECT_EQ(Vitals.MovementWeapon, 2);
        EXPECT_EQ(Vitals.Ammo, 50) << "a movement weapon keeps its ammunition in either look";
        EXPECT_EQ(Vitals.MoveKeys, 4);
        EXPECT_TRUE(Vitals.bHasQ3Look);
        // The recording's look decides, except in an arsenal-only build, where it is Quake III in
        // both passes of the loop.
        EXPECT_EQ(Vitals.bQ3Look, bQ3Weapons || ZvkQuakeArsenalOnly());
        const FZvkRacerForceJump& Jump = Player.FigureState.ForceJump;
        EXPECT_EQ(Jump.Kind, 5);
        EXPECT_EQ(Jump.Charge, 80);
        EXPECT_EQ(Jump.MoveFlags, 8);
        EXPECT_EQ(Jump.MoveElapsedMs, 120);
        EXPECT_EQ(Jump.Move, 3);
        EXPECT_EQ(Jump.JumpWord, (250u << 16) | (2u << 8) | 1u);
    }
    // Clears the values set above, so that Kind has to come out as 0.
    Frame.PlayerState.forcejump = {};
    FZvkDemoPlayer Plain = PlayerWith(Frame, false);
    ASSERT_TRUE(Plain.UpdateFigureState());
    EXPECT_EQ(Plain.FigureState.ForceJump.Kind, 0) << "no Force Jump recorded, none shown";
}

// Worked by hand on a shot ending at the library point (0, 5, 0), engine (0, -5, 0).
TEST(ZvkDemoShots, TheNormalPointsBackToTheMuzzleWithoutASurface)
{
    FZvkDemoShot Shot;
    Shot.End[1] = 5.0f;
    Shot.bHit = true;
    struct FRow
    {
        const char* Name;
        hv::Vector3 Muzzle;
        hv::Vector3 Normal;
    } Rows[] = {
        {"muzzle 50 above", {0.0, -5.0, 50.0}, {0.0, 0.0, 1.0}},
        {"muzzle 30 along x and 40 along y", {30.0, 35.0, 0.0}, {0.6, 0.8, 0.0}},
        {"muzzle at the end", {0.0, -5.0, 0.0}, {0.0, 0.0, 1.0}},
        {"muzzle below", {0.0, -5.0, -2.0}, {0.0, 0.0, -1.0}},
    };
    for (const FRow& Row : Rows)
    {
        // The normal is the muzzle minus the end, divided by its length. In the second row that is
        // (30, 40, 0) / 50 = (0.6, 0.8, 0). With the muzzle at the end the length is 0 and there
        // is no direction, so straight up is expected instead. The null first argument means there
        // is no surface to ask.
        const hv::Vector3 Normal = ZvkDemoShotNormal(nullptr, Row.Muzzle, Shot, 1.0);
        EXPECT_NEAR(Normal.X, Row.Normal.X, 1e-9) << Row.Name;
        EXPECT_NEAR(Normal.Y, Row.Normal.Y, 1e-9) << Row.Name;
        EXPECT_NEAR(Normal.Z, Row.Normal.Z, 1e-9) << Row.Name;
    }
    // At twice the scale the end lies at (0, -10, 0).
    const hv::Vector3 Scaled = ZvkDemoShotNormal(nullptr, {0.0, -10.0, 7.0}, Shot, 2.0);
    // The muzzle is 7 straight above the scaled end, which gives 1. With the scale left out the
    // end would be at (0, -5, 0) and Z would come to about 0.81.
    EXPECT_NEAR(Scaled.Z, 1.0, 1e-9);
}
