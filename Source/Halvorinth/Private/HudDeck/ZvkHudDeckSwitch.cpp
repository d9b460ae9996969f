#include "HudDeck/ZvkHudDeck.h"

#include "ZvkConsoleManager.h"

namespace
{
hv::AutoConsoleVariable<int32_t> CVarHudDeck("zvk.HudDeck", 1, "LCD HUD deck; 0 restores legacy readouts for review.");
}

bool ZvkIsHudDeckOn()
{
    return CVarHudDeck.GetValueOnGameThread() != 0;
}
