/* Bevel sets and trigger models: exact touch and distance answers for the
 * box of a racer against trigger brushes, without a swept trace. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "collision/brush_internal.h"
#include "vec3.h"

/* Distance a candidate corner may lie outside a plane and still count as inside, so rounding in
   the intersection does not drop real corners. */
#define CORNER_EPSILON 0.01f
/* Compared with a squared length, so directions shorter than about 0.00001 are refused before the
   division by their length. */
#define SLAB_MIN_SQUARED 1e-10f
/* Cosine limit for two unit directions, about 0.08 degrees apart. */
#define SLAB_SAME_DIRECTION 0.999999f

/* Picks the box corner lying deepest against the normal and returns its dot product with the
   normal. Adding this to the origin's plane value lets the whole box be tested as one point. With
   normal (1,0,0), dist 100 and a box from -15 to 15, the offset is -15: an origin at x 110 gives
   -5, which reaches the plane, and one at x 120 gives 5, which does not. */
float zvk_box_plane_offset(const zvk_plane *plane, const float mins[3], const float maxs[3])
{
    float corner[3];
    for (int a = 0; a < 3; a++)
        corner[a] = plane->normal[a] < 0.0f ? maxs[a] : mins[a];
    return zvk_dot3(plane->normal, corner);
}

/* The box's value against a plane: at most 0 when it reaches the plane's
 * inner side. */
static float box_plane_value(const zvk_plane *plane, const float origin[3], const float mins[3],
                             const float maxs[3])
{
    return zvk_dot3(plane->normal, origin) - plane->dist + zvk_box_plane_offset(plane, mins, maxs);
}

/* ----------------------------------------------------------- trigger patches */

/* A model keeps its patch entity only when that entity has trigger patches;
 * the patch part of a query then touches or adds a distance. */
static int patches_of_entity_exist(const zvk_world *world, int32_t entity)
{
    return zvk_patches_trigger_bounds(world->patches, entity, NULL, NULL);
}

static int patches_of_entity_touch(const zvk_world *world, int32_t entity, const float origin[3],
                                   const float mins[3], const float maxs[3])
{
    return zvk_patches_trigger_touches(world->patches, entity, origin, mins, maxs);
}

/* The union of the entity's trigger-patch grid bounds; 0 when it has none. */
static int patches_of_entity_bounds(const zvk_world *world, int32_t entity, float mins_out[3], float maxs_out[3])
{
    return zvk_patches_trigger_bounds(world->patches, entity, mins_out, maxs_out);
}

/* ------------------------------------------------------------------ bevel sets */

static double bevel_cost(int32_t n)
{
    double d = (double)n;
    double c = (d - 1.0) * (1.5 * d) + (d + 3.0);
    return (d - 1.0) * d * (d - 2.0) / 6.0 * d + c * c;
}

/* Adds a pair of opposite planes that enclose all corners along one direction, which need not be
   unit length. A return of 0 also covers a direction already present, so callers building a set
   can ignore it. */
int zvk_bevel_add_slab(zvk_bevel_set *set, const float direction[3], const float *corners, int32_t corner_count)
{
    if (!set || !direction || !corners || corner_count < 1)
        return 0;
    float squared = zvk_dot3(direction, direction);
    /* Written as a negated comparison so that a NaN length is refused too. Parallel planes give a
       cross product near zero and end here. */
    if (!(squared >= SLAB_MIN_SQUARED))
        return 0;
    float len = sqrtf(squared);
    float dir[3] = {direction[0] / len, direction[1] / len, direction[2] / len};
    /* The absolute value makes opposite directions count as the same, because one slab already
       bounds both sides. */
    for (int32_t i = 0; i < set->plane_count; i++)
        if (fabsf(zvk_dot3(dir, set->planes[i].normal)) > SLAB_SAME_DIRECTION)
            return 0;

    float lo = zvk_dot3(dir, corners), hi = lo;
    for (int32_t i = 1; i < corner_count; i++) {
        float d = zvk_dot3(dir, corners + 3 * i);
        if (d < lo)
            lo = d;
        if (d > hi)
            hi = d;
    }
    /* Growing may move the array, so the pointers to the new pair are taken only afterwards. */
    zvk_array_grow((void **)&set->planes, &set->plane_capacity, set->plane_count + 2, sizeof *set->planes);
    zvk_plane *back = &set->planes[set->plane_count];
    zvk_plane *front = back + 1;
    for (int a = 0; a < 3; a++) {
        back->normal[a] = -dir[a];
        front->normal[a] = dir[a];
    }
    /* The back plane faces the other way, so its distance is the negated minimum. Corners spanning
       -8 to 24 give a back dist of 8 and a front dist of 24. */
    back->dist = -lo;
    front->dist = hi;
    set->plane_count += 2;
    return 1;
}

/* Every corner of the brush (the points where three of its planes meet and
 * that lie inside all of them); the count, with *corners_out to free. */
static int32_t brush_corners(const zvk_plane *planes, int32_t n, float **corners_out)
{
    float *corners = NULL;
    int32_t count = 0, capacity = 0;
    for (int32_t i = 0; i < n; i++)
        for (int32_t j = i + 1; j < n; j++)
            for (int32_t k = j + 1; k < n; k++) {
                float p[3];
                /* Triples without a single common point yield no corner. */
                if (!zvk_planes_intersect(&planes[i], &planes[j], &planes[k], p))
                    continue;
                int inside = 1;
                /* A point where more than three planes meet is stored once per triple. The repeats
                   do no harm, since the corners are only used for a minimum and a maximum. */
                for (int32_t m = 0; m < n && inside; m++)
                    inside = !(zvk_dot3(planes[m].normal, p) - planes[m].dist > CORNER_EPSILON);
                if (!inside)
                    continue;
                /* The capacity counts floats, three per corner. */
                zvk_array_grow((void **)&corners, &capacity, 3 * (count + 1), sizeof *corners);
                memcpy(corners + 3 * count, p, sizeof p);
                count++;
            }
    *corners_out = corners;
    return count;
}

/* Adds the box's own face direction for this axis, then the cross product of the axis with each
   possible brush edge. Together with the brush face normals these are the separating directions
   between an axis-aligned box and a convex brush; without the edge slabs a box near a slanted edge
   could seem to touch. */
static void slabs_by_axis(zvk_bevel_set *set, const zvk_plane *planes, int32_t n, int axis, const float *corners,
                          int32_t corner_count)
{
    float unit[3] = {0.0f, 0.0f, 0.0f};
    unit[axis] = 1.0f;
    zvk_bevel_add_slab(set, unit, corners, corner_count);
    for (int32_t j = 0; j < n; j++)
        for (int32_t k = j + 1; k < n; k++) {
            float edge[3], dir[3];
            /* The edge shared by two planes runs along the cross product of their normals. Pairs
               that share no real edge are tried as well; they only add a slab that still encloses
               every corner. */
            zvk_cross3(planes[j].normal, planes[k].normal, edge);
            zvk_cross3(edge, unit, dir);
            zvk_bevel_add_slab(set, dir, corners, corner_count);
        }
}

int zvk_bevel_set_build(zvk_bevel_set *set, zvk_world *world, int32_t brush)
{
    if (!set)
        return 0;
    /* Clears the set first, so it is empty after most failures. Planes it already held are not
       freed, so pass a set that owns none. */
    memset(set, 0, sizeof *set);
    if (!world || brush < 0 || brush >= world->brush_count)
        return 0;
    const zvk_brush *b = &world->brushes[brush];
    const zvk_plane *planes = world->planes + b->first_plane;
    int32_t n = b->plane_count;
    if (n > ZVK_BEVEL_MAX_BRUSH_PLANES)
        return 0;
    double cost = bevel_cost(n);
    /* The budget is shared by all brushes of the world, and the cost is charged before the work
       starts, so a brush that turns out to have no corners still uses its share. */
    if (world->bevel_checks + cost > ZVK_BEVEL_BUDGET)
        return 0;
    world->bevel_checks += cost;

    float *corners = NULL;
    int32_t corner_count = brush_corners(planes, n, &corners);
    /* Without corners there is no extent to measure; this includes brushes with fewer than three
       planes. */
    if (corner_count == 0) {
        free(corners);
        return 0;
    }
    for (int32_t i = 0; i < n; i++)
        zvk_bevel_add_slab(set, planes[i].normal, corners, corner_count);
    for (int axis = 0; axis < 3; axis++)
        slabs_by_axis(set, planes, n, axis, corners, corner_count);
    free(corners);
    return 1;
}

/* Clips the move from start to end against each plane and keeps the fraction range in which the
   box is inside all of them. Returns 1 when that range is not empty. The outputs are written only
   on a hit. */
int zvk_bevel_set_sweep(const zvk_bevel_set *set, const float start[3], const float end[3], const float mins[3],
                        const float maxs[3], float *entry_out, int *start_inside_out)
{
    if (!set || !start || !end || !mins || !maxs)
        return 0;
    float entry = 0.0f, exit = 1.0f;
    int start_inside = 1;
    for (int32_t i = 0; i < set->plane_count; i++) {
        const zvk_plane *p = &set->planes[i];
        float offset = zvk_box_plane_offset(p, mins, maxs);
        float ds = zvk_dot3(p->normal, start) - p->dist + offset;
        float de = zvk_dot3(p->normal, end) - p->dist + offset;
        if (ds > 0.0f) {
            start_inside = 0;
            /* Start and end both lie outside the same plane, so the straight move never gets
               inside it. */
            if (de > 0.0f)
                return 0;
        } else if (de <= 0.0f) {
            continue;
        }
        /* Here the two values lie on different sides of zero, so the divisor is not zero. Going
           from 10 to -30 enters at 10 / 40 = 0.25; going from -10 to 30 leaves at 0.25. */
        float f = ds / (ds - de);
        if (ds > de) {
            if (f > entry)
                entry = f;
        } else if (f < exit) {
            exit = f;
        }
        if (entry > exit)
            return 0;
    }
    if (entry_out)
        *entry_out = entry;
    if (start_inside_out)
        *start_inside_out = start_inside;
    return 1;
}

static void bevel_set_free(zvk_bevel_set *set)
{
    free(set->planes);
    memset(set, 0, sizeof *set);
}

/* Builds one set per brush in consecutive slots and returns the index of the first. It is all or
   nothing: one failing brush removes the sets this call added. A count of 0 succeeds and adds
   none. */
int32_t zvk_world_build_bevel_run(zvk_world *world, int32_t first_brush, int32_t brush_count)
{
    if (!world || brush_count < 0)
        return -1;
    /* Subtracting on the right avoids overflow in first_brush + brush_count, and a count above the
       world's total makes the limit negative, which no valid first index passes. */
    if (brush_count > 0 && (first_brush < 0 || first_brush > world->brush_count - brush_count))
        return -1;
    int32_t first_set = world->bevel_set_count;
    for (int32_t i = 0; i < brush_count; i++) {
        zvk_bevel_set set;
        if (!zvk_bevel_set_build(&set, world, first_brush + i)) {
            while (world->bevel_set_count > first_set)
                bevel_set_free(&world->bevel_sets[--world->bevel_set_count]);
            return -1;
        }
        zvk_array_grow((void **)&world->bevel_sets, &world->bevel_set_capacity, world->bevel_set_count + 1,
                       sizeof *world->bevel_sets);
        /* The struct copy hands the plane array over to the world, so the local set must not be
           freed. */
        world->bevel_sets[world->bevel_set_count++] = set;
    }
    return first_set;
}

/* -------------------------------------------------------------- trigger models */

int32_t zvk_world_add_model(zvk_world *world, int32_t first_brush, int32_t brush_count, int32_t patch_entity)
{
    if (!world || brush_count < 0)
        return -1;
    if (brush_count > 0 && (first_brush < 0 || first_brush > world->brush_count - brush_count))
        return -1;
    if (world->model_count == INT32_MAX)
        return -1;
    /* Settled before any sets are built, so a model with neither brushes nor trigger patches is
       refused without changing the world. */
    if (patch_entity < 0 || !patches_of_entity_exist(world, patch_entity))
        patch_entity = -1;
    if (brush_count == 0 && patch_entity < 0)
        return -1;
    int32_t first_set = zvk_world_build_bevel_run(world, first_brush, brush_count);
    if (first_set < 0)
        return -1;

    int32_t index = world->model_count;
    zvk_array_grow((void **)&world->models, &world->model_capacity, index + 1, sizeof *world->models);
    /* The model stores an index, not a pointer, because the set array may move when later models
       are added. */
    world->models[index].first_bevel_set = first_set;
    world->models[index].bevel_set_count = brush_count;
    world->models[index].patch_entity = patch_entity;
    world->model_count = index + 1;
    return index;
}

static int set_touches(const zvk_bevel_set *set, const float origin[3], const float mins[3], const float maxs[3])
{
    for (int32_t i = 0; i < set->plane_count; i++)
        if (box_plane_value(&set->planes[i], origin, mins, maxs) > 0.0f)
            return 0;
    return 1;
}

/* Returns 0 on contact, a positive distance otherwise, and -1 for bad arguments or when there is
   nothing to measure. For one brush the result is the largest plane separation, which never
   exceeds the real gap: a box 3 away in x and 4 away in y from an axis-aligned brush gives 4, not
   5. The nearest brush wins. */
float zvk_world_model_distance(const zvk_world *world, int32_t model, const float origin[3], const float mins[3],
                               const float maxs[3])
{
    if (!world || !origin || !mins || !maxs || model < 0 || model >= world->model_count)
        return -1.0f;
    const zvk_model *m = &world->models[model];
    float brush_distance = 0.0f;
    for (int32_t s = 0; s < m->bevel_set_count; s++) {
        const zvk_bevel_set *set = &world->bevel_sets[m->first_bevel_set + s];
        float separation = 0.0f;
        for (int32_t i = 0; i < set->plane_count; i++) {
            float v = box_plane_value(&set->planes[i], origin, mins, maxs);
            if (v > separation)
                separation = v;
        }
        /* The first set must always be taken, since the starting value of 0 would otherwise look
           like contact. */
        if (s == 0 || separation < brush_distance)
            brush_distance = separation;
        if (brush_distance <= 0.0f)
            return 0.0f;
    }

    if (m->patch_entity >= 0) {
        if (patches_of_entity_touch(world, m->patch_entity, origin, mins, maxs))
            return 0.0f;
        float lo[3], hi[3];
        /* The patch part measures to the bounds of the grid, not to its surface, so it can be 0
           while the touch test above fails. Gaps combine over the axes here: 3 in x and 4 in y
           give 5. */
        if (patches_of_entity_bounds(world, m->patch_entity, lo, hi)) {
            float sum = 0.0f;
            for (int a = 0; a < 3; a++) {
                float box_lo = origin[a] + mins[a], box_hi = origin[a] + maxs[a], gap = 0.0f;
                if (lo[a] > box_hi)
                    gap = lo[a] - box_hi;
                else if (box_lo > hi[a])
                    gap = box_lo - hi[a];
                sum += gap * gap;
            }
            float gap = sqrtf(sum);
            if (m->bevel_set_count == 0 || gap < brush_distance)
                return gap;
        }
    }
    return m->bevel_set_count > 0 ? brush_distance : -1.0f;
}

/* Contact with a single brush or patch is enough. A box exactly on a plane counts as touching, as
   in the distance query. */
int zvk_world_model_touches(const zvk_world *world, int32_t model, const float origin[3], const float mins[3],
                            const float maxs[3])
{
    if (!world || !origin || !mins || !maxs || model < 0 || model >= world->model_count)
        return 0;
    const zvk_model *m = &world->models[model];
    for (int32_t s = 0; s < m->bevel_set_count; s++)
        if (set_touches(&world->bevel_sets[m->first_bevel_set + s], origin, mins, maxs))
            return 1;
    return m->patch_entity >= 0 && patches_of_entity_touch(world, m->patch_entity, origin, mins, maxs);
}

int32_t zvk_world_model_count(const zvk_world *world)
{
    return world ? world->model_count : 0;
}
