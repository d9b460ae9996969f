#pragma once

#include "Platform/Public/World/ZvkComponents.h"

#include <array>
#include <map>
#include <memory>

namespace hv
{
// The sphere captures the renderer has drawn round a point: the six face
// targets and the axes each face was seen along, kept for surfaces that
// reflect the nearest one.
struct GlCaptureCube
{
    Vector3 Centre;
    float Brightness = 1.0f;
    std::array<std::weak_ptr<TextureRenderTarget2D>, 6> Faces;
    // Per face: forward, right and up.
    std::array<std::array<Vector3, 3>, 6> Axes;
    bool bComplete = false;
};

class GlCaptureCubes
{
public:
    // A capture view just drawn: kept when it is a face of a sphere capture.
    void NoteDrawn(const SceneCaptureComponent2D& View);
    // The nearest cube whose six faces have all been drawn and still
    // exist; null when there is none.
    const GlCaptureCube* NearestTo(const Vector3& Point);

private:
    // Keyed by the capture's address, never read through it.
    std::map<const void*, GlCaptureCube> Cubes;
};
}
