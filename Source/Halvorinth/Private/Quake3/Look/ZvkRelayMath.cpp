/*
 * Stateless vector and quaternion helpers, with W holding the cosine of half the angle. ZvkSlerp
 * and the general case of ZvkBetween build unnormalised results and leave the scaling to
 * ZvkNormalisedRotation.
 */
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <cmath>
#include <numbers>

double ZvkSquaredLength(const hv::Vector3& V)
{
    return hv::Dot(V, V);
}

// X is not clamped, so values outside 0 to 1 extrapolate.
hv::Vector3 ZvkLerp(const hv::Vector3& A, const hv::Vector3& B, double X)
{
    return A + (B - A) * X;
}

// Axis must have length 1, or the result is not a unit quaternion.
hv::Quat ZvkAxisQuat(const hv::Vector3& Axis, double Degrees)
{
    // Dividing by 360 halves the angle and converts it to radians at once: 90 degrees gives pi /
    // 4.
    const double Half = Degrees * std::numbers::pi / 360.0;
    const double S = std::sin(Half);
    return {Axis.X * S, Axis.Y * S, Axis.Z * S, std::cos(Half)};
}

hv::Quat ZvkQx(double Degrees)
{
    return ZvkAxisQuat({1.0, 0.0, 0.0}, Degrees);
}

hv::Quat ZvkQy(double Degrees)
{
    return ZvkAxisQuat({0.0, 1.0, 0.0}, Degrees);
}

hv::Quat ZvkQz(double Degrees)
{
    return ZvkAxisQuat({0.0, 0.0, 1.0}, Degrees);
}

// The product q v q^-1 reduced to two cross products, valid for unit Q only. A quarter turn about
// Z takes (1, 0, 0) to (0, 1, 0).
hv::Vector3 ZvkRotate(const hv::Quat& Q, const hv::Vector3& V)
{
    const hv::Vector3 Axis{Q.X, Q.Y, Q.Z};
    const hv::Vector3 T = hv::Cross(Axis, V) * 2.0;
    return V + T * Q.W + hv::Cross(Axis, T);
}

hv::Quat ZvkNormalisedRotation(const hv::Quat& Q)
{
    const double SquaredLength = Q.X * Q.X + Q.Y * Q.Y + Q.Z * Q.Z + Q.W * Q.W;
    if (SquaredLength < 1e-8)
        return {};
    const double Inverse = 1.0 / std::sqrt(SquaredLength);
    return {Q.X * Inverse, Q.Y * Inverse, Q.Z * Inverse, Q.W * Inverse};
}

hv::Quat ZvkSlerp(const hv::Quat& A, const hv::Quat& B, double T)
{
    double Cosine = A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
    // The shorter arc: q and -q are the same rotation.
    const double Sign = Cosine < 0.0 ? -1.0 : 1.0;
    Cosine *= Sign;
    double WeightA = 1.0 - T;
    double WeightB = T;
    // Closer than this the sine nears zero, so the plain linear weights stand and the final
    // normalisation restores the length.
    if (Cosine < 0.9999)
    {
        const double Angle = std::acos(Cosine);
        const double InverseSine = 1.0 / std::sin(Angle);
        WeightA = std::sin((1.0 - T) * Angle) * InverseSine;
        WeightB = std::sin(T * Angle) * InverseSine;
    }
    WeightB *= Sign;
    return ZvkNormalisedRotation({A.X * WeightA + B.X * WeightB, A.Y * WeightA + B.Y * WeightB, A.Z * WeightA + B.Z * WeightB,
                       A.W * WeightA + B.W * WeightB});
}

hv::Quat ZvkBetween(const hv::Vector3& From, const hv::Vector3& To)
{
    const hv::Vector3 A = ZvkUnitOrZero(From);
    const hv::Vector3 B = ZvkUnitOrZero(To);
    // The cross product with 1 + cosine points along the half-angle quaternion: perpendicular
    // inputs give W 1 and an axis of length 1, normalised to 0.7071 each.
    const double W = 1.0 + hv::Dot(A, B);
    if (W < 1e-8)
    {
        // Opposite directions: half a turn about any axis across A.
        const hv::Vector3 Across = std::abs(A.X) > std::abs(A.Z) ? hv::Vector3{-A.Y, A.X, 0.0} : hv::Vector3{0.0, -A.Z, A.Y};
        // Neither choice is zero for a unit A.
        const hv::Vector3 Axis = ZvkUnitOrZero(Across);
        return {Axis.X, Axis.Y, Axis.Z, 0.0};
    }
    const hv::Vector3 Axis = hv::Cross(A, B);
    return ZvkNormalisedRotation({Axis.X, Axis.Y, Axis.Z, W});
}
