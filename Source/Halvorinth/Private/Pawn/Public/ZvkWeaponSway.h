#pragma once

#include "Game/Pawn/Public/ZvkPawn.h"
#include "zvk.h"

// One tick of the weapon's bob and landing dip, from the tick's command and
// the state after it: the live run's own ticks and every tick a demo crosses.
void ZvkAdvanceWeaponSway(FZvkViewBob& Sway, const zvk_usercmd& Command, const zvk_player_state& State);
