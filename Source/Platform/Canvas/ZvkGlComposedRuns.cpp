/*
 * Keeps composed runs under their shape, with a hash index that leads to positions in Runs and the
 * shapes' words packed in one vector. Find and Remember search through IndexOf, which settles
 * equal hashes by comparing the words. BeginPaint comes before a paint's lookups, since the quads
 * kept here point into a band that may have started again.
 */
#include "Platform/Canvas/ZvkGlComposedRuns.h"

#include <algorithm>

namespace hv
{
uint32_t GlComposedRuns::HashOf(std::span<const int64_t> Shape)
{
    uint64_t Hash = 0xcbf29ce484222325ull;
    for (const int64_t Word : Shape)
        Hash = (Hash ^ static_cast<uint64_t>(Word)) * 0x100000001b3ull;
    return FoldHash(Hash);
}

uint32_t GlComposedRuns::IndexOf(uint32_t Hash, std::span<const int64_t> Shape) const
{
    return Index.Find(Hash, [&](uint32_t At) {
        const Run& Each = Runs[At];
        return Each.Count == Shape.size() && std::equal(Shape.begin(), Shape.end(), Words.begin() + static_cast<ptrdiff_t>(Each.First));
    });
}

void GlComposedRuns::Forget()
{
    Runs.clear();
    Words.clear();
    Index.Clear();
}

void GlComposedRuns::BeginPaint(uint32_t BandGeneration, uint32_t AtlasGeneration)
{
    if (BandGeneration == Band && AtlasGeneration == Atlas)
        return;
    Forget();
    Band = BandGeneration;
    Atlas = AtlasGeneration;
}

const GlComposedRuns::Known* GlComposedRuns::Find(std::span<const int64_t> Shape) const
{
    const uint32_t At = IndexOf(HashOf(Shape), Shape);
    return At != HashSlots::NoEntry ? &Runs[At].Result : nullptr;
}

void GlComposedRuns::Remember(std::span<const int64_t> Shape, const Known& Result)
{
    const uint32_t Hash = HashOf(Shape);
    if (const uint32_t At = IndexOf(Hash, Shape); At != HashSlots::NoEntry)
    {
        Runs[At].Result = Result;
        return;
    }
    if (Runs.size() >= MostRuns)
        Forget();
    Index.Add(Hash, static_cast<uint32_t>(Runs.size()));
    // First is an offset, not a pointer, because Words may move its storage as it grows. The words
    // are added afterwards, so Words.size() is still this run's start.
    Runs.push_back({Words.size(), Shape.size(), Result});
    Words.insert(Words.end(), Shape.begin(), Shape.end());
}
}
