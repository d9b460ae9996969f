/* Blasts: the knockback a projectile's explosion gives the racer, the
 * splash that opens weapon-course doors, and the splash that reaches the
 * map's shootable movers. The Xonotic weapons' own splash is in
 * weapons_xdf.c. */
#include <math.h>
#include <string.h>

#include "movement/pmove_internal.h"
#include "weapons/weapons_internal.h"

/* Units of speed per point of blast damage, so 100 points push the racer by 500. */
#define KNOCKBACK_SCALE 5.0f
/* Raises the point the push aims at above the origin, so a blast at the racer's feet throws him
   upward rather than only sideways. */
#define KNOCK_LIFT 24.0f
/* Caps the push only, at 200 * 5 = 1000 units of speed; the damage dealt by splash_racer_q3 is not
   cut. */
#define MAX_KNOCK_POINTS 200
/* Added to the gameplay clock to give the activation time of a shot mover. */
#define SHOT_ACTIVATION_DELAY 8

void zvk_weapon_door_hit(const zvk_weapon_source *source, zvk_player_state *ps, int32_t brush, float damage)
{
    /* Only a course source has doors, so source->course is read after this check. */
    if (source->kind == ZVK_WSRC_COURSE)
        zvk_weapon_door_damage(source->course, ps, brush, damage);
}

/* Plasma of the Xonotic rows' own slots spares the racer. */
static int spares_racer(const zvk_course *course, const zvk_weapon_source *source, int32_t kind, int32_t slot)
{
    /* Slots from 48 up are the range zvk_gp_xdf_shot_slots hands to the plasma gun's hitscan rows;
       the slot alone tells those shots from ordinary plasma of the same kind. */
    return kind == ZVK_PROJ_PLASMA && slot >= 48 && zvk_weapon_xdf_rows_apply(course, source);
}

static void racer_box(const zvk_player_state *ps, const float origin[3], float lo[3], float hi[3])
{
    /* The bounds come back relative to the origin, so the chosen origin is added here. The Quake
       III path passes a truncated origin, the other path the exact one. */
    zvk_pm_bounds(ps, lo, hi);
    for (int a = 0; a < 3; a++) {
        lo[a] += origin[a];
        hi[a] += origin[a];
    }
}

/* Direction from the blast to the racer's middle. */
static float knock_direction(const zvk_player_state *ps, const float point[3], float dir[3])
{
    dir[0] = ps->origin[0] - point[0];
    dir[1] = ps->origin[1] - point[1];
    dir[2] = ps->origin[2] + KNOCK_LIFT - point[2];
    /* The result is 0 when the blast sits exactly on the aimed point, which leaves no direction;
       knock_racer relies on that. */
    return zvk_pm_normalize(dir);
}

static void knock_racer(const zvk_course *course, zvk_player_state *ps, const float point[3], float radius,
                        float damage)
{
    float lo[3], hi[3];
    racer_box(ps, ps->origin, lo, hi);
    /* Distance is measured to the box, not the origin, so a blast touching the racer anywhere has
       d = 0 and gives the full push. */
    float d = zvk_point_box_distance(point, lo, hi);
    /* Written as a negation so that a NaN distance also leaves, and so that a radius of 0 never
       reaches the division below. */
    if (!(d < radius))
        return;
    zvk_trace_result tr;
    /* A single line to the origin decides: if anything stops it, there is no push at all. */
    zvk_weapon_trace(course, ps, &tr, point, ps->origin);
    if (zvk_weapon_hit(&tr))
        return;
    float dir[3];
    /* A blast exactly 24 units above the origin has no direction, so it pushes straight up. */
    if (knock_direction(ps, point, dir) == 0.0f) {
        dir[0] = dir[1] = 0.0f;
        dir[2] = 1.0f;
    }
    /* Linear falloff: at a quarter of the radius with 100 damage the push is 0.75 * 100 * 5 = 375. */
    float push = (1.0f - d / radius) * damage * KNOCKBACK_SCALE;
    for (int a = 0; a < 3; a++)
        ps->velocity[a] += dir[a] * push;
    /* A racer now moving upward has to leave the floor and any rail, or the ground state kept from
       before the blast would still hold him. A push that leaves him level or falling keeps that
       state. */
    if (ps->velocity[2] > 0.0f) {
        ps->pm_flags &= ~(uint32_t)ZVK_PMF_CLEARED_ON_LAUNCH;
        ps->walking = 0;
        ps->ground_plane = 0;
        ps->rail = -1;
    }
}

/* Doors other than the struck one that the blast sees take its falloff. */
static void splash_doors(const zvk_course *course, zvk_player_state *ps, const zvk_weapon_source *source,
                         const float point[3], float radius, float damage, int32_t hit_brush)
{
    if (source->kind != ZVK_WSRC_COURSE)
        return;
    const zvk_weapon_course *weapons = source->course;
    /* The struck door is passed over in the loop; this function deals it nothing. */
    int32_t struck = zvk_weapon_door_of(weapons, hit_brush);
    /* Bounded by both the course's count and the fixed maximum, since the loop index also selects
       the door's state in ps. */
    for (int32_t i = 0; i < weapons->door_count && i < ZVK_MAX_WEAPON_DOORS; i++) {
        if (i == struck)
            continue;
        float lo[3], hi[3], centre[3];
        zvk_weapon_door_box(weapons, ps, i, lo, hi);
        float d = zvk_point_box_distance(point, lo, hi);
        if (!(d < radius))
            continue;
        for (int a = 0; a < 3; a++)
            centre[a] = (lo[a] + hi[a]) * 0.5f;
        zvk_trace_result tr;
        zvk_weapon_trace(course, ps, &tr, point, centre);
        /* The line to a door's centre normally ends on the door itself, so a hit on one of its own
           brushes counts as seen; only a hit on something else blocks the splash. */
        if (zvk_weapon_hit(&tr) && zvk_weapon_door_of(weapons, tr.brush) != i)
            continue;
        /* The damage call takes a brush and finds the door that owns it, so the first brush stands
           for the whole door. */
        zvk_weapon_door_damage(weapons, ps, weapons->doors[i].first_brush, (1.0f - d / radius) * damage);
    }
}

void zvk_weapon_blast(const zvk_course *course, zvk_player_state *ps, const zvk_weapon_source *source, int32_t slot,
                      const float point[3], int32_t hit_brush)
{
    zvk_projectile *p = &ps->weapon_section.state.projectiles[slot];
    int32_t kind = p->kind;
    float at[3] = {point[0], point[1], point[2]};
    const zvk_weapon_row *row = zvk_weapon_row_of(kind);
    zvk_shot_push(ps, ZVK_SHOT_EXPLODED, kind, at, 0.0f);
    /* Sparing the racer drops only his knockback; the doors still take the splash. */
    if (!spares_racer(course, source, kind, slot))
        knock_racer(course, ps, at, row->radius, row->splash_damage);
    splash_doors(course, ps, source, at, row->radius, row->splash_damage, hit_brush);
    /* Zeroing the record frees the slot, so this must stay after everything that reads the
       projectile. */
    memset(p, 0, sizeof *p);
}

/* ------------------------------------------------------------ Quake III */

static const float sight_offsets[5][2] = {{0, 0}, {15, 15}, {15, -15}, {-15, 15}, {-15, -15}};

static void splash_racer_q3(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                            const float point[3], float radius, float damage)
{
    /* Truncation goes toward zero: 100.7 becomes 100 and -100.7 becomes -100. The box and the
       sight lines use this origin, while the push direction below uses the exact one. */
    float origin[3] = {truncf(ps->origin[0]), truncf(ps->origin[1]), truncf(ps->origin[2])};
    float lo[3], hi[3], centre[3];
    racer_box(ps, origin, lo, hi);
    for (int a = 0; a < 3; a++) {
        /* The box grows by one unit on each side, which shortens the distance and so raises the
           points slightly; the centre is unaffected. */
        lo[a] -= 1.0f;
        hi[a] += 1.0f;
        centre[a] = (lo[a] + hi[a]) * 0.5f;
    }
    float d = zvk_point_box_distance(point, lo, hi);
    if (!(d < radius))
        return;
    /* Whole points only: 100 damage at a quarter of the radius gives 75, and 0.9 becomes 0, which
       means neither damage nor push. */
    int32_t points = (int32_t)truncf((1.0f - d / radius) * damage);
    if (points < 1)
        return;
    int seen = 0;
    /* One clear line out of five is enough: first to the centre, then to four points 15 units off
       it on both horizontal axes. */
    for (int k = 0; k < 5 && !seen; k++) {
        float target[3] = {centre[0] + sight_offsets[k][0], centre[1] + sight_offsets[k][1], centre[2]};
        zvk_trace_result tr;
        zvk_weapon_trace(course, ps, &tr, point, target);
        seen = !zvk_weapon_hit(&tr);
    }
    if (!seen)
        return;
    /* Damage is applied before the push, and the push still uses the raw points, whatever the
       damage call makes of them. */
    zvk_gp_self_damage(course, ps, points);

    float dir[3];
    knock_direction(ps, point, dir);
    int32_t knock = points < MAX_KNOCK_POINTS ? points : MAX_KNOCK_POINTS;
    for (int a = 0; a < 3; a++)
        ps->velocity[a] += dir[a] * (float)knock * KNOCKBACK_SCALE;
    int32_t time = points * 2;
    /* The time is twice the points, held within 50 to 200: 10 points give 50, 60 give 120 and 150
       give 200. */
    time = time < 50 ? 50 : time > 200 ? 200 : time;
    int mode3 = zvk_rules_weapon_mode(rules) == 3;
    /* A running timer is normally left alone. With the mode 3 rule set, it may be replaced if it
       is neither a knockback nor a water jump timer. */
    int rearm = mode3 && rules->knockback_rearm &&
                !(ps->pm_flags & (ZVK_PMF_TIME_KNOCKBACK | ZVK_PMF_TIME_WATERJUMP));
    if (ps->pm_time < 1 || rearm) {
        ps->pm_time = time;
        ps->pm_flags |= ZVK_PMF_TIME_KNOCKBACK;
        /* The flags say what pm_time is counting, so the landing flag goes when the timer becomes
           a knockback timer. */
        ps->pm_flags &= ~(uint32_t)ZVK_PMF_TIME_LAND;
        if (mode3 && rules->mode3_switch)
            ps->pm_flags |= ZVK_PMF_KNOCKBACK_GROUND;
    }
    /* Unlike knock_racer, this leaves walking and ground_plane untouched and only lets go of the
       rail. */
    if (ps->velocity[2] > 0.0f)
        ps->rail = -1;
}

static void splash_doors_q3(zvk_player_state *ps, const zvk_weapon_source *source, const float point[3],
                            float radius, float damage)
{
    if (source->kind != ZVK_WSRC_COURSE)
        return;
    const zvk_weapon_course *course = source->course;
    for (int32_t i = 0; i < course->door_count && i < ZVK_MAX_WEAPON_DOORS; i++) {
        float lo[3], hi[3];
        zvk_weapon_door_box(course, ps, i, lo, hi);
        /* No reach test is needed: beyond the radius the factor turns negative and the points fail
           the check below. No sight line is traced, and a directly struck door takes this splash
           too. */
        float points = truncf((1.0f - zvk_point_box_distance(point, lo, hi) / radius) * damage);
        if (points > 0.0f)
            zvk_weapon_door_damage(course, ps, course->doors[i].first_brush, points);
    }
}

void zvk_weapon_blast_q3(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                         const zvk_weapon_source *source, int32_t slot, const float point[3],
                         const zvk_trace_result *hit)
{
    zvk_projectile *p = &ps->weapon_section.state.projectiles[slot];
    int32_t kind = p->kind;
    float at[3] = {point[0], point[1], point[2]};
    const zvk_weapon_row *row = zvk_weapon_row_of(kind);
    /* A null hit means the projectile burst without touching anything; -1 then stands for no brush
       and no mover. */
    int32_t hit_brush = hit ? hit->brush : -1, hit_mover = hit ? hit->mover : -1;
    zvk_shot_push(ps, ZVK_SHOT_EXPLODED, kind, at, 0.0f);
    if (!spares_racer(course, source, kind, slot))
        splash_racer_q3(course, ps, rules, at, row->radius, row->splash_damage);
    splash_doors_q3(ps, source, at, row->radius, row->splash_damage);
    if (zvk_gp_is_xonotic(course)) {
        /* The struck mover takes direct damage here and is skipped by the splash call, so one shot
           does not count twice. */
        if (hit_mover >= 0)
            zvk_gp_damage_mover(course, ps, hit_mover, row->direct_damage, 0);
        zvk_gp_splash_movers_xdf(course, ps, at, row->splash_damage, row->radius, hit_mover);
    } else {
        /* A hit can name a mover without a brush, as on a curved patch. Movers struck by brush are
           found from hit_brush in the splash call instead. */
        if (hit_brush < 0 && hit_mover >= 0)
            zvk_gp_mover_shot(course, ps, hit_mover);
        zvk_gp_splash_movers(course, ps, at, row->splash_damage, row->radius, hit_brush);
    }
    memset(p, 0, sizeof *p);
}

/* ------------------------------------------------------------ shootable movers */

static int mover_at_rest(const zvk_gameplay *gp, const zvk_player_state *ps, int32_t mover)
{
    /* Only a shootable mover in its closed state reacts, so one already under way is not set off
       again by a blast. */
    return gp->movers[mover].shootable && ps->gameplay_section.mover_state[mover].state == ZVK_MS_CLOSED;
}

static void mover_box(const zvk_gameplay *gp, const zvk_player_state *ps, int32_t mover, float lo[3], float hi[3],
                      float centre[3])
{
    float offset[3], angles[3];
    /* The box is placed where the mover stands at the current clock, not where the map put it. */
    zvk_gp_mover_place(gp, mover, ps, ps->gameplay_section.clock, offset, angles);
    const zvk_gp_mover *m = &gp->movers[mover];
    for (int a = 0; a < 3; a++) {
        lo[a] = m->mins[a] + offset[a];
        hi[a] = m->maxs[a] + offset[a];
        centre[a] = (lo[a] + hi[a]) * 0.5f;
    }
}

/* The falloff a mover's box takes from the point, 0 out of reach; with a
 * clear line to its centre or a line that ends on the mover itself. */
static int32_t mover_splash_points(const zvk_course *course, zvk_player_state *ps, int32_t mover,
                                   const float point[3], float damage, float radius)
{
    float lo[3], hi[3], centre[3];
    mover_box(course->gameplay, ps, mover, lo, hi, centre);
    float u = zvk_point_box_distance(point, lo, hi);
    if (!(u < radius))
        return 0;
    /* Less than one whole point counts as out of reach, and this test spares the trace below. */
    int32_t p = (int32_t)truncf((1.0f - u / radius) * damage);
    if (p < 1)
        return 0;
    zvk_trace_result tr;
    zvk_weapon_trace(course, ps, &tr, point, centre);
    return tr.fraction >= 1.0f || tr.mover == mover ? p : 0;
}

void zvk_gp_splash_movers(const zvk_course *course, zvk_player_state *ps, const float point[3], float damage,
                          float radius, int32_t hit_brush)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !ps->gameplay_section.active)
        return;
    int32_t activation = ps->gameplay_section.clock + SHOT_ACTIVATION_DELAY;
    int32_t struck = zvk_gp_brush_mover(course, hit_brush);
    /* A struck mover is activated without looking at splash points; the loop below is for those
       merely near the blast. */
    if (struck >= 0 && mover_at_rest(gp, ps, struck))
        zvk_gp_mover_activate(gp, ps, struck, 2, activation);
    /* The amount does not matter here: one whole point activates a mover. The Xonotic variant
       below passes the points on as damage instead. */
    for (int32_t i = 0; i < gp->mover_count; i++)
        if (mover_at_rest(gp, ps, i) && mover_splash_points(course, ps, i, point, damage, radius) > 0)
            zvk_gp_mover_activate(gp, ps, i, 2, activation);
}

void zvk_gp_splash_movers_xdf(const zvk_course *course, zvk_player_state *ps, const float point[3], float damage,
                              float radius, int32_t skip_mover)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !gp->xonotic || !ps || !ps->gameplay_section.active)
        return;
    for (int32_t i = 0; i < gp->mover_count; i++) {
        /* skip_mover has already taken the direct hit from the caller. */
        if (i == skip_mover || !mover_at_rest(gp, ps, i))
            continue;
        int32_t p = mover_splash_points(course, ps, i, point, damage, radius);
        if (p > 0)
            zvk_gp_damage_mover(course, ps, i, (float)p, 1);
    }
}
