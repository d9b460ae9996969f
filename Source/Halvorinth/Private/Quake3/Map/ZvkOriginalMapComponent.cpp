/*
 * Shows a loaded map on its owner and keeps it current: shader clock, sky, culling, deforms,
 * inline models and lighting switches. LoadForMap reads a manifest and passes it to ShowManifest,
 * which clears the old presentation, builds the new one, sets its start time and turns the tick
 * on. Each tick then moves the clock first and uses the first player's view for the rest.
 * Components are held by handles that may have gone dead, so they are looked up again at each use.
 * Clear undoes all of it and is also the way out of a failed load.
 */
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"

#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"
#include "Game/Quake3/Map/ZvkOriginalDrawPlan.h"
#include "Game/Quake3/Public/ZvkOriginalMirrors.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkConsoleManager.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"

#include <cmath>

namespace
{
void BuildOriginalMapRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkOriginalMapComponent>("ZvkOriginalMapComponent").Flags(hv::ClassDefaultToInstanced);
}

const hv::CompiledInRecord GOriginalMapRecord(19, "/Script/Halvorinth", &BuildOriginalMapRecord);

// Largest change on each axis, in engine units, for which the sky projection counts the viewer as
// still.
constexpr double SameViewPoint = 0.00001;

// Leaves out components that no longer exist, so a position in the result need not match one in
// the stored list.
std::vector<hv::ProceduralMeshComponent*> LiveMeshes(const std::vector<hv::Handle<hv::ProceduralMeshComponent>>& Meshes)
{
    std::vector<hv::ProceduralMeshComponent*> Live;
    for (const auto& Mesh : Meshes)
        if (hv::ProceduralMeshComponent* Each = Mesh.Get())
            Live.push_back(Each);
    return Live;
}
}

// The tick can run but starts off. ShowManifest turns it on once there is something to update, and
// Clear turns it off.
UZvkOriginalMapComponent::UZvkOriginalMapComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
    PrimaryComponentTick.Group = hv::TickGroup::PostUpdateWork;
    SetComponentTickEnabled(false);
}

// Clears before reading, so a manifest that cannot be loaded leaves no map on show instead of the
// previous one.
bool UZvkOriginalMapComponent::LoadForMap(const std::string& Path, float Scale, std::string& OutError)
{
    Clear();
    OutError.clear();
    FZvkOriginalManifest Manifest;
    if (!ZvkLoadOriginalManifest(Path, Scale, hv::ZvkProjectDir(), Manifest, OutError))
    {
        Clear();
        return false;
    }
    return ShowManifest(Manifest, Scale, OutError);
}

// Can also be called directly with a manifest in memory, which is why it clears for itself.
// bActive is set only after the build succeeds, and the tick does nothing without it.
bool UZvkOriginalMapComponent::ShowManifest(const FZvkOriginalManifest& Manifest, float Scale, std::string& OutError)
{
    Clear();
    if (!BuildPresentation(Manifest, Scale, OutError))
    {
        Clear();
        return false;
    }
    bActive = true;
    RefreshMaterials();
    const hv::World* Where = GetWorld();
    // The shader clock is counted from this moment unless the console variable fixes it.
    LoadTime = Where ? Where->GetTimeSeconds() : 0.0;
    const float Fixed = CVarZvkOriginalShaderTime.GetValueOnGameThread();
    // A negative or NaN setting fails the comparison and starts the clock at 0. This call also
    // writes the drawn stages again, now with the start time.
    SetShaderTime(Fixed >= 0.0f ? Fixed : 0.0f);
    SetComponentTickEnabled(true);
    return true;
}

bool UZvkOriginalMapComponent::BringsOwnMirrors() const
{
    const UZvkOriginalMirrors* Live = Mirrors.Get();
    return bActive && Live && Live->GetCaptureCount() > 0;
}

// Destroys what was made and empties the state, and can be called repeatedly. Full-bright, gamma
// and WorldScale are kept, so the next map starts with the same settings.
void UZvkOriginalMapComponent::Clear()
{
    if (UZvkOriginalMirrors* Live = Mirrors.Get(); Live && !Live->IsBeingDestroyed())
        Live->DestroyComponent();
    Mirrors.Reset();
    ShadowSurfaces.reset();
    bActive = false;
    SetComponentTickEnabled(false);
    Override.Remove();
    for (const auto* List : {&PassMeshes, &InlineMeshes})
        for (const auto& Mesh : *List)
            if (hv::ProceduralMeshComponent* Live = Mesh.Get(); Live && !Live->IsBeingDestroyed())
                Live->DestroyComponent();
    // These two can be handed in through SetSky, so they are destroyed only when they belong to
    // this component's own owner.
    for (hv::ProceduralMeshComponent* Made : {OriginalMesh.Get(), SkyMesh.Get()})
        if (Made && Made->GetOwner() == GetOwner() && GetOwner() && !Made->IsBeingDestroyed())
            Made->DestroyComponent();
    PassMeshes.clear();
    InlineMeshes.clear();
    InlineModels.clear();
    SkyMesh = nullptr;
    OriginalMesh = nullptr;
    SkyPoints.clear();
    SkySectionRows.clear();
    // Without this reset the next map could take over the old sky's rectangles and skip building
    // its own.
    bHasCachedRects = false;
    bProjectionValid = false;
    DeformedSections.clear();
    Culling.Reset();
    Materials = {};
    WhiteTexture.reset();
    Textures.clear();
}

// Clears before the base class ends play, while the owner compared in Clear is still set.
void UZvkOriginalMapComponent::EndPlay(hv::EndPlayReason Reason)
{
    Clear();
    hv::SceneComponent::EndPlay(Reason);
}

// Without a player controller the clock and the materials still advance, but sky, culling and
// deforms stay as they were last set.
void UZvkOriginalMapComponent::TickComponent(float DeltaSeconds)
{
    hv::SceneComponent::TickComponent(DeltaSeconds);
    hv::World* Where = GetWorld();
    if (!bActive || !Where)
        return;
    // Must come before UpdateDeforms, which reads ShaderTime, so that vertices and materials show
    // the same moment.
    SetShaderTime(static_cast<float>(ShaderTimeAt(Where->GetTimeSeconds())));
    if (hv::PlayerController* Controller = Where->GetFirstPlayerController())
    {
        hv::MinimalViewInfo View;
        Controller->GetPlayerView(DeltaSeconds, View);
        UpdateSkyProjection(View.Location);
        UpdateVisibility(View.Location);
        const hv::Quat Facing = hv::Quat::FromRotator(View.Rotation);
        // The view's own y and z axes turned into the world: its right and up directions.
        UpdateDeforms({View.Location, Facing.Rotate({0.0, 1.0, 0.0}), Facing.Rotate({0.0, 0.0, 1.0})});
    }
}

// Builds each deformed section anew from its rest shape, so movement does not pile up from one
// tick to the next.
void UZvkOriginalMapComponent::UpdateDeforms(const hv::DeformView& View)
{
    for (const FDeformedSection& Deformed : DeformedSections)
        if (hv::ProceduralMeshComponent* Mesh = Deformed.Mesh.Get())
            Mesh->CreateMeshSection(Deformed.Section,
                                    ZvkDeformOriginalSection(Deformed.Material, Deformed.Rest, Deformed.Channels, View, ShaderTime, WorldScale));
}

// Spreads one time value to everything that reads the clock: the shared collection, the world's
// parameter collection, the texture animations and the drawn stages.
void UZvkOriginalMapComponent::SetShaderTime(float Seconds)
{
    ShaderTime = Seconds;
    FZvkOriginalShaderCollection& Collection = ZvkOriginalShaderCollection();
    Collection.Time = Seconds;
    Collection.WorldScale = WorldScale;
    if (hv::World* Where = GetWorld(); Where && ShaderParameters)
        if (hv::MaterialParameterCollectionInstance* Values = Where->GetParameterCollectionInstance(ShaderParameters))
        {
            Values->SetScalarParameterValue("Time", Seconds);
            Values->SetScalarParameterValue("WorldScale", WorldScale);
        }
    for (FZvkOriginalTextureAnimation& Animation : Materials.TextureAnimations)
    {
        const auto Count = static_cast<int32_t>(Animation.Frames.size());
        // One frame has nothing to switch to, and zero frames would make the remainder below
        // divide by zero.
        if (Count < 2)
            continue;
        const auto Step = static_cast<int32_t>(std::floor(Seconds * Animation.Frequency));
        // Wraps for negative steps too, where % gives a negative result. With 4 frames, step 5
        // shows frame 1 and step -1 shows frame 3.
        const int32_t Frame = ((Step % Count) + Count) % Count;
        const auto Instance = Animation.MaterialInstance.lock();
        const auto Texture = Animation.Frames[static_cast<size_t>(Frame)].lock();
        // An unchanged frame is not set again. If the instance or texture has gone, CurrentFrame
        // stays as it was and the switch is tried again at the next call.
        if (Frame == Animation.CurrentFrame || !Instance || !Texture)
            continue;
        Instance->SetTextureParameterValue(Animation.Parameter, Texture);
        Animation.CurrentFrame = Frame;
    }
    // The masters draw the stages as the clock shows them, worked out here.
    for (const auto& Instance : Materials.Materials)
        ZvkQ3WriteDrawnStages(*Instance, Seconds, WorldScale);
}

std::vector<hv::ProceduralMeshComponent*> UZvkOriginalMapComponent::GetPassMeshes() const
{
    return LiveMeshes(PassMeshes);
}

std::vector<hv::ProceduralMeshComponent*> UZvkOriginalMapComponent::GetInlineMeshes() const
{
    return LiveMeshes(InlineMeshes);
}

// A second call with the same id replaces the rest pose and the mesh list.
void UZvkOriginalMapComponent::AddInlineModel(int32_t Id, const FZvkOriginalInlineModel& Rest, const std::vector<hv::SceneComponent*>& Meshes)
{
    FZvkOriginalInlineModelMeshes& Model = InlineModels[Id];
    Model.Rest = Rest;
    Model.Meshes.assign(Meshes.begin(), Meshes.end());
}

// Returns false for an unknown id or a transform that cannot be worked out, before any mesh has
// moved. Meshes that have since been destroyed are passed over and do not count as failure.
bool UZvkOriginalMapComponent::PlaceInlineModel(int32_t Id, const hv::Vector3& Offset, const hv::Vector3& Pivot, const hv::Vector3& Angles, bool bVisible)
{
    const auto Found = InlineModels.find(Id);
    if (Found == InlineModels.end())
        return false;
    hv::Vector3 Location;
    hv::Quat Rotation;
    if (!ZvkPlaceInlineModelTransform(Found->second.Rest, Offset, Pivot, Angles, WorldScale, Location, Rotation))
        return false;
    for (const hv::Handle<hv::SceneComponent>& Mesh : Found->second.Meshes)
        if (hv::SceneComponent* Placed = Mesh.Get())
        {
            Placed->SetWorldLocationAndRotation(Location, Rotation.ToRotator());
            Placed->SetVisibility(bVisible, true);
        }
    return true;
}

// Puts each model at its manifest origin and angles with no offset, and shows it.
void UZvkOriginalMapComponent::PlaceInlineModelsAtRest()
{
    for (const auto& [Id, Model] : InlineModels)
    {
        const auto& Origin = Model.Rest.Origin;
        const auto& Angles = Model.Rest.Angles;
        PlaceInlineModel(Id, {}, {Origin[0], Origin[1], Origin[2]}, {Angles[0], Angles[1], Angles[2]}, true);
    }
}

// Keeps the clamped value, so the stored multiplier and the one in the override agree.
void UZvkOriginalMapComponent::SetGammaMultiplier(float Gamma)
{
    GammaMultiplier = ZvkClampGammaMultiplier(Gamma);
    Override.SetGammaMultiplier(GammaMultiplier);
}

void UZvkOriginalMapComponent::SetFullbright(bool bOn)
{
    if (bOn == bFullbright)
        return;
    bFullbright = bOn;
    RefreshMaterials();
}

// Takes over the set and refreshes at once, so that new instances pick up the current full-bright
// setting.
void UZvkOriginalMapComponent::SetMaterials(FZvkOriginalMaterialSet Set, std::shared_ptr<hv::Texture2D> White)
{
    Materials = std::move(Set);
    WhiteTexture = std::move(White);
    RefreshMaterials();
}

// Writes the lighting state into the instances. It works from the values kept in the bindings, not
// from those last written, so full-bright can be switched on and off without loss.
void UZvkOriginalMapComponent::RefreshMaterials()
{
    ++MaterialRefreshCount;
    for (const auto& Instance : Materials.Materials)
    {
        Instance->SetScalarParameterValue("XonoticFullbright", bFullbright ? 1.0f : 0.0f);
        Instance->SetScalarParameterValue("ReceiveWeaponLight", bFullbright ? 0.0f : 1.0f);
    }
    for (const FZvkOriginalLightingBinding& Binding : Materials.LightingBindings)
    {
        const auto Instance = Binding.MaterialInstance.lock();
        if (!Instance)
            continue;
        // White takes the place of the light texture in full-bright. If no white texture was
        // given, the real lighting stays.
        if (const auto Lighting = Binding.LightingTexture.lock())
            Instance->SetTextureParameterValue(Binding.TextureParameter, bFullbright && WhiteTexture ? WhiteTexture : Lighting);
        if (Binding.VertexLit)
        {
            // A copy, so the binding keeps the value needed when full-bright goes off again.
            FZvkOriginalVector Shown = Binding.StageA;
            // Full-bright drops the vertex colours for the identity.
            if (bFullbright)
                Shown[2] = 0.0f;
            Instance->SetVectorParameterValue(Binding.VectorParameter, {Shown[0], Shown[1], Shown[2], Shown[3]});
        }
    }
    // Comes after the parameters above are set, and uses the current clock so that a refresh
    // between ticks does not shift the animation.
    for (const auto& Instance : Materials.Materials)
        ZvkQ3WriteDrawnStages(*Instance, ShaderTime, WorldScale);
}

// A NaN setting is passed on as -1, the same as a negative one.
double UZvkOriginalMapComponent::ShaderTimeAt(double WorldSeconds) const
{
    const float Fixed = CVarZvkOriginalShaderTime.GetValueOnGameThread();
    return ZvkOriginalShaderTime(std::isnan(Fixed) ? -1.0f : Fixed, WorldSeconds, LoadTime);
}

// Points are in the original mesh's local space. Dropping both cache flags forces the next
// projection to be worked out in full, even for a viewer who has not moved.
void UZvkOriginalMapComponent::SetSky(hv::ProceduralMeshComponent* Sky, std::vector<hv::Vector3> Points, hv::ProceduralMeshComponent* Original,
                                      std::vector<int32_t> SkySections)
{
    SkyMesh = Sky;
    SkyPoints = std::move(Points);
    OriginalMesh = Original;
    SkySectionRows = std::move(SkySections);
    bHasCachedRects = false;
    bProjectionValid = false;
}

// Replaces the map's sky polygons with far quads around the viewer. Returns true when the
// projection fits this view point, including when it was already current.
bool UZvkOriginalMapComponent::UpdateSkyProjection(const hv::Vector3& ViewPoint)
{
    hv::ProceduralMeshComponent* Sky = SkyMesh.Get();
    if (!Sky || SkyPoints.empty() || !std::isfinite(ViewPoint.X) || !std::isfinite(ViewPoint.Y) || !std::isfinite(ViewPoint.Z))
        return false;
    if (bProjectionValid && std::abs(ViewPoint.X - LastViewPoint.X) <= SameViewPoint && std::abs(ViewPoint.Y - LastViewPoint.Y) <= SameViewPoint &&
        std::abs(ViewPoint.Z - LastViewPoint.Z) <= SameViewPoint)
        return true;
    hv::ProceduralMeshComponent* Original = OriginalMesh.Get();
    // Without an original mesh the points are taken as world positions.
    const hv::Transform Placement = Original ? Original->GetComponentTransform() : hv::Transform();
    std::vector<hv::Vector3> World;
    World.reserve(SkyPoints.size());
    for (const hv::Vector3& Point : SkyPoints)
        World.push_back(Placement.TransformPosition(Point));
    FZvkSkyFaceRects Rects;
    if (!ZvkSkyFaceRects(World, ViewPoint, Rects))
        return false;
    Sky->SetWorldLocation(ViewPoint);
    // The quads move along with the component, so the mesh is made again only when the covered
    // face areas change.
    if (!bHasCachedRects || Rects != CachedFaceRects)
    {
        Sky->CreateMeshSection(0, ZvkSkyFarQuads(Rects, WorldScale));
        CachedFaceRects = Rects;
        bHasCachedRects = true;
        ++SkyRebuildCount;
    }
    // The original sky sections are hidden only once a projection has worked; until then they stay
    // visible.
    if (Original)
        for (const int32_t Row : SkySectionRows)
            if (Row >= 0 && Row < Original->GetNumSections())
                Original->SetMeshSectionVisible(Row, false);
    Sky->SetVisibility(true, true);
    // Remembered on success alone, so a failed projection is tried again even if the viewer stands
    // still.
    LastViewPoint = ViewPoint;
    bProjectionValid = true;
    return true;
}
