/* Whether a stored gameplay section is one this map could really have
 * reached under these rules: counts, flags, clock, health, armour,
 * powerups, liquids and the hook here; items, timers, movers and weapons
 * in their own files. Bounds only, never a simulation; the first failing
 * check decides. */
#include <math.h>

#include "gameplay/gameplay_validate_internal.h"
#include "gameplay/gameplay_xdf_internal.h"

/* Judges a stored gameplay section by ranges and by cross checks against the map and the rules.
   zvk_gp_validate first matches the image to the map, then fills a zvk_gpv with the clock, the
   run's start and the elapsed time, which the bound helpers read. The check groups then run in a
   chain of &&; a failing one returns through zvk_gpv_fail, which answers 0, so its sentence is the
   one that stays in the buffer. The counts must match before the groups run, because the items are
   walked by the map's count while the image's slots are read. */
#define CLOCK_LIMIT 1000000200LL

static int cpm_family(const zvk_rules *rules)
{
    return rules->style == ZVK_STYLE_CPM || rules->style == ZVK_STYLE_FLUX || rules->style == ZVK_STYLE_SLICK;
}

/* Reads the same 14-bit signed field as frag_score in the use code; a change of the layout has to
   reach both. */
static int32_t frag_score(uint32_t flags)
{
    int32_t raw = (int32_t)((flags & ZVK_GPF_SCORE_MASK) >> ZVK_GPF_SCORE_SHIFT);
    return raw >= 8192 ? raw - 16384 : raw;
}

/* Works in 64 bits, so limits such as the clock plus 12000 cannot overflow. */
static int in_range(int64_t v, int64_t lo, int64_t hi)
{
    return v >= lo && v <= hi;
}

static int flags_and_board(zvk_gpv *v)
{
    const zvk_gameplay *gp = v->gp;
    const zvk_gameplay_section *s = v->s;
    uint32_t f = s->flags;
    if (f & ZVK_GPF_NEVER_SET)
        return zvk_gpv_fail(v, "unknown gameplay flags %#x", f);
    int32_t score = frag_score(f);
    /* A score other than 0 needs both map properties; 0 passes on any map. */
    if (score != 0 && (!gp->quake_defrag || !gp->uses_frag_score))
        return zvk_gpv_fail(v, "a frag score (%d) on a map without target_score", (int)score);
    if (f & (ZVK_GPF_DEAD | ZVK_GPF_HIT))
        return zvk_gpv_fail(v, "a death or an unsettled hit in a recorded run");
    if (!(f & ZVK_GPF_SPAWNED))
        return zvk_gpv_fail(v, "a map that never spawned the racer");
    /* Both sides are brought to 0 or 1 before comparing, as the masked flag keeps its bit value. A
       mismatch in either direction fails. */
    if (((f & ZVK_GPF_CPM_FAMILY) != 0) != cpm_family(v->rules))
        return zvk_gpv_fail(v, "another style's map");
    if ((f & (ZVK_XDF_WEAPON_BITS | ZVK_XDF_UNLIMITED_AMMO)) && (!gp->xonotic || v->loadout_run))
        return zvk_gpv_fail(v, "XDF inventory outside an XDF world's plain board");
    if (gp->xonotic && gp->ruleset_xdf && (f & ZVK_XDF_UNLIMITED_AMMO))
        return zvk_gpv_fail(v, "XDF unlimited_weapon_ammo item under the native weapon profile");
    if (((f & ZVK_GPF_LOADOUT_RUN) != 0) != v->loadout_run)
        return zvk_gpv_fail(v, "another board's map (loadout)");
    return 1;
}

static int health_and_times(zvk_gpv *v)
{
    const zvk_gameplay_section *s = v->s;
    /* Comes first, because the bounds below count respawns from the clock and epoch. */
    if (!in_range(s->clock, 0, CLOCK_LIMIT) || s->epoch < 0)
        return zvk_gpv_fail(v, "clock %d (epoch %d)", (int)s->clock, (int)s->epoch);
    int health = zvk_gpv_health_bound(v);
    if (s->health < 1 || s->health > health)
        return zvk_gpv_fail(v, "health %d (the map's items give at most %d by now)", (int)s->health, health);
    int armour = zvk_gpv_armour_bound(v);
    if (s->armour < 0 || s->armour > armour)
        return zvk_gpv_fail(v, "armour %d (the map's items give at most %d by now)", (int)s->armour, armour);
    /* Each of these times may lie ahead of the clock only by its own span: at clock 5000 the pain
       time may reach 5700, the air time 17000 and the count-down 6000. */
    if (!in_range(s->pain_time, ZVK_GPV_FLOOR, v->c + 700))
        return zvk_gpv_fail(v, "pain time %d", (int)s->pain_time);
    if (!in_range(s->air_time, ZVK_GPV_FLOOR, v->c + 12000))
        return zvk_gpv_fail(v, "air time %d", (int)s->air_time);
    if (s->decay_time != ZVK_GP_NEVER && !in_range(s->decay_time, ZVK_GPV_FLOOR, v->c + 1000))
        return zvk_gpv_fail(v, "count-down time %d", (int)s->decay_time);
    if (!in_range(s->drown_damage, 2, 15))
        return zvk_gpv_fail(v, "drowning step %d", (int)s->drown_damage);
    if (s->holdable != 0 && !zvk_gpv_has_item(v->gp, ZVK_ITEM_HOLDABLE, s->holdable))
        return zvk_gpv_fail(v, "holding item %d no pickup could have given", (int)s->holdable);
    return 1;
}

static int powerups(zvk_gpv *v)
{
    for (int32_t k = 0; k < 3; k++) {
        int64_t m = v->s->powerup_end[k];
        /* 0 stands for a powerup that is not running, so it needs no pickup to explain it. */
        if (m == 0)
            continue;
        int64_t o = zvk_gpv_powerup_bound(v, k);
        if (o == 0)
            return zvk_gpv_fail(v, "powerup %d running with no pickup that could give it", (int)k);
        int bounded = o != ZVK_GPV_UNLIMITED;
        if (m != ZVK_GP_WHOLE_RUN) {
            /* A running powerup cannot end before the clock, since one that is over is stored as
               0. */
            if (m < v->c || m > v->c + ZVK_GP_LONGEST)
                return zvk_gpv_fail(v, "powerup %d ends at %d", (int)k, (int)m);
            /* At clock 10000 with a bound of 30000 ms, an end up to 40000 passes. */
            if (bounded && v->c + o < m)
                return zvk_gpv_fail(v, "powerup %d ends at %d, past what its pickups give by now (%lld ms)", (int)k,
                                    (int)m, (long long)o);
        } else if (bounded && o <= ZVK_GP_LONGEST) {
            /* A powerup for the whole run is accepted only if the bound is unlimited or exceeds
               ZVK_GP_LONGEST. */
            return zvk_gpv_fail(v, "powerup %d all run, which its pickups (%lld ms by now) cannot give", (int)k,
                                (long long)o);
        }
    }
    return 1;
}

static int finite_within(const float *values, int count, float limit)
{
    /* isfinite is needed beside the limit, because a NaN compares false and would pass the size
       test alone. */
    for (int i = 0; i < count; i++)
        if (!isfinite(values[i]) || fabsf(values[i]) > limit)
            return 0;
    return 1;
}

static int surroundings(zvk_gpv *v)
{
    const zvk_gameplay *gp = v->gp;
    const zvk_gameplay_section *s = v->s;
    /* -1 stands for no mover; other values must index the map's movers. */
    if (s->ground_mover < -1 || s->ground_mover >= gp->mover_count)
        return zvk_gpv_fail(v, "standing on mover %d", (int)s->ground_mover);
    if ((uint32_t)s->water & ~(uint32_t)(ZVK_GPW_LIQUIDS | ZVK_GPW_LEVEL_MASK))
        return zvk_gpv_fail(v, "liquid %#x", (unsigned)s->water);
    /* A level above 0 needs a liquid kind in the same field as well as a map that has liquid. */
    if ((s->water & ZVK_GPW_LEVEL_MASK) > 0 && (!gp->has_liquid || (s->water & ZVK_GPW_LIQUIDS) == 0))
        return zvk_gpv_fail(v, "in a liquid the map lacks");
    if (s->step_cycle > 255)
        return zvk_gpv_fail(v, "step cycle %d", (int)s->step_cycle);
    if (!isfinite(s->view_turn) || fabsf(s->view_turn) > 360.0f)
        return zvk_gpv_fail(v, "view turn");
    return 1;
}

static int hook(zvk_gpv *v)
{
    const zvk_gameplay_section *s = v->s;
    if (s->hook_state > 2)
        return zvk_gpv_fail(v, "hook state %d", (int)s->hook_state);
    int owned = (s->flags & ZVK_GPF_HAS_HOOK) != 0;
    /* Having the hook requires a weapon item with tag 4 that can be obtained on this map. */
    if (owned && !zvk_gpv_has_item(v->gp, ZVK_ITEM_WEAPON, 4))
        return zvk_gpv_fail(v, "a grappling hook no pickup could have given");
    if (s->hook_state != 0 && !owned)
        return zvk_gpv_fail(v, "a hook out without the hook");
    /* The limits hold for each component, not for the length of the vector. */
    if (!finite_within(s->hook_origin, 3, 10000000.0f) || !finite_within(s->hook_point, 3, 10000000.0f) ||
        !finite_within(s->hook_velocity, 3, 800.0f))
        return zvk_gpv_fail(v, "hook position or velocity");
    /* The start time matters only in state 1 and may be at most 10 seconds old: at clock 15000,
       from 5000 to 15000. */
    if (s->hook_state == 1 && !in_range(s->hook_time, v->c - 10000, v->c))
        return zvk_gpv_fail(v, "hook flying since %d", (int)s->hook_time);
    return 1;
}

/* A null image answers 0 without a sentence. On a map without gameplay an inactive image passes,
   and its other fields are not looked at. */
int zvk_gp_validate(const zvk_course *course, const zvk_rules *rules, const zvk_gameplay_section *image,
                    const zvk_weapon_state *weapons, char *err, size_t err_size)
{
    /* Filled by position, so the order must follow the fields of zvk_gpv. The four zeros are set
       further down, once the image is known to fit the map. */
    zvk_gpv v = {course, zvk_course_gameplay(course), rules, image, weapons, 0, 0, 0, 0, err, err_size};
    if (!image)
        return 0;
    if (!v.gp) {
        if (image->active == 0)
            return 1;
        return zvk_gpv_fail(&v, "gameplay state for a map without gameplay");
    }
    if (image->active != 1)
        return zvk_gpv_fail(&v, "no gameplay state on a gameplay map");
    if (!rules || rules->gameplay != 1)
        return zvk_gpv_fail(&v, "not recorded under this gameplay revision's rules");
    const zvk_gameplay *gp = v.gp;
    if (image->mover_count != gp->mover_count || image->item_count != gp->item_count ||
        image->timer_count != gp->timer_slot_count)
        return zvk_gpv_fail(&v, "made for another map (%d movers, %d items, %d timed entities; this one has %d, %d, %d)",
                            (int)image->mover_count, (int)image->item_count, (int)image->timer_count,
                            (int)gp->mover_count, (int)gp->item_count, (int)gp->timer_slot_count);
    v.c = image->clock;
    /* An epoch stands for 500000000 ms that the clock no longer shows. Epoch 1 with clock 2000
       puts the start at -500000000 and the elapsed time at 500002000. The casts come before the
       products to keep them in 64 bits. */
    v.start = -(int64_t)image->epoch * ZVK_GPV_EPOCH;
    v.elapsed = (int64_t)image->epoch * ZVK_GPV_EPOCH + image->clock;
    v.loadout_run = (rules->loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) != 0;
    /* health_and_times refuses a negative epoch or a clock out of range before the later groups
       rely on them. */
    return flags_and_board(&v) && health_and_times(&v) && powerups(&v) && surroundings(&v) && hook(&v) &&
           zvk_gpv_items(&v) && zvk_gpv_timers(&v) && zvk_gpv_movers(&v) && zvk_gpv_weapons(&v);
}
