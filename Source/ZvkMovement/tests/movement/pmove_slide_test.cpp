// The movement step against geometry: stairs, slick ramps, ramp jumps,
// glancing wall hits and the landing timer. Figures are worked out by hand
// from the style constants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "pmove_support.h"
#include "movement/movement.h"

namespace {

using namespace zvktest;

// Step size 18: a block 18 high is climbed without jumping (up 18, across,
// down onto its top), one 19 high stops the racer at its face, 1/32 short.
TEST(StepUp, ClimbsEighteenButNotNineteen) {
    const struct {
        float height;
        bool climbs;
    } cases[] = {{16, true}, {18, true}, {19, false}, {24, false}};
    for (const auto &c : cases) {
        Racer racer(ZVK_STYLE_LEGACY);
        add_floor(racer.world);
        add_box(racer.world, 100, -500, 0, 300, 500, c.height);
        racer.place(0, 0, 24);
        racer.ps.velocity[0] = 320;
        for (int t = 0; t < 60; t++)  // 0.48 s at 320: about 154 units
            racer.tick(cmd_move(127, 0, 0));
        if (c.climbs) {
            // Up 18 and back down onto the top, which stops 1/32 above a top
            // lower than the full step and exactly on one 18 high.
            float top = 24.0f + c.height + (c.height < 18.0f ? 1.0f / 32.0f : 0.0f);
            EXPECT_NEAR(racer.ps.origin[2], top, 1e-4f) << c.height;
            EXPECT_GT(racer.ps.origin[0], 140.0f) << c.height;
            EXPECT_EQ(racer.ps.velocity[0], 320.0f) << c.height;
        } else {
            EXPECT_EQ(racer.ps.origin[2], 24.0f) << c.height;
            EXPECT_NEAR(racer.ps.origin[0], 100.0f - 15.0f - 1.0f / 32.0f, 0.01f) << c.height;
            EXPECT_EQ(racer.ps.velocity[0], 0.0f) << c.height;
        }
        EXPECT_EQ(racer.ps.walking, 1);
    }
}

// A ramp falling toward +x with normal (0.6, 0, 0.8): 0.6 x + 0.8 z = 480,
// from z = 600 at x = 0 down to z = 0 at x = 800.
std::vector<zvk_plane> down_ramp() {
    return {{{0.6f, 0, 0.8f}, 480}, {{0, 0, -1}, 0}, {{-1, 0, 0}, 0}, {{0, 1, 0}, 500}, {{0, -1, 0}, 500}};
}

// Height of the box origin resting on that ramp at x: the corner (-15, y, -24)
// touches the plane, 0.6 (x - 15) + 0.8 (z - 24) = 480.
float on_down_ramp(float x) { return (480.0f - 0.6f * (x - 15.0f)) / 0.8f + 24.0f; }

// On slick ground friction is gone and ground gravity pulls (SLICK style
// unless grip is held; a slick surface elsewhere only with the slick gravity
// rule). Each tick takes 6.4 off vz and keeps the whole speed while laying
// the velocity onto the ramp: s' = |s (0.8, 0, -0.6) - (0, 0, 6.4)| =
// sqrt(s^2 + 7.68 s + 40.96): 6.4, 11.449, 16.123, 20.609, ... 125.98 after
// 30 ticks, having slid 0.008 x (sum of the speeds) = 16.26 along the ramp.
TEST(SlickRamp, SlidesDownOnlyWhenSlick) {
    const struct {
        uint32_t style;
        int32_t surface;
        int slick_gravity;
        uint32_t buttons;
        bool slides;
    } cases[] = {
        {ZVK_STYLE_SLICK, 0, 0, 0, true},
        {ZVK_STYLE_SLICK, 0, 0, ZVK_BUTTON_GRIP, false},
        {ZVK_STYLE_LEGACY, 0, 0, 0, false},
        {ZVK_STYLE_LEGACY, ZVK_SURF_SLICK, 0, 0, false},
        {ZVK_STYLE_LEGACY, ZVK_SURF_SLICK, 1, 0, true},
        {ZVK_STYLE_CPM, ZVK_SURF_SLICK, 1, 0, true},
    };
    for (const auto &c : cases) {
        Racer racer(c.style);
        racer.rules.snap_velocity = 0;
        racer.rules.slick_gravity = c.slick_gravity;
        add_planes(racer.world, down_ramp(), c.surface);
        const float x0 = 200, z0 = on_down_ramp(200) + 0.05f;
        racer.place(x0, 0, z0);
        std::vector<float> speeds;
        for (int t = 0; t < 30; t++) {
            racer.tick(cmd_buttons(c.buttons));
            ASSERT_EQ(racer.ps.walking, 1) << "tick " << t;
            speeds.push_back(zvk_pm_length3(racer.ps.velocity));
        }
        if (!c.slides) {
            EXPECT_EQ(racer.ps.origin[0], x0);
            EXPECT_EQ(racer.ps.origin[2], z0);
            EXPECT_EQ(speeds.back(), 0.0f);
            continue;
        }
        EXPECT_NEAR(speeds[0], 6.4f, 0.01f);
        EXPECT_NEAR(speeds[1], 11.449f, 0.01f);
        EXPECT_NEAR(speeds[3], 20.609f, 0.02f);
        EXPECT_NEAR(speeds[29], 125.98f, 0.1f);
        float dx = racer.ps.origin[0] - x0, dz = racer.ps.origin[2] - z0;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 16.26f, 0.05f);
        EXPECT_NEAR(dz / dx, -0.75f, 0.001f) << "stays on the ramp";
    }
}

// Walking up a ramp (normal (-0.6, 0, 0.8)) at 100 along it: velocity
// (80, 0, 60). A jump replaces vz by 270 (LEGACY) or adds 270 to the upward
// 60 (CPM, SLICK: ramp jump); gravity then takes 6.4: 263.6 -> 264 and
// 323.6 -> 324.
TEST(RampJump, AddsJumpVelocityToAnUpwardSpeed) {
    const struct {
        uint32_t style;
        float vz;
    } cases[] = {{ZVK_STYLE_LEGACY, 264}, {ZVK_STYLE_CPM, 324}, {ZVK_STYLE_SLICK, 324}};
    for (const auto &c : cases) {
        Racer racer(c.style);
        // -0.6 x + 0.8 z = 0: rising from z = 0 at x = 0.
        add_planes(racer.world, {{{-0.6f, 0, 0.8f}, 0}, {{0, 0, -1}, 0}, {{1, 0, 0}, 800}, {{0, 1, 0}, 500},
                                 {{0, -1, 0}, 500}});
        // Corner (15, y, -24) on the plane: -0.6 (x + 15) + 0.8 (z - 24) = 0.
        const float x = 300, z = 0.6f * (x + 15.0f) / 0.8f + 24.0f + 0.05f;
        racer.place(x, 0, z);
        racer.ps.velocity[0] = 80;
        racer.ps.velocity[2] = 60;
        racer.tick(cmd_buttons(ZVK_BUTTON_JUMP));
        EXPECT_EQ(racer.ps.walking, 0) << zvk_style_name(c.style);
        EXPECT_EQ(racer.ps.velocity[0], 80.0f) << zvk_style_name(c.style);
        EXPECT_EQ(racer.ps.velocity[2], c.vz) << zvk_style_name(c.style);
    }
}

// Glance rule (cosine 0.35, restore 1, wall normal z 0.2): a wall met at
// cosine 0.3 gives back all the speed the clip took (300 stays 300); at
// cosine 0.5 the hit is hard and keeps the clipped 300 x sqrt(0.75) = 259.81.
TEST(SlideMove, GlancingWallHitKeepsTheSpeed) {
    const struct {
        float cosine;
        float speed;
    } cases[] = {{0.3f, 300.0f}, {0.5f, 259.81f}};
    for (const auto &c : cases) {
        Racer racer(ZVK_STYLE_LEGACY);
        racer.rules.snap_velocity = 0;
        racer.rules.glance_cos = 0.35f;
        racer.rules.glance_restore = 1.0f;
        racer.rules.wall_normal_z = 0.2f;
        add_box(racer.world, 100, -5000, -5000, 116, 5000, 5000);
        racer.place(100 - 15 - 0.5f, 0, 0);
        racer.ps.velocity[0] = 300 * c.cosine;
        racer.ps.velocity[1] = 300 * std::sqrt(1 - c.cosine * c.cosine);
        racer.tick(cmd_move(0, 0, 0));
        // The over-bounce leaves a small speed away from the wall.
        EXPECT_LT(racer.ps.velocity[0], 0.0f) << c.cosine;
        EXPECT_GT(racer.ps.velocity[0], -0.2f) << c.cosine;
        EXPECT_NEAR(zvk_ps_horizontal_speed(&racer.ps), c.speed, 0.02f) << c.cosine;
    }
}

// Landing at 270 with the landing timer (250 ms above a fall speed of 200)
// starts the timer; while it runs a slide keeps the velocity it began with,
// so running into a wall does not stop the racer's velocity.
TEST(SlideMove, HardLandingTimerKeepsTheVelocity) {
    Racer racer(ZVK_STYLE_LEGACY);
    racer.rules.land_msec = 250;
    racer.rules.land_fall_speed = 200;
    add_floor(racer.world);
    add_box(racer.world, 100, -500, 0, 116, 500, 500);
    racer.place(100 - 15 - 0.5f, 0, 24 + 1);
    racer.ps.velocity[2] = -270;
    racer.tick(cmd_move(0, 0, 0));
    ASSERT_EQ(racer.ps.walking, 1);
    EXPECT_EQ(racer.ps.pm_time, 250);

    racer.ps.velocity[0] = 300;
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(racer.ps.pm_time, 242);
    // Friction first: 300 x (1 - 0.048) = 285.6 -> 286; the wall clip is undone.
    EXPECT_EQ(racer.ps.velocity[0], 286.0f);
    EXPECT_NEAR(racer.ps.origin[0], 100 - 15 - 1.0f / 32.0f, 0.01f);

    // Without the timer the wall takes the speed.
    racer.rules.land_msec = 0;
    racer.ps.pm_time = 0;
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(racer.ps.velocity[0], 0.0f);
}

}  // namespace
