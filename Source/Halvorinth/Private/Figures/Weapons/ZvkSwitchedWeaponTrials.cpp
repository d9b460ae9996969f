/*
 * Answers whether a weapon slot's trial model is in use. The look is read from the player's
 * preferences at each call and passed to the slot's own switch; nothing is kept between calls.
 */
#include "Game/Figures/Weapons/ZvkSwitchedWeaponTrials.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"

bool FZvkSwitchedWeaponTrials::IsTrialActive(int32_t Slot) const
{
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    const bool bQuakeLook = ZvkIsQ3LookActive(Preferences);
    switch (Slot)
    {
    case 0:
        return ZvkSlipringTrialActive(bQuakeLook);
    case 1:
        return ZvkSpindleTrialActive(bQuakeLook);
    case 2:
        return ZvkRocketTrialActive(bQuakeLook);
    case 3:
        return ZvkPlasmaTrialActive(bQuakeLook);
    case 4:
        return ZvkGrenadeTrialActive(bQuakeLook);
    case 5:
    {
        // The runtime may be null, so it is tested first; this slot's switch is also told whether
        // a ready runtime has the BFG.
        const UZvkQ3Runtime* Runtime = ZvkQ3RuntimeGet(Preferences);
        return ZvkBfgTrialActive(bQuakeLook, Runtime && Runtime->IsReady() && Runtime->HasBfg());
    }
    // Kinds that map to no trial slot end up here.
    default:
        return false;
    }
}

bool ZvkTrialWeaponActive(int32_t Kind)
{
    return FZvkSwitchedWeaponTrials{}.IsTrialActive(ZvkQ3WeaponSlotForKind(Kind, ZvkGunIndexFromId("pistol_9mm")));
}
