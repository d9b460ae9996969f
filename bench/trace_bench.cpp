// Box traces per second with the player box on generated worlds of 1,000,
// 10,000 and 100,000 brushes (bench_worlds.h), with and without the
// broad-phase index.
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
using namespace zvkbench::traceworld;

const zvk_world *world_for(int32_t count, bool indexed) {
    static std::map<std::pair<int32_t, bool>, WorldPtr> cache;
    auto &slot = cache[{count, indexed}];
    if (!slot)
        slot = make_world(count, indexed);
    return slot.get();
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
    const std::vector<Segment> segments = make_segments_of_length(count, length);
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
