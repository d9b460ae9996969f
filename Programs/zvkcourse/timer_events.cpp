/*
 * Splits the work into two phases that share the events vector. During a re-run, Update advances
 * the timer and, on a tick with events, stores a snapshot of its state, ticks and fractions;
 * afterwards Print rebuilds a timer from each snapshot and computes the split and finish times
 * from it. The first_start flag links the phases: it marks the snapshots whose start fraction
 * Print replaces with its argument.
 */
#include "timer_events.h"

#include <cstring>
#include <memory>

#include "race_course.h"

namespace zvkcourse {

uint32_t TimerEventLog::Update(void *log, zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3],
                               uint64_t clock)
{
    auto &self = *static_cast<TimerEventLog *>(log);
    // The times print later, from the start the whole run is placed on.
    zvk_run_events events;
    const uint32_t bits = zvk_timer_update_events(timer, ps, old_origin, clock, 1.0, &events);
    if (bits == 0)
        return bits;
    // Cleared before the snapshot is taken, so the event of a new start or a reset already carries
    // false and Print keeps that event's own start fraction.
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
    for (int32_t i = 0; i < events.count; i++) {
        const int32_t n = events.events[i].checkpoint;
        if (events.events[i].kind == ZVK_RUN_EV_CHECKPOINT)
            event.new_checkpoints.push_back({n, timer->checkpoint_ticks[n], timer->checkpoint_fractions[n]});
    }
    self.events.push_back(std::move(event));
    return bits;
}

bool TimerEventLog::Print(uint64_t clock_limit, float start_fraction, double tick_ms) const
{
    // A timer holding just what the printed times read.
    auto timer = std::make_unique<zvk_timer>();
    bool first = true;
    for (const TimerEvent &event : events) {
        // Ending the loop here relies on events logged in rising clock order; with a limit of 500,
        // an event at clock 500 is not printed.
        if (event.clock >= clock_limit)
            break;
        // Zeroing per event keeps the checkpoints of an earlier event out of this one's times.
        std::memset(timer.get(), 0, sizeof *timer);
        timer->state = event.state;
        timer->start_tick = event.start_tick;
        timer->finish_tick = event.finish_tick;
        timer->start_fraction = event.first_start ? start_fraction : event.start_fraction;
        timer->finish_fraction = event.finish_fraction;
        zvk_run_events lines{};
        const auto add = [&](int32_t kind, int32_t checkpoint, float time_ms) {
            lines.events[lines.count++] = {kind, checkpoint, event.clock, time_ms};
        };
        if (event.bits & ZVK_TIMER_EV_STARTED)
            add(ZVK_RUN_EV_START, -1, 0.0f);
        for (const TimerEvent::Checkpoint &c : event.new_checkpoints) {
            timer->checkpoint_hit[c.number] = 1;
            timer->checkpoint_ticks[c.number] = c.tick;
            timer->checkpoint_fractions[c.number] = c.fraction;
            add(ZVK_RUN_EV_CHECKPOINT, c.number, zvk_timer_split(timer.get(), c.number, tick_ms));
        }
        if (event.bits & ZVK_TIMER_EV_FINISHED)
            add(ZVK_RUN_EV_FINISH, -1, zvk_timer_elapsed(timer.get(), event.clock, tick_ms));
        if (event.bits & ZVK_TIMER_EV_RESET)
            add(ZVK_RUN_EV_RESET, -1, 0.0f);
        PrintRunEvents(lines);
        // With no event printed the result stays true, as the run then still counts from its first
        // start.
        first = event.first_start;
    }
    return first;
}

} // namespace zvkcourse
