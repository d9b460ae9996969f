// Which brushes a box overlaps: the save point's refusal zones ask it of
// trigger brushes.
#include <gtest/gtest.h>

#include <vector>

#include "test_support.h"
#include "zvk.h"

using namespace zvktest;

// Builds a world of two cubes and a wedge, then runs a table of boxes against runs of those
// brushes. Each row expects 1 for shared volume and 0 for mere contact, a gap or a run outside the
// world's brushes.
TEST(BrushOverlap, BoxesOverlapABrushRunOnlyWhereTheyShareVolume) {
    TestCourse world;
    add_box(world, 0, 0, 0, 100, 100, 100, ZVK_CONTENTS_TRIGGER);
    add_box(world, 200, 0, 0, 300, 100, 100, ZVK_CONTENTS_TRIGGER);
    // A wedge: the box's x + z <= 100 half of a 100-unit cube at x 400.
    std::vector<zvk_plane> wedge = box(400, 0, 0, 500, 100, 100);
    const float n = 0.70710678f;
    // The slope is x + z = 500 in world units, scaled by n to keep the normal at unit length.
    wedge.push_back(zvk_plane{{n, 0.0f, n}, n * 500.0f});
    ASSERT_GE(zvk_world_add_brush(world, wedge.data(), static_cast<int32_t>(wedge.size()), ZVK_CONTENTS_TRIGGER, 0), 0);
    struct Case {
        const char *name;
        float mins[3];
        float maxs[3];
        // Brushes count from 0 in the order added above, so the wedge is 2; reordering the adds
        // breaks the rows.
        int32_t first, count;
        int want;
    };
    // The box over the slope lies within the wedge's bounds, but its lowest corner gives 480 + 80
    // = 560, past 500, so bounds alone would answer wrongly. The run from -1 still includes brush
    // 0, which holds the box, so 0 means the run is refused, not trimmed.
    const Case cases[] = {
        {"inside the first", {10, 10, 10}, {20, 20, 20}, 0, 1, 1},
        {"around the first", {-10, -10, -10}, {110, 110, 110}, 0, 1, 1},
        {"touching its face", {100, 10, 10}, {120, 20, 20}, 0, 1, 0},
        {"one unit into it", {99, 10, 10}, {120, 20, 20}, 0, 1, 1},
        {"between the two", {120, 10, 10}, {180, 20, 20}, 0, 2, 0},
        {"the second, asked of the first only", {210, 10, 10}, {220, 20, 20}, 0, 1, 0},
        {"the second, asked of both", {210, 10, 10}, {220, 20, 20}, 0, 2, 1},
        {"under the wedge's slope", {410, 10, 10}, {420, 20, 20}, 2, 1, 1},
        {"over the wedge's slope", {480, 10, 80}, {495, 20, 95}, 2, 1, 0},
        {"a run past the last brush", {10, 10, 10}, {20, 20, 20}, 2, 2, 0},
        {"a negative first brush", {10, 10, 10}, {20, 20, 20}, -1, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zvk_world_brushes_touch_box(world, c.first, c.count, c.mins, c.maxs), c.want) << c.name;
    const float mins[3] = {10, 10, 10}, maxs[3] = {20, 20, 20};
    EXPECT_EQ(zvk_world_brushes_touch_box(nullptr, 0, 1, mins, maxs), 0);
}
