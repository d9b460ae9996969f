// zvkcourse verify FILE.map FILE.zvkr: checks a recorded run against its
// course without re-running it, then re-runs every command, compares the
// states with the recorded keyframes and times the re-run; prints the
// verdict with the re-simulated time.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "commands.h"
#include "recorded_run.h"
#include "timer_events.h"
#include "zvk.h"

namespace zvkcourse {
namespace {

int Refuse(const std::string &why)
{
    PrintLine("result: refused: " + why);
    return kExitFailed;
}

std::string Units(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    return buffer;
}

} // namespace

int RunVerify(Args args)
{
    auto run = std::make_unique<RecordedRun>();
    if (const std::optional<int> status = OpenRecordedRun(args, *run))
        return *status;
    const zvk_replay &replay = run->replay;
    const zvk_course *course = &run->course.loaded;

    char err[512] = {0};
    if (!zvk_replay_check(&replay, course, &run->rules, err, sizeof err))
        return Refuse(std::string(err) + ".");
    PrintLine("check: the stored states fit the course");

    // One re-run checks every keyframe, the splits and the timing.
    auto timer = std::make_unique<zvk_timer>(run->course.timer);
    auto finished = std::make_unique<zvk_timer>();
    TimerEventLog log;
    zvk_replay_pass pass;
    zvk_replay_verify_pass(&replay, course, &run->rules, run->course.map_hash, timer.get(), finished.get(),
                           TimerEventLog::Update, &log, &pass);
    const zvk_replay_verification &verification = pass.verification;
    if (verification.first_failing_tick >= 0)
        return Refuse("the re-run leaves the recording at tick " + std::to_string(verification.first_failing_tick) +
                      " (largest position error " + Units(verification.largest_error) + " units).");
    PrintLine("re-run: every keyframe matches");

    if (!pass.resimulated)
        return Refuse("the recording is not one run from its start to its finish.");

    const RunTiming timing = TimeCheckedRun(*run, pass, *timer, *finished, log);
    if (!timing.finished)
        return Refuse("the re-run does not finish.");
    if (std::llround(timing.time_ms) != std::llround(static_cast<double>(replay.run_time)))
        return Refuse("the recorded time " + Seconds(replay.run_time) + " s is not the re-run's " +
                      Seconds(timing.time_ms) + " s.");
    PrintLine("result: accepted: re-simulated in " + Seconds(timing.time_ms) + " s (" +
              std::to_string(replay.command_count) + " ticks)");
    return kExitOk;
}

} // namespace zvkcourse
