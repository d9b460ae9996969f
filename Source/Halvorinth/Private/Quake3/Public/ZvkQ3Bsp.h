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
};

// Fills OutBsp only when the whole file passed; else one sentence.
bool ZvkReadQ3Bsp(std::span<const uint8_t> Bytes, FZvkQ3Bsp& OutBsp, std::string& OutError);

// A patch surface as triangles: each 3 x 3 block of its control points is a
// biquadratic patch cut into Steps x Steps quads, every vertex value
// (position, both coordinate pairs, normal, colour) on the curve.
void ZvkTessellateQ3Patch(const FZvkQ3Bsp& Bsp, const FZvkQ3BspSurface& Patch, int32_t Steps, std::vector<FZvkQ3BspVertex>& OutVertices,
                          std::vector<uint32_t>& OutIndices);
