#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace hv
{
// Where a small image drawn on the canvas lies: a layer of an array texture.
struct CanvasImageLayer
{
    GLuint Array = 0;
    uint32_t Layer = 0;
};

// Small content images (icons, arrows) copied, mip levels and all, into
// layers of array textures, one array for each size and way of sampling,
// so that the icons of a row read one texture and share a draw call. A
// layer has the image's own size, wrapping and filtering, and the very
// levels the driver made for it: it is sampled exactly as the image was.
class GlCanvasImageLayers
{
public:
    // Layers one array holds; past them an image keeps its own texture.
    static constexpr uint32_t LayersPerArray = 16;
    // Larger images are drawn seldom and would cost memory in every layer.
    static constexpr int32_t LargestSide = 64;

    GlCanvasImageLayers() = default;
    ~GlCanvasImageLayers();
    GlCanvasImageLayers(const GlCanvasImageLayers&) = delete;
    GlCanvasImageLayers& operator=(const GlCanvasImageLayers&) = delete;

    // False for images whose pixels may change, which are too large, or
    // which find no room: they are drawn from Texture, their own.
    bool Find(const std::shared_ptr<Texture>& Image, GLuint Texture, CanvasImageLayer& OutLayer);

private:
    // Size and sampling of the images an array holds.
    struct Sampling
    {
        int32_t Width = 0;
        int32_t Height = 0;
        GLint Levels = 0;
        GLint MinFilter = 0;
        GLint MagFilter = 0;
        GLint WrapS = 0;
        GLint WrapT = 0;
        friend auto operator<=>(const Sampling&, const Sampling&) = default;
    };
    struct LayerArray
    {
        GLuint Texture = 0;
        uint32_t Used = 0;
    };
    struct Placed
    {
        std::weak_ptr<Texture> Image;
        CanvasImageLayer Layer;
        bool bLayered = false;
    };

    bool Copy(GLuint Texture, CanvasImageLayer& OutLayer);
    GLuint MakeArray(const Sampling& Kind) const;

    std::map<Sampling, LayerArray> Arrays;
    std::map<const Texture*, Placed> Images;
    std::vector<uint8_t> Texels;
};
}
