#pragma once

#include "Game/Figures/Ghosts/ZvkGhostProjectiles.h"

namespace hv
{
class World;
}

class AZvkLevel;

// The looks a ghost's weapons are drawn in now: the player's trial and
// Quake III settings, and the course the ghost runs on.
FZvkGhostProjectileLooks ZvkGhostProjectileLooksNow(const zvk_course* Course);
// The same on the first course loaded in the engine world, if any. A
// caller that holds the world's first level hands it in: when it has its
// course loaded, the world's actors are not searched for it.
FZvkGhostProjectileLooks ZvkGhostProjectileLooksIn(const hv::World* EngineWorld, const AZvkLevel* FirstLevel = nullptr);
