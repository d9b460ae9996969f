#pragma once

#include "Game/Figures/Public/ZvkFigurePose.h"

// The fixed air, landing and ramp poses the poser blends between, and the
// blends and gait it builds from them. Angles in degrees.
FZvkFigurePose ZvkJumpRisePose();
FZvkFigurePose ZvkJumpApexPose();
FZvkFigurePose ZvkJumpDescentPose();
FZvkFigurePose ZvkJumpStridePose();
// Light fall at 0, hard fall at 1.
FZvkFigurePose ZvkFallPose(double Hardness);
FZvkFigurePose ZvkLandingCrouchPose(double Impact);
FZvkFigurePose ZvkSurfPose();

// A blend whose eye height moves linearly from A's to B's, so feet on the
// floor do not make the head bob through it.
FZvkFigurePose ZvkBlendPosesKeepingEyeHeight(const FZvkFigurePose& A, const FZvkFigurePose& B, double X);

// The gait at Phase cycles: solved leg chains and swinging arms under the
// jog and run clips. Run and Forward are weights in [0, 1].
FZvkFigurePose ZvkLocomotionCyclePose(double Phase, double Run, double Forward);
