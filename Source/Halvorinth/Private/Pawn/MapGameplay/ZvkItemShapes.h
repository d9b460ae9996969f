#pragma once
// The glowing stand-in shapes of map items, built from a few primitives in
// the item's own space (x forward, y right, z up, map units before scale).
// Every primitive winds its triangles so that (B - A) x (C - A) points away
// from it, given axes U, V, N with U x V = N.
#include "Game/Pawn/Public/ZvkItemVisuals.h"

#include <array>
#include <vector>

using FZvkShapeTriangle = std::array<hv::Vector3, 3>;

// Triangles sorted by how the fixed light falls on them; the halo is the
// faint ring on the ground.
struct FZvkItemShape
{
    std::vector<FZvkShapeTriangle> Top;
    std::vector<FZvkShapeTriangle> LitSide;
    std::vector<FZvkShapeTriangle> ShadowSide;
    std::vector<FZvkShapeTriangle> Halo;
};

struct FZvkShapeAxes
{
    hv::Vector3 U;
    hv::Vector3 V;
    hv::Vector3 N;
};

// Facing up goes on top; facing the light (x 0.8, y 0.6) on the lit side;
// the rest in shadow. Slivers are dropped.
void ZvkAddShadedTriangle(FZvkItemShape& Shape, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& C);
// Axes are X, Y, Z of the box (U, V, N).
void ZvkAddBox(FZvkItemShape& Shape, const hv::Vector3& Centre, const hv::Vector3& HalfExtents, const FZvkShapeAxes& Axes);
// A ring of Sides points around N, apexes Upper above and Lower below.
void ZvkAddBipyramid(FZvkItemShape& Shape, const hv::Vector3& Centre, int32_t Sides, double Radius, double Upper, double Lower,
                     const FZvkShapeAxes& Axes, double OffsetDegrees);
// Height 0 makes the flat halo ring, added unshaded to the halo list.
void ZvkAddRing(FZvkItemShape& Shape, const hv::Vector3& Centre, double Inner, double Outer, double Height, int32_t Segments,
                const FZvkShapeAxes& Axes);
// An outline of (u, v) points, counter-clockwise about N, given thickness.
void ZvkAddExtrudedPolygon(FZvkItemShape& Shape, const hv::Vector3& Centre, const std::vector<hv::Vector2>& Outline, double Thickness,
                           const FZvkShapeAxes& Axes);
// A ">" pointing forward with its tip at Base.
void ZvkAddChevron(FZvkItemShape& Shape, const hv::Vector3& Base, double Length, double Thickness, double Width);
std::vector<hv::Vector2> ZvkHexagonOutline(double Radius);

// The shape of a kind at a size (kept in 0.25..4), with its halo.
FZvkItemShape ZvkBuildItemShape(EZvkItemShape Kind, double Size);
