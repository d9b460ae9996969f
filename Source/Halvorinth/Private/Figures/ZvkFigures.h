#pragma once

#include "ZvkComponents.h"
#include "ZvkGameFramework.h"
#include "Records/ZvkGhostAppearance.h"

// A racer figure; it has no body or motion until the figures land.
class AZvkRacerFigure : public hv::Actor
{
    HV_CLASS(AZvkRacerFigure, hv::Actor)
};

// The personal-best ghost; it shows nothing until the ghost figures land.
class AZvkGhostFigure : public AZvkRacerFigure
{
    HV_CLASS(AZvkGhostFigure, AZvkRacerFigure)

public:
    AZvkGhostFigure();
    void SetAppearance(const FZvkGhostAppearance& InAppearance) { Appearance = InAppearance; }
    void ApplyGhostLook(float Scale) { LookScale = Scale; }
    const FZvkGhostAppearance& GetAppearance() const { return Appearance; }

    hv::ProceduralMeshComponent* TrailMesh = nullptr;

private:
    FZvkGhostAppearance Appearance;
    float LookScale = 1.0f;
};
