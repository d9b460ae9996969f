#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"
#include "zvk.h"

#include <cstdint>
#include <vector>

// The weapon a racer shows, as other racers and demo frames see it.
struct FZvkWeaponState
{
    // -1 nothing, 0 a catalogue gun, 1 rocket, 2 plasma, 3 grenade, 5 BFG.
    int32_t Kind = -1;
    int32_t GunIndex = 0;
    bool bActive = false;
    friend bool operator==(const FZvkWeaponState&, const FZvkWeaponState&) = default;
};

// The Force Jump part of a racer state as it travels in state lines, in
// the movement library's layout.
struct FZvkRacerForceJump
{
    // 0 none, 1 as sent, 5 a decoded active state.
    int32_t Kind = 0;
    int32_t Charge = 0;
    // Bit 3: a move (a roll, in the packed form) is running.
    int32_t MoveFlags = 0;
    int32_t MoveElapsedMs = 0;
    int32_t Move = 0;
    // Kind 5: milliseconds into the jump in bits 16 and up, the jump number
    // in bits 8 to 11, a flag in bit 0.
    uint32_t JumpWord = 0;
    friend bool operator==(const FZvkRacerForceJump&, const FZvkRacerForceJump&) = default;
};

// Moves 5 to 8 are rolls; MoveFlags holds the marker while one runs.
inline constexpr int32_t ZvkForceJumpRollMarker = 8;
inline constexpr bool ZvkIsForceJumpRoll(int32_t Move) { return Move >= 5 && Move <= 8; }

// One timed state of a racer: remote racers, spectating, ghosts and demos.
struct FZvkRacerState
{
    double ReceivedAt = 0.0;
    double SenderClock = -1.0;
    double Position[3] = {0.0, 0.0, 0.0};
    double Velocity[3] = {0.0, 0.0, 0.0};
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    double RunSeconds = -1.0;
    int32_t RunState = 0;
    int32_t Checkpoint = 0;
    uint32_t Flags = 0;
    bool bHasFlags = false;
    FZvkHudState Hud;
    FZvkRacerForceJump ForceJump;
    FZvkWeaponState Weapon;
    bool bHasWeapon = false;
    // The racer's extended simulation tick at this state, -1 when unknown.
    double ShotSequence = -1.0;
    int32_t Rank = 0;

    // Course units above the origin: 12 crouched, else 26.
    double GetViewHeight() const { return bHasFlags && (Flags & 0x0002u) != 0 ? 12.0 : 26.0; }
    bool IsFlying() const { return bHasFlags && (Flags & 0x0010u) != 0; }
    bool IsIdle() const { return bHasFlags && (Flags & 0x0008u) != 0; }
};

// Playout delays: race tracks while racing, watch tracks while spectating.
inline constexpr double ZvkRaceTrackDelay = 0.15;
inline constexpr double ZvkWatchTrackDelay = 0.1;

// One remote racer's samples in arrival order: at most 64, and beyond the
// newest two none older than 1.5 s relative to the newest.
struct FZvkRacerTrack
{
    std::vector<FZvkRacerState> Samples;

    // Appends a state; OutLate (when given) tells whether it came later
    // than the delay allows after the previous one was due.
    void AddSample(const FZvkRacerState& State, double Delay, bool* OutLate = nullptr);
    // The racer's state at Now - Delay on the local clock; false only when
    // the track is empty.
    bool Sample(double Now, double Delay, FZvkRacerState& Out) const;
    // How far the newest sample lies ahead of Now - Delay (negative: dry).
    double GetBufferLead(double Now, double Delay) const;

private:
    // The sender's clock shifted by the least-delayed arrival, when every
    // sample has a clock; else the arrival times.
    bool MappedOffset(double& OutOffset) const;
};

// The player's own library record as a line carries it.
FZvkRacerForceJump ZvkRacerForceJumpOf(const zvk_forcejump_state& State);
// Back into the library's record, as far as a line carries it (no clocks).
zvk_forcejump_state ZvkForceJumpStateOf(const FZvkRacerForceJump& ForceJump);
