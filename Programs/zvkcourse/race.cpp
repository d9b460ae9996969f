// zvkcourse race FILE.map --style STYLE [--input SCRIPT] [--frames MS,...]
// [--record FILE.zvkr]: loads a course as the game does, places the racer at
// info_player_start and runs the fixed-tick simulation from an input script,
// printing the run timer's events as they happen; --record keeps the run, from
// the tick it starts in to the one before its finish, in a replay file as the
// game keeps a personal best.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "course_file.h"
#include "input_script.h"
#include "race_course.h"
#include "zvk.h"

namespace zvkcourse {
namespace {

struct Options {
    std::string course;
    std::optional<uint32_t> style;
    std::optional<std::string> input;
    std::vector<int64_t> frames{8000};
    std::optional<std::string> record;
};

// Fills options from the arguments; prints the problem and returns false
// on a usage error.
bool ParseOptions(Args args, Options &options)
{
    bool have_course = false, have_frames = false;
    for (std::size_t i = 0; i < args.size(); i++) {
        const std::string_view arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--style" || arg == "--input" || arg == "--frames" || arg == "--record") {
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
            } else if (arg == "--input" || arg == "--record") {
                std::optional<std::string> &slot = arg == "--input" ? options.input : options.record;
                if (slot) {
                    std::fprintf(stderr, "zvkcourse race: %.*s is given twice\n", static_cast<int>(arg.size()),
                                 arg.data());
                    return false;
                }
                slot = value;
            } else {
                std::optional<std::vector<int64_t>> frames = zvkprogram::ParseFrames(value);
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

struct RunDeleter {
    void operator()(zvk_run *run) const
    {
        zvk_run_free(run);
        delete run;
    }
};

// The replay of the last run started, up to its finish or the script's end;
// its run time is the timer's.
bool WriteRecording(zvk_run &run, const std::string &path)
{
    zvk_replay &replay = run.replay;
    if (replay.command_count == 0) {
        PrintLine("recorded: nothing, no run was under way");
        return true;
    }
    replay.run_time = zvk_timer_elapsed(&run.timer, run.sim.tick_count, run.tick_ms);
    char err[512] = {0};
    if (!zvk_replay_write(&replay, path.c_str(), err, sizeof err)) {
        std::fprintf(stderr, "%s\n", err);
        return false;
    }
    PrintLine("recorded: " + path + " (" + std::to_string(replay.command_count) + " ticks, " +
              std::to_string(replay.keyframe_count) + " keyframes)");
    return true;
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
    zvkprogram::InputScript script;
    std::string script_error;
    if (!zvkprogram::ParseInputScript(*script_text, script, script_error)) {
        std::fprintf(stderr, "%s: %s\n", script_name.c_str(), script_error.c_str());
        return kExitFailed;
    }

    // The records are large; keep them off the stack.
    auto course = std::make_unique<RaceCourse>();
    if (!LoadRaceCourse(options.course, *text, *course))
        return kExitFailed;

    // The racer carries no loadout of its own: the course's weapons arm it.
    zvk_rules rules;
    BindCourseRules(rules, *options.style, 0, 3, &course->loaded);
    PrintLine(std::string("style: ") + zvk_style_name(*options.style));
    PrintVolumes(*course);
    PrintLine("script: " + std::to_string(script.LastTick()) + " ticks in " + std::to_string(script.ranges.size()) +
              " ranges");

    const zvk_map_entity *spawn = course->spawn;
    const float angles[3] = {0.0f, spawn->yaw, 0.0f};
    std::unique_ptr<zvk_run, RunDeleter> run(new zvk_run);
    zvk_run_init(run.get(), &course->loaded, &course->map, &rules, spawn->origin, angles, options.record ? 1 : 0);
    zvk_sim &sim = run->sim;
    zvkprogram::ScriptCursor cursor(script, angles);

    // The script's last tick ends the run: the last frame is cut to it.
    const uint64_t end = script.LastTick();
    std::size_t frame = 0;
    zvk_run_events events;
    while (sim.tick_count < end) {
        int64_t us = options.frames[frame++ % options.frames.size()];
        const int64_t left = static_cast<int64_t>(end - sim.tick_count) * sim.tick_length - sim.accumulator;
        for (int32_t due = zvk_run_ticks_due(run.get(), us < left ? us : left); due > 0; due--) {
            const zvkprogram::TickInput input = cursor.At(sim.tick_count + 1);
            zvk_usercmd cmd{};
            cmd.forwardmove = input.forward;
            cmd.rightmove = input.right;
            cmd.upmove = input.up;
            cmd.buttons = input.buttons;
            for (int a = 0; a < 3; a++)
                cmd.angles[a] = input.angles[a];
            zvk_run_advance(run.get(), &cmd, &events);
            // The facing a teleport gave, as the simulation holds it.
            if (events.count > 0 && events.events[0].kind == ZVK_RUN_EV_TELEPORT)
                cursor.HoldAngles(sim.angles);
            PrintRunEvents(events);
        }
    }
    if (options.record && !WriteRecording(*run, *options.record))
        return kExitFailed;

    const zvk_timer &timer = run->timer;
    const std::string ticks =
        " (" + std::to_string(sim.tick_count) + " ticks, " + std::to_string(sim.dropped_ticks) + " dropped)";
    if (timer.state == ZVK_TIMER_FINISHED) {
        PrintLine("result: finished in " + Seconds(zvk_timer_elapsed(&timer, sim.tick_count, run->tick_ms)) +
                  " s" + ticks);
        return kExitOk;
    }
    PrintLine(std::string("result: not finished") +
              (timer.state == ZVK_TIMER_RUNNING
                   ? ": " + std::to_string(timer.checkpoints_hit) + " of " + std::to_string(timer.checkpoint_total) +
                         " checkpoints when the script ended"
                   : ": no run was under way when the script ended")
              + ticks);
    return kExitFailed;
}

} // namespace zvkcourse
