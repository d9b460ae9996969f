#include "WeaponEffects/Tests/ZvkEffectOwnerFixture.h"

#include "Viewmodel/Tests/ZvkTransformExpectations.h"
#include "Viewmodel/ZvkWeaponView.h"
#include "WeaponMeshes/ZvkTrialWeaponMeshes.h"
#include "Weapons/ZvkGunCatalog.h"
#include "Weapons/ZvkGunEffects.h"

#include "ZvkAssets.h"

#include <cmath>
#include <optional>

namespace
{
// The Quake III arsenal without its weapons: the gun in hand is the
// Spindle's machine gun or, for the pistol's row, the stun baton.
class FZvkGunTrialsTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        ZvkProvideTrialWeaponMeshes();
        Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
        Camera->AttachToComponent(Owner->GetRootComponent());
        Camera->RegisterComponent();
        Frame.bReady = true;
        Frame.MovementWeapon = 0;
        Frame.GunIndex = ZvkGunIndexFromId("rifle_auto");
        Frame.bHasGunModel = true;
    }

    void TearDown() override
    {
        FZvkEffectOwnerTest::TearDown();
        hv::AssetRegistry::Get().Reset();
    }

    void Step(float Dt = 0.016f) { View.Update(*Owner, *Camera, Frame, Dt, nullptr); }

    const FZvkGunTrials& Trials() const { return View.GetGunTrials(); }

    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkWeaponView View;
};
}

TEST_F(FZvkGunTrialsTest, TheMachinegunShowsAsTheSpindleWithItsRotorOnTheBody)
{
    Step();
    const hv::StaticMeshComponent* Body = Trials().GetSpindle().GetMesh();
    ASSERT_NE(Body, nullptr);
    EXPECT_TRUE(Body->IsVisible());
    EXPECT_EQ(Body->GetName(), "SpindleBody");
    EXPECT_EQ(Body->GetAttachParent(), Camera);
    const hv::StaticMeshComponent* Rotor = Trials().GetSpindleRotor();
    ASSERT_NE(Rotor, nullptr);
    EXPECT_EQ(Rotor->GetAttachParent(), Body);
    EXPECT_EQ(Rotor->GetStaticMesh()->GetPath(), "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleRotor.SM_SpindleRotor");
    EXPECT_TRUE(View.IsTrialShown());
    EXPECT_FALSE(View.IsViewmodelShown()) << "the Spindle stands in for the built-in model";
    EXPECT_FALSE(Trials().GetSlipring().IsVisible());

    // At rest the top barrel is straight up: its end at (18.1, 0, 1.73) of the body.
    const std::optional<hv::Vector3> Muzzle = View.GetMuzzleLocation();
    ASSERT_TRUE(Muzzle);
    ZvkExpectNearPoint(*Muzzle, Body->GetComponentTransform().TransformPosition({18.1, 0.0, 1.73}), "top barrel", 1e-9);
}

TEST_F(FZvkGunTrialsTest, TheRotorSpinsAtOnceWhileFiringAndCoastsToAStop)
{
    Frame.bFireHeld = true;
    for (int32_t i = 0; i < 5; ++i)
        Step(0.02f);
    // 1200 degrees a second for 0.1 s.
    EXPECT_NEAR(Trials().GetSpin().Angle, 120.0f, 1e-3f);
    EXPECT_NEAR(Trials().GetSpindleRotor()->GetRelativeRotation().Roll, 120.0, 1e-3);
    // The top barrel is now the one that came round from below: the muzzle
    // sits turned by ((120 + 60) mod 120) - 60 = 0 degrees.
    const hv::StaticMeshComponent* Body = Trials().GetSpindle().GetMesh();
    ZvkExpectNearPoint(*View.GetMuzzleLocation(), Body->GetComponentTransform().TransformPosition({18.1, 0.0, 1.73}), "next barrel", 1e-6);

    Frame.bFireHeld = false;
    for (int32_t i = 0; i < 20; ++i)
        Step(0.02f);
    // 1200 / 4200 = 0.2857 s to a stop, 1200^2 / (2 x 4200) = 171.43 degrees further.
    EXPECT_FLOAT_EQ(Trials().GetSpin().Speed, 0.0f);
    EXPECT_NEAR(Trials().GetSpin().Angle, 120.0f + 171.428571f, 1e-2f);
}

// A shot of the gun lights its flash at the Spindle's top barrel, rolled
// with the body by the shot's roll, and kicks the gun back; the built-in
// model the flash hangs from stays hidden, and the flash goes with its time.
TEST_F(FZvkGunTrialsTest, AShotFlashesAtTheSpindlesTopBarrel)
{
    Step();
    ASSERT_TRUE(Trials().GetSpindle().IsVisible());
    EXPECT_FALSE(View.IsFlashShown()) << "no flash before a shot";

    FZvkGunKick Shot = View.GetShotKick();
    Shot.FlashTimeLeft = ZvkGunInfoAt(Frame.GunIndex).FlashTime;
    Shot.FlashRoll = 30.0;
    Shot.FlashAspect = 1.2;
    Shot.bFired = true;
    View.TakeShotKick(Shot);
    Step(0.02f);
    // The flash at once spins the rotor and sets the recoil at its peak.
    EXPECT_NEAR(Trials().GetSpin().Angle, 24.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Trials().GetSpin().Recoil(), 0.5f);
    const hv::ProceduralMeshComponent* Flash = View.GetMuzzleFlash();
    ASSERT_NE(Flash, nullptr);
    EXPECT_TRUE(Flash->IsVisible());
    EXPECT_FALSE(View.IsViewmodelShown());
    const hv::StaticMeshComponent* Body = Trials().GetSpindle().GetMesh();
    ZvkExpectNearPoint(Flash->GetComponentLocation(), *View.GetMuzzleLocation(), "flash at the top barrel", 1e-9);
    ZvkExpectSameTurn(Flash->GetComponentTransform().Rotation, Body->GetComponentTransform().Rotation * hv::Quat::FromRotator({0.0, 0.0, 30.0}),
                      "body turn rolled by 30 degrees");

    // 0.02 s later 0.03 of the rifle's 0.05 s are left: the flash is
    // (0.7 + 0.3 x 0.6) = 0.88 of its size, 1.2 times as long as wide.
    Step(0.02f);
    ASSERT_TRUE(Flash->IsVisible());
    const hv::Vector3 ModelScale = View.GetViewmodel()->GetComponentScale();
    ZvkExpectNearPoint(Flash->GetComponentScale(), ModelScale * hv::Vector3{0.88 * 1.2, 0.88, 0.88}, "shrinking flash", 1e-5);
    ZvkExpectNearPoint(Flash->GetComponentLocation(), *View.GetMuzzleLocation(), "still at the top barrel", 1e-9);

    Step(0.02f);
    Step(0.02f);
    EXPECT_FALSE(View.IsFlashShown()) << "the flash time is over";
}

TEST_F(FZvkGunTrialsTest, ThePistolsRowIsTheStunBatonAndEachShowsOnlyWhereItMay)
{
    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm");
    Step();
    const hv::StaticMeshComponent* Baton = Trials().GetSlipring().GetMesh();
    ASSERT_NE(Baton, nullptr);
    EXPECT_EQ(Baton->GetName(), "StunBatonBody");
    EXPECT_TRUE(Baton->IsVisible());
    EXPECT_FALSE(Trials().GetSpindle().IsVisible());
    ZvkExpectNearPoint(*View.GetMuzzleLocation(), Baton->GetComponentTransform().TransformPosition({16.55, 0.0, 0.0}), "baton tip", 1e-9);

    struct FRow
    {
        const char* Name;
        void (*Change)(FZvkWeaponViewFrame&);
    };
    const FRow Hidden[] = {
        {"third person", [](FZvkWeaponViewFrame& F) { F.bThirdPerson = true; }},
        {"showGun off", [](FZvkWeaponViewFrame& F) { F.bShowGun = false; }},
        {"Quake III look", [](FZvkWeaponViewFrame& F) { F.bQuakeLookActive = true; }},
        {"a movement weapon", [](FZvkWeaponViewFrame& F) { F.MovementWeapon = 1; }},
        {"course editor", [](FZvkWeaponViewFrame& F) { F.bCourseEditor = true; }},
        {"watching a racer hiding its weapon",
         [](FZvkWeaponViewFrame& F) {
             F.bWatching = true, F.FollowTarget = "ann";
             F.Watched = FZvkWatchedWeapon{};
             F.Watched->Flags = FZvkWatchedWeapon::WeaponHiddenFlag;
         }},
    };
    for (const int32_t Gun : {ZvkGunIndexFromId("pistol_9mm"), ZvkGunIndexFromId("rifle_auto")})
        for (const FRow& Row : Hidden)
        {
            FZvkWeaponViewFrame Kept = Frame;
            Frame.GunIndex = Gun;
            Row.Change(Frame);
            Step();
            EXPECT_FALSE(Trials().IsShown()) << Row.Name << " gun " << Gun;
            Frame = Kept;
        }
}

// The attacking baton glows blue 10 ahead, 5 right and 7 below the eye
// (times the world scale) over 315 units a scale; letting go puts it out,
// and over an open menu the arcs show but nothing glows.
TEST_F(FZvkGunTrialsTest, TheAttackingBatonGlowsBeforeTheEye)
{
    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm");
    Frame.WorldScale = 2.0;
    Owner->SetActorLocationAndRotation({100.0, 50.0, 30.0}, {0.0, 90.0, 0.0});
    Step();
    EXPECT_FALSE(Trials().IsGlowLit()) << "not attacking yet";

    Frame.bFireHeld = true;
    Step();
    ASSERT_TRUE(Trials().IsGlowLit());
    const hv::PointLightComponent* Glow = Trials().GetGlowLight();
    ASSERT_NE(Glow, nullptr);
    EXPECT_TRUE(Glow->IsVisible());
    EXPECT_FLOAT_EQ(Glow->AttenuationRadius, 630.0f);
    EXPECT_FLOAT_EQ(Glow->Intensity, 3.0f);
    EXPECT_FLOAT_EQ(Glow->LightColor.R, 0.6f);
    EXPECT_FLOAT_EQ(Glow->LightColor.B, 1.0f);
    // Facing +y: forward 20 along y, right 10 along -x, down 14.
    ZvkExpectNearPoint(Glow->GetComponentLocation(), {90.0, 70.0, 16.0}, "glow", 1e-9);

    Frame.bFireHeld = false;
    Step();
    EXPECT_FALSE(Trials().IsGlowLit());
    EXPECT_FALSE(Glow->IsVisible());

    Frame.bFrontEndOpen = true;
    Frame.bWatching = true, Frame.FollowTarget = "ann";
    Frame.Watched = FZvkWatchedWeapon{};
    Frame.Watched->GunIndex = Frame.GunIndex, Frame.Watched->FireState = 1;
    Step();
    EXPECT_TRUE(Trials().GetSlipring().IsVisible()) << "the followed racer's baton";
    EXPECT_FALSE(Trials().IsGlowLit());
}
