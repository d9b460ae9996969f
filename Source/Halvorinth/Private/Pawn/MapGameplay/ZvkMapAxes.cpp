/*
 * Converts map coordinates to world ones by negating Y and scaling, turns normals without scaling,
 * and offers near-zero checks for vectors.
 */
#include "Game/Pawn/Public/ZvkMapAxes.h"

#include <cmath>

hv::Vector3 ZvkMapToWorld(const float Position[3], double Scale)
{
    return {Position[0] * Scale, -Position[1] * Scale, Position[2] * Scale};
}

hv::Vector3 ZvkMapToWorld(const hv::Vector3& Position, double Scale)
{
    return {Position.X * Scale, -Position.Y * Scale, Position.Z * Scale};
}

hv::Vector3 ZvkMapNormalToWorld(const hv::Vector3& Normal)
{
    return {Normal.X, -Normal.Y, Normal.Z};
}

hv::Vector3 ZvkUnitOrZero(const hv::Vector3& V)
{
    const double LengthSquared = hv::Dot(V, V);
    // A length under 0.0001 gives the zero vector, so there is no division by zero.
    return LengthSquared < 1e-8 ? hv::Vector3{} : V * (1.0 / std::sqrt(LengthSquared));
}

bool ZvkHasDirection(const hv::Vector3& V)
{
    return std::abs(V.X) > 0.0001 || std::abs(V.Y) > 0.0001 || std::abs(V.Z) > 0.0001;
}
