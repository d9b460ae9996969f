/*
 * Makes a function that traces a line through the solid parts of a course, taking and returning
 * world coordinates while the library works unscaled with y mirrored.
 */
#include "Game/Weapons/Public/ZvkEffectTrace.h"

#include "zvk.h"

namespace
{
void ToLibrary(const hv::Vector3& World, double S, float Out[3])
{
    Out[0] = static_cast<float>(World.X / S);
    Out[1] = static_cast<float>(-World.Y / S);
    Out[2] = static_cast<float>(World.Z / S);
}
}

FZvkEffectTrace ZvkMakeCourseTrace(const zvk_world* World, double WorldScale)
{
    // Keeps a zero or negative scale from reaching the divisions in ToLibrary.
    const double S = WorldScale > 0.0001 ? WorldScale : 0.0001;
    // Holds the bare World pointer, so the course must outlive the returned function.
    return [World, S](const hv::Vector3& Start, const hv::Vector3& End) {
        FZvkEffectTraceHit Hit;
        Hit.End = End;
        if (!World)
            return Hit;
        float From[3], To[3];
        ToLibrary(Start, S, From);
        ToLibrary(End, S, To);
        zvk_trace_result Result{};
        zvk_trace_box(World, &Result, From, To, nullptr, nullptr, ZVK_CONTENTS_SOLID);
        Hit.Fraction = Result.fraction;
        Hit.bStartSolid = Result.startsolid != 0;
        Hit.End = {Result.endpos[0] * S, -Result.endpos[1] * S, Result.endpos[2] * S};
        // A direction: mirrored but not scaled.
        Hit.Normal = {Result.plane_normal[0], -Result.plane_normal[1], Result.plane_normal[2]};
        return Hit;
    };
}
