/*
 * Turns mesh sections into GL vertex arrays and buffers and keeps them while the mesh goes on
 * being asked for. GlMeshSource::Of gathers pointers and revisions, which SectionsOf compares with
 * the cached entry: a new mesh is uploaded, an unchanged one handed back as it is, and a changed
 * one rewritten in place if CanRewrite agrees, or else uploaded afresh. ForgetUnused drops entries
 * not asked for between two calls. Work on the buffers, the destructor's included, needs the GL
 * context current.
 */
#include "Platform/Render/ZvkGlMeshCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace hv
{
namespace
{
// Position, normal, UV0, colour and UV1, interleaved; a skinned vertex
// adds four bone indices and four weights.
constexpr GLsizei FloatsPerVertex = 14;
// 22 floats (88 bytes) against 14 (56 bytes) for a plain vertex. Interleave, HasFlatTriangles and
// the attribute sizes in UploadSection rely on these layouts and must change with them.
constexpr GLsizei FloatsPerSkinnedVertex = FloatsPerVertex + 8;

// Has to pass before a section is uploaded: ComputeNormals and SetBox look up vertices by these
// indices without a check of their own.
bool CheckSection(const ProceduralMeshSection& Section, std::string& OutError)
{
    if (Section.Triangles.size() % 3 != 0)
    {
        OutError = "its index count is not a multiple of three";
        return false;
    }
    for (int32_t Index : Section.Triangles)
        if (Index < 0 || static_cast<size_t>(Index) >= Section.Vertices.size())
        {
            OutError = "an index points past its " + std::to_string(Section.Vertices.size()) + " vertices";
            return false;
        }
    return true;
}

// Area-weighted face normals for a section that brings none of its own.
std::vector<Vector3> ComputeNormals(const ProceduralMeshSection& Section)
{
    std::vector<Vector3> Normals(Section.Vertices.size());
    for (size_t Corner = 0; Corner + 2 < Section.Triangles.size(); Corner += 3)
    {
        const int32_t A = Section.Triangles[Corner], B = Section.Triangles[Corner + 1], C = Section.Triangles[Corner + 2];
        const Vector3 E1 = Section.Vertices[B] - Section.Vertices[A];
        const Vector3 E2 = Section.Vertices[C] - Section.Vertices[A];
        // The cross product of two edges is as long as twice the triangle's area, so larger
        // triangles weigh more in the sum. Corners (0, 0, 0), (1, 0, 0) and (0, 1, 0) give (0, 0,
        // 1); swapping two corners turns it to (0, 0, -1).
        const Vector3 Face{E1.Y * E2.Z - E1.Z * E2.Y, E1.Z * E2.X - E1.X * E2.Z, E1.X * E2.Y - E1.Y * E2.X};
        for (int32_t Vertex : {A, B, C})
            Normals[Vertex] = Normals[Vertex] + Face;
    }
    for (Vector3& Normal : Normals)
    {
        const double Length = Normal.Length();
        // A vertex that no triangle uses, or whose faces cancel out, has a sum of zero and takes
        // straight up instead of a division by zero.
        Normal = Length > 0.0 ? Normal * (1.0 / Length) : Vector3{0, 0, 1};
    }
    return Normals;
}

// Lays vertices out in the order UploadSection's attributes read them. An optional array counts
// when it has exactly one element per vertex; otherwise the whole section takes the fallback:
// worked-out normals, a default UV0, white, (1, 1) for UV1, or no skinning.
std::vector<float> Interleave(const ProceduralMeshSection& Section, const std::vector<SkinInfluence>* Influences)
{
    const std::vector<Vector3> Normals = Section.Normals.size() == Section.Vertices.size() ? Section.Normals : ComputeNormals(Section);
    const bool bUVs = Section.UV0.size() == Section.Vertices.size();
    const bool bColors = Section.VertexColors.size() == Section.Vertices.size();
    const bool bSecond = Section.UV1.size() == Section.Vertices.size();
    std::vector<float> Data;
    const bool bSkinned = Influences && Influences->size() == Section.Vertices.size();
    Data.reserve(Section.Vertices.size() * (bSkinned ? FloatsPerSkinnedVertex : FloatsPerVertex));
    for (size_t Index = 0; Index < Section.Vertices.size(); ++Index)
    {
        const Vector3& P = Section.Vertices[Index];
        const Vector3& N = Normals[Index];
        const Vector2 UV = bUVs ? Section.UV0[Index] : Vector2{};
        const LinearColor Color = bColors ? Section.VertexColors[Index] : LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
        for (double Value : {P.X, P.Y, P.Z, N.X, N.Y, N.Z, UV.X, UV.Y})
            Data.push_back(static_cast<float>(Value));
        for (float Value : {Color.R, Color.G, Color.B, Color.A})
            Data.push_back(Value);
        const Vector2 Second = bSecond ? Section.UV1[Index] : Vector2{1.0, 1.0};
        for (double Value : {Second.X, Second.Y})
            Data.push_back(static_cast<float>(Value));
        if (!bSkinned)
            continue;
        // A bone without weight takes index 0, so that the shader never
        // reads past the palette.
        const SkinInfluence& Influence = (*Influences)[Index];
        for (size_t Slot = 0; Slot < Influence.Bones.size(); ++Slot)
            Data.push_back(Influence.Weights[Slot] > 0.0f ? static_cast<float>(Influence.Bones[Slot]) : 0.0f);
        for (float Weight : Influence.Weights)
            Data.push_back(Weight);
    }
    return Data;
}

// Whether each triangle's corners share a normal, as the buffer holds it
// (NormalOf gives a vertex's as floats), compared exactly: the shader's
// light per vertex is then the one it would work out at every pixel.
template <class NormalOfVertex>
bool HasFlatTriangles(const ProceduralMeshSection& Section, NormalOfVertex&& NormalOf)
{
    for (size_t Corner = 0; Corner + 2 < Section.Triangles.size(); Corner += 3)
    {
        const std::array<float, 3> First = NormalOf(Section.Triangles[Corner]);
        if (First != NormalOf(Section.Triangles[Corner + 1]) || First != NormalOf(Section.Triangles[Corner + 2]))
            return false;
    }
    return true;
}

bool HasFlatTriangles(const ProceduralMeshSection& Section, const std::vector<float>& Vertices)
{
    return HasFlatTriangles(Section, [&](int32_t Vertex) {
        // The normal follows the three floats of the position: vertex 2 has its own at 2 * 14 + 3
        // = 31. The step is that of a plain vertex, so callers rule out skinned sections first.
        const size_t At = static_cast<size_t>(Vertex) * FloatsPerVertex + 3;
        return std::array<float, 3>{Vertices[At], Vertices[At + 1], Vertices[At + 2]};
    });
}

// The box of the vertices the triangles use: a section drawing a few of
// its triangles is only as large as they are.
void SetBox(const ProceduralMeshSection& Section, GlMeshSection& Out)
{
    Out.Centre = {};
    Out.HalfSize = {};
    if (Section.Triangles.empty())
        return;
    Vector3 Low = Section.Vertices[static_cast<size_t>(Section.Triangles.front())];
    Vector3 High = Low;
    for (const int32_t Corner : Section.Triangles)
    {
        const Vector3& P = Section.Vertices[static_cast<size_t>(Corner)];
        Low = {std::min(Low.X, P.X), std::min(Low.Y, P.Y), std::min(Low.Z, P.Z)};
        High = {std::max(High.X, P.X), std::max(High.Y, P.Y), std::max(High.Z, P.Z)};
    }
    // Low (0, 0, 0) and High (4, 2, 0) give the middle (2, 1, 0) and the half sizes (2, 1, 0).
    Out.Centre = (Low + High) * 0.5;
    Out.HalfSize = (High - Low) * 0.5;
}

// Expects a section that CheckSection has passed. The three GL names in the result are freed
// through Release, as GlMeshSection frees nothing itself; the revisions are left for Upload to
// fill in.
GlMeshSection UploadSection(int32_t SectionIndex, const ProceduralMeshSection& Section, const std::vector<SkinInfluence>* Influences)
{
    GlMeshSection Made;
    Made.SectionIndex = SectionIndex;
    Made.IndexCount = static_cast<GLsizei>(Section.Triangles.size());
    Made.VertexCount = static_cast<GLsizei>(Section.Vertices.size());
    Made.bSkinned = Influences && Influences->size() == Section.Vertices.size();
    SetBox(Section, Made);
    const std::vector<float> Vertices = Interleave(Section, Influences);
    const bool bSkinned = Made.bSkinned;
    Made.bFlat = !bSkinned && HasFlatTriangles(Section, Vertices);
    const GLsizei Stride = (bSkinned ? FloatsPerSkinnedVertex : FloatsPerVertex) * sizeof(float);
    glGenVertexArrays(1, &Made.VertexArray);
    glBindVertexArray(Made.VertexArray);
    glGenBuffers(1, &Made.VertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, Made.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(float)), Vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &Made.IndexBuffer);
    // The bound vertex array records this binding, so it must be bound first and unbound before
    // another index buffer is. The GL_ARRAY_BUFFER binding is instead picked up by each
    // glVertexAttribPointer call below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Made.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Section.Triangles.size() * sizeof(int32_t)), Section.Triangles.data(), GL_STATIC_DRAW);
    // Floats per attribute, in Interleave's order. The offsets run 0, 3, 6, 8, 12, 14, 18; the
    // first five sizes add up to 14 and all seven to 22, matching the two strides.
    const GLint Sizes[7] = {3, 3, 2, 4, 2, 4, 4};
    size_t Offset = 0;
    for (GLuint Attribute = 0; Attribute < (bSkinned ? 7u : 5u); ++Attribute)
    {
        glEnableVertexAttribArray(Attribute);
        glVertexAttribPointer(Attribute, Sizes[Attribute], GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(Offset * sizeof(float)));
        Offset += static_cast<size_t>(Sizes[Attribute]);
    }
    glBindVertexArray(0);
    return Made;
}
}

GlMeshCache::~GlMeshCache()
{
    for (auto& [Key, Old] : Meshes)
        Release(Old);
}

// Empties the list as well, so that a second call on the same entry does nothing.
void GlMeshCache::Release(Entry& Old)
{
    for (GlMeshSection& Section : Old.Sections)
    {
        glDeleteVertexArrays(1, &Section.VertexArray);
        glDeleteBuffers(1, &Section.VertexBuffer);
        glDeleteBuffers(1, &Section.IndexBuffer);
    }
    Old.Sections.clear();
}

// Holds pointers into the component, not copies, so use the source before the sections change or
// go away. Of the three sources this one alone has separate layout and triangle revisions, which
// is what lets its mesh be rewritten in place.
GlMeshSource GlMeshSource::Of(const ProceduralMeshComponent& Mesh)
{
    GlMeshSource Source{&Mesh, Mesh.GetMeshRevision(), Mesh.GetLayoutRevision(), Mesh.GetName(), {}, {}, {}, {}};
    for (int32_t Index = 0; Index < Mesh.GetNumSections(); ++Index)
    {
        Source.Sections.push_back(Mesh.GetSection(Index));
        Source.SectionRevisions.push_back(Mesh.GetSectionRevision(Index));
        Source.SectionTriangleRevisions.push_back(Mesh.GetSectionTriangleRevision(Index));
    }
    return Source;
}

// The mesh revision doubles as the layout revision, so a changed mesh fails CanRewrite and is
// uploaded afresh. Influences stays in step with Sections for InfluencesOf.
GlMeshSource GlMeshSource::Of(const SkeletalMesh& Mesh)
{
    GlMeshSource Source{&Mesh, Mesh.GetMeshRevision(), Mesh.GetMeshRevision(), Mesh.GetPath(), {}, {}, {}, {}};
    for (const SkeletalMeshSection& Section : Mesh.GetSections())
    {
        Source.Sections.push_back(&Section.Surface);
        Source.SectionRevisions.push_back(Mesh.GetMeshRevision());
        Source.Influences.push_back(&Section.Influences);
    }
    return Source;
}

// A new revision means a full upload here too. Influences stays empty, so InfluencesOf gives null
// and the vertices take the plain layout.
GlMeshSource GlMeshSource::Of(const StaticMesh& Mesh)
{
    GlMeshSource Source{&Mesh, Mesh.GetMeshRevision(), Mesh.GetMeshRevision(), Mesh.GetPath(), {}, {}, {}, {}};
    for (const ProceduralMeshSection& Section : Mesh.GetSections())
    {
        Source.Sections.push_back(&Section);
        Source.SectionRevisions.push_back(Mesh.GetMeshRevision());
    }
    return Source;
}

// Builds an entry from nothing, for new and changed meshes alike. Sections without triangles are
// passed over silently.
void GlMeshCache::Upload(const GlMeshSource& Mesh, Entry& Into)
{
    Release(Into);
    Into.Revision = Mesh.Revision;
    Into.LayoutRevision = Mesh.LayoutRevision;
    for (int32_t Index = 0; Index < static_cast<int32_t>(Mesh.Sections.size()); ++Index)
    {
        const ProceduralMeshSection& Section = *Mesh.Sections[static_cast<size_t>(Index)];
        if (Section.Triangles.empty())
            continue;
        std::string Error;
        if (!CheckSection(Section, Error))
        {
            Problems.push_back("Section " + std::to_string(Index) + " of the mesh " + Mesh.Name + " is not drawn: " + Error + ".");
            continue;
        }
        // The list may be shorter than the mesh's, so each section keeps its index: if the second
        // of three is empty, the list holds SectionIndex 0 and 2.
        Into.Sections.push_back(UploadSection(Index, Section, Mesh.InfluencesOf(Index)));
        Into.Sections.back().Revision = Mesh.SectionRevisions[static_cast<size_t>(Index)];
        Into.Sections.back().TriangleRevision = Mesh.TriangleRevisionOf(static_cast<size_t>(Index));
        ++SectionUploads;
    }
}

// Call it only once CanRewrite has agreed, as it looks up sections and writes vertices without
// checking sizes. Revisions are compared per section, so untouched ones keep their buffers as they
// are.
void GlMeshCache::Rewrite(const GlMeshSource& Mesh, Entry& Into)
{
    Into.Revision = Mesh.Revision;
    for (GlMeshSection& Cached : Into.Sections)
    {
        const size_t Index = static_cast<size_t>(Cached.SectionIndex);
        const ProceduralMeshSection& Section = *Mesh.Sections[Index];
        const bool bVertices = Cached.Revision != Mesh.SectionRevisions[Index];
        const bool bTriangles = Cached.TriangleRevision != Mesh.TriangleRevisionOf(Index);
        if (bVertices)
        {
            const std::vector<float> Vertices = Interleave(Section, Mesh.InfluencesOf(static_cast<int32_t>(Index)));
            Cached.bFlat = !Cached.bSkinned && HasFlatTriangles(Section, Vertices);
            glBindBuffer(GL_ARRAY_BUFFER, Cached.VertexBuffer);
            // Fills the storage the buffer already has, which relies on the vertex count being the
            // same as at upload.
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(Vertices.size() * sizeof(float)), Vertices.data());
            Cached.Revision = Mesh.SectionRevisions[Index];
        }
        if (bTriangles)
        {
            // The vertex array holds the index buffer's binding.
            glBindVertexArray(Cached.VertexArray);
            // Gives the buffer new storage, so the number of indices may differ from before.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Section.Triangles.size() * sizeof(int32_t)),
                         Section.Triangles.data(), GL_STATIC_DRAW);
            glBindVertexArray(0);
            Cached.IndexCount = static_cast<GLsizei>(Section.Triangles.size());
            Cached.TriangleRevision = Mesh.TriangleRevisionOf(Index);
            // The buffer keeps the normals it was given; normals worked out
            // from the old triangles are taken as curved.
            const bool bOwnNormals = Section.Normals.size() == Section.Vertices.size();
            // With new vertices, bFlat was already settled above against these same triangles.
            if (!bVertices)
                Cached.bFlat = !Cached.bSkinned && bOwnNormals && HasFlatTriangles(Section, [&](int32_t Vertex) {
                    const Vector3& Normal = Section.Normals[static_cast<size_t>(Vertex)];
                    return std::array<float, 3>{static_cast<float>(Normal.X), static_cast<float>(Normal.Y), static_cast<float>(Normal.Z)};
                });
        }
        if (bVertices || bTriangles)
        {
            SetBox(Section, Cached);
            ++SectionRewrites;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool GlMeshCache::CanRewrite(const GlMeshSource& Mesh, const Entry& Cached)
{
    if (Cached.LayoutRevision != Mesh.LayoutRevision || Mesh.SectionRevisions.size() != Mesh.Sections.size())
        return false;
    // The layout revision says the counts stayed; checked all the same, as
    // writing past a buffer's end would be no small fault.
    for (const GlMeshSection& Section : Cached.Sections)
    {
        const size_t Index = static_cast<size_t>(Section.SectionIndex);
        // The index count has to match only while the triangle revision is unchanged, since
        // Rewrite then leaves the index buffer alone: 36 cached indices against 30 are refused,
        // but pass with a new triangle revision. An emptied section is refused so that Upload
        // drops it.
        if (Index >= Mesh.Sections.size() || Mesh.Sections[Index]->Vertices.size() != static_cast<size_t>(Section.VertexCount) ||
            Mesh.Sections[Index]->Triangles.empty() ||
            (Section.TriangleRevision == Mesh.TriangleRevisionOf(Index) &&
             Mesh.Sections[Index]->Triangles.size() != static_cast<size_t>(Section.IndexCount)))
            return false;
    }
    return true;
}

// The returned list belongs to the cache: it lasts until ForgetUnused erases the mesh, and its
// elements until a new upload replaces them.
const std::vector<GlMeshSection>& GlMeshCache::SectionsOf(const GlMeshSource& Mesh)
{
    const auto Found = Meshes.find(Mesh.Key);
    // Inserting into a std::map leaves iterators valid, so Found still equals end() in the test
    // below for a new mesh.
    Entry& Cached = Found != Meshes.end() ? Found->second : Meshes[Mesh.Key];
    if (Found == Meshes.end())
        Upload(Mesh, Cached);
    else if (Cached.Revision != Mesh.Revision)
    {
        if (CanRewrite(Mesh, Cached))
            Rewrite(Mesh, Cached);
        else
            Upload(Mesh, Cached);
    }
    Cached.bUsed = true;
    return Cached.Sections;
}

// Reading the mark also clears it: a mesh asked for since the last call survives this one, and
// goes at the next unless asked for again.
void GlMeshCache::ForgetUnused()
{
    for (auto Each = Meshes.begin(); Each != Meshes.end();)
    {
        if (std::exchange(Each->second.bUsed, false))
        {
            ++Each;
            continue;
        }
        // Must come before erase, since destroying an Entry frees none of its GL objects.
        Release(Each->second);
        Each = Meshes.erase(Each);
    }
}
}
