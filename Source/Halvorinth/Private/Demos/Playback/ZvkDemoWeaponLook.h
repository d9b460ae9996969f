#pragma once

#include <cstdint>

struct FZvkHudState;

// The weapon look a demo plays in: the one it was recorded in, unless the
// arsenal-only build shows every weapon in the Quake III look.

// The Quake III look override while the demo plays: -1 follows the
// profile (the arsenal-only build), else 1 for a demo recorded with the
// Quake III weapons and 0 for one without.
int32_t ZvkDemoQ3LookOverride(bool bArsenalOnly, bool bQ3Weapons);

// The recorded readout made valid and put in that look; a Quake III
// racer's catalogue gun loses its ammunition as the live readout does.
void ZvkApplyDemoWeaponLook(FZvkHudState& Vitals, bool bArsenalOnly, bool bQ3Weapons);
