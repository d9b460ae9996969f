#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>

class FZvkTrialViewmodel;

// The plasma trial model's muzzle flash: its own energy burst in place of
// the cone, in first person at the model's muzzle and in third person at
// the muzzle of the model the player's figure holds. Each is made on the
// first flash that needs it and wears the plasma energy material; without
// that material nothing is made.
class FZvkPlasmaTrialFlashes
{
public:
    // The first-person burst on the camera, turned half round with the
    // model (which faces -x) at the world's own scale.
    void UpdateFirstPerson(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkTrialViewmodel& Plasma, bool bFlashOn);
    // The figure's burst at its held model's muzzle, at WorldScale x 0.3125
    // as the figure holds its weapons; bShown: the flash is on, the figure
    // shows and held weapons are shown.
    void UpdateOwnFigure(hv::Actor& Figure, const hv::Transform& Muzzle, double WorldScale, bool bShown);
    void HideFirstPerson();
    void HideOwnFigure();

    hv::ProceduralMeshComponent* GetFirstPerson() const { return FirstPerson.Get(); }
    hv::ProceduralMeshComponent* GetOwnFigure() const { return OwnFigure.Get(); }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetMaterial() const { return Material; }

private:
    hv::ProceduralMeshComponent* Ensure(hv::Handle<hv::ProceduralMeshComponent>& Slot, hv::Actor& Owner, hv::SceneComponent* Parent,
                                        const char* Name, bool bFirstPerson);

    hv::Handle<hv::ProceduralMeshComponent> FirstPerson;
    hv::Handle<hv::ProceduralMeshComponent> OwnFigure;
    std::shared_ptr<hv::MaterialInstanceDynamic> Material;
};
