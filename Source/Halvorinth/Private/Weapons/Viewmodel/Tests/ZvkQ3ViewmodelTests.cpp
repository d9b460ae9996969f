#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"
#include "Game/Weapons/Public/Tests/ZvkOneTriangleQuakeWeapons.h"
#include "Game/Weapons/Public/Tests/ZvkStockQuakeWeapons.h"

#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"
#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"

#include <cmath>

namespace
{
using namespace ZvkStockQuakeWeapons;

class FZvkQ3ViewmodelTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        Archive.Mount(StockWeapons());
        ASSERT_TRUE(Archive.Runtime);
        Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
        Camera->AttachToComponent(Owner->GetRootComponent());
        Camera->RegisterComponent();
        Frame.bReady = true;
        Frame.MovementWeapon = 1;
        Frame.bQuakeLookActive = true;
        Frame.QuakeRuntime = Archive.Runtime.get();
    }

    void Step(float Dt = 0.016f) { View.Update(*Owner, *Camera, Frame, Dt, nullptr); }

    FZvkQ3ScriptArchive Archive;
    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkWeaponView View;
};
}

// The rocket launcher comes from the player's files, its flash model hangs
// on the weapon's flash tag (y flips into the engine's axes) and shows for
// 0.02 s after a shot; the built-in model stays away.
TEST_F(FZvkQ3ViewmodelTest, TheQuakeWeaponShowsInsteadOfTheBuiltInModel)
{
    Step();
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    ASSERT_TRUE(Quake.IsShown());
    EXPECT_EQ(Quake.GetShownSlot(), 2);
    EXPECT_GT(Quake.GetModel()->GetNumSections(), 0);
    EXPECT_GT(Quake.GetFlash()->GetNumSections(), 0);
    EXPECT_EQ(Quake.GetModel()->GetAttachParent(), Camera);
    EXPECT_EQ(View.GetState().ShownModelKind, 1);
    EXPECT_TRUE(View.GetViewmodel() == nullptr || !View.GetViewmodel()->IsVisible());
    EXPECT_TRUE(View.IsViewmodelShown());
    EXPECT_EQ(Quake.GetFlash()->GetRelativeLocation(), (hv::Vector3{20.0, -3.0, 4.0}));
    EXPECT_FALSE(Quake.GetFlash()->IsVisible());

    View.Kick(1, Frame);
    Step(0.01f);
    EXPECT_TRUE(Quake.GetFlash()->IsVisible());
    Step(0.015f);
    EXPECT_TRUE(Quake.GetFlash()->IsVisible()) << "0.015 s after the shot";
    Step(0.015f);
    EXPECT_FALSE(Quake.GetFlash()->IsVisible()) << "0.03 s after the shot is past the 0.02 s of flash";

    // Without the BFG's own files the BFG falls back to the built-in path.
    Frame.MovementWeapon = 5;
    Step();
    EXPECT_FALSE(Quake.IsShown());
    ASSERT_NE(View.GetViewmodel(), nullptr);
    EXPECT_TRUE(View.GetViewmodel()->IsVisible());
    EXPECT_EQ(View.GetState().ShownModelKind, 12);

    // And the look turned off gives the built-in rocket launcher back.
    Frame.MovementWeapon = 1;
    Frame.QuakeRuntime = nullptr;
    Frame.bQuakeLookActive = false;
    Step();
    EXPECT_FALSE(Quake.IsShown());
    EXPECT_TRUE(View.GetViewmodel()->IsVisible());
    EXPECT_EQ(View.GetState().ShownModelKind, 1);
}

// Another folder's runtime builds its own models: its rocket launcher has
// no flash tag, so the flash moves to the weapon's origin.
TEST_F(FZvkQ3ViewmodelTest, AnotherRuntimeBuildsItsOwnModels)
{
    Step();
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    ASSERT_TRUE(Quake.IsShown());
    EXPECT_EQ(Quake.GetFlash()->GetRelativeLocation(), (hv::Vector3{20.0, -3.0, 4.0}));
    FZvkQ3ScriptArchive Plain;
    Plain.Mount(ZvkOneTriangleQuakeWeapons({2}));
    ASSERT_TRUE(Plain.Runtime);
    Frame.QuakeRuntime = Plain.Runtime.get();
    Step();
    ASSERT_TRUE(Quake.IsShown());
    EXPECT_EQ(Quake.GetShownSlot(), 2);
    EXPECT_EQ(Quake.GetFlash()->GetRelativeLocation(), (hv::Vector3{0.0, 0.0, 0.0})) << "the new folder's launcher";
    Frame.QuakeRuntime = nullptr;
    Step();
}

// The runtime's sound and shader clock runs with the viewmodel's, so that
// its one-shot sounds end: 0.25 s and 0.5 s of frames put it at 0.75 s.
TEST_F(FZvkQ3ViewmodelTest, TheRuntimesClockRunsWithTheViewmodel)
{
    Step(0.25f);
    Step(0.5f);
    EXPECT_DOUBLE_EQ(Archive.Runtime->GetSoundClock(), 0.75);
    Step(-1.0f);
    EXPECT_DOUBLE_EQ(Archive.Runtime->GetSoundClock(), 0.75) << "a frame never runs backwards";
}

// A watched racer's shot, seen as its shot counter moving on, lights the
// flash for its 0.02 s; the first counter seen is no shot.
TEST_F(FZvkQ3ViewmodelTest, AWatchedRacersShotFlashesTheQuakeWeapon)
{
    FZvkWatchedWeapon Racer;
    Racer.Weapon = 1;
    Racer.ShotCounter = 5;
    Frame.bWatching = true;
    Frame.FollowTarget = "racer";
    Frame.Watched = Racer;
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    Step();
    Step();
    ASSERT_TRUE(Quake.IsShown());
    EXPECT_FALSE(Quake.GetFlash()->IsVisible());
    Frame.Watched->ShotCounter = 6;
    Step(0.01f);
    EXPECT_TRUE(Quake.GetFlash()->IsVisible()) << "the racer fired";
    Step(0.03f);
    EXPECT_FALSE(Quake.GetFlash()->IsVisible());
}

// A change of weapon keeps the rocket launcher's model up for the 0.2 s it
// lowers; the plasma gun's model is built only then, and a shot during the
// lowering brings it at once.
TEST_F(FZvkQ3ViewmodelTest, AWeaponChangeShowsTheNewModelOnceTheOldOneIsDown)
{
    Step();
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    ASSERT_EQ(Quake.GetShownSlot(), 2);
    const hv::Vector3 Raised = Quake.GetModel()->GetRelativeLocation();
    Frame.MovementWeapon = 2;
    Step(0.1f);
    EXPECT_EQ(Quake.GetShownSlot(), 2) << "still lowering";
    EXPECT_LT(Quake.GetModel()->GetRelativeLocation().Z, Raised.Z - 1.0) << "the weapon drops as it lowers";
    Step(0.12f);
    EXPECT_EQ(Quake.GetShownSlot(), 3);
    Step(0.3f);
    EXPECT_EQ(Quake.GetSwitch().GetLowered(), 0.0) << "risen in 0.25 s";
    ZvkExpectNearPoint(Quake.GetModel()->GetRelativeLocation(), Raised, "back up where the rocket launcher was", 1e-6);

    Frame.MovementWeapon = 3;
    Step(0.05f);
    EXPECT_EQ(Quake.GetShownSlot(), 3);
    View.Kick(3, Frame);
    Step(0.016f);
    EXPECT_EQ(Quake.GetShownSlot(), 4) << "a shot changes at once";
    EXPECT_EQ(Quake.GetSwitch().GetLowered(), 0.0);
}

// Changing from the rocket launcher to the machine gun and firing it while
// the launcher lowers: the bullet brings the machine gun at once, its hand
// at the shot's first frame and its flash lit.
TEST_F(FZvkQ3ViewmodelTest, AMachineGunBulletDuringALoweringChangesAtOnce)
{
    Step();
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    ASSERT_EQ(Quake.GetShownSlot(), 2);
    Frame.MovementWeapon = 0;
    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm") == 0 ? 1 : 0;
    Frame.bHasGunModel = true;
    Frame.bGunViewActive = true;
    Frame.bQuakeArsenalWithoutAssets = false;
    Step(0.05f);
    EXPECT_EQ(Quake.GetShownSlot(), 2) << "still lowering";
    View.NoteQuakeShot();
    Step(0.01f);
    EXPECT_EQ(Quake.GetShownSlot(), 1) << "the bullet changes at once";
    EXPECT_EQ(Quake.GetSwitch().GetLowered(), 0.0);
    EXPECT_DOUBLE_EQ(Quake.SinceShot(), 0.0) << "the shot is this frame's";
    EXPECT_TRUE(Quake.GetFlash()->IsVisible());
}

// The machine gun's barrel turns at 900 degrees a second while fire is held
// and stays put once it has coasted; the rocket launcher has none to show.
TEST_F(FZvkQ3ViewmodelTest, TheMachineGunsBarrelTurnsWhileFireIsHeld)
{
    Step();
    ASSERT_NE(View.GetQuakeViewmodel().GetBarrel(), nullptr);
    EXPECT_FALSE(View.GetQuakeViewmodel().GetBarrel()->IsVisible()) << "no barrel on the rocket launcher";

    Frame.MovementWeapon = 0;
    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm") == 0 ? 1 : 0;
    Frame.bHasGunModel = true;
    Frame.bGunViewActive = true;
    Frame.bQuakeArsenalWithoutAssets = false;
    Frame.PreviewKind = -1;
    View.Kick(0, Frame);
    Step();
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    ASSERT_EQ(Quake.GetShownSlot(), 1);
    hv::ProceduralMeshComponent* Barrel = Quake.GetBarrel();
    EXPECT_TRUE(Barrel->IsVisible());
    const auto Roll = [Barrel] { return Barrel->GetRelativeRotation().Roll; };
    const auto Turned = [](double From, double To) { return std::remainder(To - From, 360.0); };

    Frame.bFireHeld = true;
    Step(0.01f);
    const double Before = Roll();
    Step(0.05f);
    EXPECT_NEAR(Turned(Before, Roll()), 45.0, 1e-6) << "50 ms at 900 degrees a second";
    Frame.bFireHeld = false;
    for (int32_t Frames = 0; Frames < 30; ++Frames)
        Step(0.05f);
    const double Coasted = Roll();
    Step(0.05f);
    EXPECT_NEAR(Turned(Coasted, Roll()), 0.0, 1e-6) << "a coasted barrel stays put";
}

// The attacking gauntlet hums its loop and keeps its flash lit; let go, or
// with the sound turned down, it is quiet.
TEST_F(FZvkQ3ViewmodelTest, TheAttackingGauntletHumsAndFlashes)
{
    Frame.MovementWeapon = 0;
    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm");
    Frame.bHasGunModel = true;
    Frame.bGunViewActive = true;
    Frame.bQuakeArsenalWithoutAssets = false;
    Step();
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    ASSERT_EQ(Quake.GetShownSlot(), 0);
    EXPECT_FALSE(Quake.IsGauntletHumming());
    EXPECT_FALSE(Quake.GetFlash()->IsVisible());

    Frame.bFireHeld = true;
    for (int32_t Frames = 0; Frames < 10; ++Frames)
        Step(0.05f);
    EXPECT_TRUE(Quake.IsGauntletHumming());
    EXPECT_TRUE(Quake.GetFlash()->IsVisible()) << "half a second into the attack";

    Frame.bFireHeld = false;
    Step();
    EXPECT_FALSE(Quake.IsGauntletHumming());
    EXPECT_FALSE(Quake.GetFlash()->IsVisible());

    Frame.bFireHeld = true;
    Frame.SoundVolume = 0.0f;
    Step();
    EXPECT_FALSE(Quake.IsGauntletHumming()) << "no hum with the sound off";
    EXPECT_TRUE(Quake.GetFlash()->IsVisible());

    // A demo's racer attacking: it hums while the demo plays, not while it stands paused.
    FZvkWatchedWeapon Racer;
    Racer.GunIndex = Frame.GunIndex;
    Racer.FireState = 1;
    Frame.SoundVolume = 1.0f;
    Frame.bWatching = true;
    Frame.bDemoPlaying = true;
    Frame.FollowTarget = "#demo";
    Frame.Watched = Racer;
    for (const bool bPaused : {false, true})
    {
        Frame.bDemoPaused = bPaused;
        Step();
        EXPECT_EQ(Quake.IsGauntletHumming(), !bPaused) << (bPaused ? "paused" : "playing");
        EXPECT_TRUE(Quake.GetFlash()->IsVisible()) << "the attack still shows";
    }
}

// With the BFG model asked for in both looks, the arena's BFG gives way to
// it and lends it its flash: turned half round with the model (which faces
// -x) and set 3 units past its muzzle (-95, 0, 20), at 1.15 times the
// weapon's length and 1.6 times its width.
TEST_F(FZvkQ3ViewmodelTest, TheBfgModelTakesTheArenaBfgsPlaceWhenAskedForInBothLooks)
{
    std::vector<FZipFixtureEntry> Members = StockWeapons();
    const FTestTag Flash{"tag_flash", {20.0f, 3.0f, 4.0f}, {FVec{1, 0, 0}, FVec{0, 1, 0}, FVec{0, 0, 1}}};
    const FZvkQ3WeaponAssetRow& Bfg = ZvkQ3WeaponAssets(5);
    Members.push_back({Bfg.WeaponModel, Triangle({Flash}), 8});
    Members.push_back({Bfg.HandModel, Triangle(), 8});
    Members.push_back({Bfg.FlashModel, Triangle(), 8});
    FZvkQ3ScriptArchive WithBfg;
    WithBfg.Mount(Members);
    ASSERT_TRUE(WithBfg.Runtime);
    Frame.QuakeRuntime = WithBfg.Runtime.get();
    Frame.bQuakeWeaponsLoaded = true;
    Frame.MovementWeapon = 5;
    Owner->SetActorLocationAndRotation({100.0, 50.0, 30.0}, {10.0, 40.0, 0.0});
    hv::AssetRegistry::Get().AddInMemory("/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1", hv::NewSharedObject<hv::StaticMesh>(nullptr, "SM_BFGV1"));

    FZvkTrialSwitchGuard OwnLookOnly{CVarZvkBfgTrial, 1};
    Step();
    const FZvkQ3Viewmodel& Quake = View.GetQuakeViewmodel();
    ASSERT_TRUE(Quake.IsShown()) << "the arena's own BFG in its look";
    EXPECT_FALSE(View.GetTrial(12).IsVisible());

    FZvkTrialSwitchGuard BothLooks{CVarZvkBfgTrial, 2};
    View.Kick(5, Frame);
    Step();
    const hv::StaticMeshComponent* Model = View.GetTrial(12).GetMesh();
    ASSERT_TRUE(Model && Model->IsVisible());
    EXPECT_FALSE(Quake.GetModel()->IsVisible()) << "the arena's BFG gives way";
    const hv::ProceduralMeshComponent* Shown = Quake.GetFlash();
    ASSERT_TRUE(Shown->IsVisible()) << "the shot's flash";
    const hv::Transform Where = Model->GetComponentTransform();
    const hv::Transform Placed = Shown->GetComponentTransform();
    const hv::Vector3 Facing = Where.Rotation.Rotate({-1.0, 0.0, 0.0});
    ZvkExpectNearPoint(Placed.Rotation.Rotate({1.0, 0.0, 0.0}), Facing, "facing", 1e-9);
    ZvkExpectNearPoint(Placed.Location, Where.TransformPosition({-95.0, 0.0, 20.0}) + Facing * 3.0, "past the muzzle", 1e-6);
    ZvkExpectNearPoint(Placed.Scale, Quake.GetModel()->GetComponentScale() * hv::Vector3{1.15, 1.6, 1.6}, "size", 1e-9);
    ZvkExpectNearPoint(*View.GetMuzzleLocation(), ZvkSeenFromEye(Camera->GetComponentLocation(), Where.TransformPosition({-95.0, 0.0, 20.0}), 0.3125),
                       "shots leave the model's muzzle as it is seen", 1e-6);

    // Switched back, the arena's BFG and its flash return to their tag.
    {
        FZvkTrialSwitchGuard Again{CVarZvkBfgTrial, 1};
        Step();
        EXPECT_FALSE(View.GetTrial(12).IsVisible());
        EXPECT_TRUE(Quake.GetModel()->IsVisible());
        ZvkExpectNearPoint(Shown->GetRelativeLocation(), {20.0, -3.0, 4.0}, "on the flash tag", 1e-4);
    }
}
