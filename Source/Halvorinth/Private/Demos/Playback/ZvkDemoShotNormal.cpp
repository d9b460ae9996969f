/*
 * Turns the end of a recorded shot into a surface normal by tracing a short stretch of the world
 * around it, with the direction back to the muzzle as the fallback wherever the trace gives no
 * plane.
 */
#include "Game/Demos/Playback/ZvkDemoShotNormal.h"

namespace
{
constexpr double SamePoint = 1e-4;
constexpr float HitProbe = 4.0f;
constexpr uint32_t SolidContents = 1;
}

hv::Vector3 ZvkDemoShotNormal(const zvk_world* World, const hv::Vector3& Muzzle, const FZvkDemoShot& Shot, double Scale)
{
    // Library and engine axes differ in the sign of Y, hence the minus here, in Along and in the
    // returned plane.
    const hv::Vector3 End{Shot.End[0] * Scale, -Shot.End[1] * Scale, Shot.End[2] * Scale};
    const hv::Vector3 Back = Muzzle - End;
    const double Apart = Back.Length();
    if (Apart < SamePoint)
        return {0.0, 0.0, 1.0};
    const hv::Vector3 Normal = Back * (1.0 / Apart);
    if (!Shot.bHit || !World)
        return Normal;
    // Along the shot, in the library's axes.
    const float Along[3] = {static_cast<float>(-Normal.X), static_cast<float>(Normal.Y), static_cast<float>(-Normal.Z)};
    float From[3];
    float To[3];
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        From[Axis] = Shot.End[Axis] - Along[Axis] * HitProbe;
        To[Axis] = Shot.End[Axis] + Along[Axis] * HitProbe;
    }
    zvk_trace_result Hit{};
    zvk_trace_box(World, &Hit, From, To, nullptr, nullptr, SolidContents);
    // A probe that begins in solid or meets nothing has no usable plane.
    if (Hit.startsolid || Hit.fraction >= 1.0f)
        return Normal;
    return {Hit.plane_normal[0], -Hit.plane_normal[1], Hit.plane_normal[2]};
}
