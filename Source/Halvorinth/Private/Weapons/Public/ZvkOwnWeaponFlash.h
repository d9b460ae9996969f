#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>

class FZvkFigureHeldWeapon;
struct FZvkWeaponViewFrame;

// The muzzle flash of the weapon the player's own figure holds: the
// first-person flash copied onto the held built-in weapon, posed as the
// first-person flash sits on its model, or, where the figure holds a trial
// model, at that model's muzzle for the slots whose trial model flashes
// (machine gun, rocket, grenade and BFG).
class FZvkOwnWeaponFlash
{
public:
    // Flash: the first-person flash as placed on its model this frame;
    // FlashPoint: the point of its own geometry that sits at the muzzle
    // (the built-in cone is built out at the model's muzzle, the other
    // flashes about their origin); bFlashOn: the flash is lit.
    void Update(const FZvkWeaponViewFrame& Frame, const FZvkFigureHeldWeapon& Held, const hv::ProceduralMeshComponent& Flash,
                const hv::Vector3& FlashPoint, bool bFlashOn);
    void Hide();

    hv::ProceduralMeshComponent* GetMesh() const { return Mesh.Get(); }

private:
    hv::Handle<hv::ProceduralMeshComponent> Mesh;
    // The flash and its geometry's revision the copy was made from.
    const hv::ProceduralMeshComponent* BuiltFrom = nullptr;
    uint64_t BuiltRevision = 0;
};
