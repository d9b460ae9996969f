/*
 * Answers whether a small image can be drawn from a layer of a shared array texture, and puts it
 * there when it is first seen. Find remembers its answer for each image. Copy reads the size and
 * sampling of the image's own texture, and the array is chosen by these, so images that differ in
 * any of them land in different arrays. MakeArray allocates an array when its first layer is
 * needed. The functions that touch textures, the destructor among them, need the GL context
 * current.
 */
#include "Platform/Canvas/ZvkGlCanvasImageLayers.h"

#include <algorithm>
#include <bit>

namespace hv
{
GlCanvasImageLayers::~GlCanvasImageLayers()
{
    for (auto& [Kind, Array] : Arrays)
        glDeleteTextures(1, &Array.Texture);
}

bool GlCanvasImageLayers::Find(const std::shared_ptr<Texture>& Image, GLuint Texture, CanvasImageLayer& OutLayer)
{
    // Turned away before the map is touched, so these images leave no entry and OutLayer stays as
    // it was.
    if (!Image || Texture == 0 || dynamic_cast<const TextureRenderTarget2D*>(Image.get()))
        return false;
    // Written pixels change; a content file's never do.
    if (const auto* Written = dynamic_cast<const Texture2D*>(Image.get()); Written && Written->GetPixelRevision() != 0)
        return false;
    // The key is the bare address and the entry holds a weak pointer, so being listed here does
    // not keep an image alive.
    Placed& Entry = Images[Image.get()];
    // A pointer seen before may belong to another image by now.
    if (Entry.Image.lock() != Image)
    {
        Entry.Image = Image;
        // A refusal is remembered like a success: an image that was too large or found its array
        // full is not tried again while it lives.
        Entry.bLayered = Copy(Texture, Entry.Layer);
    }
    // Written even when the answer is false, so callers must go by the result and not by OutLayer.
    OutLayer = Entry.Layer;
    return Entry.bLayered;
}

bool GlCanvasImageLayers::Copy(GLuint Texture, CanvasImageLayer& OutLayer)
{
    Sampling Kind;
    glBindTexture(GL_TEXTURE_2D, Texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &Kind.Width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &Kind.Height);
    if (Kind.Width <= 0 || Kind.Height <= 0 || Kind.Width > LargestSide || Kind.Height > LargestSide)
        return false;
    GLint MaxLevel = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &MaxLevel);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &Kind.MinFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &Kind.MagFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &Kind.WrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &Kind.WrapT);
    const bool bMipmapped = Kind.MinFilter != GL_NEAREST && Kind.MinFilter != GL_LINEAR;
    // The number of levels down to one texel: a longest side of 64 gives 7, one of 48 gives 6 (48,
    // 24, 12, 6, 3, 1). It caps MaxLevel, which GL sets to 1000 by default.
    const GLint FullChain = static_cast<GLint>(std::bit_width(static_cast<uint32_t>(std::max(Kind.Width, Kind.Height))));
    Kind.Levels = bMipmapped ? std::min(MaxLevel + 1, FullChain) : 1;
    LayerArray& Array = Arrays[Kind];
    if (Array.Used == LayersPerArray)
        return false;
    if (!Array.Texture)
        Array.Texture = MakeArray(Kind);
    // The layer is the count before it goes up, so layers run from 0 to LayersPerArray - 1.
    OutLayer = {Array.Texture, Array.Used++};
    // Rows without padding, to match the size Texels is given for each level.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLint Level = 0; Level < Kind.Levels; ++Level)
    {
        // The shorter side reaches one texel first and stays there: 64 by 16 is 2 by 1 at level 5.
        const int32_t W = std::max(1, Kind.Width >> Level);
        const int32_t H = std::max(1, Kind.Height >> Level);
        Texels.resize(static_cast<size_t>(W) * H * 4);
        glBindTexture(GL_TEXTURE_2D, Texture);
        glGetTexImage(GL_TEXTURE_2D, Level, GL_RGBA, GL_UNSIGNED_BYTE, Texels.data());
        glBindTexture(GL_TEXTURE_2D_ARRAY, Array.Texture);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, Level, 0, 0, static_cast<GLint>(OutLayer.Layer), W, H, 1, GL_RGBA, GL_UNSIGNED_BYTE, Texels.data());
    }
    return true;
}

GLuint GlCanvasImageLayers::MakeArray(const Sampling& Kind) const
{
    GLuint Made = 0;
    glGenTextures(1, &Made);
    glBindTexture(GL_TEXTURE_2D_ARRAY, Made);
    // Allocates every level for all layers without contents; Copy fills them one layer at a time.
    for (GLint Level = 0; Level < Kind.Levels; ++Level)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, Level, GL_RGBA8, std::max(1, Kind.Width >> Level), std::max(1, Kind.Height >> Level),
                     static_cast<GLsizei>(LayersPerArray), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // With a mipmapping filter GL takes the texture as complete only if each level up to this one
    // exists, so it must match the levels allocated above.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, Kind.Levels - 1);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, Kind.MinFilter);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, Kind.MagFilter);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, Kind.WrapS);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, Kind.WrapT);
    return Made;
}
}
