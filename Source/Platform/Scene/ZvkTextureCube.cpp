/*
 * Makes cubes of a fixed face size and takes their pixels as one strip, refusing a strip of the
 * wrong length and leaving the cube unchanged.
 */
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <atomic>

namespace hv
{
std::shared_ptr<TextureCube> TextureCube::CreateTransient(int32_t FaceSize, Object* Outer, std::string Name)
{
    std::shared_ptr<TextureCube> Made = NewSharedObject<TextureCube>(Outer, std::move(Name));
    Made->SizeX = Made->SizeY = std::max(FaceSize, 0);
    return Made;
}

bool TextureCube::WritePixels(std::vector<uint8_t> Strip)
{
    if (SizeX <= 0 || Strip.size() != 4 * static_cast<size_t>(FaceCount) * static_cast<size_t>(SizeX) * static_cast<size_t>(SizeX))
        return false;
    // Shared by all cubes, so two cubes never carry the same nonzero revision; counting starts at
    // 1, which keeps 0 for a cube never written.
    static std::atomic<uint64_t> LastRevision{0};
    Pixels = std::move(Strip);
    PixelRevision = ++LastRevision;
    return true;
}
}
