// The one-pass check of a recorded run: its verdicts, first failing tick,
// splits and timer are those of the live run and of the separate checks,
// for runs left as recorded and for tampered ones.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "replay_test_support.h"
#include "replaycheck_support.h"

namespace {

using namespace xdftest;

zvk_usercmd hall_script(uint64_t tick)
{
    return forward_cmd(tick, 0.0f, tick % 90 < 10 ? (uint32_t)ZVK_BUTTON_JUMP : 0u);
}

struct Tampering {
    const char *what;
    std::function<void(zvk_replay &, zvk_rules &, uint32_t &)> apply;
    int32_t first_failing_tick; // from the keyframe layout: keyframes at ticks 1, 126, 251, ...
    bool ok;
    bool resimulated;
};

TEST(ReplayCheckPass, GivesTheLiveRunsTimesAndTheSeparateChecksVerdicts)
{
    const Tampering cases[] = {
        {"as recorded", [](zvk_replay &, zvk_rules &, uint32_t &) {}, -1, true, true},
        // One tick backwards moves the racer 0.12 units by the next keyframe:
        // under the splits' 0.125 drift.
        {"a changed command", [](zvk_replay &r, zvk_rules &, uint32_t &) { r.commands[130].forwardmove = -127; }, 251,
         false, true},
        {"a keyframe 0.1 off", [](zvk_replay &r, zvk_rules &, uint32_t &) { r.keyframes[1].origin[1] += 0.1f; }, 126,
         false, true},
        {"a keyframe 0.15 off", [](zvk_replay &r, zvk_rules &, uint32_t &) { r.keyframes[1].origin[1] += 0.15f; },
         126, false, false},
        {"other rules", [](zvk_replay &, zvk_rules &rules, uint32_t &) { zvk_rules_set_patches(&rules, 1); }, -1,
         false, false},
        {"another map", [](zvk_replay &, zvk_rules &, uint32_t &hash) { hash++; }, -1, false, true},
        {"a time 1.5 ticks long", [](zvk_replay &r, zvk_rules &, uint32_t &) { r.run_time += 12.0f; }, -1, true,
         false},
    };
    for (const Tampering &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r(fixture("xdf_gameplay_course.map"), ZVK_STYLE_CPM);
        ASSERT_TRUE(r.race(hall_script, 2000));
        ASSERT_GE(r.replay.keyframe_count, 3u);
        zvk_rules rules = r.course.rules;
        uint32_t hash = r.map_hash;
        c.apply(r.replay, rules, hash);

        auto timer = std::make_unique<zvk_timer>(*r.timer);
        auto finished = std::make_unique<zvk_timer>();
        zvk_replay_pass pass;
        zvk_replay_verify_pass(&r.replay, r.course.world, &rules, hash, timer.get(), finished.get(), nullptr, nullptr,
                               &pass);
        EXPECT_EQ(pass.verification.first_failing_tick, c.first_failing_tick);
        EXPECT_EQ(pass.verification.ok, c.ok ? 1 : 0);
        EXPECT_EQ(pass.resimulated, c.resimulated ? 1 : 0);
        EXPECT_EQ(pass.first_clock, 1u);

        zvk_replay_verification alone;
        zvk_replay_verify(&r.replay, r.course.world, &rules, hash, &alone);
        EXPECT_EQ(std::memcmp(&alone, &pass.verification, sizeof alone), 0);
        float splits[ZVK_TIMER_MAX_CHECKPOINTS];
        EXPECT_EQ(zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &rules, splits), pass.resimulated);
        EXPECT_EQ(std::memcmp(splits, pass.splits, sizeof splits), 0);
        if (c.resimulated && c.first_failing_tick < 0) { // the live run's path
            ASSERT_GT(r.splits[0], 0.0f);
            EXPECT_NEAR(pass.splits[0], r.splits[0], 1e-3f);
        }
        if (c.ok) {
            // The finishing tick after the commands finishes the run at the
            // live run's time.
            EXPECT_NE(pass.finishing_events & ZVK_TIMER_EV_FINISHED, 0u);
            ASSERT_EQ(finished->state, ZVK_TIMER_FINISHED);
            EXPECT_EQ(finished->finish_tick, r.replay.command_count);
            EXPECT_EQ(timer->state, ZVK_TIMER_RUNNING);
        }
    }
}

// Keyframes stored out of tick order are still each checked at their tick,
// as a scan of every keyframe at every tick would.
TEST(ReplayCheckPass, KeyframesOutOfOrderAreCheckedAtTheirTicks)
{
    Recorder r(fixture("xdf_gameplay_course.map"), ZVK_STYLE_CPM);
    ASSERT_TRUE(r.race(hall_script, 2000));
    ASSERT_GE(r.replay.keyframe_count, 3u);
    std::swap(r.replay.keyframes[1], r.replay.keyframes[2]);
    auto timer = std::make_unique<zvk_timer>(*r.timer);
    auto finished = std::make_unique<zvk_timer>();
    zvk_replay_pass pass;
    zvk_replay_verify_pass(&r.replay, r.course.world, &r.course.rules, r.map_hash, timer.get(), finished.get(),
                           nullptr, nullptr, &pass);
    // Without their gameplay images and Force Jump records swapped too, the
    // keyframes at ticks 126 and 251 no longer match the state there.
    EXPECT_EQ(pass.verification.first_failing_tick, 126);
    zvk_replay_verification alone;
    zvk_replay_verify(&r.replay, r.course.world, &r.course.rules, r.map_hash, &alone);
    EXPECT_EQ(std::memcmp(&alone, &pass.verification, sizeof alone), 0);
    std::swap(r.replay.gameplay_images[1], r.replay.gameplay_images[2]);
    zvk_replay_verify_pass(&r.replay, r.course.world, &r.course.rules, r.map_hash, timer.get(), finished.get(),
                           nullptr, nullptr, &pass);
    EXPECT_EQ(pass.verification.first_failing_tick, -1);
    EXPECT_EQ(pass.verification.largest_error, 0.0f);
}

} // namespace
