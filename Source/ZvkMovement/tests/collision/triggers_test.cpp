// Bevel sets and trigger models: the slabs built for a brush, box sweeps,
// touch and distance queries, and the world's bevel budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" {
#include "test_support.h"
#include "collision/world_internal.h"
#include "movement/movement.h"
}

namespace {

using zvktest::add_box;
using zvktest::TestCourse;

const float kRoot2 = 1.41421356f;
const float kRoot3 = 1.73205081f;

struct Set {
    zvk_bevel_set s{};
    ~Set() { std::free(s.planes); }
};

void expect_plane(const zvk_plane &p, float nx, float ny, float nz, float dist)
{
    EXPECT_NEAR(p.normal[0], nx, 1e-5);
    EXPECT_NEAR(p.normal[1], ny, 1e-5);
    EXPECT_NEAR(p.normal[2], nz, 1e-5);
    EXPECT_NEAR(p.dist, dist, 1e-3);
}

// n upright sides around the z axis, none within the axial-bevel angle of x
// or y, plus a floor and a roof: with the four x and y bevels the world
// adds, n + 6 planes.
int32_t add_prism(zvk_world *w, int n, int extra_planes = 0)
{
    std::vector<zvk_plane> planes;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < n; i++) {
        double a = pi * (2 * i + 1) / n;
        planes.push_back({{(float)std::cos(a), (float)std::sin(a), 0.0f}, 256.0f});
    }
    planes.push_back({{0, 0, -1}, 0});
    planes.push_back({{0, 0, 1}, 64});
    // Far planes that cut nothing, only to grow the count.
    for (int i = 0; i < extra_planes; i++)
        planes.push_back({{0.6f, 0.0f, 0.8f}, 100000.0f + (float)i});
    return zvk_world_add_brush(w, planes.data(), (int32_t)planes.size(), ZVK_CONTENTS_TRIGGER, 0);
}

// -------------------------------------------------------------- bevel sets

TEST(BevelSet, AxisAlignedBoxGivesItsSixFaces)
{
    TestCourse w;
    ASSERT_EQ(add_box(w, 0, 0, 0, 64, 32, 16, ZVK_CONTENTS_TRIGGER), 0);
    Set set;
    ASSERT_EQ(zvk_bevel_set_build(&set.s, w, 0), 1);
    ASSERT_EQ(set.s.plane_count, 6);
    // Slab by slab: the back plane (-direction, -least) before the front one.
    expect_plane(set.s.planes[0], -1, 0, 0, 0);
    expect_plane(set.s.planes[1], 1, 0, 0, 64);
    expect_plane(set.s.planes[2], 0, -1, 0, 0);
    expect_plane(set.s.planes[3], 0, 1, 0, 32);
    expect_plane(set.s.planes[4], 0, 0, -1, 0);
    expect_plane(set.s.planes[5], 0, 0, 1, 16);
}

TEST(BevelSet, WedgeGetsItsFaceSlabsFirstIncludingTheSlantedOne)
{
    // x >= 0, y >= 0, 0 <= z <= 64 and x + y <= 64; the world adds +x and +y
    // bevels at 64. Every axis and edge-by-axis direction repeats a face.
    TestCourse w;
    const float d = 1.0f / kRoot2;
    const zvk_plane planes[] = {
        {{-1, 0, 0}, 0}, {{0, -1, 0}, 0}, {{0, 0, -1}, 0}, {{0, 0, 1}, 64}, {{d, d, 0}, 64.0f * d},
    };
    ASSERT_EQ(zvk_world_add_brush(w, planes, 5, ZVK_CONTENTS_TRIGGER, 0), 0);
    ASSERT_EQ(zvk_world_brush_planes(w, 0, nullptr), 7);
    Set set;
    ASSERT_EQ(zvk_bevel_set_build(&set.s, w, 0), 1);
    ASSERT_EQ(set.s.plane_count, 8);
    expect_plane(set.s.planes[0], 1, 0, 0, 64);
    expect_plane(set.s.planes[1], -1, 0, 0, 0);
    expect_plane(set.s.planes[2], 0, 1, 0, 64);
    expect_plane(set.s.planes[3], 0, -1, 0, 0);
    expect_plane(set.s.planes[4], 0, 0, 1, 64);
    expect_plane(set.s.planes[5], 0, 0, -1, 0);
    expect_plane(set.s.planes[6], -d, -d, 0, 0);
    expect_plane(set.s.planes[7], d, d, 0, 64.0f * d);
}

TEST(BevelSet, AddSlabSkipsDegenerateAndRepeatedDirections)
{
    const float corners[] = {0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30};
    Set set;
    const float x[3] = {2, 0, 0}, minus_x[3] = {-1, 0, 0}, tiny[3] = {1e-6f, 0, 0}, diag[3] = {1, 1, 0};
    EXPECT_EQ(zvk_bevel_add_slab(&set.s, tiny, corners, 4), 0);
    EXPECT_EQ(zvk_bevel_add_slab(&set.s, x, corners, 4), 1);
    EXPECT_EQ(zvk_bevel_add_slab(&set.s, minus_x, corners, 4), 0);
    EXPECT_EQ(zvk_bevel_add_slab(&set.s, diag, corners, 4), 1);
    ASSERT_EQ(set.s.plane_count, 4);
    expect_plane(set.s.planes[0], -1, 0, 0, 0);
    expect_plane(set.s.planes[1], 1, 0, 0, 10);
    expect_plane(set.s.planes[2], -1 / kRoot2, -1 / kRoot2, 0, 0);
    expect_plane(set.s.planes[3], 1 / kRoot2, 1 / kRoot2, 0, 20 / kRoot2);
}

TEST(BevelSet, SweepReportsEntryAndStartInside)
{
    TestCourse w;
    ASSERT_EQ(add_box(w, 0, 0, 0, 64, 64, 64, ZVK_CONTENTS_TRIGGER), 0);
    Set set;
    ASSERT_EQ(zvk_bevel_set_build(&set.s, w, 0), 1);
    const float point[3] = {0, 0, 0}, half[3] = {-16, -16, -16}, half_max[3] = {16, 16, 16};
    struct Case {
        const char *what;
        float start[3], end[3];
        bool box;
        int meets;
        float entry;
        int inside;
    };
    const std::vector<Case> cases = {
        {"point entering halfway", {-10, 32, 32}, {10, 32, 32}, false, 1, 0.5f, 0},
        {"box through the set", {-100, 32, 32}, {100, 32, 32}, true, 1, 0.42f, 0},  // (100 - 16) / 200
        {"starting inside", {32, 32, 32}, {100, 32, 32}, false, 1, 0.0f, 1},
        {"start on the face counts as inside", {64, 32, 32}, {100, 32, 32}, false, 1, 0.0f, 1},
        {"parallel outside", {-10, 100, 32}, {10, 100, 32}, false, 0, 0, 0},
        // Crosses x = 0 at y = 70 and y = 64 at x = -6: past the corner.
        {"passing the corner", {-10, 60, 32}, {10, 80, 32}, false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        float entry = -5.0f;
        int inside = -5;
        int meets = zvk_bevel_set_sweep(&set.s, c.start, c.end, c.box ? half : point, c.box ? half_max : point,
                                        &entry, &inside);
        EXPECT_EQ(meets, c.meets);
        if (meets) {
            EXPECT_FLOAT_EQ(entry, c.entry);
            EXPECT_EQ(inside, c.inside);
        }
    }
}

// ---------------------------------------------------------------- trigger models

TEST(TriggerModel, DistanceAndTouchAgainstABox)
{
    // A 64 cube and a racer-sized box: -16..16 across, -24..32 up.
    TestCourse w;
    ASSERT_EQ(add_box(w, 0, 0, 0, 64, 64, 64, ZVK_CONTENTS_TRIGGER), 0);
    ASSERT_EQ(zvk_world_add_model(w, 0, 1, -1), 0);
    const float mins[3] = {-16, -16, -24}, maxs[3] = {16, 16, 32};
    struct Case {
        float origin[3];
        float distance;
        int touches;
    };
    const std::vector<Case> cases = {
        {{32, 32, 32}, 0.0f, 1},      // inside
        {{80, 32, 32}, 0.0f, 1},      // its -x face lies on the cube's +x face
        {{32, 32, -32}, 0.0f, 1},     // its top on the cube's bottom
        {{80.5f, 32, 32}, 0.5f, 0},
        {{100, 32, 32}, 20.0f, 0},    // 84 - 64
        {{100, 100, 32}, 20.0f, 0},   // the farthest single plane, not the diagonal
        {{100, 32, 120}, 32.0f, 0},   // the cube's top to the box bottom: 96 - 64
        {{-40, 32, 32}, 24.0f, 0},    // -24 to 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin[0] << " " << c.origin[1] << " " << c.origin[2]);
        EXPECT_FLOAT_EQ(zvk_world_model_distance(w, 0, c.origin, mins, maxs), c.distance);
        EXPECT_EQ(zvk_world_model_touches(w, 0, c.origin, mins, maxs), c.touches);
    }
}

TEST(TriggerModel, EdgeSlabsSeparateABoxTheFacesWouldAdmit)
{
    // The corner x, y, z >= 0 cut by x + y + z <= 64. A box of half size 10
    // at (-8, 43, 43) passes every face plane (its lowest x + y + z is 48),
    // but it lies beyond the edge along x = 0, y + z = 64: its lowest y + z is
    // 66, so the edge slab holds it off by 2 / sqrt 2.
    TestCourse w;
    const zvk_plane planes[] = {
        {{-1, 0, 0}, 0}, {{0, -1, 0}, 0}, {{0, 0, -1}, 0}, {{1 / kRoot3, 1 / kRoot3, 1 / kRoot3}, 64 / kRoot3}};
    ASSERT_EQ(zvk_world_add_brush(w, planes, 4, ZVK_CONTENTS_TRIGGER, 0), 0);
    ASSERT_EQ(zvk_world_add_model(w, 0, 1, -1), 0);
    const float mins[3] = {-10, -10, -10}, maxs[3] = {10, 10, 10};

    const float beyond[3] = {-8, 43, 43};
    EXPECT_EQ(zvk_world_model_touches(w, 0, beyond, mins, maxs), 0);
    EXPECT_NEAR(zvk_world_model_distance(w, 0, beyond, mins, maxs), kRoot2, 1e-4);

    // Three units lower on y the box does reach the corner piece (y + z >= 63
    // at x = 0..2 where the piece allows up to 64 - x).
    const float reaching[3] = {-8, 40, 43};
    EXPECT_EQ(zvk_world_model_touches(w, 0, reaching, mins, maxs), 1);
    EXPECT_EQ(zvk_world_model_distance(w, 0, reaching, mins, maxs), 0.0f);
}

TEST(TriggerModel, SeveralBrushesAnswerForTheNearest)
{
    TestCourse w;
    add_box(w, 0, 0, 0, 64, 64, 64, ZVK_CONTENTS_SOLID);  // models need no trigger contents
    add_box(w, 200, 0, 0, 264, 64, 64, ZVK_CONTENTS_SOLID);
    ASSERT_EQ(zvk_world_add_model(w, 0, 2, -1), 0);
    const float mins[3] = {-16, -16, -24}, maxs[3] = {16, 16, 32};
    const float between[3] = {150, 32, 32}, in_second[3] = {230, 32, 32};
    EXPECT_FLOAT_EQ(zvk_world_model_distance(w, 0, between, mins, maxs), 34.0f);  // 200 - 166
    EXPECT_EQ(zvk_world_model_touches(w, 0, between, mins, maxs), 0);
    EXPECT_EQ(zvk_world_model_distance(w, 0, in_second, mins, maxs), 0.0f);
    EXPECT_EQ(zvk_world_model_touches(w, 0, in_second, mins, maxs), 1);
}

TEST(TriggerModel, RefusalsAndMissingModels)
{
    TestCourse w;
    add_box(w, 0, 0, 0, 64, 64, 64, ZVK_CONTENTS_TRIGGER);
    add_box(w, 100, 0, 0, 164, 64, 64, ZVK_CONTENTS_TRIGGER);
    EXPECT_EQ(zvk_world_add_model(nullptr, 0, 1, -1), -1);
    EXPECT_EQ(zvk_world_add_model(w, 0, -1, -1), -1);
    EXPECT_EQ(zvk_world_add_model(w, 1, 2, -1), -1);  // leaves the brush array
    EXPECT_EQ(zvk_world_add_model(w, -1, 1, -1), -1);
    EXPECT_EQ(zvk_world_add_model(w, 0, 0, -1), -1);  // nothing at all
    EXPECT_EQ(zvk_world_add_model(w, 0, 0, 3), -1);   // entity 3 has no trigger patches
    EXPECT_EQ(zvk_world_model_count(w), 0);
    EXPECT_EQ(w->bevel_set_count, 0);

    // A patch entity without trigger patches is not kept.
    ASSERT_EQ(zvk_world_add_model(w, 0, 2, 3), 0);
    EXPECT_EQ(w->models[0].patch_entity, -1);
    EXPECT_EQ(w->models[0].first_bevel_set, 0);
    EXPECT_EQ(w->models[0].bevel_set_count, 2);

    const float o[3] = {32, 32, 32}, mins[3] = {-1, -1, -1}, maxs[3] = {1, 1, 1};
    EXPECT_EQ(zvk_world_model_distance(w, 0, o, mins, maxs), 0.0f);
    EXPECT_EQ(zvk_world_model_distance(w, 1, o, mins, maxs), -1.0f);
    EXPECT_EQ(zvk_world_model_distance(w, -1, o, mins, maxs), -1.0f);
    EXPECT_EQ(zvk_world_model_distance(nullptr, 0, o, mins, maxs), -1.0f);
    EXPECT_EQ(zvk_world_model_distance(w, 0, nullptr, mins, maxs), -1.0f);
    EXPECT_EQ(zvk_world_model_touches(w, 1, o, mins, maxs), 0);
    EXPECT_EQ(zvk_world_model_touches(nullptr, 0, o, mins, maxs), 0);
}

// ---------------------------------------------------------------- bevel budget

TEST(BevelBudget, FourBrushesOfSeventyPlanesFitAndAFifthIsRefused)
{
    TestCourse w;
    for (int i = 0; i < 4; i++)
        ASSERT_EQ(add_prism(w, 64), i);
    ASSERT_EQ(add_box(w, 0, 0, 100, 64, 64, 164, ZVK_CONTENTS_TRIGGER), 4);
    ASSERT_EQ(add_prism(w, 64), 5);
    ASSERT_EQ(zvk_world_brush_planes(w, 0, nullptr), 70);
    // (n-1) n (n-2) / 6 * n + ((n-1) 1.5 n + n + 3)^2: 70 planes cost
    // 54740 * 70 + 7318^2, the box of 6 planes 20 * 6 + 54^2.
    const double prism_cost = 54740.0 * 70.0 + 7318.0 * 7318.0, box_cost = 3036.0;
    ASSERT_EQ(prism_cost, 57384924.0);

    for (int i = 0; i < 4; i++)
        ASSERT_EQ(zvk_world_add_model(w, i, 1, -1), i);
    EXPECT_EQ(w->bevel_checks, 4 * prism_cost);
    const int32_t sets = w->bevel_set_count;

    EXPECT_EQ(zvk_world_add_model(w, 5, 1, -1), -1);
    EXPECT_EQ(zvk_course_add_launch(w, 5, 1, 800.0f), -1);
    EXPECT_EQ(w->bevel_checks, 4 * prism_cost);  // the refused brush is not charged
    EXPECT_EQ(w->bevel_set_count, sets);

    // The box fits, but a run of the box and the fifth prism gives the
    // box's set back (its cost stays spent).
    EXPECT_EQ(zvk_world_add_model(w, 4, 2, -1), -1);
    EXPECT_EQ(zvk_course_add_launch(w, 4, 2, 800.0f), -1);
    EXPECT_EQ(w->bevel_set_count, sets);
    EXPECT_EQ(zvk_world_model_count(w), 4);
    EXPECT_EQ(zvk_course_volume_count(w), 0);
    EXPECT_EQ(w->bevel_checks, 4 * prism_cost + 2 * box_cost);

    EXPECT_EQ(zvk_world_add_model(w, 4, 1, -1), 4);
    EXPECT_EQ(w->bevel_set_count, sets + 1);
}

TEST(BevelBudget, SeventyOnePlanesAreRefusedOutright)
{
    TestCourse w;
    ASSERT_EQ(add_prism(w, 64), 0);
    ASSERT_EQ(add_prism(w, 64, 1), 1);
    ASSERT_EQ(zvk_world_brush_planes(w, 1, nullptr), 71);
    EXPECT_EQ(zvk_world_add_model(w, 1, 1, -1), -1);
    EXPECT_EQ(zvk_course_add_launch(w, 1, 1, 800.0f), -1);
    EXPECT_EQ(w->bevel_checks, 0.0);

    // The 70-plane brush builds, and its set holds a box at its centre.
    ASSERT_EQ(zvk_world_add_model(w, 0, 1, -1), 0);
    const float centre[3] = {0, 0, 32}, far[3] = {300, 0, 32};
    const float mins[3] = {-16, -16, -24}, maxs[3] = {16, 16, 24};
    EXPECT_EQ(zvk_world_model_touches(w, 0, centre, mins, maxs), 1);
    EXPECT_EQ(zvk_world_model_touches(w, 0, far, mins, maxs), 0);
}

}  // namespace
