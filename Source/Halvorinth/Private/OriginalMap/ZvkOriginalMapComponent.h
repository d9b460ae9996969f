#pragma once

#include "Content/ZvkOriginalManifest.h"
#include "OriginalLook/ZvkOriginalLookOperations.h"
#include "OriginalLook/ZvkOriginalMaterialInstances.h"
#include "ZvkComponents.h"
#include "ZvkGameFramework.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct FZvkSurfaceTree;

// An inline model of the map (a door, a platform) and the meshes that draw it.
struct FZvkOriginalInlineModelMeshes
{
    FZvkOriginalInlineModel Rest;
    std::vector<hv::Handle<hv::SceneComponent>> Meshes;
};

// The original look of Quake III and Xonotic maps; no presentation can be
// loaded until the Quake III content lands, so it never becomes active.
// The operations that follow the game once a presentation is there work on
// whatever inline models, sky and materials it was given.
class UZvkOriginalMapComponent : public hv::SceneComponent
{
    HV_CLASS(UZvkOriginalMapComponent, hv::SceneComponent)

public:
    bool LoadForMap(const std::string& Path, float WorldScale, std::string& OutError);
    void Clear();
    bool IsActive() const { return bActive; }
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

    // What a presentation build hands over.
    void SetWorldScale(float Scale) { WorldScale = Scale; }
    void AddInlineModel(int32_t Id, const FZvkOriginalInlineModel& Rest, const std::vector<hv::SceneComponent*>& Meshes);
    void SetMaterials(FZvkOriginalMaterialSet Set, std::shared_ptr<hv::Texture2D> White);
    const FZvkOriginalMaterialSet& GetMaterials() const { return Materials; }
    void SetSky(hv::ProceduralMeshComponent* Sky, std::vector<hv::Vector3> Points, hv::ProceduralMeshComponent* Original, std::vector<int32_t> SkySections);
    int32_t GetSkyRebuildCount() const { return SkyRebuildCount; }

private:
    void RefreshMaterials();

    bool bActive = false;
    bool bFullbright = false;
    float GammaMultiplier = 1.0f;
    float WorldScale = 1.0f;
    double LoadTime = 0.0;
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
    std::map<int32_t, FZvkOriginalInlineModelMeshes> InlineModels;
    FZvkOriginalMaterialSet Materials;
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
};
