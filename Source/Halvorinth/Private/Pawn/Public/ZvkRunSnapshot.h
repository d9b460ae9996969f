#pragma once

#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "zvk.h"

#include <cstdint>

// Everything that decides how a run goes on from a tick: the player state,
// the run timer, the speed tracker's figures, the tick it was taken at, the
// run's marks and where the demo recording stood. Its byte image has a
// fixed length and no padding of its own, so that two images compare byte
// for byte.
struct FZvkRunSnapshotMarks
{
    FZvkRunSpeedTracker Tracker;
    uint64_t Tick = 0;
    int32_t LastSplitIndex = -1;
    float LastSplitSeconds = -1.0f;
    bool bGunSelected = false;
    bool bRunCounts = false;
    bool bTasRun = false;
    bool bRunMarkedTas = false;
    bool bPositionAltered = false;
    FZvkDemoRecordingPosition Recording;
};

struct FZvkRunSnapshot : FZvkRunSnapshotMarks
{
    zvk_player_state State{};
    zvk_timer Timer{};
};

// The parts of the image a tick can change in one world under its rules,
// for a timer with its volumes loaded: the rest of every snapshot of a
// history keyed to them is as its first snapshot has it.
struct FZvkRunSnapshotTickSpans
{
    zvk_byte_span State[ZVK_TICK_SPANS_MAX]{};
    int32_t StateCount = 0;
    zvk_byte_span Timer[ZVK_TICK_SPANS_MAX]{};
    int32_t TimerCount = 0;
};

int32_t ZvkRunSnapshotBytes();
FZvkRunSnapshotTickSpans ZvkRunSnapshotTickSpans(const zvk_course* Course, const zvk_rules& Rules, const zvk_timer& Timer);
// The image, written whole from where a run keeps its state; Out is
// ZvkRunSnapshotBytes long.
void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out);
void ZvkReadRunSnapshot(const uint8_t* In, FZvkRunSnapshot& Out);

// The packed image a history keeps per tick: the spans' bytes one after
// another, then the marks. Put over the history's first whole image it
// gives the whole image, as nothing else changes from tick to tick.
int32_t ZvkPackedRunSnapshotBytes(const FZvkRunSnapshotTickSpans& Spans);
void ZvkPackRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks,
                        const FZvkRunSnapshotTickSpans& Spans, uint8_t* Out);
void ZvkUnpackRunSnapshot(const uint8_t* Packed, const FZvkRunSnapshotTickSpans& Spans, uint8_t* Image);
