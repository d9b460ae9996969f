/* Weapons that serve movement: where the racer's weapons come from, the
 * tick before the movement, the projectile table and the shot list, the
 * check of a weapon state read from a replay, and the small helpers the
 * three weapon families share. The families themselves are in
 * weapons_move.c (the movement weapons), weapons_q3.c (Quake III) and
 * weapons_xdf.c (Xonotic). */
#include <math.h>
#include <string.h>

#include "weapons/weapons_internal.h"

/* The loadout and the map's items arm the racer without a configuration of
 * their own; these stand for them and tell the two apart by address. */
static const zvk_weapon_course loadout_course;
static const zvk_weapon_course items_course;

/* The first match wins: a course with its own weapons hides the loadout bits, and those hide the
   map's items. The course pointer is non-null for every kind but ZVK_WSRC_NONE, so callers test
   only the kind. Null rules just skip the loadout. */
zvk_weapon_source zvk_weapon_source_of(const zvk_course *course, const zvk_rules *rules)
{
    zvk_weapon_source s = {ZVK_WSRC_NONE, NULL};
    const zvk_weapon_course *weapons = zvk_course_weapons(course);
    if (weapons) {
        s.kind = ZVK_WSRC_COURSE;
        s.course = weapons;
    } else if (rules && (rules->loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG))) {
        s.kind = ZVK_WSRC_LOADOUT;
        s.course = &loadout_course;
    } else if (zvk_gp_gives_weapons(course)) {
        s.kind = ZVK_WSRC_ITEMS;
        s.course = &items_course;
    }
    return s;
}

/* The columns are speed in units per second, refire and life in milliseconds, blast radius, splash
   damage and direct damage. The Quake III flight takes a row's life minus the life left as the
   time since launch, so a changed life_ms also shifts where missiles already in flight are placed. */
static const zvk_weapon_row weapon_rows[6] = {
    {0.0f, 0, 0, 0.0f, 0.0f, 0.0f},
    {900.0f, 800, 15000, 120.0f, 100.0f, 100.0f},
    {2000.0f, 100, 10000, 20.0f, 15.0f, 20.0f},
    {700.0f, 800, 2500, 150.0f, 100.0f, 100.0f},
    {0.0f, 0, 0, 0.0f, 0.0f, 0.0f},
    {2000.0f, 200, 10000, 120.0f, 100.0f, 100.0f},
};

const zvk_weapon_row *zvk_weapon_row_of(int32_t weapon)
{
    return weapon >= 0 && weapon <= 5 ? &weapon_rows[weapon] : &weapon_rows[0];
}

int zvk_weapon_xdf_rows_apply(const zvk_course *course, const zvk_weapon_source *source)
{
    return source->kind == ZVK_WSRC_ITEMS && zvk_gp_xdf_plain(course);
}

/* ------------------------------------------------------------ shared helpers */

int32_t zvk_weapon_free_slot(const zvk_weapon_state *w, int32_t first, int32_t end)
{
    /* Both limits are tested inside the loop, so a range that reaches outside the projectile array
       gives -1 rather than a stray index. */
    for (int32_t i = first; i < end && i < ZVK_MAX_PROJECTILES; i++)
        if (i >= 0 && w->projectiles[i].kind == 0)
            return i;
    return -1;
}

/* Nothing is taken here: the caller subtracts *cost once it fills the slot. *cost is written even
   when the result is -1. */
int32_t zvk_weapon_claim_slot(const zvk_course *course, const zvk_player_state *ps, const zvk_weapon_source *source,
                              int32_t weapon, int32_t ammo_slot, int32_t *cost)
{
    int32_t first = 0, end = ZVK_MAX_PROJECTILES;
    *cost = 1;
    if (zvk_weapon_xdf_rows_apply(course, source)) {
        *cost = zvk_gp_xdf_ammo_cost(ps, weapon);
        zvk_gp_xdf_shot_slots(ps, weapon, &first, &end);
    }
    const zvk_weapon_state *w = &ps->weapon_section.state;
    return w->ammo[ammo_slot] < *cost ? -1 : zvk_weapon_free_slot(w, first, end);
}

int zvk_projectile_kept(zvk_projectile *p, const int32_t *kinds, int32_t kind_count)
{
    if (p->kind == 0)
        return 0;
    /* A projectile left over from another weapon family is wiped, which frees its slot instead of
       flying it by the wrong rules. */
    for (int32_t i = 0; i < kind_count; i++)
        if (p->kind == kinds[i])
            return 1;
    memset(p, 0, sizeof *p);
    return 0;
}

void zvk_weapon_trace(const zvk_course *course, const zvk_player_state *ps, zvk_trace_result *tr, const float start[3],
                      const float end[3])
{
    const zvk_world *world = zvk_course_world(course);
    zvk_trace_box_movers(world, tr, start, end, NULL, NULL, ZVK_CONTENTS_SOLID, ps);
}

float zvk_point_box_distance(const float point[3], const float mins[3], const float maxs[3])
{
    float d[3];
    /* Each axis gives the distance outside the box, or 0 within it. For a box from -1 to 1 on
       every axis, the point (4, 5, 0) gives 3, 4 and 0, so the result is 5. */
    for (int a = 0; a < 3; a++)
        d[a] = point[a] < mins[a] ? mins[a] - point[a] : point[a] > maxs[a] ? point[a] - maxs[a] : 0.0f;
    return sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

void zvk_weapon_escape_bounds(const zvk_course *course, float lo[3], float hi[3])
{
    const zvk_world *world = zvk_course_world(course);
    zvk_world_bounds(world, lo, hi);
    for (int a = 0; a < 3; a++) {
        lo[a] -= 256.0f;
        hi[a] += 256.0f;
    }
}

int zvk_weapon_escaped(const zvk_projectile *p, const float lo[3], const float hi[3])
{
    /* Something outside but flying back in is kept. With lo[0] at -1256, a projectile at x = -1300
       has escaped at velocity -900, but not at 900 or 0. */
    for (int a = 0; a < 3; a++)
        if ((p->position[a] < lo[a] && p->velocity[a] < 0.0f) || (p->position[a] > hi[a] && p->velocity[a] > 0.0f))
            return 1;
    return 0;
}

void zvk_weapon_forward(const float angles[3], float forward[3])
{
    zvk_angle_vectors(angles, forward, NULL, NULL);
}

/* ------------------------------------------------------------ the tick */

void zvk_weapon_tick(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t msec)
{
    if (!ps)
        return;
    /* The shot list holds only this command's shots. */
    ps->weapon_section.shot_count = 0;
    zvk_weapon_source source = zvk_weapon_source_of(course, rules);
    if (source.kind == ZVK_WSRC_NONE)
        return;
    zvk_weapon_state *w = &ps->weapon_section.state;
    /* The rocket launcher is selected first when the loadout has both weapons. Arming happens
       once, but the ammunition is set back to 200 on every tick, so shots do not use the loadout
       up. */
    if (source.kind == ZVK_WSRC_LOADOUT) {
        if (!w->armed) {
            w->armed = 1;
            w->weapon = (rules->loadout & ZVK_LOADOUT_RL) ? ZVK_WEAPON_ROCKET : ZVK_WEAPON_PLASMA;
        }
        if (rules->loadout & ZVK_LOADOUT_RL)
            w->ammo[1] = 200;
        if (rules->loadout & ZVK_LOADOUT_PG)
            w->ammo[2] = 200;
    } else if (!w->armed) {
        /* Items only mark the racer as armed; no ammunition is granted here. */
        if (source.kind == ZVK_WSRC_COURSE)
            zvk_weapon_arm(ps, source.course, 0);
        else
            w->armed = 1;
    }
    /* The countdown runs only while positive, so idle time earns no credit. With 5 ms left and an
       8 ms command, weapon mode 1 ends at 0, while modes 2 and 3 keep -3 for the next shot to
       absorb. */
    if (w->refire_ms > 0) {
        w->refire_ms -= msec;
        /* The Quake III weapons clamp it themselves, after a shot may have used it. */
        if (w->refire_ms < 0 && zvk_rules_weapon_mode(rules) < 2)
            w->refire_ms = 0;
    }
    zvk_weapon_doors_advance(source.course, ps, msec);
}

/* ------------------------------------------------------------ replays */

static int finite_within(const float v[3], float limit)
{
    /* The isfinite test is needed because a NaN compares false with the limit and would pass the
       second test. */
    for (int a = 0; a < 3; a++)
        if (!isfinite(v[a]) || fabsf(v[a]) > limit)
            return 0;
    return 1;
}

static int projectile_valid(const zvk_projectile *p)
{
    switch (p->kind) {
    case 0:
    case ZVK_PROJ_ROCKET:
    case ZVK_PROJ_PLASMA:
    case ZVK_PROJ_GRENADE:
    case ZVK_PROJ_BFG:
    case ZVK_PROJ_XDF_BOUNCER:
    case ZVK_PROJ_XDF_BOUNCED:
        break;
    default:
        return 0;
    }
    return p->life_ms >= 0 && p->life_ms <= 20000 && finite_within(p->position, 100000000.0f) &&
           finite_within(p->velocity, 1000000.0f);
}

int zvk_weapon_state_validate(const zvk_weapon_state *w)
{
    if (!w)
        return 0;
    /* An unarmed state must be zero in every byte, so whatever writes ammunition, timers or
       projectiles has to set armed as well, or the state is rejected. */
    if (w->armed == 0) {
        static const zvk_weapon_state zero;
        return memcmp(w, &zero, sizeof zero) == 0;
    }
    /* A negative refire_ms is rejected, so the debt that zvk_weapon_tick can leave in modes 2 and
       3 must be settled before a state is stored. */
    if (w->armed != 1 || w->weapon < 0 || w->weapon > 7 || w->refire_ms < 0 || w->refire_ms > 1500)
        return 0;
    for (int k = 0; k < 4; k++)
        if (w->ammo[k] < 0 || w->ammo[k] > 999)
            return 0;
    for (int i = 0; i < ZVK_MAX_WEAPON_DOORS; i++)
        if (w->door_timer[i] < 0 || w->door_timer[i] > 20000000 || !isfinite(w->door_damage[i]) ||
            w->door_damage[i] < 0.0f)
            return 0;
    for (int i = 0; i < ZVK_MAX_PROJECTILES; i++)
        if (!projectile_valid(&w->projectiles[i]))
            return 0;
    return 1;
}

/* ------------------------------------------------------------ angles */

float zvk_angle_quantize(float angle, int is_pitch)
{
    /* The remainder keeps the scaled value within the range of int32_t; converting a NaN, an
       infinity or a huge float to an integer is undefined. */
    float a = isfinite(angle) ? fmodf(angle, 360.0f) : 0.0f;
    /* The cast drops the fraction towards zero and the mask wraps the turn. 270 degrees becomes
       49152, which the next line reads as -16384, so the result is -90. */
    uint32_t bits = (uint32_t)(int32_t)(a * 65536.0f / 360.0f) & 0xffffu;
    int32_t v = bits >= 32768u ? (int32_t)bits - 65536 : (int32_t)bits;
    /* A pitch of 90 gives 16384, is cut to 16000 and comes back as 87.890625. */
    if (is_pitch) {
        if (v > 16000)
            v = 16000;
        if (v < -16000)
            v = -16000;
    }
    return (float)v * 360.0f / 65536.0f;
}
