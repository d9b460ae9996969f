/* Box traces and touch tests against curved-patch facets. Facets stop
 * boxes coming from their front only; trigger patches are never traced,
 * only tested for touching. */
#include <string.h>

#include "collision/clip_internal.h"
#include "collision/patch_internal.h"
#include "vec3.h"

/* Clips a swept box or point against the facets of each patch matching the mask, and marks a
   resting box solid where it overlaps one. The brush pass has to fill the result first, since its
   fraction limits the facets and settles ties. Each patch works on a copy of that result, in its
   mover's frame when the mover is placed, and only a hit copies it back. The touch queries need no
   result: they share the bounds checks and the facet overlap test and answer 1 or 0. */
#define FACET_EPSILON 0.125f
/* The gap handed on by zvk_patches_trace for weighing a patch against a brush hit; facets
   themselves are clipped at FACET_EPSILON whatever the caller passes. */
#define PLAIN_EPSILON 0.03125f
/* Larger than any fraction, so a line that does not cross a plane ahead of its start compares as
   crossing it after everything else. */
#define NO_CROSSING 1e30f

/* Half the box's extent along the normal. Moving a plane out by this much lets the box be tested
   as its centre point: normal (0.6, 0, -0.8) with half (16, 16, 32) gives 9.6 + 25.6 = 35.2. */
static float box_reach(const float normal[3], const float half[3])
{
    float x = normal[0] < 0.0f ? -normal[0] : normal[0];
    float y = normal[1] < 0.0f ? -normal[1] : normal[1];
    float z = normal[2] < 0.0f ? -normal[2] : normal[2];
    return x * half[0] + y * half[1] + z * half[2];
}

/* Bounds that share just a face or an edge still meet, so contact at zero distance goes on to the
   finer tests. */
static int boxes_meet(const float amin[3], const float amax[3], const float bmin[3], const float bmax[3])
{
    for (int a = 0; a < 3; a++)
        if (amin[a] > bmax[a] || amax[a] < bmin[a])
            return 0;
    return 1;
}

/* The box is apart from the facet only when it lies wholly in front of one of its planes. With
   normal (0, 0, 1), dist 0 and half 16, a centre at z 16 gives 0 and still overlaps, while z 16.5
   is clear. */
int zvk_facet_box_overlaps(const zvk_patch_collide *collide, const zvk_facet *facet, const float centre[3],
                           const float half[3])
{
    const zvk_plane *planes = collide->planes + facet->first_plane;
    for (int32_t i = 0; i < facet->plane_count; i++)
        if (zvk_dot3(planes[i].normal, centre) - (box_reach(planes[i].normal, half) + planes[i].dist) > 0.0f)
            return 0;
    return 1;
}

/* What one trace asks of every facet. */
typedef struct facet_query {
    float cs[3], ce[3]; /* box centre at start and end */
    float half[3];
    int32_t patch_class, flags;
    int tie;            /* a brush was hit before the patches */
    /* Stays at the brush's fraction while patch hits lower the result's own, so that later facets
       are still weighed against the brush. */
    float tie_fraction; /* its fraction */
    float epsilon;      /* the caller's brush epsilon */
} facet_query;

/* Contents and flags are overwritten, not merged, so the result describes the patch alone. The
   plane is left in the frame of the trace; a mover's caller turns it to world space. */
static void facet_hit(zvk_trace_result *r, const zvk_plane *plane, float fraction, const facet_query *q)
{
    r->fraction = fraction;
    memcpy(r->plane_normal, plane->normal, sizeof r->plane_normal);
    r->plane_dist = plane->dist;
    r->contents = q->patch_class;
    r->surface_flags = q->flags;
    r->brush = -1;
}

/* Narrows one span over all the facet's planes, each moved out by the box's reach; the plane
   entered last leads and becomes the hit plane. */
static int facet_trace_box(const zvk_patch_collide *pc, const zvk_facet *facet, zvk_trace_result *r,
                           const facet_query *q)
{
    const zvk_plane *planes = pc->planes + facet->first_plane;
    const uint8_t *kinds = pc->plane_kinds + facet->first_plane;
    zvk_clip_span span = zvk_clip_span_start();
    /* The leading plane's distances are kept because the tie test below works out its entry again
       with another epsilon. */
    float lead_d1 = 0.0f, lead_d2 = 0.0f;

    for (int32_t i = 0; i < facet->plane_count; i++) {
        const zvk_plane *p = &planes[i];
        float dist = p->dist + box_reach(p->normal, q->half);
        float d1 = zvk_dot3(p->normal, q->cs) - dist;
        float d2 = zvk_dot3(p->normal, q->ce) - dist;
        /* Starting in front and either ending at least the epsilon short of the plane or not
           approaching it rules out the whole facet: d1 4 with d2 0.125 misses, d1 4 with d2 0.1
           goes on. */
        if (d1 > 0.0f && (d2 >= FACET_EPSILON || d2 >= d1))
            return 0;
        /* Behind the plane at both ends, so this plane does not limit the span. */
        if (d1 <= 0.0f && d2 <= 0.0f)
            continue;
        if (zvk_clip_cross(&span, d1, d2, FACET_EPSILON, i)) {
            lead_d1 = d1;
            lead_d2 = d2;
        }
    }
    /* Without a leading plane nothing was entered, and a back plane in the lead means the box came
       from behind; neither stops it. */
    if (span.lead < 0 || (kinds[span.lead] & ZVK_FACET_KIND_MASK) == ZVK_FACET_BACK)
        return 0;
    /* Strict comparisons leave an equal fraction with the hit already held, and the negated form
       also turns down a NaN. */
    if (!(span.enter < span.leave) || !(span.enter < r->fraction))
        return 0;
    /* A brush face at the same place keeps its hit: the patch wins only when
     * it is nearer by the brush's own epsilon too. */
    if (q->tie && !(q->tie_fraction > zvk_clip_entry(lead_d1, lead_d2, q->epsilon)))
        return 0;
    facet_hit(r, &planes[span.lead], span.enter, q);
    return 1;
}

/* The fraction at which a line with end distances a and b meets the plane: 4 and -4 give 0.5, 4
   and 2 give 2, beyond the end. Parallel lines, and crossings at or behind the start, give
   NO_CROSSING. */
static float crossing(float a, float b)
{
    if (a == b)
        return NO_CROSSING;
    float t = a / (a - b);
    return t <= 0.0f ? NO_CROSSING : t;
}

/* Finds where the line meets the surface, plane 0, then checks that this point lies within the
   planes that border the facet. */
static int facet_trace_point(const zvk_patch_collide *pc, const zvk_facet *facet, zvk_trace_result *r,
                             const facet_query *q)
{
    const zvk_plane *planes = pc->planes + facet->first_plane;
    const uint8_t *kinds = pc->plane_kinds + facet->first_plane;
    const zvk_plane *surface = &planes[0];
    float d1 = zvk_dot3(surface->normal, q->cs) - surface->dist;
    /* A point on or behind the surface passes freely; the negated test drops a NaN as well. */
    if (!(d1 > 0.0f))
        return 0;
    float d2 = zvk_dot3(surface->normal, q->ce) - surface->dist;
    float w = crossing(d1, d2);
    /* Also ends lines that are parallel to the surface or move away from it, as their NO_CROSSING
       exceeds the fraction. Past this line d1 and d2 differ, which the division at the end relies
       on. */
    if (w > r->fraction)
        return 0;
    for (int32_t i = 1; i < facet->plane_count; i++) {
        const zvk_plane *p = &planes[i];
        float in = zvk_dot3(p->normal, q->cs) - p->dist;
        float out = zvk_dot3(p->normal, q->ce) - p->dist;
        float o = crossing(in, out);
        int negated = (kinds[i] & ZVK_FACET_NEGATED) != 0;
        /* A start outside a border has to come in no later than it reaches the surface. A start
           exactly on the plane gets NO_CROSSING from crossing, so it is always outside a negated
           plane and never outside a plain one. */
        if (in > 0.0f || (in == 0.0f && negated)) {
            if (o > w)
                return 0;
        } else if (o < w) {
            /* Starting inside, the line left through this border before reaching the surface. */
            return 0;
        }
    }
    /* Stops the epsilon short of the surface: d1 4 and d2 -4 give 3.875 / 8 = 0.484375. A start
       already closer than the epsilon would go negative, so it is held at 0. */
    float f = (d1 - FACET_EPSILON) / (d1 - d2);
    facet_hit(r, surface, f > 0.0f ? f : 0.0f, q);
    return 1;
}

enum { TEST_BOX, TEST_POINT, TEST_POSITION };

/* One patch on its own copy of the result; 1 when it was hit. */
static int patch_trace_one(const zvk_patch_collide *pc, zvk_trace_result *r, const float start[3],
                           const float end[3], const float mins[3], const float maxs[3], int test,
                           const facet_query *q)
{
    float lo[3], hi[3];
    /* The bounds of the whole sweep, in the same frame as the patch, so both the patch's and its
       facets' stored bounds can be checked directly. */
    for (int a = 0; a < 3; a++) {
        lo[a] = (start[a] < end[a] ? start[a] : end[a]) + mins[a];
        hi[a] = (start[a] < end[a] ? end[a] : start[a]) + maxs[a];
    }
    if (!boxes_meet(pc->mins, pc->maxs, lo, hi))
        return 0;
    int hit = 0;
    for (int32_t i = 0; i < pc->facet_count; i++) {
        const zvk_facet *facet = &pc->facets[i];
        if (!boxes_meet(facet->mins, facet->maxs, lo, hi))
            continue;
        /* A box at rest has no fraction to compare, so the first overlapping facet settles it. The
           patch class is added to the contents and neither fraction nor plane changes. */
        if (test == TEST_POSITION) {
            if (zvk_facet_box_overlaps(pc, facet, q->cs, q->half)) {
                r->startsolid = 1;
                r->allsolid = 1;
                r->contents |= q->patch_class;
                r->brush = -1;
                return 1;
            }
            continue;
        }
        /* Every facet is tried, since a later one may be nearer; each hit lowers the fraction that
           the next must beat. */
        if (test == TEST_POINT)
            hit |= facet_trace_point(pc, facet, r, q);
        else
            hit |= facet_trace_box(pc, facet, r, q);
        if (r->fraction <= 0.0f)
            break;
    }
    return hit;
}

/* Null mins or maxs count as zero. The result is read as well as written, so it must already hold
   a valid fraction, 1 when nothing was hit. */
void zvk_patches_trace_eps(const zvk_patch_set *patches, zvk_trace_result *result, const float start[3],
                           const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                           const zvk_world *world, const zvk_player_state *ps, float epsilon)
{
    if (!patches || !result || !start || !end || patches->patch_count == 0)
        return;
    static const float point_box[3] = {0.0f, 0.0f, 0.0f};
    if (!mins)
        mins = point_box;
    if (!maxs)
        maxs = point_box;

    facet_query q;
    float centre_offset[3];
    /* A box with no size on any axis is a point even when mins and maxs are equal but not zero;
       the centre offset then carries the shift. */
    int point = 1;
    for (int a = 0; a < 3; a++) {
        q.half[a] = (maxs[a] - mins[a]) * 0.5f;
        centre_offset[a] = (mins[a] + maxs[a]) * 0.5f;
        q.cs[a] = start[a] + centre_offset[a];
        q.ce[a] = end[a] + centre_offset[a];
        if (q.half[a] != 0.0f)
            point = 0;
    }
    /* Decided on the world points, before any mover's frame can round them. A point at rest is not
       tested at all. */
    int position = start[0] == end[0] && start[1] == end[1] && start[2] == end[2];
    if (point && position)
        return;
    int test = position ? TEST_POSITION : point ? TEST_POINT : TEST_BOX;
    /* Taken before the loop, so a hit by an earlier patch is not mistaken for a brush hit. */
    q.tie = result->fraction < 1.0f;
    q.tie_fraction = result->fraction;
    q.epsilon = epsilon;

    for (int32_t i = 0; i < patches->patch_count; i++) {
        const zvk_patch_entry *entry = &patches->patches[i];
        if (((uint32_t)entry->patch_class & mask) == 0)
            continue;
        q.patch_class = entry->patch_class;
        q.flags = entry->flags;
        zvk_part_frame frame;
        /* A patch whose mover is not placed is traced where it was stored, like one with no mover. */
        int moved = entry->mover >= 0 && zvk_world_mover_placed(world, entry->mover, ps, &frame);
        zvk_trace_result copy = *result;
        int hit;
        if (moved) {
            /* The patch stays where it was built; the trace comes to it in
             * the mover's frame, the box keeping its axes. */
            facet_query local = q;
            float ls[3], le[3];
            zvk_part_point_local(&frame, start, ls);
            zvk_part_point_local(&frame, end, le);
            for (int a = 0; a < 3; a++) {
                local.cs[a] = ls[a] + centre_offset[a];
                local.ce[a] = le[a] + centre_offset[a];
            }
            hit = patch_trace_one(entry->collide, &copy, ls, le, mins, maxs, test, &local);
            /* A solid overlap wrote no plane, so the one in the copy may be an earlier hit's,
               already in world space, and must not be turned. */
            if (hit && !copy.allsolid)
                zvk_part_plane_world(&frame, copy.plane_normal, &copy.plane_dist);
        } else {
            hit = patch_trace_one(entry->collide, &copy, start, end, mins, maxs, test, &q);
        }
        if (!hit)
            continue;
        copy.brush = -1;
        copy.mover = entry->mover;
        *result = copy;
        /* Nothing can come nearer than fraction 0, so the remaining patches are skipped. */
        if (result->allsolid || result->fraction <= 0.0f)
            break;
    }
}

void zvk_patches_trace(const zvk_patch_set *patches, zvk_trace_result *result, const float start[3],
                       const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                       const zvk_world *world, const zvk_player_state *ps)
{
    zvk_patches_trace_eps(patches, result, start, end, mins, maxs, mask, world, ps, PLAIN_EPSILON);
}

/* Patch bounds, then facet bounds, then facet planes, so the costlier plane test runs only for
   facets close by. */
static int collide_touches(const zvk_patch_collide *pc, const float lo[3], const float hi[3],
                           const float centre[3], const float half[3])
{
    if (!boxes_meet(pc->mins, pc->maxs, lo, hi))
        return 0;
    for (int32_t i = 0; i < pc->facet_count; i++) {
        const zvk_facet *facet = &pc->facets[i];
        if (boxes_meet(facet->mins, facet->maxs, lo, hi) && zvk_facet_box_overlaps(pc, facet, centre, half))
            return 1;
    }
    return 0;
}

/* Null mins or maxs answer 0 here instead of standing for a point. An entity may own several
   trigger patches, and touching one is enough. */
int zvk_patches_trigger_touches(const zvk_patch_set *patches, int32_t entity, const float origin[3],
                                const float mins[3], const float maxs[3])
{
    if (!patches || !origin || !mins || !maxs)
        return 0;
    float lo[3], hi[3], centre[3], half[3];
    for (int a = 0; a < 3; a++) {
        lo[a] = origin[a] + mins[a];
        hi[a] = origin[a] + maxs[a];
        half[a] = (maxs[a] - mins[a]) * 0.5f;
        centre[a] = origin[a] + (mins[a] + maxs[a]) * 0.5f;
    }
    for (int32_t i = 0; i < patches->trigger_count; i++)
        if (patches->triggers[i].entity == entity && collide_touches(patches->triggers[i].collide, lo, hi, centre, half))
            return 1;
    return 0;
}

int zvk_world_patch_trigger_touches(const zvk_world *world, int32_t entity, const float origin[3],
                                    const float mins[3], const float maxs[3])
{
    return world ? zvk_patches_trigger_touches(world->patches, entity, origin, mins, maxs) : 0;
}

/* Tests the box in the mover's frame, keeping its axes, against that mover's solid and player-clip
   patches only. A negative mover is refused because it would match patches that belong to none,
   and a mover that is not placed answers 0. */
int zvk_patches_overlap_mover(const zvk_world *world, const zvk_player_state *ps, int32_t mover,
                              const float origin[3], const float mins[3], const float maxs[3])
{
    if (!world || !world->patches || !origin || !mins || !maxs || mover < 0)
        return 0;
    zvk_part_frame frame;
    if (!zvk_world_mover_placed(world, mover, ps, &frame))
        return 0;
    float local[3], lo[3], hi[3], centre[3], half[3];
    zvk_part_point_local(&frame, origin, local);
    for (int a = 0; a < 3; a++) {
        lo[a] = local[a] + mins[a];
        hi[a] = local[a] + maxs[a];
        half[a] = (maxs[a] - mins[a]) * 0.5f;
        centre[a] = local[a] + (mins[a] + maxs[a]) * 0.5f;
    }
    const zvk_patch_set *patches = world->patches;
    for (int32_t i = 0; i < patches->patch_count; i++) {
        const zvk_patch_entry *entry = &patches->patches[i];
        if (entry->mover == mover &&
            ((uint32_t)entry->patch_class & (ZVK_CONTENTS_SOLID | ZVK_CONTENTS_PLAYERCLIP)) != 0 &&
            collide_touches(entry->collide, lo, hi, centre, half))
            return 1;
    }
    return 0;
}
