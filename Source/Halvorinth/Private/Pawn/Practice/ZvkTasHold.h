#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"

#include <cstdint>

struct FZvkMotionFlags;

// What the other racers see of the player while a tool-assisted tool is in
// use online: the moment the tool was first used, not the slowed, paused or
// rewound run.
struct FZvkTasHold
{
    float Origin[3] = {0.0f, 0.0f, 0.0f};
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    int32_t RunState = 0;
    // -1 outside a run.
    double RunSeconds = -1.0;
    int32_t Checkpoints = 0;
    // The state line's flags word of that moment.
    int32_t KeyBits = 0;
    FZvkHudState Hud;
};

// The flags word as a state line builds it from the motion read after every
// tick: the jump count x 256, 1 grounded now or since the last read, 2
// crouched, 4 surfing now or since the last read, 32 more when that surf
// went left, and 8 always. Reading clears the since-read latches.
int32_t ZvkReadTasHoldKeyBits(FZvkMotionFlags& Motion, bool bCrouched);

// The HUD readout a state line carries, as the pawn's HUD capture makes it.
class IZvkHudReadout
{
public:
    virtual ~IZvkHudReadout() = default;
    virtual FZvkHudState Capture() const = 0;
};

// No HUD capture yet: the held readout stays invalid, and a line carries none.
class FZvkNullHudReadout final : public IZvkHudReadout
{
public:
    FZvkHudState Capture() const override { return {}; }
};
