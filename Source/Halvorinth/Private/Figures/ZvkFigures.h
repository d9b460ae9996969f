#pragma once

#include "FigureBody/ZvkFigurePose.h"
#include "FigureBody/ZvkRelaySkinning.h"
#include "ZvkComponents.h"
#include "ZvkGameFramework.h"
#include "Records/ZvkGhostAppearance.h"

// A racer figure. Its relay body is built on request and skinned on the CPU
// whenever its pose changes; motion and looks follow later.
class AZvkRacerFigure : public hv::Actor
{
    HV_CLASS(AZvkRacerFigure, hv::Actor)

public:
    AZvkRacerFigure();

    // Makes the body component and shows the current pose on it.
    void BuildRelayBody();
    // Does nothing when the pose equals the one shown.
    void SetPose(const FZvkFigurePose& NewPose);
    // Skins the pose into every section when recreating or when Section is
    // negative, else into that section only.
    void ApplyPoseToBody(bool bRecreate, int32_t Section);

    const FZvkFigurePose& GetPose() const { return Pose; }
    const FZvkSkinnedRelayMesh& GetSkinnedBody() const { return Skinned; }

    hv::ProceduralMeshComponent* Body = nullptr;
    float FigureScale = 1.0f;
    float LineWidth = 0.4f;

private:
    FZvkFigurePose Pose;
    FZvkSkinnedRelayMesh Skinned;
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
