#pragma once

#include "Platform/Canvas/ZvkGlCoverageRun.h"
#include "Platform/Canvas/ZvkHashSlots.h"

#include <cstdint>
#include <span>
#include <vector>

namespace hv
{
// The runs composed lately, by their shape: a HUD draws most of its runs
// (labels, the deck, splits) the same frame after frame, and composing one
// costs more than drawing its images again. The images stay in the scratch
// band until it starts again at the top, and a run known to be inexact is
// drawn item by item without composing it again. All are forgotten when the
// band or the glyph atlas starts again, and when MostRuns are held: runs
// found inexact take no room in the band, so nothing else bounds them.
class GlComposedRuns
{
public:
    struct Known
    {
        bool bComposed = false;
        ComposedRun Images;
    };
    static constexpr size_t MostRuns = 4096;

    // Forgets every run when the band's or the atlas's generation changed.
    void BeginPaint(uint32_t BandGeneration, uint32_t AtlasGeneration);
    // The run of that shape composed before, or null.
    const Known* Find(std::span<const int64_t> Shape) const;
    void Remember(std::span<const int64_t> Shape, const Known& Result);
    size_t GetHeldCount() const { return Runs.size(); }

private:
    // A run's shape is its words in Words, from First on.
    struct Run
    {
        size_t First = 0;
        size_t Count = 0;
        Known Result;
    };
    static uint32_t HashOf(std::span<const int64_t> Shape);
    uint32_t IndexOf(uint32_t Hash, std::span<const int64_t> Shape) const;
    void Forget();

    std::vector<Run> Runs;
    std::vector<int64_t> Words;
    HashSlots Index;
    uint32_t Band = 0;
    uint32_t Atlas = 0;
};
}
