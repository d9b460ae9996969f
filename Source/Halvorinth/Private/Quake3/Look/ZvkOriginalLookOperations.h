#pragma once

#include "Game/Quake3/Content/ZvkOriginalManifest.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <span>

// The per-frame arithmetic of an original-look presentation: movers'
// inline models, gamma, the shader clock and the sky's far quads.

// Where an inline model stands when a mover offsets it and turns it about a
// pivot (map units and degrees: pitch, yaw, roll), in engine units. False,
// with nothing written, for a value not finite or beyond 10,000,000.
bool ZvkPlaceInlineModelTransform(const FZvkOriginalInlineModel& Model, const hv::Vector3& Offset, const hv::Vector3& Pivot, const hv::Vector3& Angles,
                                  float WorldScale, hv::Vector3& OutLocation, hv::Quat& OutRotation);

// 0.5 to 2; anything not finite is 1.
float ZvkClampGammaMultiplier(float Value);

// The console's fixed time when it is 0 or more, else the seconds since
// the presentation loaded.
double ZvkOriginalShaderTime(float FixedTime, double WorldSeconds, double LoadTime);

// Face i of a cube round the viewer: normal along axis i / 2 (negative for
// odd i), U and V the next two axes, positive.
struct FZvkCubeFace
{
    hv::Vector3 N, U, V;
};
FZvkCubeFace ZvkCubeFaceBasis(int32_t Face);

// The part of a cube face, in its (u, v) square of -1..1, through which sky
// is seen; empty while Min is above Max.
struct FZvkSkyFaceRect
{
    float MinU = 1.0f, MinV = 1.0f, MaxU = -1.0f, MaxV = -1.0f;
    bool IsEmpty() const { return MaxU <= MinU || MaxV <= MinV; }
    friend bool operator==(const FZvkSkyFaceRect&, const FZvkSkyFaceRect&) = default;
};
using FZvkSkyFaceRects = std::array<FZvkSkyFaceRect, 6>;

inline constexpr size_t ZvkMaxSkyPoints = 49152;

// The faces' rectangles covering the sky triangles (three points each) as
// seen from the view point, widened to quarter steps. False for a list not
// a multiple of three, longer than the budget or not finite.
bool ZvkSkyFaceRects(std::span<const hv::Vector3> Points, const hv::Vector3& ViewPoint, FZvkSkyFaceRects& OutRects);
// One far quad a face that sees sky, around the origin.
hv::ProceduralMeshSection ZvkSkyFarQuads(const FZvkSkyFaceRects& Rects, float WorldScale);
