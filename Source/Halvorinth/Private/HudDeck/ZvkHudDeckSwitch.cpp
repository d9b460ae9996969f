/*
 * Reads the deck's console variable; a nonzero value, negative included, means on.
 */
#include "HudDeck/ZvkHudDeck.h"

#include "ModuleConsole/ZvkModuleConsoleVariables.h"

bool ZvkIsHudDeckOn()
{
    return CVarZvkHudDeck.GetValueOnGameThread() != 0;
}
