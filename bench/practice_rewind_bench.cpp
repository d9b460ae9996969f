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

struct FSession
{
    zvk_sim Sim;
    zvk_timer Timer;
    FZvkRewindBuffer* History = nullptr;
    FZvkRunSnapshotMarks Marks;
    FZvkRunSnapshotTickSpans Spans;
    std::vector<uint8_t> Base;
};

// Out of the start and strafe-jumping left and right for the whole time.
void PreTick(void* User, zvk_usercmd* Command)
{
    auto* Session = static_cast<FSession*>(User);
    const uint64_t Tick = Session->Sim.tick_count + 1;
    const bool bRight = (Tick / 80) % 2 == 0;
    const float Share = static_cast<float>(Tick % 80) / 79.0f;
    Command->forwardmove = 127;
    Command->rightmove = Tick <= 20 ? 0 : bRight ? 127 : -127;
    Command->upmove = 0;
    Command->buttons = Tick <= 20 ? 0 : ZVK_BUTTON_JUMP;
    Command->angles[1] = bRight ? 10.0f - 30.0f * Share : -10.0f + 30.0f * Share;
}

void PostTick(void* User, const zvk_usercmd*, zvk_sim* Sim, const zvk_player_state* Previous, uint64_t Tick)
{
    auto* Session = static_cast<FSession*>(User);
    zvk_timer_update(&Session->Timer, &Sim->current, Previous->origin, Tick);
    if (!Session->History)
        return;
    // As the pawn records: the first snapshot kept whole, and every tick
    // what a tick can change, packed, into the history.
    Session->Marks.Tick = Tick;
    if (Session->History->GetCount() == 0)
        ZvkWriteRunSnapshot(Sim->current, Session->Timer, Session->Marks, Session->Base.data());
    ZvkPackRunSnapshot(Sim->current, Session->Timer, Session->Marks, Session->Spans, Session->History->GetPushArea());
    Session->History->PushArea();
}

void RaceThirtySeconds(benchmark::State& State, bool bRecord)
{
    const std::string Text = CourseText();
    zvk_world* World = zvk_world_create();
    zvk_map Map{};
    char Error[256] = {0};
    if (Text.empty() || !zvk_map_read(World, Text.c_str(), &Map, nullptr, nullptr, Error, sizeof Error))
    {
        zvk_world_free(World);
        State.SkipWithError("cannot read Content/Courses/hv_first_steps.map");
        return;
    }
    const zvk_map_entity* Spawn = zvk_map_find_entity(&Map, "info_player_start");
    zvk_rules Rules;
    zvk_rules_apply_tuning(&Rules, ZVK_STYLE_CPM, nullptr);
    auto Session = std::make_unique<FSession>();
    zvk_timer_clear(&Session->Timer);
    zvk_timer_load_map(&Session->Timer, World, &Map);
    Session->Spans = ZvkRunSnapshotTickSpans(World, Rules, Session->Timer);
    Session->Base.resize(static_cast<size_t>(ZvkRunSnapshotBytes()));
    FZvkRewindBuffer History;
    History.Init(ZvkPackedRunSnapshotBytes(Session->Spans), static_cast<int32_t>(ThirtySeconds), 64, HistoryBudget);
    for (auto _ : State)
    {
        FSession& S = *Session;
        History.Clear();
        S.History = bRecord ? &History : nullptr;
        zvk_sim_init(&S.Sim, &Rules, Spawn->origin);
        S.Sim.pre_tick = PreTick;
        S.Sim.pre_tick_user = &S;
        S.Sim.post_tick = PostTick;
        S.Sim.post_tick_user = &S;
        zvk_timer_reset(&S.Timer);
        while (S.Sim.tick_count < ThirtySeconds)
            zvk_sim_advance(&S.Sim, World, &Rules, 8000);
        benchmark::DoNotOptimize(S.Sim.current.origin[0]);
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
    zvk_world_free(World);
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
