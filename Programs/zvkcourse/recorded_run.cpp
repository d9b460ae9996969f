#include "recorded_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "course_file.h"

namespace zvkcourse {
namespace {

std::optional<uint32_t> RecordedStyle(RecordedRun &run)
{
    for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
        BindCourseRules(run.rules, style, static_cast<uint32_t>(run.replay.loadout), run.replay.weapon_mode,
                        &run.course.loaded);
        if (zvk_rules_hash(&run.rules) == run.replay.rules_hash)
            return style;
    }
    return std::nullopt;
}

// The timer as the run's first tick left it: running from clock 0, the
// volumes the racer stands in already touched so that they do not count as
// entered.
void StartTimer(zvk_timer &timer, const zvk_player_state &state, float start_fraction)
{
    zvk_timer_reset(&timer);
    timer.state = ZVK_TIMER_RUNNING;
    timer.start_tick = 0;
    timer.start_fraction = start_fraction;
    for (int32_t volume = 0; volume < timer.volume_count; volume++)
        timer.contact[volume] = zvk_timer_touches_trigger(&timer, volume, &state) ? ZVK_TIMER_CONTACT_TOUCHING : 0;
}

// Re-runs the recorded commands through the timer, the state after command
// n at clock n. The finishing tick is not recorded: with finishing_tick it
// repeats the last command at the clock of the command count. Returns that
// tick's event bits.
uint32_t Rerun(RecordedRun &run, zvk_timer &timer, float start_fraction, bool print, bool finishing_tick)
{
    const zvk_replay &replay = run.replay;
    const zvk_course *course = &run.course.loaded;
    auto update = [&](const zvk_player_state &state, const float before[3], uint64_t clock) {
        return print ? UpdateTimer(timer, state, before, clock, run.tick_ms)
                     : zvk_timer_update(&timer, &state, before, clock);
    };
    // The cursor holds a whole player state; keep it off the stack.
    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), &replay);
    StartTimer(timer, cursor->state, start_fraction);
    const int64_t count = replay.command_count;
    for (int64_t tick = cursor->tick; tick < count; tick++) {
        const float before[3] = {cursor->state.origin[0], cursor->state.origin[1], cursor->state.origin[2]};
        const zvk_player_state *state =
            zvk_replay_cursor_seek(cursor.get(), course, &run.rules, static_cast<int32_t>(tick + 1));
        update(*state, before, static_cast<uint64_t>(tick));
    }
    if (count == 0 || !finishing_tick)
        return 0;
    auto next = std::make_unique<zvk_player_state>(cursor->state);
    zvk_usercmd command;
    zvk_replay_usercmd(&replay, static_cast<uint32_t>(count - 1), run.rules.command_msec, &command);
    zvk_pmove(course, next.get(), &command, &run.rules);
    return update(*next, cursor->state.origin, static_cast<uint64_t>(count));
}

} // namespace

std::optional<int> OpenRecordedRun(Args args, RecordedRun &run)
{
    if (args.size() != 2)
        return UsageError();
    const std::string course_path(args[0]);
    const std::string replay_path(args[1]);

    std::optional<std::string> text = ReadCourseText(course_path);
    if (!text) {
        std::fprintf(stderr, "cannot open '%s'\n", course_path.c_str());
        return kExitFailed;
    }
    char err[512] = {0};
    if (!zvk_replay_read(&run.replay, replay_path.c_str(), err, sizeof err)) {
        std::fprintf(stderr, "%s\n", err);
        return kExitFailed;
    }
    if (!LoadRaceCourse(course_path, *text, run.course))
        return kExitFailed;
    if (run.replay.map_hash != run.course.map_hash) {
        PrintLine("result: refused: the replay was recorded on another course.");
        return kExitFailed;
    }
    const std::optional<uint32_t> style = RecordedStyle(run);
    if (!style) {
        PrintLine("result: refused: the replay's rules are none of the styles this tool races.");
        return kExitFailed;
    }
    run.tick_ms = run.rules.command_msec >= 1 ? run.rules.command_msec : 8.0;
    PrintLine(std::string("style: ") + zvk_style_name(*style));
    PrintVolumes(run.course);
    PrintLine("replay: " + std::to_string(run.replay.command_count) + " ticks, " +
              std::to_string(run.replay.keyframe_count) + " keyframes");
    return std::nullopt;
}

namespace {

// The recorded time ends at the finish, or at the last recorded tick of a
// run that did not finish; what it leaves over is the start's fraction,
// which the timer finds in sixteenths of a tick. finished: the timer after
// the re-run and its finishing tick.
double StartFraction(const RecordedRun &run, const zvk_timer &finished)
{
    const uint32_t count = run.replay.command_count;
    const double end = finished.state == ZVK_TIMER_FINISHED
                           ? static_cast<double>(finished.finish_tick) + finished.finish_fraction
                           : static_cast<double>(count) - 1.0;
    return std::clamp(std::round((end - static_cast<double>(run.replay.run_time) / run.tick_ms) * 16.0) / 16.0, 0.0,
                      1.0);
}

RunTiming TimingOf(const zvk_timer &timer, uint32_t count, double tick_ms)
{
    RunTiming timing;
    timing.finished = timer.state == ZVK_TIMER_FINISHED;
    if (timing.finished)
        timing.time_ms = zvk_timer_elapsed(&timer, count, tick_ms);
    return timing;
}

bool FinishingTickCounts(uint32_t bits) { return (bits & ZVK_TIMER_EV_FINISHED) && !(bits & ZVK_TIMER_EV_RESET); }

} // namespace

RunTiming TimeRecordedRun(RecordedRun &run)
{
    const uint32_t count = run.replay.command_count;
    auto timer = std::make_unique<zvk_timer>(run.course.timer);
    const uint32_t last = Rerun(run, *timer, 0.0f, false, true);
    const bool finishing_tick = FinishingTickCounts(last);
    const double start = StartFraction(run, *timer);

    *timer = run.course.timer;
    if (count > 0)
        PrintLine("start: tick 0");
    Rerun(run, *timer, static_cast<float>(start), true, finishing_tick);
    return TimingOf(*timer, count, run.tick_ms);
}

RunTiming TimeCheckedRun(RecordedRun &run, const zvk_replay_pass &pass, const zvk_timer &recorded,
                         const zvk_timer &finished, const TimerEventLog &log)
{
    const uint32_t count = run.replay.command_count;
    const bool finishing_tick = count > 0 && FinishingTickCounts(pass.finishing_events);
    const float start = static_cast<float>(StartFraction(run, finished));
    if (count > 0)
        PrintLine("start: tick 0");
    if (pass.first_clock == 0) {
        // A re-run from clock 0 can place events before the start's fraction,
        // which only the timer run with that fraction knows: time it again.
        auto timer = std::make_unique<zvk_timer>(run.course.timer);
        Rerun(run, *timer, start, true, finishing_tick);
        return TimingOf(*timer, count, run.tick_ms);
    }
    const bool first_start = log.Print(finishing_tick ? static_cast<uint64_t>(count) + 1 : count, start, run.tick_ms);
    auto timer = std::make_unique<zvk_timer>(finishing_tick ? finished : recorded);
    if (first_start)
        timer->start_fraction = start;
    return TimingOf(*timer, count, run.tick_ms);
}

} // namespace zvkcourse
