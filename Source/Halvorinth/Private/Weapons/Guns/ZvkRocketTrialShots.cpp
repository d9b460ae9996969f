/*
 * Passes the frame's rockets on to the effects component while the look is enabled, makes that
 * component on demand, and clears it otherwise.
 */
#include "Game/Weapons/Guns/ZvkRocketTrialShots.h"

void FZvkRocketTrialShots::Update(hv::Actor& Owner, const std::vector<FZvkProjectileSample>& Rockets, float DeltaSeconds, const FZvkWeaponsView& View,
                                  double WorldScale)
{
    if (!bEnabled)
        return Clear();
    if (!Effects)
    {
        // An empty list returns early only while there is no component; once made, it is updated
        // with empty lists too.
        if (Rockets.empty())
            return;
        UZvkRocketProjectileEffects* Made = Owner.NewComponent<UZvkRocketProjectileEffects>("RocketProjectileTrialEffects");
        Made->RegisterComponent();
        Effects = Made;
    }
    UZvkRocketProjectileEffects* Shown = Effects.Get();
    if (Shown->EnsureAssets())
        Shown->Update(Rockets, DeltaSeconds, View.Location, View.Right, View.Up, static_cast<float>(WorldScale));
    else
        Shown->Clear();
}

void FZvkRocketTrialShots::Clear()
{
    if (UZvkRocketProjectileEffects* Shown = Effects.Get())
        Shown->Clear();
}
