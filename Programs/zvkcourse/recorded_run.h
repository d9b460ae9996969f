// What `replay` and `verify` share: a recorded run read with its course and
// the rules it was driven under, and the run timed again from its commands.
#pragma once

#include <cstdint>
#include <optional>

#include "commands.h"
#include "race_course.h"
#include "timer_events.h"
#include "zvk.h"

namespace zvkcourse {

struct RecordedRun {
    zvk_replay replay{};
    RaceCourse course;
    zvk_rules rules{};
    double tick_ms = 8.0;

    RecordedRun() = default;
    RecordedRun(const RecordedRun &) = delete;
    RecordedRun &operator=(const RecordedRun &) = delete;
    ~RecordedRun() { zvk_replay_free(&replay); }
};

// Reads the course and the replay the two arguments name and finds the
// style whose rules, bound to the course, the replay was recorded under;
// prints the course, style, volumes and replay lines. Returns the exit
// status to end with, or nothing when the run is ready.
std::optional<int> OpenRecordedRun(Args args, RecordedRun &run);

struct RunTiming {
    bool finished = false;
    double time_ms = 0; // finished runs only
};

// Times the run again as the game's run timer saw it: running from the
// tick the recording begins in (tick 0), through every recorded command and
// the finishing tick after them, the start's fraction of a tick taken from
// the recorded run time. Prints the timer's lines with ticks counted from
// the start.
RunTiming TimeRecordedRun(RecordedRun &run);

// TimeRecordedRun from a checking re-run that already ticked the timer
// (zvk_replay_verify_pass with log's update): recorded and finished are the
// timers it left, log its events. Prints the same lines.
RunTiming TimeCheckedRun(RecordedRun &run, const zvk_replay_pass &pass, const zvk_timer &recorded,
                         const zvk_timer &finished, const TimerEventLog &log);

} // namespace zvkcourse
