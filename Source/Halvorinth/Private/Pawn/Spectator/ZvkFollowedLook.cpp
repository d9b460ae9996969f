/*
 * Reports the followed player's Q3 look as 1 or 0, with -1 for no override, and can force that
 * look onto a valid HUD state.
 */
#include "Game/Pawn/Public/ZvkFollowedLook.h"

int32_t ZvkFollowedQ3LookOverride(bool bArsenalOnly, const FZvkHudState* Followed)
{
    if (bArsenalOnly || !Followed || !Followed->bHasQ3Look)
        return -1;
    return Followed->bQ3Look ? 1 : 0;
}

void ZvkApplyArsenalLook(FZvkHudState& Hud)
{
    if (!Hud.bValid)
        return;
    Hud.bHasQ3Look = true;
    Hud.bQ3Look = true;
    // With a nonzero MovementWeapon the ammo, reload and readout values stay as they came.
    if (Hud.MovementWeapon != 0)
        return;
    Hud.Ammo = 0;
    Hud.AmmoCapacity = 1;
    Hud.ReloadRemainingMs = 0;
    Hud.ReloadLengthMs = 0;
    Hud.GunReadoutAlpha = 0;
}
