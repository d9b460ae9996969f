/*
 * Fire here only marks the key as held; each command built while it stays held gets the attack
 * button.
 */
#include "Game/Pawn/Input/ZvkModeKeys.h"
#include "Game/Pawn/Input/ZvkPawnInput.h"

void FZvkNoclipKeys::PressFire()
{
    Input.SetHeld(EZvkHeldKey::Fire, true);
}

zvk_usercmd FZvkNoclipKeys::BuildCommand()
{
    zvk_usercmd Command = Input.KeyCommand();
    if (Input.IsHeld(EZvkHeldKey::Fire))
        Command.buttons |= ZVK_BUTTON_ATTACK;
    return Command;
}
