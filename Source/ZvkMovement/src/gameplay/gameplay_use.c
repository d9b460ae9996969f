/* Entity use and target chains: what using each kind of entity does, and
 * firing an entity's targets depth first within a depth of 32 and the use
 * budget of the context. */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_internal.h"

/* Turns one use of an entity into its effect on the player state and passes the use on along
   target lists. zvk_gp_use switches on the entity's kind; the kinds that chain call
   zvk_gp_fire_targets with depth + 1, which calls zvk_gp_use again for the targets in list order.
   A whole chain shares one context, so its uses draw on the same budget and a death part way ends
   the rest. Waits are stored as clock values in the section's timer slots. Random draws advance
   the player state's generator, so their number and order affect later results. */
float zvk_gp_signed_random(zvk_player_state *ps)
{
    uint32_t x = zvk_gp_rng_next(ps);
    float r = (float)(x >> 8) * (1.0f / 16777216.0f);
    return (r - 0.5f) * 2.0f;
}

/* Scales the top 24 bits of a draw, which a float holds exactly, to 0 up to but not including 1. A
   null state gives 0 without a draw. */
float zvk_gp_random(zvk_player_state *ps)
{
    if (!ps)
        return 0.0f;
    return (float)(zvk_gp_rng_next(ps) >> 8) * (1.0f / 16777216.0f);
}

/* The entity's own targets and the extra ones lie in one run of gp->targets from first_target.
   depth is passed on unchanged, so callers add the 1. */
void zvk_gp_fire_targets(zvk_gp_use_ctx *ctx, int32_t entity, int32_t depth)
{
    const zvk_gameplay *gp = ctx->gp;
    if (!gp || entity < 0 || entity >= gp->entity_count)
        return;
    const zvk_gp_entity *e = &gp->entities[entity];
    int32_t n = e->target_count + e->extra_target_count;
    for (int32_t i = 0; i < n; i++) {
        /* Tested before each target, because the one before may have killed the player or spent
           the budget. */
        if (zvk_gp_dead(ctx->ps) || ctx->budget < 1)
            return;
        zvk_gp_use(ctx, gp->targets[e->first_target + i], depth);
    }
}

/* The score sits in the flag word as a 14-bit signed number: raw 8191 reads as itself, 8192 as
   -8192 and 16383 as -1. */
static int32_t frag_score(const zvk_player_state *ps)
{
    int32_t raw = (int32_t)((ps->gameplay_section.flags & ZVK_GPF_SCORE_MASK) >> ZVK_GPF_SCORE_SHIFT);
    return raw >= 8192 ? raw - 16384 : raw;
}

/* Takes 64 bits so that a caller's sum of two 32-bit values cannot overflow before it is clamped
   here. */
static void set_frag_score(zvk_player_state *ps, int64_t score)
{
    if (score < -8192)
        score = -8192;
    if (score > 8191)
        score = 8191;
    /* The mask keeps just the low bits of a negative score, so -1 is stored as 16383 and its sign
       bits do not spill into other flags. */
    uint32_t bits = ((uint32_t)(int32_t)score & (ZVK_GPF_SCORE_MASK >> ZVK_GPF_SCORE_SHIFT)) << ZVK_GPF_SCORE_SHIFT;
    ps->gameplay_section.flags = (ps->gameplay_section.flags & ~ZVK_GPF_SCORE_MASK) | bits;
}

int32_t zvk_gp_frag_score(const zvk_player_state *ps)
{
    return ps && ps->gameplay_section.active ? frag_score(ps) : 0;
}

/* The slot holds the clock from which the trigger may fire again. Both branches write it before
   firing, so a chain that leads back here during the wait stops at the clock test. */
static void use_trigger_multiple(zvk_gp_use_ctx *ctx, int32_t index, const zvk_gp_entity *e, int32_t depth)
{
    zvk_gameplay_section *s = &ctx->ps->gameplay_section;
    if (e->timer_slot < 0)
        return;
    int32_t *slot = &s->timer[e->timer_slot];
    if (ctx->gp->xonotic) {
        if (s->clock < *slot)
            return;
        /* In Xonotic a missing or zero wait counts as 0.2 s, -2 as no wait, and other negative
           waits as once only. A wait of 1.5 moves the slot 1500 ms on. */
        double w = !e->has_wait || e->wait == 0.0f ? 0.2 : (double)e->wait;
        if (e->has_wait && e->wait == -2.0f)
            w = 0.0;
        if (e->has_wait && e->wait < 0.0f && e->wait != -2.0f)
            *slot = ZVK_GP_NEVER;
        else
            *slot = zvk_gp_clock_plus(s->clock, w * 1000.0);
        if (e->second_timer_slot < 0) {
            zvk_gp_fire_targets(ctx, index, depth + 1);
            return;
        }
        /* With a second slot the targets do not fire now; the slot records when they are due. One
           already pending is kept, so another use neither postpones nor doubles it. */
        int32_t *delayed = &s->timer[e->second_timer_slot];
        if (*delayed != ZVK_GP_NEVER)
            return;
        *delayed = zvk_gp_clock_plus(s->clock, (double)e->delay * 1000.0);
        return;
    }
    if ((e->spawnflags & ZVK_TEAMF_EITHER) || s->clock < *slot)
        return;
    /* Here a given wait of 0 or less, -2 included, means the trigger fires once. */
    if (e->has_wait && e->wait <= 0.0f) {
        *slot = ZVK_GP_NEVER;
        zvk_gp_fire_targets(ctx, index, depth + 1);
        return;
    }
    /* Wait 2 with random 1 gives from 1 to just under 3 seconds. Without random no number is
       drawn, which leaves the generator where it was. */
    float w = e->has_wait ? e->wait : 0.5f;
    if (e->random != 0.0f)
        w = w + e->random * zvk_gp_signed_random(ctx->ps);
    *slot = zvk_gp_clock_plus(s->clock, (double)(w * 1000.0f));
    zvk_gp_fire_targets(ctx, index, depth + 1);
}

static void use_target_init(zvk_gp_use_ctx *ctx, const zvk_gp_entity *e)
{
    zvk_player_state *ps = ctx->ps;
    zvk_gameplay_section *s = &ps->gameplay_section;
    zvk_weapon_state *w = &ps->weapon_section.state;
    int32_t f = e->spawnflags;
    if (!(f & ZVK_INITF_KEEP_ARMOUR))
        s->armour = 0;
    if (!(f & ZVK_INITF_KEEP_HEALTH))
        s->health = 100;
    if (!(f & ZVK_INITF_KEEP_WEAPONS)) {
        /* A loadout run keeps its ammo and only gives up weapon 4: with ammo[1] at 1 or more it
           changes to weapon 1, otherwise to weapon 2. Other runs lose ammo and weapon, though
           ammo[0] is emptied only on quake_bfg maps. */
        if (zvk_gp_loadout_run(ps)) {
            if (w->weapon == 4)
                w->weapon = w->ammo[1] >= 1 ? 1 : 2;
        } else {
            w->ammo[1] = w->ammo[2] = w->ammo[3] = 0;
            if (ctx->gp->quake_bfg)
                w->ammo[0] = 0;
            w->weapon = 0;
        }
        s->flags &= ~(uint32_t)ZVK_GPF_HAS_HOOK;
        zvk_ps_push_pending_event(ps);
    }
    if (!(f & ZVK_INITF_KEEP_POWERUPS))
        s->powerup_end[0] = s->powerup_end[1] = s->powerup_end[2] = 0;
    if (!(f & ZVK_INITF_KEEP_HOLDABLE))
        s->holdable = 0;
}

static void use_frags_filter(zvk_gp_use_ctx *ctx, int32_t index, const zvk_gp_entity *e, int32_t depth)
{
    zvk_player_state *ps = ctx->ps;
    int32_t f = e->frags, score = frag_score(ps);
    int passes = (e->spawnflags & ZVK_FRAGSF_MATCH) ? score == f : score >= f;
    if (!passes) {
        /* The event carries the frags still missing: 5 wanted and 3 scored sends 2. A MATCH filter
           that fails on too high a score stays silent, as nothing is missing. */
        if (!(e->spawnflags & ZVK_FRAGSF_SILENT) && !(score >= f))
            zvk_ps_push_event(ps, ZVK_EV_FRAGS_FILTER, f - score, index, NULL);
        return;
    }
    if (e->timer_slot >= 0)
        ps->gameplay_section.timer[e->timer_slot] = ps->gameplay_section.clock;
    zvk_gp_fire_targets(ctx, index, depth + 1);
    /* The score changes after the targets have fired, so entities in the chain still see the old
       one. REMOVER reads it again because the chain may have altered it: 5 less a frags value of 3
       leaves 2. RESET wins when both are set. */
    if (e->spawnflags & ZVK_FRAGSF_RESET)
        set_frag_score(ps, 0);
    else if (e->spawnflags & ZVK_FRAGSF_REMOVER)
        set_frag_score(ps, (int64_t)frag_score(ps) - f);
}

/* Xonotic aims a target_push at its first target. */
static void use_target_push(zvk_gp_use_ctx *ctx, const zvk_gp_entity *e)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_gameplay *gp = ctx->gp;
    if (gp->xonotic && e->target_count > 0) {
        const float *to = gp->entities[gp->targets[e->first_target]].origin;
        double g = e->pad_gravity > 0.0f ? (double)e->pad_gravity : 800.0;
        double h = (double)to[2] - (double)ps->origin[2];
        /* A target level with the player or below gives no rise to solve for, and t would be 0 or
           not a number. The negated test stops a NaN height too. */
        if (!(h > 0.0))
            return;
        /* Speed whose peak is at the target's height, with the sideways distance covered in the
           rise time t. Gravity 800 and a rise of 100 give vz 400 and t 0.5, so a target 200 units
           along x needs 400 on x. */
        double vz = sqrt(2.0 * g * h), t = vz / g;
        ps->velocity[0] = (float)zvk_gp_clamp(((double)to[0] - (double)ps->origin[0]) / t, -100000.0, 100000.0);
        ps->velocity[1] = (float)zvk_gp_clamp(((double)to[1] - (double)ps->origin[1]) / t, -100000.0, 100000.0);
        ps->velocity[2] = (float)zvk_gp_clamp(vz, -100000.0, 100000.0);
        ps->rail = -1;
        ps->walking = 0;
        return;
    }
    /* Without a Xonotic target the velocity comes ready made from the entity. A nonzero
       powerup_end[1] blocks this push, but not the aimed one above. */
    if (!e->push_ready || (ps->gameplay_section.active && ps->gameplay_section.powerup_end[1] != 0))
        return;
    memcpy(ps->velocity, e->push_velocity, sizeof ps->velocity);
    ps->rail = -1;
}

/* An entity refused for its index, depth, exclusion or a dead player costs no budget. A use at
   exactly ZVK_GP_MAX_DEPTH still runs, but what it fires does not. */
void zvk_gp_use(zvk_gp_use_ctx *ctx, int32_t index, int32_t depth)
{
    const zvk_gameplay *gp = ctx->gp;
    zvk_player_state *ps = ctx->ps;
    if (!gp || index < 0 || index >= gp->entity_count || depth > ZVK_GP_MAX_DEPTH)
        return;
    const zvk_gp_entity *e = &gp->entities[index];
    if (ctx->budget < 1 || zvk_gp_dead(ps) || zvk_gp_excluded(ps, e))
        return;
    ctx->budget--;
    zvk_gameplay_section *s = &ps->gameplay_section;

    switch (e->kind) {
    case ZVK_GPK_TRIGGER_MULTIPLE:
        use_trigger_multiple(ctx, index, e, depth);
        break;
    case ZVK_GPK_TRIGGER_HURT:
        /* Flips the slot between ZVK_GP_NEVER and the present clock; an earlier slot value is not
           restored. */
        if ((e->spawnflags & ZVK_HURTF_TOGGLE) && e->timer_slot >= 0)
            s->timer[e->timer_slot] = s->timer[e->timer_slot] == ZVK_GP_NEVER ? s->clock : ZVK_GP_NEVER;
        break;
    case ZVK_GPK_TARGET_TELEPORTER: {
        /* In Xonotic the targets of the destination fire after the jump, not the teleporter's own.
           A Xonotic teleporter with a source and no targets serves as its own destination. */
        int32_t dest = zvk_gp_pick_target(ps, gp, index);
        if (dest >= 0) {
            zvk_gp_teleport(ps, gp, e, dest);
            if (gp->xonotic)
                zvk_gp_fire_targets(ctx, dest, depth + 1);
        } else if (gp->xonotic && e->source >= 0 && e->target_count + e->extra_target_count == 0) {
            zvk_gp_teleport(ps, gp, e, index);
        }
        break;
    }
    case ZVK_GPK_TARGET_PUSH:
        use_target_push(ctx, e);
        break;
    case ZVK_GPK_TARGET_KILL:
        zvk_ps_die(ps, ZVK_CAUSE_KILL);
        break;
    case ZVK_GPK_TARGET_GIVE:
        /* Walks only the entity's own targets, not the extra ones, and picks the items up directly
           instead of using them. */
        for (int32_t i = 0; i < e->target_count; i++) {
            const zvk_gp_entity *t = &gp->entities[gp->targets[e->first_target + i]];
            if (t->kind != ZVK_GPK_ITEM || t->item < 0)
                continue;
            if (zvk_gp_item_skipped_by_loadout(ps, &gp->items[t->item]))
                continue;
            zvk_gp_pickup_item(ctx, t->item, depth);
            /* Written after the pickup, so that ZVK_GP_NEVER stands whatever the pickup left in
               the slot. */
            s->item_ready[t->item] = ZVK_GP_NEVER;
        }
        break;
    case ZVK_GPK_TARGET_REMOVE_POWERUPS:
        s->powerup_end[0] = s->powerup_end[1] = s->powerup_end[2] = 0;
        break;
    case ZVK_GPK_TARGET_INIT:
        /* The reset comes first; otherwise it would wipe what the targets give. */
        use_target_init(ctx, e);
        zvk_gp_fire_targets(ctx, index, depth + 1);
        break;
    case ZVK_GPK_TARGET_PRINT:
        if (!(e->spawnflags & ZVK_TEAMF_EITHER))
            zvk_ps_push_event(ps, ZVK_EV_MESSAGE, e->message, index, NULL);
        break;
    case ZVK_GPK_TARGET_RELAY:
        if (e->spawnflags & ZVK_TEAMF_EITHER)
            break;
        if (!(e->spawnflags & ZVK_RELAYF_RANDOM)) {
            zvk_gp_fire_targets(ctx, index, depth + 1);
        } else {
            int32_t pick = zvk_gp_pick_target(ps, gp, index);
            if (pick >= 0 && depth + 1 <= ZVK_GP_MAX_DEPTH)
                zvk_gp_use(ctx, pick, depth + 1);
        }
        break;
    case ZVK_GPK_TARGET_DELAY: {
        /* delay goes before wait, and with neither, or with 0, it is 1 second. Only the due time
           is stored here, so using the entity again starts the countdown anew. */
        float d = e->has_delay ? e->delay : e->has_wait ? e->wait : 1.0f;
        if (d == 0.0f)
            d = 1.0f;
        if (e->random != 0.0f)
            d = d + e->random * zvk_gp_signed_random(ps);
        if (e->timer_slot >= 0)
            s->timer[e->timer_slot] = zvk_gp_clock_plus(s->clock, (double)(d * 1000.0f));
        break;
    }
    case ZVK_GPK_ITEM:
        if (e->item < 0)
            break;
        if (gp->xonotic && gp->items[e->item].item_class == ZVK_ITEM_POWERUP && gp->items[e->item].tag == 1) {
            zvk_gp_pickup_item(ctx, e->item, depth);
            break;
        }
        /* A ready time equal to the clock makes the item present at once, even if its respawn was
           still running. */
        if (!gp->items[e->item].stuck && !gp->items[e->item].xdf_weapon_bits)
            s->item_ready[e->item] = s->clock;
        break;
    case ZVK_GPK_MOVER:
        /* Only doors and buttons answer a use, and their targets fire only when the activation
           reports success. */
        if (e->mover >= 0 &&
            (gp->movers[e->mover].kind == ZVK_MOVER_DOOR || gp->movers[e->mover].kind == ZVK_MOVER_BUTTON) &&
            zvk_gp_mover_activate(gp, ps, e->mover, 0, ctx->activation))
            zvk_gp_fire_targets(ctx, index, depth + 1);
        break;
    case ZVK_GPK_TARGET_VELOCITY:
        zvk_gp_target_speed(ps, e);
        break;
    case ZVK_GPK_TRIGGER_CTS:
        zvk_gp_fire_targets(ctx, index, depth + 1);
        break;
    case ZVK_GPK_TARGET_ITEMS_XDF:
        zvk_gp_xdf_target_items(ctx, e);
        break;
    case ZVK_GPK_TARGET_SCORE:
        /* A given count is cut toward zero, so 2.9 adds 2; without one the score goes up by 1. */
        set_frag_score(ps, (int64_t)frag_score(ps) + (e->has_count ? (int64_t)truncf(e->count) : 1));
        break;
    case ZVK_GPK_TARGET_FRAGS_FILTER:
        use_frags_filter(ctx, index, e, depth);
        break;
    default:
        break;
    }
}

/* Changes the velocity on the axes picked by the spawnflags. Without EXACT the selected parts keep
   their proportions and are scaled to a length; with EXACT the selected axes all get the same
   size. */
void zvk_gp_target_speed(zvk_player_state *ps, const zvk_gp_entity *entity)
{
    if (!ps || !entity)
        return;
    int32_t f = entity->spawnflags;
    int exact = (f & ZVK_SPEEDF_EXACT) != 0;
    int selected[3];
    float comp[3];
    int count = 0;
    for (int a = 0; a < 3; a++) {
        int plus = (f >> (ZVK_SPEEDF_AXIS_SHIFT + 2 * a)) & 1, minus = (f >> (ZVK_SPEEDF_AXIS_SHIFT + 1 + 2 * a)) & 1;
        float v = ps->velocity[a];
        /* EXACT needs one clear sign, so plus and minus together deselect the axis. Otherwise both
           flags keep the velocity's own sign and a single flag forces it: -30 with plus counts as
           30. */
        selected[a] = exact ? plus != minus : plus || minus;
        comp[a] = plus && minus ? v : plus ? fabsf(v) : -fabsf(v);
        count += selected[a];
    }
    if (count == 0)
        return;
    float g2 = 0.0f;
    for (int a = 0; a < 3; a++)
        if (selected[a])
            g2 += comp[a] * comp[a];
    float g = sqrtf(g2);
    /* The scaling below divides by g, and without speed there is no direction to keep. */
    if (!exact && g == 0.0f)
        return;
    float s = entity->has_speed ? entity->speed : 100.0f;
    if (!(f & ZVK_SPEEDF_ADD) && s < 0.0f)
        s = 0.0f;
    /* The speed becomes a share of the present one: g 400 with speed 50 gives 200. */
    if (f & ZVK_SPEEDF_PERCENTAGE)
        s = g / 100.0f * s;
    if (!exact) {
        for (int a = 0; a < 3; a++) {
            if (!selected[a])
                continue;
            /* Velocity 300, 400 with both signs on x and y has g 500; speed 100 gives parts 60 and
               80. They replace the velocity, or with ADD make it 360, 480. */
            float add = comp[a] / g * s;
            ps->velocity[a] = (f & ZVK_SPEEDF_ADD) ? ps->velocity[a] + add : add;
        }
        return;
    }
    /* Dividing by the root of the axis count keeps the total length: speed 100 on two axes gives
       about 70.7 on each. The absolute value leaves the sign to the flags alone. */
    float r = fabsf(((f & ZVK_SPEEDF_ADD) ? g : 0.0f) + s) / sqrtf((float)count);
    for (int a = 0; a < 3; a++) {
        if (!selected[a])
            continue;
        int plus = (f >> (ZVK_SPEEDF_AXIS_SHIFT + 2 * a)) & 1;
        ps->velocity[a] = plus ? r : -r;
    }
}
