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

/* The cell clamps before it truncates: a figure below 1 (or NaN) is cell
 * 0 and one at or above dim - 1 the last cell, so truncating what lies
 * between gives floor's cell without the call. The offset is scaled by the
 * size's reciprocal rather than divided: still monotone, and a product
 * where a query would wait on three quotients. */
static inline int32_t zvk_grid_cell_of(float v, float origin, float size, int32_t dim)
{
    double c = ((double)v - (double)origin) * (1.0 / (double)size);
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
    /* zvk_grid_cell_of in two lanes: the scaled offset is NaN just where the end
     * is NaN, and clamping it into [0, dim - 1] before truncating gives its
     * cell for every other value. Truncation keeps order, so the lower and
     * upper cells come from the clamped figures. */
    const __m128d inv = _mm_loadu_pd(g->lane_inv_size), zero = _mm_setzero_pd();
    const __m128d q_min = _mm_mul_pd(_mm_sub_pd(_mm_cvtps_pd(box_lo), _mm_loadu_pd(g->lane_origin)), inv);
    const __m128d q_max = _mm_mul_pd(_mm_sub_pd(_mm_cvtps_pd(box_hi), _mm_loadu_pd(g->lane_origin)), inv);
    const __m128d q_z =
        _mm_mul_pd(_mm_sub_pd(_mm_cvtps_pd(_mm_unpackhi_ps(box_lo, box_hi)), _mm_loadu_pd(g->lane_origin + 2)), inv);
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

/* An item's step of a coordinate on an axis: one monotone function, for
 * the stored bounds and for every query box alike. */
static inline int32_t zvk_grid_step(const zvk_brush_grid *g, int a, float v)
{
    const double s = ((double)v - (double)g->origin[a]) * g->step_scale[a];
    if (!(s >= 0.0))
        return 0;
    if (s >= 65535.0)
        return 65535;
    return (int32_t)s;
}

/* A query box's figures the items compare against (see zvk_cell_item):
 * its highs' steps, then its lows' turned over, each less 32,768; the
 * last two lanes, under the item's brush, never exceeded. */
typedef struct zvk_step_box {
#if defined(__SSE2__)
    __m128i v;
#else
    int16_t v[8];
#endif
} zvk_step_box;

static inline zvk_step_box zvk_grid_step_box(const zvk_brush_grid *g, const float box_min[3], const float box_max[3])
{
    zvk_step_box b;
#if defined(__SSE2__)
    /* zvk_grid_step in two lanes at a time: a NaN fails the lower clamp's
     * comparison as it does the scalar one, and gives 0. */
    const __m128d zero = _mm_setzero_pd(), top = _mm_set1_pd(65535.0);
    const __m128d origin_xy = _mm_setr_pd((double)g->origin[0], (double)g->origin[1]);
    const __m128d scale_xy = _mm_loadu_pd(g->step_scale);
    const __m128d origin_z = _mm_set1_pd((double)g->origin[2]), scale_z = _mm_set1_pd(g->step_scale[2]);
#define ZVK_STEPS(v, o, k)                                                                  \
    _mm_cvttpd_epi32(_mm_min_pd(                                                            \
        _mm_and_pd(_mm_mul_pd(_mm_sub_pd(v, o), k), _mm_cmpge_pd(_mm_mul_pd(_mm_sub_pd(v, o), k), zero)), top))
    const __m128d hi_xy = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64((const __m128i *)box_max)));
    const __m128d lo_xy = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64((const __m128i *)box_min)));
    const __m128d z = _mm_setr_pd((double)box_max[2], (double)box_min[2]);
    const __m128i s_hi_xy = ZVK_STEPS(hi_xy, origin_xy, scale_xy);
    const __m128i s_lo_xy = ZVK_STEPS(lo_xy, origin_xy, scale_xy);
    const __m128i s_z = ZVK_STEPS(z, origin_z, scale_z);
#undef ZVK_STEPS
    /* In lanes, kept there: the items' order is the highs x y z less
     * 32,768, then the lows turned over x y z, then 32,767 twice. */
    const __m128i highs = _mm_unpacklo_epi64(s_hi_xy, s_z);                   /* hx hy hz lz */
    const __m128i lows = _mm_unpacklo_epi64(s_lo_xy, _mm_srli_si128(s_z, 4)); /* lx ly lz 0 */
    const __m128 h = _mm_castsi128_ps(_mm_sub_epi32(highs, _mm_set1_epi32(32768)));
    const __m128 t = _mm_castsi128_ps(_mm_sub_epi32(_mm_set1_epi32(32767), lows)); /* tx ty tz 32767 */
    const __m128 hz_tx = _mm_shuffle_ps(h, t, _MM_SHUFFLE(0, 0, 2, 2));
    const __m128i first = _mm_castps_si128(_mm_shuffle_ps(h, hz_tx, _MM_SHUFFLE(2, 0, 1, 0)));
    const __m128i second = _mm_castps_si128(_mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 3, 2, 1)));
    /* Every figure lies within the signed 16-bit range: packing keeps it. */
    b.v = _mm_packs_epi32(first, second);
#else
    for (int a = 0; a < 3; a++) {
        b.v[a] = (int16_t)(zvk_grid_step(g, a, box_max[a]) - 32768);
        b.v[3 + a] = (int16_t)(32767 - zvk_grid_step(g, a, box_min[a]));
    }
    b.v[6] = b.v[7] = INT16_MAX;
#endif
    return b;
}

/* 0 when the item's brush is surely out of the box's reach; 1 when it may
 * be in it (the exact test decides). */
static inline int zvk_item_may_touch(const zvk_cell_item *item, const zvk_step_box *box)
{
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_cmpgt_epi16(_mm_load_si128((const __m128i *)item), box->v)) == 0;
#else
    for (int k = 0; k < 6; k++)
        if (item->steps[k] > box->v[k])
            return 0;
    return 1;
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
