// zvkcourse verify FILE.map FILE.zvkr: checks a recorded run against its
// course without re-running it, then re-runs every command, compares the
// states with the recorded keyframes and times the re-run; prints the
// verdict with the re-simulated time.
#include <cmath>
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

// The rules the replay was driven under: a style with the game's whole
// binding (loadout, gameplay, curved patches), or with the default tuning
// alone as `race` drives it.
std::optional<uint32_t> RecordedRules(const zvk_replay &replay, const zvk_world *world, zvk_rules &rules)
{
    for (bool bound : {true, false}) {
        for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
            zvk_rules_apply_tuning(&rules, style, nullptr);
            if (bound) {
                zvk_rules_set_loadout(&rules, world, static_cast<uint32_t>(replay.loadout), replay.weapon_mode);
                zvk_rules_bind_gameplay(&rules, world);
                zvk_rules_bind_patches(&rules, world);
            }
            if (zvk_rules_hash(&rules) == replay.rules_hash)
                return style;
        }
    }
    return std::nullopt;
}

int Refuse(const std::string &why)
{
    PrintLine("result: refused: " + why);
    return kExitFailed;
}

std::string Units(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    return buffer;
}

} // namespace

int RunVerify(Args args)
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
    const zvk_world *world = course->world.get();
    if (replay.map_hash != course->map_hash)
        return Refuse("the replay was recorded on another course.");
    zvk_rules rules;
    const std::optional<uint32_t> style = RecordedRules(replay, world, rules);
    if (!style)
        return Refuse("the replay's rules are none of the styles this tool races.");
    PrintLine(std::string("style: ") + zvk_style_name(*style));
    PrintVolumes(*course);
    PrintLine("replay: " + std::to_string(replay.command_count) + " ticks, " + std::to_string(replay.keyframe_count) +
              " keyframes");

    if (!zvk_replay_check(&replay, world, &rules, err, sizeof err))
        return Refuse(std::string(err) + ".");
    PrintLine("check: the stored states fit the course");

    zvk_replay_verification verification;
    zvk_replay_verify(&replay, world, &rules, course->map_hash, &verification);
    if (verification.first_failing_tick >= 0)
        return Refuse("the re-run leaves the recording at tick " + std::to_string(verification.first_failing_tick) +
                      " (largest position error " + Units(verification.largest_error) + " units).");
    PrintLine("re-run: every keyframe matches");

    // Times the re-run as `race` timed the recording.
    const double tick_ms = rules.command_msec >= 1 ? rules.command_msec : 8.0;
    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), &replay);
    if (cursor->tick > 0)
        UpdateTimer(course->timer, cursor->state, replay.start_origin, static_cast<uint64_t>(cursor->tick), tick_ms);
    for (int64_t tick = cursor->tick + 1; tick <= static_cast<int64_t>(replay.command_count); tick++) {
        float before[3] = {cursor->state.origin[0], cursor->state.origin[1], cursor->state.origin[2]};
        const zvk_player_state *state =
            zvk_replay_cursor_seek(cursor.get(), world, &rules, static_cast<int32_t>(tick));
        UpdateTimer(course->timer, *state, before, static_cast<uint64_t>(tick), tick_ms);
    }
    const zvk_timer &timer = course->timer;
    if (timer.state != ZVK_TIMER_FINISHED)
        return Refuse("the re-run does not finish.");
    const double time = zvk_timer_elapsed(&timer, replay.command_count, tick_ms);
    if (std::llround(time) != std::llround(static_cast<double>(replay.run_time)))
        return Refuse("the recorded time " + Seconds(replay.run_time) + " s is not the re-run's " + Seconds(time) +
                      " s.");
    PrintLine("result: accepted: re-simulated in " + Seconds(time) + " s (" + std::to_string(replay.command_count) +
              " ticks)");
    return kExitOk;
}

} // namespace zvkcourse
