/* How the brush index finds cells: one monotone function of a coordinate,
 * shared by the build and by every query (the box query in the index and
 * the trace's own read of a pair list), so a brush whose bounds overlap a
 * box on an axis always shares a cell range with it, clamped ends
 * included. */
#ifndef ZVK_GRID_INTERNAL_H
#define ZVK_GRID_INTERNAL_H

#include <math.h>

#include "collision/brush_internal.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The cell clamps before it truncates: a quotient below 1 (or NaN) is cell
 * 0 and one at or above dim - 1 the last cell, so truncating what lies
 * between gives floor's cell without the call. */
static inline int32_t zvk_grid_cell_of(float v, float origin, float size, int32_t dim)
{
    double c = ((double)v - (double)origin) / (double)size;
    if (!(c >= 1.0))
        return 0;
    if (c >= (double)(dim - 1))
        return dim - 1;
    return (int32_t)c;
}

/* The cells a box covers on each axis, its ends in either order (an
 * inverted box still overlaps every brush reaching across its cells);
 * 0 for a NaN end, else 1, or 2 when it covers two cells or one on every
 * axis. */
#if defined(__SSE2__)
/* The box's ends in lanes (the fourth lanes unread). */
static inline int zvk_grid_box_cells_lanes(const zvk_brush_grid *g, __m128 box_lo, __m128 box_hi, int32_t lo[3],
                                           int32_t hi[3])
{
    /* zvk_grid_cell_of in two lanes: the quotient is NaN just where the end
     * is NaN, and clamping it into [0, dim - 1] before truncating gives its
     * cell for every other value. Truncation keeps order, so the lower and
     * upper cells come from the clamped quotients. */
    const __m128d size = _mm_loadu_pd(g->lane_size), zero = _mm_setzero_pd();
    const __m128d q_min = _mm_div_pd(_mm_sub_pd(_mm_cvtps_pd(box_lo), _mm_loadu_pd(g->lane_origin)), size);
    const __m128d q_max = _mm_div_pd(_mm_sub_pd(_mm_cvtps_pd(box_hi), _mm_loadu_pd(g->lane_origin)), size);
    const __m128d q_z =
        _mm_div_pd(_mm_sub_pd(_mm_cvtps_pd(_mm_unpackhi_ps(box_lo, box_hi)), _mm_loadu_pd(g->lane_origin + 2)), size);
    const __m128d nan = _mm_or_pd(_mm_or_pd(_mm_cmpunord_pd(q_min, q_min), _mm_cmpunord_pd(q_max, q_max)),
                                  _mm_cmpunord_pd(q_z, q_z));
    if (_mm_movemask_pd(nan))
        return 0;
    const __m128d top_xy = _mm_loadu_pd(g->lane_last);
    const __m128d c_min = _mm_min_pd(_mm_max_pd(q_min, zero), top_xy);
    const __m128d c_max = _mm_min_pd(_mm_max_pd(q_max, zero), top_xy);
    const __m128d c_z = _mm_min_pd(_mm_max_pd(q_z, zero), _mm_loadu_pd(g->lane_last + 2));
    const __m128d c_z_swapped = _mm_shuffle_pd(c_z, c_z, 1);
    const __m128i lo_xy = _mm_cvttpd_epi32(_mm_min_pd(c_min, c_max));
    const __m128i hi_xy = _mm_cvttpd_epi32(_mm_max_pd(c_min, c_max));
    _mm_storel_epi64((__m128i *)lo, lo_xy);
    _mm_storel_epi64((__m128i *)hi, hi_xy);
    lo[2] = (int32_t)_mm_cvtsd_f64(_mm_min_pd(c_z, c_z_swapped));
    hi[2] = (int32_t)_mm_cvtsd_f64(_mm_max_pd(c_z, c_z_swapped));
    /* The upper two lanes are 0 in both. */
    const int wide_xy = _mm_movemask_epi8(_mm_cmpgt_epi32(_mm_sub_epi32(hi_xy, lo_xy), _mm_set1_epi32(1)));
    return wide_xy || hi[2] - lo[2] > 1 ? 1 : 2;
}
#endif

static inline int zvk_grid_box_cells(const zvk_brush_grid *g, const float box_min[3], const float box_max[3],
                                     int32_t lo[3], int32_t hi[3])
{
#if defined(__SSE2__)
    return zvk_grid_box_cells_lanes(g, zvk_lanes3(box_min), zvk_lanes3(box_max), lo, hi);
#else
    for (int a = 0; a < 3; a++) {
        if (isnan(box_min[a]) || isnan(box_max[a]))
            return 0;
        int32_t c0 = zvk_grid_cell_of(box_min[a], g->origin[a], g->cell_size, g->dims[a]);
        int32_t c1 = zvk_grid_cell_of(box_max[a], g->origin[a], g->cell_size, g->dims[a]);
        lo[a] = c0 < c1 ? c0 : c1;
        hi[a] = c0 < c1 ? c1 : c0;
    }
    return hi[0] - lo[0] <= 1 && hi[1] - lo[1] <= 1 && hi[2] - lo[2] <= 1 ? 2 : 1;
#endif
}

/* The cell's place in the lists, x varying fastest. */
static inline int32_t zvk_grid_cell_index(const zvk_brush_grid *g, const int32_t c[3])
{
    return c[0] + g->dims[0] * (c[1] + g->dims[1] * c[2]);
}

/* zvk_brush_grid_candidates on the cells zvk_grid_box_cells found for the
 * box (covered its nonzero answer), the index being built for every brush;
 * with cull, the listed brushes zvk_brush_grid_sweep_misses drops for it
 * are left out too. */
/* The always-read brushes among zvk_brush_grid_candidates' answer for the
 * box, ascending: -1 when more than capacity. */
int32_t zvk_brush_grid_large_candidates(const zvk_world *world, const float box_min[3], const float box_max[3],
                                        uint32_t mask, int32_t *out, int32_t capacity);
int32_t zvk_brush_grid_cell_candidates(const zvk_world *world, const int32_t lo[3], const int32_t hi[3], int covered,
                                       const float box_min[3], const float box_max[3], uint32_t mask,
                                       const zvk_sweep_query *cull, int32_t *out, int32_t capacity);

#ifdef __cplusplus
}
#endif

#endif
