/*
 * Converts between rotators and quaternions and combines transforms. Rotators become a product of
 * three single-axis turns, and the way back reads the angles off rotated axes. Compose goes from a
 * child's space to the outer one, and MakeRelative goes the other way.
 */
#include "Platform/Public/World/ZvkMath.h"

#include <numbers>

namespace hv
{
namespace
{
constexpr double DegreesToRadians = std::numbers::pi / 180.0;

// The axis must have length one. 90 degrees about Z gives a half angle of 45 and so about {0, 0,
// 0.707, 0.707}.
Quat AxisAngle(const Vector3& Axis, double Degrees)
{
    const double Half = Degrees * DegreesToRadians * 0.5;
    // Most rotations turn about one or two axes only: the sine of a zero,
    // either sign, is that zero and its cosine is 1, exactly.
    if (Half == 0.0)
        return {Axis.X * Half, Axis.Y * Half, Axis.Z * Half, 1.0};
    const double S = std::sin(Half);
    return {Axis.X * S, Axis.Y * S, Axis.Z * S, std::cos(Half)};
}
}

// The rightmost factor acts first: roll, then pitch, then yaw.
Quat Quat::FromRotator(const Rotator& R)
{
    // Raising the nose is a negative turn about Y in a right-handed frame.
    return AxisAngle({0, 0, 1}, R.Yaw) * AxisAngle({0, 1, 0}, -R.Pitch) * AxisAngle({1, 0, 0}, R.Roll);
}

Quat Quat::operator*(const Quat& O) const
{
    return {W * O.X + X * O.W + Y * O.Z - Z * O.Y, W * O.Y - X * O.Z + Y * O.W + Z * O.X,
            W * O.Z + X * O.Y - Y * O.X + Z * O.W, W * O.W - X * O.X - Y * O.Y - Z * O.Z};
}

// The vector travels as a quaternion with W zero, and the W of the result is dropped.
Vector3 Quat::Rotate(const Vector3& V) const
{
    const Quat P{V.X, V.Y, V.Z, 0.0};
    const Quat R = *this * P * Inverse();
    return {R.X, R.Y, R.Z};
}

Rotator Quat::ToRotator() const
{
    const Vector3 Forward = Rotate({1, 0, 0});
    Rotator Result;
    Result.Yaw = std::atan2(Forward.Y, Forward.X) / DegreesToRadians;
    Result.Pitch = std::atan2(Forward.Z, std::sqrt(Forward.X * Forward.X + Forward.Y * Forward.Y)) / DegreesToRadians;
    // Taking yaw and pitch back out of the turned Y axis leaves just the roll, as an angle in the
    // YZ plane.
    const Vector3 Right = FromRotator({Result.Pitch, Result.Yaw, 0.0}).Inverse().Rotate(Rotate({0, 1, 0}));
    Result.Roll = std::atan2(Right.Z, Right.Y) / DegreesToRadians;
    return Result;
}

Transform Transform::Compose(const Transform& Child) const
{
    Transform Result;
    Result.Location = TransformPosition(Child.Location);
    Result.Rotation = Rotation * Child.Rotation;
    Result.Scale = Scale * Child.Scale;
    return Result;
}

Transform Transform::MakeRelative(const Transform& Absolute) const
{
    Transform Result;
    const Vector3 Local = Rotation.Inverse().Rotate(Absolute.Location - Location);
    // An axis scaled to zero cannot be undone, so it yields 0 instead of an infinity; an offset of
    // 10 under a scale of 2 yields 5.
    auto SafeDivide = [](double A, double B) { return B == 0.0 ? 0.0 : A / B; };
    Result.Location = {SafeDivide(Local.X, Scale.X), SafeDivide(Local.Y, Scale.Y), SafeDivide(Local.Z, Scale.Z)};
    Result.Rotation = Rotation.Inverse() * Absolute.Rotation;
    Result.Scale = {SafeDivide(Absolute.Scale.X, Scale.X), SafeDivide(Absolute.Scale.Y, Scale.Y), SafeDivide(Absolute.Scale.Z, Scale.Z)};
    return Result;
}
}
