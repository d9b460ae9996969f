/*
 * Generates the geometry of the stored weapon kinds from a table of target counts and extents. A
 * kind's shape row is turned into a plan of large parts for its sections, each section is filled
 * until its vertex and index counts are met, and rods are added last. One random stream runs
 * through the sections in order and then the rods, so an extra draw anywhere changes what follows
 * it. The finished tables are kept for all kinds after the first request, and a separate step
 * copies a table into a weapon model.
 */
#include "Game/Weapons/Meshes/ZvkStoredWeaponTables.h"

#include "Game/Weapons/Meshes/ZvkWeaponMeshKit.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace
{
using hv::Vector3;

constexpr int32_t StoredKindCount = ZvkLastStoredWeaponKind - ZvkFirstStoredWeaponKind + 1;

// One row per kind, starting at the first stored kind: vertex counts and index counts for the
// seven sections, the lowest and highest corner, and the number of rods before mirroring. Index
// counts are three times the triangles, so 2352 means 784. A count of zero leaves that section
// empty.
const std::array<FZvkStoredWeaponShape, StoredKindCount> Shapes{{
    {{1424, 1496, 210, 216, 0, 0, 0}, {2352, 2622, 444, 372, 0, 0, 0}, {-18, -2.8, -22}, {66, 2.8, 7.1}, 4},
    {{1326, 314, 406, 220, 0, 0, 0}, {2292, 552, 690, 348, 0, 0, 0}, {-18, -1.6, -21.4}, {70, 1.6, 4.6}, 8},
    {{1394, 394, 976, 2086, 0, 0, 0}, {2502, 1068, 1566, 3198, 0, 0, 0}, {-18, -2.2, -17.9}, {58, 2.2, 4.4}, 3},
    {{320, 942, 646, 608, 0, 0, 0}, {528, 1590, 1056, 1152, 0, 0, 0}, {2, -2.5, -17}, {30, 2.5, 2.6}, 2},
    {{1051, 522, 0, 176, 0, 0, 0}, {1704, 864, 0, 336, 0, 0, 0}, {3.5, -1.5, -11.3}, {23.5, 1.5, 1.9}, 2},
    {{996, 944, 160, 342, 0, 0, 0}, {1692, 1746, 270, 516, 0, 0, 0}, {3.1, -1.8, -13.8}, {31, 1.8, 3.4}, 4},
    {{1476, 734, 192, 92, 0, 0, 16}, {2418, 1230, 336, 144, 0, 0, 36}, {-18, -2.7, -16}, {92, 5.3, 7.4}, 5},
    {{1190, 1464, 192, 188, 0, 0, 16}, {1938, 2448, 336, 306, 0, 0, 36}, {-18, -3.1, -18.2}, {107, 6, 8.4}, 3},
}};

// A small deterministic generator: the tables must be the same bytes on
// every machine, so no library distribution is involved.
class FSeededStream
{
public:
    explicit FSeededStream(uint64_t Seed) : State(Seed) {}

    // Steps the state by a fixed amount and scrambles a copy of it. Unsigned 64-bit arithmetic
    // wraps by definition, so the sequence does not depend on the platform.
    uint64_t Next()
    {
        uint64_t Z = (State += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }

    // In [Low, High), from 24 random bits.
    float Range(float Low, float High) { return Low + (High - Low) * static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    // Count must be above zero, as it is the divisor.
    int32_t Below(int32_t Count) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(Count)); }

private:
    uint64_t State;
};

struct FBox
{
    Vector3 Min;
    Vector3 Max;
};

// A smooth tube along x.
struct FTube
{
    double X0, X1, Y, Z, Radius;
};

// Where the small closing pieces of a section sit: a disc of Radius round
// Centre in the plane facing Normal.
struct FSite
{
    Vector3 Centre;
    Vector3 Normal;
    double Radius;
};

// The anchors are written first and always in full. The first one also matters on its own: it
// places the site in most sections and carries a tube when the plan gives none.
struct FSectionPlan
{
    std::vector<FBox> Anchors;
    std::optional<FTube> Tube;
    FSite Site{};
};

enum class EGunBuild
{
    Rifle,
    Pistol,
    Sniper
};

// Kinds below 7 count as rifles, 7 to 9 as pistols, and 10 upwards as snipers.
EGunBuild BuildOf(int32_t Kind)
{
    if (Kind >= 7 && Kind <= 9)
        return EGunBuild::Pistol;
    return Kind >= 10 ? EGunBuild::Sniper : EGunBuild::Rifle;
}

FBox Box(double X0, double X1, double HalfY, double Z0, double Z1)
{
    return {{X0, -HalfY, Z0}, {X1, HalfY, Z1}};
}

// On the part's +y face, kept inside the extent (the pieces sit up to 0.005 off their site).
FSite SideSite(const FBox& On, const FZvkStoredWeaponShape& Shape)
{
    // Small pieces are lifted 0.005 off the site, so holding it 0.006 inside the extent leaves
    // 0.001 to spare. The radius of 0.45 times the shorter side keeps the disc within the face.
    const Vector3 Centre{(On.Min.X + On.Max.X) / 2.0, std::min(On.Max.Y + 0.01, Shape.Max.Y - 0.006), (On.Min.Z + On.Max.Z) / 2.0};
    return {Centre, {0.0, 1.0, 0.0}, 0.45 * std::min(On.Max.X - On.Min.X, On.Max.Z - On.Min.Z)};
}

// The parts that give each build its outline; the parts on the extent's
// faces make the kind's extents exact.
std::array<FSectionPlan, ZvkWeaponModelSectionCount> PlanOf(int32_t Kind, const FZvkStoredWeaponShape& Shape)
{
    std::array<FSectionPlan, ZvkWeaponModelSectionCount> Plan;
    const double X0 = Shape.Min.X, X1 = Shape.Max.X, Z0 = Shape.Min.Z, Z1 = Shape.Max.Z;
    // W is the narrower half-width. Where the two sides differ, as with -2.7 and 5.3, the
    // symmetric parts stop at 2.7 and a single part has to reach the far side. Z0 is negative in
    // every row, so a fraction such as 0.26 * Z0 lies above the bottom.
    const double L = X1 - X0, W = std::min(-Shape.Min.Y, Shape.Max.Y);
    auto At = [&](double Fraction) { return X0 + Fraction * L; };
    switch (BuildOf(Kind))
    {
    case EGunBuild::Pistol:
    {
        // The extents are met here by the slide at X1, the frame at X0 and at the full width W,
        // the grip at Z0 and the rear sight at Z1.
        const FBox Slide = Box(At(0.04), X1, 0.82 * W, 0.1 * Z0, 0.8 * Z1);
        const FBox Frame = Box(X0, At(0.78), W, 0.26 * Z0, 0.1 * Z0);
        Plan[0].Anchors = {Frame, Box(At(0.3), At(0.5), 0.3 * W, 0.45 * Z0, 0.26 * Z0)};
        Plan[1].Anchors = {Slide};
        Plan[1].Tube = FTube{At(0.6), X1, 0.0, 0.35 * Z1, 0.3 * W};
        Plan[2].Anchors = {Box(At(0.08), At(0.16), 0.35 * W, 0.8 * Z1, Z1), Box(At(0.9), At(0.94), 0.2 * W, 0.8 * Z1, 0.95 * Z1)};
        Plan[3].Anchors = {Box(X0 + 0.4, At(0.3), 0.9 * W, Z0, 0.26 * Z0), Box(X0, At(0.32), 0.7 * W, 0.7 * Z0, 0.3 * Z0)};
        // Sites are set before the sights move to the slide section. The sights are then added at
        // the end, so the slide remains the first anchor.
        for (FSectionPlan& Section : Plan)
            if (!Section.Anchors.empty())
                Section.Site = SideSite(Section.Anchors.front(), Shape);
        // This pistol has no trim section: its sights belong to the slide.
        if (Shape.VertexCounts[2] == 0)
        {
            Plan[1].Anchors.insert(Plan[1].Anchors.end(), Plan[2].Anchors.begin(), Plan[2].Anchors.end());
            Plan[2] = {};
        }
        return Plan;
    }
    case EGunBuild::Rifle:
    case EGunBuild::Sniper:
    {
        const bool bSniper = BuildOf(Kind) == EGunBuild::Sniper;
        // A sniper's body stops at 0.4 of the height, which leaves the rest to the scope; a
        // rifle's sight block goes right up to Z1.
        const double Top = bSniper ? 0.4 * Z1 : Z1;
        const FBox Stock = Box(X0, At(0.2), 0.75 * W, 0.45 * Z0, 0.3 * Top);
        const FBox Receiver = Box(At(0.2), At(0.5), W, 0.2 * Z0, 0.55 * Top);
        const FBox Handguard = Box(At(0.5), At(0.74), 0.8 * W, 0.12 * Z0, 0.45 * Top);
        Plan[0].Anchors = {Receiver, Stock, Box(At(0.08), At(0.2), 0.6 * W, 0.62 * Z0, 0.45 * Z0)};
        Plan[1].Anchors = {Handguard, Box(At(0.74), At(0.78), 0.5 * W, 0.05 * Z0, 0.3 * Top)};
        Plan[1].Tube = FTube{At(0.5), X1, 0.0, 0.15 * Top, 0.32 * W};
        Plan[2].Anchors = {Box(At(0.26), At(0.46), 0.4 * W, 0.55 * Top, Top), Box(At(0.76), At(0.78), 0.15 * W, 0.3 * Top, 0.85 * Top)};
        Plan[3].Anchors = {Box(At(0.38), At(0.46), 0.5 * W, Z0, 0.2 * Z0), Box(At(0.27), At(0.33), 0.6 * W, 0.7 * Z0, 0.2 * Z0)};
        if (bSniper)
        {
            // The scope gives the top, the bolt handle the wide side.
            const double Radius = 0.3 * (Z1 - Top);
            Plan[2].Tube = FTube{At(0.24), At(0.48), 0.0, Z1 - Radius, Radius};
            Plan[2].Anchors.push_back({{At(0.4), 0.0, 0.25 * Top}, {At(0.42), Shape.Max.Y, 0.45 * Top}});
            // The lens is a site without anchors, 0.01 in front of the scope and facing along x.
            // It is filled with flat pieces alone.
            Plan[6].Site = {{At(0.48) + 0.01, 0.0, Z1 - Radius}, {1.0, 0.0, 0.0}, 0.8 * Radius};
        }
        for (int32_t Section = 0; Section < 4; ++Section)
            Plan[static_cast<size_t>(Section)].Site = SideSite(Plan[static_cast<size_t>(Section)].Anchors.front(), Shape);
        return Plan;
    }
    }
    return Plan;
}

// Appends to one section of the tables, keeping its indices local.
class FSectionWriter
{
public:
    // Opens the section's row at the current end of the shared arrays; the destructor closes it by
    // taking the counts. Writers must therefore not overlap, and one must be gone before the next
    // section starts.
    FSectionWriter(FZvkStoredWeaponTables& InTables, int32_t InSection) : Tables(InTables), Section(InSection)
    {
        FZvkStoredSectionRow& Row = Tables.Sections[static_cast<size_t>(Section)];
        Row.Section = Section;
        Row.FirstVertex = static_cast<int32_t>(Tables.Positions.size() / 3);
        Row.FirstIndex = static_cast<int32_t>(Tables.Indices.size());
    }

    ~FSectionWriter()
    {
        FZvkStoredSectionRow& Row = Tables.Sections[static_cast<size_t>(Section)];
        Row.VertexCount = static_cast<int32_t>(Tables.Positions.size() / 3) - Row.FirstVertex;
        Row.IndexCount = static_cast<int32_t>(Tables.Indices.size()) - Row.FirstIndex;
    }

    // The returned index counts from the section's first vertex, not from the start of the shared
    // array. It is later stored in 16 bits, which is ample for the largest section of 2086
    // vertices.
    int32_t Vertex(const Vector3& P, const Vector3& N)
    {
        const int32_t Local = static_cast<int32_t>(Tables.Positions.size() / 3) - Tables.Sections[static_cast<size_t>(Section)].FirstVertex;
        const Vector3 Unit = ZvkMeshNormalize(N);
        Tables.Positions.insert(Tables.Positions.end(), {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z)});
        Tables.Normals.insert(Tables.Normals.end(), {static_cast<float>(Unit.X), static_cast<float>(Unit.Y), static_cast<float>(Unit.Z)});
        return Local;
    }

    // Wound like every triangle of the kit: the index order turns against
    // the surface normal.
    void Triangle(int32_t A, int32_t B, int32_t C, const Vector3& N)
    {
        // Corners are read back as stored, so the winding is judged on the rounded
        // single-precision positions that will be drawn.
        const Vector3 PA = Position(A);
        if (hv::Dot(hv::Cross(Position(B) - PA, Position(C) - PA), N) > 0.0)
            std::swap(B, C);
        Tables.Indices.insert(Tables.Indices.end(), {static_cast<uint16_t>(A), static_cast<uint16_t>(B), static_cast<uint16_t>(C)});
    }

    // A flat polygon fanned from its first corner: N corners, N - 2 triangles.
    void Polygon(const std::vector<Vector3>& Corners, const Vector3& N)
    {
        std::vector<int32_t> Made;
        for (const Vector3& Corner : Corners)
            Made.push_back(Vertex(Corner, N));
        for (size_t Corner = 1; Corner + 1 < Made.size(); ++Corner)
            Triangle(Made[0], Made[Corner], Made[Corner + 1], N);
    }

    // Hard-edged: 24 vertices, 12 triangles.
    void Box(const FBox& B)
    {
        const Vector3 Lo = B.Min, Hi = B.Max;
        Polygon({{Lo.X, Lo.Y, Lo.Z}, {Lo.X, Hi.Y, Lo.Z}, {Lo.X, Hi.Y, Hi.Z}, {Lo.X, Lo.Y, Hi.Z}}, {-1, 0, 0});
        Polygon({{Hi.X, Lo.Y, Lo.Z}, {Hi.X, Hi.Y, Lo.Z}, {Hi.X, Hi.Y, Hi.Z}, {Hi.X, Lo.Y, Hi.Z}}, {1, 0, 0});
        Polygon({{Lo.X, Lo.Y, Lo.Z}, {Hi.X, Lo.Y, Lo.Z}, {Hi.X, Lo.Y, Hi.Z}, {Lo.X, Lo.Y, Hi.Z}}, {0, -1, 0});
        Polygon({{Lo.X, Hi.Y, Lo.Z}, {Hi.X, Hi.Y, Lo.Z}, {Hi.X, Hi.Y, Hi.Z}, {Lo.X, Hi.Y, Hi.Z}}, {0, 1, 0});
        Polygon({{Lo.X, Lo.Y, Lo.Z}, {Hi.X, Lo.Y, Lo.Z}, {Hi.X, Hi.Y, Lo.Z}, {Lo.X, Hi.Y, Lo.Z}}, {0, 0, -1});
        Polygon({{Lo.X, Lo.Y, Hi.Z}, {Hi.X, Lo.Y, Hi.Z}, {Hi.X, Hi.Y, Hi.Z}, {Lo.X, Hi.Y, Hi.Z}}, {0, 0, 1});
    }

    // Smooth sides of eight faces over Stations rings, and flat caps:
    // 8 Stations + 18 vertices, 16 Stations triangles.
    void Tube(const FTube& T, int32_t Stations)
    {
        auto Radial = [](int32_t K) {
            const double Angle = 2.0 * std::numbers::pi * K / 8.0;
            return Vector3{0.0, std::cos(Angle), std::sin(Angle)};
        };
        std::vector<int32_t> Rings;
        for (int32_t Station = 0; Station < Stations; ++Station)
        {
            const double X = T.X0 + (T.X1 - T.X0) * Station / (Stations - 1);
            for (int32_t K = 0; K < 8; ++K)
                Rings.push_back(Vertex({X, T.Y + T.Radius * Radial(K).Y, T.Z + T.Radius * Radial(K).Z}, Radial(K)));
        }
        for (int32_t Station = 0; Station + 1 < Stations; ++Station)
            for (int32_t K = 0; K < 8; ++K)
            {
                const int32_t A = Rings[static_cast<size_t>(Station * 8 + K)], B = Rings[static_cast<size_t>(Station * 8 + (K + 1) % 8)];
                const int32_t C = Rings[static_cast<size_t>((Station + 1) * 8 + (K + 1) % 8)], D = Rings[static_cast<size_t>((Station + 1) * 8 + K)];
                // The sum points out through the middle of the face. For K = 7 the next angle is a
                // full turn, which is the first point again.
                const Vector3 Out = Radial(K) + Radial(K + 1);
                Triangle(A, B, C, Out);
                Triangle(A, C, D, Out);
            }
        for (const double Side : {-1.0, 1.0})
        {
            const Vector3 N{Side, 0.0, 0.0};
            const double X = Side < 0.0 ? T.X0 : T.X1;
            const int32_t Centre = Vertex({X, T.Y, T.Z}, N);
            std::vector<int32_t> Rim;
            for (int32_t K = 0; K < 8; ++K)
                Rim.push_back(Vertex({X, T.Y + T.Radius * Radial(K).Y, T.Z + T.Radius * Radial(K).Z}, N));
            for (int32_t K = 0; K < 8; ++K)
                Triangle(Centre, Rim[static_cast<size_t>(K)], Rim[static_cast<size_t>((K + 1) % 8)], N);
        }
    }

    // Points round the site, in its plane.
    std::vector<Vector3> Round(const FSite& Site, const Vector3& Centre, double Radius, int32_t Corners, float Turn)
    {
        // Picks an axis that lies in the plane for the two directions in use, x and y. The cross
        // product then gives the second axis at unit length.
        const Vector3 U = std::abs(Site.Normal.X) > 0.5 ? Vector3{0.0, 1.0, 0.0} : Vector3{1.0, 0.0, 0.0};
        const Vector3 V = hv::Cross(Site.Normal, U);
        std::vector<Vector3> Points;
        for (int32_t K = 0; K < Corners; ++K)
        {
            const double Angle = Turn + 2.0 * std::numbers::pi * K / Corners;
            Points.push_back(Centre + U * (Radius * std::cos(Angle)) + V * (Radius * std::sin(Angle)));
        }
        return Points;
    }

    // A closed fan: a centre and Rim points, Rim triangles.
    void Fan(const FSite& Site, const Vector3& Centre, double Radius, int32_t RimPoints)
    {
        const int32_t Middle = Vertex(Centre, Site.Normal);
        std::vector<int32_t> Rim;
        for (const Vector3& Point : Round(Site, Centre, Radius, RimPoints, 0.0f))
            Rim.push_back(Vertex(Point, Site.Normal));
        for (size_t K = 0; K < Rim.size(); ++K)
            Triangle(Middle, Rim[K], Rim[(K + 1) % Rim.size()], Site.Normal);
    }

private:
    Vector3 Position(int32_t Local) const
    {
        // Turns a section index into a place in the shared array of three floats per vertex.
        const size_t At = 3 * static_cast<size_t>(Tables.Sections[static_cast<size_t>(Section)].FirstVertex + Local);
        return {Tables.Positions[At], Tables.Positions[At + 1], Tables.Positions[At + 2]};
    }

    FZvkStoredWeaponTables& Tables;
    int32_t Section;
};

// A small detail box on the surface of one of the section's parts, kept
// inside the kind's extent.
FBox DetailOn(const FBox& On, const FZvkStoredWeaponShape& Shape, FSeededStream& Random)
{
    // The sizes are half-lengths, so a detail can be up to 3.2 long in x. The order of the draws
    // is part of the result: swapping them changes the generated shapes.
    const float SizeX = Random.Range(0.25f, 1.6f), SizeY = Random.Range(0.1f, 0.5f), SizeZ = Random.Range(0.1f, 0.6f);
    const float Along = Random.Range(0.0f, 1.0f), Up = Random.Range(0.15f, 0.85f);
    const double X = On.Min.X + Along * (On.Max.X - On.Min.X);
    const double Z = On.Min.Z + Up * (On.Max.Z - On.Min.Z);
    // The box is centred half its half-width outside the face, so it sinks by 0.5 * SizeY and
    // stands out by 1.5 * SizeY.
    const double Side = Random.Below(2) == 0 ? On.Min.Y - SizeY * 0.5 : On.Max.Y + SizeY * 0.5;
    FBox Detail{{X - SizeX, Side - SizeY, Z - SizeZ}, {X + SizeX, Side + SizeY, Z + SizeZ}};
    for (double Vector3::*Axis : {&Vector3::X, &Vector3::Y, &Vector3::Z})
    {
        // Clamping trims the box at the extent instead of dropping it, because its 24 vertices are
        // already counted on.
        Detail.Min.*Axis = std::clamp(Detail.Min.*Axis, Shape.Min.*Axis, Shape.Max.*Axis);
        Detail.Max.*Axis = std::clamp(Detail.Max.*Axis, Shape.Min.*Axis, Shape.Max.*Axis);
    }
    return Detail;
}

// Fills one section to exactly its counts. Hard-edged boxes and flat quads
// have twice as many vertices as triangles; the smooth tube, the polygon
// and the fan bring the extra triangles a section's counts ask for.
void FillSection(FZvkStoredWeaponTables& Tables, int32_t Section, const FSectionPlan& Plan, const FZvkStoredWeaponShape& Shape, FSeededStream& Random)
{
    int32_t Vertices = Shape.VertexCounts[static_cast<size_t>(Section)];
    int32_t Triangles = Shape.IndexCounts[static_cast<size_t>(Section)] / 3;
    // Returning before a writer exists leaves the row as the caller set it, with zero counts.
    if (Vertices == 0)
        return;
    FSectionWriter Writer(Tables, Section);
    for (const FBox& Anchor : Plan.Anchors)
    {
        Writer.Box(Anchor);
        Vertices -= 24;
        Triangles -= 12;
    }
    // Twice the triangles beyond half the vertices.
    int32_t Extra = 2 * Triangles - Vertices;
    // A tube of S stations uses up 24 * S - 18 of Extra. Dividing Extra + 16 by 24 picks the
    // longest tube that still leaves at least 2 for the polygon, so Extra does not go negative.
    const int32_t Stations = (Extra + 16) / 24;
    if (Stations >= 2)
    {
        FTube Tube{};
        if (Plan.Tube)
            Tube = *Plan.Tube;
        else
        {
            // Without a tube of its own, the section gets one lying along the bottom of its first
            // anchor, thin enough to stay inside that box.
            const FBox& On = Plan.Anchors.front();
            const double Radius = 0.3 * std::min(On.Max.Y - On.Min.Y, On.Max.Z - On.Min.Z);
            Tube = {On.Min.X, On.Max.X, 0.0, On.Min.Z + Radius, Radius};
        }
        Writer.Tube(Tube, Stations);
        Vertices -= 8 * Stations + 18;
        Triangles -= 16 * Stations;
        Extra = 2 * Triangles - Vertices;
    }
    const FSite& Site = Plan.Site;
    if (Extra > 0)
    {
        // A polygon of Extra + 4 corners has Extra + 2 triangles and so takes exactly Extra,
        // leaving two vertices for each triangle. Triangles is not needed after this.
        Writer.Polygon(Writer.Round(Site, Site.Centre, Site.Radius, Extra + 4, 0.3f), Site.Normal);
        Vertices -= Extra + 4;
        Triangles -= Extra + 2;
    }
    auto Near = [&](double Spread) {
        // Shifts the centre at random within the site's plane: the factor for the axis along the
        // normal is zero for both directions in use. The small lift along the normal keeps the
        // pieces off the surface below. The braces fix the order of the three draws.
        return Site.Centre + Vector3{Random.Range(-1.0f, 1.0f) * Spread * std::abs(Site.Normal.Y), Random.Range(-1.0f, 1.0f) * Spread * std::abs(Site.Normal.X),
                                     Random.Range(-1.0f, 1.0f) * Spread} + Site.Normal * 0.005;
    };
    // Boxes and quads take vertices in multiples of four, so a remainder of two needs pieces that
    // add up to ten vertices while keeping the two-to-one ratio.
    if (Vertices % 4 == 2)
    {
        // A three-point fan and two loose triangles: ten vertices, five triangles.
        Writer.Fan(Site, Near(Site.Radius * 0.5), Site.Radius * 0.3, 3);
        for (int32_t Loose = 0; Loose < 2; ++Loose)
            Writer.Polygon(Writer.Round(Site, Near(Site.Radius * 0.5), Site.Radius * 0.2, 3, Random.Range(0.0f, 3.0f)), Site.Normal);
        Vertices -= 10;
    }
    for (; Vertices >= 24 && !Plan.Anchors.empty(); Vertices -= 24)
        Writer.Box(DetailOn(Plan.Anchors[static_cast<size_t>(Random.Below(static_cast<int32_t>(Plan.Anchors.size())))], Shape, Random));
    // Fewer than 24 vertices remain when the section has anchors; a section without them is
    // finished entirely with these quads.
    for (; Vertices >= 4; Vertices -= 4)
        Writer.Polygon(Writer.Round(Site, Near(Site.Radius * 0.6), Site.Radius * 0.15, 4, Random.Range(0.0f, 1.5f)), Site.Normal);
}

// Rods run along one side, 0.15 inside the narrower half-width and held between 0.7 and 2.9: a W
// of 2.8 gives y = -2.65. They start 20 to 45 percent along the gun and span 8 to 25 percent of
// its length.
std::vector<FZvkStoredRod> RodsOf(int32_t Kind, const FZvkStoredWeaponShape& Shape, FSeededStream& Random)
{
    std::vector<FZvkStoredRod> Rods;
    const double W = std::min(-Shape.Min.Y, Shape.Max.Y);
    const float Y = static_cast<float>(-std::clamp(W - 0.15, 0.7, 2.9));
    const float L = static_cast<float>(Shape.Max.X - Shape.Min.X), X0 = static_cast<float>(Shape.Min.X);
    // This fixed rod counts towards RodCount, so a count of 4 leaves three to be drawn at random.
    if (Kind == 4)
        Rods.push_back({7.0f, -2.05f, 0.95f, 24.2f, -2.05f, 0.95f, 0.075f});
    while (static_cast<int32_t>(Rods.size()) < Shape.RodCount)
    {
        const float Start = X0 + L * Random.Range(0.2f, 0.45f);
        const float Z = static_cast<float>(Shape.Max.Z) * Random.Range(-0.3f, 0.4f);
        Rods.push_back({Start, Y, Z, Start + L * Random.Range(0.08f, 0.25f), Y, Z, Random.Range(0.07f, 0.085f)});
    }
    return Rods;
}
}

// A kind out of range gets the shape of the nearest end, whereas the generator below answers it
// with empty tables.
const FZvkStoredWeaponShape& ZvkStoredWeaponShape(int32_t Kind)
{
    return Shapes[static_cast<size_t>(std::clamp(Kind, ZvkFirstStoredWeaponKind, ZvkLastStoredWeaponKind) - ZvkFirstStoredWeaponKind)];
}

// Neighbouring kinds get seeds 7919 apart. Changing either number reshapes the details and rods of
// the stored weapons.
uint64_t ZvkStoredWeaponSeed(int32_t Kind)
{
    return 0x48564757454150ull + static_cast<uint64_t>(Kind) * 7919ull;
}

FZvkStoredWeaponTables ZvkGenerateWeaponTables(int32_t Kind, uint64_t Seed)
{
    FZvkStoredWeaponTables Tables;
    if (Kind < ZvkFirstStoredWeaponKind || Kind > ZvkLastStoredWeaponKind)
        return Tables;
    const FZvkStoredWeaponShape& Shape = ZvkStoredWeaponShape(Kind);
    FSeededStream Random(Seed);
    const std::array<FSectionPlan, ZvkWeaponModelSectionCount> Plan = PlanOf(Kind, Shape);
    for (int32_t Section = 0; Section < ZvkWeaponModelSectionCount; ++Section)
    {
        // Set before filling so that an empty section also has a valid row, with its own number
        // and zero counts.
        Tables.Sections[static_cast<size_t>(Section)] = {Section, static_cast<int32_t>(Tables.Positions.size() / 3), 0, static_cast<int32_t>(Tables.Indices.size()), 0};
        FillSection(Tables, Section, Plan[static_cast<size_t>(Section)], Shape, Random);
    }
    Tables.Rods = RodsOf(Kind, Shape, Random);
    return Tables;
}

const FZvkStoredWeaponTables& ZvkStoredWeaponTables(int32_t Kind)
{
    // The first request generates the tables for all kinds at once; later calls just look one up,
    // and the references stay valid.
    static const std::array<FZvkStoredWeaponTables, StoredKindCount> Made = [] {
        std::array<FZvkStoredWeaponTables, StoredKindCount> All;
        for (int32_t Index = 0; Index < StoredKindCount; ++Index)
            All[static_cast<size_t>(Index)] = ZvkGenerateWeaponTables(ZvkFirstStoredWeaponKind + Index, ZvkStoredWeaponSeed(ZvkFirstStoredWeaponKind + Index));
        return All;
    }();
    return Made[static_cast<size_t>(std::clamp(Kind, ZvkFirstStoredWeaponKind, ZvkLastStoredWeaponKind) - ZvkFirstStoredWeaponKind)];
}

// Appends to whatever the model's sections already hold, which is why the section-local indices
// are moved up by Base.
void ZvkMeshFromTables(FZvkWeaponModel& Model, const FZvkStoredWeaponTables& Tables)
{
    for (const FZvkStoredSectionRow& Row : Tables.Sections)
    {
        // Rows with an unknown section number are skipped; the checks further down stop reads past
        // the end of short arrays.
        if (Row.Section < 0 || Row.Section >= ZvkWeaponModelSectionCount)
            continue;
        FZvkWeaponMeshSection& Section = Model.Sections[static_cast<size_t>(Row.Section)];
        const int32_t Base = static_cast<int32_t>(Section.Vertices.size());
        for (int32_t Vertex = Row.FirstVertex; Vertex < Row.FirstVertex + Row.VertexCount; ++Vertex)
        {
            const size_t At = 3 * static_cast<size_t>(Vertex);
            if (At + 2 >= Tables.Positions.size() || At + 2 >= Tables.Normals.size())
                break;
            const double X = Tables.Positions[At], Y = Tables.Positions[At + 1], Z = Tables.Positions[At + 2];
            Section.Vertices.push_back({X, Y, Z});
            Section.Normals.push_back(ZvkMeshNormalize({Tables.Normals[At], Tables.Normals[At + 1], Tables.Normals[At + 2]}));
            // The texture is projected from the side at one repeat per 10 units, so faces that
            // look along y show it undistorted.
            Section.UV0.push_back({0.1 * X, 0.1 * Z});
        }
        for (int32_t Index = Row.FirstIndex; Index < Row.FirstIndex + Row.IndexCount && static_cast<size_t>(Index) < Tables.Indices.size(); ++Index)
            Section.Triangles.push_back(Base + Tables.Indices[static_cast<size_t>(Index)]);
    }
    // Each stored rod is built twice, mirrored across y = 0, so a RodCount of 4 puts eight on the
    // gun. They join the strip section, whichever section the surrounding parts are in.
    for (const FZvkStoredRod& Rod : Tables.Rods)
        for (const double Mirror : {-1.0, 1.0})
            ZvkMeshFrustum(Model.Sections[ZvkWeaponStripSection], {Rod.X0, Mirror * Rod.Y0, Rod.Z0}, {Rod.X1, Mirror * Rod.Y1, Rod.Z1}, Rod.Radius, Rod.Radius, 6, true);
}
