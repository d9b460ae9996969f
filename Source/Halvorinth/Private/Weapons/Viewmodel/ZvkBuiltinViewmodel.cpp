/*
 * Poses the built-in weapon model and keeps one mesh for it, rebuilding the sections only when the
 * kind or gun differs from the last successful build. Hide keeps that memory, so the same weapon
 * returns without a rebuild, while Forget clears it.
 */
#include "Game/Weapons/Viewmodel/ZvkBuiltinViewmodel.h"

#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"

hv::Transform ZvkPlaceViewmodel(int32_t Kind, const FZvkViewmodelMotion& Motion, const hv::Vector3& WeaponPosition)
{
    hv::Transform Placed = ZvkViewmodelTransform(ZvkWeaponModelProfile(Kind), Motion);
    Placed.Location = Placed.Location + WeaponPosition;
    return Placed;
}

bool FZvkBuiltinViewmodel::Show(hv::Actor& Owner, hv::SceneComponent& Camera, int32_t Kind, int32_t GunIndex, const hv::Transform& Placement)
{
    if (!Mesh)
        Mesh = ZvkCreateViewmodelMesh(Owner, &Camera, "WeaponViewmodel");
    hv::ProceduralMeshComponent* Shown = Mesh.Get();
    bool bRebuilt = false;
    if (Kind != ShownKind || GunIndex != ShownGun)
    {
        bRebuilt = ZvkBuildWeaponMeshSections(Shown, Kind, &Owner, Finishes);
        // After a failed build -1 and -2 mean nothing is built: the mesh is hidden below, and the
        // next Show of a real kind tries again.
        ShownKind = bRebuilt ? Kind : -1;
        ShownGun = bRebuilt ? GunIndex : -2;
        Muzzle = bRebuilt ? ZvkWeaponMuzzlePoint(Kind) : hv::Vector3{};
    }
    Shown->SetRelativeTransform(Placement);
    Shown->SetVisibility(ShownKind >= 0, true);
    return bRebuilt;
}

void FZvkBuiltinViewmodel::Hide()
{
    if (hv::ProceduralMeshComponent* Shown = Mesh.Get())
        Shown->SetVisibility(false, true);
}

void FZvkBuiltinViewmodel::Forget()
{
    ShownKind = -1;
    ShownGun = -2;
}
