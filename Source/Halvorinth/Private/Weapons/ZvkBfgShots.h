#pragma once

#include "WeaponEffects/ZvkPlasmaEffects.h"
#include "Weapons/ZvkWeaponsHost.h"

#include "ZvkActor.h"

#include <vector>

struct zvk_player_state;
struct zvk_world;

inline constexpr int32_t ZvkBfgProjectileKind = 5;

// The BFG's shots in flight in a player state, in engine units.
std::vector<FZvkProjectileSample> ZvkCollectBfgShots(const zvk_player_state& State, double WorldScale);

// The player's BFG shots and their impacts, drawn with the energy effects
// in the BFG's green. The component is made with the first shot there is.
class FZvkBfgShots
{
public:
    static constexpr float ShotSize = 2.2f;
    static constexpr float BurstSize = 4.5f;

    // The component's name: other racers' shots keep their own.
    explicit FZvkBfgShots(const char* InName = "BfgEffects") : Name(InName) {}

    void Update(hv::Actor& Owner, const std::vector<FZvkProjectileSample>& Shots, float DeltaSeconds, const FZvkWeaponsView& View, double WorldScale,
                const zvk_world* World, const zvk_player_state* State);
    void AddImpact(hv::Actor& Owner, const hv::Vector3& Point, double WorldScale);
    void Clear();
    UZvkPlasmaEffects* GetEffects() const { return Effects.Get(); }

private:
    UZvkPlasmaEffects* Ensure(hv::Actor& Owner);

    const char* Name;
    hv::Handle<UZvkPlasmaEffects> Effects;
};
