/*
 * Blends two simulated poses of a map mover into the one shown between them. A parked mover sits
 * beyond a million units, so a pose that crosses that limit is not blended.
 */
#include "Game/Pawn/MapGameplay/ZvkMoverPoses.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double OutOfWorldReach = 1000000.0;

// The result lies within -180..180. fmod keeps the remainder inside -360..360, so one correction
// is enough: from 350 to 10 gives -340, then 20.
double WoundDifference(double From, double To)
{
    double Difference = std::fmod(To - From, 360.0);
    if (Difference > 180.0)
        Difference -= 360.0;
    else if (Difference < -180.0)
        Difference += 360.0;
    return Difference;
}
}

bool ZvkIsMoverOutOfWorld(const hv::Vector3& Offset)
{
    return std::abs(Offset.X) > OutOfWorldReach || std::abs(Offset.Y) > OutOfWorldReach || std::abs(Offset.Z) > OutOfWorldReach;
}

FZvkMoverPose ZvkLerpMoverPose(const FZvkMoverPose& Previous, const FZvkMoverPose& Current, double Fraction)
{
    if (Previous.bOutOfWorld != Current.bOutOfWorld)
        return Current;
    const double F = std::clamp(Fraction, 0.0, 1.0);
    // Starting from Current carries bOutOfWorld along, which is equal in both poses here.
    FZvkMoverPose Pose = Current;
    Pose.Offset = Previous.Offset + (Current.Offset - Previous.Offset) * F;
    Pose.Origin = Previous.Origin + (Current.Origin - Previous.Origin) * F;
    Pose.Angles = {Previous.Angles.X + F * WoundDifference(Previous.Angles.X, Current.Angles.X),
                   Previous.Angles.Y + F * WoundDifference(Previous.Angles.Y, Current.Angles.Y),
                   Previous.Angles.Z + F * WoundDifference(Previous.Angles.Z, Current.Angles.Z)};
    return Pose;
}
