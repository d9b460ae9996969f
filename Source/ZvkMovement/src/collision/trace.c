/* The box trace: an axis-aligned box swept along a segment, stopped by the
 * first brush whose contents match the mask. */
#include <math.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "collision/brush_internal.h"
#include "collision/clip_internal.h"
#include "collision/grid_internal.h"
#include "vec3.h"

#define PLAIN_EPSILON 0.03125f
#define MOVEMENT_EPSILON 0.125

static double dot3d(const float a[3], const double b[3])
{
    return (double)a[0] * b[0] + (double)a[1] * b[1] + (double)a[2] * b[2];
}

static void record_hit(const zvk_world *world, const zvk_brush *brush, zvk_trace_result *result, float fraction,
                       int32_t lead)
{
    const zvk_plane *plane = &world->planes[brush->first_plane + lead];
    result->fraction = fraction;
    for (int a = 0; a < 3; a++)
        result->plane_normal[a] = plane->normal[a];
    result->plane_dist = plane->dist;
    result->surface_flags = world->plane_flags[brush->first_plane + lead] | brush->flags;
    result->contents = brush->contents;
}

static void record_inside(const zvk_brush *brush, zvk_trace_result *result, int getout)
{
    result->startsolid = 1;
    if (!getout)
        result->allsolid = 1;
    result->contents |= brush->contents;
}

/* The distances of start and end to a plane moved out by the box corner
 * that reaches furthest into it. */
static void plane_distances(const zvk_plane *p, const float start[3], const float end[3], const float mins[3],
                            const float maxs[3], float *d1, float *d2)
{
    float corner[3];
    for (int a = 0; a < 3; a++)
        corner[a] = p->normal[a] < 0.0f ? maxs[a] : mins[a];
    float dist = p->dist - zvk_dot3(p->normal, corner);
    *d1 = zvk_dot3(p->normal, start) - dist;
    *d2 = zvk_dot3(p->normal, end) - dist;
}

#if defined(__SSE2__)
#define PLANE_LANES 4

static __m128 lane_dot3(__m128 nx, __m128 ny, __m128 nz, const float v[3])
{
    __m128 xy = _mm_add_ps(_mm_mul_ps(nx, _mm_set1_ps(v[0])), _mm_mul_ps(ny, _mm_set1_ps(v[1])));
    return _mm_add_ps(xy, _mm_mul_ps(nz, _mm_set1_ps(v[2])));
}

static __m128 lane_corner(__m128 n, float min, float max)
{
    __m128 negative = _mm_cmplt_ps(n, _mm_setzero_ps());
    return _mm_or_ps(_mm_and_ps(negative, _mm_set1_ps(max)), _mm_andnot_ps(negative, _mm_set1_ps(min)));
}

/* plane_distances for four planes at once: each lane runs the scalar
 * operations in their order (no contraction), so the bits are the same. */
static void plane_distances4(const zvk_plane *p, const float start[3], const float end[3], const float mins[3],
                             const float maxs[3], float d1[4], float d2[4])
{
    __m128 nx = _mm_loadu_ps(&p[0].normal[0]), ny = _mm_loadu_ps(&p[1].normal[0]);
    __m128 nz = _mm_loadu_ps(&p[2].normal[0]), dist = _mm_loadu_ps(&p[3].normal[0]);
    _MM_TRANSPOSE4_PS(nx, ny, nz, dist);
    __m128 corner[3] = {lane_corner(nx, mins[0], maxs[0]), lane_corner(ny, mins[1], maxs[1]),
                        lane_corner(nz, mins[2], maxs[2])};
    __m128 reach = _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, corner[0]), _mm_mul_ps(ny, corner[1])),
                              _mm_mul_ps(nz, corner[2]));
    dist = _mm_sub_ps(dist, reach);
    _mm_storeu_ps(d1, _mm_sub_ps(lane_dot3(nx, ny, nz, start), dist));
    _mm_storeu_ps(d2, _mm_sub_ps(lane_dot3(nx, ny, nz, end), dist));
}
#else
#define PLANE_LANES 1
#endif

/* Room for the distances of a brush's planes, four-wide reads included. */
#define TRACE_PLANE_ROOM (ZVK_BRUSH_MAX_PLANES + PLANE_LANES)

void zvk_trace_brush(const zvk_world *world, const zvk_brush *brush, zvk_trace_result *result,
                     const float start[3], const float end[3], const float mins[3], const float maxs[3])
{
    const zvk_plane *planes = world->planes + brush->first_plane;
    const int32_t count = brush->plane_count;
    float d1s[TRACE_PLANE_ROOM], d2s[TRACE_PLANE_ROOM];
    /* The distances first. A plane with the whole sweep in front of it ends
     * the test with no change to the result wherever it stands in the
     * order, so finding any such plane settles the usual miss at once. */
    int32_t i = 0;
#if PLANE_LANES > 1
    /* The last block ends at the last plane, overlapping the one before:
     * a plane's distances come out the same bits however often they are
     * taken. */
    for (int32_t block = 0; count >= PLANE_LANES && block < count; block += PLANE_LANES) {
        i = block + PLANE_LANES <= count ? block : count - PLANE_LANES;
        plane_distances4(&planes[i], start, end, mins, maxs, d1s + i, d2s + i);
        const __m128 zero = _mm_setzero_ps();
        if (_mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(_mm_loadu_ps(d1s + i), zero),
                                       _mm_cmpge_ps(_mm_loadu_ps(d2s + i), zero))))
            return;
    }
    i = count >= PLANE_LANES ? count : 0;
#endif
    for (; i < count; i++) {
        plane_distances(&planes[i], start, end, mins, maxs, &d1s[i], &d2s[i]);
        if (d1s[i] >= 0.0f && d2s[i] >= 0.0f)
            return;
    }

    zvk_clip_span span = zvk_clip_span_start();
    int startout = 0, getout = 0;
    for (i = 0; i < count; i++) {
        const float d1 = d1s[i], d2 = d2s[i];
        if (d2 > 0.0f)
            getout = 1;
        if (d1 >= 0.0f)
            startout = 1;
        if (d1 < 0.0f && d2 <= 0.0f)
            continue;
        zvk_clip_cross(&span, d1, d2, PLAIN_EPSILON, i);
    }
    if (!startout) {
        record_inside(brush, result, getout);
        return;
    }
    if (span.enter < span.leave && span.enter > -1.0f && span.enter < result->fraction)
        record_hit(world, brush, result, span.enter > 0.0f ? span.enter : 0.0f, span.lead);
}

void zvk_trace_brush_movement(const zvk_world *world, const zvk_brush *brush, zvk_trace_result *result,
                              const float start[3], const float end[3], const float mins[3],
                              const float maxs[3])
{
    const double s[3] = {start[0], start[1], start[2]};
    const double e[3] = {end[0], end[1], end[2]};
    zvk_clip_span_d span = zvk_clip_span_start_d();
    int startout = 0, getout = 0;
    const zvk_plane *planes = world->planes + brush->first_plane;

    for (int32_t i = 0; i < brush->plane_count; i++) {
        const zvk_plane *p = &planes[i];
        double corner[3];
        for (int a = 0; a < 3; a++)
            corner[a] = p->normal[a] < 0.0f ? maxs[a] : mins[a];
        double dist = (double)p->dist - dot3d(p->normal, corner);
        double d1 = dot3d(p->normal, s) - dist;
        double d2 = dot3d(p->normal, e) - dist;

        if (d2 > 0.0)
            getout = 1;
        if (d1 >= 0.0)
            startout = 1;
        /* Moving away, or ending less than the epsilon inside: no contact. */
        if (d1 > 0.0 && (d2 >= MOVEMENT_EPSILON || d2 >= d1))
            return;
        if ((d1 < 0.0 && d2 <= 0.0) || (d1 == 0.0 && d2 == 0.0))
            continue;
        zvk_clip_cross_d(&span, d1, d2, MOVEMENT_EPSILON, i);
    }

    if (!startout) {
        record_inside(brush, result, getout);
        return;
    }
    if (span.enter < span.leave && span.enter > -1.0 && span.enter < (double)result->fraction) {
        /* A hit that rounds to the fraction already held is no nearer: the
         * earlier brush keeps it, with its own plane. */
        float fraction = (float)(span.enter > 0.0 ? span.enter : 0.0);
        if (fraction < result->fraction)
            record_hit(world, brush, result, fraction, span.lead);
    }
}

typedef struct trace_work {
    const zvk_world *world;
    zvk_trace_result *result;
    const float *start, *end, *mins, *maxs;
    uint32_t mask;
    int movement;
    float box_min[4], box_max[4]; /* the fourth lane is room for four-wide stores */
#if defined(__SSE2__)
    __m128 box_lo, box_hi; /* the broad box in lanes for the index's queries, the fourth lanes 0 */
#endif
    const zvk_player_state *ps;
    zvk_sweep_query query; /* the miss test's figures; the rest only for the walk */
    int culled;      /* long enough to cull brushes the sweep misses */
    int walked;      /* long enough to gather along the sweep, not from its broad box */
} trace_work;

/* A carried brush: traced in its part's frame, the hit plane carried back
 * into the world. */
static void trace_carried_brush(const trace_work *w, int32_t index, const zvk_moving_part *part,
                                const zvk_part_frame *frame)
{
    const zvk_brush *brush = &w->world->brushes[index];
    zvk_trace_result *result = w->result;
    float lo[3], hi[3];
    zvk_part_brush_bounds(frame, part->turn_radius, brush->mins, brush->maxs, lo, hi);
    for (int a = 0; a < 3; a++)
        if (lo[a] > w->box_max[a] || hi[a] < w->box_min[a])
            return;
    float start[3], end[3];
    zvk_part_point_local(frame, w->start, start);
    zvk_part_point_local(frame, w->end, end);
    float before = result->fraction;
    if (w->movement)
        zvk_trace_brush_movement(w->world, brush, result, start, end, w->mins, w->maxs);
    else
        zvk_trace_brush(w->world, brush, result, start, end, w->mins, w->maxs);
    if (!(result->fraction < before) && !result->allsolid)
        return;
    result->brush = index;
    if (!(result->fraction < before))
        return;
    zvk_part_plane_world(frame, result->plane_normal, &result->plane_dist);
}

/* A brush shifted by offset: traced from the shifted start, its hit plane
 * shifted back. */
static void trace_shifted_brush(const trace_work *w, int32_t index, const float offset[3])
{
    const zvk_brush *brush = &w->world->brushes[index];
    zvk_trace_result *result = w->result;
    float start[3], end[3];
    for (int a = 0; a < 3; a++) {
        if (brush->mins[a] + offset[a] > w->box_max[a] || brush->maxs[a] + offset[a] < w->box_min[a])
            return;
        start[a] = w->start[a] - offset[a];
        end[a] = w->end[a] - offset[a];
    }
    float before = result->fraction;
    if (w->movement)
        zvk_trace_brush_movement(w->world, brush, result, start, end, w->mins, w->maxs);
    else
        zvk_trace_brush(w->world, brush, result, start, end, w->mins, w->maxs);
    if (result->fraction < before || result->allsolid) {
        result->brush = index;
        result->plane_dist += zvk_dot3(result->plane_normal, offset);
    }
}

/* The narrow phase of a brush that stands where it was stored; returns 1
 * when the loop must stop. */
static inline int trace_stored_brush(const trace_work *w, int32_t index)
{
    const zvk_brush *brush = &w->world->brushes[index];
    zvk_trace_result *result = w->result;
    float before = result->fraction;
    if (w->movement)
        zvk_trace_brush_movement(w->world, brush, result, w->start, w->end, w->mins, w->maxs);
    else
        zvk_trace_brush(w->world, brush, result, w->start, w->end, w->mins, w->maxs);
    if (result->fraction < before || result->allsolid)
        result->brush = index;
    return result->allsolid || result->fraction <= 0.0f;
}

/* One step of the brush loop; returns 1 when the loop must stop. The same
 * step runs for the indexed candidates and for the plain loop over all
 * brushes, so both give the same hit, plane and tie-breaks. */
static int trace_world_brush(const trace_work *w, int32_t index)
{
    const zvk_brush *brush = &w->world->brushes[index];
    zvk_trace_result *result = w->result;
    if (((uint32_t)brush->contents & w->mask) == 0)
        return 0;
    /* A brush a mover or a door has moved for the state's time stands where
     * its part puts it; every other brush is traced where it was stored. */
    zvk_part_frame frame;
    const zvk_moving_part *part = zvk_world_brush_placed(w->world, index, w->ps, ZVK_PART_ANY, &frame);
    if (part) {
        if (part->kind == ZVK_PART_CARRIED)
            trace_carried_brush(w, index, part, &frame);
        else
            trace_shifted_brush(w, index, frame.offset);
        return result->allsolid || result->fraction <= 0.0f;
    }
    if (!zvk_brush_in_reach(brush, w->mask, w->box_min, w->box_max) ||
        zvk_brush_grid_sweep_misses(w->world, index, &w->query))
        return 0;
    return trace_stored_brush(w, index);
}

/* How far around a trace that fills the cache (the step's first, its
 * ground probe) the gathered box reaches: more than one step of a fast
 * racer, and upwards its step climb over the box of the slid position. */
#define CACHE_REACH 24.0f
#define CACHE_REACH_UP 36.0f

#if defined(__SSE2__)
/* A broad box in lanes, the fourth lane open so that it never decides. */
typedef struct box_lanes {
    __m128 lo, hi;
} box_lanes;

static box_lanes lanes_of(const float lo[3], const float hi[3])
{
    box_lanes b = {_mm_setr_ps(lo[0], lo[1], lo[2], -INFINITY), _mm_setr_ps(hi[0], hi[1], hi[2], INFINITY)};
    return b;
}

/* Whether bounds read as lanes (mins, then maxs) touch the box: comparisons
 * only, so no value is rounded. */
static int lanes_touch(const float *mins, const float *maxs, box_lanes box)
{
    const __m128 lo = _mm_loadu_ps(mins), hi = _mm_loadu_ps(maxs);
    return (_mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(lo, box.hi), _mm_cmplt_ps(hi, box.lo))) & 7) == 0;
}
#endif

static int cache_covers(const zvk_trace_cache *cache, const trace_work *w)
{
    if (cache->count < 0 || cache->mask != w->mask)
        return 0;
#if defined(__SSE2__)
    const __m128 inside = _mm_and_ps(_mm_cmpge_ps(_mm_loadu_ps(w->box_min), _mm_loadu_ps(cache->box_min)),
                                     _mm_cmple_ps(_mm_loadu_ps(w->box_max), _mm_loadu_ps(cache->box_max)));
    return (_mm_movemask_ps(inside) & 7) == 7;
#else
    for (int a = 0; a < 3; a++)
        if (!(w->box_min[a] >= cache->box_min[a] && w->box_max[a] <= cache->box_max[a]))
            return 0;
    return 1;
#endif
}

static int fill_cache(zvk_trace_cache *cache, const trace_work *w, int indexed)
{
    cache->mask = w->mask;
    cache->count = -1;
#if defined(__SSE2__)
    /* The scalar sums on all axes at once; the cells are found from the
     * lanes. */
    const __m128 lo = _mm_sub_ps(_mm_loadu_ps(w->box_min), _mm_set1_ps(CACHE_REACH));
    const __m128 hi = _mm_add_ps(_mm_loadu_ps(w->box_max), _mm_setr_ps(CACHE_REACH, CACHE_REACH, CACHE_REACH_UP, 0.0f));
    _mm_storel_pi((__m64 *)cache->box_min, lo);
    _mm_store_ss(cache->box_min + 2, _mm_movehl_ps(lo, lo));
    _mm_storel_pi((__m64 *)cache->box_max, hi);
    _mm_store_ss(cache->box_max + 2, _mm_movehl_ps(hi, hi));
    int32_t c0[3], c1[3];
    const int covered = indexed ? zvk_grid_box_cells_lanes(&w->world->grid, lo, hi, c0, c1) : 0;
#else
    for (int a = 0; a < 3; a++) {
        cache->box_min[a] = w->box_min[a] - CACHE_REACH;
        cache->box_max[a] = w->box_max[a] + (a == 2 ? CACHE_REACH_UP : CACHE_REACH);
    }
    int32_t c0[3], c1[3];
    const int covered = indexed ? zvk_grid_box_cells(&w->world->grid, cache->box_min, cache->box_max, c0, c1) : 0;
#endif
    if (covered)
        cache->count = zvk_brush_grid_cell_candidates(w->world, c0, c1, covered, cache->box_min, cache->box_max,
                                                      w->mask, NULL, cache->brushes, ZVK_GRID_MAX_CANDIDATES);
    return cache->count >= 0;
}

#if !defined(__SSE2__)
/* Whether stored bounds touch the broad box. */
static int reaches(const zvk_brush *r, const trace_work *w)
{
    for (int a = 0; a < 3; a++)
        if (r->mins[a] > w->box_max[a] || r->maxs[a] < w->box_min[a])
            return 0;
    return 1;
}
#endif

/* Whether the broad box is finite, and so every point and box it was made
 * of: minps and maxps and the sums carry a NaN or an infinity into it. */
static int broad_box_finite(const trace_work *w)
{
#if defined(__SSE2__)
    /* v - v is 0 for a finite v and NaN for an infinite or NaN one. */
    const __m128 lo = _mm_loadu_ps(w->box_min), hi = _mm_loadu_ps(w->box_max), zero = _mm_setzero_ps();
    const __m128 finite = _mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(lo, lo), zero), _mm_cmpeq_ps(_mm_sub_ps(hi, hi), zero));
    return (_mm_movemask_ps(finite) & 7) == 7;
#else
    for (int a = 0; a < 3; a++)
        if (!isfinite(w->box_min[a]) || !isfinite(w->box_max[a]))
            return 0;
    return 1;
#endif
}

/* Inlined into each entry point, which folds its constant arguments in. */
#if defined(__GNUC__)
#define TRACE_ENTRY static inline __attribute__((always_inline))
#else
#define TRACE_ENTRY static inline
#endif

/* Brushes gathered for a box holding the trace's broad box, in index
 * order: a brush a mover places goes through the full step, every other
 * one through the reach test trace_world_brush would run, on the packed
 * bounds, unless in_reach says the gathering ran it on the broad box
 * itself. The gathering matched their contents to the mask already, and
 * the sweep test is only a cull (a brush it drops leaves the result as it
 * is), so it need not run again. Returns 1 when the loop must stop. */
TRACE_ENTRY int trace_gathered(trace_work *w, const int32_t *brushes, int32_t count, int in_reach, int cull)
{
    const uint8_t *moves = w->world->grid.moves;
    const zvk_brush *all = w->world->brushes;
#if defined(__SSE2__)
    const box_lanes box = lanes_of(w->box_min, w->box_max);
#endif
    for (int32_t i = 0; i < count; i++) {
        const int32_t index = brushes[i];
        const zvk_brush *r = &all[index];
        if (moves[index]) {
            if (trace_world_brush(w, index))
                return 1;
            continue;
        }
#if defined(__SSE2__)
        const int touches = in_reach || lanes_touch(r->mins, r->maxs, box);
#else
        const int touches = in_reach || reaches(r, w);
#endif
        if (!touches)
            continue;
        if (cull && zvk_brush_grid_sweep_misses(w->world, index, &w->query))
            continue;
        if (trace_stored_brush(w, index))
            return 1;
    }
    return 0;
}

/* Short sweeps read the step's cache when it holds their broad box. */
static int trace_cached_brushes(trace_work *w, zvk_trace_cache *cache, int indexed)
{
    if (w->walked || (!cache_covers(cache, w) && !fill_cache(cache, w, indexed)))
        return 0;
    trace_gathered(w, cache->brushes, cache->count, 0, 0);
    return 1;
}

/* The brushes in index order: those the index gathers along the sweep, in
 * runs of the lowest ones left, or every brush when it cannot answer. */
static void trace_walked_brushes(trace_work *w)
{
    int32_t candidates[ZVK_SWEEP_GATHER_ROOM];
    zvk_sweep_query_init(&w->query, w->mins, w->maxs, w->box_min, w->box_max, w->culled || broad_box_finite(w));
    zvk_sweep_query_segment(&w->query, w->start, w->end);
    int32_t first = 0;
    for (;;) {
        int more = 0;
        int32_t n = zvk_brush_grid_sweep_candidates(w->world, &w->query, w->mask, first, candidates, &more);
        if (n < 0)
            break;
        if (trace_gathered(w, candidates, n, 1, 0))
            return;
        if (!more || n == 0)
            return;
        first = candidates[n - 1] + 1;
    }
    for (int32_t i = 0; i < w->world->brush_count; i++)
        if (trace_world_brush(w, i))
            return;
}

/* Each brush of one cell's list in reach, as it comes, culled where the
 * sweep asks it. */
TRACE_ENTRY void trace_one_cell(trace_work *w, const int32_t cell[3])
{
    /* Read once: the trace's stores could alias them otherwise. */
    const zvk_brush_grid *g = &w->world->grid;
    const int32_t at = zvk_grid_cell_index(g, cell);
    const zvk_cell_item *items = g->cells.items;
    const zvk_brush *brushes = w->world->brushes;
    const zvk_step_box steps = zvk_grid_step_box(g, w->box_min, w->box_max);
#if defined(__SSE2__)
    const box_lanes box = lanes_of(w->box_min, w->box_max);
#endif
    for (int32_t k = g->cells.start[at], last = g->cells.start[at + 1]; k < last; k++) {
        if (!zvk_item_may_touch(&items[k], &steps))
            continue;
        const int32_t index = items[k].brush;
        const zvk_brush *b = &brushes[index];
        if (((uint32_t)b->contents & w->mask) == 0)
            continue;
#if defined(__SSE2__)
        if (!lanes_touch(b->mins, b->maxs, box))
            continue;
#else
        if (!reaches(b, w))
            continue;
#endif
        if (w->culled && zvk_brush_grid_sweep_misses(w->world, index, &w->query))
            continue;
        if (trace_stored_brush(w, index))
            return;
    }
}

/* Sweeps on a current index that are not walked ask the box query on the
 * cells found once; walked ones and those the query cannot answer go on
 * to the walk. */
TRACE_ENTRY void trace_brushes(trace_work *w, int indexed)
{
    if (!w->walked && indexed) {
        const zvk_brush_grid *g = &w->world->grid;
        int32_t lo[3], hi[3];
#if defined(__SSE2__)
        const int covered = zvk_grid_box_cells_lanes(g, w->box_lo, w->box_hi, lo, hi);
#else
        const int covered = zvk_grid_box_cells(g, w->box_min, w->box_max, lo, hi);
#endif
        /* A box within one cell, and no always-read brush: its list is
         * ascending and without repeats, and holds no moving brush. */
        if (covered == 2 && g->large_count == 0 && lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2]) {
            trace_one_cell(w, lo);
            return;
        }
        /* Long sweeps cull as the query gathers. */
        int32_t candidates[ZVK_GRID_MAX_CANDIDATES];
        const int32_t n =
            covered ? zvk_brush_grid_cell_candidates(w->world, lo, hi, covered, w->box_min, w->box_max, w->mask,
                                                     w->culled ? &w->query : NULL, candidates, ZVK_GRID_MAX_CANDIDATES)
                    : -1;
        if (n >= 0) {
            trace_gathered(w, candidates, n, 1, 0);
            return;
        }
    }
    trace_walked_brushes(w);
}

/* trace_brushes out of line, for the movement step's traces: they read
 * the step's cache and come here rarely, and without the index's queries
 * inlined their own body stays as lean as before. */
#if defined(__GNUC__)
__attribute__((noinline))
#endif
static void trace_brushes_uncached(trace_work *w, int indexed)
{
    trace_brushes(w, indexed);
}

/* With stepping, the call through the step's cache. */
TRACE_ENTRY void trace_through(const zvk_world *world, zvk_trace_cache *cache, zvk_trace_result *result,
                               const float start[3], const float end[3], const float mins[3], const float maxs[3],
                               uint32_t mask, const zvk_player_state *ps, int movement, int stepping)
{
    if (!result)
        return;
    memset(result, 0, sizeof *result);
    result->brush = -1;
    result->mover = -1;
    result->fraction = 1.0f;
    if (end)
        memcpy(result->endpos, end, sizeof result->endpos);
    if (!world || !start || !end)
        return;

    static const float point_box[3] = {0.0f, 0.0f, 0.0f};
    if (!mins)
        mins = point_box;
    if (!maxs)
        maxs = point_box;

    /* Set field by field: every field is written below, and clearing the
     * whole record costs a trace more than its brushes on a small map. */
    trace_work w;
    w.world = world;
    w.result = result;
    w.start = start;
    w.end = end;
    w.mins = mins;
    w.maxs = maxs;
    w.mask = mask;
    w.movement = movement;
    w.ps = ps;
    /* A sweep running further than a cell on some axis of a current index
     * culls the brushes it misses, the miss test's figures taken here from
     * the lanes at hand, and is walked when its broad box holds many cells;
     * the rest of the query is filled only for the walk. (The float figures
     * only choose the path: every path gives the same result.) */
    const zvk_brush_grid *g = &world->grid;
    const int indexed = g->built_for >= 0 && g->built_for == world->brush_count;
    const float walk_from = indexed ? g->cell_size : INFINITY;
    float margin = 1.0f + 0.05f * ((maxs[0] - mins[0]) + (maxs[1] - mins[1]) + (maxs[2] - mins[2]));
    w.culled = 0;
    w.walked = 0;
    w.query.long_one = 0;
#if defined(__SSE2__)
    /* All axes at once, each lane the scalar steps in their order: minps
     * and maxps pick as the comparisons below do, NaNs included, so a NaN
     * or infinite point or box makes the broad box so too. */
    const __m128 s = zvk_lanes3(start), e = zvk_lanes3(end), m = _mm_set1_ps(margin);
    const __m128 box_mins = zvk_lanes3(mins), box_maxs = zvk_lanes3(maxs);
    const __m128 lo = _mm_min_ps(s, e), hi = _mm_max_ps(e, s);
    const __m128 box_lo = _mm_sub_ps(_mm_add_ps(lo, box_mins), m);
    const __m128 box_hi = _mm_add_ps(_mm_add_ps(hi, box_maxs), m);
    _mm_storeu_ps(w.box_min, box_lo);
    _mm_storeu_ps(w.box_max, box_hi);
    if ((_mm_movemask_ps(_mm_cmpgt_ps(_mm_sub_ps(hi, lo), _mm_set1_ps(walk_from))) & 7) != 0 &&
        broad_box_finite(&w)) {
        float cells[4];
        _mm_storeu_ps(cells, _mm_add_ps(_mm_mul_ps(_mm_sub_ps(box_hi, box_lo), _mm_set1_ps(1.0f / walk_from)),
                                        _mm_set1_ps(1.0f)));
        w.culled = 1;
        w.walked = cells[0] * cells[1] * cells[2] > ZVK_SWEEP_WALK_FROM_CELLS;
        zvk_sweep_query_cull_lanes(&w.query, s, e, box_mins, box_maxs);
    }
#else
    int crosses = 0;
    for (int a = 0; a < 3; a++) {
        float lo = start[a] < end[a] ? start[a] : end[a];
        float hi = start[a] < end[a] ? end[a] : start[a];
        w.box_min[a] = lo + mins[a] - margin;
        w.box_max[a] = hi + maxs[a] + margin;
        crosses |= hi - lo > walk_from;
    }
    if (crosses && broad_box_finite(&w)) {
        float cells = 1.0f;
        for (int a = 0; a < 3; a++)
            cells *= (w.box_max[a] - w.box_min[a]) * (1.0f / walk_from) + 1.0f;
        w.culled = 1;
        w.walked = cells > ZVK_SWEEP_WALK_FROM_CELLS;
        zvk_sweep_query_cull(&w.query, start, end, mins, maxs);
    }
#endif
    if (!cache || !trace_cached_brushes(&w, cache, indexed)) {
#if defined(__SSE2__)
        /* The fourth lanes 0, as the list items' are, so that they never
         * decide a reach test (the margin's there is below 0 for a box
         * given inside out). */
        const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
        w.box_lo = _mm_and_ps(box_lo, xyz);
        w.box_hi = _mm_and_ps(box_hi, xyz);
#endif
        if (stepping)
            trace_brushes_uncached(&w, indexed);
        else
            trace_brushes(&w, indexed);
    }

    /* Curved patches and, for masks with the player-clip bit, the one-way
     * clips are traced after the brushes, in that order. */
    result->mover = result->brush >= 0 ? zvk_world_brush_mover(world, result->brush) : -1;
    if (world->patches && !result->allsolid && result->fraction > 0.0f)
        zvk_patches_trace_eps(world->patches, result, start, end, mins, maxs, mask, world, ps,
                              movement ? (float)MOVEMENT_EPSILON : PLAIN_EPSILON);
    if ((mask & ZVK_CONTENTS_PLAYERCLIP) && world->oneway_clip_count > 0) {
        if (movement)
            zvk_trace_oneway_movement(world, result, start, end, mins, maxs);
        else
            zvk_trace_oneway(world, result, start, end, mins, maxs);
    }

    if (result->fraction < 1.0f) {
        for (int a = 0; a < 3; a++)
            result->endpos[a] = start[a] + (end[a] - start[a]) * result->fraction;
    }
}

void zvk_trace(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
               const float mins[3], const float maxs[3], uint32_t mask, const zvk_player_state *ps, int movement)
{
    trace_through(world, NULL, result, start, end, mins, maxs, mask, ps, movement, 0);
}

void zvk_trace_cached(const zvk_world *world, zvk_trace_cache *cache, zvk_trace_result *result, const float start[3],
                      const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                      const zvk_player_state *ps, int movement)
{
    trace_through(world, cache, result, start, end, mins, maxs, mask, ps, movement, 1);
}

void zvk_trace_box(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
                   const float mins[3], const float maxs[3], uint32_t mask)
{
    trace_through(world, NULL, result, start, end, mins, maxs, mask, NULL, 0, 0);
}

void zvk_trace_box_movers(const zvk_world *world, zvk_trace_result *result, const float start[3],
                          const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                          const zvk_player_state *ps)
{
    trace_through(world, NULL, result, start, end, mins, maxs, mask, ps, 0, 0);
}
