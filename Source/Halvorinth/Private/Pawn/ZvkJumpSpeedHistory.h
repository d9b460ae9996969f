#pragma once

#include "zvk.h"

#include <cstdint>
#include <vector>

// The horizontal speed at each of the racer's last jumps, oldest first.
class FZvkJumpSpeedHistory
{
public:
    static constexpr size_t MaxSamples = 24;

    struct FSample
    {
        uint64_t Tick = 0;
        float Speed = 0.0f;
    };

    // A tick not later than the newest one means the run went back or
    // started again: the list starts afresh.
    void Add(uint64_t Tick, float Speed);
    // Drops the samples after the tick; returns how many are left.
    size_t TrimAfter(uint64_t Tick);
    const std::vector<FSample>& GetSamples() const { return Samples; }

private:
    std::vector<FSample> Samples;
};

// Whether the tick from Previous to Current took off in a jump: the jump
// held, the racer on the ground before and rising off it after, holding
// jump for the first time.
bool ZvkIsJumpTick(const zvk_player_state& Previous, const zvk_player_state& Current, const zvk_usercmd& Command);
