#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <functional>

struct zvk_world;

// A point trace through the course in world units, for the effects that
// touch it (gun shots and casings).
struct FZvkEffectTraceHit
{
    double Fraction = 1.0;
    hv::Vector3 End;
    // World axes; zero when the trace started in solid.
    hv::Vector3 Normal;
    bool bStartSolid = false;
};

using FZvkEffectTrace = std::function<FZvkEffectTraceHit(const hv::Vector3& Start, const hv::Vector3& End)>;

// Traces the movement library's collision world, whose points are world
// points divided by the scale with y mirrored.
FZvkEffectTrace ZvkMakeCourseTrace(const zvk_world* World, double WorldScale);
