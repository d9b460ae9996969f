#include "Practice/ZvkRunSnapshot.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// The speed tracker's figures take 48 bytes: five numbers and two flags,
// the rest zero.
constexpr int32_t TrackerBytes = 48;
constexpr int32_t MarkCount = 5;
// The recording position: frame counter, generation and whether it can be cut.
constexpr int32_t RecordingBytes = 8 + 4 + 1;

// The volumes lead the timer record, so its used slots, unused slots and
// the rest follow each other in the image.
static_assert(offsetof(zvk_timer, volumes) == 0 && offsetof(zvk_timer, volume_count) == sizeof(zvk_timer::volumes));

int32_t UsedVolumes(const zvk_timer& Timer)
{
    return std::clamp(Timer.volume_count, 0, ZVK_TIMER_MAX_VOLUMES);
}

// Walks the image in one order for writing and reading; Pad covers bytes
// that stay zero, Unused the unused volume slots.
template <class TState, class TTimer, class TMarks, class FFieldOp, class FPadOp, class FUnusedOp>
void WalkImage(TState& State, TTimer& Timer, TMarks& Snapshot, FFieldOp&& Field, FPadOp&& Pad, FUnusedOp&& Unused)
{
    Field(&State, sizeof State);
    const int32_t Used = UsedVolumes(Timer);
    Field(&Timer.volumes[0], sizeof(zvk_timer_volume) * static_cast<size_t>(Used));
    Unused(&Timer.volumes[Used], sizeof(zvk_timer_volume) * static_cast<size_t>(ZVK_TIMER_MAX_VOLUMES - Used));
    Field(&Timer.volume_count, sizeof Timer - offsetof(zvk_timer, volume_count));
    auto& Tracker = Snapshot.Tracker;
    for (auto* Figure : {&Tracker.LastX, &Tracker.LastY, &Tracker.Distance, &Tracker.MaxSpeed, &Tracker.StartSpeed})
        Field(Figure, sizeof *Figure);
    for (auto* Flag : {&Tracker.bHasPosition, &Tracker.bStartPending})
        Field(Flag, sizeof *Flag);
    Pad(TrackerBytes - 5 * sizeof(double) - 2 * sizeof(bool));
    Field(&Snapshot.Tick, sizeof Snapshot.Tick);
    Field(&Snapshot.LastSplitIndex, sizeof Snapshot.LastSplitIndex);
    Field(&Snapshot.LastSplitSeconds, sizeof Snapshot.LastSplitSeconds);
    for (auto* Flag : {&Snapshot.bGunSelected, &Snapshot.bRunCounts, &Snapshot.bTasRun, &Snapshot.bRunMarkedTas, &Snapshot.bPositionAltered})
        Field(Flag, sizeof *Flag);
    Field(&Snapshot.Recording.FrameCounter, sizeof Snapshot.Recording.FrameCounter);
    Field(&Snapshot.Recording.Generation, sizeof Snapshot.Recording.Generation);
    Field(&Snapshot.Recording.bCanCut, sizeof Snapshot.Recording.bCanCut);
}
}

int32_t ZvkRunSnapshotBytes()
{
    return static_cast<int32_t>(sizeof(zvk_player_state) + sizeof(zvk_timer)) + TrackerBytes + 8 + 4 + 4 + MarkCount + RecordingBytes;
}

void ZvkWriteRunSnapshot(const FZvkRunSnapshot& Snapshot, uint8_t* Out)
{
    ZvkWriteRunSnapshot(Snapshot.State, Snapshot.Timer, Snapshot, Out);
}

void ZvkRunSnapshotUnusedVolumes(const zvk_timer& Timer, int32_t& OutOffset, int32_t& OutBytes)
{
    const int32_t Used = UsedVolumes(Timer);
    OutOffset = static_cast<int32_t>(sizeof(zvk_player_state) + sizeof(zvk_timer_volume) * static_cast<size_t>(Used));
    OutBytes = static_cast<int32_t>(sizeof(zvk_timer_volume)) * (ZVK_TIMER_MAX_VOLUMES - Used);
}

void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out,
                         bool bUnusedVolumes)
{
    const auto Copy = [&Out](const void* Field, size_t Bytes) {
        std::memcpy(Out, Field, Bytes);
        Out += Bytes;
    };
    WalkImage(
        State, Timer, Marks, Copy,
        [&Out](size_t Bytes) {
            std::memset(Out, 0, Bytes);
            Out += Bytes;
        },
        [&](const void* Field, size_t Bytes) {
            if (bUnusedVolumes)
                std::memcpy(Out, Field, Bytes);
            Out += Bytes;
        });
}

void ZvkReadRunSnapshot(const uint8_t* In, FZvkRunSnapshot& Out)
{
    // The volume count comes first: it says where the used slots end.
    std::memcpy(&Out.Timer.volume_count, In + sizeof(zvk_player_state) + offsetof(zvk_timer, volume_count), sizeof Out.Timer.volume_count);
    const auto Copy = [&In](void* Field, size_t Bytes) {
        std::memcpy(Field, In, Bytes);
        In += Bytes;
    };
    WalkImage(Out.State, Out.Timer, Out, Copy, [&In](size_t Bytes) { In += Bytes; }, Copy);
}
