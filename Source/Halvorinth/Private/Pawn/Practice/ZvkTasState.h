#pragma once

#include "Game/Pawn/Practice/ZvkTasHold.h"
#include "Game/Pawn/Public/ZvkRewindBuffer.h"
#include "Game/Pawn/Public/ZvkRunSnapshot.h"

#include <cstdint>
#include <vector>

struct zvk_world;

// A held tool key: the first repeat comes 0.3 s into the hold, then one
// every 0.1 s, at most two a frame.
struct FZvkHeldKey
{
    bool bHeld = false;
    double HeldSeconds = 0.0;
    int32_t Repeats = 0;

    void Start() { *this = FZvkHeldKey{true, 0.0, 0}; }
    void Release() { *this = FZvkHeldKey{}; }
    // The repeats this frame's time brings.
    int32_t Advance(double Seconds);
};

// What the rewind history was recorded on: a history of another world,
// board or a later tick than the simulation's is not the run's.
struct FZvkRewindKey
{
    const zvk_world* World = nullptr;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    uint8_t Loadout = 0;
    uint64_t LastCaptureTick = 0;
    bool bKeyed = false;
    // The timer's volumes: loading others begins a new history.
    int32_t VolumeCount = 0;
};

// The tool-assisted tools' state.
struct FZvkTasState
{
    FZvkRewindBuffer History;
    FZvkRewindKey HistoryKey;
    // What a tick can change of the snapshots, for the keyed history: it
    // holds them packed, and its first snapshot whole for the rest.
    FZvkRunSnapshotTickSpans HistorySpans;
    std::vector<uint8_t> HistoryBase;
    bool bTasUsed = false;
    bool bPaused = false;
    FZvkHeldKey StepHold;
    FZvkHeldKey RewindHold;
    int32_t QueuedSteps = 0;
    int32_t QueuedRewinds = 0;
    double PausedMicros = 0.0;
    double RewindCarryMicros = 0.0;
    bool bRewinding = false;
    bool bRewindLimitShown = false;
    // Online, the frozen moment the state lines show while a tool is in use
    // and for a second after.
    bool bHoldActive = false;
    double HoldUntilSeconds = 0.0;
    // The clock was seen at or past HoldUntilSeconds since it last moved.
    bool bHoldEndPassed = false;
    FZvkTasHold Hold;
    // Capture and restore statistics; a rewind is rare enough to be timed.
    int64_t Captures = 0;
    double RestoreSeconds = 0.0;
    int64_t Restores = 0;
};

// The slow-motion level after the given one: 0.5, 0.25, 0.1, then normal.
float ZvkNextSlowMotion(float Current);
