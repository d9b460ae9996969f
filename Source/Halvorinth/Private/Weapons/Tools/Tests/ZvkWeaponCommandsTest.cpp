#include "Game/Weapons/Public/ZvkWeaponCommands.h"
#include "Game/Weapons/Tools/ZvkWeaponStagingCommands.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"
#include "Game/Weapons/Public/ZvkWeaponTools.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkPawnTestFixture.h"

#include "zvk_gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
class ZvkWeaponCommands : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
    }

    std::vector<hv::Actor*> Staged() const
    {
        std::vector<hv::Actor*> Alive;
        if (const UZvkWeaponTools* Tools = ZvkFindWeaponTools(*Pawn))
            for (const hv::Handle<hv::Actor>& Each : Tools->LineupFigures)
                if (hv::Actor* Actor = Each.Get())
                    Alive.push_back(Actor);
        return Alive;
    }

    size_t StagedNamed(const std::string& Prefix) const
    {
        size_t Count = 0;
        for (hv::Actor* Actor : Staged())
            Count += Actor->GetName().rfind(Prefix, 0) == 0 ? 1 : 0;
        return Count;
    }

    std::string LastConsoleLine() const { return Pawn->GetConsoleLines().empty() ? "" : Pawn->GetConsoleLines().back(); }

    // Every movement weapon armed with ammunition.
    void ArmEverything()
    {
        zvk_weapon_state& Weapon = Pawn->Run().EditSim().current.weapon_section.state;
        Weapon.armed = 1;
        Weapon.weapon = ZVK_WEAPON_ROCKET;
        for (int32_t& Ammo : Weapon.ammo)
            Ammo = 5;
    }
};
}

// 90 units ahead of the course's spawn, the player's box stands on the
// floor found below: clear where it stands, touching ground an inch lower.
TEST_F(ZvkWeaponCommands, TheLineupSpotStandsOnTheFloorAheadOfTheSpawn)
{
    ASSERT_NE(Level->LoadedCourse.world, nullptr);
    float Spawn[3] = {0.0f, 0.0f, 0.0f};
    float Yaw = 0.0f;
    Level->GetSpawn(Spawn, Yaw);
    const FZvkLineupOrigin Origin{{Spawn[0], Spawn[1], Spawn[2]}, Yaw, false};
    const hv::Vector3 Spot = ZvkFindLineupSpot(Level->LoadedCourse.world, Origin);
    const double Radians = Yaw * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(Spot.X, Spawn[0] + 90.0 * std::cos(Radians), 1e-3);
    EXPECT_NEAR(Spot.Y, Spawn[1] + 90.0 * std::sin(Radians), 1e-3);

    const float Mins[3] = {-15.0f, -15.0f, -24.0f};
    const float Maxs[3] = {15.0f, 15.0f, 32.0f};
    const float At[3] = {static_cast<float>(Spot.X), static_cast<float>(Spot.Y), static_cast<float>(Spot.Z)};
    const float Below[3] = {At[0], At[1], At[2] - 1.0f};
    zvk_trace_result Stand{};
    zvk_trace_box(Level->LoadedCourse.world, &Stand, At, At, Mins, Maxs, 3u);
    EXPECT_FALSE(Stand.startsolid);
    zvk_trace_result Down{};
    zvk_trace_box(Level->LoadedCourse.world, &Down, At, Below, Mins, Maxs, 3u);
    EXPECT_LT(Down.fraction, 1.0f) << "the floor is right under it";

    // High above the course nothing lies within 512 below: the origin's height.
    const FZvkLineupOrigin Sky{{Spawn[0], Spawn[1], 100000.0}, Yaw, false};
    EXPECT_EQ(ZvkFindLineupSpot(Level->LoadedCourse.world, Sky).Z, 100000.0);
    // A posed shot camera's spot is used as it is.
    const FZvkLineupOrigin Posed{{1.0, 2.0, 3.0}, Yaw, true};
    EXPECT_EQ(ZvkFindLineupSpot(Level->LoadedCourse.world, Posed), (hv::Vector3{1.0, 2.0, 3.0}));
}

TEST_F(ZvkWeaponCommands, EachStagingCommandReplacesTheLastArrangement)
{
    Pawn->gunlineup(0, 1, 2);
    EXPECT_EQ(StagedNamed("LineupGun"), 2u);
    EXPECT_EQ(Pawn->Camera->FieldOfView, 45.0f);
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Posed));
    const std::array<float, 3> Posed{Pawn->View().PosedCameraOrigin()[0], Pawn->View().PosedCameraOrigin()[1], Pawn->View().PosedCameraOrigin()[2]};

    // A posed shot camera stays where it is for the next arrangement.
    Pawn->gunrack(1);
    EXPECT_EQ(StagedNamed("LineupGun"), 8u);
    EXPECT_EQ(StagedNamed("LineupCard"), 9u) << "eight label plates and the backdrop";
    EXPECT_EQ(StagedNamed("LineupLight"), 1u);
    for (const hv::Actor* Each : Staged())
    {
        if (const auto* Lamp = dynamic_cast<const hv::PointLightComponent*>(Each->GetRootComponent()))
        {
            EXPECT_EQ(Lamp->LightingChannels.Bits(), 1u) << "the rack's light keeps the default channel";
        }
    }
    EXPECT_EQ(Pawn->Camera->FieldOfView, 40.0f);
    EXPECT_EQ((std::array<float, 3>{Pawn->View().PosedCameraOrigin()[0], Pawn->View().PosedCameraOrigin()[1], Pawn->View().PosedCameraOrigin()[2]}), Posed);

    Pawn->gunphoto(99);
    ASSERT_EQ(Staged().size(), 5u);
    EXPECT_EQ(StagedNamed("LineupLight"), 2u);
    EXPECT_EQ(StagedNamed("LineupPostProcess"), 1u);
    EXPECT_EQ(Pawn->Camera->FieldOfView, 25.0f);
    const auto* Gun = dynamic_cast<const hv::ProceduralMeshComponent*>(Staged()[0]->GetRootComponent());
    ASSERT_NE(Gun, nullptr);
    EXPECT_EQ(static_cast<size_t>(Gun->GetTriangleCount()), ZvkBuildWeaponModel(ZvkGunInfoAt(7).ModelKind).TriangleCount()) << "the last gun";
    // The studio lights its gun and backdrop on a channel of its own, and
    // nothing else of the course.
    for (const hv::Actor* Each : Staged())
    {
        const auto* Primitive = dynamic_cast<const hv::PrimitiveComponent*>(Each->GetRootComponent());
        const auto* Lamp = dynamic_cast<const hv::PointLightComponent*>(Each->GetRootComponent());
        const hv::LightingChannelSet* Channels = Primitive ? &Primitive->LightingChannels : Lamp ? &Lamp->LightingChannels : nullptr;
        if (!Channels)
            continue;
        EXPECT_EQ(Channels->Bits(), 4u) << Each->GetName();
        if (Lamp)
        {
            EXPECT_FALSE(Lamp->bUseInverseSquaredFalloff) << Each->GetName();
            EXPECT_EQ(Lamp->LightFalloffExponent, 2.0f) << Each->GetName();
            // Its ball is 0.6 of its soft radius.
            EXPECT_GT(Lamp->SoftSourceRadius, 0.0f) << Each->GetName();
            EXPECT_FLOAT_EQ(Lamp->SourceRadius, 0.6f * Lamp->SoftSourceRadius) << Each->GetName();
        }
    }

    Pawn->gunphoto(-3);
    EXPECT_TRUE(Staged().empty());
    Pawn->gunlineup(2, 0, 12);
    EXPECT_EQ(Staged().size(), 3u);
    Pawn->gunlineup(-1, 0, 0);
    EXPECT_TRUE(Staged().empty());
    EXPECT_EQ(Pawn->Camera->FieldOfView, FZvkLocalProfile::Get().GetPreferences().fov) << "the player's own view back";
    Pawn->gunrack(-1);
    EXPECT_TRUE(Staged().empty());
}

TEST_F(ZvkWeaponCommands, ThePhotosStayInsideTheSavedFolder)
{
    const std::string Photos = hv::ZvkJoinPath(hv::ZvkProjectSavedDir(), "GunPhotos");
    for (const char* Name : {"../elsewhere", "/tmp/photos", "a\\b", "..", "c:photos"})
    {
        ASSERT_TRUE(ZvkRunWeaponToolCommand(*Pawn, "gunphotos", Name));
        EXPECT_EQ(LastConsoleLine(), "CONSOLE: The photo folder is a plain name inside the saved folder's GunPhotos, not a path.") << Name;
    }
    EXPECT_TRUE(Staged().empty());

    ASSERT_TRUE(ZvkRunWeaponToolCommand(*Pawn, "gunphotos", "0"));
    EXPECT_EQ(LastConsoleLine(), "CONSOLE: The gun photos go to " + Photos + ".");
    EXPECT_TRUE(std::filesystem::is_directory(Photos));
    EXPECT_EQ(Staged().size(), 5u) << "the first gun posed at once";
    ASSERT_TRUE(ZvkRunWeaponToolCommand(*Pawn, "gunphotos", "shoot 2"));
    EXPECT_EQ(LastConsoleLine(), "CONSOLE: The gun photos go to " + hv::ZvkJoinPath(Photos, "shoot") + ".");
    std::filesystem::remove_all(hv::ZvkJoinPath(Photos, "shoot"));
}

// Each gun is posed, photographed 2 s later into T_gun_<id>.png, and the
// next one posed half a second after; the first waits at least 1 s, and at
// the end the studio is cleared.
TEST_F(ZvkWeaponCommands, ThePhotoSequenceTakesOnePictureAGun)
{
    std::string Folder, Error;
    ASSERT_TRUE(ZvkGunPhotos(*Pawn, "sequence", 0.0f, Folder, Error)) << Error;
    const auto Shots = [this] { return Game->GetRenderer().GetScreenshots(); };
    Game->Step(18, 0.05f);
    EXPECT_TRUE(Shots().empty()) << "nothing before the first gun has stood 2 s";
    Game->Step(440, 0.05f);
    ASSERT_EQ(Shots().size(), static_cast<size_t>(ZvkGunCount()));
    for (int32_t Gun = 0; Gun < ZvkGunCount(); ++Gun)
    {
        EXPECT_EQ(Shots()[static_cast<size_t>(Gun)].FileName, hv::ZvkJoinPath(Folder, "T_gun_" + std::string(ZvkGunInfoAt(Gun).Id) + ".png"));
        EXPECT_FALSE(Shots()[static_cast<size_t>(Gun)].bShowUI);
    }
    EXPECT_TRUE(Staged().empty());
    std::filesystem::remove_all(Folder);
}

// While another screenshot waits for its frame, the sequence holds its step
// and looks again every quarter second: with a screenshot asked for before
// every frame of the first 3 s, the first gun is posed only once the frames
// are free (by 3.25 s) and photographed its 2 s later.
TEST_F(ZvkWeaponCommands, ThePhotoSequenceWaitsForAPendingScreenshot)
{
    std::string Folder, Error;
    ASSERT_TRUE(ZvkGunPhotos(*Pawn, "waiting", 0.0f, Folder, Error)) << Error;
    const std::string First = hv::ZvkJoinPath(Folder, "T_gun_" + std::string(ZvkGunInfoAt(0).Id) + ".png");
    const auto Photos = [this, &First] {
        size_t Count = 0;
        for (const hv::ScreenshotRequest& Shot : Game->GetRenderer().GetScreenshots())
            Count += Shot.FileName == First ? 1 : 0;
        return Count;
    };
    const size_t Before = Game->GetRenderer().GetScreenshots().size();
    constexpr int32_t BusyFrames = 60;
    for (int32_t Frame = 0; Frame < BusyFrames; ++Frame)
    {
        Game->GetEngine().RequestScreenshot("elsewhere.png", true, false);
        Game->Step(1, 0.05f);
    }
    EXPECT_EQ(Game->GetRenderer().GetScreenshots().size(), Before + BusyFrames) << "only the other screenshots were taken";
    EXPECT_EQ(Photos(), 0u);
    Game->Step(40, 0.05f);
    EXPECT_EQ(Photos(), 0u) << "the gun waited to be posed, and stands its 2 s first";
    Game->Step(10, 0.05f);
    EXPECT_EQ(Photos(), 1u) << "taken once the frames are free";
    std::filesystem::remove_all(Folder);
}

TEST_F(ZvkWeaponCommands, AToolLineWithAWordForANumberIsAnsweredWithItsUsage)
{
    ASSERT_TRUE(ZvkRunWeaponToolCommand(*Pawn, "gunlineup", "one 1 2"));
    EXPECT_EQ(LastConsoleLine(), "CONSOLE: Usage: gunlineup <view> <kind a> <kind b>: view -1 clears.");
    ASSERT_TRUE(ZvkRunWeaponToolCommand(*Pawn, "weapondump", "3"));
    EXPECT_EQ(LastConsoleLine(), "CONSOLE: Usage: weapondump <kind> <file name>.");
    EXPECT_TRUE(Staged().empty());
    EXPECT_FALSE(ZvkRunWeaponToolCommand(*Pawn, "gunlineups", "0 1 2"));
    ASSERT_TRUE(ZvkRunWeaponToolCommand(*Pawn, "gunlineup", "0 1 2"));
    EXPECT_EQ(StagedNamed("LineupGun"), 2u);
}

TEST_F(ZvkWeaponCommands, ThePreviewForcesAModelKindOrNone)
{
    struct FCase
    {
        int32_t Kind;
        int32_t Flash;
        int32_t Shown;
        bool bFiring;
    };
    for (const FCase& Case : {FCase{3, 0, 3, false}, FCase{40, 1, 12, true}, FCase{-5, 1, -1, false}, FCase{0, 2, 0, true}})
    {
        Pawn->Input().SetHeld(EZvkHeldKey::Fire, true);
        Pawn->weaponpreview(Case.Kind, Case.Flash);
        const UZvkWeaponTools* Tools = ZvkFindWeaponTools(*Pawn);
        ASSERT_NE(Tools, nullptr);
        EXPECT_EQ(Tools->PreviewKind, Case.Shown) << Case.Kind;
        EXPECT_EQ(Tools->bPreviewFiring, Case.bFiring) << Case.Kind;
        EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Fire)) << "held input is let go";
    }
}

TEST_F(ZvkWeaponCommands, FireIsHeldForScriptsOutsideACountingRun)
{
    Pawn->Run().SetRunCountsForTest(true);
    Pawn->weaponfire(1);
    EXPECT_TRUE(Pawn->Input().IsHeld(EZvkHeldKey::Fire));
    EXPECT_FALSE(Pawn->Run().RunCounts());
    Pawn->weaponfire(0);
    EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Fire));
}

// weapon 7 and weapon 4 take the grenade launcher (slot 3), -1 the gun;
// the BFG needs a course whose own gameplay hands it out.
TEST_F(ZvkWeaponCommands, TheWeaponCommandSelectsASlot)
{
    ArmEverything();
    struct FCase
    {
        int32_t Slot;
        int32_t Pending;
        bool bGun;
    };
    for (const FCase& Case : {FCase{7, 3, false}, FCase{-1, 0, true}, FCase{4, 3, false}, FCase{1, 1, false}, FCase{0, 0, true}, FCase{2, 2, false}})
    {
        Pawn->weapon(Case.Slot);
        EXPECT_EQ(Pawn->Input().GetPendingWeaponSlot(), Case.Pending) << Case.Slot;
        EXPECT_EQ(Pawn->Input().IsGunSelected(), Case.bGun) << Case.Slot;
    }
    Pawn->weapon(5);
    EXPECT_EQ(Pawn->Input().GetPendingWeaponSlot(), 2) << "no BFG on this course";

    // Without ammunition, or while the console has the keys, nothing changes.
    Pawn->Run().EditSim().current.weapon_section.state.ammo[ZVK_WEAPON_PLASMA] = 0;
    Pawn->weapon(0);
    Pawn->weapon(2);
    EXPECT_TRUE(Pawn->Input().IsGunSelected());
    Pawn->OpenOverlay(EZvkPawnOverlay::Console);
    Pawn->weapon(1);
    EXPECT_TRUE(Pawn->Input().IsGunSelected());
    EXPECT_EQ(Pawn->Input().GetPendingWeaponSlot(), 0);
}

TEST_F(ZvkWeaponCommands, AGunPoseFreezesTheFireStateUntilReleased)
{
    ASSERT_TRUE(Pawn->GameWeapons());
    FZvkGunFiring& Gun = Pawn->GameWeapons()->GetGun();
    Gun.SetGun(0);
    const zvk_gun* Row = zvk_gun_by_name(ZvkGunInfoAt(0).Id);
    ASSERT_NE(Row, nullptr);

    // Half way through a reload of a third of the magazine.
    Pawn->gunpose(2, 0.5f, 0.0f, 0.0f);
    EXPECT_EQ(Gun.GetPoseMode(), 2);
    EXPECT_EQ(Gun.GetState().ammo, Row->magazine / 3);
    EXPECT_EQ(Gun.GetState().reload_total, Row->reload_ms);
    EXPECT_EQ(Gun.GetState().reload_left, static_cast<int32_t>(std::lround(Row->reload_ms * 0.5)));
    EXPECT_FALSE(Pawn->Run().RunCounts());
    EXPECT_FALSE(Gun.StepCommand(100, {}, {})) << "a frozen gun does not step";
    EXPECT_EQ(Gun.GetState().reload_left, static_cast<int32_t>(std::lround(Row->reload_ms * 0.5)));

    // Five shots asked of a fresh magazine: as many as it holds, at most
    // five, fired at once from the camera.
    const uint16_t ShotsBefore = Gun.GetShotCount();
    Pawn->gunpose(1, 5.0f, 0.0f, 0.0f);
    const int32_t Five = std::min(5, Row->magazine);
    EXPECT_EQ(Gun.GetPoseMode(), 1);
    EXPECT_EQ(Gun.GetShotCount(), ShotsBefore + Five);
    EXPECT_EQ(Gun.TakePendingShots(), 0);
    EXPECT_EQ(Pawn->GameWeapons()->GetGunEffects().GetShots().size(), static_cast<size_t>(Five));
    EXPECT_EQ(Gun.GetState().ammo, Row->magazine - Five);

    Pawn->gunpose(0, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Gun.GetPoseMode(), 0);

    // A delayed pose waits for the world's timer.
    Pawn->gunpose(2, 0.0f, 0.5f, 0.0f);
    EXPECT_EQ(Gun.GetPoseMode(), 0);
    Game->Step(80, 0.008f);
    EXPECT_EQ(Gun.GetPoseMode(), 2);
}

// Three shots over a sweep of 40 degrees leave at -20, 0 and +20 degrees of
// the camera's yaw, each off by no more than the gun's own spread.
TEST_F(ZvkWeaponCommands, APosedVolleySweepsAcrossTheView)
{
    FZvkGunFiring& Gun = Pawn->GameWeapons()->GetGun();
    Gun.SetGun(0);
    ASSERT_GE(zvk_gun_by_name(ZvkGunInfoAt(0).Id)->magazine, 3);
    Pawn->gunpose(1, 3.0f, 0.0f, 40.0f);
    const std::vector<FZvkGunShot>& Shots = Pawn->GameWeapons()->GetGunEffects().GetShots();
    ASSERT_EQ(Shots.size(), 3u);
    const hv::Vector3 Eye = Pawn->Camera->GetComponentLocation();
    const double ViewYaw = Pawn->Camera->GetComponentTransform().Rotation.ToRotator().Yaw;
    const double Spread = ZvkGunInfoAt(0).SpreadDegrees + 0.5;
    for (size_t Shot = 0; Shot < Shots.size(); ++Shot)
    {
        const hv::Vector3 Along = Shots[Shot].End - Eye;
        double Turn = std::atan2(Along.Y, Along.X) * 180.0 / 3.14159265358979323846 - ViewYaw;
        Turn = std::remainder(Turn, 360.0);
        EXPECT_NEAR(Turn, -20.0 + 20.0 * static_cast<double>(Shot), Spread) << "shot " << Shot;
    }
}

// A posed rifle shot kicks the weapon in the hand by the rifle's 0.34 and
// lights its flash for the rifle's 0.05 s.
TEST_F(ZvkWeaponCommands, APosedShotKicksAndLightsTheWeaponInTheHand)
{
    Pawn->GameWeapons()->GetGun().SetGun(0);
    Pawn->GameWeapons()->ResetForRestart();
    Pawn->gunpose(1, 1.0f, 0.0f, 0.0f);
    const FZvkViewmodelState& Hand = Pawn->GameWeapons()->GetView().GetState();
    EXPECT_FLOAT_EQ(Hand.Kick, 0.34f);
    EXPECT_FLOAT_EQ(Hand.FlashTimeLeft, 0.05f);
    EXPECT_TRUE(Hand.bFired);
}

// A posed shot of the gun in the hand ejects one casing of the gun's own
// size; the heavy sniper's bolt keeps its casing for the bolt's cycle.
TEST_F(ZvkWeaponCommands, APosedShotEjectsTheGunsCasingUnlessItIsBoltAction)
{
    struct FRow
    {
        const char* Gun;
        size_t Casings;
        double Length;
        double Radius;
        float Neck;
    };
    const FRow Rows[] = {{"rifle_auto", 1, 1.1, 0.125, 0.72f}, {"sniper_heavy", 0, 0.0, 0.0, 0.0f}};
    for (const FRow& Row : Rows)
    {
        Pawn->GameWeapons()->GetGun().SetGun(ZvkGunIndexFromId(Row.Gun));
        Pawn->GameWeapons()->ResetForRestart();
        Game->Step(3, 0.016f);
        const std::optional<hv::Vector3> Muzzle = Pawn->GameWeapons()->GetView().GetMuzzleLocation();
        ASSERT_TRUE(Muzzle) << Row.Gun << ": the weapon shows in first person";
        Pawn->gunpose(1, 1.0f, 0.0f, 0.0f);
        std::vector<FZvkGunCasing> Alive;
        for (const FZvkGunCasing& Casing : Pawn->GameWeapons()->GetGunEffects().GetCasings())
            if (Casing.bAlive)
                Alive.push_back(Casing);
        ASSERT_EQ(Alive.size(), Row.Casings) << Row.Gun;
        Pawn->gunpose(0, 0.0f, 0.0f, 0.0f);
        if (Alive.empty())
            continue;
        const double S = Pawn->WorldScale;
        EXPECT_NEAR(Alive[0].Length, Row.Length * S, 1e-6 * S) << Row.Gun;
        EXPECT_NEAR(Alive[0].Radius, Row.Radius * S, 1e-6 * S) << Row.Gun;
        EXPECT_FLOAT_EQ(static_cast<float>(Alive[0].Neck), Row.Neck) << Row.Gun;
    }
}

// The rifle fires every 80 ms: a volley of three goes at the pose's 8 ms
// steps 0, 10 and 20, and the ten steps between two shots each take 12 x
// 0.008 of the kick away. Kick after the second shot 0.34 x 0.904^10 + 0.34
// = 0.46393, after the third 0.46393 x 0.904^10 + 0.34 = 0.50910 (0.9, the
// rifle's most, were the kick to pile up). The first tracer aged 20 steps
// and the last step of 0.012 s, the last tracer that step alone.
TEST_F(ZvkWeaponCommands, APosedVolleyLetsTheKickWearOffBetweenShots)
{
    Pawn->GameWeapons()->GetGun().SetGun(0);
    Pawn->GameWeapons()->ResetForRestart();
    Pawn->gunpose(1, 3.0f, 0.0f, 0.0f);
    const FZvkViewmodelState& Hand = Pawn->GameWeapons()->GetView().GetState();
    EXPECT_NEAR(Hand.Kick, 0.50910, 1e-5);
    EXPECT_FLOAT_EQ(Hand.FlashTimeLeft, 0.05f) << "the flash is lit for the rifle's whole flash time";
    const std::vector<FZvkGunShot>& Shots = Pawn->GameWeapons()->GetGunEffects().GetShots();
    ASSERT_EQ(Shots.size(), 3u);
    EXPECT_NEAR(Shots[0].Age, 0.172, 1e-9);
    EXPECT_NEAR(Shots[2].Age, 0.012, 1e-9);

    // Frames go by while the pose holds: the traces stay as posed.
    Game->Step(20, 0.016f);
    ASSERT_EQ(Shots.size(), 3u);
    EXPECT_NEAR(Shots[0].Age, 0.172, 1e-9);
}

// An advance runs the pose's time on in 8 ms slices: each takes 12 x 0.008
// of the rifle's kick away and the slice off its flash, down to nothing.
// After one shot (kick 0.34, flash 0.05 s): 0.024 s leave 0.34 x 0.904^3 =
// 0.25118 and 0.026 s of flash; 1 s wears the kick below 1e-4, where it
// stops at 0.
TEST_F(ZvkWeaponCommands, APoseAdvanceWearsTheKickAndTheFlashOff)
{
    struct FRow
    {
        float Seconds;
        double Kick;
        double Flash;
    };
    const FRow Rows[] = {{0.024f, 0.25118, 0.026}, {1.0f, 0.0, 0.0}};
    Pawn->GameWeapons()->GetGun().SetGun(0);
    for (const FRow& Row : Rows)
    {
        Pawn->GameWeapons()->ResetForRestart();
        Pawn->gunpose(1, 1.0f, 0.0f, 0.0f);
        Pawn->gunpose(3, Row.Seconds, 0.0f, 0.0f);
        const FZvkViewmodelState& Hand = Pawn->GameWeapons()->GetView().GetState();
        EXPECT_NEAR(Hand.Kick, Row.Kick, 1e-5) << Row.Seconds;
        EXPECT_NEAR(Hand.FlashTimeLeft, Row.Flash, 1e-6) << Row.Seconds;
        EXPECT_EQ(Pawn->GameWeapons()->GetGun().GetPoseMode(), 1);
    }
    EXPECT_EQ(Pawn->GameWeapons()->GetView().GetState().SideKick, 0.0f);
}

// The heavy sniper's bolt keeps its casing until the reload starts: 250 ms
// after its one round an advance of half a second cycles the bolt.
TEST_F(ZvkWeaponCommands, APoseAdvanceCyclesTheBoltAndEjectsItsCasing)
{
    Pawn->GameWeapons()->GetGun().SetGun(ZvkGunIndexFromId("sniper_heavy"));
    Pawn->GameWeapons()->ResetForRestart();
    Game->Step(3, 0.016f);
    ASSERT_TRUE(Pawn->GameWeapons()->GetView().GetMuzzleLocation()) << "the weapon shows in first person";
    const auto AliveCasings = [this] {
        size_t Alive = 0;
        for (const FZvkGunCasing& Casing : Pawn->GameWeapons()->GetGunEffects().GetCasings())
            Alive += Casing.bAlive ? 1 : 0;
        return Alive;
    };
    Pawn->gunpose(1, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(AliveCasings(), 0u);
    Pawn->gunpose(3, 0.2f, 0.0f, 0.0f);
    EXPECT_EQ(AliveCasings(), 0u) << "no reload yet";
    Pawn->gunpose(3, 0.1f, 0.0f, 0.0f);
    EXPECT_EQ(AliveCasings(), 1u);
    EXPECT_GT(Pawn->GameWeapons()->GetGun().GetState().reload_left, 0);
}

// In third person a shot leaves the muzzle of the rifle the own figure
// holds, aimed from the player's eye rather than from the chase camera, and
// its casing leaves the rifle's ejection point; both turned and scaled with
// the held weapon. The casing then flies for the volley's last 0.012 s, at
// well under 200 units a second.
TEST_F(ZvkWeaponCommands, InThirdPersonAPosedShotLeavesTheFiguresWeapon)
{
    const FZvkTrialSwitchGuard BuiltInGun(CVarZvkSpindleTrial, 0);
    const FZvkTrialSwitchGuard NoBaton(CVarZvkSlipringTrial, 0);
    auto ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(ChaseView);
    Pawn->Input().SetGunSelected(true);
    Pawn->GameWeapons()->GetGun().SetGun(0);
    ChaseView->ChooseCameraMode(1, false);
    Game->Step(3, 0.008f);
    ASSERT_TRUE(Pawn->ViewHelpers->IsThirdPersonActive());
    const hv::ProceduralMeshComponent* Held = Pawn->GameWeapons()->GetView().GetOwnWeapon().GetMesh();
    ASSERT_NE(Held, nullptr);
    ASSERT_TRUE(Held->IsVisible()) << "the figure holds the rifle";
    const int32_t Kind = ZvkGunInfoAt(0).ModelKind;
    const hv::Transform Weapon = Held->GetComponentTransform();

    Pawn->gunpose(1, 1.0f, 0.0f, 0.0f);
    const std::vector<FZvkGunShot>& Shots = Pawn->GameWeapons()->GetGunEffects().GetShots();
    ASSERT_EQ(Shots.size(), 1u);
    EXPECT_NEAR((Shots[0].Start - Weapon.TransformPosition(ZvkWeaponMuzzlePoint(Kind))).Length(), 0.0, 1e-6);
    const double S = Pawn->WorldScale;
    const hv::Vector3 Eye = Pawn->GetActorLocation() + hv::Vector3{0.0, 0.0, Pawn->Run().GetSim().current.view_height * S};
    const hv::Vector3 Aim = hv::Quat::FromRotator(Pawn->GetViewRotation()).Rotate({1.0, 0.0, 0.0});
    const hv::Vector3 Along = Shots[0].End - Eye;
    const double Off = (Along - Aim * (Along.X * Aim.X + Along.Y * Aim.Y + Along.Z * Aim.Z)).Length() / Along.Length();
    EXPECT_LT(Off, std::sin((ZvkGunInfoAt(0).SpreadDegrees * 1.5 + 0.1) * 3.14159265358979 / 180.0)) << "aimed from the eye";

    std::vector<FZvkGunCasing> Alive;
    for (const FZvkGunCasing& Casing : Pawn->GameWeapons()->GetGunEffects().GetCasings())
        if (Casing.bAlive)
            Alive.push_back(Casing);
    ASSERT_EQ(Alive.size(), 1u);
    EXPECT_LT((Alive[0].Position - Weapon.TransformPosition(ZvkWeaponModelProfile(Kind).EjectPoint)).Length(), 2.4 * S);
}

TEST_F(ZvkWeaponCommands, TheGunSpotPutsThePlayerThereHoldingTheGun)
{
    Pawn->Run().SetRunCountsForTest(true);
    Pawn->Input().SetGunSelected(false);
    const uint64_t Ticks = Pawn->Run().GetSim().tick_count;
    Pawn->gunspot(96.0f, -32.0f, 48.0f, 90.0f, 10.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[0], 96.0f);
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[1], -32.0f);
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[2], 48.0f);
    EXPECT_EQ(Pawn->View().Yaw(), 90.0f);
    EXPECT_EQ(Pawn->View().Pitch(), 10.0f);
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, Ticks);
    EXPECT_TRUE(Pawn->Input().IsGunSelected());
    EXPECT_FALSE(Pawn->Run().RunCounts());
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Posed));
    EXPECT_FALSE(Pawn->Input().AutoDrive().bActive);

    Pawn->gunspot(0.0f, 0.0f, 64.0f, 0.0f, 0.0f, 0.25f, 1);
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[0], 96.0f) << "not yet";
    Game->Step(40, 0.008f);
    EXPECT_EQ(Pawn->View().Yaw(), 0.0f) << "moved after the delay";
    EXPECT_TRUE(Pawn->Input().AutoDrive().bActive) << "and driving";
}

// A posed shot leaves from the muzzle of the weapon in the hand, not from a
// point below the eye.
TEST_F(ZvkWeaponCommands, APosedShotLeavesFromTheHeldWeaponsMuzzle)
{
    ASSERT_TRUE(Pawn->GameWeapons());
    ArmEverything();
    Pawn->GameWeapons()->GetGun().SetGun(0);
    Game->Step(3, 0.016f);
    const std::optional<hv::Vector3> Muzzle = Pawn->GameWeapons()->GetView().GetMuzzleLocation();
    ASSERT_TRUE(Muzzle) << "the weapon shows in first person";
    Pawn->gunpose(1, 1.0f, 0.0f, 0.0f);
    const std::vector<FZvkGunShot>& Shots = Pawn->GameWeapons()->GetGunEffects().GetShots();
    ASSERT_EQ(Shots.size(), 1u);
    EXPECT_NEAR((Shots[0].Start - *Muzzle).Length(), 0.0, 1e-6);
    const hv::Transform Eye = Pawn->Camera->GetComponentTransform();
    const hv::Vector3 BelowTheEye = Eye.Location + Eye.Rotation.Rotate({12.0, 0.0, -4.0}) * Pawn->WorldScale;
    EXPECT_GT((Shots[0].Start - BelowTheEye).Length(), 1.0) << "the muzzle is not the point below the eye";
}
