// Free flight: the wish of a command, one flight step's friction,
// acceleration and tidying, and the flying simulation: its ticks, its held
// input, walls it passes and the rail and hook it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "pmove_support.h"
#include "run/run.h"

namespace {

using zvktest::add_box;
using zvktest::cmd_move;
using zvktest::TestCourse;

zvk_player_state at_rest()
{
    zvk_player_state ps{};
    const float origin[3] = {0, 0, 0};
    zvk_ps_reset(&ps, origin);
    return ps;
}

// ---------------------------------------------------------------- the wish

TEST(FlightWish, SpeedAndDirectionOfACommand)
{
    struct Case {
        const char *name;
        int forward, right, up;
        uint32_t buttons;
        float pitch, yaw, roll;
        float speed;
        float dir[3];
    } cases[] = {
        {"forward", 127, 0, 0, 0, 0, 0, 0, 320, {1, 0, 0}},
        {"forward fast", 127, 0, 0, ZVK_BUTTON_ATTACK, 0, 0, 0, 3200, {1, 0, 0}},
        {"up alone", 0, 0, 127, 0, 0, 0, 0, 0, {0, 0, 0}},
        {"down alone fast", 0, 0, -127, ZVK_BUTTON_ATTACK, 0, 0, 0, 0, {0, 0, 0}},
        // (127, -127, 0): 127 x 320 / (179.605 x 127) x 179.605 = 320.
        {"diagonal", 127, 127, 0, 0, 0, 0, 0, 320, {0.70710677f, -0.70710677f, 0}},
        // (64, 0, 127), length 142.2146: 64 x 320 / (64 x 127) x 142.2146.
        {"forward and up", 64, 0, 127, 0, 0, 0, 0, 358.33607f, {0.45002403f, 0, 0.89301644f}},
        {"back at yaw 90", -127, 0, 0, 0, 0, 90, 0, 320, {0, -1, 0}},
        {"looking up", 127, 0, 0, 0, -90, 0, 0, 320, {0, 0, 1}},
        // The view's roll does not tilt the flight.
        {"right with roll", 0, 127, 0, 0, 0, 0, 90, 320, {0, -1, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_usercmd cmd = cmd_move(c.forward, c.right, c.up);
        cmd.buttons = c.buttons;
        cmd.angles[0] = c.pitch;
        cmd.angles[1] = c.yaw;
        cmd.angles[2] = c.roll;
        float dir[3] = {9, 9, 9};
        EXPECT_NEAR(zvk_freeflight_wish(&cmd, 320.0f, dir), c.speed, 1e-3);
        for (int a = 0; a < 3; a++)
            EXPECT_NEAR(dir[a], c.dir[a], 1e-6) << a;
    }
    float dir[3] = {9, 9, 9};
    EXPECT_EQ(zvk_freeflight_wish(nullptr, 320.0f, dir), 0.0f);
    EXPECT_EQ(dir[0], 0.0f);
    zvk_usercmd cmd = cmd_move(127, 0, 0);
    EXPECT_NEAR(zvk_freeflight_wish(&cmd, 320.0f, nullptr), 320.0f, 1e-3);
}

// ---------------------------------------------------------------- one step

TEST(FreeFlightStep, FrictionAccelerationAndTravel)
{
    struct Case {
        const char *name;
        float v[3];
        int forward, up;
        int32_t msec;
        float v_after[3];
        float moved_x;
    } cases[] = {
        // 50 - max(100, 50) x 9 x 0.008 = 42.8
        {"slow coast", {50, 0, 0}, 0, 0, 8, {42.8f, 0, 0}, 0.3424f},
        {"crawl stops", {0.5f, 0, 0.5f}, 0, 0, 8, {0, 0, 0}, 0},
        // |v| = 1000 loses 72 on every axis alike: x 0.928
        {"fast coast", {600, 0, 800}, 0, 0, 8, {556.8f, 0, 742.4f}, 4.4544f},
        // from rest: min(320, 0.008 x 10 x 320 = 25.6)
        {"start", {0, 0, 0}, 127, 0, 8, {25.6f, 0, 0}, 0.2048f},
        // 320 - 23.04 by friction, then 23.04 back
        {"cruise", {320, 0, 0}, 127, 0, 8, {320, 0, 0}, 2.56f},
        // 400 - 28.8 = 371.2 is above the wish: no acceleration
        {"too fast", {400, 0, 0}, 127, 0, 8, {371.2f, 0, 0}, 2.9696f},
        {"jump alone", {0, 0, 0}, 0, 127, 8, {0, 0, 0}, 0},
        // no 200 ms cap: min(320, 0.3 x 10 x 320) = 320, x 0.3 = 96
        {"long command", {0, 0, 0}, 127, 0, 300, {320, 0, 0}, 96.0f},
        // no time: neither friction nor acceleration nor travel
        {"zero command", {50, 0, 0}, 127, 0, 0, {50, 0, 0}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_player_state ps = at_rest();
        std::memcpy(ps.velocity, c.v, sizeof c.v);
        zvk_usercmd cmd = cmd_move(c.forward, 0, c.up);
        cmd.msec = c.msec;
        zvk_freeflight_step(&ps, &cmd, 320.0f);
        for (int a = 0; a < 3; a++)
            EXPECT_NEAR(ps.velocity[a], c.v_after[a], 1e-3) << a;
        EXPECT_NEAR(ps.origin[0], c.moved_x, 1e-4);
        EXPECT_NEAR(ps.origin[2], c.v_after[2] * (float)c.msec * 0.001f, 1e-4);
    }
}

TEST(FreeFlightStep, LeavesNoRailHookShotsOrEventsBehind)
{
    zvk_player_state ps = at_rest();
    ps.rail = 3;
    ps.gameplay_section.active = 1;
    ps.gameplay_section.hook_state = 2;
    ps.gameplay_section.ground_mover = 5;
    ps.gameplay_section.water = 3;
    ps.launch_marker = 1;
    ps.weapon_section.shot_count = 4;
    ps.event_count = 3;
    ps.pm_flags = ZVK_PMF_TELEPORTED | ZVK_PMF_JUMP_HELD | ZVK_PMF_DUCKED | ZVK_PMF_TIME_KNOCKBACK;
    ps.pm_time = 100;
    ps.countdown = 5;
    ps.view_height = 12;
    zvk_usercmd cmd = cmd_move(0, 0, 0);
    cmd.angles[0] = 10;
    cmd.angles[1] = 20;
    cmd.angles[2] = 30;

    zvk_freeflight_step(&ps, &cmd, 320.0f);
    EXPECT_EQ(ps.rail, -1);
    EXPECT_EQ(ps.gameplay_section.hook_state, 0);
    EXPECT_EQ(ps.gameplay_section.ground_mover, -1);
    EXPECT_EQ(ps.gameplay_section.water, 0);
    EXPECT_EQ(ps.launch_marker, 0);
    EXPECT_EQ(ps.weapon_section.shot_count, 0);
    EXPECT_EQ(ps.event_count, 0);
    EXPECT_EQ(ps.pm_flags, (uint32_t)(ZVK_PMF_DUCKED | ZVK_PMF_TIME_KNOCKBACK));
    EXPECT_EQ(ps.pm_time, 92);
    EXPECT_EQ(ps.countdown, 0);
    EXPECT_EQ(ps.view_height, 26.0f);
    EXPECT_EQ(ps.view_angles[0], 10.0f);
    EXPECT_EQ(ps.view_angles[1], 20.0f);
    EXPECT_EQ(ps.view_angles[2], 30.0f);

    // A held jump stays held; a timer that runs out takes its bits along.
    ps.pm_flags = ZVK_PMF_JUMP_HELD | ZVK_PMF_DUCKED | ZVK_PMF_TIME_KNOCKBACK | ZVK_PMF_KNOCKBACK_GROUND;
    ps.pm_time = 8;
    ps.countdown = 100;
    cmd.buttons = ZVK_BUTTON_JUMP;
    zvk_freeflight_step(&ps, &cmd, 320.0f);
    EXPECT_EQ(ps.pm_flags, (uint32_t)(ZVK_PMF_JUMP_HELD | ZVK_PMF_DUCKED));
    EXPECT_EQ(ps.pm_time, 0);
    EXPECT_EQ(ps.countdown, 92);
}

TEST(FreeFlightStep, InactiveGameplaySectionIsLeftAlone)
{
    zvk_player_state ps = at_rest();
    ps.rail = 1;
    ps.gameplay_section.hook_state = 2;
    ps.gameplay_section.ground_mover = 5;
    ps.gameplay_section.water = 2;
    zvk_usercmd cmd = cmd_move(0, 0, 0);
    zvk_freeflight_step(&ps, &cmd, 320.0f);
    EXPECT_EQ(ps.rail, -1);
    EXPECT_EQ(ps.gameplay_section.hook_state, 2);
    EXPECT_EQ(ps.gameplay_section.ground_mover, 5);
    EXPECT_EQ(ps.gameplay_section.water, 2);
}

// ---------------------------------------------------------------- simulation

struct FlightSim {
    zvk_rules rules{};
    zvk_sim sim{};
    explicit FlightSim(int32_t command_msec = 8)
    {
        zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
        rules.command_msec = command_msec;
        const float origin[3] = {0, 0, 0};
        zvk_sim_init(&sim, &rules, origin);
    }
    int32_t fly_us(int64_t us, float speed = 320.0f) { return zvk_sim_advance_noclip(&sim, &rules, us, speed); }
};

TEST(FreeFlightSim, TicksAndDropsLikeTheRacingSimulation)
{
    FlightSim f;
    // 20,000 us: 2 ticks, 4,000 left; another 4,000 runs the third.
    EXPECT_EQ(f.fly_us(20000), 2);
    EXPECT_EQ(f.sim.accumulator, 4000);
    EXPECT_EQ(f.fly_us(4000), 1);
    EXPECT_EQ(f.sim.accumulator, 0);
    EXPECT_EQ(f.sim.tick_count, 3u);
    // Nothing and less than nothing run nothing.
    EXPECT_EQ(f.fly_us(0), 0);
    EXPECT_EQ(f.fly_us(-50000), 0);
    EXPECT_EQ(f.sim.accumulator, 0);
    // 100,000 us: 8 ticks (64,000), 4 whole ticks dropped, 4,000 kept.
    EXPECT_EQ(f.fly_us(100000), 8);
    EXPECT_EQ(f.sim.dropped_ticks, 4);
    EXPECT_EQ(f.sim.accumulator, 4000);
    EXPECT_EQ(f.sim.tick_count, 11u);

    EXPECT_EQ(zvk_sim_advance_noclip(nullptr, &f.rules, 8000, 320.0f), 0);
    EXPECT_EQ(zvk_sim_advance_noclip(&f.sim, nullptr, 8000, 320.0f), 0);
    EXPECT_EQ(f.sim.accumulator, 4000);
}

void must_not_run(void *, const zvk_usercmd *, zvk_sim *, const zvk_player_state *, uint64_t)
{
    ADD_FAILURE() << "free flight called the post-tick hook";
}

void must_not_run_pre(void *, zvk_usercmd *) { ADD_FAILURE() << "free flight called the pre-tick hook"; }

TEST(FreeFlightSim, CommandsComeFromTheHeldInputWithoutHooks)
{
    FlightSim f(10);
    f.sim.post_tick = must_not_run;
    f.sim.pre_tick = must_not_run_pre;
    const float angles[3] = {0, 90, 0};
    zvk_sim_set_angles(&f.sim, angles);
    zvk_sim_set_moves(&f.sim, 127, 0, 0, ZVK_BUTTON_ATTACK);
    // 10 ms ticks at 3,200 a second: min(3200, 0.01 x 10 x 3200) = 320,
    // moving 3.2 along +y.
    EXPECT_EQ(f.fly_us(10000), 1);
    EXPECT_NEAR(f.sim.current.velocity[1], 320.0f, 1e-3);
    EXPECT_NEAR(f.sim.current.origin[1], 3.2f, 1e-4);
    EXPECT_NEAR(f.sim.current.origin[0], 0.0f, 1e-4);
    EXPECT_EQ(f.sim.current.view_angles[1], 90.0f);
    // The state before the tick is the previous one.
    EXPECT_EQ(f.sim.previous.origin[1], 0.0f);
    EXPECT_EQ(f.fly_us(10000), 1);
    EXPECT_NEAR(f.sim.previous.origin[1], 3.2f, 1e-4);
}

TEST(FreeFlightSim, FliesThroughAWallThatStopsTheRacer)
{
    // A wall across +x from x = 100 to 116, far higher and lower than a
    // second of flight or fall.
    TestCourse world;
    add_box(world, 100, -4000, -4000, 116, 4000, 4000);

    FlightSim racing;
    zvk_sim_set_moves(&racing.sim, 127, 0, 0, 0);
    FlightSim flying;
    zvk_sim_set_moves(&flying.sim, 127, 0, 0, 0);
    for (int frame = 0; frame < 125; frame++) {
        zvk_sim_advance(&racing.sim, world, &racing.rules, 8000);
        flying.fly_us(8000);
    }
    // The racer's box (half width 15) stays in front of the wall; the
    // flight's box is past it.
    EXPECT_LE(racing.sim.current.origin[0], 100.0f - 15.0f + 0.1f);
    EXPECT_GT(flying.sim.current.origin[0], 116.0f + 15.0f);
    EXPECT_EQ(flying.sim.current.origin[2], 0.0f);
}

TEST(FreeFlightSim, RacerRidesNoRailAndHasNoHookOutAfterwards)
{
    FlightSim f;
    f.sim.current.rail = 2;
    f.sim.current.rail_dir = 1;
    f.sim.current.gameplay_section.active = 1;
    f.sim.current.gameplay_section.hook_state = 2;
    ASSERT_EQ(f.fly_us(8000), 1);
    EXPECT_EQ(f.sim.current.rail, -1);
    EXPECT_EQ(f.sim.current.gameplay_section.hook_state, 0);
}

} // namespace
