#pragma once

#include "zvk.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One gun shot of a tick: where its trace ended, the gun, whether it hit.
struct FZvkDemoShot
{
    float End[3] = {0.0f, 0.0f, 0.0f};
    int32_t Gun = 0;
    bool bHit = false;
};

// The racer's HUD readout of one tick, kept so that playback shows what the
// racer saw. The HUD fills it; the demo only carries it.
struct FZvkDemoHudState
{
    bool bValid = false;
    bool bAirborne = false;
    bool bSurfing = false;
    int32_t HeldWeapon = -1;
    int32_t GunIndex = 0;
    int32_t Speed = 0;
    int32_t TopSpeed = 0;
    int32_t Jumps = 0;
    int32_t Ammo = 0;
    int32_t Health = 0;
    int32_t Armour = 0;
    int32_t CheckpointTotal = 0;
    int32_t CheckpointCount = 0;
    // Forward 1, Left 2, Back 4, Right 8.
    int32_t MoveKeys = 0;
    uint64_t CheckpointMask = 0;
    int32_t SplitCheckpoint = -1;
    bool bSplitShown = false;
    bool bSplitAhead = false;
    int32_t SplitRank = 0;
    double SplitSeconds = 0.0;
    bool bHasPersonalBest = false;
    double PersonalBestSeconds = 0.0;
    bool bHasRecord = false;
    double RecordSeconds = 0.0;
    bool bHasSplitDelta = false;
    double SplitDelta = 0.0;
    std::string LastText;
    double LastNumber = 0.0;
    float SplitNoticeOpacity = 0.0f;
    float Meters[7] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int32_t Counters[4] = {0, 0, 0, 0};
    float Readouts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool bBoostReady = false;
    bool bHookAttached = false;
    std::string Notice;
    double NoticeSeconds = 0.0;
};

// One simulation tick of a demo.
struct FZvkDemoFrame
{
    zvk_player_state PlayerState{};
    zvk_usercmd Command{};
    // The run clock in seconds; -1 while no run is going.
    double RunSeconds = -1.0;
    int32_t RunState = 0;
    int32_t CheckpointsPassed = 0;
    // -1 none, 0..3 or 5.
    int32_t HeldWeapon = -1;
    int32_t GunIndex = 0;
    bool bWeaponActive = false;
    FZvkDemoHudState Hud;
    std::vector<FZvkDemoShot> Shots;
};

// The HUD's mask of passed checkpoints: bit N for a nonzero Hit[N].
uint64_t ZvkDemoCheckpointMask(const int32_t (&Hit)[ZVK_TIMER_MAX_CHECKPOINTS]);

inline constexpr int32_t ZvkDemoMaxShots = 16;
inline constexpr size_t ZvkDemoMinPayload = 128;
inline constexpr size_t ZvkDemoMaxPayload = 65536;

// Every check holds and the payload is 128..65,536 bytes; OutPayload is
// replaced only on success.
bool ZvkEncodeDemoFrame(const FZvkDemoFrame& Frame, std::vector<uint8_t>& OutPayload);
// The same with State coded in place of the frame's player state, so that
// a tick's state of several kilobytes is coded where the run keeps it
// instead of copied into the frame first.
bool ZvkEncodeDemoFrame(const FZvkDemoFrame& Frame, const zvk_player_state& State, std::vector<uint8_t>& OutPayload);
// The whole payload decodes with every check holding and nothing left over;
// OutFrame is written only on success.
bool ZvkDecodeDemoFrame(std::span<const uint8_t> Payload, FZvkDemoFrame& OutFrame);
