/* Brush bounds, the per-brush box tests and the broad-phase index: the
 * pieces the world, the trace and later stages (movers, bevel sets) share. */
#ifndef ZVK_BRUSH_INTERNAL_H
#define ZVK_BRUSH_INTERNAL_H

#include "collision/world_internal.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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
    int long_one; /* crosses cells and many more lie in its broad box: walked and culled */
    double s[3], d[3];
    /* For the miss test of long sweeps: the reciprocal of d (a huge scale
     * where d is 0) and how far the box corners and a margin push a brush's
     * axial planes, counted from the start. */
    double slab_scale[3], lo_off[3], hi_off[3];
} zvk_sweep_query;

/* A sweep whose broad box holds more cells than this is long: walked and
 * culled. Fewer cells are read whole, as the walk would save little. */
#define ZVK_SWEEP_WALK_FROM_CELLS 48.0f
/* How far past the swept box a brush is still tested: far above the
 * traces' epsilons (1/32 and 1/8) and the rounding of stored corners. */
#define ZVK_SWEEP_MARGIN 1.0
/* Far above the inverse of the smallest nonzero difference of floats. */
#define ZVK_STILL_AXIS_SCALE 1e300
/* Fills the query; the trace judges whether it is long and whether every
 * coordinate is finite (only a finite query is long). */
static inline void zvk_sweep_query_init(zvk_sweep_query *q, const float start[3], const float end[3], const float mins[3],
                          const float maxs[3], const float box_min[3], const float box_max[3], int long_one,
                          int finite)
{
    q->mins = mins;
    q->maxs = maxs;
    q->box_min = box_min;
    q->box_max = box_max;
    q->finite = finite;
    q->long_one = long_one && finite;
#if defined(__SSE2__)
    /* x and y in two lanes, z in the low lane of a third: each lane runs the
     * scalar steps below, so the bits are the same. */
    const __m128d s_xy = _mm_cvtps_pd(_mm_loadl_pi(_mm_setzero_ps(), (const __m64 *)start));
    const __m128d s_z = _mm_cvtps_pd(_mm_load_ss(start + 2));
    const __m128d d_xy = _mm_sub_pd(_mm_cvtps_pd(_mm_loadl_pi(_mm_setzero_ps(), (const __m64 *)end)), s_xy);
    const __m128d d_z = _mm_sub_pd(_mm_cvtps_pd(_mm_load_ss(end + 2)), s_z);
    _mm_storeu_pd(q->s, s_xy);
    _mm_store_sd(q->s + 2, s_z);
    _mm_storeu_pd(q->d, d_xy);
    _mm_store_sd(q->d + 2, d_z);
    if (!q->long_one)
        return;
    /* An axis without motion gets a huge scale instead of an infinite
     * quotient: its slab then gives an interval that holds all of [0, 1]
     * or none of it, as the start lies inside the slab or not. */
    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0), still = _mm_set1_pd(ZVK_STILL_AXIS_SCALE);
    const __m128d moves_xy = _mm_cmpneq_pd(d_xy, zero), moves_z = _mm_cmpneq_pd(d_z, zero);
    _mm_storeu_pd(q->slab_scale,
                  _mm_or_pd(_mm_and_pd(moves_xy, _mm_div_pd(one, d_xy)), _mm_andnot_pd(moves_xy, still)));
    _mm_store_sd(q->slab_scale + 2,
                 _mm_or_pd(_mm_and_pd(moves_z, _mm_div_pd(one, d_z)), _mm_andnot_pd(moves_z, still)));
    /* How far the box corners and the margin push the axial planes, from the start. */
    const __m128d margin = _mm_set1_pd(ZVK_SWEEP_MARGIN);
    const __m128d maxs_xy = _mm_cvtps_pd(_mm_loadl_pi(_mm_setzero_ps(), (const __m64 *)maxs));
    const __m128d mins_xy = _mm_cvtps_pd(_mm_loadl_pi(_mm_setzero_ps(), (const __m64 *)mins));
    const __m128d maxs_z = _mm_cvtps_pd(_mm_load_ss(maxs + 2)), mins_z = _mm_cvtps_pd(_mm_load_ss(mins + 2));
    _mm_storeu_pd(q->lo_off, _mm_sub_pd(_mm_sub_pd(zero, _mm_add_pd(maxs_xy, margin)), s_xy));
    _mm_store_sd(q->lo_off + 2, _mm_sub_pd(_mm_sub_pd(zero, _mm_add_pd(maxs_z, margin)), s_z));
    _mm_storeu_pd(q->hi_off, _mm_sub_pd(_mm_sub_pd(margin, mins_xy), s_xy));
    _mm_store_sd(q->hi_off + 2, _mm_sub_pd(_mm_sub_pd(margin, mins_z), s_z));
#else
    for (int a = 0; a < 3; a++) {
        q->s[a] = start[a];
        q->d[a] = (double)end[a] - (double)start[a];
    }
    if (q->long_one)
        for (int a = 0; a < 3; a++) {
            q->slab_scale[a] = q->d[a] != 0.0 ? 1.0 / q->d[a] : ZVK_STILL_AXIS_SCALE;
            q->lo_off[a] = -((double)maxs[a] + ZVK_SWEEP_MARGIN) - q->s[a];
            q->hi_off[a] = (ZVK_SWEEP_MARGIN - (double)mins[a]) - q->s[a];
        }
#endif
}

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
 * axial planes, a NaN) and for short sweeps, whose broad box is already
 * tight. */
static inline int zvk_brush_grid_sweep_misses(const zvk_world *world, int32_t brush, const zvk_sweep_query *q)
{
    /* The slab test runs on the reciprocal of the direction: its rounding
     * moves the slab ends by far less than the margin, which stays well
     * above the traces' epsilons, so no brush a sweep can touch is dropped. */
    if (!q->long_one)
        return 0;
    const zvk_axial_box *box = &world->grid.axial[brush];
    if (!box->bounded)
        return 0;
#if defined(__SSE2__)
    /* x and y in two lanes, z in the low lane of a third. */
    const __m128d scale_xy = _mm_loadu_pd(q->slab_scale), scale_z = _mm_load_sd(q->slab_scale + 2);
    const __m128d lo_xy = _mm_cvtps_pd(_mm_loadl_pi(_mm_setzero_ps(), (const __m64 *)box->lo));
    const __m128d hi_xy = _mm_cvtps_pd(_mm_loadl_pi(_mm_setzero_ps(), (const __m64 *)box->hi));
    const __m128d lo_z = _mm_cvtps_pd(_mm_load_ss(box->lo + 2)), hi_z = _mm_cvtps_pd(_mm_load_ss(box->hi + 2));
    const __m128d ta_xy = _mm_mul_pd(_mm_add_pd(lo_xy, _mm_loadu_pd(q->lo_off)), scale_xy);
    const __m128d tb_xy = _mm_mul_pd(_mm_add_pd(hi_xy, _mm_loadu_pd(q->hi_off)), scale_xy);
    const __m128d ta_z = _mm_mul_sd(_mm_add_sd(lo_z, _mm_load_sd(q->lo_off + 2)), scale_z);
    const __m128d tb_z = _mm_mul_sd(_mm_add_sd(hi_z, _mm_load_sd(q->hi_off + 2)), scale_z);
    const __m128d enter_xy = _mm_min_pd(ta_xy, tb_xy), leave_xy = _mm_max_pd(ta_xy, tb_xy);
    const __m128d enter = _mm_max_sd(_mm_max_sd(enter_xy, _mm_unpackhi_pd(enter_xy, enter_xy)),
                                     _mm_max_sd(_mm_min_sd(ta_z, tb_z), _mm_setzero_pd()));
    const __m128d leave = _mm_min_sd(_mm_min_sd(leave_xy, _mm_unpackhi_pd(leave_xy, leave_xy)),
                                     _mm_min_sd(_mm_max_sd(ta_z, tb_z), _mm_set_sd(1.0)));
    return _mm_comigt_sd(enter, leave);
#else
    double t0 = 0.0, t1 = 1.0;
    for (int a = 0; a < 3; a++) {
        /* The planes x <= hi and x >= lo pushed out by the box corners. */
        const double ta = ((double)box->lo[a] + q->lo_off[a]) * q->slab_scale[a];
        const double tb = ((double)box->hi[a] + q->hi_off[a]) * q->slab_scale[a];
        const double enter = ta < tb ? ta : tb, leave = ta < tb ? tb : ta;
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
