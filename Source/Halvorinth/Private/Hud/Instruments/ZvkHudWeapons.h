#pragma once

#include "Game/Weapons/Public/ZvkGunReadout.h"

#include <cstdint>
#include <string_view>

// What the weapon panel shows: a movement weapon of the player state's
// kind (1 rocket, 2 plasma, 3 grenade, 5 BFG) or a gun.
struct FZvkWeaponPanelInput
{
    bool bMovementWeapon = false;
    int32_t Kind = 0;
    int32_t Ammo = 0;
    int32_t RefireMs = 0;
    bool bInfiniteAmmo = false;
    FZvkGunReadout Gun;
};

// True when the loadout carries a rocket launcher or a plasma gun.
bool ZvkLoadoutHasRocketOrPlasma(std::string_view LoadoutName);
