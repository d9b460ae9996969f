#pragma once

// The record ghost run tick for tick beside the player's own run: its
// playback cursor, the follow mode of a spectator, the ribbon trail and the
// marker that the racer labels read. The pawn decides when it is shown and
// hands the figure in through a small interface.
#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Game/Figures/Trails/ZvkRibbonTrail.h"
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <cstdint>
#include <functional>

// Why a record ghost may or may not be shown this frame.
struct FZvkRecordGhostGate
{
    bool bGhostActive = false;
    bool bRogueRun = false;
    bool bReplayHasTicks = false;
    // Connected to a server other than the ghost's.
    bool bOtherServer = false;
    bool bSpectating = false;
    bool bFollow = false;
    bool bShowPreference = true;
    bool bTimedRun = false;
    bool bOwnRecord = false;
    bool bHasPersonalBest = false;
};

bool ZvkRecordGhostShown(const FZvkRecordGhostGate& Gate);

// What the playback drives on the figure.
class IZvkRecordGhostShow
{
public:
    virtual ~IZvkRecordGhostShow() = default;
    virtual void ResetWeaponEvents() = 0;
    // The events of the ticks up to the state's, each TickSeconds long.
    virtual void PlayWeaponEventsTo(const zvk_player_state& State, double TickSeconds) = 0;
    virtual void SeekWeaponEvents(double Seconds) = 0;
    virtual void ApplyFrame(const FZvkFigureMotionSample& Sample, const zvk_player_state& State) = 0;
    virtual void UpdateViewFade(const hv::Vector3& CameraLocation) = 0;
    // The figure's body exists and is visible.
    virtual bool IsBodyVisible() const = 0;
};

// One frame of the playback, everything it reads of the pawn.
struct FZvkRecordGhostFrame
{
    const zvk_replay* Replay = nullptr;
    const zvk_course* Course = nullptr;
    const zvk_rules* Rules = nullptr;
    bool bSpectating = false;
    // Follow mode: the followed racer's ghost position in ticks.
    bool bFollow = false;
    double FollowPosition = 0.0;
    // The player's run: the simulation's ticks and the run's start tick.
    int64_t SimTicks = 0;
    int64_t RunStartTick = 0;
    // The player's own render interpolation between its last two ticks.
    float LerpFraction = 1.0f;
    float WorldScale = 1.0f;
    double WorldSeconds = 0.0;
    hv::Vector3 CameraLocation;
    std::function<bool(const hv::Vector3&)> IsPointInView;
};

inline constexpr hv::LinearColor ZvkRecordGhostTintColor{0.2015562504529953f, 1.0f, 0.44520118832588196f, 1.0f};
hv::LinearColor ZvkRecordGhostTint();
// Ticks of the 1.1 s a follow jump replays before the followed position.
int32_t ZvkFollowLeadInTicks(int32_t CommandMs);

class FZvkRecordGhostPlayback
{
public:
    // Steps the cursor to the frame's tick, shows the figure there and
    // updates the trail and the marker; returns the ghost's world position.
    hv::Vector3 Tick(const FZvkRecordGhostFrame& Frame, IZvkRecordGhostShow& Show);
    // The ribbon behind the ghost's world position.
    void UpdateTrail(const hv::Vector3& WorldPosition, double Now, float WorldScale);
    // Marker off and the trail emptied; the cursor stays.
    void Clear();
    // The next frame starts from the replay's beginning.
    void ForceRestart()
    {
        RunStartSeen = -1;
        Cursor.replay = nullptr;
    }

    zvk_replay_cursor Cursor{};
    // Library units: the cursor's position before its last step.
    hv::Vector3 PreviousPosition;
    int64_t RunStartSeen = -1;
    // Shown position in ticks with its fraction.
    double PlaybackPosition = 0.0;
    FZvkRibbonTrail Trail{ZvkGhostTrailShape};
    bool bMarkerValid = false;
    bool bMarkerVisible = false;
    hv::Vector3 MarkerPosition;
    // Player units from the camera.
    float MarkerDistance = 0.0f;

private:
    void Restart(const zvk_replay& Replay, IZvkRecordGhostShow& Show);
    void StepTo(const FZvkRecordGhostFrame& Frame, IZvkRecordGhostShow& Show, int32_t Target, bool bRebuildTrail, double FollowTick);
};
