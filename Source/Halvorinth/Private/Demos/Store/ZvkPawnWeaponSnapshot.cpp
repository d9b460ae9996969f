/*
 * Packs the pawn's weapon state from either HUD state or demo vitals: both overloads pass their
 * movement weapon and gun index to one helper, which reads the rest from the pawn's input and
 * simulation.
 */
#include "Game/Demos/Public/ZvkPawnWeaponSnapshot.h"

#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"
#include "Game/Pawn/Public/ZvkPawn.h"

namespace
{
FZvkWeaponState CaptureWeaponState(const AZvkPawn& Pawn, int32_t MovementWeapon, int32_t GunIndex)
{
    FZvkWeaponStateInput Input;
    // A negative weapon number is packed as 0, so -1 and 0 come out alike.
    Input.MovementWeapon = MovementWeapon > 0 ? MovementWeapon : 0;
    Input.bGunSelected = Pawn.Input().IsGunSelected();
    Input.bHasGunModel = Pawn.Input().IsGunSelected();
    Input.GunIndex = GunIndex;
    Input.bFireHeld = Pawn.Input().IsHeld(EZvkHeldKey::Fire);
    Input.RefireMs = Pawn.Run().GetSim().current.weapon_section.state.refire_ms;
    return ZvkPackWeaponState(Input);
}
}

FZvkWeaponState ZvkCaptureWeaponState(const AZvkPawn& Pawn, const FZvkHudState& Hud)
{
    return CaptureWeaponState(Pawn, Hud.MovementWeapon, Hud.GunIndex);
}

FZvkWeaponState ZvkCaptureWeaponState(const AZvkPawn& Pawn, const FZvkDemoVitals& Vitals)
{
    return CaptureWeaponState(Pawn, Vitals.MovementWeapon, Vitals.GunIndex);
}
