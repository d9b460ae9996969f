#pragma once

#include "Game/Figures/Public/ZvkFigurePose.h"

// Value operations on figure poses shared by everything that poses a figure.
FZvkFigurePose ZvkBlendFigurePoses(const FZvkFigurePose& A, const FZvkFigurePose& B, double X);
FZvkFigurePose ZvkMirrorFigurePose(const FZvkFigurePose& Pose);
// True when the two poses would evaluate identically.
bool ZvkFigurePosesEqual(const FZvkFigurePose& A, const FZvkFigurePose& B);
// 0 standing, 1 running stride, 2 airborne tuck, 3 crouch; others the default pose.
FZvkFigurePose ZvkPresetFigurePose(int Kind);
