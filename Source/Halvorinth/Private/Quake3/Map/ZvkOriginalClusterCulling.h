#pragma once

#include "Game/Quake3/Map/ZvkOriginalDrawPlan.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <vector>

// The sections a compiled map's visibility thins out, kept to the runs the
// view's cluster sees. They are rebuilt only when the view enters another
// cluster; a section with nothing seen is hidden.
class FZvkOriginalClusterCulling
{
public:
    // Meshes: the presentation's components in the plan's mesh order.
    void Take(const FZvkOriginalDrawPlan& Plan, const std::vector<hv::ProceduralMeshComponent*>& Meshes);
    void Reset();
    // ViewPoint in engine units; the map's units are the meshes' own over
    // WorldScale. True when the sections drawn changed.
    bool Update(const hv::Vector3& ViewPoint, float WorldScale);
    bool IsActive() const { return Visibility != nullptr; }
    // The view's cluster at the last update; -1 in a leaf of none, -2
    // before any update.
    int32_t GetCluster() const { return Cluster; }

private:
    struct FSection
    {
        hv::Handle<hv::ProceduralMeshComponent> Mesh;
        int32_t Index = 0;
        std::vector<int32_t> All;
        std::vector<FZvkOriginalVisibleRun> Runs;
    };
    std::shared_ptr<const FZvkOriginalVisibility> Visibility;
    std::vector<FSection> Sections;
    std::vector<int32_t> Seen;
    int32_t Cluster = -2;
};
