// Movement ticks per second: a CPM racer strafe-jumping across a generated
// course of 10,000 brushes (a floor, blocks, low steps and ramps, some of
// them player clip), on the broad-phase index as the map reader leaves it.
// The racer runs from a rotating set of start points and starts over every
// 2,000 ticks or when it leaves the course, so the run mixes open running,
// step climbs, wall slides and landings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "bench_worlds.h"
#include "zvk.h"

namespace {

using namespace zvkbench;

constexpr int32_t kBrushes = 10000;
constexpr float kSpacing = 160.0f;  // one brush per kSpacing^2 of floor

float course_side() { return kSpacing * std::sqrt(static_cast<float>(kBrushes)); }

WorldPtr make_course() {
    WorldPtr w(zvk_world_create());
    const float side = course_side();
    const float floor_lo[3] = {-512.0f, -512.0f, -16.0f}, floor_hi[3] = {side + 512.0f, side + 512.0f, 0.0f};
    add_box(w.get(), floor_lo, floor_hi, ZVK_CONTENTS_SOLID);
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> pos(0.0f, side);
    std::uniform_real_distribution<float> size_xy(16.0f, 128.0f);
    std::uniform_real_distribution<float> step(4.0f, 18.0f), tall(24.0f, 160.0f), hover(40.0f, 200.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    for (int32_t i = 1; i < kBrushes; i++) {
        int k = kind(rng);
        float lo[3] = {pos(rng), pos(rng), 0.0f};
        float hi[3] = {lo[0] + size_xy(rng), lo[1] + size_xy(rng), 0.0f};
        int32_t contents = k % 10 == 0 ? ZVK_CONTENTS_PLAYERCLIP : ZVK_CONTENTS_SOLID;
        if (k < 35) {
            hi[2] = step(rng);  // low steps the racer climbs
            add_box(w.get(), lo, hi, contents);
        } else if (k < 55) {
            hi[2] = tall(rng);  // blocks it slides along
            add_box(w.get(), lo, hi, contents);
        } else if (k < 75) {
            hi[2] = step(rng) * 3.0f;  // ramps up from the floor
            add_ramp(w.get(), lo, hi, contents);
        } else {
            lo[2] = hover(rng);  // overhangs it runs under or jumps into
            hi[2] = lo[2] + step(rng);
            add_box(w.get(), lo, hi, contents);
        }
    }
    zvk_world_build_index(w.get());
    return w;
}

// Forward held, side moves and a 30-degree view swing alternating every
// half second, jump held most of the time.
zvk_usercmd strafe_cmd(int tick, float heading) {
    zvk_usercmd c{};
    c.msec = 8;
    int phase = tick % 120;
    int swing = phase < 60 ? phase - 30 : 90 - phase;
    c.angles[1] = heading + static_cast<float>(swing);
    c.forwardmove = 127;
    c.rightmove = phase < 60 ? 127 : -127;
    if ((tick % 40) < 32)
        c.buttons = ZVK_BUTTON_JUMP;
    return c;
}

void BM_PmoveStrafingCourse(benchmark::State &state) {
    static CoursePtr course = new_course(make_course());
    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    const float side = course_side();
    zvk_player_state ps;
    int run = 0, tick = 0;
    float heading = 45.0f;
    auto restart = [&] {
        // Start points spread along the course's west and south edges.
        float along = static_cast<float>((run * 7919) % 97) / 97.0f * side;
        const float start[3] = {run % 2 ? along : 64.0f, run % 2 ? 64.0f : along, 300.0f};
        heading = run % 2 ? 60.0f : 30.0f;
        zvk_ps_reset(&ps, start);
        tick = 0;
        run++;
    };
    restart();
    double speed_sum = 0.0;
    for (auto _ : state) {
        zvk_usercmd c = strafe_cmd(tick, heading);
        zvk_pmove(course.get(), &ps, &c, &rules);
        benchmark::DoNotOptimize(ps.origin);
        speed_sum += zvk_ps_horizontal_speed(&ps);
        if (++tick == 2000 || ps.origin[0] < 0.0f || ps.origin[1] < 0.0f || ps.origin[0] > side ||
            ps.origin[1] > side || ps.origin[2] < -100.0f)
            restart();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    // Shows the racer really runs rather than standing against a wall.
    state.counters["mean_speed"] = speed_sum / static_cast<double>(state.iterations());
    state.counters["runs"] = run;
}
BENCHMARK(BM_PmoveStrafingCourse)->MinTime(2.0);

}  // namespace
