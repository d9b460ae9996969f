/*
 * Shows the plasma gun's flash on its trial model, with one mesh for the first-person view and
 * another for the player's own figure. Both are made on first need by Ensure and share one
 * material; after that they are only moved, shown and hidden.
 */
#include "Game/Weapons/Public/ZvkPlasmaTrialFlashes.h"

#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Viewmodel/ZvkTrialViewmodel.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"

#include <numbers>

namespace
{
// A figure holds its weapon at this share of its size.
constexpr double FigureWeaponFactor = 0.3125;

// A quaternion holds the sine and cosine of half the angle, so pi / 2 here means a turn of 180
// degrees about Z.
hv::Quat HalfTurnAboutUp()
{
    return {0.0, 0.0, std::sin(std::numbers::pi / 2.0), std::cos(std::numbers::pi / 2.0)};
}
}

hv::ProceduralMeshComponent* FZvkPlasmaTrialFlashes::Ensure(hv::Handle<hv::ProceduralMeshComponent>& Slot, hv::Actor& Owner, hv::SceneComponent* Parent,
                                                            const char* Name, bool bFirstPerson)
{
    // A live mesh is returned as it is, so the owner, parent and name count only when one is made.
    // If the material does not load, nothing is made and the next call tries again.
    if (Slot)
        return Slot.Get();
    if (!Material)
        Material = ZvkLoadPlasmaEnergyMaterial(&Owner);
    if (!Material)
        return nullptr;
    hv::ProceduralMeshComponent* Made = Owner.NewComponent<hv::ProceduralMeshComponent>(Name);
    Made->AttachToComponent(Parent);
    Made->SetCollisionEnabled(false);
    Made->SetCastShadow(false);
    if (bFirstPerson)
        ZvkSetupViewmodelComponent(*Made);
    Made->RegisterComponent();
    ZvkBuildPlasmaFlashMesh(Made, Material);
    Slot = Made;
    return Made;
}

void FZvkPlasmaTrialFlashes::UpdateFirstPerson(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkTrialViewmodel& Plasma, bool bFlashOn)
{
    const hv::StaticMeshComponent* Model = Plasma.GetMesh();
    if (!bFlashOn || !Model || !Model->IsVisible())
        return HideFirstPerson();
    hv::ProceduralMeshComponent* Flash = Ensure(FirstPerson, Owner, &Camera, "PlasmaTrialFlash", true);
    if (!Flash)
        return;
    // The flash hangs on the camera but is placed in world space from the model, so it follows the
    // model's sway. The model's scale is not carried over.
    const hv::Transform Where = Model->GetComponentTransform();
    hv::Transform Placed;
    Placed.Location = Where.TransformPosition(ZvkPlasmaTrialMuzzle);
    Placed.Rotation = Where.Rotation * HalfTurnAboutUp();
    Flash->SetWorldTransform(Placed);
    Flash->SetVisibility(true);
}

void FZvkPlasmaTrialFlashes::UpdateOwnFigure(hv::Actor& Figure, const hv::Transform& Muzzle, double WorldScale, bool bShown)
{
    if (!bShown)
        return HideOwnFigure();
    hv::ProceduralMeshComponent* Flash = Ensure(OwnFigure, Figure, Figure.GetRootComponent(), "OwnPlasmaFlash", false);
    if (!Flash)
        return;
    hv::Transform Placed = Muzzle;
    // Replaces whatever scale the muzzle transform brought: a WorldScale of 2 gives 0.625.
    Placed.Scale = hv::Vector3{1.0, 1.0, 1.0} * (WorldScale * FigureWeaponFactor);
    Flash->SetWorldTransform(Placed);
    Flash->SetVisibility(true);
}

void FZvkPlasmaTrialFlashes::HideFirstPerson()
{
    if (hv::ProceduralMeshComponent* Flash = FirstPerson.Get())
        Flash->SetVisibility(false);
}

void FZvkPlasmaTrialFlashes::HideOwnFigure()
{
    if (hv::ProceduralMeshComponent* Flash = OwnFigure.Get())
        Flash->SetVisibility(false);
}
