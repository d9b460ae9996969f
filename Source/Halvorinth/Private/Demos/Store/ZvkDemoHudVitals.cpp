/*
 * Carries the racer's readout into a demo frame's HUD record and back, narrowing the held weapon
 * and gun index the same way in both directions, so that a value out of range on either side
 * becomes -1 or the nearest gun from 0 to 7.
 */
#include "Game/Demos/Store/ZvkDemoHudVitals.h"

#include <algorithm>

namespace
{
constexpr int32_t HighestGunIndex = 7;

// The frame holds -1 (nothing), 0 (a catalogue gun), 1..3 and 5.
int32_t FrameWeapon(int32_t Kind)
{
    // A kind of 4, or one below -1 or above 5, becomes -1.
    return (Kind >= -1 && Kind <= 3) || Kind == 5 ? Kind : -1;
}
}

void ZvkStoreDemoVitals(const FZvkDemoVitals& Vitals, FZvkDemoHudState& OutHud)
{
    OutHud.HeldWeapon = FrameWeapon(Vitals.MovementWeapon);
    OutHud.GunIndex = std::clamp(Vitals.GunIndex, 0, HighestGunIndex);
    OutHud.Ammo = Vitals.Ammo;
    // Without map vitals OutHud keeps the health and armour it already held.
    if (Vitals.bHasMapVitals)
    {
        OutHud.Health = Vitals.Health;
        OutHud.Armour = Vitals.Armor;
    }
}

FZvkHudState ZvkDemoVitals(const FZvkDemoHudState& Hud)
{
    FZvkHudState Vitals;
    Vitals.bValid = Hud.bValid;
    Vitals.bAirborne = Hud.bAirborne;
    Vitals.MovementWeapon = FrameWeapon(Hud.HeldWeapon);
    Vitals.GunIndex = std::clamp(Hud.GunIndex, 0, HighestGunIndex);
    Vitals.Ammo = Hud.Ammo;
    Vitals.CheckpointCount = Hud.CheckpointCount;
    Vitals.MoveKeys = Hud.MoveKeys;
    Vitals.CheckpointsHitMask = Hud.CheckpointMask;
    // A course without its own gameplay records no health or armour.
    Vitals.bHasMapVitals = Hud.Health > 0 || Hud.Armour > 0;
    Vitals.Health = Hud.Health;
    Vitals.Armor = Hud.Armour;
    return Vitals;
}
