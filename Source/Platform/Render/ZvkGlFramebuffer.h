#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace hv
{
enum class GlColorFormat : uint8_t
{
    Rgba8,
    Rgba16f,
};

// An off-screen colour texture with an optional depth buffer.
class GlFramebuffer
{
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)made when the size or format differs; true when it was remade.
    bool Ensure(int32_t Width, int32_t Height, GlColorFormat Format, bool bWithDepth);
    // Binds for drawing over the whole buffer.
    void Bind() const;
    void Clear(const LinearColor& Color) const;
    GLuint GetId() const { return Id; }
    GLuint GetColorTexture() const { return ColorTexture; }
    // 0 without depth.
    GLuint GetDepthTexture() const { return DepthTexture; }
    int32_t GetWidth() const { return Width; }
    int32_t GetHeight() const { return Height; }
    GlColorFormat GetFormat() const { return Format; }

    // Rows from the top.
    void ReadRgba8(std::vector<uint8_t>& OutRgba) const;
    void ReadLinear(std::vector<LinearColor>& OutColors) const;

private:
    void Release();

    GLuint Id = 0;
    GLuint ColorTexture = 0;
    GLuint DepthTexture = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    GlColorFormat Format = GlColorFormat::Rgba8;
    bool bDepth = false;
};
}
