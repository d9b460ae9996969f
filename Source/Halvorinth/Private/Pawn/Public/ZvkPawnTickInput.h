#pragma once

#include "zvk.h"

#include <cstdint>

// A source of whole player commands, one per simulation tick, that stands
// in for the held input: the game program's scripted runs and tests drive
// the pawn with it, so that a run does not depend on how frames fall.
class IZvkPawnTickInput
{
public:
    virtual ~IZvkPawnTickInput() = default;
    // Ticks count from 1, the first tick after the course was loaded. The
    // command comes with its duration set; the source sets the rest.
    virtual void FillCommand(uint64_t Tick, zvk_usercmd& Command) = 0;
    // The facing a teleport gave, for the angles the source does not set.
    virtual void HoldAngles(const float Angles[3]) = 0;
    // This frame's length in whole microseconds when the source fixes it,
    // below 0 when the frame time decides: above 16.384 s no float frame
    // time names every microsecond count.
    virtual int64_t FrameMicroseconds() const { return -1; }
};
