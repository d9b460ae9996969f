// The run timer: volumes built from a map's entities, the sub-tick times of
// a run worked out by hand, the start, checkpoint, finish and reset rules,
// and the queries on trigger models.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "course_fixture.h"
#include "zvk_test_paths.h"

extern "C" {
#include "test_support.h"
#include "run/run.h"
}

namespace {

using zvktest::TestCourse;

// ------------------------------------------------------------ map builders

using zvktest::entity;
using zvktest::kv;

std::string box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return zvktest::box_brush(x0, y0, z0, x1, y1, z1, "common/trigger");
}

// A slab across the hall from x0 to x1.
std::string slab(double x0, double x1) { return box(x0, -256, 0, x1, 256, 256); }

struct Loaded {
    TestCourse world;
    zvk_map map{};
    zvk_timer timer;
    int ok = 0;
    int32_t added = -1;
    char err[256] = {0};
    explicit Loaded(const std::string &text)
    {
        ok = zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
        zvk_timer_clear(&timer);
        if (ok)
            added = zvk_timer_load_map(&timer, world, &map);
    }
    ~Loaded() { zvk_map_free(&map); }
    Loaded(const Loaded &) = delete;
    Loaded &operator=(const Loaded &) = delete;
};

// ----------------------------------------------------------- a timed run

zvk_timer_volume volume(int32_t kind, int32_t number, float x0, float x1)
{
    zvk_timer_volume v{};
    v.kind = kind;
    v.number = number;
    v.mins[0] = x0;
    v.mins[1] = -500;
    v.mins[2] = -500;
    v.maxs[0] = x1;
    v.maxs[1] = 500;
    v.maxs[2] = 500;
    v.model = -1;
    v.entity = 0;
    return v;
}

// A racer stepped by hand: each step is one tick whose clock is the number
// of steps taken, moving the origin in a straight line.
struct Lap {
    zvk_timer timer;
    zvk_player_state ps{};
    uint64_t clock = 0;

    explicit Lap(std::vector<zvk_timer_volume> volumes, float x = 0.0f)
    {
        zvk_timer_clear(&timer);
        for (const zvk_timer_volume &v : volumes) {
            timer.volumes[timer.volume_count++] = v;
            if (v.kind == ZVK_TIMER_VOLUME_CHECKPOINT && v.number + 1 > timer.checkpoint_total)
                timer.checkpoint_total = v.number + 1;
        }
        const float origin[3] = {x, 0, 0};
        zvk_ps_reset(&ps, origin);
    }
    uint32_t step(float x, float y = 0.0f, bool teleported = false)
    {
        const float old[3] = {ps.origin[0], ps.origin[1], ps.origin[2]};
        ps.origin[0] = x;
        ps.origin[1] = y;
        ps.pm_flags = teleported ? uint32_t{ZVK_PMF_TELEPORTED} : 0u;
        return zvk_timer_update(&timer, &ps, old, ++clock);
    }
    float elapsed() const { return zvk_timer_elapsed(&timer, clock, 8.0); }
    float split(int32_t n) const { return zvk_timer_split(&timer, n, 8.0); }
};

TEST(TimerRun, ARunAtConstantSpeedGetsItsTimesByHand)
{
    // 2000 units/s at 8 ms a tick is 16 units a tick: tick k ends at x = 16k,
    // and the 16 samples of a tick lie one unit apart. The box reaches 15
    // units either side of its origin.
    //
    // Start x -100..100, left when the box's back passes 100 (origin > 115):
    //   tick 8 runs 112 -> 128; the first sample clear of it is 116 = 4/16.
    //   Start = tick 8 + 0.25.
    // Checkpoint 0 at x 1000..1100, reached when the origin is >= 985:
    //   tick 62 runs 976 -> 992; the first sample touching is 985 = 9/16.
    //   Split = (62 + 9/16 - 8 - 4/16) x 8 ms = 54.3125 x 8 = 434.5 ms.
    // Finish at x 2000..2200, reached when the origin is >= 1985:
    //   tick 125 runs 1984 -> 2000; the first sample touching is 1985 = 1/16.
    //   Run = (125 + 1/16 - 8 - 4/16) x 8 ms = 116.8125 x 8 = 934.5 ms.
    // (Continuous: 870 units to the checkpoint and 1870 to the finish at
    // 2000 units/s are 435 and 935 ms; the start sample lies 1/16 late.)
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 100), volume(ZVK_TIMER_VOLUME_CHECKPOINT, 0, 1000, 1100),
             volume(ZVK_TIMER_VOLUME_FINISH, 0, 2000, 2200)});
    std::vector<std::pair<uint64_t, uint32_t>> events;
    float last = 0.0f;
    for (int k = 1; k <= 130; k++) {
        uint32_t bits = run.step(16.0f * (float)k);
        if (bits)
            events.push_back({run.clock, bits});
        // The running time never reads negative nor goes backwards.
        float e = run.elapsed();
        EXPECT_GE(e, 0.0f) << k;
        EXPECT_GE(e, last) << k;
        last = e;
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(uint64_t{8}, uint32_t{ZVK_TIMER_EV_STARTED}));
    EXPECT_EQ(events[1], std::make_pair(uint64_t{62}, uint32_t{ZVK_TIMER_EV_CHECKPOINT}));
    EXPECT_EQ(events[2], std::make_pair(uint64_t{125}, uint32_t{ZVK_TIMER_EV_FINISHED}));
    EXPECT_EQ(run.timer.start_fraction, 0.25f);
    EXPECT_EQ(run.timer.checkpoint_fractions[0], 0.5625f);
    EXPECT_EQ(run.timer.finish_fraction, 0.0625f);
    EXPECT_EQ(run.split(0), 434.5f);
    EXPECT_EQ(run.elapsed(), 934.5f);
    EXPECT_EQ(zvk_timer_elapsed(&run.timer, 1000000, 8.0), 934.5f);  // finished: the clock no longer counts
    EXPECT_EQ(run.timer.state, ZVK_TIMER_FINISHED);
}

TEST(TimerRun, TheRunningTimeStartsAtTheStartAndMeetsTheFinishTime)
{
    // Leaving the start at 4/16 of a tick: at the end of that tick 12/16 of
    // it belong to the run, 6 ms, not the -2 ms of counting from the tick's end.
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 100), volume(ZVK_TIMER_VOLUME_FINISH, 0, 2000, 2200)}, 112);
    run.step(112);
    ASSERT_EQ(run.step(128), uint32_t{ZVK_TIMER_EV_STARTED});
    EXPECT_EQ(run.elapsed(), 6.0f);
    EXPECT_EQ(zvk_timer_elapsed(&run.timer, run.clock - 1, 8.0), 0.0f);  // a clock before the start
    for (int i = 0; i < 10; i++)
        run.step(128.0f + 16.0f * (float)(i + 1));
    // The next tick's clock: 6 ms + 11 ticks of 8 ms.
    const float running = zvk_timer_elapsed(&run.timer, run.clock + 1, 8.0);
    EXPECT_EQ(running, 94.0f);
    // A teleport into the finish in the next tick finishes at fraction 1:
    // exactly what the running clock read for that tick.
    ASSERT_EQ(run.step(2100, 0, true), uint32_t{ZVK_TIMER_EV_FINISHED});
    EXPECT_EQ(run.timer.finish_fraction, 1.0f);
    EXPECT_EQ(run.elapsed(), running);
}

TEST(TimerRun, AFinishInTheStartTickNeverReadsBeforeTheStart)
{
    // Start -100..100 and finish 120..300 lie closer than the 30-wide box:
    // one tick from 100 to 132 (2 units a sample) reaches the finish at
    // 106 = 3/16 before it leaves the start at 116 = 8/16.
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 100), volume(ZVK_TIMER_VOLUME_FINISH, 0, 120, 300)}, 100);
    run.step(100);
    ASSERT_EQ(run.step(132), uint32_t{ZVK_TIMER_EV_STARTED | ZVK_TIMER_EV_FINISHED});
    EXPECT_EQ(run.timer.start_fraction, 0.5f);
    EXPECT_EQ(run.timer.finish_fraction, 0.5f);
    EXPECT_EQ(run.elapsed(), 0.0f);
}

// ----------------------------------------------------------- start rules

TEST(TimerStart, AnOrdinaryStartFiresOnLeavingNotOnEntering)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, 0, 100)}, -200);
    EXPECT_EQ(run.step(-200), 0u);
    EXPECT_EQ(run.step(50), 0u);  // entered
    EXPECT_EQ(run.timer.state, ZVK_TIMER_IDLE);
    EXPECT_EQ(run.step(60), 0u);
    EXPECT_EQ(run.step(200), uint32_t{ZVK_TIMER_EV_STARTED});  // left
    EXPECT_EQ(run.timer.start_tick, run.clock);
    // Touching it again while running changes nothing.
    EXPECT_EQ(run.step(50), 0u);
    EXPECT_EQ(run.step(200), 0u);
    EXPECT_EQ(run.timer.start_tick, 4u);
}

TEST(TimerStart, WithoutStartOnLeavingEnteringStartsAtTheEntrySample)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, 0, 100)}, -200);
    run.timer.start_on_leave = 0;
    run.step(-200);
    // -200 -> 40, 15 units a sample: the box's front (origin + 15) meets 0
    // once the origin is at -15, first sampled at 13/16 (-5).
    EXPECT_EQ(run.step(40), uint32_t{ZVK_TIMER_EV_STARTED});
    EXPECT_EQ(run.timer.start_fraction, 0.8125f);
    EXPECT_EQ(run.step(200), 0u);  // leaving changes nothing now
}

// ------------------------------------------------------ checkpoints, finish

TEST(TimerCheckpoint, AnOrdinaryMapTakesCheckpointsInAnyOrderOnce)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 0), volume(ZVK_TIMER_VOLUME_CHECKPOINT, 1, 200, 250),
             volume(ZVK_TIMER_VOLUME_CHECKPOINT, 0, 400, 450), volume(ZVK_TIMER_VOLUME_FINISH, 0, 600, 650)},
            -50);
    run.step(-50);
    ASSERT_EQ(run.step(100), uint32_t{ZVK_TIMER_EV_STARTED});
    EXPECT_EQ(run.step(225), uint32_t{ZVK_TIMER_EV_CHECKPOINT});  // number 1 first
    EXPECT_EQ(run.step(300), 0u);
    EXPECT_EQ(run.step(225), 0u);  // again: already hit
    EXPECT_EQ(run.step(425), uint32_t{ZVK_TIMER_EV_CHECKPOINT});
    EXPECT_EQ(run.timer.checkpoints_hit, 2);
    EXPECT_EQ(run.step(625), uint32_t{ZVK_TIMER_EV_FINISHED});
    EXPECT_GT(run.split(0), run.split(1));
}

TEST(TimerCheckpoint, AnOrdinaryMapFinishesWithoutItsCheckpoints)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 0), volume(ZVK_TIMER_VOLUME_CHECKPOINT, 0, 400, 450),
             volume(ZVK_TIMER_VOLUME_FINISH, 0, 200, 250)},
            -50);
    run.step(-50);
    run.step(100);
    EXPECT_EQ(run.step(225), uint32_t{ZVK_TIMER_EV_FINISHED});
    EXPECT_EQ(run.split(0), -1.0f);
    // A checkpoint after the finish counts for nothing.
    EXPECT_EQ(run.step(425), 0u);
}

TEST(TimerCheckpoint, AnInOrderMapWantsEveryCheckpointInNumberOrder)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 0), volume(ZVK_TIMER_VOLUME_CHECKPOINT, 1, 200, 250),
             volume(ZVK_TIMER_VOLUME_CHECKPOINT, 0, 400, 450), volume(ZVK_TIMER_VOLUME_FINISH, 0, 600, 650)},
            -200);
    run.timer.in_order = 1;
    run.timer.start_on_leave = 0;
    run.step(-200);
    ASSERT_EQ(run.step(-50), uint32_t{ZVK_TIMER_EV_STARTED});  // touching starts it
    EXPECT_EQ(run.step(625), 0u);                              // finish before any checkpoint
    EXPECT_EQ(run.step(225), 0u);                              // 1 before 0
    EXPECT_EQ(run.step(425), uint32_t{ZVK_TIMER_EV_CHECKPOINT});
    // Still touching counts on an in-order map: 1 is taken when met again,
    // and the finish while it is still touched.
    EXPECT_EQ(run.step(225), uint32_t{ZVK_TIMER_EV_CHECKPOINT});
    EXPECT_EQ(run.step(625), uint32_t{ZVK_TIMER_EV_FINISHED});
    EXPECT_EQ(run.timer.state, ZVK_TIMER_FINISHED);

    // Touching the start while finished resets the run and starts the next.
    const uint64_t clock = run.clock;
    EXPECT_EQ(run.step(-50), uint32_t{ZVK_TIMER_EV_STARTED});
    EXPECT_EQ(run.timer.state, ZVK_TIMER_RUNNING);
    EXPECT_EQ(run.timer.start_tick, clock + 1);
    EXPECT_EQ(run.timer.checkpoints_hit, 0);
    EXPECT_EQ(run.split(0), -1.0f);
}

TEST(TimerCheckpoint, ATeleportInTheTickOfReachingAVolumeGivesFractionOne)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 0), volume(ZVK_TIMER_VOLUME_CHECKPOINT, 0, 400, 450)}, -50);
    run.step(-50);
    run.step(20);
    ASSERT_EQ(run.step(425, 0, true), uint32_t{ZVK_TIMER_EV_CHECKPOINT});
    EXPECT_EQ(run.timer.checkpoint_fractions[0], 1.0f);
}

// -------------------------------------------------------------- resets

TEST(TimerReset, EnteringAResetVolumeEndsTheRunOnce)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 0), volume(ZVK_TIMER_VOLUME_CHECKPOINT, 0, 100, 150),
             volume(ZVK_TIMER_VOLUME_RESET, 0, 300, 350)},
            -50);
    run.step(-50);
    run.step(50);
    run.step(125);
    ASSERT_EQ(run.timer.checkpoints_hit, 1);
    EXPECT_EQ(run.step(325), uint32_t{ZVK_TIMER_EV_RESET});
    EXPECT_EQ(run.timer.state, ZVK_TIMER_IDLE);
    EXPECT_EQ(run.timer.checkpoints_hit, 0);
    EXPECT_EQ(run.timer.checkpoint_hit[0], 0);
    EXPECT_EQ(run.elapsed(), 0.0f);
    EXPECT_EQ(run.split(0), -1.0f);
    // Standing in it does not reset again; entering it while idle does.
    EXPECT_EQ(run.step(330), 0u);
    run.step(500);
    EXPECT_EQ(run.step(325), uint32_t{ZVK_TIMER_EV_RESET});
    // The volumes and the map's settings stay.
    EXPECT_EQ(run.timer.volume_count, 3);
    EXPECT_EQ(run.timer.checkpoint_total, 1);
    EXPECT_EQ(run.timer.start_on_leave, 1);
}

TEST(TimerReset, ADeadRacerResetsTheRun)
{
    Lap run({volume(ZVK_TIMER_VOLUME_START, 0, -100, 0)}, -50);
    run.step(-50);
    run.step(50);
    ASSERT_EQ(run.timer.state, ZVK_TIMER_RUNNING);
    // Dead only counts while the gameplay section is active.
    run.ps.gameplay_section.flags = 1;
    EXPECT_EQ(run.step(60), 0u);
    EXPECT_EQ(run.timer.state, ZVK_TIMER_RUNNING);
    run.ps.gameplay_section.active = 1;
    EXPECT_EQ(run.step(70), uint32_t{ZVK_TIMER_EV_RESET});
    EXPECT_EQ(run.timer.state, ZVK_TIMER_IDLE);
}

TEST(TimerReset, ClearAndResetKeepWhatTheyShould)
{
    zvk_timer timer;
    std::memset(&timer, 0x7f, sizeof timer);
    zvk_timer_clear(&timer);
    EXPECT_EQ(timer.volume_count, 0);
    EXPECT_EQ(timer.state, ZVK_TIMER_IDLE);
    EXPECT_EQ(timer.start_on_leave, 1);
    EXPECT_EQ(timer.course, nullptr);
    EXPECT_EQ(timer.contact[255], 0);
    EXPECT_EQ(zvk_timer_elapsed(&timer, 500, 8.0), 0.0f);
    EXPECT_EQ(zvk_timer_split(&timer, 0, 8.0), -1.0f);
    EXPECT_EQ(zvk_timer_split(&timer, -1, 8.0), -1.0f);
    EXPECT_EQ(zvk_timer_split(&timer, 64, 8.0), -1.0f);
    EXPECT_EQ(zvk_timer_update(nullptr, nullptr, nullptr, 1), 0u);
}

// ------------------------------------------------------------- loading

TEST(TimerLoad, ClassesAreMatchedIgnoringCaseAndGiveTheirKinds)
{
    Loaded l(entity("worldspawn") + entity("Trigger_Start", slab(0, 10)) + entity("DF_TRIGGER_FINISH", slab(20, 30)) +
             entity("df_trigger_checkpoint", slab(40, 50)) + entity("trigger_reset", slab(60, 70)) +
             entity("trigger_hurt", slab(80, 90)) + entity("trigger_multiple", slab(100, 110)) +
             entity("trigger_start"));  // no brush: unusable
    ASSERT_EQ(l.ok, 1) << l.err;
    ASSERT_EQ(l.added, 5);
    const int32_t kinds[] = {1, 2, 3, 4, 4};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(l.timer.volumes[i].kind, kinds[i]) << i;
        EXPECT_EQ(l.timer.volumes[i].entity, i + 1) << i;
        EXPECT_EQ(l.timer.volumes[i].model, -1) << i;
        EXPECT_EQ(l.timer.volumes[i].mins[0], 20.0f * (float)i);
        EXPECT_EQ(l.timer.volumes[i].maxs[0], 20.0f * (float)i + 10.0f);
        EXPECT_EQ(l.timer.volumes[i].maxs[2], 256.0f);
    }
    EXPECT_EQ(l.timer.checkpoint_total, 1);
    // A map without Quake III items keeps no course and imposes no order.
    EXPECT_EQ(l.timer.course, nullptr);
    EXPECT_EQ(l.timer.in_order, 0);
}

TEST(TimerLoad, CheckpointNumbersComeFromCountObjectiveOrTheNextFree)
{
    // unnumbered 0, unnumbered 1, count 7, unnumbered 8, objective 3,
    // count 99 -> next free 4, count -1 -> next free 5.
    Loaded l(entity("worldspawn") + entity("trigger_checkpoint", slab(0, 10)) +
             entity("trigger_checkpoint", slab(0, 10)) + entity("trigger_checkpoint", kv("count", "7") + slab(0, 10)) +
             entity("trigger_checkpoint", slab(0, 10)) +
             entity("trigger_checkpoint", kv("objective", "3") + slab(0, 10)) +
             entity("trigger_checkpoint", kv("count", "99") + slab(0, 10)) +
             entity("trigger_checkpoint", kv("count", "-1") + kv("objective", "2") + slab(0, 10)));
    ASSERT_EQ(l.ok, 1) << l.err;
    ASSERT_EQ(l.added, 7);
    const int32_t numbers[] = {0, 1, 7, 8, 3, 4, 5};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(l.timer.volumes[i].number, numbers[i]) << i;
    EXPECT_EQ(l.timer.checkpoint_total, 9);
}

TEST(TimerLoad, CheckpointsBeyond63AreDropped)
{
    Loaded l(entity("worldspawn") + entity("trigger_checkpoint", kv("count", "63") + slab(0, 10)) +
             entity("trigger_checkpoint", slab(0, 10)) + entity("trigger_checkpoint", kv("count", "5") + slab(0, 10)));
    ASSERT_EQ(l.ok, 1) << l.err;
    ASSERT_EQ(l.added, 2);
    EXPECT_EQ(l.timer.volumes[0].number, 63);
    EXPECT_EQ(l.timer.volumes[1].number, 5);
    EXPECT_EQ(l.timer.checkpoint_total, 64);
}

TEST(TimerLoad, TriggersThatFireTimerEntitiesBecomeVolumes)
{
    Loaded l(entity("worldspawn") +                                                      // 0
             entity("trigger_multiple", kv("target", "GO") + slab(0, 10)) +              // 1 -> start
             entity("target_startTimer", kv("targetname", "go")) +                       // 2
             entity("trigger_multiple", kv("target", "cp") + slab(20, 30)) +             // 3 -> checkpoint 5
             entity("target_checkpoint", kv("targetname", "cp") + kv("count", "5")) +    // 4
             entity("trigger_once", kv("target", "plain") + slab(40, 50)) +              // 5 -> checkpoint 0
             entity("target_checkpoint", kv("targetname", "plain")) +                    // 6
             entity("trigger_multiple", kv("target", "door") + slab(60, 70)) +           // 7: not a timer
             entity("info_null", kv("targetname", "door")) +                             // 8
             entity("trigger_multiple", kv("target", "nowhere") + slab(80, 90)) +        // 9
             entity("trigger_multiple", kv("target", "stop") + slab(100, 110)) +         // 10 -> finish
             entity("target_stopTimer", kv("targetname", "stop")));                      // 11
    ASSERT_EQ(l.ok, 1) << l.err;
    ASSERT_EQ(l.added, 4);
    struct {
        int32_t kind, number, entity;
    } expected[] = {{1, 0, 1}, {3, 5, 3}, {3, 0, 5}, {2, 0, 10}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(l.timer.volumes[i].kind, expected[i].kind) << i;
        EXPECT_EQ(l.timer.volumes[i].number, expected[i].number) << i;
        EXPECT_EQ(l.timer.volumes[i].entity, expected[i].entity) << i;
    }
    EXPECT_EQ(l.timer.checkpoint_total, 6);
}

TEST(TimerLoad, AVolumeSpansAllItsBrushes)
{
    Loaded l(entity("worldspawn") + entity("trigger_finish", box(0, 0, 0, 10, 10, 10) + box(-5, 20, 3, 2, 30, 40)));
    ASSERT_EQ(l.ok, 1) << l.err;
    ASSERT_EQ(l.added, 1);
    const zvk_timer_volume &v = l.timer.volumes[0];
    EXPECT_EQ(v.mins[0], -5.0f);
    EXPECT_EQ(v.mins[1], 0.0f);
    EXPECT_EQ(v.mins[2], 0.0f);
    EXPECT_EQ(v.maxs[0], 10.0f);
    EXPECT_EQ(v.maxs[1], 30.0f);
    EXPECT_EQ(v.maxs[2], 40.0f);
}

TEST(TimerLoad, AtMost256VolumesAreKept)
{
    std::string text = entity("worldspawn");
    for (int i = 0; i < 300; i++)
        text += entity("trigger_reset", slab(i * 20, i * 20 + 10));
    Loaded l(text);
    ASSERT_EQ(l.ok, 1) << l.err;
    EXPECT_EQ(l.added, 256);
    EXPECT_EQ(l.timer.volume_count, 256);
    EXPECT_EQ(l.timer.volumes[255].entity, 256);
}

TEST(TimerLoad, TheBundledCourseHasAStartTwoCheckpointsAndAFinish)
{
    std::FILE *f = std::fopen(ZVK_TEST_DATA "/../../../../Content/Courses/hv_first_steps.map", "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    std::fclose(f);
    Loaded l(text);
    ASSERT_EQ(l.ok, 1) << l.err;
    ASSERT_EQ(l.added, 4);
    const int32_t kinds[] = {ZVK_TIMER_VOLUME_START, ZVK_TIMER_VOLUME_CHECKPOINT, ZVK_TIMER_VOLUME_CHECKPOINT,
                             ZVK_TIMER_VOLUME_FINISH};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(l.timer.volumes[i].kind, kinds[i]) << i;
    EXPECT_EQ(l.timer.volumes[1].number, 0);
    EXPECT_EQ(l.timer.volumes[2].number, 1);
    EXPECT_EQ(l.timer.checkpoint_total, 2);
    // The spawn point stands inside the start volume, so a run starts on leaving it.
    const zvk_map_entity *spawn = zvk_map_find_entity(&l.map, "info_player_start");
    ASSERT_NE(spawn, nullptr);
    zvk_player_state ps;
    zvk_ps_reset(&ps, spawn->origin);
    EXPECT_EQ(zvk_timer_touches_trigger(&l.timer, 0, &ps), 1);
}

// ---------------------------------------------------- trigger-model queries

// A diamond |x| + |y| <= 100 from z -100 to 100, as a trigger model; its
// bounds are the square -100..100.
struct Diamond {
    TestCourse world;
    zvk_timer timer;
    Diamond()
    {
        const float h = 0.70710678f;
        const zvk_plane planes[] = {{{h, h, 0}, 100 * h},  {{-h, h, 0}, 100 * h}, {{h, -h, 0}, 100 * h},
                                    {{-h, -h, 0}, 100 * h}, {{0, 0, 1}, 100},      {{0, 0, -1}, 100}};
        int32_t brush = zvk_world_add_brush(world, planes, 6, ZVK_CONTENTS_TRIGGER, 0);
        int32_t model = zvk_world_add_model(world, brush, 1, -1);
        zvk_timer_clear(&timer);
        zvk_timer_volume v{};
        v.kind = ZVK_TIMER_VOLUME_CHECKPOINT;
        for (int i = 0; i < 3; i++) {
            v.mins[i] = -100;
            v.maxs[i] = 100;
        }
        v.model = model;
        timer.volumes[0] = v;
        timer.volume_count = 1;
        timer.checkpoint_total = 1;
        timer.course = world;
    }
    zvk_player_state at(float x, float y)
    {
        zvk_player_state ps;
        const float origin[3] = {x, y, 0};
        zvk_ps_reset(&ps, origin);
        return ps;
    }
};

TEST(TimerModel, TheModelDecidesTouchesInsideItsBounds)
{
    Diamond d;
    ASSERT_GE(d.timer.volumes[0].model, 0);
    // The box 95..125 overlaps the bounds but its corner (95, 95) lies
    // outside the diamond: 190 > 100.
    zvk_player_state corner = d.at(110, 110);
    EXPECT_EQ(zvk_timer_touches_trigger(&d.timer, 0, &corner), 0);
    zvk_player_state inside = d.at(60, 60);  // corner (45, 45): 90 <= 100
    EXPECT_EQ(zvk_timer_touches_trigger(&d.timer, 0, &inside), 1);
    // Without a timer course the bounds alone decide.
    d.timer.course = nullptr;
    EXPECT_EQ(zvk_timer_touches_trigger(&d.timer, 0, &corner), 1);
}

TEST(TimerModel, TheModelDistanceCountsWhenItIsTheLarger)
{
    Diamond d;
    // Corner case: the box gap is 0, the diamond's is (95 + 95 - 100) / sqrt 2.
    zvk_player_state corner = d.at(110, 110);
    EXPECT_NEAR(zvk_timer_trigger_distance(&d.timer, 0, &corner), 90.0 / std::sqrt(2.0), 1e-3);
    d.timer.course = nullptr;
    EXPECT_EQ(zvk_timer_trigger_distance(&d.timer, 0, &corner), 0.0);
    // Plain box gaps: x 285 - 100 = 185, y 385 - 100 = 285.
    zvk_player_state far = d.at(300, 400);
    EXPECT_NEAR(zvk_timer_trigger_distance(&d.timer, 0, &far), std::sqrt(185.0 * 185.0 + 285.0 * 285.0), 1e-9);
    EXPECT_EQ(zvk_timer_trigger_distance(&d.timer, 1, &far), -1.0);
    EXPECT_EQ(zvk_timer_trigger_distance(&d.timer, -1, &far), -1.0);
    EXPECT_EQ(zvk_timer_touches_trigger(&d.timer, 1, &far), 0);
    EXPECT_EQ(zvk_timer_touches_trigger(&d.timer, 0, nullptr), 0);
}

TEST(TimerModel, TheEntrySampleUsesTheModel)
{
    Diamond d;
    zvk_player_state ps = d.at(110, 110);
    d.timer.state = ZVK_TIMER_RUNNING;
    d.timer.start_tick = 1;
    EXPECT_EQ(zvk_timer_update(&d.timer, &ps, ps.origin, 2), 0u);
    // 110 -> 60 on both axes: the box touches once 2 (p - 15) <= 100, that is
    // p <= 65, at 0.9 of the way: the sample 15/16. The bounds alone would
    // have given 1/16.
    const float old[3] = {110, 110, 0};
    ps.origin[0] = ps.origin[1] = 60;
    EXPECT_EQ(zvk_timer_update(&d.timer, &ps, old, 3), uint32_t{ZVK_TIMER_EV_CHECKPOINT});
    EXPECT_EQ(d.timer.checkpoint_fractions[0], 0.9375f);
}

}  // namespace
