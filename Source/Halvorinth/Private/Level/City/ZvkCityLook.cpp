/*
 * Lays the city's look over a world and takes it off again. Apply first undoes any earlier look,
 * then themes the fogs and the sky, hides the owner's visible lights, and adds a sun, a sky light,
 * volume lights and post-processing. Each step records what it replaced or created, and Restore
 * works through those records, checking by StillInWorld that a component is still there before
 * touching it. The world pointer is kept from Apply to the end of Restore, so Restore has to run
 * while that world exists.
 */
#include "Game/Level/City/ZvkCityLook.h"

#include "Game/Level/City/ZvkCityColor.h"
#include "Game/Level/City/ZvkCityLightUnits.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <memory>

namespace
{
// These index the palette's Colors and the next group its Numbers; both are plain size_t values,
// so the compiler will not notice a mix-up.
enum : size_t
{
    AccentColor = 6,
    SecondaryColor = 7,
    HorizonColor = 8,
    ZenithColor = 9,
    FogColor = 10,
    LightningColor = 13,
};
enum : size_t
{
    SkyNumber = 4,
    AtmosphereNumber = 5,
    BloomNumber = 7,
    FogDensityNumber = 8,
    SkyLightNumber = 13,
};

constexpr const char* NeonSky = "/Game/Materials/City/M_NeonSkyCity.M_NeonSkyCity";
constexpr const char* StudioCubemap = "/Game/Materials/City/Textures/T_CityStudio.T_CityStudio";
// The engine the look was tuned in adapts its exposure to a scene this
// bright by about a stop; ours keeps the exposure it is given.
constexpr float CityExposureBias = -1.0f;


// The values are matched to FZvkSavedFog by position, so their order has to follow the order of
// its fields.
FZvkSavedFog Save(hv::ExponentialHeightFogComponent& Fog)
{
    return {&Fog, Fog.FogDensity, Fog.FogHeightFalloff, Fog.StartDistance, Fog.FogMaxOpacity, Fog.FogInscatteringColor};
}
}

// The result is empty without a course or its world. Spots keep the order of the timer's volumes,
// which matters when Apply runs out of lights.
std::vector<FZvkCityLightSpot> ZvkCityVolumeLightSpots(const zvk_course* Course, const zvk_map& Map, float WorldScale, float Rise)
{
    std::vector<FZvkCityLightSpot> Spots;
    if (!Course || !Course->world)
        return Spots;
    // The timer is large; it lives only for the count.
    auto Timer = std::make_unique<zvk_timer>();
    zvk_timer_clear(Timer.get());
    zvk_timer_load_map(Timer.get(), Course, &Map);
    for (int32_t Index = 0; Index < Timer->volume_count; ++Index)
    {
        const zvk_timer_volume& Volume = Timer->volumes[Index];
        if (Volume.kind == 0 || Volume.kind == ZVK_TIMER_VOLUME_RESET)
            continue;
        // Widened to double before adding, so the sum is not rounded to float. A box of x
        // 100..300, y 40..80 with its floor at z 0, a Rise of 150 and a scale of 2 gives the
        // middle (200, 60, 150) and the spot (400, -120, 300).
        const double X = (static_cast<double>(Volume.mins[0]) + Volume.maxs[0]) * 0.5;
        const double Y = (static_cast<double>(Volume.mins[1]) + Volume.maxs[1]) * 0.5;
        const double Z = static_cast<double>(Volume.mins[2]) + Rise;
        Spots.push_back({X * WorldScale, -Y * WorldScale, Z * WorldScale});
    }
    return Spots;
}

// Every light made here goes into CityLights, which serves both as Restore's list of what to
// destroy and as the count for the light limit. Callers set colour and intensity on the light
// after it is registered.
template <class T>
T* FZvkCityLook::AddLight(hv::Actor& Owner, const char* Name)
{
    T* Light = Owner.NewComponent<T>(Name);
    Light->SetupAttachment(Owner.GetRootComponent());
    Light->SetMobility(hv::ComponentMobility::Movable);
    Light->RegisterComponent();
    CityLights.push_back(Light);
    return Light;
}

void FZvkCityLook::Apply(hv::Actor& Owner, const FZvkCityPalette& Palette, const std::vector<FZvkCityLightSpot>& VolumeSpots,
                         float WorldScale, hv::PrimitiveComponent* Sky, const std::vector<hv::LightComponentBase*>& OwnLights)
{
    // Without this a second Apply would save the city's own fog and sky values as the originals.
    Restore();
    // Set before ThemeFogs, which searches this world for fogs; StillInWorld relies on it too.
    ThemedWorld = Owner.GetWorld();
    bApplied = true;
    ThemeFogs(Owner, Palette);
    ThemeSky(Owner, Palette, Sky);
    // Only lights visible now are recorded, so one that was already hidden stays hidden after
    // Restore.
    for (hv::LightComponentBase* Light : OwnLights)
        if (Light && Light->IsVisible())
        {
            Light->SetVisibility(false);
            HiddenOwnLights.push_back(Light);
        }

    const hv::LinearColor& Accent = Palette.Colors[AccentColor];
    auto* Sun = AddLight<hv::DirectionalLightComponent>(Owner, "CitySun");
    Sun->SetRelativeRotation({-35.0, -32.0, 0.0});
    Sun->LightColor = {0.76f, 0.86f, 1.0f, 1.0f};
    // 2.1 / pi is about 0.67 in our renderer's units.
    Sun->Intensity = ZvkCityDirectLight(2.1f);

    auto* SkyLight = AddLight<hv::SkyLightComponent>(Owner, "CitySkyLight");
    // Lit from the studio's sky (bright overhead, grey walls, a dark floor),
    // not from every side alike: a night street takes far less light from
    // below and the sides than from above.
    SkyLight->Cubemap = hv::LoadAsset<hv::TextureCube>(StudioCubemap);
    // Not divided by pi like the sun and point lights, since a sky light's intensity means the
    // same in both unit systems.
    SkyLight->Intensity = Palette.Numbers[SkyLightNumber];
    SkyLight->LightColor = ZvkCityColor(ZvkLerpCityColorInHsv({0.8f, 0.9f, 1.0f, 1.0f}, Accent, 0.1f));

    const hv::LinearColor VolumeColor = ZvkCityColor(ZvkLerpCityColorInHsv(Accent, {1.0f, 1.0f, 1.0f, 1.0f}, 0.35f));
    for (const FZvkCityLightSpot& Spot : VolumeSpots)
    {
        // The sun and sky light are already counted, so a limit of 14 leaves room for 12 volume
        // lights; later spots get none.
        if (CityLights.size() >= ZvkMostCityThemeLights)
            break;
        auto* Light = AddLight<hv::PointLightComponent>(Owner, "CityVolumeLight");
        // The spots are world positions; a location relative to the owner would shift them by the
        // owner's own transform.
        Light->SetUsingAbsoluteLocation(true);
        Light->SetWorldLocation(Spot);
        Light->bCastShadows = false;
        Light->AttenuationRadius = 850.0f * WorldScale;
        Light->Intensity = ZvkCityDirectLight(12.0f);
        Light->SourceRadius = 12.0f * WorldScale;
        Light->bUseInverseSquaredFalloff = false;
        Light->LightFalloffExponent = 3.0f;
        Light->SourceLength = 100.0f * WorldScale;
        Light->SoftSourceRadius = 24.0f * WorldScale;
        Light->VolumetricScatteringIntensity = 0.2f;
        Light->LightColor = VolumeColor;
    }

    CityPostProcess = Owner.NewComponent<hv::PostProcessComponent>("CityPostProcess");
    CityPostProcess->SetupAttachment(Owner.GetRootComponent());
    CityPostProcess->Priority = 1000.0f;
    CityPostProcess->BlendWeight = 1.0f;
    CityPostProcess->Settings.ExposureBias = CityExposureBias;
    CityPostProcess->Settings.BloomIntensity = Palette.Numbers[BloomNumber];
    CityPostProcess->Settings.BloomThreshold = 0.8f;
    CityPostProcess->Settings.VignetteIntensity = 0.05f;
    CityPostProcess->Settings.AmbientOcclusionIntensity = 0.45f;
    CityPostProcess->Settings.AmbientOcclusionRadius = 85.0f;
    CityPostProcess->RegisterComponent();
}

// Themes every live fog in the world, whichever actor holds it, and makes one on the owner when
// there is none. Without a world the search finds nothing, so the owner gets a fog then too.
void FZvkCityLook::ThemeFogs(hv::Actor& Owner, const FZvkCityPalette& Palette)
{
    std::vector<hv::ExponentialHeightFogComponent*> Fogs;
    for (hv::Actor* Each : ThemedWorld ? ThemedWorld->GetActors() : std::vector<hv::Actor*>{})
        for (hv::ActorComponent* Component : Each->GetComponents())
            if (auto* Fog = dynamic_cast<hv::ExponentialHeightFogComponent*>(Component); Fog && !Fog->IsBeingDestroyed())
                Fogs.push_back(Fog);
    if (Fogs.empty())
    {
        CityFog = Owner.NewComponent<hv::ExponentialHeightFogComponent>("CityFog");
        CityFog->SetupAttachment(Owner.GetRootComponent());
        CityFog->RegisterComponent();
        Fogs.push_back(CityFog);
    }
    for (hv::ExponentialHeightFogComponent* Fog : Fogs)
    {
        // The city's own fog has no earlier settings worth keeping: Restore destroys it instead of
        // resetting it.
        if (Fog != CityFog)
            SavedFogSettings.push_back(Save(*Fog));
        Fog->FogDensity = Palette.Numbers[FogDensityNumber];
        Fog->FogHeightFalloff = 0.001f;
        Fog->StartDistance = 2400.0f;
        Fog->FogMaxOpacity = 0.58f;
        Fog->FogInscatteringColor = ZvkCityColor(Palette.Colors[FogColor]);
    }
}

void FZvkCityLook::ThemeSky(hv::Actor& Owner, const FZvkCityPalette& Palette, hv::PrimitiveComponent* Sky)
{
    std::shared_ptr<hv::MaterialInterface> Neon = hv::LoadAsset<hv::MaterialInterface>(NeonSky);
    // Leaving before SkyComponent is set also makes Restore leave the sky alone.
    if (!Sky || !Neon)
        return;
    SkyComponent = Sky;
    OriginalSkyMaterial = Sky->GetMaterial(0);
    // Read before the next line overwrites it, so Restore can put it back.
    SkyOldMobility = Sky->GetMobility();
    Sky->SetMobility(hv::ComponentMobility::Movable);
    SkyTheme = hv::MaterialInstanceDynamic::Create(Neon, &Owner, "M_NeonSkyCity_Theme");
    SkyTheme->SetVectorParameterValue("SkyHorizonColor", ZvkCityColor(Palette.Colors[HorizonColor]));
    SkyTheme->SetVectorParameterValue("SkyZenithColor", ZvkCityColor(Palette.Colors[ZenithColor]));
    SkyTheme->SetVectorParameterValue("AccentColor", ZvkCityColor(Palette.Colors[AccentColor]));
    SkyTheme->SetVectorParameterValue("SecondaryColor", ZvkCityColor(Palette.Colors[SecondaryColor]));
    SkyTheme->SetVectorParameterValue("LightningColor", ZvkCityColor(Palette.Colors[LightningColor]));
    SkyTheme->SetScalarParameterValue("SkyEffectStyle", Palette.Numbers[SkyNumber]);
    SkyTheme->SetScalarParameterValue("AtmosphereStrength", Palette.Numbers[AtmosphereNumber]);
    Sky->SetMaterial(0, SkyTheme);
}

// Looks for the address in the lists of the world's actors and reads the component only once it is
// found, because a kept pointer may outlive what it pointed to. A component already being
// destroyed counts as gone.
bool FZvkCityLook::StillInWorld(const hv::ActorComponent* Component) const
{
    if (!ThemedWorld || !Component)
        return false;
    for (hv::Actor* Each : ThemedWorld->GetActors())
    {
        const std::vector<hv::ActorComponent*>& Components = Each->GetComponents();
        if (std::find(Components.begin(), Components.end(), Component) != Components.end())
            return !Component->IsBeingDestroyed();
    }
    return false;
}

// Does nothing unless a look is applied, so it can be called repeatedly. Each record is cleared
// once handled, which leaves the object ready for another Apply.
void FZvkCityLook::Restore()
{
    if (!bApplied)
        return;
    for (hv::LightComponentBase* Light : CityLights)
        if (StillInWorld(Light))
            Light->DestroyComponent();
    CityLights.clear();
    for (const FZvkSavedFog& Saved : SavedFogSettings)
        if (StillInWorld(Saved.Fog))
        {
            Saved.Fog->FogDensity = Saved.FogDensity;
            Saved.Fog->FogHeightFalloff = Saved.FogHeightFalloff;
            Saved.Fog->StartDistance = Saved.StartDistance;
            Saved.Fog->FogMaxOpacity = Saved.FogMaxOpacity;
            Saved.Fog->FogInscatteringColor = Saved.FogInscatteringColor;
        }
    SavedFogSettings.clear();
    if (StillInWorld(CityFog))
        CityFog->DestroyComponent();
    CityFog = nullptr;
    // The old material returns only if slot 0 still shows the city's; one that was set there
    // meanwhile stays. The mobility goes back in either case.
    if (StillInWorld(SkyComponent) && SkyComponent->GetMaterial(0) == SkyTheme)
        SkyComponent->SetMaterial(0, OriginalSkyMaterial);
    if (StillInWorld(SkyComponent))
        SkyComponent->SetMobility(SkyOldMobility);
    SkyComponent = nullptr;
    OriginalSkyMaterial.reset();
    SkyTheme.reset();
    for (hv::LightComponentBase* Light : HiddenOwnLights)
        if (StillInWorld(Light))
            Light->SetVisibility(true);
    HiddenOwnLights.clear();
    if (StillInWorld(CityPostProcess))
        CityPostProcess->DestroyComponent();
    CityPostProcess = nullptr;
    // Cleared after the last StillInWorld call, which would answer false for everything without
    // it.
    ThemedWorld = nullptr;
    bApplied = false;
}
