#pragma once

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "zvk.h"

#include <cstdint>
#include <string>
#include <vector>

enum class EZvkDemoPlayerMode : int32_t
{
    Local = 0,
    Presenting = 1,
    Watching = 2,
};

// The recorded racer at the playback time, blended between two frames.
struct FZvkDemoFigureState
{
    float Position[3] = {0.0f, 0.0f, 0.0f};
    float Velocity[3] = {0.0f, 0.0f, 0.0f};
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    double RunSeconds = -1.0;
    int32_t RunState = 0;
    int32_t Checkpoint = 0;
    int32_t Weapon = -1;
    int32_t GunIndex = 0;
    bool bWeaponActive = false;
    bool bCrouched = false;
    // 1 walking, 2 crouched, 4 sliding on a steep slope, 0x10000 a jump.
    int32_t Flags = 0;
    // 1 segmented, 2 not eligible for the boards, 0 else.
    int32_t Rank = 0;
    // The fractional frame position.
    double ShotSequence = 0.0;
    // The racer's readout at the frame, in the demo's weapon look.
    FZvkHudState Vitals;
    FZvkRacerForceJump ForceJump;

    float GetViewHeight() const { return bCrouched ? 12.0f : 26.0f; }
};

// The fixed-rate frame export under way.
struct FZvkDemoExport
{
    // 0 when no export runs.
    int32_t Fps = 0;
    // The next frame file's number, also the number of frames written.
    int32_t Frame = 0;
    std::string Folder;
    bool bCapturePending = false;
    bool bFrameWritten = false;
    std::string Error;
};

// One playing demo: the archive, the eased clock and the frame at it.
struct FZvkDemoPlayer
{
    FZvkDemoArchive Archive;
    EZvkDemoPlayerMode Mode = EZvkDemoPlayerMode::Local;
    int32_t SeekCount = 0;
    bool bControlDirty = true;
    // A presentation: the presenter's control count and next slot; the
    // viewer's last applied seek count and sequence, and whether it follows.
    int32_t ControlSeq = 0;
    double NextControlTime = 0.0;
    int32_t LastSeeks = -1;
    int32_t LastSeq = -1;
    bool bFollowing = true;
    bool bApplyingControl = false;
    bool bFollowCamera = true;
    FZvkDemoFrame Current;
    FZvkDemoFigureState FigureState;
    std::string Title;
    std::vector<double> Marks;
    std::string SavedCourse;
    zvk_rules SavedRules{};
    uint8_t SavedLoadout = 0;
    bool SavedThirdPerson = false;
    bool SavedSpectating = false;
    // A recorded refill puts the gun away as it did in the run; the
    // player's own choice comes back after the demo.
    bool SavedGunSelected = false;
    double Time = 0.0;
    float ShownRate = 1.0f;
    float Rate = 1.0f;
    bool bPaused = false;
    int32_t FrameIndex = 0;
    FZvkDemoExport Export;

    int32_t FrameCount() const { return Archive.FrameCount(); }
    double TickSeconds() const { return Archive.Meta.TickMs * 0.001; }
    double Duration() const;
    // floor(t / tick), unclamped.
    int32_t FrameAt(double Seconds) const;
    // The clock after DeltaSeconds of real time; CatchUp scales the step.
    void AdvanceClock(float DeltaSeconds, double CatchUp);
    // Decodes the frame at Time (and its neighbours); false when it does not decode.
    bool UpdateFigureState();
};

inline constexpr float ZvkDemoRateEaseSeconds = 0.18f;
inline constexpr float ZvkDemoSlowestRate = 0.1f;
inline constexpr float ZvkDemoFastestRate = 4.0f;

// The next rung of 0.25, 0.5, 0.75, 1, 1.5, 2, 4 below (Direction < 0) or
// above (Direction > 0) the rate; the rate itself for 0.
float ZvkStepDemoRate(float Rate, int32_t Direction);

// Times at which the run touched new checkpoints, at most 64.
std::vector<double> ZvkCollectCheckpointMarks(const FZvkDemoArchive& Archive);

// "Demo playback — Course (Mode · loadout) 0:07.250"
std::string ZvkDemoPlaybackTitle(const FZvkDemoArchive& Archive);

// "PLAYBACK  1.5 / 4.0 s  ·  1x  ·  ESC controls", empty during an export.
std::string ZvkDemoHudText(const FZvkDemoPlayer& Player);
