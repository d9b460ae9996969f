// The timer events of a checking re-run, kept so that they print once the
// run's start fraction is known (it comes from the finish, at the end).
#pragma once

#include <cstdint>
#include <vector>

#include "zvk.h"

namespace zvkcourse {

struct TimerEvent {
    uint64_t clock = 0;
    uint32_t bits = 0;
    // Whether the run still counts from the start it was re-run with: no
    // start or reset happened up to and including this tick.
    bool first_start = true;
    int32_t state = 0;
    uint64_t start_tick = 0, finish_tick = 0;
    float start_fraction = 0.0f, finish_fraction = 0.0f;
    struct Checkpoint {
        int32_t number;
        uint64_t tick;
        float fraction;
    };
    std::vector<Checkpoint> new_checkpoints;
};

struct TimerEventLog {
    std::vector<TimerEvent> events;
    bool first_start = true;

    // A zvk_replay_timer_update_fn: the timer's update, its events logged.
    static uint32_t Update(void *log, zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3],
                           uint64_t clock);
    // Prints the logged events up to the clock limit (exclusive) as
    // UpdateTimer would have printed them with the start at start_fraction.
    // Returns whether the run still counts from that start afterwards.
    bool Print(uint64_t clock_limit, float start_fraction, double tick_ms) const;
};

} // namespace zvkcourse
