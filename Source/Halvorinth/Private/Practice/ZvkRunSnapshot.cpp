/*
 * Turns a run's state, timer and marks into a flat byte image and back. One pair of walkers fixes
 * the order of the fields, and the callers pass in what to do with each field, so writing and
 * reading can't drift apart. An image goes either to a plain buffer or into the rewind buffer's
 * push area, whole or only over the spans a tick can change. Nothing is pushed here: the caller
 * does that once the area is written.
 */
#include "Practice/ZvkRunSnapshot.h"

#include "Practice/ZvkRewindBuffer.h"

#include <cstddef>
#include <cstring>

namespace
{
// The speed tracker's figures take 48 bytes: five numbers and two flags,
// the rest zero.
constexpr int32_t TrackerBytes = 48;
// The five run flags, which take one byte each in the image.
constexpr int32_t MarkCount = 5;
// The recording position: frame counter, generation and whether it can be cut.
constexpr int32_t RecordingBytes = 8 + 4 + 1;

// The marks follow the timer; Pad covers bytes that stay zero.
template <class TMarks, class FFieldOp, class FPadOp>
void WalkMarks(TMarks& Snapshot, FFieldOp&& Field, FPadOp&& Pad)
{
    auto& Tracker = Snapshot.Tracker;
    // Taken one by one rather than as a struct, so that the compiler's padding bytes stay out of
    // the image and can't make equal marks compare as different.
    for (auto* Figure : {&Tracker.LastX, &Tracker.LastY, &Tracker.Distance, &Tracker.MaxSpeed, &Tracker.StartSpeed})
        Field(Figure, sizeof *Figure);
    for (auto* Flag : {&Tracker.bHasPosition, &Tracker.bStartPending})
        Field(Flag, sizeof *Flag);
    // With 8-byte doubles and 1-byte flags this leaves 48 - 40 - 2 = 6 bytes.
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

// Walks the image in one order for writing and reading.
template <class TState, class TTimer, class TMarks, class FFieldOp, class FPadOp>
void WalkImage(TState& State, TTimer& Timer, TMarks& Snapshot, FFieldOp&& Field, FPadOp&& Pad)
{
    Field(&State, sizeof State);
    Field(&Timer, sizeof Timer);
    WalkMarks(Snapshot, Field, Pad);
}
}

int32_t ZvkRunSnapshotBytes()
{
    // The marks add 48 + 8 + 4 + 4 + 5 + 13 = 82 bytes. A field added to WalkMarks must be added
    // here and in MarksBytes too, or the writers run past their buffers.
    return static_cast<int32_t>(sizeof(zvk_player_state) + sizeof(zvk_timer)) + TrackerBytes + 8 + 4 + 4 + MarkCount + RecordingBytes;
}

namespace
{
// Comparing a gap of unchanged bytes this short costs less than a write of
// its own, so spans this close are written as one.
constexpr int32_t CloseGapBytes = 512;

// Joins in place and returns the new count; the spans must come in ascending order. Spans of 100
// bytes at 0 and 50 at 300 have a gap of 200 and become one of 350 bytes, while a next one at 2000
// stays apart.
int32_t JoinCloseSpans(zvk_byte_span* Spans, int32_t Count)
{
    int32_t Kept = 0;
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        if (Kept > 0 && Spans[Index].offset - (Spans[Kept - 1].offset + Spans[Kept - 1].size) <= CloseGapBytes)
            Spans[Kept - 1].size = Spans[Index].offset + Spans[Index].size - Spans[Kept - 1].offset;
        else
            Spans[Kept++] = Spans[Index];
    }
    return Kept;
}
}

FZvkRunSnapshotTickSpans ZvkRunSnapshotTickSpans(const zvk_world* World, const zvk_rules& Rules, const zvk_timer& Timer)
{
    FZvkRunSnapshotTickSpans Spans;
    Spans.StateCount = JoinCloseSpans(Spans.State, zvk_pmove_spans(World, &Rules, Spans.State));
    Spans.TimerCount = JoinCloseSpans(Spans.Timer, zvk_timer_update_spans(&Timer, Spans.Timer));
    return Spans;
}

// Each step moves Out on by what it wrote, so the fields lie end to end without separators.
void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out)
{
    const auto Copy = [&Out](const void* Field, size_t Bytes) {
        std::memcpy(Out, Field, Bytes);
        Out += Bytes;
    };
    WalkImage(State, Timer, Marks, Copy, [&Out](size_t Bytes) {
        std::memset(Out, 0, Bytes);
        Out += Bytes;
    });
}

namespace
{
// The marks start right after the state and the timer, as in WalkImage; both ways of writing must
// give the same image.
constexpr int32_t MarksAt = static_cast<int32_t>(sizeof(zvk_player_state) + sizeof(zvk_timer));
constexpr int32_t MarksBytes = TrackerBytes + 8 + 4 + 4 + MarkCount + RecordingBytes;

// The marks are small fields: their image is made apart and handed to the
// history in one write.
void WriteMarks(const FZvkRunSnapshotMarks& Marks, FZvkRewindBuffer& History)
{
    uint8_t Image[MarksBytes];
    uint8_t* Out = Image;
    WalkMarks(
        Marks,
        [&Out](const void* Field, size_t Bytes) {
            std::memcpy(Out, Field, Bytes);
            Out += Bytes;
        },
        [&Out](size_t Bytes) {
            std::memset(Out, 0, Bytes);
            Out += Bytes;
        });
    History.WriteTracked(MarksAt, Image, MarksBytes);
}
}

// Hands over every byte, so it suits an area that does not yet hold an image of this run.
void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, FZvkRewindBuffer& History)
{
    History.WriteTracked(0, &State, static_cast<int32_t>(sizeof State));
    History.WriteTracked(static_cast<int32_t>(sizeof State), &Timer, static_cast<int32_t>(sizeof Timer));
    WriteMarks(Marks, History);
}

// Writes only the spans and the marks. The rest of the area stays from earlier writes, so it must
// already hold a full image, and a change outside the spans would not reach the history.
void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, FZvkRewindBuffer& History,
                         const FZvkRunSnapshotTickSpans& Spans)
{
    const auto* StateBytes = reinterpret_cast<const uint8_t*>(&State);
    for (int32_t Index = 0; Index < Spans.StateCount; ++Index)
        History.WriteTracked(Spans.State[Index].offset, StateBytes + Spans.State[Index].offset, Spans.State[Index].size);
    const auto* TimerBytes = reinterpret_cast<const uint8_t*>(&Timer);
    // The timer's spans count from the start of the timer, which lies behind the state in the
    // image.
    constexpr int32_t TimerAt = static_cast<int32_t>(sizeof(zvk_player_state));
    for (int32_t Index = 0; Index < Spans.TimerCount; ++Index)
        History.WriteTracked(TimerAt + Spans.Timer[Index].offset, TimerBytes + Spans.Timer[Index].offset, Spans.Timer[Index].size);
    WriteMarks(Marks, History);
}

// In must hold a full image of ZvkRunSnapshotBytes, as no length is checked. The padding is
// stepped over, not verified.
void ZvkReadRunSnapshot(const uint8_t* In, FZvkRunSnapshot& Out)
{
    const auto Copy = [&In](void* Field, size_t Bytes) {
        std::memcpy(Field, In, Bytes);
        In += Bytes;
    };
    WalkImage(Out.State, Out.Timer, Out, Copy, [&In](size_t Bytes) { In += Bytes; });
}
