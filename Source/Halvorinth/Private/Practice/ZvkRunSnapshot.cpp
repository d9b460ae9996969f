#include "Practice/ZvkRunSnapshot.h"

#include <cstring>

namespace
{
// The speed tracker's figures take 48 bytes: five numbers and two flags,
// the rest zero.
constexpr int32_t TrackerBytes = 48;
constexpr int32_t MarkCount = 5;
// The recording position: frame counter, generation and whether it can be cut.
constexpr int32_t RecordingBytes = 8 + 4 + 1;

// Walks the image in one order for writing and reading; Pad covers bytes
// that stay zero.
template <class TState, class TTimer, class TMarks, class FFieldOp, class FPadOp>
void WalkImage(TState& State, TTimer& Timer, TMarks& Snapshot, FFieldOp&& Field, FPadOp&& Pad)
{
    Field(&State, sizeof State);
    Field(&Timer, sizeof Timer);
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

void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out)
{
    WalkImage(
        State, Timer, Marks,
        [&Out](const void* Field, size_t Bytes) {
            std::memcpy(Out, Field, Bytes);
            Out += Bytes;
        },
        [&Out](size_t Bytes) {
            std::memset(Out, 0, Bytes);
            Out += Bytes;
        });
}

void ZvkReadRunSnapshot(const uint8_t* In, FZvkRunSnapshot& Out)
{
    WalkImage(
        Out.State, Out.Timer, Out,
        [&In](void* Field, size_t Bytes) {
            std::memcpy(Field, In, Bytes);
            In += Bytes;
        },
        [&In](size_t Bytes) { In += Bytes; });
}
