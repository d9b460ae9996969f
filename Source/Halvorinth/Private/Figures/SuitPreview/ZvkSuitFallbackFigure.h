#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "Platform/Ui/Core/ZvkUiGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

// The relay figure the suit preview paints itself when it has no scene
// picture: the built-in mesh in its stand pose, made fine enough that
// per-vertex shading reads as smooth, then turned, culled, projected and
// drawn far to near.

struct FZvkFallbackVertex
{
    hv::Vector3 Position;
    hv::Vector3 Normal;
    hv::Color Colour;
};

// Three vertices to a triangle, none shared; sections 0 body, 2 trim lines
// and 3 visor (the outline, 1, stays empty).
struct FZvkFallbackMesh
{
    std::array<std::vector<FZvkFallbackVertex>, 4> Sections;
};

// Splits the longest edge while it is longer than 1.25, at most 12 deep,
// appending the triangles it ends with.
void ZvkSubdivideFallbackTriangle(const FZvkFallbackVertex& A, const FZvkFallbackVertex& B, const FZvkFallbackVertex& C, int32_t Depth,
                                  std::vector<FZvkFallbackVertex>& Out);
// Built on first use and shared by every preview.
const FZvkFallbackMesh& ZvkFallbackFigureMesh();

// A body vertex's colour under the studio's two lights, seen from the
// viewer's direction; R, G and B of the mesh's colour tune it.
hv::LinearColor ZvkShadeFallbackBody(const hv::Vector3& Normal, hv::Color Colour);

struct FZvkFallbackTriangle
{
    std::array<hv::UiVec, 3> Points;
    std::array<hv::LinearColor, 3> Colours;
    double Depth = 0.0;
};

// The triangles facing the viewer, in local screen space, far first: the
// figure turned by Yaw degrees, S local units to a figure unit, centred on
// CentreX with its feet on FloorY. Trim lines take the glow, the visor the
// glow lightened halfway.
std::vector<FZvkFallbackTriangle> ZvkLayoutFallbackFigure(const FZvkFallbackMesh& Mesh, float Yaw, const hv::LinearColor& Glow, float CentreX,
                                                          float FloorY, float S);
