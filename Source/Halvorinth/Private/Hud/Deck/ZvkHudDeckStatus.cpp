/*
 * Fills the status that the deck's rows are built from, out of one of three sources: the pawn's
 * own race, a followed racer's sample or fixed demo numbers. A field that its source does not set
 * keeps the default of FZvkDeckStatus.
 */
#include "Game/Hud/Deck/ZvkHudDeck.h"

#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Instruments/ZvkHudWeapons.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"

namespace
{
constexpr int32_t GrenadeAmmoSlot = 3;
}

FZvkDeckStatus ZvkDeckStatusFromPawn(const AZvkPawn& Pawn, const FZvkMapGameplayHud& Gameplay)
{
    FZvkDeckStatus Status;
    const FZvkRaceView& View = Pawn.RaceView();
    Status.bNoclip = View.Mode->Is(EZvkPawnMode::Noclip);
    const zvk_weapon_state& Weapon = View.Simulation->current.weapon_section.state;
    // A catalogue gun has no deck tile: only the movement weapons map to a slot here.
    if (!View.bGunSelected && Weapon.armed != 0)
    {
        Status.Weapon = ZvkQ3WeaponSlot(Weapon.weapon, -1, -1);
        // Only weapons 1 to 3 index the ammo array here; another armed weapon shows 0.
        Status.Ammo = Weapon.weapon >= 1 && Weapon.weapon <= 3 ? Weapon.ammo[Weapon.weapon] : 0;
        Status.RefireMs = Weapon.refire_ms;
    }
    Status.Grenades = Weapon.ammo[GrenadeAmmoSlot];
    const std::string& Loadout = View.LoadoutName;
    Status.bUnlimitedAmmo = ZvkLoadoutHasRocketOrPlasma(Loadout);
    if (Gameplay.bActive)
    {
        Status.bShowVitals = Gameplay.bShowVitals;
        Status.Health = Gameplay.Health;
        Status.Armor = Gameplay.Armor;
        Status.bHasHook = Gameplay.bHasHook;
        Status.bHookOut = Gameplay.bHookOut;
        Status.HookKey = Gameplay.HookKey;
        Status.PowerupMs = Gameplay.PowerupMs[0];
    }
    // Comes after the gameplay block so that a loadout with haste replaces the map's own powerup
    // time.
    if (ZvkContainsNoCase(Loadout, "HS"))
        Status.PowerupMs = ZvkPowerupWholeRun;
    return Status;
}

FZvkDeckStatus ZvkDeckStatusFromRacerSample(const FZvkHudState& Sample, bool bUnlimitedAmmo, bool bNoclip, bool bAllRun,
                                            int32_t PistolGunIndex)
{
    FZvkDeckStatus Status;
    Status.bNoclip = bNoclip;
    Status.bShowVitals = true;
    Status.bVitalsKnown = Sample.bHasMapVitals;
    // Without map vitals the grenades and the hook stay at their defaults too, not just health and
    // armour.
    if (Status.bVitalsKnown)
    {
        Status.Health = Sample.Health;
        Status.Armor = Sample.Armor;
        Status.Grenades = Sample.Grenades;
        Status.bHasHook = (Sample.HookBits & 1) != 0;
        Status.bHookOut = (Sample.HookBits & 2) != 0;
        // This word fills the place where the pawn's deck has the hook's key: HookBits 1 shows
        // READY, 3 shows OUT.
        Status.HookKey = "READY";
    }
    Status.Weapon = ZvkQ3WeaponSlot(Sample.MovementWeapon, Sample.GunIndex, PistolGunIndex);
    Status.Ammo = Sample.Ammo;
    Status.RefireMs = Sample.WeaponTimerMs;
    Status.bUnlimitedAmmo = bUnlimitedAmmo;
    if (bAllRun)
        Status.PowerupMs = ZvkPowerupWholeRun;
    return Status;
}

// Modes 2 and 3 pick the grenade and plasma samples; another number falls through to the rocket.
// The ammo of 12 shows only in mode 2, as the others are unlimited.
FZvkDeckStatus ZvkDeckDemoStatus(int32_t Mode)
{
    static constexpr int32_t RocketSlot = 2;
    static constexpr int32_t PlasmaSlot = 3;
    static constexpr int32_t GrenadeSlot = 4;
    FZvkDeckStatus Status;
    Status.bShowVitals = true;
    Status.Health = 100;
    Status.Armor = 50;
    Status.Weapon = Mode == 2 ? GrenadeSlot : (Mode == 3 ? PlasmaSlot : RocketSlot);
    Status.Ammo = 12;
    Status.bUnlimitedAmmo = Mode != 2;
    Status.bHasHook = Mode == 3;
    Status.RefireMs = Mode == 3 ? 50 : 160;
    Status.HookKey = std::string("E");
    return Status;
}
