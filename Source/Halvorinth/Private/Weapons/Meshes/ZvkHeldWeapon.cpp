/*
 * Maps the weapon the player holds to a model kind, a support-hand offset and an ammo count, and
 * reads the console variables that control the trial model. Nothing is cached, so a changed
 * variable takes effect at the next call.
 */
#include "Game/Weapons/Public/ZvkHeldWeapon.h"

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

#include "zvk.h"

#include <algorithm>

// Movement weapon 0 leaves the choice to the gun catalogue. Number 4 and unknown numbers give -1.
int32_t ZvkWeaponModelKind(int32_t MovementWeapon, int32_t GunIndex)
{
    switch (MovementWeapon)
    {
    case 0:
        return ZvkGunInfoAt(GunIndex).ModelKind;
    case 1:
    case 2:
    case 3:
        return MovementWeapon;
    case 5:
        return 12;
    default:
        return -1;
    }
}

hv::Vector3 ZvkWeaponSupportOffset(int32_t Kind, bool bPlasmaTrialActive)
{
    // The trial grip replaces the table points for kind 2 alone.
    if (Kind == 2 && bPlasmaTrialActive)
        return ZvkPlasmaTrialGripOffset();
    const FZvkWeaponHandPoints Points = ZvkWeaponHandPoints(Kind);
    // The double reciprocal of the single-precision 3.2, as the poser's scale is kept.
    return (Points.Support - Points.Grip) * (1.0 / static_cast<double>(3.2f));
}

int32_t ZvkBfgTrialMode()
{
    return std::clamp(CVarZvkBfgTrial.GetValueOnGameThread(), 0, 2);
}

bool ZvkBfgTrialActive(bool bQuakeLookActive, bool bQuakeWeaponsLoaded)
{
    // Mode 1 yields when the other look is both active and loaded; mode 2 wins regardless.
    const int32_t Mode = CVarZvkBfgTrial.GetValueOnGameThread();
    if (Mode >= 2)
        return true;
    if (Mode == 1)
        return !(bQuakeLookActive && bQuakeWeaponsLoaded);
    return false;
}

hv::Transform ZvkBfgTrialMount()
{
    // The clamp keeps a zero or negative setting from collapsing or mirroring the model.
    const double Scale = std::clamp(CVarZvkBfgTrialScale.GetValueOnGameThread(), 0.05f, 1.0f);
    return hv::Transform({CVarZvkBfgTrialX.GetValueOnGameThread(), CVarZvkBfgTrialY.GetValueOnGameThread(), CVarZvkBfgTrialZ.GetValueOnGameThread()},
                         {0.0, CVarZvkBfgTrialYaw.GetValueOnGameThread(), 0.0}, {Scale, Scale, Scale});
}

int32_t ZvkAmmoForWeapon(const zvk_weapon_state& Weapons, int32_t MovementWeapon)
{
    // The six counters: armed, weapon, then the BFG's, rockets, cells and grenades.
    if (MovementWeapon == 5)
        return Weapons.ammo[0];
    if (MovementWeapon >= 1 && MovementWeapon <= 3)
        return Weapons.ammo[MovementWeapon];
    return 0;
}
