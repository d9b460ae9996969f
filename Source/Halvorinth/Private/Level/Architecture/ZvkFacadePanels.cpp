/*
 * Covers wall faces with bevelled panels, some of them carrying a slanted light bar. Enumerating
 * proposes one candidate per grid cell, ordering spreads the candidates over the map, checking
 * tests one against the face outline and the collision world, and adding appends its geometry. A
 * candidate carries the index of its face, so the face list must keep its order between the steps.
 * Shapes are laid out in map units and converted to engine space as they are stored.
 */
#include "Game/Level/Architecture/ZvkFacadePanels.h"

#include "Game/Level/Architecture/ZvkCityMeshBuilder.h"
#include "Game/Level/Architecture/ZvkCityProbe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace
{
constexpr size_t MostCandidates = 24000;
// 96 columns by 96 rows, the largest grid ZvkSetFacadeCells gives a face.
constexpr int32_t MostCellIndex = 9216;
constexpr double PanelMargin = 12.0;
constexpr double WidestPanel = 720.0;
constexpr double TallestPanel = 274.0;
constexpr double NarrowestPanel = 76.0;
constexpr double LowestPanel = 52.0;
constexpr double BucketSize = 1024.0;
constexpr double EdgeClearance = 4.0;
constexpr double FloorProbeOut = 36.0;
constexpr double FloorProbeDrop = 640.0;
constexpr double FloorNormalZ = 0.5;
constexpr double WallProbeOut = 6.0;
constexpr double WallProbeIn = 4.0;
constexpr double WallNormalAgreement = 0.97;
constexpr double WallHitTolerance = 0.25;
// Distances off the wall grow from the panel's base (0.1) through its front (1.65) and the
// chamfers (1.67 to 1.91) to the bar (1.98), so that the front, the chamfers and the bar do not
// share a plane.
constexpr double BaseHeight = 0.1;
constexpr double FaceHeight = 1.65;
constexpr double FaceInset = 2.6;
constexpr double ChamferLow = 1.67;
constexpr double ChamferHigh = 1.91;
constexpr double ChamferWidth = 2.0;
constexpr double BarHeight = 1.98;
constexpr double NarrowPanelForAccent = 380.0;
constexpr double AccentMargin = 12.0;
constexpr double ShortestAccent = 25.0;
constexpr size_t MostLampCandidates = 1536;
constexpr double TextureUnit = 64.0;

enum : size_t
{
    // Positions in Into.Sections; all three must exist before a panel is added.
    Panels = 0,
    Chamfers = 1,
    BarFaces = 2,
};

// A point of the panel: along the face, up the face, off the wall.
struct FFacePoint
{
    double U = 0.0;
    double V = 0.0;
    double T = 0.0;
};

bool IsInside(const FZvkFacadeFace& Face, double U, double V)
{
    for (size_t Index = 0; Index < Face.Corners.size(); ++Index)
    {
        const FZvkFacadeCorner& P = Face.Corners[Index];
        const FZvkFacadeCorner& Next = Face.Corners[(Index + 1) % Face.Corners.size()];
        // The cross product is the distance from the edge times the edge's length, so the test
        // below needs no division. For an edge from (0,0) to (100,0), a point at V = 3 gives 300
        // against 400 and fails, and V = 4 passes. Orientation makes the inside positive for
        // clockwise corners too. The point must pass every edge, which suits convex outlines.
        const double Side = Face.Orientation * ((V - P.V) * (Next.U - P.U) - (U - P.U) * (Next.V - P.V));
        if (!(Side >= EdgeClearance * std::hypot(Next.U - P.U, Next.V - P.V)))
            return false;
    }
    return true;
}

// A polygon fanned from its first corner, its triangles wound so that in
// engine space (b - a) x (c - a) points against the normal; the normal is
// turned to face away from the wall.
void AddPolygon(hv::ProceduralMeshSection& Section, const FZvkFacadeFace& Face, const std::vector<FFacePoint>& Points, float WorldScale,
                FZvkCityArchitectureGeometry& Into)
{
    std::vector<hv::Vector3> Map;
    for (const FFacePoint& Point : Points)
        Map.push_back(Face.At(Point.U, Point.V, Point.T));
    // Needs at least three points, the first three not on one line, because they alone give the
    // normal.
    hv::Vector3 Normal = ZvkCityNormal(hv::Cross(Map[1] - Map[0], Map[2] - Map[0]));
    if (hv::Dot(Normal, Face.Normal) < 0.0)
        Normal = -Normal;
    const hv::Vector3 EngineNormal = ZvkCityEngineDirection(Normal);
    const hv::Vector3 EngineTangent = ZvkCityEngineDirection(ZvkCityNormal(Map[1] - Map[0]));
    const int32_t First = static_cast<int32_t>(Section.Vertices.size());
    for (const hv::Vector3& Corner : Map)
    {
        Section.Vertices.push_back(ZvkCityEnginePoint(Corner, WorldScale));
        Section.Normals.push_back(EngineNormal);
        // The second coordinate uses absolute map height, so the texture lines up between panels
        // at equal heights, while the first restarts at each polygon's first corner.
        Section.UV0.push_back({(Corner - Map[0]).Length() / TextureUnit, Corner.Z / TextureUnit});
        Section.Tangents.push_back(EngineTangent);
    }
    for (int32_t Corner = 1; Corner + 1 < static_cast<int32_t>(Map.size()); ++Corner)
    {
        const hv::Vector3& A = Section.Vertices[static_cast<size_t>(First)];
        const hv::Vector3& B = Section.Vertices[static_cast<size_t>(First + Corner)];
        const hv::Vector3& C = Section.Vertices[static_cast<size_t>(First + Corner + 1)];
        // Mirroring Y reverses the turn of a triangle, so the winding is measured on the converted
        // vertices and not on the map points.
        const bool bAgainst = hv::Dot(hv::Cross(B - A, C - A), EngineNormal) < 0.0;
        Section.Triangles.push_back(First);
        Section.Triangles.push_back(First + (bAgainst ? Corner : Corner + 1));
        Section.Triangles.push_back(First + (bAgainst ? Corner + 1 : Corner));
    }
    Into.Triangles += static_cast<int32_t>(Map.size()) - 2;
}

double Toward(double Coordinate, double By)
{
    // Expects a coordinate further from zero than By. The smallest enumerated panel has a
    // half-height of 26 and a bevel of 3, so its offsets are at least 23 against an inset of 2.6.
    return Coordinate > 0.0 ? Coordinate - By : Coordinate + By;
}

bool HasAccent(const FZvkPanelCandidate& Candidate)
{
    // Narrow panels are chosen by position, so the same place gives the same answer. A centre at
    // (256, 768) gives 2 ^ 6 = 4, whose low two bits are zero, and gets a bar; (256, 640) gives 2
    // ^ 5 = 7 and does not.
    if (Candidate.Width < NarrowPanelForAccent)
        return ((ZvkCityRound(Candidate.Centre.X / 128.0) ^ ZvkCityRound(Candidate.Centre.Y / 128.0)) & 3) == 0;
    return Candidate.Column % 2 == 0;
}

void AddLightBar(const FZvkFacadeFace& Face, const FZvkPanelCandidate& Candidate, double Bevel, float WorldScale,
                 FZvkCityArchitectureGeometry& Into)
{
    const double W = Candidate.Width;
    const double F = Candidate.Height * 0.5;
    const double Bottom = Candidate.CentreV - F + Bevel + AccentMargin;
    const double Top = Candidate.CentreV + F - Bevel - AccentMargin;
    // A panel 52 high with a bevel of 3 leaves 52 - 6 - 24 = 22, which is too short for a bar.
    const double Span = Top - Bottom;
    if (!HasAccent(Candidate) || !(Span > ShortestAccent))
        return;
    const double Half = std::clamp(0.0275 * W, 3.5, 5.0);
    const double Middle = Candidate.CentreU + 0.24 * W;
    // Half the lean goes to each side of the middle. With W = 400 and a span of 200 it is min(56,
    // 44) / 2 = 22, so the bar's foot sits 22 to the right and its top 22 to the left.
    const double Lean = std::min(0.14 * W, 0.22 * Span) * 0.5;
    const double X2 = Middle + Lean;
    const double X1 = Middle - Lean;
    AddPolygon(Into.Sections[Chamfers], Face,
               {{X2 - Half - ChamferWidth, Bottom, ChamferLow}, {X2 - Half, Bottom, ChamferHigh}, {X1 - Half, Top, ChamferHigh},
                {X1 - Half - ChamferWidth, Top, ChamferLow}},
               WorldScale, Into);
    AddPolygon(Into.Sections[Chamfers], Face,
               {{X2 + Half, Bottom, ChamferHigh}, {X2 + Half + ChamferWidth, Bottom, ChamferLow}, {X1 + Half + ChamferWidth, Top, ChamferLow},
                {X1 + Half, Top, ChamferHigh}},
               WorldScale, Into);
    AddPolygon(Into.Sections[BarFaces], Face,
               {{X2 - Half, Bottom, BarHeight}, {X2 + Half, Bottom, BarHeight}, {X1 + Half, Top, BarHeight}, {X1 - Half, Top, BarHeight}},
               WorldScale, Into);
    // The cap limits only the lamp list; bars beyond it are still drawn.
    if (Into.LampCandidates.size() < MostLampCandidates)
        Into.LampCandidates.push_back({ZvkCityEnginePoint(Face.At(Middle, Candidate.CentreV, BarHeight), WorldScale),
                                       ZvkCityEngineDirection(Face.Normal), 2.0 * Half * WorldScale, Span * WorldScale});
}
}

std::vector<FZvkPanelCandidate> ZvkEnumeratePanelCandidates(const std::vector<FZvkFacadeFace>& Faces)
{
    std::vector<FZvkPanelCandidate> Candidates;
    // Cells form the outer loop, so each face offers its first cell before any offers a second.
    // When the candidate cap is reached, the later cells of large faces are what is lost.
    for (int32_t Cell = 0; Cell < MostCellIndex; ++Cell)
    {
        bool bOffered = false;
        for (size_t Index = 0; Index < Faces.size(); ++Index)
        {
            const FZvkFacadeFace& Face = Faces[Index];
            if (Face.Columns * Face.Rows <= Cell)
                continue;
            bOffered = true;
            // Cells run along a row first: in a face of three columns, cell 7 is column 1 of row
            // 2.
            const int32_t Column = Cell % Face.Columns;
            const int32_t Row = Cell / Face.Columns;
            // The face's width is shared evenly among its columns: 1300 over three columns gives
            // cells of 433.3 and panels of 421.3.
            const double CellWidth = (Face.UMax - Face.UMin) / Face.Columns;
            const double CellHeight = (Face.VMax - Face.VMin) / Face.Rows;
            const double Width = std::min(CellWidth - PanelMargin, WidestPanel);
            const double Height = std::min(CellHeight - PanelMargin, TallestPanel);
            if (!(Width >= NarrowestPanel && Height >= LowestPanel))
                continue;
            const double U = Face.UMin + (Column + 0.5) * CellWidth;
            const double V = Face.VMin + (Row + 0.5) * CellHeight;
            Candidates.push_back({static_cast<int32_t>(Index), Column, Row, Face.At(U, V, 0.0), Width, Height, U, V});
            if (Candidates.size() >= MostCandidates)
                return Candidates;
        }
        // No face has a cell this high, so none has a higher one.
        if (!bOffered)
            break;
    }
    return Candidates;
}

std::vector<FZvkPanelCandidate> ZvkOrderPanelCandidates(const std::vector<FZvkPanelCandidate>& Candidates)
{
    // Keyed z, x, y so that the map's order is the buckets' order.
    std::map<std::tuple<double, double, double>, std::vector<const FZvkPanelCandidate*>> Buckets;
    // Floor keeps the cubes on either side of zero apart, where truncation would merge them. The
    // buckets hold pointers, so Candidates must stay unchanged until the copies are made.
    for (const FZvkPanelCandidate& Candidate : Candidates)
        Buckets[{std::floor(Candidate.Centre.Z / BucketSize), std::floor(Candidate.Centre.X / BucketSize),
                 std::floor(Candidate.Centre.Y / BucketSize)}]
            .push_back(&Candidate);
    std::vector<FZvkPanelCandidate> Ordered;
    // Each round takes one candidate from each bucket that still has one: buckets a with three and
    // b with one give a1, b1, a2, a3. A prefix of the result is thus spread over the map.
    for (size_t Round = 0; Ordered.size() < Candidates.size(); ++Round)
        for (const auto& [Cell, Bucket] : Buckets)
            if (Round < Bucket.size())
                Ordered.push_back(*Bucket[Round]);
    return Ordered;
}

bool ZvkCheckFacadePanel(const FZvkFacadeFace& Face, const FZvkPanelCandidate& Candidate, const zvk_world& World)
{
    const double E = Candidate.Width * 0.5;
    const double F = Candidate.Height * 0.5;
    // The outline test needs no rays, so it runs before the probes.
    for (const auto& [DU, DV] : std::array<std::pair<double, double>, 4>{{{-E, -F}, {E, -F}, {E, F}, {-E, F}}})
        if (!IsInside(Face, Candidate.CentreU + DU, Candidate.CentreV + DV))
            return false;
    // There must be ground below the panel: a ray starting 36 out from the wall has to land within
    // 640 on a surface sloping at most 60 degrees.
    const hv::Vector3 Above = Candidate.Centre + Face.Normal * FloorProbeOut;
    const FZvkCityProbe Floor = ZvkCityProbe(World, Above, Above - hv::Vector3{0.0, 0.0, FloorProbeDrop});
    if (!Floor.bHit || Floor.Normal.Z < FloorNormalZ)
        return false;
    for (int I = 0; I <= 4; ++I)
        for (int J = 0; J <= 4; ++J)
        {
            const hv::Vector3 P = Face.At(Candidate.CentreU - E + I * Candidate.Width / 4.0, Candidate.CentreV - F + J * Candidate.Height / 4.0, 0.0);
            // Twenty-five rays, the panel's edges included, each run from 6 in front of the wall
            // to 4 behind it. Every one must stop within 0.25 of the face on a surface turned by
            // less than about 14 degrees, so gaps and objects in front rule the panel out.
            const FZvkCityProbe Wall = ZvkCityProbe(World, P + Face.Normal * WallProbeOut, P - Face.Normal * WallProbeIn);
            if (!Wall.bHit || !(hv::Dot(Wall.Normal, Face.Normal) > WallNormalAgreement) || (Wall.End - P).Length() > WallHitTolerance)
                return false;
        }
    return true;
}

void ZvkAddFacadePanel(const FZvkFacadeFace& Face, const FZvkPanelCandidate& Candidate, float WorldScale, FZvkCityArchitectureGeometry& Into)
{
    const double E = Candidate.Width * 0.5;
    const double F = Candidate.Height * 0.5;
    const double L = std::clamp(0.035 * std::min(E, F), 3.0, 7.0);
    // The bevel cuts two opposite corners, lower left and upper right, which makes six points.
    // They run counter-clockwise, and Base and Top keep the same order so that the side quads
    // below can pair them by index.
    const std::array<FZvkFacadeCorner, 6> Outline{{{L - E, -F}, {E, -F}, {E, F - L}, {E - L, F}, {-E, F}, {-E, L - F}}};
    std::vector<FFacePoint> Base;
    std::vector<FFacePoint> Top;
    for (const FZvkFacadeCorner& Corner : Outline)
    {
        Base.push_back({Candidate.CentreU + Corner.U, Candidate.CentreV + Corner.V, BaseHeight});
        Top.push_back({Candidate.CentreU + Toward(Corner.U, FaceInset), Candidate.CentreV + Toward(Corner.V, FaceInset), FaceHeight});
    }
    // The front takes 4 triangles and the six sides 12, so a panel adds 16, or 22 with a light
    // bar.
    AddPolygon(Into.Sections[Panels], Face, Top, WorldScale, Into);
    for (size_t Index = 0; Index < Outline.size(); ++Index)
    {
        const size_t Next = (Index + 1) % Outline.size();
        AddPolygon(Into.Sections[Panels], Face, {Base[Index], Base[Next], Top[Next], Top[Index]}, WorldScale, Into);
    }
    AddLightBar(Face, Candidate, L, WorldScale, Into);
}
