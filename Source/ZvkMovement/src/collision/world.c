/* The collision world: its lifetime, brushes, no-impact planes, grind rails
 * and the read-only queries on them. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "collision/brush_internal.h"

/* Stores convex brushes as runs of planes in one shared array, each run described by a brush
   record with its bounds, contents and flags, and answers point, box and bounds queries over them.
   Adding a brush measures its bounds and may append axial bevels, so a stored run can be longer
   than the one passed in. Brushes, planes and rails are named by index; a plane pointer handed out
   goes stale once an added brush moves the array. Point queries use the grid's candidates when
   they can and otherwise scan every brush. */
#define BEVEL_AXIAL_DOT 0.999f
/* A brush thinner than this along any axis is refused. */
#define MIN_THICKNESS 0.1f

zvk_world *zvk_world_create(void)
{
    zvk_world *world = calloc(1, sizeof *world);
    if (!world)
        return NULL;
    /* Zero would read as an index built for an empty world, so the cleared memory needs an
       explicit "none" here. */
    world->grid.built_for = -1;
    world->grid.sized_for = -1;
    return world;
}

void zvk_world_free(zvk_world *world)
{
    if (!world)
        return;
    zvk_patches_free(world->patches);
    free(world->planes);
    free(world->plane_flags);
    free(world->brushes);
    free(world->rails);
    /* Each bevel set owns its plane array, so these go before the array that holds the sets. */
    for (int32_t i = 0; i < world->bevel_set_count; i++)
        free(world->bevel_sets[i].planes);
    free(world->bevel_sets);
    free(world->oneway_clips);
    zvk_moving_table_free(&world->moving);
    free(world->models);
    zvk_brush_grid_free(&world->grid);
    free(world);
}

int32_t zvk_world_add_brush(zvk_world *world, const zvk_plane *planes, int32_t count, int32_t contents,
                            int32_t flags)
{
    /* Four planes are the fewest that can close off a volume. */
    if (!world || !planes || count < 4 || count > ZVK_BRUSH_MAX_PLANES)
        return -1;
    /* Leaves room for a full run, not just count planes, because bevels may be added below; first
       + total then cannot overflow. */
    if (world->plane_count > INT32_MAX - ZVK_BRUSH_MAX_PLANES || world->brush_count == INT32_MAX)
        return -1;

    zvk_plane work[ZVK_BRUSH_MAX_PLANES];
    for (int32_t i = 0; i < count; i++) {
        work[i] = planes[i];
        const float *n = work[i].normal;
        float len = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        /* A zero normal stays as it is instead of being divided into NaNs. */
        if (len != 0.0f)
            for (int a = 0; a < 3; a++)
                work[i].normal[a] /= len;
    }

    float mins[3], maxs[3];
    /* Small plane counts take the corner route and larger ones the clipping route. When no bounds
       come back the brush is refused before anything is stored. */
    int found = count <= ZVK_BRUSH_MAX_TRIPLE_PLANES
                    ? zvk_brush_bounds_by_corners(work, count, mins, maxs, &world->corner_checks)
                    : zvk_brush_bounds_by_clipping(work, count, mins, maxs, &world->corner_checks);
    if (!found)
        return -1;
    for (int a = 0; a < 3; a++)
        if (maxs[a] - mins[a] < MIN_THICKNESS)
            return -1;

    /* Axial bevels keep box sweeps from sliding past sharp edges. */
    int32_t total = count;
    for (int axis = 0; axis < 3; axis++) {
        for (int side = 0; side < 2; side++) {
            if (total >= ZVK_BRUSH_MAX_PLANES)
                break;
            float sign = side ? 1.0f : -1.0f;
            int present = 0;
            /* A plane within about 2.6 degrees of the axis counts as the axial one, so no bevel is
               added for that side. */
            for (int32_t i = 0; i < total && !present; i++)
                present = sign * work[i].normal[axis] > BEVEL_AXIAL_DOT;
            if (present)
                continue;
            zvk_plane *bevel = &work[total++];
            bevel->normal[0] = bevel->normal[1] = bevel->normal[2] = 0.0f;
            bevel->normal[axis] = sign;
            /* A plane keeps the points where normal . p <= dist. For a low bound of -64 the bevel
               is normal -1, dist 64: -x <= 64 means x >= -64. */
            bevel->dist = side ? maxs[axis] : -mins[axis];
        }
    }

    /* The run is recorded by index because growing the array may move it. */
    int32_t first = world->plane_count;
    zvk_array_grow((void **)&world->planes, &world->plane_capacity, first + total, sizeof *world->planes);
    zvk_array_grow((void **)&world->plane_flags, &world->plane_flag_capacity, first + total,
                   sizeof *world->plane_flags);
    memcpy(world->planes + first, work, (size_t)total * sizeof *work);
    /* plane_flags runs parallel to planes, so each new plane needs its own entry, clear until
       zvk_world_mark_noimpact_sides sets it. */
    memset(world->plane_flags + first, 0, (size_t)total * sizeof *world->plane_flags);
    world->plane_count = first + total;

    int32_t index = world->brush_count;
    zvk_array_grow((void **)&world->brushes, &world->brush_capacity, index + 1, sizeof *world->brushes);
    zvk_brush *brush = &world->brushes[index];
    brush->first_plane = first;
    brush->plane_count = total;
    for (int a = 0; a < 3; a++) {
        brush->mins[a] = mins[a];
        brush->maxs[a] = maxs[a];
    }
    brush->contents = contents;
    brush->flags = flags;
    /* The grid is not updated here; its built_for now lags behind the brush count, so it no longer
       covers every brush. */
    world->brush_count = index + 1;
    return index;
}

/* Finds the given sides among the brush's stored planes by direction and distance, because the
   stored run may hold bevels the caller never passed. Returns 1 only when every side found its
   plane. */
int zvk_world_mark_noimpact_sides(zvk_world *world, int32_t brush, const zvk_plane *side_planes,
                                  const int32_t *side_flags, int32_t count)
{
    if (!world || !side_planes || !side_flags || count < 4 || count > ZVK_BRUSH_MAX_PLANES)
        return 0;
    if (brush < 0 || brush >= world->brush_count)
        return 0;
    const zvk_brush *b = &world->brushes[brush];
    const zvk_plane *stored = world->planes + b->first_plane;

    /* Match every side before marking any, so a failure changes nothing. */
    int32_t match[ZVK_BRUSH_MAX_PLANES];
    for (int32_t s = 0; s < count; s++) {
        const float *n = side_planes[s].normal;
        float len = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        /* Written as a negated test so that a NaN length is refused as well as a tiny one. */
        if (!(len > 1e-4f))
            return 0;
        float unit[3] = {n[0] / len, n[1] / len, n[2] / len};
        /* Scaling normal and dist together keeps the same plane: normal (0, 0, 2) with dist 128
           becomes (0, 0, 1) with dist 64. */
        float dist = side_planes[s].dist / len;
        match[s] = -1;
        for (int32_t i = 0; i < b->plane_count; i++) {
            const zvk_plane *p = &stored[i];
            if (fabsf(p->dist - dist) < 0.001f && fabsf(p->normal[0] - unit[0]) < 1e-5f &&
                fabsf(p->normal[1] - unit[1]) < 1e-5f && fabsf(p->normal[2] - unit[2]) < 1e-5f) {
                match[s] = b->first_plane + i;
                break;
            }
        }
        if (match[s] < 0)
            return 0;
    }
    /* Only the no-impact bit is taken from the caller's flags. It is OR-ed in, so a later call
       without the bit does not clear it. */
    for (int32_t s = 0; s < count; s++)
        world->plane_flags[match[s]] |= side_flags[s] & ZVK_SURF_NOIMPACT;
    return 1;
}

double zvk_world_corner_checks(const zvk_world *world)
{
    return world ? world->corner_checks : 0.0;
}

int32_t zvk_world_add_rail(zvk_world *world, const float start[3], const float end[3])
{
    if (!world || !start || !end || world->rail_count == INT32_MAX)
        return -1;
    int32_t index = world->rail_count;
    zvk_array_grow((void **)&world->rails, &world->rail_capacity, index + 1, sizeof *world->rails);
    for (int a = 0; a < 3; a++) {
        world->rails[index].start[a] = start[a];
        world->rails[index].end[a] = end[a];
    }
    world->rail_count = index + 1;
    return index;
}

int zvk_world_rail_get(const zvk_world *world, int32_t index, float start_out[3], float end_out[3])
{
    if (!world || index < 0 || index >= world->rail_count)
        return 0;
    for (int a = 0; a < 3; a++) {
        /* Either output may be NULL when the caller wants only one end. */
        if (start_out)
            start_out[a] = world->rails[index].start[a];
        if (end_out)
            end_out[a] = world->rails[index].end[a];
    }
    return 1;
}

int32_t zvk_world_rail_count(const zvk_world *world)
{
    return world ? world->rail_count : 0;
}

int32_t zvk_world_brush_count(const zvk_world *world)
{
    return world ? world->brush_count : 0;
}

int zvk_world_brush_get(const zvk_world *world, int32_t index, float mins_out[3], float maxs_out[3],
                        int32_t *contents_out)
{
    if (!world || index < 0 || index >= world->brush_count)
        return 0;
    const zvk_brush *b = &world->brushes[index];
    for (int a = 0; a < 3; a++) {
        if (mins_out)
            mins_out[a] = b->mins[a];
        if (maxs_out)
            maxs_out[a] = b->maxs[a];
    }
    if (contents_out)
        *contents_out = b->contents;
    return 1;
}

/* The pointer leads into the world's shared array and holds only until the next brush is added.
   The count includes any bevels. */
int32_t zvk_world_brush_planes(const zvk_world *world, int32_t index, const zvk_plane **planes_out)
{
    if (!world || index < 0 || index >= world->brush_count) {
        if (planes_out)
            *planes_out = NULL;
        return 0;
    }
    const zvk_brush *b = &world->brushes[index];
    if (planes_out)
        *planes_out = world->planes + b->first_plane;
    return b->plane_count;
}

int32_t zvk_world_plane_flags(const zvk_world *world, int32_t plane_index)
{
    if (!world || plane_index < 0 || plane_index >= world->plane_count)
        return 0;
    return world->plane_flags[plane_index];
}

/* Plane i of the brush has its flags at this value plus i, the index that zvk_world_plane_flags
   takes. */
int32_t zvk_world_brush_first_plane(const zvk_world *world, int32_t index)
{
    if (!world || index < 0 || index >= world->brush_count)
        return -1;
    return world->brushes[index].first_plane;
}

static int brush_contains_point(const zvk_world *world, const zvk_brush *b, const float point[3])
{
    /* The bounds reject most far points before any plane is tested; a NaN coordinate fails the
       comparison and counts as outside. */
    for (int a = 0; a < 3; a++)
        if (!(point[a] >= b->mins[a] && point[a] <= b->maxs[a]))
            return 0;
    const zvk_plane *planes = world->planes + b->first_plane;
    for (int32_t i = 0; i < b->plane_count; i++) {
        const float *n = planes[i].normal;
        /* A point exactly on a plane gives 0 and still counts as inside. */
        if (n[0] * point[0] + n[1] * point[1] + n[2] * point[2] - planes[i].dist > 0.0f)
            return 0;
    }
    return 1;
}

/* Adds the brush's contents when it holds the point and could add a bit.
 * Brushes carried by movers are tested in their mover's frame at the
 * state's gameplay time; shifted brushes (doors) where they were stored. */
static uint32_t point_contents_step(const zvk_world *world, int32_t index, const float point[3],
                                    uint32_t contents, const zvk_player_state *ps)
{
    const zvk_brush *b = &world->brushes[index];
    uint32_t bits = (uint32_t)b->contents;
    /* Once contents holds 0x3, a brush with bits 0x1 can add nothing and is skipped before the
       frame and plane work. */
    if (bits == 0 || (bits & ~contents) == 0)
        return contents;
    zvk_part_frame frame;
    float local[3];
    /* The plane test uses stored coordinates, so the point is moved into the brush's frame rather
       than the brush to the point. The caller's point is left unchanged. */
    if (zvk_world_brush_placed(world, index, ps, ZVK_PART_CARRIED, &frame)) {
        zvk_part_point_local(&frame, point, local);
        point = local;
    }
    if (brush_contains_point(world, b, point))
        contents |= bits;
    return contents;
}

uint32_t zvk_world_point_contents(const zvk_world *world, const float point[3], const zvk_player_state *ps)
{
    if (!world || !point)
        return 0;
    uint32_t contents = 0;
    int32_t candidates[ZVK_GRID_MAX_CANDIDATES];
    /* The point serves as both corners of the queried box. A negative result is not an empty list:
       it sends the query to the full scan below, and since bits are only OR-ed together the order
       of brushes does not matter. */
    int32_t n = zvk_brush_grid_candidates(world, point, point, UINT32_MAX, candidates, ZVK_GRID_MAX_CANDIDATES);
    if (n >= 0) {
        for (int32_t i = 0; i < n; i++)
            contents = point_contents_step(world, candidates[i], point, contents, ps);
    } else {
        for (int32_t i = 0; i < world->brush_count; i++)
            contents = point_contents_step(world, i, point, contents, ps);
    }
    return contents;
}

/* A convex brush and a box overlap when the box's deepest corner lies
 * behind every plane (the brush keeps its axial bevels, so the box's own
 * axes are among the planes). */
static int brush_overlaps_box(const zvk_world *world, const zvk_brush *b, const float mins[3], const float maxs[3])
{
    const zvk_plane *planes = world->planes + b->first_plane;
    for (int32_t i = 0; i < b->plane_count; i++) {
        const float *n = planes[i].normal;
        float deepest = 0.0f;
        /* Picks, per axis, the box side that makes normal . corner smallest. For normal (1, 0, 0),
           dist 64 and a box from x 32 to 96 that is 32, and 32 - 64 < 0 puts it behind the plane. */
        for (int a = 0; a < 3; a++)
            deepest += n[a] * (n[a] < 0.0f ? maxs[a] : mins[a]);
        /* A box that merely touches a plane gives 0 and does not overlap, unlike a point on the
           surface in brush_contains_point. */
        if (deepest - planes[i].dist >= 0.0f)
            return 0;
    }
    return 1;
}

int zvk_world_brushes_touch_box(const zvk_world *world, int32_t first_brush, int32_t brush_count, const float mins[3],
                                const float maxs[3])
{
    /* Subtracting on the right avoids overflow in first_brush + brush_count. The brushes are
       tested where they are stored, without any mover's frame. */
    if (!world || !mins || !maxs || first_brush < 0 || brush_count <= 0 || first_brush > world->brush_count - brush_count)
        return 0;
    for (int32_t i = first_brush; i < first_brush + brush_count; i++)
        if (brush_overlaps_box(world, &world->brushes[i], mins, maxs))
            return 1;
    return 0;
}

int zvk_world_bounds(const zvk_world *world, float mins_out[3], float maxs_out[3])
{
    float lo[3] = {0.0f, 0.0f, 0.0f}, hi[3] = {0.0f, 0.0f, 0.0f};
    int any = 0;
    if (world) {
        for (int32_t i = 0; i < world->brush_count; i++) {
            const zvk_brush *b = &world->brushes[i];
            for (int a = 0; a < 3; a++) {
                /* While any is 0 the first brush replaces the zero placeholders; otherwise the
                   origin would always be part of the bounds. The flag is set only after all three
                   axes are done. */
                if (!any || b->mins[a] < lo[a])
                    lo[a] = b->mins[a];
                if (!any || b->maxs[a] > hi[a])
                    hi[a] = b->maxs[a];
            }
            any = 1;
        }
        float plo[3], phi[3];
        /* Patches widen the same box, or start it when the world has no brushes. */
        if (zvk_patches_bounds(world->patches, plo, phi)) {
            for (int a = 0; a < 3; a++) {
                if (!any || plo[a] < lo[a])
                    lo[a] = plo[a];
                if (!any || phi[a] > hi[a])
                    hi[a] = phi[a];
            }
            any = 1;
        }
    }
    /* A NULL or empty world writes zero bounds, and only the return value 0 tells them from a real
       box. */
    for (int a = 0; a < 3; a++) {
        if (mins_out)
            mins_out[a] = lo[a];
        if (maxs_out)
            maxs_out[a] = hi[a];
    }
    return any;
}
