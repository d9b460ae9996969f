#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Effects/ZvkGunEffectSet.h"
#include "Game/Weapons/Guns/ZvkGunEffects.h"
#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Public/ZvkWeaponDisplay.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"

#include "Game/Weapons/Public/ZvkArcForkLightning.h"
#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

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
        // The gun in hand is the player's to fire.
        Frame.bGunViewActive = true;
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

    // At rest the top barrel is straight up: its end at (18.1, 0, 1.73) of
    // the body, where shots leave as the first-person projection shows it.
    const std::optional<hv::Vector3> Muzzle = Trials().GetMuzzleLocation();
    ASSERT_TRUE(Muzzle);
    ZvkExpectNearPoint(*Muzzle, Body->GetComponentTransform().TransformPosition({18.1, 0.0, 1.73}), "top barrel", 1e-9);
    ZvkExpectNearPoint(*View.GetMuzzleLocation(), ZvkSeenFromEye(Camera->GetComponentLocation(), *Muzzle, 0.3125), "shots' start", 1e-9);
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
    ZvkExpectNearPoint(*Trials().GetMuzzleLocation(), Body->GetComponentTransform().TransformPosition({18.1, 0.0, 1.73}), "next barrel", 1e-6);

    Frame.bFireHeld = false;
    for (int32_t i = 0; i < 20; ++i)
        Step(0.02f);
    // 1200 / 4200 = 0.2857 s to a stop, 1200^2 / (2 x 4200) = 171.43 degrees further.
    EXPECT_FLOAT_EQ(Trials().GetSpin().Speed, 0.0f);
    EXPECT_NEAR(Trials().GetSpin().Angle, 120.0f + 171.428571f, 1e-2f);
}

// A racer watched in a demo turns the Spindle's rotor and the baton's arcs
// at the demo's own pace: at half rate 0.1 s of frames turn the firing
// rotor 0.1 x 0.5 x 1200 = 60 degrees, a paused demo stops both; live
// play keeps the frame's own time whatever rate was last shown.
TEST_F(FZvkGunTrialsTest, TheTrialsClocksFollowTheDemosRateAndPause)
{
    struct FCase
    {
        const char* What;
        bool bDemo;
        float Rate;
        bool bPaused;
        float Seconds;
    };
    for (const FCase& Case : {FCase{"a demo at its own rate", true, 1.0f, false, 0.1f}, FCase{"a demo at half rate", true, 0.5f, false, 0.05f},
                              FCase{"a demo at double rate", true, 2.0f, false, 0.2f}, FCase{"a paused demo", true, 1.0f, true, 0.0f},
                              FCase{"live play", false, 0.5f, true, 0.1f}})
    {
        for (const char* Gun : {"rifle_auto", "pistol_9mm"})
        {
            FZvkWeaponView Fresh;
            FZvkWatchedWeapon Racer;
            Racer.GunIndex = ZvkGunIndexFromId(Gun);
            Racer.FireState = 1;
            Frame.GunIndex = Racer.GunIndex;
            Frame.bFireHeld = true;
            Frame.bWatching = Case.bDemo;
            Frame.bDemoPlaying = Case.bDemo;
            Frame.FollowTarget = Case.bDemo ? "#demo" : "";
            Frame.Watched = Case.bDemo ? std::optional<FZvkWatchedWeapon>(Racer) : std::nullopt;
            Frame.DemoRate = Case.Rate;
            Frame.bDemoPaused = Case.bPaused;
            for (int32_t i = 0; i < 5; ++i)
                Fresh.Update(*Owner, *Camera, Frame, 0.02f, nullptr);
            const FZvkGunTrials& Shown = Fresh.GetGunTrials();
            if (std::string(Gun) == "rifle_auto")
            {
                ASSERT_TRUE(Shown.GetSpindle().IsVisible()) << Case.What;
                EXPECT_NEAR(Shown.GetSpin().Angle, 1200.0f * Case.Seconds, 1e-3f) << Case.What;
            }
            else
            {
                ASSERT_TRUE(Shown.GetSlipring().IsVisible()) << Case.What;
                EXPECT_NEAR(Shown.GetArcClock(), Case.Seconds, 1e-6f) << Case.What;
            }
        }
    }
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
    ZvkExpectNearPoint(Flash->GetComponentLocation(), *Trials().GetMuzzleLocation(), "flash at the top barrel", 1e-9);
    ZvkExpectSameTurn(Flash->GetComponentTransform().Rotation, Body->GetComponentTransform().Rotation * hv::Quat::FromRotator({0.0, 0.0, 30.0}),
                      "body turn rolled by 30 degrees");

    // 0.02 s later 0.03 of the rifle's 0.05 s are left: the flash is
    // (0.7 + 0.3 x 0.6) = 0.88 of its size, 1.2 times as long as wide.
    Step(0.02f);
    ASSERT_TRUE(Flash->IsVisible());
    const hv::Vector3 ModelScale = View.GetViewmodel()->GetComponentScale();
    ZvkExpectNearPoint(Flash->GetComponentScale(), ModelScale * hv::Vector3{0.88 * 1.2, 0.88, 0.88}, "shrinking flash", 1e-5);
    ZvkExpectNearPoint(Flash->GetComponentLocation(), *Trials().GetMuzzleLocation(), "still at the top barrel", 1e-9);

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
    ZvkExpectNearPoint(*Trials().GetMuzzleLocation(), Baton->GetComponentTransform().TransformPosition({16.55, 0.0, 0.0}), "baton tip", 1e-9);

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

// The attacking baton's arcs hang from it in first person, drawn with the
// weapon's own field of view; letting go hides them.
TEST_F(FZvkGunTrialsTest, TheAttackingBatonDrawsItsArcsInFirstPerson)
{
    hv::AssetRegistry::Get().AddInMemory("/Game/Materials/M_ArcForkLightning.M_ArcForkLightning", hv::NewSharedObject<hv::Material>(nullptr, "M_ArcForkLightning"));
    const auto Arcs = [this]() -> const hv::ProceduralMeshComponent* {
        for (const hv::SceneComponent* Child : Trials().GetSlipring().GetMesh()->GetAttachChildren())
            if (Child->GetName() == ZvkArcForkLightningTag)
                return dynamic_cast<const hv::ProceduralMeshComponent*>(Child);
        return nullptr;
    };
    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm");
    Frame.bFireHeld = true;
    Step();
    ASSERT_TRUE(Trials().GetSlipring().IsVisible());
    const hv::ProceduralMeshComponent* Made = Arcs();
    ASSERT_NE(Made, nullptr) << "no arcs on the attacking baton";
    EXPECT_EQ(Made->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::FirstPerson);
    EXPECT_TRUE(Made->IsVisible());
    ASSERT_NE(Made->GetSection(0), nullptr);
    EXPECT_EQ(Made->GetSection(0)->Vertices.size(), 184u);

    Frame.bFireHeld = false;
    Step();
    EXPECT_EQ(Arcs(), Made);
    EXPECT_FALSE(Made->IsVisible());
}

// The translucent weapon covers the Spindle's body and barrels and the
// baton as it covers the built-in model; the baton's hidden sleeve stays
// hidden, and switching the option off gives the finishes back.
TEST_F(FZvkGunTrialsTest, TheTranslucentWeaponCoversTheGunsTrialModels)
{
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponFinishMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponFinish"));
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponShardMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponShard"));
    hv::AssetRegistry::Get().AddInMemory("/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost", hv::NewSharedObject<hv::Material>(nullptr, "M_ReplayGhost"));
    const auto Mist = hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponMist");
    hv::AssetRegistry::Get().AddInMemory(UZvkWeaponDisplay::MistMaterialPath, Mist);
    const auto ExpectMist = [&](const hv::StaticMeshComponent* Mesh, bool bMist, const char* What) {
        ASSERT_NE(Mesh, nullptr) << What;
        ASSERT_GT(Mesh->GetNumMaterials(), 0) << What;
        for (int32_t Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
            if (!ZvkIsGhostSleeveMaterial(Mesh->GetMaterial(Slot).get()))
            {
                EXPECT_EQ(Mesh->GetMaterial(Slot) == Mist, bMist) << What << " slot " << Slot;
            }
    };

    Frame.bTranslucentGun = true;
    Step();
    ASSERT_TRUE(Trials().GetSpindle().IsVisible());
    ExpectMist(Trials().GetSpindle().GetMesh(), true, "Spindle body");
    ExpectMist(Trials().GetSpindleRotor(), true, "Spindle rotor");

    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm");
    Step();
    const hv::StaticMeshComponent* Baton = Trials().GetSlipring().GetMesh();
    ASSERT_TRUE(Baton && Baton->IsVisible());
    ExpectMist(Baton, true, "baton");
    const int32_t Sleeve = hv::GetMaterialSlotIndex(*Baton, "Sleeve");
    ASSERT_GE(Sleeve, 0);
    EXPECT_TRUE(ZvkIsGhostSleeveMaterial(Baton->GetMaterial(Sleeve).get())) << "the hand still hides the sleeve";

    Frame.bTranslucentGun = false;
    Step();
    ExpectMist(Baton, false, "baton");
    ExpectMist(Trials().GetSpindle().GetMesh(), false, "Spindle body");
}

// A shot of the Spindle lights the gun's flash light; taking up the baton
// puts it out, the baton having no flash.
TEST_F(FZvkGunTrialsTest, TheBatonPutsOutTheFlashLightTheGunLit)
{
    FZvkGunEffectSet Effects;
    ASSERT_TRUE(Effects.Ensure(*Owner, 1.0));
    View.Update(*Owner, *Camera, Frame, 0.016f, &Effects);
    FZvkGunKick Shot = View.GetShotKick();
    Shot.FlashTimeLeft = ZvkGunInfoAt(Frame.GunIndex).FlashTime;
    Shot.bFired = true;
    View.TakeShotKick(Shot);
    View.Update(*Owner, *Camera, Frame, 0.016f, &Effects);
    ASSERT_NE(Effects.GetFlashLight(), nullptr);
    ASSERT_TRUE(Effects.GetFlashLight()->IsVisible()) << "the Spindle's shot lights it";

    Frame.GunIndex = ZvkGunIndexFromId("pistol_9mm");
    View.Update(*Owner, *Camera, Frame, 0.0f, &Effects);
    ASSERT_TRUE(Trials().GetSlipring().IsVisible());
    EXPECT_FALSE(Effects.GetFlashLight()->IsVisible());
}

namespace
{
// A point in the camera's frame (x ahead, y right, z up) on a 16:9 picture
// seen through the 80-degree first-person lens: from (0, 0) at the top left
// to (1, 1); the first-person scale moves points along the line of sight
// only. Behind the eye it lands far outside.
std::array<double, 2> OnPicture(const hv::Vector3& Local)
{
    if (Local.X <= 0.0)
        return {-10.0, -10.0};
    const double HalfWidth = std::tan(ZvkViewmodelFieldOfView * std::numbers::pi / 360.0);
    const double HalfHeight = HalfWidth * 9.0 / 16.0;
    return {0.5 + 0.5 * Local.Y / Local.X / HalfWidth, 0.5 - 0.5 * Local.Z / Local.X / HalfHeight};
}

bool Inside(const std::array<double, 2>& At)
{
    return At[0] >= 0.0 && At[0] <= 1.0 && At[1] >= 0.0 && At[1] <= 1.0;
}

// The speed readout's number and label: the middle eighth of the width in
// the bottom fifth.
bool OverSpeedReadout(const std::array<double, 2>& At)
{
    return At[0] > 0.4375 && At[0] < 0.5625 && At[1] > 0.8 && At[1] <= 1.0;
}
}

// Where the trial models stand in a 16:9 picture of the first-person view,
// raised and at rest: at least two fifths of each model's corners inside it
// (a launcher's rear runs out under the picture's edge), and none over the
// speed readout at the bottom's middle.
TEST_F(FZvkGunTrialsTest, EachTrialModelLiesInTheViewAndClearOfTheSpeedReadout)
{
    struct FCase
    {
        const char* Name;
        int32_t MovementWeapon;
        const char* GunId;
    };
    for (const FCase& Case : {FCase{"spindle", 0, "rifle_auto"}, FCase{"slipring", 0, "pistol_9mm"}, FCase{"rocket", 1, nullptr},
                              FCase{"plasma", 2, nullptr}, FCase{"grenade", 3, nullptr}})
    {
        Frame.MovementWeapon = Case.MovementWeapon;
        Frame.GunIndex = Case.GunId ? ZvkGunIndexFromId(Case.GunId) : -2;
        Frame.bHasGunModel = Case.GunId != nullptr;
        // Raised in full, at rest.
        for (int32_t Step = 0; Step < 60; ++Step)
            View.Update(*Owner, *Camera, Frame, 0.016f, nullptr);
        const FZvkTrialViewmodel& Trial = Case.MovementWeapon > 0 ? View.GetTrial(Case.MovementWeapon)
                                          : std::string(Case.Name) == "spindle" ? View.GetGunTrials().GetSpindle()
                                                                                 : View.GetGunTrials().GetSlipring();
        ASSERT_TRUE(Trial.IsVisible()) << Case.Name;
        const hv::StaticMeshComponent* Mesh = Trial.GetMesh();
        ASSERT_NE(Mesh, nullptr) << Case.Name;
        ASSERT_TRUE(Mesh->GetStaticMesh()) << Case.Name;
        const hv::Transform Model = Mesh->GetComponentTransform();
        const hv::Transform Eye = Camera->GetComponentTransform();
        int32_t Corners = 0;
        int32_t Seen = 0;
        int32_t Covering = 0;
        double Left = 2.0, Right = -2.0, Top = 2.0, Bottom = -2.0;
        for (const hv::ProceduralMeshSection& Section : Mesh->GetStaticMesh()->GetSections())
            for (const hv::Vector3& Vertex : Section.Vertices)
            {
                const std::array<double, 2> At = OnPicture(Eye.Rotation.Inverse().Rotate(Model.TransformPosition(Vertex) - Eye.Location));
                ++Corners;
                Seen += Inside(At) ? 1 : 0;
                Covering += OverSpeedReadout(At) ? 1 : 0;
                Left = std::min(Left, At[0]);
                Right = std::max(Right, At[0]);
                Top = std::min(Top, At[1]);
                Bottom = std::max(Bottom, At[1]);
            }
        const std::string Span = " (" + std::to_string(Seen) + " of " + std::to_string(Corners) + " corners seen, x " + std::to_string(Left) + " to " +
                                 std::to_string(Right) + ", y " + std::to_string(Top) + " to " + std::to_string(Bottom) + ")";
        ASSERT_GT(Corners, 0) << Case.Name;
        EXPECT_GE(5 * Seen, 2 * Corners) << Case.Name << ": two fifths of the model lie in the view" << Span;
        EXPECT_EQ(Covering, 0) << Case.Name << ": nothing of it over the speed readout" << Span;
    }
}
