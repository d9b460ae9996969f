#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"

#include <cstdint>

// The Quake III look while a racer is followed: -1 follows the profile, 0
// and 1 are the racer's own look. The arsenal-only build always follows
// the profile, as does a followed racer that sent no look.
int32_t ZvkFollowedQ3LookOverride(bool bArsenalOnly, const FZvkHudState* Followed);

// A followed racer's readout as the arsenal-only build shows it: in the
// Quake III look, and a catalogue gun's ammo, reloads and readout gone,
// as the player's own readout loses them under that look.
void ZvkApplyArsenalLook(FZvkHudState& Hud);
