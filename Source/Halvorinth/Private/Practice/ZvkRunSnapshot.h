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

class FZvkRewindBuffer;

int32_t ZvkRunSnapshotBytes();
// The image, written whole from where a run keeps its state; Out is
// ZvkRunSnapshotBytes long.
void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, uint8_t* Out);
// The same image written into the history's push area with its changes
// noted, for FZvkRewindBuffer::PushWritten. The timer's unused volume slots
// change only when a course's volumes are loaded, which begins a new
// history: they are written only with bUnusedVolumes, for its first
// snapshot.
void ZvkWriteRunSnapshot(const zvk_player_state& State, const zvk_timer& Timer, const FZvkRunSnapshotMarks& Marks, FZvkRewindBuffer& History,
                         bool bUnusedVolumes);
void ZvkReadRunSnapshot(const uint8_t* In, FZvkRunSnapshot& Out);
