/*
 * Looks up the RelayPrototype command-line switch once and keeps the answer.
 */
#include "Figures/ZvkFigureSwitches.h"

#include "ZvkCommandLine.h"

bool ZvkRelayPrototypeSwitch()
{
    static const bool bGiven = FZvkCommandLine::Has("RelayPrototype");
    return bGiven;
}
