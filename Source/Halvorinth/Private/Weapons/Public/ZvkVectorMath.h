#pragma once

#include "Platform/Public/World/ZvkMath.h"

// The few vector operations the weapon effects need beside hv::Vector3's own.
namespace ZvkVec
{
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
