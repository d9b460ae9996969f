#pragma once

#include "Game/Weapons/Guns/ZvkWeaponsHost.h"
#include "Game/Weapons/Public/ZvkRocketProjectileEffects.h"

#include "Platform/Public/World/ZvkActor.h"

#include <vector>

// The player's rockets in their trial look: a body, an exhaust flame and a
// smoke trail each, in place of the effect mesh's streaks. The look is a
// built-in switch that stays off in the game; while it is off the
// component is never made and the rockets keep their streaks.
class FZvkRocketTrialShots
{
public:
    void SetEnabled(bool bOn) { bEnabled = bOn; }
    bool IsEnabled() const { return bEnabled; }

    // The frame's rockets; the component is made with the first one there
    // is, and shows nothing while its assets are missing.
    void Update(hv::Actor& Owner, const std::vector<FZvkProjectileSample>& Rockets, float DeltaSeconds, const FZvkWeaponsView& View,
                double WorldScale);
    void Clear();
    UZvkRocketProjectileEffects* GetEffects() const { return Effects.Get(); }

private:
    bool bEnabled = false;
    hv::Handle<UZvkRocketProjectileEffects> Effects;
};
