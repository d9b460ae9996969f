/*
 * Puts the city dressing on a level and takes it off. Building applies the look, spawns or reuses
 * the backdrop and ambience actors, and places the lamps last; clearing undoes the look and lamps,
 * then destroys the two actors.
 */
#include "Game/Level/City/ZvkCityLights.h"
#include "Game/Level/Public/ZvkCityAmbience.h"
#include "Game/Level/Public/ZvkCityBackdrop.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <vector>

namespace
{
// Timer volume lights stand this far (map units) above the volume's floor.
constexpr float VolumeLightRise = 150.0f;
}

void AZvkLevel::ApplyCityTheme()
{
    if (!GetWorld())
        return;
    // Without map entities there are no volume lights, but the rest of the look still applies.
    const std::vector<FZvkCityLightSpot> Spots =
        bHasMapEntities ? ZvkCityVolumeLightSpots(&LoadedCourse, MapEntities, WorldScale, VolumeLightRise) : std::vector<FZvkCityLightSpot>{};
    CityLook.Apply(*this, CityPalette, Spots, WorldScale, Sky.Sky, {Sky.Sun, Sky.SkyLight});
}

void AZvkLevel::RestoreCityTheme()
{
    ZvkRestoreCityLights(*this);
    CityLook.Restore();
}

void AZvkLevel::BuildCityDressing()
{
    ApplyCityTheme();
    hv::World* Where = GetWorld();
    if (!Where)
        return;
    // An actor from an earlier build is kept and built again, so repeated builds do not stack up
    // copies.
    if (!CityBackdrop)
        CityBackdrop = Where->SpawnActor<AZvkCityBackdrop>();
    if (CityBackdrop)
        CityBackdrop->Build({CityBoundsMin, CityBoundsMax, bCityBoundsValid}, WorldScale, CityPalette);
    if (!CityAmbience)
        CityAmbience = Where->SpawnActor<AZvkCityAmbience>();
    if (CityAmbience)
        CityAmbience->Build(MapEntities, WorldScale, CityPalette);
    ZvkPlaceCityLights(*this);
}

void AZvkLevel::ClearCityDressing()
{
    RestoreCityTheme();
    // The world may have ended them already while it ends play.
    const std::vector<hv::Actor*> Actors = GetWorld() ? GetWorld()->GetActors() : std::vector<hv::Actor*>{};
    // Each pointer is looked up among the world's actors before it is read, since the actor may
    // already be gone.
    for (hv::Actor* Spawned : std::initializer_list<hv::Actor*>{CityBackdrop, CityAmbience})
        if (Spawned && std::find(Actors.begin(), Actors.end(), Spawned) != Actors.end() && !Spawned->IsActorBeingDestroyed())
            Spawned->Destroy();
    // Reset even when nothing was destroyed, so the next build spawns new actors.
    CityBackdrop = nullptr;
    CityAmbience = nullptr;
}
