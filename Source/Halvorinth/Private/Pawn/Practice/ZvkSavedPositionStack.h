#pragma once

#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "zvk.h"

#include <cstdint>
#include <deque>

// One saved moment of a run: everything a restore puts back, with the tick
// it was taken at so that the run time can go on from there.
struct FZvkSavedPosition
{
    // Empty when the run had finished, or its demo was not recording.
    FZvkDemoSnapshot DemoCheckpoint;
    FZvkRunSpeedTracker SpeedTracker;
    FZvkBoardBest PersonalBestTarget;
    FZvkBoardBest SplitTarget;
    int32_t LastSplitIndex = -1;
    float LastSplitSeconds = -1.0f;
    // The run may go on as a segmented run after a restore.
    bool bCanResume = false;
    zvk_player_state PlayerState{};
    zvk_timer Timer{};
    float ViewPitch = 0.0f;
    float ViewYaw = 0.0f;
    float ViewRoll = 0.0f;
    // Compared only: a position of another world is never restored.
    const zvk_world* World = nullptr;
    uint64_t Tick = 0;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    bool bGunSelected = false;
    bool bTeleported = false;
};

// The newest saved position and the ones before it, at most 16: saving the
// 17th lets the oldest go.
class FZvkSavedPositionStack
{
public:
    static constexpr int32_t MostPositions = 16;

    void Push(FZvkSavedPosition Position);
    // False, and nothing changes, when the newest has none before it.
    bool Undo();
    void Drop() { Newest.clear(); }

    const FZvkSavedPosition* GetNewest() const { return Newest.empty() ? nullptr : &Newest.front(); }
    int32_t GetCount() const { return static_cast<int32_t>(Newest.size()); }

private:
    // Newest first.
    std::deque<FZvkSavedPosition> Newest;
};
