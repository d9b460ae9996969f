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

struct Session {
    zvk_sim sim;
    zvk_timer timer;
    zvk_player_state start;
    uint64_t finishes = 0;
};

void pre_tick(void *user, zvk_usercmd *cmd)
{
    auto *s = static_cast<Session *>(user);
    const uint64_t t = s->sim.tick_count % kLap + 1;  // tick within the lap, from 1
    cmd->forwardmove = 0;
    cmd->rightmove = 0;
    cmd->upmove = 0;
    cmd->buttons = 0;
    cmd->angles[1] = 0.0f;
    if (t <= 20) {
        cmd->forwardmove = 127;
    } else if (t <= 500) {
        const uint64_t seg = (t - 21) / 80;
        const float share = static_cast<float>((t - 21) % 80) / 79.0f;
        const bool right = seg % 2 == 0;
        cmd->forwardmove = 127;
        cmd->rightmove = right ? 127 : -127;
        cmd->buttons = ZVK_BUTTON_JUMP;
        cmd->angles[1] = right ? 10.0f - 30.0f * share : -10.0f + 30.0f * share;
    }
}

void post_tick(void *user, const zvk_usercmd *, zvk_sim *sim, const zvk_player_state *previous, uint64_t tick)
{
    auto *s = static_cast<Session *>(user);
    if (zvk_timer_update(&s->timer, &sim->current, previous->origin, tick) & ZVK_TIMER_EV_FINISHED)
        s->finishes++;
    if (tick % kLap == 0) {
        sim->current = s->start;
        sim->previous = s->start;
        zvk_timer_reset(&s->timer);
    }
}

void BM_TenMinuteSession(benchmark::State &state)
{
    const std::string text = course_text();
    WorldPtr world(zvk_world_create());
    zvk_map map{};
    char err[256] = {0};
    if (text.empty() || !zvk_map_read(world.get(), text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
        state.SkipWithError("cannot read Content/Courses/hv_first_steps.map");
        return;
    }
    const zvk_map_entity *spawn = zvk_map_find_entity(&map, "info_player_start");
    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    auto session = std::make_unique<Session>();
    zvk_timer_clear(&session->timer);
    zvk_timer_load_map(&session->timer, world.get(), &map);
    const int64_t frames_us[] = {6944, 8000, 16667, 3000, 11000, 7000};

    uint64_t finishes = 0;
    for (auto _ : state) {
        Session &s = *session;
        zvk_sim_init(&s.sim, &rules, spawn->origin);
        s.start = s.sim.current;
        s.sim.pre_tick = pre_tick;
        s.sim.pre_tick_user = &s;
        s.sim.post_tick = post_tick;
        s.sim.post_tick_user = &s;
        zvk_timer_reset(&s.timer);
        s.finishes = 0;
        for (size_t frame = 0; s.sim.tick_count < kTicks; frame++)
            zvk_sim_advance(&s.sim, world.get(), &rules, frames_us[frame % 6]);
        finishes = s.finishes;
        benchmark::DoNotOptimize(s.sim.current.origin[0]);
    }
    zvk_map_free(&map);
    state.counters["ticks"] = static_cast<double>(session->sim.tick_count);
    state.counters["finishes"] = static_cast<double>(finishes);
    if (finishes == 0)
        state.SkipWithError("the racer never finished a lap");
}
BENCHMARK(BM_TenMinuteSession)->Unit(benchmark::kMillisecond);

}  // namespace
