#pragma once

// The include lines of the module held against its layer rules: a file may
// include anything of its own subsystem, the face (Public/) of an earlier
// one, and of a later one only its slots (Public/Slots/) or a pending include.

#include <cstddef>
#include <string>
#include <vector>

#include "ZvkIncludeScan.h"
#include "ZvkLayerRules.h"

namespace zvklayers
{

struct LayerReport
{
    std::vector<std::string> violations; // one sentence each, sorted
    std::size_t files = 0;
    std::size_t includesBetweenSubsystems = 0;
    std::size_t pending = 0; // pending lines whose include is still in the tree
};

LayerReport CheckLayers(const std::vector<ScannedFile>& files, const LayerRules& rules);

// "layers: N files, M includes between subsystems, K violations, P pending."
std::string SummaryLine(const LayerReport& report);

}
