#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hv
{
class TextureCube;

// The light a surface takes from a sky, as nine spherical-harmonic terms per
// colour (bands 0 to 2, in game axes) already convolved with the cosine lobe
// and divided by pi: at a unit normal n the irradiance is the sum of each
// term times its basis function at n, and a sky of radiance L everywhere
// gives L.
struct SkyIrradiance
{
    std::array<std::array<float, 3>, 9> Terms{};
};

// From a strip of six faces of Side pixels (the layout TextureCube names),
// each texel weighted by the solid angle it covers.
SkyIrradiance ProjectSkyIrradiance(const std::vector<uint8_t>& Strip, int32_t Side);

// The irradiance at a unit normal, never below 0.
std::array<float, 3> EvaluateSkyIrradiance(const SkyIrradiance& Sky, const Vector3& Normal);

// The irradiance of each cube a frame's sky lights name, worked out once per
// cube and pixel revision. A cube without written pixels is read from its
// content file; one that cannot be read lights as a white sky, and the
// reason is kept.
class SkyIrradianceCache
{
public:
    const SkyIrradiance& IrradianceOf(const TextureCube& Cube);
    const std::vector<std::string>& GetProblems() const { return Problems; }

private:
    struct Entry
    {
        std::string Path;
        uint64_t Revision = 0;
        bool bRead = false;
        SkyIrradiance Irradiance;
    };
    SkyIrradiance Read(const TextureCube& Cube);

    // Keyed by the cube's address, never read through it.
    std::map<const void*, Entry> Cubes;
    std::vector<std::string> Problems;
};
}
