// zvkcourse race FILE.map --style STYLE [--input SCRIPT] [--frames MS,...]:
// loads a course as the game does, places the racer at info_player_start
// and runs the fixed-tick simulation from an input script, printing the run
// timer's events as they happen.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "course_file.h"
#include "input_script.h"
#include "zvk.h"

namespace zvkcourse {
namespace {

struct WorldDeleter {
    void operator()(zvk_world *world) const { zvk_world_free(world); }
};

struct MapDeleter {
    void operator()(zvk_map *map) const { zvk_map_free(map); }
};

void PrintLine(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Milliseconds as seconds with 3 decimals, rounded to the nearest
// millisecond; integer arithmetic only, so no locale reaches it.
std::string Seconds(double ms)
{
    long long rounded = std::llround(ms < 0 ? 0 : ms);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%03lld", rounded / 1000, rounded % 1000);
    return buffer;
}

std::string Tick(uint64_t tick) { return "tick " + std::to_string(tick); }

// Frame times in milliseconds, "8" or "0,3,8,17.5": whole microseconds, each
// 0 to 60000 ms, at least one above 0.
std::optional<std::vector<int64_t>> ParseFrames(std::string_view text)
{
    std::vector<int64_t> frames;
    bool moving = false;
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        double ms;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), ms, std::chars_format::fixed);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !(ms >= 0) || ms > 60000)
            return std::nullopt;
        const int64_t us = std::llround(ms * 1000.0);
        moving = moving || us > 0;
        frames.push_back(us);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (!moving)
        return std::nullopt;
    return frames;
}

struct Options {
    std::string course;
    std::optional<uint32_t> style;
    std::optional<std::string> input;
    std::vector<int64_t> frames{8000};
};

// Fills options from the arguments; prints the problem and returns false
// on a usage error.
bool ParseOptions(Args args, Options &options)
{
    bool have_course = false, have_frames = false;
    for (std::size_t i = 0; i < args.size(); i++) {
        const std::string_view arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--style" || arg == "--input" || arg == "--frames") {
            if (!has_value) {
                std::fprintf(stderr, "zvkcourse race: %.*s needs a value\n", static_cast<int>(arg.size()), arg.data());
                return false;
            }
            const std::string value(args[++i]);
            if (arg == "--style") {
                uint32_t style;
                if (options.style || !zvk_style_parse(value.c_str(), &style)) {
                    std::fprintf(stderr, "zvkcourse race: --style wants one of legacy, cpm, flux, slick\n");
                    return false;
                }
                options.style = style;
            } else if (arg == "--input") {
                if (options.input) {
                    std::fprintf(stderr, "zvkcourse race: --input is given twice\n");
                    return false;
                }
                options.input = value;
            } else {
                std::optional<std::vector<int64_t>> frames = ParseFrames(value);
                if (have_frames || !frames) {
                    std::fprintf(stderr, "zvkcourse race: --frames wants frame times in milliseconds (0 to 60000, "
                                         "at least one above 0) separated by commas\n");
                    return false;
                }
                options.frames = *frames;
                have_frames = true;
            }
        } else if (arg.starts_with("--") || have_course) {
            std::fprintf(stderr, "zvkcourse race: unexpected argument '%.*s'\n", static_cast<int>(arg.size()),
                         arg.data());
            return false;
        } else {
            options.course = std::string(arg);
            have_course = true;
        }
    }
    if (!have_course || !options.style) {
        std::fprintf(stderr, "zvkcourse race: a course file and --style are required\n");
        return false;
    }
    return true;
}

std::optional<std::string> ReadScriptText(const std::optional<std::string> &path)
{
    if (path)
        return ReadCourseText(*path);
    std::string text;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        text.append(buffer, got);
    if (std::ferror(stdin))
        return std::nullopt;
    return text;
}

// Everything the two hooks reach.
struct Race {
    zvk_sim sim;
    zvk_timer timer;
    const zvk_world *world = nullptr;
    double tick_ms = 8.0;
    ScriptCursor *cursor = nullptr;
};

void PreTick(void *user, zvk_usercmd *cmd)
{
    Race &race = *static_cast<Race *>(user);
    const TickInput input = race.cursor->At(race.sim.tick_count + 1);
    cmd->forwardmove = input.forward;
    cmd->rightmove = input.right;
    cmd->upmove = input.up;
    cmd->buttons = input.buttons;
    for (int a = 0; a < 3; a++)
        cmd->angles[a] = input.angles[a];
}

void PostTick(void *user, const zvk_usercmd *, zvk_sim *sim, const zvk_player_state *previous, uint64_t tick)
{
    Race &race = *static_cast<Race *>(user);
    if (sim->current.pm_flags & ZVK_PMF_TELEPORTED)
        race.cursor->HoldAngles(sim->current.view_angles);

    int32_t hit_before[ZVK_TIMER_MAX_CHECKPOINTS];
    std::memcpy(hit_before, race.timer.checkpoint_hit, sizeof hit_before);
    const uint32_t bits = zvk_timer_update(&race.timer, &sim->current, previous->origin, tick);

    if (bits & ZVK_TIMER_EV_STARTED)
        PrintLine("start: " + Tick(tick));
    if (bits & ZVK_TIMER_EV_CHECKPOINT) {
        for (int32_t n = 0; n < ZVK_TIMER_MAX_CHECKPOINTS; n++) {
            if (race.timer.checkpoint_hit[n] && !hit_before[n])
                PrintLine("checkpoint " + std::to_string(n) + ": " + Tick(tick) + ", split " +
                          Seconds(zvk_timer_split(&race.timer, n, race.tick_ms)));
        }
    }
    if (bits & ZVK_TIMER_EV_FINISHED) {
        PrintLine("finish: " + Tick(tick) + ", time " + Seconds(zvk_timer_elapsed(&race.timer, tick, race.tick_ms)));
    }
    if (bits & ZVK_TIMER_EV_RESET)
        PrintLine("reset: " + Tick(tick));
}

} // namespace

int RunRace(Args args)
{
    Options options;
    if (!ParseOptions(args, options))
        return UsageError();

    std::optional<std::string> text = ReadCourseText(options.course);
    if (!text) {
        std::fprintf(stderr, "cannot open '%s'\n", options.course.c_str());
        return kExitFailed;
    }
    std::optional<std::string> script_text = ReadScriptText(options.input);
    const std::string script_name = options.input ? *options.input : "standard input";
    if (!script_text) {
        std::fprintf(stderr, "cannot read the script from '%s'\n", script_name.c_str());
        return kExitFailed;
    }
    InputScript script;
    std::string script_error;
    if (!ParseInputScript(*script_text, script, script_error)) {
        std::fprintf(stderr, "%s: %s\n", script_name.c_str(), script_error.c_str());
        return kExitFailed;
    }

    PrintLine("course: " + options.course);
    std::unique_ptr<zvk_world, WorldDeleter> world(zvk_world_create());
    zvk_map map{};
    std::unique_ptr<zvk_map, MapDeleter> map_owner(&map);
    char err[256] = {0};
    if (!zvk_map_read(world.get(), text->c_str(), &map, nullptr, nullptr, err, sizeof err)) {
        PrintLine(std::string("result: refused: ") + err);
        return kExitFailed;
    }

    // The records are large; keep them off the stack.
    auto race = std::make_unique<Race>();
    race->world = world.get();
    zvk_timer_clear(&race->timer);
    zvk_timer_load_map(&race->timer, world.get(), &map);
    int counts[5] = {0, 0, 0, 0, 0};
    for (int32_t i = 0; i < race->timer.volume_count; i++)
        counts[race->timer.volumes[i].kind]++;
    const zvk_map_entity *spawn = zvk_map_find_entity(&map, "info_player_start");
    const char *refusal = !spawn                                      ? "the course has no info_player_start."
                          : counts[ZVK_TIMER_VOLUME_START] == 0  ? "the course has no start volume."
                          : counts[ZVK_TIMER_VOLUME_FINISH] == 0 ? "the course has no finish volume."
                                                                 : nullptr;
    if (refusal) {
        PrintLine(std::string("result: refused: ") + refusal);
        return kExitFailed;
    }

    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, *options.style, nullptr);
    PrintLine(std::string("style: ") + zvk_style_name(*options.style));
    PrintLine("volumes: " + std::to_string(counts[ZVK_TIMER_VOLUME_START]) + " start, " +
              std::to_string(counts[ZVK_TIMER_VOLUME_CHECKPOINT]) + " checkpoint, " +
              std::to_string(counts[ZVK_TIMER_VOLUME_FINISH]) + " finish, " +
              std::to_string(counts[ZVK_TIMER_VOLUME_RESET]) + " reset");
    PrintLine("script: " + std::to_string(script.LastTick()) + " ticks in " + std::to_string(script.ranges.size()) +
              " ranges");

    zvk_sim_init(&race->sim, &rules, spawn->origin);
    const float angles[3] = {0.0f, spawn->yaw, 0.0f};
    zvk_sim_set_angles(&race->sim, angles);
    race->sim.current.view_angles[1] = spawn->yaw;
    race->sim.previous = race->sim.current;
    race->tick_ms = static_cast<double>(race->sim.tick_length) / 1000.0;
    ScriptCursor cursor(script, angles);
    race->cursor = &cursor;
    race->sim.pre_tick = PreTick;
    race->sim.pre_tick_user = race.get();
    race->sim.post_tick = PostTick;
    race->sim.post_tick_user = race.get();

    // The script's last tick ends the run: the last frame is cut to it.
    const uint64_t end = script.LastTick();
    std::size_t frame = 0;
    while (race->sim.tick_count < end) {
        int64_t us = options.frames[frame++ % options.frames.size()];
        const int64_t left =
            static_cast<int64_t>(end - race->sim.tick_count) * race->sim.tick_length - race->sim.accumulator;
        zvk_sim_advance(&race->sim, world.get(), &rules, us < left ? us : left);
    }

    const std::string ticks = " (" + std::to_string(race->sim.tick_count) + " ticks, " +
                              std::to_string(race->sim.dropped_ticks) + " dropped)";
    if (race->timer.state == ZVK_TIMER_FINISHED) {
        PrintLine("result: finished in " +
                  Seconds(zvk_timer_elapsed(&race->timer, race->sim.tick_count, race->tick_ms)) + " s" + ticks);
        return kExitOk;
    }
    PrintLine(std::string("result: not finished") +
              (race->timer.state == ZVK_TIMER_RUNNING
                   ? ": " + std::to_string(race->timer.checkpoints_hit) + " of " +
                         std::to_string(race->timer.checkpoint_total) + " checkpoints when the script ended"
                   : ": no run was under way when the script ended")
              + ticks);
    return kExitFailed;
}

} // namespace zvkcourse
