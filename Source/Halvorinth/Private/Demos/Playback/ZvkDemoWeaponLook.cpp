/*
 * Both functions choose the weapon look from the same two flags, one as an override number, the
 * other written into the readout.
 */
#include "Game/Demos/Playback/ZvkDemoWeaponLook.h"

#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"
#include "Game/Pawn/Public/ZvkFollowedLook.h"

int32_t ZvkDemoQ3LookOverride(bool bArsenalOnly, bool bQ3Weapons)
{
    if (bArsenalOnly)
        return -1;
    return bQ3Weapons ? 1 : 0;
}

void ZvkApplyDemoWeaponLook(FZvkHudState& Vitals, bool bArsenalOnly, bool bQ3Weapons)
{
    Vitals.bValid = true;
    Vitals.bHasQ3Look = true;
    // The arsenal-only build forces the look on here, where the override gives -1.
    Vitals.bQ3Look = bQ3Weapons || bArsenalOnly;
    if (Vitals.bQ3Look)
        ZvkApplyArsenalLook(Vitals);
}
