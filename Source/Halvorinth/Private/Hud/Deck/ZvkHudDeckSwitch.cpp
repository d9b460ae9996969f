/*
 * Answers whether the deck is on from its console variable's game-thread value.
 */
#include "Game/Hud/Deck/ZvkHudDeck.h"

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

bool ZvkIsHudDeckOn()
{
    return CVarZvkHudDeck.GetValueOnGameThread() != 0;
}
