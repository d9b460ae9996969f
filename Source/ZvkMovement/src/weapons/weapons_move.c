/* The movement weapons of weapon mode 1: rocket launcher, plasma gun and
 * grenade launcher with the game's own projectiles. Their blasts push the
 * racer and open weapon-course doors; they never hurt the racer. */
#include <string.h>

#include "movement/pmove_internal.h"
#include "weapons/weapons_internal.h"

#define MUZZLE_REACH 14.0f
/* Distance a projectile is set off a struck surface, so that the next trace or the blast does not
   start on the plane itself. */
#define HIT_STANDOFF 0.125f
#define BOUNCE_KEEP 0.65f
#define REST_SPEED 40.0f
#define REST_NORMAL_Z 0.7f
/* Counts the traces in one command, the first flight included. */
#define MAX_BOUNCES 4

static void select_weapon(zvk_weapon_state *w, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    /* Two bits give 0 to 3, which also keeps the ammunition index in range; 0 asks for no change. */
    int32_t n = (int32_t)((cmd->buttons >> ZVK_BUTTON_WEAPON_SHIFT) & 3u);
    if (n < 1 || n == w->weapon || w->ammo[n] < 1)
        return;
    w->weapon = n;
    /* The delay is only ever raised: 100 becomes 450, while 600 stays. Selection runs before the
       attack test, so in the legacy style a switch also holds back a shot in the same command. */
    if (rules->style == ZVK_STYLE_LEGACY && w->refire_ms < 450)
        w->refire_ms = 450;
}

static void fire(const zvk_course *course, zvk_player_state *ps, const zvk_weapon_source *source)
{
    zvk_weapon_state *w = &ps->weapon_section.state;
    int32_t weapon = w->weapon, cost;
    int32_t slot = zvk_weapon_claim_slot(course, ps, source, weapon, weapon, &cost);
    if (slot < 0)
        return;
    const zvk_weapon_row *row = zvk_weapon_row_of(weapon);
    zvk_projectile *p = &w->projectiles[slot];

    float start[3] = {ps->origin[0], ps->origin[1], ps->origin[2] + (ps->view_height - 6.0f)};
    float forward[3], ahead[3];
    zvk_weapon_forward(ps->view_angles, forward);
    for (int a = 0; a < 3; a++)
        ahead[a] = start[a] + forward[a] * MUZZLE_REACH;
    zvk_trace_result tr;
    /* The muzzle is traced out from the view so that a projectile cannot start on the far side of
       a thin wall. */
    zvk_weapon_trace(course, ps, &tr, start, ahead);

    float dir[3] = {forward[0], forward[1], forward[2]};
    if (weapon == ZVK_WEAPON_GRENADE) {
        /* The lift is followed by a normalize, so it turns the throw without adding speed. A level
           aim of (1, 0, 0) becomes about (0.981, 0, 0.196), which at 700 gives 686 forward and 137
           up. */
        dir[2] += 0.2f;
        zvk_pm_normalize(dir);
    }
    memcpy(p->position, tr.endpos, sizeof p->position);
    for (int a = 0; a < 3; a++)
        p->velocity[a] = dir[a] * row->speed;
    p->kind = weapon;
    p->life_ms = row->life_ms;
    w->ammo[weapon] -= cost;
    w->refire_ms = row->refire_ms;
    /* The shot is listed before the point-blank blast below, so the firing event precedes anything
       the blast reports. */
    zvk_shot_push(ps, ZVK_SHOT_FIRED, weapon, start, 0.0f);

    /* Point-blank: the muzzle is already at the wall. */
    if (zvk_weapon_hit(&tr)) {
        for (int a = 0; a < 3; a++)
            p->position[a] = tr.endpos[a] + tr.plane_normal[a] * HIT_STANDOFF;
        zvk_weapon_door_hit(source, ps, tr.brush, row->direct_damage);
        zvk_weapon_blast(course, ps, source, slot, p->position, tr.brush);
    }
}

/* Flies one projectile for the command; 1 when it struck something that
 * makes it explode, with the struck brush. */
static int fly(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
               const zvk_weapon_source *source, zvk_projectile *p, float seconds, int32_t *hit_brush)
{
    int grenade = p->kind == ZVK_PROJ_GRENADE;
    float g = rules->gravity;
    float step = seconds;
    /* Each pass flies the time still left. A rocket or plasma shot returns in the first pass, hit
       or not; a grenade bounces and goes on, and time left after the last pass is dropped. */
    for (int pass = 0; pass < MAX_BOUNCES; pass++) {
        float end[3];
        for (int a = 0; a < 3; a++)
            end[a] = p->position[a] + p->velocity[a] * step;
        if (grenade)
            end[2] -= g * step * step * 0.5f;
        zvk_trace_result tr;
        zvk_weapon_trace(course, ps, &tr, p->position, end);
        memcpy(p->position, tr.endpos, sizeof p->position);
        /* The path end above uses the velocity from before this update, and gravity is charged
           only for the part of the step actually flown. */
        if (grenade)
            p->velocity[2] -= g * step * tr.fraction;
        if (!zvk_weapon_hit(&tr))
            return 0;
        const float *n = tr.plane_normal;
        for (int a = 0; a < 3; a++)
            p->position[a] += n[a] * HIT_STANDOFF;
        const zvk_weapon_row *row = zvk_weapon_row_of(p->kind);
        zvk_weapon_door_hit(source, ps, tr.brush, row->direct_damage);
        /* A grenade bounces off everything except a weapon-course door, where it explodes like the
           other projectiles. */
        if (!grenade || zvk_weapon_door_of(source->course, tr.brush) >= 0) {
            *hit_brush = tr.brush;
            return 1;
        }
        /* Speed into the surface, positive on approach. A grenade at (100, 0, -200) on a level
           floor has into = 200; mirrored and scaled by 0.65 it leaves at (65, 0, 130). */
        float into = -zvk_dot3(p->velocity, n);
        float dot = -into;
        for (int a = 0; a < 3; a++)
            p->velocity[a] = (p->velocity[a] - 2.0f * dot * n[a]) * BOUNCE_KEEP;
        /* A slow grenade settles only on floor-like surfaces. Its fuse keeps running, and gravity
           pulls on it again in the next command, so it falls if its support moves away. */
        if (n[2] > REST_NORMAL_Z && zvk_pm_length(p->velocity) < REST_SPEED) {
            memset(p->velocity, 0, sizeof p->velocity);
            return 0;
        }
        if (!tr.startsolid)
            zvk_shot_push(ps, ZVK_SHOT_BOUNCE, ZVK_PROJ_GRENADE, tr.endpos, into > 0.0f ? into : 0.0f);
        /* With 0.02 s left and a hit at fraction 0.25, 0.015 s remain for the next pass. */
        step -= step * tr.fraction;
    }
    return 0;
}

void zvk_weapon_step(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules,
                     const float old_origin[3])
{
    const zvk_world *world = zvk_course_world(course);
    if (!ps || !cmd || !rules)
        return;
    zvk_weapon_source source = zvk_weapon_source_of(course, rules);
    if (source.kind == ZVK_WSRC_NONE)
        return;
    /* This comes before the mode test, so give volumes work in modes 2 and 3 too, and before
       firing, so a weapon just given can be used in this command. */
    zvk_weapon_give_touch(source.course, world, ps, old_origin);
    if (zvk_rules_weapon_mode(rules) >= 2)
        return;
    int32_t b = cmd->msec < 0 ? 0 : cmd->msec > 200 ? 200 : cmd->msec;
    float seconds = (float)b / 1000.0f;
    zvk_weapon_state *w = &ps->weapon_section.state;

    select_weapon(w, cmd, rules);
    /* The weapon range is tested before the ammunition is read, because the selected number may be
       one that has no slot of its own. */
    if ((cmd->buttons & ZVK_BUTTON_ATTACK) && w->weapon >= ZVK_WEAPON_ROCKET && w->weapon <= ZVK_WEAPON_GRENADE &&
        w->ammo[w->weapon] > 0 && w->refire_ms < 1)
        fire(course, ps, &source);

    int bounds_known = 0;
    float lo[3], hi[3];
    /* A shot fired above is flown here in the same command: a rocket covers 7.2 units in 8 ms. */
    for (int32_t i = 0; i < ZVK_MAX_PROJECTILES; i++) {
        zvk_projectile *p = &w->projectiles[i];
        if (p->kind == 0)
            continue;
        p->life_ms -= b;
        int32_t hit_brush = -1;
        if (fly(course, ps, rules, &source, p, seconds, &hit_brush)) {
            zvk_weapon_blast(course, ps, &source, i, p->position, hit_brush);
            continue;
        }
        /* Only loadout rockets and plasma are dropped beyond the world, and without a blast. The
           bounds are worked out once, when the first such projectile needs them. */
        if (source.kind == ZVK_WSRC_LOADOUT && (p->kind == ZVK_PROJ_ROCKET || p->kind == ZVK_PROJ_PLASMA)) {
            if (!bounds_known) {
                zvk_weapon_escape_bounds(course, lo, hi);
                bounds_known = 1;
            }
            if (zvk_weapon_escaped(p, lo, hi)) {
                memset(p, 0, sizeof *p);
                continue;
            }
        }
        /* The fuse is tested after the flight, so an impact in the last command still counts as a
           hit with its brush. */
        if (p->life_ms < 1)
            zvk_weapon_blast(course, ps, &source, i, p->position, -1);
    }
}
