/*
 * Holds the runtime side of an original map's presentation: inline models that can be moved,
 * materials that switch to fullbright, and a sky that follows the viewer. The Add and Set methods
 * hand over meshes, materials and sky points, and later calls work on those until Clear drops
 * them. Fullbright is kept apart from the materials, so it's applied again whenever a new set
 * arrives. UpdateSkyProjection caches the last view point and face rectangles to skip work that
 * would change nothing.
 */
#include "OriginalMap/ZvkOriginalMapComponent.h"

#include "ModuleConsole/ZvkModuleConsoleVariables.h"
#include "ZvkClassRegistry.h"
#include "ZvkConsoleManager.h"

#include <cmath>

namespace
{
void BuildOriginalMapRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkOriginalMapComponent>("ZvkOriginalMapComponent").Flags(hv::ClassDefaultToInstanced);
}

const hv::CompiledInRecord GOriginalMapRecord(19, "/Script/Halvorinth", &BuildOriginalMapRecord);

constexpr double SameViewPoint = 0.00001;
}

bool UZvkOriginalMapComponent::LoadForMap(const std::string& Path, float, std::string& OutError)
{
    bActive = false;
    OutError = "The original presentation of " + Path + " is not available in this build.";
    return false;
}

void UZvkOriginalMapComponent::Clear()
{
    // Gamma, fullbright, the white texture and the counters are kept, so the next SetMaterials
    // applies the same fullbright choice. The mesh handles are let go without hiding or moving the
    // meshes.
    bActive = false;
    InlineModels.clear();
    Materials = {};
    SkyMesh = nullptr;
    OriginalMesh = nullptr;
    SkyPoints.clear();
    SkySectionRows.clear();
    bHasCachedRects = false;
    bProjectionValid = false;
}

void UZvkOriginalMapComponent::AddInlineModel(int32_t Id, const FZvkOriginalInlineModel& Rest, const std::vector<hv::SceneComponent*>& Meshes)
{
    // Adding an Id again replaces its rest pose and its mesh list.
    FZvkOriginalInlineModelMeshes& Model = InlineModels[Id];
    Model.Rest = Rest;
    Model.Meshes.assign(Meshes.begin(), Meshes.end());
}

bool UZvkOriginalMapComponent::PlaceInlineModel(int32_t Id, const hv::Vector3& Offset, const hv::Vector3& Pivot, const hv::Vector3& Angles, bool bVisible)
{
    const auto Found = InlineModels.find(Id);
    if (Found == InlineModels.end())
        return false;
    hv::Vector3 Location;
    hv::Quat Rotation;
    // Worked out from the rest pose and not from where the meshes are now, so offsets of repeated
    // calls don't add up. On failure no mesh has been touched.
    if (!ZvkPlaceInlineModelTransform(Found->second.Rest, Offset, Pivot, Angles, WorldScale, Location, Rotation))
        return false;
    // Meshes that no longer exist are skipped; the method returns true even if none is left.
    for (const hv::Handle<hv::SceneComponent>& Mesh : Found->second.Meshes)
        if (hv::SceneComponent* Placed = Mesh.Get())
        {
            Placed->SetWorldLocationAndRotation(Location, Rotation.ToRotator());
            Placed->SetVisibility(bVisible, true);
        }
    return true;
}

void UZvkOriginalMapComponent::PlaceInlineModelsAtRest()
{
    for (const auto& [Id, Model] : InlineModels)
    {
        const auto& Origin = Model.Rest.Origin;
        const auto& Angles = Model.Rest.Angles;
        // No offset, with the model's own origin as pivot and its own angles. The result is
        // ignored, so one model that can't be placed doesn't hold up the others.
        PlaceInlineModel(Id, {}, {Origin[0], Origin[1], Origin[2]}, {Angles[0], Angles[1], Angles[2]}, true);
    }
}

void UZvkOriginalMapComponent::SetGammaMultiplier(float Gamma)
{
    GammaMultiplier = ZvkClampGammaMultiplier(Gamma);
}

void UZvkOriginalMapComponent::SetFullbright(bool bOn)
{
    // Spares a pass over all materials when nothing changes.
    if (bOn == bFullbright)
        return;
    bFullbright = bOn;
    RefreshMaterials();
}

void UZvkOriginalMapComponent::SetMaterials(FZvkOriginalMaterialSet Set, std::shared_ptr<hv::Texture2D> White)
{
    Materials = std::move(Set);
    WhiteTexture = std::move(White);
    // New instances don't know the current fullbright choice, so it has to be applied here even
    // though the flag didn't change.
    RefreshMaterials();
}

void UZvkOriginalMapComponent::RefreshMaterials()
{
    ++MaterialRefreshCount;
    for (const auto& Instance : Materials.Materials)
    {
        // Both parameters are written each time, so turning fullbright off restores them: on gives
        // 1 and 0, off gives 0 and 1.
        Instance->SetScalarParameterValue("XonoticFullbright", bFullbright ? 1.0f : 0.0f);
        Instance->SetScalarParameterValue("ReceiveWeaponLight", bFullbright ? 0.0f : 1.0f);
    }
    for (const FZvkOriginalLightingBinding& Binding : Materials.LightingBindings)
    {
        const auto Instance = Binding.MaterialInstance.lock();
        const auto Lighting = Binding.LightingTexture.lock();
        // Without a white texture the lighting texture stays bound even in fullbright. A binding
        // whose material or texture has expired is skipped.
        if (Instance && Lighting)
            Instance->SetTextureParameterValue(Binding.TextureParameter, bFullbright && WhiteTexture ? WhiteTexture : Lighting);
    }
}

double UZvkOriginalMapComponent::ShaderTimeAt(double WorldSeconds) const
{
    const float Fixed = CVarZvkOriginalShaderTime.GetValueOnGameThread();
    // NaN fails every ordinary comparison, so it is passed on as -1.
    return ZvkOriginalShaderTime(std::isnan(Fixed) ? -1.0f : Fixed, WorldSeconds, LoadTime);
}

void UZvkOriginalMapComponent::SetSky(hv::ProceduralMeshComponent* Sky, std::vector<hv::Vector3> Points, hv::ProceduralMeshComponent* Original,
                                      std::vector<int32_t> SkySections)
{
    SkyMesh = Sky;
    SkyPoints = std::move(Points);
    OriginalMesh = Original;
    SkySectionRows = std::move(SkySections);
    // Both caches belong to the old sky. Dropping them makes the next UpdateSkyProjection rebuild
    // the mesh even from an unchanged view point.
    bHasCachedRects = false;
    bProjectionValid = false;
}

bool UZvkOriginalMapComponent::UpdateSkyProjection(const hv::Vector3& ViewPoint)
{
    hv::ProceduralMeshComponent* Sky = SkyMesh.Get();
    if (!Sky || SkyPoints.empty() || !std::isfinite(ViewPoint.X) || !std::isfinite(ViewPoint.Y) || !std::isfinite(ViewPoint.Z))
        return false;
    // LastViewPoint moves only with a full update, so slow drift adds up: after steps of 0.000004
    // along one axis, the first two are skipped and the third, at 0.000012, goes through.
    if (bProjectionValid && std::abs(ViewPoint.X - LastViewPoint.X) <= SameViewPoint && std::abs(ViewPoint.Y - LastViewPoint.Y) <= SameViewPoint &&
        std::abs(ViewPoint.Z - LastViewPoint.Z) <= SameViewPoint)
        return true;
    hv::ProceduralMeshComponent* Original = OriginalMesh.Get();
    const hv::Transform Placement = Original ? Original->GetComponentTransform() : hv::Transform();
    std::vector<hv::Vector3> World;
    World.reserve(SkyPoints.size());
    // SkyPoints are in the original mesh's space; the view point is in world space, so the points
    // are brought there first.
    for (const hv::Vector3& Point : SkyPoints)
        World.push_back(Placement.TransformPosition(Point));
    FZvkSkyFaceRects Rects;
    // A failure here leaves the sky mesh and the caches as the last successful update set them.
    if (!ZvkSkyFaceRects(World, ViewPoint, Rects))
        return false;
    Sky->SetWorldLocation(ViewPoint);
    // The mesh moves with the viewer at each update, but its section is rebuilt only when the face
    // rectangles differ.
    if (!bHasCachedRects || Rects != CachedFaceRects)
    {
        Sky->CreateMeshSection(0, ZvkSkyFarQuads(Rects, WorldScale));
        CachedFaceRects = Rects;
        bHasCachedRects = true;
        ++SkyRebuildCount;
    }
    // Hides the map's own sky sections, which the projected sky replaces. Rows outside the mesh's
    // sections are ignored.
    if (Original)
        for (const int32_t Row : SkySectionRows)
            if (Row >= 0 && Row < Original->GetNumSections())
                Original->SetMeshSectionVisible(Row, false);
    Sky->SetVisibility(true, true);
    LastViewPoint = ViewPoint;
    // Set last, so the early return above only ever stands for an update that ran to its end.
    bProjectionValid = true;
    return true;
}
