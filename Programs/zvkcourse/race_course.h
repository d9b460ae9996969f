// What `race`, `replay` and `verify` share: a course loaded as the game
// loads it for a run, the rules bound to it as the game binds them, and the
// run timer's events printed line by line.
#pragma once

#include <cstdint>
#include <string>

#include "program_text.h"
#include "zvk.h"

namespace zvkcourse {

using zvkprogram::PrintLine;
using zvkprogram::Seconds;

struct RaceCourse {
    zvk_course loaded{}; // the world and what plays on it
    zvk_map map{};
    zvk_timer timer{};
    const zvk_map_entity *spawn = nullptr;
    int volumes[5] = {0, 0, 0, 0, 0}; // by timing volume kind
    uint32_t map_hash = 0;

    RaceCourse() = default;
    RaceCourse(const RaceCourse &) = delete;
    RaceCourse &operator=(const RaceCourse &) = delete;
    ~RaceCourse()
    {
        zvk_map_free(&map);
        zvk_course_free(&loaded);
    }
};

// Prints "course: PATH", loads the course text with its gameplay, weapon
// course and grind rails, builds the timer's volumes and finds the spawn. A
// course that cannot be raced gets its "result: refused: ..." line and false.
bool LoadRaceCourse(const std::string &path, const std::string &text, RaceCourse &course);

// The style's default tuning bound to the course: the loadout as the
// course's weapons leave it, its gameplay and its curved patches.
void BindCourseRules(zvk_rules &rules, uint32_t style, uint32_t loadout, int32_t weapon_mode, const zvk_course *course);

// "volumes: 1 start, 2 checkpoint, 1 finish, 0 reset"
void PrintVolumes(const RaceCourse &course);

// Prints a tick's start, checkpoint, finish and reset lines.
void PrintRunEvents(const zvk_run_events &events);
// Runs the timer after one tick and prints its lines; returns the event bits.
uint32_t UpdateTimer(zvk_timer &timer, const zvk_player_state &state, const float old_origin[3], uint64_t tick,
                     double tick_ms);

} // namespace zvkcourse
