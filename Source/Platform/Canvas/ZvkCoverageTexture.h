#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace hv
{
// (Re)fills a square single-channel texture of Side texels a row with
// Texels (coverage in red), filtered as asked, clamped at its edges; makes
// the texture when Texture is 0.
void FillCoverageTexture(GLuint& Texture, int32_t Side, const uint8_t* Texels, GLint Filter);

// Places rectangles in rows (shelves) across a square of Side texels, with
// Padding empty texels before each one so that filtering never reaches a
// neighbour.
class CoverageShelves
{
public:
    CoverageShelves(int32_t InSide, int32_t InPadding) : Side(InSide), Padding(InPadding) {}

    // Empty again, the first shelf starting at FirstX.
    void Reset(int32_t FirstX);
    // False when the rectangle no longer fits.
    bool Reserve(int32_t Width, int32_t Height, int32_t& OutX, int32_t& OutY);

private:
    int32_t Side;
    int32_t Padding;
    int32_t ShelfX = 0;
    int32_t ShelfY = 0;
    int32_t ShelfHeight = 0;
};
}
