/*
 * Halves an RGBA image by averaging 2 x 2 boxes, each channel by itself.
 */
#include "Game/Quake3/Look/ZvkRgbaDownsample.h"

#include <algorithm>

void ZvkDownsampleRgba8(const std::vector<uint8_t>& Source, int32_t Width, int32_t Height, std::vector<uint8_t>& Out, int32_t& OutWidth,
                        int32_t& OutHeight)
{
    OutWidth = std::max(1, Width / 2);
    OutHeight = std::max(1, Height / 2);
    // Sized before the input is checked, so Out matches the reported size even when the input is
    // refused.
    Out.assign(static_cast<size_t>(OutWidth) * OutHeight * 4, 0);
    if (Width < 1 || Height < 1 || Source.size() != static_cast<size_t>(Width) * Height * 4)
        return;
    const auto At = [&](int32_t X, int32_t Y, int32_t Channel) {
        // The clamp acts when a side is 1 texel long, where the box reads that texel twice.
        return static_cast<uint32_t>(Source[(static_cast<size_t>(std::min(Y, Height - 1)) * Width + std::min(X, Width - 1)) * 4 + Channel]);
    };
    for (int32_t Y = 0; Y < OutHeight; ++Y)
        for (int32_t X = 0; X < OutWidth; ++X)
            for (int32_t Channel = 0; Channel < 4; ++Channel)
            {
                const uint32_t Sum = At(2 * X, 2 * Y, Channel) + At(2 * X + 1, 2 * Y, Channel) + At(2 * X, 2 * Y + 1, Channel) +
                                     At(2 * X + 1, 2 * Y + 1, Channel);
                // Four bytes sum to at most 1020, so the result fits: 10, 11, 11, 11 give 43, then
                // 10.
                Out[(static_cast<size_t>(Y) * OutWidth + X) * 4 + Channel] = static_cast<uint8_t>(Sum >> 2);
            }
}
