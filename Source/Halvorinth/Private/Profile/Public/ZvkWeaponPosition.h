#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <map>
#include <string>
#include <string_view>

// Where the first-person weapon sits: one offset for every weapon and an
// own offset for some of the six weapon slots. Components lie in -20..20.
struct FZvkWeaponOffset
{
    double X = 0;
    double Y = 0;
    double Z = 0;

    friend bool operator==(const FZvkWeaponOffset&, const FZvkWeaponOffset&) = default;
};

struct FZvkWeaponPositions
{
    FZvkWeaponOffset All;
    // Slot name to offset.
    std::map<std::string, FZvkWeaponOffset> Overrides;

    friend bool operator==(const FZvkWeaponPositions&, const FZvkWeaponPositions&) = default;
};

// One of "gauntlet", "machinegun", "rocket", "plasma", "grenade", "bfg".
bool ZvkIsWeaponPositionSlot(std::string_view Name);

// Each component made finite (0 otherwise) and clamped to -20..20.
FZvkWeaponOffset ZvkClampWeaponOffset(const FZvkWeaponOffset& Offset);
// All clamped; only overrides of slot names kept, each clamped.
FZvkWeaponPositions ZvkSanitizeWeaponPosition(const FZvkWeaponPositions& Positions);

// loadout.json's "weaponPosition" {"all", "overrides"}; the defaults for
// whatever is missing or malformed.
FZvkWeaponPositions ZvkReadWeaponPosition(const hv::FZvkJson& Root);
// Members of the block this program does not know survive.
void ZvkWriteWeaponPosition(hv::FZvkJson& Root, const FZvkWeaponPositions& Positions);
