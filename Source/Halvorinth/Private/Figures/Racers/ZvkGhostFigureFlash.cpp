/*
 * Shows a flash at the muzzle of the ghost's held weapon for a moment of playback after a shot.
 * PlayTickEvents records the shot's slot and time; the update here checks them against
 * PlaybackTime and the weapon now in hand. One mesh serves successive shots, and its shape is
 * rebuilt when the held kind changes.
 */
#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkMuzzleFlash.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"

namespace
{
constexpr double FlashSeconds = 0.06;
constexpr int32_t PlasmaSlot = 3;
}

void AZvkGhostFigure::UpdateMuzzleFlash()
{
    // Measured in playback time, so a paused replay holds the flash still. At an age of 0.015 s
    // the fade factor below is 1 - 0.015 / 0.06 = 0.75.
    const double Age = PlaybackTime - FiredTime;
    // The held weapon's slot is looked for only while a shot's flash lasts.
    const bool bFlashing = FiredSlot >= 0 && Age >= 0.0 && Age < FlashSeconds;
    const int32_t HeldSlot = bFlashing ? ZvkQ3WeaponSlotForKind(HeldKind, ZvkServicePistolIndex()) : -1;
    hv::Transform Muzzle;
    if (!bFlashing || FiredSlot != HeldSlot || !GetHeldWeaponMuzzle(Muzzle))
    {
        if (MuzzleFlashMesh)
            MuzzleFlashMesh->SetVisibility(false);
        return;
    }
    if (!MuzzleFlashMesh)
    {
        FlashMaterial = MakeGhostMaterial();
        MuzzleFlashMesh = NewComponent<hv::ProceduralMeshComponent>("ReplayMuzzleFlash");
        MuzzleFlashMesh->SetupAttachment(GetRootComponent());
        MuzzleFlashMesh->SetCollisionEnabled(false);
        MuzzleFlashMesh->SetCastShadow(false);
        MuzzleFlashMesh->RegisterComponent();
    }
    if (HeldKind != FlashBuiltFor)
    {
        if (HeldSlot == PlasmaSlot)
            ZvkBuildPlasmaFlashMesh(MuzzleFlashMesh, FlashMaterial);
        else
            ZvkBuildMuzzleFlash(*MuzzleFlashMesh, HeldKind);
        // Runs after either builder, so every section ends up with the one material whose fade is
        // driven below.
        for (int32_t Slot = 0; Slot < MuzzleFlashMesh->GetNumSections(); ++Slot)
            MuzzleFlashMesh->SetMaterial(Slot, FlashMaterial);
        FlashBuiltFor = HeldKind;
    }
    // Fades out over its 0.06 s, as faint as the ghost is.
    if (FlashMaterial)
        FlashMaterial->SetScalarParameterValue("Fade", static_cast<float>((Opacity / BaseOpacity) * (1.0 - Age / FlashSeconds)));
    Muzzle.Scale = hv::Vector3{1.0, 1.0, 1.0} * (ZvkTrialFigureFactor * LookScale);
    MuzzleFlashMesh->SetWorldTransform(Muzzle);
    MuzzleFlashMesh->SetVisibility(bVisible);
}
