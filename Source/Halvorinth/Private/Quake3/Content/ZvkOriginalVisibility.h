#pragma once

#include "Game/Quake3/Public/ZvkQ3Bsp.h"

#include <cstdint>
#include <vector>

// What a compiled map's visibility says of a manifest's sections: each
// section's indices in runs by surface, with the clusters of the leaves
// that hold the surface, so that a view draws only what its cluster sees.
struct FZvkOriginalVisibleRun
{
    // Within the section's indices.
    int32_t FirstIndex = 0;
    int32_t IndexCount = 0;
    // A surface no leaf holds (a mover's) is always drawn.
    bool bAlways = false;
    std::vector<int32_t> Clusters;
};

struct FZvkOriginalVisibility
{
    // In map units.
    FZvkQ3BspVisibility Tree;
    // By manifest section; empty for a section always drawn whole.
    std::vector<std::vector<FZvkOriginalVisibleRun>> SectionRuns;
};

// Whether a view in cluster From may see the run.
bool ZvkOriginalRunSeen(const FZvkQ3BspVisibility& Tree, const FZvkOriginalVisibleRun& Run, int32_t From);
