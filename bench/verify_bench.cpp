// Checking a ten-minute replay as `zvkcourse verify` does: the stored
// states against the course, the re-run against every keyframe and the
// re-run through the map's timer for the splits. The replay is recorded
// here: 75,000 ticks of a racer strafe-jumping in wide circles over the
// bundled course.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_worlds.h"
#include "zvk.h"

namespace {

using namespace zvkbench;

constexpr uint32_t kTicks = 75000; // 10 minutes at 125 ticks a second

std::string course_text()
{
    // The course is found relative to this source file. With no slash in the path, find_last_of
    // gives npos, npos + 1 wraps to 0, and the path becomes relative to the working directory.
    std::string path(__FILE__);
    path = path.substr(0, path.find_last_of('/') + 1) + "../Content/Courses/hv_first_steps.map";
    std::FILE *f = std::fopen(path.c_str(), "rb");
    // An empty string stands for a missing course; both benchmarks test for it before they load.
    if (!f)
        return {};
    std::string text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    std::fclose(f);
    return text;
}

// Depends on the tick alone, so every recording gets the same commands.
zvk_usercmd circling_cmd(uint32_t tick)
{
    zvk_usercmd c{};
    c.msec = 8;
    c.forwardmove = 127;
    // Strafes left for ticks 0 to 89, right for 90 to 179, and so on.
    c.rightmove = (tick / 90) % 2 ? 127 : -127;
    // A tenth of a degree a tick: a full turn takes 3,600 ticks, 28.8 seconds, then the yaw goes
    // from 359.9 back to 0.
    c.angles[1] = static_cast<float>(tick % 3600) * 0.1f;
    // Jump is held for 32 ticks and let go for 8, so the button is pressed afresh every 40 ticks.
    c.buttons = tick % 40 < 32 ? ZVK_BUTTON_JUMP : 0;
    return c;
}

struct ReplayDeleter {
    // Order matters: zvk_replay_free needs the struct still alive, and delete then releases the
    // struct itself.
    void operator()(zvk_replay *r) const
    {
        zvk_replay_free(r);
        delete r;
    }
};

std::unique_ptr<zvk_replay, ReplayDeleter> record_circling_run(const zvk_course *course, const zvk_map *map,
                                                               const zvk_rules &rules, uint32_t map_hash)
{
    const zvk_map_entity *spawn = zvk_map_find_entity(map, "info_player_start");
    std::unique_ptr<zvk_replay, ReplayDeleter> replay(new zvk_replay{});
    auto ps = std::make_unique<zvk_player_state>();
    zvk_ps_reset(ps.get(), spawn->origin);
    // The start is read back from the player state after the reset, so the replay begins where the
    // simulated racer does.
    zvk_replay_begin(replay.get(), &rules, map_hash, ps->origin);
    for (uint32_t tick = 0; tick < kTicks; tick++) {
        const zvk_usercmd c = circling_cmd(tick);
        zvk_pmove(course, ps.get(), &c, &rules);
        // Appended after the move, so each command is stored with the state it led to.
        zvk_replay_append(replay.get(), &c, ps.get());
    }
    // 75,000 x 8 = 600,000 ms; the 8 must stay equal to the msec set in circling_cmd.
    replay->run_time = static_cast<float>(kTicks) * 8.0f;
    return replay;
}

// The three library checks one after another, as `zvkcourse verify` ran
// them before it did them in one re-run (it then timed the run twice more).
void BM_VerifyTenMinuteReplay(benchmark::State &state)
{
    const std::string text = course_text();
    CoursePtr course = new_course();
    zvk_map map{};
    char err[256] = {0};
    if (text.empty() || !zvk_course_load(course.get(), text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
        state.SkipWithError("cannot read Content/Courses/hv_first_steps.map");
        return;
    }
    // Hashed from the same text the course was loaded from; the one value goes into the recording
    // and into the check.
    const uint32_t map_hash = zvk_map_text_hash(text.c_str());
    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    auto timer = std::make_unique<zvk_timer>();
    zvk_timer_clear(timer.get());
    zvk_timer_load_map(timer.get(), course.get(), &map);

    std::unique_ptr<zvk_replay, ReplayDeleter> replay = record_circling_run(course.get(), &map, rules, map_hash);

    // Starts at 0 and is overwritten by each iteration, so the test after the loop sees the last
    // verdict.
    int accepted = 0;
    for (auto _ : state) {
        accepted = zvk_replay_check(replay.get(), course.get(), &rules, err, sizeof err);
        zvk_replay_verification verification;
        zvk_replay_verify(replay.get(), course.get(), &rules, map_hash, &verification);
        // Combined only after the call, so zvk_replay_verify runs and is timed even when the check
        // before it fails.
        accepted = accepted && verification.ok;
        float splits[ZVK_TIMER_MAX_CHECKPOINTS];
        zvk_replay_resimulate(timer.get(), replay.get(), course.get(), &rules, splits);
        benchmark::DoNotOptimize(splits);
    }
    zvk_map_free(&map);
    state.counters["ticks"] = static_cast<double>(replay->command_count);
    state.counters["keyframes"] = static_cast<double>(replay->keyframe_count);
    // Marks the result as an error, so the time taken over a rejected replay is not read as a
    // valid figure.
    if (!accepted)
        state.SkipWithError("the recorded replay does not verify");
}
BENCHMARK(BM_VerifyTenMinuteReplay)->Unit(benchmark::kMillisecond);

// The same checks as one re-run, as `zvkcourse verify` runs them now.
void BM_VerifyTenMinuteReplayOnePass(benchmark::State &state)
{
    const std::string text = course_text();
    CoursePtr course = new_course();
    zvk_map map{};
    char err[256] = {0};
    if (text.empty() || !zvk_course_load(course.get(), text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
        state.SkipWithError("cannot read Content/Courses/hv_first_steps.map");
        return;
    }
    const uint32_t map_hash = zvk_map_text_hash(text.c_str());
    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    // Loaded once and kept as a template: each iteration copies it over timer, so every pass
    // starts from the same timer state and the timed loop pays for a copy, not a map load.
    auto course_timer = std::make_unique<zvk_timer>();
    zvk_timer_clear(course_timer.get());
    zvk_timer_load_map(course_timer.get(), course.get(), &map);
    std::unique_ptr<zvk_replay, ReplayDeleter> replay = record_circling_run(course.get(), &map, rules, map_hash);

    auto timer = std::make_unique<zvk_timer>(), finished = std::make_unique<zvk_timer>();
    int accepted = 0;
    for (auto _ : state) {
        // The stored states are still checked by a call of their own; the single pass below takes
        // the place of the separate verify and resimulate calls.
        accepted = zvk_replay_check(replay.get(), course.get(), &rules, err, sizeof err);
        *timer = *course_timer;
        zvk_replay_pass pass;
        zvk_replay_verify_pass(replay.get(), course.get(), &rules, map_hash, timer.get(), finished.get(), nullptr,
                               nullptr, &pass);
        accepted = accepted && pass.verification.ok;
        benchmark::DoNotOptimize(pass);
    }
    zvk_map_free(&map);
    state.counters["ticks"] = static_cast<double>(replay->command_count);
    if (!accepted)
        state.SkipWithError("the recorded replay does not verify");
}
BENCHMARK(BM_VerifyTenMinuteReplayOnePass)->Unit(benchmark::kMillisecond);

} // namespace
