#pragma once

#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "zvk_forcejump_net.h"

// The Force Jump fields of a sample made from a racer's state: the move
// always; the stance, energy and boost only where the record reports them
// (the version 5 kind), else an inactive action and no energy.
void ZvkFillRacerSampleFromMove(FZvkFigureMotionSample& Sample, const zvk_forcejump_state& ForceJump);

// The same fields from what a racer sample carries: the move, its time and
// variant flag, and for the detailed kind (DetailedView not null) the
// library's view with the energy and whether the boost runs.
void ZvkFillRacerSampleFromView(FZvkFigureMotionSample& Sample, int32_t Move, int32_t MoveMs, bool bVariant, const zvk_forcejump_view* DetailedView,
                                int32_t Energy, bool bBoost);
