/*
 * Keeps one static mesh on the camera and poses it each frame. Show creates the component on first
 * success, and the other methods work through that handle, doing nothing or returning a neutral
 * value until it exists. The glow material and the flash placement both build on the shown mesh,
 * so Show comes first in a frame.
 */
#include "Game/Weapons/Viewmodel/ZvkTrialViewmodel.h"

#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include <numbers>

namespace
{
hv::Quat HalfTurnAboutUp()
{
    // A quaternion holds half the angle, so pi / 2 gives the full 180 degrees.
    return {0.0, 0.0, std::sin(std::numbers::pi / 2.0), std::cos(std::numbers::pi / 2.0)};
}
}

FZvkTrialViewmodel::FZvkTrialViewmodel(std::string InName, std::string InMeshPath, hv::Vector3 InMuzzle)
    : Name(std::move(InName)), MeshPath(std::move(InMeshPath)), Muzzle(InMuzzle)
{
}

bool FZvkTrialViewmodel::Show(hv::Actor& Owner, hv::SceneComponent& Camera, const hv::Transform& Relative)
{
    if (!Mesh)
    {
        // Loading comes before the component is made, so a failure leaves nothing behind on the
        // owner.
        std::shared_ptr<hv::StaticMesh> Loaded = hv::LoadAsset<hv::StaticMesh>(MeshPath);
        if (!Loaded)
            return false;
        // Named slots, so that the baton's sleeve can be found.
        hv::StaticMeshComponent* Made = Owner.NewComponent<hv::NamedSlotMeshComponent>(Name);
        Made->SetStaticMesh(std::move(Loaded));
        ZvkDressTrialWeaponMesh(*Made, &Owner);
        ZvkSetupViewmodelComponent(*Made);
        Made->AttachToComponent(&Camera);
        Made->RegisterComponent();
        Mesh = Made;
    }
    hv::StaticMeshComponent* Shown = Mesh.Get();
    Shown->SetRelativeTransform(Relative);
    Shown->SetVisibility(true, true);
    return true;
}

void FZvkTrialViewmodel::Hide()
{
    if (hv::StaticMeshComponent* Shown = Mesh.Get())
        Shown->SetVisibility(false, true);
}

bool FZvkTrialViewmodel::IsVisible() const
{
    const hv::StaticMeshComponent* Shown = Mesh.Get();
    return Shown && Shown->IsVisible();
}

void FZvkTrialViewmodel::SetGlow(const std::string& Parameter, float Value)
{
    hv::StaticMeshComponent* Shown = Mesh.Get();
    if (!Shown)
        return;
    // The dynamic instance is made once from whatever slot 0 holds and then put in its place;
    // later calls only write the parameter.
    if (!Glow)
    {
        std::shared_ptr<hv::MaterialInterface> Base = Shown->GetMaterial(0);
        if (!Base)
            return;
        Glow = hv::MaterialInstanceDynamic::Create(std::move(Base), Shown->GetOwner(), Name + "Glow");
        Shown->SetMaterial(0, Glow);
    }
    Glow->SetScalarParameterValue(Parameter, Value);
}

void FZvkTrialViewmodel::PlaceFlash(hv::SceneComponent& Flash, const hv::Vector3& Scale, const hv::Vector3& FlashPoint, double Ahead) const
{
    const hv::StaticMeshComponent* Shown = Mesh.Get();
    if (!Shown)
        return;
    const hv::Transform Model = Shown->GetComponentTransform();
    hv::Transform Placed;
    Placed.Rotation = Model.Rotation * HalfTurnAboutUp();
    Placed.Scale = Scale;
    // The flash's origin is set back by its own scaled muzzle point. With Scale 2 and FlashPoint
    // (10, 0, 0) the origin lies 20 behind the muzzle along the flash's axis, so the point falls
    // on it; Ahead is added unscaled.
    Placed.Location = Model.TransformPosition(Muzzle) - Placed.Rotation.Rotate(Scale * FlashPoint) + Placed.Rotation.Rotate({Ahead, 0.0, 0.0});
    Flash.SetWorldTransform(Placed);
}

hv::Vector3 FZvkTrialViewmodel::GetMuzzleLocation() const
{
    const hv::StaticMeshComponent* Shown = Mesh.Get();
    // Without a mesh the result is the zero vector, which looks the same as a muzzle at the world
    // origin.
    return Shown ? Shown->GetComponentTransform().TransformPosition(Muzzle) : hv::Vector3{};
}
