// Air movement: the per-style air accelerations (LEGACY, CPM strafe and air
// control, FLUX blending), surfing on steep slopes, boost, wall kicks and
// double jumps. Figures are worked out by hand from the style constants
// (air accelerate 1, CPM strafe 70 / 30 and air control 150, FLUX 70 / 30).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "pmove_support.h"

namespace {

using namespace zvktest;

float heading_degrees(const zvk_player_state &ps) {
    return static_cast<float>(std::atan2(ps.velocity[1], ps.velocity[0]) * 180.0 / M_PI);
}

// One 8 ms tick in open space with the wish speed 320 along +x (forward, yaw
// 0), from a forward speed c:
// - LEGACY: add min(320 - c, 1 x 0.008 x 320 = 2.56).
// - FLUX blends: h = 320 - 320 x 0.008 = 317.44, l = 30 - 70 x 30 x 0.008 =
//   13.2, k = clamp((c - l) / (h - l)), W = (1 - k) 30 + k 320, add
//   min(W ((1 - k) 70 + k) 0.008, W - c). From rest k = 0: 16.8. From 300:
//   k = 0.94268, W = 303.376, capped at W - c: 303.376. At 400 > 320: nothing.
// - With a positive up move the scale is 320 x 127 / (127 sqrt 2) unless the
//   up move is ignored: LEGACY then adds 2.56 / sqrt 2 = 1.810.
TEST(AirAccelerate, PerStyleFromAGivenSpeed) {
    const struct {
        uint32_t style;
        float start;
        int up;
        int ignore_up;
        float want;
    } cases[] = {
        {ZVK_STYLE_LEGACY, 0, 0, 0, 2.56f},
        {ZVK_STYLE_LEGACY, 300, 0, 0, 302.56f},
        {ZVK_STYLE_LEGACY, 319, 0, 0, 320.0f},
        {ZVK_STYLE_LEGACY, 0, 127, 0, 1.8102f},
        {ZVK_STYLE_LEGACY, 0, 127, 1, 2.56f},
        {ZVK_STYLE_FLUX, 0, 0, 0, 16.8f},
        {ZVK_STYLE_FLUX, 300, 0, 0, 303.376f},
        {ZVK_STYLE_FLUX, 400, 0, 0, 400.0f},
    };
    for (const auto &c : cases) {
        Racer racer(c.style);
        racer.rules.snap_velocity = 0;
        racer.rules.ignore_up_scale = c.ignore_up;
        racer.place(0, 0, 1000);
        racer.ps.velocity[0] = c.start;
        racer.tick(cmd_move(127, 0, c.up));
        EXPECT_NEAR(racer.ps.velocity[0], c.want, 2e-3f) << zvk_style_name(c.style) << " from " << c.start;
        EXPECT_NEAR(racer.ps.velocity[1], 0.0f, 1e-4f);
    }
}

// Airborne at (300, 0) looking 45 degrees left with forward held. Air
// acceleration 1 first: add 320 - 212.13, limited to 1 x 0.008 x 320 = 2.56
// along (0.7071, 0.7071): velocity (301.810, 1.810), speed 301.816, heading
// 0.344 degrees, where LEGACY leaves it. CPM air control then turns it
// keeping the speed: dot = 0.7113, k = 32 x 150 x dot^2 x 0.008 = 19.43,
// direction (301.810 + 13.74, 1.810 + 13.74): heading 2.821 degrees.
TEST(AirControl, CpmTurnsTheVelocityLegacyDoesNot) {
    const struct {
        uint32_t style;
        float heading;
    } cases[] = {{ZVK_STYLE_LEGACY, 0.3436f}, {ZVK_STYLE_CPM, 2.8211f}};
    for (const auto &c : cases) {
        Racer racer(c.style);
        racer.rules.snap_velocity = 0;
        racer.place(0, 0, 1000);
        racer.ps.velocity[0] = 300;
        racer.tick(cmd_move(127, 0, 0, 45.0f));
        EXPECT_NEAR(heading_degrees(racer.ps), c.heading, 0.001f) << zvk_style_name(c.style);
        EXPECT_NEAR(zvk_ps_horizontal_speed(&racer.ps), 301.8156f, 0.002f) << zvk_style_name(c.style);
        EXPECT_NEAR(racer.ps.velocity[2], -6.4f, 1e-4f);
    }
    // Air control works only on a straight forward or back move: with a side
    // move as well CPM accelerates like LEGACY, toward the wish direction.
    Racer cpm(ZVK_STYLE_CPM), legacy(ZVK_STYLE_LEGACY);
    for (Racer *r : {&cpm, &legacy}) {
        r->rules.snap_velocity = 0;
        r->place(0, 0, 1000);
        r->ps.velocity[0] = 300;
        r->tick(cmd_move(127, 127, 0, 45.0f));
    }
    EXPECT_NEAR(cpm.ps.velocity[0], legacy.ps.velocity[0], 1e-3f);
    EXPECT_NEAR(cpm.ps.velocity[1], legacy.ps.velocity[1], 1e-3f);
}

// A side move alone, from rest, right of yaw 0 being -y:
// - LEGACY: 1 x 0.008 x 320 = 2.56.
// - CPM: strafe acceleration 70 with the wish speed capped at 30:
//   min(30, 70 x 0.008 x 30 = 16.8) = 16.8.
// - CPM touching a slope too steep to walk (normal z 0.6): the surf
//   acceleration 150 with the wish capped at 30: min(30, 150 x 0.008 x 30
//   = 36) = 30. On open air the surf fields do nothing.
TEST(AirAccelerate, StrafeAndSurf) {
    // 0.8 x + 0.6 z = 0, facing +x and up; the box corner (-15, y, -24) rests
    // 0.05 off it at x = 100.
    const std::vector<zvk_plane> slope = {
        {{0.8f, 0, 0.6f}, 0}, {{0, 0, -1}, 500}, {{-1, 0, 0}, 500}, {{0, 1, 0}, 500}, {{0, -1, 0}, 500}};
    const float x = 100, z = (0.05f - 0.8f * (x - 15.0f)) / 0.6f + 24.0f;
    const struct {
        uint32_t style;
        bool surf;
        bool on_slope;
        float vy;
    } cases[] = {
        {ZVK_STYLE_LEGACY, false, false, -2.56f},
        {ZVK_STYLE_CPM, false, false, -16.8f},
        {ZVK_STYLE_CPM, true, false, -16.8f},
        {ZVK_STYLE_CPM, false, true, -16.8f},
        {ZVK_STYLE_CPM, true, true, -30.0f},
    };
    for (const auto &c : cases) {
        Racer racer(c.style);
        racer.rules.snap_velocity = 0;
        if (c.surf) {
            racer.rules.surf_accelerate = 150;
            racer.rules.surf_wish_speed = 30;
        }
        if (c.on_slope)
            add_planes(racer.world, slope);
        racer.place(x, 0, c.on_slope ? z : 1000);
        racer.tick(cmd_move(0, 127, 0));
        EXPECT_NEAR(racer.ps.velocity[1], c.vy, 1e-3f) << zvk_style_name(c.style) << c.surf << c.on_slope;
        if (c.on_slope) {
            EXPECT_EQ(racer.ps.walking, 0);
            EXPECT_EQ(racer.ps.ground_plane, 1);
        }
    }
}

// Boost (accelerate 800, 350 ms, cooldown 1000, fill 0.0007 per unit above
// 320, excess capped at 350): a full meter starts it, each tick adds
// 800 x 0.008 = 6.4 along the view; 350 ms last 44 ticks (350 - 43 x 8 = 6
// left, the 44th takes it below 1), then the cooldown counts -1000 up by 8
// for 125 ticks. Only then does the meter fill: at 100 + 320 + 44 x 6.4 =
// 701.6 the excess is capped at 350, 0.0007 x 350 x 0.008 = 0.00196 a tick.
TEST(Boost, RunsCoolsDownAndRefills) {
    Racer racer(ZVK_STYLE_LEGACY);
    racer.rules.snap_velocity = 0;
    racer.rules.boost_accelerate = 800;
    racer.rules.boost_msec = 350;
    racer.rules.boost_fill_rate = 0.0007f;
    racer.rules.boost_cooldown_msec = 1000;
    racer.rules.boost_fill_cap = 350;
    racer.place(0, 0, 100000);
    racer.ps.velocity[0] = 420;
    racer.ps.boost_meter = 1;
    racer.tick(cmd_buttons(ZVK_BUTTON_BOOST));
    EXPECT_EQ(racer.ps.boost_meter, 0.0f);
    EXPECT_EQ(racer.ps.boost_time, 342);
    EXPECT_NEAR(racer.ps.velocity[0], 426.4f, 1e-3f);
    for (int t = 2; t <= 44; t++)
        racer.tick(cmd_buttons(ZVK_BUTTON_BOOST));
    EXPECT_EQ(racer.ps.boost_time, -1000);
    EXPECT_NEAR(racer.ps.velocity[0], 420.0f + 44 * 6.4f, 0.01f);
    for (int t = 0; t < 124; t++)
        racer.tick(cmd_buttons(ZVK_BUTTON_BOOST));  // held: nothing while cooling
    EXPECT_EQ(racer.ps.boost_time, -8);
    EXPECT_EQ(racer.ps.boost_meter, 0.0f);
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(racer.ps.boost_time, 0);
    EXPECT_NEAR(racer.ps.boost_meter, 0.00196f, 1e-6f);
    for (int t = 0; t < 100; t++)
        racer.tick(cmd_move(0, 0, 0));
    EXPECT_NEAR(racer.ps.boost_meter, 101 * 0.00196f, 1e-4f);
    // Below 320 nothing fills; the meter never passes 1.
    racer.ps.velocity[0] = 300;
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_NEAR(racer.ps.boost_meter, 101 * 0.00196f, 1e-4f);
    racer.ps.velocity[0] = 700;
    racer.ps.boost_meter = 0.999f;
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(racer.ps.boost_meter, 1.0f);
}

// A wall 8 units ahead: the 0-degree probe (16 units) hits it first, at
// fraction (8 - 1/32) / 16. Velocity (100, 50, -50) loses its part into the
// wall (x to 0), gets the push 200 away from it and vz = max(-50, 300):
// (-200, 50, 300); gravity then gives 293.6 -> 294.
TEST(AirJump, WallKickOncePerFlightAndDoubleJump) {
    Racer racer(ZVK_STYLE_LEGACY);
    racer.rules.wall_kick_velocity = 300;
    racer.rules.wall_kick_push = 200;
    add_box(racer.world, 100, -500, -500, 116, 500, 500);
    racer.place(100 - 15 - 8, 0, 0);
    racer.ps.velocity[0] = 100;
    racer.ps.velocity[1] = 50;
    racer.ps.velocity[2] = -50;
    racer.tick(cmd_buttons(ZVK_BUTTON_JUMP));
    EXPECT_EQ(racer.ps.velocity[0], -200.0f);
    EXPECT_EQ(racer.ps.velocity[1], 50.0f);
    EXPECT_EQ(racer.ps.velocity[2], 294.0f);
    EXPECT_EQ(racer.ps.pm_flags & (ZVK_PMF_JUMP_HELD | ZVK_PMF_WALL_KICKED),
              static_cast<uint32_t>(ZVK_PMF_JUMP_HELD | ZVK_PMF_WALL_KICKED));
    EXPECT_EQ(racer.ps.event_count, 0);  // air jumps push no event

    // Back at the wall with a fresh press but the kick used: nothing.
    racer.place(100 - 15 - 8, 0, 0);
    racer.ps.pm_flags = ZVK_PMF_WALL_KICKED;
    racer.ps.velocity[0] = 100;
    racer.tick(cmd_buttons(ZVK_BUTTON_JUMP));
    EXPECT_EQ(racer.ps.velocity[0], 100.0f);
    EXPECT_EQ(racer.ps.velocity[2], -6.0f);

    // Away from walls a double jump sets vz to its velocity once per flight.
    Racer dj(ZVK_STYLE_LEGACY);
    dj.rules.double_jump_velocity = 300;
    dj.place(0, 0, 1000);
    dj.ps.velocity[2] = -100;
    dj.tick(cmd_buttons(ZVK_BUTTON_JUMP));
    EXPECT_EQ(dj.ps.velocity[2], 294.0f);
    EXPECT_TRUE(dj.ps.pm_flags & ZVK_PMF_DOUBLE_JUMPED);
    dj.tick(cmd_move(0, 0, 0));  // released
    dj.ps.velocity[2] = -100;
    dj.tick(cmd_buttons(ZVK_BUTTON_JUMP));
    EXPECT_EQ(dj.ps.velocity[2], -106.0f);

    // Walking clears both marks.
    Racer floor(ZVK_STYLE_LEGACY);
    add_floor(floor.world);
    floor.place(0, 0, 24);
    floor.ps.pm_flags = ZVK_PMF_WALL_KICKED | ZVK_PMF_DOUBLE_JUMPED;
    floor.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(floor.ps.pm_flags & (ZVK_PMF_WALL_KICKED | ZVK_PMF_DOUBLE_JUMPED), 0u);
}

TEST(AirJump, WallKickIgnoresSlopesAndFarWalls) {
    struct Case {
        const char *what;
        std::vector<zvk_plane> wall;
        float z;  // racer height: the box's leading lower corner 8 units off
        bool kicks;
    };
    // Every surface below passes through x = 100 at z = 0, with the racer's
    // box front at x = 92.
    const float d = 0.70710677f, lean = 0.19f, side = std::sqrt(1.0f - lean * lean);
    const Case cases[] = {
        {"45-degree slope (normal z 0.707)",
         {{{-d, 0, d}, -d * 100.0f}, {{1, 0, 0}, 500}, {{0, 0, -1}, 500}, {{0, 1, 0}, 500}, {{0, -1, 0}, 500}},
         24,
         false},
        {"wall 17 units away", box(77 + 15 + 17, -500, -500, 200, 500, 500), 0, false},
        {"wall 8 units away", box(100, -500, -500, 200, 500, 500), 0, true},
        {"wall leaning back (normal z 0.19)",
         {{{-side, 0, lean}, -side * 100.0f}, {{1, 0, 0}, 500}, {{0, 0, -1}, 500}, {{0, 0, 1}, 500},
          {{0, 1, 0}, 500}, {{0, -1, 0}, 500}},
         0,
         true},
    };
    for (const Case &c : cases) {
        Racer racer(ZVK_STYLE_LEGACY);
        racer.rules.wall_kick_velocity = 300;
        ASSERT_GE(add_planes(racer.world, c.wall), 0) << c.what;
        racer.place(77, 0, c.z);
        racer.tick(cmd_buttons(ZVK_BUTTON_JUMP));
        EXPECT_EQ((racer.ps.pm_flags & ZVK_PMF_WALL_KICKED) != 0, c.kicks) << c.what;
        EXPECT_EQ(racer.ps.velocity[2], c.kicks ? 294.0f : -6.0f) << c.what;
    }
}

}  // namespace
