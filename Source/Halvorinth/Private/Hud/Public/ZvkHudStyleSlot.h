#pragma once

#include "Game/Kit/Public/Slots/ZvkHudStyle.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"

// The interface's look every HUD draws with; the interface kit puts its
// style set in while the program starts, before any HUD draws.
TZvkSubsystemSlot<IZvkHudStyle, FZvkNullHudStyle>& ZvkHudStyle();
