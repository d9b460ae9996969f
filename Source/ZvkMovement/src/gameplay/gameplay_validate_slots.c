/* The slot checks of a stored gameplay section: each item's return time,
 * each timed entity's slot by its kind, and each mover's phase. */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_validate_internal.h"

/* Both ends are inclusive, and the 64-bit parameters widen the stored 32-bit fields before the
   comparison, so callers can add waits to the clock in the bounds. */
static int in_range(int64_t v, int64_t lo, int64_t hi)
{
    return v >= lo && v <= hi;
}

/* ------------------------------------------------------------ items */

static int item_slot(zvk_gpv *v, int32_t i)
{
    const zvk_gp_item *item = &v->gp->items[i];
    int64_t t = v->s->item_ready[i];
    zvk_gpv_interval iv = zvk_gpv_item_interval(item);
    /* A stuck item must hold exactly ZVK_GP_NEVER. Any real time, even one long past, would mean
       the item is there to be picked up. */
    if (item->stuck) {
        if (t != ZVK_GP_NEVER)
            return zvk_gpv_fail(v, "item %d removed at load is there", (int)i);
        return 1;
    }
    /* ZVK_GP_NEVER passes for a targeted item or for one whose interval doesn't respawn. An
       untargeted item that respawns must hold a real time. */
    if (t == ZVK_GP_NEVER) {
        if (!item->targeted && iv.respawns)
            return zvk_gpv_fail(v, "item %d gone for good, but it comes back", (int)i);
    } else {
        /* The latest time allowed is the section's clock plus the longest interval, or the clock
           itself for an item that doesn't respawn. With v->c at 5000 and a longest interval of
           30000, 35000 passes and 35001 fails; without respawning, 5001 already fails. */
        if (t < ZVK_GPV_FLOOR || t > v->c + (iv.respawns ? iv.longest : 0))
            return zvk_gpv_fail(v, "item %d back at %d", (int)i, (int)t);
        /* Being inside the window isn't enough for a time still to come: some pickup must be able
           to produce it. A time at or before the clock just means the item is there, so it needs
           no such explanation. */
        if (t > v->c && !zvk_gpv_could_be_back(v, item, t))
            return zvk_gpv_fail(v, "item %d back at %d, which no pickup before or since the run start leaves", (int)i,
                                (int)t);
    }
    /* Weapons with tag 4 are left out, so a loadout run may still take one of them. */
    int loadouts_own = item->item_class == ZVK_ITEM_AMMO || (item->item_class == ZVK_ITEM_WEAPON && item->tag != 4);
    /* In a loadout run, a weapon or ammunition item still waiting to return is refused, because
       only a pickup would have set that time. ZVK_GP_NEVER has already been judged above and isn't
       counted here. */
    if ((v->s->flags & ZVK_GPF_LOADOUT_RUN) && loadouts_own && t != ZVK_GP_NEVER && t > v->c)
        return zvk_gpv_fail(v, "item %d, not a loadout run's, was taken", (int)i);
    return 1;
}

int zvk_gpv_items(zvk_gpv *v)
{
    /* The loop covers the whole fixed array rather than only the map's items. Slots past
       item_count must be 0, so stray values there fail the section instead of being carried along. */
    for (int32_t i = 0; i < ZVK_GP_MAX_ITEMS; i++) {
        if (i >= v->gp->item_count) {
            if (v->s->item_ready[i] != 0)
                return zvk_gpv_fail(v, "item slot %d past the map's items", (int)i);
        } else if (!item_slot(v, i)) {
            return 0;
        }
    }
    return 1;
}

/* ------------------------------------------------------------ timers */

/* A trigger_multiple's slot outside a Xonotic world. */
static int quake_trigger(zvk_gpv *v, int32_t index, const zvk_gp_entity *e, int64_t t)
{
    /* Without a wait key the trigger waits 0.5 s. A wait of 0 or below that the map does set is
       kept, and it leads to the branch that never re-arms. */
    double wait = e->has_wait ? (double)e->wait : 0.5;
    int rearms = wait > 0.0 && !(e->spawnflags & ZVK_TEAMF_EITHER) && !zvk_gpv_kill_trigger(v, e);
    if (t == ZVK_GP_NEVER) {
        /* Going dead for good needs all three: a wait of 0 or less, no ZVK_TEAMF_EITHER flag, and
           no kill trigger. */
        if (wait > 0.0 || (e->spawnflags & ZVK_TEAMF_EITHER) || zvk_gpv_kill_trigger(v, e))
            return zvk_gpv_fail(v, "trigger %d disarmed for good, which its wait never does", (int)index);
        return 1;
    }
    if (rearms) {
        /* The random spread counts in full and by its absolute value, with 1 ms of slack on top.
           With wait 2 and random 1 at clock 10000, the last time accepted is 13001. */
        if (!in_range(t, ZVK_GPV_FLOOR, v->c + zvk_gpv_ms(fabs((double)e->random) + wait) + 1))
            return zvk_gpv_fail(v, "trigger %d re-arms at %d, past its wait", (int)index, (int)t);
    } else if (!in_range(t, ZVK_GPV_FLOOR, v->c)) {
        return zvk_gpv_fail(v, "trigger %d re-arms at %d, which it never does", (int)index, (int)t);
    }
    return 1;
}

/* A trigger_multiple's slots in a Xonotic world, whose wait reads 0.2 s
 * for none or 0, nothing for -2 and never again for other negatives. */
static int xonotic_trigger(zvk_gpv *v, int32_t index, const zvk_gp_entity *e, int64_t t)
{
    double wait = !e->has_wait || e->wait == 0.0f ? 0.2 : (double)e->wait;
    /* Both -2 tests compare exactly, which works because -2 has an exact float value. A wait of
       -1.5 or -3 therefore still means never again. */
    int never = e->has_wait && e->wait < 0.0f && e->wait != -2.0f;
    /* Setting the wait to 0 sends -2 to the last branch below: the slot may hold neither
       ZVK_GP_NEVER nor a time after the clock. */
    if (e->has_wait && e->wait == -2.0f)
        wait = 0.0;
    int kill = zvk_gpv_kill_trigger(v, e);
    if (t == ZVK_GP_NEVER) {
        if (!never || kill)
            return zvk_gpv_fail(v, "trigger %d disarmed for good, which its wait never does", (int)index);
    } else if (!never && wait > 0.0 && !kill) {
        if (!in_range(t, ZVK_GPV_FLOOR, v->c + zvk_gpv_ms(wait) + 1))
            return zvk_gpv_fail(v, "trigger %d re-arms at %d, past its wait", (int)index, (int)t);
    } else if (!in_range(t, ZVK_GPV_FLOOR, v->c)) {
        return zvk_gpv_fail(v, "trigger %d re-arms at %d, which it never does", (int)index, (int)t);
    }
    /* A negative slot number means the trigger has no second timer. That timer holds a delayed
       firing: ZVK_GP_NEVER when none is pending, otherwise a time from the clock up to the delay
       plus 1 ms, so one already overdue is refused. */
    if (e->second_timer_slot >= 0) {
        int64_t due = v->s->timer[e->second_timer_slot];
        if (due != ZVK_GP_NEVER && !in_range(due, v->c, v->c + zvk_gpv_ms((double)e->delay) + 1))
            return zvk_gpv_fail(v, "trigger %d delay due at %d", (int)index, (int)due);
    }
    return 1;
}

/* Tells whether a racer with at most this health and armour could outlive one hit. Both the full
   hit and, if a suit is possible, the halved one are tried, and one survivor is enough. Damage 150
   against health 100 without armour leaves -50, but halved to 75 it leaves 25, so a possible suit
   makes the state believable. */
static int survivable(int32_t damage, int health, int armour, int suit)
{
    int32_t hits[2] = {damage, suit ? (int32_t)truncf((float)damage * 0.5f) : damage};
    for (int k = 0; k < 2; k++) {
        /* A hit below 1 counts as 1, so zero or negative damage still costs a point and cannot
           heal. */
        int32_t x = hits[k] < 1 ? 1 : hits[k];
        /* Armour takes 0.66 of the hit, rounded up, but no more than the racer holds. The sum on
           the next line is done in 64 bits so that a large health bound cannot overflow. */
        int32_t share = (int32_t)ceilf((float)x * 0.66f);
        if ((int64_t)health + (armour < share ? armour : share) - x > 0)
            return 1;
    }
    return 0;
}

static int hurt(zvk_gpv *v, int32_t index, const zvk_gp_entity *e, int64_t t)
{
    /* Only a hurt volume with both the toggle flag and a targetname can be switched off, since
       otherwise nothing could have toggled it. */
    if (t == ZVK_GP_NEVER) {
        if (!(e->spawnflags & ZVK_HURTF_TOGGLE) || !e->has_targetname)
            return zvk_gpv_fail(v, "hurt %d switched off, which it never is", (int)index);
        return 1;
    }
    /* The slot holds the moment the volume may hurt again, so it lies at most one pause ahead. At
       clock 8000 that is 9000 for a slow volume and 8100 for others. */
    int64_t pause = (e->spawnflags & ZVK_HURTF_SLOW) ? 1000 : 100;
    if (t < ZVK_GPV_FLOOR || t > v->c + pause)
        return zvk_gpv_fail(v, "hurt %d waits until %d, past its pause", (int)index, (int)t);
    /* A time still ahead means a hit has just landed, and the racer in this section must have
       lived through it. The test uses upper bounds on health and armour, so it refuses only what
       no reachable state could survive. */
    if (t > v->c) {
        int32_t damage = e->has_dmg ? (int32_t)truncf(e->dmg) : v->gp->xonotic ? 1000 : 5;
        int suit = zvk_gpv_powerup_bound(v, 2) != 0;
        if (!survivable(damage, zvk_gpv_health_bound(v), zvk_gpv_armour_bound(v), suit))
            return zvk_gpv_fail(v, "hurt %d hit the racer, which nothing survives", (int)index);
    }
    return 1;
}

/* Reads the slot by the entity's kind, because the same field means a re-arm time, a last contact
   or a due time depending on the class. The caller has already skipped entities with a negative
   timer_slot, which would index before the array. */
static int timed_entity(zvk_gpv *v, int32_t index, const zvk_gp_entity *e)
{
    int64_t t = v->s->timer[e->timer_slot];
    switch (e->kind) {
    case ZVK_GPK_TRIGGER_MULTIPLE:
        return v->gp->xonotic ? xonotic_trigger(v, index, e, t) : quake_trigger(v, index, e, t);
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY:
        if (t != ZVK_GP_NEVER && !in_range(t, ZVK_GPV_FLOOR, v->c))
            return zvk_gpv_fail(v, "velocity pad %d contact lies in the future", (int)index);
        return 1;
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF:
        if (t != ZVK_GP_NEVER && !in_range(t, ZVK_GPV_FLOOR, v->c))
            return zvk_gpv_fail(v, "XDF velocity pad %d contact lies in the future", (int)index);
        return 1;
    case ZVK_GPK_TRIGGER_HURT:
        return hurt(v, index, e, t);
    case ZVK_GPK_TARGET_DELAY: {
        if (t == ZVK_GP_NEVER)
            return 1;
        /* The delay key wins over wait, and a result of 0 becomes 1 s. A target_delay with neither
           key and no random at clock 4000 may therefore be due anywhere from 4000 to 5001. */
        double d = e->has_delay ? (double)e->delay : e->has_wait ? (double)e->wait : 0.0;
        if (d == 0.0)
            d = 1.0;
        /* Unlike a trigger's slot, this one is a pending event, so the lower bound is the clock
           itself rather than ZVK_GPV_FLOOR. */
        if (!in_range(t, v->c, v->c + zvk_gpv_ms(fabs((double)e->random) + d) + 1))
            return zvk_gpv_fail(v, "delay %d due at %d", (int)index, (int)t);
        return 1;
    }
    case ZVK_GPK_TARGET_FRAGS_FILTER:
        /* A pass is remembered only briefly: at clock 3000 the slot must lie between 2800 and
           3000, or hold ZVK_GP_NEVER. */
        if (t != ZVK_GP_NEVER && !in_range(t, v->c - 200, v->c))
            return zvk_gpv_fail(v, "frags filter %d passed at %d, not in the last command", (int)index, (int)t);
        return 1;
    default:
        if (t != ZVK_GP_NEVER && !in_range(t, ZVK_GPV_FLOOR, v->c + ZVK_GP_LONGEST))
            return zvk_gpv_fail(v, "timer of entity %d at %d", (int)index, (int)t);
        return 1;
    }
}

int zvk_gpv_timers(zvk_gpv *v)
{
    /* Slots beyond the map's count must be zero, as with items. They are checked here because the
       walk over the entities never reaches them. */
    for (int32_t i = v->gp->timer_slot_count; i < ZVK_GP_MAX_TIMERS; i++)
        if (v->s->timer[i] != 0)
            return zvk_gpv_fail(v, "timer slot %d past the map's", (int)i);
    for (int32_t i = 0; i < v->gp->entity_count; i++) {
        const zvk_gp_entity *e = &v->gp->entities[i];
        if (e->timer_slot >= 0 && !timed_entity(v, i, e))
            return 0;
    }
    return 1;
}

/* ------------------------------------------------------------ movers */

static int door(zvk_gpv *v, int32_t i, const zvk_gp_mover *m, const zvk_gp_mover_state *st)
{
    int xonotic = v->gp->xonotic;
    /* Buttons come through here as well, so their phases follow the same rules as a door's. */
    if (st->state > ZVK_MS_CLOSING || st->state < 0)
        return zvk_gpv_fail(v, "mover %d (a door) in phase %d", (int)i, (int)st->state);
    /* The positions are fractions of the travel, 0 at rest and 1 fully moved. A resting mover must
       sit exactly on its end, which is why the floats are compared without tolerance. */
    if (st->state == ZVK_MS_CLOSED && (st->from != 0.0f || st->to != 0.0f))
        return zvk_gpv_fail(v, "mover %d resting away", (int)i);
    if (st->state == ZVK_MS_OPEN && (st->from != 1.0f || st->to != 1.0f))
        return zvk_gpv_fail(v, "mover %d moved away", (int)i);
    if ((st->state == ZVK_MS_OPENING || st->state == ZVK_MS_CLOSING) && st->duration_ms < 1)
        return zvk_gpv_fail(v, "mover %d motion", (int)i);
    /* For a door or button, corner holds an arrival time rather than an entity index, and -1 means
       none. */
    if (st->corner != -1 && !in_range(st->corner, ZVK_GPV_FLOOR, v->c))
        return zvk_gpv_fail(v, "mover %d arrival %d", (int)i, (int)st->corner);
    /* Here pause_ms holds the damage summed so far on a closed shootable Xonotic mover. With a
       health_limit of 50 it may run from 1 to 49; in every other case it must be 0. */
    if (st->pause_ms != 0) {
        int hits_add_up =
            xonotic && m->shootable && st->state == ZVK_MS_CLOSED && !(m->xdf_flags & ZVK_MXF_NO_DAMAGE_SUM);
        if (!hits_add_up || !in_range(st->pause_ms, 1, (int64_t)m->health_limit - 1))
            return zvk_gpv_fail(v, "mover %d delay", (int)i);
    }
    if (st->duration_ms > (int64_t)m->travel_ms + 1)
        return zvk_gpv_fail(v, "mover %d moves for %d ms, its travel is %d", (int)i, (int)st->duration_ms,
                            (int)m->travel_ms);
    if (st->start_ms > v->c + 250)
        return zvk_gpv_fail(v, "mover %d starts at %d", (int)i, (int)st->start_ms);
    /* A negative wait counts as 0, so such a mover cannot claim a hold that ends after the clock. */
    if (st->return_ms > v->c + (m->wait_ms > 0 ? m->wait_ms : 0))
        return zvk_gpv_fail(v, "mover %d holds until %d, past its wait", (int)i, (int)st->return_ms);
    /* A mover cannot be fully moved before its travel time has passed since the map began, with 50
       ms more outside Xonotic. A travel of 1000 ms needs 1050 ms there and 1000 in Xonotic. */
    if (st->state == ZVK_MS_OPEN && v->elapsed < (int64_t)m->travel_ms + (xonotic ? 0 : 50))
        return zvk_gpv_fail(v, "mover %d fully moved %lld ms into the map", (int)i, (long long)v->elapsed);
    return 1;
}

/* The corner must already be known as a valid entity index. Only its first target is looked at,
   and the target_count test has to come first because a corner without targets has no entry to
   read. */
static int leads_on(const zvk_gameplay *gp, int32_t corner)
{
    const zvk_gp_entity *c = &gp->entities[corner];
    return c->target_count > 0 && gp->entities[gp->targets[c->first_target]].kind == ZVK_GPK_PATH_CORNER;
}

static int train(zvk_gpv *v, int32_t i, const zvk_gp_mover *m, const zvk_gp_mover_state *st)
{
    const zvk_gameplay *gp = v->gp;
    /* For a train, ZVK_MS_CLOSED stands for the time before its setup, when it has no corner yet
       and corner must be -1. The other door phases are refused. */
    if (st->state != ZVK_MS_CLOSED && (st->state < ZVK_MS_TRAIN_MOVING || st->state > ZVK_MS_TRAIN_STOPPED))
        return zvk_gpv_fail(v, "mover %d (a train) in phase %d", (int)i, (int)st->state);
    if (st->state != ZVK_MS_CLOSED) {
        /* The order matters: the range tests guard the entities lookup here, and this whole check
           guards the one inside leads_on below. */
        if (st->corner < 0 || st->corner >= gp->entity_count || gp->entities[st->corner].kind != ZVK_GPK_PATH_CORNER)
            return zvk_gpv_fail(v, "mover %d (a train) at corner %d", (int)i, (int)st->corner);
        if (st->state == ZVK_MS_TRAIN_MOVING && (!leads_on(gp, st->corner) || st->duration_ms < 1))
            return zvk_gpv_fail(v, "mover %d (a train) on a leg to nowhere", (int)i);
    } else if (st->corner != -1) {
        return zvk_gpv_fail(v, "mover %d (a train) at a corner before its setup", (int)i);
    }
    if (st->pause_ms != 0 || st->from != 0.0f || st->to != 0.0f)
        return zvk_gpv_fail(v, "mover %d (a train) state", (int)i);
    if (st->duration_ms > m->longest_leg_ms)
        return zvk_gpv_fail(v, "mover %d (a train) leg of %d ms, its longest is %d", (int)i, (int)st->duration_ms,
                            (int)m->longest_leg_ms);
    /* The start may lie up to 200 ms ahead of the clock, and the return that far plus the longest
       wait on the train's path. */
    if (st->start_ms > v->c + 200 || st->return_ms > v->c + 200 + m->longest_wait_ms)
        return zvk_gpv_fail(v, "mover %d (a train) times", (int)i);
    return 1;
}

static int mover(zvk_gpv *v, int32_t i)
{
    const zvk_gp_mover *m = &v->gp->movers[i];
    const zvk_gp_mover_state *st = &v->s->mover_state[i];
    /* The isfinite tests are needed because a NaN fails both < and >, so it would slip through the
       range tests. These common limits run before the checks by kind, which can then rely on
       finite fractions and bounded times. */
    if (!isfinite(st->from) || !isfinite(st->to) || st->from < 0.0f || st->from > 1.0f || st->to < 0.0f ||
        st->to > 1.0f)
        return zvk_gpv_fail(v, "mover %d motion %g to %g", (int)i, (double)st->from, (double)st->to);
    if (!in_range(st->duration_ms, 0, ZVK_GP_LONGEST) ||
        !in_range(st->start_ms, ZVK_GPV_FLOOR, v->c + ZVK_GP_LONGEST) ||
        !in_range(st->return_ms, ZVK_GPV_FLOOR, v->c + ZVK_GP_LONGEST))
        return zvk_gpv_fail(v, "mover %d times", (int)i);
    switch (m->kind) {
    case ZVK_MOVER_DOOR:
    case ZVK_MOVER_BUTTON:
        return door(v, i, m, st);
    case ZVK_MOVER_TRAIN:
        return train(v, i, m, st);
    case ZVK_MOVER_ROTATING:
        /* A rotating mover keeps a running time in pause_ms, which cannot exceed the time spent in
           the map. */
        if (st->state != 0 || st->corner != -1 || !in_range(st->pause_ms, 0, 0x40000000) || st->pause_ms > v->elapsed)
            return zvk_gpv_fail(v, "mover %d (rotating) state", (int)i);
        return 1;
    default:
        if (st->state != 0 || st->corner != -1 || st->pause_ms != 0)
            return zvk_gpv_fail(v, "mover %d state", (int)i);
        return 1;
    }
}

int zvk_gpv_movers(zvk_gpv *v)
{
    /* A static object starts all zero, so this is the pattern of an empty slot. The comparison is
       by bytes, so corner must be 0 here, whereas a live door without an arrival holds -1, and a
       negative zero float fails too. */
    static const zvk_gp_mover_state unused;
    for (int32_t i = 0; i < ZVK_GP_MAX_MOVERS; i++) {
        if (i >= v->gp->mover_count) {
            if (memcmp(&v->s->mover_state[i], &unused, sizeof unused) != 0)
                return zvk_gpv_fail(v, "mover slot %d past the map's movers", (int)i);
        } else if (!mover(v, i)) {
            return 0;
        }
    }
    return 1;
}
