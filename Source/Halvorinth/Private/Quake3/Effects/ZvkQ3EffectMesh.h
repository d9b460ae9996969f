#pragma once

#include "Game/Level/Public/ZvkLevelMeshBuild.h"
#include "Game/Quake3/Content/ZvkQ3Md3.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <vector>

namespace hv
{
class ProceduralMeshComponent;
}

// An effect's geometry under construction, rebuilt every frame.
struct FZvkQ3EffectMesh
{
    std::vector<hv::Vector3> Vertices;
    std::vector<hv::Vector3> Normals;
    std::vector<hv::Vector2> UVs;
    std::vector<hv::LinearColor> Colours;
    std::vector<int32_t> Triangles;

    // A quad 2|A| by 2|B| round Centre, facing A x B.
    void AddQuad(const hv::Vector3& Centre, const hv::Vector3& A, const hv::Vector3& B, const hv::LinearColor& Colour);
    // Every drawn surface of the model at its first frame, in engine axes.
    void AddModel(const FZvkMd3Model& Model, const hv::LinearColor& Colour);
};

// Section j of the component draws the whole mesh with material j, so every
// pass of a shader draws it; an empty mesh or no materials hides it.
void ZvkApplyEffectMesh(hv::ProceduralMeshComponent* Component, const FZvkQ3EffectMesh& Mesh, const FZvkQ3Materials& Materials);

// The pitch and yaw of a direction, in degrees.
hv::Rotator ZvkEffectRotationOf(const hv::Vector3& Direction, double RollDegrees);
