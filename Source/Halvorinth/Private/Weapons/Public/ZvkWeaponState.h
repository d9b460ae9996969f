#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>

// The pawn's weapon situation the state is packed from.
struct FZvkWeaponStateInput
{
    int32_t MovementWeapon = 0;
    bool bGunSelected = false;
    bool bHookOut = false;
    int32_t HookReturnWeapon = 0;
    bool bHasGunModel = false;
    int32_t GunIndex = 0;
    bool bFireHeld = false;
    float Kick = 0.0f;
    int32_t RefireMs = 0;
};

FZvkWeaponState ZvkPackWeaponState(const FZvkWeaponStateInput& Input);
// ,"w":[k,g,a] to append to a state line that already has members.
std::string ZvkAppendWeaponState(const FZvkWeaponState& State);
// Reads the member "w" of a racer state object. False, with the reason in
// OutError and OutState untouched, when it is missing or malformed.
bool ZvkParseRemoteWeaponState(const hv::FZvkJson& Object, FZvkWeaponState& OutState, std::string& OutError);
