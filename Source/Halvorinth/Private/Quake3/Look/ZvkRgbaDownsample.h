#pragma once

#include <cstdint>
#include <vector>

// The next smaller mip of an RGBA image: half each side (at least 1), each
// texel the truncated mean of its 2 x 2 box, the last row and column
// repeating where the box runs out. All zeros for input whose size does
// not match.
void ZvkDownsampleRgba8(const std::vector<uint8_t>& Source, int32_t Width, int32_t Height, std::vector<uint8_t>& Out, int32_t& OutWidth,
                        int32_t& OutHeight);
