/*
 * Asks the course whether its gameplay arms the BFG, and builds the map-weapon and whole-level
 * answers on that one test.
 */
#include "Game/Weapons/Public/ZvkMapBfg.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Public/World/ZvkWorld.h"

#include "zvk.h"

bool ZvkCourseHasGameplay(const zvk_course* Course)
{
    return Course && zvk_gp_arms_bfg(Course) != 0;
}

bool ZvkMapGameplayGivesWeapons(const zvk_course* Course, const zvk_rules& Rules)
{
    return ZvkCourseHasGameplay(Course) && (Rules.loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) == 0;
}

bool ZvkLevelHasGameplay(const hv::World* EngineWorld)
{
    if (!EngineWorld)
        return false;
    // The first level with a loaded course decides; later levels are not asked, even when it
    // answers no.
    for (const AZvkLevel* Level : EngineWorld->GetActorsOf<AZvkLevel>())
        if (const zvk_course* Course = Level->GetLoadedCourse())
            return ZvkCourseHasGameplay(Course);
    return false;
}
