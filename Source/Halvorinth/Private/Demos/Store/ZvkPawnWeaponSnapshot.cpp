#include "Game/Demos/Public/ZvkPawnWeaponSnapshot.h"

#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"
#include "Game/Pawn/Public/ZvkPawn.h"

FZvkWeaponState ZvkCaptureWeaponState(const AZvkPawn& Pawn, const FZvkHudState& Hud)
{
    FZvkWeaponStateInput Input;
    Input.MovementWeapon = Hud.MovementWeapon > 0 ? Hud.MovementWeapon : 0;
    Input.bGunSelected = Pawn.Input().IsGunSelected();
    Input.bHasGunModel = Pawn.Input().IsGunSelected();
    Input.GunIndex = Hud.GunIndex;
    Input.bFireHeld = Pawn.Input().IsHeld(EZvkHeldKey::Fire);
    Input.RefireMs = Pawn.Run().GetSim().current.weapon_section.state.refire_ms;
    return ZvkPackWeaponState(Input);
}
