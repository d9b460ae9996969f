/*
 * Appends the solid shapes of the procedural weapons to mesh sections as vertices, normals,
 * texture coordinates and indices. The boxes, lofts and plates first compute closed outlines of
 * equal size, join neighbouring outlines with AddBands and then close both ends. Apart from the
 * dome, the shapes end in ZvkMeshAddTriangle, which puts the corners in order by the wanted
 * normal, so callers need not care about winding. The dome writes its own shared vertices but
 * keeps the same index order.
 */
#include "Game/Weapons/Meshes/ZvkWeaponMeshKit.h"

#include "Game/Weapons/Public/ZvkVectorMath.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace
{
using hv::Cross;
using hv::Dot;
using hv::Vector3;

// The angle of step K of Segments round a circle, in single precision as the
// stored geometry was made.
float SegmentAngle(int32_t K, int32_t Segments)
{
    // K may equal Segments, which closes the circle at a full turn. With 8 segments, K of 2 gives
    // a quarter turn.
    return 2.0f * std::numbers::pi_v<float> * static_cast<float>(K) / static_cast<float>(Segments);
}

// The quad's own normal, turned to point away from Inside.
Vector3 OutwardNormal(const Vector3& A, const Vector3& B, const Vector3& C, const Vector3& D, const Vector3& Inside)
{
    Vector3 N = ZvkMeshNormalize(Cross(B - A, C - A));
    // The dot product is zero when A, B and C span no area, for instance when A and B coincide.
    // The other half of the quad then supplies the normal.
    if (Dot(N, Cross(B - A, C - A)) == 0.0)
        N = ZvkMeshNormalize(Cross(C - A, D - A));
    const Vector3 Middle = (A + B + C + D) * 0.25;
    // The sign test only works if Inside lies behind the face, so callers pass a point within the
    // solid.
    return Dot(N, Middle - Inside) < 0.0 ? -N : N;
}

// Bands of quads between consecutive closed outlines of equal size.
void AddBands(FZvkWeaponMeshSection& Section, const std::vector<std::vector<Vector3>>& Outlines, const Vector3& Inside)
{
    // Fewer than two outlines give no band. Far is indexed with Near's count, hence the need for
    // equal sizes.
    for (size_t Band = 0; Band + 1 < Outlines.size(); ++Band)
    {
        const std::vector<Vector3>& Near = Outlines[Band];
        const std::vector<Vector3>& Far = Outlines[Band + 1];
        for (size_t Edge = 0; Edge < Near.size(); ++Edge)
        {
            const size_t Next = (Edge + 1) % Near.size();
            const Vector3 N = OutwardNormal(Near[Edge], Near[Next], Far[Next], Far[Edge], Inside);
            ZvkMeshAddQuad(Section, Near[Edge], Near[Next], Far[Next], Far[Edge], N);
        }
    }
}

// The last edge wraps to the first point, so the outline must not repeat it. The centre must see
// the whole outline, or triangles would overlap. N need not be of unit length.
void AddFan(FZvkWeaponMeshSection& Section, const Vector3& Centre, const std::vector<Vector3>& Outline, const Vector3& N)
{
    for (size_t Edge = 0; Edge < Outline.size(); ++Edge)
        ZvkMeshAddTriangle(Section, Centre, Outline[Edge], Outline[(Edge + 1) % Outline.size()], N);
}
}

Vector3 ZvkMeshNormalize(const Vector3& V)
{
    const double SquaredLength = Dot(V, V);
    // A vector that is already exact passes through without picking up rounding error.
    if (SquaredLength == 1.0)
        return V;
    // The limit is on the squared length, so it stands for a length of 0.0001: a vector 0.001 long
    // is scaled to 1, one 0.00005 long becomes zero. A NaN fails both comparisons and also gives
    // zero.
    if (SquaredLength >= 1e-8)
        return V * (1.0 / std::sqrt(SquaredLength));
    return {};
}

void ZvkMeshAddTriangle(FZvkWeaponMeshSection& Section, Vector3 A, Vector3 B, Vector3 C, Vector3 N)
{
    N = ZvkMeshNormalize(N);
    // A zero N gives a zero dot product and leaves the order of the corners as it came.
    if (Dot(Cross(B - A, C - A), N) < 0.0)
        std::swap(B, C);
    // Taken before the insert, as the indices below count from the first new vertex.
    const int32_t Base = static_cast<int32_t>(Section.Vertices.size());
    Section.Vertices.insert(Section.Vertices.end(), {A, B, C});
    Section.Normals.insert(Section.Normals.end(), {N, N, N});
    // Texture coordinates follow the edge lengths at 0.1 per unit, so an edge 10 units long spans
    // 1. They are measured after the swap, from the corners as stored.
    Section.UV0.insert(Section.UV0.end(), {{0.0, 0.0}, {0.1 * (B - A).Length(), 0.0}, {0.0, 0.1 * (C - A).Length()}});
    // The last two indices are exchanged on purpose: the corners are stored counter to the index
    // order that marks a front face in this kit.
    Section.Triangles.insert(Section.Triangles.end(), {Base, Base + 2, Base + 1});
}

// The corners must run round the edge, because the quad is split along A to C. Each half is turned
// to N by itself, and the quad adds six vertices.
void ZvkMeshAddQuad(FZvkWeaponMeshSection& Section, const Vector3& A, const Vector3& B, const Vector3& C, const Vector3& D, const Vector3& N)
{
    ZvkMeshAddTriangle(Section, A, B, C, N);
    ZvkMeshAddTriangle(Section, A, C, D, N);
}

void ZvkMeshFrustum(FZvkWeaponMeshSection& Section, const Vector3& Start, const Vector3& End, double StartRadius, double EndRadius, int32_t Segments, bool bCaps)
{
    if (Segments < 1)
        return;
    const Vector3 Axis = ZvkMeshNormalize(End - Start);
    // An axis within about 37 degrees of z would make the cross product with z short or zero, so y
    // serves as the reference there.
    const Vector3 Reference = std::abs(Axis.Z) < 0.8 ? Vector3{0.0, 0.0, 1.0} : Vector3{0.0, 1.0, 0.0};
    const Vector3 U = ZvkMeshNormalize(Cross(Axis, Reference));
    // Axis and U are perpendicular unit vectors, so V needs no normalizing.
    const Vector3 V = Cross(Axis, U);
    auto Direction = [&](int32_t K) {
        const float Angle = SegmentAngle(K, Segments);
        return U * std::cos(Angle) + V * std::sin(Angle);
    };
    for (int32_t K = 0; K < Segments; ++K)
    {
        const Vector3 D0 = Direction(K), D1 = Direction(K + 1);
        const Vector3 S0 = Start + D0 * StartRadius, S1 = Start + D1 * StartRadius;
        const Vector3 E0 = End + D0 * EndRadius, E1 = End + D1 * EndRadius;
        Vector3 N = ZvkMeshNormalize(Cross(E0 - S0, E1 - S0));
        // D0 + D1 points away from the axis midway between the two edges, so a negative dot
        // product means the normal looks inward.
        if (Dot(N, D0 + D1) < 0.0)
            N = -N;
        ZvkMeshAddTriangle(Section, S0, E0, E1, N);
        ZvkMeshAddTriangle(Section, S0, E1, S1, N);
        // Each segment brings its own slice of both caps, which face away from each other along
        // the axis.
        if (bCaps)
        {
            ZvkMeshAddTriangle(Section, Start, S1, S0, -Axis);
            ZvkMeshAddTriangle(Section, End, E0, E1, Axis);
        }
    }
}

void ZvkMeshRing(FZvkWeaponModel& Model, int32_t Section, double X0, double Width, double OuterRadius, double InnerRadius, double CentreY, double CentreZ, int32_t Segments)
{
    // A section number out of range lands in the nearest valid section instead of reading past the
    // array.
    FZvkWeaponMeshSection& Shell = Model.Sections[static_cast<size_t>(std::clamp(Section, 0, ZvkWeaponModelSectionCount - 1))];
    FZvkWeaponMeshSection& Bore = Model.Sections[0];
    const double X1 = X0 + Width;
    auto At = [&](double X, double Radius, const Vector3& Radial) { return Vector3{X, CentreY + Radius * Radial.Y, CentreZ + Radius * Radial.Z}; };
    for (int32_t K = 0; K < Segments; ++K)
    {
        const float A0 = SegmentAngle(K, Segments), A1 = SegmentAngle(K + 1, Segments);
        const Vector3 D0{0.0, std::cos(A0), std::sin(A0)}, D1{0.0, std::cos(A1), std::sin(A1)};
        // The direction halfway between the segment's edges, which is the flat normal of the outer
        // face and, negated, of the bore.
        const Vector3 Radial = ZvkMeshNormalize(D0 + D1);
        ZvkMeshAddQuad(Shell, At(X0, OuterRadius, D0), At(X0, OuterRadius, D1), At(X1, OuterRadius, D1), At(X1, OuterRadius, D0), Radial);
        ZvkMeshAddQuad(Bore, At(X0, InnerRadius, D0), At(X0, InnerRadius, D1), At(X1, InnerRadius, D1), At(X1, InnerRadius, D0), -Radial);
        // The two end faces join bore and shell. Their fixed normals expect a positive Width, with
        // X0 as the low end.
        ZvkMeshAddQuad(Shell, At(X0, InnerRadius, D0), At(X0, InnerRadius, D1), At(X0, OuterRadius, D1), At(X0, OuterRadius, D0), {-1.0, 0.0, 0.0});
        ZvkMeshAddQuad(Shell, At(X1, InnerRadius, D0), At(X1, InnerRadius, D1), At(X1, OuterRadius, D1), At(X1, OuterRadius, D0), {1.0, 0.0, 0.0});
    }
}

void ZvkMeshBevelBox(FZvkWeaponMeshSection& Section, const Vector3& Centre, const Vector3& HalfExtent, double Chamfer, const hv::Rotator& Rotation)
{
    const double Hx = HalfExtent.X, Hy = HalfExtent.Y, Hz = HalfExtent.Z;
    // The chamfer may take at most 0.8 of the smallest half extent, so opposite bevels never meet.
    // With half extents 10, 2 and 1 and a chamfer of 1, E is 0.8.
    const double E = std::max(std::min(Chamfer, 0.8 * std::min({Hx, Hy, Hz})), 0.01);
    // Corners of the cross-section as (y, z), in order round the edge as AddBands needs.
    const std::array<hv::Vector2, 8> Octagon{{{-(Hy - E), -Hz}, {Hy - E, -Hz}, {Hy, -(Hz - E)}, {Hy, Hz - E}, {Hy - E, Hz}, {-(Hy - E), Hz}, {-Hy, Hz - E}, {-Hy, -(Hz - E)}}};
    // With Hx of 10 and E of 0.8 the stations lie at -10, -9.2, 9.2 and 10; the outer two carry
    // the bevelled ends.
    const std::array<double, 4> Stations{-Hx, -Hx + E, Hx - E, Hx};
    const hv::Quat Turn = hv::Quat::FromRotator(Rotation);
    std::vector<std::vector<Vector3>> Outlines;
    for (size_t Station = 0; Station < Stations.size(); ++Station)
    {
        const bool bEnd = Station == 0 || Station + 1 == Stations.size();
        // The end outlines shrink by half of E on each side: Hy of 2 with E of 0.8 becomes 1.6.
        // The half extents must not be zero, as they divide here.
        const double ScaleY = bEnd ? (Hy - E / 2.0) / Hy : 1.0;
        const double ScaleZ = bEnd ? (Hz - E / 2.0) / Hz : 1.0;
        std::vector<Vector3>& Outline = Outlines.emplace_back();
        for (const hv::Vector2& Point : Octagon)
            Outline.push_back(Centre + Turn.Rotate({Stations[Station], Point.X * ScaleY, Point.Y * ScaleZ}));
    }
    AddBands(Section, Outlines, Centre);
    // Six triangles from corner 0 cover the eight-sided end, which works because the octagon is
    // convex.
    for (size_t J = 1; J <= 6; ++J)
    {
        ZvkMeshAddTriangle(Section, Outlines.front()[0], Outlines.front()[J], Outlines.front()[J + 1], Turn.Rotate({-1.0, 0.0, 0.0}));
        ZvkMeshAddTriangle(Section, Outlines.back()[0], Outlines.back()[J], Outlines.back()[J + 1], Turn.Rotate({1.0, 0.0, 0.0}));
    }
}

void ZvkMeshLoft(FZvkWeaponMeshSection& Section, std::span<const FZvkLoftStation> Stations, double MaxChamfer)
{
    if (Stations.empty())
        return;
    std::vector<std::vector<Vector3>> Outlines;
    for (const FZvkLoftStation& Station : Stations)
    {
        const double Hw = Station.HalfWidth, Bottom = Station.Bottom, Top = Station.Top;
        // The chamfer follows the size of each station: a height of 2 with a half width of 1 gives
        // the smaller of 0.64 and 0.65. MaxChamfer then caps it, but 0.005 remains the least even
        // under a lower cap.
        double C = std::min(0.32 * (Top - Bottom), 0.65 * Hw);
        C = std::max(std::min(std::max(C, 0.005), MaxChamfer), 0.005);
        Outlines.push_back({{Station.X, -(Hw - C), Bottom}, {Station.X, Hw - C, Bottom}, {Station.X, Hw, Bottom + C}, {Station.X, Hw, Top - C},
                            {Station.X, Hw - C, Top}, {Station.X, -(Hw - C), Top}, {Station.X, -Hw, Top - C}, {Station.X, -Hw, Bottom + C}});
    }
    for (size_t Band = 0; Band + 1 < Stations.size(); ++Band)
    {
        const FZvkLoftStation& A = Stations[Band];
        const FZvkLoftStation& B = Stations[Band + 1];
        // Each band gets its own inner point, since a loft may rise or fall along x and one common
        // point could end up behind the wrong side of a distant band.
        const Vector3 Inside{(A.X + B.X) / 2.0, 0.0, (static_cast<double>(A.Bottom) + A.Top + B.Bottom + B.Top) / 4.0};
        AddBands(Section, {Outlines[Band], Outlines[Band + 1]}, Inside);
    }
    const FZvkLoftStation& First = Stations.front();
    const FZvkLoftStation& Last = Stations.back();
    // The end normals are fixed, so the stations must be given in rising x.
    AddFan(Section, {First.X, 0.0, (static_cast<double>(First.Bottom) + First.Top) / 2.0}, Outlines.front(), {-1.0, 0.0, 0.0});
    AddFan(Section, {Last.X, 0.0, (static_cast<double>(Last.Bottom) + Last.Top) / 2.0}, Outlines.back(), {1.0, 0.0, 0.0});
}

void ZvkMeshProfilePlate(FZvkWeaponMeshSection& Section, std::span<const hv::Vector2> Points, double CentreY, double HalfThickness, double Bevel, double Skew)
{
    // Fewer than three points enclose no area.
    if (Points.size() < 3)
        return;
    hv::Vector2 Mean;
    for (const hv::Vector2& Point : Points)
    {
        Mean.X += Point.X;
        Mean.Y += Point.Y;
    }
    Mean.X /= static_cast<double>(Points.size());
    Mean.Y /= static_cast<double>(Points.size());
    // G is the depth of the bevel across y, kept between 0.002 and 0.8 of the half thickness. A
    // half thickness of 1 and a bevel of 0.3 round y 0 give layers at -1, -0.7, 0.7 and 1.
    const double G = std::max(0.002, std::min(0.8 * HalfThickness, Bevel));
    const std::array<double, 4> Layers{CentreY - HalfThickness, CentreY - HalfThickness + G, CentreY + HalfThickness - G, CentreY + HalfThickness};
    std::vector<std::vector<Vector3>> Outlines;
    for (size_t Layer = 0; Layer < Layers.size(); ++Layer)
    {
        const bool bFace = Layer == 0 || Layer + 1 == Layers.size();
        std::vector<Vector3>& Outline = Outlines.emplace_back();
        for (const hv::Vector2& Point : Points)
        {
            double X = Point.X, Z = Point.Y;
            const double ToCentreX = Mean.X - X, ToCentreZ = Mean.Y - Z;
            const double Distance = std::sqrt(ToCentreX * ToCentreX + ToCentreZ * ToCentreZ);
            // Only the two outer layers are drawn in towards the mean point. A point lying on the
            // mean has no direction to move in and would divide by zero.
            if (bFace && Distance > 0.0)
            {
                X += ToCentreX / Distance * Bevel;
                Z += ToCentreZ / Distance * Bevel;
            }
            // The slant uses the unbevelled x, so a point shifts equally in all four layers: with
            // a Skew of 0.1, a point 5 ahead of the mean moves 0.5 in y.
            Outline.push_back({X, Layers[Layer] + (Point.X - Mean.X) * Skew, Z});
        }
    }
    AddBands(Section, Outlines, {Mean.X, CentreY, Mean.Y});
    // This normal is perpendicular to the slanted direction (1, Skew, 0), and ZvkMeshAddTriangle
    // brings it to unit length.
    AddFan(Section, {Mean.X, Layers.front(), Mean.Y}, Outlines.front(), {Skew, -1.0, 0.0});
    AddFan(Section, {Mean.X, Layers.back(), Mean.Y}, Outlines.back(), {-Skew, 1.0, 0.0});
}

void ZvkMeshDome(FZvkWeaponModel& Model, double X, double Y, double Z, double Radius, double Height, double Sign)
{
    FZvkWeaponMeshSection& Section = Model.Sections[ZvkWeaponGlowSection];
    // The apex takes this index and the three rings of 24 follow it, 73 vertices in all. RingPoint
    // depends on that order.
    const int32_t Base = static_cast<int32_t>(Section.Vertices.size());
    constexpr int32_t Points = 24;
    Section.Vertices.push_back({X + Height * Sign, Y, Z});
    Section.Normals.push_back({Sign, 0.0, 0.0});
    Section.UV0.push_back({0.5, 0.5});
    for (int32_t Ring = 1; Ring <= 3; ++Ring)
    {
        const double Rho = Ring / 3.0 * Radius;
        for (int32_t J = 0; J < Points; ++J)
        {
            const double Angle = J * 15.0 * std::numbers::pi / 180.0;
            const double Dy = Rho * std::cos(Angle), Dz = Rho * std::sin(Angle);
            // The height falls with the square of the radius: the rings stand at 8/9, 5/9 and 0 of
            // Height, so the rim lies in the plane of X.
            Section.Vertices.push_back({X + Height * Sign * (1.0 - Ring * Ring / 9.0), Y + Dy, Z + Dz});
            // The slope of that same curve gives the smooth normal; a change to the curve must be
            // made here too. Radius must not be zero.
            Section.Normals.push_back(ZvkMeshNormalize({Sign, 2.0 * Height * Dy / (Radius * Radius), 2.0 * Height * Dz / (Radius * Radius)}));
            Section.UV0.push_back({0.5 + Dy * 0.5 / Radius, 0.5 + Dz * 0.5 / Radius});
        }
    }
    // Front faces look along +Sign x: the index order turns against the
    // normal, as every triangle of the kit does.
    auto Add = [&](int32_t A, int32_t B, int32_t C) {
        const Vector3& PA = Section.Vertices[static_cast<size_t>(A)];
        const Vector3 AB = Section.Vertices[static_cast<size_t>(B)] - PA, AC = Section.Vertices[static_cast<size_t>(C)] - PA;
        if ((AB.Y * AC.Z - AB.Z * AC.Y) * Sign > 0.0)
            std::swap(B, C);
        Section.Triangles.insert(Section.Triangles.end(), {A, B, C});
    };
    // J wraps, so the last point of a ring joins up with its first.
    auto RingPoint = [&](int32_t Ring, int32_t J) { return Base + 1 + (Ring - 1) * Points + J % Points; };
    for (int32_t J = 0; J < Points; ++J)
        Add(Base, RingPoint(1, J), RingPoint(1, J + 1));
    // The innermost ring met the apex above; the gaps between rings take two triangles per step.
    for (int32_t Ring = 1; Ring < 3; ++Ring)
        for (int32_t J = 0; J < Points; ++J)
        {
            Add(RingPoint(Ring, J), RingPoint(Ring + 1, J), RingPoint(Ring + 1, J + 1));
            Add(RingPoint(Ring, J), RingPoint(Ring + 1, J + 1), RingPoint(Ring, J + 1));
        }
}
