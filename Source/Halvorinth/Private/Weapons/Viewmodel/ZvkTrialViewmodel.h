#pragma once

#include "Game/Weapons/Viewmodel/ZvkViewmodelSway.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <string>

// One trial model in first person: a static mesh of the game's content on
// the camera, made on the first frame it is wanted. Content that does not
// load shows nothing and is asked for again on the next frame.
class FZvkTrialViewmodel
{
public:
    FZvkTrialViewmodel(std::string InName, std::string InMeshPath, hv::Vector3 InMuzzle);

    // Places and shows the model; false when its mesh does not load.
    bool Show(hv::Actor& Owner, hv::SceneComponent& Camera, const hv::Transform& Relative);
    void Hide();
    // Not shown this frame: the sway returns to rest.
    void Settle() { Sway = {}; }
    bool IsVisible() const;
    // A scalar of the model's own material (slot 0), made dynamic on first use.
    void SetGlow(const std::string& Parameter, float Value);
    // The muzzle flash put at the model's muzzle: turned half round with the
    // model (it faces -x), at Scale, moved so that the flash's own muzzle
    // point (FlashPoint, unscaled) lands there, then Ahead further along the
    // flash's own length.
    void PlaceFlash(hv::SceneComponent& Flash, const hv::Vector3& Scale, const hv::Vector3& FlashPoint, double Ahead = 0.0) const;

    hv::StaticMeshComponent* GetMesh() const { return Mesh.Get(); }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetGlow() const { return Glow; }
    // The model's muzzle in the world as last placed.
    hv::Vector3 GetMuzzleLocation() const;
    FZvkSwayFactors Sway;

private:
    std::string Name;
    std::string MeshPath;
    hv::Vector3 Muzzle;
    hv::Handle<hv::StaticMeshComponent> Mesh;
    std::shared_ptr<hv::MaterialInstanceDynamic> Glow;
};
