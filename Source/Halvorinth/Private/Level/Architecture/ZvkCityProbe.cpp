/*
 * Casts a ray through the collision world and converts between map and engine space by scaling and
 * mirroring Y. The two point conversions undo each other when given the same nonzero scale.
 */
#include "Game/Level/Architecture/ZvkCityProbe.h"

#include <cmath>

FZvkCityProbe ZvkCityProbe(const zvk_world& World, const hv::Vector3& Start, const hv::Vector3& End)
{
    const float From[3] = {static_cast<float>(Start.X), static_cast<float>(Start.Y), static_cast<float>(Start.Z)};
    const float To[3] = {static_cast<float>(End.X), static_cast<float>(End.Y), static_cast<float>(End.Z)};
    const float NoExtent[3] = {0.0f, 0.0f, 0.0f};
    zvk_trace_result Trace{};
    zvk_trace_box(&World, &Trace, From, To, NoExtent, NoExtent, 3u);
    FZvkCityProbe Probe;
    Probe.bInSolid = Trace.startsolid || Trace.allsolid;
    // A ray that began in solid never counts as a hit, so a caller that tests bHit alone also
    // turns down buried starts.
    Probe.bHit = !Probe.bInSolid && Trace.fraction < 1.0f;
    Probe.Normal = {Trace.plane_normal[0], Trace.plane_normal[1], Trace.plane_normal[2]};
    Probe.End = {Trace.endpos[0], Trace.endpos[1], Trace.endpos[2]};
    Probe.Fraction = Trace.fraction;
    return Probe;
}

hv::Vector3 ZvkCityEnginePoint(const hv::Vector3& Map, double Scale)
{
    return {Map.X * Scale, -Map.Y * Scale, Map.Z * Scale};
}

hv::Vector3 ZvkCityEngineDirection(const hv::Vector3& Map)
{
    return {Map.X, -Map.Y, Map.Z};
}

hv::Vector3 ZvkCityMapPoint(const hv::Vector3& Engine, double Scale)
{
    return {Engine.X / Scale, -Engine.Y / Scale, Engine.Z / Scale};
}

int64_t ZvkCityRound(double Value)
{
    // Floor keeps halves going up below zero too: 2.5 becomes 3 and -2.5 becomes -2.
    return static_cast<int64_t>(std::floor(Value + 0.5));
}
