// The broad-phase index must not change a single bit of any trace: indexed
// worlds are compared with twins that hold the same brushes and no index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "collision/brush_internal.h"
#include "collision/grid_internal.h"
#include "test_support.h"
#include "zvk.h"

namespace {

using namespace zvktest;

// A random world of boxes, boxes cut by slanted planes (ramps, chamfers),
// a few huge slabs that span many cells unless left out, and mixed contents
// (0 included).
std::vector<std::vector<zvk_plane>> random_brushes(std::mt19937 &rng, int count, float side, bool slabs = true) {
    std::uniform_real_distribution<float> pos(-side / 2, side / 2), size(4.0f, 160.0f), unit(-1.0f, 1.0f);
    std::vector<std::vector<zvk_plane>> out;
    for (int i = 0; i < count; i++) {
        float lo[3] = {pos(rng), pos(rng), pos(rng) * 0.25f};
        float hi[3] = {lo[0] + size(rng), lo[1] + size(rng), lo[2] + size(rng) * 0.5f};
        if (slabs && i % 200 == 0) {  // a wide slab across much of the world
            lo[0] = -side / 2;
            hi[0] = side / 2;
            lo[1] = -side / 2;
            hi[1] = 0.0f;
        }
        std::vector<zvk_plane> p = box(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
        int cuts = i % 3 == 0 ? 1 + static_cast<int>(rng() % 3) : 0;
        for (int c = 0; c < cuts; c++) {
            float n[3] = {unit(rng), unit(rng), unit(rng)};
            float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (len < 0.1f)
                continue;
            float centre[3], half[3];
            for (int a = 0; a < 3; a++) {
                n[a] /= len;
                centre[a] = (lo[a] + hi[a]) * 0.5f;
                half[a] = (hi[a] - lo[a]) * 0.5f;
            }
            // Through a point between the centre and the far corner along n.
            float reach = std::fabs(n[0]) * half[0] + std::fabs(n[1]) * half[1] + std::fabs(n[2]) * half[2];
            float d = n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2] + reach * (0.2f + 0.6f * (unit(rng) * 0.5f + 0.5f));
            p.push_back({{n[0], n[1], n[2]}, d});
        }
        out.push_back(p);
    }
    return out;
}

int32_t random_contents(std::mt19937 &rng) {
    static const int32_t table[] = {1, 1, 1, 1, 1, 1, 2, 2, 4, 16, 32, 0, 1 | 16};
    return table[rng() % (sizeof table / sizeof table[0])];
}

struct Twins {
    TestCourse indexed, plain;
};

void fill_twins(Twins &t, std::mt19937 &rng, int count, float side, bool slabs = true) {
    for (const std::vector<zvk_plane> &p : random_brushes(rng, count, side, slabs)) {
        int32_t contents = random_contents(rng);
        int32_t flags = static_cast<int32_t>(rng() % 4);
        int32_t a = zvk_world_add_brush(t.indexed, p.data(), static_cast<int32_t>(p.size()), contents, flags);
        int32_t b = zvk_world_add_brush(t.plain, p.data(), static_cast<int32_t>(p.size()), contents, flags);
        ASSERT_EQ(a, b);
    }
    zvk_world_build_index(t.indexed);
}

// One sweep through both twins, each result filled with its own pattern
// first so that a byte left unwritten differs too.
struct TwinResults {
    zvk_trace_result indexed, plain;
};

TwinResults trace_twins(const Twins &t, const float start[3], const float end[3], const float mins[3],
                        const float maxs[3], uint32_t mask, int movement) {
    TwinResults r;
    std::memset(&r.indexed, 0x33, sizeof r.indexed);
    std::memset(&r.plain, 0x77, sizeof r.plain);
    zvk_trace(t.indexed, &r.indexed, start, end, mins, maxs, mask, nullptr, movement);
    zvk_trace(t.plain, &r.plain, start, end, mins, maxs, mask, nullptr, movement);
    return r;
}

// Brute force: every brush the trace's reach test accepts, ascending.
std::vector<int32_t> reach_all(const zvk_world *w, const float lo[3], const float hi[3], uint32_t mask) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < w->brush_count; i++)
        if (zvk_brush_in_reach(&w->brushes[i], mask, lo, hi))
            out.push_back(i);
    return out;
}

TEST(BrushGrid, RandomTracesMatchThePlainLoopBitForBit) {
    std::mt19937 rng(20240611u);
    const float side = 2000.0f;
    Twins t;
    fill_twins(t, rng, 3000, side);
    ASSERT_GT(zvk_world_brush_count(t.indexed), 2500);
    ASSERT_EQ(t.indexed->grid.built_for, zvk_world_brush_count(t.indexed));
    ASSERT_GT(t.indexed->grid.large_count, 0);

    const float boxes[][2][3] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-15, -15, -24}, {15, 15, 32}},
        {{-15, -15, -24}, {15, 15, 16}},
        {{-2, -3, -1}, {2, 3, 1}},
        {{-64, -64, -64}, {64, 64, 64}},
    };
    const uint32_t masks[] = {ZVK_MASK_PLAYER, ZVK_CONTENTS_SOLID, 0xffffffffu, 33619969u};
    std::uniform_real_distribution<float> pos(-side / 2 - 100, side / 2 + 100), unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 99);
    int traces = 0, hits = 0, starts_inside = 0, via_index = 0;
    for (int i = 0; i < 6000; i++) {
        const auto &b = boxes[i % 5];
        uint32_t mask = masks[(i / 5) % 4];
        int movement = (i / 20) % 2;
        float start[3] = {pos(rng), pos(rng), pos(rng) * 0.25f};
        int kind = pick(rng);
        if (kind < 30) {  // start on a brush corner or face, where ties and touching happen
            const zvk_brush &br = t.plain->brushes[rng() % t.plain->brush_count];
            for (int a = 0; a < 3; a++)
                start[a] = rng() % 2 ? br.mins[a] : br.maxs[a];
        }
        float length = kind < 60 ? 10.0f * (unit(rng) + 1.0f) : kind < 90 ? 200.0f : 3000.0f;
        if (kind % 17 == 0)
            length = 0.0f;
        float dir[3] = {unit(rng), unit(rng), unit(rng)};
        if (kind % 5 == 0)
            dir[1] = dir[2] = 0.0f;  // axis-aligned sweeps meet faces head-on
        float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]) + 1e-6f;
        float end[3];
        for (int a = 0; a < 3; a++)
            end[a] = start[a] + dir[a] / len * length;

        const auto [a, p] = trace_twins(t, start, end, b[0], b[1], mask, movement);
        ASSERT_EQ(std::memcmp(&a, &p, sizeof a), 0)
            << "trace " << i << " brush " << a.brush << " vs " << p.brush << " fraction " << a.fraction << " vs "
            << p.fraction;
        traces++;
        hits += p.fraction < 1.0f;
        starts_inside += p.startsolid;

        // Point contents along the way, on brush faces included.
        EXPECT_EQ(zvk_world_point_contents(t.indexed, start, nullptr),
                  zvk_world_point_contents(t.plain, start, nullptr));

        float margin = 1.0f + 0.05f * ((b[1][0] - b[0][0]) + (b[1][1] - b[0][1]) + (b[1][2] - b[0][2]));
        float lo[3], hi[3];
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(start[k], end[k]) + b[0][k] - margin;
            hi[k] = std::max(start[k], end[k]) + b[1][k] + margin;
        }
        int32_t buf[ZVK_GRID_MAX_CANDIDATES];
        via_index += zvk_brush_grid_candidates(t.indexed, lo, hi, mask, buf, ZVK_GRID_MAX_CANDIDATES) >= 0;
    }
    // The comparison must have met real contacts, and gone through the index.
    EXPECT_GT(hits, traces / 10);
    EXPECT_GT(starts_inside, traces / 50);
    EXPECT_GT(via_index, traces * 8 / 10);
}

// Without brushes on the always-read list, a sweep whose broad box lies
// within two cells on every axis reads those cells without the repeat
// table; longer ones cull as they gather, the longest walk. Each path, with the player's box,
// a point, a wide box and boxes given inside out (whose broad box shrinks
// by a margin below zero), must give the plain loop's result.
TEST(BrushGrid, SweepsOfEveryPathMatchThePlainLoopWithoutAlwaysReadBrushes) {
    std::mt19937 rng(80u);
    const float side = 3000.0f;
    Twins t;
    fill_twins(t, rng, 2500, side, false);
    const zvk_brush_grid &g = t.indexed->grid;
    ASSERT_EQ(g.built_for, zvk_world_brush_count(t.indexed));
    ASSERT_EQ(g.large_count, 0);

    const float boxes[][2][3] = {
        {{-15, -15, -24}, {15, 15, 32}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-48, -48, -48}, {48, 48, 48}},
        {{15, 15, 32}, {-15, -15, -24}},  // inside out: margin 1 - 0.05 * 116
        {{60, 60, 60}, {-60, -60, -60}},
    };
    const float lengths[] = {0.0f, 10.0f, 64.0f, 128.0f, 256.0f, 512.0f, 2048.0f};
    std::uniform_real_distribution<float> pos(-side / 2, side / 2), unit(-1.0f, 1.0f);
    int within_two_cells = 0, culled = 0, contacts = 0, traces = 0;
    for (int i = 0; i < 5000; i++) {
        const auto &b = boxes[i % 5];
        const float length = lengths[(i / 5) % 7];
        const uint32_t mask = i % 3 ? static_cast<uint32_t>(ZVK_MASK_PLAYER) : 0xffffffffu;
        const int movement = (i / 35) % 2;
        float start[3] = {pos(rng), pos(rng), pos(rng) * 0.25f};
        if (i % 4 == 0) {  // from a brush's corner, where sweeps touch and tie
            const zvk_brush &br = t.plain->brushes[rng() % t.plain->brush_count];
            for (int a = 0; a < 3; a++)
                start[a] = rng() % 2 ? br.mins[a] : br.maxs[a];
        }
        float dir[3] = {unit(rng), unit(rng), unit(rng) * 0.3f};
        const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]) + 1e-6f;
        float end[3];
        for (int a = 0; a < 3; a++)
            end[a] = start[a] + dir[a] / len * length;

        const auto [a, p] = trace_twins(t, start, end, b[0], b[1], mask, movement);
        ASSERT_EQ(std::memcmp(&a, &p, sizeof a), 0)
            << "trace " << i << " length " << length << " box " << i % 5 << " brush " << a.brush << " vs "
            << p.brush << " fraction " << a.fraction << " vs " << p.fraction;
        traces++;
        contacts += p.fraction < 1.0f || p.startsolid;

        const float margin = 1.0f + 0.05f * ((b[1][0] - b[0][0]) + (b[1][1] - b[0][1]) + (b[1][2] - b[0][2]));
        float lo[3], hi[3];
        int32_t c0[3], c1[3];
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(start[k], end[k]) + b[0][k] - margin;
            hi[k] = std::max(start[k], end[k]) + b[1][k] + margin;
        }
        within_two_cells += zvk_grid_box_cells(&g, lo, hi, c0, c1) == 2;
        culled += std::fabs(end[0] - start[0]) > g.cell_size || std::fabs(end[1] - start[1]) > g.cell_size;
    }
    EXPECT_GT(contacts, traces / 5);
    EXPECT_GT(within_two_cells, traces / 3);
    EXPECT_GT(culled, traces / 5);
}

// Wide thin slabs, each over more cells than a cell list takes, stand on
// the always-read list between the listed brushes in index order: a short
// sweep meets a few of them, or a stack of forty, beside the listed
// brushes of its cells, and must trace them all in index order as the
// plain loop does.
TEST(BrushGrid, AlwaysReadBrushesJoinTheListedOnesInIndexOrder) {
    std::mt19937 rng(81u);
    const float side = 2000.0f;
    Twins t;
    const std::vector<std::vector<zvk_plane>> small = random_brushes(rng, 8000, side, false);
    std::uniform_real_distribution<float> height(-200.0f, 200.0f);
    int slabs = 0;
    for (size_t i = 0; i < small.size(); i++) {
        std::vector<std::vector<zvk_plane>> added = {small[i]};
        if (i % 20 == 0 && slabs < 60) {
            // Forty stacked slabs over the whole floor, the rest at any height.
            const float z = slabs < 40 ? static_cast<float>(slabs) : height(rng);
            added.push_back(box(-side / 2, -side / 2, z, side / 2, side / 2, z + 4.0f));
            slabs++;
        }
        for (const std::vector<zvk_plane> &p : added) {
            const int32_t contents = &p == &added[0] ? random_contents(rng) : slabs % 3 ? 1 : ZVK_CONTENTS_WATER;
            zvk_world_add_brush(t.indexed, p.data(), static_cast<int32_t>(p.size()), contents, 0);
            zvk_world_add_brush(t.plain, p.data(), static_cast<int32_t>(p.size()), contents, 0);
        }
    }
    zvk_world_build_index(t.indexed);
    const zvk_brush_grid &g = t.indexed->grid;
    ASSERT_EQ(g.built_for, zvk_world_brush_count(t.indexed));
    ASSERT_EQ(g.large_count, slabs) << "cell " << g.cell_size << " dims " << g.dims[0] << " " << g.dims[1] << " " << g.dims[2];

    const float mins[3] = {-15, -15, -24}, maxs[3] = {15, 15, 32};
    std::uniform_real_distribution<float> pos(-side / 2, side / 2), stack(-40.0f, 80.0f),
        unit(-1.0f, 1.0f), length(0.0f, 64.0f);
    int merged = 0, too_many = 0, contacts = 0, traces = 0;
    for (int i = 0; i < 4000; i++) {
        const bool in_stack = i % 2 == 0;
        const float start[3] = {pos(rng), pos(rng), in_stack ? stack(rng) : height(rng)};
        float dir[3] = {unit(rng), unit(rng), unit(rng)};
        const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]) + 1e-6f, l = length(rng);
        float end[3];
        for (int a = 0; a < 3; a++)
            end[a] = start[a] + dir[a] / len * l;
        const uint32_t mask = i % 4 ? static_cast<uint32_t>(ZVK_MASK_PLAYER) : 0xffffffffu;
        const int movement = (i / 4) % 2;
        const auto [a, p] = trace_twins(t, start, end, mins, maxs, mask, movement);
        ASSERT_EQ(std::memcmp(&a, &p, sizeof a), 0) << "trace " << i << " brush " << a.brush << " vs " << p.brush;
        traces++;
        contacts += p.fraction < 1.0f || p.startsolid;

        const float margin = 1.0f + 0.05f * (30.0f + 30.0f + 56.0f);
        float lo[3], hi[3];
        int32_t c0[3], c1[3], large[ZVK_GRID_MAX_CANDIDATES];
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(start[k], end[k]) + mins[k] - margin;
            hi[k] = std::max(start[k], end[k]) + maxs[k] + margin;
        }
        if (zvk_grid_box_cells(&g, lo, hi, c0, c1) != 2)
            continue;
        const int32_t reached = zvk_brush_grid_large_candidates(t.indexed, lo, hi, mask, large, ZVK_GRID_MAX_CANDIDATES);
        merged += reached > 0 && reached <= 32;
        too_many += reached > 32;
    }
    EXPECT_GT(contacts, traces / 4);
    EXPECT_GT(merged, traces / 10);
    EXPECT_GT(too_many, traces / 20);
}

TEST(BrushGrid, CandidatesAreExactlyTheBrushesInReach) {
    std::mt19937 rng(77u);
    Twins t;
    fill_twins(t, rng, 2000, 3000.0f);
    const float inf = std::numeric_limits<float>::infinity();
    std::uniform_real_distribution<float> pos(-2500.0f, 2500.0f), size(0.0f, 300.0f);
    int answered = 0;
    for (int i = 0; i < 3000; i++) {
        float lo[3], hi[3];
        for (int a = 0; a < 3; a++) {
            lo[a] = pos(rng);
            hi[a] = lo[a] + size(rng);
        }
        if (i % 10 == 1)
            std::swap(lo, hi);  // inverted boxes
        if (i % 10 == 2)
            lo[0] = -inf;  // reaches past the grid's edge
        if (i % 10 == 3)
            hi[2] = 1e30f;
        uint32_t mask = i % 3 == 0 ? 0xffffffffu : static_cast<uint32_t>(ZVK_MASK_PLAYER);
        int32_t buf[ZVK_GRID_MAX_CANDIDATES];
        int32_t n = zvk_brush_grid_candidates(t.indexed, lo, hi, mask, buf, ZVK_GRID_MAX_CANDIDATES);
        if (n < 0)
            continue;
        answered++;
        std::vector<int32_t> got(buf, buf + n);
        EXPECT_EQ(got, reach_all(t.indexed, lo, hi, mask)) << "box " << i;
    }
    EXPECT_GT(answered, 2000);

    // A box too big for the buffer, or a NaN box, leaves it to the plain loop.
    const float all_lo[3] = {-inf, -inf, -inf}, all_hi[3] = {inf, inf, inf};
    int32_t tiny[4];
    EXPECT_EQ(zvk_brush_grid_candidates(t.indexed, all_lo, all_hi, 0xffffffffu, tiny, 4), -1);
    const float nan_lo[3] = {std::nanf(""), 0, 0}, nan_hi[3] = {1, 1, 1};
    EXPECT_EQ(zvk_brush_grid_candidates(t.indexed, nan_lo, nan_hi, 0xffffffffu, tiny, 4), -1);

    // Boxes whose faces lie on a brush's own faces touch it; one float
    // further out they do not. The items' steps round both alike, so only
    // the exact test may tell them apart.
    int touching = 0;
    for (int32_t i = 0; i < t.indexed->brush_count; i += 7) {
        const zvk_brush &b = t.indexed->brushes[i];
        for (int a = 0; a < 3; a++)
            for (int side = 0; side < 2; side++)
                for (int off = 0; off < 2; off++) {
                    float lo[3], hi[3];
                    for (int k = 0; k < 3; k++) {
                        lo[k] = b.mins[k] - 8.0f;
                        hi[k] = b.maxs[k] + 8.0f;
                    }
                    if (side == 0) {  // the box ends where the brush starts
                        hi[a] = off ? std::nextafter(b.mins[a], -inf) : b.mins[a];
                        lo[a] = hi[a] - 20.0f;
                    } else {
                        lo[a] = off ? std::nextafter(b.maxs[a], inf) : b.maxs[a];
                        hi[a] = lo[a] + 20.0f;
                    }
                    int32_t buf[ZVK_GRID_MAX_CANDIDATES];
                    const int32_t n = zvk_brush_grid_candidates(t.indexed, lo, hi, 0xffffffffu, buf, ZVK_GRID_MAX_CANDIDATES);
                    ASSERT_GE(n, 0);
                    const std::vector<int32_t> got(buf, buf + n), all = reach_all(t.indexed, lo, hi, 0xffffffffu);
                    ASSERT_EQ(got, all) << "brush " << i << " axis " << a << " side " << side << " off " << off;
                    const bool met = std::find(got.begin(), got.end(), i) != got.end();
                    EXPECT_EQ(met, b.contents != 0 && off == 0) << "brush " << i;
                    touching += met;
                }
    }
    EXPECT_GT(touching, 300);
}

// Box ends on the grid's cell edges (where a cell number is a whole
// quotient), one float either side of them, and past the last cell still
// gather exactly the brushes in reach; a NaN at any of the six ends leaves
// the query to the plain loop.
TEST(BrushGrid, BoxesOnCellEdgesAndNaNEnds) {
    std::mt19937 rng(78u);
    Twins t;
    fill_twins(t, rng, 1500, 2000.0f);
    const zvk_brush_grid &g = t.indexed->grid;
    ASSERT_GE(g.built_for, 0);
    std::uniform_int_distribution<int32_t> cell(-1, 40);
    std::uniform_int_distribution<int> nudge(-1, 1), span(0, 3);
    for (int i = 0; i < 2000; i++) {
        float lo[3], hi[3];
        for (int a = 0; a < 3; a++) {
            const int32_t c = std::min(cell(rng), g.dims[a] + 1);
            lo[a] = g.origin[a] + static_cast<float>(c) * g.cell_size;
            hi[a] = g.origin[a] + static_cast<float>(c + span(rng)) * g.cell_size;
            for (float *v : {&lo[a], &hi[a]})
                if (const int step = nudge(rng))
                    *v = std::nextafter(*v, step * std::numeric_limits<float>::infinity());
        }
        int32_t buf[ZVK_GRID_MAX_CANDIDATES];
        const int32_t n = zvk_brush_grid_candidates(t.indexed, lo, hi, 0xffffffffu, buf, ZVK_GRID_MAX_CANDIDATES);
        ASSERT_GE(n, 0) << "box " << i;
        EXPECT_EQ(std::vector<int32_t>(buf, buf + n), reach_all(t.indexed, lo, hi, 0xffffffffu)) << "box " << i;
    }

    for (int end = 0; end < 6; end++) {
        float lo[3] = {0, 0, 0}, hi[3] = {10, 10, 10};
        (end < 3 ? lo : hi)[end % 3] = std::nanf("");
        int32_t buf[4];
        EXPECT_EQ(zvk_brush_grid_candidates(t.indexed, lo, hi, 0xffffffffu, buf, 4), -1) << "end " << end;
    }
}

// An item's step of a coordinate, worked out apart from the index: the
// offset from the grid's origin over the extent, in 65,535 parts, rounded
// down and held within [0, 65535].
int32_t step_by_hand(const zvk_brush_grid &g, int a, float v, float extent) {
    const double parts = (static_cast<double>(v) - static_cast<double>(g.origin[a])) * (65535.0 / extent);
    return static_cast<int32_t>(std::floor(std::clamp(parts, 0.0, 65535.0)));
}

// Each cell lists, ascending and once each, just the brushes whose stored
// bounds reach into it (the cells zvk_grid_cell_of gives their ends), each
// beside its steps: the lows, then the highs turned over, less 32,768.
// The slots are written once into unzeroed memory: blocks of 0xff bytes
// are freed just before the build so that memory the build takes back
// shows any slot it leaves unwritten.
TEST(BrushGrid, EveryCellListsItsBrushesOnceBesideTheirSteps) {
    std::mt19937 rng(79u);
    Twins t;
    // Few enough brushes that the lists come from the heap, not fresh pages.
    for (const std::vector<zvk_plane> &p : random_brushes(rng, 300, 1500.0f, false))
        zvk_world_add_brush(t.indexed, p.data(), static_cast<int32_t>(p.size()), random_contents(rng), 0);
    std::vector<void *> dirt;
    for (size_t bytes = 64; bytes <= (size_t{1} << 17); bytes *= 2)
        for (int copy = 0; copy < 4; copy++)
            dirt.push_back(std::memset(std::malloc(bytes + 16 * static_cast<size_t>(copy)), 0xff, bytes));
    for (void *block : dirt)
        std::free(block);
    zvk_world_build_index(t.indexed);
    const zvk_world *w = t.indexed;
    const zvk_brush_grid &g = w->grid;
    ASSERT_GE(g.built_for, 0);
    ASSERT_EQ(g.large_count, 0);
    float extent[3];
    for (int a = 0; a < 3; a++) {
        float lo = INFINITY, hi = -INFINITY;
        for (int32_t i = 0; i < w->brush_count; i++)
            if (w->brushes[i].contents != 0) {
                lo = std::min(lo, w->brushes[i].mins[a]);
                hi = std::max(hi, w->brushes[i].maxs[a]);
            }
        ASSERT_EQ(g.origin[a], lo);
        extent[a] = hi - lo;
    }
    const int32_t cells = g.dims[0] * g.dims[1] * g.dims[2];
    std::vector<std::vector<int32_t>> want(static_cast<size_t>(cells));
    for (int32_t i = 0; i < w->brush_count; i++) {
        const zvk_brush &b = w->brushes[i];
        if (b.contents == 0)
            continue;
        int32_t c0[3], c1[3];
        for (int a = 0; a < 3; a++) {
            c0[a] = zvk_grid_cell_of(b.mins[a], g.origin[a], g.cell_size, g.dims[a]);
            c1[a] = zvk_grid_cell_of(b.maxs[a], g.origin[a], g.cell_size, g.dims[a]);
        }
        for (int32_t z = c0[2]; z <= c1[2]; z++)
            for (int32_t y = c0[1]; y <= c1[1]; y++)
                for (int32_t x = c0[0]; x <= c1[0]; x++)
                    want[static_cast<size_t>(x + g.dims[0] * (y + g.dims[1] * z))].push_back(i);
    }
    int32_t spread = 0;
    for (int32_t c = 0; c < cells; c++) {
        std::vector<int32_t> got;
        for (int32_t k = g.cells.start[c]; k < g.cells.start[c + 1]; k++) {
            const zvk_cell_item &item = g.cells.items[k];
            got.push_back(item.brush);
            const zvk_brush &b = w->brushes[item.brush];
            for (int a = 0; a < 3; a++) {
                ASSERT_EQ(item.steps[a], step_by_hand(g, a, b.mins[a], extent[a]) - 32768) << "slot " << k;
                ASSERT_EQ(item.steps[3 + a], 32767 - step_by_hand(g, a, b.maxs[a], extent[a])) << "slot " << k;
            }
        }
        ASSERT_EQ(got, want[static_cast<size_t>(c)]) << "cell " << c;
        spread += got.size() > 1;
    }
    EXPECT_GT(spread, cells / 4);
}

// The index stays near a cache line and a half per brush, whatever the
// brushes' sizes: under 100 bytes a brush on worlds of boxes and ramps of
// the sizes courses use, crowded or spread out, with long slabs or not.
TEST(BrushGrid, IndexHoldsUnderAHundredBytesABrush) {
    struct Case {
        int count;
        float side;
        bool slabs;
    };
    const Case cases[] = {{200, 800.0f, false}, {3000, 4000.0f, true}, {3000, 20000.0f, false}, {20000, 12000.0f, true}};
    for (const Case &c : cases) {
        std::mt19937 rng(90u + static_cast<uint32_t>(c.count));
        Twins t;
        fill_twins(t, rng, c.count, c.side, c.slabs);
        ASSERT_GE(t.indexed->grid.built_for, 0);
        const double per_brush = static_cast<double>(zvk_world_index_bytes(t.indexed)) / c.count;
        EXPECT_GT(per_brush, 24.0) << c.count << " brushes over " << c.side;  // the axial boxes at least
        EXPECT_LT(per_brush, 100.0) << c.count << " brushes over " << c.side;
    }
    EXPECT_EQ(zvk_world_index_bytes(nullptr), 0u);
}

// Sweeps of a few dozen to a few hundred units pass along a box's top face,
// come down onto it, or rise across a ramp's open top, a hair above, on, or
// a hair inside each,
// around both traces' epsilons (1/32 and 1/8): the index's miss test may
// drop only brushes no narrow phase would touch, so every result, contacts
// within the epsilon included, is the plain loop's.
void grazing_sweeps_match(float offset) {
    Twins t;
    std::vector<std::vector<zvk_plane>> shapes;
    for (int i = 0; i < 40; i++) {  // a row of crates and ramps to pass over
        const float x = offset + 80.0f * static_cast<float>(i);
        shapes.push_back(box(x, 0, 0, x + 40, 40, 32));
        std::vector<zvk_plane> ramp = box(x, 100, 0, x + 40, 140, 64);
        ramp[4] = {{-0.6f, 0.0f, 0.8f}, -0.6f * x};  // the top cut by a slope rising along x
        shapes.push_back(ramp);
    }
    for (const std::vector<zvk_plane> &p : shapes) {
        zvk_world_add_brush(t.indexed, p.data(), static_cast<int32_t>(p.size()), ZVK_CONTENTS_SOLID, 0);
        zvk_world_add_brush(t.plain, p.data(), static_cast<int32_t>(p.size()), ZVK_CONTENTS_SOLID, 0);
    }
    zvk_world_build_index(t.indexed);
    ASSERT_EQ(t.indexed->grid.built_for, zvk_world_brush_count(t.indexed));

    const float mins[3] = {-15, -15, -24}, maxs[3] = {15, 15, 32};
    const float heights[] = {-0.25f, -0.125f, -1.0f / 32, 0.0f,  1.0f / 64, 1.0f / 32,
                             0.0625f, 0.125f,  0.2f,       0.9f, 1.1f};
    const float lengths[] = {33, 48, 64, 100, 128, 256, 512};
    int contacts = 0, traces = 0;
    for (float h : heights)
        for (float length : lengths)
            for (int movement : {0, 1})
                for (int lane = 0; lane < 3; lane++) {
                    // Level along x over the crates, rising across the ramps,
                    // or coming down to end that height above the crates.
                    const float y = lane == 1 ? 120.0f : 20.0f;
                    const float top = lane == 1 ? 0.0f : 32.0f;
                    const float rise = lane == 0 ? 0.0f : length * 0.28f;
                    const float level = top + 24.0f + h;
                    const float start[3] = {offset - 20.0f, y - 10.0f, lane == 2 ? level + rise : level};
                    const float end[3] = {start[0] + length * 0.96f, y + 10.0f, lane == 2 ? level : level + rise};
                    zvk_trace_result a, p;
                    std::memset(&a, 0x33, sizeof a);
                    std::memset(&p, 0x77, sizeof p);
                    zvk_trace(t.indexed, &a, start, end, mins, maxs, ZVK_MASK_PLAYER, nullptr, movement);
                    zvk_trace(t.plain, &p, start, end, mins, maxs, ZVK_MASK_PLAYER, nullptr, movement);
                    EXPECT_EQ(std::memcmp(&a, &p, sizeof a), 0)
                        << "offset " << offset << " height " << h << " length " << length << " movement "
                        << movement << " lane " << lane;
                    contacts += p.fraction < 1.0f || p.startsolid;
                    traces++;
                }
    // The table must reach both sides of the faces.
    EXPECT_GT(contacts, traces / 4);
    EXPECT_LT(contacts, traces);
}

TEST(BrushGrid, GrazingSweepsMatchThePlainLoop) {
    // Near the origin, within reach of the miss test's single precision
    // and past it.
    for (const float offset : {0.0f, 200000.0f, 300000.0f})
        grazing_sweeps_match(offset);
}

// Boxes whose faces all lean a little have no axis-aligned plane and get no
// bevels (each face is within the bevel test's reach of its axis), so their
// axial boxes are infinite; octahedra get theirs from the bevels at their
// vertices. Long sweeps must meet both as the plain loop does. A point swept
// along x onto either stops where its first face, pushed out by the plain
// trace's 1/32, is reached: (distance - 1/32 * L) / length, L the face
// normal's length before it was made a unit (1 for the bevel).
TEST(BrushGrid, LongSweepsKeepBrushesWithoutAxialPlanes) {
    Twins t;
    const float r = 64.0f, lean = 0.02f;
    for (int i = 0; i < 30; i++) {
        const float c[3] = {300.0f * static_cast<float>(i), i % 2 ? 150.0f : 0.0f, 0.0f};
        std::vector<zvk_plane> p;
        auto face = [&p, &c](float nx, float ny, float nz, float px, float py, float pz) {
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            const zvk_plane plane = {{nx / len, ny / len, nz / len},
                                     (nx * (c[0] + px) + ny * (c[1] + py) + nz * (c[2] + pz)) / len};
            p.push_back(plane);
        };
        if (i % 2 == 0) {
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                    for (float sz : {-1.0f, 1.0f})
                        face(sx, sy, sz, sx * r, 0, 0);
        } else {
            for (float sg : {-1.0f, 1.0f}) {
                face(sg, lean, lean, sg * r, 0, 0);
                face(lean, sg, lean, 0, sg * r, 0);
                face(lean, lean, sg, 0, 0, sg * r);
            }
        }
        zvk_world_add_brush(t.indexed, p.data(), static_cast<int32_t>(p.size()), ZVK_CONTENTS_SOLID, 0);
        zvk_world_add_brush(t.plain, p.data(), static_cast<int32_t>(p.size()), ZVK_CONTENTS_SOLID, 0);
    }
    zvk_world_build_index(t.indexed);
    ASSERT_EQ(t.indexed->grid.built_for, zvk_world_brush_count(t.indexed));
    ASSERT_EQ(zvk_world_brush_count(t.indexed), 30);

    const struct {
        int32_t brush;
        float y;
        double face_length;
    } onto[] = {{10, 0.0f, 1.0}, {11, 150.0f, std::sqrt(1.0 + 2.0 * lean * lean)}};
    for (const auto &o : onto) {
        const float cx = 300.0f * static_cast<float>(o.brush);
        const float from[3] = {cx - 200.0f, o.y, 0.0f}, to[3] = {cx + 200.0f, o.y, 0.0f};
        zvk_trace_result hit;
        zvk_trace_box(t.indexed, &hit, from, to, nullptr, nullptr, ZVK_MASK_PLAYER);
        EXPECT_NEAR(hit.fraction, (136.0 - o.face_length / 32.0) / 400.0, 1e-5) << "brush " << o.brush;
        EXPECT_EQ(hit.brush, o.brush);
    }

    const float mins[3] = {-15, -15, -24}, maxs[3] = {15, 15, 32};
    std::mt19937 rng(41u);
    std::uniform_real_distribution<float> x(-200.0f, 9000.0f), yz(-120.0f, 270.0f), turn(0.0f, 6.2831853f);
    int contacts = 0;
    for (float length : {160.0f, 256.0f, 512.0f, 1024.0f, 2048.0f})
        for (int i = 0; i < 60; i++) {
            const float a = turn(rng);
            const float start[3] = {x(rng), yz(rng), yz(rng) * 0.3f};
            const float end[3] = {start[0] + length * std::cos(a), start[1] + length * std::sin(a) * 0.3f,
                                  start[2] + length * 0.05f};
            for (int movement : {0, 1}) {
                zvk_trace_result ai, pi;
                std::memset(&ai, 0x33, sizeof ai);
                std::memset(&pi, 0x77, sizeof pi);
                zvk_trace(t.indexed, &ai, start, end, mins, maxs, ZVK_MASK_PLAYER, nullptr, movement);
                zvk_trace(t.plain, &pi, start, end, mins, maxs, ZVK_MASK_PLAYER, nullptr, movement);
                EXPECT_EQ(std::memcmp(&ai, &pi, sizeof ai), 0) << "length " << length << " sweep " << i;
                contacts += pi.fraction < 1.0f || pi.startsolid;
            }
        }
    EXPECT_GT(contacts, 60);  // many of them meet an octahedron
}

TEST(BrushGrid, StaleIndexIsNotUsed) {
    TestCourse w;
    std::vector<zvk_plane> far = box(1000, 1000, 1000, 1010, 1010, 1010);
    ASSERT_EQ(zvk_world_add_brush(w, far.data(), 6, ZVK_CONTENTS_SOLID, 0), 0);
    zvk_world_build_index(w);
    const float s[3] = {0, 0, 0}, e[3] = {100, 0, 0};
    int32_t buf[8];
    EXPECT_GE(zvk_brush_grid_candidates(w, s, e, ZVK_MASK_PLAYER, buf, 8), 0);

    // A brush added after the index lies outside every cell; traces still find it.
    std::vector<zvk_plane> wall = box(50, -10, -10, 60, 10, 10);
    ASSERT_EQ(zvk_world_add_brush(w, wall.data(), 6, ZVK_CONTENTS_SOLID, 0), 1);
    EXPECT_EQ(zvk_brush_grid_candidates(w, s, e, ZVK_MASK_PLAYER, buf, 8), -1);
    zvk_trace_result r;
    zvk_trace_box(w, &r, s, e, nullptr, nullptr, ZVK_MASK_PLAYER);
    EXPECT_EQ(r.brush, 1);
    const float in[3] = {55, 0, 0};
    EXPECT_EQ(zvk_world_point_contents(w, in, nullptr), static_cast<uint32_t>(ZVK_CONTENTS_SOLID));

    zvk_world_build_index(w);
    EXPECT_EQ(zvk_brush_grid_candidates(w, s, e, ZVK_MASK_PLAYER, buf, 8), 1);
    zvk_trace_result again;
    zvk_trace_box(w, &again, s, e, nullptr, nullptr, ZVK_MASK_PLAYER);
    EXPECT_EQ(std::memcmp(&r, &again, sizeof r), 0);
}

TEST(BrushGrid, OddWorldsAndOddTraces) {
    // An empty world, one brush, and a brush far from all others all index
    // and trace like the plain loop; NaN and infinite traces too.
    std::vector<std::vector<zvk_plane>> shapes = {
        box(0, 0, 0, 64, 64, 8),
        box(-1e5f, -1e5f, -16, 1e5f, 1e5f, 0),  // a huge floor
        box(900000, 900000, 900000, 900001, 900001, 900001),
        box(-3, -3, -3, 3, 3, 3),
    };
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    const float starts[][3] = {{1, 1, 20}, {0, 0, 0}, {nan, 0, 0}, {-inf, 0, 0}, {900000.5f, 900000.5f, 900010}};
    const float ends[][3] = {{1, 1, -20}, {0, 0, 0}, {10, 0, 0}, {inf, 0, 0}, {900000.5f, 900000.5f, 899990}};
    for (size_t n = 0; n <= shapes.size(); n++) {
        Twins t;
        for (size_t i = 0; i < n; i++) {
            zvk_world_add_brush(t.indexed, shapes[i].data(), 6, ZVK_CONTENTS_SOLID, 0);
            zvk_world_add_brush(t.plain, shapes[i].data(), 6, ZVK_CONTENTS_SOLID, 0);
        }
        zvk_world_build_index(t.indexed);
        for (size_t k = 0; k < sizeof starts / sizeof starts[0]; k++) {
            for (int movement : {0, 1}) {
                zvk_trace_result a, p;
                zvk_trace(t.indexed, &a, starts[k], ends[k], nullptr, nullptr, ZVK_MASK_PLAYER, nullptr, movement);
                zvk_trace(t.plain, &p, starts[k], ends[k], nullptr, nullptr, ZVK_MASK_PLAYER, nullptr, movement);
                EXPECT_EQ(std::memcmp(&a, &p, sizeof a), 0) << n << " brushes, trace " << k;
            }
            EXPECT_EQ(zvk_world_point_contents(t.indexed, starts[k], nullptr),
                      zvk_world_point_contents(t.plain, starts[k], nullptr));
        }
    }
}

}  // namespace
