/*
 * Gives out one process-wide style slot, built on first use.
 */
#include "Game/Hud/Public/ZvkHudStyleSlot.h"

TZvkSubsystemSlot<IZvkHudStyle, FZvkNullHudStyle>& ZvkHudStyle()
{
    static TZvkSubsystemSlot<IZvkHudStyle, FZvkNullHudStyle> Slot;
    return Slot;
}
