#pragma once

#include "Game/Figures/Ghosts/ZvkGhostProjectiles.h"

namespace hv
{
class World;
}

// The looks a ghost's weapons are drawn in now: the player's trial and
// Quake III settings, and the course the ghost runs on.
FZvkGhostProjectileLooks ZvkGhostProjectileLooksNow(const zvk_course* Course);
// The same on the first course loaded in the engine world, if any.
FZvkGhostProjectileLooks ZvkGhostProjectileLooksIn(const hv::World* EngineWorld);
