/* Bounds of a convex brush given only by its planes. Up to 64 planes:
 * intersect every triple and keep the points inside. A triple's point is
 * almost always cut off, and mostly by the plane that cut off the point
 * just before it: testing that one first makes the triples cost about n^3
 * rather than n^4. Larger brushes first bound, from triples of their own
 * planes, a box no kept point can leave, and test only the points inside
 * it. More planes: each plane's face is cut out of a huge square. */
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
/* Where the processor has them, large brushes take their triples and plane
 * tests eight lanes at a time: the same operations in the same order on
 * each lane, so every bit is the same as four lanes or one. */
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#define CORNERS_WIDE 1
#include <immintrin.h>
#define CORNERS_WIDE_TARGET __attribute__((target("avx,popcnt")))
#endif

#include "collision/brush_internal.h"
#include "vec3.h"

#define CORNER_EPSILON 0.01f
#define CLIP_EPSILON 0.01
#define CLIP_HALF_SIZE 4000000.0
#define FLOAT_UNIT (1.0 / 16777216.0)

int zvk_planes_intersect(const zvk_plane *a, const zvk_plane *b, const zvk_plane *c, float point_out[3])
{
    float bc[3], ca[3], ab[3];
    zvk_cross3(b->normal, c->normal, bc);
    float det = zvk_dot3(a->normal, bc);
    if (det > -1e-6f && det < 1e-6f)
        return 0;
    zvk_cross3(c->normal, a->normal, ca);
    zvk_cross3(a->normal, b->normal, ab);
    for (int i = 0; i < 3; i++)
        point_out[i] = (a->dist * bc[i] + b->dist * ca[i] + c->dist * ab[i]) / det;
    return 1;
}

static void *clip_buffer(size_t bytes)
{
    void *p = malloc(bytes);
    if (!p) {
        fputs("zvk: out of memory finding brush bounds\n", stderr);
        abort();
    }
    return p;
}

/* The brush's planes four to a block, one array per component, padded with
 * planes nothing lies outside of (zero normal, infinite distance). */
typedef struct plane_lanes {
    float *x, *y, *z, *dist;
    int32_t padded;
    /* Whether the eight-lane forms run (see CORNERS_WIDE). */
    int wide;
    /* For the triples of a large brush: n_u x n_v at row_at[u] + v, one
     * array per component (null for a small brush). A row holds only the
     * columns from the block of eight holding u + 1 on, which are all a
     * triple reads, and ends in eight zero columns past the padding. */
    float *cross_x, *cross_y, *cross_z;
    const ptrdiff_t *row_at;
} plane_lanes;

/* The first plane (in index order) that p lies more than the epsilon
 * outside of, or count. Each plane is tested as normal . p - dist, in the
 * order zvk_dot3 takes, four planes at a time. */
static inline __attribute__((always_inline)) int32_t first_plane_outside(const plane_lanes *lanes, int32_t count,
                                                                         const float p[4])
{
#if defined(__SSE2__)
    const __m128 px = _mm_set1_ps(p[0]), py = _mm_set1_ps(p[1]), pz = _mm_set1_ps(p[2]);
    const __m128 epsilon = _mm_set1_ps(CORNER_EPSILON);
    for (int32_t m = 0; m < lanes->padded; m += 4) {
        __m128 dot = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(lanes->x + m), px), _mm_mul_ps(_mm_loadu_ps(lanes->y + m), py));
        dot = _mm_add_ps(dot, _mm_mul_ps(_mm_loadu_ps(lanes->z + m), pz));
        int outside = _mm_movemask_ps(_mm_cmpgt_ps(_mm_sub_ps(dot, _mm_loadu_ps(lanes->dist + m)), epsilon));
        if (outside)
            return m + __builtin_ctz((unsigned)outside);
    }
    return count;
#else
    for (int32_t m = 0; m < count; m++)
        if (lanes->x[m] * p[0] + lanes->y[m] * p[1] + lanes->z[m] * p[2] - lanes->dist[m] > CORNER_EPSILON)
            return m;
    return count;
#endif
}

#if defined(CORNERS_WIDE)
/* The set lanes of an eight-lane mask: one instruction where the wide
 * forms run. */
CORNERS_WIDE_TARGET static inline int lane_count(int mask)
{
    return __builtin_popcount((unsigned)mask);
}

/* first_plane_outside eight planes at a time; the lanes are padded to a
 * multiple of eight. */
CORNERS_WIDE_TARGET static inline __attribute__((always_inline)) int32_t
first_plane_outside_wide(const plane_lanes *lanes, int32_t count, const float p[4])
{
    const __m256 px = _mm256_set1_ps(p[0]), py = _mm256_set1_ps(p[1]), pz = _mm256_set1_ps(p[2]);
    const __m256 epsilon = _mm256_set1_ps(CORNER_EPSILON);
    for (int32_t m = 0; m < lanes->padded; m += 8) {
        const __m256 along_x = _mm256_mul_ps(_mm256_loadu_ps(lanes->x + m), px);
        const __m256 along_y = _mm256_mul_ps(_mm256_loadu_ps(lanes->y + m), py);
        const __m256 along_z = _mm256_mul_ps(_mm256_loadu_ps(lanes->z + m), pz);
        const __m256 dot = _mm256_add_ps(_mm256_add_ps(along_x, along_y), along_z);
        const __m256 excess = _mm256_sub_ps(dot, _mm256_loadu_ps(lanes->dist + m));
        const int outside = _mm256_movemask_ps(_mm256_cmp_ps(excess, epsilon, _CMP_GT_OQ));
        if (outside)
            return m + __builtin_ctz((unsigned)outside);
    }
    return count;
}
#endif

/* Whether p lies more than the epsilon outside plane m, tested as
 * first_plane_outside tests it. */
static int outside_plane(const plane_lanes *lanes, int32_t m, const float p[4])
{
    return lanes->x[m] * p[0] + lanes->y[m] * p[1] + lanes->z[m] * p[2] - lanes->dist[m] > CORNER_EPSILON;
}

/* The corner of three planes from their normals' cross products, as
 * zvk_planes_intersect computes it: (da bc + db ca + dc ab) / det. */
static void corner_of(float da, float db, float dc, const float bc[4], const float ca[4], const float ab[4],
                      float det, float p[4])
{
#if defined(__SSE2__)
    __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(da), _mm_loadu_ps(bc)), _mm_mul_ps(_mm_set1_ps(db), _mm_loadu_ps(ca)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(dc), _mm_loadu_ps(ab)));
    _mm_storeu_ps(p, _mm_div_ps(sum, _mm_set1_ps(det)));
#else
    for (int e = 0; e < 3; e++)
        p[e] = (da * bc[e] + db * ca[e] + dc * ab[e]) / det;
#endif
}

/* The axis along which a plane's normal lies, when it is a unit axis and
 * its distance finite and not zero; -1 otherwise. Three such planes on
 * three axes meet where every step of the triple's formula is exact (each
 * cross product a signed unit axis, the determinant +-1, each coordinate
 * one distance plus zeros), at distance times normal on each axis. A zero
 * distance would leave the sign of a zero coordinate to those steps. */
static int exact_axis(const zvk_plane *plane)
{
    if (!isfinite(plane->dist) || plane->dist == 0.0f)
        return -1;
    int axis = -1;
    for (int e = 0; e < 3; e++) {
        const float c = plane->normal[e];
        if (c == 0.0f)
            continue;
        if ((c != 1.0f && c != -1.0f) || axis >= 0)
            return -1;
        axis = e;
    }
    return axis;
}

/* Room on the stack for the pair table and lanes of a brush this small;
 * larger ones test the last cutting plane first. */
#define CORNER_STACK_PLANES 12

/* What the triples found so far: the work counted and the corners' box. */
typedef struct corner_search {
    const plane_lanes *lanes;
    int32_t count;
    /* The plane that cut off the last point, tested first: a point outside
     * any plane is rejected whichever plane finds it, so this changes the
     * work and never the corners. -1 for none, or for a small brush. */
    int keeps_cutter;
    int32_t last_cutter;
    uint64_t work;
    /* The fourth lanes are never read. */
    float lo[4], hi[4];
    int found;
    /* No point outside this box survives the planes (see corner_reach),
     * when has_reach says it is known. */
    int has_reach;
    float reach_lo[3], reach_hi[3];
    /* Whether a kept corner of the lanes is made again by the formula
     * where it has a zero coordinate (see remake_corner). */
    int remake_zeros;
} corner_search;

/* Counts the work of a triple's point whose first cutting plane is m
 * (count for none); 1 when no plane cut it off, so that it extends the
 * corners' box. */
static inline __attribute__((always_inline)) int corner_kept(corner_search *search, int32_t m)
{
    const int32_t count = search->count;
    if (m < count) {
        search->work += (uint64_t)m + 1;
        if (search->keeps_cutter)
            search->last_cutter = m;
        return 0;
    }
    search->work += (uint64_t)count;
    search->found = 1;
    return 1;
}

#if defined(__SSE2__)
/* minps (a, b) is a < b ? a : b and maxps a > b ? a : b, lane by lane: the
 * tests of the plain form, NaNs and signed zeros alike, without a branch. */
static inline __attribute__((always_inline)) void extend_box(corner_search *search, __m128 point)
{
    _mm_storeu_ps(search->lo, _mm_min_ps(point, _mm_loadu_ps(search->lo)));
    _mm_storeu_ps(search->hi, _mm_max_ps(point, _mm_loadu_ps(search->hi)));
}
#endif

/* A triple's point whose first cutting plane is m (count for none): cut
 * off, or kept to extend the corners' box. */
static inline __attribute__((always_inline)) void settle_corner(corner_search *search, int32_t m, const float p[4])
{
    if (!corner_kept(search, m))
        return;
#if defined(__SSE2__)
    extend_box(search, _mm_loadu_ps(p));
#else
    for (int e = 0; e < 3; e++) {
        if (p[e] < search->lo[e])
            search->lo[e] = p[e];
        if (p[e] > search->hi[e])
            search->hi[e] = p[e];
    }
#endif
}

#if defined(__SSE2__)
/* The lanes of a large brush add db (n_k x n_i) as they subtract
 * db (n_i x n_k). That is the same value, except where the two products a
 * component of the cross product is the difference of are equal: it is
 * then +0 taken either way round, and its negation -0. A sum that differs
 * so holds zeros only, so only a corner coordinate of zero can come out
 * with the other sign, and only where a zero is a bound of the brush is it
 * seen: there the search runs again, and each kept corner with a zero
 * coordinate is made by the formula itself. A zero's sign never changes a
 * plane test or the reach test, so the corners kept and the work counted
 * are the same either way. */
static void remake_corner(const plane_lanes *l, int32_t i, int32_t j, int32_t k, float p[4])
{
    const float ni[3] = {l->x[i], l->y[i], l->z[i]}, nj[3] = {l->x[j], l->y[j], l->z[j]};
    const float nk[3] = {l->x[k], l->y[k], l->z[k]};
    float bc[4] = {0.0f, 0.0f, 0.0f, 0.0f}, ca[4] = {0.0f, 0.0f, 0.0f, 0.0f}, ab[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    zvk_cross3(nj, nk, bc);
    zvk_cross3(nk, ni, ca);
    zvk_cross3(ni, nj, ab);
    corner_of(l->dist[i], l->dist[j], l->dist[k], bc, ca, ab, zvk_dot3(ni, bc), p);
}

/* settle_corner for the lanes' point of triple (i, j, k), made again where
 * it is kept with a zero coordinate. */
static void settle_lane_corner(corner_search *search, int32_t m, const float p[4], int32_t i, int32_t j, int32_t k)
{
    if (!corner_kept(search, m))
        return;
    float kept[4] = {p[0], p[1], p[2], 0.0f};
    if (kept[0] == 0.0f || kept[1] == 0.0f || kept[2] == 0.0f)
        remake_corner(search->lanes, i, j, k, kept);
    extend_box(search, _mm_loadu_ps(kept));
}

static int box_has_zero(const corner_search *search)
{
    for (int e = 0; e < 3; e++)
        if (search->lo[e] == 0.0f || search->hi[e] == 0.0f)
            return 1;
    return 0;
}
#endif

/* One triple's point (i, j, k): kept when no plane cuts it off. */
static void consider_corner(corner_search *search, const float p[4], int32_t i, int32_t j, int32_t k)
{
    const int32_t count = search->count;
    if (search->last_cutter >= 0) {
        search->work++;
        if (outside_plane(search->lanes, search->last_cutter, p))
            return;
    }
    const int32_t m = first_plane_outside(search->lanes, count, p);
#if defined(__SSE2__)
    if (search->remake_zeros) {
        settle_lane_corner(search, m, p, i, j, k);
        return;
    }
#endif
    (void)i, (void)j, (void)k;
    settle_corner(search, m, p);
}

static int det_too_small(float det)
{
    return det > -1e-6f && det < 1e-6f;
}

#if !defined(__SSE2__)
static int within_reach(const corner_search *search, const float p[4])
{
    if (!search->has_reach)
        return 1;
    for (int e = 0; e < 3; e++)
        if (!(p[e] >= search->reach_lo[e] && p[e] <= search->reach_hi[e]))
            return 0;
    return 1;
}
#endif

#if defined(__SSE2__)
/* The triples (i, j, k..k+3) of a brush too large for the pair table, four
 * at once: each lane takes the cross products, the determinant and the
 * corner in the order zvk_planes_intersect does, so every bit is the same;
 * the points are then considered one by one in k order. */
static void corners_along_pair(corner_search *search, int32_t i, int32_t j)
{
    const plane_lanes *l = search->lanes;
    const __m128 ix = _mm_set1_ps(l->x[i]), iy = _mm_set1_ps(l->y[i]), iz = _mm_set1_ps(l->z[i]);
    const ptrdiff_t row_i = l->row_at[i], row_j = l->row_at[j];
    const __m128 abx = _mm_set1_ps(l->cross_x[row_i + j]), aby = _mm_set1_ps(l->cross_y[row_i + j]);
    const __m128 abz = _mm_set1_ps(l->cross_z[row_i + j]);
    const __m128 da = _mm_set1_ps(l->dist[i]), db = _mm_set1_ps(l->dist[j]);
    const __m128 reach_lo[3] = {_mm_set1_ps(search->reach_lo[0]), _mm_set1_ps(search->reach_lo[1]),
                                _mm_set1_ps(search->reach_lo[2])};
    const __m128 reach_hi[3] = {_mm_set1_ps(search->reach_hi[0]), _mm_set1_ps(search->reach_hi[1]),
                                _mm_set1_ps(search->reach_hi[2])};
    for (int32_t k = j + 1; k < search->count; k += 4) {
        /* n_j x n_k from the table; n_k x n_i is -(n_i x n_k), a difference
         * of the same two products taken the other way, so adding
         * db (n_k x n_i) is subtracting db (n_i x n_k), but for the sign of
         * a zero (see remake_corner). */
        const __m128 dc = _mm_loadu_ps(l->dist + k);
        const __m128 bcx = _mm_loadu_ps(l->cross_x + row_j + k), bcy = _mm_loadu_ps(l->cross_y + row_j + k);
        const __m128 bcz = _mm_loadu_ps(l->cross_z + row_j + k);
        const __m128 acx = _mm_loadu_ps(l->cross_x + row_i + k), acy = _mm_loadu_ps(l->cross_y + row_i + k);
        const __m128 acz = _mm_loadu_ps(l->cross_z + row_i + k);
        const __m128 det = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ix, bcx), _mm_mul_ps(iy, bcy)), _mm_mul_ps(iz, bcz));
        __m128 p[3];
        p[0] = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(da, bcx), _mm_mul_ps(db, acx)), _mm_mul_ps(dc, abx));
        p[1] = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(da, bcy), _mm_mul_ps(db, acy)), _mm_mul_ps(dc, aby));
        p[2] = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(da, bcz), _mm_mul_ps(db, acz)), _mm_mul_ps(dc, abz));
        const __m128 x = _mm_div_ps(p[0], det), y = _mm_div_ps(p[1], det), z = _mm_div_ps(p[2], det);
        /* A lane is looked at when its determinant is not too small (as
         * det_too_small judges it) and its point lies in the reach box. */
        const __m128 too_small =
            _mm_and_ps(_mm_cmpgt_ps(det, _mm_set1_ps(-1e-6f)), _mm_cmplt_ps(det, _mm_set1_ps(1e-6f)));
        __m128 wanted = _mm_andnot_ps(too_small, _mm_castsi128_ps(_mm_set1_epi32(-1)));
        if (search->has_reach) {
            wanted = _mm_and_ps(wanted, _mm_and_ps(_mm_cmpge_ps(x, reach_lo[0]), _mm_cmple_ps(x, reach_hi[0])));
            wanted = _mm_and_ps(wanted, _mm_and_ps(_mm_cmpge_ps(y, reach_lo[1]), _mm_cmple_ps(y, reach_hi[1])));
            wanted = _mm_and_ps(wanted, _mm_and_ps(_mm_cmpge_ps(z, reach_lo[2]), _mm_cmple_ps(z, reach_hi[2])));
        }
        const int32_t lanes = search->count - k < 4 ? search->count - k : 4;
        search->work += (uint64_t)lanes;
        int mask = _mm_movemask_ps(wanted) & ((1 << lanes) - 1);
        if (!mask)
            continue;
        float px[4], py[4], pz[4];
        _mm_storeu_ps(px, x);
        _mm_storeu_ps(py, y);
        _mm_storeu_ps(pz, z);
        for (int32_t lane = 0; mask; lane++, mask >>= 1) {
            if (!(mask & 1))
                continue;
            const float point[4] = {px[lane], py[lane], pz[lane], 0.0f};
            consider_corner(search, point, i, j, k + lane);
        }
    }
}

#if defined(CORNERS_WIDE)
/* corners_along_pair eight triples at a time; each triple's one check is
 * counted for the whole pair at once. Lanes past the last plane read zero
 * cross products (see the table's rows), so their determinants are too
 * small and no lane needs masking. reach says whether the reach box is
 * known and remake whether kept corners are made again (see
 * remake_corner), so that each form is taken without the test. */
CORNERS_WIDE_TARGET static inline __attribute__((always_inline)) void
corners_along_pair_wide(corner_search *search, int32_t i, int32_t j, int reach, int remake)
{
    const plane_lanes *l = search->lanes;
    const __m256 ix = _mm256_set1_ps(l->x[i]), iy = _mm256_set1_ps(l->y[i]), iz = _mm256_set1_ps(l->z[i]);
    const ptrdiff_t row_i = l->row_at[i], row_j = l->row_at[j];
    const __m256 abx = _mm256_set1_ps(l->cross_x[row_i + j]);
    const __m256 aby = _mm256_set1_ps(l->cross_y[row_i + j]);
    const __m256 abz = _mm256_set1_ps(l->cross_z[row_i + j]);
    const __m256 da = _mm256_set1_ps(l->dist[i]), db = _mm256_set1_ps(l->dist[j]);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)), small = _mm256_set1_ps(1e-6f);
    const __m256 reach_lo[3] = {_mm256_set1_ps(search->reach_lo[0]), _mm256_set1_ps(search->reach_lo[1]),
                                _mm256_set1_ps(search->reach_lo[2])};
    const __m256 reach_hi[3] = {_mm256_set1_ps(search->reach_hi[0]), _mm256_set1_ps(search->reach_hi[1]),
                                _mm256_set1_ps(search->reach_hi[2])};
    const float *bc[3] = {l->cross_x + row_j, l->cross_y + row_j, l->cross_z + row_j};
    const float *ac[3] = {l->cross_x + row_i, l->cross_y + row_i, l->cross_z + row_i};
    search->work += (uint64_t)(search->count - j - 1);
    for (int32_t k = j + 1; k < search->count; k += 8) {
        const __m256 dc = _mm256_loadu_ps(l->dist + k);
        const __m256 bcx = _mm256_loadu_ps(bc[0] + k), bcy = _mm256_loadu_ps(bc[1] + k);
        const __m256 bcz = _mm256_loadu_ps(bc[2] + k);
        const __m256 acx = _mm256_loadu_ps(ac[0] + k), acy = _mm256_loadu_ps(ac[1] + k);
        const __m256 acz = _mm256_loadu_ps(ac[2] + k);
        const __m256 det =
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(ix, bcx), _mm256_mul_ps(iy, bcy)), _mm256_mul_ps(iz, bcz));
        __m256 p[3];
        p[0] = _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(da, bcx), _mm256_mul_ps(db, acx)), _mm256_mul_ps(dc, abx));
        p[1] = _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(da, bcy), _mm256_mul_ps(db, acy)), _mm256_mul_ps(dc, aby));
        p[2] = _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(da, bcz), _mm256_mul_ps(db, acz)), _mm256_mul_ps(dc, abz));
        const __m256 x = _mm256_div_ps(p[0], det), y = _mm256_div_ps(p[1], det), z = _mm256_div_ps(p[2], det);
        /* Kept: not (det > -1e-6 and det < 1e-6), that is not |det| <
         * 1e-6, which a NaN determinant passes. */
        __m256 wanted = _mm256_cmp_ps(_mm256_and_ps(det, magnitude), small, _CMP_NLT_UQ);
        if (reach) {
            __m256 in =
                _mm256_and_ps(_mm256_cmp_ps(x, reach_lo[0], _CMP_GE_OQ), _mm256_cmp_ps(x, reach_hi[0], _CMP_LE_OQ));
            in = _mm256_and_ps(in, _mm256_and_ps(_mm256_cmp_ps(y, reach_lo[1], _CMP_GE_OQ),
                                                 _mm256_cmp_ps(y, reach_hi[1], _CMP_LE_OQ)));
            in = _mm256_and_ps(in, _mm256_and_ps(_mm256_cmp_ps(z, reach_lo[2], _CMP_GE_OQ),
                                                 _mm256_cmp_ps(z, reach_hi[2], _CMP_LE_OQ)));
            wanted = _mm256_and_ps(wanted, in);
        }
        int mask = _mm256_movemask_ps(wanted);
        if (!mask)
            continue;
        float px[8], py[8], pz[8];
        _mm256_storeu_ps(px, x);
        _mm256_storeu_ps(py, y);
        _mm256_storeu_ps(pz, z);
        /* Most points fall to the last cutting plane: tested on all lanes
         * at once, as outside_plane tests one, while that plane stays. */
        int32_t cutter = -1;
        int cut = 0;
        while (mask) {
            if (search->last_cutter != cutter) {
                cutter = search->last_cutter;
                const __m256 along_x = _mm256_mul_ps(_mm256_set1_ps(l->x[cutter]), x);
                const __m256 along_y = _mm256_mul_ps(_mm256_set1_ps(l->y[cutter]), y);
                const __m256 along_z = _mm256_mul_ps(_mm256_set1_ps(l->z[cutter]), z);
                const __m256 dot = _mm256_add_ps(_mm256_add_ps(along_x, along_y), along_z);
                const __m256 excess = _mm256_sub_ps(dot, _mm256_set1_ps(l->dist[cutter]));
                cut = _mm256_movemask_ps(_mm256_cmp_ps(excess, _mm256_set1_ps(CORNER_EPSILON), _CMP_GT_OQ));
            }
            /* The points it cuts off before the first it spares are each
             * one test, counted at once. */
            const int spared = mask & ~cut;
            if (!spared) {
                search->work += (uint64_t)lane_count(mask);
                break;
            }
            const int lane = __builtin_ctz((unsigned)spared);
            search->work += (uint64_t)lane_count(mask & ((1 << lane) - 1));
            mask &= ~((2 << lane) - 1);
            /* Not cut off by the last cutting plane, tested above as
             * consider_corner tests it (and counted so); then the planes
             * in order, all in this loop. */
            const float point[4] = {px[lane], py[lane], pz[lane], 0.0f};
            search->work += search->last_cutter >= 0;
            const int32_t m = first_plane_outside_wide(l, search->count, point);
            if (remake)
                settle_lane_corner(search, m, point, i, j, k + lane);
            else
                settle_corner(search, m, point);
        }
    }
}

/* The pairs (i, j > i) in one call: a call and a change of vector state
 * a row rather than a pair (a row holds a few blocks of eight at most). */
CORNERS_WIDE_TARGET static void corners_along_row_wide(corner_search *search, int32_t i)
{
    if (search->remake_zeros)
        for (int32_t j = i + 1; j < search->count; j++)
            corners_along_pair_wide(search, i, j, search->has_reach, 1);
    else if (search->has_reach)
        for (int32_t j = i + 1; j < search->count; j++)
            corners_along_pair_wide(search, i, j, 1, 0);
    else
        for (int32_t j = i + 1; j < search->count; j++)
            corners_along_pair_wide(search, i, j, 0, 0);
}
#endif
#else
static void corners_along_pair(corner_search *search, int32_t i, int32_t j)
{
    const plane_lanes *l = search->lanes;
    const float ni[3] = {l->x[i], l->y[i], l->z[i]}, nj[3] = {l->x[j], l->y[j], l->z[j]};
    float ab[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    zvk_cross3(ni, nj, ab);
    for (int32_t k = j + 1; k < search->count; k++) {
        const float nk[3] = {l->x[k], l->y[k], l->z[k]};
        float bc[4] = {0.0f, 0.0f, 0.0f, 0.0f}, ca[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        zvk_cross3(nj, nk, bc);
        zvk_cross3(nk, ni, ca);
        search->work++;
        float det = zvk_dot3(ni, bc);
        if (det_too_small(det))
            continue;
        float p[4];
        corner_of(l->dist[i], l->dist[j], l->dist[k], bc, ca, ab, det, p);
        if (within_reach(search, p))
            consider_corner(search, p, i, j, k);
    }
}
#endif

/* How far past the planes the reach box is taken: far beyond the corner
 * tests' epsilon and rounding (a few ulps of the terms of normal . p -
 * dist); the box is then widened by REACH_WIDEN and a millionth of its size
 * against the rounding of the bounds themselves. */
#define REACH_GROW 0.25
#define REACH_WIDEN 1.0
#define REACH_FAR 1.0e7
#define REACH_PICKS 6

/* A bound of sign * p[axis] over the brush with its planes pushed out by
 * grow. Three planes whose normals hold the axis in their cone (axis = sum
 * of w_m n_m with every w_m >= 0) give one: sign * p[axis] <= sum of
 * w_m (dist_m + grow). Tried on the triples of the planes leaning furthest
 * along the axis, whose weights must stay small (see corner_reach). 0 when
 * none holds. */
static int reach_along(const zvk_plane *planes, int32_t count, int axis, double sign, double grow, double *bound)
{
    int32_t pick[REACH_PICKS];
    double pick_lean[REACH_PICKS];
    int32_t picked = 0;
    for (int32_t m = 0; m < count; m++) {
        const double lean = sign * (double)planes[m].normal[axis];
        int32_t at = picked < REACH_PICKS ? picked++ : REACH_PICKS;
        while (at > 0 && pick_lean[at - 1] < lean) {
            if (at < REACH_PICKS) {
                pick[at] = pick[at - 1];
                pick_lean[at] = pick_lean[at - 1];
            }
            at--;
        }
        if (at < REACH_PICKS) {
            pick[at] = m;
            pick_lean[at] = lean;
        }
    }
    /* The picks' normals and every ordered pair's cross product, each
     * taken once: a trio reads three of them. */
    double n[REACH_PICKS][3];
    for (int32_t x = 0; x < picked; x++)
        for (int e = 0; e < 3; e++)
            n[x][e] = planes[pick[x]].normal[e];
    double cross[REACH_PICKS][REACH_PICKS][3];
    for (int32_t x = 0; x < picked; x++)
        for (int32_t y = 0; y < picked; y++) {
            const double *u = n[x], *v = n[y];
            cross[x][y][0] = u[1] * v[2] - u[2] * v[1];
            cross[x][y][1] = u[2] * v[0] - u[0] * v[2];
            cross[x][y][2] = u[0] * v[1] - u[1] * v[0];
        }
    int found = 0;
    for (int32_t x = 0; x < picked; x++)
        for (int32_t y = x + 1; y < picked; y++)
            for (int32_t z = y + 1; z < picked; z++) {
                const int32_t at[3] = {x, y, z};
                /* Row t: the cross product of the other two, in turn. */
                const double *c[3] = {cross[y][z], cross[z][x], cross[x][y]};
                const double det = n[x][0] * c[0][0] + n[x][1] * c[0][1] + n[x][2] * c[0][2];
                if (!(fabs(det) > 1e-6))
                    continue;
                /* A weight's sign is its numerator's times the
                 * determinant's (finite planes: no NaN, and no quotient
                 * of these sizes rounds to zero), so most trios fail
                 * before any division. */
                int leans_in = 1;
                for (int t = 0; t < 3; t++) {
                    const double lean = sign * c[t][axis];
                    leans_in &= lean == 0.0 || (lean > 0.0) == (det > 0.0);
                }
                if (!leans_in)
                    continue;
                double w[3], sum = 0.0, value = 0.0, residual = 0.0;
                int usable = 1;
                for (int t = 0; t < 3; t++) {
                    w[t] = sign * c[t][axis] / det;
                    usable &= w[t] >= 0.0;
                    sum += w[t];
                    value += w[t] * ((double)planes[pick[at[t]]].dist + grow);
                }
                for (int e = 0; e < 3; e++) {
                    double left = e == axis ? sign : 0.0;
                    for (int t = 0; t < 3; t++)
                        left -= w[t] * n[at[t]][e];
                    residual += fabs(left);
                }
                if (!usable || residual > 1e-9 || !(sum < 1e5))
                    continue;
                if (!found || value < *bound)
                    *bound = value;
                found = 1;
            }
    return found;
}

/* Finds the box no point kept by the triples can leave. Left unknown for
 * planes that are not finite or lie very far away, and where no bound
 * holds on some side. */
static void corner_reach(const zvk_plane *planes, int32_t count, corner_search *search)
{
    double far = 0.0;
    search->has_reach = 0;
    for (int32_t m = 0; m < count; m++) {
        const zvk_plane *p = &planes[m];
        if (!isfinite(p->normal[0]) || !isfinite(p->normal[1]) || !isfinite(p->normal[2]) || !isfinite(p->dist))
            return;
        if (fabs((double)p->dist) > far)
            far = fabs((double)p->dist);
    }
    if (far > REACH_FAR)
        return;
    /* A test's rounding grows with the point's size: the box holds once it
     * lies within the size its growth assumed (and the weights are small
     * enough that a larger point would be bounded tighter still). */
    double assumed = far + 1.0;
    for (int round = 0; round < 2; round++) {
        const double grow = CORNER_EPSILON + REACH_GROW + 8.0 * FLOAT_UNIT * (3.0 * assumed + far);
        double lo[3], hi[3], widest = 0.0;
        for (int a = 0; a < 3; a++) {
            double upper, lower;
            if (!reach_along(planes, count, a, 1.0, grow, &upper) || !reach_along(planes, count, a, -1.0, grow, &lower))
                return;
            hi[a] = upper;
            lo[a] = -lower;
            widest = fmax(widest, fmax(fabs(lo[a]), fabs(hi[a])));
        }
        if (!(widest <= REACH_FAR))
            return;
        if (widest <= assumed) {
            const double widen = REACH_WIDEN + 1e-6 * widest;
            for (int a = 0; a < 3; a++) {
                if (lo[a] > hi[a])
                    return;
                search->reach_lo[a] = (float)(lo[a] - widen);
                search->reach_hi[a] = (float)(hi[a] + widen);
            }
            search->has_reach = 1;
            return;
        }
        assumed = widest + 1.0;
    }
}

/* The triples of a brush whose planes are all exact axes (see
 * exact_axis). A triple on fewer than three axes has a zero determinant;
 * the others' corners take each coordinate from their plane on that axis,
 * and a plane's test of a corner reads only the coordinate on its own axis
 * (the other products are zeros, which leave a sum as it is). So each
 * plane's coordinate is cut off, or not, by the planes of its axis alone,
 * and a corner's first cutting plane is the first of its three
 * coordinates' cutters: the corners and the work the plane tests find,
 * without testing every corner against every plane. */
static void axial_corners(const zvk_plane *planes, int32_t count, const int32_t *axes, corner_search *search)
{
    int32_t on_axis[3][CORNER_STACK_PLANES], per_axis[3] = {0, 0, 0}, cutter[CORNER_STACK_PLANES];
    float at[CORNER_STACK_PLANES];
    for (int32_t m = 0; m < count; m++) {
        on_axis[axes[m]][per_axis[axes[m]]++] = m;
        at[m] = planes[m].dist * planes[m].normal[axes[m]];
    }
    for (int a = 0; a < 3; a++)
        for (int32_t u = 0; u < per_axis[a]; u++) {
            const int32_t m = on_axis[a][u];
            cutter[m] = count;
            for (int32_t w = 0; w < per_axis[a] && cutter[m] == count; w++) {
                const zvk_plane *plane = &planes[on_axis[a][w]];
                if (plane->normal[a] * at[m] - plane->dist > CORNER_EPSILON)
                    cutter[m] = on_axis[a][w];
            }
        }
    /* One check a triple, on three axes or not. */
    search->work += (uint64_t)((int64_t)count * (count - 1) * (count - 2) / 6);
    for (int32_t u = 0; u < per_axis[0]; u++)
        for (int32_t v = 0; v < per_axis[1]; v++)
            for (int32_t w = 0; w < per_axis[2]; w++) {
                const int32_t i = on_axis[0][u], j = on_axis[1][v], k = on_axis[2][w];
                const int32_t first = cutter[i] < cutter[j] ? cutter[i] : cutter[j];
                const int32_t cut = first < cutter[k] ? first : cutter[k];
#if defined(__SSE2__)
                /* Put together in lanes: a point stored by parts and read
                 * whole would wait for its parts to reach the cache. */
                if (corner_kept(search, cut))
                    extend_box(search, _mm_setr_ps(at[i], at[j], at[k], 0.0f));
#else
                const float p[4] = {at[i], at[j], at[k], 0.0f};
                settle_corner(search, cut, p);
#endif
            }
}

int zvk_brush_corners_have_wide_lanes(void)
{
#if defined(CORNERS_WIDE)
    return __builtin_cpu_supports("avx") && __builtin_cpu_supports("popcnt");
#else
    return 0;
#endif
}

int zvk_brush_bounds_by_corners(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                double *checks)
{
    /* Only brushes too large for the stack take the wide forms: the
     * smaller ones are spared asking the processor. */
    return zvk_brush_bounds_by_corners_in(planes, count, mins_out, maxs_out, checks,
                                          count > CORNER_STACK_PLANES && zvk_brush_corners_have_wide_lanes());
}

int zvk_brush_bounds_by_corners_in(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                   double *checks, int wide_lanes)
{
    if (count < 1)
        count = 0;
    /* The planes in lanes; a large brush's are padded to a multiple of
     * eight, with room for an eight-wide read past the last. */
    float stack_lanes[4 * (CORNER_STACK_PLANES + 3)];
    const int on_stack = count <= CORNER_STACK_PLANES;
    const int32_t padded = on_stack ? (count + 3) / 4 * 4 : (count + 7) / 8 * 8;
    float *lane_floats = on_stack ? stack_lanes : clip_buffer((4 * (size_t)padded + 8) * sizeof *lane_floats);
    const int wide = !on_stack && wide_lanes && zvk_brush_corners_have_wide_lanes();
    plane_lanes lanes = {lane_floats, lane_floats + padded, lane_floats + 2 * padded, lane_floats + 3 * padded,
                         padded, wide, NULL, NULL, NULL, NULL};
    corner_search search = {&lanes, count, !on_stack, -1, 0, {INFINITY, INFINITY, INFINITY, INFINITY},
                            {-INFINITY, -INFINITY, -INFINITY, -INFINITY}, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                            0};
    int32_t axes[CORNER_STACK_PLANES];
    int axial = on_stack;
    for (int32_t m = 0; m < count && axial; m++) {
        axes[m] = exact_axis(&planes[m]);
        axial = axes[m] >= 0;
    }
    /* An axial brush reads no lanes. */
    for (int32_t m = 0; m < padded && !axial; m++) {
        const int real = m < count;
        lanes.x[m] = real ? planes[m].normal[0] : 0.0f;
        lanes.y[m] = real ? planes[m].normal[1] : 0.0f;
        lanes.z[m] = real ? planes[m].normal[2] : 0.0f;
        lanes.dist[m] = real ? planes[m].dist : INFINITY;
    }
    if (!on_stack)
        for (int32_t m = 0; m < 8; m++)
            lanes.dist[padded + m] = INFINITY;

    if (axial) {
        axial_corners(planes, count, axes, &search);
    } else if (on_stack) {
        /* Every cross product of two planes' normals, taken once (the
         * fourth lane 0): a triple's corner reads three of them, each
         * computed as zvk_planes_intersect computes it. */
        float cross[CORNER_STACK_PLANES * CORNER_STACK_PLANES][4];
        for (int32_t u = 0; u < count; u++)
            for (int32_t v = 0; v < count; v++) {
                zvk_cross3(planes[u].normal, planes[v].normal, cross[u * count + v]);
                cross[u * count + v][3] = 0.0f;
            }
        for (int32_t i = 0; i < count; i++)
            for (int32_t j = i + 1; j < count; j++) {
                const float *ab = cross[i * count + j];
                for (int32_t k = j + 1; k < count; k++) {
                    search.work++;
                    const float *bc = cross[j * count + k], *ca = cross[k * count + i];
                    float det = zvk_dot3(planes[i].normal, bc);
                    if (det_too_small(det))
                        continue;
                    float p[4];
                    corner_of(planes[i].dist, planes[j].dist, planes[k].dist, bc, ca, ab, det, p);
                    /* No last cutter here: the plane test and the
                     * outcome are taken in the loop, without a call. */
                    settle_corner(&search, first_plane_outside(&lanes, count, p), p);
                }
            }
    } else {
        corner_reach(planes, count, &search);
#if defined(__SSE2__)
        /* Rows from the block of u + 1 to eight columns past the padded
         * end, those left zero: an eight-wide read from any plane on stays
         * in the row. */
        const int32_t row_end = padded + 8;
        ptrdiff_t row_at[ZVK_BRUSH_MAX_TRIPLE_PLANES], at = 0;
        for (int32_t u = 0; u < count; u++) {
            const int32_t first = (u + 1) / 8 * 8;
            row_at[u] = at - first;
            at += row_end - first;
        }
        const size_t table = (size_t)at;
        float *cross = clip_buffer(3 * table * sizeof *cross);
        lanes.cross_x = cross;
        lanes.cross_y = cross + table;
        lanes.cross_z = cross + 2 * table;
        lanes.row_at = row_at;
        /* A triple i < j < k reads only entries past the diagonal: taken
         * four at a time from the lanes (the padding's normals are zero),
         * each as zvk_cross3 takes it, the others left zero. */
        for (int32_t u = 0; u < count; u++) {
            const ptrdiff_t row = row_at[u];
            const __m128 ux = _mm_set1_ps(lanes.x[u]), uy = _mm_set1_ps(lanes.y[u]), uz = _mm_set1_ps(lanes.z[u]);
            for (int32_t v = (u + 1) / 8 * 8; v < row_end; v += 4) {
                const __m128 vx = _mm_loadu_ps(lanes.x + v), vy = _mm_loadu_ps(lanes.y + v);
                const __m128 vz = _mm_loadu_ps(lanes.z + v);
                const __m128i at_v = _mm_add_epi32(_mm_set1_epi32(v), _mm_set_epi32(3, 2, 1, 0));
                const __m128 past = _mm_castsi128_ps(_mm_and_si128(_mm_cmpgt_epi32(at_v, _mm_set1_epi32(u)),
                                                                   _mm_cmplt_epi32(at_v, _mm_set1_epi32(count))));
                const __m128 cx = _mm_sub_ps(_mm_mul_ps(uy, vz), _mm_mul_ps(uz, vy));
                const __m128 cy = _mm_sub_ps(_mm_mul_ps(uz, vx), _mm_mul_ps(ux, vz));
                const __m128 cz = _mm_sub_ps(_mm_mul_ps(ux, vy), _mm_mul_ps(uy, vx));
                _mm_storeu_ps(lanes.cross_x + row + v, _mm_and_ps(cx, past));
                _mm_storeu_ps(lanes.cross_y + row + v, _mm_and_ps(cy, past));
                _mm_storeu_ps(lanes.cross_z + row + v, _mm_and_ps(cz, past));
            }
        }
#endif
        for (int pass = 0; pass < 2; pass++) {
            for (int32_t i = 0; i < count; i++) {
#if defined(CORNERS_WIDE)
                if (wide) {
                    corners_along_row_wide(&search, i);
                    continue;
                }
#endif
                for (int32_t j = i + 1; j < count; j++)
                    corners_along_pair(&search, i, j);
            }
#if defined(__SSE2__)
            if (search.remake_zeros || !search.found || !box_has_zero(&search))
                break;
            /* Again from the start, the work included. */
            search.remake_zeros = 1;
            search.work = 0;
            search.last_cutter = -1;
            search.found = 0;
            for (int e = 0; e < 4; e++) {
                search.lo[e] = INFINITY;
                search.hi[e] = -INFINITY;
            }
#else
            break;
#endif
        }
#if defined(__SSE2__)
        free(cross);
#endif
        free(lane_floats);
    }
    /* Counted in integers, far below 2^53: the same sum in a double. */
    if (checks)
        *checks += (double)search.work;
    if (!search.found)
        return 0;
    for (int e = 0; e < 3; e++) {
        mins_out[e] = search.lo[e];
        maxs_out[e] = search.hi[e];
    }
    return 1;
}

/* A polygon's points, one array per axis: a plane's values are taken two
 * points at a time. */
typedef struct clip_points {
    double *x, *y, *z;
} clip_points;

/* Polygons of up to this many points mark their points in front of a
 * plane in a bit mask, one bit a point. */
#define CLIP_MASK_POINTS 64

/* The point where the edge from point i to point j crosses the plane, from
 * their values vi and vj. */
static inline __attribute__((always_inline)) void crossing_point(const clip_points *poly, int32_t i, int32_t j,
                                                                 double vi, double vj, double at[3])
{
    double t = vi / (vi - vj);
    at[0] = poly->x[i] + (poly->x[j] - poly->x[i]) * t;
    at[1] = poly->y[i] + (poly->y[j] - poly->y[i]) * t;
    at[2] = poly->z[i] + (poly->z[j] - poly->z[i]) * t;
}

/* Moves points first..count - 1 of poly to start at to, whichever way
 * they go. */
static void move_points(const clip_points *poly, int32_t first, int32_t count, int32_t to)
{
    double *axes[3] = {poly->x, poly->y, poly->z};
    for (int a = 0; a < 3; a++) {
        double *v = axes[a];
        if (to < first)
            for (int32_t i = first; i < count; i++)
                v[i - first + to] = v[i];
        else
            for (int32_t i = count - 1; i >= first; i--)
                v[i - first + to] = v[i];
    }
}

/* A plane mostly cuts off a run of a point or two, which the points where
 * the edges into and out of the run cross it replace; the points around
 * are moved up or down only when the run's length and the crossings'
 * differ. Done in place for a run that neither starts the polygon nor
 * wraps past its end (the points then come out in another order), when
 * no more than cap points come out; otherwise -1, with poly untouched. */
static int32_t clip_run_in_place(const clip_points *poly, int32_t count, const double *values, int32_t cap,
                                 uint64_t front)
{
    const int32_t first = __builtin_ctzll(front);
    const uint64_t run = front >> first;
    if (first == 0 || (run & (run + 1)) != 0)
        return -1;
    /* The run is below bit 63, so some bit above it is clear. */
    const int32_t end = first + __builtin_ctzll(~run);
    const int32_t after = end == count ? 0 : end;
    const int cross_in = values[first - 1] < -CLIP_EPSILON, cross_out = values[after] < -CLIP_EPSILON;
    const int32_t crossings = cross_in + cross_out;
    const int32_t kept = count - (end - first) + crossings;
    if (kept > cap)
        return -1;
    double in[3], out[3];
    if (cross_in)
        crossing_point(poly, first - 1, first, values[first - 1], values[first], in);
    if (cross_out)
        crossing_point(poly, end - 1, after, values[end - 1], values[after], out);
    if (first + crossings != end)
        move_points(poly, end, count, first + crossings);
    int32_t at = first;
    if (cross_in) {
        poly->x[at] = in[0];
        poly->y[at] = in[1];
        poly->z[at] = in[2];
        at++;
    }
    if (cross_out) {
        poly->x[at] = out[0];
        poly->y[at] = out[1];
        poly->z[at] = out[2];
    }
    return kept;
}

/* Keeps the part of poly with normal.p - dist <= epsilon; returns the new
 * point count (at most cap), or -1 when no point lies in front and poly
 * stands as it is. The kept part is written to out, or left in poly where
 * *in_place says so. */
static int32_t clip_polygon(const clip_points *poly, int32_t count, const clip_points *out, double *values, int32_t cap,
                            const zvk_plane *plane, int *in_place)
{
    const double n[3] = {plane->normal[0], plane->normal[1], plane->normal[2]};
    const double d = plane->dist;
    const double *px = poly->x, *py = poly->y, *pz = poly->z;
    /* Counted and copied without a branch a point: which side a point
     * lies on follows no pattern a predictor learns. */
    int32_t in_front = 0, i = 0;
    uint64_t front = 0;
    const int masked = count <= CLIP_MASK_POINTS;
    *in_place = 0;
#if defined(__SSE2__)
    /* Each lane takes n.p - dist in the scalar order. */
    const __m128d n0 = _mm_set1_pd(n[0]), n1 = _mm_set1_pd(n[1]), n2 = _mm_set1_pd(n[2]), vd = _mm_set1_pd(d);
    const __m128d epsilon = _mm_set1_pd(CLIP_EPSILON);
    for (; i + 2 <= count; i += 2) {
        const __m128d along = _mm_add_pd(_mm_mul_pd(n0, _mm_loadu_pd(px + i)), _mm_mul_pd(n1, _mm_loadu_pd(py + i)));
        const __m128d v = _mm_sub_pd(_mm_add_pd(along, _mm_mul_pd(n2, _mm_loadu_pd(pz + i))), vd);
        _mm_storeu_pd(values + i, v);
        const int ahead = _mm_movemask_pd(_mm_cmpgt_pd(v, epsilon));
        in_front += (ahead & 1) + (ahead >> 1);
        front |= masked ? (uint64_t)ahead << i : 0;
    }
#endif
    for (; i < count; i++) {
        values[i] = n[0] * px[i] + n[1] * py[i] + n[2] * pz[i] - d;
        in_front += values[i] > CLIP_EPSILON;
        front |= masked ? (uint64_t)(values[i] > CLIP_EPSILON) << i : 0;
    }
    if (!in_front)
        return -1;
    if (in_front == count)
        return 0;
    if (masked) {
        const int32_t kept = clip_run_in_place(poly, count, values, cap, front);
        if (kept >= 0) {
            *in_place = 1;
            return kept;
        }
    }

    double *ox = out->x, *oy = out->y, *oz = out->z;
    int32_t kept = 0;
    for (i = 0; i < count; i++) {
        int32_t j = i + 1 == count ? 0 : i + 1;
        double vi = values[i], vj = values[j];
        /* Written in any case; kept only behind or on the plane. */
        if (kept < cap) {
            ox[kept] = px[i];
            oy[kept] = py[i];
            oz[kept] = pz[i];
            kept += vi <= CLIP_EPSILON;
        }
        int crosses = (vi > CLIP_EPSILON && vj < -CLIP_EPSILON) || (vi < -CLIP_EPSILON && vj > CLIP_EPSILON);
        if (crosses && kept < cap) {
            double at[3];
            crossing_point(poly, i, j, vi, vj, at);
            ox[kept] = at[0];
            oy[kept] = at[1];
            oz[kept] = at[2];
            kept++;
        }
    }
    return kept;
}

int zvk_brush_bounds_by_clipping(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                 double *checks)
{
    if (count < 2)
        return 0;
    const int32_t cap = count + 2;
    /* Two polygons and the values, in one block. */
    double *block = clip_buffer(7 * (size_t)cap * sizeof *block);
    clip_points poly = {block, block + cap, block + 2 * (size_t)cap};
    clip_points next = {block + 3 * (size_t)cap, block + 4 * (size_t)cap, block + 5 * (size_t)cap};
    double *values = block + 6 * (size_t)cap;

    double work = 0.0;
    double lo[3] = {INFINITY, INFINITY, INFINITY};
    double hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    int found = 0;

    for (int32_t p = 0; p < count; p++) {
        const double n[3] = {planes[p].normal[0], planes[p].normal[1], planes[p].normal[2]};
        const double ax = fabs(n[0]), ay = fabs(n[1]), az = fabs(n[2]);
        double up[3] = {0.0, 0.0, 0.0};
        if (az >= ax && az >= ay)
            up[0] = 1.0;
        else
            up[2] = 1.0;
        double along = up[0] * n[0] + up[1] * n[1] + up[2] * n[2];
        for (int a = 0; a < 3; a++)
            up[a] -= n[a] * along;
        double len = sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
        if (len > 0.0)
            for (int a = 0; a < 3; a++)
                up[a] /= len;
        double right[3] = {up[1] * n[2] - up[2] * n[1], up[2] * n[0] - up[0] * n[2], up[0] * n[1] - up[1] * n[0]};
        double centre[3];
        for (int a = 0; a < 3; a++) {
            centre[a] = n[a] * (double)planes[p].dist;
            up[a] *= CLIP_HALF_SIZE;
            right[a] *= CLIP_HALF_SIZE;
        }
        double *axes[3] = {poly.x, poly.y, poly.z};
        for (int a = 0; a < 3; a++) {
            axes[a][0] = centre[a] - right[a] + up[a];
            axes[a][1] = centre[a] + right[a] + up[a];
            axes[a][2] = centre[a] + right[a] - up[a];
            axes[a][3] = centre[a] - right[a] - up[a];
        }
        int32_t points = 4;

        for (int32_t q = 0; q < count && points > 0; q++) {
            if (q == p)
                continue;
            work += (double)points;
            int in_place;
            int32_t kept = clip_polygon(&poly, points, &next, values, cap, &planes[q], &in_place);
            /* A plane in front of no point leaves the polygon as it is. */
            if (kept < 0)
                continue;
            points = kept;
            if (in_place)
                continue;
            const clip_points swap = poly;
            poly = next;
            next = swap;
        }
        for (int32_t i = 0; i < points; i++) {
            found = 1;
            const double point[3] = {poly.x[i], poly.y[i], poly.z[i]};
            for (int a = 0; a < 3; a++) {
                if (point[a] < lo[a])
                    lo[a] = point[a];
                if (point[a] > hi[a])
                    hi[a] = point[a];
            }
        }
    }
    free(block);

    if (checks)
        *checks += work;
    if (!found)
        return 0;
    for (int a = 0; a < 3; a++) {
        mins_out[a] = (float)lo[a];
        maxs_out[a] = (float)hi[a];
    }
    return 1;
}
