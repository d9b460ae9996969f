/*
 * Owns a framebuffer object and the textures attached to it. Ensure makes them on first use and
 * has to run before the drawing and reading methods, since an Id of 0 means GL's default
 * framebuffer. A remake replaces the textures, so names fetched before it must be fetched again.
 * The context that made them must be current whenever they are released.
 */
#include "Platform/Render/ZvkGlFramebuffer.h"

#include <cstring>

namespace hv
{
GlFramebuffer::~GlFramebuffer()
{
    Release();
}

void GlFramebuffer::Release()
{
    if (Id)
        glDeleteFramebuffers(1, &Id);
    if (ColorTexture)
        glDeleteTextures(1, &ColorTexture);
    if (DepthTexture)
        glDeleteTextures(1, &DepthTexture);
    // Zeroed names make a second Release harmless and tell Ensure that nothing exists.
    Id = ColorTexture = DepthTexture = 0;
}

// A remake leaves the new buffer bound with undefined contents and the viewport unchanged; an
// early return touches no GL state. Callers therefore Bind or Clear before drawing.
bool GlFramebuffer::Ensure(int32_t InWidth, int32_t InHeight, GlColorFormat InFormat, bool bWithDepth)
{
    if (Id && Width == InWidth && Height == InHeight && Format == InFormat && bDepth == bWithDepth)
        return false;
    Release();
    Width = InWidth;
    Height = InHeight;
    Format = InFormat;
    bDepth = bWithDepth;
    glGenTextures(1, &ColorTexture);
    glBindTexture(GL_TEXTURE_2D, ColorTexture);
    if (Format == GlColorFormat::Rgba16f)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, Width, Height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with only level 0 here, the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Filter taps past the border repeat the edge pixel instead of wrapping to the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &Id);
    glBindFramebuffer(GL_FRAMEBUFFER, Id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ColorTexture, 0);
    if (bDepth)
    {
        // A texture, so that passes over the view can read the depth.
        glGenTextures(1, &DepthTexture);
        glBindTexture(GL_TEXTURE_2D, DepthTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, Width, Height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
        // Nearest keeps a read from mixing the depths of two surfaces into one that belongs to
        // neither.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, DepthTexture, 0);
    }
    return true;
}

void GlFramebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, Id);
    glViewport(0, 0, Width, Height);
}

void GlFramebuffer::Clear(const LinearColor& Color) const
{
    Bind();
    // glClear obeys the depth mask, so with depth writes left off by an earlier pass the old depth
    // would survive. The stencil bits are not cleared.
    glDepthMask(GL_TRUE);
    glClearColor(Color.R, Color.G, Color.B, Color.A);
    glClear(GL_COLOR_BUFFER_BIT | (bDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

namespace
{
// PerPixel counts elements, not bytes, and Type must match Element. The buffer stays bound for
// reading afterwards.
template <class Element>
void ReadRowsFromTop(GLuint Id, int32_t Width, int32_t Height, GLenum Type, size_t PerPixel, std::vector<Element>& Out)
{
    const size_t Row = static_cast<size_t>(Width) * PerPixel;
    std::vector<Element> Bottom(Row * static_cast<size_t>(Height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Id);
    // Leaves no padding between rows, as the Row arithmetic expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, Type, Bottom.data());
    Out.resize(Bottom.size());
    // GL's first row is the lowest: with Height 3, rows 0, 1 and 2 of Out come from rows 2, 1 and
    // 0 of Bottom.
    for (int32_t Y = 0; Y < Height; ++Y)
        std::memcpy(&Out[static_cast<size_t>(Y) * Row], &Bottom[static_cast<size_t>(Height - 1 - Y) * Row], Row * sizeof(Element));
}
}

void GlFramebuffer::ReadRgba8(std::vector<uint8_t>& OutRgba) const
{
    ReadRowsFromTop(Id, Width, Height, GL_UNSIGNED_BYTE, 4, OutRgba);
}

// An Rgba8 buffer gives values from 0 to 1, while Rgba16f can give values beyond that range.
void GlFramebuffer::ReadLinear(std::vector<LinearColor>& OutColors) const
{
    std::vector<float> Floats;
    ReadRowsFromTop(Id, Width, Height, GL_FLOAT, 4, Floats);
    OutColors.resize(Floats.size() / 4);
    for (size_t Index = 0; Index < OutColors.size(); ++Index)
        OutColors[Index] = {Floats[4 * Index], Floats[4 * Index + 1], Floats[4 * Index + 2], Floats[4 * Index + 3]};
}
}
