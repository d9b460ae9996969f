#pragma once

#include "Platform/Public/Services/ZvkJson.h"
#include "zvk.h"

#include <cstdint>
#include <string>

// The split and finish notice as a racer's readout carries it.
struct FZvkHudSplit
{
    bool bShown = false;
    bool bFinish = false;
    // -1 for the finish.
    int32_t CheckpointIndex = -1;
    double Seconds = 0.0;
    bool bHasComparison[3] = {false, false, false};
    int64_t ComparisonMs[3] = {0, 0, 0};
};

// Everything the HUD shows about a racer, copied whole: the player's own
// readout, demo frames and other racers' state lines share it.
struct FZvkHudState
{
    bool bValid = false;
    bool bAirborne = false;
    bool bWalking = false;
    // 1 to 3 or 5 a movement weapon, 0 a catalogue gun, -1 nothing.
    int32_t MovementWeapon = -1;
    int32_t GunIndex = 0;
    int32_t Ammo = 0;
    int32_t AmmoCapacity = 0;
    int32_t WeaponTimerMs = 0;
    int32_t ReloadRemainingMs = 0;
    int32_t ReloadLengthMs = 0;
    int32_t GunReadoutAlpha = 0;
    int32_t ShotCounter = 0;
    int32_t CheckpointCount = 0;
    // Forward 1, Left 2, Back 4, Right 8.
    int32_t MoveKeys = 0;
    uint64_t CheckpointsHitMask = 0;
    int32_t BestMs = -1;
    FZvkHudSplit SplitNotice;
    float SplitNoticeAlpha = 0.0f;
    zvk_strafe_model AccelReadout{};
    float WishAngle = 0.0f;
    bool bHasQ3Look = false;
    bool bQ3Look = false;
    bool bHasMapVitals = false;
    int32_t Health = 0;
    int32_t Armor = 0;
    int32_t Grenades = 0;
    int32_t HookBits = 0;
    std::string RecordGhostId;
    double RecordGhostTick = -1.0;
};

// The part of a racer's readout a demo frame keeps every tick, as
// FZvkHudState holds it.
struct FZvkDemoVitals
{
    int32_t MovementWeapon = -1;
    int32_t GunIndex = 0;
    int32_t Ammo = 0;
    bool bHasMapVitals = false;
    int32_t Health = 0;
    int32_t Armor = 0;
};

// The range one number of a state line must lie in.
struct FZvkNumberRange
{
    double Low;
    double High;
    bool bIntegral;
};
// The member is an array of exactly Count finite numbers, each within its
// range; false leaves Out partly written.
bool ZvkReadNumbers(const hv::FZvkJson& Object, const char* Key, const FZvkNumberRange* Ranges, size_t Count, double* Out);

// A personal best in whole milliseconds, halves up; -1 for none.
int32_t ZvkHudBestMs(double Seconds);

// The gun's side of a readout while no movement weapon is active.
struct FZvkHudGunSource
{
    bool bHasModel = false;
    int32_t Rounds = 0;
    int32_t Capacity = 0;
    // The gun readout's opacity, 0..1.
    float Opacity = 0.0f;
    int32_t ReloadLeftMs = 0;
    int32_t ReloadTotalMs = 0;
    int32_t RefireLeftMs = 0;
    // The Quake III arsenal or asset runtime fires in place of the catalogue gun.
    bool bQuakeWeapons = false;
    // The catalogue gun is shown and fire is held.
    bool bFiring = false;
};
void ZvkFillHudGun(FZvkHudState& Hud, const FZvkHudGunSource& Gun);

// The readout members of a state line, behind its base members; empty
// for a readout that is not valid. Map vitals only when asked for.
std::string ZvkFormatHudStateFields(const FZvkHudState& Hud, bool bWithMapFields);
// Reads them back; not valid unless "h" is.
FZvkHudState ZvkParseHudStateFields(const hv::FZvkJson& Object);
