// The demo recorder's cost per simulation tick and the save throughput of
// a 10-minute demo (75,000 ticks of 8 ms): encoding, compression and the
// atomic file write together; and what the recorder holds of an attempt's
// frames as it records them.
#include "Game/Demos/Public/ZvkDemoRecorder.h"
#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{
constexpr int32_t TenMinutesOfTicks = 75000;

// A racer in flight with the gameplay section running and a rocket out,
// moving 4 units a tick.
FZvkDemoFrame MovingFrame(int32_t Tick)
{
    FZvkDemoFrame Frame;
    zvk_player_state& State = Frame.PlayerState;
    State.origin[0] = 4.0f * static_cast<float>(Tick);
    State.origin[1] = 100.0f * std::sin(Tick * 0.01f);
    State.origin[2] = 64.0f;
    State.velocity[0] = 500.0f;
    State.view_height = 26.0f;
    State.ground_normal[2] = 1.0f;
    State.weapon_section.state.projectiles[0].kind = 1;
    State.weapon_section.state.projectiles[0].position[0] = State.origin[0] + 200.0f;
    State.weapon_section.state.projectiles[0].life_ms = 1000;
    State.gameplay_section.active = 1;
    State.gameplay_section.clock = Tick * 8;
    State.gameplay_section.item_count = 8;
    State.gameplay_section.mover_count = 4;
    Frame.Command.msec = 8;
    Frame.Command.angles[1] = static_cast<float>(Tick % 360);
    Frame.Command.forwardmove = 127;
    Frame.RunState = 1;
    Frame.RunSeconds = Tick * 0.008;
    Frame.Hud.bValid = true;
    Frame.Hud.Speed = 500;
    return Frame;
}

FZvkDemoArchive TenMinuteDemo()
{
    FZvkDemoArchive Archive;
    FZvkDemoMeta& Meta = Archive.Meta;
    Meta.Course = "hv_bench";
    Meta.Mode = "CPM";
    Meta.CreatedAt = "2026-12-19T10:00:00.000Z";
    Meta.StartFrame = 0;
    Meta.FinishFrame = TenMinutesOfTicks - 1;
    Meta.Seconds = (TenMinutesOfTicks - 1) * 0.008;
    std::vector<uint8_t> Payload;
    for (int32_t Tick = 0; Tick < TenMinutesOfTicks; ++Tick)
    {
        ZvkEncodeDemoFrame(MovingFrame(Tick), Payload);
        Archive.AppendPayload(Payload);
    }
    return Archive;
}

void BM_DemoRecordTick(benchmark::State& State)
{
    FZvkDemoRecorder Recorder;
    Recorder.Configure(8);
    FZvkDemoMeta Meta;
    Meta.Course = "hv_bench";
    Meta.Mode = "CPM";
    int32_t Tick = 0;
    for (auto _ : State)
    {
        // Stay inside the one-hour frame cap.
        if (Tick % 400000 == 0)
            Recorder.Begin(Meta);
        Recorder.RecordFrame(MovingFrame(Tick++));
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_DemoRecordTick);

// A ten-minute attempt through the recorder: what it holds of the frames
// while recording, against their length, and its file made from them.
void BM_DemoRecordTenMinutes(benchmark::State& State)
{
    FZvkDemoMeta Meta;
    Meta.Course = "hv_bench";
    Meta.Mode = "CPM";
    size_t Held = 0;
    uint64_t Length = 0;
    size_t FileBytes = 0;
    for (auto _ : State)
    {
        FZvkDemoRecorder Recorder;
        Recorder.Configure(8);
        Recorder.Begin(Meta);
        for (int32_t Tick = 0; Tick < TenMinutesOfTicks; ++Tick)
            Recorder.RecordFrame(MovingFrame(Tick));
        Held = Recorder.InProgress().Frames.HeldBytes();
        Length = Recorder.InProgress().Frames.DataLength();
        FZvkDemoRecording Attempt = Recorder.InProgress();
        Attempt.Meta.CreatedAt = "2026-12-19T10:00:00.000Z";
        Attempt.Meta.FinishFrame = TenMinutesOfTicks - 1;
        Attempt.Meta.Seconds = (TenMinutesOfTicks - 1) * 0.008;
        std::vector<uint8_t> Bytes;
        std::string Error;
        if (!Attempt.ToBytes(Bytes, Error))
        {
            State.SkipWithError(Error.c_str());
            break;
        }
        FileBytes = Bytes.size();
    }
    State.counters["held_MiB"] = static_cast<double>(Held) / (1024.0 * 1024.0);
    State.counters["frames_MiB"] = static_cast<double>(Length) / (1024.0 * 1024.0);
    State.counters["file_MiB"] = static_cast<double>(FileBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DemoRecordTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DemoSaveTenMinutes(benchmark::State& State)
{
    const std::string Folder = (std::filesystem::temp_directory_path() / ("zvk_demo_bench_" + std::to_string(getpid()))).string();
    FZvkDemoArchive Archive = TenMinuteDemo();
    int64_t FileBytes = 0;
    int Number = 0;
    for (auto _ : State)
    {
        char Id[40];
        std::snprintf(Id, sizeof Id, "%032x", ++Number);
        Archive.Meta.Id = Id;
        std::string Path;
        std::string Error;
        if (!ZvkSaveDemoToArchive(Archive, Path, Error, Folder))
        {
            State.SkipWithError(Error.c_str());
            break;
        }
        FileBytes = hv::ZvkFileSize(Path);
        hv::ZvkDeleteFile(Path);
    }
    std::filesystem::remove_all(Folder);
    // Throughput counts the recorded frame data the save took in.
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Archive.FrameData.size()));
    State.counters["file_MiB"] = static_cast<double>(FileBytes) / (1024.0 * 1024.0);
    State.counters["frames_MiB"] = static_cast<double>(Archive.FrameData.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DemoSaveTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);
}
