#pragma once
// The own figure's stand-in while the figure bodies are built elsewhere: a
// plain box the size of the player's box, shown in third person and hidden
// while the camera is inside or at the player's box.
#include "ZvkComponents.h"
#include "ZvkMath.h"

class AZvkPawn;

class FZvkOwnFigureBox
{
public:
    explicit FZvkOwnFigureBox(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // Origin and camera in the library's units and axes.
    void Update(const hv::Vector3& Origin, bool bCrouched, const hv::Vector3& Camera);
    void Release();
    hv::ProceduralMeshComponent* GetMesh() const { return Mesh.Get(); }
    bool IsShown() const;

private:
    void Build();

    AZvkPawn& Pawn;
    hv::Handle<hv::ProceduralMeshComponent> Mesh;
    bool bCameraClear = false;
    bool bBuiltCrouched = false;
};
