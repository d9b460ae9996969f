/* The racer figure's pose that version 5 of the Force Jump keeps in its
 * record after every command: running or standing, the take-off and fall,
 * and the landing from high up, held for a moment. */
#include <stdlib.h>

#include "movement/forcejump_internal.h"

/* Settles the pose bits of the anim word for a version-5 record while the racer is off a rail. An
   ended roll is handled first, then a command that ends walking, then one that left the ground
   without a jump; what remains is time in the air. That last case probes below the box and sets
   ZVK_FJF_HIGH, which the next landing reads and clears to pick a high landing pose. Pose and pose
   time share one word, and the hold on a landing depends on that time adding up between commands. */
#define FLUX_NO_GROUND_SPEED 180.0f
#define LANDING_HOLD_MS 130
#define HIGH_PROBE 64.0f

/* A new pose starts its clock; only the attack bit survives. */
static void set_pose(zvk_forcejump_state *fj, int32_t pose)
{
    /* Writing the pose already held also puts its time back to 0, so a caller that needs the time
       to run on must return before this. */
    fj->anim = (fj->anim & ZVK_FJ_ANIM_ATTACK) | ((uint32_t)pose << ZVK_FJ_POSE_SHIFT);
}

static int flip_running(const zvk_forcejump_state *fj)
{
    return zvk_fj_is_flip(fj->move) && zvk_fj_move_running(fj);
}

/* 1 when nothing lies within 64 units below the box. */
static int high_above_ground(const zvk_pmove_ctx *ctx)
{
    const float *o = ctx->ps->origin;
    float end[3] = {o[0], o[1], o[2] - HIGH_PROBE};
    zvk_trace_result tr;
    zvk_pm_trace(ctx, &tr, o, end, NULL, NULL);
    /* A box that starts in solid counts as near the ground, whatever the fraction says. */
    return !tr.startsolid && !tr.allsolid && tr.fraction == 1.0f;
}

static int walking_slowly(const zvk_usercmd *cmd)
{
    return (cmd->buttons & ZVK_BUTTON_GRIP) && abs(cmd->forwardmove) <= 64 && abs(cmd->rightmove) < 65;
}

static void ground_pose(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_usercmd *cmd = ctx->cmd;
    if (!ctx->stood) {
        int high = (fj->flags & ZVK_FJF_HIGH) != 0;
        /* Cleared whether or not it was set, so one high fall gives one high landing. */
        fj->flags &= ~(uint32_t)ZVK_FJF_HIGH;
        if (high) {
            set_pose(fj, (fj->flags & ZVK_FJF_BACKWARDS) ? ZVK_FJ_POSE_LANDING_HIGH_BACK : ZVK_FJ_POSE_LANDING_HIGH);
            return;
        }
    }
    if (flip_running(fj))
        return;
    int32_t pose = zvk_fj_pose_of(fj);
    /* The landing pose stands until 130 ms have passed: at 128 ms it stays, at 136 ms the keys
       choose again. */
    if ((pose == ZVK_FJ_POSE_LANDING_HIGH || pose == ZVK_FJ_POSE_LANDING_HIGH_BACK) &&
        zvk_fj_pose_time_of(fj) < LANDING_HOLD_MS)
        return;
    /* A flip that gets here has run out its time. Dropping it returns move to 0, which a roll out
       of the run requires. */
    if (zvk_fj_is_flip(fj->move))
        zvk_fj_drop_flip(fj);
    if (cmd->forwardmove != 0 || cmd->rightmove != 0) {
        int still = (ps->pm_flags & ZVK_PMF_DUCKED) || walking_slowly(cmd);
        set_pose(fj, still ? ZVK_FJ_POSE_IDLE : ZVK_FJ_POSE_RUNNING);
    } else if (zvk_ps_horizontal_speed(ps) < 5.0f) {
        set_pose(fj, ZVK_FJ_POSE_IDLE);
    }
}

static void left_ground_pose(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_usercmd *cmd = ctx->cmd;
    int backwards = cmd->forwardmove < 0;
    float vz = ps->velocity[2];
    fj->flags &= ~(uint32_t)ZVK_FJF_HIGH;
    if (vz <= 0.0f) {
        /* Over a drop of less than 64 units the old pose stays. */
        if (!high_above_ground(ctx))
            return;
        if (zvk_pm_jump_wanted(cmd))
            set_pose(fj, backwards ? ZVK_FJ_POSE_JUMP_BACKWARD : ZVK_FJ_POSE_JUMP_FORWARD);
        else
            set_pose(fj, ZVK_FJ_POSE_FALLING);
    } else if (!(ctx->fj_flux && vz > FLUX_NO_GROUND_SPEED)) {
        set_pose(fj, backwards ? ZVK_FJ_POSE_JUMP_BACKWARD : ZVK_FJ_POSE_JUMP_FORWARD);
        zvk_fj_set_backwards(fj, backwards);
    }
}

void zvk_forcejump_pose(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind != ZVK_FJ_KIND_V5 || ps->rail >= 0)
        return;
    /* Tested before the ground and air cases, which would otherwise choose a pose without setting
       ZVK_FJF_ROLL_ENDED. */
    if (ctx->fj_move && !(fj->flags & ZVK_FJF_ROLL)) {
        if (ps->walking) {
            set_pose(fj, ZVK_FJ_POSE_RUNNING);
            fj->flags = (fj->flags & ~(uint32_t)ZVK_FJF_HIGH) | ZVK_FJF_ROLL_ENDED;
        } else {
            set_pose(fj, ZVK_FJ_POSE_FALLING);
            fj->flags = (fj->flags & ~(uint32_t)ZVK_FJF_BACKWARDS) | ZVK_FJF_ROLL_ENDED;
        }
        return;
    }
    if (ps->walking && !ctx->fj_jumped) {
        ground_pose(ctx);
        return;
    }
    if (ctx->stood && !ps->walking && !ctx->fj_jumped) {
        left_ground_pose(ctx);
        return;
    }
    if (fj->flags & ZVK_FJF_HIGH)
        return;
    if (ctx->fj_flux && ps->velocity[2] > FLUX_NO_GROUND_SPEED)
        return;
    if (high_above_ground(ctx))
        fj->flags |= ZVK_FJF_HIGH;
}
