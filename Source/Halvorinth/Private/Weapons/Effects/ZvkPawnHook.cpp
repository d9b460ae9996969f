/*
 * Passes the pawn's held hook key, shown weapon and mode to HookCommands, which returns the button
 * bits to use.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

uint32_t AZvkPawn::ApplyHookToButtons(uint32_t Buttons)
{
    const zvk_weapon_state& Weapon = Run().GetSim().current.weapon_section.state;
    // Reports 0 when the player is unarmed or has the gun selected instead.
    const int32_t Shown = Weapon.armed && !bGunSelected ? Weapon.weapon : 0;
    // The BFG's ammunition is in the first slot.
    const bool bBfgOwned = zvk_gp_gives_weapons(GetLoadedCourse()) && Weapon.ammo[0] > 0;
    return HookCommands.Apply(Buttons, bHookHeld, !Mode().Is(EZvkPawnMode::Noclip) && !Mode().Is(EZvkPawnMode::Spectate), Shown, bBfgOwned);
}

void AZvkPawn::hookfire(int32_t Held)
{
    Run().StopRunCounting();
    bHookHeld = Held != 0;
}

void AZvkPawn::gpworld(int32_t Who)
{
    if (MapGameplay)
        MapGameplay->SetViewSource(Who);
}
