#pragma once

#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "zvk.h"

#include <memory>
#include <vector>

// A fog's settings as they were before the city took it over.
struct FZvkSavedFog
{
    hv::ExponentialHeightFogComponent* Fog = nullptr;
    float FogDensity = 0.0f;
    float FogHeightFalloff = 0.0f;
    float StartDistance = 0.0f;
    float FogMaxOpacity = 1.0f;
    hv::LinearColor FogInscatteringColor;
};

// Where a timer volume's light stands, engine units.
using FZvkCityLightSpot = hv::Vector3;

inline constexpr size_t ZvkMostCityThemeLights = 14;

// The city's look laid over a world: its fogs and sky take the palette, and
// a sun, a sky light, the timer volumes' lights and a post-process volume
// are added to the owner. Everything it changes is remembered and undone by
// Restore, whatever order the world changed in meanwhile.
class FZvkCityLook
{
public:
    // Sky: the mesh whose slot 0 takes the neon sky, or null. OwnLights:
    // lights of the owner that the city's own replace while it stands.
    void Apply(hv::Actor& Owner, const FZvkCityPalette& Palette, const std::vector<FZvkCityLightSpot>& VolumeSpots, float WorldScale,
               hv::PrimitiveComponent* Sky, const std::vector<hv::LightComponentBase*>& OwnLights);
    void Restore();
    bool IsApplied() const { return bApplied; }

    std::vector<FZvkSavedFog> SavedFogSettings;
    std::vector<hv::LightComponentBase*> CityLights;
    hv::PostProcessComponent* CityPostProcess = nullptr;
    // The fog the city brings to a world that has none.
    hv::ExponentialHeightFogComponent* CityFog = nullptr;
    hv::PrimitiveComponent* SkyComponent = nullptr;
    std::shared_ptr<hv::MaterialInterface> OriginalSkyMaterial;
    std::shared_ptr<hv::MaterialInstanceDynamic> SkyTheme;
    // The themed sky is made free to follow the camera; its mobility before.
    hv::ComponentMobility SkyOldMobility = hv::ComponentMobility::Movable;

private:
    void ThemeFogs(hv::Actor& Owner, const FZvkCityPalette& Palette);
    void ThemeSky(hv::Actor& Owner, const FZvkCityPalette& Palette, hv::PrimitiveComponent* Sky);
    template <class T>
    T* AddLight(hv::Actor& Owner, const char* Name);
    // Components of the world still there, for pointers kept across frames.
    bool StillInWorld(const hv::ActorComponent* Component) const;

    hv::World* ThemedWorld = nullptr;
    std::vector<hv::LightComponentBase*> HiddenOwnLights;
    bool bApplied = false;
};

// The map's timer volumes other than resets, where their lights stand:
// above the middle of the box's floor, in engine units.
std::vector<FZvkCityLightSpot> ZvkCityVolumeLightSpots(const zvk_course* Course, const zvk_map& Map, float WorldScale, float Rise);
