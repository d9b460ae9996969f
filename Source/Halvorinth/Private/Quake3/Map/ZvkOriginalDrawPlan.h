#pragma once

#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "Game/Quake3/Content/ZvkOriginalManifest.h"
#include "Game/Quake3/Content/ZvkOriginalVisibility.h"
#include "Game/Quake3/Look/ZvkOriginalMaterialInstances.h"
#include "Game/Quake3/Map/ZvkOriginalDeforms.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <memory>
#include <string>
#include <vector>

// The meshes a presentation needs before any component exists: mesh 0 is
// the world's opaque, masked and sky geometry; inline models get an opaque
// mesh of their own; blended draws each get a mesh sorted by map order.
struct FZvkOriginalPlannedMesh
{
    // 0 for world geometry, else the inline model's id.
    int32_t Model = 0;
    bool bBlended = false;
    int32_t SortPriority = 0;
    std::vector<hv::ProceduralMeshSection> Sections;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> SectionMaterials;
    std::vector<EZvkOriginalPass> SectionPasses;
};

// A planned section whose vertices follow its material's deforms, with the
// sprite channels of its vertices.
struct FZvkOriginalDeformPlan
{
    size_t Mesh = 0;
    int32_t Section = 0;
    size_t MaterialIndex = 0;
    FZvkOriginalSpriteChannels Channels;
};

// A planned section drawn only as far as the view's cluster sees its runs,
// their indices numbered in the planned section's triangles.
struct FZvkOriginalCulledSection
{
    size_t Mesh = 0;
    int32_t Section = 0;
    std::vector<FZvkOriginalVisibleRun> Runs;
};

struct FZvkOriginalDrawPlan
{
    std::vector<FZvkOriginalPlannedMesh> Meshes;
    // Map units, world geometry that may receive landing shadows.
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
    // Three per sky triangle, in mesh 0's space (engine units).
    std::vector<hv::Vector3> SkyPoints;
    std::vector<int32_t> SkySectionRows;
    std::shared_ptr<hv::MaterialInstanceDynamic> SkyMaterial;
    std::vector<FZvkOriginalDeformPlan> Deformed;
    // With the manifest's visibility: the sections it thins out (no sky,
    // no deforming section, nothing of a section without runs).
    std::shared_ptr<const FZvkOriginalVisibility> Visibility;
    std::vector<FZvkOriginalCulledSection> Culled;
};

// Blended draws take sort priorities from -30,000 up to 30,000.
inline constexpr int32_t ZvkFirstBlendedSortPriority = -30000;
inline constexpr int32_t ZvkLastBlendedSortPriority = 30000;

// Groups the manifest's sections into as few draws as keep its order:
// opaque sections of one instance on one mesh share a section, blended
// ones only when they follow each other. Positions stay in engine units;
// winding turns unless the material culls back faces. Stops at the first
// failure with its sentence.
bool ZvkPlanOriginalDraws(const FZvkOriginalManifest& Manifest, const FZvkOriginalMaterialSet& Materials, float WorldScale, FZvkOriginalDrawPlan& OutPlan,
                          std::string& OutError);
