// zvkcourse replay FILE.map FILE.zvkr: plays a recorded run back on its
// course tick by tick and prints the run timer's events as `race` printed
// them while recording, with ticks counted from the run's start.
#include <memory>
#include <optional>
#include <string>

#include "commands.h"
#include "recorded_run.h"

namespace zvkcourse {

int RunReplay(Args args)
{
    // The records are large; keep them off the stack.
    auto run = std::make_unique<RecordedRun>();
    if (const std::optional<int> status = OpenRecordedRun(args, *run))
        return *status;
    const RunTiming timing = TimeRecordedRun(*run);
    const std::string ticks = " (" + std::to_string(run->replay.command_count) + " ticks)";
    if (!timing.finished) {
        PrintLine("result: not finished" + ticks);
        return kExitFailed;
    }
    PrintLine("result: finished in " + Seconds(timing.time_ms) + " s" + ticks);
    return kExitOk;
}

} // namespace zvkcourse
