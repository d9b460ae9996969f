// Map reading throughput on a generated course of about 20 MB: boxes in the
// classic plain form, the axis form and the brushDef form, with a few
// entities between them. The text is the same on every run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include "map/maptoken.h"
#include "zvk.h"
}

namespace {

struct Lcg {
    uint32_t state;
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double coord(int range) { return static_cast<double>(next() % (static_cast<uint32_t>(range) * 8)) / 8.0 - range / 2; }
};

void append_point(std::string &s, double x, double y, double z)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "( %.3f %.3f %.3f ) ", x, y, z);
    s += buf;
}

void append_box(std::string &s, Lcg &rng, int form)
{
    const double x0 = rng.coord(60000), y0 = rng.coord(60000), z0 = rng.coord(8000);
    const double x1 = x0 + 8 + rng.next() % 512, y1 = y0 + 8 + rng.next() % 512, z1 = z0 + 8 + rng.next() % 256;
    const double p[6][3][3] = {
        {{x0, y0, z0}, {x0, y1, z0}, {x0, y0, z1}}, {{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z0}},
        {{x0, y0, z0}, {x0, y0, z1}, {x1, y0, z0}}, {{x0, y1, z0}, {x1, y1, z0}, {x0, y1, z1}},
        {{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0}}, {{x0, y0, z1}, {x0, y1, z1}, {x1, y0, z1}},
    };
    s += form == 2 ? "{\nbrushDef\n{\n" : "{\n";
    for (int f = 0; f < 6; f++) {
        for (int k = 0; k < 3; k++)
            append_point(s, p[f][k][0], p[f][k][1], p[f][k][2]);
        if (form == 0)
            s += "hv/concrete_floor 0 0 0 0.5 0.5 0 0 0\n";
        else if (form == 1)
            s += "hv/wall_panel [ 0 1 0 16 ] [ 0 0 -1 32 ] 0 0.25 0.25 0 0 0\n";
        else
            s += "( ( 0.0078125 0 28 ) ( -0 0.0078125 -1.5e1 ) ) hv/metal_trim 134217728 0 0\n";
    }
    s += form == 2 ? "}\n}\n" : "}\n";
}

const std::string &generated_map()
{
    static const std::string text = [] {
        std::string s;
        s.reserve(21u << 20);
        Lcg rng{20240611u};
        s += "// generated course for the map reading benchmark\n{\n\"classname\" \"worldspawn\"\n\"message\" \"bench\"\n";
        int brushes = 0;
        while (s.size() < (20u << 20)) {
            append_box(s, rng, brushes % 3);
            if (++brushes % 2000 == 0) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "}\n{\n\"classname\" \"func_group\"\n\"origin\" \"%.2f %.2f %.2f\"\n", rng.coord(1000),
                              rng.coord(1000), rng.coord(100));
                s += buf;
            }
        }
        s += "}\n";
        return s;
    }();
    return text;
}

void BM_MapRead(benchmark::State &state)
{
    const std::string &text = generated_map();
    char err[256];
    for (auto _ : state) {
        zvk_course course{};
        zvk_map map;
        if (!zvk_course_load(&course, text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
            state.SkipWithError(err);
            zvk_course_free(&course);
            break;
        }
        benchmark::DoNotOptimize(map.brushes_added);
        zvk_map_free(&map);
        zvk_course_free(&course);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_MapRead)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Reading each real course of the shared test data, in MB/s of its text.
std::string real_map_text(const char *file)
{
    const std::string path = std::string(ZVK_SHARED_TESTDATA) + "/maps/" + file;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    std::string text;
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    std::fclose(f);
    return text;
}

const char *const kRealMaps[] = {
    "xmas-morning-run.pk3dir__xmas-morning-run.map", "openarena-lostlevels-pack__fan.map", "q3maps__ThreeTubes.map",
    "GtkRadiant__degenerate_winding2.map", "GtkRadiant__patch_seam.map"};

void BM_MapReadRealMap(benchmark::State &state)
{
    const char *file = kRealMaps[state.range(0)];
    state.SetLabel(file);
    const std::string text = real_map_text(file);
    if (text.empty()) {
        state.SkipWithError("no shared course file (set ZVK_SHARED_TESTDATA)");
        return;
    }
    char err[256];
    for (auto _ : state) {
        zvk_course course{};
        zvk_map map;
        if (!zvk_course_load(&course, text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
            state.SkipWithError(err);
            zvk_course_free(&course);
            break;
        }
        benchmark::DoNotOptimize(map.brushes_added);
        zvk_map_free(&map);
        zvk_course_free(&course);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MapReadRealMap)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The tokeniser alone over each real course: every token of the text
// passed over (not copied out), as the reader's own floor. A read's time over this one says what the rest
// of the read (numbers, planes, bounds, the index) costs.
void BM_TokeniseRealMap(benchmark::State &state)
{
    const char *file = kRealMaps[state.range(0)];
    state.SetLabel(file);
    const std::string text = real_map_text(file);
    if (text.empty()) {
        state.SkipWithError("no shared course file (set ZVK_SHARED_TESTDATA)");
        return;
    }
    for (auto _ : state) {
        zvk_token_reader reader;
        zvk_token_init(&reader, text.c_str());
        int64_t tokens = 0;
        while (zvk_token_skip(&reader))
            tokens++;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokeniseRealMap)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Adding one brush (a prism of n sides with a floor and a roof, from a
// box's six planes to round pillars and arches): its corners decide its
// bounds. Up to 64 planes the corners come from plane triples, above by
// clipping; up to 12 (most brushes of a course) without the reach box.
void BM_ManySidedBrush(benchmark::State &state)
{
    const int sides = static_cast<int>(state.range(0));
    std::vector<zvk_plane> planes;
    for (int i = 0; i < sides; i++) {
        const double angle = 2.0 * 3.14159265358979323846 * i / sides;
        const float nx = static_cast<float>(std::cos(angle)), ny = static_cast<float>(std::sin(angle));
        planes.push_back({{nx, ny, 0.0f}, 256.0f});
    }
    planes.push_back({{0.0f, 0.0f, 1.0f}, 128.0f});
    planes.push_back({{0.0f, 0.0f, -1.0f}, 0.0f});
    for (auto _ : state) {
        zvk_world *world = zvk_world_create();
        benchmark::DoNotOptimize(
            zvk_world_add_brush(world, planes.data(), static_cast<int32_t>(planes.size()), ZVK_CONTENTS_SOLID, 0));
        zvk_world_free(world);
    }
}
BENCHMARK(BM_ManySidedBrush)->Arg(4)->Arg(8)->Arg(10)->Arg(14)->Arg(30)->Arg(62)->Arg(142)->Unit(benchmark::kMicrosecond);

// Adding one facetted ball of rings x segments planes, far from the origin
// as the ornaments of the largest real course lie: 8 x 8 is the course's
// own 64-plane ball (the last size bounded by plane triples), 12 x 12 its
// 144-plane one (bounded by clipping).
void BM_ManySidedBall(benchmark::State &state)
{
    const int rings = static_cast<int>(state.range(0)), segments = static_cast<int>(state.range(1));
    const double pi = 3.14159265358979323846, centre[3] = {-1250.85, -6633.37, -3911.68}, radius = 64.0;
    std::vector<zvk_plane> planes;
    for (int r = 0; r < rings; r++) {
        const double lat = pi * ((r + 0.5) / rings - 0.5);
        for (int s = 0; s < segments; s++) {
            const double lon = 2.0 * pi * s / segments;
            const double n[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
            const double d = radius + n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2];
            planes.push_back({{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])},
                              static_cast<float>(d)});
        }
    }
    for (auto _ : state) {
        zvk_world *world = zvk_world_create();
        benchmark::DoNotOptimize(
            zvk_world_add_brush(world, planes.data(), static_cast<int32_t>(planes.size()), ZVK_CONTENTS_SOLID, 0));
        zvk_world_free(world);
    }
    state.counters["planes"] = static_cast<double>(planes.size());
}
BENCHMARK(BM_ManySidedBall)->Args({8, 8})->Args({12, 12})->Unit(benchmark::kMicrosecond);

} // namespace
