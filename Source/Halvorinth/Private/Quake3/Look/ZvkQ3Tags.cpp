/*
 * Turns the tags of an MD3 model into engine transforms, at a whole frame or between two.
 * ZvkQ3LerpTag splits a fractional frame into two neighbours, has ZvkQ3TagTransform read each, and
 * blends them with ZvkSlerp for the rotation. ZvkQ3TagTransform mirrors the tag's y axis and
 * leaves the quaternion to ZvkRotationOfRows. A missing frame or tag gives a default transform,
 * not an error.
 */
#include "Game/Quake3/Public/ZvkQ3Tags.h"

#include "Game/Quake3/Public/ZvkRelayMath.h"

#include "Game/Quake3/Content/ZvkQ3Md3.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double DegenerateLengthSquared = 1e-8;

double LengthSquared(const hv::Quat& Q)
{
    return Q.X * Q.X + Q.Y * Q.Y + Q.Z * Q.Z + Q.W * Q.W;
}

hv::Quat Scaled(const hv::Quat& Q, double Factor)
{
    return {Q.X * Factor, Q.Y * Factor, Q.Z * Factor, Q.W * Factor};
}
}

// Expects perpendicular unit axes of a right-handed frame. The branches divide by the largest
// quaternion component they can find, so rounding is not blown up by a tiny divisor.
hv::Quat ZvkRotationOfRows(const hv::Vector3& X, const hv::Vector3& Y, const hv::Vector3& Z)
{
    // Without this, all-zero axes would reach the second branch and come out as a half turn about
    // X.
    if (X.X * X.X + X.Y * X.Y + X.Z * X.Z + Y.X * Y.X + Y.Y * Y.Y + Y.Z * Y.Z + Z.X * Z.X + Z.Y * Z.Y + Z.Z * Z.Z < DegenerateLengthSquared)
        return {};
    // R(i, j): component i of the image of axis j.
    const double R00 = X.X, R10 = X.Y, R20 = X.Z;
    const double R01 = Y.X, R11 = Y.Y, R21 = Y.Z;
    const double R02 = Z.X, R12 = Z.Y, R22 = Z.Z;
    const double Trace = R00 + R11 + R22;
    hv::Quat Q;
    // A positive trace means W is above 0.5. A quarter turn about Z has trace 1, and Z and W both
    // come out as 0.7071.
    if (Trace > 0.0)
    {
        const double S = 0.5 / std::sqrt(Trace + 1.0);
        Q = {(R21 - R12) * S, (R02 - R20) * S, (R10 - R01) * S, 0.25 / S};
    }
    else if (R00 >= R11 && R00 >= R22)
    {
        const double S = 2.0 * std::sqrt(std::max(0.0, 1.0 + R00 - R11 - R22));
        Q = {0.25 * S, (R01 + R10) / S, (R02 + R20) / S, (R21 - R12) / S};
    }
    else if (R11 >= R22)
    {
        const double S = 2.0 * std::sqrt(std::max(0.0, 1.0 + R11 - R00 - R22));
        Q = {(R01 + R10) / S, 0.25 * S, (R12 + R21) / S, (R02 - R20) / S};
    }
    else
    {
        const double S = 2.0 * std::sqrt(std::max(0.0, 1.0 + R22 - R00 - R11));
        Q = {(R02 + R20) / S, (R12 + R21) / S, 0.25 * S, (R10 - R01) / S};
    }
    const double Length = LengthSquared(Q);
    // Written as a negated comparison so that NaN is caught too.
    if (!(Length >= DegenerateLengthSquared) || !std::isfinite(Length))
        return {};
    return Scaled(Q, 1.0 / std::sqrt(Length));
}

hv::Transform ZvkQ3TagTransform(const FZvkMd3Model& Model, std::string_view TagName, int32_t FrameIndex)
{
    hv::Transform Made;
    if (FrameIndex < 0 || static_cast<size_t>(FrameIndex) >= Model.Frames.size())
        return Made;
    const auto& Tags = Model.Frames[static_cast<size_t>(FrameIndex)].Tags;
    const auto Found = std::find_if(Tags.begin(), Tags.end(), [TagName](const FZvkMd3Tag& Tag) { return hv::ZvkEqualsIgnoreCase(Tag.Name, TagName); });
    if (Found == Tags.end())
        return Made;
    const auto& O = Found->Origin;
    const auto& A = Found->Axis;
    Made.Location = {O[0], -O[1], O[2]};
    // Mirroring y alone would turn the frame left-handed, which no quaternion can express.
    // Negating the whole second axis as well makes it a rotation again, and identity axes stay
    // identity.
    Made.Rotation = ZvkRotationOfRows({A[0][0], -A[0][1], A[0][2]}, {-A[1][0], A[1][1], -A[1][2]}, {A[2][0], -A[2][1], A[2][2]});
    return Made;
}

hv::Transform ZvkQ3LerpTag(const FZvkMd3Model& Model, std::string_view TagName, double Frame)
{
    if (Model.Frames.empty())
        return {};
    const double Last = static_cast<double>(Model.Frames.size() - 1);
    // NaN and infinities fall back to frame 0, as they must not reach the integer cast. In a
    // 10-frame model 12.5 becomes 9; 2.25 blends frames 2 and 3 with Alpha 0.25.
    const double Clamped = std::isfinite(Frame) ? std::clamp(Frame, 0.0, Last) : 0.0;
    const double Low = std::floor(Clamped);
    const auto From = static_cast<int32_t>(Low);
    const int32_t To = std::min(From + 1, static_cast<int32_t>(Last));
    const double Alpha = Clamped - Low;
    const hv::Transform A = ZvkQ3TagTransform(Model, TagName, From);
    if (Alpha == 0.0)
        return A;
    const hv::Transform B = ZvkQ3TagTransform(Model, TagName, To);
    hv::Transform Blend;
    Blend.Location = A.Location + (B.Location - A.Location) * Alpha;
    Blend.Scale = A.Scale + (B.Scale - A.Scale) * Alpha;
    Blend.Rotation = ZvkSlerp(A.Rotation, B.Rotation, Alpha);
    return Blend;
}
