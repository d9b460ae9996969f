/* Movers: doors, buttons, trains, bobbing and rotating platforms and the
 * style-only static parts. Their fixed description is compiled into the
 * block; their motion is a function of each mover's record in the player
 * state and of the gameplay clock, so a copied state moves the same way. */
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "collision/patch_internal.h"
#include "gameplay/gameplay_internal.h"

/* Map entities become fixed zvk_gp_mover records at load: zvk_gp_compile_mover fills them, then
   zvk_gp_finish_movers links brushes, corners and door triggers. During play zvk_gp_mover_update
   changes a mover's state record, while zvk_gp_mover_place turns record and clock into an offset
   and angles without changing anything. zvk_gp_mover_think joins the two for one tick, carries or
   blocks the racer, and passes on sounds and targets. Collision asks for the same placement
   through zvk_gp_mover_transform, so what is drawn and what is hit agree. */
#define PI_D 3.14159265358979323846
/* A part that should not be there is lifted this far up instead of being taken out, which leaves
   the brush tables as they are. */
#define OUT_OF_WORLD 4000000.0f
/* The cap keeps the added-up pause of a blocked rotating platform well within 32 bits. */
#define MAX_PAUSE 0x40000000
#define ADVANCE_STEP 8
/* Catch-up rounds one advance may think before jumping to its target. */
#define ADVANCE_MAX_ROUNDS 16384

/* ------------------------------------------------------------ compilation */

static int32_t mover_kind_of(const char *classname)
{
    /* A name's place in the list plus one is its kind, so the order has to follow the ZVK_MOVER_
       constants. 0 is left for entities that do not move. */
    static const char *const names[6] = {"func_door", "func_button", "func_bobbing",
                                         "func_train", "func_rotating", "func_static"};
    for (int i = 0; i < 6; i++)
        if (zvk_ascii_equal_nocase(classname, names[i]))
            return i + 1;
    return 0;
}

static int has_style_key(const zvk_map_entity *source)
{
    int64_t v;
    return (zvk_gp_key_int(source, "notvq3", &v) && v != 0) || (zvk_gp_key_int(source, "notcpm", &v) && v != 0);
}

/* Answers by the same tests as zvk_gp_compile_mover whether an entity takes a mover slot, so a
   change to one has to be made in the other. Without brushes or patches, only bobbing, rotating
   and static parts count. */
int zvk_gp_mover_counts(const zvk_map_entity *source, const zvk_gp_entity *record)
{
    if (!source)
        return 0;
    int32_t kind = mover_kind_of(source->classname);
    if (kind == 0 || (kind == ZVK_MOVER_STATIC && !has_style_key(source)))
        return 0;
    if (record->brush_count > 0 || record->has_patch)
        return 1;
    return kind == ZVK_MOVER_BOBBING || kind == ZVK_MOVER_ROTATING || kind == ZVK_MOVER_STATIC;
}

/* The limit applies to the number read from the key; the fallback is returned as it is. */
static float key_or(const zvk_map_entity *e, const char *key, double limit, float fallback)
{
    double v;
    return zvk_gp_key_number(e, key, &v) ? (float)zvk_gp_clamp(v, -limit, limit) : fallback;
}

static float clamp_ms(float ms)
{
    /* Written as a negation so that a value that is not a number also becomes 1. Durations are
       used as divisors, so they must never be 0. */
    if (!(ms >= 1.0f))
        return 1.0f;
    return ms > (float)ZVK_GP_LONGEST ? (float)ZVK_GP_LONGEST : ms;
}

/* Doors and buttons share this: find the direction, then speed and wait, then the two end
   positions, and last the travel time. It relies on the record having been zeroed, because the
   branches for straight up and down set just one component of the direction. */
static void compile_door(const zvk_gameplay *gp, const zvk_map_entity *src, const zvk_gp_entity *rec,
                         zvk_gp_mover *m)
{
    int door = m->kind == ZVK_MOVER_DOOR;
    int32_t flags = rec->spawnflags;
    double angle;
    int has_angle = zvk_gp_key_number(src, "angle", &angle);
    /* An angles key wins over a lone angle. Positive pitch points down, so a pitch of -90 opens
       upwards. */
    if (!has_angle || zvk_gp_key(src, "angles")) {
        double p = (double)rec->angles[0] * (PI_D / 180.0), y = (double)rec->angles[1] * (PI_D / 180.0);
        m->direction[0] = (float)(cos(y) * cos(p));
        m->direction[1] = (float)(sin(y) * cos(p));
        m->direction[2] = (float)(-sin(p));
    } else if (rec->angles[1] == -1.0f) {
        /* A yaw of exactly -1 means straight up and -2 straight down; they are not headings of one
           or two degrees. */
        m->direction[2] = 1.0f;
    } else if (rec->angles[1] == -2.0f) {
        m->direction[2] = -1.0f;
    } else {
        double y = (double)rec->angles[1] * (PI_D / 180.0);
        m->direction[0] = (float)cos(y);
        m->direction[1] = (float)sin(y);
    }

    /* The sign of the speed is dropped, and 0 counts as missing. The speed is therefore positive
       from here on, which the divisions by it need. */
    m->speed = fabsf(rec->speed);
    if (!rec->has_speed || rec->speed == 0.0f)
        m->speed = !door ? 40.0f : gp->xonotic ? 100.0f : 400.0f;
    /* A wait of 0 also counts as missing and gets the default. Negative waits stay negative, and
       zvk_gp_mover_update takes them as no pause. */
    if (rec->has_wait && rec->wait != 0.0f)
        m->wait_ms = (int32_t)trunc((double)rec->wait * 1000.0);
    else
        m->wait_ms = !door ? 1000 : gp->xonotic ? 3000 : 2000;
    /* The lip is the part of the mover's length that does not travel. */
    float lip = key_or(src, "lip", 1000000.0, door ? 8.0f : 4.0f);
    m->block_damage = rec->has_dmg ? (int32_t)trunc(rec->dmg) : 2;
    m->crusher = door && !gp->xonotic && (flags & ZVK_DOORF_CRUSHER) != 0;
    m->shootable = zvk_gp_key(src, "health") != NULL;
    m->has_targetname = rec->has_targetname;

    if (gp->xonotic) {
        double health;
        /* Under Xonotic the health key has to hold a number other than 0, whereas the line above
           asks just for the key. */
        m->shootable = zvk_gp_key_number(src, "health", &health) && health != 0.0;
        if (m->shootable) {
            /* The limit is kept in thousandths, so a health of 25 is stored as 25000. It is
               clamped before the cast and never falls below 1. */
            double limit = trunc(fabs(health) * 1000.0);
            m->health_limit = (int32_t)zvk_gp_clamp(limit, 1.0, (double)INT32_MAX);
        }
        int32_t x = 0;
        /* These doors and buttons do not close by themselves. The setting for doors that always
           stay open applies to doors alone. */
        if ((rec->has_wait && rec->wait < 0.0f) || (door && gp->has_doors_always_open && gp->doors_always_open != 0.0f))
            x |= ZVK_MXF_STAYS_OPEN;
        /* A toggled door also counts as staying open, since it closes on a further use and not on
           its timer. */
        if (door && (flags & ZVK_DOORF_TOGGLE))
            x |= ZVK_MXF_TOGGLE | ZVK_MXF_STAYS_OPEN;
        if (flags & ZVK_MOVERF_NO_SPLASH)
            x |= ZVK_MXF_NO_SPLASH;
        if (!door && (flags & ZVK_BUTTONF_NO_DAMAGE_SUM))
            x |= ZVK_MXF_NO_DAMAGE_SUM;
        if (door && (flags & ZVK_DOORF_CRUSH_KILLS))
            x |= ZVK_MXF_CRUSH_KILLS;
        if (door && (flags & ZVK_DOORF_NONSOLID))
            x |= ZVK_MXF_NONSOLID;
        double move_type;
        /* Doors move with easing when platmovetype is missing or 2; any other value gives constant
           speed. */
        if (door && (!zvk_gp_key(src, "platmovetype") ||
                     (zvk_gp_key_number(src, "platmovetype", &move_type) && move_type == 2.0)))
            x |= ZVK_MXF_EASED;
        m->xdf_flags = x;
        if (x & ZVK_MXF_STAYS_OPEN)
            m->wait_ms = 0;
    }

    /* The distance is the size of the box along the direction, less the lip. A door 64 units wide
       that slides along x with a lip of 8 travels 56 units, which takes 140 ms at a speed of 400. */
    float d = fabsf(m->direction[0]) * (m->maxs[0] - m->mins[0]) + fabsf(m->direction[1]) * (m->maxs[1] - m->mins[1]) +
              fabsf(m->direction[2]) * (m->maxs[2] - m->mins[2]) - lip;
    for (int a = 0; a < 3; a++) {
        m->closed_offset[a] = 0.0f;
        m->open_offset[a] = m->direction[a] * d;
        /* A lip larger than the box makes the distance negative, and the mover then opens
           backwards. Turning the direction round keeps it pointing from closed to open, which
           end_positions needs for its velocity. */
        if (d < 0.0f)
            m->direction[a] = -m->direction[a];
    }
    /* A door that starts open has its ends swapped, so its closed state is the place the map calls
       open. The rest of the code needs no special case, provided the direction is turned as well. */
    if (door && (flags & ZVK_DOORF_START_OPEN)) {
        for (int a = 0; a < 3; a++) {
            float t = m->closed_offset[a];
            m->closed_offset[a] = m->open_offset[a];
            m->open_offset[a] = t;
            m->direction[a] = -m->direction[a];
        }
    }
    float ms = fabsf(d) * 1000.0f / m->speed;
    m->travel_ms = (int32_t)clamp_ms(ms);
    /* Xonotic rounds the time up where the other rulesets cut it off: 140.2 ms becomes 141 instead
       of 140. A Xonotic door that goes nowhere gets 100 ms, and moves_at_all looks for that value. */
    if (gp->xonotic && (!door || d != 0.0f))
        m->travel_ms = (int32_t)clamp_ms(ceilf(ms));
    else if (gp->xonotic)
        m->travel_ms = 100;
}

/* Returns 1 also when the entity is skipped; 0 means that the mover table is full. One call
   handles parts with geometry and a call with brushless_pass set handles those without, so an
   entity offered to both passes is compiled once. */
int zvk_gp_compile_mover(zvk_gameplay *gp, const zvk_map_entity *source, zvk_gp_entity *record,
                         int32_t style_bits, int brushless_pass)
{
    int32_t kind = source ? mover_kind_of(source->classname) : 0;
    if (kind == 0 || (kind == ZVK_MOVER_STATIC && style_bits == 0))
        return 1;
    int geometry = record->brush_count > 0 || record->has_patch;
    if (!brushless_pass && !geometry)
        return 1;
    if (brushless_pass && (geometry || (kind != ZVK_MOVER_BOBBING && kind != ZVK_MOVER_ROTATING &&
                                        kind != ZVK_MOVER_STATIC)))
        return 1;
    if (gp->mover_count >= ZVK_GP_MAX_MOVERS)
        return 0;

    int32_t index = gp->mover_count;
    zvk_gp_mover *m = &gp->movers[index];
    memset(m, 0, sizeof *m);
    m->kind = kind;
    /* The index comes from pointer arithmetic, so the record must be an element of gp->entities. */
    m->entity = (int32_t)(record - gp->entities);
    m->first_brush = record->first_brush;
    m->brush_count = record->brush_count;
    memcpy(m->mins, record->mins, sizeof m->mins);
    memcpy(m->maxs, record->maxs, sizeof m->maxs);
    memcpy(m->origin, record->origin, sizeof m->origin);
    /* Index 0 is valid for both of these, so none has to be -1 and the zeroing above is not
       enough. */
    m->door_trigger = -1;
    m->first_corner = -1;
    m->block_damage = 2;
    m->axis = 2;
    record->mover = index;
    int32_t flags = record->spawnflags;

    switch (kind) {
    case ZVK_MOVER_ROTATING:
        /* A speed of 0 gives the default of 100, while a negative speed stays and turns the other
           way. */
        m->rotate_speed = (float)zvk_gp_clamp(record->speed, -10000.0, 10000.0);
        if (!record->has_speed || m->rotate_speed == 0.0f)
            m->rotate_speed = 100.0f;
        /* With both flags set X wins, and with neither the part turns about the vertical axis. */
        m->axis = (flags & ZVK_ROTATINGF_X_AXIS) ? 0 : (flags & ZVK_ROTATINGF_Y_AXIS) ? 1 : 2;
        if (geometry) {
            float far2 = 0.0f;
            /* Bit a of k chooses the high or the low side on axis a, so k = 5 is high x, low y,
               high z. The farthest of the eight corners from the pivot, plus one unit, gives a
               radius that covers the part at any angle. */
            for (int k = 0; k < 8; k++) {
                float sum = 0.0f;
                for (int a = 0; a < 3; a++) {
                    float c = (k >> a) & 1 ? m->maxs[a] : m->mins[a];
                    float d = c - m->origin[a];
                    sum += d * d;
                }
                if (sum > far2)
                    far2 = sum;
            }
            m->rotate_radius = 1.0f + sqrtf(far2);
        }
        gp->has_rotating = 1;
        break;
    case ZVK_MOVER_TRAIN:
        /* Unlike a door's, this speed keeps its sign; leg_speed raises anything below 1 when it is
           used. */
        m->train_speed = record->speed;
        if (!record->has_speed || m->train_speed == 0.0f)
            m->train_speed = 100.0f;
        break;
    case ZVK_MOVER_BOBBING: {
        m->bob_height = key_or(source, "height", 1000000.0, 32.0f);
        /* For a bobbing part speed is the seconds of one cycle, so 2.5 means 2500 ms. The period
           is at least 1 because the placement divides by it. */
        double period = 4000.0;
        if (record->has_speed && record->speed != 0.0f)
            period = trunc((double)record->speed * 1000.0);
        m->bob_period_ms = period < 1.0 ? 1 : (int32_t)period;
        /* The phase is a fraction of a cycle, not an angle. */
        m->bob_phase = key_or(source, "phase", 1000000.0, 0.0f);
        m->axis = (flags & ZVK_BOBBINGF_X_AXIS) ? 0 : (flags & ZVK_BOBBINGF_Y_AXIS) ? 1 : 2;
        m->block_damage = record->has_dmg ? (int32_t)trunc(record->dmg) : 2;
        break;
    }
    case ZVK_MOVER_DOOR:
    case ZVK_MOVER_BUTTON:
        compile_door(gp, source, record, m);
        break;
    default:
        break;
    }
    /* The count goes up after the record is complete. */
    gp->mover_count = index + 1;
    return 1;
}

/* Looks at the corner's first target alone. If that is not another path_corner the route ends
   here, even when a later target is one. */
int32_t zvk_gp_next_corner(const zvk_gameplay *gp, int32_t entity)
{
    if (!gp || entity < 0 || entity >= gp->entity_count)
        return -1;
    const zvk_gp_entity *e = &gp->entities[entity];
    if (e->kind != ZVK_GPK_PATH_CORNER || e->target_count <= 0)
        return -1;
    int32_t first = gp->targets[e->first_target];
    return gp->entities[first].kind == ZVK_GPK_PATH_CORNER ? first : -1;
}

static float leg_speed(const zvk_gp_entity *corner, float train_speed)
{
    /* A corner's own speed overrides the train's for the leg that starts there. The floor of 1
       keeps the division for the leg time away from zero. */
    float s = corner->has_speed && corner->speed != 0.0f ? corner->speed : train_speed;
    return s < 1.0f ? 1.0f : s;
}

static float distance3(const float a[3], const float b[3])
{
    float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

/* Appends an entity that is not in the map, hence the source of -1, and links it with its door in
   both directions. */
static void add_door_trigger(zvk_gameplay *gp, int32_t mover)
{
    zvk_gp_mover *m = &gp->movers[mover];
    zvk_gp_entity *t = &gp->entities[gp->entity_count];
    memset(t, 0, sizeof *t);
    t->kind = ZVK_GPK_DOOR_TRIGGER;
    t->source = -1;
    t->trigger_volume = t->timer_slot = t->item = t->message = t->second_timer_slot = -1;
    t->mover = mover;
    t->frags = 1;
    t->pad_gravity = 1.0f;
    float ext[3];
    /* The volume is built around the closed place, which for a door that starts open is the
       swapped one, and grows by a unit on every side. */
    for (int a = 0; a < 3; a++) {
        t->mins[a] = m->mins[a] + m->closed_offset[a] - 1.0f;
        t->maxs[a] = m->maxs[a] + m->closed_offset[a] + 1.0f;
        ext[a] = t->maxs[a] - t->mins[a];
    }
    /* The thinnest axis is taken as the way through the door. A door of 128 by 8 by 128 has a
       grown size of 130 by 10 by 130, so y is stretched by 120 on both sides to 250. On equal x
       and y, x is chosen. */
    int thin = ext[0] > ext[1] ? 1 : 0;
    if (ext[2] < ext[thin])
        thin = 2;
    t->mins[thin] -= 120.0f;
    t->maxs[thin] += 120.0f;
    m->door_trigger = gp->entity_count++;
}

/* Needs the entities, their targets and the brush table in place, because it resolves indices into
   all three. Returns 0 with a reason and the map's entity number when a train has no corner to go
   to. */
int zvk_gp_finish_movers(zvk_gameplay *gp, const zvk_map *map, int32_t world_brush_count, const char **reason,
                         int32_t *failed_entity)
{
    (void)map;
    for (int32_t i = 0; i < gp->mover_count; i++) {
        zvk_gp_mover *m = &gp->movers[i];
        /* Records the owner of each brush, so that collision can get from a brush to its mover
           without a search. */
        for (int32_t b = 0; b < m->brush_count; b++) {
            int32_t brush = m->first_brush + b;
            if (brush >= 0 && brush < world_brush_count && brush < gp->brush_count)
                gp->brush_mover[brush] = i;
        }
        if (m->kind != ZVK_MOVER_TRAIN)
            continue;
        const zvk_gp_entity *e = &gp->entities[m->entity];
        /* The extra targets follow the normal ones in the same array, so one loop covers both and
           stops at the first corner. */
        for (int32_t k = 0; k < e->target_count + e->extra_target_count && m->first_corner < 0; k++) {
            int32_t t = gp->targets[e->first_target + k];
            if (gp->entities[t].kind == ZVK_GPK_PATH_CORNER)
                m->first_corner = t;
        }
        if (m->first_corner < 0) {
            *reason = "func_train without a path_corner";
            *failed_entity = e->source;
            return 0;
        }
        /* These two are upper bounds taken over every path_corner on the map, not just the ones on
           this train's route. The wait starts from a least value of 100. */
        int32_t longest_wait = 100;
        float longest_leg = 0.0f;
        for (int32_t c = 0; c < gp->entity_count; c++) {
            const zvk_gp_entity *corner = &gp->entities[c];
            if (corner->kind != ZVK_GPK_PATH_CORNER)
                continue;
            /* A negative wait means the train stops there for good, so it has no length to
               compare. */
            if (corner->has_wait && corner->wait >= 0.0f) {
                int32_t w = (int32_t)trunc((double)corner->wait * 1000.0);
                if (w > longest_wait)
                    longest_wait = w;
            }
            int32_t next = zvk_gp_next_corner(gp, c);
            if (next >= 0) {
                float ms = clamp_ms(distance3(corner->origin, gp->entities[next].origin) * 1000.0f /
                                    leg_speed(corner, m->train_speed));
                if (ms > longest_leg)
                    longest_leg = ms;
            }
        }
        m->longest_wait_ms = longest_wait;
        m->longest_leg_ms = (int32_t)longest_leg;
    }
    /* A separate loop, because adding triggers raises entity_count and the corner scans above run
       over it. Doors that are shot or targeted open by those means and get no trigger. */
    for (int32_t i = 0; i < gp->mover_count; i++) {
        const zvk_gp_mover *m = &gp->movers[i];
        if (m->kind == ZVK_MOVER_DOOR && !m->shootable && !m->has_targetname)
            add_door_trigger(gp, i);
    }
    return 1;
}

/* ------------------------------------------------------------ placement */

static const zvk_gp_mover_state resting_state = {0, 0, 0, 0, -1, 0, 0.0f, 0.0f};

static int is_corner(const zvk_gameplay *gp, int32_t entity)
{
    return entity >= 0 && entity < gp->entity_count && gp->entities[entity].kind == ZVK_GPK_PATH_CORNER;
}

/* A train's ends are world positions, while those of a door or button are offsets from its
   compiled place. zvk_gp_mover_place evens this out afterwards by subtracting the train's origin. */
static void end_positions(const zvk_gameplay *gp, const zvk_gp_mover *m, const zvk_gp_mover_state *st,
                          float from[3], float to[3], float velocity[3])
{
    if (m->kind == ZVK_MOVER_TRAIN) {
        /* A train that has not reached its first corner has no valid corner index yet, so it
           stands at its own origin. */
        if (st->state != ZVK_MS_CLOSED && is_corner(gp, st->corner)) {
            const float *at = gp->entities[st->corner].origin;
            memcpy(from, at, 3 * sizeof(float));
            memcpy(to, at, 3 * sizeof(float));
            memset(velocity, 0, 3 * sizeof(float));
            int32_t next = zvk_gp_next_corner(gp, st->corner);
            /* While waiting or stopped both ends are the same corner with no velocity. Just a
               moving train looks ahead to the next one. */
            if (st->state == ZVK_MS_TRAIN_MOVING && next >= 0) {
                memcpy(to, gp->entities[next].origin, 3 * sizeof(float));
                if (st->duration_ms >= 1)
                    for (int a = 0; a < 3; a++)
                        velocity[a] = (to[a] - from[a]) * 1000.0f / (float)st->duration_ms;
            }
        } else {
            memcpy(from, m->origin, 3 * sizeof(float));
            memcpy(to, m->origin, 3 * sizeof(float));
            memset(velocity, 0, 3 * sizeof(float));
        }
        return;
    }
    for (int a = 0; a < 3; a++) {
        /* The record stores the ends as fractions, with 0 for closed and 1 for open. */
        float span = m->open_offset[a] - m->closed_offset[a];
        from[a] = m->closed_offset[a] + span * st->from;
        to[a] = m->closed_offset[a] + span * st->to;
        /* The velocity comes from speed and not from the two ends, so it is right only because
           compile_door keeps the direction pointing from closed to open. */
        velocity[a] = m->direction[a] * m->speed;
        if (st->to < st->from)
            velocity[a] = -velocity[a];
    }
}

static float offset_length(const zvk_gp_mover *m)
{
    float d[3];
    for (int a = 0; a < 3; a++)
        d[a] = m->open_offset[a] - m->closed_offset[a];
    return sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

static void path_position(const zvk_gameplay *gp, const zvk_gp_mover *m, const zvk_gp_mover_state *st, int32_t t,
                          float out[3])
{
    float from[3], to[3], v[3];
    end_positions(gp, m, st, from, to, v);
    int moving = st->state == ZVK_MS_OPENING || st->state == ZVK_MS_CLOSING || st->state == ZVK_MS_TRAIN_MOVING;
    /* Added in 64 bits, since start and duration can together pass the 32-bit range. */
    int64_t end = (int64_t)st->start_ms + st->duration_ms;
    if ((m->xdf_flags & ZVK_MXF_EASED) && (st->state == ZVK_MS_OPENING || st->state == ZVK_MS_CLOSING)) {
        /* This is the exact time the distance needs at the mover's speed, whereas duration_ms is
           rounded. Easing runs on the exact time and the rounded one decides when the move is
           over. */
        float span = offset_length(m) * fabsf(st->to - st->from) * 1000.0f / m->speed;
        if (t <= st->start_ms) {
            memcpy(out, from, sizeof from);
        } else if (t < end && span > 0.0f) {
            float f = (float)((int64_t)t - st->start_ms) / span;
            /* A smooth start and stop: a quarter of the way through the time, (3 - 0.5) * 0.0625
               puts the door at about 0.156 of the distance, and halfway through at 0.5. */
            float w = f <= 0.0f ? 0.0f : f >= 1.0f ? 1.0f : (3.0f - 2.0f * f) * f * f;
            for (int a = 0; a < 3; a++)
                out[a] = from[a] + (to[a] - from[a]) * w;
        } else {
            memcpy(out, to, sizeof to);
        }
        return;
    }
    /* A move may start later than the clock, as zvk_gp_mover_activate arranges outside Xonotic,
       and until then the mover holds its first position. */
    if (moving && t <= st->start_ms) {
        memcpy(out, from, sizeof from);
    } else if (moving && t < end) {
        float dt = (float)((int64_t)t - st->start_ms);
        for (int a = 0; a < 3; a++)
            out[a] = from[a] + v[a] * dt / 1000.0f;
    } else {
        /* The end position is copied rather than computed, so an arrived mover stands exactly on
           it. */
        memcpy(out, to, sizeof to);
    }
}

/* Changes nothing, so it can be asked about any clock. Without a player state the mover is placed
   from its resting record, and with an inactive one offset and angles are zero. Either output may
   be null. */
void zvk_gp_mover_place(const zvk_gameplay *gp, int32_t mover, const zvk_player_state *ps, int32_t clock,
                        float offset_out[3], float angles_out[3])
{
    float offset[3] = {0, 0, 0}, angles[3] = {0, 0, 0};
    if (gp && mover >= 0 && mover < gp->mover_count && (!ps || ps->gameplay_section.active)) {
        const zvk_gp_mover *m = &gp->movers[mover];
        const zvk_gp_mover_state *st = ps ? &ps->gameplay_section.mover_state[mover] : &resting_state;
        /* The factor must equal REBASE_BY in gameplaystep.c. Adding the epochs back gives a time
           that does not jump when the clock is rebased, so bobbing and rotating parts carry on
           smoothly. */
        int64_t epoch = ps ? (int64_t)ps->gameplay_section.epoch * 500000000 : 0;
        switch (m->kind) {
        case ZVK_MOVER_DOOR:
        case ZVK_MOVER_BUTTON:
            path_position(gp, m, st, clock, offset);
            break;
        case ZVK_MOVER_TRAIN:
            path_position(gp, m, st, clock, offset);
            for (int a = 0; a < 3; a++)
                offset[a] = offset[a] - m->origin[a];
            break;
        case ZVK_MOVER_BOBBING: {
            int64_t T = epoch + clock;
            float period = (float)m->bob_period_ms, u;
            /* Up to about 17 minutes the time goes into a float as it is. Beyond that whole
               periods are taken off in integers first, because a float would in the end lose
               single milliseconds. */
            if (T > -1048576 && T < 1048576) {
                u = (float)T - m->bob_phase * period;
            } else {
                int64_t r = T % m->bob_period_ms;
                /* In C the remainder of a negative number is negative, so it is brought back into
                   the period. */
                if (r < 0)
                    r += m->bob_period_ms;
                u = (float)r - (m->bob_phase - floorf(m->bob_phase)) * period;
            }
            /* With a period of 4000 and no phase, 1000 ms is a quarter turn, and the part stands
               at its full height. */
            float arg = 6.2831855f * u / period;
            offset[m->axis] = (float)sin((double)arg) * m->bob_height;
            break;
        }
        case ZVK_MOVER_ROTATING: {
            /* Time spent blocked is taken off, so the platform goes on from the angle at which it
               was held. */
            int64_t T = epoch - st->pause_ms + clock;
            float angle;
            if (T > -1048576 && T < 1048576) {
                /* At 100 degrees a second, 1500 ms gives 150 degrees. This branch does not fold
                   the angle into one turn. */
                angle = m->rotate_speed * (float)T / 1000.0f;
            } else {
                angle = (float)fmod((double)m->rotate_speed * (double)T / 1000.0, 360.0);
                if (angle < 0.0f)
                    angle += 360.0f;
                /* Adding 360 to a tiny negative angle can round to exactly 360, which must read as
                   0. */
                if (angle >= 360.0f)
                    angle = 0.0f;
            }
            /* Angles are ordered pitch, yaw, roll, so turning about z is index 1, about y index 0
               and about x index 2. */
            angles[m->axis == 2 ? 1 : m->axis == 1 ? 0 : 2] = angle;
            break;
        }
        default:
            break;
        }
    }
    if (offset_out)
        memcpy(offset_out, offset, sizeof offset);
    if (angles_out)
        memcpy(angles_out, angles, sizeof angles);
}

/* Gives the origin apart from the offset, so the caller can turn the part about its own pivot. An
   index out of range yields zeros. */
void zvk_gp_mover_pose(const zvk_course *course, const zvk_player_state *ps, int32_t index, float offset_out[3],
                       float origin_out[3], float angles_out[3])
{
    float offset[3] = {0, 0, 0}, origin[3] = {0, 0, 0}, angles[3] = {0, 0, 0};
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (gp && index >= 0 && index < gp->mover_count) {
        const zvk_gp_mover *m = &gp->movers[index];
        memcpy(origin, m->origin, sizeof origin);
        zvk_gp_mover_place(gp, index, ps, ps ? ps->gameplay_section.clock : 0, offset, angles);
        /* A static part that the racer's style leaves out is moved away here just as
           zvk_gp_mover_transform does it for collision. */
        if (m->kind == ZVK_MOVER_STATIC && ps && ps->gameplay_section.active &&
            zvk_gp_excluded(ps, &gp->entities[m->entity]))
            offset[2] = OUT_OF_WORLD;
    }
    if (offset_out)
        memcpy(offset_out, offset, sizeof offset);
    if (origin_out)
        memcpy(origin_out, origin, sizeof origin);
    if (angles_out)
        memcpy(angles_out, angles, sizeof angles);
}

/* ------------------------------------------------------------ collision */

static void rotation_matrix(const float angles[3], float m[9])
{
    double p = (double)angles[0] * (PI_D / 180.0), y = (double)angles[1] * (PI_D / 180.0),
           r = (double)angles[2] * (PI_D / 180.0);
    double sp = sin(p), cp = cos(p), sy = sin(y), cy = cos(y), sr = sin(r), cr = cos(r);
    /* Stored row by row, with the columns forward, left and up. At zero angles this is the
       identity. */
    m[0] = (float)(cy * cp);
    m[1] = (float)(sr * sp * cy - cr * sy);
    m[2] = (float)(cr * sp * cy + sr * sy);
    m[3] = (float)(sy * cp);
    m[4] = (float)(sr * sp * sy + cr * cy);
    m[5] = (float)(cr * sp * sy - sr * cy);
    m[6] = (float)(-sp);
    m[7] = (float)(sr * cp);
    m[8] = (float)(cr * cp);
}

/* Returns 0 when the part stands where it was compiled and needs no transform, which is also the
   answer to bad arguments. The nonsolid test comes first because it holds whatever the state is. */
int zvk_gp_mover_transform(const zvk_gameplay *block, int32_t mover, const zvk_player_state *ps,
                           zvk_gp_transform *transform)
{
    if (!block || !transform || mover < 0 || mover >= block->mover_count)
        return 0;
    const zvk_gp_mover *m = &block->movers[mover];
    memset(transform, 0, sizeof *transform);
    memcpy(transform->pivot, m->origin, sizeof transform->pivot);
    if (m->xdf_flags & ZVK_MXF_NONSOLID) {
        transform->offset[2] = OUT_OF_WORLD;
        return 1;
    }
    if (m->kind == ZVK_MOVER_STATIC) {
        if (ps && ps->gameplay_section.active && zvk_gp_excluded(ps, &block->entities[m->entity])) {
            transform->offset[2] = OUT_OF_WORLD;
            return 1;
        }
        return 0;
    }
    float angles[3];
    zvk_gp_mover_place(block, mover, ps, ps ? ps->gameplay_section.clock : 0, transform->offset, angles);
    /* The matrix is filled in only for a turned part, so has_rotation must be checked before
       rotation is read. */
    if (angles[0] != 0.0f || angles[1] != 0.0f || angles[2] != 0.0f) {
        transform->has_rotation = 1;
        rotation_matrix(angles, transform->rotation);
    }
    return 1;
}

int32_t zvk_gp_brush_mover(const zvk_course *course, int32_t brush)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || brush < 0 || brush >= gp->brush_count)
        return -1;
    return gp->brush_mover[brush];
}

static void frame_of_transform(const zvk_gp_transform *tf, zvk_part_frame *frame)
{
    memcpy(frame->offset, tf->offset, sizeof frame->offset);
    frame->has_rotation = tf->has_rotation;
    memcpy(frame->pivot, tf->pivot, sizeof frame->pivot);
    memcpy(frame->rotation, tf->rotation, sizeof frame->rotation);
}

void zvk_gp_mover_brush_bounds(const zvk_gameplay *block, int32_t brush, const zvk_gp_transform *transform,
                               const float mins[3], const float maxs[3], float mins_out[3], float maxs_out[3])
{
    /* -1 stands for a brush that belongs to no mover, or for an index outside the table. */
    int32_t mover = block && brush >= 0 && brush < block->brush_count ? block->brush_mover[brush] : -1;
    zvk_part_frame frame;
    memset(&frame, 0, sizeof frame);
    if (transform)
        frame_of_transform(transform, &frame);
    /* Only a mover's own brushes turn about its pivot. */
    if (mover < 0)
        frame.has_rotation = 0;
    zvk_part_brush_bounds(&frame, mover >= 0 ? block->movers[mover].rotate_radius : 0.0f, mins, maxs, mins_out,
                          maxs_out);
}

/* The placer of the world's moving table: a mover stands where its
 * transform for the state puts it. */
static int place_mover(const void *owner, int32_t mover, const zvk_player_state *ps, zvk_part_frame *frame)
{
    zvk_gp_transform tf;
    if (!zvk_gp_mover_transform(owner, mover, ps, &tf))
        return 0;
    frame_of_transform(&tf, frame);
    return 1;
}

/* Hands the world one entry per mover, numbered like the block's own table, so that traces can
   place them through place_mover. A null block passes an empty list. */
void zvk_gp_list_movers(zvk_world *world, const zvk_gameplay *block)
{
    zvk_moving_part parts[ZVK_GP_MAX_MOVERS];
    int32_t part_count = block ? block->mover_count : 0;
    for (int32_t i = 0; i < part_count; i++) {
        zvk_moving_part *part = &parts[i];
        part->kind = ZVK_PART_CARRIED;
        part->place = place_mover;
        part->owner = block;
        part->number = i;
        part->mover = i;
        part->turn_radius = block->movers[i].rotate_radius;
    }
    zvk_world_set_moving_parts(world, place_mover, parts, part_count, block ? block->brush_mover : NULL,
                               block ? block->brush_count : 0);
}

void zvk_patches_bind_movers(zvk_course *course)
{
    zvk_world *world = course ? course->world : NULL;
    if (!world || !world->patches)
        return;
    for (int32_t i = 0; i < world->patches->patch_count; i++) {
        zvk_patch_entry *entry = &world->patches->patches[i];
        /* A course without a gameplay block has only static patches. */
        entry->mover = course->gameplay ? zvk_gp_mover_by_model(course->gameplay, entry->entity) : -1;
    }
}

/* Searches by the entity number in the map, which is not the same as the index of the gameplay
   record. -1 means that the entity has no mover. */
int32_t zvk_gp_mover_by_model(const zvk_gameplay *block, int32_t map_entity)
{
    if (!block || map_entity < 0)
        return -1;
    for (int32_t i = 0; i < block->mover_count; i++)
        if (block->entities[block->movers[i].entity].source == map_entity)
            return i;
    return -1;
}

static int boxes_overlap_strictly(const float amin[3], const float amax[3], const float bmin[3], const float bmax[3])
{
    /* Strict comparisons mean that faces which merely touch do not count, so standing flush
       against a mover is not contact. */
    for (int a = 0; a < 3; a++)
        if (!(amin[a] < bmax[a] && bmin[a] < amax[a]))
            return 0;
    return 1;
}

/* A trace of zero length first asks whether the racer is inside anything solid, which rules out
   most calls early. It does not tell which mover is involved, so patches and then the brushes of
   this one are compared with the racer's box. */
int zvk_gp_mover_contact(const zvk_course *course, const zvk_player_state *ps, int32_t mover)
{
    const zvk_world *world = zvk_course_world(course);
    const zvk_gameplay *block = zvk_course_gameplay(course);
    if (!world || !block || !ps || mover < 0 || mover >= block->mover_count)
        return 0;
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);
    zvk_trace_result tr;
    zvk_trace_box_movers(world, &tr, ps->origin, ps->origin, mins, maxs, ZVK_MASK_PLAYER, ps);
    if (!tr.startsolid && !tr.allsolid)
        return 0;
    if (zvk_patches_overlap_mover(world, ps, mover, ps->origin, mins, maxs))
        return 1;
    const zvk_gp_mover *m = &block->movers[mover];
    float box_min[3], box_max[3];
    for (int a = 0; a < 3; a++) {
        box_min[a] = ps->origin[a] + mins[a];
        box_max[a] = ps->origin[a] + maxs[a];
    }
    zvk_gp_transform tf;
    /* An answer of 0 means the part is in its compiled place, which a zeroed transform describes. */
    if (!zvk_gp_mover_transform(block, mover, ps, &tf))
        memset(&tf, 0, sizeof tf);
    for (int32_t b = 0; b < m->brush_count; b++) {
        float bmin[3], bmax[3], lo[3], hi[3];
        if (!zvk_world_brush_get(world, m->first_brush + b, bmin, bmax, NULL))
            continue;
        /* The test is against each brush's bounding box, so a slanted or turned brush can count
           slightly before its real surface is reached. */
        zvk_gp_mover_brush_bounds(block, m->first_brush + b, &tf, bmin, bmax, lo, hi);
        if (boxes_overlap_strictly(lo, hi, box_min, box_max))
            return 1;
    }
    return 0;
}

/* ------------------------------------------------------------ the state machine */

static void start_move(const zvk_gp_mover *m, zvk_gp_mover_state *st, int32_t start, float from, float to,
                       int32_t state)
{
    float span = fabsf(to - from);
    int32_t duration = m->travel_ms;
    if (span != 1.0f)
        duration = (int32_t)clamp_ms(offset_length(m) * span * 1000.0f / m->speed);
    st->start_ms = start;
    st->duration_ms = duration;
    st->from = from;
    st->to = to;
    st->state = state;
}

/* Turns a move around so that the way back takes as long as the way gone. */
static void reverse_move(zvk_gp_mover_state *st, int32_t clock)
{
    float f = st->from;
    st->from = st->to;
    st->to = f;
    /* With a duration of 1000 begun at 0 and turned at 300, the start becomes -400 and the way
       back ends at 600, 300 ms later. The position does not jump, because 700 of 1000 ms on the
       reversed path is the same point. */
    int64_t gone = (int64_t)clock - st->start_ms;
    int64_t duration = st->duration_ms;
    /* A move whose end has passed without an update counts as just finished. */
    if (gone > duration)
        gone = duration;
    st->start_ms = (int32_t)((int64_t)clock - (duration - gone));
    st->state = st->state == ZVK_MS_OPENING ? ZVK_MS_CLOSING : ZVK_MS_OPENING;
}

/* Reports the corner as the entity to fire, so the targets of the corner go off and not those of
   the train. */
static void train_arrive(const zvk_gameplay *gp, zvk_gp_mover_state *st, int32_t corner, int32_t t,
                         int32_t *fire_entity)
{
    st->corner = corner;
    *fire_entity = corner;
    const zvk_gp_entity *c = &gp->entities[corner];
    if (c->has_wait && c->wait < 0.0f) {
        st->state = ZVK_MS_TRAIN_STOPPED;
        return;
    }
    st->state = ZVK_MS_TRAIN_WAITING;
    /* Without a wait the train is due at once, but it leaves at the next update, since one call
       makes one change of state. */
    st->return_ms = t + (c->has_wait ? (int32_t)trunc((double)c->wait * 1000.0) : 0);
}

/* Recognises the Xonotic door that compile_door gave 100 ms because it has no distance to cover.
   Both the travel time and the equal offsets have to match. */
static int moves_at_all(const zvk_gp_mover *m)
{
    return m->travel_ms != 100 || memcmp(m->open_offset, m->closed_offset, sizeof m->open_offset) != 0;
}

/* Makes at most one change of state in the record and reports what follows from it: the entity
   whose targets should fire, and a sound phase of 0 for arriving or 1 for setting off, with -1 for
   none. Firing and events are left to zvk_gp_mover_think, which may still have to undo the tick. */
void zvk_gp_mover_update(const zvk_gameplay *gp, zvk_player_state *ps, int32_t mover, int32_t t,
                         int32_t *fire_entity, int32_t *sound_phase)
{
    *fire_entity = -1;
    *sound_phase = -1;
    if (!gp || !ps || mover < 0 || mover >= gp->mover_count)
        return;
    const zvk_gp_mover *m = &gp->movers[mover];
    zvk_gp_mover_state *st = &ps->gameplay_section.mover_state[mover];
    int64_t move_end = (int64_t)st->start_ms + st->duration_ms;

    if (m->kind == ZVK_MOVER_DOOR || m->kind == ZVK_MOVER_BUTTON) {
        int xonotic_door = gp->xonotic && m->kind == ZVK_MOVER_DOOR;
        switch (st->state) {
        case ZVK_MS_OPENING:
            if (t >= move_end) {
                st->state = ZVK_MS_OPEN;
                st->from = st->to = 1.0f;
                /* For doors and buttons this field keeps the moment of opening. The open state
                   compares against it, so a mover cannot close at the same clock value at which it
                   opened. */
                st->corner = t;
                st->return_ms = m->wait_ms <= 0 ? t : t + m->wait_ms;
                *sound_phase = 0;
                /* Xonotic doors do not fire their targets from here; buttons do under every
                   ruleset. */
                if (!xonotic_door)
                    *fire_entity = m->entity;
            }
            break;
        case ZVK_MS_OPEN:
            if ((m->xdf_flags & ZVK_MXF_STAYS_OPEN) || t <= st->corner)
                break;
            if (!xonotic_door) {
                if (t >= st->return_ms) {
                    /* The way back starts at the due time and not at the present clock, so it does
                       not depend on how long the commands are. */
                    start_move(m, st, st->return_ms, 1.0f, 0.0f, ZVK_MS_CLOSING);
                    *sound_phase = 1;
                }
            } else {
                int moving = moves_at_all(m);
                /* A Xonotic door closes more than 8 ms after its due time and then counts as 16 ms
                   under way. With a return time of 3000 the first clock that works is 3009.
                   zvk_gp_mover_next_due repeats these margins. */
                if ((moving && (int64_t)t > (int64_t)st->return_ms + 8) || (!moving && t > st->return_ms)) {
                    start_move(m, st, moving ? t - 16 : t, 1.0f, 0.0f, ZVK_MS_CLOSING);
                    *sound_phase = 1;
                    /* A move of 16 ms or less is already over when it starts, so the door goes
                       straight to closed. */
                    if ((int64_t)st->start_ms + st->duration_ms <= t) {
                        st->state = ZVK_MS_CLOSED;
                        st->from = st->to = 0.0f;
                    }
                }
            }
            break;
        case ZVK_MS_CLOSING:
            if (t >= move_end) {
                st->state = ZVK_MS_CLOSED;
                st->from = st->to = 0.0f;
                *sound_phase = 0;
            }
            break;
        default:
            break;
        }
        return;
    }
    if (m->kind != ZVK_MOVER_TRAIN)
        return;
    switch (st->state) {
    case ZVK_MS_CLOSED:
        /* The first change takes the train from its own origin to its first corner at once,
           without travelling there. */
        if (t >= st->return_ms) {
            if (m->first_corner >= 0)
                train_arrive(gp, st, m->first_corner, t, fire_entity);
            else
                st->state = ZVK_MS_TRAIN_STOPPED;
        }
        break;
    case ZVK_MS_TRAIN_MOVING:
        if (t >= move_end) {
            /* The corner field still holds the start of the leg, so the corner just reached is the
               one after it. */
            int32_t next = zvk_gp_next_corner(gp, st->corner);
            *sound_phase = 0;
            if (next >= 0)
                train_arrive(gp, st, next, t, fire_entity);
            else
                st->state = ZVK_MS_TRAIN_STOPPED;
        }
        break;
    case ZVK_MS_TRAIN_WAITING:
        if (t >= st->return_ms) {
            int32_t next = zvk_gp_next_corner(gp, st->corner);
            if (next < 0) {
                st->state = ZVK_MS_TRAIN_STOPPED;
                break;
            }
            const zvk_gp_entity *c = &gp->entities[st->corner];
            /* Distance over the speed of the leg: 300 units at 100 a second take 3000 ms. The leg
               is timed again at each departure. */
            float ms = distance3(c->origin, gp->entities[next].origin) * 1000.0f / leg_speed(c, m->train_speed);
            st->state = ZVK_MS_TRAIN_MOVING;
            st->start_ms = t;
            st->duration_ms = (int32_t)clamp_ms(ms);
            *sound_phase = 1;
        }
        break;
    default:
        break;
    }
}

/* Gives the first clock value at which zvk_gp_mover_update would change this mover, or INT64_MAX
   if none will come. zvk_gp_advance jumps by it, so its cases must match the conditions there. The
   arguments are not checked. */
int64_t zvk_gp_mover_next_due(const zvk_gameplay *gp, const zvk_player_state *ps, int32_t mover)
{
    const zvk_gp_mover *m = &gp->movers[mover];
    const zvk_gp_mover_state *st = &ps->gameplay_section.mover_state[mover];
    int64_t move_end = (int64_t)st->start_ms + st->duration_ms;
    if (m->kind == ZVK_MOVER_DOOR || m->kind == ZVK_MOVER_BUTTON) {
        /* Closing needs a clock later than the opening time, hence the extra millisecond. */
        int64_t after_corner = (int64_t)st->corner + 1;
        switch (st->state) {
        case ZVK_MS_OPENING:
        case ZVK_MS_CLOSING:
            return move_end;
        case ZVK_MS_OPEN: {
            if (m->xdf_flags & ZVK_MXF_STAYS_OPEN)
                return INT64_MAX;
            int64_t due = st->return_ms;
            /* The 9 and the 1 are the first whole milliseconds that satisfy the two strict
               comparisons in the update. */
            if (gp->xonotic && m->kind == ZVK_MOVER_DOOR)
                due += moves_at_all(m) ? 9 : 1;
            return due > after_corner ? due : after_corner;
        }
        default:
            return INT64_MAX;
        }
    }
    if (m->kind == ZVK_MOVER_TRAIN) {
        switch (st->state) {
        case ZVK_MS_CLOSED:
        case ZVK_MS_TRAIN_WAITING:
            return st->return_ms;
        case ZVK_MS_TRAIN_MOVING:
            return move_end;
        default:
            return INT64_MAX;
        }
    }
    return INT64_MAX;
}

/* Opens a closed door or button, and otherwise reverses the move or extends the wait depending on
   how. A value of 0 can turn a mover round in any state, 2 has an effect on a closed one alone,
   and other values can also prolong an open door or reopen a closing one. The answer is 1 only
   when a closed Xonotic door starts to open. */
int zvk_gp_mover_activate(const zvk_gameplay *gp, zvk_player_state *ps, int32_t mover, int how, int32_t clock)
{
    if (!gp || !ps || mover < 0 || mover >= gp->mover_count)
        return 0;
    const zvk_gp_mover *m = &gp->movers[mover];
    if (m->kind != ZVK_MOVER_DOOR && m->kind != ZVK_MOVER_BUTTON)
        return 0;
    zvk_gp_mover_state *st = &ps->gameplay_section.mover_state[mover];
    int door = m->kind == ZVK_MOVER_DOOR;
    int xonotic = gp->xonotic;
    /* Only Xonotic uses the clock passed in; the other rulesets go by the racer's own gameplay
       clock. */
    int32_t c = xonotic ? clock : ps->gameplay_section.clock;
    int answer = 0, moved = 0;
    switch (st->state) {
    case ZVK_MS_CLOSED:
        if (xonotic)
            st->pause_ms = 0;
        /* Outside Xonotic the move begins 50 ms ahead, and path_position keeps the mover still
           until then. */
        start_move(m, st, xonotic ? c : c + 50, 0.0f, 1.0f, ZVK_MS_OPENING);
        moved = 1;
        answer = xonotic && door;
        break;
    case ZVK_MS_OPENING:
        /* An opening door turns back on a plain use, but under Xonotic just when it is a toggled
           one. Buttons always finish opening. */
        if (door && how == 0 && (!xonotic || (m->xdf_flags & ZVK_MXF_TOGGLE))) {
            reverse_move(st, c);
            moved = 1;
        }
        break;
    case ZVK_MS_OPEN:
        if (!(m->xdf_flags & ZVK_MXF_TOGGLE)) {
            /* Using an open door starts its wait afresh from now. Open buttons keep their timer. */
            if (door && !(m->xdf_flags & ZVK_MXF_STAYS_OPEN) && how != 2)
                st->return_ms = m->wait_ms < 1 ? c : c + m->wait_ms;
        } else if (how == 0) {
            start_move(m, st, c, 1.0f, 0.0f, ZVK_MS_CLOSING);
            moved = 1;
        }
        break;
    case ZVK_MS_CLOSING:
        if (door && how != 2) {
            reverse_move(st, c);
            moved = 1;
        }
        break;
    default:
        break;
    }
    /* Extending the wait makes no sound, as nothing started to move. */
    if (moved)
        zvk_ps_push_event(ps, ZVK_EV_MOVER_SOUND, mover, 1, NULL);
    return answer;
}

/* ------------------------------------------------------------ a mover's tick */

static void turn_by(const float delta[3], const float v[3], float out[3])
{
    float f[3], r[3], u[3];
    zvk_angle_vectors(delta, f, r, u);
    /* Columns forward, left and up. */
    for (int a = 0; a < 3; a++)
        out[a] = f[a] * v[0] - r[a] * v[1] + u[a] * v[2];
}

static float yaw_difference(float from, float to)
{
    /* Brings the difference to the short way round: from 350 to 10 degrees gives 20 and not -340. */
    float d = fmodf(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

/* Called when the racer has no room at the place a mover would push it to. The copy in kept is the
   record from before the tick, and the time from b to c is what the mover loses. */
static void blocked(zvk_gp_use_ctx *ctx, int32_t mover, const zvk_gp_mover_state *kept, int32_t b, int32_t c)
{
    const zvk_gp_mover *m = &ctx->gp->movers[mover];
    zvk_player_state *ps = ctx->ps;
    zvk_gp_mover_state *st = &ps->gameplay_section.mover_state[mover];
    int32_t waited = c - b;
    switch (m->kind) {
    case ZVK_MOVER_BOBBING:
        /* A bobbing part's place depends on time alone, so it cannot be held back and crushes
           instead. */
        zvk_ps_die(ps, ZVK_CAUSE_CRUSH);
        return;
    case ZVK_MOVER_TRAIN:
        *st = *kept;
        /* Restoring the record and shifting its times by the lost interval puts the train back
           where it stood before the tick. An arrival or departure undone this way comes round
           again later. */
        st->start_ms += waited;
        st->return_ms += waited;
        return;
    case ZVK_MOVER_ROTATING: {
        *st = *kept;
        int64_t pause = (int64_t)st->pause_ms + waited;
        st->pause_ms = pause > MAX_PAUSE ? MAX_PAUSE : (int32_t)pause;
        return;
    }
    default:
        break;
    }
    if (m->xdf_flags & ZVK_MXF_CRUSH_KILLS) {
        zvk_ps_die(ps, ZVK_CAUSE_CRUSH);
        return;
    }
    /* If the move began during this very tick the old record was still at rest, so the new one is
       kept and just its start is shifted. */
    if (kept->state == ZVK_MS_OPENING || kept->state == ZVK_MS_CLOSING)
        *st = *kept;
    st->start_ms += waited;
    if (m->block_damage > 0)
        zvk_ps_damage(ps, m->block_damage, ZVK_CAUSE_CRUSH, 0, 1);
    /* A crusher keeps pressing and hurts again at the next tick; other doors and buttons turn
       back. */
    if (!m->crusher && (st->state == ZVK_MS_OPENING || st->state == ZVK_MS_CLOSING))
        reverse_move(st, c);
}

/* Runs one mover from clock b to c: place it at b, update its record, place it at c, and take the
   racer along by the difference. Sounds and targets come last and are skipped when the racer
   blocks the move. */
void zvk_gp_mover_think(zvk_gp_use_ctx *ctx, int32_t mover, int32_t b, int32_t c)
{
    const zvk_gameplay *gp = ctx->gp;
    zvk_player_state *ps = ctx->ps;
    const zvk_gp_mover *m = &gp->movers[mover];
    if (m->kind == ZVK_MOVER_STATIC)
        return;
    /* Has to be copied before the update, since blocked may need to put it back. */
    zvk_gp_mover_state kept = ps->gameplay_section.mover_state[mover];
    float off0[3], ang0[3], off1[3], ang1[3];
    int32_t fire, phase;
    zvk_gp_mover_place(gp, mover, ps, b, off0, ang0);
    zvk_gp_mover_update(gp, ps, mover, c, &fire, &phase);
    zvk_gp_mover_place(gp, mover, ps, c, off1, ang1);

    int changed = memcmp(off0, off1, sizeof off0) != 0 || memcmp(ang0, ang1, sizeof ang0) != 0;
    if (changed && !zvk_gp_dead(ps)) {
        int geometry = m->brush_count > 0 || gp->entities[m->entity].has_patch;
        /* A racer standing on the mover is carried even without overlap. Anyone else is pushed
           only if the mover has geometry that now reaches into the racer's box. */
        int pushes = ps->gameplay_section.ground_mover == mover ||
                     (geometry && zvk_gp_mover_contact(ctx->course, ps, mover));
        if (pushes) {
            float rel[3], turned[3], pos[3], delta[3];
            for (int a = 0; a < 3; a++) {
                /* The racer's place relative to the pivot at time b, which is then turned by the
                   change in angle and moved by the change in offset. A racer 10 units along x from
                   the pivot ends up 10 units along y after a yaw of 90. */
                rel[a] = ps->origin[a] - (m->origin[a] + off0[a]);
                delta[a] = ang1[a] - ang0[a];
            }
            turn_by(delta, rel, turned);
            for (int a = 0; a < 3; a++)
                pos[a] = m->origin[a] + off0[a] + turned[a] + (off1[a] - off0[a]);
            float mins[3], maxs[3];
            zvk_pm_bounds(ps, mins, maxs);
            zvk_trace_result tr;
            zvk_trace_box_movers(ctx->world, &tr, pos, pos, mins, maxs, ZVK_MASK_PLAYER, ps);
            if (tr.startsolid || tr.allsolid) {
                blocked(ctx, mover, &kept, b, c);
                /* Leaving here drops the sound and the targets of the update along with the push. */
                return;
            }
            memcpy(ps->origin, pos, sizeof pos);
            if (m->kind == ZVK_MOVER_ROTATING && m->axis == 2) {
                float change = yaw_difference(ang0[1], ang1[1]);
                /* The turn is cut to steps of 1/65536 of a circle before it is added to the view,
                   so less than one step turns nothing. It adds up because several movers may act
                   in one command. */
                ps->gameplay_section.view_turn += truncf(182.04445f * change) * 0.005493164f;
            }
        }
    }
    if (phase >= 0)
        zvk_ps_push_event(ps, ZVK_EV_MOVER_SOUND, mover, phase, NULL);
    /* Targets fire after the racer has been moved, so whatever they do starts from the new
       position. */
    if (fire >= 0)
        zvk_gp_fire_targets(ctx, fire, 1);
}

/* Runs the movers alone up to a given clock, leaving the racer in place. It never goes backwards:
   a target at or below the present clock skips the loop. */
void zvk_gp_advance(const zvk_course *course, zvk_player_state *ps, int32_t clock)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !ps->gameplay_section.active)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* The upper bound stays one below the clock value at which zvk_gp_step rebases, so no rebase
       is needed here. */
    int32_t target = clock < 0 ? 0 : clock > 999999999 ? 999999999 : clock;
    uint32_t flags = s->flags;
    /* Marks the racer dead so that movers neither carry nor crush it. The saved flags are put back
       at the end, which also discards flag changes made by targets on the way. */
    s->flags |= ZVK_GPF_DEAD;
    zvk_gp_use_ctx ctx = zvk_gp_use_context(course, ps, target);
    /* Without the racer nothing happens between state changes, so the walk
     * jumps from one due change to the next on the 8 ms grid, and after a
     * fixed number of rounds it jumps straight to the target. */
    int32_t rounds = 0;
    while (s->clock < target) {
        int32_t old = s->clock;
        int64_t next = (int64_t)old + ADVANCE_STEP;
        if (rounds >= ADVANCE_MAX_ROUNDS) {
            next = target;
        } else {
            int64_t due = INT64_MAX;
            for (int32_t i = 0; i < gp->mover_count; i++) {
                int64_t d = zvk_gp_mover_next_due(gp, ps, i);
                if (d < due)
                    due = d;
            }
            if (due >= target)
                next = target;
            else if (due > next)
                next = old + (due - old + ADVANCE_STEP - 1) / ADVANCE_STEP * ADVANCE_STEP;
        }
        if (next > target)
            next = target;
        s->clock = (int32_t)next;
        for (int32_t i = 0; i < gp->mover_count; i++)
            zvk_gp_mover_think(&ctx, i, old, s->clock);
        rounds++;
    }
    s->flags = flags;
    /* What happened on the way belongs to no command, so its events are dropped. */
    ps->event_count = 0;
}

/* Returns 1 when the shot was taken by the mover. Outside Xonotic that needs a closed mover with a
   health key, and a single hit is enough; under Xonotic the damage code decides. */
int zvk_gp_mover_shot(const zvk_course *course, zvk_player_state *ps, int32_t mover)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !ps || !ps->gameplay_section.active || mover < 0 || mover >= gp->mover_count)
        return 0;
    if (gp->xonotic)
        return zvk_gp_damage_mover(course, ps, mover, 100000.0f, 0);
    const zvk_gp_mover *m = &gp->movers[mover];
    /* The shootable mark is set for doors and buttons alone, so the kind needs no test of its own. */
    if (!m->shootable || ps->gameplay_section.mover_state[mover].state != ZVK_MS_CLOSED)
        return 0;
    zvk_gp_mover_activate(gp, ps, mover, 2, ps->gameplay_section.clock + 8);
    return 1;
}
