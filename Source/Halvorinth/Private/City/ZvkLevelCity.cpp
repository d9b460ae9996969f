/*
 * Gives a level its city look, with a backdrop and an ambience actor, and takes all of it away
 * again. BuildCityDressing may run repeatedly: it spawns each actor once and then rebuilds it in
 * place.
 */
#include "CityAmbience/ZvkCityAmbience.h"
#include "CityBuild/ZvkCityBackdrop.h"
#include "Level/ZvkLevel.h"
#include "ZvkWorld.h"

namespace
{
// Timer volume lights stand this far (map units) above the volume's floor.
constexpr float VolumeLightRise = 150.0f;
}

void AZvkLevel::ApplyCityTheme()
{
    if (!GetWorld())
        return;
    const std::vector<FZvkCityLightSpot> Spots =
        bHasMapEntities ? ZvkCityVolumeLightSpots(CollisionWorld, MapEntities, WorldScale, VolumeLightRise) : std::vector<FZvkCityLightSpot>{};
    CityLook.Apply(*this, CityPalette, Spots, WorldScale, Sky.Sky, {Sky.Sun, Sky.SkyLight});
}

void AZvkLevel::RestoreCityTheme()
{
    CityLook.Restore();
}

void AZvkLevel::BuildCityDressing()
{
    ApplyCityTheme();
    hv::World* Where = GetWorld();
    if (!Where)
        return;
    if (!CityBackdrop)
        CityBackdrop = Where->SpawnActor<AZvkCityBackdrop>();
    // Tested again because the spawn can fail.
    if (CityBackdrop)
        CityBackdrop->Build({CityBoundsMin, CityBoundsMax, bCityBoundsValid}, WorldScale, CityPalette);
    if (!CityAmbience)
        CityAmbience = Where->SpawnActor<AZvkCityAmbience>();
    if (CityAmbience)
        CityAmbience->Build(MapEntities, WorldScale, CityPalette);
}

void AZvkLevel::ClearCityDressing()
{
    RestoreCityTheme();
    if (CityBackdrop)
        CityBackdrop->Destroy();
    // Cleared so that the next BuildCityDressing spawns a new actor instead of using the destroyed
    // one.
    CityBackdrop = nullptr;
    if (CityAmbience)
        CityAmbience->Destroy();
    CityAmbience = nullptr;
}
