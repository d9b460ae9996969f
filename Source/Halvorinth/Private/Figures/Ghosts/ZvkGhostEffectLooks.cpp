#include "Game/Figures/Public/ZvkGhostEffectLooks.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkMapBfg.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Platform/Public/World/ZvkWorld.h"

FZvkGhostProjectileLooks ZvkGhostProjectileLooksNow(const zvk_course* Course)
{
    const FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    const FZvkPreferences& Preferences = Profile.GetPreferences();
    // The profile's revision spares the runtime comparing its choices again
    // at each of the several asks of a frame.
    const uint64_t Revision = Profile.GetPreferencesRevision();
    const bool bQuakeLook = ZvkIsQ3LookActive(Preferences, Revision);
    UZvkQ3Runtime* Runtime = ZvkQ3RuntimeGet(Preferences, Revision);
    FZvkGhostProjectileLooks Looks;
    Looks.bPlasmaTrial = ZvkPlasmaTrialActive(bQuakeLook);
    Looks.bGrenadeTrial = ZvkGrenadeTrialActive(bQuakeLook);
    Looks.bQuake3Runtime = Runtime != nullptr;
    Looks.bQuake3WeaponsLoaded = Runtime && Runtime->IsReady() && Runtime->HasBfg();
    Looks.Quake3Runtime = bQuakeLook ? Runtime : nullptr;
    Looks.bCourseGameplay = ZvkCourseHasGameplay(Course);
    Looks.CollisionWorld = Course ? Course->world : nullptr;
    return Looks;
}

FZvkGhostProjectileLooks ZvkGhostProjectileLooksIn(const hv::World* EngineWorld, const AZvkLevel* FirstLevel)
{
    // The first level is the one the search would find first when it has
    // a course; the search goes over every actor, at every ghost frame.
    if (EngineWorld && FirstLevel && FirstLevel->GetWorld() == EngineWorld && FirstLevel->LoadedCourse.world)
        return ZvkGhostProjectileLooksNow(FirstLevel->GetLoadedCourse());
    if (EngineWorld)
        for (const AZvkLevel* Level : EngineWorld->GetActorsOf<AZvkLevel>())
            if (Level->LoadedCourse.world)
                return ZvkGhostProjectileLooksNow(Level->GetLoadedCourse());
    return ZvkGhostProjectileLooksNow(nullptr);
}
