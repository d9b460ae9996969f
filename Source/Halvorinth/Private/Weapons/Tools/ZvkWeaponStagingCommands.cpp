/*
 * Puts the weapon arrangements into the running world and takes the series of gun photos. A
 * staging command clears the old actors, stops there for a negative view or index, and otherwise
 * sets the field of view, poses the camera through PoseAtSpot and hands the computed stage to
 * Stage to be spawned. The serial number, the spawned actors and the state of the photo series
 * live in the pawn's UZvkWeaponTools. ZvkGunPhotos starts the series, and PhotoStep then keeps it
 * going by setting its own timer again.
 */
#include "Game/Weapons/Tools/ZvkWeaponStagingCommands.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPhotoTools.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkMuzzleFlash.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Public/ZvkWeaponTools.h"
#include "Game/Weapons/Tools/ZvkLabelText.h"
#include "Game/Weapons/Tools/ZvkWeaponStaging.h"

#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkTextRenderComponent.h"
#include "zvk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The least wait before the first step; a longer delay asked for in ZvkGunPhotos wins.
constexpr float PhotoFirstStepSeconds = 1.0f;
// The wait after posing a gun and the shorter one after asking for its picture, so a gun takes at
// least 2.5 seconds.
constexpr float PhotoPoseSeconds = 2.0f;
constexpr float PhotoShotSeconds = 0.5f;
// The engine takes a screenshot at the end of a frame; the next step waits for it.
constexpr float PhotoPendingSeconds = 0.25f;
// Unlit and translucent: the labels' texture and colour over the plate.
constexpr const char* RackLabelMaterial = "/Game/Materials/Weapons/M_RackLabelText.M_RackLabelText";

// Spawns an empty actor and records it in LineupFigures with the other staged actors. The result
// is null without a world or when the spawn fails, and the callers then leave out that piece.
hv::Actor* SpawnStaged(AZvkPawn& Pawn, const char* Name)
{
    hv::World* Where = Pawn.GetWorld();
    if (!Where)
        return nullptr;
    UZvkWeaponTools& Tools = ZvkWeaponToolsOf(Pawn);
    hv::SpawnParameters Parameters;
    // The serial keeps counting from one arrangement to the next, so a new actor does not ask for
    // the name of an earlier one.
    Parameters.Name = std::string(Name) + "_" + std::to_string(Tools.StagedSerial++);
    hv::Actor* Spawned = Where->SpawnActor<hv::Actor>(Parameters);
    if (Spawned)
        Tools.LineupFigures.emplace_back(Spawned);
    return Spawned;
}

template <class T>
T* RootOf(hv::Actor& Owner, const char* Name)
{
    // The component is made the root but not registered; each caller does that itself, and the
    // light does it only after its values are set.
    T* Root = Owner.NewComponent<T>(Name);
    Owner.SetRootComponent(Root);
    return Root;
}

hv::LightingChannelSet PhotoChannel()
{
    hv::LightingChannelSet Channels;
    // Leaving channel 0 as well as joining channel 2 is what separates the studio: its lights miss
    // the course, and the course's lights miss its meshes.
    Channels.bChannel0 = false;
    Channels.bChannel2 = true;
    return Channels;
}

void SpawnGun(AZvkPawn& Pawn, const FZvkStagedGun& Gun)
{
    hv::Actor* Spawned = SpawnStaged(Pawn, "LineupGun");
    if (!Spawned)
        return;
    auto* Mesh = RootOf<hv::ProceduralMeshComponent>(*Spawned, "LineupGun");
    Mesh->SetCollisionEnabled(false);
    Mesh->RegisterComponent();
    FZvkWeaponFinishCache Finishes;
    ZvkBuildWeaponMeshSections(Mesh, Gun.Kind, Spawned, Finishes);
    // This has to follow the building of the sections, which gives the mesh its materials. If the
    // material of section 5 is not a dynamic instance, the cast gives null and the glow stays as
    // it is.
    if (Gun.StripGlow >= 0.0f)
        if (auto Strip = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Mesh->GetMaterial(5)))
            Strip->SetScalarParameterValue("Glow", Gun.StripGlow);
    if (Gun.bPhotoChannel)
        Mesh->LightingChannels = PhotoChannel();
    Spawned->SetActorScale3D({Gun.Scale, Gun.Scale, Gun.Scale});
    Spawned->SetActorLocationAndRotation(Gun.Location, Gun.Rotation);
}

void SpawnCard(AZvkPawn& Pawn, const FZvkStagedCard& Card)
{
    hv::Actor* Spawned = SpawnStaged(Pawn, "LineupCard");
    if (!Spawned)
        return;
    auto* Mesh = RootOf<hv::ProceduralMeshComponent>(*Spawned, "LineupCard");
    Mesh->SetCollisionEnabled(false);
    Mesh->RegisterComponent();
    hv::ProceduralMeshSection Quad;
    const hv::Vector3& C = Card.Centre;
    // The corners are already world positions, so this actor is left where it spawned and is not
    // moved to Card.Centre, which would count the centre twice.
    ZvkAddFlashQuad(Quad, C - Card.A - Card.B, C + Card.A - Card.B, C + Card.A + Card.B, C - Card.A + Card.B);
    Mesh->CreateMeshSection(0, std::move(Quad));
    auto Material = hv::MaterialInstanceDynamic::Create(ZvkWeaponBaseMaterial(0), Spawned);
    Material->SetVectorParameterValue("BaseColor", Card.Colour);
    // Black light colour, no glow, no metal and a high roughness leave a plain matt card in its
    // base colour.
    Material->SetVectorParameterValue("LightColor", {0.0f, 0.0f, 0.0f, 1.0f});
    Material->SetScalarParameterValue("Metallic", 0.0f);
    Material->SetScalarParameterValue("Roughness", 0.85f);
    Material->SetScalarParameterValue("Glow", 0.0f);
    Material->SetScalarParameterValue("SurfacePattern", 0.0f);
    Mesh->SetMaterial(0, Material);
    if (Card.bPhotoChannel)
        Mesh->LightingChannels = PhotoChannel();
}

void SpawnLabels(AZvkPawn& Pawn, const FZvkStage& Arrangement)
{
    if (Arrangement.Labels.empty())
        return;
    hv::Actor* Holder = SpawnStaged(Pawn, "RackLabels");
    if (!Holder)
        return;
    auto* Root = RootOf<hv::SceneComponent>(*Holder, "RackLabels");
    Root->RegisterComponent();
    Holder->SetActorLocation(Arrangement.LabelHolder);
    // Loaded once and shared by all the labels; their own colours come from the text render
    // colour.
    const std::shared_ptr<hv::MaterialInterface> Material = hv::LoadAsset<hv::MaterialInterface>(RackLabelMaterial);
    int32_t Serial = 0;
    for (const FZvkStagedLabel& Label : Arrangement.Labels)
    {
        auto* Text = Holder->NewComponent<hv::TextRenderComponent>("RackLabel" + std::to_string(Serial++));
        Text->AttachToComponent(Root);
        Text->SetCollisionEnabled(false);
        Text->SetCastShadow(false);
        Text->SetTextMaterial(Material);
        Text->SetWorldSize(Label.WorldSize);
        Text->SetHorizontalAlignment(hv::HorizontalTextAlignment::Left);
        Text->SetVerticalAlignment(hv::VerticalTextAlignment::Top);
        Text->SetTextRenderColor(Label.Colour[0], Label.Colour[1], Label.Colour[2], Label.Colour[3]);
        Text->SetText(Label.Text);
        // Label locations are world positions, so this call sets them in world space although the
        // text hangs on the holder's root.
        Text->SetWorldLocationAndRotation(Label.Location, Arrangement.LabelFacing);
        Text->RegisterComponent();
    }
}

void SpawnLight(AZvkPawn& Pawn, const FZvkStagedLight& Light)
{
    hv::Actor* Spawned = SpawnStaged(Pawn, "LineupLight");
    if (!Spawned)
        return;
    auto* Point = RootOf<hv::PointLightComponent>(*Spawned, "LineupLight");
    Point->bCastShadows = false;
    Point->Intensity = Light.Intensity;
    Point->AttenuationRadius = Light.Radius;
    Point->SourceRadius = Light.SourceRadius;
    Point->SoftSourceRadius = Light.SoftRadius;
    Point->LightColor = Light.Colour;
    // With inverse-squared falloff off, the exponent below sets how the light fades out towards
    // AttenuationRadius.
    Point->bUseInverseSquaredFalloff = false;
    Point->LightFalloffExponent = 2.0f;
    if (Light.bPhotoChannel)
        Point->LightingChannels = PhotoChannel();
    Point->RegisterComponent();
    Spawned->SetActorLocationAndRotation(Light.Location, {});
}

void SpawnPhotoBloom(AZvkPawn& Pawn)
{
    hv::Actor* Spawned = SpawnStaged(Pawn, "LineupPostProcess");
    if (!Spawned)
        return;
    auto* Volume = RootOf<hv::PostProcessComponent>(*Spawned, "LineupPostProcess");
    // The high priority lets these bloom settings win over post-process volumes of lower priority.
    Volume->Priority = 2000.0f;
    Volume->BlendWeight = 1.0f;
    Volume->Settings.BloomIntensity = 6.0f;
    Volume->Settings.BloomThreshold = 1.0f;
    Volume->RegisterComponent();
}

// The frame of the spot with the shot camera posed there; none without a
// world, a course with collision or a camera.
bool PoseAtSpot(AZvkPawn& Pawn, float Pitch, FZvkStageFrame& OutFrame)
{
    const AZvkLevel* Course = Pawn.Level.Get();
    if (!Pawn.GetWorld() || !Course || !Course->LoadedCourse.world || !Pawn.Camera)
        return false;
    FZvkLineupOrigin Origin;
    // With the shot camera already posed, ZvkFindLineupSpot returns its position unchanged, so
    // staging again from there does not move another 90 units forward each time.
    Origin.bShotCameraPosed = Pawn.Mode().Is(EZvkPawnMode::Posed);
    float Yaw = Pawn.View().Yaw();
    if (Pawn.Mode().Is(EZvkPawnMode::Posed))
        Origin.Position = {Pawn.View().PosedCameraOrigin()[0], Pawn.View().PosedCameraOrigin()[1], Pawn.View().PosedCameraOrigin()[2]};
    else
    {
        float Spawn[3] = {0.0f, 0.0f, 0.0f};
        Course->GetSpawn(Spawn, Yaw);
        Origin.Position = {Spawn[0], Spawn[1], Spawn[2]};
    }
    Origin.Yaw = Yaw;
    const hv::Vector3 Spot = ZvkFindLineupSpot(Course->LoadedCourse.world, Origin);
    // Spot and Yaw are in the movement library's terms, as ZvkPosePlayer gets them. For the frame
    // the point is converted to engine units by CoreToWorld, while the yaw is passed as it is
    // because ZvkStageFrameAt converts it.
    const float Point[3] = {static_cast<float>(Spot.X), static_cast<float>(Spot.Y), static_cast<float>(Spot.Z)};
    ZvkPosePlayer(Pawn, Point, Pitch, Yaw);
    OutFrame = ZvkStageFrameAt(Pawn.CoreToWorld(Point), Yaw, Pawn.WorldScale);
    return true;
}

// Spawns everything an arrangement lists; the pieces are independent of each other, so one that
// fails to spawn does not hold up the rest.
void Stage(AZvkPawn& Pawn, const FZvkStage& Arrangement)
{
    for (const FZvkStagedGun& Gun : Arrangement.Guns)
        SpawnGun(Pawn, Gun);
    for (const FZvkStagedCard& Card : Arrangement.Cards)
        SpawnCard(Pawn, Card);
    for (const FZvkStagedLight& Light : Arrangement.Lights)
        SpawnLight(Pawn, Light);
    SpawnLabels(Pawn, Arrangement);
    if (Arrangement.bPhotoBloom)
        SpawnPhotoBloom(Pawn);
}

void SetFieldOfView(AZvkPawn& Pawn, float Degrees)
{
    if (Pawn.Camera)
        Pawn.Camera->FieldOfView = Degrees;
}

// Clears and restores the player's own field of view.
void ClearStage(AZvkPawn& Pawn)
{
    ZvkClearStagedActors(Pawn);
    SetFieldOfView(Pawn, FZvkLocalProfile::Get().GetPreferences().fov);
}

// One step of the photo series. Even steps pose gun PhotoStep / 2 and odd steps take its picture,
// so step 4 poses gun 2 and step 5 photographs it.
void PhotoStep(AZvkPawn& Pawn)
{
    UZvkWeaponTools& Tools = ZvkWeaponToolsOf(Pawn);
    hv::World* Where = Pawn.GetWorld();
    if (!Where)
        return;
    const auto Again = [&Pawn, Where, &Tools](float Seconds) {
        // The timer fires once and is set again by each step, which lets the wait differ from step
        // to step.
        Where->GetTimerManager().SetTimer(Tools.PhotoTimer, &Pawn, [&Pawn] { PhotoStep(Pawn); }, Seconds, false);
    };
    hv::Engine* Running = hv::Engine::GetRunning();
    // The step number is not advanced here, so the same step is tried again after the wait. Posing
    // the next gun earlier could put the wrong gun into the pending picture.
    if (Running && Running->GetRenderer().IsScreenshotPending())
        return Again(PhotoPendingSeconds);
    const int32_t Gun = Tools.PhotoStep / 2;
    // After the last gun the stage is cleared and no timer is set, which ends the series; with 8
    // guns that is step 16.
    if (Gun >= ZvkGunCount())
        return ZvkGunPhoto(Pawn, -1);
    const bool bPose = Tools.PhotoStep % 2 == 0;
    if (bPose)
        ZvkGunPhoto(Pawn, Gun);
    else if (Running)
        Running->RequestScreenshot(hv::ZvkJoinPath(Tools.PhotoFolder, ZvkGunPhotoFileName(Gun)), false, false);
    ++Tools.PhotoStep;
    Again(bPose ? PhotoPoseSeconds : PhotoShotSeconds);
}
}

hv::Vector3 ZvkFindLineupSpot(const zvk_world* Collision, const FZvkLineupOrigin& Origin)
{
    // A posed camera marks the spot exactly, and without collision there is nothing to trace
    // against.
    if (Origin.bShotCameraPosed || !Collision)
        return Origin.Position;
    const double Yaw = Origin.Yaw * std::numbers::pi / 180.0;
    // The box starts 90 units ahead along the yaw and 16 above the origin, then is swept straight
    // down to 512 below it. From (0, 0, 100) with yaw 90 it goes from (0, 90, 116) to height -412.
    const float Start[3] = {static_cast<float>(Origin.Position.X + 90.0 * std::cos(Yaw)), static_cast<float>(Origin.Position.Y + 90.0 * std::sin(Yaw)),
                            static_cast<float>(Origin.Position.Z + 16.0)};
    const float End[3] = {Start[0], Start[1], static_cast<float>(Origin.Position.Z - 512.0)};
    const float Mins[3] = {-15.0f, -15.0f, -24.0f};
    const float Maxs[3] = {15.0f, 15.0f, 32.0f};
    zvk_trace_result Trace{};
    zvk_trace_box(Collision, &Trace, Start, End, Mins, Maxs, 3u);
    // A start inside solid or a sweep that meets nothing gives no floor, and the origin's own
    // height is used. On a hit, endpos is the box's origin, about 24 above the floor because the
    // box reaches 24 below it.
    const bool bFloor = !Trace.startsolid && Trace.fraction < 1.0f;
    return {Start[0], Start[1], bFloor ? Trace.endpos[2] : Origin.Position.Z};
}

void ZvkGunLineup(AZvkPawn& Pawn, int32_t View, int32_t KindA, int32_t KindB)
{
    ClearStage(Pawn);
    if (View < 0)
        return;
    // The 45 degrees and the pitch of 6 for view 1 repeat what ZvkLineupStage lays the guns out
    // for; changing one side alone puts them off centre or out of view.
    SetFieldOfView(Pawn, 45.0f);
    FZvkStageFrame Frame;
    if (PoseAtSpot(Pawn, View == 1 ? 6.0f : 0.0f, Frame))
        Stage(Pawn, ZvkLineupStage(Frame, View, KindA, KindB));
}

void ZvkGunPhoto(AZvkPawn& Pawn, int32_t Index)
{
    ClearStage(Pawn);
    if (Index < 0)
        return;
    // This must stay equal to the field of view in ZvkPhotoStage, whose distance is worked out for
    // it.
    SetFieldOfView(Pawn, 25.0f);
    FZvkStageFrame Frame;
    if (PoseAtSpot(Pawn, 0.0f, Frame))
        Stage(Pawn, ZvkPhotoStage(Frame, Index, Pawn.WorldScale));
}

void ZvkGunRack(AZvkPawn& Pawn, int32_t View)
{
    ZvkClearStagedActors(Pawn);
    if (View < 0)
        return;
    SetFieldOfView(Pawn, 40.0f);
    FZvkStageFrame Frame;
    // Real text widths are used only when ZvkEnsureLabelText succeeds; otherwise the empty
    // function makes ZvkRackStage fall back on its estimated widths.
    if (PoseAtSpot(Pawn, 0.0f, Frame))
        Stage(Pawn, ZvkRackStage(Frame, View, Pawn.WorldScale, ZvkEnsureLabelText() ? &hv::TextRenderComponent::MeasureWidth : FZvkTextWidth{}));
}

// Starts the photo series and returns at once; the pictures follow from the timer. An empty folder
// name means GunPhotos itself, and OutFolder is set as soon as the name has passed, even if a
// later check fails.
bool ZvkGunPhotos(AZvkPawn& Pawn, const std::string& Folder, float Delay, std::string& OutFolder, std::string& OutError)
{
    if (Folder.find_first_of("/\\:") != std::string::npos || Folder == "." || Folder == "..")
    {
        OutError = "The photo folder is a plain name inside the saved folder's GunPhotos, not a path.";
        return false;
    }
    const std::string Photos = hv::ZvkJoinPath(hv::ZvkProjectSavedDir(), "GunPhotos");
    OutFolder = Folder.empty() ? Photos : hv::ZvkJoinPath(Photos, Folder);
    hv::World* Where = Pawn.GetWorld();
    // Tested before the folder is made, so a call without a world leaves nothing behind on disk.
    if (!Where)
    {
        OutError = "The gun photos need a running game.";
        return false;
    }
    if (!hv::ZvkMakeDirectories(OutFolder))
    {
        OutError = "The photo folder " + OutFolder + " could not be made.";
        return false;
    }
    UZvkWeaponTools& Tools = ZvkWeaponToolsOf(Pawn);
    Tools.PhotoFolder = OutFolder;
    // Folder and step are set before the timer, since PhotoStep reads both when it fires; starting
    // again begins at gun 0.
    Tools.PhotoStep = 0;
    ZvkGunPhoto(Pawn, 0);
    // Gun 0 is already on stage, and step 0 poses it once more when the timer fires. With a delay
    // of 0 the first picture is therefore asked for after about 1 + 2 seconds.
    Where->GetTimerManager().SetTimer(Tools.PhotoTimer, &Pawn, [&Pawn] { PhotoStep(Pawn); }, std::max(Delay, PhotoFirstStepSeconds), false);
    return true;
}
