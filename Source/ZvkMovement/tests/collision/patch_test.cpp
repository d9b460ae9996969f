// Curved patches: building facets from control grids, the build limits and
// their reader sentences, traces against facets (front only, brush ties),
// trigger-patch touching, bounds and the rules flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "collision/patch_internal.h"
#include "gameplay/gameplay.h"
#include "test_support.h"
#include "zvk_test_paths.h"

namespace {

using namespace zvktest;

constexpr float kBoxMins[3] = {-8, -8, -8};
constexpr float kBoxMaxs[3] = {8, 8, 8};

// A control grid as the reader stores it: the point of row r and column c
// at index r + width * c.
struct Grid {
    int32_t width, height;
    std::vector<float> points;
    Grid(int32_t w, int32_t h) : width(w), height(h), points(3 * static_cast<size_t>(w) * h, 0.0f) {}
    float *at(int32_t r, int32_t c) { return &points[3 * static_cast<size_t>(r + width * c)]; }
    void set(int32_t r, int32_t c, float x, float y, float z)
    {
        float *p = at(r, c);
        p[0] = x, p[1] = y, p[2] = z;
    }
};

// The flat square x0..x0+64, y0..y0+64 at height z, middle points midway.
// Facets are built on the grid transposed, G[x][y] = P(row y, column x), and
// face along (G[x+1][y+1] - G[x][y]) x (G[x+1][y] - G[x][y]) =
// (P(1,1) - P(0,0)) x (P(0,1) - P(0,0)) = (32, 32, 0) x (0, 32, 0) = (0, 0, 1024):
// up. Swapping the roles of rows and columns makes it face down.
Grid flat_square(float x0, float y0, float z, bool facing_up = true)
{
    Grid g(3, 3);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            if (facing_up)
                g.set(r, c, x0 + 32.0f * r, y0 + 32.0f * c, z);
            else
                g.set(r, c, x0 + 32.0f * c, y0 + 32.0f * r, z);
        }
    return g;
}

// Rows run once around a circle of radius 64 (quarter circles with their
// control points on the square's corners), columns up the z axis. With
// closed set, the last row repeats the first; else it is 1 unit off.
Grid tube(bool closed)
{
    const double pi = 3.14159265358979323846;
    Grid g(9, 3);
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 3; c++) {
            double radius = r % 2 ? 64.0 * std::sqrt(2.0) : 64.0;
            double a = pi / 4 * r;
            float x = static_cast<float>(radius * std::cos(a)), y = static_cast<float>(radius * std::sin(a));
            if (!closed && r == 8)
                y += 1.0f;
            g.set(r, c, x, y, 32.0f * c);
        }
    return g;
}

// 31 x 33 points with large pseudo-random heights: every triangle has its
// own plane.
Grid bumpy()
{
    Grid g(31, 33);
    uint32_t s = 1;
    for (int c = 0; c < 33; c++)
        for (int r = 0; r < 31; r++) {
            s = s * 1103515245u + 12345u;
            g.set(r, c, 64.0f * r, 64.0f * c, static_cast<float>((s >> 16) % 400) - 200.0f);
        }
    return g;
}

// A flat square whose middle control points sit on its corners: the curves
// run unevenly along straight lines, so refinement keeps splitting while
// every facet shares the one surface plane (64 x 64 squares).
Grid uneven_square()
{
    const float at[3] = {-40000, -40000, 40000};
    Grid g(3, 3);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            g.set(r, c, at[r], at[c], 0);
    return g;
}

// 129 rows zig-zagging 120,000 units up and down: each of the 64 curves
// needs 64 pieces, one grid column too many.
Grid zigzag()
{
    Grid g(129, 3);
    for (int r = 0; r < 129; r++)
        for (int c = 0; c < 3; c++)
            g.set(r, c, -25600.0f + 400.0f * r, 16.0f * c, r % 2 ? 60000.0f : -60000.0f);
    return g;
}

// Farthest control point 65,534 from the origin: (65534, 0, 0).
Grid near_the_limit()
{
    Grid g(3, 3);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            g.set(r, c, 65534.0f - 64.0f * r - 64.0f * c, 16.0f * c, 16.0f * r);
    return g;
}

int32_t add(zvk_world *w, Grid g, int32_t patch_class = ZVK_CONTENTS_SOLID, int32_t flags = 0)
{
    return zvk_world_add_patch(w, g.width, g.height, g.points.data(), patch_class, flags);
}

const zvk_patch_collide *collide(const zvk_world *w, int32_t i) { return w->patches->patches[i].collide; }

void expect_plane(const zvk_plane &p, float x, float y, float z, float d, const char *what)
{
    EXPECT_NEAR(p.normal[0], x, 1e-6f) << what;
    EXPECT_NEAR(p.normal[1], y, 1e-6f) << what;
    EXPECT_NEAR(p.normal[2], z, 1e-6f) << what;
    EXPECT_NEAR(p.dist, d, 1e-4f) << what;
}

zvk_trace_result trace(const zvk_world *w, const float start[3], const float end[3], const float *mins,
                       const float *maxs, uint32_t mask = ZVK_MASK_PLAYER, int movement = 0)
{
    zvk_trace_result r;
    std::memset(&r, 0x5a, sizeof r);
    zvk_trace(w, &r, start, end, mins, maxs, mask, nullptr, movement);
    return r;
}

// ------------------------------------------------------------------ building

TEST(PatchBuild, FlatSquareIsOneFacetOfSixPlanes)
{
    TestCourse w;
    ASSERT_EQ(add(w, flat_square(0, 0, 0)), 0);
    const zvk_patch_collide *pc = collide(w, 0);
    EXPECT_EQ(pc->width, 3);
    EXPECT_EQ(pc->height, 3);
    // Both middle columns lie on their chords and collapse.
    EXPECT_EQ(pc->grid_width, 2);
    EXPECT_EQ(pc->grid_height, 2);
    EXPECT_EQ(pc->wrap_width, 0);
    EXPECT_EQ(pc->wrap_height, 0);
    ASSERT_EQ(pc->facet_count, 1);
    ASSERT_EQ(pc->facets[0].first_plane, 0);
    ASSERT_EQ(pc->facets[0].plane_count, 6);
    ASSERT_EQ(pc->plane_count, 6);
    // The refined grid G[x][y] = P(2y, 2x): (0,0,0), (0,64,0), (64,64,0), (64,0,0)
    // round the square. Borders run top, right, bottom, left; each is an
    // edge plane through two corners and a corner lifted 4 along the normal,
    // normal (c - a) x (b - a): top (0,0,4) x (0,64,0) = (-256,0,0), x = 0;
    // right (0,0,4) x (64,0,0) = (0,256,0), y = 64; bottom (0,0,4) x (0,-64,0)
    // = (256,0,0), x = 64; left (0,0,4) x (-64,0,0) = (0,-256,0), y = 0. All
    // face away from the square, so none is flipped. The axial bevels repeat
    // borders or the surface and are skipped; the edges are axial, so no
    // edge bevels.
    const zvk_plane *p = pc->planes;
    expect_plane(p[0], 0, 0, 1, 0, "surface");
    expect_plane(p[1], -1, 0, 0, 0, "top border");
    expect_plane(p[2], 0, 1, 0, 64, "right border");
    expect_plane(p[3], 1, 0, 0, 64, "bottom border");
    expect_plane(p[4], 0, -1, 0, 0, "left border");
    expect_plane(p[5], 0, 0, -1, 0, "back");
    const uint8_t kinds[6] = {ZVK_FACET_SURFACE, ZVK_FACET_BORDER, ZVK_FACET_BORDER,
                              ZVK_FACET_BORDER,  ZVK_FACET_BORDER, ZVK_FACET_BACK | ZVK_FACET_NEGATED};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(pc->plane_kinds[i], kinds[i]) << i;
    // Winding bounds and control-point bounds, each widened by 1.
    for (int a = 0; a < 3; a++) {
        EXPECT_EQ(pc->facets[0].mins[a], -1.0f);
        EXPECT_EQ(pc->facets[0].maxs[a], a < 2 ? 65.0f : 1.0f);
        EXPECT_EQ(pc->mins[a], -1.0f);
        EXPECT_EQ(pc->maxs[a], a < 2 ? 65.0f : 1.0f);
    }
}

TEST(PatchBuild, FacingFollowsThePointOrder)
{
    TestCourse w;
    ASSERT_EQ(add(w, flat_square(0, 0, 0, false)), 0);
    const zvk_patch_collide *pc = collide(w, 0);
    ASSERT_EQ(pc->facet_count, 1);
    expect_plane(pc->planes[0], 0, 0, -1, 0, "surface");
    expect_plane(pc->planes[pc->facets[0].plane_count - 1], 0, 0, 1, 0, "back");
}

TEST(PatchBuild, AxialBordersCutTheWindingExactly)
{
    // Off the grid of whole numbers: the winding's corners land on the
    // axial borders themselves, not on an interpolation of the 65,535-wide
    // square, so the facet bounds are the square's own, widened by 1.
    TestCourse w;
    ASSERT_EQ(add(w, flat_square(10.3f, -20.7f, 5.1f)), 0);
    const zvk_facet &f = collide(w, 0)->facets[0];
    EXPECT_EQ(f.mins[0], 10.3f - 1.0f);
    EXPECT_EQ(f.mins[1], -20.7f - 1.0f);
    EXPECT_EQ(f.maxs[0], (10.3f + 64.0f) + 1.0f);
    EXPECT_EQ(f.maxs[1], (-20.7f + 64.0f) + 1.0f);
    EXPECT_EQ(f.mins[2], 5.1f - 1.0f);
}

TEST(PatchBuild, ClosedTubeSeamBorrowsTheNeighbouringPlane)
{
    TestCourse w;
    ASSERT_EQ(add(w, tube(true)), 0);
    ASSERT_EQ(add(w, tube(false)), 1);
    const zvk_patch_collide *closed = collide(w, 0), *open = collide(w, 1);
    EXPECT_EQ(closed->wrap_width, 1);
    EXPECT_EQ(closed->wrap_height, 0);
    EXPECT_EQ(open->wrap_width, 0);
    // Each quarter circle splits once (its curve is 16 * sqrt(2) off the
    // chord, a half only a quarter of that): 8 flat strips round the tube,
    // the straight columns collapse.
    ASSERT_EQ(closed->grid_width, 2);
    ASSERT_EQ(closed->grid_height, 9);
    ASSERT_EQ(closed->facet_count, 8);
    ASSERT_EQ(open->facet_count, 8);

    // The first strip's first border is its top, across the seam.
    auto first_border = [](const zvk_patch_collide *pc) { return pc->planes[pc->facets[0].first_plane + 1]; };
    auto surface = [](const zvk_patch_collide *pc, int f) { return pc->planes[pc->facets[f].first_plane]; };
    auto dot = [](const zvk_plane &a, const zvk_plane &b) {
        return a.normal[0] * b.normal[0] + a.normal[1] * b.normal[1] + a.normal[2] * b.normal[2];
    };
    // Closed: the last strip's surface plane (as it is or turned outward).
    zvk_plane seam = first_border(closed), last = surface(closed, 7);
    EXPECT_NEAR(std::fabs(dot(seam, last)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(seam.dist), std::fabs(last.dist), 1e-3f);
    EXPECT_EQ(closed->plane_kinds[closed->facets[0].first_plane + 1] & ZVK_FACET_KIND_MASK, ZVK_FACET_BORDER);
    // Open: an edge plane, standing square on the strip.
    EXPECT_NEAR(dot(first_border(open), surface(open, 0)), 0.0f, 1e-5f);
}

TEST(PatchBuild, ValleyFacetsTurnTheirNeighboursInward)
{
    // Rows at z = 32, 0, 32 over x = 0, 32, 64: the curve's middle lies 16
    // below its chord, so it splits once into (0,32) (32,16) (64,32), whose
    // halves are within 4: a V of two strips, each facing up. The strip on
    // x 0..32 lies on z = 32 - x/2, normal (1, 0, 2) / sqrt(5); its border
    // towards the other strip is that strip's plane, normal (-1, 0, 2) /
    // sqrt(5), which has this strip's far corners (0, y, 32) in front of it
    // and must be turned round.
    Grid valley(3, 3);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            valley.set(r, c, 32.0f * r, 32.0f * c, r == 1 ? 0.0f : 32.0f);
    TestCourse w;
    ASSERT_EQ(add(w, valley), 0);
    const zvk_patch_collide *pc = collide(w, 0);
    ASSERT_EQ(pc->grid_height, 3);
    ASSERT_EQ(pc->facet_count, 2);
    const float r5 = std::sqrt(5.0f);
    const zvk_plane *a = pc->planes + pc->facets[0].first_plane;
    const zvk_plane *b = pc->planes + pc->facets[1].first_plane;
    expect_plane(a[0], 1 / r5, 0, 2 / r5, 64 / r5, "first strip");
    expect_plane(b[0], -1 / r5, 0, 2 / r5, 0, "second strip");
    int turned = 0;
    for (int32_t i = 1; i < pc->facets[0].plane_count; i++) {
        const uint8_t kind = pc->plane_kinds[pc->facets[0].first_plane + i];
        if ((kind & ZVK_FACET_KIND_MASK) == ZVK_FACET_BORDER && (kind & ZVK_FACET_NEGATED)) {
            expect_plane(a[i], 1 / r5, 0, -2 / r5, 0, "turned border");
            turned++;
        }
    }
    EXPECT_EQ(turned, 1);
    // Boxes dropped into either side of the valley land on that side's plane.
    for (float x : {16.0f, 48.0f}) {
        const float start[3] = {x, 32, 80}, end[3] = {x, 32, -20};
        zvk_trace_result r = trace(w, start, end, kBoxMins, kBoxMaxs);
        ASSERT_LT(r.fraction, 1.0f) << x;
        EXPECT_NEAR(r.plane_normal[0], x < 32 ? 1 / r5 : -1 / r5, 1e-6f) << x;
    }
}

TEST(PatchBuild, LimitsGiveTheirCodesAndKeepNothing)
{
    Grid even(4, 3), wide(131, 3), many(33, 33), with_nan = flat_square(0, 0, 0);
    with_nan.at(1, 1)[2] = std::numeric_limits<float>::quiet_NaN();
    Grid at_limit = near_the_limit();
    at_limit.at(0, 0)[0] = 65535.0f; // x^2 = 65535^2 exactly: not below it
    Grid diagonal = flat_square(0, 0, 0);
    diagonal.set(2, 2, 37838.0f, 37838.0f, 37838.0f); // 65,537.6 away

    struct Case {
        const char *what;
        Grid grid;
        int32_t result;
    } cases[] = {
        {"farthest point at 65,534", near_the_limit(), 0},
        {"a point at 65,535", at_limit, -6},
        {"a point beyond 65,535 on the diagonal", diagonal, -6},
        {"every triangle its own plane", bumpy(), -2},
        {"4,096 facets on one plane", uneven_square(), -3},
        {"refinement past 4,097 columns", zigzag(), -4},
        {"even width", even, -1},
        {"131 rows", wide, -1},
        {"1,089 points", many, -1},
        {"a NaN coordinate", with_nan, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestCourse w;
        EXPECT_EQ(add(w, c.grid), c.result);
        EXPECT_EQ(zvk_world_patch_count(w), c.result == 0 ? 1 : 0);
        TestCourse t;
        EXPECT_EQ(zvk_world_add_trigger_patch(t, 3, c.grid.width, c.grid.height, c.grid.points.data()), c.result);
        float mins[3], maxs[3];
        EXPECT_EQ(zvk_world_patch_trigger_bounds(t, 3, mins, maxs), c.result == 0 ? 1 : 0);
    }
    Grid ok = flat_square(0, 0, 0);
    EXPECT_EQ(zvk_world_add_patch(nullptr, 3, 3, ok.points.data(), 1, 0), -1);
    EXPECT_EQ(zvk_world_add_trigger_patch(nullptr, 0, 3, 3, ok.points.data()), -1);
    TestCourse w;
    EXPECT_EQ(zvk_world_add_patch(w, 3, 3, nullptr, 1, 0), -1);
    EXPECT_EQ(zvk_world_add_trigger_patch(w, -1, 3, 3, ok.points.data()), -1);
    EXPECT_EQ(zvk_world_patches(w), nullptr);
}

TEST(PatchBuild, CollisionAndTriggerPatchesAreKeptApart)
{
    TestCourse w;
    EXPECT_EQ(zvk_world_patch_count(w), 0);
    Grid trigger = flat_square(0, 0, 128);
    ASSERT_EQ(zvk_world_add_trigger_patch(w, 4, 3, 3, trigger.points.data()), 0);
    EXPECT_EQ(zvk_world_patch_count(w), 0); // trigger patches are not counted
    ASSERT_EQ(add(w, flat_square(0, 0, 0)), 0);
    ASSERT_EQ(add(w, flat_square(100, 0, 8), ZVK_CONTENTS_PLAYERCLIP, ZVK_SURF_SLICK), 1);
    EXPECT_EQ(zvk_world_patch_count(w), 2);

    const zvk_patch_set *set = zvk_world_patches(w);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->patches[0].entity, -1); // until tagged
    zvk_world_patch_set_entity(w, 1, 7);
    zvk_world_patch_set_entity(w, 2, 9); // no such patch: ignored
    zvk_world_patch_set_entity(w, -1, 9);
    EXPECT_EQ(set->patches[0].entity, -1);
    EXPECT_EQ(set->patches[1].entity, 7);
    EXPECT_EQ(set->patches[1].patch_class, ZVK_CONTENTS_PLAYERCLIP);
    EXPECT_EQ(set->patches[1].flags, ZVK_SURF_SLICK);
    EXPECT_EQ(set->triggers[0].entity, 4);
    // Without a gameplay block every patch is static.
    zvk_patches_bind_movers(w);
    EXPECT_EQ(set->patches[0].mover, -1);
    EXPECT_EQ(set->patches[1].mover, -1);
    EXPECT_EQ(set->patches[1].entity, 7);

    // Grid bounds are the control points' own bounds.
    float mins[3], maxs[3];
    ASSERT_EQ(zvk_patches_model_bounds(set, 7, mins, maxs), 1);
    EXPECT_EQ(mins[0], 100.0f);
    EXPECT_EQ(maxs[0], 164.0f);
    EXPECT_EQ(mins[2], 8.0f);
    EXPECT_EQ(maxs[2], 8.0f);
    EXPECT_EQ(zvk_patches_model_bounds(set, 4, mins, maxs), 0); // 4 has only a trigger patch
    ASSERT_EQ(zvk_patches_trigger_bounds(set, 4, mins, maxs), 1);
    EXPECT_EQ(mins[2], 128.0f);
    EXPECT_EQ(maxs[1], 64.0f);
    EXPECT_EQ(zvk_patches_trigger_bounds(set, 7, mins, maxs), 0);
    ASSERT_EQ(zvk_patches_bounds(set, mins, maxs), 1); // collision patches only
    EXPECT_EQ(mins[0], 0.0f);
    EXPECT_EQ(maxs[0], 164.0f);
    EXPECT_EQ(maxs[2], 8.0f);
    EXPECT_EQ(zvk_patches_bounds(nullptr, mins, maxs), 0);
    EXPECT_EQ(zvk_world_patch_trigger_bounds(w, 4, nullptr, maxs), 0);
    EXPECT_EQ(zvk_world_patch_trigger_bounds(nullptr, 4, mins, maxs), 0);
}

// ------------------------------------------------------------------- traces

TEST(PatchTrace, BoxesAndPointsStopOnTheFrontAndPassFromBehind)
{
    TestCourse w;
    ASSERT_EQ(add(w, flat_square(0, 0, 0), ZVK_CONTENTS_SOLID, ZVK_SURF_NOSTEP), 0);
    const float above[3] = {32, 32, 40}, below[3] = {32, 32, -40};
    for (int movement : {0, 1}) {
        SCOPED_TRACE(movement ? "movement" : "plain");
        // Surface z = 0 moved out by the box's 8: d1 = 40 - 8 = 32, d2 = -48,
        // entry (32 - 0.125) / 80 = 0.3984375; end z = 40 - 80 * 0.3984375 = 8.125.
        zvk_trace_result r = trace(w, above, below, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.fraction, 0.3984375f);
        EXPECT_EQ(r.endpos[2], 8.125f);
        EXPECT_EQ(r.endpos[0], 32.0f);
        EXPECT_EQ(r.brush, -1);
        EXPECT_EQ(r.mover, -1);
        EXPECT_EQ(r.plane_normal[2], 1.0f);
        EXPECT_EQ(r.plane_dist, 0.0f);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_SOLID);
        EXPECT_EQ(r.surface_flags, ZVK_SURF_NOSTEP);
        EXPECT_EQ(r.startsolid, 0);
        EXPECT_EQ(r.allsolid, 0);

        // From behind the back plane leads, which never hits.
        r = trace(w, below, above, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.fraction, 1.0f);
        EXPECT_EQ(r.endpos[2], 40.0f);

        // A point: crosses the surface at w = 40 / 80 = 0.5, reported
        // (40 - 0.125) / 80 = 0.4984375.
        r = trace(w, above, below, nullptr, nullptr, ZVK_MASK_PLAYER, movement);
        EXPECT_FLOAT_EQ(r.fraction, 0.4984375f);
        EXPECT_EQ(r.plane_normal[2], 1.0f);
        r = trace(w, below, above, nullptr, nullptr, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.fraction, 1.0f);

        // Beside the square: the facet's bounds reject the box.
        const float beside_a[3] = {90, 32, 40}, beside_b[3] = {90, 32, -40};
        r = trace(w, beside_a, beside_b, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.fraction, 1.0f);
        // A point just past the edge slips by; the box still catches the rim.
        const float rim_a[3] = {70, 32, 40}, rim_b[3] = {70, 32, -40};
        EXPECT_EQ(trace(w, rim_a, rim_b, nullptr, nullptr, ZVK_MASK_PLAYER, movement).fraction, 1.0f);
        EXPECT_EQ(trace(w, rim_a, rim_b, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement).fraction, 0.3984375f);
    }
}

TEST(PatchTrace, SlantedPatchStopsASlidingBoxOnItsPlane)
{
    // A ramp rising along x: P(r, c) = (32r, 32c, 16r), facing up and back.
    Grid ramp(3, 3);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            ramp.set(r, c, 32.0f * r, 32.0f * c, 16.0f * r);
    TestCourse w;
    ASSERT_EQ(add(w, ramp), 0);
    // Normal (-16, 0, 32) / |.|: (-1, 0, 2) / sqrt(5).
    const float n[3] = {-1.0f / std::sqrt(5.0f), 0.0f, 2.0f / std::sqrt(5.0f)};
    const float start[3] = {32, 32, 60}, end[3] = {32, 32, -60};
    zvk_trace_result r = trace(w, start, end, kBoxMins, kBoxMaxs);
    ASSERT_LT(r.fraction, 1.0f);
    EXPECT_NEAR(r.plane_normal[0], n[0], 1e-6f);
    EXPECT_NEAR(r.plane_normal[2], n[2], 1e-6f);
    EXPECT_NEAR(r.plane_dist, 0.0f, 1e-4f);
    // The box's reach along n is 8 (|nx| + |nz|) = 8 * 3 / sqrt(5); the
    // centre stops 0.125 short of it: n . end - reach = 0.125 (to rounding).
    float reach = 8.0f * (std::fabs(n[0]) + std::fabs(n[2]));
    float height = n[0] * r.endpos[0] + n[2] * r.endpos[2] - reach;
    EXPECT_NEAR(height, 0.125f, 1e-3f);
}

TEST(PatchTrace, PositionTestsAndStartEqualsEnd)
{
    TestCourse w;
    ASSERT_EQ(add(w, flat_square(0, 0, 0), ZVK_CONTENTS_PLAYERCLIP), 0);
    const float on[3] = {32, 32, 4}, touching[3] = {32, 32, 8}, clear[3] = {32, 32, 8.5f};
    zvk_trace_result r = trace(w, on, on, kBoxMins, kBoxMaxs);
    EXPECT_EQ(r.startsolid, 1);
    EXPECT_EQ(r.allsolid, 1);
    EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
    EXPECT_EQ(r.brush, -1);
    EXPECT_EQ(r.fraction, 1.0f);
    EXPECT_EQ(trace(w, touching, touching, kBoxMins, kBoxMaxs).allsolid, 1); // exactly 0 counts
    EXPECT_EQ(trace(w, clear, clear, kBoxMins, kBoxMaxs).startsolid, 0);
    // A point with start = end tests nothing, even inside the slab.
    const float inside[3] = {32, 32, 0};
    r = trace(w, inside, inside, nullptr, nullptr);
    EXPECT_EQ(r.startsolid, 0);
    EXPECT_EQ(r.fraction, 1.0f);
    EXPECT_EQ(r.contents, 0);
}

TEST(PatchTrace, MasksMeetTheClassAndTriggerPatchesAreNeverTraced)
{
    TestCourse w;
    ASSERT_EQ(add(w, flat_square(0, 0, 0), ZVK_CONTENTS_PLAYERCLIP, ZVK_SURF_SLICK), 0);
    Grid trigger = flat_square(0, 0, -100);
    ASSERT_EQ(zvk_world_add_trigger_patch(w, 0, 3, 3, trigger.points.data()), 0);
    const float a[3] = {32, 32, 40}, b[3] = {32, 32, -40}, deep[3] = {32, 32, -140};
    EXPECT_EQ(trace(w, a, b, kBoxMins, kBoxMaxs, ZVK_CONTENTS_SOLID).fraction, 1.0f);
    zvk_trace_result r = trace(w, a, b, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER);
    EXPECT_EQ(r.fraction, 0.3984375f);
    EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
    EXPECT_EQ(r.surface_flags, ZVK_SURF_SLICK);
    const float under[3] = {32, 32, -20};
    EXPECT_EQ(trace(w, under, deep, kBoxMins, kBoxMaxs, 0xffffffffu).fraction, 1.0f);
}

TEST(PatchTrace, ABrushAtTheSameFractionKeepsTheHit)
{
    const float above[3] = {32, 32, 40}, below[3] = {32, 32, -40};
    for (int movement : {0, 1}) {
        SCOPED_TRACE(movement ? "movement" : "plain");
        // Brush top at z = 0, exactly the patch's surface. The brush stops the
        // box at (32 - eps) / 80: 0.39960938 with 1/32, 0.3984375 with 1/8. The
        // patch's own 0.3984375, judged again with the brush epsilon, is no
        // nearer, so the brush stays.
        TestCourse w;
        ASSERT_EQ(add_box(w, 0, 0, -16, 64, 64, 0), 0);
        ASSERT_EQ(add(w, flat_square(0, 0, 0), ZVK_CONTENTS_SOLID, ZVK_SURF_SLICK), 0);
        zvk_trace_result r = trace(w, above, below, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.brush, 0);
        EXPECT_EQ(r.surface_flags, 0);
        EXPECT_FLOAT_EQ(r.fraction, movement ? 0.3984375f : 31.96875f / 80.0f);

        // The patch 4 above the brush is nearer by far: it takes the hit.
        TestCourse higher;
        ASSERT_EQ(add_box(higher, 0, 0, -16, 64, 64, -4), 0);
        ASSERT_EQ(add(higher, flat_square(0, 0, 0), ZVK_CONTENTS_SOLID, ZVK_SURF_SLICK), 0);
        r = trace(higher, above, below, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.brush, -1);
        EXPECT_EQ(r.surface_flags, ZVK_SURF_SLICK);
        EXPECT_EQ(r.fraction, 0.3984375f);

        // A patch under the brush changes nothing.
        TestCourse lower;
        ASSERT_EQ(add_box(lower, 0, 0, -16, 64, 64, 4), 0);
        ASSERT_EQ(add(lower, flat_square(0, 0, 0)), 0);
        r = trace(lower, above, below, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.brush, 0);
        EXPECT_GT(r.endpos[2], 12.0f);

        // Starting inside a brush with no way out: the patches are not traced.
        TestCourse inside;
        ASSERT_EQ(add_box(inside, -100, -100, -100, 100, 100, 100), 0);
        ASSERT_EQ(add(inside, flat_square(0, 0, 0), ZVK_CONTENTS_PLAYERCLIP), 0);
        r = trace(inside, above, below, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, movement);
        EXPECT_EQ(r.allsolid, 1);
        EXPECT_EQ(r.brush, 0);
        EXPECT_EQ(r.contents, ZVK_CONTENTS_SOLID);
    }
}

TEST(PatchTrace, PatchTraceCallsWithoutTheWorldTrace)
{
    TestCourse w;
    ASSERT_EQ(add(w, flat_square(0, 0, 0)), 0);
    const float above[3] = {32, 32, 40}, below[3] = {32, 32, -40};
    zvk_trace_result r{};
    r.brush = 5; // a brush hit further on, at fraction 1
    r.mover = -1;
    r.fraction = 1.0f;
    zvk_patches_trace(zvk_world_patches(w), &r, above, below, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, w, nullptr);
    EXPECT_EQ(r.brush, -1);
    EXPECT_EQ(r.fraction, 0.3984375f);
    zvk_trace_result untouched{};
    untouched.fraction = 1.0f;
    zvk_patches_trace(nullptr, &untouched, above, below, kBoxMins, kBoxMaxs, ZVK_MASK_PLAYER, w, nullptr);
    EXPECT_EQ(untouched.fraction, 1.0f);
    zvk_patches_trace(zvk_world_patches(w), nullptr, above, below, kBoxMins, kBoxMaxs, 3, w, nullptr);
}

// ------------------------------------------------------------ touching, bounds

TEST(PatchQuery, TriggerPatchesAnswerTouchAndDistanceForModels)
{
    TestCourse w;
    ASSERT_EQ(add_box(w, 500, 500, 0, 564, 564, 64, ZVK_CONTENTS_TRIGGER), 0);
    Grid g = flat_square(0, 0, 0);
    ASSERT_EQ(zvk_world_add_trigger_patch(w, 2, 3, 3, g.points.data()), 0);

    const float resting[3] = {32, 32, 8}, lifted[3] = {32, 32, 8.01f}, far[3] = {32, 32, 30};
    EXPECT_EQ(zvk_world_patch_trigger_touches(w, 2, resting, kBoxMins, kBoxMaxs), 1);
    EXPECT_EQ(zvk_world_patch_trigger_touches(w, 2, lifted, kBoxMins, kBoxMaxs), 0);
    EXPECT_EQ(zvk_world_patch_trigger_touches(w, 3, resting, kBoxMins, kBoxMaxs), 0);
    EXPECT_EQ(zvk_world_patch_trigger_touches(nullptr, 2, resting, kBoxMins, kBoxMaxs), 0);
    EXPECT_EQ(zvk_patches_trigger_touches(zvk_world_patches(w), 2, resting, nullptr, kBoxMaxs), 0);
    // Triggers touch from either side: the position test has no facing.
    const float under[3] = {32, 32, -8};
    EXPECT_EQ(zvk_world_patch_trigger_touches(w, 2, under, kBoxMins, kBoxMaxs), 1);

    // A model of the patch alone, and one of the brush with the patch.
    const int32_t alone = zvk_world_add_model(w, 0, 0, 2);
    const int32_t both = zvk_world_add_model(w, 0, 1, 2);
    ASSERT_GE(alone, 0);
    ASSERT_GE(both, 0);
    EXPECT_EQ(w->models[alone].patch_entity, 2);
    EXPECT_EQ(zvk_world_model_touches(w, alone, resting, kBoxMins, kBoxMaxs), 1);
    EXPECT_EQ(zvk_world_model_distance(w, alone, resting, kBoxMins, kBoxMaxs), 0.0f);
    // Box bottom at 30 - 8 = 22 above the grid bounds (z = 0): a gap of 22.
    EXPECT_EQ(zvk_world_model_distance(w, alone, far, kBoxMins, kBoxMaxs), 22.0f);
    EXPECT_EQ(zvk_world_model_touches(w, alone, far, kBoxMins, kBoxMaxs), 0);
    // The brush is much further (500 - 40 = 460 along x): the patch gap wins.
    EXPECT_EQ(zvk_world_model_distance(w, both, far, kBoxMins, kBoxMaxs), 22.0f);
    // An entity without trigger patches keeps none.
    EXPECT_EQ(zvk_world_add_model(w, 0, 0, 3), -1);
}

TEST(PatchQuery, WorldBoundsUnitePatchGrids)
{
    TestCourse only;
    ASSERT_EQ(add(only, flat_square(-10, 20, 5)), 0);
    float mins[3], maxs[3];
    ASSERT_EQ(zvk_world_bounds(only, mins, maxs), 1);
    EXPECT_EQ(mins[0], -10.0f);
    EXPECT_EQ(mins[1], 20.0f);
    EXPECT_EQ(mins[2], 5.0f);
    EXPECT_EQ(maxs[0], 54.0f);
    EXPECT_EQ(maxs[1], 84.0f);
    EXPECT_EQ(maxs[2], 5.0f);

    TestCourse both;
    ASSERT_EQ(add_box(both, 0, 0, 0, 10, 10, 10), 0);
    ASSERT_EQ(add(both, flat_square(-10, 20, 5)), 0);
    Grid trigger = flat_square(1000, 1000, 1000); // trigger patches do not count
    ASSERT_EQ(zvk_world_add_trigger_patch(both, 0, 3, 3, trigger.points.data()), 0);
    ASSERT_EQ(zvk_world_bounds(both, mins, maxs), 1);
    EXPECT_EQ(mins[0], -10.0f);
    EXPECT_EQ(mins[1], 0.0f);
    EXPECT_EQ(mins[2], 0.0f);
    EXPECT_EQ(maxs[0], 54.0f);
    EXPECT_EQ(maxs[1], 84.0f);
    EXPECT_EQ(maxs[2], 10.0f);

    TestCourse triggers_only;
    ASSERT_EQ(zvk_world_add_trigger_patch(triggers_only, 0, 3, 3, trigger.points.data()), 0);
    EXPECT_EQ(zvk_world_bounds(triggers_only, mins, maxs), 0);
    EXPECT_EQ(maxs[0], 0.0f);
}

TEST(PatchQuery, RulesFlagAndPatchSetOwnership)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    TestCourse w;
    Grid trigger = flat_square(0, 0, 0);
    ASSERT_EQ(zvk_world_add_trigger_patch(w, 0, 3, 3, trigger.points.data()), 0);
    zvk_rules_bind_patches(&rules, w);
    EXPECT_EQ(rules.patches, 0); // trigger patches only
    ASSERT_EQ(add(w, flat_square(0, 0, 0)), 0);
    zvk_rules_bind_patches(&rules, w);
    EXPECT_EQ(rules.patches, 1);
    zvk_rules_bind_patches(&rules, nullptr);
    EXPECT_EQ(rules.patches, 0);
    zvk_rules_set_patches(&rules, 5);
    EXPECT_EQ(rules.patches, 1);
    zvk_rules_set_patches(&rules, 0);
    EXPECT_EQ(rules.patches, 0);
    zvk_rules_bind_patches(nullptr, w);
    zvk_rules_set_patches(nullptr, 1);

    // Moving the set to another world: the first no longer holds it.
    TestCourse other;
    zvk_patch_set *set = w->patches;
    w->patches = nullptr;
    zvk_world_set_patches(other, set);
    zvk_world_set_patches(other, set); // the same set again: kept
    EXPECT_EQ(zvk_world_patches(other), set);
    EXPECT_EQ(zvk_world_patch_count(other), 1);
    EXPECT_EQ(zvk_world_patch_count(w), 0);
    zvk_world_set_patches(other, nullptr); // frees it
    EXPECT_EQ(zvk_world_patch_count(other), 0);
    EXPECT_EQ(zvk_world_patches(nullptr), nullptr);

    // A null world frees what it is handed.
    TestCourse spare;
    ASSERT_EQ(add(spare, flat_square(0, 0, 0)), 0);
    set = spare->patches;
    spare->patches = nullptr;
    zvk_world_set_patches(nullptr, set);
}

// ----------------------------------------------------------------- the reader

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Loaded {
    zvktest::TestCourse world;
    zvk_map map{};
    int ok = 0;
    char err[256] = {0};
    explicit Loaded(const std::string &text) { ok = zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err); }
    ~Loaded() { zvk_map_free(&map); }
    Loaded(const Loaded &) = delete;
    Loaded &operator=(const Loaded &) = delete;
};

std::string patch_block(const std::string &shader, const Grid &g)
{
    std::string s = "{\npatchDef2\n{\n" + shader + "\n( " + std::to_string(g.width) + " " +
                    std::to_string(g.height) + " 0 0 0 )\n(\n";
    char buf[96];
    for (int r = 0; r < g.width; r++) {
        s += "( ";
        for (int c = 0; c < g.height; c++) {
            const float *p = &g.points[3 * static_cast<size_t>(r + g.width * c)];
            std::snprintf(buf, sizeof buf, "( %.3f %.3f %.3f 0 0 ) ", p[0], p[1], p[2]);
            s += buf;
        }
        s += ")\n";
    }
    return s + ")\n}\n}\n";
}

std::string entity(const std::string &classname, const std::string &body)
{
    return "{\n\"classname\" \"" + classname + "\"\n" + body + "}\n";
}

TEST(PatchMapRead, CourseWithPatchesOfEveryClass)
{
    Loaded m(read_file(std::string(ZVK_TEST_DATA) + "/patch_course.map"));
    ASSERT_EQ(m.ok, 1) << m.err;
    ASSERT_EQ(m.map.entity_count, 4);
    EXPECT_EQ(m.map.patches_built, 3);
    EXPECT_EQ(m.map.trigger_patches_built, 1);
    EXPECT_EQ(m.map.patches_skipped, 1); // the drawn-only arch
    EXPECT_EQ(zvk_world_patch_count(m.world), 3);

    const zvk_patch_set *set = zvk_world_patches(m.world);
    ASSERT_NE(set, nullptr);
    // Tagged with their entities: the two in worldspawn (0), the door's (2).
    EXPECT_EQ(set->patches[0].entity, 0);
    EXPECT_EQ(set->patches[1].entity, 0);
    EXPECT_EQ(set->patches[2].entity, 2);
    EXPECT_EQ(set->patches[1].patch_class, ZVK_CONTENTS_PLAYERCLIP);
    EXPECT_EQ(set->patches[1].flags, ZVK_SURF_SLICK | ZVK_SURF_NOSTEP);
    EXPECT_EQ(set->triggers[0].entity, 1);
    // The door's patch rides the door's mover; the worldspawn ones stay put.
    EXPECT_EQ(set->patches[0].mover, -1);
    EXPECT_EQ(set->patches[2].mover, zvk_gp_mover_by_model(zvk_course_gameplay(m.world), 2));
    EXPECT_GE(set->patches[2].mover, 0);

    // The floor patch faces up: a box dropped onto it stops at z = 8.125.
    const float drop_a[3] = {32, 32, 40}, drop_b[3] = {32, 32, -40};
    zvk_trace_result r = trace(m.world, drop_a, drop_b, kBoxMins, kBoxMaxs);
    EXPECT_EQ(r.brush, -1);
    EXPECT_EQ(r.endpos[2], 8.125f);
    // The slick clip patch at z = 16 over x 128..192 stops movement, not mask 1.
    const float clip_a[3] = {160, 32, 60}, clip_b[3] = {160, 32, -60};
    r = trace(m.world, clip_a, clip_b, kBoxMins, kBoxMaxs);
    EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
    EXPECT_EQ(r.surface_flags, ZVK_SURF_SLICK | ZVK_SURF_NOSTEP);
    EXPECT_EQ(trace(m.world, clip_a, clip_b, kBoxMins, kBoxMaxs, ZVK_CONTENTS_SOLID).brush, 0); // the base brush
    // The trigger patch answers for its entity, by the reader's entity index.
    const float in_trigger[3] = {32, 32, 128};
    EXPECT_EQ(zvk_world_patch_trigger_touches(m.world, 1, in_trigger, kBoxMins, kBoxMaxs), 1);

    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_LEGACY);
    zvk_rules_bind_patches(&rules, m.world);
    EXPECT_EQ(rules.patches, 1);
}

TEST(PatchMapRead, BuildFailuresWriteTheirSentences)
{
    const std::string ws = "\"quake_entities\" \"1\"\n";
    Grid far = near_the_limit();
    far.at(2, 2)[2] = 70000.0f;
    struct Case {
        std::string text;
        const char *expected;
    } cases[] = {
        {entity("worldspawn", patch_block("hv_patch/solid", far)),
         "curved patch in entity 'worldspawn': patch reaches 65,535 units or more from the origin"},
        {entity("trigger_multiple", patch_block("hv_patch/trigger", far)),
         "curved patch in entity 'trigger_multiple': patch reaches 65,535 units or more from the origin"},
        {entity("worldspawn", patch_block("hv_patch/solid", bumpy())),
         "curved patch in entity 'worldspawn': patch needs more than 2048 collision planes"},
        {entity("func_group", patch_block("hv_patch/playerclip", uneven_square())),
         "curved patch in entity 'func_group': patch needs more than 1024 facets"},
        {entity("worldspawn", patch_block("hv_patch/solid", zigzag())),
         "curved patch in entity 'worldspawn': patch collision could not be built"},
        {entity("trigger_push", patch_block("hv_patch/trigger", uneven_square())),
         "curved patch in entity 'trigger_push': trigger patch could not be built"},
        {entity("trigger_push", patch_block("hv_patch/solid", bumpy())),
         "curved patch in entity 'trigger_push': trigger patch could not be built"},
    };
    for (const Case &c : cases) {
        Loaded m(c.text);
        EXPECT_EQ(m.ok, 0) << c.expected;
        // Each patch is the entity's first block; its line is checked with the reader's refusals.
        EXPECT_EQ(std::string(m.err).rfind(std::string(c.expected) + " (brush 0, line ", 0), 0u) << m.err;
    }
    // The point at 65,534 is still in reach.
    Loaded near(entity("worldspawn", patch_block("hv_patch/solid", near_the_limit())));
    EXPECT_EQ(near.ok, 1) << near.err;
    EXPECT_EQ(near.map.patches_built, 1);
}

} // namespace
