/*
 * Keeps a copy of the first-person muzzle flash on the player's own figure, so the shot also shows
 * on the weapon the figure holds. Each Update finds the figure and a parent for the copy,
 * refreshes the geometry if the source has changed, places it and sets its visibility. With a
 * trial model in hand, the copy is moved to that model's muzzle instead of keeping the source's
 * relative placement.
 */
#include "Game/Weapons/Public/ZvkOwnWeaponFlash.h"

#include "Game/Figures/Public/Slots/ZvkFigureWeapons.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"

namespace
{
// The slots whose held trial model shows the flash at its muzzle; the
// baton has none and the plasma gun flashes its own burst.
bool TrialModelFlashes(int32_t Slot)
{
    return Slot == 1 || Slot == 2 || Slot == 4 || Slot == 5;
}

void CopySections(hv::ProceduralMeshComponent& To, const hv::ProceduralMeshComponent& From)
{
    To.ClearAllMeshSections();
    for (int32_t Index = 0; Index < From.GetNumSections(); ++Index)
        if (const hv::ProceduralMeshSection* Section = From.GetSection(Index))
        {
            To.CreateMeshSection(Index, *Section);
            To.SetMaterial(Index, From.GetMaterial(Index));
        }
}
}

void FZvkOwnWeaponFlash::Update(const FZvkWeaponViewFrame& Frame, const FZvkFigureHeldWeapon& Held, const hv::ProceduralMeshComponent& Flash,
                                const hv::Vector3& FlashPoint, bool bFlashOn)
{
    const IZvkFigureWeapons& Figures = ZvkFigureWeapons().Get();
    hv::Actor* Figure = Figures.GetActor(Frame.OwnFigure);
    hv::Transform Muzzle;
    const bool bTrialMuzzle =
        Figure && Frame.bThirdPerson && Frame.bOwnFigureShown && Figures.GetHeldWeaponMuzzle(*Frame.OwnFigure, Muzzle);
    hv::ProceduralMeshComponent* Weapon = Held.GetMesh();
    // A held trial model may stand in for a built-in weapon never made.
    hv::SceneComponent* Parent = Weapon ? Weapon : (bTrialMuzzle ? Figure->GetRootComponent() : nullptr);
    if (!Figure || !Parent)
        return Hide();
    // A copy owned by an earlier figure is no use on this one. Clearing BuiltFrom makes the new,
    // empty mesh take its sections below.
    if (!Mesh || Mesh.Get()->GetOwner() != Figure)
    {
        Mesh = ZvkCreateProceduralMesh(*Figure, Parent, "OwnWeaponFlash");
        BuiltFrom = nullptr;
    }
    hv::ProceduralMeshComponent* Own = Mesh.Get();
    if (Own->GetAttachParent() != Parent)
        Own->AttachToComponent(Parent);
    // Sections are copied only when the source is another component or its revision has moved on,
    // which spares a copy on every frame.
    if (&Flash != BuiltFrom || Flash.GetMeshRevision() != BuiltRevision)
    {
        CopySections(*Own, Flash);
        BuiltFrom = &Flash;
        BuiltRevision = Flash.GetMeshRevision();
    }
    Own->SetRenderInMainPass(Frame.bThirdPerson);
    // This must come before the muzzle placement, which reads the resulting component scale and
    // then overrides location and rotation.
    Own->SetRelativeTransform(hv::Transform(Flash.GetRelativeLocation(), Flash.GetRelativeRotation(), Flash.GetRelativeScale3D()));

    const bool bSlotFlashes = !bTrialMuzzle || TrialModelFlashes(ZvkViewedWeaponSlot(Frame));
    if (bTrialMuzzle && bSlotFlashes && bFlashOn)
    {
        const hv::Quat Turn = Muzzle.Rotation * hv::Quat::FromRotator(Flash.GetRelativeRotation());
        // Works back from the muzzle so that FlashPoint, not the mesh origin, lands on it. With no
        // rotation, a scale of 2 and a FlashPoint of 5 along X, a muzzle at 100 puts the origin at
        // 90.
        const hv::Vector3 At = Muzzle.Location - Muzzle.Rotation.Rotate(Own->GetComponentScale() * FlashPoint);
        Own->SetWorldLocationAndRotation(At, Turn.ToRotator());
    }
    const bool bWeaponShown = bTrialMuzzle || (Weapon && Weapon->IsVisible());
    Own->SetVisibility(bWeaponShown && bFlashOn && bSlotFlashes);
}

void FZvkOwnWeaponFlash::Hide()
{
    if (hv::ProceduralMeshComponent* Own = Mesh.Get())
        Own->SetVisibility(false);
}
