#pragma once

#include "Game/Weapons/Guns/ZvkWeaponsHost.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"

#include "Platform/Public/World/ZvkActor.h"

#include <string>
#include <vector>

struct zvk_player_state;
struct zvk_world;

inline constexpr int32_t ZvkBfgProjectileKind = 5;

// The shots of one projectile kind in flight in a player state, in engine units.
std::vector<FZvkProjectileSample> ZvkCollectShotsOfKind(const zvk_player_state& State, int32_t Kind, double WorldScale);
// The BFG's shots.
std::vector<FZvkProjectileSample> ZvkCollectBfgShots(const zvk_player_state& State, double WorldScale);

// The player's energy shots of one weapon and their impacts, drawn with the
// energy effects: the plasma gun's in their own look, the BFG's in its green.
// The component is made with the first shot there is.
class FZvkEnergyShots
{
public:
    static constexpr float ShotSize = 2.2f;
    static constexpr float BurstSize = 4.5f;

    // The component's name; bBfgLook gives it the BFG's green and sizes.
    FZvkEnergyShots(std::string InName, bool bInBfgLook) : Name(std::move(InName)), bBfgLook(bInBfgLook) {}

    void Update(hv::Actor& Owner, const std::vector<FZvkProjectileSample>& Shots, float DeltaSeconds, const FZvkWeaponsView& View, double WorldScale,
                const zvk_world* World, const zvk_player_state* State);
    void AddImpact(hv::Actor& Owner, const hv::Vector3& Point, double WorldScale);
    void Clear();
    UZvkPlasmaEffects* GetEffects() const { return Effects.Get(); }

private:
    UZvkPlasmaEffects* Ensure(hv::Actor& Owner);

    std::string Name;
    bool bBfgLook = false;
    hv::Handle<UZvkPlasmaEffects> Effects;
};
