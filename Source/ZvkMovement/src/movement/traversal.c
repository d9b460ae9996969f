/* Traversal volumes: launch pads and speed-keeping teleports, which the
 * course keeps beside its world, and the map entities of one-way clips
 * (collision/oneway.c keeps and traces them in the world).
 * They act inside the movement step, before the gameplay block sees the
 * racer, so a pad or teleport fires on the very tick its volume is entered. */
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "collision/brush_internal.h"
#include "map/maptoken.h"
#include "movement/movement.h"
#include "vec3.h"

/* Turns trigger brushes into launch and teleport volumes and fires at most one of them per move.
   The loaders parse map entities strictly and pass them to the zvk_course_add_ functions, which
   check their own parameters and end in zvk_course_add_volume; one-way clips go to the world
   instead. A stored volume refers by index to bevel sets in the course's world, so it has meaning
   only with that world. zvk_traversal_touch then sweeps the racer's box from the old origin to the
   current one, picks the earliest entry and rewrites the player state. */
#define CLEARANCE_UNIT_TOLERANCE 1e-4f
static int finite3(const float v[3])
{
    return isfinite(v[0]) && isfinite(v[1]) && isfinite(v[2]);
}

/* ------------------------------------------------------------ entity values */

static int value_space(char c)
{
    /* The range from tab to carriage return covers tab, newline, vertical tab, form feed and
       carriage return, whatever the locale. */
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/* Exactly count numbers separated by white space, each finite as a float,
 * with nothing but white space after the last. */
static int parse_numbers(const char *text, float *out, int count)
{
    if (!text)
        return 0;
    const char *p = text;
    for (int i = 0; i < count; i++) {
        /* Without this test "1-2" would read as the two numbers 1 and -2. */
        if (i > 0 && !value_space(*p))
            return 0;
        const char *end;
        double v = zvk_number_parse(p, &end);
        /* The range is tested while the value is still a double: 1e39 is finite there but has no
           float to convert to. A refusal may leave the first entries of out already written, so
           callers use out only after a 1. */
        if (end == p || !isfinite(v) || fabs(v) > FLT_MAX)
            return 0;
        out[i] = (float)v;
        p = end;
    }
    while (value_space(*p))
        p++;
    /* A fourth number in a three-number value ends up here and refuses the whole value. */
    return *p == 0;
}

static int entity_vector(const zvk_map_entity *e, const char *key, float out[3])
{
    return parse_numbers(zvk_entity_value(e, key), out, 3);
}

static int entity_number(const zvk_map_entity *e, const char *key, float *out)
{
    return parse_numbers(zvk_entity_value(e, key), out, 1);
}

/* ------------------------------------------------------------- the records */

void zvk_traversal_free(zvk_traversal *traversal)
{
    if (!traversal)
        return;
    free(traversal->volumes);
    free(traversal);
}

/* Returns the new volume's index, or -1 when refused. The template supplies what the volume does;
   its bevel set fields are overwritten here, so callers may leave them zero. */
int32_t zvk_course_add_volume(zvk_course *course, int32_t first_brush, int32_t brush_count,
                              const zvk_volume *volume_template)
{
    zvk_world *world = course ? course->world : NULL;
    if (!world || !volume_template || brush_count < 1)
        return -1;
    /* Subtracting keeps the test free of overflow that first_brush + brush_count could have. In a
       world of 10 brushes a run of 3 may start at 7 at the latest; a run longer than the world
       makes the right side negative and is refused too. */
    if (first_brush < 0 || first_brush > world->brush_count - brush_count)
        return -1;
    if (course->traversal && course->traversal->volume_count == INT32_MAX)
        return -1;
    /* One brush without the trigger contents refuses the whole run, before any bevel set is built
       for it. */
    for (int32_t i = 0; i < brush_count; i++)
        if (!(world->brushes[first_brush + i].contents & ZVK_CONTENTS_TRIGGER))
            return -1;
    int32_t first_set = zvk_world_build_bevel_run(world, first_brush, brush_count);
    if (first_set < 0)
        return -1;

    /* Made only once a run has passed the checks, so a course whose volumes were all refused still
       has no traversal record. */
    if (!course->traversal)
        course->traversal = zvk_alloc_zeroed(1, sizeof *course->traversal, "traversal volumes");
    zvk_traversal *t = course->traversal;
    int32_t index = t->volume_count;
    zvk_array_grow((void **)&t->volumes, &t->volume_capacity, index + 1, sizeof *t->volumes);
    /* Taken after the growth, which may move the array; a pointer from before it could be stale. */
    zvk_volume *v = &t->volumes[index];
    *v = *volume_template;
    v->first_bevel_set = first_set;
    /* The run has one bevel set per brush, in sequence, which is how volume_entry walks it. */
    v->bevel_set_count = brush_count;
    t->volume_count = index + 1;
    return index;
}

int32_t zvk_course_add_launch(zvk_course *course, int32_t first_brush, int32_t brush_count, float launch_speed)
{
    if (!isfinite(launch_speed) || !(launch_speed > 0.0f))
        return -1;
    zvk_volume v;
    memset(&v, 0, sizeof v);
    v.launch_speed = launch_speed;
    return zvk_course_add_volume(course, first_brush, brush_count, &v);
}

/* A launch that may raise its upward speed so that the racer clears a point. The normal must be
   horizontal, since zvk_launch_velocity_z measures the way to that point in x and y alone. */
int32_t zvk_course_add_launch_clearance(zvk_course *course, int32_t first_brush, int32_t brush_count,
                                        float launch_speed, const float clearance_point[3],
                                        const float clearance_normal[3])
{
    if (!isfinite(launch_speed) || !(launch_speed > 0.0f) || !clearance_point || !clearance_normal)
        return -1;
    if (!finite3(clearance_point) || !finite3(clearance_normal) || clearance_normal[2] != 0.0f)
        return -1;
    /* The squared length is compared, so the length itself may be off by about half the tolerance:
       1.00004 squares to about 1.00008 and passes, 1.0001 squares to about 1.0002 and fails. The
       negated form also refuses NaN. */
    if (!(fabsf(zvk_dot3(clearance_normal, clearance_normal) - 1.0f) <= CLEARANCE_UNIT_TOLERANCE))
        return -1;
    zvk_volume v;
    memset(&v, 0, sizeof v);
    v.launch_speed = launch_speed;
    v.has_clearance = 1;
    memcpy(v.clearance_point, clearance_point, sizeof v.clearance_point);
    memcpy(v.clearance_normal, clearance_normal, sizeof v.clearance_normal);
    return zvk_course_add_volume(course, first_brush, brush_count, &v);
}

int32_t zvk_course_add_launch_directed(zvk_course *course, int32_t first_brush, int32_t brush_count,
                                       const float velocity[3])
{
    /* A directed launch must go upward; its x and y may have either sign or be zero. */
    if (!velocity || !finite3(velocity) || !(velocity[2] > 0.0f))
        return -1;
    zvk_volume v;
    memset(&v, 0, sizeof v);
    v.directed = 1;
    memcpy(v.velocity, velocity, sizeof v.velocity);
    return zvk_course_add_volume(course, first_brush, brush_count, &v);
}

int32_t zvk_course_add_teleport(zvk_course *course, int32_t first_brush, int32_t brush_count,
                                const float destination[3], float yaw)
{
    if (!destination || !finite3(destination) || !isfinite(yaw))
        return -1;
    zvk_volume v;
    memset(&v, 0, sizeof v);
    v.teleport = 1;
    /* fmodf keeps the sign, so 810 becomes 90 and -450 becomes -90. The stored yaw lies strictly
       between -360 and 360. */
    v.destination_yaw = fmodf(yaw, 360.0f);
    memcpy(v.destination, destination, sizeof v.destination);
    return zvk_course_add_volume(course, first_brush, brush_count, &v);
}

int32_t zvk_course_volume_count(const zvk_course *course)
{
    return course && course->traversal ? course->traversal->volume_count : 0;
}

/* ------------------------------------------------------------------ loading */

static int load_oneway_clip(zvk_world *world, const zvk_map_entity *e)
{
    float mins[3], maxs[3], normal[3];
    if (!entity_vector(e, "mins", mins) || !entity_vector(e, "maxs", maxs) || !entity_vector(e, "normal", normal))
        return 0;
    return zvk_world_add_oneway_clip(world, mins, maxs, normal) >= 0;
}

static int load_launch_directed(zvk_course *course, const zvk_map_entity *e)
{
    float velocity[3];
    /* A missing key fails here as well, because parse_numbers refuses a null text. */
    if (!entity_vector(e, "velocity", velocity))
        return 0;
    return zvk_course_add_launch_directed(course, e->first_brush, e->brush_count, velocity) >= 0;
}

static int load_launch(zvk_course *course, const zvk_map_entity *e)
{
    const char *point_text = zvk_entity_value(e, "launch_clearance_point");
    const char *normal_text = zvk_entity_value(e, "launch_clearance_normal");
    const char *preserve_xy = zvk_entity_value(e, "preserve_xy");
    float speed;
    /* The launch keeps the horizontal velocity, and the map has to say so: any value of
       preserve_xy but exactly "1" makes the entity invalid. */
    if (!preserve_xy || strcmp(preserve_xy, "1") != 0 || !entity_number(e, "velocity_z", &speed))
        return 0;
    /* One clearance key alone is an error, not a plain launch: the absent one is null and
       parse_numbers refuses it. */
    if (point_text || normal_text) {
        float point[3], normal[3];
        if (!parse_numbers(point_text, point, 3) || !parse_numbers(normal_text, normal, 3))
            return 0;
        return zvk_course_add_launch_clearance(course, e->first_brush, e->brush_count, speed, point, normal) >= 0;
    }
    return zvk_course_add_launch(course, e->first_brush, e->brush_count, speed) >= 0;
}

/* 1 when the entity is a valid speed-keeping teleport and was added, or is
 * no traversal volume at all (left to the gameplay block); 0 when invalid. */
static int load_teleport(zvk_course *course, const zvk_map *map, const zvk_map_entity *e)
{
    const char *preserve = zvk_entity_value(e, "preserve_speed");
    if (!preserve)
        return 1;
    const char *target = zvk_entity_value(e, "target");
    if (strcmp(preserve, "1") != 0 || !target || !target[0])
        return 0;

    /* The whole entity list is searched, so the destination may stand before or after the teleport
       in the map. */
    const zvk_map_entity *destination = NULL;
    for (int32_t i = 0; i < map->entity_count; i++) {
        const zvk_map_entity *d = &map->entities[i];
        if (strcmp(d->classname, "info_teleport_destination") != 0)
            continue;
        const char *name = zvk_entity_value(d, "targetname");
        if (!name || strcmp(name, target) != 0)
            continue;
        /* Two destinations with the same name leave the target ambiguous, so the teleport is
           refused instead of taking the first. */
        if (destination)
            return 0;
        destination = d;
    }
    if (!destination)
        return 0;

    float origin[3], yaw = 0.0f;
    if (!entity_vector(destination, "origin", origin))
        return 0;
    /* "angles" wins over "angle" when both are present, and only its second number, the yaw, is
       used. With neither key the yaw stays 0; a malformed one is an error, not a fallback to the
       other. */
    if (zvk_entity_value(destination, "angles")) {
        float angles[3];
        if (!entity_vector(destination, "angles", angles))
            return 0;
        yaw = angles[1];
    } else if (zvk_entity_value(destination, "angle")) {
        if (!entity_number(destination, "angle", &yaw))
            return 0;
    }
    return zvk_course_add_teleport(course, e->first_brush, e->brush_count, origin, yaw) >= 0;
}

/* Returns 1 on success, also when there is no course, world or map to work on. The first invalid
   entity stops the load with 0, while clips and volumes added before it stay in the course. */
int zvk_map_load_traversal(zvk_course *course, const zvk_map *map, char *err, size_t err_size)
{
    if (!course || !course->world || !map)
        return 1;
    for (int32_t i = 0; i < map->entity_count; i++) {
        const zvk_map_entity *e = &map->entities[i];
        int ok = 1;
        if (strcmp(e->classname, "info_oneway_clip") == 0)
            ok = load_oneway_clip(course->world, e);
        else if (strcmp(e->classname, "trigger_launch_directed") == 0)
            ok = load_launch_directed(course, e);
        else if (strcmp(e->classname, "trigger_launch") == 0)
            ok = load_launch(course, e);
        else if (strcmp(e->classname, "trigger_teleport") == 0)
            ok = load_teleport(course, map, e);
        if (!ok) {
            if (err && err_size > 0)
                snprintf(err, err_size, "invalid traversal entity %d (%s)", (int)i, e->classname);
            return 0;
        }
    }
    return 1;
}

/* ------------------------------------------------------------------ touching */

float zvk_launch_velocity_z(const zvk_volume *volume, const zvk_player_state *ps, const float mins[3],
                            const float maxs[3], float gravity)
{
    if (!volume)
        return 0.0f;
    float speed = volume->launch_speed;
    if (!volume->has_clearance || !ps || !mins || !maxs || !isfinite(gravity) || !(gravity > 0.0f))
        return speed;
    const float *c = volume->clearance_point, *n = volume->clearance_normal;
    const float *o = ps->origin, *v = ps->velocity;
    /* The box side that leads along the normal. */
    float ex = n[0] >= 0.0f ? maxs[0] : mins[0];
    float ey = n[1] >= 0.0f ? maxs[1] : mins[1];
    /* Distance along the normal from the box's leading side to the clearance point. With normal
       (1, 0), the point at x 200, the origin at x 100 and maxs[0] 15 it is 200 - 100 - 15 = 85. */
    float ahead = (c[0] - o[0]) * n[0] - ex * n[0] + (c[1] - o[1]) * n[1] - ey * n[1];
    float closing = v[0] * n[0] + v[1] * n[1];
    /* Height the underside of the box still has to gain to be level with the point. */
    float rise = c[2] - mins[2] - o[2];
    /* Nothing to clear when the point is already reached, the racer does not approach it, or the
       box is high enough; the first two tests also keep the division below meaningful. */
    if (!(ahead > 0.0f) || !(closing > 0.0f) || !(rise > 0.0f))
        return speed;
    float t = ahead / closing;
    /* speed / gravity is the time to the top of the unraised launch. A point reached later than
       that gets no correction. */
    if (!(t > 0.0f) || t > speed / gravity)
        return speed;
    /* Solves rise = needed * t - gravity * t * t / 2 for the speed. With gravity 800, ahead 100,
       closing 400 and rise 150, t is 0.25 and needed is 100 + 600 = 700, so a launch speed of 600
       is raised to 700. */
    float needed = gravity * 0.5f * t + rise / t;
    return isfinite(needed) && needed > speed ? needed : speed;
}

static int set_holds_box(const zvk_bevel_set *set, const float origin[3], const float mins[3], const float maxs[3])
{
    for (int32_t i = 0; i < set->plane_count; i++) {
        const zvk_plane *p = &set->planes[i];
        /* The box is held only when it is behind every plane; a value of exactly 0, just touching,
           still counts as inside. */
        if (zvk_dot3(p->normal, origin) - p->dist + zvk_box_plane_offset(p, mins, maxs) > 0.0f)
            return 0;
    }
    return 1;
}

/* How the move from old to new met the volume: the least entry fraction
 * over the sets it entered (2 for none), whether it was inside one already
 * and whether it ends inside one. */
static float volume_entry(const zvk_world *world, const zvk_volume *v, const float old_origin[3],
                          const float new_origin[3], const float mins[3], const float maxs[3], int *was_inside,
                          int *ends_inside)
{
    /* Sweep fractions of a move end at 1, so 2 stays above any real entry and loses the strict
       comparison in zvk_traversal_touch. */
    float fraction = 2.0f;
    *was_inside = 0;
    *ends_inside = 0;
    for (int32_t s = 0; s < v->bevel_set_count; s++) {
        const zvk_bevel_set *set = &world->bevel_sets[v->first_bevel_set + s];
        /* Tested before the sweep, so that the end position counts even for a set the sweep
           reports no entry into. */
        if (set_holds_box(set, new_origin, mins, maxs))
            *ends_inside = 1;
        float entry;
        int start_inside;
        if (!zvk_bevel_set_sweep(set, old_origin, new_origin, mins, maxs, &entry, &start_inside))
            continue;
        if (start_inside)
            *was_inside = 1;
        if (entry < fraction)
            fraction = entry;
    }
    return fraction;
}

/* Called with ps already moved and old_origin from before the move. The loop only reads the player
   state; changes are made after it, for the one chosen volume. */
void zvk_traversal_touch(const zvk_course *course, zvk_player_state *ps, const float old_origin[3], float gravity)
{
    const zvk_traversal *t = course ? course->traversal : NULL;
    if (!t || !course->world || !ps || !old_origin || t->volume_count == 0)
        return;
    const zvk_world *world = course->world;
    float mins[3], maxs[3], new_origin[3];
    zvk_pm_bounds(ps, mins, maxs);
    memcpy(new_origin, ps->origin, sizeof new_origin);

    float best = 2.0f;
    const zvk_volume *chosen = NULL;
    for (int32_t i = 0; i < t->volume_count; i++) {
        const zvk_volume *v = &t->volumes[i];
        int was_inside, ends_inside;
        float fraction = volume_entry(world, v, old_origin, new_origin, mins, maxs, &was_inside, &ends_inside);
        /* Standing in a volume never fires it again; of two volumes entered
         * at the same fraction the earlier keeps it. */
        if (was_inside || !(fraction < best))
            continue;
        zvk_trace_result tr;
        if (!ends_inside) {
            /* Passed through: only when nothing solid lies before the entry. */
            float entry[3];
            /* The origin at the moment of entry: a move from x 0 to x 100 with fraction 0.25 gives
               x 25. */
            for (int a = 0; a < 3; a++)
                entry[a] = old_origin[a] + (new_origin[a] - old_origin[a]) * fraction;
            zvk_trace(world, &tr, old_origin, entry, mins, maxs, ZVK_MASK_PLAYER, NULL, 0);
            if (tr.startsolid || tr.allsolid || tr.fraction < 1.0f)
                continue;
        }
        /* A teleport whose destination has no room for the racer's present box is passed over, and
           another volume entered on the same move can still fire. */
        if (v->teleport) {
            zvk_trace(world, &tr, v->destination, v->destination, mins, maxs, ZVK_MASK_PLAYER, NULL, 0);
            if (tr.startsolid || tr.allsolid)
                continue;
        }
        chosen = v;
        best = fraction;
    }
    if (!chosen)
        return;

    if (chosen->teleport) {
        float speed = zvk_ps_horizontal_speed(ps);
        float yaw = chosen->destination_yaw * 3.14159265358979323846f / 180.0f;
        memcpy(ps->origin, chosen->destination, sizeof ps->origin);
        /* Horizontal speed is kept but turned to the destination's yaw, and vertical speed is
           dropped: 300 by 400 at yaw 90 leaves about (0, 500, 0). */
        ps->velocity[0] = cosf(yaw) * speed;
        ps->velocity[1] = sinf(yaw) * speed;
        ps->velocity[2] = 0.0f;
        ps->view_angles[1] = chosen->destination_yaw;
        ps->pm_flags |= ZVK_PMF_TELEPORTED;
        ps->launch_marker = 2;
    } else {
        /* A directed launch replaces the whole velocity; the other kind changes only z, so x and y
           carry through. */
        if (chosen->directed)
            memcpy(ps->velocity, chosen->velocity, sizeof ps->velocity);
        else
            ps->velocity[2] = zvk_launch_velocity_z(chosen, ps, mins, maxs, gravity);
        ps->launch_marker = 1;
    }
    /* Both kinds leave the racer airborne: the rail, the walking state and the ground contact
       belong to the position or velocity just given up. */
    ps->rail = -1;
    ps->pm_flags &= ~(uint32_t)ZVK_PMF_CLEARED_ON_LAUNCH;
    ps->walking = 0;
    ps->ground_plane = 0;
    memset(ps->ground_normal, 0, sizeof ps->ground_normal);
    ps->ground_surface = 0;
}
