/* Brush bounds, the per-brush box tests and the broad-phase index: the
 * pieces the world, the trace and later stages (movers, bevel sets) share. */
#ifndef ZVK_BRUSH_INTERNAL_H
#define ZVK_BRUSH_INTERNAL_H

#include <math.h>

#include "collision/world_internal.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Largest plane count of a brush; more is refused. */
#define ZVK_BRUSH_MAX_PLANES 256
/* Up to this many planes a brush is bounded by plane triples, above by clipping. */
#define ZVK_BRUSH_MAX_TRIPLE_PLANES 64

/* The point where three planes meet; 0 when they are (nearly) parallel. */
int zvk_planes_intersect(const zvk_plane *a, const zvk_plane *b, const zvk_plane *c, float point_out[3]);

/* Bounds of a brush's corners. Both add the work they did to *checks (which
 * may be null) and return 0 when no corner was found; the outs are then left
 * untouched. The planes must have unit normals. */
int zvk_brush_bounds_by_corners(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                double *checks);
int zvk_brush_bounds_by_clipping(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                 double *checks);
/* zvk_brush_bounds_by_corners in four lanes, or in eight where the
 * processor has them and wide_lanes asks for them: the same corners and
 * work either way. */
int zvk_brush_bounds_by_corners_in(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                   double *checks, int wide_lanes);
int zvk_brush_corners_have_wide_lanes(void);

/* Sweeps the box mins..maxs from start to end against one stored brush and
 * updates result in place: a nearer hit replaces the plane, flags and
 * contents; a start inside sets startsolid (and allsolid without a way out).
 * The plain test runs in single precision with a 1/32 epsilon, the movement
 * test in double precision with 1/8. */
void zvk_trace_brush(const zvk_world *world, const zvk_brush *brush, zvk_trace_result *result,
                     const float start[3], const float end[3], const float mins[3], const float maxs[3]);
void zvk_trace_brush_movement(const zvk_world *world, const zvk_brush *brush, zvk_trace_result *result,
                              const float start[3], const float end[3], const float mins[3],
                              const float maxs[3]);

/* The trace's own pre-test of a brush: contents against the mask, then the
 * stored bounds against the broad box (touching counts). The index filters
 * with this very test, so both paths see the same brushes. */
static inline int zvk_brush_in_reach(const zvk_brush *brush, uint32_t mask, const float box_min[3],
                                     const float box_max[3])
{
    if (((uint32_t)brush->contents & mask) == 0)
        return 0;
    for (int a = 0; a < 3; a++) {
        if (brush->mins[a] > box_max[a] || brush->maxs[a] < box_min[a])
            return 0;
    }
    return 1;
}

/* Room for the brushes one indexed query may gather; the trace keeps this
 * many indices on its stack. */
#define ZVK_GRID_MAX_CANDIDATES 1024
/* A query box covering more cells than this is answered by the plain loop. */
#define ZVK_GRID_MAX_QUERY_CELLS 4096

/* Writes into out, ascending and without repeats, every brush that passes
 * zvk_brush_in_reach for the box and mask. Returns their number, or -1 when
 * the index cannot answer (not built for every brush, a NaN box, too many
 * cells, more than capacity brushes): the caller then loops over all brushes. */
int32_t zvk_brush_grid_candidates(const zvk_world *world, const float box_min[3], const float box_max[3],
                                  uint32_t mask, int32_t *out, int32_t capacity);
void zvk_brush_grid_free(zvk_brush_grid *grid);

/* The brushes gathered once for the traces of one movement step: the index's
 * candidates for a box around the step's reach. A trace whose broad box
 * lies inside reads them (they hold every brush its own query would, in the
 * same order) instead of gathering its own. */
typedef struct zvk_trace_cache {
    int32_t count; /* -1 while nothing is gathered */
    uint32_t mask;
    float box_min[3], box_max[3];
    int32_t brushes[ZVK_GRID_MAX_CANDIDATES];
} zvk_trace_cache;

/* zvk_trace through the cache, which it fills when the trace's broad box
 * leaves it; the same result bit for bit. */
void zvk_trace_cached(const zvk_world *world, zvk_trace_cache *cache, zvk_trace_result *result, const float start[3],
                      const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                      const zvk_player_state *ps, int movement);

/* A box swept along a segment, as a trace asks the index: the segment, the
 * box and the trace's broad box around both. */
typedef struct zvk_sweep_query {
    const float *mins, *maxs;
    const float *box_min, *box_max;
    int finite;   /* every coordinate finite */
    int long_one; /* long and near enough the origin: brushes it misses are culled */
    double s[3], d[3];
    /* For the miss test: the reciprocal of the motion on each axis (a huge
     * scale where there is next to none) and how far the box corners and a
     * margin push a brush's axial planes, counted from the start; the
     * fourth lanes are never read. */
    float slab_scale[4], lo_off[4], hi_off[4];
} zvk_sweep_query;

/* A sweep whose broad box holds more cells than this is walked: gathered
 * from the cells along its segment. Fewer cells are read whole (and the
 * brushes the sweep misses culled), as the walk costs more than it saves. */
#define ZVK_SWEEP_WALK_FROM_CELLS 48.0f
/* How far past the swept box a brush is still tested: far above the
 * traces' epsilons (1/32 and 1/8) and the rounding of stored corners. */
#define ZVK_SWEEP_MARGIN 1.0f
/* The miss test runs in single precision: its rounding stays far below the
 * margin while the sweep's points and box lie within this of the origin
 * (sweeps further out are not culled). */
#define ZVK_SWEEP_CULL_REACH 262144.0f
/* Motion below this on an axis counts as none, so the scale stays finite. */
#define ZVK_SWEEP_STILL 1e-30f
#define ZVK_SWEEP_STILL_SCALE 1e38f

#if defined(__SSE2__)
/* Three floats in lanes, the fourth 0, read in two loads (none past the three). */
static inline __m128 zvk_lanes3(const float v[3])
{
    return _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), (const __m64 *)v), _mm_load_ss(v + 2));
}
#endif

/* Fills the segment in double for the walk. */
static inline void zvk_sweep_query_segment(zvk_sweep_query *q, const float start[3], const float end[3])
{
    for (int a = 0; a < 3; a++) {
        q->s[a] = start[a];
        q->d[a] = (double)end[a] - (double)start[a];
    }
}

/* Fills the boxes' pointers and whether every value is finite. */
static inline void zvk_sweep_query_init(zvk_sweep_query *q, const float mins[3], const float maxs[3],
                                        const float box_min[3], const float box_max[3], int finite)
{
    q->mins = mins;
    q->maxs = maxs;
    q->box_min = box_min;
    q->box_max = box_max;
    q->finite = finite;
}

/* Takes the miss test's figures and sets long_one for a long sweep with
 * finite points and box, when every one lies near enough the origin. */
#if defined(__SSE2__)
/* The points and box in lanes, the fourth lanes 0. */
static inline void zvk_sweep_query_cull_lanes(zvk_sweep_query *q, __m128 s, __m128 e, __m128 lo, __m128 hi)
{
    /* The scalar steps below, each on all axes at once. */
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 widest = _mm_max_ps(_mm_max_ps(_mm_andnot_ps(sign, s), _mm_andnot_ps(sign, e)),
                                     _mm_max_ps(_mm_andnot_ps(sign, lo), _mm_andnot_ps(sign, hi)));
    q->long_one = _mm_movemask_ps(_mm_cmplt_ps(widest, _mm_set1_ps(ZVK_SWEEP_CULL_REACH))) == 15;
    if (!q->long_one)
        return;
    const __m128 d = _mm_sub_ps(e, s);
    const __m128 still = _mm_cmplt_ps(_mm_andnot_ps(sign, d), _mm_set1_ps(ZVK_SWEEP_STILL));
    _mm_storeu_ps(q->slab_scale, _mm_or_ps(_mm_and_ps(still, _mm_set1_ps(ZVK_SWEEP_STILL_SCALE)),
                                           _mm_andnot_ps(still, _mm_div_ps(_mm_set1_ps(1.0f), d))));
    const __m128 margin = _mm_set1_ps(ZVK_SWEEP_MARGIN);
    _mm_storeu_ps(q->lo_off, _mm_sub_ps(_mm_sub_ps(_mm_setzero_ps(), _mm_add_ps(hi, margin)), s));
    _mm_storeu_ps(q->hi_off, _mm_sub_ps(_mm_sub_ps(margin, lo), s));
}
#else
static inline void zvk_sweep_query_cull(zvk_sweep_query *q, const float start[3], const float end[3],
                                        const float mins[3], const float maxs[3])
{
    q->long_one = 0;
    for (int a = 0; a < 3; a++)
        if (!(fabsf(start[a]) < ZVK_SWEEP_CULL_REACH && fabsf(end[a]) < ZVK_SWEEP_CULL_REACH &&
              fabsf(mins[a]) < ZVK_SWEEP_CULL_REACH && fabsf(maxs[a]) < ZVK_SWEEP_CULL_REACH))
            return;
    for (int a = 0; a < 3; a++) {
        const float d = end[a] - start[a];
        q->slab_scale[a] = fabsf(d) < ZVK_SWEEP_STILL ? ZVK_SWEEP_STILL_SCALE : 1.0f / d;
        q->lo_off[a] = (0.0f - (maxs[a] + ZVK_SWEEP_MARGIN)) - start[a];
        q->hi_off[a] = (ZVK_SWEEP_MARGIN - mins[a]) - start[a];
    }
    q->long_one = 1;
}
#endif

/* Room for the sweep query's gathering: twice the candidates it returns. */
#define ZVK_SWEEP_GATHER_ROOM (2 * ZVK_GRID_MAX_CANDIDATES)

/* Writes into out (ZVK_SWEEP_GATHER_ROOM slots), ascending and without
 * repeats, the lowest ZVK_GRID_MAX_CANDIDATES brushes from first_brush on
 * that pass zvk_brush_in_reach for the broad box, read only from the cells
 * the swept box crosses (those listed in cells only where
 * zvk_brush_grid_sweep_misses keeps them); *more tells whether brushes above the last one
 * written are left. -1 when the index cannot answer (not built for every
 * brush, a NaN in the query). */
int32_t zvk_brush_grid_sweep_candidates(const zvk_world *world, const zvk_sweep_query *query, uint32_t mask,
                                        int32_t first_brush, int32_t *out, int *more);

/* 1 when the swept box cannot touch the brush: the segment misses the box
 * of the brush's axis-aligned planes grown by the swept box and a margin
 * well above the traces' epsilons (a side without an axial plane reaches
 * without end). 0 whenever that box is unknown (no index, a brush without
 * axial planes, a NaN) and for the sweeps the query does not cull: short
 * ones, whose broad box is tight already, and those far from the origin. */
static inline int zvk_brush_grid_sweep_misses(const zvk_world *world, int32_t brush, const zvk_sweep_query *q)
{
    /* The slab test: where the segment enters and leaves each slab of the
     * brush's axial box pushed out by the swept box and the margin. Its
     * rounding moves the slab ends by far less than the margin, so no brush
     * a sweep can touch is dropped; an axis without motion gives an
     * interval that holds all of [0, 1] or lies outside it, and an open
     * side an infinite end. */
    if (!q->long_one)
        return 0;
    /* A brush without axial planes has an infinite box: its slabs hold all
     * of [0, 1] and it is kept. */
    const zvk_axial_box *box = &world->grid.axial[brush];
#if defined(__SSE2__)
    const __m128 scale = _mm_loadu_ps(q->slab_scale);
    /* The fourth lanes are never used. */
    const __m128 ta = _mm_mul_ps(_mm_add_ps(_mm_load_ps(box->lo), _mm_loadu_ps(q->lo_off)), scale);
    const __m128 tb = _mm_mul_ps(_mm_add_ps(_mm_load_ps(box->hi), _mm_loadu_ps(q->hi_off)), scale);
    const __m128 enter = _mm_min_ps(ta, tb), leave = _mm_max_ps(ta, tb);
    /* Lanes 0, 1 and 2 only. */
    const __m128 enter_xy = _mm_max_ss(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(1, 1, 1, 1)));
    const __m128 leave_xy = _mm_min_ss(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(1, 1, 1, 1)));
    const __m128 t0 = _mm_max_ss(_mm_max_ss(enter_xy, _mm_movehl_ps(enter, enter)), _mm_setzero_ps());
    const __m128 t1 = _mm_min_ss(_mm_min_ss(leave_xy, _mm_movehl_ps(leave, leave)), _mm_set_ss(1.0f));
    return _mm_comigt_ss(t0, t1);
#else
    float t0 = 0.0f, t1 = 1.0f;
    for (int a = 0; a < 3; a++) {
        const float ta = (box->lo[a] + q->lo_off[a]) * q->slab_scale[a];
        const float tb = (box->hi[a] + q->hi_off[a]) * q->slab_scale[a];
        const float enter = ta < tb ? ta : tb, leave = ta < tb ? tb : ta;
        t0 = enter > t0 ? enter : t0;
        t1 = leave < t1 ? leave : t1;
    }
    return t0 > t1;
#endif
}

#ifdef __cplusplus
}
#endif

#endif
