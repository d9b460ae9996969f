#include "Canvas/ZvkGlComposedRuns.h"

namespace hv
{
size_t GlComposedRuns::ShapeHash::operator()(const std::vector<int64_t>& Shape) const
{
    uint64_t Hash = 0xcbf29ce484222325ull;
    for (const int64_t Word : Shape)
        Hash = (Hash ^ static_cast<uint64_t>(Word)) * 0x100000001b3ull;
    return static_cast<size_t>(Hash ^ (Hash >> 29));
}

void GlComposedRuns::BeginPaint(uint32_t BandGeneration, uint32_t AtlasGeneration)
{
    if (BandGeneration == Band && AtlasGeneration == Atlas)
        return;
    Runs.clear();
    Band = BandGeneration;
    Atlas = AtlasGeneration;
}

const GlComposedRuns::Known* GlComposedRuns::Find(const std::vector<int64_t>& Shape) const
{
    const auto Found = Runs.find(Shape);
    return Found != Runs.end() ? &Found->second : nullptr;
}

void GlComposedRuns::Remember(const std::vector<int64_t>& Shape, const Known& Result)
{
    Runs.insert_or_assign(Shape, Result);
}
}
