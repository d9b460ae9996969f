#pragma once

#include "Game/Quake3/Public/ZvkRelayMath.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The relay figure's body, built in code once per process: octagonal tubes,
// one per bone, an inverted-hull outline, trim lines and a visor band.
struct FZvkRelayRing
{
    hv::Vector3 Center;
    double HalfA = 0.0;
    double HalfB = 0.0;
    double Chamfer = 0.0;
};

struct FZvkRelayPart
{
    std::string Name;
    uint8_t Bone = 0;
    bool bSmooth = true;
    hv::Vector3 AxisA{1.0, 0.0, 0.0};
    hv::Vector3 AxisB{0.0, 1.0, 0.0};
    std::vector<FZvkRelayRing> Rings;
};

struct FZvkRelayInfluence
{
    std::array<uint8_t, 4> Bones{};
    std::array<float, 4> Weights{};
};

struct FZvkRelayMeshSection
{
    std::vector<hv::Vector3> Positions;
    std::vector<hv::Vector3> ShellOffsets;
    std::vector<hv::Vector3> Normals;
    std::vector<hv::Vector3> BoneLocalPositions;
    std::vector<uint8_t> VertexBones;
    std::vector<uint8_t> VertexParts;
    std::vector<FZvkRelayInfluence> Influences;
    std::vector<int32_t> Indices;
    std::vector<hv::Vector2> UVs;
    std::vector<hv::Color> Colors;
};

enum class EZvkRelaySection : int
{
    Body = 0,
    Outline = 1,
    Trim = 2,
    Visor = 3
};

struct FZvkRelayMesh
{
    std::array<FZvkRelayMeshSection, 4> Sections;
    std::vector<hv::Vector3> SolePointsL;
    std::vector<hv::Vector3> SolePointsR;
    std::vector<hv::Vector3> HeadPoints;
};

struct FZvkRelayMeshBuilder
{
    FZvkRelayMesh Mesh;
    std::vector<std::vector<hv::Vector3>> RingPoints;
    hv::Color CurrentColor{0, 0, 0, 255};
    std::vector<hv::Vector3> PartCenters;
};

inline constexpr int ZvkRelayPartCount = 17;

const std::vector<FZvkRelayPart>& ZvkRelayParts();
// The eight corners of a ring, inflated by Inflation (0 body, 1 outline).
std::array<hv::Vector3, 8> ZvkRelayRingPoints(const FZvkRelayPart& Part, const FZvkRelayRing& Ring, double Inflation);

int32_t ZvkAddRelayVertex(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, const hv::Vector3& Position,
                          const hv::Vector3& Normal, const hv::Vector3& ShellOffset);
// Orders the corners so that they run clockwise seen from the side Normal points to.
void ZvkAddRelayTriangle(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int32_t I0, int32_t I1, int32_t I2,
                         const hv::Vector3& Normal);
void ZvkBuildRelayPartShell(FZvkRelayMeshBuilder& Builder, int Part);
void ZvkBuildRelayMeshParts(FZvkRelayMeshBuilder& Builder);
FZvkRelayMesh ZvkBuildRelayMesh();
// The shared mesh, built on first use and read-only afterwards.
const FZvkRelayMesh& ZvkRelayMesh();
