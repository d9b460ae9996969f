/*
 * Turns a force-jump state into the special-move and action fields of a motion sample. The first
 * function decodes the state and picks by kind what to pass on: V4 gives the move alone, V5 the
 * move and the detailed view, other kinds a move of 0. The second writes the fields.
 */
#include "Game/Figures/Public/ZvkFigureForceJump.h"

void ZvkFillRacerSampleFromMove(FZvkFigureMotionSample& Sample, const zvk_forcejump_state& ForceJump)
{
    zvk_forcejump_view View{};
    zvk_forcejump_view_from_state(&ForceJump, &View);
    const bool bRecord = ForceJump.kind == ZVK_FJ_KIND_V4 || ForceJump.kind == ZVK_FJ_KIND_V5;
    // The energy drains while the flip's boost runs.
    ZvkFillRacerSampleFromView(Sample, bRecord ? ForceJump.move : 0, bRecord ? ForceJump.move_time : 0, View.attack != 0,
                               ForceJump.kind == ZVK_FJ_KIND_V5 ? &View : nullptr, ForceJump.power, (ForceJump.flags & ZVK_FJF_FLIPPED) != 0);
}

void ZvkFillRacerSampleFromView(FZvkFigureMotionSample& Sample, int32_t Move, int32_t MoveMs, bool bVariant, const zvk_forcejump_view* DetailedView,
                                int32_t Energy, bool bBoost)
{
    // Both ends count, so the test relies on the flip moves having consecutive values.
    const bool bFlip = Move >= ZVK_FJ_FLIP_FORWARD && Move <= ZVK_FJ_FLIP_LEFT;
    Sample.SpecialMove = Move;
    Sample.SpecialMoveMs = MoveMs;
    Sample.bSpinTorso = bFlip && bVariant;

    // Reset first, so a reused sample keeps no old action when there is no detailed view; Energy
    // and bBoost are then ignored.
    Sample.Action = {};
    Sample.ActionCounter = -1;
    Sample.bForceAction = 0;
    if (!DetailedView)
        return;
    Sample.Action.bActive = 1;
    Sample.Action.FlipMove = DetailedView->flip_move;
    Sample.Action.FlipMoveMs = DetailedView->flip_time;
    Sample.Action.ActionKind = DetailedView->pose;
    Sample.Action.ActionMs = DetailedView->pose_time;
    Sample.Action.bAltHold = Sample.bSpinTorso;
    Sample.Action.ForceMove = DetailedView->roll_move;
    Sample.Action.ForceMoveMs = DetailedView->roll_time;
    Sample.ActionCounter = Energy;
    Sample.bForceAction = bBoost;
}
