/* The gameplay step around each command: preparation before the movement;
 * after it the gameplay clock, movers, due timers, the hook's flight and
 * the world effects (powerup expiry, drowning, lava and slime, decay), and
 * the rebasing of a clock that grew large. */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_internal.h"

/* Drives the gameplay section of the player state once per command, on a clock in milliseconds
   that the section carries itself. zvk_gp_prepare_command clears what belongs to one command and
   must run before the movement; zvk_gp_step then advances the clock and runs movers, timers, hook
   and world effects in that order. Times are stored as absolute clock values, so when the clock
   reaches the first limit below, rebase shifts them together by the second and counts the shift in
   epoch. That keeps them inside 32 bits. */
#define REBASE_AT 1000000000
#define REBASE_BY 500000000

void zvk_gp_prepare_command(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules)
{
    if (!ps)
        return;
    /* The event list holds only this command's events, gameplay or not. */
    ps->event_count = 0;
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* The step and the mover code do nothing for an inactive section, so the first command on a
       map sets it up here. */
    if (!s->active)
        zvk_gp_reset_map(course, ps, rules, 0, 1);
    /* Turning platforms add to this during the step, so it starts each command at zero. */
    s->view_turn = 0.0f;
    /* Clearing these timers at every command means a frags filter's timer never outlasts the
       command that set it. */
    if (gp->quake_defrag) {
        for (int32_t i = 0; i < gp->entity_count; i++) {
            const zvk_gp_entity *e = &gp->entities[i];
            if (e->kind == ZVK_GPK_TARGET_FRAGS_FILTER && e->timer_slot >= 0)
                s->timer[e->timer_slot] = ZVK_GP_NEVER;
        }
    }
}

int32_t zvk_gp_refire_time(const zvk_course *course, const zvk_player_state *ps, const zvk_rules *rules, int32_t ms)
{
    /* Haste comes from the loadout or from powerup 0, and having both speeds firing up just once.
       A time of 400 ms becomes 307, since the fraction of 307.69 is cut off. Null rules count as
       no loadout. */
    int haste = (rules && (rules->loadout & ZVK_LOADOUT_HS)) ||
                (zvk_gp_is_active(course, ps) && zvk_gp_powerup_active(ps, 0));
    return haste ? (int32_t)trunc((double)ms / 1.3) : ms;
}

/* ------------------------------------------------------------ world effects */

static void drowning(zvk_player_state *ps, int32_t t)
{
    zvk_gameplay_section *s = &ps->gameplay_section;
    int32_t level = s->water & ZVK_GPW_LEVEL_MASK;
    /* Below level 3 the air supply is refilled to 12 seconds and the damage falls back to its
       start. */
    if (level < 3) {
        s->drown_damage = 2;
        s->air_time = t + 12000;
        return;
    }
    /* While powerup 2 runs the air is held 10 seconds ahead, so that much is left when it ends
       under water. */
    if (s->active && s->powerup_end[2] != 0) {
        s->air_time = t + 10000;
        return;
    }
    if (!(s->air_time < t))
        return;
    /* Adding to the old time instead of the present one keeps the hits a second apart, whatever
       the command lengths are. */
    s->air_time += 1000;
    s->pain_time = t + 200;
    /* The damage grows by 2 before it is used, so from the start value of 2 the hits are 4, 6, 8
       and so on up to 14, and then stay at 15. */
    int32_t d = s->drown_damage + 2;
    s->drown_damage = d < 15 ? d : 15;
    int32_t damage = d <= 0 ? 1 : d < 15 ? d : 15;
    /* Health is lowered directly here, so the hit flag, the event and the death check have to
       follow by hand. */
    s->health -= damage;
    s->flags |= ZVK_GPF_HIT;
    zvk_ps_push_event(ps, ZVK_EV_DAMAGE, damage, ZVK_CAUSE_DROWN, NULL);
    if (s->health < 1)
        zvk_ps_die(ps, ZVK_CAUSE_DROWN);
}

static void hot_liquids(const zvk_course *course, zvk_player_state *ps, int32_t t)
{
    const zvk_gameplay *gp = course->gameplay;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* The Xonotic branch samples the water afresh and uses the block's own damage rates; the other
       reads the level and liquid packed into s->water. */
    if (gp->xonotic) {
        int32_t contents = 0;
        int32_t level = zvk_gp_water_level(course, ps, &contents);
        if (level <= 0 || !(contents & (ZVK_CONTENTS_LAVA | ZVK_CONTENTS_SLIME)) || t < s->pain_time)
            return;
        int lava = (contents & ZVK_CONTENTS_LAVA) != 0;
        float rate = lava ? gp->lava_damage : gp->slime_damage;
        /* Level times rate times 0.2, rounded to the nearest whole number: level 3 at a rate of 10
           gives 6. The next hit comes 208 ms later at the earliest. */
        int32_t damage = (int32_t)floorf((float)level * rate * 0.2f + 0.5f);
        s->pain_time = t + 208;
        if (damage > 0)
            zvk_ps_damage(ps, damage, lava ? ZVK_CAUSE_LAVA : ZVK_CAUSE_SLIME, 0, 0);
        return;
    }
    int32_t level = s->water & ZVK_GPW_LEVEL_MASK;
    int32_t liquid = (s->water >> ZVK_GPW_LIQUID_SHIFT) & ZVK_GPW_LIQUID_MASK;
    if (level == 0 || !(liquid & (ZVK_CONTENTS_LAVA | ZVK_CONTENTS_SLIME)))
        return;
    if (s->active && s->powerup_end[2] != 0) {
        zvk_ps_push_event(ps, ZVK_EV_SUIT_ABSORB, 0, 0, NULL);
        return;
    }
    /* This branch does not move pain_time itself. world_effects pushes it 700 ms ahead once the
       hit flag is set. */
    if (t < s->pain_time)
        return;
    /* At level 2 lava deals 60 and slime 20, and a liquid carrying both bits deals both. */
    if (liquid & ZVK_CONTENTS_LAVA)
        zvk_ps_damage(ps, 30 * level, ZVK_CAUSE_LAVA, 0, 0);
    if (liquid & ZVK_CONTENTS_SLIME)
        zvk_ps_damage(ps, 10 * level, ZVK_CAUSE_SLIME, 0, 0);
}

static void world_effects(const zvk_course *course, zvk_player_state *ps, int32_t t)
{
    const zvk_gameplay *gp = course->gameplay;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* Powerups expire before the liquids are looked at, so one that has just run out no longer
       protects. At exactly its end time a powerup still holds. This part runs for a dead racer
       too. */
    for (int32_t i = 0; i < 3; i++) {
        if (s->powerup_end[i] != 0 && s->powerup_end[i] < t) {
            s->powerup_end[i] = 0;
            zvk_ps_push_event(ps, ZVK_EV_POWERUP_END, i, 0, NULL);
        }
    }
    if (zvk_gp_dead(ps))
        return;
    drowning(ps, t);
    hot_liquids(course, ps, t);
    /* Drowning has already put pain_time 200 ms ahead when it hit, and the comparison leaves that
       shorter gap in place. */
    if (!gp->xonotic && (s->flags & ZVK_GPF_HIT) && s->pain_time < t)
        s->pain_time = t + 700;
    s->flags &= ~(uint32_t)ZVK_GPF_HIT;
    /* One point a second comes off health and armour above 100. A command lasts 200 ms at most, so
       a single tick per step keeps up. */
    if (s->decay_time != ZVK_GP_NEVER && t >= s->decay_time) {
        if (s->health > 100)
            s->health--;
        if (s->armour > 100)
            s->armour--;
        s->decay_time += 1000;
    }
}

/* ------------------------------------------------------------ clock rebase */

static int32_t rebased(int32_t v)
{
    /* Values at the very top of the range are markers, not times, and must come through unchanged. */
    if (v > 0x7ffffffd)
        return v;
    /* Past times collapse to one value, so repeated rebasing cannot push them below the 32-bit
       range. A time of 1000000100 becomes 500000100, and -7 becomes -500000000. */
    if (v < 0)
        return -REBASE_BY;
    return v - REBASE_BY;
}

/* Every absolute time in the section has to move along with the clock. A new time field needs a
   line here, or it will lie 500 seconds ahead after the first rebase. */
static void rebase(const zvk_gameplay *gp, zvk_gameplay_section *s)
{
    s->clock -= REBASE_BY;
    s->epoch += 1;
    s->pain_time = rebased(s->pain_time);
    s->air_time = rebased(s->air_time);
    s->decay_time = rebased(s->decay_time);
    s->hook_time = rebased(s->hook_time);
    for (int i = 0; i < 3; i++) {
        if (s->powerup_end[i] == 0)
            continue;
        /* Zero means the powerup is off, so an end time that would land on 0 becomes -1 instead.
           It then still expires with its event. */
        s->powerup_end[i] = s->powerup_end[i] == REBASE_BY ? -1 : rebased(s->powerup_end[i]);
    }
    for (int32_t i = 0; i < gp->item_count; i++)
        s->item_ready[i] = rebased(s->item_ready[i]);
    for (int32_t i = 0; i < gp->timer_slot_count; i++)
        s->timer[i] = rebased(s->timer[i]);
    for (int32_t i = 0; i < gp->mover_count; i++) {
        int32_t kind = gp->movers[i].kind;
        /* Bobbing and rotating platforms are left out because their place is computed from epoch
           and clock together. */
        if (kind != ZVK_MOVER_DOOR && kind != ZVK_MOVER_BUTTON && kind != ZVK_MOVER_TRAIN)
            continue;
        zvk_gp_mover_state *st = &s->mover_state[i];
        st->start_ms = rebased(st->start_ms);
        st->return_ms = rebased(st->return_ms);
        /* For a door or button this field is the time it came to rest open; for a train it is the
           entity index of a path corner, which must not be shifted. */
        if (kind != ZVK_MOVER_TRAIN)
            st->corner = rebased(st->corner);
    }
}

/* ------------------------------------------------------------ the step */

void zvk_gp_step(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    (void)rules;
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !cmd || !ps->gameplay_section.active)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    int32_t old = s->clock;
    /* Limits one command to 0 to 200 ms, so the clock never runs backwards. */
    int32_t d = cmd->msec < 0 ? 0 : cmd->msec > 200 ? 200 : cmd->msec;
    int32_t now = old + d;
    s->clock = now;

    zvk_gp_use_ctx ctx = zvk_gp_use_context(course, ps, now);
    /* Movers go before the timers and the hook, so those find every mover in its place for the new
       clock. */
    for (int32_t i = 0; i < gp->mover_count; i++)
        zvk_gp_mover_think(&ctx, i, old, now);

    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *e = &gp->entities[i];
        int32_t slot = -1;
        if (e->kind == ZVK_GPK_TARGET_DELAY)
            slot = e->timer_slot;
        else if (e->kind == ZVK_GPK_TRIGGER_MULTIPLE)
            slot = e->second_timer_slot;
        if (slot < 0 || s->timer[slot] == ZVK_GP_NEVER || now < s->timer[slot])
            continue;
        /* The timer is cleared before the targets fire, so a chain that sets it again is not
           undone. */
        s->timer[slot] = ZVK_GP_NEVER;
        zvk_gp_fire_targets(&ctx, i, 1);
    }

    if (s->hook_state == 1)
        zvk_hook_step(course, ps, now);
    world_effects(course, ps, now);
    /* Rebasing comes last because the old and new clock values held in locals above would no
       longer match the shifted times. */
    if (s->clock >= REBASE_AT)
        rebase(gp, s);
}

/* ------------------------------------------------------------ the hook */

void zvk_gp_hook_launch(const zvk_course *course, zvk_player_state *ps, const float direction[3])
{
    (void)course;
    if (!ps || !direction)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* The trigger has to be released between launches. The flag is used up even when the launch is
       refused, and a refusal is reported by an event value of 0 instead of 1. */
    int released = (s->flags & ZVK_GPF_HOOK_RELEASED) != 0;
    s->flags &= ~(uint32_t)ZVK_GPF_HOOK_RELEASED;
    if (s->hook_state != 0 || !released) {
        zvk_ps_push_event(ps, ZVK_EV_HOOK_LAUNCH, 0, 0, NULL);
        return;
    }
    const float *o = ps->origin;
    /* Position and result are both cut to whole units: from x 100.7 straight along x the hook
       starts at 114. The vertical line adds the view height as well. */
    s->hook_origin[0] = truncf(truncf(o[0]) + 14.0f * direction[0]);
    s->hook_origin[1] = truncf(truncf(o[1]) + 14.0f * direction[1]);
    s->hook_origin[2] = truncf(truncf(o[2]) + ps->view_height + 14.0f * direction[2]);
    for (int a = 0; a < 3; a++) {
        /* The hook flies at 800 units a second, with each component cut to a whole number, so 0.6
           gives 480. */
        s->hook_velocity[a] = truncf(800.0f * direction[a]);
        s->hook_point[a] = s->hook_origin[a];
    }
    /* zvk_hook_step works out the place from this time and the launch point, not from the last
       place, so errors do not build up over the flight. */
    s->hook_time = s->clock;
    s->hook_state = 1;
    zvk_ps_push_event(ps, ZVK_EV_HOOK_LAUNCH, 1, 0, s->hook_origin);
}

