// Box traces per second with the player box on generated worlds of 1,000,
// 10,000 and 100,000 brushes, with and without the broad-phase index.
// Brushes keep the same density per area at every size: the floor area grows
// with the count, so a trace meets about as many brushes nearby in each world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_worlds.h"
#include "zvk.h"

namespace {

using namespace zvkbench;

constexpr float kSpacing = 160.0f;  // one brush per kSpacing^2 of floor
constexpr float kHeight = 320.0f;
constexpr float kPlayerMins[3] = {-15.0f, -15.0f, -24.0f};
constexpr float kPlayerMaxs[3] = {15.0f, 15.0f, 32.0f};

float side_of(int32_t count) { return kSpacing * std::sqrt(static_cast<float>(count)); }

WorldPtr make_world(int32_t count, bool indexed) {
    WorldPtr w(zvk_world_create());
    std::mt19937 rng(1234u + static_cast<uint32_t>(count));
    std::uniform_real_distribution<float> pos(0.0f, side_of(count));
    std::uniform_real_distribution<float> height(0.0f, kHeight - 96.0f);
    std::uniform_real_distribution<float> size_xy(16.0f, 128.0f), size_z(8.0f, 96.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    for (int32_t i = 0; i < count; i++) {
        float lo[3] = {pos(rng), pos(rng), height(rng)};
        float hi[3] = {lo[0] + size_xy(rng), lo[1] + size_xy(rng), lo[2] + size_z(rng)};
        int k = kind(rng);
        int32_t contents = k < 80 ? ZVK_CONTENTS_SOLID : k < 88 ? ZVK_CONTENTS_PLAYERCLIP
                                                      : k < 94 ? ZVK_CONTENTS_TRIGGER : ZVK_CONTENTS_WATER;
        if (k % 5 == 0)
            add_ramp(w.get(), lo, hi, contents);
        else
            add_box(w.get(), lo, hi, contents);
    }
    if (indexed)
        zvk_world_build_index(w.get());
    return w;
}

const zvk_world *world_for(int32_t count, bool indexed) {
    static std::map<std::pair<int32_t, bool>, WorldPtr> cache;
    auto &slot = cache[{count, indexed}];
    if (!slot)
        slot = make_world(count, indexed);
    return slot.get();
}

struct Segment {
    float start[3];
    float end[3];
};

// Short segments are one tick of fast movement (up to 10 units); long ones
// run 500 to 1500 units, like a camera or a weapon trace.
std::vector<Segment> make_segments(int32_t count, bool long_ones) {
    std::mt19937 rng(99u + static_cast<uint32_t>(count) * 2u + (long_ones ? 1u : 0u));
    std::uniform_real_distribution<float> pos(0.0f, side_of(count));
    std::uniform_real_distribution<float> height(0.0f, kHeight);
    std::uniform_real_distribution<float> dir(-1.0f, 1.0f);
    std::uniform_real_distribution<float> length(long_ones ? 500.0f : 0.0f, long_ones ? 1500.0f : 10.0f);
    std::vector<Segment> out(4096);
    for (Segment &s : out) {
        s.start[0] = pos(rng);
        s.start[1] = pos(rng);
        s.start[2] = height(rng);
        float d[3] = {dir(rng), dir(rng), dir(rng) * 0.3f};
        float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + 1e-6f;
        float l = length(rng);
        for (int a = 0; a < 3; a++)
            s.end[a] = s.start[a] + d[a] / len * l;
    }
    return out;
}

void run_traces(benchmark::State &state, bool long_ones) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    const bool indexed = state.range(1) != 0;
    const zvk_world *w = world_for(count, indexed);
    const std::vector<Segment> segments = make_segments(count, long_ones);
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Segment &s = segments[i++ & (segments.size() - 1)];
        zvk_trace_result r;
        zvk_trace_box(w, &r, s.start, s.end, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER);
        hits += r.fraction < 1.0f || r.startsolid;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_share"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    state.counters["index_bytes_per_brush"] =
        static_cast<double>(zvk_world_index_bytes(w)) / static_cast<double>(count);
}

void BM_TraceShort(benchmark::State &state) { run_traces(state, false); }
void BM_TraceLong(benchmark::State &state) { run_traces(state, true); }

void BM_TraceShortMovement(benchmark::State &state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    const zvk_world *w = world_for(count, state.range(1) != 0);
    const std::vector<Segment> segments = make_segments(count, false);
    size_t i = 0;
    for (auto _ : state) {
        const Segment &s = segments[i++ & (segments.size() - 1)];
        zvk_trace_result r;
        zvk_trace(w, &r, s.start, s.end, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, nullptr, 1);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

// Player-box sweeps of one length on the 10,000-brush world, as rockets,
// grenades and fast racers make them. Instructions per sweep are the figure
// that stays steady on a busy machine: run it under callgrind with
// --toggle-collect=zvk_trace_box and divide by that function's calls.
void BM_TraceSweepLength(benchmark::State &state) {
    const int32_t count = 10000;
    const float length = static_cast<float>(state.range(0));
    const zvk_world *w = world_for(count, true);
    std::vector<Segment> segments = make_segments(count, false);
    for (Segment &s : segments) {
        float d[3], len = 0.0f;
        for (int a = 0; a < 3; a++) {
            d[a] = s.end[a] - s.start[a];
            len += d[a] * d[a];
        }
        len = std::sqrt(len) + 1e-6f;
        for (int a = 0; a < 3; a++)
            s.end[a] = s.start[a] + d[a] / len * length;
    }
    size_t i = 0;
    for (auto _ : state) {
        const Segment &s = segments[i++ & (segments.size() - 1)];
        zvk_trace_result r;
        zvk_trace_box(w, &r, s.start, s.end, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

// Sweeps of one length on a real course of the shared test data, from
// points near its brushes: unlike the generated world, real maps keep large
// brushes (floors, sky walls) on the index's always-read list.
void BM_TraceSweepRealMap(benchmark::State &state) {
    static const char *const kMaps[] = {"xmas-morning-run.pk3dir__xmas-morning-run.map",
                                        "openarena-lostlevels-pack__fan.map", "q3maps__ThreeTubes.map"};
    const char *file = kMaps[state.range(0)];
    const float length = static_cast<float>(state.range(1));
    state.SetLabel(file);
    std::ifstream in(std::string(ZVK_SHARED_TESTDATA) + "/maps/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    CoursePtr course = new_course();
    zvk_map map;
    char err[256] = "no shared course file (set ZVK_SHARED_TESTDATA)";
    if (!in || !zvk_course_load(course.get(), text.str().c_str(), &map, nullptr, nullptr, err, sizeof err)) {
        state.SkipWithError(err);
        return;
    }
    zvk_map_free(&map);
    zvk_world *w = course->world;
    zvk_world_build_index(w);
    // Starts within 128 units of a brush no wider than a room, so the
    // sweeps run where racers do rather than through the empty sky.
    std::vector<int32_t> near;
    for (int32_t b = 0; b < zvk_world_brush_count(w); b++) {
        float lo[3], hi[3];
        int32_t contents;
        if (zvk_world_brush_get(w, b, lo, hi, &contents) && hi[0] - lo[0] < 1024.0f && hi[1] - lo[1] < 1024.0f)
            near.push_back(b);
    }
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Segment> segments(4096);
    for (Segment &s : segments) {
        float lo[3], hi[3];
        int32_t contents;
        zvk_world_brush_get(w, near[rng() % near.size()], lo, hi, &contents);
        float d[3] = {unit(rng), unit(rng), unit(rng) * 0.3f};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + 1e-6f;
        for (int a = 0; a < 3; a++) {
            s.start[a] = (lo[a] + hi[a]) * 0.5f + 128.0f * unit(rng);
            s.end[a] = s.start[a] + d[a] / len * length;
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        const Segment &s = segments[i++ & (segments.size() - 1)];
        zvk_trace_result r;
        zvk_trace_box(w, &r, s.start, s.end, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IndexBuild(benchmark::State &state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    WorldPtr w = make_world(count, false);
    for (auto _ : state)
        zvk_world_build_index(w.get());
    state.counters["index_bytes_per_brush"] =
        static_cast<double>(zvk_world_index_bytes(w.get())) / static_cast<double>(count);
}

void world_sizes(benchmark::internal::Benchmark *b) {
    for (int64_t indexed : {1, 0})
        for (int64_t count : {1000, 10000, 100000})
            b->Args({count, indexed});
    b->ArgNames({"brushes", "indexed"});
}

}  // namespace

BENCHMARK(BM_TraceShort)->Apply(world_sizes);
BENCHMARK(BM_TraceLong)->Apply(world_sizes);
BENCHMARK(BM_TraceShortMovement)->Apply(world_sizes);
BENCHMARK(BM_TraceSweepLength)->RangeMultiplier(2)->Range(64, 2048)->ArgName("units");
BENCHMARK(BM_TraceSweepRealMap)->ArgsProduct({{0, 1, 2}, {64, 256, 1024}})->ArgNames({"map", "units"});
BENCHMARK(BM_IndexBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
