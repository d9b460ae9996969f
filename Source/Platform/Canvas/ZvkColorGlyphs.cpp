/*
 * Resizes a premultiplied BGRA bitmap into a straight-alpha RGBA picture by averaging the area
 * each new texel covers. SharesAlong works out the weights for one axis at a time, and
 * ScaleColorBitmap multiplies a row share by a column share for each source texel. Sums stay
 * premultiplied until the end, so transparent texels don't tint the edges.
 */
#include "Platform/Canvas/ZvkColorGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace hv
{
namespace
{
// The share of each source texel in each picture texel along one axis: the
// overlap of the texel's span with the span the picture texel covers.
struct Share
{
    int32_t Source = 0;
    double Weight = 0.0;
};

std::vector<std::vector<Share>> SharesAlong(int32_t SourceLength, int32_t Length)
{
    std::vector<std::vector<Share>> Shares(static_cast<size_t>(Length));
    // Shrinking 3 to 2 gives a step of 1.5: texel 0 takes source 0 at 1/1.5 and source 1 at
    // 0.5/1.5, which sum to 1.
    const double Step = static_cast<double>(SourceLength) / Length;
    for (int32_t At = 0; At < Length; ++At)
    {
        const double From = At * Step;
        const double To = From + Step;
        for (int32_t Source = static_cast<int32_t>(std::floor(From)); Source < SourceLength && Source < To; ++Source)
        {
            const double Overlap = std::min<double>(Source + 1, To) - std::max<double>(Source, From);
            if (Overlap > 0.0)
                Shares[static_cast<size_t>(At)].push_back({Source, Overlap / Step});
        }
    }
    return Shares;
}
}

Image ScaleColorBitmap(const uint8_t* Bgra, int32_t Width, int32_t Height, int32_t Pitch, double Scale)
{
    Image Made;
    // Written as a negation so that a NaN scale is refused too; refused input returns the picture
    // unfilled.
    if (!Bgra || Width <= 0 || Height <= 0 || !(Scale > 0.0) || std::abs(Pitch) < Width * 4)
        return Made;
    Made.Width = std::max(1, static_cast<int32_t>(std::lround(Width * Scale)));
    Made.Height = std::max(1, static_cast<int32_t>(std::lround(Height * Scale)));
    Made.Rgba.assign(static_cast<size_t>(Made.Width) * Made.Height * 4, 0);
    // With a negative pitch rows lie bottom up from Bgra, so row 0 is the last in memory.
    const auto RowOf = [&](int32_t Row) {
        return Pitch > 0 ? Bgra + static_cast<ptrdiff_t>(Row) * Pitch : Bgra + static_cast<ptrdiff_t>(Height - 1 - Row) * -Pitch;
    };
    const std::vector<std::vector<Share>> Columns = SharesAlong(Width, Made.Width);
    const std::vector<std::vector<Share>> Rows = SharesAlong(Height, Made.Height);
    for (int32_t Y = 0; Y < Made.Height; ++Y)
        for (int32_t X = 0; X < Made.Width; ++X)
        {
            double Sum[4] = {};
            for (const Share& Down : Rows[static_cast<size_t>(Y)])
            {
                const uint8_t* Row = RowOf(Down.Source);
                for (const Share& Across : Columns[static_cast<size_t>(X)])
                {
                    const uint8_t* Texel = Row + static_cast<ptrdiff_t>(Across.Source) * 4;
                    const double Weight = Down.Weight * Across.Weight;
                    for (int32_t Channel = 0; Channel < 4; ++Channel)
                        Sum[Channel] += Weight * Texel[Channel];
                }
            }
            uint8_t* Out = &Made.Rgba[(static_cast<size_t>(Y) * Made.Width + X) * 4];
            // Alpha that would round to 0 leaves the texel all zero and keeps the division below
            // away from 0. Otherwise a sum of 64 under alpha 128 becomes 127.5, stored as 128.
            const double Alpha = Sum[3];
            if (Alpha < 0.5)
                continue;
            // Blue, green, red premultiplied; out as straight red, green, blue.
            for (int32_t Channel = 0; Channel < 3; ++Channel)
                Out[2 - Channel] = static_cast<uint8_t>(std::clamp(std::lround(Sum[Channel] * 255.0 / Alpha), 0L, 255L));
            Out[3] = static_cast<uint8_t>(std::clamp(std::lround(Alpha), 0L, 255L));
        }
    return Made;
}
}
