// Replay checking: runs recorded by the simulation pass the check,
// re-run to the recorded keyframes and splits, and a changed command or a
// tampered keyframe is refused with its sentence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "replay_test_support.h"
#include "replaycheck_support.h"

namespace {

using namespace xdftest;

// Races a scripted racer over several maps with a Recorder and puts the resulting recording
// through three functions. zvk_replay_check looks at the stored states alone and answers with a
// sentence, zvk_replay_verify re-runs the commands and compares them with the keyframes, and
// zvk_replay_resimulate re-runs them through a timer to give back the splits. A race has to
// succeed before a test uses the Recorder's replay, timer or splits. The tampering tests then edit
// that recording in place and look for the verdict each edit brings.
struct Board {
    const char *what;
    uint32_t style;
    uint32_t loadout;
};

// The order matters: the test on the defrag and Xonotic maps picks boards[1] and boards[4] by
// position, CPM without and with Force Jump. Add new boards at the end.
const Board boards[] = {
    {"LEGACY", ZVK_STYLE_LEGACY, 0},
    {"CPM", ZVK_STYLE_CPM, 0},
    {"FLUX", ZVK_STYLE_FLUX, 0},
    {"SLICK", ZVK_STYLE_SLICK, 0},
    {"CPM with Force Jump", ZVK_STYLE_CPM, ZVK_LOADOUT_FJ},
    {"FLUX with Force Jump", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ},
    {"CPM with the rocket launcher", ZVK_STYLE_CPM, ZVK_LOADOUT_RL},
};

// Runs along +x, jumping now and then so that Force Jump has work to do.
zvk_usercmd hall_script(uint64_t tick)
{
    // Jump is held for the first 10 ticks of every 90: tick 95 gives 95 % 90 = 5 and jumps, tick
    // 100 gives 10 and does not.
    return forward_cmd(tick, 0.0f, tick % 90 < 10 ? (uint32_t)ZVK_BUTTON_JUMP : 0u);
}

// An ASSERT that fails here returns from this helper only, so a caller's loop still goes on to its
// next board.
void expect_recorded_run_passes(const std::string &course, const Board &b)
{
    SCOPED_TRACE(b.what);
    Recorder r(course, b.style, b.loadout);
    ASSERT_EQ(r.course.ok, 1) << r.course.err;
    ASSERT_TRUE(r.race(hall_script, 2000));
    // A second keyframe is needed, or no state after the run's first tick would be compared.
    ASSERT_GT(r.replay.keyframe_count, 1u);

    char err[256] = "untouched";
    EXPECT_EQ(zvk_replay_check(&r.replay, r.course.world, &r.course.rules, err, sizeof err), 1) << err;

    zvk_replay_verification v;
    zvk_replay_verify(&r.replay, r.course.world, &r.course.rules, r.map_hash, &v);
    EXPECT_EQ(v.ok, 1);
    EXPECT_EQ(v.rules_match, 1);
    EXPECT_EQ(v.map_match, 1);
    EXPECT_EQ(v.first_failing_tick, -1);
    // Exactly zero, with no tolerance: the re-run must land on the recorded numbers themselves.
    EXPECT_EQ(v.largest_error, 0.0f);

    // Played back to its last command, the replay stands where the run did.
    auto cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor_begin(cursor.get(), &r.replay);
    const zvk_player_state *end =
        zvk_replay_cursor_seek(cursor.get(), r.course.world, &r.course.rules, (int32_t)r.replay.command_count);
    // memcmp compares bits, so even 0.0 against -0.0 would fail. The state is compared part by
    // part, and of the weapon section only its state, not its shot events.
    EXPECT_EQ(std::memcmp(end->origin, r.last.origin, sizeof end->origin), 0);
    EXPECT_EQ(std::memcmp(end->velocity, r.last.velocity, sizeof end->velocity), 0);
    EXPECT_EQ(std::memcmp(&end->gameplay_section, &r.last.gameplay_section, sizeof end->gameplay_section), 0);
    EXPECT_EQ(std::memcmp(&end->weapon_section.state, &r.last.weapon_section.state, sizeof end->weapon_section.state),
              0);
    EXPECT_EQ(std::memcmp(&end->forcejump, &r.last.forcejump, sizeof end->forcejump), 0);

    // Re-run from its start through the timer as it stood then, with the
    // command that finished it, the run takes the time it took live.
    zvk_timer *again = r.timer_at_start.get();
    // The seek above left the cursor at the last command, so it has to begin again.
    zvk_replay_cursor_begin(cursor.get(), &r.replay);
    // Command 0 belongs to the start tick, which the timer has already seen, so the loop begins at
    // 1. With a start at tick 8 and 117 commands, i runs from 1 to 116 and the timer sees ticks 9
    // to 124.
    for (uint32_t i = 1; i < r.replay.command_count; i++) {
        // Copied before the seek moves cursor->state: the timer needs both ends of the tick's path
        // to place a crossing within it.
        float before[3] = {cursor->state.origin[0], cursor->state.origin[1], cursor->state.origin[2]};
        const zvk_player_state *ps = zvk_replay_cursor_seek(cursor.get(), r.course.world, &r.course.rules, (int32_t)i + 1);
        ASSERT_EQ(zvk_timer_update(again, ps, before, r.start_tick + i) & ZVK_TIMER_EV_FINISHED, 0u);
    }
    float before[3] = {cursor->state.origin[0], cursor->state.origin[1], cursor->state.origin[2]};
    // The finishing command is not among the recorded ones, so no seek can reach it and it is
    // applied to the cursor's state directly.
    zvk_pmove(r.course.world, &cursor->state, &r.finish_cmd, &r.course.rules);
    ASSERT_NE(zvk_timer_update(again, &cursor->state, before, r.finish_tick) & ZVK_TIMER_EV_FINISHED, 0u);
    EXPECT_EQ(zvk_timer_elapsed(again, r.finish_tick, 8.0), r.finish_time);

    // Re-run through the timer, the run gives back the splits the live timer
    // took.
    float splits[ZVK_TIMER_MAX_CHECKPOINTS];
    ASSERT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &r.course.rules, splits), 1);
    // Without a split taken live, the loop below could pass on unset entries alone.
    ASSERT_GT(r.splits[0], 0.0f);
    for (int k = 0; k < ZVK_TIMER_MAX_CHECKPOINTS; k++)
        EXPECT_NEAR(splits[k], r.splits[k], 1e-3f) << "checkpoint " << k;
}

TEST(ReplayCheck, RecordedRunsOnAGameplayCoursePass)
{
    const std::string course = fixture("xdf_gameplay_course.map");
    for (const Board &b : boards)
        expect_recorded_run_passes(course, b);
}

TEST(ReplayCheck, RecordedRunsOnDefragAndXonoticCoursesPass)
{
    for (const char *name : {"xdf_defrag_race.map", "xdf_xonotic_race.map"}) {
        SCOPED_TRACE(name);
        const std::string course = fixture(name);
        expect_recorded_run_passes(course, boards[1]);
        expect_recorded_run_passes(course, boards[4]);
    }
}


// ------------------------------------------------------------ without gameplay

// A floor with a start and a finish and no gameplay at all.
std::string plain_course()
{
    // The racer spawns inside the start and runs along +x. Its box reaches 15 units either side,
    // so it leaves the start past x = 79 and touches the finish from x = 685. There is no
    // checkpoint, so this course yields no splits to compare.
    return worldspawn({}) + entity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
           entity({{"classname", "trigger_start"}}, brush(-64, -128, 0, 64, 128, 128)) +
           entity({{"classname", "trigger_finish"}}, brush(700, -128, 0, 764, 128, 128));
}

// Folds verdict and reason into one string. A refusal that wrote no sentence would give an empty
// string, which matches neither "accepted" nor an expected sentence.
std::string check_of(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules)
{
    char err[256] = "";
    if (zvk_replay_check(replay, course, rules, err, sizeof err))
        return "accepted";
    return err;
}

// Force Jump keeps an image per keyframe even where the map has no
// gameplay; those images are empty and the run is a plain one.
TEST(ReplayCheck, AForceJumpRunOnAMapWithoutGameplayPasses)
{
    Recorder r(plain_course(), ZVK_STYLE_CPM, ZVK_LOADOUT_FJ);
    ASSERT_EQ(r.course.ok, 1) << r.course.err;
    ASSERT_EQ(r.course.gp(), nullptr);
    ASSERT_TRUE(r.race(hall_script, 2000));
    ASSERT_EQ(r.replay.gameplay_image_count, r.replay.keyframe_count);
    EXPECT_EQ(check_of(&r.replay, r.course.world, &r.course.rules), "accepted");

    // The empty images must also survive being written to a file and read back.
    zvktest::ScratchFile file("check_fj.zvkr");
    char err[256] = "";
    ASSERT_EQ(zvk_replay_write(&r.replay, file.path.c_str(), err, sizeof err), 1) << err;
    zvktest::Replay back;
    ASSERT_EQ(zvk_replay_read(back.get(), file.path.c_str(), err, sizeof err), 1) << err;
    EXPECT_EQ(check_of(back.get(), r.course.world, &r.course.rules), "accepted");
    zvk_replay_verification v;
    zvk_replay_verify(back.get(), r.course.world, &r.course.rules, r.map_hash, &v);
    EXPECT_EQ(v.ok, 1);

    // A live image there is another map's state.
    r.replay.gameplay_images[1].active = 1;
    // The number of images is the same as in the accepted run; the one active image alone changes
    // the verdict.
    EXPECT_EQ(check_of(&r.replay, r.course.world, &r.course.rules), "a gameplay replay for a map without gameplay");
}

TEST(ReplayCheck, ABfgShotIsOutOfPlaceOnAMapThatArmsNone)
{
    Recorder r(plain_course(), ZVK_STYLE_LEGACY);
    ASSERT_TRUE(r.race(hall_script, 2000));
    ASSERT_GE(r.replay.keyframe_count, 2u);
    EXPECT_EQ(check_of(&r.replay, r.course.world, &r.course.rules), "accepted");
    r.replay.keyframes[1].weapon.armed = 1;
    // Slot 7 rather than the first, so a check that looked only at the first slot would miss the
    // shot.
    r.replay.keyframes[1].weapon.projectiles[7].kind = ZVK_PROJ_BFG;
    EXPECT_EQ(check_of(&r.replay, r.course.world, &r.course.rules),
              "keyframe 1: a BFG shot on a map that does not arm the BFG");

    // A zeroed replay has no keyframes, so there is nothing in it to refuse; a null pointer is
    // refused instead.
    zvk_replay empty{};
    EXPECT_EQ(check_of(&empty, r.course.world, &r.course.rules), "accepted");
    EXPECT_EQ(check_of(nullptr, r.course.world, &r.course.rules), "no replay or rules to check");
    EXPECT_EQ(check_of(&empty, r.course.world, nullptr), "no replay or rules to check");
}

// ------------------------------------------------------------ tampered runs

struct Tamper {
    const char *what;
    // Edits the recording in place, or the test's own copy of the rules.
    std::function<void(zvk_replay &, zvk_rules &)> change;
    // Compared as a whole, keyframe index and numbers included, so rewording a refusal means
    // changing it here too.
    const char *sentence;
};

TEST(ReplayCheck, TamperedStatesAreRefusedWithTheirSentence)
{
    const std::string course = fixture("xdf_gameplay_course.map");
    // Health 0 and health 1000 meet different rules: 1000 is outside the range of any image, while
    // 0 is refused against what the map's items can give.
    Tamper cases[] = {
        {"no images", [](zvk_replay &r, zvk_rules &) { r.gameplay_image_count = 0; },
         "no gameplay state for a gameplay map"},
        {"rules without gameplay", [](zvk_replay &, zvk_rules &rules) { rules.gameplay = 0; },
         "keyframe 0: not recorded under this gameplay revision's rules"},
        {"health gone", [](zvk_replay &r, zvk_rules &) { r.gameplay_images[1].health = 0; },
         "keyframe 1: health 0 (the map's items give at most 200 by now)"},
        {"health beyond any image", [](zvk_replay &r, zvk_rules &) { r.gameplay_images[1].health = 1000; },
         "keyframe 1: a state out of range"},
        {"a death", [](zvk_replay &r, zvk_rules &) { r.gameplay_images[2].flags |= ZVK_GPF_DEAD; },
         "keyframe 2: a death or an unsettled hit in a recorded run"},
        {"a clock ahead", [](zvk_replay &r, zvk_rules &) { r.gameplay_images[2].clock += 8; },
         "keyframe 2: its clock is not the first keyframe's plus its ticks"},
        {"a late first keyframe",
         [](zvk_replay &r, zvk_rules &) {
             // Every tick moves by one, 1, 126, 251 becoming 2, 127, 252, so the spacing stays
             // right and only the first tick is wrong.
             for (uint32_t k = 0; k < r.keyframe_count; k++)
                 r.keyframes[k].tick++;
         },
         "keyframe 0 is at tick 2, not the run's first tick"},
        {"a first keyframe the restart does not give",
         [](zvk_replay &r, zvk_rules &) { r.gameplay_images[0].timer[0] -= 5; },
         "keyframe 0: its map did not restart with the run (decision D-e)"},
    };
    for (const Tamper &t : cases) {
        SCOPED_TRACE(t.what);
        // Raced anew for each case, since a change stays in the recording and would show in the
        // next verdict.
        Recorder r(course, ZVK_STYLE_CPM);
        ASSERT_TRUE(r.race(hall_script, 2000));
        // Some cases edit image 2, which needs three keyframes.
        ASSERT_GE(r.replay.keyframe_count, 3u);
        ASSERT_EQ(check_of(&r.replay, r.course.world, &r.course.rules), "accepted");
        zvk_rules rules = r.course.rules;
        t.change(r.replay, rules);
        EXPECT_EQ(check_of(&r.replay, r.course.world, &rules), t.sentence);
    }
}

TEST(ReplayCheck, AChangedCommandLeavesTheRecordingAtTheNextKeyframe)
{
    Recorder r(fixture("xdf_gameplay_course.map"), ZVK_STYLE_CPM);
    ASSERT_TRUE(r.race(hall_script, 2000));
    ASSERT_GE(r.replay.keyframe_count, 3u);
    r.replay.commands[130].forwardmove = -127;
    zvk_replay_verification v;
    zvk_replay_verify(&r.replay, r.course.world, &r.course.rules, r.map_hash, &v);
    EXPECT_EQ(v.ok, 0);
    // Rules and map still match, so the failure comes from the movement alone.
    EXPECT_EQ(v.rules_match, 1);
    EXPECT_EQ(v.map_match, 1);
    // Commands 0..124 lead to keyframe 1 (tick 126); command 130 is on the
    // way to keyframe 2 (tick 251).
    EXPECT_EQ(v.first_failing_tick, 251);
    EXPECT_GT(v.largest_error, 0.0f);
    // The check does not re-run anything.
    EXPECT_EQ(check_of(&r.replay, r.course.world, &r.course.rules), "accepted");
}

TEST(ReplayCheck, KeyframeDriftFailsVerificationBeforeTheSplits)
{
    Recorder r(fixture("xdf_gameplay_course.map"), ZVK_STYLE_CPM);
    ASSERT_TRUE(r.race(hall_script, 2000));
    float splits[ZVK_TIMER_MAX_CHECKPOINTS];
    zvk_replay_verification v;

    // 0.1 units is enough to fail verification but lies under the 0.125 the splits tolerate, so
    // the re-run for splits still accepts it.
    r.replay.keyframes[1].origin[1] += 0.1f;
    zvk_replay_verify(&r.replay, r.course.world, &r.course.rules, r.map_hash, &v);
    EXPECT_EQ(v.first_failing_tick, 126);
    // Adding 0.1f to a float coordinate rounds, hence a small tolerance.
    EXPECT_NEAR(v.largest_error, 0.1f, 1e-5f);
    EXPECT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &r.course.rules, splits), 1);
    EXPECT_NEAR(splits[0], r.splits[0], 1e-3f);

    // On top of the 0.1 already added this makes 0.15, now over 0.125.
    r.replay.keyframes[1].origin[1] += 0.05f;
    EXPECT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &r.course.rules, splits), 0);
    // A refusal overwrites the split left in the array by the accepted call above.
    EXPECT_EQ(splits[0], -1.0f);
}

TEST(ReplayCheck, OtherRulesMapsOrTimesAreNotTheRecordedRun)
{
    Recorder r(fixture("xdf_gameplay_course.map"), ZVK_STYLE_CPM);
    ASSERT_TRUE(r.race(hall_script, 2000));
    float splits[ZVK_TIMER_MAX_CHECKPOINTS];
    zvk_replay_verification v;

    // A patch flag changes the hash and nothing of a course without patches.
    zvk_rules other = r.course.rules;
    zvk_rules_set_patches(&other, 1);
    zvk_replay_verify(&r.replay, r.course.world, &other, r.map_hash, &v);
    EXPECT_EQ(v.rules_match, 0);
    // No keyframe fails, as the movement is the same; the rules hash alone makes ok 0.
    EXPECT_EQ(v.first_failing_tick, -1);
    EXPECT_EQ(v.ok, 0);
    EXPECT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &other, splits), 0);

    // The world is the same and only the number passed differs. Adding 1 to an unsigned hash gives
    // another value even where it wraps.
    zvk_replay_verify(&r.replay, r.course.world, &r.course.rules, r.map_hash + 1, &v);
    EXPECT_EQ(v.map_match, 0);
    EXPECT_EQ(v.rules_match, 1);
    EXPECT_EQ(v.ok, 0);

    // The recorded time must be the command count's within 1.01 ticks.
    const float recorded = r.replay.run_time;
    // 12 ms more, one and a half ticks of 8 ms.
    r.replay.run_time = recorded + 8.0f * 1.5f;
    EXPECT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &r.course.rules, splits), 0);
    r.replay.run_time = 0.0f;
    EXPECT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &r.course.rules, splits), 0);
    // With the time put back the same recording is accepted again, so the two refusals came from
    // the time alone.
    r.replay.run_time = recorded;
    EXPECT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &r.course.rules, splits), 1);
}

} // namespace
