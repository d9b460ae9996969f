/* What the two Force Jump versions share: the clock and power bookkeeping
 * of every tick, the roll's path test and a few readings of the record. */
#ifndef ZVK_FORCEJUMP_INTERNAL_H
#define ZVK_FORCEJUMP_INTERNAL_H

#include "movement/pmove_internal.h"

#define ZVK_FJ_FULL_POWER 100
#define ZVK_FJ_MAX_MOVE_TIME 30000
/* zvk_forcejump_state.anim: the attack button as the flip began, and in
 * version 5 the pose and its time above it. */
#define ZVK_FJ_ANIM_ATTACK 0x1u
#define ZVK_FJ_POSE_SHIFT 8
#define ZVK_FJ_POSE_MASK 0xf00u
#define ZVK_FJ_POSE_TIME_SHIFT 16
#define ZVK_FJ_POSE_TIME_MASK 0x7fff0000u

/* Creates or clears the record for the loadout and advances its clock;
 * 0 when the loadout has no Force Jump (the record is then all zero). */
int zvk_fj_begin_tick(zvk_forcejump_state *fj, const zvk_rules *rules, int32_t kind, int32_t msec);
/* Flipping costs power every 200 ms, more the faster the racer rises. */
void zvk_fj_drain(zvk_forcejump_state *fj, float vertical_speed);

/* A move is running while its time is below its duration. */
static inline int zvk_fj_move_running(const zvk_forcejump_state *fj)
{
    return fj->move >= 1 && fj->move <= 8 && fj->move_time < zvk_forcejump_duration_ms(fj->move);
}

static inline int zvk_fj_is_roll(int32_t move)
{
    return move >= ZVK_FJ_ROLL_FORWARD && move <= ZVK_FJ_ROLL_LEFT;
}

static inline int zvk_fj_is_flip(int32_t move)
{
    return move >= ZVK_FJ_FLIP_FORWARD && move <= ZVK_FJ_FLIP_LEFT;
}

static inline int zvk_fj_dead(const zvk_player_state *ps)
{
    return (ps->gameplay_section.flags & ZVK_GPF_DEAD) != 0;
}

static inline int zvk_fj_teleported(const zvk_player_state *ps)
{
    return (ps->pm_flags & ZVK_PMF_TELEPORTED) != 0 || ps->launch_marker == 2;
}

static inline int zvk_fj_launched(const zvk_player_state *ps)
{
    return ps->launch_marker == 1;
}

/* The flip the held keys ask for; 0 when neither key is held. */
static inline int32_t zvk_fj_flip_for(const zvk_usercmd *cmd)
{
    if (cmd->forwardmove >= 1)
        return ZVK_FJ_FLIP_FORWARD;
    if (cmd->forwardmove < 0)
        return ZVK_FJ_FLIP_BACK;
    if (cmd->rightmove >= 1)
        return ZVK_FJ_FLIP_RIGHT;
    if (cmd->rightmove < 0)
        return ZVK_FJ_FLIP_LEFT;
    return 0;
}

/* The roll a crouch asks for: forward or back wins over the sides. */
static inline int32_t zvk_fj_roll_for(const zvk_usercmd *cmd)
{
    if (cmd->forwardmove > 0)
        return ZVK_FJ_ROLL_FORWARD;
    if (cmd->forwardmove < 0)
        return ZVK_FJ_ROLL_BACK;
    return cmd->rightmove > 0 ? ZVK_FJ_ROLL_RIGHT : ZVK_FJ_ROLL_LEFT;
}

/* 1 when a low box can travel 64 units the way the roll goes. */
int zvk_fj_roll_path_clear(const zvk_pmove_ctx *ctx, int32_t move);

#endif
