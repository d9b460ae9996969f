/* The racer's health and armour: damage, death, the racer's own splash,
 * item pickup with its caps and the give rule, and the use button's trace
 * that opens shootable movers. */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_internal.h"

/* Hits reach health through two entrances, a general one and one for the racer's own splash; both
   let armour soak up a share, record an event and hand over to the death routine once health drops
   below 1. Pickup runs the other way: a cap test decides whether the item is taken, the give rule
   changes the state, then an event is pushed and the item's targets fire. Everything is kept in
   the gameplay and weapon sections of the player state, and the dead flag there stops further
   damage and use. */
#define HEALTH_CRUSHED (-999)

/* The armour's share of a hit, in single precision like all the movement. */
static int32_t armour_share(int32_t armour, int32_t damage)
{
    float share = (float)damage * 0.66f;
    int32_t a = (int32_t)ceilf(share);
    return armour < a ? armour : a;
}

void zvk_ps_die(zvk_player_state *ps, int32_t cause)
{
    /* A racer already marked dead is left alone, so one death pushes one event. */
    if (!ps || zvk_gp_dead(ps))
        return;
    ps->gameplay_section.flags |= ZVK_GPF_DEAD;
    /* These two causes overwrite the health; with the others it stays where the last hit left it. */
    if (cause == ZVK_CAUSE_KILL || cause == ZVK_CAUSE_CRUSH)
        ps->gameplay_section.health = HEALTH_CRUSHED;
    zvk_ps_push_event(ps, ZVK_EV_DEATH, 0, cause, NULL);
}

void zvk_ps_damage(zvk_player_state *ps, int32_t damage, int32_t cause, int armour_bypass, int suit_halves)
{
    if (!ps || zvk_gp_dead(ps))
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    int32_t n = damage;
    /* A powerup end of 0 means the powerup is not held, so a non-zero third slot halves the hit,
       cutting fractions: 25 becomes 12. */
    if (suit_halves && s->active && s->powerup_end[2] != 0)
        n = (int32_t)truncf((float)n * 0.5f);
    /* Zero, negative or halved-away damage still counts as a hit of 1. */
    if (n < 1)
        n = 1;
    int32_t a = 0;
    if (!armour_bypass) {
        a = armour_share(s->armour, n);
        s->armour -= a;
    }
    s->flags |= ZVK_GPF_HIT;
    s->health -= n - a;
    /* The event carries the whole hit before the armour's share is taken off, not the health lost. */
    zvk_ps_push_event(ps, ZVK_EV_DAMAGE, n, cause, NULL);
    if (s->health < 1)
        zvk_ps_die(ps, cause);
}

void zvk_gp_self_damage(const zvk_course *course, zvk_player_state *ps, int32_t damage)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !gp->quake_entities || !ps->gameplay_section.active || damage <= 0)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* Own splash costs nothing in a loadout run, in a Xonotic world without the XDF ruleset, or
       while the third powerup is held. */
    if (zvk_gp_loadout_run(ps) || (gp->xonotic && !gp->ruleset_xdf) || s->powerup_end[2] != 0 || zvk_gp_dead(ps))
        return;
    /* Half of the splash counts, at least 1: 81 gives 40, of which armour can take 27, leaving 13
       for health. */
    int32_t d = (int32_t)truncf((float)damage * 0.5f);
    if (d < 1)
        d = 1;
    int32_t a = armour_share(s->armour, d);
    s->armour -= a;
    s->health -= d - a;
    s->flags |= ZVK_GPF_HIT;
    zvk_ps_push_event(ps, ZVK_EV_DAMAGE, d, ZVK_CAUSE_SPLASH, NULL);
    if (s->health <= 0)
        zvk_ps_die(ps, ZVK_CAUSE_SPLASH);
}

/* ------------------------------------------------------------ items */

/* Weapons and ammunition fill slot 1 to 3 by their tag, the BFG slot 0. */
static int32_t ammo_slot(int32_t tag)
{
    return tag >= 1 && tag <= 3 ? tag : tag == 5 ? 0 : -1;
}

static int below_cap(const zvk_player_state *ps, const zvk_gp_item *item)
{
    const zvk_gameplay_section *s = &ps->gameplay_section;
    switch (item->item_class) {
    case ZVK_ITEM_AMMO: {
        int32_t slot = ammo_slot(item->tag);
        /* A tag without a slot passes the test, so the item is still taken and fires its targets
           although no ammunition is added. */
        return slot < 0 || ps->weapon_section.state.ammo[slot] < 200;
    }
    case ZVK_ITEM_ARMOUR:
        return s->armour < 200;
    case ZVK_ITEM_HEALTH:
        return s->health < (item->tag == 1 ? 200 : 100);
    case ZVK_ITEM_HOLDABLE:
        return s->holdable == 0;
    default:
        return 1;
    }
}

static int32_t clamp_i64(int64_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : (int32_t)v;
}

/* A powerup end time as the section stores it: the whole run beyond the
 * longest span, never below -500,000,000 and never 0. */
static int32_t powerup_end_value(int64_t end, int32_t clock)
{
    if (end - clock > ZVK_GP_LONGEST)
        return ZVK_GP_WHOLE_RUN;
    if (end < -500000000)
        return -500000000;
    /* 0 is reserved for a powerup that is not held, so an end that falls exactly on 0 is stored
       one millisecond earlier. */
    return end == 0 ? -1 : (int32_t)end;
}

void zvk_gp_item_apply(zvk_player_state *ps, const zvk_gameplay *gp, const zvk_gp_item *item,
                       const zvk_gp_entity *entity)
{
    (void)gp;
    zvk_gameplay_section *s = &ps->gameplay_section;
    zvk_weapon_state *w = &ps->weapon_section.state;
    /* A count set on the entity replaces the item's own quantity, with its fraction cut off. */
    int64_t amount = entity && entity->has_count ? (int64_t)truncf(entity->count) : item->quantity;

    if (item->xdf_weapon_bits) {
        s->flags |= item->xdf_weapon_bits;
        w->armed = 1;
        int32_t k = item->xdf_ammo_kind;
        /* Ammunition at or above 180 is not touched, so a larger stock, such as the 999 given by
           the map reset, is not cut down. Below that, 170 plus 30 ends at 180. */
        if (k >= 0 && k <= 3 && w->ammo[k] < 180)
            w->ammo[k] = clamp_i64((int64_t)w->ammo[k] + item->quantity, INT32_MIN, 180);
        return;
    }
    switch (item->item_class) {
    case ZVK_ITEM_WEAPON: {
        if (item->tag == 4) {
            /* The hook has no ammunition slot. It is selected only when it is new to the racer and
               no weapon is in hand. */
            if (!(s->flags & ZVK_GPF_HAS_HOOK) && w->weapon == 0)
                w->weapon = 4;
            w->armed = 1;
            s->flags |= ZVK_GPF_HAS_HOOK;
            break;
        }
        int32_t slot = ammo_slot(item->tag);
        if (slot < 0)
            break;
        int32_t old = w->ammo[slot];
        if (amount >= 0) {
            /* A weapon fills ammunition up to its amount, or adds a single round when that much is
               already there: with an amount of 10, a stock of 3 becomes 10 and a stock of 10
               becomes 11. */
            int64_t v = old < amount ? amount : (int64_t)old + 1;
            w->ammo[slot] = clamp_i64(v, INT32_MIN, 200);
        }
        w->armed = 1;
        /* The weapon in hand changes only if this slot was empty before and now holds something. */
        if (old < 1 && w->ammo[slot] > 0)
            w->weapon = item->tag;
        break;
    }
    case ZVK_ITEM_AMMO: {
        int32_t slot = ammo_slot(item->tag);
        if (slot < 0)
            break;
        w->ammo[slot] = clamp_i64((int64_t)w->ammo[slot] + amount, 0, 200);
        w->armed = 1;
        break;
    }
    case ZVK_ITEM_ARMOUR:
        s->armour = clamp_i64((int64_t)s->armour + amount, 0, 200);
        break;
    case ZVK_ITEM_HEALTH:
        /* The lower bound of 1 keeps a negative count from killing the racer here without a death
           event. */
        s->health = clamp_i64((int64_t)s->health + amount, 1, item->tag != 0 ? 200 : 100);
        break;
    case ZVK_ITEM_POWERUP: {
        if (item->tag < 1 || item->tag > 3)
            break;
        int32_t *end = &s->powerup_end[item->tag - 1];
        if (*end == ZVK_GP_WHOLE_RUN)
            break;
        /* A first pickup counts from the last whole second, a repeated one extends the stored end:
           at clock 12345, 30 seconds end at 42000, and another 30 move that to 72000. */
        int64_t next = *end != 0 ? (int64_t)*end + amount * 1000 : (int64_t)(s->clock - s->clock % 1000) + amount * 1000;
        *end = powerup_end_value(next, s->clock);
        break;
    }
    case ZVK_ITEM_HOLDABLE:
        s->holdable = item->tag;
        break;
    default:
        break;
    }
}

int zvk_gp_pickup_item(zvk_gp_use_ctx *ctx, int32_t index, int32_t depth)
{
    const zvk_gameplay *gp = ctx->gp;
    zvk_player_state *ps = ctx->ps;
    if (!gp || index < 0 || index >= gp->item_count)
        return 0;
    const zvk_gp_item *item = &gp->items[index];
    const zvk_gp_entity *entity = &gp->entities[item->entity];
    /* Refusing here leaves the state unchanged, pushes no event and fires no targets. */
    if (!below_cap(ps, item))
        return 0;
    zvk_gameplay_section *s = &ps->gameplay_section;
    if (gp->xonotic && item->item_class == ZVK_ITEM_POWERUP && item->tag == 1) {
        /* The speed pickup a Xonotic target gives. */
        double seconds = entity->has_count && entity->count > 0.0f ? (double)entity->count : 30.0;
        if (s->powerup_end[0] != ZVK_GP_WHOLE_RUN) {
            double span = seconds * 1000.0;
            int64_t end;
            if (span > (double)ZVK_GP_LONGEST) {
                end = ZVK_GP_WHOLE_RUN;
            } else {
                int64_t candidate = (int64_t)s->clock + (int64_t)floor(span + 0.5);
                /* Unlike the ordinary powerup rule, spans do not add up; the later end wins. At
                   clock 10000 a 30 second pickup ends at 40000, but a stored end of 50000 stays. */
                end = candidate > s->powerup_end[0] ? candidate : s->powerup_end[0];
            }
            s->powerup_end[0] = end == 0 ? -1 : (int32_t)end;
        }
    } else {
        zvk_gp_item_apply(ps, gp, item, entity);
    }
    zvk_ps_push_event(ps, ZVK_EV_ITEM, index, item->item_class, item->origin);
    /* Targets fire after the item has taken effect, one level deeper in the chain and on the
       caller's shared use budget. */
    zvk_gp_fire_targets(ctx, item->entity, depth + 1);
    return 1;
}

/* ------------------------------------------------------------ shootable movers */

void zvk_gp_use_trace(const zvk_course *course, zvk_player_state *ps)
{
    const zvk_world *world = zvk_course_world(course);
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !ps->gameplay_section.active || zvk_gp_dead(ps))
        return;
    float forward[3];
    zvk_angle_vectors(ps->view_angles, forward, NULL, NULL);
    float eye[3] = {ps->origin[0], ps->origin[1], ps->origin[2] + ps->view_height};
    float end[3];
    for (int a = 0; a < 3; a++)
        end[a] = eye[a] + forward[a] * 8192.0f;
    zvk_trace_result tr;
    zvk_trace_box_movers(world, &tr, eye, end, NULL, NULL, ZVK_CONTENTS_SOLID, ps);
    /* A trace that starts in solid, hits nothing or hits something other than a mover opens
       nothing. */
    if (tr.startsolid || tr.allsolid || tr.fraction >= 1.0f || tr.mover < 0)
        return;
    if (gp->xonotic) {
        /* In a Xonotic world a use counts as one very large direct hit, so the mover's damage
           limit still decides. */
        zvk_gp_damage_mover(course, ps, tr.mover, 100000.0f, 0);
        return;
    }
    const zvk_gp_mover *m = &gp->movers[tr.mover];
    if (m->shootable && ps->gameplay_section.mover_state[tr.mover].state == ZVK_MS_CLOSED)
        zvk_gp_mover_activate(gp, ps, tr.mover, 2, ps->gameplay_section.clock + 8);
}
