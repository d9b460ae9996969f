#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What a Quake III map file (IBSP, version 46) draws: its shader names, its
// vertices, indices and surfaces, and its lightmap pages. Every count,
// offset and reference is checked against the file before it is kept.

struct FZvkQ3BspShader
{
    std::string Name;
    int32_t SurfaceFlags = 0;
    int32_t Contents = 0;
};

struct FZvkQ3BspVertex
{
    std::array<float, 3> Position{};
    std::array<float, 2> TexCoord{};
    std::array<float, 2> LightmapCoord{};
    std::array<float, 3> Normal{};
    std::array<uint8_t, 4> Colour{};
};

enum class EZvkQ3SurfaceType : int32_t
{
    Planar = 1,
    Patch = 2,
    TriangleSoup = 3,
    Flare = 4,
};

struct FZvkQ3BspSurface
{
    int32_t Shader = 0;
    EZvkQ3SurfaceType Type = EZvkQ3SurfaceType::Planar;
    int32_t FirstVertex = 0;
    int32_t VertexCount = 0;
    int32_t FirstIndex = 0;
    int32_t IndexCount = 0;
    // The lightmap page, negative for a surface lit by its vertex colours.
    int32_t Lightmap = -1;
    // A patch's grid of control points.
    int32_t PatchWidth = 0;
    int32_t PatchHeight = 0;
};

// The map's visibility: a tree of planes down to leaves, each leaf in a
// cluster (negative inside solid, where nothing is seen) with the surfaces
// it touches, and for each cluster the set of clusters it may see. Empty
// in a map compiled without it.
struct FZvkQ3BspPlane
{
    std::array<float, 3> Normal{};
    float Distance = 0.0f;
};

struct FZvkQ3BspNode
{
    int32_t Plane = 0;
    // In front of the plane, then behind it; below 0 is leaf -(child + 1).
    std::array<int32_t, 2> Children{};
};

struct FZvkQ3BspLeaf
{
    int32_t Cluster = -1;
    int32_t FirstSurface = 0;
    int32_t SurfaceCount = 0;
};

struct FZvkQ3BspVisibility
{
    std::vector<FZvkQ3BspPlane> Planes;
    std::vector<FZvkQ3BspNode> Nodes;
    std::vector<FZvkQ3BspLeaf> Leaves;
    // Surface numbers, the leaves' runs of them.
    std::vector<int32_t> LeafSurfaces;
    int32_t ClusterCount = 0;
    int32_t BytesPerCluster = 0;
    // Bit To of cluster From's row: From may see To.
    std::vector<uint8_t> ClusterSets;
};

// The cluster of the leaf holding Point (map units); -1 without a tree or
// in a leaf of no cluster.
int32_t ZvkQ3ClusterAt(const FZvkQ3BspVisibility& Visibility, const std::array<float, 3>& Point);
// Whether what lies in cluster To may be seen from cluster From: never for
// a To below 0; always from a From outside the sets (below 0, past them,
// or a map without sets), as nothing then says otherwise.
bool ZvkQ3ClusterSees(const FZvkQ3BspVisibility& Visibility, int32_t From, int32_t To);

struct FZvkQ3Bsp
{
    // Lightmap pages are 128 x 128 texels of red, green and blue.
    static constexpr int32_t LightmapSide = 128;
    static constexpr size_t LightmapBytes = size_t(LightmapSide) * LightmapSide * 3;

    // The entity text, up to its first zero byte.
    std::string Entities;
    std::vector<FZvkQ3BspShader> Shaders;
    std::vector<FZvkQ3BspVertex> Vertices;
    std::vector<int32_t> Indices;
    std::vector<FZvkQ3BspSurface> Surfaces;
    std::vector<std::vector<uint8_t>> Lightmaps;
    FZvkQ3BspVisibility Visibility;
};

// Fills OutBsp only when the whole file passed; else one sentence.
bool ZvkReadQ3Bsp(std::span<const uint8_t> Bytes, FZvkQ3Bsp& OutBsp, std::string& OutError);

// A patch surface as triangles: each 3 x 3 block of its control points is a
// biquadratic patch cut into Steps x Steps quads, every vertex value
// (position, both coordinate pairs, normal, colour) on the curve.
void ZvkTessellateQ3Patch(const FZvkQ3Bsp& Bsp, const FZvkQ3BspSurface& Patch, int32_t Steps, std::vector<FZvkQ3BspVertex>& OutVertices,
                          std::vector<uint32_t>& OutIndices);
