#include "Canvas/ZvkCoverageTexture.h"

#include <algorithm>

namespace hv
{
void FillCoverageTexture(GLuint& Texture, int32_t Side, const uint8_t* Texels, GLint Filter)
{
    if (!Texture)
        glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Side, Side, 0, GL_RED, GL_UNSIGNED_BYTE, Texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, Filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void CoverageShelves::Reset(int32_t FirstX)
{
    ShelfX = FirstX;
    ShelfY = ShelfHeight = 0;
}

bool CoverageShelves::Reserve(int32_t Width, int32_t Height, int32_t& OutX, int32_t& OutY)
{
    if (ShelfX + Width + Padding > Side)
    {
        ShelfY += ShelfHeight + Padding;
        ShelfX = ShelfHeight = 0;
    }
    if (Width + Padding > Side || ShelfY + Height + Padding > Side)
        return false;
    OutX = ShelfX + Padding;
    OutY = ShelfY + Padding;
    ShelfX += Width + Padding;
    ShelfHeight = std::max(ShelfHeight, Height);
    return true;
}
}
