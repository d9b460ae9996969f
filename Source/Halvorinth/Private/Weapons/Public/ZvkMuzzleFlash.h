#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// A quad seen from both sides: four corners, one flat normal (zero when the
// corners are degenerate), two triangles per side.
void ZvkAddFlashQuad(hv::ProceduralMeshSection& Section, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& C, const hv::Vector3& D);

// Three crossed quads narrowing from 2 Radius wide at Origin.x + 0.2 to
// 0.14 Radius wide at Origin.x + Length.
void ZvkBuildConeFlash(hv::ProceduralMeshSection& Section, const hv::Vector3& Origin, double Length, double Radius);

// A flat star facing along x at Distance: Points tips at Radius (times 1,
// 0.72, 0.86 in turn), inner corners at InnerRatio x Radius.
void ZvkAddFlameRing(hv::ProceduralMeshSection& Section, double Distance, double Radius, double InnerRatio, int32_t Points, double Phase);

// The catalogue guns' flash: three stars and seven spikes in section 0, two
// stars in section 1.
void ZvkBuildGunFlash(hv::ProceduralMeshSection& Flames, hv::ProceduralMeshSection& Core, double Length, double Radius);

// Replaces the mesh's sections by the kind's built-in flash.
void ZvkBuildMuzzleFlash(hv::ProceduralMeshComponent& Mesh, int32_t Kind);
