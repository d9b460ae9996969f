#pragma once

#include "Platform/Public/World/ZvkMath.h"

// The few vector operations the weapon effects need beside hv::Vector3's own.
namespace ZvkVec
{
inline double Dot(const hv::Vector3& A, const hv::Vector3& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

inline hv::Vector3 Cross(const hv::Vector3& A, const hv::Vector3& B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

// The unit vector, or Fallback when the vector has (almost) no length.
inline hv::Vector3 UnitOr(const hv::Vector3& V, const hv::Vector3& Fallback, double MinLength = 1e-8)
{
    const double Length = V.Length();
    return Length > MinLength ? V * (1.0 / Length) : Fallback;
}

inline bool IsFinite(const hv::Vector3& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}
}
