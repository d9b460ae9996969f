/*
 * Copies a Force Jump state into a figure's motion sample, reading part of it through a view and
 * part from the state itself. How much is filled depends on the state's kind.
 */
#include "Figures/ZvkFigureForceJump.h"

void ZvkFillRacerSampleFromMove(FZvkFigureMotionSample& Sample, const zvk_forcejump_state& ForceJump)
{
    zvk_forcejump_view View{};
    zvk_forcejump_view_from_state(&ForceJump, &View);
    // Other kinds get move 0 and time 0.
    const bool bRecord = ForceJump.kind == ZVK_FJ_KIND_V4 || ForceJump.kind == ZVK_FJ_KIND_V5;
    const bool bFlip = View.flip_move >= ZVK_FJ_FLIP_FORWARD && View.flip_move <= ZVK_FJ_FLIP_LEFT;
    Sample.SpecialMove = bRecord ? ForceJump.move : 0;
    Sample.SpecialMoveMs = bRecord ? ForceJump.move_time : 0;
    // Set for every kind, and copied into the action further down.
    Sample.bSpinTorso = bFlip && View.attack != 0;

    // Cleared before the kind check, so a reused sample keeps no old action; -1 stands for no
    // energy reported.
    Sample.Action = {};
    Sample.ActionCounter = -1;
    Sample.bForceAction = 0;
    if (ForceJump.kind != ZVK_FJ_KIND_V5)
        return;
    Sample.Action.bActive = 1;
    Sample.Action.FlipMove = View.flip_move;
    Sample.Action.FlipMoveMs = View.flip_time;
    Sample.Action.ActionKind = View.pose;
    Sample.Action.ActionMs = View.pose_time;
    Sample.Action.bAltHold = Sample.bSpinTorso;
    Sample.Action.ForceMove = View.roll_move;
    Sample.Action.ForceMoveMs = View.roll_time;
    Sample.ActionCounter = ForceJump.power;
    // The energy drains while the flip's boost runs.
    Sample.bForceAction = (ForceJump.flags & ZVK_FJF_FLIPPED) != 0;
}
