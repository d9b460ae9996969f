#pragma once

#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>
#include <string>

class AZvkRacerFigure;
class UZvkQ3Runtime;

// The weapon one racer figure holds: a mesh on the figure's root, built
// when the kind changes and placed in the hand of the figure's pose every
// call. Ghosts, other racers, demo figures and the player's own figure
// each keep one. The weapon view holds one too, so it is named here; the
// figures, which know the pose, build it.
class FZvkFigureHeldWeapon
{
public:
    explicit FZvkFigureHeldWeapon(std::string InName = "HeldWeapon") : Name(std::move(InName)) {}

    // Kind -1 (or any kind outside 0..12) hides the weapon. FigureScale is
    // the figure's size against figure units; the runtime, when given,
    // lends the player's Quake III model.
    void Update(AZvkRacerFigure& Figure, int32_t Kind, bool bShown, double FigureScale, UZvkQ3Runtime* Runtime = nullptr);
    void Hide();

    hv::ProceduralMeshComponent* GetMesh() const { return Mesh.Get(); }
    int32_t GetBuiltKind() const { return BuiltKind; }

private:
    std::string Name;
    hv::Handle<hv::ProceduralMeshComponent> Mesh;
    FZvkWeaponFinishCache Finishes;
    int32_t BuiltKind = -1;
    bool bBuiltQuake = false;
};
