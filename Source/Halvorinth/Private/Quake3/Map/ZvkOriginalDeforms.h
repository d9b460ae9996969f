#pragma once

#include "Game/Quake3/Content/ZvkOriginalManifest.h"
#include "Game/Quake3/Content/ZvkQ3Shaders.h"
#include "Game/Quake3/Map/ZvkOriginalSpriteVertices.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Scene/ZvkSpriteDeforms.h"

#include <array>
#include <optional>
#include <string>

// A deform as the render manifest keeps it, ten numbers: [0] kind (1 along
// the normal, 2 along a vector, 3 autoSprite, 4 autoSprite2), [1] wave form
// (0 sin .. 4 inverse sawtooth), [2] base, [3] amplitude, [4] phase,
// [5] frequency, [6] spread (wave cycles per map unit of x + y + z); kind 1
// then [7] cycles per unit of texture u, kind 2 [7..9] the direction in
// map axes.
using FZvkOriginalDeformRecord = std::array<float, 10>;

// The record of one deformVertexes directive: wave, bulge, move, autosprite
// and autosprite2. A normal deform turns only normals, which the unlit
// original look never reads, and gives no record. False with a sentence
// for a directive the look cannot draw.
bool ZvkQ3DeformRecord(const FZvkQ3ShaderDirective& Directive, std::optional<FZvkOriginalDeformRecord>& OutRecord, std::string& OutError);

// The sprite channels of a draw's vertices (ZvkBuildAutoSpriteVertices).
struct FZvkOriginalSpriteChannels
{
    FZvkUvChannel UV1, UV2, UV3;
};

// The rest section moved by the material's deforms, in their order, for a
// view and a time on the shader clock; positions in engine units at
// WorldScale (map y is engine -y).
hv::ProceduralMeshSection ZvkDeformOriginalSection(const FZvkOriginalMaterial& Material, const hv::ProceduralMeshSection& Rest,
                                                   const FZvkOriginalSpriteChannels& Channels, const hv::DeformView& View, double Time,
                                                   double WorldScale);
