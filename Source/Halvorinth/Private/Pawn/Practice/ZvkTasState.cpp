/*
 * Turns the time a tool key is held into repeat counts, and steps through the slow-motion levels.
 */
#include "Game/Pawn/Practice/ZvkTasState.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double FirstRepeatSeconds = 0.3;
constexpr double RepeatSeconds = 0.1;
constexpr int32_t MostRepeatsPerFrame = 2;
constexpr float SlowMotionLevels[] = {0.5f, 0.25f, 0.1f};
}

int32_t FZvkHeldKey::Advance(double Seconds)
{
    if (!bHeld)
        return 0;
    // Negative or non-finite frame times add nothing.
    HeldSeconds += std::isfinite(Seconds) ? std::max(Seconds, 0.0) : 0.0;
    if (HeldSeconds < FirstRepeatSeconds)
        return 0;
    // A small allowance so that 0.3 + 0.1 x k seconds summed from frames
    // counts the repeat due at that moment.
    const int32_t Due = static_cast<int32_t>(std::floor((HeldSeconds - FirstRepeatSeconds) / RepeatSeconds + 1e-9)) + 1;
    // Repeats over the cap stay due: a first frame of 0.65 s makes four due, yields two and leaves
    // two for the next call.
    const int32_t Yielded = std::min(Due - Repeats, MostRepeatsPerFrame);
    Repeats += std::max(Yielded, 0);
    return std::max(Yielded, 0);
}

float ZvkNextSlowMotion(float Current)
{
    // The margin keeps a level from matching itself: 0.25 gives 0.1, and 0.1 gives 1.
    for (float Level : SlowMotionLevels)
        if (Level < Current - 0.0001f)
            return Level;
    return 1.0f;
}
