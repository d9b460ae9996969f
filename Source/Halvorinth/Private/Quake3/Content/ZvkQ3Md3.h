#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Attachment point of one frame; the axis is kept as stored, unnormalised.
struct FZvkMd3Tag
{
    std::string Name;
    std::array<float, 3> Origin{};
    std::array<std::array<float, 3>, 3> Axis{};
};

struct FZvkMd3Frame
{
    std::array<float, 3> Mins{};
    std::array<float, 3> Maxs{};
    std::array<float, 3> LocalOrigin{};
    float Radius = 0.0f;
    std::vector<FZvkMd3Tag> Tags;
};

// Positions and normals in the file's own axes and units (z up).
struct FZvkMd3FrameVertices
{
    std::vector<std::array<float, 3>> Positions;
    std::vector<std::array<float, 3>> Normals;
};

struct FZvkMd3Surface
{
    std::string Name;
    // Lower-cased (ASCII letters only), ready for the shader table.
    std::vector<std::string> Shaders;
    // Three vertex indices a triangle.
    std::vector<int32_t> Indices;
    std::vector<std::array<float, 2>> TexCoords;
    std::vector<FZvkMd3FrameVertices> FrameVertices;
};

// A version 15 MD3 model.
struct FZvkMd3Model
{
    std::string Name;
    std::vector<FZvkMd3Frame> Frames;
    std::vector<FZvkMd3Surface> Surfaces;

    // Checks the whole file before anything reaches OutModel: on failure the
    // model stays empty and OutError holds one sentence.
    static bool Parse(std::span<const uint8_t> Bytes, FZvkMd3Model& OutModel, std::string& OutError);
};

// Every component finite and of magnitude at most 10,000,000.
bool ZvkIsFiniteVector(float X, float Y, float Z);
