/* One-way clips: axial rectangles that stop boxes coming from one side
 * only. Traces cut against them after the brushes, for masks with the
 * player-clip bit; the traversal loader adds them from map entities. */
#include <math.h>
#include <string.h>

#include "collision/world_internal.h"

/* Keeps a list of flat axial rectangles in the world and cuts trace results short against them.
   Adding a clip admits just the shapes the traces can rely on: one facing axis, no thickness along
   it, and a real extent on the other two. Both trace entry points walk the list in order and
   overwrite the caller's result for a strictly nearer hit, so the result must already hold its
   fraction when they are called. The plain and the movement trace differ in precision, in the gap
   they keep from the plane, and in when an end near it counts. */
#define ONEWAY_PLAIN_EPSILON 0.03125f
/* A movement trace also stops when its end lies in front of the plane but closer than this, where
   a plain trace needs the end behind the plane. */
#define ONEWAY_MOVEMENT_EPSILON 0.125

static int finite3(const float v[3])
{
    return isfinite(v[0]) && isfinite(v[1]) && isfinite(v[2]);
}

/* ------------------------------------------------------------- the records */

int32_t zvk_world_add_oneway_clip(zvk_world *world, const float mins[3], const float maxs[3],
                                  const float normal[3])
{
    /* The count test keeps index + 1 from overflowing; -1 is the answer for every refusal, and the
       list is then unchanged. */
    if (!world || !mins || !maxs || !normal || world->oneway_clip_count == INT32_MAX)
        return -1;
    if (!finite3(mins) || !finite3(maxs) || !finite3(normal))
        return -1;
    int axis = -1;
    for (int a = 0; a < 3; a++) {
        if (!(mins[a] <= maxs[a]))
            return -1;
        /* The facing axis must be flat and the other two must have extent, so a normal of (0, 0,
           1) needs mins[2] == maxs[2] and a second unit component is refused. */
        if (normal[a] == 1.0f || normal[a] == -1.0f) {
            if (axis >= 0 || mins[a] != maxs[a])
                return -1;
            axis = a;
        } else if (normal[a] != 0.0f || !(mins[a] < maxs[a])) {
            return -1;
        }
    }
    /* An all-zero normal on a box with extent on all three axes passes the loop and is refused
       here. */
    if (axis < 0)
        return -1;

    int32_t index = world->oneway_clip_count;
    zvk_array_grow((void **)&world->oneway_clips, &world->oneway_clip_capacity, index + 1,
                   sizeof *world->oneway_clips);
    /* The address is taken after growing, since growing may move the array. */
    zvk_oneway_clip *clip = &world->oneway_clips[index];
    memcpy(clip->mins, mins, sizeof clip->mins);
    memcpy(clip->maxs, maxs, sizeof clip->maxs);
    clip->axis = axis;
    clip->sign = normal[axis];
    world->oneway_clip_count = index + 1;
    return index;
}

int32_t zvk_world_oneway_clip_count(const zvk_world *world)
{
    return world ? world->oneway_clip_count : 0;
}

/* ------------------------------------------------------------ one-way traces */

static void oneway_hit(const zvk_oneway_clip *clip, zvk_trace_result *result, float fraction)
{
    /* mins and maxs are equal on the facing axis, so either gives the plane. */
    float plane = clip->mins[clip->axis];
    result->fraction = fraction;
    for (int a = 0; a < 3; a++)
        result->plane_normal[a] = a == clip->axis ? clip->sign : 0.0f;
    /* The distance turns with the normal: a clip at 64 facing down its axis has normal -1 and
       distance -64. */
    result->plane_dist = plane * clip->sign;
    result->surface_flags = 0;
    result->contents = ZVK_CONTENTS_PLAYERCLIP;
    result->brush = -1;
    result->mover = -1;
}

static const float zero_box[3] = {0.0f, 0.0f, 0.0f};

static void trace_clip_plain(const zvk_oneway_clip *clip, zvk_trace_result *result, const float start[3],
                             const float end[3], const float mins[3], const float maxs[3])
{
    int axis = clip->axis;
    /* The side of the box that meets the plane first is its low side for a clip facing up the
       axis, its high side otherwise. */
    float c = clip->sign > 0.0f ? mins[axis] : maxs[axis];
    float plane = clip->mins[axis];
    float d1 = (start[axis] + c - plane) * clip->sign;
    /* A box whose leading side starts behind the plane passes freely, even when it comes back out;
       starting exactly on the plane still counts as in front. */
    if (d1 < 0.0f)
        return;
    float d2 = (end[axis] + c - plane) * clip->sign;
    if (d2 >= 0.0f || d2 >= d1)
        return;
    /* With the plane at 100 facing up, mins -24, start 134 and end 114, d1 is 10 and d2 is -10, so
       f is 9.96875 / 20 = 0.4984375 and the box stops 0.03125 clear of the plane. */
    float f = (d1 - ONEWAY_PLAIN_EPSILON) / (d1 - d2);
    if (f < 0.0f)
        f = 0.0f;
    /* Equal fractions lose, so a brush hit already held, or an earlier clip, stays the result. */
    if (!(f < result->fraction))
        return;
    for (int k = 0; k < 3; k++) {
        if (k == axis)
            continue;
        float p = start[k] + (end[k] - start[k]) * f;
        /* The box is placed where it meets the plane and must overlap the rectangle there;
           touching edges count as overlap. */
        if (clip->mins[k] > p + maxs[k] || p + mins[k] > clip->maxs[k])
            return;
    }
    oneway_hit(clip, result, f);
}

static void trace_clip_movement(const zvk_oneway_clip *clip, zvk_trace_result *result, const float start[3],
                                const float end[3], const float mins[3], const float maxs[3])
{
    int axis = clip->axis;
    double sign = clip->sign;
    double c = clip->sign > 0.0f ? mins[axis] : maxs[axis];
    double plane = clip->mins[axis];
    double d1 = ((double)start[axis] + c - plane) * sign;
    if (d1 < 0.0)
        return;
    double d2 = ((double)end[axis] + c - plane) * sign;
    /* A move from d1 = 1 to d2 = 0.05 never reaches the plane but is still cut, at 0.875 / 0.95 or
       about 0.92; moving away or along the plane never hits, because d2 is then not below d1. */
    if (d2 >= ONEWAY_MOVEMENT_EPSILON || d2 >= d1)
        return;
    double f = (d1 - ONEWAY_MOVEMENT_EPSILON) / (d1 - d2);
    if (f < 0.0)
        f = 0.0;
    if (!(f < (double)result->fraction))
        return;
    for (int k = 0; k < 3; k++) {
        if (k == axis)
            continue;
        double p = (double)start[k] + ((double)end[k] - (double)start[k]) * f;
        if ((double)clip->mins[k] > p + maxs[k] || p + mins[k] > (double)clip->maxs[k])
            return;
    }
    /* As with brushes, a hit that rounds to the fraction held is no nearer. */
    float fraction = (float)f;
    if (fraction < result->fraction)
        oneway_hit(clip, result, fraction);
}

void zvk_trace_oneway(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
                      const float mins[3], const float maxs[3])
{
    if (!world || !result || !start || !end)
        return;
    for (int32_t i = 0; i < world->oneway_clip_count; i++)
        trace_clip_plain(&world->oneway_clips[i], result, start, end, mins ? mins : zero_box,
                         maxs ? maxs : zero_box);
}

void zvk_trace_oneway_movement(const zvk_world *world, zvk_trace_result *result, const float start[3],
                               const float end[3], const float mins[3], const float maxs[3])
{
    if (!world || !result || !start || !end)
        return;
    for (int32_t i = 0; i < world->oneway_clip_count; i++)
        trace_clip_movement(&world->oneway_clips[i], result, start, end, mins ? mins : zero_box,
                            maxs ? maxs : zero_box);
}
