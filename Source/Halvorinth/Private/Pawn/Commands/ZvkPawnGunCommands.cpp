/*
 * Passes the console's gun commands and questions straight to the pawn's weapons, which hold the
 * state and build the texts; choosing a gun also hands over the pawn itself.
 */
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Public/ZvkPawn.h"

std::string FZvkPawnConsoleHost::QuakeArsenalKeysText() const
{
    return Pawn.Weapons->QuakeArsenalKeysText();
}

std::string FZvkPawnConsoleHost::GunListText() const
{
    return Pawn.Weapons->GunListText();
}

int32_t FZvkPawnConsoleHost::GunIndexFromArg(std::string_view Rest) const
{
    return Pawn.Weapons->GunIndexFromArg(Rest);
}

void FZvkPawnConsoleHost::Gun(std::string_view Rest)
{
    Pawn.Weapons->ChooseGun(Pawn, Rest);
}

std::string FZvkPawnConsoleHost::GunLabel() const
{
    return Pawn.Weapons->GunLabel();
}
