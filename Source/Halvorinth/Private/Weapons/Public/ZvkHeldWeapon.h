#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

struct zvk_weapon_state;

// The model kind of a movement weapon (1, 2, 3 themselves, 5 the BFG's 12,
// 0 the gun's catalogue kind); -1 for any other weapon.
int32_t ZvkWeaponModelKind(int32_t MovementWeapon, int32_t GunIndex);

// From the grip to where the other hand rests, in figure units: the kind's
// hand points, or the fixed offset of the plasma trial model.
hv::Vector3 ZvkWeaponSupportOffset(int32_t Kind, bool bPlasmaTrialActive);

// zvk.BfgTrial clamped to 0..2.
int32_t ZvkBfgTrialMode();
// Whether the built-in trial BFG shows: always at 2, at 1 unless the Quake
// III look shows its own BFG, never at 0.
bool ZvkBfgTrialActive(bool bQuakeLookActive, bool bQuakeWeaponsLoaded);
// The trial BFG's first-person mount from its console variables.
hv::Transform ZvkBfgTrialMount();

// The ammunition of a movement weapon from the weapon block's counters.
int32_t ZvkAmmoForWeapon(const zvk_weapon_state& Weapons, int32_t MovementWeapon);
