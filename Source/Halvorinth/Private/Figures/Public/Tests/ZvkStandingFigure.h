#pragma once

#include "Game/Figures/Public/ZvkFigures.h"

// Poses a figure standing still on the ground, as in its first frame.
inline void ZvkStandStill(AZvkRacerFigure& Figure)
{
    FZvkFigureMotionSample Still;
    Still.bHasFlags = 1;
    Still.bGrounded = 1;
    Still.bExactGround = 1;
    Figure.ApplyMotionState(Still, 1.0);
    Figure.ApplyPoseFrame(1.0, nullptr);
}
