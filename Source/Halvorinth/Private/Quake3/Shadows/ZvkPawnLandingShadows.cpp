/*
 * Keeps the floor shadows of the pawn's own racer and of the other racers, the latter in a map
 * keyed by lower-case name. An update first checks the console variable, the preferences and the
 * ground, then makes the component on first use and hands it the position together with the mark
 * kind chosen from the preferences. Components belong to the owning actor and are held here by
 * handles that can go empty, so each use asks the handle again. Hiding keeps a component for
 * later, while clearing and removing stale racers destroy it.
 */
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

namespace
{
std::string Key(const std::string& Name)
{
    std::string Lower = Name;
    // Only A to Z change, whatever the locale; other bytes, such as those of UTF-8 letters, pass
    // through and still compare exactly.
    for (char& Each : Lower)
        Each = static_cast<char>(Each >= 'A' && Each <= 'Z' ? Each - 'A' + 'a' : Each);
    return Lower;
}

void Destroy(const hv::Handle<UZvkQ3ShadowComponent>& Shadow)
{
    // The component may already be gone or on its way out, for example when its actor was
    // destroyed first.
    if (UZvkQ3ShadowComponent* Live = Shadow.Get(); Live && !Live->IsBeingDestroyed())
        Live->DestroyComponent();
}
}

bool ZvkLandingShadowsOn(const FZvkPreferences& Preferences)
{
    return CVarZvkLandingShadow.GetValueOnGameThread() != 0 && Preferences.landingCircle;
}

int32_t ZvkShadowMarkKind(const FZvkPreferences& Preferences)
{
    // The skin's mark counts only if its runtime exists and has the shader; otherwise the style
    // preference below decides.
    if (!Preferences.landingMarker.empty())
        if (const UZvkQ3Runtime* Skin = ZvkGetMarkerSkinRuntime(Preferences); Skin && Skin->HasShader("markShadow"))
            return ZvkShadowMarkerSkin;
    return Preferences.landingIcon ? ZvkShadowGroundIcon : ZvkShadowGroundMark;
}

UZvkQ3ShadowComponent* FZvkPawnLandingShadows::Create(const std::string& Name)
{
    auto* Made = Owner.NewComponent<UZvkQ3ShadowComponent>(Name);
    // The new component may itself be the actor's root, and it must not be attached to itself.
    if (hv::SceneComponent* Root = Owner.GetRootComponent(); Root && Root != Made)
        Made->AttachToComponent(Root);
    // Though attached to the root, the shadow ignores the root's movement, turn and scale: its
    // place comes from UpdateShadow alone.
    Made->SetUsingAbsoluteLocation(true);
    Made->SetUsingAbsoluteRotation(true);
    Made->SetUsingAbsoluteScale(true);
    Made->SetWorldTransform({});
    Made->RegisterComponent();
    return Made;
}

void FZvkPawnLandingShadows::Update(UZvkQ3ShadowComponent& Shadow, const FZvkShadowGround& Ground, const FZvkTreeVector& Position, float Yaw,
                                    const FZvkPreferences& Preferences)
{
    const int32_t Mode = ZvkShadowMarkKind(Preferences);
    Shadow.UpdateShadow(Ground.World, Ground.Surfaces, Position, Yaw, Ground.WorldScale, Ground.Clock, Mode, ZvkShadowRuntimeFor(Mode));
}

void FZvkPawnLandingShadows::UpdateOwn(bool bAllowed, const FZvkShadowGround& Ground, const FZvkTreeVector& Position, float Yaw,
                                       const FZvkPreferences& Preferences)
{
    if (!bAllowed || !Ground.World || !ZvkLandingShadowsOn(Preferences))
        return HideOwn();
    // Made on first need, and again if the earlier component has been destroyed.
    if (!Own.Get())
        Own = Create("Q3LandingShadow");
    Update(*Own.Get(), Ground, Position, Yaw, Preferences);
}

void FZvkPawnLandingShadows::HideOwn()
{
    if (UZvkQ3ShadowComponent* Live = Own.Get())
        Live->HideShadow();
}

void FZvkPawnLandingShadows::UpdateRacer(bool bAllowed, const std::string& Name, const FZvkShadowGround& Ground, const FZvkTreeVector& Position,
                                         float Yaw, const FZvkPreferences& Preferences)
{
    // Leaving before the lookup keeps unwanted names out of the map. A shadow made earlier stays
    // as it is; HideRacers is what hides those.
    if (!bAllowed || !Ground.World || !ZvkLandingShadowsOn(Preferences) || !Preferences.landingOthers)
        return;
    // The lookup adds an empty handle for a new name, filled just below. The key is lower case,
    // while the component's name keeps the spelling seen first.
    hv::Handle<UZvkQ3ShadowComponent>& Shadow = Racers[Key(Name)];
    if (!Shadow.Get())
        Shadow = Create("Q3LandingShadow_" + Name);
    Update(*Shadow.Get(), Ground, Position, Yaw, Preferences);
}

hv::ProceduralMeshComponent* FZvkPawnLandingShadows::GetOwnPlainMark() const
{
    const UZvkQ3ShadowComponent* Live = Own.Get();
    // The first piece is the plain mark only while the component has a ground mark material; in
    // other modes the pieces belong to a shader.
    return Live && Live->GetGroundMark() && !Live->GetPieces().empty() ? Live->GetPieces().front().Get() : nullptr;
}

std::shared_ptr<hv::MaterialInstanceDynamic> FZvkPawnLandingShadows::GetOwnPlainMarkMaterial() const
{
    const UZvkQ3ShadowComponent* Live = Own.Get();
    return Live ? Live->GetGroundMark() : nullptr;
}

UZvkQ3ShadowComponent* FZvkPawnLandingShadows::FindRacer(const std::string& Name) const
{
    const auto Found = Racers.find(Key(Name));
    return Found == Racers.end() ? nullptr : Found->second.Get();
}

void FZvkPawnLandingShadows::HideRacers()
{
    for (const auto& [Name, Shadow] : Racers)
        if (UZvkQ3ShadowComponent* Live = Shadow.Get())
            Live->HideShadow();
}

void FZvkPawnLandingShadows::ClearRacers()
{
    for (const auto& [Name, Shadow] : Racers)
        Destroy(Shadow);
    // Dropping the handles does not destroy the components, so the loop above has to run first.
    Racers.clear();
}

void FZvkPawnLandingShadows::RemoveStaleRacers(const std::set<std::string>& Names)
{
    std::set<std::string> Kept;
    for (const std::string& Name : Names)
        Kept.insert(Key(Name));
    // Erasing invalidates the current iterator, so the loop steps on either by ++ or by what erase
    // returns, never both.
    for (auto Each = Racers.begin(); Each != Racers.end();)
    {
        if (Kept.contains(Each->first))
        {
            ++Each;
            continue;
        }
        Destroy(Each->second);
        Each = Racers.erase(Each);
    }
}
