/* The check of Force Jump records read from replays: only records that the
 * movement step itself can leave behind pass, so that a replay cannot feed
 * the step a state it was never built for. */
#include <math.h>

#include "movement/forcejump_internal.h"

#define CLOCK_LIMIT 1000000200
#define V5_FORBIDDEN_FLAGS 0x8000fc10u
#define V5_FORBIDDEN_ANIM 0x8000f0feu

static int in_range(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

static int mark_valid(int32_t mark, int32_t clock)
{
    /* Cannot overflow, because both callers put the clock through its range check first: at most
       1000000200 + 200, well inside int32_t. */
    return mark >= -CLOCK_LIMIT && mark <= clock + 200;
}

/* What both versions ask of power, clock, start height and the move. */
static int common_valid(const zvk_forcejump_state *fj)
{
    if (!in_range(fj->power, 0, ZVK_FJ_FULL_POWER) || !in_range(fj->clock, 0, CLOCK_LIMIT) ||
        !mark_valid(fj->drain_mark, fj->clock) || !isfinite(fj->start_height))
        return 0;
    if (!in_range(fj->move, 0, 8))
        return 0;
    /* Flag and move must agree in both directions: a roll without its flag fails, and so does the
       flag on any other move. */
    int roll_bit = (fj->flags & ZVK_FJF_ROLL) != 0;
    if (roll_bit != zvk_fj_is_roll(fj->move))
        return 0;
    /* Move 0 has no running time. The upper bound on move_time is left to the version checks,
       which set it differently. */
    return fj->move_time >= 0 && (fj->move != 0 || fj->move_time == 0);
}

static int v5_valid(const zvk_forcejump_state *fj)
{
    uint32_t f = fj->flags;
    /* In V5 recharge is a plain amount from 0 to 999, while V4 keeps a clock mark in the same
       field and tests it as one. */
    if (!common_valid(fj) || !in_range(fj->recharge, 0, 999))
        return 0;
    if ((f & V5_FORBIDDEN_FLAGS) || ((f & ZVK_FJF_FLIPPED) && (f & ZVK_FJF_FLIP_ENDED)) ||
        ((f & ZVK_FJF_PUSHED) && !(f & ZVK_FJF_RISING)))
        return 0;
    /* A roll may reach at most the last millisecond before its duration. Other V5 moves share one
       general ceiling. */
    int32_t time_limit = zvk_fj_is_roll(fj->move) ? zvk_fj_duration(fj->move) - 1 : ZVK_FJ_MAX_MOVE_TIME;
    if (fj->move_time > time_limit)
        return 0;
    uint32_t pose = (fj->anim & ZVK_FJ_POSE_MASK) >> ZVK_FJ_POSE_SHIFT;
    uint32_t pose_time = (fj->anim & ZVK_FJ_POSE_TIME_MASK) >> ZVK_FJ_POSE_TIME_SHIFT;
    return !(fj->anim & V5_FORBIDDEN_ANIM) && pose <= 8 && pose_time <= ZVK_FJ_MAX_MOVE_TIME;
}

static int v4_valid(const zvk_forcejump_state *fj)
{
    uint32_t f = fj->flags;
    if (!common_valid(fj) || !mark_valid(fj->recharge, fj->clock))
        return 0;
    if (f > 15)
        return 0;
    if ((f & (ZVK_FJF_RISING | ZVK_FJF_FLIPPED)) && !(f & ZVK_FJF_STARTED))
        return 0;
    /* A V4 roll stands alone: a record that also carries started, rising or flipped is refused. */
    if ((f & ZVK_FJF_ROLL) && f != ZVK_FJF_ROLL)
        return 0;
    /* Move 0 skips the duration lookup, as common_valid already held its time to 0. */
    if (fj->move != 0 && fj->move_time >= zvk_fj_duration(fj->move))
        return 0;
    return fj->anim < 2;
}

int zvk_forcejump_state_validate(const zvk_forcejump_state *fj)
{
    if (!fj)
        return 0;
    switch (fj->kind) {
    case ZVK_FJ_KIND_NONE:
        /* An unused record must be zero throughout, so leftovers of another kind do not pass. */
        return fj->power == 0 && fj->clock == 0 && fj->drain_mark == 0 && fj->recharge == 0 &&
               fj->start_height == 0.0f && fj->flags == 0 && fj->move_time == 0 && fj->move == 0 &&
               fj->anim == 0;
    case ZVK_FJ_KIND_V5:
        return v5_valid(fj);
    case ZVK_FJ_KIND_V4:
        return v4_valid(fj);
    default:
        return 0;
    }
}
