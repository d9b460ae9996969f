#pragma once

// figurepose's group picture in front of the course start: three posed
// figures and a ghost, or (wide) eight crowd racers standing in place, with
// the camera spot that frames them.
#include "Game/Figures/Crowd/ZvkFigureCrowdLayout.h"
#include "Game/Figures/Public/ZvkCrowdMotion.h"
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <vector>

struct FZvkPictureFigure
{
    // Course units, on the ground.
    hv::Vector3 Position;
    // Library yaw, degrees.
    double Yaw = 0.0;
    // The preset pose of a posed figure.
    int32_t PoseKind = 0;
    hv::LinearColor Glow;
};

struct FZvkFigurePicture
{
    bool bWide = false;
    // Posed figures (not wide) or the crowd (wide).
    std::vector<FZvkPictureFigure> Posed;
    std::vector<FZvkCrowdFigure> Crowd;
    std::vector<hv::LinearColor> CrowdGlows;
    bool bGhost = false;
    FZvkPictureFigure Ghost;
    // Where the ghost's fade is judged from, course units.
    hv::Vector3 GhostViewer;
    FZvkCrowdCamera Camera;
};

// Mode 1 to 4 (above 2 wide, 2 and 4 in pairs facing away), View 0 to 4.
FZvkFigurePicture ZvkLayOutFigurePicture(const zvk_world* World, const FZvkCrowdOrigin& Start, int32_t Mode, int32_t View);
