/*
 * Maps weapon events to sounds in two ways: to the name of a Quake III wav, or to one of the
 * game's own assets with a volume factor and pitch. Both lookups take the event kind as a plain
 * number and answer nullptr or false when they have no sound for it. Distance falloff is worked
 * out by ZvkWeaponSoundGain, which neither lookup applies.
 */
#include "Game/Weapons/Public/ZvkWeaponEventSounds.h"

#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* FireSounds[3] = {"S_weapon_rocket", "S_weapon_plasma", "S_weapon_grenade"};

FZvkWeaponEventSound Built(const char* Name, float Factor, float Pitch)
{
    return {ZvkWeaponSoundPath(Name), Factor, Pitch};
}

FZvkWeaponEventSound Plasma(const char* Name, float Factor, float Pitch)
{
    return {ZvkWeaponSoundPath(Name, true), Factor, Pitch};
}
}

std::string ZvkWeaponSoundPath(const char* Name, bool bPlasmaFolder)
{
    const std::string Text = Name;
    // The asset's name is repeated after the dot: S_weapon_gate gives
    // /Game/Audio/S_weapon_gate.S_weapon_gate.
    return std::string(bPlasmaFolder ? "/Game/Audio/Plasma/" : "/Game/Audio/") + Text + "." + Text;
}

float ZvkWeaponSoundGain(double LibraryDistance)
{
    // Falls in a straight line from 1 at distance 0 to 0 at about 1500, so 750 gives 0.5.
    return std::clamp(1.0f - static_cast<float>(LibraryDistance) * 0.00066666666f, 0.0f, 1.0f);
}

const char* ZvkQ3WeaponEventWav(int32_t EventKind, int32_t Weapon, bool bQuakeWeaponsLoaded, bool bSecondBounce)
{
    // Weapon 5 passes only while bQuakeWeaponsLoaded is set, and then shares the rocket's impact
    // wav below.
    if (!((Weapon >= 1 && Weapon <= 3) || (Weapon == 5 && bQuakeWeaponsLoaded)))
        return nullptr;
    switch (static_cast<EZvkWeaponEvent>(EventKind))
    {
    case EZvkWeaponEvent::Fire:
        return ZvkQ3WeaponAssets(ZvkQ3WeaponSlot(Weapon, -1, -1)).FireSound;
    case EZvkWeaponEvent::Impact:
        return Weapon == 2 ? "sound/weapons/plasma/plasmx1a.wav" : "sound/weapons/rocket/rocklx1a.wav";
    case EZvkWeaponEvent::Bounce:
        return bSecondBounce ? "sound/weapons/grenade/hgrenb2a.wav" : "sound/weapons/grenade/hgrenb1a.wav";
    default:
        return nullptr;
    }
}

bool ZvkWeaponEventSoundFor(int32_t EventKind, int32_t Weapon, float Value, bool bPlasmaTrial, FZvkWeaponEventSound& Out)
{
    const auto Kind = static_cast<EZvkWeaponEvent>(EventKind);
    // The trial replaces only weapon 2's fire and impact; its other events go on to the switch.
    if (bPlasmaTrial && Weapon == 2 && (Kind == EZvkWeaponEvent::Fire || Kind == EZvkWeaponEvent::Impact))
    {
        Out = Kind == EZvkWeaponEvent::Fire ? Plasma("S_PlasmaCoilFire", 0.14f, 1.0f) : Plasma("S_PlasmaCoilImpact", 0.1f, 1.0f);
        return true;
    }
    switch (Kind)
    {
    case EZvkWeaponEvent::Fire:
        // Weapon 5 has to be taken apart from the rest, as Weapon - 1 would index past the three
        // FireSounds.
        if (Weapon == 5)
            Out = Plasma("S_PlasmaCoilFire", 0.3f, 0.55f);
        else if (Weapon >= 1 && Weapon <= 3)
            Out = Built(FireSounds[Weapon - 1], Weapon == 2 ? 0.12f : 0.3f, 1.0f);
        else
            return false;
        return true;
    case EZvkWeaponEvent::Impact:
        // No weapon number is refused here: whatever is neither 5 nor 2 gets the plain blast.
        Out = Weapon == 5 ? Built("S_weapon_blast", 0.34f, 0.8f)
              : Weapon == 2 ? Built("S_weapon_blast", 0.06f, 1.6f)
                            : Built("S_weapon_blast", 0.3f, 1.0f);
        return true;
    case EZvkWeaponEvent::Refill:
        Out = Built("S_weapon_refill", 0.18f, 1.0f);
        return true;
    case EZvkWeaponEvent::Gate:
        Out = Built("S_weapon_gate", 0.18f, 1.0f);
        return true;
    case EZvkWeaponEvent::Bounce:
    {
        // X is 0 up to a Value of 60 and reaches 1 at 600. A Value of 195 gives X = 0.25, so the
        // factor is 0.22 + 0.16 x 0.5 = 0.30 and the pitch 0.97.
        const float X = std::clamp((Value - 60.0f) * 0.0018518518f, 0.0f, 1.0f);
        Out = Built("S_weapon_bounce", 0.22f + 0.16f * std::sqrt(X), 0.94f + 0.11999994f * X);
        return true;
    }
    }
    // Out keeps what it held whenever the answer is false.
    return false;
}
