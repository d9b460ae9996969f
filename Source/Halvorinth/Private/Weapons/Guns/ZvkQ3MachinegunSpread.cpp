/*
 * Computes the far end of a bullet's path from draws the caller supplies.
 */
#include "Game/Weapons/Guns/ZvkQ3MachinegunSpread.h"

#include <cmath>

namespace
{
constexpr double Reach = 131072.0;
constexpr double Spread = 3200.0;
}

hv::Vector3 ZvkQ3MachinegunSpreadEnd(const hv::Vector3& Start, const hv::Vector3& Forward, const hv::Vector3& Right, const hv::Vector3& Up,
                                     double Angle, double UpDraw, double RightDraw)
{
    // With Angle 0 and RightDraw 0.5 the end lies 1600 units to the right and none up, whatever
    // UpDraw is.
    return Start + Forward * Reach + Up * (std::sin(Angle) * UpDraw * Spread) + Right * (std::cos(Angle) * RightDraw * Spread);
}
