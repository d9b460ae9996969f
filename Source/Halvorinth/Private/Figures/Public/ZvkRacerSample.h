#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "zvk_forcejump_net.h"

#include <cstdint>

// What a racer's figure consumes, in the engine's axes.
struct FZvkFigureSample
{
    double Location[3] = {0.0, 0.0, 0.0};
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    double Velocity[3] = {0.0, 0.0, 0.0};
    bool bHasFlags = false;
    bool bCrouched = false;
    bool bGrounded = false;
    bool bJumped = false;
    bool bSurfTilt = false;
    double TiltNormal[3] = {0.0, 0.0, 0.0};
    bool bShowWeapon = false;
    int32_t FjMove = 0;
    int32_t FjMoveElapsedMs = 0;
    // The move's variant flag.
    bool bFjActive = false;
    // Only the detailed kind of record brings the view, the charge and the
    // boost flag.
    bool bHasFjView = false;
    zvk_forcejump_view FjView{};
    int32_t FjCharge = -1;
    bool bFjFlag = false;
};

// The weapon a racer's figure holds.
struct FZvkRacerHeldWeapon
{
    // -1 none, 0 a catalogue gun, 1 to 3 or 5 a movement weapon.
    int32_t Kind = -1;
    int32_t Value = 0;
    bool bShown = false;
};

// Course axes to engine axes: y flips, everything scales by WorldScale.
FZvkFigureSample ZvkMakeRacerSample(const FZvkRacerState& State, double WorldScale);
FZvkRacerHeldWeapon ZvkRacerHeldWeapon(const FZvkRacerState& State);
