#pragma once

#include "Game/Level/Public/ZvkLevelMeshBuild.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// Vector and rotation helpers of the relay figure and the Quake III tags,
// all in double precision.
// Rotations are unit quaternions; A * B applies B first.

// hv::Dot and hv::Cross come with the platform's vector, ZvkUnitOrZero with
// the level's mesh helpers.
double ZvkSquaredLength(const hv::Vector3& V);
hv::Vector3 ZvkLerp(const hv::Vector3& A, const hv::Vector3& B, double X);

// Rotation by Degrees about a unit axis of figure space.
hv::Quat ZvkAxisQuat(const hv::Vector3& Axis, double Degrees);
hv::Quat ZvkQx(double Degrees);
hv::Quat ZvkQy(double Degrees);
hv::Quat ZvkQz(double Degrees);
// v + 2w(q x v) + 2 q x (q x v): the one rotation formula of the relay code.
hv::Vector3 ZvkRotate(const hv::Quat& Q, const hv::Vector3& V);
// Unit length, or the identity when too short to tell a direction.
hv::Quat ZvkNormalisedRotation(const hv::Quat& Q);
// Shorter-arc spherical interpolation, normalised (identity when degenerate).
hv::Quat ZvkSlerp(const hv::Quat& A, const hv::Quat& B, double T);
// Shortest rotation turning direction From onto direction To.
hv::Quat ZvkBetween(const hv::Vector3& From, const hv::Vector3& To);
