/* Xonotic weapons in a Xonotic world of Xonotic's own profile: the
 * devastator, the vortex beam and the mortar with its bouncing second fire.
 * Their blasts push with Xonotic's damage force and never hurt the racer.
 * Also the cost and slots of the racer's three guns under the game's own
 * profile, read from the Xonotic weapon table (gameplay/gameplay_xdf_items.c). */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_xdf_internal.h"
#include "movement/pmove_internal.h"
#include "weapons/weapons_internal.h"

/* Half the width of the projectile's cube, used both for flight traces and for the blast's
   distance to the racer. */
#define XDF_BOX 3.0f
#define XDF_MAX_BEAM 230000.0f
/* Limits the flight segments of one projectile in one step, so repeated bounces in a corner cannot
   run on. */
#define XDF_SUBSTEPS 8
#define XDF_SECOND_FIRE ZVK_BUTTON_32
#define XDF_ALLOWANCE 3.0f

/* Indexed by weapon number. Entry 0 has no bit, so number 0 is never owned. Numbers 4 to 7 can be
   selected, but fire() ignores them. */
static const uint32_t weapon_bits[8] = {0, 0x10, 0x20, 0x40, 0x80, 0x800, 0x1000, 0x2000};

static uint32_t racer_bits(const zvk_player_state *ps)
{
    return ps->gameplay_section.flags & ZVK_XDF_WEAPON_BITS;
}

int32_t zvk_gp_xdf_ammo_cost(const zvk_player_state *ps, int32_t gun)
{
    /* ps may be null, and a gun without a row costs 1, even with unlimited ammunition, because the
       flag is read only after a row is found. */
    const zvk_gp_xdf_row *row = ps ? zvk_gp_xdf_gun_row(racer_bits(ps), gun) : NULL;
    if (!row)
        return 1;
    return (ps->gameplay_section.flags & ZVK_XDF_UNLIMITED_AMMO) ? 0 : row->ammo_per_shot;
}

void zvk_gp_xdf_shot_slots(const zvk_player_state *ps, int32_t gun, int32_t *first, int32_t *end)
{
    /* Only gun 2 can have slots of its own; the others, and a null ps, get the shared range. The
       range is half open: 0 up to 48, or 48 up to ZVK_MAX_PROJECTILES. */
    const zvk_gp_xdf_row *row = ps && gun == 2 ? zvk_gp_xdf_gun_row(racer_bits(ps), gun) : NULL;
    /* Hitscan stand-ins of the plasma gun keep to their own slots. */
    int own = row && (row->bit & ZVK_XDF_PLASMA_HITSCAN_BITS);
    if (first)
        *first = own ? 48 : 0;
    if (end)
        *end = own ? ZVK_MAX_PROJECTILES : 48;
}

/* ------------------------------------------------------------ blasts */

typedef struct xdf_blast {
    float damage, edge, radius, force;
} xdf_blast;

/* Damage falls from the first value at contact to the second at the radius. The last line serves
   the plain grenade and would also serve a kind not named above. */
static xdf_blast blast_of(int32_t kind)
{
    if (kind == ZVK_PROJ_ROCKET)
        return (xdf_blast){80.0f, 40.0f, 110.0f, 350.0f};
    if (kind == ZVK_PROJ_XDF_BOUNCER || kind == ZVK_PROJ_XDF_BOUNCED)
        return (xdf_blast){55.0f, 30.0f, 200.0f, 300.0f};
    return (xdf_blast){55.0f, 25.0f, 100.0f, 250.0f};
}

static float box_gap(const float amin[3], const float amax[3], const float bmin[3], const float bmax[3])
{
    float g[3];
    for (int a = 0; a < 3; a++) {
        /* At most one of the two differences is positive; when neither is, the boxes overlap on
           this axis and the gap is 0. Gaps of 3 and 4 on two axes give a distance of 5. */
        float lo = bmin[a] - amax[a], hi = amin[a] - bmax[a];
        float d = lo > hi ? lo : hi;
        g[a] = d > 0.0f ? d : 0.0f;
    }
    return zvk_pm_length(g);
}

static int sees(const zvk_course *course, const zvk_player_state *ps, const float from[3], const float to[3])
{
    zvk_trace_result tr;
    zvk_weapon_trace(course, ps, &tr, from, to);
    return tr.fraction >= 1.0f && !tr.allsolid;
}

/* Force only: Xonotic's damage force, scaled by how much of the racer the blast sees. */
static void push_racer(const zvk_course *course, zvk_player_state *ps, const float point[3], xdf_blast b)
{
    float pmin[3], pmax[3], bmin[3], bmax[3];
    zvk_pm_bounds(ps, pmin, pmax);
    for (int a = 0; a < 3; a++) {
        pmin[a] += ps->origin[a];
        pmax[a] += ps->origin[a];
        bmin[a] = point[a] - XDF_BOX;
        bmax[a] = point[a] + XDF_BOX;
    }
    /* The small slack makes touching boxes count as full contact. */
    float c = box_gap(bmin, bmax, pmin, pmax) - 0.1f;
    if (c < 0.0f)
        c = 0.0f;
    if (c > b.radius)
        return;
    /* For a rocket with c = 55, e = 80 - 40 * 55 / 110 = 60 and f = 60 * 350 / 80 = 262.5. Even at
       the very edge the force is not 0. */
    float e = b.damage + (b.edge - b.damage) * c / b.radius;
    float f = e * b.force / (b.damage > b.edge ? b.damage : b.edge);
    /* The push aims at the eye, so its angle changes with view_height. */
    float dir[3] = {ps->origin[0] - point[0], ps->origin[1] - point[1],
                    ps->origin[2] + ps->view_height - point[2]};
    if (zvk_pm_normalize(dir) == 0.0f)
        return;

    /* Stronger blasts are sampled more finely. With e = 60 and f = 262.5, m = 7.5, want is about
       14.06 and 15 lines are traced; the count stays within 1 to 100. */
    float m = e / 8.0f > fabsf(f) * 0.025f ? e / 8.0f : fabsf(f) * 0.025f;
    float want = m * m / 4.0f;
    int32_t samples = (int32_t)ceilf(want < 1.0f ? 1.0f : want > 100.0f ? 100.0f : want);
    float nearest[3];
    for (int a = 0; a < 3; a++)
        nearest[a] = point[a] < pmin[a] ? pmin[a] : point[a] > pmax[a] ? pmax[a] : point[a];
    /* The first line goes to the point of the box nearest the blast and uses no random number. */
    int32_t through = sees(course, ps, point, nearest);
    /* Each further sample draws three numbers from the generator kept in the player state.
       Changing the sample count or the draw order therefore changes every later random result of
       the run. */
    for (int32_t k = 1; k < samples; k++) {
        float target[3];
        for (int a = 0; a < 3; a++)
            target[a] = pmin[a] + (pmax[a] - pmin[a]) * zvk_gp_random(ps);
        through += sees(course, ps, point, target);
    }
    float visible = (float)through / (float)samples;
    float push[3];
    /* Cover takes away at most a quarter: f = 262.5 gives a push of 525 in full view and 393.75
       when every line is blocked. */
    for (int a = 0; a < 3; a++)
        push[a] = dir[a] * f * 2.0f * (0.75f + 0.25f * visible);
    float strength = zvk_dot3(push, push);
    if (!(strength > 0.0f))
        return;
    /* Speed already held along the push weakens it: at rest k = 1, moving at the push's own
       velocity k = 0.6, and at 2.5 times that it is 0. Moving against the push makes k greater
       than 1. */
    float k = 1.0f - zvk_dot3(ps->velocity, push) / (2.5f * strength);
    if (k <= 0.0f)
        return;
    for (int a = 0; a < 3; a++)
        ps->velocity[a] += push[a] * k;
    /* The racer leaves the ground, its mover and any rail whichever way the push points, unlike
       knock_racer, which asks for upward speed. */
    ps->walking = 0;
    ps->ground_plane = 0;
    ps->rail = -1;
    ps->gameplay_section.ground_mover = -1;
}

static void explode(const zvk_course *course, zvk_player_state *ps, const zvk_weapon_source *source, int32_t slot,
                    const zvk_trace_result *hit)
{
    zvk_projectile *p = &ps->weapon_section.state.projectiles[slot];
    /* Blast values and position are copied first; the slot is zeroed at the end, which frees it. */
    xdf_blast b = blast_of(p->kind);
    float at[3] = {p->position[0], p->position[1], p->position[2]};
    int32_t hit_mover = hit ? hit->mover : -1;
    /* Both bouncing kinds are reported as 3, the same as the plain grenade. */
    zvk_shot_push(ps, ZVK_SHOT_EXPLODED, p->kind == ZVK_PROJ_ROCKET ? 1 : 3, at, 0.0f);
    push_racer(course, ps, at, b);
    /* Without a hit, as when the life ran out in the air, no door or mover takes direct damage and
       only the splash remains. */
    if (hit)
        zvk_weapon_door_hit(source, ps, hit->brush, b.damage);
    if (hit_mover >= 0)
        zvk_gp_damage_mover(course, ps, hit_mover, b.damage, 0);
    /* The struck mover has had its direct damage and is left out here. */
    zvk_gp_splash_movers_warped(course, ps, at, b.damage, b.edge, b.radius, XDF_ALLOWANCE, hit_mover);
    memset(p, 0, sizeof *p);
}

/* ------------------------------------------------------------ fire */

static void fire_beam(const zvk_course *course, zvk_player_state *ps, const zvk_weapon_source *source,
                      const float eye[3], const float forward[3])
{
    const zvk_world *world = zvk_course_world(course);
    float lo[3], hi[3], span[3];
    float length = XDF_MAX_BEAM;
    /* The diagonal of the world's bounds reaches across the whole map from any point inside it;
       without bounds the maximum length is used. */
    if (zvk_world_bounds(world, lo, hi)) {
        for (int a = 0; a < 3; a++)
            span[a] = hi[a] - lo[a];
        length = zvk_pm_length(span);
        if (length > XDF_MAX_BEAM)
            length = XDF_MAX_BEAM;
    }
    float end[3];
    for (int a = 0; a < 3; a++)
        end[a] = eye[a] + forward[a] * length;
    zvk_trace_result tr;
    zvk_weapon_trace(course, ps, &tr, eye, end);
    zvk_weapon_door_hit(source, ps, tr.brush, 80.0f);
    if (tr.mover >= 0)
        zvk_gp_damage_mover(course, ps, tr.mover, 80.0f, 0);
    zvk_shot_push(ps, ZVK_SHOT_FIRED, 2, eye, 0.0f);
    zvk_shot_push(ps, ZVK_SHOT_EXPLODED, 2, tr.endpos, 0.0f);
    /* Added rather than assigned, so a wait that ended inside this step carries over: -4 becomes
       1496, which keeps the firing rate independent of the step length. */
    ps->weapon_section.state.refire_ms += 1500;
}

static void fire(const zvk_course *course, zvk_player_state *ps, const zvk_weapon_source *source, int32_t weapon,
                 int second)
{
    const zvk_world *world = zvk_course_world(course);
    /* Only weapon 3 has a second fire; for the others the button does nothing and costs no refire
       time. */
    if (weapon < 1 || weapon > 3 || (second && weapon != 3))
        return;
    zvk_weapon_state *w = &ps->weapon_section.state;
    float eye[3] = {ps->origin[0], ps->origin[1], ps->origin[2] + ps->view_height};
    float forward[3], up[3];
    zvk_angle_vectors(ps->view_angles, forward, NULL, up);
    if (weapon == 2) {
        fire_beam(course, ps, source, eye, forward);
        return;
    }
    int32_t slot = zvk_weapon_free_slot(w, 0, ZVK_MAX_PROJECTILES);
    /* With no free slot there is no shot and no refire time, so the next step can try again. */
    if (slot < 0)
        return;
    zvk_projectile *p = &w->projectiles[slot];
    if (weapon == 1) {
        static const float box_min[3] = {-XDF_BOX, -XDF_BOX, -XDF_BOX}, box_max[3] = {XDF_BOX, XDF_BOX, XDF_BOX};
        float back[3];
        /* The rocket starts 3 units behind the eye. The box is traced backward to that place, so a
           wall at the racer's back stops it instead of enclosing it. */
        for (int a = 0; a < 3; a++)
            back[a] = eye[a] - forward[a] * 3.0f;
        zvk_trace_result tr;
        zvk_trace_box_movers(world, &tr, eye, back, box_min, box_max, ZVK_CONTENTS_SOLID, ps);
        memcpy(p->position, tr.endpos, sizeof p->position);
        for (int a = 0; a < 3; a++)
            p->velocity[a] = forward[a] * 1000.0f;
        p->kind = ZVK_PROJ_ROCKET;
        p->life_ms = 20000;
        w->refire_ms += 900;
    } else {
        memcpy(p->position, eye, sizeof p->position);
        /* The first fire lifts along the view's up vector, the second along the world's vertical.
           Looking level both add 200 upward; looking straight down the first fire's 200 goes
           sideways. */
        for (int a = 0; a < 3; a++)
            p->velocity[a] = second ? forward[a] * 800.0f : forward[a] * 2000.0f + up[a] * 200.0f;
        if (second)
            p->velocity[2] += 200.0f;
        p->kind = second ? ZVK_PROJ_XDF_BOUNCER : ZVK_PROJ_GRENADE;
        p->life_ms = second ? 8000 : 5000;
        w->refire_ms += 700;
    }
    zvk_shot_push(ps, ZVK_SHOT_FIRED, weapon, p->position, 0.0f);
}

/* ------------------------------------------------------------ flight */

static int still(const zvk_projectile *p)
{
    return p->velocity[0] == 0.0f && p->velocity[1] == 0.0f && p->velocity[2] == 0.0f;
}

/* Flies one projectile; -1 when it vanished on a surface that takes no
 * marks, 1 when it must explode (the hit in *tr, *struck set), else 0. */
static int fly(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, zvk_projectile *p,
               float seconds, zvk_trace_result *tr, int *struck)
{
    const zvk_world *world = zvk_course_world(course);
    static const float box_min[3] = {-XDF_BOX, -XDF_BOX, -XDF_BOX}, box_max[3] = {XDF_BOX, XDF_BOX, XDF_BOX};
    int bouncer = p->kind == ZVK_PROJ_XDF_BOUNCER || p->kind == ZVK_PROJ_XDF_BOUNCED;
    /* Only grenades fall; a rocket has g = 0 and flies straight. */
    float g = bouncer || p->kind == ZVK_PROJ_GRENADE ? rules->gravity : 0.0f;
    float d = seconds;
    for (int pass = 0; pass < XDF_SUBSTEPS; pass++) {
        /* A grenade at rest is no longer moved and waits for its life to run out. This return
           leaves *tr unfilled, which is why the caller goes by *struck. */
        if (p->kind == ZVK_PROJ_XDF_BOUNCED && still(p))
            return 0;
        float end[3];
        for (int a = 0; a < 3; a++)
            end[a] = p->position[a] + p->velocity[a] * d;
        /* With gravity 800 and d = 0.01 the drop is 0.04 units. The velocity below loses only the
           share flown: 8 for the whole segment, 4 when it hits halfway. */
        end[2] -= g * d * d * 0.5f;
        zvk_trace_box_movers(world, tr, p->position, end, box_min, box_max, ZVK_CONTENTS_SOLID, ps);
        memcpy(p->position, tr->endpos, sizeof p->position);
        p->velocity[2] -= tr->fraction * d * g;
        if (!zvk_weapon_hit(tr))
            return 0;
        if (tr->surface_flags & ZVK_SURF_NOIMPACT)
            return -1;
        /* Bouncers go off on a mover or when they start in solid; every other kind goes off on its
           first hit. */
        if (!bouncer || tr->mover >= 0 || tr->startsolid) {
            *struck = 1;
            return 1;
        }
        const float *n = tr->plane_normal;
        float dot = zvk_dot3(p->velocity, n);
        /* Taking away 1.5 times the speed along the normal turns 400 into the surface into 200 out
           of it; speed along the surface is kept. */
        for (int a = 0; a < 3; a++)
            p->velocity[a] -= 1.5f * dot * n[a];
        /* On ground flat enough, a slow impact ends the bouncing: with gravity 800 the limit is 60
           units of speed. */
        if (n[2] > 0.7f && -dot < 0.075f * g)
            memset(p->velocity, 0, sizeof p->velocity);
        /* What is left of the step is flown in the next pass. */
        d -= d * tr->fraction;
        if (p->kind == ZVK_PROJ_XDF_BOUNCER) {
            p->kind = ZVK_PROJ_XDF_BOUNCED;
            /* The first bounce starts a 500 ms fuse; later bounces leave it alone. The caller has
               already charged the whole step, so the part still to fly is taken off here: 4 ms
               left gives 496. */
            p->life_ms = 500 - (int32_t)truncf(d * 1000.0f);
        }
        zvk_shot_push(ps, ZVK_SHOT_BOUNCE, ZVK_PROJ_GRENADE, p->position, -dot > 0.0f ? -dot : 0.0f);
        /* Lifts the box just off the surface so the next trace does not start against it. */
        for (int a = 0; a < 3; a++)
            p->position[a] += n[a] * 0.01f;
        /* Stops when the segment made no progress or no time remains, as another pass would hit
           the same surface again. */
        if (!(tr->fraction > 0.00001f && d > 0.000001f))
            return 0;
    }
    return 0;
}

void zvk_weapon_xdf_step(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd,
                         const zvk_rules *rules, const zvk_weapon_source *source, int32_t msec)
{
    zvk_weapon_state *w = &ps->weapon_section.state;
    uint32_t owned = ps->gameplay_section.flags;
    int32_t n = (int32_t)((cmd->buttons >> ZVK_BUTTON_WEAPON_SHIFT) & 7u);
    /* Number 0 means no choice, and asking for a weapon the racer lacks keeps the current one. */
    if (n >= 1 && (owned & weapon_bits[n]))
        w->weapon = n;
    int32_t weapon = w->weapon;
    int held = weapon >= 1 && weapon <= 7 && (owned & weapon_bits[weapon]);
    /* Ownership is checked again because the stored weapon may not be among the racer's flags.
       With both buttons down the first fire wins. */
    if (w->refire_ms <= 0 && held) {
        if (cmd->buttons & ZVK_BUTTON_ATTACK)
            fire(course, ps, source, weapon, 0);
        else if (cmd->buttons & XDF_SECOND_FIRE)
            fire(course, ps, source, weapon, 1);
    }
    /* Must follow the firing above, which uses the negative remainder. Dropping it here stops idle
       time from building up as credit for faster shots. */
    if (w->refire_ms < 0)
        w->refire_ms = 0;

    /* Runs after the firing, so a new shot already flies in the step that fired it. */
    for (int32_t i = 0; i < ZVK_MAX_PROJECTILES; i++) {
        static const int32_t kinds[] = {ZVK_PROJ_ROCKET, ZVK_PROJ_GRENADE, ZVK_PROJ_XDF_BOUNCER, ZVK_PROJ_XDF_BOUNCED};
        zvk_projectile *p = &w->projectiles[i];
        if (!zvk_projectile_kept(p, kinds, 4))
            continue;
        /* The last flight is cut to the remaining life: with 3 ms left and a step of 8, the
           projectile flies 3 ms and then explodes there. */
        int32_t a = p->life_ms < msec ? p->life_ms : msec;
        p->life_ms -= a;
        float seconds = (float)a / 1000.0f;
        zvk_trace_result tr;
        int struck = 0, outcome = 0;
        if (seconds > 0.000001f)
            outcome = fly(course, ps, rules, p, seconds, &tr, &struck);
        if (outcome < 0)
            memset(p, 0, sizeof *p);
        else if (outcome > 0 || p->life_ms <= 0)
            explode(course, ps, source, i, struck ? &tr : NULL);
    }
}
