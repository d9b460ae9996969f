#include "Game/Pawn/Actor/ZvkFrameMicroseconds.h"

#include <algorithm>

namespace
{
// Beyond this a frame time is no time anyone waited; it keeps the
// microsecond count far from overflowing.
constexpr double LongestFrameMicroseconds = 9.0e15;
}

int64_t ZvkFrameMicroseconds(float DeltaSeconds)
{
    const double Microseconds = static_cast<double>(DeltaSeconds) * 1000000.0;
    if (!(Microseconds >= 1.0))
        return 0;
    return static_cast<int64_t>(std::min(Microseconds, LongestFrameMicroseconds));
}
