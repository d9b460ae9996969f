/* The Quake III weapons of weapon modes 2 and 3: rocket launcher, plasma
 * gun, grenade launcher, grappling hook and BFG, on Quake III's projectile
 * table with its snapping and timing, self damage and knockback. A
 * Xonotic world of Xonotic's own profile hands the step to weapons_xdf.c. */
#include <math.h>
#include <string.h>

#include "movement/pmove_internal.h"
#include "weapons/weapons_internal.h"

#define MUZZLE_REACH 14.0f
#define PRESTEP_MS 50
/* Fixed for these grenades whatever rules->gravity says; the movement weapons' grenades follow the
   rules instead. */
#define GRENADE_GRAVITY 800.0f
#define BOUNCE_KEEP 0.65f
#define REST_SPEED 40.0f
#define REST_NORMAL_Z 0.2f
#define HOOK_REFIRE_MS 400
#define LEGACY_SWITCH_MS 450

static int bfg_allowed(const zvk_course *course, const zvk_rules *rules, int active)
{
    return active && zvk_gp_arms_bfg(course) && !(rules->loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG));
}

/* The BFG draws on slot 0, as slots 1 to 3 belong to the weapons of the same number. The hook uses
   no ammunition, and callers must not ask for its slot. */
static int32_t ammo_slot(int32_t weapon)
{
    return weapon == ZVK_WEAPON_BFG ? 0 : weapon;
}

static void select_weapon(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int active,
                          int bfg)
{
    zvk_weapon_state *w = &ps->weapon_section.state;
    /* Without active gameplay only two bits are read, so the hook and BFG cannot be asked for: a
       request for 5 reads as 1. */
    int32_t n = (int32_t)((cmd->buttons >> ZVK_BUTTON_WEAPON_SHIFT) & (active ? 7u : 3u));
    if (n == 0 || n == 6 || n == 7 || (n == ZVK_WEAPON_BFG && !bfg) || n == w->weapon)
        return;
    /* The hook is ready when the racer owns it; the others need ammunition. */
    int ready = n == ZVK_WEAPON_HOOK ? (ps->gameplay_section.flags & ZVK_GPF_HAS_HOOK) != 0
                                     : w->ammo[ammo_slot(n)] > 0;
    if (!ready)
        return;
    w->weapon = n;
    if (rules->style == ZVK_STYLE_LEGACY && w->refire_ms < LEGACY_SWITCH_MS)
        w->refire_ms = LEGACY_SWITCH_MS;
}

/* Quake III aims along the view as the network would carry it. */
static void quantized_forward(const zvk_player_state *ps, float forward[3])
{
    /* Dropping to the 16-bit step changes the aim slightly: a yaw of 45.003 becomes 8192 steps,
       which is exactly 45. Roll has no effect on the forward vector, so 0 is enough. */
    float angles[3] = {zvk_angle_quantize(ps->view_angles[0], 1), zvk_angle_quantize(ps->view_angles[1], 0), 0.0f};
    zvk_weapon_forward(angles, forward);
}

static void fire_missile(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                         const zvk_weapon_source *source)
{
    zvk_weapon_state *w = &ps->weapon_section.state;
    int32_t weapon = w->weapon, ammo = ammo_slot(weapon), cost;
    int32_t slot = zvk_weapon_claim_slot(course, ps, source, weapon, ammo, &cost);
    if (slot < 0)
        return;
    const zvk_weapon_row *row = zvk_weapon_row_of(weapon);
    zvk_projectile *p = &w->projectiles[slot];
    float forward[3], dir[3];
    quantized_forward(ps, forward);
    memcpy(dir, forward, sizeof dir);
    if (weapon == ZVK_WEAPON_GRENADE) {
        dir[2] += 0.2f;
        zvk_pm_normalize(dir);
    }
    /* Truncation happens in stages and the order matters: the origin is cut first, then the
       muzzle, then the velocity. An origin x of 100.7 with a forward x of 1 gives 114, and a
       rocket aimed at 0.7071 on an axis flies at 636. No trace is made here; a muzzle inside a
       wall is found by the first flight. */
    for (int a = 0; a < 3; a++) {
        float eye = truncf(ps->origin[a]) + (a == 2 ? ps->view_height : 0.0f);
        p->position[a] = truncf(eye + forward[a] * MUZZLE_REACH);
        p->velocity[a] = truncf(dir[a] * row->speed);
    }
    p->kind = weapon;
    p->life_ms = row->life_ms;
    w->ammo[ammo] -= cost;
    /* The time is added, not set, so a late command does not slow the rate of fire: -3 plus a
       refire time of 800 leaves 797. */
    w->refire_ms += zvk_gp_refire_time(course, ps, rules, row->refire_ms);
    zvk_shot_push(ps, ZVK_SHOT_FIRED, weapon, p->position, 0.0f);
}

void zvk_weapon_step_q3(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd,
                        const zvk_rules *rules)
{
    /* The counterpart of the mode test in zvk_weapon_step: for a given mode just one of the two
       steps fires and flies projectiles. */
    if (!ps || !cmd || !rules || zvk_rules_weapon_mode(rules) < 2)
        return;
    zvk_weapon_source source = zvk_weapon_source_of(course, rules);
    if (source.kind == ZVK_WSRC_NONE)
        return;
    int32_t b = cmd->msec < 0 ? 0 : cmd->msec > 200 ? 200 : cmd->msec;
    /* The Xonotic step takes over the whole command, selection and flight included. Loadout bits
       keep the racer on the Quake III weapons even in such a world. */
    if (zvk_gp_xdf_native(course) && !(rules->loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG))) {
        zvk_weapon_xdf_step(course, ps, cmd, rules, &source, b);
        return;
    }
    zvk_weapon_state *w = &ps->weapon_section.state;
    int active = zvk_gp_is_active(course, ps);
    int bfg = bfg_allowed(course, rules, active);
    select_weapon(ps, cmd, rules, active, bfg);

    int attack = (cmd->buttons & ZVK_BUTTON_ATTACK) != 0;
    /* Read after the selection, so a newly chosen weapon can fire in this command when no delay is
       left. */
    int32_t weapon = w->weapon;
    /* A selected BFG stays silent whenever bfg_allowed fails, for example once gameplay is no
       longer active. */
    int missile = (weapon >= ZVK_WEAPON_ROCKET && weapon <= ZVK_WEAPON_GRENADE) || (weapon == ZVK_WEAPON_BFG && bfg);
    if (attack && missile && w->ammo[ammo_slot(weapon)] > 0 && w->refire_ms <= 0)
        fire_missile(course, ps, rules, &source);
    if (attack && weapon == ZVK_WEAPON_HOOK && active && (ps->gameplay_section.flags & ZVK_GPF_HAS_HOOK) &&
        w->refire_ms <= 0) {
        float forward[3];
        quantized_forward(ps, forward);
        zvk_gp_hook_launch(course, ps, forward);
        w->refire_ms += zvk_gp_refire_time(course, ps, rules, HOOK_REFIRE_MS);
    }
    /* This must follow both firing branches, which use the negative remainder. Clamping here drops
       it when nothing was fired, so waiting does not shorten a later delay. */
    if (w->refire_ms < 0)
        w->refire_ms = 0;
    zvk_weapon_q3_fly(course, ps, rules, &source, b);
}

/* ------------------------------------------------------------ flight */

static void explode_at(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                       const zvk_weapon_source *source, int32_t slot, const float point[3],
                       const zvk_trace_result *hit)
{
    float at[3] = {truncf(point[0]), truncf(point[1]), truncf(point[2])};
    zvk_weapon_blast_q3(course, ps, rules, source, slot, at, hit);
}

/* A struck door takes the direct hit; the blast sits on whole units
 * towards where the projectile came from. */
static void explode_on_hit(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                           const zvk_weapon_source *source, int32_t slot, const zvk_trace_result *tr,
                           const float from[3])
{
    zvk_projectile *p = &ps->weapon_section.state.projectiles[slot];
    /* The row is looked up by the projectile's kind, so this has to come before the blast, which
       is handed the slot. */
    zvk_weapon_door_hit(source, ps, tr->brush, zvk_weapon_row_of(p->kind)->direct_damage);
    float at[3];
    for (int a = 0; a < 3; a++)
        at[a] = zvk_snap_toward(tr->endpos[a], from[a]);
    zvk_weapon_blast_q3(course, ps, rules, source, slot, at, tr);
}

static void bounce(zvk_player_state *ps, zvk_projectile *p, const zvk_trace_result *tr, int32_t msec,
                   int32_t prestep)
{
    float v[3] = {p->velocity[0], p->velocity[1], p->velocity[2]};
    /* Gravity is charged for the whole prestep plus the flown part of the command in whole
       milliseconds. With a prestep of 50, a command of 8 ms and fraction 0.5, that is 54 ms, or
       43.2 units per second. */
    float fall_ms = (float)prestep + truncf((float)msec * tr->fraction);
    v[2] -= GRENADE_GRAVITY * fall_ms / 1000.0f;
    const float *n = tr->plane_normal;
    float dot = zvk_dot3(v, n);
    for (int a = 0; a < 3; a++)
        v[a] = (v[a] - 2.0f * dot * n[a]) * BOUNCE_KEEP;
    /* Setting the velocity to exact zeros is what at_rest tests for, so a settled grenade is no
       longer traced. This happens on slopes up to a normal z just above 0.2, and no bounce is
       listed. */
    if (n[2] > REST_NORMAL_Z && zvk_pm_length(v) < REST_SPEED) {
        memcpy(p->position, tr->endpos, sizeof p->position);
        memset(p->velocity, 0, sizeof p->velocity);
        return;
    }
    /* The grenade is moved a full unit off the surface and stops there for this command; unlike
       the movement weapons' grenade, it does not fly the time left over. */
    for (int a = 0; a < 3; a++) {
        p->position[a] = tr->endpos[a] + n[a];
        p->velocity[a] = v[a];
    }
    zvk_shot_push(ps, ZVK_SHOT_BOUNCE, ZVK_PROJ_GRENADE, tr->endpos, -dot > 0.0f ? -dot : 0.0f);
}

static int at_rest(const zvk_projectile *p)
{
    return p->velocity[0] == 0.0f && p->velocity[1] == 0.0f && p->velocity[2] == 0.0f;
}

static void fly_one(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                    const zvk_weapon_source *source, int32_t slot, int32_t b)
{
    zvk_projectile *p = &ps->weapon_section.state.projectiles[slot];
    const zvk_weapon_row *row = zvk_weapon_row_of(p->kind);
    int grenade = p->kind == ZVK_PROJ_GRENADE;
    float from[3], next[3], next_vz = p->velocity[2];
    int32_t prestep = 0;
    if (grenade) {
        /* A full fuse marks a grenade that has not flown yet. Its first flight is 50 ms longer, so
           an 8 ms command moves it by 58 ms. */
        prestep = p->life_ms >= row->life_ms ? PRESTEP_MS : 0;
        float t = (float)(b + prestep) / 1000.0f;
        for (int a = 0; a < 3; a++)
            next[a] = p->position[a] + p->velocity[a] * t;
        next[2] -= GRENADE_GRAVITY * 0.5f * t * t;
        next_vz -= GRENADE_GRAVITY * t;
        memcpy(from, p->position, sizeof from);
    } else {
        /* Missiles fly a straight line from their launch point, which the
         * time since launch rebuilds. */
        int32_t since = row->life_ms - p->life_ms;
        /* Rebuilding the launch point keeps rounding errors from adding up; rintf restores it
           because launches sit on whole units. A rocket from x = 100 at 900 goes to 152.2 after 8
           ms (58 ms with the prestep). The next command computes 152.2 - 52.2 = 100 and flies to
           100 + 900 * 0.066 = 159.4. */
        for (int a = 0; a < 3; a++) {
            from[a] = since > 0 ? rintf(p->position[a] - p->velocity[a] * (float)(since + PRESTEP_MS) / 1000.0f)
                                : p->position[a];
            next[a] = from[a] + p->velocity[a] * (float)(since + b + PRESTEP_MS) / 1000.0f;
        }
    }
    /* The life is reduced only after the path is computed, since that path needs the old value. An
       expired projectile explodes at the end of its path without a trace. */
    p->life_ms -= b;
    if (p->life_ms <= 0) {
        explode_at(course, ps, rules, source, slot, next, NULL);
        return;
    }
    /* Placed after the fuse, so a resting grenade still explodes in time. */
    if (grenade && at_rest(p))
        return;
    zvk_trace_result tr;
    /* The trace covers only the stretch from the current position; the rebuilt launch point serves
       just as the direction for snapping the blast. */
    zvk_weapon_trace(course, ps, &tr, p->position, next);
    /* Starting in solid gives no usable surface, so the blast gets no hit record and no door takes
       direct damage. */
    if (tr.startsolid) {
        explode_at(course, ps, rules, source, slot, p->position, NULL);
    } else if (tr.fraction >= 1.0f) {
        memcpy(p->position, next, sizeof p->position);
        p->velocity[2] = next_vz;
    } else if (!grenade || zvk_weapon_door_of(source->course, tr.brush) >= 0) {
        explode_on_hit(course, ps, rules, source, slot, &tr, from);
    } else {
        bounce(ps, p, &tr, b, prestep);
    }
}

void zvk_weapon_q3_fly(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                       const zvk_weapon_source *source, int32_t msec)
{
    zvk_weapon_state *w = &ps->weapon_section.state;
    int bounds_known = 0;
    float lo[3], hi[3];
    for (int32_t i = 0; i < ZVK_MAX_PROJECTILES; i++) {
        static const int32_t kinds[] = {ZVK_PROJ_ROCKET, ZVK_PROJ_PLASMA, ZVK_PROJ_GRENADE, ZVK_PROJ_BFG};
        zvk_projectile *p = &w->projectiles[i];
        if (!zvk_projectile_kept(p, kinds, 4))
            continue;
        fly_one(course, ps, rules, source, i, msec);
        /* The kind is read again because the flight may have ended the projectile. Grenades are
           left to their fuse, and outside the loadout missiles are not checked against the bounds. */
        if (p->kind == 0 || p->kind == ZVK_PROJ_GRENADE || source->kind != ZVK_WSRC_LOADOUT)
            continue;
        if (!bounds_known) {
            zvk_weapon_escape_bounds(course, lo, hi);
            bounds_known = 1;
        }
        if (zvk_weapon_escaped(p, lo, hi))
            memset(p, 0, sizeof *p);
    }
}
