/*
 * Works out where a held weapon sits on a figure and how the arms reach for it. One function goes
 * from pose to weapon transform, the other from the weapon's support point to a pose.
 */
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"

#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

// Rotates the scaled grip point into the hand's frame and subtracts it, so that the grip lands on
// the hand. At figure scale 2, K is 0.625, and a grip 10 along x moves the model back 6.25 along
// the hand's x.
void ZvkHeldWeaponTransform(hv::Transform& OutTransform, const FZvkFigurePose& Pose, int32_t Kind, double FigureScale, bool bQuakeModel)
{
    const hv::Transform Hand = ZvkRelayHandFrame(Pose);
    OutTransform.Rotation = Hand.Rotation;
    // A Quake model takes the hand point as its origin, with neither the grip shift nor the 0.3125
    // factor.
    if (bQuakeModel)
    {
        OutTransform.Location = Hand.Location * FigureScale;
        OutTransform.Scale = {FigureScale, FigureScale, FigureScale};
        return;
    }
    const double K = 0.3125 * FigureScale;
    OutTransform.Location = Hand.Location * FigureScale - Hand.Rotation.Rotate(ZvkWeaponHandPoints(Kind).Grip * K);
    OutTransform.Scale = {K, K, K};
}

void ZvkWeaponGripOffset(FZvkFigurePose& OutPose, const FZvkRelayPoser& Poser, double AimPitch, int32_t Kind, bool bOriginalHeld,
                         bool bPlasmaTrialActive)
{
    hv::Vector3 Support = ZvkWeaponSupportOffset(Kind, bPlasmaTrialActive);
    if (bOriginalHeld)
    {
        const FZvkTrialWeaponMount* Mount = ZvkTrialWeaponMount(ZvkQ3WeaponSlotForKind(Kind, ZvkGunIndexFromId("pistol_9mm")));
        // A kind whose slot is outside the mount table has no mount and gets a zero offset.
        Support = Mount ? ZvkTrialWeaponHoldOffset(*Mount) : hv::Vector3{};
    }
    OutPose = Poser.GetHandFrame(AimPitch, Support);
}
