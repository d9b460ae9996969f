#include "Game/Pawn/Public/ZvkRunSnapshot.h"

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

// The marks follow the timer. Field(at, field, bytes) and Pad(at, bytes)
// get the place in the marks' image from the walk itself, so that a writer
// keeps no running pointer that its own stores could move.
template <class TMarks, class FFieldOp, class FPadOp>
void WalkMarks(TMarks& Snapshot, FFieldOp&& Field, FPadOp&& Pad)
{
    size_t At = 0;
    const auto Next = [&](auto* Value) {
        Field(At, Value, sizeof *Value);
        At += sizeof *Value;
    };
    auto& Tracker = Snapshot.Tracker;
    Next(&Tracker.LastX);
    Next(&Tracker.LastY);
    Next(&Tracker.Distance);
    Next(&Tracker.MaxSpeed);
    Next(&Tracker.StartSpeed);
    Next(&Tracker.bHasPosition);
    Next(&Tracker.bStartPending);
    Pad(At, TrackerBytes - At);
    At = TrackerBytes;
    Next(&Snapshot.Tick);
    Next(&Snapshot.LastSplitIndex);
    Next(&Snapshot.LastSplitSeconds);
    Next(&Snapshot.bGunSelected);
    Next(&Snapshot.bRunCounts);
    Next(&Snapshot.bTasRun);
    Next(&Snapshot.bRunMarkedTas);
    Next(&Snapshot.bPositionAltered);
    Next(&Snapshot.Recording.FrameCounter);
    Next(&Snapshot.Recording.Generation);
    Next(&Snapshot.Recording.bCanCut);
}

constexpr int32_t TimerAt = static_cast<int32_t>(sizeof(zvk_player_state));
constexpr int32_t MarksAt = TimerAt + static_cast<int32_t>(sizeof(zvk_timer));
constexpr int32_t MarksBytes = TrackerBytes + 8 + 4 + 4 + MarkCount + RecordingBytes;
}

int32_t ZvkRunSnapshotBytes()
{
    return MarksAt + MarksBytes;
}

namespace
{
// A gap this short costs less to carry in the packed image than a copy of
// its own, so spans this close are joined.
constexpr int32_t CloseGapBytes = 32;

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

void WriteMarks(const FZvkRunSnapshotMarks& Marks, uint8_t* Out)
{
    WalkMarks(
        Marks, [Out](size_t At, const void* Field, size_t Bytes) { std::memcpy(Out + At, Field, Bytes); },
        [Out](size_t At, size_t Bytes) { std::memset(Out + At, 0, Bytes); });
}

// Calls Piece(image offset, record bytes, size) for each packed piece in
// packed order; the marks come last and are not walked.
template <class FPieceOp>
void WalkSpans(const FZvkRunSnapshotTickSpans& Spans, FPieceOp&& Piece)
{
    for (int32_t Index = 0; Index < Spans.StateCount; ++Index)
        Piece(Spans.State[Index].offset, Spans.State[Index].offset, Spans.State[Index].size);
    for (int32_t Index = 0; Index < Spans.TimerCount; ++Index)
        Piece(TimerAt + Spans.Timer[Index].offset, Spans.Timer[Index].offset, Spans.Timer[Index].size);
}
}

FZvkRunSnapshotTickSpans ZvkRunSnapshotTickSpans(const zvk_course* Course, const zvk_rules& Rules, const zvk_timer& Timer)
{
    FZvkRunSnapshotTickSpans Spans;
    Spans.StateCount = JoinCloseSpans(Spans.State, zvk_pmove_spans(Course, &Rules, Spans.State));
    Spans.TimerCount = JoinCloseSpans(Spans.Timer, zvk_timer_update_spans(&Timer, Spans.Timer));
    return Spans;
}

void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out)
{
    std::memcpy(Out, &State, sizeof State);
    std::memcpy(Out + TimerAt, &Timer, sizeof Timer);
    WriteMarks(Marks, Out + MarksAt);
}

int32_t ZvkPackedRunSnapshotBytes(const FZvkRunSnapshotTickSpans& Spans)
{
    int32_t Bytes = MarksBytes;
    WalkSpans(Spans, [&Bytes](int32_t, int32_t, int32_t Size) { Bytes += Size; });
    return Bytes;
}

void ZvkPackRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks,
                        const FZvkRunSnapshotTickSpans& Spans, uint8_t* Out)
{
    // Plain loops with a local offset: this runs after every tick.
    const auto* StateBytes = reinterpret_cast<const uint8_t*>(&State);
    const auto* TimerBytes = reinterpret_cast<const uint8_t*>(&Timer);
    size_t At = 0;
    for (int32_t Index = 0; Index < Spans.StateCount; ++Index)
    {
        const zvk_byte_span Span = Spans.State[Index];
        std::memcpy(Out + At, StateBytes + Span.offset, static_cast<size_t>(Span.size));
        At += static_cast<size_t>(Span.size);
    }
    for (int32_t Index = 0; Index < Spans.TimerCount; ++Index)
    {
        const zvk_byte_span Span = Spans.Timer[Index];
        std::memcpy(Out + At, TimerBytes + Span.offset, static_cast<size_t>(Span.size));
        At += static_cast<size_t>(Span.size);
    }
    WriteMarks(Marks, Out + At);
}

void ZvkUnpackRunSnapshot(const uint8_t* Packed, const FZvkRunSnapshotTickSpans& Spans, uint8_t* Image)
{
    WalkSpans(Spans, [&](int32_t ImageOffset, int32_t, int32_t Size) {
        std::memcpy(Image + ImageOffset, Packed, static_cast<size_t>(Size));
        Packed += Size;
    });
    std::memcpy(Image + MarksAt, Packed, MarksBytes);
}

void ZvkReadRunSnapshot(const uint8_t* In, FZvkRunSnapshot& Out)
{
    std::memcpy(&Out.State, In, sizeof Out.State);
    std::memcpy(&Out.Timer, In + TimerAt, sizeof Out.Timer);
    const uint8_t* Marks = In + MarksAt;
    WalkMarks(
        Out, [Marks](size_t At, void* Field, size_t Bytes) { std::memcpy(Field, Marks + At, Bytes); }, [](size_t, size_t) {});
}
