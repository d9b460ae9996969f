#include "timer_events.h"

#include <cstring>
#include <memory>

#include "race_course.h"

namespace zvkcourse {

uint32_t TimerEventLog::Update(void *log, zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3],
                               uint64_t clock)
{
    auto &self = *static_cast<TimerEventLog *>(log);
    int32_t hit_before[ZVK_TIMER_MAX_CHECKPOINTS];
    std::memcpy(hit_before, timer->checkpoint_hit, sizeof hit_before);
    const uint32_t bits = zvk_timer_update(timer, ps, old_origin, clock);
    if (bits == 0)
        return bits;
    if (bits & (ZVK_TIMER_EV_STARTED | ZVK_TIMER_EV_RESET))
        self.first_start = false;
    TimerEvent event;
    event.clock = clock;
    event.bits = bits;
    event.first_start = self.first_start;
    event.state = timer->state;
    event.start_tick = timer->start_tick;
    event.finish_tick = timer->finish_tick;
    event.start_fraction = timer->start_fraction;
    event.finish_fraction = timer->finish_fraction;
    for (int32_t n = 0; n < ZVK_TIMER_MAX_CHECKPOINTS; n++)
        if (timer->checkpoint_hit[n] && !hit_before[n])
            event.new_checkpoints.push_back({n, timer->checkpoint_ticks[n], timer->checkpoint_fractions[n]});
    self.events.push_back(std::move(event));
    return bits;
}

bool TimerEventLog::Print(uint64_t clock_limit, float start_fraction, double tick_ms) const
{
    // A timer holding just what the printed lines read.
    auto timer = std::make_unique<zvk_timer>();
    const int32_t none_before[ZVK_TIMER_MAX_CHECKPOINTS] = {};
    bool first = true;
    for (const TimerEvent &event : events) {
        if (event.clock >= clock_limit)
            break;
        std::memset(timer.get(), 0, sizeof *timer);
        timer->state = event.state;
        timer->start_tick = event.start_tick;
        timer->finish_tick = event.finish_tick;
        timer->start_fraction = event.first_start ? start_fraction : event.start_fraction;
        timer->finish_fraction = event.finish_fraction;
        for (const TimerEvent::Checkpoint &c : event.new_checkpoints) {
            timer->checkpoint_hit[c.number] = 1;
            timer->checkpoint_ticks[c.number] = c.tick;
            timer->checkpoint_fractions[c.number] = c.fraction;
        }
        PrintTimerEvents(*timer, none_before, event.bits, event.clock, tick_ms);
        first = event.first_start;
    }
    return first;
}

} // namespace zvkcourse
