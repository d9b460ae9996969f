// Digests that pin the reader, the trace and the movement step bit for bit:
// what each course reads into (planes, brush corners, bevel sets), 100,000
// seeded sweeps of mixed lengths and boxes through it, and a strafing run on
// it in every style. The expected digests were produced by the code as it
// stood before the broad phase, the map reader and replay verification were
// made faster; those changes must not move a single bit of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "digest_support.h"
#include "zvk_test_paths.h"

extern "C" {
#include "collision/brush_internal.h"
#include "zvk.h"
#include "test_support.h"
}

namespace {

using zvktest::Digest;

// The sweeps' own generator, so that no library's distributions decide them.
struct Lcg {
    // The whole sequence follows from this one value, so the number and order of draws are part of
    // what the digests pin: one draw added, dropped or moved changes what follows it.
    uint64_t state;
    uint32_t next()
    {
        // Unsigned arithmetic wraps modulo 2^64 by definition, so the step is the same on every
        // platform. The shift by 33 drops the low bits and leaves a 31-bit result.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    // Keeps 24 bits, which a float holds exactly, so the result is k / 2^24 without rounding: from
    // 0 up to 1 - 2^-24, never 1.
    float unit() { return static_cast<float>(next() & 0xffffff) / 16777216.0f; }
    float between(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

struct CourseDigests {
    uint64_t read;   // planes, flags, brushes and bevel sets as read
    uint64_t sweeps; // every field of every sweep's result
    int hits;        // sweeps stopped or started inside
};

// Reads in binary so that line endings reach the map reader unchanged. A file that cannot be
// opened gives an empty string, which callers have to check for themselves.
std::string read_file(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Feeds the arrays in index order, so a plane or brush that keeps its geometry but moves to
// another index still changes what is digested.
uint64_t digest_read(const zvk_world *w)
{
    Digest d;
    for (int32_t p = 0; p < w->plane_count; p++) {
        d.floats(w->planes[p].normal, 3);
        d.f(w->planes[p].dist);
        d.i(w->plane_flags[p]);
    }
    for (int32_t b = 0; b < w->brush_count; b++) {
        const zvk_brush &brush = w->brushes[b];
        d.i(brush.first_plane);
        d.i(brush.plane_count);
        d.floats(brush.mins, 3);
        d.floats(brush.maxs, 3);
        d.i(brush.contents);
        d.i(brush.flags);
    }
    for (int32_t s = 0; s < w->bevel_set_count; s++)
        for (int32_t p = 0; p < w->bevel_sets[s].plane_count; p++) {
            d.floats(w->bevel_sets[s].planes[p].normal, 3);
            d.f(w->bevel_sets[s].planes[p].dist);
        }
    return d.h;
}

// Goes field by field instead of over the struct's memory, so padding bytes cannot get in. The
// gathering test compares results through this function too: a new result field goes unchecked
// until it is added here, and adding it changes the expected sweep digests.
void digest_result(Digest &d, const zvk_trace_result &r)
{
    d.f(r.fraction);
    d.floats(r.endpos, 3);
    d.floats(r.plane_normal, 3);
    d.f(r.plane_dist);
    d.i(r.surface_flags);
    d.i(r.contents);
    d.i(r.startsolid);
    d.i(r.allsolid);
    d.i(r.brush);
    d.i(r.mover);
}

// Starts anywhere in the brushes' bounds (grown a little), lengths from a
// tick of walking to a rocket's flight, boxes from a point to a big one.
uint64_t digest_sweeps(const zvk_world *w, uint64_t seed, int &hits)
{
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    // Stays false through all three axes of the first brush, so that brush sets the bounds
    // outright. If its mins[0] is 100, lo[0] becomes 100 and does not stay at the initial 0.
    // Without brushes the bounds stay 0 and starts fall within 64 units of the origin.
    bool any = false;
    for (int32_t b = 0; b < w->brush_count; b++)
        for (int a = 0; a < 3; a++) {
            if (!any || w->brushes[b].mins[a] < lo[a])
                lo[a] = w->brushes[b].mins[a];
            if (!any || w->brushes[b].maxs[a] > hi[a])
                hi[a] = w->brushes[b].maxs[a];
            any = any || a == 2;
        }
    Lcg rng{seed};
    Digest d;
    for (int n = 0; n < 100000; n++) {
        float start[3], end[3], mins[3], maxs[3];
        for (int a = 0; a < 3; a++)
            start[a] = rng.between(lo[a] - 64.0f, hi[a] + 64.0f);
        const uint32_t kind = rng.next() % 10;
        // Only the chosen arm draws, so each sweep spends exactly one number here. Kinds 0 to 3
        // give short sweeps (40%), 4 and 5 middling ones (20%), 6 to 9 long ones (40%).
        const float length = kind < 4 ? rng.between(0.0f, 16.0f)
                             : kind < 6 ? rng.between(16.0f, 64.0f)
                                        : rng.between(64.0f, 2048.0f);
        // A braced list is evaluated left to right, which fixes which draw goes to which axis;
        // function arguments would not promise that.
        float dir[3] = {rng.between(-1, 1), rng.between(-1, 1), rng.between(-1, 1)};
        // The small term keeps the division below finite when all three components come out 0; the
        // end then equals the start.
        const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]) + 1e-6f;
        for (int a = 0; a < 3; a++)
            end[a] = start[a] + dir[a] / len * length;
        switch (rng.next() % 4) {
        case 0:
            for (int a = 0; a < 3; a++)
                mins[a] = maxs[a] = 0.0f;
            break;
        case 1:
            mins[0] = mins[1] = -15.0f, mins[2] = -24.0f;
            maxs[0] = maxs[1] = 15.0f, maxs[2] = 32.0f;
            break;
        case 2:
            mins[0] = mins[1] = -15.0f, mins[2] = -24.0f;
            maxs[0] = maxs[1] = 15.0f, maxs[2] = 16.0f;
            break;
        default:
            for (int a = 0; a < 3; a++) {
                // Drawing mins and maxs in turn, axis by axis, is part of the sequence; two
                // separate loops would give other boxes. The signs keep mins <= 0 <= maxs, so the
                // box always holds its own origin.
                mins[a] = -rng.between(0.0f, 40.0f);
                maxs[a] = rng.between(0.0f, 40.0f);
            }
        }
        // The mask repeats every three sweeps and the movement flag every two, so six sweeps in a
        // row cover each pairing: n = 0 is solid-only and plain, n = 3 solid-only with movement.
        const uint32_t mask = n % 3 == 0 ? ZVK_CONTENTS_SOLID : ZVK_MASK_PLAYER;
        zvk_trace_result r;
        zvk_trace(w, &r, start, end, mins, maxs, mask, nullptr, n % 2);
        digest_result(d, r);
        // A sweep that starts inside a brush and leaves it can keep fraction 1, so startsolid is
        // tested as well. A sweep meeting both conditions counts once.
        hits += r.fraction < 1.0f || r.startsolid;
    }
    return d.h;
}

struct Expected {
    const char *file;
    uint64_t read;
    uint64_t sweeps;
};

std::string bundled_course_path() { return std::string(ZVK_TEST_DATA) + "/../../../../Content/Courses/hv_first_steps.map"; }

// Success leaves error untouched, so callers pass an empty string and test it afterwards. On
// failure the digests and hits stay 0, and the map is freed only where loading succeeded.
CourseDigests digests_of(const std::string &text, uint64_t seed, std::string &error)
{
    zvktest::TestCourse world;
    zvk_map map;
    char err[256] = {0};
    CourseDigests out{};
    if (zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
        out.read = digest_read(world);
        out.sweeps = digest_sweeps(world, seed, out.hits);
        zvk_map_free(&map);
    } else {
        error = err;
    }
    return out;
}

TEST(TraceDigests, RealMapsReadAndTraceBitForBit)
{
    static const Expected expected[] = {
        {"xmas-morning-run.pk3dir__xmas-morning-run.map", 0x8f3382c794a0bfcaull, 0x23f4086d767c7577ull},
        {"openarena-lostlevels-pack__fan.map", 0xb554dffc17b9eef3ull, 0xfd23913d3d78fad2ull},
        {"q3maps__ThreeTubes.map", 0x48dfaef1a1bbbc54ull, 0x5f1a5d628dc12a2eull},
        {"GtkRadiant__degenerate_winding2.map", 0x5f5a6f36f6256023ull, 0xa81b129a132d2677ull},
        {"GtkRadiant__patch_seam.map", 0xa3d57eabd2126549ull, 0xe693273e8a3286fdull},
    };
    const std::filesystem::path folder = std::string(ZVK_SHARED_TESTDATA) + "/maps";
    // A missing folder skips the test, but a file missing from a folder that exists is a failure.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";
    uint64_t seed = 1;
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.file);
        const std::filesystem::path path = folder / e.file;
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << "missing " << path;
            continue;
        }
        std::string error;
        // Seeds follow table order from 1, so inserting or reordering entries changes the sweep
        // digests of those after them, though not their read digests. New maps belong at the end.
        const CourseDigests got = digests_of(read_file(path), seed++, error);
        ASSERT_TRUE(error.empty()) << error;
        // A digest of sweeps that all miss (or all hit) would pin little.
        EXPECT_GT(got.hits, 1000);
        EXPECT_LT(got.hits, 99000);
        EXPECT_EQ(got.read, e.read) << std::hex << "read 0x" << got.read;
        EXPECT_EQ(got.sweeps, e.sweeps) << std::hex << "sweeps 0x" << got.sweeps;
    }
}

TEST(TraceDigests, BundledCourseReadsTracesAndRunsBitForBit)
{
    const std::string text = read_file(bundled_course_path());
    ASSERT_FALSE(text.empty()) << "cannot read " << bundled_course_path();
    std::string error;
    const CourseDigests got = digests_of(text, 100, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(got.read, 0xb078afa1af6beb96ull) << std::hex << "read 0x" << got.read;
    EXPECT_EQ(got.sweeps, 0x0d44f9f1ecfb46cbull) << std::hex << "sweeps 0x" << got.sweeps;
}

// Traces sharing one gathering, as a movement step's do, give what each
// gathering its own gives: four short sweeps around each of many points,
// some reaching out of the first one's gathered box.
TEST(TraceDigests, TracesThroughOneGatheringMatchTracesOnTheirOwn)
{
    const std::string text = read_file(bundled_course_path());
    ASSERT_FALSE(text.empty()) << "cannot read " << bundled_course_path();
    zvktest::TestCourse world;
    zvk_map map;
    char err[256] = {0};
    ASSERT_TRUE(zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err)) << err;
    const float lo[3] = {world->grid.origin[0], world->grid.origin[1], world->grid.origin[2]};
    const float mins[3] = {-15.0f, -15.0f, -24.0f}, maxs[3] = {15.0f, 15.0f, 32.0f};
    Lcg rng{7};
    int differing = 0, hits = 0;
    auto cache = std::make_unique<zvk_trace_cache>();
    for (int group = 0; group < 5000; group++) {
        // Resets the cache for each group, so its four sweeps share a gathering and nothing
        // carries over from the previous centre.
        cache->count = -1;
        float centre[3];
        for (int a = 0; a < 3; a++)
            centre[a] = lo[a] + rng.between(0.0f, 2048.0f);
        for (int k = 0; k < 4; k++) {
            float start[3], end[3];
            for (int a = 0; a < 3; a++) {
                // Two starts in a group can lie up to 80 units apart on an axis, and an end 20
                // further, which is how later sweeps leave the first one's box.
                start[a] = centre[a] + rng.between(-40.0f, 40.0f);
                end[a] = start[a] + rng.between(-20.0f, 20.0f);
            }
            // Plain and movement traces alternate through the same cache, so a gathering made for
            // one must also serve the other.
            const int movement = k % 2;
            zvk_trace_result alone, shared;
            zvk_trace(world, &alone, start, end, mins, maxs, ZVK_MASK_PLAYER, nullptr, movement);
            zvk_trace_cached(world, cache.get(), &shared, start, end, mins, maxs, ZVK_MASK_PLAYER, nullptr, movement);
            Digest a, b;
            digest_result(a, alone);
            digest_result(b, shared);
            differing += a.h != b.h;
            hits += alone.fraction < 1.0f || alone.startsolid;
        }
    }
    EXPECT_EQ(differing, 0);
    // Guards against a comparison of 20,000 sweeps that nearly all pass through open space, where
    // agreement would show little.
    EXPECT_GT(hits, 200);
    zvk_map_free(&map);
}

// A strafe-jumping racer on the bundled course in every style, every state
// field that moves digested after every tick.
TEST(TraceDigests, StrafingRunOnTheBundledCourseKeepsEveryState)
{
    // Indexed by the style's own value, not by its place in the loop, so the style constants must
    // stay within 0 to 3 and this order must follow them.
    static const uint64_t expected[] = {0xe0bd226dee3238faull, 0x995332c1932e2eedull, 0x69b1a860c897f45aull, 0x639b43ed89122717ull};
    const std::string text = read_file(bundled_course_path());
    ASSERT_FALSE(text.empty()) << "cannot read " << bundled_course_path();
    zvktest::TestCourse world;
    zvk_map map;
    char err[256] = {0};
    ASSERT_TRUE(zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err)) << err;
    const zvk_map_entity *spawn = zvk_map_find_entity(&map, "info_player_start");
    ASSERT_NE(spawn, nullptr);
    for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
        SCOPED_TRACE(style);
        zvk_rules rules;
        zvk_rules_apply_tuning(&rules, style, nullptr);
        auto ps = std::make_unique<zvk_player_state>();
        zvk_ps_reset(ps.get(), spawn->origin);
        Digest d;
        for (int tick = 0; tick < 3000; tick++) {
            zvk_usercmd c{};
            c.msec = 8;
            const int phase = tick % 160;
            c.forwardmove = 127;
            c.rightmove = phase < 80 ? 127 : -127;
            // Integer division turns the angle one unit every three ticks: from 10 down to -16 (79
            // / 3 is 26) while moving right, then from -10 up to 16 while moving left.
            c.angles[1] = static_cast<float>(phase < 80 ? 10 - phase / 3 : -10 + (phase - 80) / 3);
            // Held for 40 ticks and released for 10, which gives a new press every 50 ticks, or
            // 400 ms.
            c.buttons = tick % 50 < 40 ? ZVK_BUTTON_JUMP : 0;
            // Returns to the spawn before the move, while the command pattern runs on: tick 700
            // starts at phase 60 and tick 1400 at phase 120, so the stretches differ.
            if (tick % 700 == 0)
                zvk_ps_reset(ps.get(), spawn->origin);
            zvk_pmove(world, ps.get(), &c, &rules);
            d.floats(ps->origin, 3);
            d.floats(ps->velocity, 3);
            d.i(static_cast<int32_t>(ps->pm_flags));
            d.i(ps->pm_time);
            d.i(ps->walking);
            d.i(ps->ground_plane);
            d.floats(ps->ground_normal, 3);
        }
        // One digest gathers all 3000 ticks, so a mismatch names the style but not the tick where
        // the run parted.
        EXPECT_EQ(d.h, expected[style]) << std::hex << "0x" << d.h;
    }
    // Freed only after the last style, because spawn comes from this map and its origin is read at
    // every reset.
    zvk_map_free(&map);
}

} // namespace
