/*
 * Turns the stream's seed into random numbers; each draw advances the seed by one step.
 */
#include "Platform/Public/World/ZvkRandomStream.h"

#include <bit>
#include <cmath>

namespace hv
{
float RandomStream::GetFraction()
{
    Step();
    // The top 23 bits fill the mantissa of a float from 1 up to just below 2; subtracting 1 gives
    // 0 or more, but less than 1.
    return std::bit_cast<float>(0x3F800000u | (Seed >> 9)) - 1.0f;
}

uint32_t RandomStream::GetUnsignedInt()
{
    Step();
    return Seed;
}

int32_t RandomStream::RandHelper(int32_t Count)
{
    if (Count <= 0)
        return 0;
    const float Product = GetFraction() * static_cast<float>(Count);
    return static_cast<int32_t>(std::trunc(Product));
}

int32_t RandomStream::RandRange(int32_t Minimum, int32_t Maximum)
{
    // 64 bits keep the span from overflowing; -5 to 5 gives 11. A reversed or oversized range
    // returns Minimum without a draw.
    const int64_t Span = static_cast<int64_t>(Maximum) - Minimum + 1;
    if (Span <= 0 || Span > INT32_MAX)
        return Minimum;
    return static_cast<int32_t>(Minimum + RandHelper(static_cast<int32_t>(Span)));
}

float RandomStream::FRandRange(float Minimum, float Maximum)
{
    return Minimum + (Maximum - Minimum) * GetFraction();
}
}
