/*
 * Makes GL textures for coverage and colour texels, overwrites rectangles of them, and finds free
 * places for rectangles by moving a cursor along shelves. CoverageShelves does arithmetic alone
 * and touches no GL, while the texture functions leave their texture bound to GL_TEXTURE_2D and
 * the unpack alignment at 1.
 */
#include "Platform/Canvas/ZvkCoverageTexture.h"

#include <algorithm>
#include <vector>

namespace hv
{
namespace
{
// An empty texture of texels Bytes wide, read unfiltered, clamped.
GLuint MakeEmptyTexture(int32_t Width, int32_t Height, GLint Stored, GLenum Given, size_t Bytes)
{
    GLuint Texture = 0;
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    // Given no data, glTexImage2D would leave the texels undefined, so zeros are uploaded.
    const std::vector<uint8_t> Empty(static_cast<size_t>(Width) * Height * Bytes, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, Stored, Width, Height, 0, Given, GL_UNSIGNED_BYTE, Empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return Texture;
}
}

GLuint MakeCoverageTexture(int32_t Width, int32_t Height)
{
    return MakeEmptyTexture(Width, Height, GL_R8, GL_RED, 1);
}

void WriteCoverage(GLuint Texture, int32_t X, int32_t Y, int32_t Width, int32_t Height, const uint8_t* Texels, int32_t RowLength)
{
    glBindTexture(GL_TEXTURE_2D, Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, RowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, X, Y, Width, Height, GL_RED, GL_UNSIGNED_BYTE, Texels);
    // Row length is context state: left set, it would skew later uploads such as WriteColor's,
    // which counts on tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

GLuint MakeColorTexture(int32_t Width, int32_t Height)
{
    return MakeEmptyTexture(Width, Height, GL_RGBA8, GL_RGBA, 4);
}

void WriteColor(GLuint Texture, int32_t X, int32_t Y, int32_t Width, int32_t Height, const uint8_t* Rgba)
{
    glBindTexture(GL_TEXTURE_2D, Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, X, Y, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, Rgba);
}

void CoverageShelves::Reset(int32_t FirstX)
{
    ShelfX = FirstX;
    ShelfY = ShelfHeight = 0;
}

bool CoverageShelves::Reserve(int32_t PlacedWidth, int32_t PlacedHeight, int32_t& OutX, int32_t& OutY)
{
    // With Width 64 and Padding 1, rectangles 20 wide land at X 1, 22 and 43; the next would need
    // 63 + 20 + 1 = 84, so it opens a shelf below the tallest rectangle of this one.
    if (ShelfX + PlacedWidth + Padding > Width)
    {
        ShelfY += ShelfHeight + Padding;
        ShelfX = ShelfHeight = 0;
    }
    if (PlacedWidth + Padding > Width || ShelfY + PlacedHeight + Padding > Height)
        return false;
    OutX = ShelfX + Padding;
    OutY = ShelfY + Padding;
    ShelfX += PlacedWidth + Padding;
    ShelfHeight = std::max(ShelfHeight, PlacedHeight);
    return true;
}
}
