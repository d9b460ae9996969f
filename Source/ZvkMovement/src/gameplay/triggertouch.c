/* Trigger touching after each command: items and their respawn, the launch
 * pads, teleporters, hurt volumes, trigger_multiple, door volumes and
 * buttons walked into, the mover under the racer; the teleport itself, the
 * liquid, landing and footstep events, the ladder test and the item query. */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_internal.h"

/* Tests the racer against the map's entities at the place a command left it and turns contact into
   velocity, damage, pickups, fired targets and events. zvk_gp_touch_triggers first settles which
   velocity pads are still being stood on, then hands the entities in index order to touch_entity,
   and last looks for the mover underfoot and for pressed buttons. Handlers change the player state
   in place, so entities later in the list are tested at the origin an earlier teleporter has set.
   Timers in the gameplay section carry pad contact and hurt intervals over to the next command. */
static int touches(const zvk_world *world, const zvk_gp_entity *e, const float origin[3], const float mins[3],
                   const float maxs[3])
{
    return e->trigger_volume >= 0 && zvk_world_model_touches(world, e->trigger_volume, origin, mins, maxs);
}

/* Both comparisons are strict, so boxes whose faces just meet still overlap: with origin 0, maxs
   15 and lo 15, the sum 15 is not below 15. */
static int box_overlaps(const float origin[3], const float mins[3], const float maxs[3], const float lo[3],
                        const float hi[3])
{
    for (int a = 0; a < 3; a++)
        if (origin[a] + mins[a] > hi[a] || origin[a] + maxs[a] < lo[a])
            return 0;
    return 1;
}

/* Finishes a launch after the caller has written the velocity. The event goes out on entering
   alone, while rail and marker are set again on each command that launches. */
static void launched(zvk_player_state *ps, int32_t entity, int entering)
{
    if (entering)
        zvk_ps_push_event(ps, ZVK_EV_LAUNCH_PAD, entity, 0, NULL);
    ps->rail = -1;
    ps->launch_marker = 1;
}

static int flight_runs(const zvk_player_state *ps)
{
    return ps->gameplay_section.active && ps->gameplay_section.powerup_end[1] != 0;
}

/* The Xonotic push rule: a launch that reaches the first target, or the
 * pad's own velocity without targets. */
static int xdf_push(const zvk_gameplay *gp, const zvk_gp_entity *e, const zvk_player_state *ps, float gravity,
                    float out[3], float *vz_alone)
{
    if (e->target_count == 0) {
        memcpy(out, e->push_velocity, 3 * sizeof(float));
        return 1;
    }
    float start[3];
    for (int a = 0; a < 3; a++)
        start[a] = (e->spawnflags & ZVK_PUSHF_FROM_CENTRE) ? (e->mins[a] + e->maxs[a]) * 0.5f : ps->origin[a];
    const float *aim = gp->entities[gp->targets[e->first_target]].origin;
    float g = e->pad_gravity * gravity;
    if (!(g > 0.0f))
        return 0;
    /* The apex lies fabsf(h) above the higher of start and target, and vz is the speed that just
       climbs that far. With g 800, dz 100 and h 28 the climb is 128, so vz is sqrt(2 * 800 * 128),
       about 452.5. */
    float h = e->pad_height, dz = aim[2] - start[2];
    float vz = sqrtf(2.0f * g * ((dz > 0.0f ? dz : 0.0f) + fabsf(h)));
    if (h < 0.0f && dz < 0.0f)
        vz = -vz;
    if (vz_alone)
        *vz_alone = vz;
    float q = vz * vz - 2.0f * g * dz;
    if (q < 0.0f)
        q = 0.0f;
    /* The path passes the target's height twice. The positive root takes the later pass, on the
       way down; a negative height with a target above takes the earlier one, on the way up. With
       the numbers above r is about 211.7 and t is (211.7 + 452.5) / 800, about 0.83 s. */
    float r = h < 0.0f && dz > 0.0f ? -sqrtf(q) : sqrtf(q);
    float t = (r + vz) / g;
    if (!(t > 0.0f))
        return 0;
    float v[3] = {(aim[0] - start[0]) / t, (aim[1] - start[1]) / t, vz};
    /* out is written after all three parts have passed, so a refused launch leaves the caller's
       array as it was. */
    for (int a = 0; a < 3; a++)
        if (!isfinite(v[a]) || fabsf(v[a]) > 100000.0f)
            return 0;
    memcpy(out, v, sizeof v);
    return 1;
}

static int against(float a, float b)
{
    return a * b < 0.0f;
}

/* The Xonotic velocity pad. */
static int xdf_velocity_pad(const zvk_gameplay *gp, const zvk_gp_entity *e, zvk_player_state *ps, float gravity,
                            int contact)
{
    int32_t f = e->spawnflags;
    const float *v = ps->velocity;
    float p[3] = {0, 0, 0};
    if (!((f & ZVK_PUSHF_PLAYER_DIR_XY) && (f & ZVK_PUSHF_PLAYER_DIR_Z))) {
        float vz = 0.0f;
        if (!xdf_push(gp, e, ps, gravity, p, &vz)) {
            /* Where the arc cannot be solved, a pad that needs just its vertical part can still
               work, because the level part comes from the racer's own direction. Other pads give
               up here with the velocity untouched. */
            if (!(gp->xonotic && (f & ZVK_PUSHF_PLAYER_DIR_XY) && !(f & ZVK_PUSHF_PLAYER_DIR_Z) && e->target_count > 0))
                return 0;
            float start_z = (f & ZVK_PUSHF_FROM_CENTRE) ? (e->mins[2] + e->maxs[2]) * 0.5f : ps->origin[2];
            float dz = gp->entities[gp->targets[e->first_target]].origin[2] - start_z;
            float g = e->pad_gravity * gravity, h = e->pad_height;
            float pz = sqrtf(2.0f * g * ((dz > 0.0f ? dz : 0.0f) + fabsf(h)));
            if (h < 0.0f && dz < 0.0f)
                pz = -pz;
            if (!isfinite(pz) || fabsf(pz) > 100000.0f)
                return 0;
            p[2] = pz;
        }
    }
    float h, g;
    float hs = sqrtf(v[0] * v[0] + v[1] * v[1]);
    int plane_push = 1;
    if (f & ZVK_PUSHF_PLAYER_DIR_XY) {
        if (hs == 0.0f) {
            h = g = 0.0f;
            plane_push = 0;
        } else {
            h = e->speed * v[0] / hs;
            g = e->speed * v[1] / hs;
        }
    } else {
        h = p[0], g = p[1];
        if ((f & ZVK_PUSHF_BIDIRECTIONAL_XY) && h * v[0] + g * v[1] < 0.0f)
            h = -h, g = -g;
    }
    if (f & ZVK_PUSHF_ADD_XY) {
        /* An adding pad gives its push once per stay. Without the contact test the push would pile
           up on each command for as long as the racer stood in the volume. */
        if (contact || !plane_push) {
            h = v[0], g = v[1];
        } else {
            h = v[0] + h, g = v[1] + g;
            /* The clamp stops the racer where a push would send it backwards. With v (100, 0) and
               a push of (-150, 0) the sum is (-50, 0), its dot product with v is -5000 and both
               parts become 0. */
            if ((f & ZVK_PUSHF_CLAMP_NEGATIVE_ADDS) && h * v[0] + g * v[1] < 0.0f)
                h = g = 0.0f;
        }
    }
    float l;
    if (!(f & ZVK_PUSHF_PLAYER_DIR_Z)) {
        l = p[2];
        if ((f & ZVK_PUSHF_BIDIRECTIONAL_Z) && against(l, v[2]))
            l = -l;
    } else {
        l = v[2] > 0.0f ? fabsf(e->count) : v[2] < 0.0f ? -fabsf(e->count) : 0.0f;
    }
    if (f & ZVK_PUSHF_ADD_Z) {
        if (contact) {
            l = v[2];
        } else {
            l = v[2] + l;
            if ((f & ZVK_PUSHF_CLAMP_NEGATIVE_ADDS) && against(l, v[2]))
                l = 0.0f;
        }
    }
    /* Velocity is written last because v points at it and the tests above need the speed from
       before the pad. */
    ps->velocity[0] = h;
    ps->velocity[1] = g;
    ps->velocity[2] = l;
    return 1;
}

static int32_t respawn_time(zvk_player_state *ps, const zvk_gp_item *item)
{
    int32_t clock = ps->gameplay_section.clock;
    if (item->respawn_ms < 0)
        return ZVK_GP_NEVER;
    if (item->xdf_weapon_bits)
        return zvk_gp_clock_plus(clock, (double)item->respawn_ms);
    /* Both parts drop their fractions: respawn_ms 5500, jitter_s 2 and a draw of -0.6 give 5 +
       trunc(-1.2), which is 4 seconds. */
    int64_t s = item->respawn_ms / 1000 + (int64_t)truncf((float)item->jitter_s * zvk_gp_signed_random(ps));
    if (s < 1)
        s = 1;
    return zvk_gp_clock_plus(clock, (double)s * 1000.0);
}

static void touch_item(zvk_gp_use_ctx *ctx, const zvk_gp_entity *e)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_gp_item *item = &ctx->gp->items[e->item];
    if (zvk_gp_item_skipped_by_loadout(ps, item) || ps->gameplay_section.clock < ps->gameplay_section.item_ready[e->item])
        return;
    float dx = ps->origin[0] - item->origin[0];
    float dy = ps->origin[1] - item->origin[1];
    float dz = ps->origin[2] - item->origin[2];
    /* The window is uneven along x: a racer at dx -47 reaches the item, one at dx 47 does not. */
    if (dx < -50.0f || dx > 44.0f || dy < -36.0f || dy > 36.0f || dz < -36.0f || dz > 36.0f)
        return;
    if (zvk_gp_pickup_item(ctx, e->item, 0))
        ps->gameplay_section.item_ready[e->item] = respawn_time(ps, item);
}

/* The timer slot holds the earliest clock time of the next hit, which spaces the damage in game
   time however many commands run in between. ZVK_GP_NEVER in the slot keeps the volume harmless. */
static void touch_hurt(zvk_player_state *ps, const zvk_gameplay *gp, const zvk_gp_entity *e)
{
    zvk_gameplay_section *s = &ps->gameplay_section;
    if (e->timer_slot < 0 || s->timer[e->timer_slot] == ZVK_GP_NEVER || s->clock < s->timer[e->timer_slot])
        return;
    int32_t damage = e->has_dmg ? (int32_t)truncf(e->dmg) : gp->xonotic ? 1000 : 5;
    zvk_ps_damage(ps, damage, ZVK_CAUSE_SPLASH, 0, 1);
    s->timer[e->timer_slot] = s->clock + ((e->spawnflags & ZVK_HURTF_SLOW) ? 1000 : 100);
}

/* Moves the racer first and fires targets afterwards, so what they set off finds the racer at the
   destination. Outside Xonotic the work ends with the move. */
static void touch_teleport(zvk_gp_use_ctx *ctx, int32_t index, const zvk_gp_entity *e)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_gameplay *gp = ctx->gp;
    if (e->spawnflags & ZVK_TELEPORTF_SPECTATOR)
        return;
    int32_t dest = zvk_gp_pick_target(ps, gp, index);
    if (dest < 0)
        return;
    zvk_gp_teleport(ps, gp, e, dest);
    if (!gp->xonotic)
        return;
    zvk_gp_fire_targets(ctx, dest, 1);
    /* The extra targets lie right behind the regular ones: with first_target 10 and target_count 2
       they begin at index 12. */
    for (int32_t i = 0; i < e->extra_target_count; i++) {
        if (zvk_gp_dead(ps) || ctx->budget < 1)
            return;
        zvk_gp_use(ctx, gp->targets[e->first_target + e->target_count + i], 1);
    }
}

/* Handles one entity. contact and warped belong to the whole pass: a timed pad that launches sets
   contact for the pads after it, and one warp crossed keeps the rest from being tried. */
static void touch_entity(zvk_gp_use_ctx *ctx, int32_t index, const float old_origin[3], const float mins[3],
                         const float maxs[3], float gravity, int *contact, int *warped)
{
    const zvk_world *world = ctx->world;
    const zvk_gameplay *gp = ctx->gp;
    zvk_player_state *ps = ctx->ps;
    const zvk_gp_entity *e = &gp->entities[index];

    if (e->kind == ZVK_GPK_ITEM) {
        if (e->item >= 0)
            touch_item(ctx, e);
        return;
    }
    if (e->kind == ZVK_GPK_DOOR_TRIGGER) {
        /* Targets fire when the mover accepts the activation, so standing in the door's box does
           not fire them on commands where it refuses. */
        if (e->mover >= 0 && box_overlaps(ps->origin, mins, maxs, e->mins, e->maxs) &&
            zvk_gp_mover_activate(gp, ps, e->mover, 1, ps->gameplay_section.clock + 8))
            zvk_gp_fire_targets(ctx, gp->movers[e->mover].entity, 1);
        return;
    }
    if (!touches(world, e, ps->origin, mins, maxs))
        return;
    /* Entering means touching now but not at the old origin. Both tests use the present bounds, so
       a change of stance alone does not count as entering. */
    int entering = !touches(world, e, old_origin, mins, maxs);
    zvk_gameplay_section *s = &ps->gameplay_section;
    switch (e->kind) {
    case ZVK_GPK_TRIGGER_MULTIPLE:
        if (!(gp->xonotic && (e->spawnflags & ZVK_MULTIPLEF_NOTOUCH)))
            zvk_gp_use(ctx, index, 0);
        break;
    case ZVK_GPK_TRIGGER_CTS:
        zvk_gp_use(ctx, index, 0);
        break;
    case ZVK_GPK_TRIGGER_TELEPORT:
        touch_teleport(ctx, index, e);
        break;
    case ZVK_GPK_TRIGGER_PUSH:
        if (!e->push_ready || flight_runs(ps))
            break;
        if (entering)
            zvk_ps_push_event(ps, ZVK_EV_LAUNCH_PAD, index, 0, NULL);
        memcpy(ps->velocity, e->push_velocity, sizeof ps->velocity);
        ps->rail = -1;
        ps->launch_marker = 1;
        break;
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY:
        if (e->timer_slot < 0) {
            if (!e->push_ready || flight_runs(ps))
                break;
            float h = zvk_ps_horizontal_speed(ps);
            if (e->has_speed && e->speed != 0.0f && h > 0.0f) {
                ps->velocity[0] = ps->velocity[0] + ps->velocity[0] / h * e->speed;
                ps->velocity[1] = ps->velocity[1] + ps->velocity[1] / h * e->speed;
            }
            if (entering)
                zvk_ps_push_event(ps, ZVK_EV_LAUNCH_PAD, index, 0, NULL);
            ps->velocity[2] = e->launch_vz;
            ps->rail = -1;
            ps->launch_marker = 1;
        } else if (!flight_runs(ps) && zvk_gp_pad_velocity(e, ps, *contact)) {
            *contact = 1;
            s->timer[e->timer_slot] = s->clock;
            launched(ps, index, entering);
        }
        break;
    case ZVK_GPK_TRIGGER_HURT:
        touch_hurt(ps, gp, e);
        break;
    case ZVK_GPK_TRIGGER_PUSH_XDF: {
        float v[3];
        if (xdf_push(gp, e, ps, gravity, v, NULL)) {
            memcpy(ps->velocity, v, sizeof v);
            ps->walking = 0;
            launched(ps, index, entering);
        }
        break;
    }
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF:
        if (e->timer_slot >= 0 && xdf_velocity_pad(gp, e, ps, gravity, *contact)) {
            *contact = 1;
            s->timer[e->timer_slot] = s->clock;
            launched(ps, index, entering);
        }
        break;
    case ZVK_GPK_TRIGGER_WARP_XDF:
        /* A warp leaves the racer at a new origin where a later warp could match at once; the flag
           allows one crossing per pass. */
        if (!*warped && zvk_gp_warp_touch(ctx->course, ps, e, old_origin))
            *warped = 1;
        break;
    default:
        break;
    }
}

/* Presses closed buttons the racer ran into. Being near is not enough: a trace along the motion
   from before the move must hit the button itself, so sliding past one leaves it alone. */
static void press_buttons(const zvk_world *world, const zvk_gameplay *gp, zvk_player_state *ps,
                          const float mins[3], const float maxs[3], const float old_velocity[3], float frame_seconds)
{
    if (old_velocity[0] == 0.0f && old_velocity[1] == 0.0f && old_velocity[2] == 0.0f)
        return;
    for (int32_t i = 0; i < gp->mover_count; i++) {
        const zvk_gp_mover *m = &gp->movers[i];
        if (m->kind != ZVK_MOVER_BUTTON || m->shootable || ps->gameplay_section.mover_state[i].state != ZVK_MS_CLOSED)
            continue;
        float offset[3], lo[3], hi[3];
        zvk_gp_mover_place(gp, i, ps, ps->gameplay_section.clock, offset, NULL);
        for (int a = 0; a < 3; a++) {
            lo[a] = m->mins[a] + offset[a] - 0.125f;
            hi[a] = m->maxs[a] + offset[a] + 0.125f;
        }
        if (!box_overlaps(ps->origin, mins, maxs, lo, hi))
            continue;
        float end[3];
        /* The old velocity is used because the collision may already have removed the part that
           pointed into the button. At 400 units a second and 0.008 s the trace reaches 3.2 units
           ahead. */
        for (int a = 0; a < 3; a++)
            end[a] = ps->origin[a] + old_velocity[a] * frame_seconds;
        zvk_trace_result tr;
        zvk_trace_box_movers(world, &tr, ps->origin, end, mins, maxs, ZVK_MASK_PLAYER, ps);
        if (tr.mover == i)
            zvk_gp_mover_activate(gp, ps, i, 3, ps->gameplay_section.clock + 8);
    }
}

/* Call it after the move, with the origin and velocity from before it. An inactive gameplay
   section changes nothing. rules may be null, and gravity is then 800. */
void zvk_gp_touch_triggers(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                           const float old_origin[3], const float old_velocity[3], float frame_seconds)
{
    const zvk_world *world = zvk_course_world(course);
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !old_origin || !old_velocity || !ps->gameplay_section.active)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    zvk_gp_use_ctx ctx = zvk_gp_use_context(course, ps, s->clock + 8);
    float gravity = rules ? rules->gravity : 800.0f;
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);

    int contact = 0, warped = 0;
    /* This loop must finish before a pad acts: it resets the timers of pads the racer has left and
       raises contact if one launched from earlier is still touched. contact is one flag for all
       timed pads, so reaching a second adding pad while still on the first gives no second push. */
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *e = &gp->entities[i];
        int pad = e->kind == ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF ||
                  (e->kind == ZVK_GPK_TRIGGER_PUSH_VELOCITY && e->timer_slot >= 0);
        if (!pad || e->timer_slot < 0)
            continue;
        if (zvk_gp_excluded(ps, e) || !touches(world, e, ps->origin, mins, maxs))
            s->timer[e->timer_slot] = ZVK_GP_NEVER;
        else if (s->timer[e->timer_slot] != ZVK_GP_NEVER)
            contact = 1;
    }

    for (int32_t i = 0; i < gp->entity_count && !zvk_gp_dead(ps); i++) {
        if (zvk_gp_excluded(ps, &gp->entities[i]))
            continue;
        touch_entity(&ctx, i, old_origin, mins, maxs, gravity, &contact, &warped);
    }

    s->ground_mover = -1;
    if (gp->mover_count > 0 && !zvk_gp_dead(ps)) {
        if (ps->walking) {
            float below[3] = {ps->origin[0], ps->origin[1], ps->origin[2] - 0.25f};
            zvk_trace_result tr;
            zvk_trace_box_movers(world, &tr, ps->origin, below, mins, maxs, ZVK_MASK_PLAYER, ps);
            if (tr.fraction < 1.0f)
                s->ground_mover = tr.mover;
        }
        press_buttons(world, gp, ps, mins, maxs, old_velocity, frame_seconds);
    }
}

/* ------------------------------------------------------------ teleport */

/* A Xonotic teleporter may keep the racer's speed above 600. */
static int keeps_speed(const zvk_gp_entity *t)
{
    if (t->kind == ZVK_GPK_TARGET_TELEPORTER)
        return (t->spawnflags & ZVK_TELEPORTERF_KEEP_SPEED) != 0;
    return t->kind == ZVK_GPK_TRIGGER_TELEPORT && (t->spawnflags & ZVK_TELEPORTF_KEEP_SPEED) != 0;
}

void zvk_gp_teleport(zvk_player_state *ps, const zvk_gameplay *gp, const zvk_gp_entity *teleporter,
                     int32_t destination)
{
    if (!ps || !gp || destination < 0 || destination >= gp->entity_count)
        return;
    const zvk_gp_entity *d = &gp->entities[destination];
    float forward[3];
    zvk_angle_vectors(d->angles, forward, NULL, NULL);
    float speed = sqrtf(ps->velocity[0] * ps->velocity[0] + ps->velocity[1] * ps->velocity[1] +
                        ps->velocity[2] * ps->velocity[2]);
    if (gp->xonotic) {
        int keep = teleporter && keeps_speed(teleporter);
        if (!keep && speed > 600.0f)
            speed = 600.0f;
        /* The destination can lower the speed but not raise it, even where the keep bit let it
           through. 900 without that bit becomes 600, and a destination speed of 320 makes it 320;
           a negative one stops the racer. */
        if (d->has_speed && d->speed != 0.0f && d->speed < speed)
            speed = d->speed > 0.0f ? d->speed : 0.0f;
        float mins[3];
        zvk_pm_bounds(ps, mins, NULL);
        ps->origin[0] = d->origin[0];
        ps->origin[1] = d->origin[1];
        /* Sets the feet at one height whatever the bounds: origin plus mins[2] comes to the
           destination's z minus 23. With mins[2] at -24 the bracket is 0 and the origin lies 1
           above the destination. */
        ps->origin[2] = d->origin[2] + 1.0f - (mins[2] + 24.0f);
        for (int a = 0; a < 3; a++)
            ps->velocity[a] = forward[a] * speed;
        memcpy(ps->view_angles, d->angles, sizeof ps->view_angles);
        ps->pm_flags |= ZVK_PMF_TELEPORTED;
        ps->walking = 0;
    } else {
        if (!(teleporter && teleporter->keep_speed))
            speed = 400.0f;
        ps->origin[0] = d->origin[0];
        ps->origin[1] = d->origin[1];
        ps->origin[2] = d->origin[2] + 1.0f;
        for (int a = 0; a < 3; a++)
            ps->velocity[a] = forward[a] * speed;
        memcpy(ps->view_angles, d->angles, sizeof ps->view_angles);
        /* pm_time is one counter shared by the timed flags, so the older ones are cleared and the
           160 set below counts for the knockback alone. */
        ps->pm_flags &= ~(uint32_t)(ZVK_PMF_TIME_LAND | ZVK_PMF_TIME_WATERJUMP | ZVK_PMF_KNOCKBACK_GROUND);
        ps->pm_flags |= ZVK_PMF_TELEPORTED | ZVK_PMF_TIME_KNOCKBACK;
        ps->pm_time = 160;
    }
    ps->rail = -1;
    ps->launch_marker = 2;
    zvk_ps_push_event(ps, ZVK_EV_TELEPORT, destination, 0, ps->origin);
}

/* ------------------------------------------------------------ liquids and steps */

void zvk_ps_note_liquid(zvk_player_state *ps, int32_t old_level, int32_t new_level, uint32_t liquid,
                        int landed, float impact, const zvk_usercmd *cmd)
{
    if (!ps)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    int32_t o = old_level, n = new_level;
    /* Levels run from 0 for dry to 3 for head under. A jump across them pushes two events: 3 to 0
       gives leave and head out, 0 to 3 gives enter and head under. */
    if (o != 0) {
        if (n == 0)
            zvk_ps_push_event(ps, ZVK_EV_LIQUID_LEAVE, 0, 0, NULL);
        if (o == 3 && n != 3)
            zvk_ps_push_event(ps, ZVK_EV_HEAD_OUT, 0, 0, NULL);
    } else if (n > 0) {
        zvk_ps_push_event(ps, ZVK_EV_LIQUID_ENTER, (int32_t)liquid, 0, NULL);
    }
    if (n == 3 && o != 3)
        zvk_ps_push_event(ps, ZVK_EV_HEAD_UNDER, 0, 0, NULL);
    s->water = (int32_t)((uint32_t)n | (liquid << ZVK_GPW_LIQUID_SHIFT));

    int ducked = (ps->pm_flags & ZVK_PMF_DUCKED) != 0;
    if (landed && ps->walking && o != 3) {
        /* An impact of 250000 gives d 25, kind 1. Ducked it is 50, kind 2; ducked at level 1 it is
           25 again, kind 1. */
        float d = impact * 0.0001f;
        if (ducked)
            d = d * 2.0f;
        if (o == 1)
            d = d * 0.5f;
        else if (o == 2)
            d = d * 0.25f;
        int32_t kind = d > 60.0f ? 3 : d > 40.0f ? 2 : d > 7.0f ? 1 : 0;
        if (kind) {
            zvk_ps_push_event(ps, ZVK_EV_LANDING, kind, 0, NULL);
            if (kind >= 2 && s->active && s->powerup_end[2] != 0)
                zvk_ps_push_event(ps, ZVK_EV_SUIT_ABSORB, 0, 0, NULL);
            s->step_cycle = 0;
        } else if (d >= 1.0f) {
            zvk_ps_push_event(ps, ZVK_EV_FOOTSTEP, 0, 0, NULL);
            s->step_cycle = 0;
        }
    }

    if (!ps->walking)
        return;
    int moving = cmd && (cmd->forwardmove != 0 || cmd->rightmove != 0);
    if (!moving && zvk_ps_horizontal_speed(ps) < 5.0f) {
        s->step_cycle = 0;
        return;
    }
    int32_t duration = cmd ? cmd->msec : 0;
    /* With this limit a command adds at most 100 to the cycle. The marks below lie 128 apart, so
       one command crosses no more than one of them. */
    if (duration > 200)
        duration = 200;
    int32_t c = s->step_cycle;
    int32_t next = c + (int32_t)truncf((float)duration * (ducked ? 0.5f : 0.4f));
    s->step_cycle = next % 256;
    /* Steps fall at 64 and 192 of a cycle of 256; 320 is 64 again past the wrap. From 250 an
       addition of 80 gives 330, which crosses 320 and is stored as 74. */
    if ((c < 64 && next >= 64) || (c < 192 && next >= 192) || (c < 320 && next >= 320)) {
        if (n == 0 && !ducked)
            zvk_ps_push_event(ps, ZVK_EV_FOOTSTEP, 0, 0, NULL);
        else if (n == 1)
            zvk_ps_push_event(ps, ZVK_EV_FOOTSPLASH, 0, 0, NULL);
        else if (n == 2)
            zvk_ps_push_event(ps, ZVK_EV_WADE, 0, 0, NULL);
    }
}

/* ------------------------------------------------------------ queries */

int zvk_gp_on_ladder(const zvk_course *course, const zvk_player_state *ps)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !gp->xonotic || !ps->gameplay_section.active || zvk_gp_dead(ps))
        return 0;
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);
    for (int a = 0; a < 3; a++) {
        /* The bounds grow by 1 on each side so that a racer pressed against a ladder volume, not
           inside it, still counts. */
        mins[a] -= 1.0f;
        maxs[a] += 1.0f;
    }
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *e = &gp->entities[i];
        if (e->kind == ZVK_GPK_LADDER && !zvk_gp_excluded(ps, e) && touches(course->world, e, ps->origin, mins, maxs))
            return 1;
    }
    return 0;
}

/* Looks for a present item whose box holds the point, reaching 15 from its origin on each axis,
   edges included. Without a player state the exclusion and loadout tests are skipped. */
int zvk_gp_item_at(const zvk_course *course, const zvk_player_state *ps, const float point[3])
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !point)
        return 0;
    for (int32_t i = 0; i < gp->item_count; i++) {
        const zvk_gp_item *item = &gp->items[i];
        if (ps && (zvk_gp_excluded(ps, &gp->entities[item->entity]) || zvk_gp_item_skipped_by_loadout(ps, item)))
            continue;
        if (!zvk_gp_item_present(course, ps, i))
            continue;
        int inside = 1;
        for (int a = 0; a < 3; a++)
            if (point[a] < item->origin[a] - 15.0f || point[a] > item->origin[a] + 15.0f)
                inside = 0;
        if (inside)
            return 1;
    }
    return 0;
}
