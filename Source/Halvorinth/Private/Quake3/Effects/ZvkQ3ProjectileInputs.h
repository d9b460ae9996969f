#pragma once

#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "zvk.h"

#include <vector>

// The live projectiles of a player state as the effects take them, in
// slot order, in engine space at the world scale. Bouncing grenades are
// drawn as grenades; with bPlasmaDrawnElsewhere plasma balls keep their
// records but show nothing.
std::vector<FZvkQ3ProjectileInput> ZvkQ3ProjectileInputsOf(const zvk_player_state& State, float WorldScale, bool bPlasmaDrawnElsewhere);
