#pragma once

#include "Platform/Public/World/ZvkAnimation.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

namespace hv
{
// One section's vertex and index buffers.
struct GlMeshSection
{
    int32_t SectionIndex = 0;
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint IndexBuffer = 0;
    GLsizei IndexCount = 0;
    GLsizei VertexCount = 0;
    // Its vertices carry bones and weights for the shader's skinning.
    bool bSkinned = false;
    // Each triangle's three vertices share one normal (never so when
    // skinned): light that depends on the normal alone is the same over it.
    bool bFlat = false;
    // The middle of the section's bounding box and its half sizes, in the
    // mesh's own space.
    Vector3 Centre;
    Vector3 HalfSize;
    // The section data the buffers hold, and its triangles.
    uint64_t Revision = 0;
    uint64_t TriangleRevision = 0;
};

// Where a mesh's sections come from: a procedural mesh component or a
// static mesh asset, which keeps the only copy of the data.
struct GlMeshSource
{
    const void* Key = nullptr;
    uint64_t Revision = 0;
    // While it stays, a changed section keeps its counts and is rewritten
    // in its buffers.
    uint64_t LayoutRevision = 0;
    std::string Name;
    std::vector<const ProceduralMeshSection*> Sections;
    std::vector<uint64_t> SectionRevisions;
    // Per section of a skeletal mesh, its vertices' bones and weights
    // (attributes 5 and 6); empty for meshes drawn as they are.
    std::vector<const std::vector<SkinInfluence>*> Influences;
    // Per section, where only its triangles may change on their own.
    std::vector<uint64_t> SectionTriangleRevisions;

    static GlMeshSource Of(const ProceduralMeshComponent& Mesh);
    static GlMeshSource Of(const StaticMesh& Mesh);
    static GlMeshSource Of(const SkeletalMesh& Mesh);
    const std::vector<SkinInfluence>* InfluencesOf(int32_t Section) const
    {
        return Section >= 0 && static_cast<size_t>(Section) < Influences.size() ? Influences[static_cast<size_t>(Section)] : nullptr;
    }
    uint64_t TriangleRevisionOf(size_t Section) const
    {
        return Section < SectionTriangleRevisions.size() ? SectionTriangleRevisions[Section] : Revision;
    }
};

// GL buffers of meshes, uploaded when a mesh is first drawn and again when
// its sections change; a section updated in place is written into the
// buffers it has.
class GlMeshCache
{
public:
    ~GlMeshCache();

    // The sections that have triangles, visible or not; a section whose
    // indices point past its vertices is left out and noted in GetProblems().
    const std::vector<GlMeshSection>& SectionsOf(const GlMeshSource& Mesh);
    // Drops the buffers of meshes not asked for since the last call.
    void ForgetUnused();
    const std::vector<std::string>& GetProblems() const { return Problems; }
    // Sections given new buffers and sections rewritten in theirs, since the cache was made.
    uint64_t GetSectionUploads() const { return SectionUploads; }
    uint64_t GetSectionRewrites() const { return SectionRewrites; }

private:
    struct Entry
    {
        uint64_t Revision = 0;
        uint64_t LayoutRevision = 0;
        std::vector<GlMeshSection> Sections;
        bool bUsed = true;
    };
    void Upload(const GlMeshSource& Mesh, Entry& Into);
    void Rewrite(const GlMeshSource& Mesh, Entry& Into);
    static bool CanRewrite(const GlMeshSource& Mesh, const Entry& Cached);
    static void Release(Entry& Old);

    std::map<const void*, Entry> Meshes;
    std::vector<std::string> Problems;
    uint64_t SectionUploads = 0;
    uint64_t SectionRewrites = 0;
};
}
