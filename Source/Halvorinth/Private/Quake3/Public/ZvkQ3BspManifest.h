#pragma once

#include "Game/Quake3/Content/ZvkOriginalManifest.h"
#include "Game/Quake3/Public/ZvkQ3Bsp.h"

#include <functional>
#include <string>

class FZvkPk3Archives;
struct FZvkQ3Shader;

// A Quake III map file turned into a render manifest in memory, as an
// export would hand it over, for looking at a real map in its original look
// without one: every drawn surface (patches cut into triangles) with its
// shader's first image, filtered by its lightmap page or lit by its vertex
// colours. Lightmap pages and vertex colours are brightened as Quake III
// brightens them without a hardware gamma ramp (four times, each texel
// scaled back to its own hue where that passes white).
struct FZvkQ3BspManifestSource
{
    FZvkPk3Archives* Archives = nullptr;
    // The shader of a name, or none; may be empty.
    std::function<const FZvkQ3Shader*(const std::string&)> ShaderOf;
    float WorldScale = 1.0f;
    // Quads a side of each 3 x 3 block of a patch.
    int32_t PatchSteps = 8;
};

bool ZvkManifestFromQ3Bsp(const FZvkQ3Bsp& Bsp, const FZvkQ3BspManifestSource& Source, FZvkOriginalManifest& OutManifest, std::string& OutError);

// Quake III's brightening of a light value: each channel times four, the
// three scaled down together where one passes 255.
std::array<uint8_t, 3> ZvkBrightenQ3Light(uint8_t Red, uint8_t Green, uint8_t Blue);
