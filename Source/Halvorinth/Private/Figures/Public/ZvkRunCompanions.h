#pragma once

#include "Game/Figures/Trails/ZvkGhostFigureFrames.h"
#include "Game/Figures/Trails/ZvkRibbonTrail.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>
#include <memory>

class AZvkPawn;

// The run's companions kept in step with the pawn each frame: the
// personal-best ghost replaying the board's best run with its ribbon trail,
// the boost trail, the neon sky round the camera in the course's palette,
// and the planar mirror capture under the racer.
class FZvkRunCompanions
{
public:
    explicit FZvkRunCompanions(AZvkPawn& InPawn) : Pawn(InPawn) {}

    void UpdateGhost(double Now);
    void UpdateBoostTrail(double Now);
    void UpdateSky();
    void UpdateMirrorCapture();
    // ghostpose: the still life on (non-zero), crouched at 2; the trail
    // starts again.
    void SetGhostPose(int32_t bOn);

    FZvkRibbonTrail GhostTrail{ZvkGhostTrailShape};
    FZvkRibbonTrail BoostTrail{ZvkBoostTrailShape};
    bool bGhostPose = false;
    bool bGhostPoseCrouched = false;
    // Library units: the cursor's origin one tick before its current one.
    hv::Vector3 GhostPrevOrigin;
    hv::PrimitiveComponent* SkyMesh = nullptr;
    bool bSkySearched = false;
    double SkyScale = 0.0;
    int32_t SkyPaletteIndex = -1;
    float MirrorPlaneZ = 0.0f;
    TZvkSubsystemSlot<IZvkGhostFigureFrames, FZvkNullGhostFigureFrames> GhostFigure;

private:
    void PoseGhost(AZvkGhostFigure& Ghost, double Now);
    bool PlayGhost(AZvkGhostFigure& Ghost, double Now);
    void UpdateGhostTrail(const hv::Vector3& Head, double Now);
    void ShowGhostTrail(double Now);
    void FindSky();

    AZvkPawn& Pawn;
};

// Where a pawn keeps its companions: made with the pawn, found again each
// frame.
class UZvkRunCompanions : public hv::ActorComponent
{
    HV_CLASS(UZvkRunCompanions, hv::ActorComponent)

public:
    // The companions of the pawn that owns this; null without one.
    FZvkRunCompanions* Get();
    // Without making them, for readers that must change nothing.
    const FZvkRunCompanions* Find() const { return Companions.get(); }

private:
    std::unique_ptr<FZvkRunCompanions> Companions;
};

// The pawn's companions; null when it was made without them.
FZvkRunCompanions* ZvkRunCompanionsOf(hv::Actor& Owner);

// The first slot of the component whose material, or its parent, is named
// with "NeonSky" in any case; -1 for none.
int32_t ZvkNeonSkySlot(const hv::PrimitiveComponent& Component);
