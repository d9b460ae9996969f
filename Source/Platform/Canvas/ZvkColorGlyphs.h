#pragma once

#include <cstdint>
#include <vector>

namespace hv
{
// A colour glyph's picture as the glyph atlas keeps it: RGBA rows from the
// top, alpha straight (not premultiplied), as the canvas blends.
struct ColorBitmap
{
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Rgba;
};

// FreeType's colour picture of a glyph (BGRA, alpha premultiplied, rows
// Pitch bytes apart, from the bottom when Pitch is negative) scaled by
// Scale. A colour emoji font holds its bitmaps at one large size; shrunk to
// text sizes, each pixel is the average of the area it covers, taken while
// premultiplied so that clear pixels bring no dark fringe.
ColorBitmap ScaleColorBitmap(const uint8_t* Bgra, int32_t Width, int32_t Height, int32_t Pitch, double Scale);
}
