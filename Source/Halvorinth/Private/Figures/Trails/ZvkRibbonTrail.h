#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <vector>

// How a trail looks, in units before the world scale: how long a point
// lives, how far below it the ribbon's bottom runs and how high the ribbon
// stands over its bottom while new.
struct FZvkRibbonTrailShape
{
    double Life = 1.0;
    double BottomDrop = 0.0;
    double Height = 0.0;
};

inline constexpr FZvkRibbonTrailShape ZvkGhostTrailShape{1.1, 22.0, 26.0};
inline constexpr FZvkRibbonTrailShape ZvkBoostTrailShape{1.4, 20.0, 22.0};

// A fading ribbon behind a moving head: points in engine space stamped with
// world seconds, rebuilt as one mesh section every frame.
class FZvkRibbonTrail
{
public:
    explicit FZvkRibbonTrail(const FZvkRibbonTrailShape& InShape) : Shape(InShape) {}

    // A head more than 300 units (scaled) from the last point starts the
    // trail afresh, so a jump leaves no streak; it becomes a point when
    // bGrow holds and the trail is empty or the head is more than 8 away.
    // Points past their life are dropped.
    void Advance(const hv::Vector3& Head, double Now, float WorldScale, bool bGrow);
    void Clear();
    // Two vertices a point, bottom and top, the top sinking as it ages.
    hv::ProceduralMeshSection Build(double Now, float WorldScale) const;

    std::vector<hv::Vector3> Points;
    std::vector<double> Times;

private:
    FZvkRibbonTrailShape Shape;
};
