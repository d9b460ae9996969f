/*
 * Builds the weapon's camera-relative pose from separate motions: stride and idle swing, the
 * switch's tilt and drop, and a landing dip. They are summed in unscaled units, so WorldScale has
 * to come last, on location and scale alike.
 */
#include "Game/Weapons/Viewmodel/ZvkQ3WeaponBob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

hv::Transform ZvkQ3WeaponBob(const FZvkQ3BobInput& Bob, const hv::Transform& Hand, const hv::Quat& CameraRotation, double Clock,
                             double FieldOfView, double Lowered, double WorldScale)
{
    const double V = Bob.Speed;
    const double Stride = std::abs(std::sin((Bob.Cycle & 127) * std::numbers::pi / 127.0));
    const double Side = Bob.Cycle <= 127 ? 0.01 : -0.01;
    const double Idle = (V * 0.01 + 0.39999998) * std::sin(Clock);
    const hv::Quat Swing = hv::Quat::FromRotator({-V * 0.005 * Stride - Idle, -Idle - V * Side * Stride, V * (Side / 2.0) * Stride + Idle});

    const double L = std::clamp(Lowered, 0.0, 1.0);
    // Half the turn, as a quaternion takes it: fully lowered tips the model by 22 degrees.
    const double Half = L * 0.19198622;
    const hv::Quat Lowering{0.0, std::sin(Half), 0.0, std::cos(Half)};
    const double Drop = -32.0 * L - 0.2 * std::max(FieldOfView - 90.0, 0.0);

    const double U = Bob.SinceLanding;
    // Climbs to 1 over 0.15 s, then fades to 0 at 0.45 s; at 0.3 s it is 0.5.
    const double DipShare = U >= 0.45 ? 0.0 : U >= 0.15 ? (0.45 - U) / 0.3 : U / 0.15;
    const hv::Vector3 Dip = CameraRotation.Inverse().Rotate({0.0, 0.0, DipShare * Bob.LandingDeflection});

    hv::Transform Placed;
    Placed.Rotation = Lowering * Swing * Hand.Rotation;
    Placed.Location = (Swing.Rotate(Hand.Location) + hv::Vector3{7.0 - 6.0 * L, 0.0, Drop} + Dip) * WorldScale;
    Placed.Scale = Hand.Scale * WorldScale;
    return Placed;
}
