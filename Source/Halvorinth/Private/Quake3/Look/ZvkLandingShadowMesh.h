#pragma once

#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "zvk.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The landing shadow's geometry: the level's own triangles clipped to a
// box under the racer, so that the mark lies on floors, ramps and curves.
struct FZvkShadowMesh
{
    // Engine axes and units.
    std::vector<FZvkTreeVector> Vertices;
    std::vector<FZvkTreeVector> Normals;
    std::vector<std::array<double, 2>> UVs;
    std::vector<int32_t> Triangles;
    float Strength = 0.0f;
};

struct FZvkShadowAxes
{
    FZvkTreeVector A{};
    FZvkTreeVector B{};
};

// Two ground axes for a unit normal, turned about it by yaw degrees.
FZvkShadowAxes ZvkShadowAxes(const FZvkTreeVector& Normal, double YawDegrees);
// Keeps the part of the polygon within Distance of Centre along Normal
// (half a unit of slack before a vertex counts as outside).
void ZvkClipPolygonToPlane(std::vector<FZvkTreeVector>& Polygon, const FZvkTreeVector& Normal, double Distance, const FZvkTreeVector& Centre);
// The mark at ground point Centre (library units) of ground Normal, at
// HeightFraction of the fade height above it: the candidates facing the
// ground clipped to the shadow box, strength fading with the height.
FZvkShadowMesh ZvkBuildShadowPolygons(const FZvkTreeVector& Centre, const FZvkTreeVector& Normal, double HeightFraction, double YawDegrees, double Scale,
                                      std::span<const FZvkSurfaceTriangle> Candidates);
// The mark under a racer at Position (library units): the ground found by a
// box trace straight down through solid brushes, at most 256 below; empty
// in solid, over nothing, over ground facing away, or 128 or more above.
FZvkShadowMesh ZvkBuildLandingShadowMesh(const zvk_world* World, const FZvkSurfaceTree* Tree, const FZvkTreeVector& Position, double YawDegrees,
                                         double Scale);
