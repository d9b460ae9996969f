#pragma once

#include "Game/Quake3/Public/ZvkWeaponEventKinds.h"

#include <cstdint>
#include <string>

// One event sound: its asset path, its loudness before distance and the
// player's volume, and its pitch.
struct FZvkWeaponEventSound
{
    std::string Path;
    float Factor = 0.0f;
    float Pitch = 1.0f;
};

// The sound of an event of a weapon; false for events that play nothing.
// Value is a bounce's speed.
bool ZvkWeaponEventSoundFor(int32_t EventKind, int32_t Weapon, float Value, bool bPlasmaTrial, FZvkWeaponEventSound& Out);
// The Quake III sound of an event of a weapon, a wav path inside the
// player's archives; null for events and weapons it has none for (the BFG
// only with the Quake III weapons loaded). A bounce takes one of two
// sounds by bSecondBounce.
const char* ZvkQ3WeaponEventWav(int32_t EventKind, int32_t Weapon, bool bQuakeWeaponsLoaded, bool bSecondBounce);
// Sounds heard at a place fade out over 1500 library units.
float ZvkWeaponSoundGain(double LibraryDistance);
// "/Game/Audio/NAME.NAME", or under Plasma/ for the plasma coil sounds.
std::string ZvkWeaponSoundPath(const char* Name, bool bPlasmaFolder = false);
