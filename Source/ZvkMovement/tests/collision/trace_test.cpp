// Box traces: fractions worked by hand (both epsilons), start-inside rules,
// masks, tie-breaks between brushes and where the brush loop stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"
#include "collision/collision.h"

namespace {

using namespace zvktest;

constexpr float kPoint[3] = {0.0f, 0.0f, 0.0f};
constexpr float kPlayerMins[3] = {-15.0f, -15.0f, -24.0f};
constexpr float kPlayerMaxs[3] = {15.0f, 15.0f, 32.0f};

zvk_trace_result trace(const zvk_world *w, const float start[3], const float end[3], const float *mins,
                       const float *maxs, uint32_t mask, int movement) {
    zvk_trace_result r;
    std::memset(&r, 0x5a, sizeof r);  // every field must be written
    zvk_trace(w, &r, start, end, mins, maxs, mask, nullptr, movement);
    return r;
}

void expect_vec(const float got[3], const float want[3], float tol, const char *what) {
    for (int a = 0; a < 3; a++)
        EXPECT_NEAR(got[a], want[a], tol) << what << " axis " << a;
}

TEST(Trace, EmptyOrMissingWorldReportsTheEndPoint) {
    TestCourse empty;
    const float s[3] = {1, 2, 3}, e[3] = {4, 5, 6};
    for (const zvk_world *w : {static_cast<const zvk_world *>(empty), static_cast<const zvk_world *>(nullptr)}) {
        for (int movement : {0, 1}) {
            zvk_trace_result r = trace(w, s, e, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
            EXPECT_EQ(r.brush, -1);
            EXPECT_EQ(r.mover, -1);
            EXPECT_EQ(r.fraction, 1.0f);
            expect_vec(r.endpos, e, 0.0f, "endpos");
            EXPECT_EQ(r.startsolid, 0);
            EXPECT_EQ(r.allsolid, 0);
            EXPECT_EQ(r.contents, 0);
            EXPECT_EQ(r.surface_flags, 0);
            EXPECT_EQ(r.plane_dist, 0.0f);
        }
    }
    zvk_trace(empty, nullptr, s, e, kPoint, kPoint, 3, nullptr, 0);  // no result: nothing to do
}

TEST(Trace, StartEqualsEndInOpenSpace) {
    TestCourse w;
    add_box(w, 50, -10, -10, 60, 10, 10);
    const float p[3] = {0, 0, 0};
    for (int movement : {0, 1}) {
        zvk_trace_result r = trace(w, p, p, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.fraction, 1.0f);
        EXPECT_EQ(r.startsolid, 0);
        EXPECT_EQ(r.brush, -1);
        expect_vec(r.endpos, p, 0.0f, "endpos");
    }
}

TEST(Trace, FractionsMatchHandWorkedValues) {
    TestCourse w;
    ASSERT_EQ(add_box(w, 50, -10, -10, 60, 10, 10), 0);
    ASSERT_EQ(add_box(w, -1000, -100, -64, -800, 100, 0), 1);
    struct Case {
        const char *name;
        int movement;
        bool player;
        float start[3], end[3];
        float fraction;
        float endpos[3];
        int32_t brush;
        float normal[3];
        float dist;
    } cases[] = {
        // Point at the face x = 50: d1 = 50, d2 = -50, (50 - eps) / 100.
        {"point into face", 0, false, {0, 0, 0}, {100, 0, 0}, 0.4996875f, {49.96875f, 0, 0}, 0, {-1, 0, 0}, -50},
        {"point into face", 1, false, {0, 0, 0}, {100, 0, 0}, 0.49875f, {49.875f, 0, 0}, 0, {-1, 0, 0}, -50},
        // The box's front is 15 ahead: d1 = 35, (35 - eps) / 100.
        {"box into face", 0, true, {0, 0, 0}, {100, 0, 0}, 0.3496875f, {34.96875f, 0, 0}, 0, {-1, 0, 0}, -50},
        {"box into face", 1, true, {0, 0, 0}, {100, 0, 0}, 0.34875f, {34.875f, 0, 0}, 0, {-1, 0, 0}, -50},
        // Falling onto the floor top z = 0 with the feet 24 below: d1 = 76, d2 = -24.
        {"box onto floor", 0, true, {-900, 0, 100}, {-900, 0, 0}, 0.7596875f, {-900, 0, 24.03125f}, 1, {0, 0, 1}, 0},
        {"box onto floor", 1, true, {-900, 0, 100}, {-900, 0, 0}, 0.75875f, {-900, 0, 24.125f}, 1, {0, 0, 1}, 0},
        // Already touching: the entering fraction clamps to 0.
        {"touching start", 0, true, {35, 0, 0}, {100, 0, 0}, 0.0f, {35, 0, 0}, 0, {-1, 0, 0}, -50},
        {"touching start", 1, true, {35, 0, 0}, {100, 0, 0}, 0.0f, {35, 0, 0}, 0, {-1, 0, 0}, -50},
        // Ending 0.09375 short of the face: no contact in the plain test; the
        // movement test's 1/8 skin hits at (0.5 - 0.125) / 0.40625 = 12/13.
        {"skin", 0, false, {49.5f, 0, 0}, {49.90625f, 0, 0}, 1.0f, {49.90625f, 0, 0}, -1, {0, 0, 0}, 0},
        {"skin", 1, false, {49.5f, 0, 0}, {49.90625f, 0, 0}, 12.0f / 13.0f, {49.875f, 0, 0}, 0, {-1, 0, 0}, -50},
        // Exactly at the edge: -x and -y enter at the same (10 - eps) / 20;
        // the earlier plane (-x) leads.
        {"edge", 0, false, {40, -20, 0}, {60, 0, 0}, 0.4984375f, {49.96875f, -10.03125f, 0}, 0, {-1, 0, 0}, -50},
        {"edge", 1, false, {40, -20, 0}, {60, 0, 0}, 0.49375f, {49.875f, -10.125f, 0}, 0, {-1, 0, 0}, -50},
        // Sliding exactly on the top face: the plain test misses the brush,
        // the movement test skips that plane and meets -x at (10 - 0.125) / 15.
        {"on the top", 0, false, {40, 0, 10}, {55, 0, 10}, 1.0f, {55, 0, 10}, -1, {0, 0, 0}, 0},
        {"on the top", 1, false, {40, 0, 10}, {55, 0, 10}, 0.6583333f, {49.875f, 0, 10}, 0, {-1, 0, 0}, -50},
        // Gliding parallel 0.05 above it, inside the skin: both miss.
        {"above the top", 0, false, {40, 0, 10.05f}, {55, 0, 10.05f}, 1.0f, {55, 0, 10.05f}, -1, {0, 0, 0}, 0},
        {"above the top", 1, false, {40, 0, 10.05f}, {55, 0, 10.05f}, 1.0f, {55, 0, 10.05f}, -1, {0, 0, 0}, 0},
        // Passing the corner: x leaves (0.624) before y enters (0.666).
        {"corner pass", 0, false, {40, -30, 0}, {72, 0, 0}, 1.0f, {72, 0, 0}, -1, {0, 0, 0}, 0},
        {"corner pass", 1, false, {40, -30, 0}, {72, 0, 0}, 1.0f, {72, 0, 0}, -1, {0, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.movement ? " (movement)" : " (plain)"));
        zvk_trace_result r = trace(w, c.start, c.end, c.player ? kPlayerMins : kPoint,
                                   c.player ? kPlayerMaxs : kPoint, ZVK_MASK_PLAYER, c.movement);
        EXPECT_NEAR(r.fraction, c.fraction, 1e-6f);
        expect_vec(r.endpos, c.endpos, 1e-4f, "endpos");
        EXPECT_EQ(r.brush, c.brush);
        expect_vec(r.plane_normal, c.normal, 0.0f, "normal");
        EXPECT_EQ(r.plane_dist, c.dist);
        EXPECT_EQ(r.startsolid, 0);
        EXPECT_EQ(r.allsolid, 0);
        EXPECT_EQ(r.contents, c.brush >= 0 ? ZVK_CONTENTS_SOLID : 0);
        EXPECT_EQ(r.mover, -1);
    }
}

TEST(Trace, StartInsideSolid) {
    TestCourse w;
    ASSERT_EQ(add_box(w, -100, -100, -100, 100, 100, 100, ZVK_CONTENTS_PLAYERCLIP), 0);
    const float inside[3] = {0, 0, 0}, inside2[3] = {10, 0, 0}, outside[3] = {300, 0, 0};
    for (int movement : {0, 1}) {
        SCOPED_TRACE(movement);
        // Out of the brush: startsolid only, and no hit brush since the fraction stays 1.
        zvk_trace_result r = trace(w, inside, outside, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.startsolid, 1);
        EXPECT_EQ(r.allsolid, 0);
        EXPECT_EQ(r.fraction, 1.0f);
        EXPECT_EQ(r.brush, -1);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
        expect_vec(r.endpos, outside, 0.0f, "endpos");
        // Staying inside: allsolid, fraction still 1, and the brush is named.
        r = trace(w, inside, inside2, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.startsolid, 1);
        EXPECT_EQ(r.allsolid, 1);
        EXPECT_EQ(r.fraction, 1.0f);
        EXPECT_EQ(r.brush, 0);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
        expect_vec(r.endpos, inside2, 0.0f, "endpos");
    }
}

TEST(Trace, MasksPickWhatStops) {
    struct Case {
        int32_t contents;
        uint32_t mask;
        bool hit;
    } cases[] = {
        {ZVK_CONTENTS_SOLID, ZVK_MASK_PLAYER, true},      {ZVK_CONTENTS_PLAYERCLIP, ZVK_MASK_PLAYER, true},
        {ZVK_CONTENTS_TRIGGER, ZVK_MASK_PLAYER, false},   {ZVK_CONTENTS_WATER, ZVK_MASK_PLAYER, false},
        {ZVK_CONTENTS_SLIME, ZVK_MASK_PLAYER, false},     {ZVK_CONTENTS_LAVA, ZVK_MASK_PLAYER, false},
        {ZVK_CONTENTS_PLAYERCLIP, ZVK_CONTENTS_SOLID, false},
        {ZVK_CONTENTS_SOLID, ZVK_CONTENTS_SOLID, true},   {0, 0xffffffffu, false},
        {ZVK_CONTENTS_SOLID, 33619969u, true},            {ZVK_CONTENTS_PLAYERCLIP, 33619969u, false},
        {ZVK_CONTENTS_TRIGGER | ZVK_CONTENTS_WATER, 0xffffffffu, true},
    };
    const float s[3] = {0, 0, 0}, e[3] = {100, 0, 0};
    for (const Case &c : cases) {
        TestCourse w;
        add_box(w, 50, -10, -10, 60, 10, 10, c.contents);
        for (int movement : {0, 1}) {
            zvk_trace_result r = trace(w, s, e, kPlayerMins, kPlayerMaxs, c.mask, movement);
            EXPECT_EQ(r.fraction < 1.0f, c.hit) << "contents " << c.contents << " mask " << c.mask;
            EXPECT_EQ(r.brush, c.hit ? 0 : -1);
            EXPECT_EQ(r.contents, c.hit ? c.contents : 0);
        }
        // Starting inside a brush the mask ignores is no start in solid either.
        const float in[3] = {55, 0, 0};
        zvk_trace_result r = trace(w, in, e, kPoint, kPoint, c.mask, 0);
        EXPECT_EQ(r.startsolid, c.hit ? 1 : 0) << "contents " << c.contents << " mask " << c.mask;
    }
}

TEST(Trace, EqualFractionKeepsTheLowerIndex) {
    const float s[3] = {0, 0, 0}, e[3] = {100, 0, 0};
    for (int movement : {0, 1}) {
        SCOPED_TRACE(movement);
        // Both entering faces at x = 50: the first brush keeps the hit, with
        // its own flags and contents.
        TestCourse tie;
        add_box(tie, 50, -10, -10, 60, 10, 10, ZVK_CONTENTS_SOLID, 0);
        add_box(tie, 50, -20, -20, 70, 20, 20, ZVK_CONTENTS_PLAYERCLIP, ZVK_SURF_SLICK);
        zvk_trace_result r = trace(tie, s, e, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.brush, 0);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_SOLID);
        EXPECT_EQ(r.surface_flags, 0);

        // A later brush strictly nearer replaces it.
        TestCourse nearer;
        add_box(nearer, 50.5f, -10, -10, 60, 10, 10, ZVK_CONTENTS_SOLID, 0);
        add_box(nearer, 50, -20, -20, 70, 20, 20, ZVK_CONTENTS_PLAYERCLIP, ZVK_SURF_SLICK);
        r = trace(nearer, s, e, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.brush, 1);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
        EXPECT_EQ(r.surface_flags, ZVK_SURF_SLICK);
        EXPECT_EQ(r.plane_dist, -50.0f);
    }
}

TEST(Trace, MovementHitRoundingToTheHeldFractionKeepsTheEarlierBrush) {
    // Brush 1's face lies one float step nearer than brush 0's: in double its
    // entering fraction is smaller, but both round to the same float. The
    // earlier brush keeps the hit together with its own plane.
    const float far_face = std::nextafter(50.0f, 100.0f);
    const double e0 = (950.0 + far_face - 0.125) / 2000.0, e1 = (950.0 + 50.0 - 0.125) / 2000.0;
    ASSERT_LT(e1, e0);
    ASSERT_EQ(static_cast<float>(e1), static_cast<float>(e0));
    TestCourse w;
    add_box(w, far_face, -10, -10, 60, 10, 10);
    add_box(w, 50, -10, -10, 60, 10, 10);
    const float s[3] = {-950, 0, 0}, e[3] = {1050, 0, 0};
    zvk_trace_result r = trace(w, s, e, kPoint, kPoint, ZVK_MASK_PLAYER, 1);
    EXPECT_EQ(r.fraction, static_cast<float>(e0));
    EXPECT_EQ(r.brush, 0);
    EXPECT_EQ(r.plane_dist, -far_face);
}

TEST(Trace, BrushLoopStopsAtFractionZeroAndAtAllSolid) {
    const float s[3] = {35, 0, 0}, e[3] = {100, 0, 0};
    for (int movement : {0, 1}) {
        SCOPED_TRACE(movement);
        // Brush 0 is touched at fraction 0; brush 1 holds the start but is never looked at.
        TestCourse stop;
        add_box(stop, 50, -10, -10, 60, 10, 10, ZVK_CONTENTS_SOLID);
        add_box(stop, 20, -100, -100, 36, 100, 100, ZVK_CONTENTS_PLAYERCLIP);
        zvk_trace_result r = trace(stop, s, e, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.fraction, 0.0f);
        EXPECT_EQ(r.brush, 0);
        EXPECT_EQ(r.startsolid, 0);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_SOLID);

        // The same brushes the other way round: the start inside is seen first.
        TestCourse seen;
        add_box(seen, 20, -100, -100, 36, 100, 100, ZVK_CONTENTS_PLAYERCLIP);
        add_box(seen, 50, -10, -10, 60, 10, 10, ZVK_CONTENTS_SOLID);
        r = trace(seen, s, e, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.fraction, 0.0f);
        EXPECT_EQ(r.brush, 1);
        EXPECT_EQ(r.startsolid, 1);
        EXPECT_EQ(r.allsolid, 0);

        // All-solid in brush 0 ends the loop before brush 1 could be hit.
        TestCourse solid;
        add_box(solid, 0, -100, -100, 200, 100, 100, ZVK_CONTENTS_PLAYERCLIP);
        add_box(solid, 50, -10, -10, 60, 10, 10, ZVK_CONTENTS_SOLID);
        const float s2[3] = {20, 0, 0}, e2[3] = {90, 0, 0};
        r = trace(solid, s2, e2, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.allsolid, 1);
        EXPECT_EQ(r.fraction, 1.0f);
        EXPECT_EQ(r.brush, 0);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
    }
}

TEST(Trace, SurfaceFlagsJoinThePlaneAndTheBrush) {
    TestCourse w;
    std::vector<zvk_plane> p = box(50, -10, -10, 60, 10, 10);
    ASSERT_EQ(zvk_world_add_brush(w, p.data(), 6, ZVK_CONTENTS_SOLID, ZVK_SURF_SLICK), 0);
    int32_t flags[6] = {0, ZVK_SURF_NOIMPACT, 0, 0, 0, 0};
    ASSERT_EQ(zvk_world_mark_noimpact_sides(w, 0, p.data(), flags, 6), 1);
    const float s[3] = {0, 0, 0}, e[3] = {100, 0, 0};
    zvk_trace_result r = trace(w, s, e, kPoint, kPoint, ZVK_MASK_PLAYER, 0);
    EXPECT_EQ(r.surface_flags, ZVK_SURF_NOIMPACT | ZVK_SURF_SLICK);
    const float above[3] = {55, 0, 50}, below[3] = {55, 0, 0};
    r = trace(w, above, below, kPoint, kPoint, ZVK_MASK_PLAYER, 1);
    EXPECT_LT(r.fraction, 1.0f);
    EXPECT_EQ(r.surface_flags, ZVK_SURF_SLICK);
    EXPECT_EQ(r.plane_normal[2], 1.0f);
}

TEST(Trace, WrappersAreThePlainVariant) {
    TestCourse w;
    add_box(w, 50, -10, -10, 60, 10, 10);
    const float s[3] = {49.5f, 0, 0}, e[3] = {49.90625f, 0, 0};  // hits only with the movement skin
    zvk_trace_result plain = trace(w, s, e, kPoint, kPoint, ZVK_MASK_PLAYER, 0);
    zvk_trace_result box_only, movers;
    zvk_trace_box(w, &box_only, s, e, kPoint, kPoint, ZVK_MASK_PLAYER);
    zvk_player_state ps;
    zvk_ps_reset(&ps, s);
    zvk_trace_box_movers(w, &movers, s, e, kPoint, kPoint, ZVK_MASK_PLAYER, &ps);
    EXPECT_EQ(std::memcmp(&plain, &box_only, sizeof plain), 0);
    EXPECT_EQ(std::memcmp(&plain, &movers, sizeof plain), 0);
    EXPECT_EQ(plain.fraction, 1.0f);
    EXPECT_LT(trace(w, s, e, kPoint, kPoint, ZVK_MASK_PLAYER, 1).fraction, 1.0f);
}

}  // namespace
