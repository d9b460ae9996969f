#pragma once

#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkActor.h"
#include "zvk.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class UZvkQ3ShadowComponent;
namespace hv
{
class MaterialInstanceDynamic;
class ProceduralMeshComponent;
}

// Whether landing shadows show at all: zvk.LandingShadow is not 0 and the
// player keeps the landing circle on.
bool ZvkLandingShadowsOn(const FZvkPreferences& Preferences);
// The mark the shadows use: the chosen marker skin's shader when its files
// have one (-2), else the icon (1) or the plain ground mark (0).
int32_t ZvkShadowMarkKind(const FZvkPreferences& Preferences);

// What one frame's shadow is drawn over.
struct FZvkShadowGround
{
    const zvk_world* World = nullptr;
    const FZvkSurfaceTree* Surfaces = nullptr;
    float WorldScale = 1.0f;
    float Clock = 0.0f;
};

// The pawn's landing shadows: its own racer's and one per remote racer or
// replay ghost, made on the owner the first time each is needed.
class FZvkPawnLandingShadows
{
public:
    explicit FZvkPawnLandingShadows(hv::Actor& InOwner) : Owner(InOwner) {}

    // bAllowed: the pawn plays (not spectating, posed or editing) and a
    // course is loaded; otherwise the shadow hides.
    void UpdateOwn(bool bAllowed, const FZvkShadowGround& Ground, const FZvkTreeVector& Position, float Yaw, const FZvkPreferences& Preferences);
    void HideOwn();
    // Racer names compare ignoring case.
    void UpdateRacer(bool bAllowed, const std::string& Name, const FZvkShadowGround& Ground, const FZvkTreeVector& Position, float Yaw,
                     const FZvkPreferences& Preferences);
    void HideRacers();
    void ClearRacers();
    // Drops the shadows of racers not in Names.
    void RemoveStaleRacers(const std::set<std::string>& Names);

    UZvkQ3ShadowComponent* GetOwn() const { return Own.Get(); }
    // The own shadow's plain ground mark and its material; null before the
    // first shadow and while a Quake III shader draws it.
    hv::ProceduralMeshComponent* GetOwnPlainMark() const;
    std::shared_ptr<hv::MaterialInstanceDynamic> GetOwnPlainMarkMaterial() const;
    UZvkQ3ShadowComponent* FindRacer(const std::string& Name) const;
    const std::map<std::string, hv::Handle<UZvkQ3ShadowComponent>>& GetRacers() const { return Racers; }

private:
    UZvkQ3ShadowComponent* Create(const std::string& Name);
    static void Update(UZvkQ3ShadowComponent& Shadow, const FZvkShadowGround& Ground, const FZvkTreeVector& Position, float Yaw,
                       const FZvkPreferences& Preferences);

    hv::Actor& Owner;
    hv::Handle<UZvkQ3ShadowComponent> Own;
    std::map<std::string, hv::Handle<UZvkQ3ShadowComponent>> Racers;
};
