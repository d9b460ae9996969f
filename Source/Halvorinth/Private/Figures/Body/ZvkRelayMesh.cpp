/*
 * Turns a table of body parts, each a stack of eight-cornered rings, into the sections of the
 * relay figure's mesh. ZvkBuildRelayMeshParts builds a body shell and an inside-out outline shell
 * for each part, then adds the trim; ZvkBuildRelayMesh derives the bone-local positions and bone
 * weights from the result. The builder is the shared state: ring points, part centres and the
 * current colour have to be set before the steps that read them. ZvkRelayMesh keeps one finished
 * copy.
 */
#include "Game/Figures/Body/ZvkRelayMesh.h"

#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"
#include "Game/Figures/Body/ZvkRelayPrototypeTables.h"
#include "Game/Figures/Body/ZvkRelayTrim.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <cmath>

namespace
{
constexpr double OutlineChamferGrowth = 0.5857864376269049; // 2 - sqrt(2) keeps the outline's bevels parallel
constexpr hv::Color White{255, 255, 255, 255};
constexpr hv::Color HeadColor{255, 0, 0, 255};
constexpr hv::Color SuitColor{0, 0, 0, 255};
// Index into the part list, not a bone number, though the head happens to have 4 for both.
constexpr int HeadPart = 4;

FZvkRelayPart MakePart(const char* Name, uint8_t Bone, std::vector<FZvkRelayRing> Rings)
{
    FZvkRelayPart Part;
    Part.Name = Name;
    Part.Bone = Bone;
    Part.Rings = std::move(Rings);
    return Part;
}

// A foot lies along X instead of standing upright: with AxisA turned to Z, HalfA becomes its half
// height. It is also flat shaded, which keeps its edges hard.
FZvkRelayPart MakeFoot(const char* Name, uint8_t Bone, std::vector<FZvkRelayRing> Rings)
{
    FZvkRelayPart Part = MakePart(Name, Bone, std::move(Rings));
    Part.bSmooth = false;
    Part.AxisA = {0.0, 0.0, 1.0};
    return Part;
}

FZvkRelayPart MirroredPart(const FZvkRelayPart& Left, const char* Name, uint8_t Bone)
{
    FZvkRelayPart Right = Left;
    Right.Name = Name;
    Right.Bone = Bone;
    for (FZvkRelayRing& Ring : Right.Rings)
    {
        // Moving the centres is enough, because a ring is symmetric about its own centre.
        Ring.Center.Y = -Ring.Center.Y;
    }
    return Right;
}

// The order of this list is the part index used everywhere else: 0 to 4 the trunk and head, 5 to
// 10 the left limbs, 11 to 16 the right ones. Part and bone numbers differ for many limbs; the
// left thigh is part 8 on bone 11. Neighbouring parts overlap, the pelvis ending at 8.0 and the
// abdomen starting at 7.4, so no gap opens between them.
std::vector<FZvkRelayPart> BuildPartList()
{
    std::vector<FZvkRelayPart> Parts;
    Parts.reserve(ZvkRelayPartCount);
    Parts.push_back(MakePart("Pelvis", 0, {{{0.1, 0, 0.6}, 2.6, 4.0, 1.1}, {{-0.1, 0, 8.0}, 2.5, 3.7, 1.1}}));
    Parts.push_back(MakePart("Abdomen", 1, {{{0, 0, 7.4}, 2.45, 3.6, 1.05}, {{0.1, 0, 12.2}, 2.75, 4.2, 1.15}}));
    Parts.push_back(MakePart(
        "Chest", 2, {{{0.15, 0, 11.4}, 2.8, 4.3, 1.2}, {{0.15, 0, 17.0}, 3.45, 5.4, 1.5}, {{-0.45, 0, 20.6}, 2.5, 5.0, 1.4}}));
    Parts.push_back(MakePart("Neck", 3, {{{-0.4, 0, 19.8}, 1.55, 1.6, 0.6}, {{-0.2, 0, 23.4}, 1.3, 1.35, 0.5}}));
    Parts.push_back(MakePart("Head", 4,
                             {{{0.2, 0, 21.9}, 1.9, 1.7, 0.8},
                              {{0, 0, 24.4}, 2.9, 2.25, 1.0},
                              {{-0.1, 0, 27.6}, 3.0, 2.3, 1.1},
                              {{-0.3, 0, 29.4}, 2.1, 1.6, 0.8}}));
    // Both foot rings reach down to the same height, -22.4 - 1.6 and -23.35 - 0.65 both giving
    // -24, so the sole is level.
    const FZvkRelayPart Limbs[] = {
        MakePart("UpperArmL", 5,
                 {{{-0.5, -6.0, 20.4}, 1.9, 1.85, 0.8}, {{-0.45, -6.35, 17.2}, 2.05, 2.1, 0.9}, {{-0.7, -6.85, 9.7}, 1.25, 1.2, 0.5}}),
        MakePart("ForearmL", 6,
                 {{{-0.7, -6.85, 10.1}, 1.25, 1.2, 0.5}, {{-0.4, -6.95, 7.2}, 1.45, 1.4, 0.6}, {{-0.25, -7.05, 1.8}, 0.85, 0.9, 0.35}}),
        MakePart("HandL", 7, {{{-0.15, -7.1, 1.7}, 1.1, 0.55, 0.25}, {{0.05, -7.1, -3.5}, 0.85, 0.42, 0.2}}),
        MakePart("ThighL", 11,
                 {{{0.2, -3.0, 5.2}, 2.6, 2.4, 0.9}, {{0.45, -3.15, 0.5}, 2.85, 2.6, 1.1}, {{0.4, -3.3, -8.7}, 1.6, 1.55, 0.6}}),
        MakePart("ShinL", 12,
                 {{{0.4, -3.3, -8.4}, 1.6, 1.5, 0.6}, {{-0.15, -3.35, -13.1}, 1.9, 1.75, 0.75}, {{-0.35, -3.4, -21.6}, 0.95, 0.95, 0.4}}),
        MakeFoot("FootL", 13, {{{-1.9, -3.4, -22.4}, 1.6, 1.2, 0.45}, {{4.7, -3.6, -23.35}, 0.65, 1.3, 0.3}}),
    };
    Parts.insert(Parts.end(), std::begin(Limbs), std::end(Limbs));
    const char* RightNames[] = {"UpperArmR", "ForearmR", "HandR", "ThighR", "ShinR", "FootR"};
    const uint8_t RightBones[] = {8, 9, 10, 14, 15, 16};
    for (int Limb = 0; Limb < 6; ++Limb)
    {
        Parts.push_back(MirroredPart(Limbs[Limb], RightNames[Limb], RightBones[Limb]));
    }
    return Parts;
}

// Projects along the normal's largest axis, one texture repeat per 4 units. A tie between Z and
// another axis avoids the top projection, and a tie between X and Y takes the Y-Z plane. For
// normal (1, 0, 0), offset (2, 4, 8) gives (1, 2).
hv::Vector2 BoxProjectedUV(const hv::Vector3& Offset, const hv::Vector3& Normal)
{
    const double X = std::abs(Normal.X);
    const double Y = std::abs(Normal.Y);
    const double Z = std::abs(Normal.Z);
    if (Z > X && Z > Y)
    {
        return {Offset.X * 0.25, Offset.Y * 0.25};
    }
    if (X < Y)
    {
        return {Offset.X * 0.25, Offset.Z * 0.25};
    }
    return {Offset.Y * 0.25, Offset.Z * 0.25};
}

FZvkRelayMeshSection& SectionOf(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section)
{
    return Builder.Mesh.Sections[static_cast<int>(Section)];
}

// Adds the quads between rings and the two capping fans over corner indices.
void AddTubeTriangles(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int32_t First, int RingCount,
                      const std::vector<hv::Vector3>& FaceNormals, double FaceSign, const hv::Vector3 CapNormals[2])
{
    for (int Ring = 0; Ring + 1 < RingCount; ++Ring)
    {
        for (int Edge = 0; Edge < 8; ++Edge)
        {
            // Vertices lie ring after ring, eight to a ring. On the first ring, edge 7 wraps
            // round: A, B, C and D are First plus 7, 0, 8 and 15.
            const int32_t A = First + Ring * 8 + Edge;
            const int32_t B = First + Ring * 8 + (Edge + 1) % 8;
            const int32_t C = B + 8;
            const int32_t D = A + 8;
            const hv::Vector3 Normal = FaceNormals[Ring * 8 + Edge] * FaceSign;
            ZvkAddRelayTriangle(Builder, Section, A, B, C, Normal);
            ZvkAddRelayTriangle(Builder, Section, A, C, D, Normal);
        }
    }
    // Each end is an octagon cut into six triangles that share its corner 0.
    for (int Cap = 0; Cap < 2; ++Cap)
    {
        const int32_t Base = First + (Cap == 0 ? 0 : (RingCount - 1) * 8);
        for (int Corner = 1; Corner <= 6; ++Corner)
        {
            ZvkAddRelayTriangle(Builder, Section, Base, Base + Corner, Base + Corner + 1, CapNormals[Cap] * FaceSign);
        }
    }
}
}

// Built once; references to the parts stay valid because the list is never changed afterwards.
const std::vector<FZvkRelayPart>& ZvkRelayParts()
{
    static const std::vector<FZvkRelayPart> Parts = BuildPartList();
    return Parts;
}

// Corners run from the +A side towards +B and round, so odd edges are the flat sides and even ones
// the bevels; edge 7, from corner 7 to corner 0, is the +A side. Corner 0 of the chest's first
// ring is (0.15 + 2.8, 4.3 - 1.2, 11.4) = (2.95, 3.1, 11.4).
std::array<hv::Vector3, 8> ZvkRelayRingPoints(const FZvkRelayPart& Part, const FZvkRelayRing& Ring, double Inflation)
{
    const double A = Ring.HalfA + Inflation;
    const double B = Ring.HalfB + Inflation;
    // A bevel lies on the line a + b = A + B - C. Inflation 1 raises that sum by 2 - 0.586 =
    // 1.414, a perpendicular distance of exactly 1, the same as for the flat sides.
    const double C = Ring.Chamfer + Inflation * OutlineChamferGrowth;
    const double Corners[8][2] = {{A, B - C}, {A - C, B}, {C - A, B}, {-A, B - C}, {-A, C - B}, {C - A, -B}, {A - C, -B}, {A, C - B}};
    std::array<hv::Vector3, 8> Points;
    for (int Corner = 0; Corner < 8; ++Corner)
    {
        Points[Corner] = Ring.Center + Part.AxisA * Corners[Corner][0] + Part.AxisB * Corners[Corner][1];
    }
    return Points;
}

// Appends one entry to each per-vertex array, which must stay equally long, and returns the new
// index within its section. Part is a part index; the bone is looked up from it. Body vertices
// take the builder's CurrentColor, so that has to be set first.
int32_t ZvkAddRelayVertex(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, const hv::Vector3& Position,
                          const hv::Vector3& Normal, const hv::Vector3& ShellOffset)
{
    const FZvkRelayPart& Info = ZvkRelayParts()[Part];
    FZvkRelayMeshSection& Out = SectionOf(Builder, Section);
    Out.Positions.push_back(Position);
    Out.UVs.push_back(BoxProjectedUV(Position - Info.Rings.front().Center, Normal));
    Out.Colors.push_back(Section == EZvkRelaySection::Body ? Builder.CurrentColor : White);
    Out.Normals.push_back(Normal);
    Out.ShellOffsets.push_back(ShellOffset);
    Out.VertexBones.push_back(Info.Bone);
    Out.VertexParts.push_back(static_cast<uint8_t>(Part));
    return static_cast<int32_t>(Out.Positions.size()) - 1;
}

// Orders the corners so that their cross product points against Normal, whichever way round they
// come in. For (0,0,0), (1,0,0), (0,1,0) with Normal +Z the cross product is +Z, so the last two
// are swapped. The three vertices must already be in the section, and only the direction of Normal
// matters, not its length.
void ZvkAddRelayTriangle(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int32_t I0, int32_t I1, int32_t I2,
                         const hv::Vector3& Normal)
{
    FZvkRelayMeshSection& Out = SectionOf(Builder, Section);
    const hv::Vector3 Geometric = hv::Cross(Out.Positions[I1] - Out.Positions[I0], Out.Positions[I2] - Out.Positions[I0]);
    const bool bKeep = hv::Dot(Geometric, Normal) < 0.0;
    Out.Indices.insert(Out.Indices.end(), {I0, bKeep ? I1 : I2, bKeep ? I2 : I1});
}

// Builds one part's body and outline shells and records its ring points and centre. RingPoints and
// PartCenters must already have a slot for the part, and its point list must be empty, since
// points are appended and then indexed from 0.
void ZvkBuildRelayPartShell(FZvkRelayMeshBuilder& Builder, int Part)
{
    const FZvkRelayPart& Info = ZvkRelayParts()[Part];
    const int RingCount = static_cast<int>(Info.Rings.size());
    Builder.CurrentColor = Part == HeadPart ? HeadColor : SuitColor;
    const hv::Vector3 Axis = ZvkUnitOrZero(Info.Rings.back().Center - Info.Rings.front().Center);

    std::vector<hv::Vector3>& Points = Builder.RingPoints[Part];
    std::vector<hv::Vector3> ShellOffsets;
    for (int Ring = 0; Ring < RingCount; ++Ring)
    {
        const std::array<hv::Vector3, 8> Body = ZvkRelayRingPoints(Info, Info.Rings[Ring], 0.0);
        const std::array<hv::Vector3, 8> Outline = ZvkRelayRingPoints(Info, Info.Rings[Ring], 1.0);
        // The inflated ring only grows sideways, so the end rings are also pushed one unit along
        // the axis; otherwise the outline would not stand clear of the caps.
        const hv::Vector3 EndPush = Ring == 0 ? -Axis : (Ring == RingCount - 1 ? Axis : hv::Vector3{});
        for (int Corner = 0; Corner < 8; ++Corner)
        {
            Points.push_back(Body[Corner]);
            ShellOffsets.push_back(Outline[Corner] - Body[Corner] + EndPush);
        }
    }
    hv::Vector3 Center;
    for (const hv::Vector3& Point : Points)
    {
        Center = Center + Point;
    }
    Center = Center * (1.0 / static_cast<double>(Points.size()));
    Builder.PartCenters[Part] = Center;

    const hv::Vector3 Across = ZvkUnitOrZero(hv::Cross(Info.AxisA, Info.AxisB));
    // Parts run either way: the pelvis goes up and the upper arm down. This test picks the signs
    // so that cap 0 faces away from the first ring and cap 1 away from the last, in both cases.
    const bool bAlong = hv::Dot(Across, Axis) > 0.0;
    const hv::Vector3 CapNormals[2] = {bAlong ? -Across : Across, bAlong ? Across : -Across};

    const auto Corner = [&](int Ring, int Edge) { return Points[Ring * 8 + Edge % 8]; };
    std::vector<hv::Vector3> FaceNormals;
    std::vector<hv::Vector3> Accumulated(Points.size());
    for (int Ring = 0; Ring + 1 < RingCount; ++Ring)
    {
        for (int Edge = 0; Edge < 8; ++Edge)
        {
            const hv::Vector3 P = Corner(Ring, Edge);
            // Left unnormalised on purpose: the length grows with the size of the face, so larger
            // faces weigh more in the smooth vertex normals.
            hv::Vector3 Normal = hv::Cross(Corner(Ring, Edge + 1) - P, Corner(Ring + 1, Edge) - P);
            const hv::Vector3 QuadCenter = (P + Corner(Ring + 1, Edge + 1)) * 0.5;
            // The part's centre decides which side is outside, because the cross product's sign
            // depends on the part's direction and axes.
            if (hv::Dot(Normal, QuadCenter - Center) < 0.0)
            {
                Normal = -Normal;
            }
            FaceNormals.push_back(Normal);
            for (const int Index : {Ring * 8 + Edge, Ring * 8 + (Edge + 1) % 8, (Ring + 1) * 8 + (Edge + 1) % 8, (Ring + 1) * 8 + Edge})
            {
                // Only side faces add to the corner normals; the caps do not, so smooth rims keep
                // pointing sideways.
                Accumulated[Index] = Accumulated[Index] + Normal;
            }
        }
    }
    for (hv::Vector3& Normal : Accumulated)
    {
        Normal = ZvkUnitOrZero(Normal);
    }

    if (Info.bSmooth)
    {
        // Read before any vertex is added, as the triangles count from it. Each ring point becomes
        // one vertex shared by all faces around it.
        const int32_t First = static_cast<int32_t>(SectionOf(Builder, EZvkRelaySection::Body).Positions.size());
        for (size_t Index = 0; Index < Points.size(); ++Index)
        {
            ZvkAddRelayVertex(Builder, EZvkRelaySection::Body, Part, Points[Index], Accumulated[Index], {});
        }
        AddTubeTriangles(Builder, EZvkRelaySection::Body, First, RingCount, FaceNormals, 1.0, CapNormals);
    }
    else
    {
        for (int Ring = 0; Ring + 1 < RingCount; ++Ring)
        {
            for (int Edge = 0; Edge < 8; ++Edge)
            {
                // For hard edges every quad gets four vertices of its own and every cap eight: a
                // two-ring foot takes 8 * 4 + 2 * 8 = 48 body vertices where a smooth part would
                // take 16.
                const hv::Vector3 Normal = ZvkUnitOrZero(FaceNormals[Ring * 8 + Edge]);
                int32_t Quad[4];
                const hv::Vector3 QuadCorners[4] = {Corner(Ring, Edge), Corner(Ring, Edge + 1), Corner(Ring + 1, Edge + 1),
                                                    Corner(Ring + 1, Edge)};
                for (int Index = 0; Index < 4; ++Index)
                {
                    Quad[Index] = ZvkAddRelayVertex(Builder, EZvkRelaySection::Body, Part, QuadCorners[Index], Normal, {});
                }
                ZvkAddRelayTriangle(Builder, EZvkRelaySection::Body, Quad[0], Quad[1], Quad[2], Normal);
                ZvkAddRelayTriangle(Builder, EZvkRelaySection::Body, Quad[0], Quad[2], Quad[3], Normal);
            }
        }
        for (int Cap = 0; Cap < 2; ++Cap)
        {
            const int Ring = Cap == 0 ? 0 : RingCount - 1;
            const int32_t Base = static_cast<int32_t>(SectionOf(Builder, EZvkRelaySection::Body).Positions.size());
            for (int Edge = 0; Edge < 8; ++Edge)
            {
                ZvkAddRelayVertex(Builder, EZvkRelaySection::Body, Part, Corner(Ring, Edge), CapNormals[Cap], {});
            }
            for (int Fan = 1; Fan <= 6; ++Fan)
            {
                ZvkAddRelayTriangle(Builder, EZvkRelaySection::Body, Base, Base + Fan, Base + Fan + 1, CapNormals[Cap]);
            }
        }
    }

    const int32_t OutlineFirst = static_cast<int32_t>(SectionOf(Builder, EZvkRelaySection::Outline).Positions.size());
    for (size_t Index = 0; Index < Points.size(); ++Index)
    {
        // The outline starts at the body's own positions and keeps its thickness apart in
        // ShellOffsets. Normals and, through the -1 below, triangles face inward. Vertices are
        // shared even for flat-shaded parts, so the shell does not split at hard edges when it is
        // pushed out.
        ZvkAddRelayVertex(Builder, EZvkRelaySection::Outline, Part, Points[Index], -Accumulated[Index], ShellOffsets[Index]);
    }
    AddTubeTriangles(Builder, EZvkRelaySection::Outline, OutlineFirst, RingCount, FaceNormals, -1.0, CapNormals);
}

// Expects a fresh builder: the ring points and centres are reset here, but the mesh sections are
// not and would be appended to.
void ZvkBuildRelayMeshParts(FZvkRelayMeshBuilder& Builder)
{
    Builder.RingPoints.assign(ZvkRelayPartCount, {});
    Builder.PartCenters.assign(ZvkRelayPartCount, {});
    for (int Part = 0; Part < ZvkRelayPartCount; ++Part)
    {
        ZvkBuildRelayPartShell(Builder, Part);
    }
    // Parts 10 and 16 are the left and right foot; reordering the part list means changing these
    // too.
    Builder.Mesh.SolePointsL = Builder.RingPoints[10];
    Builder.Mesh.SolePointsR = Builder.RingPoints[16];
    // Comes last so that every part's ring points and centre are filled in by then.
    ZvkAddRelayTrim(Builder);
}

FZvkRelayMesh ZvkBuildRelayMesh()
{
    FZvkRelayMeshBuilder Builder;
    ZvkBuildRelayMeshParts(Builder);
    for (int Section = 0; Section < 4; ++Section)
    {
        FZvkRelayMeshSection& Out = Builder.Mesh.Sections[Section];
        const size_t Count = Out.Positions.size();
        Out.BoneLocalPositions.resize(Count);
        Out.Influences.resize(Count);
        for (size_t Vertex = 0; Vertex < Count; ++Vertex)
        {
            const uint8_t Bone = Out.VertexBones[Vertex];
            // Only the bone's rest position is taken off, with no rotation. Each vertex then
            // follows that single bone with weight 1, so parts move rigidly.
            Out.BoneLocalPositions[Vertex] = Out.Positions[Vertex] - ZvkRelayBones[Bone].StandardRest;
            Out.Influences[Vertex] = {{Bone, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}};
            // Head points come from the body, trim and visor sections and are relative to the head
            // bone; outline vertices are left out, as they would only repeat body positions.
            if (Section != static_cast<int>(EZvkRelaySection::Outline) && Out.VertexParts[Vertex] == HeadPart)
            {
                Builder.Mesh.HeadPoints.push_back(Out.BoneLocalPositions[Vertex]);
            }
        }
    }
    // Runs after the loop, so it is handed a mesh whose derived arrays are already filled.
    if (ZvkRelayPrototypeEnabled())
        ZvkUseRelayPrototypeTables(Builder.Mesh);
    return Builder.Mesh;
}

// Built on the first call and shared from then on, so the prototype switch is read just once for
// this copy, while ZvkBuildRelayMesh reads it on every call. Code that runs during the build must
// not call this function.
const FZvkRelayMesh& ZvkRelayMesh()
{
    static const FZvkRelayMesh Mesh = ZvkBuildRelayMesh();
    return Mesh;
}
