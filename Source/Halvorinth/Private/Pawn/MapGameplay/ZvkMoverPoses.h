#pragma once
// Where a map mover stands in a shown frame, between two simulated states.
#include "Platform/Public/World/ZvkMath.h"

struct FZvkMoverPose
{
    hv::Vector3 Offset;
    hv::Vector3 Origin;
    // Pitch, yaw, roll in degrees, the map's convention.
    hv::Vector3 Angles;
    bool bOutOfWorld = false;
};

// The library parks movers the style leaves out beyond a million units.
bool ZvkIsMoverOutOfWorld(const hv::Vector3& Offset);
// Linear offsets and origins, angles the short way; when one of the two is
// out of the world, the later pose.
FZvkMoverPose ZvkLerpMoverPose(const FZvkMoverPose& Previous, const FZvkMoverPose& Current, double Fraction);
