#include "Game/Weapons/Viewmodel/ZvkQ3WeaponBob.h"

#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

// Standing still at clock 0 the weapon sits 7 ahead of the hand, times the
// world scale; fully lowered with a 110 degree view it sits 1 ahead and
// 32 + 0.2 x 20 = 36 down, pitched 22 degrees about y.
TEST(Q3WeaponBob, TheWeaponSitsAheadOfTheHandAndDropsWhenLowered)
{
    const hv::Transform Hand({1.0, 2.0, 3.0}, {}, {1.0, 1.0, 1.0});
    const hv::Transform Rest = ZvkQ3WeaponBob({}, Hand, {}, 0.0, 90.0, 0.0, 2.0);
    ZvkExpectNearPoint(Rest.Location, {16.0, 4.0, 6.0}, "rest");
    ZvkExpectNearPoint(Rest.Scale, {2.0, 2.0, 2.0}, "scale");
    ZvkExpectSameTurn(Rest.Rotation, {}, "rest");

    const hv::Transform Down = ZvkQ3WeaponBob({}, {}, {}, 0.0, 110.0, 1.0, 1.0);
    ZvkExpectNearPoint(Down.Location, {1.0, 0.0, -36.0}, "lowered");
    ZvkExpectSameTurn(Down.Rotation, hv::Quat{0.0, std::sin(0.19198622), 0.0, std::cos(0.19198622)}, "lowered");
}

// At clock pi/2 a racer standing still drifts by 0.39999998 degrees: pitch
// and yaw down by it, roll up by it. Running at 100 a quarter of the way
// through the cycle (64 of 127 steps: |sin| = sin(64 pi / 127)) pitches
// down 0.5 and yaws 1 times that; the other half of the cycle yaws the other way.
TEST(Q3WeaponBob, TheBobAndTheIdleDriftTurnTheWeapon)
{
    const double Drift = 0.39999998;
    ZvkExpectSameTurn(ZvkQ3WeaponBob({}, {}, {}, std::numbers::pi / 2.0, 90.0, 0.0, 1.0).Rotation, hv::Quat::FromRotator({-Drift, -Drift, Drift}),
                   "idle");
    const double S = std::sin(64.0 * std::numbers::pi / 127.0);
    FZvkQ3BobInput Running;
    Running.Cycle = 64;
    Running.Speed = 100.0;
    ZvkExpectSameTurn(ZvkQ3WeaponBob(Running, {}, {}, 0.0, 90.0, 0.0, 1.0).Rotation, hv::Quat::FromRotator({-0.5 * S, -1.0 * S, 0.5 * S}), "first half");
    Running.Cycle = 64 + 128;
    ZvkExpectSameTurn(ZvkQ3WeaponBob(Running, {}, {}, 0.0, 90.0, 0.0, 1.0).Rotation, hv::Quat::FromRotator({-0.5 * S, 1.0 * S, -0.5 * S}), "second half");
}

// 0.3 s after a landing of deflection -4 the dip is (0.45 - 0.3) / 0.3 x -4 = -2 along the world's vertical.
TEST(Q3WeaponBob, ALandingDipsTheWeaponAlongTheWorldsVertical)
{
    FZvkQ3BobInput Landed;
    Landed.SinceLanding = 0.3;
    Landed.LandingDeflection = -4.0;
    ZvkExpectNearPoint(ZvkQ3WeaponBob(Landed, {}, {}, 0.0, 90.0, 0.0, 1.0).Location, {7.0, 0.0, -2.0}, "level");
    ZvkExpectNearPoint(ZvkQ3WeaponBob(Landed, {}, hv::Quat::FromRotator({90.0, 0.0, 0.0}), 0.0, 90.0, 0.0, 1.0).Location, {5.0, 0.0, 0.0}, "looking up");
    Landed.SinceLanding = 0.075;
    ZvkExpectNearPoint(ZvkQ3WeaponBob(Landed, {}, {}, 0.0, 90.0, 0.0, 1.0).Location, {7.0, 0.0, -2.0}, "halfway in");
}
