#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <cstdint>
#include <vector>

namespace hv
{
// The sky round a point as six square faces, each as a camera at the centre
// sees it through a 90 degree view: +X (right +Y, up +Z), -X (right -Y, up
// +Z), +Y (right -X, up +Z), -Y (right +X, up +Z), +Z (looking up: right +Y,
// up -X) and -Z (looking down: right +Y, up +X). Its pixels are those faces
// side by side in that order, a strip six faces wide and one high (RGBA, 8
// bits a channel, rows from the top, taken as linear light); its content
// file is a PNG or JPEG of that strip. SizeX and SizeY are a face's side.
class TextureCube : public Texture
{
    HV_CLASS(TextureCube, Texture)

public:
    static constexpr int32_t FaceCount = 6;

    static std::shared_ptr<TextureCube> CreateTransient(int32_t FaceSize, Object* Outer = nullptr, std::string Name = {});
    // False when the strip is not 4 x 6 x SizeX x SizeX bytes.
    bool WritePixels(std::vector<uint8_t> Strip);
    const std::vector<uint8_t>& GetPixels() const { return Pixels; }
    // Changes with every write; 0 for a cube never written, whose pixels
    // come from its content file.
    uint64_t GetPixelRevision() const { return PixelRevision; }

private:
    std::vector<uint8_t> Pixels;
    uint64_t PixelRevision = 0;
};
}
