#pragma once

#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

#include <cstdint>

// The built-in first-person weapon relative to the camera: the kind's pose
// for the motion, then the player's weapon position offset added.
hv::Transform ZvkPlaceViewmodel(int32_t Kind, const FZvkViewmodelMotion& Motion, const hv::Vector3& WeaponPosition);

// The built-in viewmodel mesh on a camera: built when the kind or gun
// changes, posed every frame.
class FZvkBuiltinViewmodel
{
public:
    // Creates the mesh on first use ("WeaponViewmodel", a child of the
    // camera, no collision, no shadow); true when the model was rebuilt.
    bool Show(hv::Actor& Owner, hv::SceneComponent& Camera, int32_t Kind, int32_t GunIndex, const hv::Transform& Placement);
    void Hide();
    // The next Show builds afresh, as after the weapon left the hand.
    void Forget();

    hv::ProceduralMeshComponent* GetMesh() const { return Mesh.Get(); }
    const FZvkWeaponFinishCache& GetFinishes() const { return Finishes; }
    int32_t GetShownKind() const { return ShownKind; }
    int32_t GetShownGun() const { return ShownGun; }
    // The shown model's muzzle in its own space.
    const hv::Vector3& GetMuzzle() const { return Muzzle; }

private:
    hv::Handle<hv::ProceduralMeshComponent> Mesh;
    FZvkWeaponFinishCache Finishes;
    int32_t ShownKind = -1;
    int32_t ShownGun = -2;
    hv::Vector3 Muzzle;
};
