// A ten-minute session on the bundled course, simulated headless: 75,000
// ticks of 8 ms fed as frames of mixed lengths through the fixed-tick
// simulation, with the run timer checked after every tick as the game does.
// The racer strafe-jumps the course lap after lap (the bundled input
// script's moves) and is put back at the start every 560 ticks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_worlds.h"
#include "zvk.h"

namespace {

using namespace zvkbench;

constexpr uint64_t kTicks = 75000;  // 10 minutes at 125 ticks a second
constexpr uint64_t kLap = 560;

std::string course_text()
{
    std::string path(__FILE__);
    path = path.substr(0, path.find_last_of('/') + 1) + "../Content/Courses/hv_first_steps.map";
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    std::string text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    std::fclose(f);
    return text;
}

zvk_usercmd lap_cmd(uint64_t tick_count)
{
    const uint64_t t = tick_count % kLap + 1;  // tick within the lap, from 1
    zvk_usercmd cmd{};
    if (t <= 20) {
        cmd.forwardmove = 127;
    } else if (t <= 500) {
        const uint64_t seg = (t - 21) / 80;
        const float share = static_cast<float>((t - 21) % 80) / 79.0f;
        const bool right = seg % 2 == 0;
        cmd.forwardmove = 127;
        cmd.rightmove = right ? 127 : -127;
        cmd.buttons = ZVK_BUTTON_JUMP;
        cmd.angles[1] = right ? 10.0f - 30.0f * share : -10.0f + 30.0f * share;
    }
    return cmd;
}

struct RunDeleter {
    void operator()(zvk_run *run) const
    {
        zvk_run_free(run);
        delete run;
    }
};

void BM_TenMinuteSession(benchmark::State &state)
{
    const std::string text = course_text();
    CoursePtr course = new_course();
    zvk_map map{};
    char err[256] = {0};
    if (text.empty() || !zvk_course_load(course.get(), text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
        state.SkipWithError("cannot read Content/Courses/hv_first_steps.map");
        return;
    }
    const zvk_map_entity *spawn = zvk_map_find_entity(&map, "info_player_start");
    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    std::unique_ptr<zvk_run, RunDeleter> run(new zvk_run);
    zvk_run_events events;
    const int64_t frames_us[] = {6944, 8000, 16667, 3000, 11000, 7000};

    uint64_t finishes = 0;
    for (auto _ : state) {
        zvk_run_init(run.get(), course.get(), &map, &rules, spawn->origin, nullptr, 0);
        zvk_sim &sim = run->sim;
        finishes = 0;
        for (size_t frame = 0; sim.tick_count < kTicks; frame++) {
            for (int32_t due = zvk_run_ticks_due(run.get(), frames_us[frame % 6]); due > 0; due--) {
                const zvk_usercmd cmd = lap_cmd(sim.tick_count);
                zvk_run_advance(run.get(), &cmd, &events);
                for (int32_t i = 0; i < events.count; i++)
                    finishes += events.events[i].kind == ZVK_RUN_EV_FINISH;
                if (sim.tick_count % kLap == 0)
                    zvk_run_respawn(run.get(), spawn->origin, nullptr);
            }
        }
        benchmark::DoNotOptimize(sim.current.origin[0]);
    }
    zvk_map_free(&map);
    state.counters["ticks"] = static_cast<double>(run->sim.tick_count);
    state.counters["finishes"] = static_cast<double>(finishes);
    if (finishes == 0)
        state.SkipWithError("the racer never finished a lap");
}
BENCHMARK(BM_TenMinuteSession)->Unit(benchmark::kMillisecond);

}  // namespace
