#pragma once

// Comparisons of points and rotations for the weapon pose tests.

#include "Platform/Public/World/ZvkMath.h"

#include <gtest/gtest.h>

#include <string>

inline void ZvkExpectNearPoint(const hv::Vector3& Got, const hv::Vector3& Want, const std::string& What, double Tolerance = 1e-9)
{
    EXPECT_NEAR(Got.X, Want.X, Tolerance) << What;
    EXPECT_NEAR(Got.Y, Want.Y, Tolerance) << What;
    EXPECT_NEAR(Got.Z, Want.Z, Tolerance) << What;
}

// Whether two rotations turn the axes alike.
inline void ZvkExpectSameTurn(const hv::Quat& Got, const hv::Quat& Want, const std::string& What)
{
    for (const hv::Vector3 Axis : {hv::Vector3{1, 0, 0}, hv::Vector3{0, 1, 0}, hv::Vector3{0, 0, 1}})
        ZvkExpectNearPoint(Got.Rotate(Axis), Want.Rotate(Axis), What);
}

// Where a point of a first-person model is seen from a camera whose two
// fields of view agree: K of its way out from the eye.
inline hv::Vector3 ZvkSeenFromEye(const hv::Vector3& Eye, const hv::Vector3& Point, double K)
{
    return Eye + (Point - Eye) * K;
}
