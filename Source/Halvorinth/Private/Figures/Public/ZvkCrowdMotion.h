#pragma once

#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// One scripted racer of the figure crowd, in core units.
struct FZvkCrowdFigure
{
    // 0 stands, 1 runs, 2 strafes, 3 runs backwards, 4 weaves, 5 hops,
    // 6 crouch-walks, 7 surfs.
    uint8_t Kind = 0;
    hv::Vector3 Center;
    float Radius = 0.0f;
    // Start angle on the circle in degrees; for kind 0 the facing yaw.
    float Angle = 0.0f;
    // +1 or -1: the sense of travel around the circle.
    float Direction = 1.0f;
    double TimeOffset = 0.0;
};

// Where the scripted racer is at Time and how it moves, in engine units.
FZvkFigureMotionSample ZvkCrowdFigureMotion(const FZvkCrowdFigure& Figure, double Time, float WorldScale);
