#include "Practice/ZvkRunSnapshot.h"

#include "Practice/ZvkRewindBuffer.h"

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

void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out)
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
        Copy);
}

namespace
{
// Hands the history the image's fields; the small ones after the timer are
// gathered first, so that the compare runs over them once.
class FTrackedImageWriter
{
public:
    explicit FTrackedImageWriter(FZvkRewindBuffer& InHistory) : History(InHistory) {}
    ~FTrackedImageWriter() { Flush(); }

    void Field(const void* Bytes, size_t Length)
    {
        if (Length <= SmallField && Gathered + Length <= sizeof Gather)
        {
            if (Gathered == 0)
                GatherStart = Offset;
            std::memcpy(Gather + Gathered, Bytes, Length);
            Gathered += Length;
        }
        else
        {
            Flush();
            History.WriteTracked(static_cast<int32_t>(Offset), Bytes, static_cast<int32_t>(Length));
        }
        Offset += Length;
    }
    void Zeros(size_t Length)
    {
        static constexpr uint8_t Zero[TrackerBytes] = {};
        Field(Zero, Length);
    }
    void Skip(size_t Length)
    {
        Flush();
        Offset += Length;
    }

private:
    static constexpr size_t SmallField = 16;
    void Flush()
    {
        if (Gathered > 0)
            History.WriteTracked(static_cast<int32_t>(GatherStart), Gather, static_cast<int32_t>(Gathered));
        Gathered = 0;
    }

    FZvkRewindBuffer& History;
    size_t Offset = 0;
    uint8_t Gather[128];
    size_t GatherStart = 0;
    size_t Gathered = 0;
};
}

void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, FZvkRewindBuffer& History,
                         bool bUnusedVolumes)
{
    FTrackedImageWriter Writer(History);
    WalkImage(
        State, Timer, Marks, [&Writer](const void* Field, size_t Bytes) { Writer.Field(Field, Bytes); },
        [&Writer](size_t Bytes) { Writer.Zeros(Bytes); },
        [&Writer, bUnusedVolumes](const void* Field, size_t Bytes) {
            if (bUnusedVolumes)
                Writer.Field(Field, Bytes);
            else
                Writer.Skip(Bytes);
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
