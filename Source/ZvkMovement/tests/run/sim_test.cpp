// The fixed-tick simulation: ticks run and dropped per frame time, the
// drawing fraction, the hooks, teleports, command durations and the
// independence of a run from how its time was cut into frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

extern "C" {
#include "test_support.h"
#include "run/run.h"
}

namespace {

using zvktest::add_box;
using zvktest::TestCourse;

zvk_rules rules_with_msec(int32_t msec)
{
    zvk_rules rules{};
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    rules.command_msec = msec;
    return rules;
}

// A simulation of the default 8 ms ticks in open space, floating at a height
// where nothing is near.
struct Sim {
    zvk_rules rules = rules_with_msec(8);
    zvk_sim sim{};
    Sim()
    {
        const float origin[3] = {0, 0, 1000};
        zvk_sim_init(&sim, &rules, origin);
    }
    int32_t advance_ms(int64_t ms) { return zvk_sim_advance(&sim, nullptr, &rules, ms * 1000); }
    float fraction() const
    {
        float origin[3], f = -1;
        zvk_sim_lerp_origin(&sim, origin, nullptr, &f);
        return f;
    }
};

// ------------------------------------------------------------ frame times

struct FrameCase {
    int64_t ms;
    int32_t ran;
    int32_t dropped;
    int64_t left_us;
    float fraction;
};

TEST(SimAdvance, FrameTimesFromAFreshStart)
{
    // 8 ms ticks: ticks = ms / 8 up to 8 per call, whole ticks beyond 8
    // dropped, the remainder kept; fraction = remainder / 8000.
    const FrameCase cases[] = {
        {0, 0, 0, 0, 0.0f},
        {3, 0, 0, 3000, 0.375f},
        {8, 1, 0, 0, 0.0f},
        {17, 2, 0, 1000, 0.125f},
        {250, 8, 23, 2000, 0.25f},  // 31 whole ticks: 8 run, 23 dropped
        {1000, 8, 117, 0, 0.0f},    // 125 whole ticks: 8 run, 117 dropped
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.ms);
        Sim s;
        EXPECT_EQ(s.advance_ms(c.ms), c.ran);
        EXPECT_EQ(s.sim.tick_count, static_cast<uint64_t>(c.ran));
        EXPECT_EQ(s.sim.dropped_ticks, c.dropped);
        EXPECT_EQ(s.sim.accumulator, c.left_us);
        EXPECT_EQ(s.fraction(), c.fraction);
    }
}

TEST(SimAdvance, FrameTimesInOneSequenceCarryTheirRemainders)
{
    // Accumulator with each frame added -> what runs and what is left:
    // 0; 3000; 11000 -> 1 tick, 3000; 20000 -> 2 ticks, 4000;
    // 254000 -> 8 ticks, 190000 left = 23 dropped + 6000;
    // 1006000 -> 8 ticks, 942000 left = 117 dropped + 6000 (140 in all).
    const FrameCase steps[] = {
        {0, 0, 0, 0, 0.0f},        {3, 0, 0, 3000, 0.375f},  {8, 1, 0, 3000, 0.375f},
        {17, 2, 0, 4000, 0.5f},    {250, 8, 23, 6000, 0.75f}, {1000, 8, 140, 6000, 0.75f},
    };
    Sim s;
    uint64_t ticks = 0;
    for (const FrameCase &c : steps) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(s.advance_ms(c.ms), c.ran);
        ticks += static_cast<uint64_t>(c.ran);
        EXPECT_EQ(s.sim.tick_count, ticks);
        EXPECT_EQ(s.sim.dropped_ticks, c.dropped);
        EXPECT_EQ(s.sim.accumulator, c.left_us);
        EXPECT_EQ(s.fraction(), c.fraction);
    }
}

TEST(SimAdvance, ARemainderRunsItsTickOnceItIsWhole)
{
    Sim s;
    EXPECT_EQ(zvk_sim_advance(&s.sim, nullptr, &s.rules, 20000), 2);
    EXPECT_EQ(s.sim.accumulator, 4000);
    EXPECT_EQ(zvk_sim_advance(&s.sim, nullptr, &s.rules, 4000), 1);
    EXPECT_EQ(s.sim.accumulator, 0);
    // A zero or negative time adds nothing but still runs a whole tick held.
    s.sim.accumulator = 8000;
    EXPECT_EQ(zvk_sim_advance(&s.sim, nullptr, &s.rules, -5000), 1);
    EXPECT_EQ(s.sim.accumulator, 0);
    EXPECT_EQ(zvk_sim_advance(&s.sim, nullptr, &s.rules, 0), 0);
    EXPECT_EQ(s.sim.tick_count, 4u);
}

TEST(SimAdvance, AStallOfAHundredMillisecondsDropsFourTicks)
{
    Sim s;
    EXPECT_EQ(zvk_sim_advance(&s.sim, nullptr, &s.rules, 100000), 8);
    EXPECT_EQ(s.sim.dropped_ticks, 4);
    EXPECT_EQ(s.sim.accumulator, 4000);
}

TEST(SimAdvance, AHugeElapsedTimeSaturatesInsteadOfOverflowing)
{
    Sim s;
    s.sim.accumulator = 7000;
    EXPECT_EQ(zvk_sim_advance(&s.sim, nullptr, &s.rules, INT64_MAX), 8);
    EXPECT_EQ(s.sim.dropped_ticks, INT32_MAX);
    EXPECT_GE(s.sim.accumulator, 0);
    EXPECT_LT(s.sim.accumulator, 8000);
}

TEST(SimAdvance, ARecordNeverInitialisedRunsNothing)
{
    zvk_rules rules = rules_with_msec(8);
    zvk_sim sim{};  // tick length 0
    EXPECT_EQ(zvk_sim_advance(&sim, nullptr, &rules, 50000), 0);
    EXPECT_EQ(sim.tick_count, 0u);
    float origin[3], f = -1;
    zvk_sim_lerp_origin(&sim, origin, nullptr, &f);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(zvk_sim_advance(nullptr, nullptr, &rules, 8000), 0);
    EXPECT_EQ(zvk_sim_advance(&sim, nullptr, nullptr, 8000), 0);
}

// ---------------------------------------------------------- tick length

struct MsecCase {
    int32_t command_msec;
    int64_t tick_length;
    int32_t command_duration;
};

TEST(SimInit, TickLengthAndCommandDurationFollowTheRules)
{
    // Below 1 the tick falls back to 8 ms, and so does the command: a
    // command of 0 ms would leave the racer frozen while the clock ran.
    const MsecCase cases[] = {{8, 8000, 8}, {10, 10000, 10}, {0, 8000, 8}, {-5, 8000, 8}, {1, 1000, 1}};
    for (const MsecCase &c : cases) {
        SCOPED_TRACE(c.command_msec);
        zvk_rules rules = rules_with_msec(c.command_msec);
        zvk_sim sim;
        std::memset(&sim, 0x5a, sizeof sim);
        const float origin[3] = {0, 0, 1000};
        zvk_sim_init(&sim, &rules, origin);
        EXPECT_EQ(sim.tick_length, c.tick_length);
        EXPECT_EQ(sim.pre_tick, nullptr);
        EXPECT_EQ(sim.post_tick, nullptr);
        EXPECT_EQ(sim.accumulator, 0);
        EXPECT_EQ(sim.tick_count, 0u);
        EXPECT_EQ(sim.dropped_ticks, 0);
        EXPECT_EQ(std::memcmp(&sim.current, &sim.previous, sizeof sim.current), 0);
        EXPECT_EQ(sim.current.origin[2], 1000.0f);
        EXPECT_EQ(sim.current.view_height, 26.0f);

        int32_t seen = -1;
        sim.pre_tick = [](void *user, zvk_usercmd *cmd) { *static_cast<int32_t *>(user) = cmd->msec; };
        sim.pre_tick_user = &seen;
        sim.current.velocity[0] = 1000.0f;
        ASSERT_EQ(zvk_sim_advance(&sim, nullptr, &rules, c.tick_length), 1);
        EXPECT_EQ(seen, c.command_duration);
        // The racer moved: the command was not ignored as shorter than 1 ms.
        EXPECT_NEAR(sim.current.origin[0], 1000.0f * (float)c.command_duration * 0.001f, 0.01f);
    }
}

// ---------------------------------------------------------------- moves

TEST(SimInput, MovesAreClampedToTheSignedByteRangeWithoutMinus128)
{
    struct {
        int32_t forward, right, up;
        int8_t f, r, u;
    } cases[] = {
        {200, -200, 0, 127, -127, 0},
        {127, -127, 1, 127, -127, 1},
        {-128, 128, -1, -127, 127, -1},
        {INT32_MIN, INT32_MAX, 64, -127, 127, 64},
    };
    Sim s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forward);
        zvk_sim_set_moves(&s.sim, c.forward, c.right, c.up, 0x15u);
        EXPECT_EQ(s.sim.moves[0], c.f);
        EXPECT_EQ(s.sim.moves[1], c.r);
        EXPECT_EQ(s.sim.moves[2], c.u);
        EXPECT_EQ(s.sim.buttons, 0x15u);
    }
}

// ------------------------------------------------------------- the hooks

struct HookLog {
    std::vector<zvk_usercmd> pre;
    std::vector<zvk_usercmd> post;
    std::vector<uint64_t> ticks;
    std::vector<float> previous_x;
    std::vector<float> current_x;
};

TEST(SimHooks, ThePreTickHookShapesTheCommandThePostTickHookSeesTheTick)
{
    Sim s;
    HookLog log;
    const float angles[3] = {5, 90, 0};
    zvk_sim_set_angles(&s.sim, angles);
    zvk_sim_set_moves(&s.sim, 100, -20, 0, ZVK_BUTTON_GRIP);
    s.sim.current.velocity[0] = 500.0f;
    s.sim.pre_tick_user = &log;
    s.sim.pre_tick = [](void *user, zvk_usercmd *cmd) {
        auto *l = static_cast<HookLog *>(user);
        l->pre.push_back(*cmd);
        cmd->buttons |= ZVK_BUTTON_USE;
    };
    s.sim.post_tick_user = &log;
    s.sim.post_tick = [](void *user, const zvk_usercmd *cmd, zvk_sim *sim, const zvk_player_state *previous,
                         uint64_t tick) {
        auto *l = static_cast<HookLog *>(user);
        l->post.push_back(*cmd);
        l->ticks.push_back(tick);
        l->previous_x.push_back(previous->origin[0]);
        l->current_x.push_back(sim->current.origin[0]);
        EXPECT_EQ(previous, &sim->previous);
        EXPECT_EQ(tick, sim->tick_count);
    };
    ASSERT_EQ(s.advance_ms(24), 3);
    ASSERT_EQ(log.pre.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        const zvk_usercmd &c = log.pre[i];
        EXPECT_EQ(c.msec, 8);
        EXPECT_EQ(c.angles[0], 5.0f);
        EXPECT_EQ(c.angles[1], 90.0f);
        EXPECT_EQ(c.forwardmove, 100);
        EXPECT_EQ(c.rightmove, -20);
        EXPECT_EQ(c.upmove, 0);
        EXPECT_EQ(c.spare, 0);
        EXPECT_EQ(c.buttons, static_cast<uint32_t>(ZVK_BUTTON_GRIP));
        EXPECT_EQ(log.post[i].buttons, static_cast<uint32_t>(ZVK_BUTTON_GRIP | ZVK_BUTTON_USE));
        EXPECT_EQ(log.ticks[i], i + 1);
        EXPECT_LT(log.previous_x[i], log.current_x[i]);
        if (i > 0) {
            EXPECT_EQ(log.previous_x[i], log.current_x[i - 1]);
        }
    }
    // The state carries the angles the command brought.
    EXPECT_EQ(s.sim.current.view_angles[1], 90.0f);
}

// --------------------------------------------------------- interpolation

TEST(SimLerp, TheDrawnPositionLiesBetweenTheLastTwoStates)
{
    Sim s;
    s.sim.current.velocity[0] = 1000.0f;
    ASSERT_EQ(s.advance_ms(12), 1);  // 4,000 us left: half a tick
    float origin[3], view_height = 0, f = -1;
    zvk_sim_lerp_origin(&s.sim, origin, &view_height, &f);
    EXPECT_EQ(f, 0.5f);
    const zvk_player_state &a = s.sim.previous, &b = s.sim.current;
    ASSERT_NE(a.origin[0], b.origin[0]);
    for (int i = 0; i < 3; i++)
        EXPECT_FLOAT_EQ(origin[i], (a.origin[i] + b.origin[i]) * 0.5f);
    EXPECT_EQ(view_height, 26.0f);
    // Null outs are allowed.
    zvk_sim_lerp_origin(&s.sim, origin, nullptr, nullptr);

    // An accumulator larger than a tick (only an edit makes one) draws the
    // current state; a negative one the previous.
    s.sim.accumulator = 20000;
    zvk_sim_lerp_origin(&s.sim, origin, nullptr, &f);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(origin[0], b.origin[0]);
    s.sim.accumulator = -3000;
    zvk_sim_lerp_origin(&s.sim, origin, nullptr, &f);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(origin[0], a.origin[0]);
}

TEST(SimLerp, NoInterpolationAcrossATeleport)
{
    TestCourse world;
    // A teleport trigger ahead of the racer, sending it to (5000, 0, 1000)
    // facing yaw 90.
    int32_t brush = add_box(world, 100, -64, 900, 164, 64, 1100, ZVK_CONTENTS_TRIGGER);
    const float destination[3] = {5000, 0, 1000};
    ASSERT_GE(zvk_course_add_teleport(world, brush, 1, destination, 90.0f), 0);

    zvk_rules rules = rules_with_msec(8);
    zvk_sim sim;
    const float origin[3] = {0, 0, 1000};
    zvk_sim_init(&sim, &rules, origin);
    const float angles[3] = {0, 0, 0};
    zvk_sim_set_angles(&sim, angles);
    sim.current.velocity[0] = 2000.0f;  // 16 units a tick: the box meets x 100 in tick 6

    int teleport_tick = 0;
    for (int tick = 1; tick <= 10 && !teleport_tick; tick++) {
        ASSERT_EQ(zvk_sim_advance(&sim, world, &rules, 8000), 1);
        if (sim.current.pm_flags & ZVK_PMF_TELEPORTED)
            teleport_tick = tick;
    }
    ASSERT_EQ(teleport_tick, 6);
    EXPECT_EQ(sim.current.origin[0], 5000.0f);
    EXPECT_EQ(std::memcmp(&sim.previous, &sim.current, sizeof sim.current), 0);
    // The stored facing becomes the teleport's until the caller turns.
    EXPECT_EQ(sim.angles[1], 90.0f);

    // Mid-tick the fraction still runs, but the drawing sits at the
    // destination rather than sweeping across the course.
    ASSERT_EQ(zvk_sim_advance(&sim, world, &rules, 4000), 0);
    float drawn[3], f = -1;
    zvk_sim_lerp_origin(&sim, drawn, nullptr, &f);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(drawn[0], 5000.0f);
    EXPECT_EQ(drawn[1], 0.0f);

    // The next tick interpolates again, along the new facing.
    ASSERT_EQ(zvk_sim_advance(&sim, world, &rules, 4000), 1);
    EXPECT_EQ(sim.current.view_angles[1], 90.0f);
    EXPECT_EQ(sim.previous.origin[0], 5000.0f);
    EXPECT_GT(sim.current.origin[1], sim.previous.origin[1]);
}

// ---------------------------------------------------------- determinism

// Runs 300 ticks of a scripted input (keyed by tick through the pre-tick
// hook) on a floor, cutting the time into the given frames in turn.
zvk_player_state run_scripted(const zvk_course *course, const std::vector<int64_t> &frames_us)
{
    zvk_rules rules = rules_with_msec(8);
    zvk_sim sim;
    const float origin[3] = {0, 0, 24};
    zvk_sim_init(&sim, &rules, origin);
    sim.pre_tick_user = &sim;
    sim.pre_tick = [](void *user, zvk_usercmd *cmd) {
        const auto *s = static_cast<const zvk_sim *>(user);
        const uint64_t tick = s->tick_count + 1;
        cmd->forwardmove = 127;
        cmd->rightmove = (tick / 40) % 2 ? 127 : -127;
        cmd->upmove = tick % 50 < 10 ? 127 : 0;
        cmd->angles[1] = (float)(tick % 120) * 0.75f;
    };
    size_t i = 0;
    while (sim.tick_count < 300) {
        int64_t us = frames_us[i++ % frames_us.size()];
        // Never past tick 300: the last frame is cut to what is left.
        int64_t left = (int64_t)(300 - sim.tick_count) * sim.tick_length - sim.accumulator;
        zvk_sim_advance(&sim, course, &rules, us < left ? us : left);
    }
    return sim.current;
}

TEST(SimDeterminism, TheSameTicksGiveTheSameStateHoweverTheFramesFell)
{
    TestCourse world;
    add_box(world, -4000, -4000, -16, 4000, 4000, 0);
    zvk_player_state even = run_scripted(world, {8000});
    zvk_player_state mixed = run_scripted(world, {0, 3000, 8000, 17000, 250000, 1000000});
    zvk_player_state odd = run_scripted(world, {6944, 16667, 1});
    EXPECT_GT(even.origin[0], 100.0f);
    EXPECT_EQ(std::memcmp(&even, &mixed, sizeof even), 0);
    EXPECT_EQ(std::memcmp(&even, &odd, sizeof even), 0);
}

}  // namespace
