/*
 * Pins the JSON text of the HUD readout from both ends: states are formatted and compared with
 * exact strings, and member text, whether written here or by the formatter, is parsed back into a
 * state. The header "h" decides whether anything is kept, while a bad split costs only itself. The
 * tests share one rocket state as a baseline, so changing its numbers also changes the strings
 * expected in several of them.
 */
#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"

#include <gtest/gtest.h>

namespace
{
// Members is a fragment that starts with its own comma, since it is pasted straight after the
// "type" member. A failed parse is reported with that text but does not stop the test.
FZvkHudState ReadBack(const std::string& Members)
{
    hv::FZvkJson Object;
    EXPECT_TRUE(hv::ZvkParseJson("{\"type\":\"state\"" + Members + "}", Object)) << Members;
    return ZvkParseHudStateFields(Object);
}

FZvkHudState RocketReadout()
{
    FZvkHudState Hud;
    Hud.bValid = true;
    Hud.MovementWeapon = 1;
    Hud.Ammo = 5;
    Hud.WeaponTimerMs = 800;
    // One above 65,536, so it shows the wrap to 16 bits: the header's tenth number comes out as 1.
    Hud.ShotCounter = 65537;
    Hud.CheckpointCount = 3;
    // Bits 0 and 2: the first and third of the three checkpoints are hit, the middle one is not.
    Hud.CheckpointsHitMask = 5;
    Hud.BestMs = ZvkHudBestMs(12.5);
    Hud.MoveKeys = 9;
    return Hud;
}
}

TEST(HudState, WritesTheReadoutMembersInOrder)
{
    // A state that is not valid writes nothing, even with the second argument true.
    EXPECT_EQ(ZvkFormatHudStateFields(FZvkHudState{}, true), "");
    FZvkHudState Hud = RocketReadout();
    EXPECT_EQ(ZvkFormatHudStateFields(Hud, false), R"(,"h":[1,1,0,5,0,800,0,0,0,1,3,5,12500,9],"walk":false)");

    Hud.bWalking = Hud.bHasQ3Look = Hud.bQ3Look = Hud.bHasMapVitals = true;
    Hud.Health = -20;
    Hud.Armor = 50;
    Hud.Grenades = 2;
    Hud.HookBits = 3;
    Hud.SplitNotice.bShown = true;
    Hud.SplitNotice.CheckpointIndex = 2;
    Hud.SplitNotice.Seconds = 7.0625;
    Hud.SplitNotice.bHasComparison[1] = true;
    Hud.SplitNotice.ComparisonMs[1] = -150;
    Hud.SplitNoticeAlpha = 0.5f;
    // 7.0625 s is 7062.5 ms, up to 7063; 0.5 x 255 = 127.5, up to 128.
    EXPECT_EQ(ZvkFormatHudStateFields(Hud, true), R"(,"h":[1,1,0,5,0,800,0,0,0,1,3,5,12500,9],"hv":[1,-20,50,2,3],"walk":true,)"
                                                  R"("q3":true,"cpv":[1,0,2,7063,128,2,0,-150,0])");
    // The vitals need the second argument as well as their flag: the same state written with false
    // has no "hv".
    EXPECT_EQ(ZvkFormatHudStateFields(Hud, false).find("hv"), std::string::npos);
}

TEST(HudState, BestTimesRoundHalvesUp)
{
    // A negative time stays the marker -1 instead of being scaled to -1000.
    EXPECT_EQ(ZvkHudBestMs(-1.0), -1);
    EXPECT_EQ(ZvkHudBestMs(12.5), 12500);
    EXPECT_EQ(ZvkHudBestMs(0.0005), 1);
}

TEST(HudState, ABadHeaderDropsEveryReadoutMember)
{
    // In order: one number short, one too many, weapon 4, a seventh number above the eighth, mask
    // 8 (bit 3) with only three checkpoints, weapon 0 with 5 rounds over a fifth number of 3, and
    // a first number of 2.
    const char* Broken[] = {
        R"(,"h":[1,1,0,5,0,800,0,0,0,1,3,5,12500])",
        R"(,"h":[1,1,0,5,0,800,0,0,0,1,3,5,12500,9,0])",
        R"(,"h":[1,4,0,5,0,800,0,0,0,1,3,5,12500,9])",
        R"(,"h":[1,1,0,5,0,800,10,5,0,1,3,5,12500,9])",
        R"(,"h":[1,1,0,5,0,800,0,0,0,1,3,8,12500,9])",
        R"(,"h":[1,0,0,5,3,800,0,0,0,1,3,5,12500,9])",
        R"(,"h":[2,1,0,5,0,800,0,0,0,1,3,5,12500,9])",
    };
    for (const char* Members : Broken)
    {
        // The "walk" member is well formed, so its loss shows that the header takes the others
        // down with it.
        const FZvkHudState Hud = ReadBack(std::string(Members) + R"(,"walk":true)");
        EXPECT_FALSE(Hud.bValid) << Members;
        EXPECT_FALSE(Hud.bWalking) << Members;
        EXPECT_EQ(Hud.MovementWeapon, -1) << Members;
    }
}

TEST(HudState, ReadsBackWhatWasWrittenAndDropsABadSplitAlone)
{
    FZvkHudState Hud = RocketReadout();
    Hud.CheckpointCount = 40;
    // Checkpoint 35 lies beyond the header's 32 bits: "h" carries count 32 and mask 1, and "hc"
    // carries the full count 40 and the upper mask, bit 35 - 32 = 3, which is 8.
    Hud.CheckpointsHitMask = (uint64_t{1} << 35) | 1u;
    Hud.bAirborne = true;
    Hud.AccelReadout.wish_speed = 320.0f;
    Hud.AccelReadout.wish_heading = 270.0f;
    Hud.AccelReadout.frame_time = 0.008f;
    Hud.AccelReadout.mode = 2;
    Hud.WishAngle = -45.0f;
    Hud.RecordGhostId = "ghost-7";
    Hud.RecordGhostTick = 1500.5;
    const std::string Members = ZvkFormatHudStateFields(Hud, false);
    EXPECT_NE(Members.find(R"("h":[1,1,0,5,0,800,0,0,0,1,32,1,12500,9],"hc":[1,40,8])"), std::string::npos) << Members;
    const FZvkHudState Back = ReadBack(Members);
    // Stops here on a refused header, as the field checks below would then only compare defaults.
    ASSERT_TRUE(Back.bValid);
    EXPECT_EQ(Back.CheckpointCount, 40);
    EXPECT_EQ(Back.CheckpointsHitMask, Hud.CheckpointsHitMask);
    EXPECT_EQ(Back.ShotCounter, 1);
    EXPECT_TRUE(Back.bAirborne);
    // Headings come back as the equal signed angle: 270 - 360 = -90.
    EXPECT_FLOAT_EQ(Back.AccelReadout.wish_heading, -90.0f);
    EXPECT_FLOAT_EQ(Back.AccelReadout.frame_time, 0.008f);
    EXPECT_EQ(Back.AccelReadout.mode, 2);
    EXPECT_FLOAT_EQ(Back.WishAngle, -45.0f);
    EXPECT_EQ(Back.RecordGhostId, "ghost-7");
    EXPECT_EQ(Back.RecordGhostTick, 1500.5);

    // Checkpoint 1 was not hit: the split goes, the rest stays.
    const FZvkHudState Split =
        ReadBack(R"(,"h":[1,1,0,5,0,800,0,0,0,1,3,5,12500,9],"cpv":[1,0,1,7235,128,0,0,0,0],"g":[1,0,1,0.008,1,0,0,0,0,0,0,0,0])");
    EXPECT_TRUE(Split.bValid);
    EXPECT_FALSE(Split.SplitNotice.bShown);
    EXPECT_TRUE(Split.bAirborne);
}

// Without a movement weapon the readout carries the gun's: its rounds,
// magazine and readout opacity (x 255, halves up), its reloads; no model
// leaves no weapon; with the Quake III weapons firing in its place, the
// refire time left (at least 1 while fire is held) and no reloads.
TEST(HudState, WithoutAMovementWeaponTheGunFillsTheReadout)
{
    struct FCase
    {
        const char* What;
        FZvkHudGunSource Gun;
        int32_t MovementWeapon, Ammo, Capacity, Alpha, TimerMs, ReloadLeftMs, ReloadTotalMs;
    };
    // The first row's refire time of 40 is ignored because its reload is shown instead; 0.001 x
    // 255 = 0.255 rounds to 0, and a refire time of -3 is raised to 1.
    const FCase Cases[] = {
        {"a catalogue gun reloading", {true, 17, 30, 0.5f, 300, 1500, 40, false, true}, 0, 17, 30, 128, 0, 300, 1500},
        {"a fresh readout", {true, 30, 30, 1.0f, 0, 0, 0, false, false}, 0, 30, 30, 255, 0, 0, 0},
        {"a faded readout", {true, 30, 30, 0.001f, 0, 0, 0, false, false}, 0, 30, 30, 0, 0, 0, 0},
        {"no gun model", {false, 0, 0, 0.0f, 0, 0, 0, false, false}, -1, 0, 0, 0, 0, 0, 0},
        {"Quake III weapons firing", {true, 5, 10, 1.0f, 300, 1500, 90, true, true}, 0, 5, 10, 255, 90, 0, 0},
        {"Quake III weapons ready to fire", {true, 5, 10, 1.0f, 0, 0, -3, true, true}, 0, 5, 10, 255, 1, 0, 0},
        {"Quake III weapons, fire let go", {true, 5, 10, 1.0f, 0, 0, 90, true, false}, 0, 5, 10, 255, 0, 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkHudState Hud;
        // Starts at 0, so the -1 expected without a gun model has to come from the fill.
        Hud.MovementWeapon = 0;
        ZvkFillHudGun(Hud, Case.Gun);
        EXPECT_EQ(Hud.MovementWeapon, Case.MovementWeapon) << Case.What;
        EXPECT_EQ(Hud.Ammo, Case.Ammo) << Case.What;
        EXPECT_EQ(Hud.AmmoCapacity, Case.Capacity) << Case.What;
        EXPECT_EQ(Hud.GunReadoutAlpha, Case.Alpha) << Case.What;
        EXPECT_EQ(Hud.WeaponTimerMs, Case.TimerMs) << Case.What;
        EXPECT_EQ(Hud.ReloadRemainingMs, Case.ReloadLeftMs) << Case.What;
        EXPECT_EQ(Hud.ReloadLengthMs, Case.ReloadTotalMs) << Case.What;
    }
}
