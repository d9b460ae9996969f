#pragma once

#include "Game/Demos/Store/ZvkDemoFrame.h"
#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"

// The racer's readout as a demo frame carries it, and back: the held
// weapon, gun, ammunition, map vitals, checkpoints and movement keys.
// What the frame has no room for stays at its default.
void ZvkStoreDemoVitals(const FZvkDemoVitals& Vitals, FZvkDemoHudState& OutHud);
FZvkHudState ZvkDemoVitals(const FZvkDemoHudState& Hud);
