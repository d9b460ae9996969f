#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <vector>

namespace hv
{
// The camera a vertex stage turns sprite quads towards.
struct DeformView
{
    Vector3 Eye;
    // Unit axes of the view on the screen.
    Vector3 Right{0.0, 1.0, 0.0};
    Vector3 Up{0.0, 0.0, 1.0};
};

// A corner of a quad that always faces the view: ToCentre is the rest
// offset from the corner to the quad's centre, Corner 0..3 the corner's
// place going round from the top left (texture (0, 0), (1, 0), (1, 1),
// (0, 1)). The quad keeps the size of a square of the same diagonal.
Vector3 FaceViewCorner(const Vector3& RestPosition, const Vector3& ToCentre, int32_t Corner, const DeformView& View);

// A vertex of a long quad that turns about its long axis towards the view:
// ToEdgeMiddle is the rest offset to the middle of the vertex's short edge,
// Axis the long axis as that vertex carries it (its sign picks the side the
// vertex goes to).
Vector3 FaceViewAboutAxis(const Vector3& RestPosition, const Vector3& ToEdgeMiddle, const Vector3& Axis, const DeformView& View);

// Positions moved along their normals by one amount each; a missing normal
// or amount leaves the position where it is.
void OffsetAlongNormals(std::vector<Vector3>& Positions, const std::vector<Vector3>& Normals, const std::vector<double>& Amounts);
}
