/*
 * Builds effect geometry in plain arrays and hands it to sections of a procedural mesh. Ribbons,
 * discs and rings all come down to AddTriangle, which keeps the vertex arrays equal in length and
 * the indices in step with them. One update runs from Reset through the shapes to
 * ZvkUploadEffectSection, which rewrites a section in place while its shape stays the same.
 */
#include "Game/Weapons/Effects/ZvkEffectMesh.h"

#include "Game/Weapons/Public/ZvkVectorMath.h"

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr int32_t DiscSegments = 16;
}

hv::Vector3 ZvkEffectNormalise(const hv::Vector3& V)
{
    const double Squared = hv::Dot(V, V);
    if (Squared == 1.0)
        return V;
    // 1e-8 is the square of the length limit 1e-4. The zero result avoids a huge or infinite
    // factor below, and callers get a zero normal or width from it.
    if (Squared < 1e-8)
        return {};
    return V * (1.0 / std::sqrt(Squared));
}

bool ZvkIsNearlyZero(const hv::Vector3& V)
{
    // Tests each axis, not the length: (1e-4, 1e-4, 1e-4) passes although it is about 1.7e-4 long.
    return std::abs(V.X) <= 1e-4 && std::abs(V.Y) <= 1e-4 && std::abs(V.Z) <= 1e-4;
}

bool ZvkIsFiniteVector(const hv::Vector3& V)
{
    return ZvkVec::IsFinite(V);
}

void FZvkEffectMesh::Reset()
{
    Vertices.clear();
    Normals.clear();
    UV0.clear();
    Colors.clear();
    Triangles.clear();
}

void FZvkEffectMesh::AddVertex(const hv::Vector3& Position, const hv::Vector3& Normal, const hv::Vector2& Uv, const hv::LinearColor& Colour)
{
    Vertices.push_back(Position);
    Normals.push_back(Normal);
    UV0.push_back(Uv);
    Colors.push_back(Colour);
}

void FZvkEffectMesh::AddTriangle(const hv::Vector3& P1, const hv::Vector3& P2, const hv::Vector3& P3, const hv::LinearColor& C1,
                                 const hv::LinearColor& C2, const hv::LinearColor& C3)
{
    // Read before the vertices are added, as the indices count from here: with 6 vertices present
    // the triangle is 6, 7, 8.
    const int32_t First = static_cast<int32_t>(Vertices.size());
    // The order of the points sets the facing: the origin, +x, +y gives +z. A triangle without
    // area gets a zero normal.
    const hv::Vector3 Normal = ZvkEffectNormalise(hv::Cross(P2 - P1, P3 - P1));
    AddVertex(P1, Normal, {0.5, 0.5}, C1);
    AddVertex(P2, Normal, {0.0, 0.0}, C2);
    AddVertex(P3, Normal, {1.0, 0.0}, C3);
    Triangles.insert(Triangles.end(), {First, First + 1, First + 2});
}

void FZvkEffectMesh::AddRibbon(const hv::Vector3& Start, const hv::Vector3& End, const hv::Vector3& Side, double HalfWidth,
                               const hv::LinearColor& StartColour, const hv::LinearColor& EndColour)
{
    // Side needs no unit length: (0, 3, 0) with HalfWidth 2 gives W = (0, 2, 0), a strip 4 wide. A
    // zero Side collapses the strip to a line.
    const hv::Vector3 W = ZvkEffectNormalise(Side) * HalfWidth;
    AddTriangle(Start - W, Start + W, End + W, StartColour, StartColour, EndColour);
    AddTriangle(Start - W, End + W, End - W, StartColour, EndColour, EndColour);
}

void FZvkEffectMesh::AddDisc(const hv::Vector3& Centre, const hv::Vector3& U, const hv::Vector3& V, double Radius,
                             const hv::LinearColor& CentreColour, const hv::LinearColor& RimColour)
{
    const auto Rim = [&](int32_t Step) {
        // Tied to DiscSegments: 16 steps of Pi / 8 make one full turn, so changing only one of
        // them leaves a gap or an overlap.
        const double A = Step * Pi / 8.0;
        return Centre + (U * std::cos(A) + V * std::sin(A)) * Radius;
    };
    for (int32_t Segment = 0; Segment < DiscSegments; ++Segment)
        AddTriangle(Centre, Rim(Segment), Rim(Segment + 1), CentreColour, RimColour, RimColour);
}

void FZvkEffectMesh::AddRing(const hv::Vector3& Centre, const hv::Vector3& U, const hv::Vector3& V, double Radius, double HalfWidth,
                             const hv::LinearColor& Colour, uint32_t Seed, int32_t Count)
{
    // Also keeps the remainder and the division by Count below from meeting zero.
    if (Count < 1)
        return;
    // Seeds 17 apart give the same ring: 3 and 20 both give 3.
    const double Wobble = static_cast<double>(Seed % 17u);
    const auto Point = [&](int32_t K) {
        // The wobble does not repeat after Count steps, so the last point must take the first
        // one's: with Count 24, K = 24 wraps to 0 and the ring closes.
        const int32_t Wrapped = K % Count;
        const double Angle = 2.0 * Pi * K / Count;
        // The radius stays within 3.5 percent: 96.5 to 103.5 for a Radius of 100.
        return Centre + (U * std::cos(Angle) + V * std::sin(Angle)) * (Radius * (1.0 + 0.035 * std::sin(7.0 * Wrapped + Wobble)));
    };
    for (int32_t K = 0; K < Count; ++K)
    {
        const hv::Vector3 From = Point(K);
        const hv::Vector3 To = Point(K + 1);
        // The side runs from the centre to the segment's middle, so the width lies in the ring's
        // plane.
        AddRibbon(From, To, (From + To) * 0.5 - Centre, HalfWidth, Colour, Colour);
    }
}

bool ZvkPutEffectSection(hv::ProceduralMeshComponent& Mesh, int32_t Index, const hv::ProceduralMeshSection& Section)
{
    const hv::ProceduralMeshSection* Existing = Mesh.GetSection(Index);
    // An array left out of an update would keep the old one's entries.
    const bool bSameShape = Existing && Existing->Vertices.size() == Section.Vertices.size() && Existing->Normals.size() == Section.Normals.size() &&
                            Existing->UV0.size() == Section.UV0.size() && Existing->VertexColors.size() == Section.VertexColors.size() &&
                            Existing->Triangles == Section.Triangles && Existing->UV1 == Section.UV1 && Existing->Tangents == Section.Tangents;
    // The update takes neither triangles, UV1 nor tangents, which is why those are compared by
    // content and the rest by size. If it fails, the section is made anew.
    if (bSameShape && Mesh.UpdateMeshSection(Index, Section.Vertices, Section.Normals, Section.UV0, Section.VertexColors))
        return false;
    Mesh.CreateMeshSection(Index, Section);
    return true;
}

void ZvkUploadEffectSection(hv::ProceduralMeshComponent& Mesh, int32_t Section, const FZvkEffectMesh& Buffers,
                            const std::shared_ptr<hv::MaterialInterface>& Material)
{
    if (Buffers.Vertices.empty())
    {
        // An index past the last section has nothing to hide. An existing one is hidden, not
        // cleared, so a later upload can still find its shape.
        if (Section < Mesh.GetNumSections())
            Mesh.SetMeshSectionVisible(Section, false);
        return;
    }
    hv::ProceduralMeshSection Data;
    Data.Vertices = Buffers.Vertices;
    Data.Normals = Buffers.Normals;
    Data.UV0 = Buffers.UV0;
    Data.VertexColors = Buffers.Colors;
    Data.Triangles = Buffers.Triangles;
    ZvkPutEffectSection(Mesh, Section, Data);
    Mesh.SetMaterial(Section, Material);
    // Needed after an in-place update too, since an earlier empty upload may have hidden the
    // section.
    Mesh.SetMeshSectionVisible(Section, true);
}
