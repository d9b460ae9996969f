#pragma once

#include "Figures/ZvkFigureMotionSample.h"
#include "zvk_forcejump_net.h"

// The Force Jump fields of a sample made from a racer's state: the move
// always; the stance, energy and boost only where the record reports them
// (the version 5 kind), else an inactive action and no energy.
void ZvkFillRacerSampleFromMove(FZvkFigureMotionSample& Sample, const zvk_forcejump_state& ForceJump);
