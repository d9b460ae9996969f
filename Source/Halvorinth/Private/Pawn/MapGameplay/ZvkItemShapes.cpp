/*
 * Builds item models as plain triangle lists around the item's origin. ZvkBuildItemShape picks a
 * recipe of boxes, double pyramids, rings and extruded outlines for the kind and adds a halo below
 * it. The primitives pass their faces to ZvkAddShadedTriangle, which sorts them into top, lit and
 * shadow lists by their normal, so lighting is settled at build time and depends on correct
 * winding. The flat halo skips that sorting and has a list of its own.
 */
#include "Game/Pawn/MapGameplay/ZvkItemShapes.h"

#include "Game/Pawn/Public/ZvkMapAxes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// A normal within about 56.6 degrees of straight up counts as top.
constexpr double TopFacing = 0.55;
// Compared with the squared length of the cross product, which is twice the triangle's area:
// anything below an area of 0.00005 is dropped.
constexpr double SmallestCrossSquared = 1e-8;
constexpr int32_t HaloSegments = 24;
constexpr double HaloDepth = -14.0;

const hv::Vector3 Forward{1.0, 0.0, 0.0};
const hv::Vector3 Right{0.0, 1.0, 0.0};
const hv::Vector3 Up{0.0, 0.0, 1.0};

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

// Angle 0 lies along U and 90 degrees along V, so growing angles run counter-clockwise about N.
// The winding of pyramids and rings depends on this.
hv::Vector3 Around(const FZvkShapeAxes& Axes, double Angle)
{
    return Axes.U * std::cos(Angle) + Axes.V * std::sin(Angle);
}

// Corners centre -/+ u -/+ v in turn: its two triangles face u x v.
void AddQuad(FZvkItemShape& Shape, const hv::Vector3& P0, const hv::Vector3& P1, const hv::Vector3& P2, const hv::Vector3& P3)
{
    ZvkAddShadedTriangle(Shape, P0, P1, P2);
    ZvkAddShadedTriangle(Shape, P0, P2, P3);
}

void AddBoxFace(FZvkItemShape& Shape, const hv::Vector3& Centre, const hv::Vector3& U, const hv::Vector3& V)
{
    AddQuad(Shape, Centre - U - V, Centre + U - V, Centre + U + V, Centre - U + V);
}
}

void ZvkAddShadedTriangle(FZvkItemShape& Shape, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& C)
{
    const hv::Vector3 Cross = hv::Cross(B - A, C - A);
    // This must come before the division below, which would otherwise divide by zero for a
    // triangle without area.
    if (hv::Dot(Cross, Cross) < SmallestCrossSquared)
        return;
    const hv::Vector3 Normal = Cross * (1.0 / Cross.Length());
    if (Normal.Z > TopFacing)
        Shape.Top.push_back({A, B, C});
    else if (Normal.Z >= -TopFacing && 0.8 * Normal.X + 0.6 * Normal.Y >= 0.0)
        Shape.LitSide.push_back({A, B, C});
    else
        Shape.ShadowSide.push_back({A, B, C});
}

void ZvkAddBox(FZvkItemShape& Shape, const hv::Vector3& Centre, const hv::Vector3& HalfExtents, const FZvkShapeAxes& Axes)
{
    const hv::Vector3 X = Axes.U * HalfExtents.X;
    const hv::Vector3 Y = Axes.V * HalfExtents.Y;
    const hv::Vector3 Z = Axes.N * HalfExtents.Z;
    // Opposite faces swap their two edge vectors, which flips the cross product: Y x Z points
    // along +X, Z x Y along -X. This holds only for positive half extents and axes with U x V = N.
    AddBoxFace(Shape, Centre + X, Y, Z);
    AddBoxFace(Shape, Centre - X, Z, Y);
    AddBoxFace(Shape, Centre + Y, Z, X);
    AddBoxFace(Shape, Centre - Y, X, Z);
    AddBoxFace(Shape, Centre + Z, X, Y);
    AddBoxFace(Shape, Centre - Z, Y, X);
}

void ZvkAddBipyramid(FZvkItemShape& Shape, const hv::Vector3& Centre, int32_t Sides, double Radius, double Upper, double Lower,
                     const FZvkShapeAxes& Axes, double OffsetDegrees)
{
    const hv::Vector3 Top = Centre + Axes.N * Upper;
    const hv::Vector3 Bottom = Centre - Axes.N * Lower;
    for (int32_t Side = 0; Side < Sides; ++Side)
    {
        const double Step = 2.0 * std::numbers::pi / Sides;
        const hv::Vector3 P0 = Centre + Around(Axes, Radians(OffsetDegrees) + Step * Side) * Radius;
        const hv::Vector3 P1 = Centre + Around(Axes, Radians(OffsetDegrees) + Step * (Side + 1)) * Radius;
        // The lower triangle takes the shared edge in reverse, because its apex lies on the other
        // side and the same order would turn it inwards.
        ZvkAddShadedTriangle(Shape, P0, P1, Top);
        ZvkAddShadedTriangle(Shape, P1, P0, Bottom);
    }
}

void ZvkAddRing(FZvkItemShape& Shape, const hv::Vector3& Centre, double Inner, double Outer, double Height, int32_t Segments,
                const FZvkShapeAxes& Axes)
{
    const hv::Vector3 Half = Axes.N * (Height / 2.0);
    for (int32_t Segment = 0; Segment < Segments; ++Segment)
    {
        const hv::Vector3 D0 = Around(Axes, 2.0 * std::numbers::pi * Segment / Segments);
        const hv::Vector3 D1 = Around(Axes, 2.0 * std::numbers::pi * (Segment + 1) / Segments);
        const hv::Vector3 I0 = Centre + D0 * Inner, I1 = Centre + D1 * Inner;
        const hv::Vector3 O0 = Centre + D0 * Outer, O1 = Centre + D1 * Outer;
        // An exact comparison, meant for callers that pass a literal 0. Without height the walls
        // would have no area and the two flat sides would coincide, so only one side is made,
        // facing N.
        if (Height == 0.0)
        {
            Shape.Halo.push_back({I0, O0, O1});
            Shape.Halo.push_back({I0, O1, I1});
            continue;
        }
        // A ring with height gets four quads per segment: outer wall, inner wall facing the axis,
        // upper side and lower side, hence eight triangles.
        AddQuad(Shape, O0 - Half, O1 - Half, O1 + Half, O0 + Half);
        AddQuad(Shape, I0 - Half, I0 + Half, I1 + Half, I1 - Half);
        AddQuad(Shape, I0 + Half, O0 + Half, O1 + Half, I1 + Half);
        AddQuad(Shape, I0 - Half, I1 - Half, O1 - Half, O0 - Half);
    }
}

void ZvkAddExtrudedPolygon(FZvkItemShape& Shape, const hv::Vector3& Centre, const std::vector<hv::Vector2>& Outline, double Thickness,
                           const FZvkShapeAxes& Axes)
{
    const hv::Vector3 Half = Axes.N * (Thickness / 2.0);
    std::vector<hv::Vector3> Points;
    for (const hv::Vector2& Point : Outline)
        Points.push_back(Centre + Axes.U * Point.X + Axes.V * Point.Y);
    const size_t Count = Points.size();
    // Each cap is a fan from the first point, so the outline must be convex. Writing the limit as
    // K + 1 < Count keeps an empty outline from wrapping the unsigned count below zero. A hexagon
    // yields four triangles per cap.
    for (size_t K = 1; K + 1 < Count; ++K)
    {
        ZvkAddShadedTriangle(Shape, Points[0] + Half, Points[K] + Half, Points[K + 1] + Half);
        ZvkAddShadedTriangle(Shape, Points[0] - Half, Points[K + 1] - Half, Points[K] - Half);
    }
    for (size_t K = 0; K < Count; ++K)
    {
        const hv::Vector3& P0 = Points[K];
        // The remainder joins the last point to the first and closes the wall.
        const hv::Vector3& P1 = Points[(K + 1) % Count];
        AddQuad(Shape, P0 - Half, P1 - Half, P1 + Half, P0 + Half);
    }
}

void ZvkAddChevron(FZvkItemShape& Shape, const hv::Vector3& Base, double Length, double Thickness, double Width)
{
    for (const double Lift : {1.0, -1.0})
    {
        const hv::Vector3 Arm{-std::cos(Radians(40.0)), 0.0, Lift * std::sin(Radians(40.0))};
        // Derived from the arm, so the box keeps right angles and U x V = N for both the rising
        // and the falling arm. An arm 13 long ends about 10 behind the tip and 8.4 above or below
        // it.
        const hv::Vector3 Across = ZvkUnitOrZero(hv::Cross(Arm, Right));
        ZvkAddBox(Shape, Base + Arm * (Length / 2.0), {Length / 2.0, Width / 2.0, Thickness / 2.0}, {Arm, Right, Across});
    }
}

std::vector<hv::Vector2> ZvkHexagonOutline(double Radius)
{
    std::vector<hv::Vector2> Points;
    // Starts at 90 degrees, which puts a corner along V, and goes round counter-clockwise as the
    // extrusion requires.
    for (int32_t Corner = 0; Corner < 6; ++Corner)
        Points.push_back({Radius * std::cos(Radians(90.0 + 60.0 * Corner)), Radius * std::sin(Radians(90.0 + 60.0 * Corner))});
    return Points;
}

FZvkItemShape ZvkBuildItemShape(EZvkItemShape Kind, double Size)
{
    // S scales all dimensions of the recipes below, so proportions stay the same at any size
    // within the range.
    const double S = std::clamp(Size, 0.25, 4.0);
    // Three right-handed frames: Upright stands on the ground, Edgewise puts an outline in the x-z
    // plane with its thickness along y, and Pointing aims N forward. Reordering the vectors of one
    // would turn its faces inside out.
    const FZvkShapeAxes Upright{Forward, Right, Up};
    const FZvkShapeAxes Edgewise{Forward, Up, -Right};
    const FZvkShapeAxes Pointing{Right, Up, Forward};
    const hv::Vector3 Centre;
    FZvkItemShape Shape;
    switch (Kind)
    {
    case EZvkItemShape::HealthCross:
        ZvkAddBox(Shape, Centre, {3.5 * S, 3.5 * S, 11.0 * S}, Upright);
        ZvkAddBox(Shape, Centre, {11.0 * S, 3.5 * S, 3.5 * S}, Upright);
        ZvkAddBox(Shape, Centre, {3.5 * S, 11.0 * S, 3.5 * S}, Upright);
        break;
    case EZvkItemShape::Armour:
        ZvkAddExtrudedPolygon(Shape, Centre, ZvkHexagonOutline(11.5 * S), 4.0 * S, Edgewise);
        // The smaller hexagon is thicker, so it stands out 1.5 S from each side of the plate.
        ZvkAddExtrudedPolygon(Shape, Centre, ZvkHexagonOutline(6.0 * S), 7.0 * S, Edgewise);
        break;
    case EZvkItemShape::Shard:
        ZvkAddBipyramid(Shape, Centre, 4, 5.0 * S, 9.0 * S, 9.0 * S, Upright, 0.0);
        break;
    case EZvkItemShape::Weapon:
        // With N forward, the upper apex becomes the muzzle end, 17 S ahead of the origin.
        ZvkAddBipyramid(Shape, {2.0 * S, 0.0, 2.0 * S}, 6, 4.5 * S, 15.0 * S, 11.0 * S, Pointing, 0.0);
        ZvkAddBox(Shape, {-3.0 * S, 0.0, -5.0 * S}, {2.5 * S, 2.2 * S, 5.0 * S}, Upright);
        ZvkAddRing(Shape, {-2.0 * S, 0.0, 2.0 * S}, 4.5 * S, 7.0 * S, 2.0 * S, 10, Pointing);
        break;
    case EZvkItemShape::Ammunition:
        ZvkAddBox(Shape, {0.0, 0.0, -1.5 * S}, {8.5 * S, 8.5 * S, 6.5 * S}, Upright);
        ZvkAddBox(Shape, {0.0, 0.0, 6.5 * S}, {4.0 * S, 4.0 * S, 1.5 * S}, Upright);
        break;
    case EZvkItemShape::Hook:
        ZvkAddRing(Shape, {0.0, 0.0, 4.0 * S}, 6.0 * S, 10.0 * S, 3.0 * S, 14, Edgewise);
        ZvkAddBox(Shape, {0.0, 0.0, -9.0 * S}, {1.6 * S, 1.6 * S, 4.0 * S}, Upright);
        // The tip's upper apex is at -13 S, exactly where the shank above it ends.
        ZvkAddBipyramid(Shape, {0.0, 0.0, -14.0 * S}, 4, 3.2 * S, S, 5.0 * S, Upright, 45.0);
        break;
    case EZvkItemShape::Haste:
        ZvkAddChevron(Shape, {S, 0.0, 0.0}, 13.0 * S, 4.0 * S, 4.0 * S);
        ZvkAddChevron(Shape, {11.0 * S, 0.0, 0.0}, 13.0 * S, 4.0 * S, 4.0 * S);
        break;
    case EZvkItemShape::Flight:
        ZvkAddExtrudedPolygon(Shape, Centre, {{17.0 * S, 0.0}, {0.0, 8.0 * S}, {-17.0 * S, 0.0}, {0.0, -8.0 * S}}, 3.0 * S, Edgewise);
        ZvkAddBipyramid(Shape, Centre, 4, 4.5 * S, 7.0 * S, 7.0 * S, Edgewise, 45.0);
        break;
    case EZvkItemShape::BattleSuit:
        // The 45 degree offset points the flat sides along x and y. Corners reach 10.5 S, leaving
        // a gap to the ring's inner edge at 12 S.
        ZvkAddBipyramid(Shape, Centre, 4, 10.5 * S, 13.0 * S, 13.0 * S, Upright, 45.0);
        ZvkAddRing(Shape, Centre, 12.0 * S, 14.5 * S, 2.0 * S, 16, Upright);
        break;
    case EZvkItemShape::Powerup:
        // The upper faces slope to Z = 7.79 / 14.31 = 0.545 at any S, just under TopFacing, so
        // this shape has no top triangles. A slightly wider or lower pyramid would gain some.
        ZvkAddBipyramid(Shape, Centre, 6, 9.0 * S, 12.0 * S, 12.0 * S, Upright, 0.0);
        break;
    // Holdable has no case of its own and is built here: a box with a smaller lid, turned by 45
    // degrees, resting on it at 4 S.
    default:
        ZvkAddBox(Shape, {0.0, 0.0, -2.0 * S}, {7.0 * S, 7.0 * S, 6.0 * S}, Upright);
        ZvkAddBox(Shape, {0.0, 0.0, 6.0 * S}, {3.5 * S, 3.5 * S, 2.0 * S},
                  {ZvkUnitOrZero(Forward + Right), ZvkUnitOrZero(Right - Forward), Up});
        break;
    }
    // The depth is not multiplied by S, so the halo stays 14 below the origin while its radii grow
    // with the item.
    ZvkAddRing(Shape, {0.0, 0.0, HaloDepth}, 14.0 * S, 17.0 * S, 0.0, HaloSegments, Upright);
    return Shape;
}
