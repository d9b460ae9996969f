// The rewind history while racing: thirty seconds of the bundled course
// (3,750 ticks of 8 ms) raced with and without a run snapshot pushed after
// every tick. The difference per tick is the recording's cost, to be read
// against the movement step; the history's bytes after thirty seconds are
// reported as counters (at most 64 MiB).
#include <benchmark/benchmark.h>

#include "Game/Pawn/Public/ZvkRewindBuffer.h"
#include "Game/Pawn/Public/ZvkRunSnapshot.h"
#include "zvk.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint64_t ThirtySeconds = 3750;
constexpr int64_t HistoryBudget = 64ll * 1024 * 1024;

std::string CourseText()
{
    const std::string Path = ZVK_SOURCE_ROOT "/Content/Courses/hv_first_steps.map";
    std::FILE* File = std::fopen(Path.c_str(), "rb");
    if (!File)
        return {};
    std::string Text;
    char Buffer[4096];
    size_t Got;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0)
        Text.append(Buffer, Got);
    std::fclose(File);
    return Text;
}

struct FRunDeleter
{
    void operator()(zvk_run* Run) const
    {
        zvk_run_free(Run);
        delete Run;
    }
};

struct FSession
{
    std::unique_ptr<zvk_run, FRunDeleter> Run{new zvk_run};
    FZvkRewindBuffer* History = nullptr;
    FZvkRunSnapshotMarks Marks;
    FZvkRunSnapshotTickSpans Spans;
    std::vector<uint8_t> Base;
};

// Out of the start and strafe-jumping left and right for the whole time.
zvk_usercmd StrafeCommand(uint64_t Tick)
{
    const bool bRight = (Tick / 80) % 2 == 0;
    const float Share = static_cast<float>(Tick % 80) / 79.0f;
    zvk_usercmd Command{};
    Command.forwardmove = 127;
    Command.rightmove = Tick <= 20 ? 0 : bRight ? 127 : -127;
    Command.upmove = 0;
    Command.buttons = Tick <= 20 ? 0 : ZVK_BUTTON_JUMP;
    Command.angles[1] = bRight ? 10.0f - 30.0f * Share : -10.0f + 30.0f * Share;
    return Command;
}

// As the pawn records: the first snapshot kept whole, and every tick what a
// tick can change, packed, into the history.
void RecordTick(FSession& Session)
{
    const zvk_run& Run = *Session.Run;
    Session.Marks.Tick = Run.sim.tick_count;
    if (Session.History->GetCount() == 0)
        ZvkWriteRunSnapshot(Run.sim.current, Run.timer, Session.Marks, Session.Base.data());
    ZvkPackRunSnapshot(Run.sim.current, Run.timer, Session.Marks, Session.Spans, Session.History->GetPushArea());
    Session.History->PushArea();
}

void RaceThirtySeconds(benchmark::State& State, bool bRecord)
{
    const std::string Text = CourseText();
    zvk_course Course{};
    zvk_map Map{};
    char Error[256] = {0};
    if (Text.empty() || !zvk_course_load(&Course, Text.c_str(), &Map, nullptr, nullptr, Error, sizeof Error))
    {
        zvk_course_free(&Course);
        State.SkipWithError("cannot read Content/Courses/hv_first_steps.map");
        return;
    }
    const zvk_map_entity* Spawn = zvk_map_find_entity(&Map, "info_player_start");
    zvk_rules Rules;
    zvk_rules_apply_tuning(&Rules, ZVK_STYLE_CPM, nullptr);
    auto Session = std::make_unique<FSession>();
    zvk_run& Run = *Session->Run;
    zvk_run_init(&Run, &Course, &Map, &Rules, Spawn->origin, nullptr, 0);
    Session->Spans = ZvkRunSnapshotTickSpans(&Course, Rules, Run.timer);
    Session->Base.resize(static_cast<size_t>(ZvkRunSnapshotBytes()));
    FZvkRewindBuffer History;
    History.Init(ZvkPackedRunSnapshotBytes(Session->Spans), static_cast<int32_t>(ThirtySeconds), 64, HistoryBudget);
    for (auto _ : State)
    {
        FSession& S = *Session;
        History.Clear();
        S.History = bRecord ? &History : nullptr;
        zvk_run_init(&Run, &Course, &Map, &Rules, Spawn->origin, nullptr, 0);
        while (Run.sim.tick_count < ThirtySeconds)
        {
            for (int32_t Due = zvk_run_ticks_due(&Run, 8000); Due > 0; --Due)
            {
                const zvk_usercmd Command = StrafeCommand(Run.sim.tick_count + 1);
                zvk_run_advance(&Run, &Command, nullptr);
                if (S.History)
                    RecordTick(S);
            }
        }
        benchmark::DoNotOptimize(Run.sim.current.origin[0]);
    }
    State.counters["ns_per_tick"] =
        benchmark::Counter(static_cast<double>(ThirtySeconds), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (bRecord)
    {
        State.counters["snapshots"] = History.GetCount();
        State.counters["history_MiB"] = static_cast<double>(History.GetUsedBytes()) / (1024.0 * 1024.0);
        // The whole first image is part of the history too.
        const int64_t Reserved = History.GetReservedBytes() + static_cast<int64_t>(Session->Base.capacity());
        State.counters["reserved_MiB"] = static_cast<double>(Reserved) / (1024.0 * 1024.0);
        if (History.GetCount() < static_cast<int32_t>(ThirtySeconds) || Reserved > HistoryBudget)
            State.SkipWithError("the history does not hold thirty seconds within 64 MiB");
    }
    zvk_map_free(&Map);
    zvk_course_free(&Course);
}

void BM_RaceThirtySeconds(benchmark::State& State)
{
    RaceThirtySeconds(State, false);
}
BENCHMARK(BM_RaceThirtySeconds)->Unit(benchmark::kMillisecond);

void BM_RaceThirtySecondsRecordingRewind(benchmark::State& State)
{
    RaceThirtySeconds(State, true);
}
BENCHMARK(BM_RaceThirtySecondsRecordingRewind)->Unit(benchmark::kMillisecond);
}
