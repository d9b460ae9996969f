#pragma once

#include "Game/Quake3/Content/ZvkOriginalManifest.h"
#include "Game/Quake3/Look/ZvkOriginalLookOperations.h"
#include "Game/Quake3/Look/ZvkOriginalMaterialInstances.h"
#include "Game/Quake3/Map/ZvkOriginalClusterCulling.h"
#include "Game/Quake3/Map/ZvkOriginalDeforms.h"
#include "Game/Quake3/Map/ZvkPresentationOverride.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkGameFramework.h"

#include <map>
#include <memory>

namespace hv
{
class MaterialParameterCollection;
}
#include <string>
#include <vector>

struct FZvkSurfaceTree;
struct FZvkOriginalDrawPlan;
class UZvkOriginalMirrors;

// An inline model of the map (a door, a platform) and the meshes that draw it.
struct FZvkOriginalInlineModelMeshes
{
    FZvkOriginalInlineModel Rest;
    std::vector<hv::Handle<hv::SceneComponent>> Meshes;
};

// The original look of Quake III and Xonotic maps, rebuilt from the render
// manifest beside the course's map: its meshes on the owner actor, its
// materials stepped by the shader clock, its sky, mirrors and the
// presentation override. The operations that follow the game work on
// whatever inline models, sky and materials the build handed over.
class UZvkOriginalMapComponent : public hv::SceneComponent
{
    HV_CLASS(UZvkOriginalMapComponent, hv::SceneComponent)

public:
    UZvkOriginalMapComponent();

    // Clears, then reads the manifest of the map (a relative path is taken
    // under the project folder) and shows it. False with the sentence of
    // the first failure, and the component left cleared.
    bool LoadForMap(const std::string& Path, float WorldScale, std::string& OutError);
    // The same for a manifest already read (engine units at WorldScale).
    bool ShowManifest(const FZvkOriginalManifest& Manifest, float WorldScale, std::string& OutError);
    void Clear();
    void TickComponent(float DeltaSeconds) override;
    void EndPlay(hv::EndPlayReason Reason) override;
    // Steps every material to the time: the shared shader clock, texture
    // animations and the stage each master draws.
    void SetShaderTime(float Seconds);
    float GetShaderTime() const { return ShaderTime; }
    UZvkOriginalMirrors* GetMirrors() const { return Mirrors.Get(); }
    const FZvkPresentationOverride& GetOverride() const { return Override; }
    // The world's opaque, masked and sky geometry; the blended draws each
    // have a mesh of their own.
    hv::ProceduralMeshComponent* GetOriginalMesh() const { return OriginalMesh.Get(); }
    std::vector<hv::ProceduralMeshComponent*> GetPassMeshes() const;
    std::vector<hv::ProceduralMeshComponent*> GetInlineMeshes() const;
    bool IsActive() const { return bActive; }
    // The map's mirrors, portals or water draw their own reflections, so
    // the pawn's planar mirror under the racer stands down.
    bool BringsOwnMirrors() const;
    bool IsFullbright() const { return bFullbright; }
    float GetGammaMultiplier() const { return GammaMultiplier; }
    const std::shared_ptr<FZvkSurfaceTree>& GetShadowSurfaces() const { return ShadowSurfaces; }

    // Moves a mover's inline model: offset, pivot and angles in map units
    // and degrees. False for an unknown id or a value not finite or beyond
    // 10,000,000, and nothing moves.
    bool PlaceInlineModel(int32_t Id, const hv::Vector3& Offset, const hv::Vector3& Pivot, const hv::Vector3& Angles, bool bVisible);
    void PlaceInlineModelsAtRest();
    // 0.5 to 2; anything not finite is 1.
    void SetGammaMultiplier(float Gamma);
    // Full-bright draws lightmaps white and takes no weapon light; the
    // materials are refreshed only when the setting changes.
    void SetFullbright(bool bOn);
    int32_t GetMaterialRefreshCount() const { return MaterialRefreshCount; }
    // The time the shader clock shows at a world time: zvk.OriginalShaderTime
    // when it is 0 or more, else the seconds since the load.
    double ShaderTimeAt(double WorldSeconds) const;
    // Re-projects the sky's far quads round the view point (engine units);
    // false without sky, or for a view point or sky the projection refuses.
    bool UpdateSkyProjection(const hv::Vector3& ViewPoint);
    // Moves the sections of deforming materials (waves, sprites) for the
    // view at the shader clock's time; the tick does it for the player's view.
    void UpdateDeforms(const hv::DeformView& View);
    size_t GetDeformedSectionCount() const { return DeformedSections.size(); }
    // Keeps what a compiled map's visibility thins out to what the view
    // point's cluster sees (engine units); the tick does it for the
    // player's view. True when what is drawn changed.
    bool UpdateVisibility(const hv::Vector3& ViewPoint) { return Culling.Update(ViewPoint, WorldScale); }
    int32_t GetViewCluster() const { return Culling.GetCluster(); }

    // What a presentation build hands over.
    void SetWorldScale(float Scale) { WorldScale = Scale; }
    void AddInlineModel(int32_t Id, const FZvkOriginalInlineModel& Rest, const std::vector<hv::SceneComponent*>& Meshes);
    void SetMaterials(FZvkOriginalMaterialSet Set, std::shared_ptr<hv::Texture2D> White);
    const FZvkOriginalMaterialSet& GetMaterials() const { return Materials; }
    void SetSky(hv::ProceduralMeshComponent* Sky, std::vector<hv::Vector3> Points, hv::ProceduralMeshComponent* Original, std::vector<int32_t> SkySections);
    int32_t GetSkyRebuildCount() const { return SkyRebuildCount; }

private:
    bool BuildPresentation(const FZvkOriginalManifest& Manifest, float Scale, std::string& OutError);
    bool BuildMeshes(const FZvkOriginalManifest& Manifest, FZvkOriginalDrawPlan& Plan, std::string& OutError);
    // Hidden, without collision or shadow, attached to the owner's root.
    hv::ProceduralMeshComponent* CreateMeshComponent(int32_t SortPriority);
    void RefreshMaterials();

    bool bActive = false;
    bool bFullbright = false;
    float GammaMultiplier = 1.0f;
    float WorldScale = 1.0f;
    double LoadTime = 0.0;
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
    std::map<int32_t, FZvkOriginalInlineModelMeshes> InlineModels;
    FZvkOriginalMaterialSet Materials;
    // The masters' shared values: the world's instance takes the clock.
    std::shared_ptr<hv::MaterialParameterCollection> ShaderParameters;
    std::shared_ptr<hv::Texture2D> WhiteTexture;
    int32_t MaterialRefreshCount = 0;
    hv::Handle<hv::ProceduralMeshComponent> SkyMesh;
    hv::Handle<hv::ProceduralMeshComponent> OriginalMesh;
    std::vector<hv::Vector3> SkyPoints;
    std::vector<int32_t> SkySectionRows;
    FZvkSkyFaceRects CachedFaceRects;
    bool bHasCachedRects = false;
    hv::Vector3 LastViewPoint;
    bool bProjectionValid = false;
    int32_t SkyRebuildCount = 0;
    float ShaderTime = 0.0f;
    std::vector<hv::Handle<hv::ProceduralMeshComponent>> PassMeshes;
    std::vector<hv::Handle<hv::ProceduralMeshComponent>> InlineMeshes;
    std::vector<std::shared_ptr<hv::Texture2D>> Textures;
    hv::Handle<UZvkOriginalMirrors> Mirrors;
    FZvkPresentationOverride Override;
    int32_t MeshesMade = 0;
    struct FDeformedSection
    {
        hv::Handle<hv::ProceduralMeshComponent> Mesh;
        int32_t Section = 0;
        FZvkOriginalMaterial Material;
        hv::ProceduralMeshSection Rest;
        FZvkOriginalSpriteChannels Channels;
    };
    std::vector<FDeformedSection> DeformedSections;
    FZvkOriginalClusterCulling Culling;
    // The manifest's inline models while the build looks for their meshes.
    std::map<int32_t, FZvkOriginalInlineModel> PlannedInlineModels;
};
