// zvkcourse replay FILE.map FILE.zvkr: plays a recorded run back on its
// course tick by tick and prints the run timer's events as `race` printed
// them while recording.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "commands.h"
#include "course_file.h"
#include "race_course.h"
#include "zvk.h"

namespace zvkcourse {
namespace {

struct ReplayOwner {
    zvk_replay replay{};
    ReplayOwner() = default;
    ReplayOwner(const ReplayOwner &) = delete;
    ReplayOwner &operator=(const ReplayOwner &) = delete;
    ~ReplayOwner() { zvk_replay_free(&replay); }
};

// The style whose rules (default tuning, as `race` drives) the replay was
// recorded under.
std::optional<uint32_t> RecordedStyle(const zvk_replay &replay, zvk_rules &rules)
{
    for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
        zvk_rules_apply_tuning(&rules, style, nullptr);
        if (zvk_rules_hash(&rules) == replay.rules_hash)
            return style;
    }
    return std::nullopt;
}

} // namespace

int RunReplay(Args args)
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
    // The cursor holds a whole player state; keep the records off the stack.
    auto owner = std::make_unique<ReplayOwner>();
    const zvk_replay &replay = owner->replay;
    char err[512] = {0};
    if (!zvk_replay_read(&owner->replay, replay_path.c_str(), err, sizeof err)) {
        std::fprintf(stderr, "%s\n", err);
        return kExitFailed;
    }

    auto course = std::make_unique<RaceCourse>();
    if (!LoadRaceCourse(course_path, *text, *course))
        return kExitFailed;
    if (replay.map_hash != course->map_hash) {
        PrintLine("result: refused: the replay was recorded on another course.");
        return kExitFailed;
    }
    zvk_rules rules;
    const std::optional<uint32_t> style = RecordedStyle(replay, rules);
    if (!style) {
        PrintLine("result: refused: the replay's rules are none of the styles this tool races.");
        return kExitFailed;
    }
    PrintLine(std::string("style: ") + zvk_style_name(*style));
    PrintVolumes(*course);
    PrintLine("replay: " + std::to_string(replay.command_count) + " ticks, " +
              std::to_string(replay.keyframe_count) + " keyframes");

    const double tick_ms = rules.command_msec >= 1 ? rules.command_msec : 8.0;
    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), &replay);
    // A cursor that starts on the first keyframe stands after tick 1, which
    // the racer began at the start origin.
    if (cursor->tick > 0)
        UpdateTimer(course->timer, cursor->state, replay.start_origin, static_cast<uint64_t>(cursor->tick), tick_ms);
    for (int64_t tick = cursor->tick + 1; tick <= static_cast<int64_t>(replay.command_count); tick++) {
        float before[3] = {cursor->state.origin[0], cursor->state.origin[1], cursor->state.origin[2]};
        const zvk_player_state *state =
            zvk_replay_cursor_seek(cursor.get(), course->world.get(), &rules, static_cast<int32_t>(tick));
        UpdateTimer(course->timer, *state, before, static_cast<uint64_t>(tick), tick_ms);
    }

    const zvk_timer &timer = course->timer;
    const std::string ticks = " (" + std::to_string(replay.command_count) + " ticks)";
    if (timer.state == ZVK_TIMER_FINISHED) {
        PrintLine("result: finished in " + Seconds(zvk_timer_elapsed(&timer, replay.command_count, tick_ms)) + " s" +
                  ticks);
        return kExitOk;
    }
    PrintLine("result: not finished" + ticks);
    return kExitFailed;
}

} // namespace zvkcourse
