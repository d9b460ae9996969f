/*
 * Collects vertices and triangles in model space, then copies them, turned and scaled, into mesh
 * sections for the engine. Vertices must be added before the triangles that use them, because the
 * winding is decided from stored positions and normals.
 */
#include "Game/Weapons/Public/ZvkMeshBuilder.h"

#include "Game/Weapons/Meshes/ZvkWeaponMeshKit.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

int32_t FZvkMeshBuilder::AddVertex(const hv::Vector3& Position, const hv::Vector3& Normal)
{
    Positions.push_back(Position);
    Normals.push_back(ZvkMeshNormalize(Normal));
    // Projects along x, taking y and z from -1..1 to 0..1, so it expects a model of about unit
    // size.
    UV0.push_back({Position.Y / 2.0 + 0.5, Position.Z / 2.0 + 0.5});
    return static_cast<int32_t>(Positions.size()) - 1;
}

// Callers may pass corners in either order: the last two are swapped when the cross product points
// along the summed normals.
void FZvkMeshBuilder::AddTriangle(int32_t I0, int32_t I1, int32_t I2)
{
    const hv::Vector3& P0 = Positions[static_cast<size_t>(I0)];
    const hv::Vector3 Turn = hv::Cross(Positions[static_cast<size_t>(I1)] - P0, Positions[static_cast<size_t>(I2)] - P0);
    const hv::Vector3 N = Normals[static_cast<size_t>(I0)] + Normals[static_cast<size_t>(I1)] + Normals[static_cast<size_t>(I2)];
    if (hv::Dot(Turn, N) > 0.0)
        Triangles.insert(Triangles.end(), {I0, I2, I1});
    else
        Triangles.insert(Triangles.end(), {I0, I1, I2});
}

void FZvkMeshBuilder::AppendTransformed(hv::ProceduralMeshSection& Out, const hv::Vector3& Position, const hv::Quat& Rotation, double Scale) const
{
    const int32_t Base = static_cast<int32_t>(Out.Vertices.size());
    for (size_t At = 0; At < Positions.size(); ++At)
    {
        Out.Vertices.push_back(Position + Rotation.Rotate(Positions[At]) * Scale);
        // The scale is uniform, so turning the normals is enough and they keep unit length.
        Out.Normals.push_back(Rotation.Rotate(Normals[At]));
        Out.UV0.push_back(UV0[At]);
    }
    for (int32_t Index : Triangles)
        Out.Triangles.push_back(Base + Index);
}

// Returns true when the section was cleared or built anew, and false when nothing was there to
// clear or just the vertices moved.
bool ZvkSetMeshSection(hv::ProceduralMeshComponent& Mesh, int32_t Section, hv::ProceduralMeshSection Data, std::shared_ptr<hv::MaterialInterface> Material)
{
    const hv::ProceduralMeshSection* Existing = Mesh.GetSection(Section);
    if (Data.Vertices.empty())
    {
        if (!Existing || Existing->Vertices.empty())
            return false;
        Mesh.ClearMeshSection(Section);
        return true;
    }
    if (Existing && Existing->Vertices.size() == Data.Vertices.size() && Existing->Triangles.size() == Data.Triangles.size())
    {
        // Same counts: only the vertices move, the section and its material stay.
        Data.Triangles = Existing->Triangles;
        Mesh.CreateMeshSection(Section, std::move(Data));
        return false;
    }
    Mesh.CreateMeshSection(Section, std::move(Data));
    Mesh.SetMaterial(Section, std::move(Material));
    return true;
}
