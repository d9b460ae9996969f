// The movers of the FLUX style with the version-5 Force Jump, run on a step
// context filled by hand so that nothing but the mover under test acts: the
// FLUX slide against walls and ramps, the FLUX step climb, and FLUX
// swimming beside the plain water move. One command lasts 8 ms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "pmove_support.h"
#include "test_support.h"

extern "C" {
#include "movement/specialmoves_internal.h"
}

namespace {

using zvktest::add_box;
using zvktest::add_floor;
using zvktest::TestCourse;

constexpr float kHalf = 0.70710677f;

// One racer of the FLUX style with the version-5 Force Jump and the step
// context the movement step would build for its command.
struct FluxStep {
    TestCourse world;
    zvk_rules rules{};
    zvk_player_state ps{};
    zvk_usercmd cmd{};
    zvk_pmove_ctx ctx{};

    FluxStep()
    {
        zvk_rules_defaults(&rules, ZVK_STYLE_FLUX);
        rules.loadout = ZVK_LOADOUT_FJ;
        rules.forcejump_version = 5;
        cmd.msec = 8;
    }
    void place(float x, float y, float z, float vx, float vy, float vz)
    {
        const float p[3] = {x, y, z};
        zvk_ps_reset(&ps, p);
        ps.velocity[0] = vx;
        ps.velocity[1] = vy;
        ps.velocity[2] = vz;
    }
    zvk_pmove_ctx &context()
    {
        std::memset(&ctx, 0, sizeof ctx);
        ctx.world = world;
        ctx.ps = &ps;
        ctx.cmd = &cmd;
        ctx.rules = &rules;
        ctx.frametime = 0.008f;
        ctx.fj_version = ZVK_FJ_VERSION_5;
        ctx.fj_flux = 1;
        zvk_angle_vectors(cmd.angles, ctx.forward, ctx.right, ctx.up);
        zvk_pm_bounds(&ps, ctx.mins, ctx.maxs);
        return ctx;
    }
};

// ------------------------------------------------------------- FLUX slide

TEST(FluxSlide, AHeadOnWallStopsTheRacerDead)
{
    // Over-bounce 1.01 turns 320 into -3.2 off the wall: the slide would
    // turn back, so it stops instead.
    FluxStep s;
    add_box(s.world, 100, -500, -500, 200, 500, 500);
    s.place(84, 0, 0, 320, 0, 0);
    zvk_pm_flux_slide_move(&s.context());
    EXPECT_FLOAT_EQ(s.ps.velocity[0], 0.0f);
    EXPECT_FLOAT_EQ(s.ps.velocity[1], 0.0f);
    EXPECT_FLOAT_EQ(s.ps.velocity[2], 0.0f);
    EXPECT_GT(s.ps.origin[0], 84.5f);
    EXPECT_LE(s.ps.origin[0], 85.0f);
    EXPECT_EQ(s.ctx.flux_walkable_hit, 0);
}

TEST(FluxSlide, AWallAt45DegreesKeepsTheClippedSpeed)
{
    // Normal (-1, 1, 0) / sqrt 2, its face 1 unit ahead of the box's corner:
    // v - n (v.n x 1.01) = (320 - 161.6, 161.6) = (158.4, 161.6).
    FluxStep s;
    const float d = -30.0f * kHalf - 1.0f;
    zvktest::add_planes(s.world, {{{-kHalf, kHalf, 0}, d},
                                  {{1, 0, 0}, 1000},
                                  {{0, -1, 0}, 1000},
                                  {{0, 0, 1}, 500},
                                  {{0, 0, -1}, 500}});
    s.place(0, 0, 0, 320, 0, 0);
    zvk_pm_flux_slide_move(&s.context());
    EXPECT_NEAR(s.ps.velocity[0], 158.4f, 1e-2f);
    EXPECT_NEAR(s.ps.velocity[1], 161.6f, 1e-2f);
    EXPECT_FLOAT_EQ(s.ps.velocity[2], 0.0f);
    EXPECT_GT(s.ps.origin[1], 0.0f);
}

TEST(FluxSlide, ARunningTimerGivesBackTheStartVelocityButBeingStuckDoesNot)
{
    FluxStep wall;
    add_box(wall.world, 100, -500, -500, 200, 500, 500);
    wall.rules.land_msec = 250;
    wall.place(84, 0, 0, 320, 0, 0);
    wall.ps.pm_time = 100;
    zvk_pm_flux_slide_move(&wall.context());
    EXPECT_FLOAT_EQ(wall.ps.velocity[0], 320.0f);
    EXPECT_LE(wall.ps.origin[0], 85.0f);

    // Inside solid: only the vertical speed goes, whatever the timer.
    FluxStep stuck;
    add_box(stuck.world, -100, -100, -100, 100, 100, 100);
    stuck.rules.land_msec = 250;
    stuck.place(0, 0, 0, 320, 0, 50);
    stuck.ps.pm_time = 100;
    zvk_pm_flux_slide_move(&stuck.context());
    EXPECT_FLOAT_EQ(stuck.ps.velocity[0], 320.0f);
    EXPECT_FLOAT_EQ(stuck.ps.velocity[2], 0.0f);
    EXPECT_FLOAT_EQ(stuck.ps.origin[0], 0.0f);
}

TEST(FluxSlide, ARampMarksAWalkablePlaneHit)
{
    // A 45-degree ramp rising along +x (normal z 0.707 >= 0.7), its face
    // 1 unit ahead of the box's lower front edge.
    FluxStep s;
    const float d = -39.0f * kHalf - 1.0f;
    zvktest::add_planes(s.world, {{{-kHalf, 0, kHalf}, d},
                                  {{1, 0, 0}, 1000},
                                  {{0, 1, 0}, 500},
                                  {{0, -1, 0}, 500},
                                  {{0, 0, -1}, 500}});
    s.place(0, 0, 0, 320, 0, 0);
    zvk_pm_flux_slide_move(&s.context());
    EXPECT_EQ(s.ctx.flux_walkable_hit, 1);
    EXPECT_GT(s.ps.velocity[2], 0.0f);
}

// -------------------------------------------------------- FLUX step slide

// A floor at z 0 and a block from x 100 ahead; the racer stands on the floor
// 1 unit short of the block at 320.
struct StepCase {
    const char *what;
    float block_top;
    bool ceiling;
    float end_z;
    float end_vx;
};

TEST(FluxStepSlide, ClimbsAStepUnderTheStepSizeOnly)
{
    const StepCase cases[] = {
        {"a 16-unit step is climbed at full speed", 16, false, 40, 320},
        {"a 24-unit step is too high", 24, false, 24, 0},
        {"no room above to step up", 16, true, 24, 0},
    };
    for (const StepCase &k : cases) {
        SCOPED_TRACE(k.what);
        FluxStep s;
        add_floor(s.world);
        add_box(s.world, 100, -500, 0, 300, 500, k.block_top);
        if (k.ceiling)
            add_box(s.world, -500, -500, 60, 500, 500, 80);
        s.place(84, 0, 24.25f, 320, 0, 0);
        zvk_pm_flux_step_slide_move(&s.context());
        EXPECT_NEAR(s.ps.origin[2], k.end_z, 0.3f);
        EXPECT_NEAR(s.ps.velocity[0], k.end_vx, 1e-3f);
        EXPECT_FLOAT_EQ(s.ps.velocity[2], 0.0f);
        if (k.end_vx > 0) {
            EXPECT_NEAR(s.ps.origin[0], 84 + 320 * 0.008f, 1e-3f);
        } else {
            EXPECT_LE(s.ps.origin[0], 85.0f);
        }
    }
}

TEST(FluxStepSlide, TheVerticalSpeedIsTheUnsteppedOnes)
{
    // Dropping at 100 half a unit above the floor toward the step: the
    // plain slide meets the step's face (320 clips to -3.2) and then the
    // floor (-100 clips to +1), which would turn it back, so it stops dead.
    // The stepped slide flies clear over the step at (320, -100); the
    // result steps up with its 320 but keeps the plain slide's 0 upright.
    FluxStep s;
    add_floor(s.world);
    add_box(s.world, 100, -500, 0, 300, 500, 16);
    s.place(84, 0, 24.5f, 320, 0, -100);
    zvk_pm_flux_step_slide_move(&s.context());
    EXPECT_FLOAT_EQ(s.ps.velocity[2], 0.0f);
    EXPECT_NEAR(s.ps.velocity[0], 320.0f, 1e-3f);
    EXPECT_NEAR(s.ps.origin[2], 40.0f, 0.3f);
}

// ---------------------------------------------------------- FLUX swimming

TEST(FluxSwimming, JumpDoesNotLiftAndTheFasterCapAndBlendApply)
{
    // Head under water (level 3), from rest or from 200 along x.
    // Plain: jump wishes 320 up, capped at 160; 4 x 0.008 x 160 = 5.12.
    // FLUX: jump counts as no key, so the wish is the sink (0, 0, -60); the
    // blend starts on the strafe side: 30 x 70 x 0.008 = 16.8 down.
    // Forward from 200: FLUX friction 0.8 x 3 x 0.008 leaves 196.16; the
    // blend toward the cap of 240 gives 215.075 (a cap of 160 would add
    // nothing). Plain, with a Force Jump move of speed 500: friction leaves
    // 195.2 and the wish of 250 adds 4 x 0.008 x 250 = 8.
    struct Case {
        const char *what;
        bool flux;
        int forward, up;
        float start_vx;
        float fj_move_speed;
        float vx, vz;
    } cases[] = {
        {"plain, jump", false, 0, 127, 0, 0, 0, 5.12f},
        {"FLUX, jump", true, 0, 127, 0, 0, 0, -16.8f},
        {"plain, no keys", false, 0, 0, 0, 0, 0, -1.92f},
        {"FLUX, forward at 200", true, 127, 0, 200, 0, 215.0751f, 0},
        {"plain, forward at 200 in a Force Jump move", false, 127, 0, 200, 500, 203.2f, 0},
        {"plain, forward at 200", false, 127, 0, 200, 0, 195.2f, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        FluxStep s;
        s.place(0, 0, 0, k.start_vx, 0, 0);
        s.cmd.forwardmove = static_cast<int8_t>(k.forward);
        s.cmd.upmove = static_cast<int8_t>(k.up);
        zvk_pmove_ctx &ctx = s.context();
        ctx.gameplay = 1;
        ctx.water_level = 3;
        ctx.fj_flux = k.flux;
        ctx.fj_move = k.fj_move_speed > 0;
        ctx.fj_move_speed = k.fj_move_speed;
        if (k.flux)
            zvk_pm_water_move_flux(&ctx);
        else
            zvk_pm_water_move(&ctx);
        EXPECT_EQ(ctx.guided, 1);
        EXPECT_NEAR(s.ps.velocity[0], k.vx, 1e-3f);
        EXPECT_NEAR(s.ps.velocity[2], k.vz, 1e-3f);
    }
}

}  // namespace
