/* Force Jump: holding jump after a jump keeps the racer rising up to 96
 * units, a flip starts past 32 units, and crouching into a run or a hard
 * landing starts a roll. Each stage has a form for each version, and the
 * movement step runs the one of the version the rules carry. This file
 * keeps the stages every command runs around the move, the clocks and power
 * before it and the end of a jump after it; the rise is in
 * forcejump_rise.c, rolls in forcejump_roll.c and version 5's figure pose
 * in forcejump_pose.c. */
#include <string.h>

#include "movement/forcejump_internal.h"

#define REBASE_CLOCK 1000000000
#define DRAIN_INTERVAL_MS 200
#define V4_MS_PER_POINT 40
#define V5_MS_PER_POINT 10

int32_t zvk_forcejump_duration_ms(int32_t move)
{
    return zvk_fj_duration(move);
}

static int32_t rebase_mark(int32_t mark, int32_t clock)
{
    return mark < clock ? 0 : mark - clock;
}

/* Creates or clears the record for the loadout and advances its clock;
 * 0 when the loadout has no Force Jump (the record is then all zero). */
static inline int begin_tick(zvk_forcejump_state *fj, const zvk_rules *rules, int32_t kind, int32_t msec)
{
    if (!(rules->loadout & ZVK_LOADOUT_FJ)) {
        memset(fj, 0, sizeof *fj);
        return 0;
    }
    if (fj->kind != kind) {
        memset(fj, 0, sizeof *fj);
        fj->kind = kind;
        fj->power = ZVK_FJ_FULL_POWER;
    }
    /* Keeps the clock far from overflow on endless runs. Version 5 keeps a
     * remainder in recharge, not a clock mark. */
    if (fj->clock > REBASE_CLOCK) {
        fj->drain_mark = rebase_mark(fj->drain_mark, fj->clock);
        if (kind == ZVK_FJ_KIND_V4)
            fj->recharge = rebase_mark(fj->recharge, fj->clock);
        fj->clock = 0;
    }
    fj->clock += msec;
    return 1;
}

static int32_t drain_cost(float vertical_speed)
{
    static const struct {
        float above;
        int32_t cost;
    } steps[] = {{250.0f, 20}, {200.0f, 16}, {150.0f, 12}, {100.0f, 8}, {50.0f, 6}, {0.0f, 4}};
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        if (vertical_speed > steps[i].above)
            return steps[i].cost;
    }
    return 0;
}

/* Flipping costs power every 200 ms, more the faster the racer rises. */
static void drain(zvk_forcejump_state *fj, float vertical_speed)
{
    if (!(fj->flags & ZVK_FJF_FLIPPED) || fj->drain_mark >= fj->clock)
        return;
    fj->power -= drain_cost(vertical_speed);
    if (fj->power < 0)
        fj->power = 0;
    fj->drain_mark = fj->clock + DRAIN_INTERVAL_MS;
}

/* ------------------------------------------------------ before the move */

/* Version 4 gains a point every 40 ms on its clock since the mark in
 * recharge; it stays frozen while the racer flips or lies dead. */
static void recharge_version4(zvk_forcejump_state *fj, int frozen)
{
    if (frozen || fj->power >= ZVK_FJ_FULL_POWER) {
        if (fj->power > ZVK_FJ_FULL_POWER)
            fj->power = ZVK_FJ_FULL_POWER;
        fj->recharge = fj->clock;
        return;
    }
    int32_t points = (fj->clock - fj->recharge) / V4_MS_PER_POINT;
    if (points > 0) {
        fj->power += points;
        fj->recharge += points * V4_MS_PER_POINT;
    }
    if (fj->power >= ZVK_FJ_FULL_POWER) {
        fj->power = ZVK_FJ_FULL_POWER;
        fj->recharge = fj->clock;
    }
}

/* Version 5 gains a point every 10 ms of its commands, the milliseconds
 * short of a point kept in recharge. */
static void recharge_version5(zvk_forcejump_state *fj, int32_t msec)
{
    if (fj->power < ZVK_FJ_FULL_POWER) {
        int32_t ms = fj->recharge + msec;
        fj->power += ms / V5_MS_PER_POINT;
        fj->recharge = ms % V5_MS_PER_POINT;
    }
    if (fj->power >= ZVK_FJ_FULL_POWER) {
        fj->power = ZVK_FJ_FULL_POWER;
        fj->recharge = 0;
    }
}

void zvk_forcejump_tick_version4(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (!begin_tick(fj, rules, ZVK_FJ_KIND_V4, msec))
        return;
    if (fj->move != 0) {
        fj->move_time += msec;
        if (fj->move_time >= zvk_fj_duration(fj->move)) {
            fj->flags &= ~(uint32_t)ZVK_FJF_ROLL;
            zvk_fj_clear_move(fj);
        }
    }
    if (fj->flags & ZVK_FJF_ROLL)
        return;
    if (!zvk_pm_jump_wanted(cmd))
        fj->flags &= ~(uint32_t)ZVK_FJF_RISING;
    if (ps->walking || ((fj->flags & ZVK_FJF_STARTED) && ps->origin[2] < fj->start_height))
        fj->flags = 0;
    else
        drain(fj, ps->velocity[2]);
}

void zvk_forcejump_tick_version5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (!begin_tick(fj, rules, ZVK_FJ_KIND_V5, msec))
        return;
    if (zvk_fj_roll_running(fj)) {
        fj->move_time += msec;
        if (fj->move_time >= zvk_fj_duration(fj->move)) {
            fj->flags &= ~(uint32_t)ZVK_FJF_ROLL;
            fj->move_time = 0;
            fj->move = 0;
        }
    } else if (zvk_fj_is_flip(fj->move)) {
        /* The figure finishes the flip even after the rise ended. */
        fj->move_time = zvk_fj_min_i32(fj->move_time + msec, ZVK_FJ_MAX_MOVE_TIME);
    }
    int32_t pose_time = zvk_fj_pose_time_of(fj) + msec;
    zvk_fj_set_pose_time(fj, pose_time < 0 ? 0 : zvk_fj_min_i32(pose_time, ZVK_FJ_MAX_MOVE_TIME));

    if (!zvk_pm_jump_wanted(cmd))
        fj->flags &= ~(uint32_t)(ZVK_FJF_RISING | ZVK_FJF_PUSHED);
    if ((fj->flags & ZVK_FJF_FLIPPED) && (ps->walking || ps->origin[2] < fj->start_height)) {
        fj->flags &= ~(uint32_t)(ZVK_FJF_FLIPPED | ZVK_FJF_PUSHED);
        fj->flags |= ZVK_FJF_FLIP_ENDED;
    } else {
        fj->flags &= ~(uint32_t)ZVK_FJF_FLIP_ENDED;
    }
    if (ps->walking) {
        fj->flags &= ~(uint32_t)ZVK_FJF_PUSHED;
        if (rules->style == ZVK_STYLE_FLUX)
            fj->start_height = 0.0f;
        else
            fj->flags &= ~(uint32_t)(ZVK_FJF_RISING | ZVK_FJF_STARTED);
    }
    if (!(fj->flags & (ZVK_FJF_FLIPPED | ZVK_FJF_FLIP_ENDED)) && !zvk_fj_dead(ps))
        recharge_version5(fj, msec);
    drain(fj, ps->velocity[2]);
}

/* ------------------------------------------------------- after the move */

void zvk_forcejump_finish_version4(zvk_player_state *ps)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind == ZVK_FJ_KIND_NONE)
        return;
    int dead = zvk_fj_dead(ps);
    int below_start = (fj->flags & ZVK_FJF_STARTED) && ps->origin[2] < fj->start_height;
    if (ps->rail >= 0 || zvk_fj_launched(ps) || dead || zvk_fj_teleported(ps) || below_start) {
        if (fj->flags & ZVK_FJF_ROLL)
            zvk_fj_clear_move(fj);
        fj->flags = 0;
    } else if (ps->walking && !(fj->flags & ZVK_FJF_ROLL)) {
        fj->flags = 0;
        zvk_fj_clear_move(fj);
    }
    recharge_version4(fj, (fj->flags & ZVK_FJF_FLIPPED) || dead);
}

void zvk_forcejump_finish_version5(zvk_player_state *ps, const zvk_rules *rules, uint32_t change_bits)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind != ZVK_FJ_KIND_V5)
        return;
    int flux = rules->style == ZVK_STYLE_FLUX;
    const uint32_t jump_bits = ZVK_FJF_RISING | ZVK_FJF_FLIPPED | ZVK_FJF_STARTED | ZVK_FJF_PUSHED;
    if (ps->rail >= 0 || zvk_fj_dead(ps)) {
        /* The roll ends whole: a roll move without its bit is no state. */
        if (zvk_fj_roll_running(fj)) {
            fj->move_time = 0;
            fj->move = 0;
        }
        fj->flags &= ~(jump_bits | ZVK_FJF_ROLL);
    } else if (zvk_fj_launched(ps) || zvk_fj_teleported(ps) || (flux && (change_bits & ZVK_PM_CHANGED_BY_WORLD))) {
        fj->flags &= ~jump_bits;
    } else if (flux && (change_bits & ZVK_PM_CHANGED_BY_WEAPON) && (fj->flags & ZVK_FJF_RISING)) {
        fj->flags |= ZVK_FJF_PUSHED;
    }
}
