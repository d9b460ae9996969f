/*
 * Grows, ages and meshes a ribbon behind a moving head. Advance takes the head once a frame, and
 * Build turns the points that remain into a strip, working out each age from the time it is given.
 * Points and Times pair up by index, oldest first, so Advance and Clear change both together.
 */
#include "Game/Figures/Trails/ZvkRibbonTrail.h"

#include <algorithm>

namespace
{
constexpr double PointSpacing = 8.0;
constexpr double LongestJump = 300.0;
constexpr double LowestRibbon = 0.5;
}

void FZvkRibbonTrail::Advance(const hv::Vector3& Head, double Now, float WorldScale, bool bGrow)
{
    if (!Points.empty() && (Head - Points.back()).Length() > LongestJump * WorldScale)
        Clear();
    if (bGrow && (Points.empty() || (Head - Points.back()).Length() > PointSpacing * WorldScale))
    {
        Points.push_back(Head);
        Times.push_back(Now);
    }
    // New points go on the back, so while Now never runs backwards the expired ones lie together
    // at the front.
    size_t Old = 0;
    while (Old < Times.size() && Now - Times[Old] > Shape.Life)
        ++Old;
    Points.erase(Points.begin(), Points.begin() + static_cast<std::ptrdiff_t>(Old));
    Times.erase(Times.begin(), Times.begin() + static_cast<std::ptrdiff_t>(Old));
}

void FZvkRibbonTrail::Clear()
{
    Points.clear();
    Times.clear();
}

hv::ProceduralMeshSection FZvkRibbonTrail::Build(double Now, float WorldScale) const
{
    hv::ProceduralMeshSection Section;
    for (size_t Index = 0; Index < Points.size(); ++Index)
    {
        const double Age = std::clamp((Now - Times[Index]) / Shape.Life, 0.0, 1.0);
        const hv::Vector3 Bottom = Points[Index] - hv::Vector3{0.0, 0.0, Shape.BottomDrop * WorldScale};
        // With the ghost's shape at scale 1, a point 0.55 s old stands 26 x 0.5 = 13 high.
        const double Rise = std::max(LowestRibbon * WorldScale, Shape.Height * WorldScale * (1.0 - Age));
        Section.Vertices.push_back(Bottom);
        Section.Vertices.push_back(Bottom + hv::Vector3{0.0, 0.0, Rise});
        Section.Normals.insert(Section.Normals.end(), 2, {0.0, 0.0, 1.0});
        Section.UV0.push_back({0.0, 0.0});
        Section.UV0.push_back({0.0, 1.0});
        if (Index == 0)
            continue;
        const int32_t I = static_cast<int32_t>(Index);
        // Joins this point's pair to the one before: Index 1 gives 0, 2, 3 and 0, 3, 1.
        Section.Triangles.insert(Section.Triangles.end(), {2 * I - 2, 2 * I, 2 * I + 1, 2 * I - 2, 2 * I + 1, 2 * I - 1});
    }
    return Section;
}
