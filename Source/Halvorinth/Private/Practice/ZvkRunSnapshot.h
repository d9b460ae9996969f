#pragma once

#include "Demos/ZvkDemoSnapshot.h"
#include "Records/ZvkRunSpeedTracker.h"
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

int32_t ZvkRunSnapshotBytes();
// The bytes of the timer's unused volume slots in the image: they change
// only when a course's volumes are loaded, and loading one begins a new
// history, so recording writes and compares them once per history.
void ZvkRunSnapshotUnusedVolumes(const zvk_timer& Timer, int32_t& OutOffset, int32_t& OutBytes);
// Out is ZvkRunSnapshotBytes long.
void ZvkWriteRunSnapshot(const FZvkRunSnapshot& Snapshot, uint8_t* Out);
// The same image, written straight from where a run keeps its state so that
// recording needs no whole snapshot in between; without the unused volume
// slots, Out keeps the bytes it had there.
void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out,
                         bool bUnusedVolumes = true);
void ZvkReadRunSnapshot(const uint8_t* In, FZvkRunSnapshot& Out);
