/*
 * Checks the weapon position preview scene without drawing a picture: each test calls Update with
 * a size, preferences, a slot, a world scale and a time, then reads back the state the scene
 * reports. Update refuses unusable input, otherwise sizes the target, picks and poses a model,
 * sets the lens and takes a capture when one is due. The model is the arena's, a trial mesh or a
 * built-in one, depending on the preferences and on what is registered in the asset registry. That
 * registry is shared by the whole process, so the fixture that fills it also empties it. Times
 * within one scene must rise, because captures are paced by them.
 */
#include "Game/Weapons/Preview/ZvkWeaponPositionPreviewScene.h"

#include "Game/Weapons/Public/Tests/ZvkStockQuakeWeapons.h"
#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"
#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Every ordered comparison with NaN is false, so a plain "too small" check would let it through;
// the cases below feed it in on purpose.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Updates a frame apart until no capture is pending.
double Drain(FZvkWeaponPositionPreviewScene& Scene, const FZvkPreferences& Preferences, int32_t Slot, double Now)
{
    // A step of 0.05 s is longer than the thirtieth of a second between captures, so each pass can
    // take one. The guard ends the loop after 100 passes should the count never reach zero.
    for (int32_t Guard = 0; Scene.GetPendingCaptures() > 0 && Guard < 100; ++Guard)
        Scene.Update(400.0, 225.0, Preferences, Slot, 3.2f, Now += 0.05);
    // The time of the last update, so that callers can carry on from it without stepping back.
    return Now;
}
}

TEST(ZvkWeaponPositionPreviewScene, AnUnusableSizeScaleOrTimeTouchesNothing)
{
    // Each case spoils one argument and keeps the others usable, so a refusal can only come from
    // that argument.
    struct FCase
    {
        double Width;
        double Height;
        float WorldScale;
        double Now;
    };
    const FCase Cases[] = {{0.0, 100.0, 3.2f, 0.0}, {100.0, 0.5, 3.2f, 0.0}, {NaN, 100.0, 3.2f, 0.0}, {100.0, 100.0, 0.0f, 0.0},
                           {100.0, 100.0, static_cast<float>(NaN), 0.0}, {100.0, 100.0, 3.2f, std::numeric_limits<double>::infinity()}};
    // One scene takes all the cases, so the checks after the loop show that none of them left a
    // capture, a target size or a model behind.
    FZvkWeaponPositionPreviewScene Scene;
    for (const FCase& Case : Cases)
        EXPECT_FALSE(Scene.Update(Case.Width, Case.Height, {}, 2, Case.WorldScale, Case.Now)) << Case.Width << " x " << Case.Height;
    EXPECT_EQ(Scene.GetCaptureCount(), 0);
    EXPECT_EQ(Scene.GetRenderTarget()->SizeX, 0);
    EXPECT_FALSE(Scene.IsModelShown());
}

// A 400 x 225 preview: L = 608 (1.5 x 400 = 600, 600 / 8 + 0.5 = 75.5 rounds
// to 76), height = round(684.5) / 2 = 342.
TEST(ZvkWeaponPositionPreviewScene, TheTargetTakesThePreviewsSize)
{
    FZvkWeaponPositionPreviewScene Scene;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, {}, 2, 3.2f, 0.0));
    // 608 / 342 and 400 / 225 are both 1.7778, so the picture is not stretched on the page. The
    // lens test below relies on this same target size.
    EXPECT_EQ(Scene.GetRenderTarget()->SizeX, 608);
    EXPECT_EQ(Scene.GetRenderTarget()->SizeY, 342);
}

// No trial meshes are registered here, so the slots fall back to their built-in models, and slots
// 0 and 1, which have none, report that.
TEST(ZvkWeaponPositionPreviewScene, EachSlotShowsItsModelOrSaysWhyNot)
{
    struct FCase
    {
        const char* What;
        int32_t Slot;
        bool bShowGun;
        bool bWeaponStyle;
        int32_t Kind;
        const char* Status;
    };
    // A kind of -1 means no built-in model is shown. Hidden weapons win over a valid slot, as the
    // first case uses slot 2. The last case shows that a status text can accompany a visible
    // model: the fallback is drawn and named as one.
    const FCase Cases[] = {
        {"weapons hidden", 2, false, false, -1, "Weapon models hidden"},
        {"no slot", 7, true, false, -1, "Select a weapon to preview."},
        {"no slot below", -1, true, false, -1, "Select a weapon to preview."},
        {"the gauntlet has no built-in model", 0, true, false, -1, "This weapon's model is not installed."},
        {"the machine gun slot under the Quake arsenal", 1, true, false, -1, "This weapon's model is not installed."},
        {"rocket launcher", 2, true, false, 1, ""},
        {"plasma gun", 3, true, false, 2, ""},
        {"grenade launcher", 4, true, false, 3, ""},
        {"BFG", 5, true, false, 12, ""},
        {"Quake III style without its model", 2, true, true, 1, "Installed fallback model"},
    };
    for (const FCase& Case : Cases)
    {
        // A new scene for each case, so a model left from the case before cannot satisfy the
        // checks.
        FZvkWeaponPositionPreviewScene Scene;
        FZvkPreferences Preferences;
        Preferences.showGun = Case.bShowGun;
        Preferences.weaponStyle = Case.bWeaponStyle;
        // Update succeeds even when there is nothing to show; it returns false for an unusable
        // size, scale or time, not for a missing model.
        ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, Case.Slot, 3.2f, 0.0)) << Case.What;
        EXPECT_EQ(Scene.GetModelKind(), Case.Kind) << Case.What;
        EXPECT_EQ(Scene.IsModelShown(), Case.Kind >= 0) << Case.What;
        EXPECT_EQ(Scene.GetStatusText(), Case.Status) << Case.What;
        // The mesh itself must be empty when no model is shown, not just reported as hidden.
        EXPECT_EQ(Scene.GetModelMesh()->GetNumSections() > 0, Case.Kind >= 0) << Case.What;
    }
}

// Follows the capture budget: a new model asks for thirty captures, and each is taken by an Update
// that comes at least a thirtieth of a second after the last one.
TEST(ZvkWeaponPositionPreviewScene, CapturesRunAfterAChangeAtMostThirtyASecond)
{
    FZvkWeaponPositionPreviewScene Scene;
    const FZvkPreferences Preferences;
    // The first Update captures at once, as there is no earlier capture to wait for: 30 asked for,
    // 1 taken, 29 left.
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 10.0));
    EXPECT_EQ(Scene.GetCaptureCount(), 1);
    EXPECT_EQ(Scene.GetPendingCaptures(), 29) << "thirty after the model was built";
    // 0.02 s after the capture at 10.0, less than the 0.033 s gap, so the request stays pending.
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 10.02);
    EXPECT_EQ(Scene.GetCaptureCount(), 1) << "too soon after the last";
    // The gap is measured from the last capture, not from the last Update: 10.04 is 0.04 s after
    // 10.0 and so late enough.
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 10.04);
    EXPECT_EQ(Scene.GetCaptureCount(), 2);
    const double Now = Drain(Scene, Preferences, 2, 10.04);
    const int32_t Captured = Scene.GetCaptureCount();
    EXPECT_EQ(Captured, 30);
    // A full second later the pacing would allow a capture, so the unchanged count shows that none
    // was asked for.
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, Now + 1.0);
    EXPECT_EQ(Scene.GetCaptureCount(), Captured) << "nothing changed, nothing captured";
}

// Moving the weapon only poses the shown mesh again: no rebuild, eight
// captures, the offset (clamped to 20) added to the pose.
TEST(ZvkWeaponPositionPreviewScene, AnOffsetChangeMovesTheModelWithoutARebuild)
{
    FZvkWeaponPositionPreviewScene Scene;
    FZvkPreferences Preferences;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 0.0));
    // The thirty captures of the build are used up first; otherwise the eight asked for by the
    // move could not be told from them.
    const double Now = Drain(Scene, Preferences, 2, 0.0);
    // The revision changes when the mesh is rebuilt, so an equal value later proves the move kept
    // the geometry.
    const uint64_t Revision = Scene.GetModelMesh()->GetMeshRevision();
    const hv::Vector3 Before = Scene.GetAppliedTransform().Location;

    // Only the last value is beyond the limit: -50 becomes -20, while 3 passes unchanged.
    Preferences.weaponPosition.Overrides["rocket"] = {0.0, 3.0, -50.0};
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, Now + 0.05));
    EXPECT_EQ(Scene.GetModelMesh()->GetMeshRevision(), Revision);
    EXPECT_EQ(Scene.GetPendingCaptures(), 7) << "eight, one of them taken";
    // Taking the difference cancels the launcher's own rest offset and leaves just the weapon
    // position.
    const hv::Vector3 Moved = Scene.GetAppliedTransform().Location - Before;
    EXPECT_NEAR(Moved.X, 0.0, 1e-9);
    EXPECT_NEAR(Moved.Y, 3.0, 1e-9);
    EXPECT_NEAR(Moved.Z, -20.0, 1e-9);
    EXPECT_EQ(Scene.GetModelMesh()->GetComponentTransform().Location, Scene.GetAppliedTransform().Location) << "the preview's actor stands at the origin";

    // Another slot's offset leaves the rocket launcher where it is.
    const int32_t Pending = Scene.GetPendingCaptures();
    Preferences.weaponPosition.Overrides["plasma"] = {5.0, 5.0, 5.0};
    // Only 0.01 s after the last capture, so none can be taken here. The count would change only
    // if the plasma gun's offset were taken as a change to the shown weapon, which would ask for
    // captures again.
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, Now + 0.06);
    EXPECT_EQ(Scene.GetPendingCaptures(), Pending);
}

// 60 shows as 70, 150 as 140, a value that is not finite as 90.
TEST(ZvkWeaponPositionPreviewScene, TheFieldOfViewIsThePlayersWithinItsBounds)
{
    struct FCase
    {
        float Fov;
        float Shown;
    };
    // The last case lies within 70 to 140 and must come through unchanged, which shows that the
    // bounds do not round or replace good values.
    for (const FCase& Case : {FCase{60.0f, 70.0f}, FCase{150.0f, 140.0f}, FCase{std::numeric_limits<float>::quiet_NaN(), 90.0f}, FCase{105.0f, 105.0f}})
    {
        FZvkWeaponPositionPreviewScene Scene;
        FZvkPreferences Preferences;
        Preferences.fov = Case.Fov;
        ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 0.0));
        EXPECT_EQ(Scene.GetCapture()->FieldOfView, Case.Shown) << Case.Fov;
    }
}

// The capture draws as the player's view does: the projection of a 90 or
// 120 degree view of the 608 x 342 target (horizontal scale 1 / tan(45) = 1
// or 1 / tan(60) = 0.577350, vertical that times 608 / 342, the near plane
// at 10), and the weapon, a first-person primitive, through the race's
// first-person lens for built-in models: 80 degrees, scale 0.12, near 1.
TEST(ZvkWeaponPositionPreviewScene, TheCaptureLooksThroughTheRacesFirstPersonLens)
{
    FZvkWeaponPositionPreviewScene Scene;
    const hv::SceneCaptureComponent2D& Capture = *Scene.GetCapture();
    // These are checked before any Update, so the scene must set them when it is made.
    EXPECT_EQ(Scene.GetModelMesh()->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::FirstPerson);
    EXPECT_EQ(Scene.GetTrialMesh()->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::FirstPerson);
    EXPECT_TRUE(Capture.bEnableFirstPersonFieldOfView);
    EXPECT_TRUE(Capture.bEnableFirstPersonScale);
    EXPECT_FLOAT_EQ(Capture.CustomNearClippingPlane, 1.0f);
    struct FCase
    {
        float Fov;
        float Horizontal;
    };
    for (const FCase& Case : {FCase{90.0f, 1.0f}, FCase{120.0f, 0.577350f}})
    {
        FZvkPreferences Preferences;
        Preferences.fov = Case.Fov;
        // The field of view doubles as the time: 90 and then 120 seconds, which keeps the clock
        // rising between the two updates.
        ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, Case.Fov));
        ASSERT_TRUE(Capture.bUseCustomProjectionMatrix);
        const std::array<float, 16>& M = Capture.CustomProjectionMatrix;
        EXPECT_NEAR(M[0], Case.Horizontal, 1e-5f) << Case.Fov;
        // For 90 degrees 1 x 608 / 342 = 1.7778, for 120 degrees 0.57735 x 1.7778 = 1.0264.
        EXPECT_NEAR(M[5], Case.Horizontal * 608.0f / 342.0f, 1e-5f) << Case.Fov;
        EXPECT_FLOAT_EQ(M[10], -1.0f);
        EXPECT_FLOAT_EQ(M[11], -1.0f);
        // With -1 in M[10] and M[11] this is a projection without a far plane, where M[14] is
        // minus twice the near distance: -2 x 10 = -20. A point 10 ahead gets depth (10 - 20) / 10
        // = -1, and far points approach 1.
        EXPECT_FLOAT_EQ(M[14], -20.0f);
        EXPECT_FLOAT_EQ(M[15], 0.0f);
        EXPECT_FLOAT_EQ(Capture.FieldOfView, Case.Fov);
        EXPECT_FLOAT_EQ(Capture.FirstPersonFieldOfView, 80.0f) << "whatever the player's field of view";
        EXPECT_FLOAT_EQ(Capture.FirstPersonScale, 0.12f);
    }
}

// The page shows the finished picture at a fixed exposure with a soft
// bloom; passes that depend on the surroundings stay off.
TEST(ZvkWeaponPositionPreviewScene, TheCaptureFinishesThePictureAtAFixedExposure)
{
    FZvkWeaponPositionPreviewScene Scene;
    const hv::SceneCaptureComponent2D& Capture = *Scene.GetCapture();
    EXPECT_EQ(Capture.CaptureSource, hv::SceneCaptureComponent2D::Source::FinalColorLdr);
    EXPECT_FLOAT_EQ(Capture.PostProcessSettings.ExposureBias, 0.0f);
    EXPECT_FLOAT_EQ(Capture.PostProcessSettings.BloomIntensity, 0.16f);
    EXPECT_FLOAT_EQ(Capture.PostProcessSettings.VignetteIntensity, 0.0f);
    // Both automatic triggers are off, so that captures come from Update alone and its limit of
    // thirty a second holds.
    EXPECT_FALSE(Capture.bCaptureEveryFrame);
    EXPECT_FALSE(Capture.bCaptureOnMovement);
    for (const hv::ShowFlag Off : {hv::ShowFlag::Fog, hv::ShowFlag::AmbientOcclusion, hv::ShowFlag::Vignette, hv::ShowFlag::GlobalIllumination})
        EXPECT_FALSE(Capture.ShowFlags.Get(Off)) << hv::ShowFlagName(Off);
    for (const hv::ShowFlag On : {hv::ShowFlag::Rendering, hv::ShowFlag::Lighting, hv::ShowFlag::SkyLighting, hv::ShowFlag::PostProcessing,
                                  hv::ShowFlag::Bloom, hv::ShowFlag::Translucency})
        EXPECT_TRUE(Capture.ShowFlags.Get(On)) << hv::ShowFlagName(On);
}

namespace
{
// The trial meshes as the game builds them, with the finish and ghost
// materials they wear.
class FZvkPreviewTrialModelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from an empty registry, so the scene finds only the assets added here.
        hv::AssetRegistry::Get().Reset();
        hv::AssetRegistry::Get().AddInMemory(ZvkWeaponFinishMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponFinish"));
        hv::AssetRegistry::Get().AddInMemory("/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost",
                                             hv::NewSharedObject<hv::Material>(nullptr, "M_ReplayGhost"));
        ZvkProvideTrialWeaponMeshes();
    }

    // Meshes left registered would reach later tests in the same process: the rocket slot would
    // then show its trial model and report kind -1, where the plain tests expect the built-in kind
    // 1.
    void TearDown() override { hv::AssetRegistry::Get().Reset(); }
};
}

// Every slot's trial model rests where the race's variables put it by
// default (centimetres, degrees), at the slot's weapon position.
TEST_F(FZvkPreviewTrialModelsTest, EachSlotsTrialModelRestsAtItsMount)
{
    struct FCase
    {
        int32_t Slot;
        const char* Mesh;
        hv::Vector3 Location;
        hv::Rotator Rotation;
        double Scale;
    };
    // Slots 0 and 1 have a model here although they have no built-in one. The meshes differ in
    // size, hence a scale for each slot.
    const FCase Cases[] = {
        {0, "/Game/Art/Weapons/StunBaton/SM_StunBatonView.SM_StunBatonView", {44.0, 23.0, -13.0}, {35.0, -30.0, -45.0}, 1.0},
        {1, "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleBody.SM_SpindleBody", {68.0, 17.0, -19.2}, {3.0, -12.0, 0.0}, 1.05},
        {2, "/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper", {78.0, 20.0, -34.0}, {0.0, 175.0, 0.0}, 0.35738063711995594},
        {3, "/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1", {76.0, 20.0, -44.0}, {0.0, 175.0, 0.0}, 0.3154047},
        {4, "/Game/Art/Weapons/MeshyGrenadeTrial/SM_GrenadeV1.SM_GrenadeV1", {56.0, 11.5, -29.0}, {0.0, 171.0, 0.0}, 0.245},
        {5, "/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1", {86.0, 21.0, -36.0}, {0.0, 175.0, 0.0}, 0.34},
    };
    for (const FCase& Case : Cases)
    {
        const std::string What = "slot " + std::to_string(Case.Slot);
        FZvkWeaponPositionPreviewScene Scene;
        FZvkPreferences Preferences;
        // An offset within the limit of 20 on every axis, so it is added whole: slot 2 rests at
        // (78, 20, -34) + (1, -2, 3) = (79, 18, -31).
        Preferences.weaponPosition.Overrides[ZvkWeaponPositionSlotName(Case.Slot)] = {1.0, -2.0, 3.0};
        ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, Case.Slot, 3.2f, 0.0)) << What;
        const hv::StaticMeshComponent* Trial = Scene.GetTrialMesh();
        ASSERT_TRUE(Trial->IsVisible()) << What;
        ASSERT_TRUE(Trial->GetStaticMesh()) << What;
        EXPECT_EQ(Trial->GetStaticMesh()->GetPath(), Case.Mesh) << What;
        // The kind counts built-in models only, so -1 beside a visible trial mesh is the expected
        // pair.
        EXPECT_EQ(Scene.GetModelKind(), -1) << What << ": no built-in model under it";
        EXPECT_EQ(Scene.GetStatusText(), "") << What;
        const hv::Transform& Pose = Scene.GetAppliedTransform();
        ZvkExpectNearPoint(Pose.Location, Case.Location + hv::Vector3{1.0, -2.0, 3.0}, What, 1e-5);
        ZvkExpectNearPoint(Pose.Scale, {Case.Scale, Case.Scale, Case.Scale}, What, 1e-6);
        // Compares where two axes end up rather than the quaternions, since q and -q are the same
        // turn. Two axes that are not parallel settle the whole rotation.
        const hv::Quat Want = hv::Quat::FromRotator(Case.Rotation);
        for (const hv::Vector3& Axis : {hv::Vector3{1.0, 0.0, 0.0}, hv::Vector3{0.0, 0.0, 1.0}})
            ZvkExpectNearPoint(Pose.Rotation.Rotate(Axis), Want.Rotate(Axis), What, 1e-6);
        EXPECT_EQ(Trial->GetRelativeLocation(), Pose.Location) << What;
    }
}

// The Spindle brings its barrels along on its body; the baton hides its
// sleeve as the race does; the plasma gun's core glows at 0.85. A later
// slot takes the rotor away.
TEST_F(FZvkPreviewTrialModelsTest, TheTrialModelsWearTheirOwnParts)
{
    // One scene goes through three slots in turn, because the point is also what a change of slot
    // must clear away.
    FZvkWeaponPositionPreviewScene Scene;
    const FZvkPreferences Preferences;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 1, 3.2f, 0.0));
    const hv::StaticMeshComponent* Rotor = Scene.GetRotorMesh();
    ASSERT_NE(Rotor, nullptr);
    EXPECT_TRUE(Rotor->IsVisible());
    // Attached to the body with no offset of its own, the rotor follows any pose the body is
    // given.
    EXPECT_EQ(Rotor->GetAttachParent(), Scene.GetTrialMesh());
    ASSERT_TRUE(Rotor->GetStaticMesh());
    EXPECT_EQ(Rotor->GetStaticMesh()->GetPath(), "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleRotor.SM_SpindleRotor");
    EXPECT_EQ(Rotor->GetRelativeLocation(), hv::Vector3{});

    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 0, 3.2f, 0.1));
    // The rotor's component outlives the change of slot and is hidden, so the pointer taken above
    // can still be read.
    EXPECT_FALSE(Rotor->IsVisible());
    const hv::StaticMeshComponent* Baton = Scene.GetTrialMesh();
    const int32_t Sleeve = hv::GetMaterialSlotIndex(*Baton, "Sleeve");
    // A mesh without a slot of that name gives a negative index, which must not reach GetMaterial.
    ASSERT_GE(Sleeve, 0);
    EXPECT_TRUE(ZvkIsGhostSleeveMaterial(Baton->GetMaterial(Sleeve).get()));

    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 3, 3.2f, 0.2));
    // The glow is a parameter of the instance the scene puts on the mesh, so the cast has to
    // succeed before it can be read.
    const auto Core = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Scene.GetTrialMesh()->GetMaterial(0));
    ASSERT_TRUE(Core);
    float Glow = 0.0f;
    ASSERT_TRUE(Core->GetScalarParameterValue("CoreGlow", Glow));
    EXPECT_FLOAT_EQ(Glow, 0.85f);
    EXPECT_FALSE(ZvkIsGhostSleeveMaterial(Scene.GetTrialMesh()->GetMaterial(1).get())) << "the baton's sleeve stays with the baton";
}

// The key and fill lights are given as a lit white surface should take
// them: 4 / pi and 1.2 / pi of a light that is taken whole.
TEST(ZvkWeaponPositionPreviewScene, ThePreviewIsLitAsTheLookWasTuned)
{
    // No Update is needed, as the lights are placed when the scene is made.
    FZvkWeaponPositionPreviewScene Scene;
    std::vector<const hv::DirectionalLightComponent*> Lights;
    const hv::SkyLightComponent* Sky = nullptr;
    for (const hv::Actor* Each : Scene.GetWorld()->GetActors())
        for (const hv::ActorComponent* Part : Each->GetComponents())
        {
            if (const auto* Light = dynamic_cast<const hv::DirectionalLightComponent*>(Part))
                Lights.push_back(Light);
            if (const auto* Found = dynamic_cast<const hv::SkyLightComponent*>(Part))
                Sky = Found;
        }
    // Checked before the lights are indexed. The indices follow the order in which the world lists
    // its parts, so the key light must come before the fill light.
    ASSERT_EQ(Lights.size(), 2u);
    // 4 / 3.14159 = 1.27324, and below it 1.2 / 3.14159 = 0.38197.
    EXPECT_NEAR(Lights[0]->Intensity, 1.2732395f, 1e-6f);
    EXPECT_NEAR(Lights[1]->Intensity, 0.3819719f, 1e-6f);
    ASSERT_NE(Sky, nullptr);
    EXPECT_FLOAT_EQ(Sky->Intensity, 0.85f);
}

// With the Quake III weapon style on and a folder of the arena's weapons,
// the slot shows the arena's weapon from the preview's own runtime, held
// at rest: the hand's weapon tag (here none) pushed 7 forward, lowered by
// 0.2 a degree of view above 90, all times the world scale 3.2. With the
// arena's look on it wins over the trial model; with the look off the
// trial model wins.
TEST_F(FZvkPreviewTrialModelsTest, TheQuakeStyleShowsTheArenasWeaponAtRest)
{
    FZvkQ3ScriptArchive Archive;
    Archive.Mount(ZvkStockQuakeWeapons::StockWeapons());
    // The trial models must be there too, or the choice between them and the arena's weapon
    // further down would not be tested.
    ZvkProvideTrialWeaponMeshes();
    FZvkPreferences Preferences;
    Preferences.weaponStyle = true;
    Preferences.q3Look = true;
    Preferences.q3Install = Archive.Folder.Sub("q3");
    // 20 degrees above 90, so that the lowering of the weapon shows in the pose: 0.2 x 20 x 3.2 =
    // 12.8 units down.
    Preferences.fov = 110.0f;
    // Declared after the archive and so destroyed before it, which keeps the mounted folder in
    // place for as long as the scene exists.
    FZvkWeaponPositionPreviewScene Scene;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 0.0));
    EXPECT_TRUE(Scene.IsQuakeModelShown());
    EXPECT_FALSE(Scene.IsTrialModelShown());
    EXPECT_EQ(Scene.GetModelKind(), -1);
    EXPECT_EQ(Scene.GetStatusText(), "");
    // The arena's weapon is drawn through the same mesh component as the built-in models, so a
    // kind of -1 does not mean that this mesh is empty.
    EXPECT_GT(Scene.GetModelMesh()->GetNumSections(), 0);
    EXPECT_TRUE(Scene.GetModelMesh()->IsVisible());
    const hv::Transform& Pose = Scene.GetAppliedTransform();
    // 7 x 3.2 = 22.4 forward, nothing across and 12.8 down.
    ZvkExpectNearPoint(Pose.Location, {7.0 * 3.2, 0.0, -0.2 * 20.0 * 3.2}, "at rest", 1e-5);
    ZvkExpectNearPoint(Pose.Scale, {3.2, 3.2, 3.2}, "world scale", 1e-6);
    ZvkExpectSameTurn(Pose.Rotation, {}, "no turn at rest");
    // Built-in models keep 80 degrees and a scale of 0.12 whatever the player chose, so the lens
    // has to change along with the kind of model.
    EXPECT_FLOAT_EQ(Scene.GetCapture()->FirstPersonFieldOfView, 110.0f) << "the arena's weapons take the player's own view";
    EXPECT_FLOAT_EQ(Scene.GetCapture()->FirstPersonScale, 0.3f);

    // Only the look changes; the style and the folder stay as they were, so the look alone decides
    // which of the two models wins.
    Preferences.q3Look = false;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 0.1));
    EXPECT_TRUE(Scene.IsTrialModelShown()) << "the trial model first without the arena's look";
    EXPECT_FALSE(Scene.IsQuakeModelShown());

    Preferences.q3Install = Archive.Folder.Sub("nowhere");
    // The look is on again, so it cannot be what keeps the arena's weapon away here.
    Preferences.q3Look = true;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 1, 3.2f, 0.2));
    EXPECT_FALSE(Scene.IsQuakeModelShown()) << "no arena weapons in that folder";
}
