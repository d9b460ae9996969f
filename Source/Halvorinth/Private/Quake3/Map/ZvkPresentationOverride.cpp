/*
 * Swaps a level's lighting for a fixed set made on one actor, and puts the level's own back
 * afterwards. Apply makes the tagged lights and volume, then scans the world and hides what they
 * replace; Remove destroys the former and releases the latter. Overrides share one table of hidden
 * components, where each Hide is matched by one release, and a component returns to its earlier
 * visibility when its last holder lets go.
 */
#include "Game/Quake3/Map/ZvkPresentationOverride.h"

#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <numbers>

namespace
{
constexpr float OverridePriority = 10000.0f;

// Count is the number of hides not yet released, and bWasVisible is the state before the first of
// them. The handle tells whether the component at the key's address is still the one that was
// hidden.
struct FHiddenEntry
{
    hv::Handle<hv::SceneComponent> Component;
    bool bWasVisible = true;
    int32_t Count = 0;
};

// Keys are addresses for lookup and are not dereferenced; the component is reached through the
// entry's handle.
std::map<const hv::SceneComponent*, FHiddenEntry>& HiddenTable()
{
    static std::map<const hv::SceneComponent*, FHiddenEntry> Table;
    return Table;
}

bool IsOverrideComponent(const hv::ActorComponent& Component)
{
    return Component.GetName().find(ZvkOriginalPresentationTag) != std::string::npos;
}

bool ContainsNeonSky(std::string Name)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(Name.begin(), Name.end(), Name.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    return Name.find("neonsky") != std::string::npos;
}

bool DrawsNeonSky(const hv::PrimitiveComponent& Mesh)
{
    // Empty material slots are passed over, and one matching slot is enough to hide the whole
    // mesh.
    for (int32_t Slot = 0; Slot < Mesh.GetNumMaterials(); ++Slot)
        if (const auto Material = Mesh.GetMaterial(Slot); Material && ContainsNeonSky(Material->GetName()))
            return true;
    return false;
}

// What the level brings that the original look replaces.
bool IsReplacedByOverride(const hv::ActorComponent& Component)
{
    // This test has to come first. Apply scans after making its own lights and volume, which would
    // otherwise match the types below and be hidden.
    if (IsOverrideComponent(Component))
        return false;
    if (dynamic_cast<const hv::PostProcessComponent*>(&Component) || dynamic_cast<const hv::DirectionalLightComponent*>(&Component) ||
        dynamic_cast<const hv::SkyLightComponent*>(&Component) || dynamic_cast<const hv::ExponentialHeightFogComponent*>(&Component))
        return true;
    const auto* Mesh = dynamic_cast<const hv::StaticMeshComponent*>(&Component);
    return Mesh && DrawsNeonSky(*Mesh);
}

// Free of the owner's root, whose visibility the level changes with its
// own mesh.
template <class T>
T* MakeOn(hv::Actor& Owner, const std::string& Name)
{
    // The tag must be part of the name, as IsOverrideComponent has nothing else to go by.
    T* Made = Owner.NewComponent<T>(std::string(ZvkOriginalPresentationTag) + Name);
    Made->RegisterComponent();
    return Made;
}
}

bool FZvkPresentationOverride::Apply(hv::Actor* Owner, float GammaMultiplier, std::string& OutError)
{
    // Checked before anything is made, so a failed call leaves nothing to undo.
    if (!Owner || !Owner->GetWorld())
    {
        OutError = "Could not create original presentation override.";
        return false;
    }
    auto* Sun = MakeOn<hv::DirectionalLightComponent>(*Owner, std::string(ZvkOriginalObjectLightingTag) + "Sun");
    Sun->bCastShadows = false;
    // 0.9 in the units of the engine the look was tuned in, where a lit
    // surface takes albedo / pi of a direct light; ours takes it whole.
    Sun->Intensity = 0.9f / std::numbers::pi_v<float>;
    Sun->LightColor = {1.0f, 1.0f, 1.0f, 1.0f};
    Sun->SpecularScale = 0.35f;
    Sun->SetWorldRotation({-45.0, -35.0, 0.0});
    ObjectLights.push_back(Sun);
    auto* Sky = MakeOn<hv::SkyLightComponent>(*Owner, std::string(ZvkOriginalObjectLightingTag) + "Sky");
    Sky->bCastShadows = false;
    Sky->Intensity = 0.9f;
    Sky->LightColor = {0.12f, 0.12f, 0.12f, 1.0f};
    ObjectLights.push_back(Sky);

    hv::PostProcessComponent* Made = MakeOn<hv::PostProcessComponent>(*Owner, "Volume");
    Made->Priority = OverridePriority;
    Made->BlendWeight = 1.0f;
    Made->Settings = {};
    // Volume is set before the gamma because SetGammaMultiplier writes through this handle, and
    // after the settings were reset, which would wipe the gamma again.
    Volume = Made;
    SetGammaMultiplier(GammaMultiplier);

    // The flag makes an override count once, and lets ReleaseShared take back exactly that one.
    if (!bCounted)
    {
        bCounted = true;
        ZvkChangePresentationOverrideCount(1);
    }
    // Covers the components present now; one added to the world later is not hidden. The cast
    // below relies on IsReplacedByOverride accepting scene components only.
    for (hv::Actor* Each : Owner->GetWorld()->GetActors())
        for (hv::ActorComponent* Component : Each->GetComponents())
            if (IsReplacedByOverride(*Component))
                Hide(static_cast<hv::SceneComponent*>(Component));
    return true;
}

void FZvkPresentationOverride::Hide(hv::SceneComponent* Component)
{
    FHiddenEntry& Entry = HiddenTable()[Component];
    // An entry left by a component that has gone since is not this one's.
    if (Entry.Component.Get() != Component)
        Entry.Count = 0;
    // Only the first hide records the visibility. A second override finds the component already
    // hidden, and saving that would keep it hidden for good.
    if (Entry.Count++ == 0)
    {
        Entry.Component = Component;
        Entry.bWasVisible = Component->IsVisible();
    }
    // One key per Hide, so that ReleaseShared lowers the count as often as it was raised.
    HiddenComponents.push_back(Component);
    Component->SetVisibility(false, true);
}

void FZvkPresentationOverride::SetGammaMultiplier(float GammaMultiplier)
{
    if (hv::PostProcessComponent* Made = Volume.Get())
        Made->Settings.GammaMultiplier = GammaMultiplier;
}

// Lights or volume that went with their owner give a null handle and are skipped; clearing the
// lists makes a second call do nothing.
void FZvkPresentationOverride::Remove()
{
    for (const auto& Light : ObjectLights)
        if (hv::LightComponentBase* Live = Light.Get())
            Live->DestroyComponent();
    ObjectLights.clear();
    if (hv::PostProcessComponent* Live = Volume.Get())
        Live->DestroyComponent();
    Volume.Reset();
    ReleaseShared();
}

void FZvkPresentationOverride::ReleaseShared()
{
    auto& Table = HiddenTable();
    for (const hv::SceneComponent* Key : HiddenComponents)
    {
        const auto Entry = Table.find(Key);
        // The count drops inside this test. With two overrides the first release goes from 2 to 1
        // and leaves the component hidden; the second reaches 0 and restores it.
        if (Entry == Table.end() || --Entry->second.Count > 0)
            continue;
        if (hv::SceneComponent* Live = Entry->second.Component.Get())
            Live->SetVisibility(Entry->second.bWasVisible, true);
        // Erased even when the component has gone, so the table does not keep dead addresses.
        Table.erase(Entry);
    }
    HiddenComponents.clear();
    if (bCounted)
    {
        bCounted = false;
        ZvkChangePresentationOverrideCount(-1);
    }
}
