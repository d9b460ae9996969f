#pragma once

#include "Platform/Render/ZvkImageFiles.h"

#include <cstdint>

namespace hv
{
// FreeType's colour picture of a glyph (BGRA, alpha premultiplied, rows
// Pitch bytes apart, from the bottom when Pitch is negative) scaled by
// Scale, as the glyph atlas keeps it: alpha straight, as the canvas
// blends. A colour emoji font holds its bitmaps at one large size; shrunk
// to text sizes, each pixel is the average of the area it covers, taken
// while premultiplied so that clear pixels bring no dark fringe. Empty
// when the source is.
Image ScaleColorBitmap(const uint8_t* Bgra, int32_t Width, int32_t Height, int32_t Pitch, double Scale);
}
