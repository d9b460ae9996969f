// Xonotic warps: the transform of points, directions and view angles, the
// racer crossing a warp, traces that go on through warps, and the images of
// a point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

extern "C" {
#include "gameplay/gameplay_xdf_internal.h"
}
#include "xdf_support.h"

namespace {

using namespace xdftest;

// The plane x = 100, crossed going +x, comes out at (0, 500, 0) turned a
// quarter left: +x becomes +y.
std::string quarter_turn()
{
    return warp_entity("100 0 0", "0 500 0", "-1 0 0", "0 1 0", "0 -1 0", "1 0 0", "0 0 1", brush(96, -64, 0, 160, 64, 128));
}

std::string warp_map(const std::string &warps, const std::string &more = "")
{
    return worldspawn(plain_xonotic) + warps + more;
}

const zvk_gp_entity &first_warp(const Course &c) { return c.entity_of("trigger_warp_xdf"); }

TEST(XdfWarps, TransformsPointsDirectionsAndAngles)
{
    Course c(warp_map(quarter_turn()));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gp_entity &w = first_warp(c);
    // (110, 5, 50) is (10, 5, 50) past the source; turned, (-5, 10, 50).
    float p[3] = {110, 5, 50}, out[3];
    zvk_gp_warp_point(&w, p, out);
    EXPECT_FLOAT_EQ(out[0], -5.0f);
    EXPECT_FLOAT_EQ(out[1], 510.0f);
    EXPECT_FLOAT_EQ(out[2], 50.0f);
    float v[3] = {300, 0, 0};
    zvk_gp_warp_vector(&w, v, out);
    EXPECT_NEAR(out[0], 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(out[1], 300.0f);
    struct Case {
        float in[3], out[3];
    } cases[] = {
        {{0, 0, 0}, {0, 90, 0}},
        {{-30, 45, 0}, {-30, 135, 0}},
        {{0, 120, 10}, {0, -150, 10}},
        // Straight up: the yaw comes from the right vector, the roll is 0.
        {{-90, 20, 0}, {-90, 110, 0}},
    };
    for (const Case &k : cases) {
        zvk_gp_warp_angles(&w, k.in, out);
        for (int a = 0; a < 3; a++)
            EXPECT_NEAR(out[a], k.out[a], 2e-3f) << "angles " << k.in[0] << " " << k.in[1] << " axis " << a;
    }
}

TEST(XdfWarps, TheRacerGoesThroughOnceItsEyeCrossedThePlane)
{
    Course c(warp_map(quarter_turn()));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gp_entity &w = first_warp(c);
    zvk_player_state ps;
    const float before[3] = {90, 0, 40};
    zvk_ps_reset(&ps, before);
    ps.velocity[0] = 300;
    // The box reaches into the volume, the eye is still in front.
    EXPECT_EQ(zvk_gp_warp_player(c.world, &ps, &w), 0);
    EXPECT_FLOAT_EQ(ps.origin[0], 90.0f);

    ps.origin[0] = 110;
    ps.walking = 1;
    ps.rail = 3;
    ASSERT_EQ(zvk_gp_warp_player(c.world, &ps, &w), 1);
    // The eye (110, 0, 40 + h) comes out at (0, 510, 40 + h).
    EXPECT_NEAR(ps.origin[0], 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ps.origin[1], 510.0f);
    EXPECT_NEAR(ps.origin[2], 40.0f, 1e-4f);
    EXPECT_NEAR(ps.velocity[0], 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ps.velocity[1], 300.0f);
    EXPECT_NEAR(ps.view_angles[1], 90.0f, 1e-3f);
    EXPECT_NE(ps.pm_flags & ZVK_PMF_TELEPORTED, 0u);
    EXPECT_EQ(ps.walking, 0);
    EXPECT_EQ(ps.rail, -1);
    EXPECT_EQ(ps.launch_marker, 2);
}

TEST(XdfWarps, ADestinationInsideSolidNeverMovesTheRacer)
{
    Course c(warp_map(quarter_turn(), entity({{"classname", "func_group"}}, brush(-64, 448, 0, 64, 576, 128, "hv_base/wall"))));
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_player_state ps;
    const float at[3] = {110, 0, 40};
    zvk_ps_reset(&ps, at);
    EXPECT_EQ(zvk_gp_warp_player(c.world, &ps, &first_warp(c)), 0);
    EXPECT_FLOAT_EQ(ps.origin[0], 110.0f);
    EXPECT_FLOAT_EQ(ps.origin[1], 0.0f);
}

TEST(XdfWarps, ARunningRacerComesOutTurned)
{
    Course c(warp_map(quarter_turn(), entity({{"classname", "info_player_start"}, {"origin", "0 0 24"}})));
    ASSERT_EQ(c.ok, 1) << c.err;
    bool warped = false;
    for (int i = 0; i < 125 && !warped; i++) {
        c.tick(Course::cmd(127, 0.0f));
        warped = c.ps.origin[1] > 400.0f;
    }
    ASSERT_TRUE(warped);
    EXPECT_NEAR(c.ps.origin[0], 0.0f, 16.0f);
    EXPECT_GT(c.ps.velocity[1], 200.0f);
    EXPECT_NEAR(c.ps.velocity[0], 0.0f, 1e-3f);
}

TEST(XdfWarps, TracesGoOnThroughAWarp)
{
    Course open(warp_map(quarter_turn()));
    ASSERT_EQ(open.ok, 1) << open.err;
    zvk_trace_result tr;
    const float start[3] = {50, 0, 50}, end[3] = {150, 0, 50};
    float direction[3] = {1, 0, 0};
    // Half the segment reaches the plane; the other half runs from
    // (0, 500 + 1/32, 50) to (0, 550, 50).
    EXPECT_EQ(zvk_gp_trace_warps(open.world, &tr, start, end, nullptr, nullptr, ZVK_CONTENTS_SOLID, nullptr, direction),
              1);
    EXPECT_FLOAT_EQ(tr.fraction, 1.0f);
    EXPECT_NEAR(tr.endpos[0], 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(tr.endpos[1], 550.0f);
    EXPECT_NEAR(direction[0], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(direction[1], 1.0f);

    Course walled(warp_map(quarter_turn(), entity({{"classname", "func_group"}}, brush(-64, 530, 0, 64, 540, 128, "hv_base/wall"))));
    ASSERT_EQ(walled.ok, 1) << walled.err;
    EXPECT_EQ(zvk_gp_trace_warps(walled.world, &tr, start, end, nullptr, nullptr, ZVK_CONTENTS_SOLID, nullptr, nullptr),
              1);
    // The wall 29.97 of the 49.97 units in: 0.5 + 0.5 x 0.59975 = 0.79988,
    // less the trace's stop short of the wall.
    EXPECT_NEAR(tr.fraction, 0.79988f, 1e-3f);
    EXPECT_NEAR(tr.endpos[1], 530.0f, 0.05f);
    EXPECT_FLOAT_EQ(tr.plane_normal[1], -1.0f);

    Course quake(worldspawn(quake_world) + quarter_turn());
    ASSERT_EQ(quake.ok, 1) << quake.err;
    EXPECT_EQ(zvk_gp_trace_warps(quake.world, &tr, start, end, nullptr, nullptr, ZVK_CONTENTS_SOLID, nullptr, nullptr),
              0);
    EXPECT_FLOAT_EQ(tr.endpos[0], 150.0f);
}

TEST(XdfWarps, TwoWarpsIntoEachOtherEndATraceAtItsNinthCrossing)
{
    // Crossing x = 100 going +x comes out at x = 200 going -x; crossing
    // x = 150 going -x comes out at x = 50 going +x.
    std::string pair = warp_entity("100 0 0", "200 0 0", "-1 0 0", "-1 0 0", "-1 0 0", "0 -1 0", "0 0 1",
                            brush(96, -64, 0, 104, 64, 128)) +
                       warp_entity("150 0 0", "50 0 0", "1 0 0", "1 0 0", "-1 0 0", "0 -1 0", "0 0 1",
                            brush(146, -64, 0, 154, 64, 128));
    Course c(warp_map(pair));
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_trace_result tr;
    const float start[3] = {50, 0, 50}, end[3] = {1000, 0, 50};
    EXPECT_EQ(zvk_gp_trace_warps(c.world, &tr, start, end, nullptr, nullptr, ZVK_CONTENTS_SOLID, nullptr, nullptr), 8);
    EXPECT_EQ(tr.allsolid, 1);
    // After the eighth crossing (through x = 150) the trace stands just past x = 50.
    EXPECT_NEAR(tr.endpos[0], 50.0f + 1.0f / 32.0f, 1e-3f);
    // Warps keep lengths, so the share used is the way travelled over the
    // 950 units: 50 to the first plane, then seven legs of 50 - 1/32.
    EXPECT_NEAR(tr.fraction, (50.0f + 7.0f * 49.96875f) / 950.0f, 1e-4f);
}

TEST(XdfWarps, ImagesOfAPointSkipTheWayBack)
{
    // Crossing x = 100 moves a point 200 along +x; crossing x = 300 going
    // -x moves it back.
    std::string pair = warp_entity("100 0 0", "300 0 0", "-1 0 0", "1 0 0", "1 0 0", "0 1 0", "0 0 1",
                            brush(96, -64, 0, 104, 64, 128)) +
                       warp_entity("300 0 0", "100 0 0", "1 0 0", "-1 0 0", "1 0 0", "0 1 0", "0 0 1",
                            brush(296, -64, 0, 304, 64, 128));
    Course c(warp_map(pair));
    ASSERT_EQ(c.ok, 1) << c.err;
    const float point[3] = {10, 20, 30};
    zvk_gp_warp_image images[ZVK_GP_MAX_WARP_IMAGES];
    int32_t n = zvk_gp_warp_images(c.world, point, images, ZVK_GP_MAX_WARP_IMAGES);
    // The point and its images 200, 400, 600 and 800 either way: a step
    // back onto a known image is no new image, and depth 4 is the last.
    ASSERT_EQ(n, 9);
    const float expected_x[9] = {10, 210, -190, 410, -390, 610, -590, 810, -790};
    const int expected_depth[9] = {0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int i = 0; i < n; i++) {
        EXPECT_FLOAT_EQ(images[i].position[0], expected_x[i]) << i;
        EXPECT_FLOAT_EQ(images[i].position[1], 20.0f) << i;
        EXPECT_EQ(images[i].depth, expected_depth[i]) << i;
        EXPECT_FLOAT_EQ(images[i].rotation[0][0], 1.0f) << i;
    }
    EXPECT_EQ(zvk_gp_warp_images(c.world, point, images, 3), 3);

    Course quake(worldspawn(quake_world) + pair);
    ASSERT_EQ(quake.ok, 1) << quake.err;
    EXPECT_EQ(zvk_gp_warp_images(quake.world, point, images, ZVK_GP_MAX_WARP_IMAGES), 1);
    EXPECT_FLOAT_EQ(images[0].position[0], 10.0f);
    EXPECT_EQ(zvk_gp_warp_images(nullptr, point, images, 0), 0);
}

} // namespace
