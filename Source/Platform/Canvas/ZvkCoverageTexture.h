#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace hv
{
// A new single-channel texture (coverage in red) of Width by Height
// texels, all empty, clamped at its edges. Its texels land on pixels one to
// one, so it is read as it is, unfiltered.
GLuint MakeCoverageTexture(int32_t Width, int32_t Height);
// Writes the Width by Height texels at X, Y of Texture from Texels, whose
// rows are RowLength texels apart.
void WriteCoverage(GLuint Texture, int32_t X, int32_t Y, int32_t Width, int32_t Height, const uint8_t* Texels, int32_t RowLength);
// The same for colour: RGBA texels, four bytes each, rows tightly packed.
GLuint MakeColorTexture(int32_t Width, int32_t Height);
void WriteColor(GLuint Texture, int32_t X, int32_t Y, int32_t Width, int32_t Height, const uint8_t* Rgba);

// Places rectangles in rows (shelves) across a square of Side texels (or
// a band of Width by Height), with Padding empty texels before each one so
// that filtering never reaches a neighbour.
class CoverageShelves
{
public:
    CoverageShelves(int32_t InSide, int32_t InPadding) : CoverageShelves(InSide, InSide, InPadding) {}
    CoverageShelves(int32_t InWidth, int32_t InHeight, int32_t InPadding) : Width(InWidth), Height(InHeight), Padding(InPadding) {}

    // Empty again, the first shelf starting at FirstX.
    void Reset(int32_t FirstX);
    // False when the rectangle no longer fits.
    bool Reserve(int32_t Width, int32_t Height, int32_t& OutX, int32_t& OutY);
    // The rows the shelves have taken so far.
    int32_t GetUsedRows() const { return ShelfY + ShelfHeight; }

private:
    int32_t Width;
    int32_t Height;
    int32_t Padding;
    int32_t ShelfX = 0;
    int32_t ShelfY = 0;
    int32_t ShelfHeight = 0;
};
}
