/*
 * Answers what the weapon view needs to know each frame: whether it shows, which slot, model kind
 * and gun it stands for, whether it fires and how far its clock moves. The answers come from the
 * frame record passed in, with nothing kept between calls but one cached gun index. The slot, the
 * model kind and the firing state let a preview win over the watched player, and the watched
 * player over the own weapon.
 */
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"

#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"

#include <algorithm>

namespace
{
int32_t PistolGunIndex()
{
    static const int32_t Index = ZvkGunIndexFromId("pistol_9mm");
    return Index;
}

bool Following(const FZvkWeaponViewFrame& Frame)
{
    return Frame.bWatching && !Frame.FollowTarget.empty();
}
}

bool ZvkWeaponPreviewOn(const FZvkWeaponViewFrame& Frame)
{
    return Frame.PreviewKind >= 0 && Frame.bShotCamera;
}

bool ZvkFirstPersonWeaponVisible(const FZvkWeaponViewFrame& Frame)
{
    if (ZvkWeaponPreviewOn(Frame))
        return true;
    return Frame.bShowGun && Frame.ZoomBlend <= 0.001f && !Frame.bThirdPerson &&
           (!Frame.bWatching || Frame.FollowTarget.empty() || !Frame.bDemoThirdPerson);
}

int32_t ZvkViewedMovementWeapon(const FZvkWeaponViewFrame& Frame)
{
    if (Frame.bWatching)
        return Frame.Watched ? Frame.Watched->Weapon : 0;
    return Frame.MovementWeapon;
}

int32_t ZvkViewedGunIndex(const FZvkWeaponViewFrame& Frame)
{
    if (Frame.bWatching)
        return Frame.Watched ? Frame.Watched->GunIndex : -2;
    return Frame.GunIndex;
}

int32_t ZvkViewedWeaponSlot(const FZvkWeaponViewFrame& Frame)
{
    if (Frame.PreviewKind >= 0)
        return ZvkQ3WeaponSlotForKind(Frame.PreviewKind, PistolGunIndex());
    return ZvkQ3WeaponSlot(ZvkViewedMovementWeapon(Frame), ZvkViewedGunIndex(Frame), PistolGunIndex());
}

int32_t ZvkViewedModelKind(const FZvkWeaponViewFrame& Frame)
{
    if (Frame.PreviewKind >= 0)
        return Frame.PreviewKind;
    return ZvkWeaponModelKind(ZvkViewedMovementWeapon(Frame), ZvkViewedGunIndex(Frame));
}

bool ZvkViewsCatalogueGun(const FZvkWeaponViewFrame& Frame)
{
    // Only -1 passes here, whereas the slot and kind functions treat any negative kind as no
    // preview.
    return Frame.PreviewKind == -1 && ZvkViewedMovementWeapon(Frame) == 0;
}

bool ZvkWeaponViewHiddenByWeapon(const FZvkWeaponViewFrame& Frame)
{
    if (Frame.PreviewKind >= 0)
        return false;
    const bool bGun = Frame.bWatching ? Frame.Watched && Frame.Watched->Weapon == 0 : Frame.MovementWeapon == 0;
    // The own figure's gun in third person still needs the model to copy.
    const bool bFigureGun = Frame.bThirdPerson && ZvkViewedWeaponSlot(Frame) == 1 && Frame.bOwnFigureHoldsWeapon;
    // Without the Quake assets a gun's view is hidden, unless the own figure needs it.
    if (Frame.bQuakeArsenalWithoutAssets && bGun && !bFigureGun)
        return true;
    // A watched player without a record counts as hidden, and so does a negative weapon.
    if (Frame.bWatching)
        return !Frame.Watched || Frame.Watched->Weapon < 0 || (Frame.Watched->Flags & FZvkWatchedWeapon::WeaponHiddenFlag) != 0;
    return Frame.MovementWeapon == 0 && !Frame.bHasGunModel;
}

bool ZvkWeaponViewMayShow(const FZvkWeaponViewFrame& Frame)
{
    // An open front end hides the weapon, except while a named target is being followed.
    return Frame.bReady && (!Frame.bFrontEndOpen || Following(Frame)) && !Frame.bCourseEditor &&
           (!Frame.bShotCamera || ZvkWeaponPreviewOn(Frame));
}

bool ZvkViewedWeaponFiring(const FZvkWeaponViewFrame& Frame, bool bForceJumpHolds)
{
    if (ZvkWeaponPreviewOn(Frame))
        return Frame.bPreviewFiring;
    if (Frame.bWatching)
        return Frame.Watched && Frame.Watched->FireState > 0;
    return Frame.bGunViewActive && Frame.bFireHeld && !(bForceJumpHolds && Frame.bForceJumpHeld);
}

float ZvkWeaponClockStep(const FZvkWeaponViewFrame& Frame, float DeltaSeconds)
{
    if (!Frame.bDemoPlaying)
        return std::max(DeltaSeconds, 0.0f);
    // At a demo rate of 0.5 a step of 0.02 s moves the clock by 0.01 s; a negative product is held
    // at zero.
    return Frame.bDemoPaused ? 0.0f : std::max(DeltaSeconds * Frame.DemoRate, 0.0f);
}
