#pragma once

// Whether a course's own gameplay hands the racer the BFG: Quake III
// courses that arm it (worldspawn "quake_bfg" 1).

struct zvk_course;
struct zvk_rules;

namespace hv
{
class World;
}

// The course exists and its map arms the BFG.
bool ZvkCourseHasGameplay(const zvk_course* Course);
// The map arms the BFG and the loadout brings neither the rocket launcher
// nor the plasma gun, so the BFG is the racer's weapon.
bool ZvkMapGameplayGivesWeapons(const zvk_course* Course, const zvk_rules& Rules);
// The first level of the engine world with a course loaded arms the BFG;
// false without one.
bool ZvkLevelHasGameplay(const hv::World* EngineWorld);
