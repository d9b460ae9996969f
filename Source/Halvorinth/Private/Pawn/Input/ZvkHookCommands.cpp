/*
 * Rewrites a command's buttons so that a held hook key selects and fires the hook, and its release
 * selects the earlier weapon again. Apply runs for each command and carries bHookOut, bReturning
 * and HookReturnWeapon from one to the next.
 */
#include "Game/Pawn/Input/ZvkHookCommands.h"

#include "zvk.h"

namespace
{
uint32_t SelectWeapon(uint32_t Buttons, int32_t Weapon)
{
    // Clears the old weapon field first, since OR-ing 4 onto 1 would select 5.
    return (Buttons & ~static_cast<uint32_t>(ZVK_BUTTON_WEAPON_MASK)) |
           ((static_cast<uint32_t>(Weapon) << ZVK_BUTTON_WEAPON_SHIFT) & static_cast<uint32_t>(ZVK_BUTTON_WEAPON_MASK));
}

bool IsReturnWeapon(int32_t Weapon)
{
    return (Weapon >= ZVK_WEAPON_ROCKET && Weapon <= ZVK_WEAPON_GRENADE) || Weapon == ZVK_WEAPON_BFG;
}
}

uint32_t FZvkHookCommands::Apply(uint32_t Buttons, bool bHookHeld, bool bHookAllowed, int32_t ShownWeapon, bool bBfgOwned)
{
    if (bHookHeld && bHookAllowed)
    {
        // A new hold before the last release's tick keeps that weapon.
        if (!bHookOut && !bReturning)
        {
            const bool bReturnable = (ShownWeapon >= ZVK_WEAPON_ROCKET && ShownWeapon <= ZVK_WEAPON_GRENADE) ||
                                     (ShownWeapon == ZVK_WEAPON_BFG && bBfgOwned);
            HookReturnWeapon = bReturnable ? ShownWeapon : 0;
        }
        bHookOut = true;
        bReturning = false;
        return SelectWeapon(Buttons, ZVK_WEAPON_HOOK) | ZVK_BUTTON_ATTACK;
    }
    if (bHookOut)
    {
        bHookOut = false;
        bReturning = true;
    }
    // bReturning stays set here, so later commands repeat the selection until EndRelease; a return
    // weapon of 0 leaves the buttons alone.
    if (bReturning && IsReturnWeapon(HookReturnWeapon))
        return SelectWeapon(Buttons, HookReturnWeapon);
    return Buttons;
}
