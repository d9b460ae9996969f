// libFuzzer target: any bytes as a compiled Quake III map, and the
// triangles of every patch the reader kept.
#include "Game/Quake3/Public/ZvkQ3Bsp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FZvkQ3Bsp Bsp;
    std::string Error;
    if (!ZvkReadQ3Bsp(std::span<const uint8_t>(Data, Size), Bsp, Error))
        return 0;
    std::vector<FZvkQ3BspVertex> Vertices;
    std::vector<uint32_t> Indices;
    for (const FZvkQ3BspSurface& Surface : Bsp.Surfaces)
        if (Surface.Type == EZvkQ3SurfaceType::Patch)
            ZvkTessellateQ3Patch(Bsp, Surface, 4, Vertices, Indices);
    return 0;
}
