#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>

namespace hv
{
// Column-major 4x4 as GL takes it: element (Row, Column) at [Column * 4 + Row].
struct Mat4
{
    std::array<float, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int Row, int Column) { return M[Column * 4 + Row]; }
    float At(int Row, int Column) const { return M[Column * 4 + Row]; }
    Mat4 operator*(const Mat4& Right) const;
    // (X, Y, Z, W) times this matrix's columns.
    std::array<float, 4> Apply(const std::array<float, 4>& V) const;
    // The identity for a matrix that has no inverse.
    Mat4 Inverse() const;
};

// Game units (left-handed: X forward, Y right, Z up, centimetres) to GL eye
// space (right-handed: X right, Y up, looking down -Z), seen from a camera.
// This is the one place where the conventions meet.
Mat4 MakeViewMatrix(const Vector3& Location, const Rotator& Rotation);

// Perspective with a horizontal field of view in degrees and the far plane
// at infinity; Aspect is width over height.
Mat4 MakeInfinitePerspective(float HorizontalFovDegrees, float Aspect, float NearClip);

// Where a view's near clip plane lies when it names none.
inline constexpr float DefaultNearClipPlane = 10.0f;

// The projection a player's view of Width x Height pixels is drawn with:
// the horizontal field of view is kept whatever the shape, the near plane
// is the default one. Column-major, as a capture's custom projection takes it.
std::array<float, 16> MakePlayerProjectionMatrix(float HorizontalFovDegrees, int32_t Width, int32_t Height);

// Eye space scaled about the eye: a point Scale times as far along the
// same line of sight, seen at the same place nearer by depth.
Mat4 MakeEyeScale(float Scale);

// A component's transform: scale, then rotation, then translation.
Mat4 MakeModelMatrix(const Transform& World);

// Whether a box (its middle and half sizes, in a mesh's own space) lies
// wholly outside the view: all its corners, through World then
// ViewProjection, beyond one side of the clip volume, or all behind the
// user clip plane (world space; (0, 0, 0, 1) keeps everything). Boxes
// touching a side count as seen.
bool IsBoxOutsideView(const Mat4& ViewProjection, const std::array<float, 4>& ClipPlane, const Transform& World, const Vector3& Centre,
                      const Vector3& HalfSize);

// Turns normals with a transform: rotation times inverse scale, in the upper
// 3x3 (column-major, 9 floats).
std::array<float, 9> MakeNormalMatrix(const Transform& World);
}
