/* Xonotic warps: a source plane joined to a destination by a rigid
 * transform. The racer crosses them, traces go on through them and a point
 * has images through them. */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_xdf_internal.h"
#include "vec3.h"

/* Carries points, directions, view angles and whole players through warps, all by the same step:
   rotate about the source origin, then shift to the destination origin. zvk_gp_warp_player moves a
   racer whose eye has gone behind the source plane. zvk_gp_trace_warps cuts a trace at each warp
   and goes on from the far side, and zvk_gp_warp_images applies the warps over and over to list
   where a point appears. */
#define DEGREES 57.295776f
#define MAX_CROSSINGS 8
#define IMAGE_DEPTH 4

static const float zero3[3] = {0.0f, 0.0f, 0.0f};

/* The result is built in t first, so out may be the same array as v; zvk_gp_warp_angles and
   zvk_gp_warp_player depend on that. */
static void rotate(const float r[3][3], const float v[3], float out[3])
{
    float t[3] = {zvk_dot3(r[0], v), zvk_dot3(r[1], v), zvk_dot3(r[2], v)};
    memcpy(out, t, sizeof t);
}

void zvk_gp_warp_point(const zvk_gp_entity *warp, const float point[3], float out[3])
{
    float local[3];
    for (int a = 0; a < 3; a++)
        local[a] = point[a] - warp->xdf_source_origin[a];
    rotate(warp->xdf_rotation, local, out);
    for (int a = 0; a < 3; a++)
        out[a] += warp->xdf_destination_origin[a];
}

void zvk_gp_warp_vector(const zvk_gp_entity *warp, const float vector[3], float out[3])
{
    rotate(warp->xdf_rotation, vector, out);
}

/* Turns the view's three axes and reads the angles back from them, because pitch, yaw and roll
   cannot be rotated one by one. */
void zvk_gp_warp_angles(const zvk_gp_entity *warp, const float angles[3], float out[3])
{
    float f[3], r[3], u[3];
    zvk_angle_vectors(angles, f, r, u);
    rotate(warp->xdf_rotation, f, f);
    rotate(warp->xdf_rotation, r, r);
    rotate(warp->xdf_rotation, u, u);
    float h = sqrtf(f[0] * f[0] + f[1] * f[1]);
    out[0] = atan2f(-f[2], h) * DEGREES;
    /* A turned f of (0, 1, 0) gives yaw 90 and pitch 0. Looking almost straight up or down leaves
       f no usable level direction, so yaw is then read from the right axis and roll is fixed at 0. */
    if (h > 1e-5f) {
        out[1] = atan2f(f[1], f[0]) * DEGREES;
        out[2] = atan2f(-r[2], u[2]) * DEGREES;
    } else {
        out[1] = atan2f(r[0], -r[1]) * DEGREES;
        out[2] = 0.0f;
    }
}

static float plane_side(const zvk_gp_entity *warp, const float point[3])
{
    float d[3];
    for (int a = 0; a < 3; a++)
        d[a] = point[a] - warp->xdf_source_origin[a];
    return zvk_dot3(warp->xdf_normal, d);
}

/* Crosses once the eye, not the origin, is behind the plane. The eye is also the point that is
   mapped, so the view carries on unbroken, and the origin is then set straight below it again. */
int zvk_gp_warp_player(const zvk_course *course, zvk_player_state *ps, const zvk_gp_entity *warp)
{
    const zvk_world *world = zvk_course_world(course);
    if (!ps || !warp)
        return 0;
    float eye[3] = {ps->origin[0], ps->origin[1], ps->origin[2] + ps->view_height};
    if (plane_side(warp, eye) >= 0.0f)
        return 0;
    float origin[3];
    zvk_gp_warp_point(warp, eye, origin);
    origin[2] -= ps->view_height;
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);
    zvk_trace_result tr;
    /* A trace of no length tests whether the bounds fit at the exit. It comes before the first
       write, so a refused crossing leaves the racer as it was. */
    zvk_trace_box_movers(world, &tr, origin, origin, mins, maxs, ZVK_MASK_PLAYER, ps);
    if (tr.startsolid || tr.allsolid)
        return 0;
    memcpy(ps->origin, origin, sizeof origin);
    zvk_gp_warp_vector(warp, ps->velocity, ps->velocity);
    zvk_gp_warp_angles(warp, ps->view_angles, ps->view_angles);
    ps->pm_flags |= ZVK_PMF_TELEPORTED;
    ps->walking = 0;
    ps->rail = -1;
    ps->launch_marker = 2;
    return 1;
}

int zvk_gp_warp_touch(const zvk_course *course, zvk_player_state *ps, const zvk_gp_entity *entity,
                      const float old_origin[3])
{
    (void)old_origin;
    return zvk_gp_warp_player(course, ps, entity);
}

/* ------------------------------------------------------------ traces */

/* The warp the segment crosses first within limit, with its share; -1 for none. */
static int32_t first_crossing(const zvk_world *world, const zvk_gameplay *gp, const zvk_player_state *ps,
                              const float start[3], const float end[3], const float mins[3], const float maxs[3],
                              float limit, float *share)
{
    int32_t best = -1;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *e = &gp->entities[i];
        if (e->kind != ZVK_GPK_TRIGGER_WARP_XDF || (ps && zvk_gp_excluded(ps, e)))
            continue;
        float v = plane_side(e, start), w = plane_side(e, end);
        if (!(v >= 0.0f) || !(w < 0.0f) || v == w)
            continue;
        /* With v 30 and w -10 the share is 0.75. The first warp found may lie exactly at limit,
           later ones must be nearer, so a tie goes to the lower index. */
        float f = v / (v - w);
        if (best < 0 ? f > limit : f >= limit)
            continue;
        float at[3];
        for (int a = 0; a < 3; a++)
            at[a] = start[a] + (end[a] - start[a]) * f;
        /* The plane has no edges; the volume at the crossing point decides whether the segment
           goes through the warp or past it. */
        if (!zvk_world_model_touches(world, e->trigger_volume, at, mins, maxs))
            continue;
        best = i;
        limit = f;
    }
    *share = limit;
    return best;
}

/* After a crossing the result's end position lies in the space behind the last warp, and
   direction, if given, is turned in place to match. Returns the number of crossings. */
int32_t zvk_gp_trace_warps(const zvk_course *course, zvk_trace_result *result, const float start[3],
                           const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                           const zvk_player_state *ps, float direction[3])
{
    const zvk_world *world = zvk_course_world(course);
    if (!result || !start || !end)
        return 0;
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    const float *lo = mins ? mins : zero3, *hi = maxs ? maxs : zero3;
    float from[3], to[3];
    memcpy(from, start, sizeof from);
    memcpy(to, end, sizeof to);
    float remaining = 1.0f, used = 0.0f;
    int32_t crossed = 0;
    for (;;) {
        zvk_trace_box_movers(world, result, from, to, mins, maxs, mask, ps);
        if (!gp || !gp->xonotic || result->startsolid || result->allsolid)
            break;
        float f;
        int32_t warp = first_crossing(world, gp, ps, from, to, lo, hi, result->fraction, &f);
        if (warp < 0)
            break;
        /* Warps can pass a segment round without end. A ninth crossing stops it, reported as solid
           at the share used so far. */
        if (crossed == MAX_CROSSINGS) {
            result->fraction = used;
            memcpy(result->endpos, from, sizeof from);
            result->allsolid = 1;
            return crossed;
        }
        const zvk_gp_entity *e = &gp->entities[warp];
        float at[3];
        for (int a = 0; a < 3; a++)
            at[a] = from[a] + (to[a] - from[a]) * f;
        zvk_gp_warp_point(e, at, from);
        /* Starts the next piece 1/32 off the destination plane instead of right on it. */
        for (int a = 0; a < 3; a++)
            from[a] += e->xdf_destination_normal[a] / 32.0f;
        zvk_gp_warp_point(e, to, to);
        if (direction)
            zvk_gp_warp_vector(e, direction, direction);
        used += f * remaining;
        remaining *= 1.0f - f;
        crossed++;
    }
    /* Makes the fraction a share of the whole path again: a warp at f 0.5 leaves used 0.5 and
       remaining 0.5, and a last fraction of 0.4 then gives 0.4 * 0.5 + 0.5 = 0.7. */
    if (crossed > 0)
        result->fraction = result->fraction * remaining + used;
    return crossed;
}

/* ------------------------------------------------------------ images */

static int same_image(const zvk_gp_warp_image *a, const zvk_gp_warp_image *b)
{
    float d2 = 0.0f, diff = 0.0f;
    for (int i = 0; i < 3; i++) {
        float d = a->position[i] - b->position[i];
        d2 += d * d;
        for (int j = 0; j < 3; j++)
            diff += fabsf(a->rotation[i][j] - b->rotation[i][j]);
    }
    return d2 <= 1e-4f && diff < 1e-4f;
}

int32_t zvk_gp_warp_images(const zvk_course *course, const float point[3], zvk_gp_warp_image *images,
                           int32_t capacity)
{
    if (!point || !images || capacity < 1)
        return 0;
    if (capacity > ZVK_GP_MAX_WARP_IMAGES)
        capacity = ZVK_GP_MAX_WARP_IMAGES;
    memset(&images[0], 0, sizeof images[0]);
    memcpy(images[0].position, point, sizeof images[0].position);
    for (int i = 0; i < 3; i++)
        images[0].rotation[i][i] = 1.0f;
    int32_t count = 1;
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !gp->xonotic)
        return count;
    /* The list is its own queue: images found here are appended and reached later by k, so those
       through fewer warps come first. Images at IMAGE_DEPTH are kept but not carried further. */
    for (int32_t k = 0; k < count; k++) {
        if (images[k].depth >= IMAGE_DEPTH)
            continue;
        for (int32_t i = 0; i < gp->entity_count && count < capacity; i++) {
            const zvk_gp_entity *e = &gp->entities[i];
            if (e->kind != ZVK_GPK_TRIGGER_WARP_XDF)
                continue;
            zvk_gp_warp_image next;
            zvk_gp_warp_point(e, images[k].position, next.position);
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++)
                    next.rotation[r][c] = e->xdf_rotation[r][0] * images[k].rotation[0][c] +
                                          e->xdf_rotation[r][1] * images[k].rotation[1][c] +
                                          e->xdf_rotation[r][2] * images[k].rotation[2][c];
            next.depth = images[k].depth + 1;
            int known = 0;
            /* Going back through a linked pair can give the starting point again; without this
               test such repeats would use up the capacity. */
            for (int32_t j = 0; j < count && !known; j++)
                known = same_image(&images[j], &next);
            if (!known)
                images[count++] = next;
        }
    }
    return count;
}
