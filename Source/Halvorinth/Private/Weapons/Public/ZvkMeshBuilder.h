#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>
#include <vector>

// A growing triangle mesh in model space whose triangles take the winding
// their vertex normals ask for.
struct FZvkMeshBuilder
{
    std::vector<hv::Vector3> Positions;
    std::vector<hv::Vector3> Normals;
    // (y / 2 + 0.5, z / 2 + 0.5) of the position.
    std::vector<hv::Vector2> UV0;
    std::vector<int32_t> Triangles;

    int32_t AddVertex(const hv::Vector3& Position, const hv::Vector3& Normal);
    void AddTriangle(int32_t I0, int32_t I1, int32_t I2);
    // Every vertex as Position + Scale (Rotation applied to it).
    void AppendTransformed(hv::ProceduralMeshSection& Out, const hv::Vector3& Position, const hv::Quat& Rotation, double Scale) const;
};

// Creates the section when its counts change (true), updates its vertices
// when they stay (false), clears it when the data is empty (true when it had
// vertices).
bool ZvkSetMeshSection(hv::ProceduralMeshComponent& Mesh, int32_t Section, hv::ProceduralMeshSection Data, std::shared_ptr<hv::MaterialInterface> Material);
