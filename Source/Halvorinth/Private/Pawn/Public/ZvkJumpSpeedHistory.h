#pragma once

#include "zvk.h"

#include <array>
#include <cstdint>
#include <span>

// The horizontal speed at each of the racer's last jumps, oldest first. The
// samples live in the record itself: adding one never allocates.
class FZvkJumpSpeedHistory
{
public:
    static constexpr size_t MaxSamples = 24;

    struct FSample
    {
        uint64_t Tick = 0;
        float Speed = 0.0f;
        int32_t Reserved = 0;
    };

    // A tick not later than the newest one means the run went back or
    // started again: the list starts afresh.
    void Add(uint64_t Tick, float Speed);
    // Drops the samples after the tick; returns how many are left.
    size_t TrimAfter(uint64_t Tick);
    std::span<const FSample> GetSamples() const { return {Samples.data(), Count}; }

private:
    std::array<FSample, MaxSamples> Samples{};
    size_t Count = 0;
};

// Whether the tick from Previous to Current took off in a jump: the jump
// held and the racer rising off the ground it stood on (holding jump for
// the first time) or off the plane it slid along, or the library's own jump
// event while on the hook.
bool ZvkIsJumpTick(const zvk_player_state& Previous, const zvk_player_state& Current, const zvk_usercmd& Command, const zvk_rules& Rules);
