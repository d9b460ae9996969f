/*
 * Turns a position above the level into the triangles of a mark lying on its surfaces.
 * ZvkBuildLandingShadowMesh traces down to the ground, collects nearby triangles from the surface
 * tree and hands them to ZvkBuildShadowPolygons, which clips each one to a box and appends it as a
 * triangle fan. Both take their axes from ZvkShadowAxes with the same normal and yaw. All work is
 * in library units until the vertices are written, where y is negated and the scale applied. No
 * state is kept between calls, and unusable input gives an empty mesh.
 */
#include "Game/Quake3/Look/ZvkLandingShadowMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace
{
constexpr double BoxHalfSize = 24.0;
constexpr double BoxAbove = 32.0;
constexpr double BoxBelow = 20.0;
// Twice BoxHalfSize, so the texture fits the box exactly: an offset of -24 gives -24 / 48 + 0.5 =
// 0 and 24 gives 1. Change the two together.
constexpr double TextureSpan = 48.0;
constexpr size_t MostSurfaces = 64;
constexpr size_t MostPolygons = 128;
constexpr size_t MostVertices = 384;
// Each of the six planes adds at most one corner to a triangle, so clipping ends with nine at
// most.
constexpr size_t MostPolygonVertices = 10;
constexpr double OutsideSlack = 0.5;
// Least cosine between a triangle's normal and the ground's: 0.5 admits flat triangles up to 60
// degrees away, 0.1 admits smooth ones up to about 84, so that a mark can follow a curve.
constexpr double FlatFacing = 0.5;
constexpr double CurvedFacing = 0.1;

using V = FZvkTreeVector;

V Add(const V& A, const V& B) { return {A[0] + B[0], A[1] + B[1], A[2] + B[2]}; }
V Sub(const V& A, const V& B) { return {A[0] - B[0], A[1] - B[1], A[2] - B[2]}; }
V Mul(const V& A, double S) { return {A[0] * S, A[1] * S, A[2] * S}; }
double Length(const V& A) { return std::sqrt(ZvkTreeDot(A, A)); }

bool IsFinite(const V& A)
{
    return std::isfinite(A[0]) && std::isfinite(A[1]) && std::isfinite(A[2]);
}

bool Near(const V& A, const V& B)
{
    return std::abs(A[0] - B[0]) <= 1e-5 && std::abs(A[1] - B[1]) <= 1e-5 && std::abs(A[2] - B[2]) <= 1e-5;
}

// Drops each corner that nearly equals the next one, the last being compared with the first. Going
// backwards keeps the indices still to visit valid after an erase, and one corner is always left.
void RemoveRepeats(std::vector<V>& Polygon)
{
    for (size_t Index = Polygon.size(); Index-- > 0 && Polygon.size() > 1;)
        if (Near(Polygon[Index], Polygon[(Index + 1) % Polygon.size()]))
            Polygon.erase(Polygon.begin() + static_cast<std::ptrdiff_t>(Index));
}

// Sums the cross products without halving them, so this is twice the area; the threshold it is
// compared with is on that scale.
double FanArea(const std::vector<V>& Polygon)
{
    double Sum = 0.0;
    for (size_t Index = 1; Index + 1 < Polygon.size(); ++Index)
        Sum += Length(ZvkTreeCross(Sub(Polygon[Index], Polygon[0]), Sub(Polygon[Index + 1], Polygon[0])));
    return Sum;
}
}

// The normal must have unit length. For (0, 0, 1) at yaw 0 the result is B = (1, 0, 0) and A = (0,
// 1, 0); at yaw 90 B is (0, 1, 0) and A is (-1, 0, 0).
FZvkShadowAxes ZvkShadowAxes(const V& N, double YawDegrees)
{
    const double X = std::abs(N[0]), Y = std::abs(N[1]), Z = std::abs(N[2]);
    // The world axis least aligned with the normal. Its share of a unit normal is at most 1 /
    // sqrt(3), so what is left after the projection is at least 0.81 long and can be divided by.
    const V Reference = (X <= Y && X <= Z) ? V{1, 0, 0} : (Y <= Z ? V{0, 1, 0} : V{0, 0, 1});
    V B = Sub(Reference, Mul(N, ZvkTreeDot(Reference, N)));
    B = Mul(B, 1.0 / Length(B));
    // Turned about the normal: B cos + (N x B) sin.
    const double Angle = YawDegrees * std::numbers::pi / 180.0;
    B = Add(Mul(B, std::cos(Angle)), Mul(ZvkTreeCross(N, B), std::sin(Angle)));
    return {ZvkTreeCross(N, B), B};
}

void ZvkClipPolygonToPlane(std::vector<V>& Polygon, const V& Normal, double Distance, const V& Centre)
{
    if (Polygon.empty())
        return;
    std::vector<V> Kept;
    const auto Signed = [&](const V& P) { return ZvkTreeDot(Normal, Sub(P, Centre)) - Distance; };
    // Starting from the last corner makes the closing edge part of the same loop.
    const V* Previous = &Polygon.back();
    for (const V& Point : Polygon)
    {
        const double From = Signed(*Previous);
        const double To = Signed(Point);
        // The slack decides which side a corner is on, but the cut is made at the plane itself. A
        // corner 0.3 outside followed by one 2 outside gives 0.3 / (0.3 - 2), clamped to 0, which
        // repeats the first corner; RemoveRepeats clears such copies later.
        if ((From > OutsideSlack) != (To > OutsideSlack) && std::abs(From - To) > 1e-8)
            Kept.push_back(Add(*Previous, Mul(Sub(Point, *Previous), std::clamp(From / (From - To), 0.0, 1.0))));
        if (To <= OutsideSlack)
            Kept.push_back(Point);
        Previous = &Point;
    }
    // Only now may the input be replaced, as Previous points into it throughout the loop.
    Polygon = std::move(Kept);
}

FZvkShadowMesh ZvkBuildShadowPolygons(const V& Centre, const V& Normal, double HeightFraction, double YawDegrees, double Scale,
                                      std::span<const FZvkSurfaceTriangle> Candidates)
{
    FZvkShadowMesh Mesh;
    const double NormalLength = Length(Normal);
    if (!IsFinite(Centre) || !IsFinite(Normal) || !std::isfinite(HeightFraction) || !std::isfinite(YawDegrees) || !std::isfinite(Scale) ||
        HeightFraction < 0.0 || HeightFraction >= 1.0 || !(Scale > 0.0) || !(NormalLength > 0.0))
        return Mesh;
    const V N = Mul(Normal, 1.0 / NormalLength);
    const FZvkShadowAxes Axes = ZvkShadowAxes(N, YawDegrees);
    // Rounded down to a step of 1 / 255: a fraction of 0.5 gives 127.5, hence 127 / 255.
    Mesh.Strength = static_cast<float>(std::floor((1.0 - HeightFraction) * 255.0) / 255.0);
    std::set<int32_t> Surfaces;
    size_t Polygons = 0;
    for (const FZvkSurfaceTriangle& Triangle : Candidates)
    {
        if (ZvkTreeDot(N, Triangle.Normal) < (Triangle.bSmooth ? CurvedFacing : FlatFacing))
            continue;
        if (!Surfaces.contains(Triangle.Tag))
        {
            // Past 64 surfaces only new tags are turned away; further triangles of those already
            // admitted still go through. A surface counts even if its triangle is then clipped to
            // nothing.
            if (Surfaces.size() >= MostSurfaces)
                continue;
            Surfaces.insert(Triangle.Tag);
        }
        std::vector<V> Polygon{Triangle.A, Triangle.B, Triangle.C};
        // Puts the corners in counter-clockwise order about the triangle's own normal, whatever
        // order the level stored, so that all fans wind alike.
        if (ZvkTreeDot(ZvkTreeCross(Sub(Triangle.B, Triangle.A), Sub(Triangle.C, Triangle.A)), Triangle.Normal) < 0.0)
            std::swap(Polygon[1], Polygon[2]);
        const std::pair<V, double> Planes[] = {{Axes.A, BoxHalfSize}, {Mul(Axes.A, -1.0), BoxHalfSize}, {Axes.B, BoxHalfSize},
                                               {Mul(Axes.B, -1.0), BoxHalfSize}, {N, BoxAbove}, {Mul(N, -1.0), BoxBelow}};
        for (const auto& [Plane, Distance] : Planes)
            ZvkClipPolygonToPlane(Polygon, Plane, Distance, Centre);
        RemoveRepeats(Polygon);
        if (Polygon.size() < 3)
            continue;
        if (Polygon.size() > MostPolygonVertices)
            Polygon.resize(MostPolygonVertices);
        if (FanArea(Polygon) < 1e-6)
            continue;
        // Ends the loop at the first polygon that does not fit, so a smaller one later is not
        // tried. With five corners each, the vertex limit is reached after 76 polygons, well
        // before the polygon limit.
        if (Polygons >= MostPolygons || Mesh.Vertices.size() + Polygon.size() > MostVertices)
            break;
        ++Polygons;
        const auto First = static_cast<int32_t>(Mesh.Vertices.size());
        for (const V& Point : Polygon)
        {
            // Negating y mirrors the mesh, so the winding about the normal turns from
            // counter-clockwise to clockwise. The normal's y has to change sign with it.
            Mesh.Vertices.push_back({Point[0] * Scale, -Point[1] * Scale, Point[2] * Scale});
            Mesh.Normals.push_back({Triangle.Normal[0], -Triangle.Normal[1], Triangle.Normal[2]});
            const V Offset = Sub(Point, Centre);
            // Measured before scaling, so the texture covers the same ground at any Scale.
            Mesh.UVs.push_back({ZvkTreeDot(Axes.A, Offset) / TextureSpan + 0.5, ZvkTreeDot(Axes.B, Offset) / TextureSpan + 0.5});
        }
        // A clipped triangle stays convex, so a fan from its first corner covers it: five corners
        // give (0, 1, 2), (0, 2, 3) and (0, 3, 4), counted from First.
        for (int32_t Corner = 1; Corner + 1 < static_cast<int32_t>(Polygon.size()); ++Corner)
            Mesh.Triangles.insert(Mesh.Triangles.end(), {First, First + Corner, First + Corner + 1});
    }
    return Mesh;
}

FZvkShadowMesh ZvkBuildLandingShadowMesh(const zvk_world* World, const FZvkSurfaceTree* Tree, const FZvkTreeVector& Position, double YawDegrees,
                                         double Scale)
{
    constexpr float TraceDepth = 256.0f;
    constexpr double FadeHeight = 128.0;
    // Solid, with two bits no course brush carries: solid brushes only.
    constexpr uint32_t SolidMask = 33619969u;
    constexpr double QuerySlack = 0.5;
    constexpr int32_t MostCandidates = 4096;
    if (!World || !Tree || !IsFinite(Position) || !std::isfinite(YawDegrees))
        return {};
    const float Start[3] = {static_cast<float>(Position[0]), static_cast<float>(Position[1]), static_cast<float>(Position[2])};
    const float End[3] = {Start[0], Start[1], Start[2] - TraceDepth};
    // The box is 30 wide, so a racer whose centre is just past a ledge still finds the ledge as
    // ground. Its bottom is level with Position.
    const float Mins[3] = {-15.0f, -15.0f, 0.0f};
    const float Maxs[3] = {15.0f, 15.0f, 2.0f};
    zvk_trace_result Trace{};
    zvk_trace_box(World, &Trace, Start, End, Mins, Maxs, SolidMask);
    // The test on the normal also protects the division by its z below.
    if (Trace.startsolid || Trace.allsolid || Trace.fraction >= 1.0f || !(Trace.plane_normal[2] > 1e-8f))
        return {};
    const V Normal{Trace.plane_normal[0], Trace.plane_normal[1], Trace.plane_normal[2]};
    // The amount taken off grows with the slope, 0.09375 on the level and about 0.133 at 45
    // degrees. Without the clamp a racer touching the ground could get a negative height, which
    // ZvkBuildShadowPolygons answers with an empty mesh.
    const double Height = std::max(0.0, static_cast<double>(Trace.fraction) * TraceDepth - 0.09375 / Normal[2]);
    if (Height >= FadeHeight)
        return {};
    const V Ground{Position[0], Position[1], Position[2] - Height};
    const FZvkShadowAxes Axes = ZvkShadowAxes(Normal, YawDegrees);
    FZvkTreeBox Query;
    for (const double SignA : {-1.0, 1.0})
        for (const double SignB : {-1.0, 1.0})
            for (const double SignN : {-BoxBelow, BoxBelow})
                Query.Include(Add(Add(Add(Ground, Mul(Axes.A, SignA * BoxHalfSize)), Mul(Axes.B, SignB * BoxHalfSize)), Mul(Normal, SignN)));
    for (size_t Axis = 0; Axis < 3; ++Axis)
    {
        Query.Min[Axis] -= QuerySlack;
        Query.Max[Axis] += QuerySlack;
    }
    std::vector<FZvkSurfaceTriangle> Candidates;
    Tree->QueryBox(Query, Candidates, MostCandidates);
    return ZvkBuildShadowPolygons(Ground, Normal, Height / FadeHeight, YawDegrees, Scale, Candidates);
}
