#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>

// The plain box body: faces in section 0, edge tubes and the visor panel in
// section 1. Lengths are figure units times the figure scale.
using FZvkBoxFigureMesh = std::array<hv::ProceduralMeshSection, 2>;

struct FZvkEdgeTubeContext
{
    hv::ProceduralMeshSection* Section = nullptr;
    double Scale = 1.0;
    double FloorZ = -24.0;
    double HalfWidth = 1.2;
};

void ZvkAddMeshQuad(hv::ProceduralMeshSection& Section, const hv::Vector3& P0, const hv::Vector3& P1, const hv::Vector3& P2,
                    const hv::Vector3& P3, bool bDoubleSided, float U0, float U1);
void ZvkAddEdgeTube(const FZvkEdgeTubeContext& Context, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& Side1,
                    const hv::Vector3& Side2);
FZvkBoxFigureMesh ZvkBuildBoxFigureMesh(double Scale, bool bCrouched);
