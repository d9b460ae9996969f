#include "Game/Weapons/Public/ZvkMapBfg.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Public/World/ZvkWorld.h"

#include "zvk.h"

bool ZvkWorldHasGameplay(const zvk_world* World)
{
    return World && zvk_gp_arms_bfg(World) != 0;
}

bool ZvkMapGameplayGivesWeapons(const zvk_world* World, const zvk_rules& Rules)
{
    return ZvkWorldHasGameplay(World) && (Rules.loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) == 0;
}

bool ZvkLevelHasGameplay(const hv::World* EngineWorld)
{
    if (!EngineWorld)
        return false;
    for (const AZvkLevel* Level : EngineWorld->GetActorsOf<AZvkLevel>())
        if (Level->CollisionWorld)
            return ZvkWorldHasGameplay(Level->CollisionWorld);
    return false;
}
