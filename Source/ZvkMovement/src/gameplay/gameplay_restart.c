/* The map reset, which gives a player state a fresh gameplay section for a
 * world, and the restart of a timed run, which starts the course over at
 * clock 0 while the racer keeps what it took and carries. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gameplay/gameplay_internal.h"

/* A reset builds the whole gameplay section from the course block and, when asked to spawn, fires
   the targets of the nearest start. A restart runs that same reset on a temporary copy, then takes
   over only the course's side: timers, movers, item times and the random state. What the racer
   holds stays in the real state, with its stored times shifted so that they keep the same distance
   from a clock that now reads 0. */
#define FLOOR_TIME (-500000000)

void zvk_gp_reset_map(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t start_ms,
                      int spawn)
{
    if (!ps)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* Clearing comes before the block is looked up, so on a course without one the section stays
       zeroed and inactive. */
    memset(s, 0, sizeof *s);
    ps->event_count = 0;
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp)
        return;

    int32_t t = start_ms < 0 ? 0 : start_ms > 999999999 ? 999999999 : start_ms;
    int loadout_run = rules && (rules->loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) != 0;
    s->active = 1;
    s->clock = t;
    s->rng = 0x2545f491u;
    s->health = gp->xonotic && !loadout_run ? 100 : 125;
    s->air_time = t + 12000;
    s->decay_time = t + 1000;
    s->pain_time = t;
    s->drown_damage = 2;
    s->ground_mover = -1;
    s->flags = ZVK_GPF_HOOK_RELEASED;
    /* The family flag must be set before a start is chosen below, because the exclusion test reads
       it. */
    if (rules && (rules->style == ZVK_STYLE_CPM || rules->style == ZVK_STYLE_FLUX || rules->style == ZVK_STYLE_SLICK))
        s->flags |= ZVK_GPF_CPM_FAMILY;
    if (loadout_run)
        s->flags |= ZVK_GPF_LOADOUT_RUN;
    if (gp->xonotic && gp->ruleset_xdf && !loadout_run) {
        zvk_weapon_state *w = &ps->weapon_section.state;
        w->armed = 1;
        s->flags |= ZVK_GPF_XDF_SHOTGUN;
        w->weapon = 5;
        for (int k = 0; k < 4; k++)
            w->ammo[k] = 999;
    }
    s->mover_count = gp->mover_count;
    s->item_count = gp->item_count;
    s->timer_count = gp->timer_slot_count;
    /* Targeted and stuck items never become ready by time; the others are ready from the starting
       clock. */
    for (int32_t i = 0; i < gp->item_count; i++)
        s->item_ready[i] = gp->items[i].targeted || gp->items[i].stuck ? ZVK_GP_NEVER : t;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *e = &gp->entities[i];
        if (e->timer_slot >= 0) {
            /* These kinds hold a timer that waits for something to set it, so it starts at never
               instead of at the current clock. */
            int idle = e->kind == ZVK_GPK_TRIGGER_PUSH_VELOCITY || e->kind == ZVK_GPK_TARGET_DELAY ||
                       e->kind == ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF || e->kind == ZVK_GPK_TARGET_FRAGS_FILTER;
            s->timer[e->timer_slot] = idle ? ZVK_GP_NEVER : t;
        }
        if (e->second_timer_slot >= 0)
            s->timer[e->second_timer_slot] = ZVK_GP_NEVER;
    }
    for (int32_t i = 0; i < gp->mover_count; i++) {
        zvk_gp_mover_state *st = &s->mover_state[i];
        memset(st, 0, sizeof *st);
        st->corner = -1;
        /* A train gets its first due time 100 ms after the start. */
        if (gp->movers[i].kind == ZVK_MOVER_TRAIN)
            st->return_ms = t + 100;
    }
    if (!spawn)
        return;

    int32_t chosen = -1;
    float best = 0.0f;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *e = &gp->entities[i];
        if (e->kind != ZVK_GPK_PLAYER_START || zvk_gp_excluded(ps, e))
            continue;
        float d2 = 0.0f;
        for (int a = 0; a < 3; a++) {
            float d = e->origin[a] - ps->origin[a];
            d2 += d * d;
        }
        /* Squared distances are enough to compare. The strict test keeps the earlier entity when
           two starts are equally near. */
        if (chosen < 0 || d2 < best) {
            chosen = i;
            best = d2;
        }
    }
    if (chosen >= 0) {
        zvk_gp_use_ctx ctx = zvk_gp_use_context(course, ps, s->clock + 8);
        /* Timers, items and movers are all set up by now, so what the start's targets change is
           not overwritten. */
        zvk_gp_fire_targets(&ctx, chosen, 0);
    }
    s->flags |= ZVK_GPF_SPAWNED;
}

void zvk_gp_reset(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t start_ms)
{
    zvk_gp_reset_map(course, ps, rules, start_ms, 0);
}

/* A stored time moved back by the restart's clock: the never and whole-run
 * values stay, nothing goes below the floor. */
static int32_t moved_back(int32_t v, int32_t by)
{
    /* Shifting one of these marker values would turn it into an ordinary time that could run out. */
    if (v > 0x7ffffffd)
        return v;
    int64_t r = (int64_t)v - by;
    return r < FLOOR_TIME ? FLOOR_TIME : (int32_t)r;
}

void zvk_gp_restart(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* A section that was never set up has nothing to keep, so it gets a full reset with spawn. */
    if (!s->active) {
        zvk_gp_reset_map(course, ps, rules, 0, 1);
        return;
    }
    zvk_player_state *copy = malloc(sizeof *copy);
    if (!copy) {
        fputs("zvk: out of memory restarting a run's map\n", stderr);
        abort();
    }
    *copy = *ps;
    /* The reset wipes its section and empties the event list, so it works on the copy; the racer's
       own health, items and events are untouched. */
    zvk_gp_reset_map(course, copy, rules, 0, 1);
    const zvk_gameplay_section *c = &copy->gameplay_section;
    /* The old clock is saved before it is zeroed, since each shift below needs it. */
    int32_t a = s->clock;

    s->clock = 0;
    s->epoch = 0;
    s->flags &= ~ZVK_GPF_SCORE_MASK;
    s->rng = c->rng;
    for (int32_t i = 0; i < ZVK_GP_MAX_ITEMS; i++) {
        int32_t v = c->item_ready[i];
        /* A time above 0 in the fresh state, whether never or set by the start's targets, wins
           over the old one. */
        if (i < gp->item_count && v <= 0) {
            int32_t d = s->item_ready[i];
            if (d == ZVK_GP_NEVER || d == ZVK_GP_WHOLE_RUN)
                v = d;
            else if (d > a)
                v = moved_back(d, a);
        }
        s->item_ready[i] = v;
    }
    memcpy(s->timer, c->timer, sizeof s->timer);
    memcpy(s->mover_state, c->mover_state, sizeof s->mover_state);
    s->mover_count = c->mover_count;
    s->item_count = c->item_count;
    s->timer_count = c->timer_count;
    s->pain_time = moved_back(s->pain_time, a);
    s->air_time = moved_back(s->air_time, a);
    s->decay_time = moved_back(s->decay_time, a);
    s->hook_time = moved_back(s->hook_time, a);
    for (int i = 0; i < 3; i++) {
        if (s->powerup_end[i] == 0)
            continue;
        int32_t v = moved_back(s->powerup_end[i], a);
        /* A powerup ending exactly at the old clock would shift to 0 and read as not held, so it
           becomes -1. */
        s->powerup_end[i] = v == 0 ? -1 : v;
    }
    free(copy);
}
