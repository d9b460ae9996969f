/* What the Force Jump's files share: the readings and small writes of the
 * record both versions make. */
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

/* zvk_forcejump_duration_ms, inline for the movement step. */
static inline int32_t zvk_fj_duration(int32_t move)
{
    static const int32_t durations[9] = {0, 550, 550, 800, 800, 1020, 1292, 952, 918};
    return move >= 1 && move <= 8 ? durations[move] : 0;
}

static inline int32_t zvk_fj_min_i32(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

/* A move is running while its time is below its duration. */
static inline int zvk_fj_move_running(const zvk_forcejump_state *fj)
{
    return fj->move >= 1 && fj->move <= 8 && fj->move_time < zvk_fj_duration(fj->move);
}

static inline int zvk_fj_is_roll(int32_t move)
{
    return move >= ZVK_FJ_ROLL_FORWARD && move <= ZVK_FJ_ROLL_LEFT;
}

static inline int zvk_fj_is_flip(int32_t move)
{
    return move >= ZVK_FJ_FLIP_FORWARD && move <= ZVK_FJ_FLIP_LEFT;
}

/* Version 5 runs a roll only with its flag set. */
static inline int zvk_fj_roll_running(const zvk_forcejump_state *fj)
{
    return (fj->flags & ZVK_FJF_ROLL) && zvk_fj_is_roll(fj->move);
}

static inline void zvk_fj_clear_move(zvk_forcejump_state *fj)
{
    fj->move = 0;
    fj->move_time = 0;
    fj->anim = 0;
}

/* Version 5 ends a flip's move without the rest of the anim word but the
 * attack bit. */
static inline void zvk_fj_drop_flip(zvk_forcejump_state *fj)
{
    fj->anim &= ~ZVK_FJ_ANIM_ATTACK;
    fj->move_time = 0;
    fj->move = 0;
}

/* Version 5's pose in the anim word, and how long it has been held. */
static inline int32_t zvk_fj_pose_of(const zvk_forcejump_state *fj)
{
    return (int32_t)((fj->anim & ZVK_FJ_POSE_MASK) >> ZVK_FJ_POSE_SHIFT);
}

static inline int32_t zvk_fj_pose_time_of(const zvk_forcejump_state *fj)
{
    return (int32_t)((fj->anim & ZVK_FJ_POSE_TIME_MASK) >> ZVK_FJ_POSE_TIME_SHIFT);
}

static inline void zvk_fj_set_pose_time(zvk_forcejump_state *fj, int32_t ms)
{
    fj->anim = (fj->anim & ~ZVK_FJ_POSE_TIME_MASK) | ((uint32_t)ms << ZVK_FJ_POSE_TIME_SHIFT);
}

static inline void zvk_fj_set_backwards(zvk_forcejump_state *fj, int backwards)
{
    if (backwards)
        fj->flags |= ZVK_FJF_BACKWARDS;
    else
        fj->flags &= ~(uint32_t)ZVK_FJF_BACKWARDS;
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

#endif
