/*
 * Checks each axis with its own EXPECT_NEAR, so a mismatch on one is recorded while the others are
 * still compared.
 */
#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <gtest/gtest.h>

// Compares vectors component by component within Tolerance.
inline void ExpectNear(const hv::Vector3& Actual, const hv::Vector3& Expected, double Tolerance, const char* What = "")
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}
