// A run: the events a tick hands back, worked out by hand for a racer that
// flies at a constant speed through the timing volumes under every style,
// the frame times that make ticks due, and two runs fed the same commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "course_fixture.h"
#include "test_support.h"
#include "zvk.h"

namespace {

using zvktest::entity;
using zvktest::kv;
using zvktest::TestCourse;

// ------------------------------------------------------------ map builders

// A trigger slab across the hall from x0 to x1.
std::string slab(double x0, double x1) { return zvktest::box_brush(x0, -256, -256, x1, 256, 512, "common/trigger"); }

struct RunDeleter {
    void operator()(zvk_run *run) const
    {
        zvk_run_free(run);
        delete run;
    }
};
using RunPtr = std::unique_ptr<zvk_run, RunDeleter>;

// A course read from map text and a run on it from x = 0, z = 100.
struct Course {
    TestCourse world;
    zvk_map map{};
    zvk_rules rules{};
    RunPtr run{new zvk_run};
    char err[256] = {0};

    Course(const std::string &text, uint32_t style, int recording = 0)
    {
        EXPECT_EQ(zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err), 1) << err;
        zvk_rules_defaults(&rules, style);
        zvk_rules_bind_gameplay(&rules, world);
        const float spawn[3] = {0.0f, 0.0f, 100.0f};
        zvk_run_init(run.get(), world, &map, &rules, spawn, nullptr, recording);
    }
    ~Course() { zvk_map_free(&map); }
    Course(const Course &) = delete;
    Course &operator=(const Course &) = delete;
};

// ------------------------------------------------ the events of a flight

struct Event {
    int32_t kind;
    int32_t checkpoint;
    uint64_t tick;
    float time_ms;
    bool operator==(const Event &o) const
    {
        return kind == o.kind && checkpoint == o.checkpoint && tick == o.tick && time_ms == o.time_ms;
    }
};

std::ostream &operator<<(std::ostream &out, const Event &e)
{
    static const char *names[] = {"?", "teleport", "start", "checkpoint", "finish", "reset"};
    return out << names[e.kind >= 1 && e.kind <= 5 ? e.kind : 0] << " " << e.checkpoint << " at " << e.tick << " "
               << e.time_ms << " ms";
}

constexpr int32_t kTeleport = ZVK_RUN_EV_TELEPORT, kStart = ZVK_RUN_EV_START, kCheckpoint = ZVK_RUN_EV_CHECKPOINT,
                  kFinish = ZVK_RUN_EV_FINISH, kReset = ZVK_RUN_EV_RESET;

// Flies the racer along +x at 2000 units/s with no gravity and no keys held:
// 16 units a tick at 8 ms, so after tick k it stands at x = 16k and the 16
// samples of a tick lie one unit apart. Returns every event of the ticks.
std::vector<Event> fly(Course &course, int ticks)
{
    zvk_run &run = *course.run;
    run.rules.gravity = 0.0f;
    run.sim.current.velocity[0] = 2000.0f;
    std::vector<Event> events;
    for (int t = 0; t < ticks; t++) {
        zvk_usercmd cmd{};
        zvk_run_events out;
        const int32_t count = zvk_run_advance(&run, &cmd, &out);
        EXPECT_EQ(count, out.count);
        for (int32_t i = 0; i < out.count; i++) {
            const zvk_run_event &e = out.events[i];
            events.push_back({e.kind, e.checkpoint, e.tick, e.time_ms});
        }
    }
    return events;
}

// The box reaches 15 units either side of the origin. By hand:
//   start x -100..100, left when the box's back passes 100 (origin > 115):
//     tick 8 runs 112 -> 128, first clear sample 116 = 4/16: start 8.25.
//   checkpoint 0 at x 1000..1100, reached at origin >= 985:
//     tick 62 runs 976 -> 992, first touching sample 985 = 9/16:
//     split (62 + 9/16 - 8.25) x 8 = 434.5 ms.
//   checkpoint 1 at x 1500..1600, reached at origin >= 1485:
//     tick 93 runs 1472 -> 1488, first touching sample 1485 = 13/16:
//     split (93 + 13/16 - 8.25) x 8 = 684.5 ms.
//   finish at x 2000..2200, reached at origin >= 1985:
//     tick 125 runs 1984 -> 2000, first touching sample 1985 = 1/16:
//     run (125 + 1/16 - 8.25) x 8 = 934.5 ms.
//   reset at x 1200..1300, entered at origin >= 1185: tick 75 (1184 -> 1200).
//   a teleporter at x 1000..1064 is touched at the end of tick 62 (992);
//     a teleport has no path, so a finish it lands in counts from the end
//     of the tick: (62 + 1 - 8.25) x 8 = 438 ms.
const std::string kWorld = entity("worldspawn", kv("quake_entities", "1"));
const std::string kStartVolume = entity("trigger_start", slab(-100, 100));
const std::string kFinishVolume = entity("trigger_finish", slab(2000, 2200));

std::string teleporter_to(double x)
{
    return entity("trigger_teleport", kv("target", "dest") + slab(1000, 1064)) +
           entity("target_position",
                  kv("targetname", "dest") + kv("origin", zvktest::map_number(x) + " 0 100") + kv("angles", "0 0 0"));
}

struct FlightCase {
    const char *label;
    std::string map;
    std::vector<Event> want;
};

TEST(RunEvents, AFlightThroughTheVolumesGivesItsEventsByHandUnderEveryStyle)
{
    const std::vector<FlightCase> cases = {
        {"start, two checkpoints and a finish",
         kWorld + kStartVolume + entity("trigger_checkpoint", kv("count", "0") + slab(1000, 1100)) +
             entity("trigger_checkpoint", kv("count", "1") + slab(1500, 1600)) + kFinishVolume,
         {{kStart, -1, 8, 0.0f},
          {kCheckpoint, 0, 62, 434.5f},
          {kCheckpoint, 1, 93, 684.5f},
          {kFinish, -1, 125, 934.5f}}},
        {"a reset ends the run before its finish",
         kWorld + kStartVolume + entity("trigger_checkpoint", kv("count", "0") + slab(1000, 1100)) +
             entity("trigger_reset", slab(1200, 1300)) + kFinishVolume,
         {{kStart, -1, 8, 0.0f}, {kCheckpoint, 0, 62, 434.5f}, {kReset, -1, 75, 0.0f}}},
        {"a teleport across the finish does not finish",
         kWorld + kStartVolume + teleporter_to(3000) + kFinishVolume,
         {{kStart, -1, 8, 0.0f}, {kTeleport, -1, 62, 0.0f}}},
        {"a teleport into the finish finishes at the end of its tick",
         kWorld + kStartVolume + teleporter_to(2100) + kFinishVolume,
         {{kStart, -1, 8, 0.0f}, {kTeleport, -1, 62, 0.0f}, {kFinish, -1, 62, 438.0f}}},
    };
    for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
        for (const FlightCase &c : cases) {
            Course course(c.map, style);
            EXPECT_EQ(fly(course, 160), c.want) << c.label << " under " << zvk_style_name(style);
        }
    }
}

TEST(RunEvents, TheFlightItselfIsSixteenUnitsATick)
{
    // What the events above rest on: no style moves a racer without keys or
    // gravity other than straight on.
    for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
        Course course(kWorld + kStartVolume + kFinishVolume, style);
        fly(course, 100);
        EXPECT_EQ(course.run->sim.current.origin[0], 1600.0f) << zvk_style_name(style);
        EXPECT_EQ(course.run->sim.current.origin[2], 100.0f) << zvk_style_name(style);
        EXPECT_EQ(course.run->sim.tick_count, 100u) << zvk_style_name(style);
    }
}

TEST(RunEvents, ARespawnEndsTheRunAndTheNextLeavingStartsAnother)
{
    // Back at x = 0 after tick 80 the racer leaves the start again 8 ticks
    // later (tick 88), and the run counts from there.
    Course course(kWorld + kStartVolume + kFinishVolume, ZVK_STYLE_CPM);
    std::vector<Event> events = fly(course, 80);
    EXPECT_EQ(course.run->timer.state, ZVK_TIMER_RUNNING);
    const float spawn[3] = {0.0f, 0.0f, 100.0f};
    zvk_run_respawn(course.run.get(), spawn, nullptr);
    EXPECT_EQ(course.run->timer.state, ZVK_TIMER_IDLE);
    EXPECT_EQ(course.run->sim.tick_count, 80u);
    const std::vector<Event> after = fly(course, 60);
    events.insert(events.end(), after.begin(), after.end());
    // Finish: tick 80 + 125 is beyond; the second start alone follows.
    EXPECT_EQ(events, (std::vector<Event>{{kStart, -1, 8, 0.0f}, {kStart, -1, 88, 0.0f}}));
}

TEST(RunEvents, RecordingKeepsTheRunFromItsStartToTheTickBeforeItsFinish)
{
    // Start at tick 8, finish at tick 125: ticks 8 to 124 are recorded, 117
    // commands, keyframes at commands 0 and 125 (only the first), and the
    // run time of the finish.
    Course course(kWorld + kStartVolume + kFinishVolume, ZVK_STYLE_CPM, 1);
    fly(course, 140);
    const zvk_replay &replay = course.run->replay;
    EXPECT_EQ(replay.command_count, 117u);
    EXPECT_EQ(replay.keyframe_count, 1u);
    EXPECT_EQ(replay.run_time, 934.5f);
    EXPECT_EQ(replay.start_origin[0], 128.0f); // where the start tick left the racer
    EXPECT_EQ(replay.map_hash, course.map.text_hash);
    EXPECT_EQ(replay.rules_hash, zvk_rules_hash(&course.run->rules));
}

TEST(RunEvents, WithoutARunThereIsNothingToTell)
{
    zvk_run_events out;
    out.count = 5;
    zvk_usercmd cmd{};
    EXPECT_EQ(zvk_run_advance(nullptr, &cmd, &out), 0);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(zvk_timer_update_events(nullptr, nullptr, nullptr, 1, 8.0, &out), 0u);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(zvk_run_ticks_due(nullptr, 8000), 0);
}

// ------------------------------------------------------------ frame times

TEST(RunTicks, FramesMakeWholeTicksDueAndDropThoseBeyondEight)
{
    // 8 ms ticks. Three 3 ms frames: 3, 6, then 9 ms, one tick due and 1 ms
    // kept. A 100 ms frame then holds 101 ms: 12 whole ticks, 8 due, 4
    // dropped, 101 - 96 = 5 ms kept.
    Course course(kWorld + kStartVolume + kFinishVolume, ZVK_STYLE_CPM);
    zvk_run *run = course.run.get();
    EXPECT_EQ(zvk_run_ticks_due(run, 3000), 0);
    EXPECT_EQ(zvk_run_ticks_due(run, 3000), 0);
    EXPECT_EQ(zvk_run_ticks_due(run, 3000), 1);
    EXPECT_EQ(run->sim.accumulator, 1000);
    EXPECT_EQ(zvk_run_ticks_due(run, 100000), 8);
    EXPECT_EQ(run->sim.dropped_ticks, 4);
    EXPECT_EQ(run->sim.accumulator, 5000);
    EXPECT_EQ(run->sim.tick_count, 0u); // due ticks run only when advanced
    EXPECT_EQ(zvk_run_ticks_due(run, -5), 0);
    EXPECT_EQ(run->sim.accumulator, 5000);
}

// ------------------------------------------------------------ determinism

// A hall with a floor: strafe-jumping from the start over a checkpoint to
// the finish.
const std::string kHall = entity("worldspawn", zvktest::box_brush(-512, -512, -16, 4096, 512, 0, "hv_base/floor_grey")) +
                          kStartVolume + entity("trigger_checkpoint", slab(900, 1000)) +
                          entity("trigger_finish", slab(1800, 2000));

zvk_usercmd strafe(uint64_t tick)
{
    zvk_usercmd cmd{};
    const bool right = (tick / 60) % 2 == 0;
    cmd.forwardmove = 127;
    cmd.rightmove = tick < 20 ? 0 : right ? 127 : -127;
    cmd.buttons = tick < 20 ? 0 : ZVK_BUTTON_JUMP;
    const float turn = 0.4f * static_cast<float>(tick % 60);
    cmd.angles[1] = right ? 12.0f - turn : -12.0f + turn;
    return cmd;
}

std::vector<Event> drive(zvk_run &run, int ticks)
{
    std::vector<Event> events;
    for (int t = 0; t < ticks; t++) {
        const zvk_usercmd cmd = strafe(run.sim.tick_count);
        zvk_run_events out;
        zvk_run_advance(&run, &cmd, &out);
        for (int32_t i = 0; i < out.count; i++)
            events.push_back({out.events[i].kind, out.events[i].checkpoint, out.events[i].tick, out.events[i].time_ms});
    }
    return events;
}

TEST(RunDeterminism, TwoRunsFedTheSameCommandsAgreeBitForBit)
{
    for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
        Course a(kHall, style, 1), b(kHall, style, 1);
        const float spawn[3] = {0.0f, 0.0f, 24.0f};
        zvk_run_respawn(a.run.get(), spawn, nullptr);
        zvk_run_respawn(b.run.get(), spawn, nullptr);
        const std::vector<Event> ea = drive(*a.run, 700), eb = drive(*b.run, 700);
        EXPECT_EQ(ea, eb) << zvk_style_name(style);
        ASSERT_FALSE(ea.empty()) << zvk_style_name(style) << ": the run should at least start";
        EXPECT_EQ(ea.front().kind, kStart) << zvk_style_name(style);
        EXPECT_EQ(std::memcmp(&a.run->sim.current, &b.run->sim.current, sizeof a.run->sim.current), 0)
            << zvk_style_name(style);
        EXPECT_EQ(std::memcmp(&a.run->timer, &b.run->timer, sizeof a.run->timer), 0) << zvk_style_name(style);
        const zvk_replay &ra = a.run->replay, &rb = b.run->replay;
        ASSERT_EQ(ra.command_count, rb.command_count) << zvk_style_name(style);
        ASSERT_GT(ra.command_count, 0u) << zvk_style_name(style);
        EXPECT_EQ(std::memcmp(ra.commands, rb.commands, ra.command_count * sizeof *ra.commands), 0);
        ASSERT_EQ(ra.keyframe_count, rb.keyframe_count);
        EXPECT_EQ(std::memcmp(ra.keyframes, rb.keyframes, ra.keyframe_count * sizeof *ra.keyframes), 0);
    }
}

// What callers did before the run existed: the simulation's hooks wired to
// the timer, the gameplay restart and the recorder.
struct Wired {
    zvk_sim sim;
    zvk_timer timer;
    zvk_replay replay{};
    const zvk_course *course;
    const zvk_rules *rules;
    uint32_t map_hash;
    std::vector<uint32_t> bits;
};

void wired_pre_tick(void *user, zvk_usercmd *cmd)
{
    const Wired &w = *static_cast<Wired *>(user);
    const zvk_usercmd c = strafe(w.sim.tick_count);
    std::memcpy(cmd->angles, c.angles, sizeof c.angles);
    cmd->forwardmove = c.forwardmove;
    cmd->rightmove = c.rightmove;
    cmd->upmove = c.upmove;
    cmd->buttons = c.buttons;
}

void wired_post_tick(void *user, const zvk_usercmd *cmd, zvk_sim *sim, const zvk_player_state *previous,
                     uint64_t tick)
{
    Wired &w = *static_cast<Wired *>(user);
    const uint32_t bits = zvk_timer_update(&w.timer, &sim->current, previous->origin, tick);
    w.bits.push_back(bits);
    if (bits & ZVK_TIMER_EV_STARTED) {
        zvk_gp_restart(w.course, &sim->current, w.rules);
        zvk_replay_begin(&w.replay, w.rules, w.map_hash, sim->current.origin);
    }
    if (w.timer.state == ZVK_TIMER_RUNNING)
        zvk_replay_append(&w.replay, cmd, &sim->current);
}

TEST(RunDeterminism, ARunIsTheSimulationWiredByHand)
{
    for (uint32_t style : {ZVK_STYLE_CPM, ZVK_STYLE_FLUX}) {
        Course course(kHall, style, 1);
        const float spawn[3] = {0.0f, 0.0f, 24.0f};
        zvk_run_respawn(course.run.get(), spawn, nullptr);
        auto wired = std::make_unique<Wired>();
        zvk_sim_init(&wired->sim, &course.rules, spawn);
        zvk_timer_clear(&wired->timer);
        zvk_timer_load_map(&wired->timer, course.world, &course.map);
        wired->course = course.world;
        wired->rules = &course.rules;
        wired->map_hash = course.map.text_hash;
        wired->sim.pre_tick = wired_pre_tick;
        wired->sim.pre_tick_user = wired.get();
        wired->sim.post_tick = wired_post_tick;
        wired->sim.post_tick_user = wired.get();

        // Frames of mixed lengths through both.
        const int64_t frames[] = {6944, 8000, 16667, 3000, 11000, 7000, 70000};
        std::vector<uint32_t> bits;
        for (int f = 0; f < 400; f++) {
            zvk_sim_advance(&wired->sim, course.world, &course.rules, frames[f % 7]);
            for (int32_t due = zvk_run_ticks_due(course.run.get(), frames[f % 7]); due > 0; due--) {
                const zvk_usercmd cmd = strafe(course.run->sim.tick_count);
                zvk_run_events out;
                zvk_run_advance(course.run.get(), &cmd, &out);
                bits.push_back(out.timer_bits);
            }
        }
        const zvk_run &run = *course.run;
        EXPECT_EQ(bits, wired->bits) << zvk_style_name(style);
        EXPECT_EQ(std::memcmp(&run.sim.current, &wired->sim.current, sizeof run.sim.current), 0)
            << zvk_style_name(style);
        EXPECT_EQ(run.sim.tick_count, wired->sim.tick_count);
        EXPECT_EQ(run.sim.dropped_ticks, wired->sim.dropped_ticks);
        EXPECT_GT(run.sim.dropped_ticks, 0); // the 70 ms frames drop ticks
        EXPECT_EQ(run.sim.accumulator, wired->sim.accumulator);
        EXPECT_EQ(std::memcmp(&run.timer, &wired->timer, sizeof run.timer), 0) << zvk_style_name(style);
        ASSERT_EQ(run.replay.command_count, wired->replay.command_count);
        ASSERT_GT(run.replay.command_count, 0u);
        EXPECT_EQ(std::memcmp(run.replay.commands, wired->replay.commands,
                              run.replay.command_count * sizeof *run.replay.commands),
                  0);
        zvk_replay_free(&wired->replay);
    }
}

// ------------------------------------------------------------ frames

// A frame through the run calls back in this order each tick.
struct Framed {
    std::vector<std::string> calls;
    std::vector<uint32_t> bits;
    uint64_t untimed_tick = 0;  // after_move leaves this tick untimed
    uint64_t unrestarted_tick = 0;  // after_timer ends this tick
    uint64_t fresh_sim_tick = 0;  // after_tick puts a new simulation in
    bool strafing = false;
};

zvk_run_hooks framed_hooks(Framed &f)
{
    zvk_run_hooks hooks{};
    hooks.user = &f;
    hooks.before_move = [](void *user, zvk_run *run, zvk_usercmd *cmd) {
        Framed &f = *static_cast<Framed *>(user);
        f.calls.push_back("before_move");
        if (!f.strafing)
            return;
        const zvk_usercmd c = strafe(run->sim.tick_count);
        std::memcpy(cmd->angles, c.angles, sizeof c.angles);
        cmd->forwardmove = c.forwardmove;
        cmd->rightmove = c.rightmove;
        cmd->upmove = c.upmove;
        cmd->buttons = c.buttons;
    };
    hooks.after_move = [](void *user, zvk_run *, const zvk_usercmd *, uint64_t tick) -> int {
        Framed &f = *static_cast<Framed *>(user);
        f.calls.push_back("after_move " + std::to_string(tick));
        return tick != f.untimed_tick;
    };
    hooks.after_timer = [](void *user, zvk_run *, const zvk_run_events *events) -> int {
        Framed &f = *static_cast<Framed *>(user);
        f.calls.push_back("after_timer");
        return events->count == 0 || events->events[0].tick != f.unrestarted_tick;
    };
    hooks.after_tick = [](void *user, zvk_run *run, const zvk_usercmd *, const zvk_run_events *events) {
        Framed &f = *static_cast<Framed *>(user);
        f.calls.push_back("after_tick");
        f.bits.push_back(events->timer_bits);
        if (run->sim.tick_count == f.fresh_sim_tick) {
            const float spawn[3] = {0.0f, 0.0f, 100.0f};
            zvk_sim_init(&run->sim, &run->rules, spawn);
        }
    };
    return hooks;
}

TEST(RunFrames, AFrameThroughTheRunIsTheSimulationWiredByHand)
{
    for (uint32_t style : {ZVK_STYLE_CPM, ZVK_STYLE_FLUX}) {
        Course course(kHall, style, 1);
        const float spawn[3] = {0.0f, 0.0f, 24.0f};
        zvk_run_respawn(course.run.get(), spawn, nullptr);
        auto wired = std::make_unique<Wired>();
        zvk_sim_init(&wired->sim, &course.rules, spawn);
        zvk_timer_clear(&wired->timer);
        zvk_timer_load_map(&wired->timer, course.world, &course.map);
        wired->course = course.world;
        wired->rules = &course.rules;
        wired->map_hash = course.map.text_hash;
        wired->sim.pre_tick = wired_pre_tick;
        wired->sim.pre_tick_user = wired.get();
        wired->sim.post_tick = wired_post_tick;
        wired->sim.post_tick_user = wired.get();

        Framed framed;
        framed.strafing = true;
        const zvk_run_hooks hooks = framed_hooks(framed);
        const int64_t frames[] = {6944, 8000, 16667, 3000, 11000, 7000, 70000};
        for (int f = 0; f < 400; f++) {
            const int32_t want = zvk_sim_advance(&wired->sim, course.world, &course.rules, frames[f % 7]);
            EXPECT_EQ(zvk_run_advance_frame(course.run.get(), frames[f % 7], &hooks), want);
        }
        const zvk_run &run = *course.run;
        EXPECT_EQ(framed.bits, wired->bits) << zvk_style_name(style);
        EXPECT_EQ(std::memcmp(&run.sim.current, &wired->sim.current, sizeof run.sim.current), 0)
            << zvk_style_name(style);
        EXPECT_EQ(std::memcmp(&run.sim.previous, &wired->sim.previous, sizeof run.sim.previous), 0);
        EXPECT_EQ(run.sim.tick_count, wired->sim.tick_count);
        EXPECT_EQ(run.sim.dropped_ticks, wired->sim.dropped_ticks);
        EXPECT_GT(run.sim.dropped_ticks, 0);
        EXPECT_EQ(run.sim.accumulator, wired->sim.accumulator);
        EXPECT_EQ(std::memcmp(&run.timer, &wired->timer, sizeof run.timer), 0) << zvk_style_name(style);
        ASSERT_EQ(run.replay.command_count, wired->replay.command_count);
        ASSERT_GT(run.replay.command_count, 0u);
        EXPECT_EQ(std::memcmp(run.replay.commands, wired->replay.commands,
                              run.replay.command_count * sizeof *run.replay.commands),
                  0);
        zvk_replay_free(&wired->replay);
    }
}

// The flight of the events above leaves the start volume in tick 8, the
// first tick of the second 40 ms frame (five ticks).
TEST(RunFrames, HooksCanLeaveATickUntimedEndItOrEndTheFrame)
{
    struct Case {
        const char *label;
        uint64_t untimed, unrestarted, fresh;
        int32_t second_frame_ticks;
        int32_t timer_state;
        uint32_t replay_commands;  // kept from the start's tick to the frame's end
        std::vector<std::string> tick8;
    };
    const std::vector<Case> cases = {
        {"no hook says no", 0, 0, 0, 5, ZVK_TIMER_RUNNING, 5,
         {"before_move", "after_move 8", "after_timer", "after_tick"}},
        {"tick 8 untimed: the timer starts on the next", 8, 0, 0, 5, ZVK_TIMER_RUNNING, 4,
         {"before_move", "after_move 8", "after_tick"}},
        {"the start's tick ended before its recording begins", 0, 8, 0, 5, ZVK_TIMER_RUNNING, 4,
         {"before_move", "after_move 8", "after_timer", "after_tick"}},
        {"a new simulation after tick 9 ends the frame", 0, 0, 9, 2, ZVK_TIMER_RUNNING, 2,
         {"before_move", "after_move 8", "after_timer", "after_tick"}},
    };
    for (const Case &c : cases) {
        Course course(kWorld + kStartVolume + kFinishVolume, ZVK_STYLE_CPM, 1);
        zvk_run &run = *course.run;
        run.rules.gravity = 0.0f;
        run.sim.current.velocity[0] = 2000.0f;
        Framed framed;
        framed.untimed_tick = c.untimed;
        framed.unrestarted_tick = c.unrestarted;
        framed.fresh_sim_tick = c.fresh;
        const zvk_run_hooks hooks = framed_hooks(framed);
        ASSERT_EQ(zvk_run_advance_frame(&run, 56000, &hooks), 7) << c.label;
        EXPECT_EQ(run.timer.state, ZVK_TIMER_IDLE) << c.label;
        framed.calls.clear();
        EXPECT_EQ(zvk_run_advance_frame(&run, 40000, &hooks), c.second_frame_ticks) << c.label;
        EXPECT_EQ(run.timer.state, c.timer_state) << c.label;
        EXPECT_EQ(run.replay.command_count, c.replay_commands) << c.label;
        const std::vector<std::string> first(framed.calls.begin(),
                                             framed.calls.begin() + static_cast<long>(c.tick8.size()));
        EXPECT_EQ(first, c.tick8) << c.label;
        if (c.fresh) {
            EXPECT_EQ(run.sim.tick_count, 0u) << c.label;
            EXPECT_EQ(run.sim.accumulator, 0) << c.label;
        }
    }
}

// Each tick of a frame checked against the racer stepped on its own, as a
// replay is re-run: the whole state before the tick stays behind as the
// previous one, a teleport's landing in its place. Between ticks the caller
// writes into parts a tick seldom touches, which the next previous state
// must carry too.
struct Shadowed {
    zvk_player_state before;
    uint64_t ticks = 0;
    uint64_t teleports = 0;
    bool mismatched = false;
};

void poke_far_fields(zvk_player_state &ps, uint64_t tick)
{
    const int32_t mark = static_cast<int32_t>(tick) + 1;
    switch (tick % 6) {
    case 0:
        ps.weapon_section.state.projectiles[ZVK_MAX_PROJECTILES - 1].life_ms = mark;
        break;
    case 1:
        ps.weapon_section.shots[ZVK_MAX_SHOT_EVENTS - 1].strength = static_cast<float>(mark);
        break;
    case 2:
        ps.gameplay_section.item_ready[ZVK_GP_MAX_ITEMS - 1] = mark;
        break;
    case 3:
        ps.gameplay_section.timer[ZVK_GP_MAX_TIMERS - 1] = mark;
        break;
    case 4:
        ps.gameplay_section.mover_state[ZVK_GP_MAX_MOVERS - 1].to = static_cast<float>(mark);
        break;
    default:
        ps.events[ZVK_MAX_EVENTS - 1].value2 = mark;
        break;
    }
}

zvk_run_hooks shadowed_hooks(Shadowed &s)
{
    zvk_run_hooks hooks{};
    hooks.user = &s;
    hooks.before_move = [](void *user, zvk_run *run, zvk_usercmd *) {
        Shadowed &s = *static_cast<Shadowed *>(user);
        poke_far_fields(run->sim.current, run->sim.tick_count);
        s.before = run->sim.current;
    };
    hooks.after_move = [](void *user, zvk_run *run, const zvk_usercmd *cmd, uint64_t) -> int {
        Shadowed &s = *static_cast<Shadowed *>(user);
        auto moved = std::make_unique<zvk_player_state>(s.before);
        zvk_pmove(run->course, moved.get(), cmd, &run->rules);
        const bool teleported = (moved->pm_flags & ZVK_PMF_TELEPORTED) != 0;
        const zvk_player_state &previous = teleported ? *moved : s.before;
        s.mismatched |= std::memcmp(&run->sim.current, moved.get(), sizeof *moved) != 0 ||
                        std::memcmp(&run->sim.previous, &previous, sizeof previous) != 0;
        s.ticks++;
        s.teleports += teleported;
        return 1;
    };
    return hooks;
}

TEST(RunFrames, EveryTickLeavesTheWholeStateBeforeItAsThePreviousOne)
{
    struct Case {
        const char *label;
        std::string map;
        uint32_t style;
        bool flying;  // no gravity, 2000 units/s along +x, else strafe-jumping
        uint64_t teleports;
    };
    const Case cases[] = {
        {"strafe-jumping the hall", kHall, ZVK_STYLE_CPM, false, 0},
        {"strafe-jumping the hall under FLUX", kHall, ZVK_STYLE_FLUX, false, 0},
        {"flying through a teleporter with gameplay", kWorld + kStartVolume + teleporter_to(3000) + kFinishVolume,
         ZVK_STYLE_CPM, true, 1},
    };
    for (const Case &c : cases) {
        Course course(c.map, c.style, 1);
        zvk_run &run = *course.run;
        if (c.flying) {
            run.rules.gravity = 0.0f;
            run.sim.current.velocity[0] = 2000.0f;
        } else {
            const float spawn[3] = {0.0f, 0.0f, 24.0f};
            zvk_run_respawn(&run, spawn, nullptr);
        }
        auto shadowed = std::make_unique<Shadowed>();
        const zvk_run_hooks hooks = shadowed_hooks(*shadowed);
        const int64_t frames[] = {6944, 8000, 16667, 3000, 11000, 7000, 70000};
        for (int f = 0; f < 200; f++) {
            if (!c.flying) {
                const zvk_usercmd cmd = strafe(run.sim.tick_count);
                zvk_sim_set_moves(&run.sim, cmd.forwardmove, cmd.rightmove, cmd.upmove, cmd.buttons);
                zvk_sim_set_angles(&run.sim, cmd.angles);
            }
            zvk_run_advance_frame(&run, frames[f % 7], &hooks);
        }
        EXPECT_FALSE(shadowed->mismatched) << c.label;
        EXPECT_EQ(shadowed->ticks, run.sim.tick_count) << c.label;
        EXPECT_GT(shadowed->ticks, 300u) << c.label;
        EXPECT_EQ(shadowed->teleports, c.teleports) << c.label;
    }
}

TEST(RunFrames, WithoutHooksAFrameIsTheRunAdvancedTickByTick)
{
    Course framed(kHall, ZVK_STYLE_LEGACY, 1), stepped(kHall, ZVK_STYLE_LEGACY, 1);
    const float spawn[3] = {0.0f, 0.0f, 24.0f};
    zvk_run_respawn(framed.run.get(), spawn, nullptr);
    zvk_run_respawn(stepped.run.get(), spawn, nullptr);
    zvk_sim_set_moves(&framed.run->sim, 127, 0, 0, ZVK_BUTTON_JUMP);
    EXPECT_EQ(zvk_run_advance_frame(nullptr, 8000, nullptr), 0);
    for (int f = 0; f < 100; f++) {
        const int32_t ran = zvk_run_advance_frame(framed.run.get(), 16000, nullptr);
        EXPECT_EQ(ran, zvk_run_ticks_due(stepped.run.get(), 16000));
        for (int32_t t = 0; t < ran; t++) {
            zvk_usercmd cmd{};
            cmd.forwardmove = 127;
            cmd.buttons = ZVK_BUTTON_JUMP;
            zvk_run_advance(stepped.run.get(), &cmd, nullptr);
        }
    }
    EXPECT_EQ(framed.run->sim.tick_count, 200u);
    EXPECT_EQ(std::memcmp(&framed.run->sim.current, &stepped.run->sim.current, sizeof framed.run->sim.current), 0);
    EXPECT_EQ(std::memcmp(&framed.run->timer, &stepped.run->timer, sizeof framed.run->timer), 0);
    EXPECT_EQ(framed.run->replay.command_count, stepped.run->replay.command_count);
}

}  // namespace
