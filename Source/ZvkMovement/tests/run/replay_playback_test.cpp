// Recording runs and playing them back: keyframe placement, the gameplay
// and Force Jump records kept with them, and the cursor's seeks, which must
// give the recorded states from any tick and in any order.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "replay_test_support.h"
#include "test_support.h"
#include "run/run.h"
#include "zvk_test_paths.h"

namespace {

using zvktest::Replay;
using zvktest::ScratchFile;
using zvktest::TestCourse;

// The state as it means something: event and shot slots past their counts
// are left-overs of earlier commands.
zvk_player_state comparable(const zvk_player_state &ps)
{
    // Works on a copy, so the caller's state keeps its slots. With event_count 1, slot 0 stays and
    // every later event slot is zeroed, so two states that differ only there come out equal.
    zvk_player_state c = ps;
    for (int i = c.event_count; i < ZVK_MAX_EVENTS; i++)
        c.events[i] = zvk_event{};
    for (int i = c.weapon_section.shot_count; i < ZVK_MAX_SHOT_EVENTS; i++)
        c.weapon_section.shots[i] = zvk_shot_event{};
    return c;
}

bool same_state(const zvk_player_state &a, const zvk_player_state &b)
{
    // Both sides are cleaned before the byte comparison. The match is then bit for bit: a float
    // that is off by its last bit, or 0.0 against -0.0, counts as a difference.
    const zvk_player_state ca = comparable(a), cb = comparable(b);
    return std::memcmp(&ca, &cb, sizeof ca) == 0;
}

// What a keyframe restores: its fields from the recorded state, the rest as
// a reset at its origin leaves them.
zvk_player_state as_restored(const zvk_player_state &recorded, bool gameplay, bool forcejump)
{
    zvk_player_state ps;
    // The reset has to come first, since run after the copies it would put the recorded fields
    // back to its own values. Whatever is not copied below, such as the shots in weapon_section,
    // is expected to be lost in a keyframe.
    zvk_ps_reset(&ps, recorded.origin);
    std::memcpy(ps.velocity, recorded.velocity, sizeof ps.velocity);
    ps.pm_flags = recorded.pm_flags;
    ps.walking = recorded.walking;
    ps.boost_meter = recorded.boost_meter;
    ps.boost_time = recorded.boost_time;
    ps.rail = recorded.rail;
    ps.rail_dir = recorded.rail_dir;
    ps.ground_time = recorded.ground_time;
    ps.pm_time = recorded.pm_time;
    ps.weapon_section.state = recorded.weapon_section.state;
    // These sections travel beside the keyframes and not in them, so the caller says whether the
    // replay keeps them. Without the flag the section is expected as the reset leaves it.
    if (gameplay)
        ps.gameplay_section = recorded.gameplay_section;
    if (forcejump)
        ps.forcejump = recorded.forcejump;
    return ps;
}

// A strafe-jumping racer's commands: runs, turns, jumps and crouches.
zvk_usercmd run_cmd(int t, const zvk_rules &rules)
{
    // Depends only on t and the rules, so a test can work out any command again and need not store
    // it.
    zvk_usercmd c{};
    c.msec = rules.command_msec;
    // Yaw stays in 0 to 89.75 in quarter steps, which a float holds exactly. For t = 399, 2793 %
    // 360 is 273, giving 68.25.
    c.angles[1] = static_cast<float>((t * 7) % 360) * 0.25f;
    c.forwardmove = 127;
    c.rightmove = static_cast<int8_t>((t / 40) % 2 ? 127 : -127);
    // The jump test comes first and wins at t = 0, where both match. In a 400-tick run the crouch
    // falls on t = 97, 194, 291 and 388, one command each.
    c.upmove = static_cast<int8_t>(t % 50 < 10 ? 127 : t % 97 == 0 ? -127 : 0);
    // The period of 60 differs from upmove's 50, so the two meet at t = 0 to 4 but at t = 60 the
    // button is down with upmove 0.
    c.buttons = t % 60 < 5 ? ZVK_BUTTON_JUMP : 0;
    return c;
}

// A recorded run with every state it went through (states[t] after t
// commands).
struct Recording {
    // The replay and the states must describe the same run, as the checks use a keyframe's tick as
    // an index into states.
    Replay replay;
    std::vector<zvk_player_state> states;

    void record(const zvk_course *course, const zvk_rules &rules, const zvk_player_state &start, int ticks)
    {
        zvk_replay_begin(replay.get(), &rules, 0x600DF00Du, start.origin);
        // The start goes in as states[0], which keeps index and tick equal: 400 commands leave 401
        // states. Using assign also drops the states of an earlier recording.
        states.assign(1, start);
        zvk_player_state ps = start;
        for (int t = 0; t < ticks; t++) {
            const zvk_usercmd c = run_cmd(t, rules);
            zvk_pmove(course, &ps, &c, &rules);
            // Appended after the move, so the replay sees the state the command led to. That is
            // why the first keyframe carries tick 1 and not 0.
            zvk_replay_append(replay.get(), &c, &ps);
            states.push_back(ps);
        }
    }
};

// Walls, a floor and two blocks to jump onto, all axis-aligned.
void build_box_world(zvk_world *w)
{
    // Each call gives the low corner, then the high one. The floor's top lies at z = 0, and the
    // walls start there and rise to 400.
    zvktest::add_box(w, -2000, -2000, -16, 2000, 2000, 0);
    zvktest::add_box(w, 2000, -2000, 0, 2016, 2000, 400);
    zvktest::add_box(w, -2016, -2000, 0, -2000, 2000, 400);
    zvktest::add_box(w, -2000, 2000, 0, 2000, 2016, 400);
    zvktest::add_box(w, -2000, -2016, 0, 2000, -2000, 400);
    zvktest::add_box(w, 200, -300, 0, 500, 300, 40);
    zvktest::add_box(w, 600, -100, 0, 700, 100, 18);
}

// A 400-tick CPM run through the box world, recorded.
struct BoxRun {
    TestCourse world;
    zvk_rules rules{};
    Recording rec;

    explicit BoxRun(uint32_t loadout = 0)
    {
        build_box_world(world);
        zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
        // Set after the defaults, so that they can't overwrite it, and before recording, so that
        // the replay and every move see the same loadout.
        rules.loadout = loadout;
        zvk_player_state start;
        const float spawn[3] = {0, 0, 24};
        zvk_ps_reset(&start, spawn);
        rec.record(world, rules, start, 400);
    }
};

// The two ticks differ where the request is outside the recording: 900 lands on 400, and -5 lands
// on 1, the first keyframe.
struct Seek {
    int32_t tick;      // asked for
    int32_t lands_on;  // where the cursor stands afterwards
    bool restored;     // landed on a keyframe it restored
};

// Seeks in the given order; each state must be the recorded one.
void check_seeks(const Recording &rec, const zvk_course *course, const zvk_rules &rules, const Seek *seeks,
                 std::size_t count, bool gameplay, bool forcejump)
{
    // One cursor serves the whole list, so each seek starts from where the last one ended. The
    // order of the entries is part of the test: 126 is reached by running a command when coming
    // from 125.
    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), &rec.replay.r);
    for (std::size_t i = 0; i < count; i++) {
        const Seek &s = seeks[i];
        SCOPED_TRACE("seek " + std::to_string(i) + " to " + std::to_string(s.tick));
        const zvk_player_state *ps = zvk_replay_cursor_seek(cursor.get(), course, &rules, s.tick);
        // The result points at the cursor's own state, so it holds only until the next seek. A
        // failed ASSERT here leaves this helper, not the test that called it.
        ASSERT_EQ(ps, &cursor->state);
        ASSERT_EQ(cursor->tick, s.lands_on);
        const zvk_player_state &want = rec.states[static_cast<std::size_t>(s.lands_on)];
        // A state just restored has only what the keyframe keeps. One that was reached by running
        // commands must match in full, even when those commands began at a keyframe.
        if (s.restored)
            EXPECT_TRUE(same_state(*ps, as_restored(want, gameplay, forcejump)));
        else
            EXPECT_TRUE(same_state(*ps, want));
    }
}

// Ticks 1, 126, 251 and 376 hold keyframes in a 400-tick run.
const Seek kSeeks[] = {
    {0, 1, true},       // the start is keyframe 0, taken after the first command
    {2, 2, false},      {125, 125, false}, {126, 126, false}, {127, 127, false}, {400, 400, false},
    {399, 399, false},  // back: from keyframe 376, re-running 23 commands
    {900, 400, false},  // past the end: the last command
    {251, 251, true},   // back onto a keyframe: restored, nothing re-run
    {250, 250, false},  // one back: from keyframe 126, 124 commands again
    {1, 1, true},       {0, 1, true},      {377, 377, false}, {376, 376, true}, {-5, 1, true},
};

TEST(ReplayPlayback, KeyframesFollowTheFirstCommandEvery125)
{
    BoxRun run;
    Recording &rec = run.rec;

    // These counts are asserted before the arrays are indexed. The next keyframe after 376 would
    // come at 501, beyond the 400 commands, so there are four.
    ASSERT_EQ(rec.replay->command_count, 400u);
    ASSERT_EQ(rec.replay->keyframe_count, 4u);
    const uint32_t ticks[4] = {1, 126, 251, 376};
    for (uint32_t k = 0; k < 4; k++) {
        const zvk_keyframe &kf = rec.replay->keyframes[k];
        EXPECT_EQ(kf.tick, ticks[k]);
        zvk_player_state restored;
        zvk_replay_restore_keyframe(rec.replay.get(), k, &restored);
        EXPECT_TRUE(same_state(restored, as_restored(rec.states[ticks[k]], false, false))) << "keyframe " << k;
    }
    EXPECT_EQ(rec.replay->commands[399].angles[1], run_cmd(399, run.rules).angles[1]);
    EXPECT_EQ(rec.replay->commands[399].rightmove, run_cmd(399, run.rules).rightmove);
    EXPECT_EQ(rec.replay->gameplay_images, nullptr) << "no gameplay: no images";
    EXPECT_EQ(rec.replay->forcejump_records, nullptr);

    // The run went somewhere and jumped, so the states compared mean something.
    EXPECT_GT(zvk_ps_horizontal_speed(&rec.states[200]), 300.0f);
}

TEST(ReplayPlayback, EveryTickForwardEqualsTheRecording)
{
    BoxRun run;
    Recording &rec = run.rec;

    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), rec.replay.get());
    // The cursor opens on the keyframe at tick 1, so the loop starts at 2 and each seek runs one
    // command. Ticks 126, 251 and 376 must also match in full, which a plain restore would not
    // promise.
    ASSERT_EQ(cursor->tick, 1);
    for (int32_t t = 2; t <= 400; t++) {
        const zvk_player_state *ps = zvk_replay_cursor_seek(cursor.get(), run.world, &run.rules, t);
        ASSERT_TRUE(same_state(*ps, rec.states[static_cast<std::size_t>(t)])) << "tick " << t;
    }
}

TEST(ReplayPlayback, SeeksInAnyOrderEqualTheRecording)
{
    BoxRun run;
    Recording &rec = run.rec;
    check_seeks(rec, run.world, run.rules, kSeeks, std::size(kSeeks), false, false);
}

std::string fixture(const char *name)
{
    // Read as binary so the text arrives unchanged. If the file can't be opened this returns an
    // empty string, and it is left to the caller's assertion to report it.
    std::ifstream in(std::string(ZVK_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ReplayPlayback, GameplayRunPlaysBackFromItsFile)
{
    TestCourse world;
    zvk_map map{};
    char err[256] = "";
    const std::string text = fixture("gp_platforms.map");
    ASSERT_EQ(zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err), 1) << err;
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_LEGACY);
    // Needs the loaded course, and must precede both the gameplay reset and the recording, which
    // use the bound rules.
    zvk_rules_bind_gameplay(&rules, world);
    zvk_player_state start;
    const float spawn[3] = {0, 0, 24};
    zvk_ps_reset(&start, spawn);
    zvk_gp_reset_map(world, &start, &rules, 0, 1);
    Recording rec;
    rec.record(world, rules, start, 400);
    zvk_map_free(&map);

    ASSERT_EQ(rec.replay->gameplay_image_count, 4u);
    for (uint32_t k = 0; k < 4; k++) {
        const zvk_player_state &at = rec.states[rec.replay->keyframes[k].tick];
        EXPECT_EQ(std::memcmp(&rec.replay->gameplay_images[k], &at.gameplay_section, sizeof at.gameplay_section), 0);
    }
    // Without this check, the comparison above would pass just as well on images of an inactive
    // gameplay section.
    ASSERT_EQ(rec.replay->gameplay_images[3].active, 1);
    ASSERT_GT(rec.replay->gameplay_images[3].mover_count, 0) << "the movers' phases travel in the images";

    ScratchFile file("gameplay.zvkr");
    rec.replay->run_time = 3200.0f;
    ASSERT_EQ(zvk_replay_write(rec.replay.get(), file.path.c_str(), err, sizeof err), 1) << err;
    Recording back;
    // The file gives back only the replay. The expected states are carried over from the live run,
    // so the seeks below test what was written and read.
    back.states = rec.states;
    ASSERT_EQ(zvk_replay_read(back.replay.get(), file.path.c_str(), err, sizeof err), 1) << err;
    EXPECT_EQ(back.replay->run_time, 3200.0f);
    EXPECT_EQ(back.replay->map_hash, 0x600DF00Du);
    EXPECT_EQ(back.replay->rules_hash, zvk_rules_hash(&rules));
    check_seeks(back, world, rules, kSeeks, std::size(kSeeks), true, false);
}

TEST(ReplayPlayback, ForceJumpRunPlaysBackFromItsFile)
{
    BoxRun run(ZVK_LOADOUT_FJ);
    Recording &rec = run.rec;

    ASSERT_EQ(rec.replay->forcejump_count, 4u);
    ASSERT_EQ(rec.replay->gameplay_image_count, 4u) << "a Force Jump replay keeps an image per keyframe";
    // The record at index k belongs to keyframe k, so both are checked against the state at that
    // keyframe's tick.
    for (uint32_t k = 0; k < 4; k++) {
        const zvk_player_state &at = rec.states[rec.replay->keyframes[k].tick];
        EXPECT_EQ(std::memcmp(&rec.replay->forcejump_records[k], &at.forcejump, sizeof at.forcejump), 0);
    }

    ScratchFile file("forcejump.zvkr");
    char err[256] = "";
    ASSERT_EQ(zvk_replay_write(rec.replay.get(), file.path.c_str(), err, sizeof err), 1) << err;
    Recording back;
    back.states = rec.states;
    ASSERT_EQ(zvk_replay_read(back.replay.get(), file.path.c_str(), err, sizeof err), 1) << err;
    check_seeks(back, run.world, run.rules, kSeeks, std::size(kSeeks), true, true);
}

TEST(ReplayPlayback, ImagesBeginWhenTheGameplayDoes)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    Replay replay;
    zvk_replay_begin(replay.get(), &rules, 0, nullptr);
    zvk_usercmd cmd{};
    zvk_player_state ps;
    const float origin[3] = {0, 0, 0};
    zvk_ps_reset(&ps, origin);
    // Only the first of these 125 appends makes a keyframe; the next one is due at command 126.
    for (int i = 0; i < 125; i++)
        zvk_replay_append(replay.get(), &cmd, &ps);
    EXPECT_EQ(replay->gameplay_image_count, 0u);
    ps.gameplay_section.active = 1;
    ps.gameplay_section.clock = 1000;
    zvk_replay_append(replay.get(), &cmd, &ps); // keyframe 1
    ps.gameplay_section.clock = 1008;          // between keyframes: not kept
    zvk_replay_append(replay.get(), &cmd, &ps);
    // Two images, although gameplay was active for only the second keyframe: the earlier slot is
    // filled with zeros so that image k still belongs to keyframe k.
    ASSERT_EQ(replay->gameplay_image_count, 2u);
    EXPECT_TRUE(zvktest::all_zero(&replay->gameplay_images[0], sizeof replay->gameplay_images[0]));
    EXPECT_EQ(replay->gameplay_images[1].clock, 1000);

    zvk_player_state restored;
    zvk_replay_restore_keyframe(replay.get(), 0, &restored);
    EXPECT_EQ(restored.gameplay_section.active, 0);
    zvk_replay_restore_keyframe(replay.get(), 1, &restored);
    EXPECT_EQ(restored.gameplay_section.clock, 1000);
}

TEST(ReplayPlayback, ReplayWithoutAnEarlyKeyframeStartsAtTheOrigin)
{
    // Two commands in open space and one keyframe taken late, at tick 2.
    zvktest::Bytes file;
    file.tag("ZVKR").u32(6).u32(0).u32(0).u32(3).u32(1).f32(24.0f).u32(0);
    file.f32x3(5, 6, 700);
    for (int i = 0; i < 3; i++)
        file.f32x3(0, 0, 0).u8(127).u8(0).u8(0).u8(0).u32(0);
    // The keyframe's position (1, 1, 1) is far from the start at (5, 6, 700), so the origins below
    // tell which of the two a seek began from.
    file.u32(2).f32x3(1, 1, 1).f32x3(0, 0, 0).u32(0).i32(0).f32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    file.zeros(2144);
    ScratchFile scratch("late.zvkr");
    scratch.write(file);
    Replay replay;
    char err[256] = "";
    ASSERT_EQ(zvk_replay_read(replay.get(), scratch.path.c_str(), err, sizeof err), 1) << err;

    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), replay.get());
    EXPECT_EQ(cursor->tick, 0);
    zvk_player_state reset;
    const float origin[3] = {5, 6, 700};
    zvk_ps_reset(&reset, origin);
    // Compared without clearing the unused slots, so here even those must be as the reset leaves
    // them.
    EXPECT_EQ(std::memcmp(&cursor->state, &reset, sizeof reset), 0);

    // Forward from the start re-runs the commands and passes the keyframe by.
    zvk_player_state falling = reset;
    zvk_usercmd cmd{};
    cmd.msec = rules.command_msec;
    cmd.forwardmove = 127;
    for (int i = 0; i < 3; i++)
        zvk_pmove(nullptr, &falling, &cmd, &rules);
    // If the keyframe were restored on the way through tick 2, the racer would go on from (1, 1,
    // 1) and miss the state that fell from z = 700.
    EXPECT_TRUE(same_state(*zvk_replay_cursor_seek(cursor.get(), nullptr, &rules, 3), falling));
    // Back to tick 2: the keyframe is restored, wherever it says the racer was.
    EXPECT_EQ(zvk_replay_cursor_seek(cursor.get(), nullptr, &rules, 2)->origin[0], 1.0f);
    EXPECT_EQ(cursor->tick, 2);
    // Back to tick 1: no keyframe that early, so from the start again.
    EXPECT_EQ(zvk_replay_cursor_seek(cursor.get(), nullptr, &rules, 1)->origin[1], 6.0f);
    // The y of 6 is that of the start; the keyframe would have given 1.
    EXPECT_EQ(cursor->tick, 1);
}

TEST(ReplayPlayback, CursorWithoutReplayOrKeyframes)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), nullptr);
    EXPECT_TRUE(zvktest::all_zero(cursor.get(), sizeof *cursor));
    // With no replay to play, a seek still returns the cursor's state and leaves the tick at 0.
    // Only a null cursor gives null.
    EXPECT_EQ(zvk_replay_cursor_seek(cursor.get(), nullptr, &rules, 50), &cursor->state);
    EXPECT_EQ(cursor->tick, 0);
    EXPECT_EQ(zvk_replay_cursor_seek(nullptr, nullptr, &rules, 5), nullptr);

    Replay empty;
    const float origin[3] = {1, 2, 3};
    zvk_replay_begin(empty.get(), &rules, 9u, origin);
    // Reuses the cursor from above, so beginning again must replace its earlier state. With no
    // keyframes it starts at the replay's origin, at tick 0.
    zvk_replay_cursor_begin(cursor.get(), empty.get());
    EXPECT_EQ(cursor->tick, 0);
    EXPECT_EQ(cursor->state.origin[2], 3.0f);
    EXPECT_EQ(cursor->state.ground_time, 1000000);
    EXPECT_EQ(zvk_replay_cursor_seek(cursor.get(), nullptr, &rules, 10)->origin[2], 3.0f) << "no commands to run";
    EXPECT_EQ(cursor->tick, 0);
}

} // namespace
