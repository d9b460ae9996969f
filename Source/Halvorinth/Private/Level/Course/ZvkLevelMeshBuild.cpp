/*
 * Turns parsed faces into sections ready for the renderer without touching the level object. Each
 * material group with visible triangles becomes a section with its material path, and while it is
 * copied its shadow-receiving triangles go into a shared surface tree, which is built once all
 * groups are in. Outside the city look, thin tubes are then laid along the edges as one more
 * section. Sections hold world coordinates while the tree keeps map coordinates. The tube and path
 * helpers serve the gates as well.
 */
#include "Game/Level/Public/ZvkLevelMeshBuild.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace
{
// Only Text is lowered, so Prefix must be given in lower case.
bool StartsWithNoCase(const std::string& Text, std::string_view Prefix)
{
    return hv::ZvkLowerAscii(Text).starts_with(Prefix);
}

// The surfaces that count towards the city bounds; the name must already be in lower case.
bool IsCitySurfaceBound(const std::string& Lowered)
{
    return Lowered == "city/floor" || Lowered == "city/ramp" || Lowered == "city/landing" || Lowered == "city/landing_side";
}

// While bValid is false the corners are not read, and the first point becomes both.
void IncludeInBox(hv::Vector3& Min, hv::Vector3& Max, bool& bValid, const hv::Vector3& Point)
{
    if (!bValid)
    {
        Min = Max = Point;
        bValid = true;
        return;
    }
    Min = {std::min(Min.X, Point.X), std::min(Min.Y, Point.Y), std::min(Min.Z, Point.Z)};
    Max = {std::max(Max.X, Point.X), std::max(Max.Y, Point.Y), std::max(Max.Z, Point.Z)};
}

hv::Vector3 Vec(const float V[3])
{
    return {V[0], V[1], V[2]};
}

FZvkTreeVector TreeVec(const float V[3])
{
    return {V[0], V[1], V[2]};
}

// The faces of one group as a section; shadow-receiving triangles go to the tree.
hv::ProceduralMeshSection GroupSection(const zvk_face_mesh& Faces, const zvk_mesh_material& Group, bool bReceivesShadows,
                                       const FZvkGeometryOptions& Options, FZvkSurfaceTree& Tree)
{
    const double Scale = Options.WorldScale;
    hv::ProceduralMeshSection Section;
    // Maps a vertex of the whole mesh to its place in this section, so that shared corners are
    // stored once. Indices 7 8 9 7 9 10 give four vertices and the triangles 0 1 2 and 0 2 3.
    std::unordered_map<int32_t, int32_t> Local;
    const int32_t End = Group.first_index + Group.index_count;
    // Stops at the last whole triangle: of seven indices, the seventh is left out.
    for (int32_t First = Group.first_index; First + 2 < End; First += 3)
    {
        const zvk_mesh_vertex& A = Faces.vertices[Faces.indices[First]];
        // Skipped before the tree is fed, so hidden beam glass is neither drawn nor a shadow
        // surface.
        if (ZvkIsHiddenBeamGlass(Options.BeamBoxes, Group.shader, A.position, Faces.vertices[Faces.indices[First + 1]].position,
                                 Faces.vertices[Faces.indices[First + 2]].position))
            continue;
        // Positions go in unconverted, and the first corner's normal stands for the whole
        // triangle.
        if (bReceivesShadows)
            Tree.AddTriangle({TreeVec(A.position), TreeVec(Faces.vertices[Faces.indices[First + 1]].position),
                              TreeVec(Faces.vertices[Faces.indices[First + 2]].position), TreeVec(A.normal), 0, Faces.indices[First]});
        // Mirroring y turns a triangle over, which leaves a brush face wound
        // as the renderer's front faces are: the side that faces out of the
        // brush is the one drawn where the material is one-sided.
        for (const int32_t At : {First, First + 1, First + 2})
        {
            const int32_t Source = Faces.indices[At];
            auto [Found, bNew] = Local.try_emplace(Source, static_cast<int32_t>(Section.Vertices.size()));
            if (bNew)
            {
                const zvk_mesh_vertex& Vertex = Faces.vertices[Source];
                Section.Vertices.push_back(ZvkMapToWorld(Vertex.position, Scale));
                Section.Normals.push_back(ZvkMapNormalToWorld(Vec(Vertex.normal)));
                Section.UV0.push_back({Vertex.u, Vertex.v});
            }
            Section.Triangles.push_back(Found->second);
        }
    }
    return Section;
}

void AppendEdgeStrip(hv::ProceduralMeshSection& Section, const zvk_mesh_edge& Edge, double Scale)
{
    const hv::Vector3 A = Vec(Edge.start);
    const hv::Vector3 B = Vec(Edge.end);
    const hv::Vector3 D = ZvkUnitOrZero(B - A);
    // The sum of both face normals points away from the edge midway between them.
    const hv::Vector3 N = ZvkUnitOrZero(Vec(Edge.normal_first) + Vec(Edge.normal_second));
    const hv::Vector3 T = ZvkUnitOrZero(hv::Cross(D, N));
    // No strip for an edge without length, for faces whose normals cancel out, or where the edge
    // runs along N, as no cross-section can be formed.
    if (!ZvkHasDirection(D) || !ZvkHasDirection(N) || !ZvkHasDirection(T))
        return;
    // Derives the start of the pattern from the position, so strips differ from each other but
    // stay the same on every build. A start at (100, 0, 0) gives 1.73, whose fraction 0.73 becomes
    // 2920.
    const double U0 = std::fmod(std::abs(0.0173 * A.X + 0.0411 * A.Y + 0.0257 * A.Z), 1.0) * 4000.0;
    const double U1 = U0 + (B - A).Length();
    hv::Vector3 Rings[2][4];
    for (int Ring = 0; Ring < 2; ++Ring)
    {
        // The tube is raised a little along N, so its corners reach 1.95 units above the edge and
        // 1.25 below it.
        const hv::Vector3 C = (Ring == 0 ? A : B) + N * 0.35;
        Rings[Ring][0] = C + N * 1.6;
        Rings[Ring][1] = C + T * 1.6;
        Rings[Ring][2] = C - N * 1.6;
        Rings[Ring][3] = C - T * 1.6;
    }
    ZvkAppendTube(Section, Rings[0], Rings[1], N, U0, U1, Scale);
}
}

// Repeats the flattened name on both sides of a dot: folder F, prefix "MI_" and "gate/start" give
// "F/MI_gate_start.MI_gate_start". Slashes and dots in the name would otherwise split the path in
// the wrong place.
std::string ZvkMaterialInstancePath(const std::string& Folder, const std::string& Prefix, const std::string& Name)
{
    std::string Flat = Name;
    std::replace(Flat.begin(), Flat.end(), '/', '_');
    std::replace(Flat.begin(), Flat.end(), '.', '_');
    return Folder + "/" + Prefix + Flat + "." + Prefix + Flat;
}

// Joins two rings of four corners into an open tube without end caps. Both rings must list their
// corners in the same order, or the sides twist. All eight vertices share one normal, and U
// changes only from ring to ring.
void ZvkAppendTube(hv::ProceduralMeshSection& Section, const hv::Vector3 RingA[4], const hv::Vector3 RingB[4], const hv::Vector3& Normal,
                   double U0, double U1, double Scale)
{
    const int32_t Base = static_cast<int32_t>(Section.Vertices.size());
    for (int Ring = 0; Ring < 2; ++Ring)
        for (int Corner = 0; Corner < 4; ++Corner)
        {
            Section.Vertices.push_back(ZvkMapToWorld(Ring == 0 ? RingA[Corner] : RingB[Corner], Scale));
            Section.Normals.push_back(ZvkMapNormalToWorld(Normal));
            Section.UV0.push_back({Ring == 0 ? U0 : U1, 0.0});
        }
    for (int32_t K = 0; K < 4; ++K)
    {
        const int32_t Next = (K + 1) % 4;
        // Each side is written twice with opposite winding, so the tube shows from inside and
        // outside even with a one-sided material. That makes 48 indices per tube; for K = 3, Next
        // wraps to 0.
        Section.Triangles.insert(Section.Triangles.end(), {Base + K, Base + Next, Base + 4 + Next, Base + K, Base + 4 + Next, Base + 4 + K,
                                                          Base + 4 + Next, Base + Next, Base + K, Base + 4 + K, Base + 4 + Next, Base + K});
    }
}

// Splits a door number off the front of the shader name: "weapon3/wall" returns 3 and leaves
// "wall". Without a slash, or with another prefix, the name is unchanged and no door is returned.
std::optional<int32_t> ZvkTakeWeaponDoor(std::string& Shader)
{
    const size_t Slash = Shader.find('/');
    if (!StartsWithNoCase(Shader, "weapon") || Slash == std::string::npos)
        return std::nullopt;
    // The prefix holds no slash, so Slash is at least 6 and the length cannot wrap. With no
    // digits, as in "weapon/wall", the door is 0.
    const int32_t Door = static_cast<int32_t>(std::strtol(Shader.substr(6, Slash - 6).c_str(), nullptr, 10));
    Shader.erase(0, Slash + 1);
    return Door;
}

FZvkLevelGeometry ZvkBuildLevelGeometry(const zvk_face_mesh& Faces, const FZvkGeometryOptions& Options)
{
    FZvkLevelGeometry Built;
    Built.ShadowSurfaces = std::make_shared<FZvkSurfaceTree>();
    for (int32_t Group = 0; Group < Faces.material_count; ++Group)
    {
        const zvk_mesh_material& Material = Faces.materials[Group];
        if (Material.index_count == 0)
            continue;
        // The tool test takes a brush side, so the shader name is put into an otherwise empty one.
        zvk_brush_side Side{};
        std::copy(std::begin(Material.shader), std::end(Material.shader), std::begin(Side.shader));
        const bool bReceives = !zvk_shader_is_tool(&Side) && ZvkIsShadowReceivingShader(Material.shader);
        FZvkGeometrySection Section;
        // Sections carry their group's number, so skipped groups leave gaps in the numbering.
        Section.Index = Group;
        Section.Mesh = GroupSection(Faces, Material, bReceives, Options, *Built.ShadowSurfaces);
        if (Section.Mesh.Triangles.empty())
            continue;
        Section.Shader = Material.shader;
        // The shadow test above saw the full name; from here on the name is without its door
        // prefix, so a door uses the same material as an ordinary surface.
        Section.WeaponDoor = ZvkTakeWeaponDoor(Section.Shader);
        std::string Lowered = hv::ZvkLowerAscii(Section.Shader);
        // In the city look these two count as ramps: they take the ramp's material from the City
        // folder and widen the city bounds.
        if (Options.bCity && (Lowered == "surf/ramp" || Lowered == "surf/wall"))
            Section.Shader = Lowered = "city/ramp";
        if (Options.bCity && IsCitySurfaceBound(Lowered))
            for (const hv::Vector3& Vertex : Section.Mesh.Vertices)
                IncludeInBox(Built.CityMin, Built.CityMax, Built.bCityBoundsValid, Vertex);
        const std::string Folder = Lowered.starts_with("city/") ? Options.MaterialPath + "/City" : Options.MaterialPath;
        Section.MaterialPath = ZvkMaterialInstancePath(Folder, "MI_", Section.Shader);
        Built.Sections.push_back(std::move(Section));
    }
    // Called once, after the last group has added its triangles.
    Built.ShadowSurfaces->Build();
    if (Options.bCity)
        return Built;

    FZvkGeometrySection Strips;
    // One past the highest group number, so it cannot clash with a section above.
    Strips.Index = Faces.material_count;
    Strips.Shader = "edge";
    Strips.MaterialPath = Options.MaterialPath + "/MI_edge.MI_edge";
    for (int32_t Index = 0; Index < Faces.edge_count; ++Index)
    {
        const zvk_mesh_edge& Edge = Faces.edges[Index];
        // Gate edges are left to ZvkDrawnGates, which picks them by the same prefix; a strip here
        // would lie beside the gate's brackets.
        if (std::string_view(Edge.shader_first).starts_with("gate") || std::string_view(Edge.shader_second).starts_with("gate"))
            continue;
        AppendEdgeStrip(Strips.Mesh, Edge, Options.WorldScale);
    }
    // EdgeStrips stays unset if no edge gave a strip, and the level then makes no section for it.
    if (!Strips.Mesh.Vertices.empty())
        Built.EdgeStrips = std::move(Strips);
    return Built;
}
