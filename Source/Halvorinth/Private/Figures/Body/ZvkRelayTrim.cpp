/*
 * Lays the trim lines, circles, rings and visor on the eight-sided parts of the relay body as thin
 * quads. Designs are given in surface coordinates, with U running along a part's rings and V
 * across one of its eight edges, and are sampled into points and normals from the builder's ring
 * points. Lines are cut where the surface bends, arcs and rings are made of lines, and the pieces
 * end up as lifted quads added to the builder. The builder's ring points and part centres must
 * therefore be filled in before any trim is added.
 */
#include "Game/Figures/Body/ZvkRelayTrim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Lift = 0.1; // raised off the body so the lines never z-fight it
// Parts from here up take U over their whole length in ZvkSampleRelaySurface and ignore its ring
// argument; lower parts take a ring number and a U local to that ring's segment.
constexpr int FirstLimbPart = 5;
constexpr EZvkRelaySection Trim = EZvkRelaySection::Trim;

enum : int
{
    Pelvis = 0,
    Abdomen = 1,
    Chest = 2,
    Neck = 3,
    Head = 4
};

int RingCount(int Part)
{
    return static_cast<int>(ZvkRelayParts()[Part].Rings.size());
}

// Pass 1 of the design is pass 0 mirrored across the edge.
double Across(int Pass, double V)
{
    // A V of 0.22 becomes 0.78, while 0.5 is its own mirror image and can be written without this
    // call.
    return Pass == 0 ? V : 1.0 - V;
}

void Line(FZvkRelayMeshBuilder& Builder, int Part, int Edge, FZvkSurfacePoint Start, FZvkSurfacePoint End, double HalfWidth)
{
    ZvkAddSurfaceLine(Builder, Trim, Part, -1, Edge, Start, End, HalfWidth);
}

void Circle(FZvkRelayMeshBuilder& Builder, int Part, int Edge, FZvkSurfacePoint Center, FZvkSurfacePoint Radius, double HalfWidth)
{
    ZvkAddSurfaceArc(Builder, Part, Edge, Center, Radius, 0.0, 360.0, HalfWidth);
}

void AddVisor(FZvkRelayMeshBuilder& Builder)
{
    const std::vector<FZvkRelayRing>& Rings = ZvkRelayParts()[Head].Rings;
    const double Z1 = Rings[1].Center.Z;
    const double Z2 = Rings[2].Center.Z;
    // Turns the heights 25.72 and 26.28 into fractions of the way from ring 1 to ring 2. Rings at
    // 25 and 27 would give 0.36 and 0.64. The two rings must differ in height and enclose the
    // band, since U is not clamped for the head.
    const double Ua = (25.72 - Z1) / (Z2 - Z1);
    const double Ub = (26.28 - Z1) / (Z2 - Z1);
    const struct
    {
        int Edge;
        double Vs;
        double Ve;
    } Bands[] = {{5, 0.72, 1.0}, {6, 0.0, 1.0}, {7, 0.0, 1.0}, {0, 0.0, 1.0}, {1, 0.0, 0.28}};
    // The bands run through edges 5, 6, 7, 0 and 1, wrapping past 7. The end edges are covered for
    // only 0.28 of their width, on the side next to the others, so the visor is symmetric about
    // edge 7.
    for (const auto& Band : Bands)
    {
        ZvkAddSurfaceBand(Builder, EZvkRelaySection::Visor, Head, 1, Band.Edge, Ua, Ub, Band.Vs, Band.Ve);
    }
}

void AddTrunkPass(FZvkRelayMeshBuilder& Builder, int Pass)
{
    const auto V = [Pass](double Value) { return Across(Pass, Value); };
    Line(Builder, Chest, 7, {0.67, V(0.29)}, {0.4, V(0.08)}, 0.2);
    Line(Builder, Chest, 7, {0.4, V(0.08)}, {0.06, V(0.25)}, 0.2);
    Line(Builder, Abdomen, 7, {0.92, V(0.22)}, {0.08, V(0.4)}, 0.2);
    // The end at V 0.5 is the same in both passes, so the mirrored lines meet there.
    Line(Builder, Abdomen, 7, {0.08, V(0.4)}, {0.01, 0.5}, 0.2);
    Line(Builder, Chest, 7, {0.98, V(0.31)}, {0.85, V(0.15)}, 0.16);
    Circle(Builder, Chest, 7, {0.72, V(0.13)}, {0.07, 0.075}, 0.15);
    // Edges 7 and 3 are opposite each other on the eight-sided ring, so the same lines appear on
    // both faces.
    for (const int Edge : {7, 3})
    {
        Line(Builder, Pelvis, Edge, {0.73, V(0.02)}, {0.45, V(0.25)}, 0.18);
        Line(Builder, Pelvis, Edge, {0.45, V(0.25)}, {0.15, V(0.29)}, 0.18);
    }
    Circle(Builder, Pelvis, 3, {0.84, V(0.29)}, {0.072, 0.082}, 0.15);
}

void AddLimbPass(FZvkRelayMeshBuilder& Builder, int Pass)
{
    // Parts are numbered one whole side at a time, 5 to 10 and then 11 to 16. Bones are ordered
    // differently, with both arms before the legs, so the two numberings must not be interchanged
    // for limbs.
    const int First = Pass == 0 ? 5 : 11;
    const int UpperArm = First;
    const int Forearm = First + 1;
    const int Hand = First + 2;
    const int Thigh = First + 3;
    const int Shin = First + 4;
    const int Foot = First + 5;
    // Edges 5 and 1 lie two steps to either side of edge 7, which makes them mirror images, just
    // as Across mirrors V within an edge.
    const int Outer = Pass == 0 ? 5 : 1;
    const auto V = [Pass](double Value) { return Across(Pass, Value); };
    Line(Builder, UpperArm, Outer, {0.12, V(0.22)}, {0.27, V(0.55)}, 0.21);
    Line(Builder, UpperArm, Outer, {0.27, V(0.55)}, {0.97, V(0.55)}, 0.21);
    Line(Builder, Forearm, Outer, {0.02, V(0.55)}, {0.94, V(0.55)}, 0.21);
    ZvkAddRingLine(Builder, Forearm, 0.94, 0.15);
    Circle(Builder, Hand, Outer, {0.28, 0.5}, {0.095, 0.24}, 0.12);
    Line(Builder, Thigh, 7, {0.06, 0.5}, {0.8, 0.5}, 0.21);
    Circle(Builder, Shin, 7, {0.11, 0.5}, {0.062, 0.32}, 0.18);
    Line(Builder, Shin, Outer, {0.35, V(0.23)}, {0.55, V(0.72)}, 0.2);
    Line(Builder, Shin, Outer, {0.55, V(0.72)}, {0.86, V(0.72)}, 0.2);
    ZvkAddRingLine(Builder, Shin, 0.92, 0.14);
    Line(Builder, Foot, 7, {0.05, 0.5}, {0.84, 0.5}, 0.17);
    // Full-width lines on five neighbouring edges join into a strip that leaves edges 2, 3 and 4
    // bare.
    for (const int Edge : {5, 6, 7, 0, 1})
    {
        Line(Builder, Foot, Edge, {0.82, 0.0}, {0.82, 1.0}, 0.13);
    }
}
}

// Maps surface coordinates to a point and an outward normal. The part needs at least two rings,
// and Edge must be 0 to 7. The point is blended between the four corners of one quad, while the
// normal is constant over that quad.
FZvkSurfaceSample ZvkSampleRelaySurface(const FZvkRelayMeshBuilder& Builder, int Part, int Ring, int Edge, double U, double V)
{
    const int Rings = RingCount(Part);
    int Segment = std::clamp(Ring, 0, Rings - 2);
    double Local = U;
    if (Part >= FirstLimbPart)
    {
        const double Whole = std::clamp(U, 0.0, 1.0) * (Rings - 1);
        // With five rings, U 0.6 gives 2.4: segment 2, local 0.4. At U 1 the floor is 4, the last
        // ring, which starts no segment, so the minimum brings it back to segment 3 with local 1.
        Segment = std::min(static_cast<int>(std::floor(Whole)), Rings - 2);
        Local = Whole - Segment;
    }
    const std::vector<hv::Vector3>& Points = Builder.RingPoints[Part];
    const hv::Vector3& P00 = Points[Segment * 8 + Edge];
    // Each ring has eight points, and the remainder joins edge 7 back to point 0 of the same ring.
    const hv::Vector3& P01 = Points[Segment * 8 + (Edge + 1) % 8];
    const hv::Vector3& P10 = Points[(Segment + 1) * 8 + Edge];
    const hv::Vector3& P11 = Points[(Segment + 1) * 8 + (Edge + 1) % 8];
    FZvkSurfaceSample Sample;
    Sample.Point = ZvkLerp(ZvkLerp(P00, P01, V), ZvkLerp(P10, P11, V), Local);
    Sample.Normal = ZvkUnitOrZero(hv::Cross(P01 - P00, P10 - P00));
    // The cross product's sign depends on how the ring points run, so the normal is turned to face
    // away from the part's centre.
    if (hv::Dot(Sample.Point - Builder.PartCenters[Part], Sample.Normal) < 0.0)
    {
        Sample.Normal = -Sample.Normal;
    }
    return Sample;
}

// Draws a straight line in surface coordinates as one quad per segment crossed. A Ring of -1 means
// U spans the whole part; on a trunk part any other value keeps the line in that one segment.
void ZvkAddSurfaceLine(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, int Ring, int Edge,
                       FZvkSurfacePoint Start, FZvkSurfacePoint End, double HalfWidth)
{
    const int Rings = RingCount(Part);
    const bool bWholePart = Ring == -1 || Part >= FirstLimbPart;
    std::vector<double> Cuts{0.0, 1.0};
    // A line along a ring crosses no boundary, and skipping it here also avoids dividing by a zero
    // span of U.
    if (bWholePart && std::abs(Start.U - End.U) > 1e-8)
    {
        for (int Boundary = 1; Boundary <= Rings - 2; ++Boundary)
        {
            // T is where the line meets an inner ring. With four rings and U from 0.2 to 0.8, the
            // rings at 1/3 and 2/3 give T of about 0.222 and 0.778, so three pieces are drawn.
            // Without the cuts, a quad would pass straight through the bend instead of following
            // it.
            const double T = (static_cast<double>(Boundary) / (Rings - 1) - Start.U) / (End.U - Start.U);
            if (T > 0.0 && T < 1.0)
            {
                Cuts.push_back(T);
            }
        }
        std::sort(Cuts.begin(), Cuts.end());
    }
    for (size_t Piece = 0; Piece + 1 < Cuts.size(); ++Piece)
    {
        double Ua = Start.U + Cuts[Piece] * (End.U - Start.U);
        double Ub = Start.U + Cuts[Piece + 1] * (End.U - Start.U);
        const double Va = Start.V + Cuts[Piece] * (End.V - Start.V);
        const double Vb = Start.V + Cuts[Piece + 1] * (End.V - Start.V);
        int Segment = Ring;
        if (bWholePart && Part < FirstLimbPart)
        {
            // The piece's midpoint picks the segment, because its ends can lie exactly on a ring
            // shared by two. With four rings, the piece from 1/3 to 2/3 has its middle at 1.5, so
            // it takes segment 1 and local U from 0 to 1. Limb parts skip this, as the sampler
            // does the conversion.
            Segment = std::clamp(static_cast<int>(std::floor((Ua + Ub) * 0.5 * (Rings - 1))), 0, Rings - 2);
            Ua = Ua * (Rings - 1) - Segment;
            Ub = Ub * (Rings - 1) - Segment;
        }
        const hv::Vector3 S = ZvkSampleRelaySurface(Builder, Part, Segment, Edge, Ua, Va).Point;
        const hv::Vector3 E = ZvkSampleRelaySurface(Builder, Part, Segment, Edge, Ub, Vb).Point;
        const hv::Vector3 N =
            ZvkSampleRelaySurface(Builder, Part, Segment, Edge, (Ua + Ub) * 0.5, (Start.V + End.V) * 0.5).Normal;
        // The cross product lies in the surface at right angles to the line, so the strip reaches
        // HalfWidth to each side and is twice that wide.
        const hv::Vector3 Side = ZvkUnitOrZero(hv::Cross(N, E - S)) * HalfWidth;
        const hv::Vector3 Corners[4] = {S - Side, S + Side, E + Side, E - Side};
        ZvkAddLiftedQuad(Builder, Section, Part, Corners, N);
    }
}

// Approximates the arc with pieces of at most 15 degrees: a full circle takes 24, a 76 degree arc
// 6. Angle 0 points along +V and 90 along +U. The two radii are separate because U and V cover
// different lengths on the surface. An end at or before the start draws nothing.
void ZvkAddSurfaceArc(FZvkRelayMeshBuilder& Builder, int Part, int Edge, FZvkSurfacePoint Center, FZvkSurfacePoint Radius,
                      double StartDegrees, double EndDegrees, double HalfWidth)
{
    const double Span = EndDegrees - StartDegrees;
    const int Count = static_cast<int>(std::ceil(Span / 15.0));
    const auto At = [&](int Index)
    {
        const double Angle = (StartDegrees + Index * Span / Count) * std::numbers::pi / 180.0;
        return FZvkSurfacePoint{Center.U + Radius.U * std::sin(Angle), Center.V + Radius.V * std::cos(Angle)};
    };
    for (int Index = 0; Index < Count; ++Index)
    {
        ZvkAddSurfaceLine(Builder, Trim, Part, -1, Edge, At(Index), At(Index + 1), HalfWidth);
    }
}

void ZvkAddRingLine(FZvkRelayMeshBuilder& Builder, int Part, double U, double HalfWidth)
{
    for (int Edge = 0; Edge < 8; ++Edge)
    {
        ZvkAddSurfaceLine(Builder, Trim, Part, -1, Edge, {U, 0.0}, {U, 1.0}, HalfWidth);
    }
}

// The band is one quad with no cuts, so its corners should share a segment; the last corner's
// normal then serves for all four.
void ZvkAddSurfaceBand(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, int Ring, int Edge, double Us,
                       double Ue, double Vs, double Ve)
{
    const FZvkSurfacePoint Corners[4] = {{Us, Vs}, {Us, Ve}, {Ue, Ve}, {Ue, Vs}};
    hv::Vector3 Points[4];
    hv::Vector3 Normal;
    for (int Corner = 0; Corner < 4; ++Corner)
    {
        const FZvkSurfaceSample Sample = ZvkSampleRelaySurface(Builder, Part, Ring, Edge, Corners[Corner].U, Corners[Corner].V);
        Points[Corner] = Sample.Point;
        Normal = Sample.Normal;
    }
    ZvkAddLiftedQuad(Builder, Section, Part, Points, Normal);
}

// Places a strip on the part's last ring, with its ends given as distances along the part's two
// axes rather than as surface coordinates.
void ZvkAddTopStrip(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, double A0, double B0, double A1,
                    double B1, double HalfWidth)
{
    const FZvkRelayPart& Info = ZvkRelayParts()[Part];
    const hv::Vector3& Top = Info.Rings.back().Center;
    hv::Vector3 Up = ZvkUnitOrZero(hv::Cross(Info.AxisA, Info.AxisB));
    // Which way the cross product points depends on the order of the axes, so it is turned to lead
    // from the first ring towards the last.
    if (hv::Dot(Up, Top - Info.Rings.front().Center) < 0.0)
    {
        Up = -Up;
    }
    const hv::Vector3 P0 = Top + Info.AxisA * A0 + Info.AxisB * B0;
    const hv::Vector3 P1 = Top + Info.AxisA * A1 + Info.AxisB * B1;
    const hv::Vector3 Side = ZvkUnitOrZero(hv::Cross(Up, P1 - P0)) * HalfWidth;
    const hv::Vector3 Corners[4] = {P0 - Side, P0 + Side, P1 + Side, P1 - Side};
    ZvkAddLiftedQuad(Builder, Section, Part, Corners, Up);
}

// Corners must go round the quad in order, as both triangles share the diagonal from 0 to 2. Each
// quad gets its own four vertices, so it keeps a flat normal and does not blend with its
// neighbours. Normal should be unit length for the lift to be exact.
void ZvkAddLiftedQuad(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, const hv::Vector3 Corners[4],
                      const hv::Vector3& Normal)
{
    int32_t Indices[4];
    for (int Corner = 0; Corner < 4; ++Corner)
    {
        Indices[Corner] = ZvkAddRelayVertex(Builder, Section, Part, Corners[Corner] + Normal * Lift, Normal, {});
    }
    ZvkAddRelayTriangle(Builder, Section, Indices[0], Indices[1], Indices[2], Normal);
    ZvkAddRelayTriangle(Builder, Section, Indices[0], Indices[2], Indices[3], Normal);
}

void ZvkAddRelayTrim(FZvkRelayMeshBuilder& Builder)
{
    AddVisor(Builder);
    // Ring 2 is named here, so U 0.3 to 1 is measured within that single segment, not along the
    // whole head.
    ZvkAddSurfaceLine(Builder, Trim, Head, 2, 7, {0.3, 0.5}, {1.0, 0.5}, 0.14);
    const double HeadTopHalf = ZvkRelayParts()[Head].Rings.back().HalfA;
    ZvkAddTopStrip(Builder, Trim, Head, HeadTopHalf, 0.0, -HeadTopHalf, 0.0, 0.14);
    Line(Builder, Head, 3, {0.5, 0.5}, {1.0, 0.5}, 0.14);
    ZvkAddRingLine(Builder, Neck, 0.38, 0.13);
    // Four lines close a diamond, each starting where the last ended. It is already symmetric
    // about V 0.5, so it is drawn once, outside the mirrored passes.
    Line(Builder, Chest, 7, {0.94, 0.5}, {0.74, 0.31}, 0.23);
    Line(Builder, Chest, 7, {0.74, 0.31}, {0.39, 0.5}, 0.23);
    Line(Builder, Chest, 7, {0.39, 0.5}, {0.74, 0.69}, 0.23);
    Line(Builder, Chest, 7, {0.74, 0.69}, {0.94, 0.5}, 0.23);
    for (const int Pass : {0, 1})
    {
        AddTrunkPass(Builder, Pass);
    }
    Circle(Builder, Chest, 3, {0.65, 0.5}, {0.255, 0.275}, 0.22);
    // The two arcs are centred on 0 and 180 degrees, the +V and -V directions, and leave the
    // circle open towards both ends of U.
    ZvkAddSurfaceArc(Builder, Chest, 3, {0.65, 0.5}, {0.335, 0.365}, -38.0, 38.0, 0.15);
    ZvkAddSurfaceArc(Builder, Chest, 3, {0.65, 0.5}, {0.335, 0.365}, 142.0, 218.0, 0.15);
    Line(Builder, Chest, 3, {0.27, 0.5}, {0.06, 0.5}, 0.18);
    Line(Builder, Abdomen, 3, {0.92, 0.5}, {0.14, 0.5}, 0.18);
    for (const int Pass : {0, 1})
    {
        AddLimbPass(Builder, Pass);
    }
}
