// A run recorded as the game records it: the timer starts the run, the
// map restarts with it and the replay begins; every tick of the timed run
// is kept, up to the command before the one that finishes it.
#ifndef ZVK_REPLAYCHECK_SUPPORT_H
#define ZVK_REPLAYCHECK_SUPPORT_H

#include <functional>
#include <memory>
#include <string>

#include "xdf_support.h"

namespace xdftest {

struct Recorder {
    Course course;
    std::unique_ptr<zvk_timer> timer{new zvk_timer};
    zvk_replay replay{};
    uint32_t map_hash = 0;
    uint64_t tick = 0;
    bool recording = false;
    bool finished = false;
    uint64_t finish_tick = 0;
    float finish_time = -1.0f;
    float splits[ZVK_TIMER_MAX_CHECKPOINTS];
    zvk_player_state last{}; // the state after the last recorded command
    std::unique_ptr<zvk_timer> timer_at_start{new zvk_timer};
    uint64_t start_tick = 0;
    zvk_usercmd finish_cmd{};

    Recorder(const std::string &text, uint32_t style, uint32_t loadout = 0) : course(text, style, loadout)
    {
        map_hash = zvk_map_text_hash(text.c_str());
        zvk_timer_clear(timer.get());
        zvk_timer_load_map(timer.get(), course.world, &course.map);
    }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;
    ~Recorder() { zvk_replay_free(&replay); }

    void step(const zvk_usercmd &cmd)
    {
        float before[3] = {course.ps.origin[0], course.ps.origin[1], course.ps.origin[2]};
        course.tick(cmd);
        tick++;
        uint32_t bits = zvk_timer_update(timer.get(), &course.ps, before, tick);
        if ((bits & ZVK_TIMER_EV_STARTED) && !finished) {
            zvk_gp_restart(course.world, &course.ps, &course.rules);
            zvk_replay_begin(&replay, &course.rules, map_hash, before);
            *timer_at_start = *timer;
            start_tick = tick;
            recording = true;
        }
        if ((bits & ZVK_TIMER_EV_FINISHED) && recording) {
            finish_time = zvk_timer_elapsed(timer.get(), tick, 8.0);
            for (int32_t k = 0; k < ZVK_TIMER_MAX_CHECKPOINTS; k++)
                splits[k] = zvk_timer_split(timer.get(), k, 8.0);
            finish_tick = tick;
            finish_cmd = cmd;
            replay.run_time = finish_time;
            recording = false;
            finished = true;
        }
        if (recording) {
            zvk_replay_append(&replay, &cmd, &course.ps);
            last = course.ps;
        }
    }
    // Runs the command of each tick until the run finished or ticks ran out.
    bool race(const std::function<zvk_usercmd(uint64_t)> &script, uint64_t ticks)
    {
        while (tick < ticks && !finished)
            step(script(tick + 1));
        return finished;
    }
};

inline zvk_usercmd forward_cmd(uint64_t, float yaw = 0.0f, uint32_t buttons = 0)
{
    return Course::cmd(127, yaw, buttons);
}

} // namespace xdftest

#endif
