/*
 * Builds a small world with lights, weapon meshes and a capture, and draws one slot's weapon into
 * a render target. Update drives it all: it resizes the target, rebuilds the model if a choice
 * changed, sets lens and pose, then takes at most one capture. Rebuild tries the model sources in
 * order of priority and records the outcome in the shown flags and ModelKind, which PoseFor and
 * UseThePlayersLens then read. The Applied members hold what was last put in place, so an update
 * with nothing new costs no rebuild.
 */
#include "Game/Weapons/Preview/ZvkWeaponPositionPreviewScene.h"

#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Profile/Public/ZvkQuakeSkins.h"
#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Preview/ZvkWeaponPreviewLayout.h"
#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Public/ZvkWeaponDisplay.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/ZvkGlMatrices.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// At the spacing below, a run of 30 captures takes about a second and one of 8 about a quarter of
// a second.
constexpr int32_t CapturesAfterRebuild = 30;
constexpr int32_t CapturesAfterChange = 8;
constexpr int32_t CapturesWhenHidden = 2;
constexpr double CaptureSpacingSeconds = 1.0 / 30.0;
const hv::LinearColor PreviewBackground{0.025f, 0.038f, 0.052f, 1.0f};
constexpr const char* SpindleRotorPath = "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleRotor.SM_SpindleRotor";
// These are the slot numbers that ZvkPreviewTrialModelPath and TrialMount switch on, so they must
// change together.
constexpr int32_t GauntletSlot = 0;
constexpr int32_t MachinegunSlot = 1;
constexpr int32_t PlasmaSlot = 3;
// The lights were set in the units of the engine the look was tuned in,
// where a lit surface takes albedo / pi of a direct light; ours takes it
// whole. The sky light needs no such factor.
constexpr float KeyLightIntensity = 4.0f / std::numbers::pi_v<float>;
constexpr float FillLightIntensity = 1.2f / std::numbers::pi_v<float>;
constexpr float SkyLightIntensity = 0.85f;
constexpr const char* StudioCubemapPath = "/Game/Materials/City/Textures/T_CityStudio.T_CityStudio";
// The race's view brings its near plane this close while a weapon is held.
constexpr float PreviewNearClipPlane = 1.0f;
constexpr float PreviewBloomIntensity = 0.16f;

template <class T>
T* AddPart(hv::Actor& Owner, hv::SceneComponent* Parent, const char* Name)
{
    // The part comes back unregistered, so that the caller can set its properties first and
    // register it last.
    T* Part = Owner.NewComponent<T>(Name);
    if (Parent)
        Part->SetupAttachment(Parent);
    return Part;
}

void SetUpMesh(hv::MeshComponent& Mesh)
{
    ZvkSetupViewmodelComponent(Mesh);
    Mesh.RegisterComponent();
    // Meshes start hidden and are shown only once a model has been put into them.
    Mesh.SetVisibility(false, true);
}

// The picture as the race shows it, but steady: a fixed exposure, a soft
// bloom and none of the passes that would shift with the page's size.
void SetUpFinishedPicture(hv::SceneCaptureComponent2D& Capture)
{
    Capture.CaptureSource = hv::SceneCaptureComponent2D::Source::FinalColorLdr;
    Capture.PostProcessSettings.ExposureBias = 0.0f;
    Capture.PostProcessSettings.BloomIntensity = PreviewBloomIntensity;
    Capture.PostProcessSettings.VignetteIntensity = 0.0f;
    for (const hv::ShowFlag Off : {hv::ShowFlag::Fog, hv::ShowFlag::AmbientOcclusion, hv::ShowFlag::Vignette, hv::ShowFlag::GlobalIllumination})
        Capture.ShowFlags.Set(Off, false);
}

// The trial model's rest in the race, which a motion at rest leaves as it is.
hv::Transform TrialMount(int32_t Slot)
{
    // Asked only while a trial model is shown. Slots outside 0 to 5 have no trial path, so the
    // default case stands for slot 5.
    switch (Slot)
    {
    case 0:
        return ZvkSlipringMount();
    case 1:
        return ZvkSpindleTrialMount();
    case 2:
        return ZvkRocketTrialMount();
    case 3:
        return ZvkPlasmaTrialMount();
    case 4:
        return ZvkGrenadeTrialMount();
    default:
        return ZvkBfgTrialMount();
    }
}
}

FZvkWeaponPositionPreviewScene::FZvkWeaponPositionPreviewScene() : FinishMaterials(ZvkWeaponFinishCacheSize)
{
    World = std::make_unique<hv::World>();
    // The world takes ownership of the actor; the raw pointers to it and to its parts are good
    // only as long as World lives.
    Actor = World->AddActor(std::make_unique<hv::Actor>(), {}, {});
    auto* Root = AddPart<hv::SceneComponent>(*Actor, nullptr, "PreviewRoot");
    Actor->SetRootComponent(Root);
    Root->RegisterComponent();

    auto* Key = AddPart<hv::DirectionalLightComponent>(*Actor, Root, "KeyLight");
    Key->Intensity = KeyLightIntensity;
    Key->LightColor = {0.87f, 0.94f, 1.0f, 1.0f};
    Key->bCastShadows = false;
    Key->SetRelativeRotation({-40.0, 140.0, 0.0});
    Key->RegisterComponent();
    auto* Fill = AddPart<hv::DirectionalLightComponent>(*Actor, Root, "FillLight");
    Fill->Intensity = FillLightIntensity;
    Fill->LightColor = {0.6f, 0.79f, 1.0f, 1.0f};
    Fill->bCastShadows = false;
    Fill->SetRelativeRotation({-15.0, -100.0, 0.0});
    Fill->RegisterComponent();
    auto* Sky = AddPart<hv::SkyLightComponent>(*Actor, Root, "SkyLight");
    Sky->Intensity = SkyLightIntensity;
    Sky->Cubemap = hv::LoadAsset<hv::TextureCube>(StudioCubemapPath);
    Sky->RegisterComponent();

    TrialMesh = AddPart<hv::NamedSlotMeshComponent>(*Actor, Root, "TrialMesh");
    SetUpMesh(*TrialMesh);
    ModelMesh = AddPart<hv::ProceduralMeshComponent>(*Actor, Root, "ModelMesh");
    SetUpMesh(*ModelMesh);

    RenderTarget = hv::NewSharedObject<hv::TextureRenderTarget2D>(Actor, "WeaponPositionPreview");
    RenderTarget->ClearColor = PreviewBackground;
    Capture = AddPart<hv::SceneCaptureComponent2D>(*Actor, Root, "PreviewCapture");
    Capture->TextureTarget = RenderTarget;
    // With both automatic captures off, the picture changes only when CaptureOnce asks for it.
    Capture->bCaptureEveryFrame = false;
    Capture->bCaptureOnMovement = false;
    Capture->CustomNearClippingPlane = PreviewNearClipPlane;
    Capture->bEnableFirstPersonFieldOfView = true;
    Capture->bEnableFirstPersonScale = true;
    SetUpFinishedPicture(*Capture);
    Capture->RegisterComponent();
    World->BeginPlay();
}

FZvkWeaponPositionPreviewScene::~FZvkWeaponPositionPreviewScene()
{
    // The world is still alive here, since members are destroyed after this body. Whoever shares
    // the render target through GetRenderTarget can keep it after the scene is gone.
    if (Capture)
        Capture->TextureTarget.reset();
}

bool FZvkWeaponPositionPreviewScene::NeedsRebuild(const FZvkPreferences& Preferences, int32_t Slot, const std::string& TrialPath) const
{
    // Weapon offset, field of view and world scale are left out on purpose: Update applies those
    // by moving the mesh or changing the lens, without loading a model again. Comparing the trial
    // path also catches a trial switch flipped in the console while the preferences stay the same.
    // Until bBuilt is set, the applied values are mere defaults and prove nothing.
    const FZvkPreferences& Shown = AppliedPreferences;
    return !bBuilt || Slot != AppliedSlot || Preferences.showGun != Shown.showGun || Preferences.translucentGun != Shown.translucentGun ||
           Preferences.weaponStyle != Shown.weaponStyle || !hv::ZvkEqualsIgnoreCase(Preferences.gun, Shown.gun) ||
           !hv::ZvkEqualsIgnoreCase(Preferences.q3Install, Shown.q3Install) || !ZvkProfileSkinsEqual(Preferences, Shown) ||
           Preferences.q3Look != Shown.q3Look || TrialPath != AppliedTrialPath;
}

bool FZvkWeaponPositionPreviewScene::ShowTrialModel(int32_t Slot, const std::string& TrialPath)
{
    if (TrialPath.empty() || bModelShown)
        return false;
    // Everything needed is loaded before the scene is touched, so a failure leaves it free for the
    // next model source. The machinegun needs both body and rotor; with either missing, neither is
    // shown.
    std::shared_ptr<hv::StaticMesh> Mesh = hv::LoadAsset<hv::StaticMesh>(TrialPath);
    std::shared_ptr<hv::StaticMesh> Rotor = Slot == MachinegunSlot ? hv::LoadAsset<hv::StaticMesh>(SpindleRotorPath) : nullptr;
    if (!Mesh || (Slot == MachinegunSlot && !Rotor))
        return false;
    TrialMesh->SetStaticMesh(std::move(Mesh));
    ZvkDressTrialWeaponMesh(*TrialMesh, Actor);
    if (Slot == GauntletSlot)
        ZvkApplyGhostSleeveMaterial(TrialMesh);
    if (Slot == PlasmaSlot)
        if (std::shared_ptr<hv::MaterialInterface> Base = TrialMesh->GetMaterial(0))
        {
            // The glow goes on an instance made for this mesh, so the base material keeps its own
            // value. It comes after the dressing, because it builds on whatever material slot 0
            // has by then.
            auto Glow = hv::MaterialInstanceDynamic::Create(std::move(Base), Actor, "PreviewCoreGlow");
            Glow->SetScalarParameterValue("CoreGlow", 0.85f);
            TrialMesh->SetMaterial(0, std::move(Glow));
        }
    TrialMesh->SetVisibility(true, true);
    if (Slot == MachinegunSlot)
    {
        // Made for the first machinegun trial and kept for later ones. Its parent is TrialMesh, so
        // the pose set on the body carries the rotor along; for other slots it is hidden below.
        if (!RotorMesh)
        {
            RotorMesh = AddPart<hv::StaticMeshComponent>(*Actor, TrialMesh, "RotorMesh");
            SetUpMesh(*RotorMesh);
        }
        RotorMesh->SetStaticMesh(std::move(Rotor));
        ZvkDressTrialWeaponMesh(*RotorMesh, Actor);
        RotorMesh->SetVisibility(true);
    }
    else if (RotorMesh)
        RotorMesh->SetVisibility(false);
    // bModelShown tells the sources tried later to stand back; bTrialModelShown picks the mount
    // and the mesh to be posed.
    bTrialModelShown = bModelShown = true;
    return true;
}

void FZvkWeaponPositionPreviewScene::ShowQuakeModel(const FZvkPreferences& Preferences, int32_t Slot)
{
    if (bModelShown)
        return;
    UZvkQ3Runtime* Runtime = Quake.Find(Preferences);
    // On failure no flag is set, so Rebuild goes on to the next source.
    if (!Runtime || !Runtime->BuildWeaponMesh(ModelMesh, Slot))
        return;
    ModelMesh->SetVisibility(true, true);
    bQuakeModelShown = bModelShown = true;
    ZvkSetOriginalShaderParams(*Runtime, Runtime->GetShaderTime(), false);
}

void FZvkWeaponPositionPreviewScene::Rebuild(const FZvkPreferences& Preferences, int32_t Slot, const std::string& TrialPath)
{
    // Everything from the last model is cleared first, so that a path that ends early or finds no
    // model leaves none of it in the picture.
    if (Mist)
        Mist->ClearMist();
    TrialMesh->SetVisibility(false, true);
    TrialMesh->SetStaticMesh(nullptr);
    ZvkClearOverrideMaterials(*TrialMesh);
    if (RotorMesh)
    {
        RotorMesh->SetStaticMesh(nullptr);
        ZvkClearOverrideMaterials(*RotorMesh);
    }
    ModelMesh->SetVisibility(false, true);
    ModelMesh->ClearAllMeshSections();
    bTrialModelShown = bQuakeModelShown = bModelShown = false;
    // No real field of view is negative, as it is held to 70 or more, so Update is sure to set the
    // lens and pose again. It must, because both depend on which kind of model is shown, even when
    // the player's field of view is the same. It also queues captures where this method returns
    // early.
    AppliedFov = -1.0f;
    ModelKind = -1;
    StatusText.clear();
    if (!Preferences.showGun)
    {
        StatusText = "Weapon models hidden";
        PendingCaptures = CapturesWhenHidden;
        bAwaitingStreaming = false;
        return;
    }
    if (Slot < 0 || Slot > 5)
    {
        StatusText = "Select a weapon to preview.";
        return;
    }
    // With the arena's look on, its weapons come before the trial models.
    const bool bTrialWaits = Preferences.weaponStyle && Preferences.q3Look;
    // Each source does nothing once a model is shown, so the order of calls is the priority. With
    // weaponStyle and q3Look both on, the arena weapon comes first and the trial model second.
    // With weaponStyle alone it is the other way round, and without weaponStyle only the trial
    // model is tried.
    if (!bTrialWaits)
        ShowTrialModel(Slot, TrialPath);
    if (Preferences.weaponStyle)
        ShowQuakeModel(Preferences, Slot);
    if (bTrialWaits)
        ShowTrialModel(Slot, TrialPath);
    if (!bModelShown)
    {
        // The built-in model is the last resort. Slot 0 has none and gets -1, so without a trial
        // or arena model it ends with the "not installed" text.
        ModelKind = ZvkPreviewModelKind(Slot, Preferences.gun, ZvkQuakeArsenalOnly());
        if (ModelKind >= 0)
        {
            bModelShown = ZvkBuildWeaponMeshSections(ModelMesh, ModelKind, Actor, FinishMaterials);
            ModelMesh->SetVisibility(bModelShown, true);
            if (Preferences.weaponStyle)
                StatusText = "Installed fallback model";
        }
        if (!bModelShown)
        {
            // A failed build must not leave a kind behind, or PoseFor would place a built-in
            // weapon that is not there. The text also replaces the fallback message set above.
            ModelKind = -1;
            StatusText = "This weapon's model is not installed.";
        }
    }
    // Applied last, when the meshes have their final model and materials. The rotor may not exist
    // yet, hence the null check in the loop.
    if (Preferences.translucentGun)
    {
        if (!Mist)
            Mist = hv::NewSharedObject<UZvkWeaponDisplay>(Actor, "PreviewMist");
        for (hv::MeshComponent* Mesh : {static_cast<hv::MeshComponent*>(TrialMesh), static_cast<hv::MeshComponent*>(RotorMesh),
                                        static_cast<hv::MeshComponent*>(ModelMesh)})
            if (Mesh)
                Mist->ApplyMist(Mesh);
    }
    PendingCaptures = CapturesAfterRebuild;
    // Update clears this later in the same call, so a caller that asks after Update sees false.
    bAwaitingStreaming = true;
}

hv::Transform FZvkWeaponPositionPreviewScene::PoseFor(int32_t Slot, const FZvkPreferences& Preferences, float Fov, float WorldScale) const
{
    hv::Transform Pose;
    if (bTrialModelShown || bQuakeModelShown)
    {
        Pose = bTrialModelShown ? TrialMount(Slot) : Quake.PoseAtRest(Slot, Fov, WorldScale);
        // The player's offset is added to the location only, so rotation and scale stay those of
        // the mount. Built-in models get the same offset through ZvkPreviewBuiltinPose instead.
        Pose.Location = Pose.Location + ZvkGetWeaponPosition(Preferences.weaponPosition, ZvkWeaponPositionSlotName(Slot));
    }
    else if (ModelKind >= 0)
        Pose = ZvkPreviewBuiltinPose(ModelKind, Preferences.weaponPosition, Slot);
    else
        Pose.Location = ZvkGetWeaponPosition(Preferences.weaponPosition, ZvkWeaponPositionSlotName(Slot));
    return Pose;
}

void FZvkWeaponPositionPreviewScene::UseThePlayersLens(float Fov)
{
    Capture->bUseCustomProjectionMatrix = true;
    // The matrix depends on the target's size as well as the angle, so Update must store the new
    // size before calling this, and must call it after a resize even if the angle is unchanged.
    Capture->CustomProjectionMatrix = hv::MakePlayerProjectionMatrix(Fov, TargetWidth, TargetHeight);
    Capture->FieldOfView = Fov;
    // An arena weapon is drawn at the player's own field of view; trial and built-in models use
    // the fixed viewmodel one, so for them a change of Fov moves only the main projection.
    Capture->FirstPersonFieldOfView = bQuakeModelShown ? Fov : ZvkViewmodelFieldOfView;
    Capture->FirstPersonScale = bQuakeModelShown ? ZvkQ3ViewmodelScale : ZvkViewmodelScale;
}

void FZvkWeaponPositionPreviewScene::CaptureOnce()
{
    Capture->CaptureScene();
    hv::Engine* Running = hv::Engine::GetRunning();
    // Without a running engine the scene is not drawn here, but Update still counts the capture,
    // so the pending run comes to an end.
    if (!Running)
        return;
    const hv::PostProcessComponent* Volume = nullptr;
    // Contents are gathered from the preview's own world, so nothing from the game's world gets
    // into the picture.
    hv::SceneContents Scene = hv::GatherWorldScene(*World, Volume);
    hv::SceneViewFamily Family;
    Family.WorldSeconds = World->GetTimeSeconds();
    Running->GetRenderer().DrawSceneCaptures(Family, Scene);
}

bool FZvkWeaponPositionPreviewScene::Update(double Width, double Height, const FZvkPreferences& Preferences, int32_t Slot, float WorldScale, double Now)
{
    // All inputs are checked before any state changes, so a refused call leaves the last picture
    // and the pending run as they were.
    if (!World || !Capture || !RenderTarget || !Actor || !std::isfinite(Width) || !std::isfinite(Height) || !(Width >= 1.0) || !(Height >= 1.0) ||
        !std::isfinite(WorldScale) || !(WorldScale > 0.0f) || !std::isfinite(Now))
        return false;
    const FZvkPreviewTargetSize Size = ZvkPreviewTargetSize(Width, Height);
    const bool bResized = Size.Width != TargetWidth || Size.Height != TargetHeight;
    // The rounded target sizes are compared, not the widget's. Going from 100 x 100 to 150 x 150
    // gives 256 x 256 both times, so nothing is made again.
    if (bResized)
    {
        TargetWidth = Size.Width;
        TargetHeight = Size.Height;
        RenderTarget->InitAutoFormat(TargetWidth, TargetHeight);
        RenderTarget->Clear(PreviewBackground);
        PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
    }
    const std::string TrialPath = ZvkPreviewTrialModelPath(Slot);
    if (NeedsRebuild(Preferences, Slot, TrialPath))
    {
        Rebuild(Preferences, Slot, TrialPath);
        // Recorded even if no model was found, so a missing model is not searched for on every
        // update.
        AppliedSlot = Slot;
        AppliedPreferences = Preferences;
        AppliedTrialPath = TrialPath;
        bBuilt = true;
    }
    const float Fov = ZvkPreviewFieldOfView(Preferences.fov);
    // This has to follow the rebuild, which decides the lens by the model shown, and come before
    // AppliedFov is overwritten below.
    if (bResized || Fov != AppliedFov)
        UseThePlayersLens(Fov);
    const hv::Transform Pose = PoseFor(Slot, Preferences, Fov, WorldScale);
    if (ZvkPreviewPoseDiffers(Pose, AppliedTransform) || Fov != AppliedFov || WorldScale != AppliedWorldScale)
    {
        // Only the mesh that holds the model is moved. Small drifts are measured against the last
        // applied pose, so they add up until they pass the tolerance and are then applied.
        AppliedTransform = Pose;
        AppliedFov = Fov;
        AppliedWorldScale = WorldScale;
        (bTrialModelShown ? static_cast<hv::SceneComponent*>(TrialMesh) : ModelMesh)->SetRelativeTransform(Pose);
        PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
    }
    // Procedural meshes are ready at once; the run of captures after a
    // change still happens so that the widget's loading text can clear.
    if (bAwaitingStreaming)
    {
        bAwaitingStreaming = false;
        PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
    }
    // A negative time means no capture yet, so the first one never waits. With updates 0.02 s
    // apart, every second one captures: 0.02 is below the spacing of 0.0333 and 0.04 is above it.
    // An update takes one capture at most, so a late one does not catch up.
    if (PendingCaptures > 0 && (LastCaptureTime < 0.0 || Now - LastCaptureTime >= CaptureSpacingSeconds))
    {
        CaptureOnce();
        --PendingCaptures;
        ++CaptureCount;
        LastCaptureTime = Now;
    }
    return true;
}
