#include "Game/Weapons/Guns/ZvkQ3GunRefire.h"
#include "Game/Weapons/Guns/ZvkQ3MachinegunSpread.h"
#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"
#include "Game/Weapons/Public/Tests/ZvkStockQuakeWeapons.h"
#include "Game/Weapons/Public/Tests/ZvkTestWallWorld.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using FWorld = FZvkTestWorld;

// A wall whose face stands at library x = 1000.
FWorld MakeWall()
{
    return ZvkTestWallWorld(1000.0f, 1016.0f, 200000.0f);
}

struct FReport
{
    int32_t Gun;
    hv::Vector3 Point;
    bool bHit;
};

// The pawn in the Quake III look: world scale 2, eye at the origin looking
// along +x, fire held.
class FQuakeHost final : public IZvkWeaponsHost
{
public:
    double GetWorldScale() const override { return 2.0; }
    std::optional<FZvkWeaponsView> GetView() const override { return FZvkWeaponsView{}; }
    const zvk_world* GetCollisionWorld() const override { return World; }
    const zvk_course* GetLoadedCourse() const override { return Course; }
    std::string GetProfileGunId() const override { return GunId; }
    FZvkGunInputs GetGunInputs() const override { return Inputs; }
    bool IsGunSelected() const override { return bGunSelected; }
    void SetGunSelected(bool bSelected) override { bGunSelected = bSelected; }
    bool MayPlayEventSounds() const override { return true; }
    bool CanHearOwnRockets() const override { return true; }
    float GetSoundVolume() const override { return 1.0f; }
    void PlaySound(const std::string&, float, float, const hv::Vector3*) override {}
    bool HasQuakeRuntime() const override { return bRuntime; }
    bool PlayQuakeSound(const std::string& Path, float, const hv::Vector3*) override
    {
        Heard.push_back(Path);
        return true;
    }
    std::optional<FZvkQuakeAim> GetQuakeAim() const override { return FZvkQuakeAim{{}, {}}; }
    void ReportGunImpact(int32_t Gun, const hv::Vector3& Point, bool bHit) override { Reports.push_back({Gun, Point, bHit}); }
    hv::Actor* GetEffectsOwner() const override { return Owner; }
    hv::SceneComponent* GetViewCamera() const override { return Camera; }
    FZvkWeaponViewFrame GetViewFrame() const override { return Frame; }

    std::string GunId = "rifle_auto";
    bool bGunSelected = true;
    hv::Actor* Owner = nullptr;
    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkGunInputs Inputs{true, true, false, false};
    const zvk_world* World = nullptr;
    const zvk_course* Course = nullptr;
    bool bRuntime = true;
    std::vector<std::string> Heard;
    std::vector<FReport> Reports;
};

int32_t ShotsOver(FZvkQ3GunRefire& Refire, int32_t StepMs, int32_t Steps, bool bMachinegun)
{
    int32_t Shots = 0;
    for (int32_t i = 0; i < Steps; ++i)
        Shots += Refire.Step(StepMs, true, bMachinegun) ? 1 : 0;
    return Shots;
}
}

TEST(QuakeGunRefire, HeldMachinegunFiresOnceEvery100MillisecondsWhateverTheStep)
{
    // After k shots and n steps of d ms the countdown is 100 k - n d; the
    // (k+1)th shot leaves at the first step that starts below 1 (with 8 ms
    // steps the second at step 14, when 100 - 13 x 8 = -4).
    struct FCase
    {
        int32_t StepMs;
        int32_t Steps;
        int32_t Shots;
    };
    for (const FCase& Case : {FCase{8, 125, 10}, FCase{8, 250, 20}, FCase{10, 100, 10}, FCase{25, 40, 10}, FCase{8, 14, 2}, FCase{8, 13, 1}})
    {
        FZvkQ3GunRefire Refire;
        EXPECT_EQ(ShotsOver(Refire, Case.StepMs, Case.Steps, true), Case.Shots) << Case.StepMs << " ms x " << Case.Steps;
    }
}

TEST(QuakeGunRefire, GauntletSwingsEvery400MillisecondsAndCountsNoShot)
{
    FZvkQ3GunRefire Refire;
    EXPECT_FALSE(Refire.Step(8, true, false));
    EXPECT_EQ(Refire.GetCountdownMs(), 392);
    EXPECT_EQ(ShotsOver(Refire, 8, 49, false), 0);
    EXPECT_EQ(Refire.GetCountdownMs(), 0);
    // Run out: the swing starts over.
    EXPECT_FALSE(Refire.Step(8, true, false));
    EXPECT_EQ(Refire.GetCountdownMs(), 392);
}

TEST(QuakeGunRefire, IdleTimeBuildsNoBurstOfShots)
{
    FZvkQ3GunRefire Refire;
    for (int32_t i = 0; i < 100; ++i)
        EXPECT_FALSE(Refire.Step(8, false, true));
    // Spent by more than a step, it starts over at 0: it never sinks below two steps.
    EXPECT_GE(Refire.GetCountdownMs(), -16);
    EXPECT_TRUE(Refire.Step(8, true, true));
    EXPECT_FALSE(Refire.Step(8, true, true)) << "one shot, then 100 ms to the next";
    EXPECT_FALSE(Refire.Step(0, true, true)) << "no time passed, nothing fires";
}

TEST(QuakeMachinegunSpread, EndLiesOnTheDiscAtTheFarEnd)
{
    const hv::Vector3 Start{10.0, 20.0, 30.0};
    const hv::Vector3 F{1.0, 0.0, 0.0}, R{0.0, 1.0, 0.0}, U{0.0, 0.0, 1.0};
    struct FCase
    {
        double Angle, UpDraw, RightDraw;
        hv::Vector3 End;
    };
    const double HalfPi = std::numbers::pi / 2.0;
    for (const FCase& Case : {FCase{0.0, 0.7, 1.0, {131082.0, 3220.0, 30.0}}, FCase{HalfPi, -0.5, 1.0, {131082.0, 20.0, -1570.0}},
                              FCase{std::numbers::pi, 1.0, 0.25, {131082.0, -780.0, 30.0}}})
    {
        const hv::Vector3 End = ZvkQ3MachinegunSpreadEnd(Start, F, R, U, Case.Angle, Case.UpDraw, Case.RightDraw);
        EXPECT_NEAR(End.X, Case.End.X, 1e-6);
        EXPECT_NEAR(End.Y, Case.End.Y, 1e-6);
        EXPECT_NEAR(End.Z, Case.End.Z, 1e-6);
    }
}

TEST(QuakeMachinegun, ArsenalGunStepFiresTheMachinegunAndNeverTheGauntlet)
{
    struct FCase
    {
        const char* Gun;
        int32_t Shots;
    };
    for (const FCase& Case : {FCase{"rifle_auto", 10}, FCase{"pistol_9mm", 0}})
    {
        FQuakeHost Host;
        Host.GunId = Case.Gun;
        FZvkGameWeapons Weapons(Host, nullptr, false);
        int32_t Shots = 0;
        for (int32_t i = 0; i < 125; ++i)
            Shots += Weapons.ReloadGun(8) ? 1 : 0;
        EXPECT_EQ(Shots, Case.Shots) << Case.Gun;
        EXPECT_EQ(Weapons.GetGun().GetShotCount(), Case.Shots) << Case.Gun;
        EXPECT_EQ(Weapons.GetGun().TakePendingShots(), Case.Shots) << Case.Gun;
    }
}

TEST(QuakeMachinegun, ClickFiresOnceAndClosedInputsOrForceJumpHoldTheTrigger)
{
    FQuakeHost Host;
    Host.Inputs.bFireHeld = false;
    FZvkGameWeapons Weapons(Host, nullptr, false);
    // Choosing the gun drops a waiting click; the first step chooses it.
    Weapons.GetGun().EnsureGun(Host.GunId);
    Weapons.GetGun().PullTrigger();
    EXPECT_TRUE(Weapons.ReloadGun(8));
    EXPECT_FALSE(Weapons.ReloadGun(200)) << "the click was spent";

    Host.Inputs.bFireHeld = true;
    Host.Inputs.bForceJumpHeld = true;
    EXPECT_FALSE(Weapons.ReloadGun(200));
    Host.Inputs.bForceJumpHeld = false;
    Host.Inputs.bOpen = false;
    Weapons.GetGun().PullTrigger();
    EXPECT_FALSE(Weapons.ReloadGun(200));
    EXPECT_FALSE(Weapons.ReloadGun(8)) << "a click under closed inputs is spent too";
    Host.Inputs.bOpen = true;
    EXPECT_TRUE(Weapons.ReloadGun(8));
}

// A shot camera, noclip or a weapon preview keeps the gun's view away: the
// trigger, held or clicked, fires nothing until it is gone.
TEST(QuakeMachinegun, WhatKeepsTheViewAwayHoldsAHeldOrClickedTrigger)
{
    const FZvkGunViewBlocks Blocks[] = {{true, false, -1}, {false, true, -1}, {false, false, 0}};
    for (const bool bHeld : {true, false})
        for (const FZvkGunViewBlocks& Block : Blocks)
        {
            FQuakeHost Host;
            Host.Inputs.bFireHeld = bHeld;
            FZvkGameWeapons Weapons(Host, nullptr, false);
            Weapons.GetGun().EnsureGun(Host.GunId);
            Host.Frame.bShotCamera = Block.bShotCamera;
            Host.Frame.bNoclip = Block.bNoclip;
            Host.Frame.PreviewKind = Block.PreviewKind;
            const std::string Case = std::string(bHeld ? "held" : "clicked") + " with camera " + std::to_string(Block.bShotCamera) +
                                     ", noclip " + std::to_string(Block.bNoclip) + ", preview " + std::to_string(Block.PreviewKind);
            Weapons.GetGun().PullTrigger();
            EXPECT_FALSE(Weapons.ReloadGun(200)) << Case;
            Host.Frame = FZvkWeaponViewFrame{};
            Weapons.GetGun().PullTrigger();
            EXPECT_TRUE(Weapons.ReloadGun(200)) << Case << ", then open";
        }
}

TEST(QuakeMachinegun, ShotIsTracedToTheWallReportedAndHeard)
{
    const FWorld Wall = MakeWall();
    FQuakeHost Host;
    Host.World = Wall.get();
    FZvkGameWeapons Weapons(Host, nullptr, false);
    Weapons.GetGun().EnsureGun(Host.GunId);
    for (int32_t i = 0; i < 3; ++i)
        Weapons.FireQ3MachinegunEffects();

    ASSERT_EQ(Host.Reports.size(), 3u);
    for (const FReport& Report : Host.Reports)
    {
        // The spread is at most 3200 across 131072 ahead: the wall at
        // x = 1000 is struck within 1000 x 3200 / 131072 of the aim.
        EXPECT_TRUE(Report.bHit);
        EXPECT_NEAR(Report.Point.X, 1000.0, 0.2);
        EXPECT_LE(std::hypot(Report.Point.Y, Report.Point.Z), 1000.0 * 3200.0 * std::sqrt(2.0) / 131072.0 + 0.01);
        EXPECT_EQ(Report.Gun, Weapons.GetGun().GetGunIndex());
    }
    ASSERT_EQ(Host.Heard.size(), 3u);
    for (const std::string& Path : Host.Heard)
        EXPECT_TRUE(Path == "sound/weapons/machinegun/machgf1b.wav" || Path == "sound/weapons/machinegun/machgf2b.wav" ||
                    Path == "sound/weapons/machinegun/machgf3b.wav" || Path == "sound/weapons/machinegun/machgf4b.wav")
            << Path;
}

TEST(QuakeMachinegun, ShotNeedsTheRuntimeAndACourse)
{
    const FWorld Wall = MakeWall();
    FQuakeHost Host;
    FZvkGameWeapons Weapons(Host, nullptr, false);
    Weapons.FireQ3MachinegunEffects();
    Host.World = Wall.get();
    Host.bRuntime = false;
    Weapons.FireQ3MachinegunEffects();
    EXPECT_TRUE(Host.Reports.empty());
    EXPECT_TRUE(Host.Heard.empty());
}

namespace
{
// The pawn's weapons with the Quake III machine gun in first person, drawn
// from a folder of stock weapons.
class FQuakeMachinegunInView : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        Archive.Mount(ZvkStockQuakeWeapons::StockWeapons());
        ASSERT_TRUE(Archive.Runtime);
        Host.World = Wall.get();
        Host.Owner = Owner;
        Host.Camera = Owner->GetRootComponent();
        FZvkWeaponViewFrame& Frame = Host.Frame;
        Frame.bReady = true;
        Frame.GunIndex = ZvkGunIndexFromId(Host.GunId);
        Frame.bHasGunModel = true;
        Frame.bQuakeArsenalWithoutAssets = false;
        Frame.bQuakeLookActive = true;
        Frame.QuakeRuntime = Archive.Runtime.get();
    }

    FQuakeHost Host;
    FWorld Wall = MakeWall();
    FZvkQ3ScriptArchive Archive;
};
}

// Held for 60 commands of 8 ms the machine gun fires at commands 1, 14, 26,
// 39 and 51 (the n-th shot once 8 (c - 1) > 100 (n - 1) - 1): five bullets
// that one long frame shows, each traced and reported.
TEST_F(FQuakeMachinegunInView, EveryBulletOfALongFrameIsTracedAndReported)
{
    FZvkGameWeapons Weapons(Host, nullptr, false);
    Weapons.UpdateView(0.016f);
    ASSERT_TRUE(Weapons.GetView().GetQuakeViewmodel().IsActive());
    int32_t Shots = 0;
    for (int32_t Command = 0; Command < 60; ++Command)
        Shots += Weapons.ReloadGun(8) ? 1 : 0;
    ASSERT_EQ(Shots, 5);
    Weapons.TickEffects(0.48f);
    EXPECT_EQ(Host.Reports.size(), 5u);
    EXPECT_EQ(Host.Heard.size(), 5u);
}

// The BFG in hand is a movement weapon on a course whose own gameplay hands
// out the weapons, and holding fire then fires no machine-gun bullet beside
// it; where the course hands out none, the gun stays in view and fires.
TEST(QuakeMachinegun, TheBfgOfACoursesWeaponsHoldsTheGunsTrigger)
{
    const std::string BfgKeys = "\"quake_entities\" \"1\"\n\"quake_bfg\" \"1\"\n";
    const FZvkTestCourse Armed = ZvkTestCourse(BfgKeys, "{\n\"classname\" \"weapon_bfg\"\n\"origin\" \"0 0 32\"\n}\n");
    const FZvkTestCourse Plain = ZvkTestCourse(BfgKeys);
    ASSERT_TRUE(zvk_gp_gives_weapons(Armed.get()));
    ASSERT_FALSE(zvk_gp_gives_weapons(Plain.get()));
    struct FCase
    {
        const char* What;
        const zvk_course* Course;
        int32_t Weapon;
        int32_t Shots;
    };
    for (const FCase& Case : {FCase{"the BFG of a course handing out weapons", Armed.get(), ZVK_WEAPON_BFG, 0},
                              FCase{"the BFG of a course handing out none", Plain.get(), ZVK_WEAPON_BFG, 10},
                              FCase{"the rocket launcher", Plain.get(), ZVK_WEAPON_ROCKET, 0}})
    {
        FQuakeHost Host;
        Host.Course = Case.Course;
        Host.World = Case.Course->world;
        Host.bGunSelected = false;
        FZvkGameWeapons Weapons(Host, nullptr, false);
        zvk_player_state State{};
        State.weapon_section.state.armed = 1;
        State.weapon_section.state.weapon = Case.Weapon;
        Weapons.HandleWeaponEvents(State);
        int32_t Shots = 0;
        for (int32_t i = 0; i < 125; ++i)
            Shots += Weapons.ReloadGun(8) ? 1 : 0;
        EXPECT_EQ(Shots, Case.Shots) << Case.What;
    }
}

// The gauntlet in view attacks, humming with its flash lit, only while fire
// is held on a trigger that is the player's: not under a closed console or
// a frozen gun pose.
TEST_F(FQuakeMachinegunInView, TheGauntletAttacksOnlyWhileTheTriggerIsThePlayers)
{
    struct FCase
    {
        const char* What;
        bool bOpen;
        int32_t PoseMode;
        bool bAttacks;
    };
    for (const FCase& Case : {FCase{"fire held", true, 0, true}, FCase{"fire held under the console", false, 0, false},
                              FCase{"fire held in a gun pose", true, 1, false}})
    {
        Host.GunId = "pistol_9mm";
        Host.Inputs.bOpen = Case.bOpen;
        Host.Frame.GunIndex = ZvkGunIndexFromId(Host.GunId);
        Host.Frame.bFireHeld = true;
        FZvkGameWeapons Weapons(Host, nullptr, false);
        Weapons.GetGun().EnsureGun(Host.GunId);
        Weapons.GetGun().SetPoseMode(Case.PoseMode);
        for (int32_t Frame = 0; Frame < 3; ++Frame)
            Weapons.UpdateView(0.05f);
        const FZvkQ3Viewmodel& Quake = Weapons.GetView().GetQuakeViewmodel();
        ASSERT_EQ(Quake.GetShownSlot(), 0) << Case.What;
        EXPECT_EQ(Quake.IsGauntletHumming(), Case.bAttacks) << Case.What;
        EXPECT_EQ(Quake.GetFlash()->IsVisible(), Case.bAttacks) << Case.What;
        Weapons.DestroyViewmodels();
    }
}

// Shots waiting while the weapon is put away (here behind the front end)
// are dropped, not fired once it is back.
TEST_F(FQuakeMachinegunInView, ShotsOfAPutAwayWeaponAreDropped)
{
    FZvkGameWeapons Weapons(Host, nullptr, false);
    Weapons.GetGun().EnsureGun(Host.GunId);
    Host.Frame.bFrontEndOpen = true;
    Weapons.UpdateView(0.016f);
    ASSERT_TRUE(Weapons.GetView().GetQuakeViewmodel().IsPutAway());
    Weapons.GetGun().AddPosedShots(3);
    Weapons.TickEffects(0.016f);
    EXPECT_TRUE(Host.Reports.empty());
    Host.Frame.bFrontEndOpen = false;
    Weapons.UpdateView(0.016f);
    Weapons.TickEffects(0.016f);
    EXPECT_TRUE(Host.Reports.empty()) << "nothing waits for the weapon's return";
    Weapons.GetGun().AddPosedShots(1);
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Host.Reports.size(), 1u) << "a shot of the weapon in view";
}
