#pragma once

#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <vector>

// One figure's copy of the shared relay mesh, skinned to its pose.
struct FZvkSkinnedRelaySection
{
    std::vector<hv::Vector3> Positions;
    std::vector<hv::Vector3> Normals;
    std::vector<hv::Vector2> UVs;
    std::vector<hv::Color> Colors;
    std::vector<int32_t> Indices;
};

struct FZvkSkinnedRelayMesh
{
    std::array<FZvkSkinnedRelaySection, 4> Sections;
    double HeadTop = 0.0;
};

// Turns figure space into the figure component's space.
inline constexpr hv::Quat ZvkRelayComponentRotation{0.0, 0.0, -0.7071067811865476, 0.7071067811865476};
inline constexpr uint32_t ZvkAllRelaySections = 15;

struct FZvkRelayBonePose;
struct FZvkRelayMeshSection;

// x -> Scale * M * x + Translation for positions, M alone for normals.
struct FZvkRelaySkinMatrix
{
    double M[3][3];
    hv::Vector3 Translation;

    hv::Vector3 Rotate(const hv::Vector3& V) const
    {
        return {M[0][0] * V.X + M[0][1] * V.Y + M[0][2] * V.Z, M[1][0] * V.X + M[1][1] * V.Y + M[1][2] * V.Z,
                M[2][0] * V.X + M[2][1] * V.Y + M[2][2] * V.Z};
    }
};

using FZvkRelaySkinMatrices = std::array<FZvkRelaySkinMatrix, ZvkRelayBoneTotal>;

FZvkRelaySkinMatrices ZvkRelaySkinMatrices(const FZvkRelayBonePose& Bones, double Scale, const hv::Quat& RootRotation);
// Skins one section; indices, UVs and colours are copied only when their sizes differ.
void ZvkSkinRelaySection(const FZvkRelayMeshSection& Source, const FZvkRelaySkinMatrices& Bones, double Scale, double Inflation,
                         FZvkSkinnedRelaySection& Out);

// Skins the sections whose bit (1 << section) is set; the outline is
// inflated by OutlineThickness figure units at its widest.
void ZvkSkinRelayMesh(const FZvkFigurePose& Pose, float Scale, FZvkSkinnedRelayMesh& InOutMesh, float OutlineThickness,
                      uint32_t SectionMask, const hv::Quat& RootRotation);

// The top of the outline shell skinned as ZvkSkinRelayMesh would, for a
// figure that keeps its shell unskinned while hidden.
double ZvkRelayOutlineTop(const FZvkFigurePose& Pose, float Scale, float OutlineThickness, const hv::Quat& RootRotation);

// Lightens halfway to white in sRGB; alpha becomes 1.
hv::LinearColor ZvkLightenColorHalf(const hv::LinearColor& Color);
float ZvkLightenChannelHalf(float Linear);
