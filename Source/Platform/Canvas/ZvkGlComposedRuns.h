#pragma once

#include "Canvas/ZvkGlCoverageRun.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hv
{
// The runs composed lately, by their shape: a HUD draws most of its runs
// (labels, the deck, splits) the same frame after frame, and composing one
// costs more than drawing its images again. The images stay in the scratch
// band until it starts again at the top, and a run known to be inexact is
// drawn item by item without composing it again. All are forgotten when the
// band or the glyph atlas starts again.
class GlComposedRuns
{
public:
    struct Known
    {
        bool bComposed = false;
        ComposedRun Images;
    };

    // Forgets every run when the band's or the atlas's generation changed.
    void BeginPaint(uint32_t BandGeneration, uint32_t AtlasGeneration);
    // The run of that shape composed before, or null.
    const Known* Find(const std::vector<int64_t>& Shape) const;
    void Remember(const std::vector<int64_t>& Shape, const Known& Result);

private:
    struct ShapeHash
    {
        size_t operator()(const std::vector<int64_t>& Shape) const;
    };

    std::unordered_map<std::vector<int64_t>, Known, ShapeHash> Runs;
    uint32_t Band = 0;
    uint32_t Atlas = 0;
};
}
