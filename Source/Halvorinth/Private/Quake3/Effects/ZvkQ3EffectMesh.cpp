/*
 * Collects coloured quads and MD3 surfaces in parallel vertex arrays, then hands them to a
 * procedural mesh component. AddQuad and AddModel both append and offset their indices by the
 * vertex count they found, so calls can be mixed in one mesh. ZvkApplyEffectMesh comes last and
 * copies the finished arrays into one section per material.
 */
#include "Game/Quake3/Effects/ZvkQ3EffectMesh.h"

#include "Platform/Public/World/ZvkComponents.h"

#include <cmath>
#include <numbers>

hv::Rotator ZvkEffectRotationOf(const hv::Vector3& Direction, double RollDegrees)
{
    const double Degrees = 180.0 / std::numbers::pi;
    // The hypot keeps pitch within -90 to 90 degrees; straight up, (0, 0, 1), gives pitch 90 and
    // yaw 0.
    return {std::atan2(Direction.Z, std::hypot(Direction.X, Direction.Y)) * Degrees, std::atan2(Direction.Y, Direction.X) * Degrees, RollDegrees};
}

void FZvkQ3EffectMesh::AddQuad(const hv::Vector3& Centre, const hv::Vector3& A, const hv::Vector3& B, const hv::LinearColor& Colour)
{
    const auto First = static_cast<int32_t>(Vertices.size());
    const hv::Vector3 Normal = ZvkUnitOrZero(hv::Cross(A, B));
    Vertices.insert(Vertices.end(), {Centre - A - B, Centre + A - B, Centre + A + B, Centre - A + B});
    // U grows along A, while V is 1 on the -B edge and 0 on the +B edge.
    UVs.insert(UVs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    Normals.insert(Normals.end(), 4, Normal);
    Colours.insert(Colours.end(), 4, Colour);
    // The two triangles share the First to First + 2 diagonal; after one earlier quad they are 4,
    // 5, 6 and 4, 6, 7.
    Triangles.insert(Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
}

void FZvkQ3EffectMesh::AddModel(const FZvkMd3Model& Model, const hv::LinearColor& Colour)
{
    for (const FZvkMd3Surface& Surface : Model.Surfaces)
    {
        if (Surface.FrameVertices.empty() || Surface.Shaders.empty())
            continue;
        // Surface indices count from the surface's own first vertex, so they need this offset in
        // the shared arrays.
        const auto First = static_cast<int32_t>(Vertices.size());
        const FZvkMd3FrameVertices& Frame = Surface.FrameVertices.front();
        for (size_t Vertex = 0; Vertex < Frame.Positions.size(); ++Vertex)
        {
            const auto& P = Frame.Positions[Vertex];
            Vertices.push_back({P[0], -P[1], P[2]});
            // A missing normal or texture coordinate becomes zeros, which keeps all the vertex
            // arrays the same length.
            const auto& N = Vertex < Frame.Normals.size() ? Frame.Normals[Vertex] : std::array<float, 3>{};
            Normals.push_back({N[0], -N[1], N[2]});
            const auto& St = Vertex < Surface.TexCoords.size() ? Surface.TexCoords[Vertex] : std::array<float, 2>{};
            UVs.push_back({St[0], St[1]});
            Colours.push_back(Colour);
        }
        // The y mirror turns the winding round.
        for (size_t Corner = 0; Corner + 2 < Surface.Indices.size(); Corner += 3)
            Triangles.insert(Triangles.end(), {First + Surface.Indices[Corner], First + Surface.Indices[Corner + 2], First + Surface.Indices[Corner + 1]});
    }
}

void ZvkApplyEffectMesh(hv::ProceduralMeshComponent* Component, const FZvkQ3EffectMesh& Mesh, const FZvkQ3Materials& Materials)
{
    if (!Component)
        return;
    if (Mesh.Vertices.empty() || Materials.empty())
    {
        Component->SetVisibility(false);
        return;
    }
    for (size_t Slot = 0; Slot < Materials.size(); ++Slot)
    {
        hv::ProceduralMeshSection Section;
        Section.Vertices = Mesh.Vertices;
        Section.Normals = Mesh.Normals;
        Section.UV0 = Mesh.UVs;
        Section.VertexColors = Mesh.Colours;
        Section.Triangles = Mesh.Triangles;
        Component->CreateMeshSection(static_cast<int32_t>(Slot), std::move(Section));
        Component->SetMaterial(static_cast<int32_t>(Slot), Materials[Slot]);
    }
    // Sections from an earlier call with more materials still exist: with three sections and one
    // material, sections 1 and 2 are hidden.
    for (int32_t Section = 0; Section < Component->GetNumSections(); ++Section)
        Component->SetMeshSectionVisible(Section, Section < static_cast<int32_t>(Materials.size()));
    Component->SetVisibility(true);
}
