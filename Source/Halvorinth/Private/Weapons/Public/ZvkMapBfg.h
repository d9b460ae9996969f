#pragma once

// Whether a course's own gameplay hands the racer the BFG: Quake III
// courses that arm it (worldspawn "quake_bfg" 1).

struct zvk_rules;
struct zvk_world;

namespace hv
{
class World;
}

// The world exists and its map arms the BFG.
bool ZvkWorldHasGameplay(const zvk_world* World);
// The map arms the BFG and the loadout brings neither the rocket launcher
// nor the plasma gun, so the BFG is the racer's weapon.
bool ZvkMapGameplayGivesWeapons(const zvk_world* World, const zvk_rules& Rules);
// The first level of the engine world with a course loaded arms the BFG;
// false without one.
bool ZvkLevelHasGameplay(const hv::World* EngineWorld);
