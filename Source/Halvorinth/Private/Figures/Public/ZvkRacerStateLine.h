#pragma once

// A racer's state as a state line carries it, read and written.
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads p, v, a and the optional fields of a state object. False when a
// required field is missing or out of range.
bool ZvkParseRacerState(const hv::FZvkJson& Object, double Now, FZvkRacerState& OutState);

// What the pawn puts into its own state line.
struct FZvkOwnStateLine
{
    double Position[3] = {0.0, 0.0, 0.0};
    double Velocity[3] = {0.0, 0.0, 0.0};
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    double RunSeconds = -1.0;
    int32_t RunState = 0;
    int32_t Checkpoint = 0;
    double SenderClock = 0.0;
    int32_t Flags = -1;
    const FZvkWeaponState* Weapon = nullptr;
    const FZvkHudState* Hud = nullptr;
    // The readout's map vitals go along only when the server relays them.
    bool bRemoteVitals = false;
    const FZvkRacerForceJump* ForceJump = nullptr;
};

// The state line, formatted straight from a fixed format; ExtraText goes
// before the closing brace.
std::string ZvkFormatStateLine(const FZvkOwnStateLine& Values, std::string_view ExtraText);
// The Force Jump members of an outgoing line, empty for kind 0: kind 5 in
// the library's packed form, a roll as its own pair, else as it is.
std::string ZvkFormatForceJump(const FZvkRacerForceJump& ForceJump);
