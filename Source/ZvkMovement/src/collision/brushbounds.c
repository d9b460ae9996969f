/* Bounds of a convex brush given only by its planes. Up to 64 planes:
 * intersect every triple and keep the points inside. A triple's point is
 * almost always cut off, and mostly by the plane that cut off the point
 * just before it: testing that one first makes the triples cost about n^3
 * rather than n^4. More planes: each plane's face is cut out of a huge square. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "collision/brush_internal.h"
#include "vec3.h"

#define CORNER_EPSILON 0.01f
#define CLIP_EPSILON 0.01
#define CLIP_HALF_SIZE 4000000.0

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
} plane_lanes;

/* The first plane (in index order) that p lies more than the epsilon
 * outside of, or count. Each plane is tested as normal . p - dist, in the
 * order zvk_dot3 takes, four planes at a time. */
static int32_t first_plane_outside(const plane_lanes *lanes, int32_t count, const float p[4])
{
#if defined(__SSE2__)
    const __m128 px = _mm_set1_ps(p[0]), py = _mm_set1_ps(p[1]), pz = _mm_set1_ps(p[2]);
    const __m128 epsilon = _mm_set1_ps(CORNER_EPSILON);
    for (int32_t m = 0; m < lanes->padded; m += 4) {
        __m128 dot = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(lanes->x + m), px), _mm_mul_ps(_mm_loadu_ps(lanes->y + m), py));
        dot = _mm_add_ps(dot, _mm_mul_ps(_mm_loadu_ps(lanes->z + m), pz));
        int outside = _mm_movemask_ps(_mm_cmpgt_ps(_mm_sub_ps(dot, _mm_loadu_ps(lanes->dist + m)), epsilon));
        if (outside) {
            int32_t first = m;
            while (!(outside & 1)) {
                outside >>= 1;
                first++;
            }
            return first;
        }
    }
    return count;
#else
    for (int32_t m = 0; m < count; m++)
        if (lanes->x[m] * p[0] + lanes->y[m] * p[1] + lanes->z[m] * p[2] - lanes->dist[m] > CORNER_EPSILON)
            return m;
    return count;
#endif
}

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
    float lo[3], hi[3];
    int found;
} corner_search;

/* One triple's point: kept when no plane cuts it off. */
static void consider_corner(corner_search *search, const float p[4])
{
    const int32_t count = search->count;
    if (search->last_cutter >= 0) {
        search->work++;
        if (outside_plane(search->lanes, search->last_cutter, p))
            return;
    }
    int32_t m = first_plane_outside(search->lanes, count, p);
    if (m < count) {
        search->work += (uint64_t)m + 1;
        if (search->keeps_cutter)
            search->last_cutter = m;
        return;
    }
    search->work += (uint64_t)count;
    search->found = 1;
    for (int e = 0; e < 3; e++) {
        if (p[e] < search->lo[e])
            search->lo[e] = p[e];
        if (p[e] > search->hi[e])
            search->hi[e] = p[e];
    }
}

static int det_too_small(float det)
{
    return det > -1e-6f && det < 1e-6f;
}

#if defined(__SSE2__)
/* The triples (i, j, k..k+3) of a brush too large for the pair table, four
 * at once: each lane takes the cross products, the determinant and the
 * corner in the order zvk_planes_intersect does, so every bit is the same;
 * the points are then considered one by one in k order. */
static void corners_along_pair(corner_search *search, int32_t i, int32_t j)
{
    const plane_lanes *l = search->lanes;
    const __m128 ix = _mm_set1_ps(l->x[i]), iy = _mm_set1_ps(l->y[i]), iz = _mm_set1_ps(l->z[i]);
    const __m128 jx = _mm_set1_ps(l->x[j]), jy = _mm_set1_ps(l->y[j]), jz = _mm_set1_ps(l->z[j]);
    const float ni[3] = {l->x[i], l->y[i], l->z[i]}, nj[3] = {l->x[j], l->y[j], l->z[j]};
    float ab_s[3];
    zvk_cross3(ni, nj, ab_s);
    const __m128 abx = _mm_set1_ps(ab_s[0]), aby = _mm_set1_ps(ab_s[1]), abz = _mm_set1_ps(ab_s[2]);
    const __m128 da = _mm_set1_ps(l->dist[i]), db = _mm_set1_ps(l->dist[j]);
    for (int32_t k = j + 1; k < search->count; k += 4) {
        const __m128 kx = _mm_loadu_ps(l->x + k), ky = _mm_loadu_ps(l->y + k), kz = _mm_loadu_ps(l->z + k);
        const __m128 dc = _mm_loadu_ps(l->dist + k);
        const __m128 bcx = _mm_sub_ps(_mm_mul_ps(jy, kz), _mm_mul_ps(jz, ky));
        const __m128 bcy = _mm_sub_ps(_mm_mul_ps(jz, kx), _mm_mul_ps(jx, kz));
        const __m128 bcz = _mm_sub_ps(_mm_mul_ps(jx, ky), _mm_mul_ps(jy, kx));
        const __m128 cax = _mm_sub_ps(_mm_mul_ps(ky, iz), _mm_mul_ps(kz, iy));
        const __m128 cay = _mm_sub_ps(_mm_mul_ps(kz, ix), _mm_mul_ps(kx, iz));
        const __m128 caz = _mm_sub_ps(_mm_mul_ps(kx, iy), _mm_mul_ps(ky, ix));
        const __m128 det = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ix, bcx), _mm_mul_ps(iy, bcy)), _mm_mul_ps(iz, bcz));
        __m128 p[3];
        p[0] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(da, bcx), _mm_mul_ps(db, cax)), _mm_mul_ps(dc, abx));
        p[1] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(da, bcy), _mm_mul_ps(db, cay)), _mm_mul_ps(dc, aby));
        p[2] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(da, bcz), _mm_mul_ps(db, caz)), _mm_mul_ps(dc, abz));
        float dets[4], px[4], py[4], pz[4];
        _mm_storeu_ps(dets, det);
        _mm_storeu_ps(px, _mm_div_ps(p[0], det));
        _mm_storeu_ps(py, _mm_div_ps(p[1], det));
        _mm_storeu_ps(pz, _mm_div_ps(p[2], det));
        const int32_t lanes = search->count - k < 4 ? search->count - k : 4;
        for (int32_t lane = 0; lane < lanes; lane++) {
            search->work++;
            if (det_too_small(dets[lane]))
                continue;
            const float point[4] = {px[lane], py[lane], pz[lane], 0.0f};
            consider_corner(search, point);
        }
    }
}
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
        consider_corner(search, p);
    }
}
#endif

int zvk_brush_bounds_by_corners(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                double *checks)
{
    if (count < 1)
        count = 0;
    /* The planes in lanes, with room for a four-wide read past the last. */
    float stack_lanes[4 * (CORNER_STACK_PLANES + 3)];
    const int32_t padded = (count + 3) / 4 * 4;
    const int on_stack = count <= CORNER_STACK_PLANES;
    float *lane_floats = on_stack ? stack_lanes : clip_buffer((4 * (size_t)padded + 4) * sizeof *lane_floats);
    plane_lanes lanes = {lane_floats, lane_floats + padded, lane_floats + 2 * padded, lane_floats + 3 * padded,
                         padded};
    for (int32_t m = 0; m < padded; m++) {
        const int real = m < count;
        lanes.x[m] = real ? planes[m].normal[0] : 0.0f;
        lanes.y[m] = real ? planes[m].normal[1] : 0.0f;
        lanes.z[m] = real ? planes[m].normal[2] : 0.0f;
        lanes.dist[m] = real ? planes[m].dist : INFINITY;
    }
    if (!on_stack)
        for (int32_t m = 0; m < 4; m++)
            lanes.dist[padded + m] = INFINITY;

    corner_search search = {&lanes, count, !on_stack, -1, 0, {INFINITY, INFINITY, INFINITY},
                            {-INFINITY, -INFINITY, -INFINITY}, 0};
    if (on_stack) {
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
                    consider_corner(&search, p);
                }
            }
    } else {
        for (int32_t i = 0; i < count; i++)
            for (int32_t j = i + 1; j < count; j++)
                corners_along_pair(&search, i, j);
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

/* Keeps the part of poly with normal.p - dist <= epsilon; returns the new
 * point count (at most cap). */
static int32_t clip_polygon(const double (*poly)[3], int32_t count, double (*out)[3], double *values,
                            int32_t cap, const zvk_plane *plane)
{
    const double n[3] = {plane->normal[0], plane->normal[1], plane->normal[2]};
    const double d = plane->dist;
    int front = 0, back_or_on = 0;
    for (int32_t i = 0; i < count; i++) {
        values[i] = n[0] * poly[i][0] + n[1] * poly[i][1] + n[2] * poly[i][2] - d;
        if (values[i] > CLIP_EPSILON)
            front = 1;
        else
            back_or_on = 1;
    }
    if (!front) {
        for (int32_t i = 0; i < count; i++)
            for (int a = 0; a < 3; a++)
                out[i][a] = poly[i][a];
        return count;
    }
    if (!back_or_on)
        return 0;

    int32_t kept = 0;
    for (int32_t i = 0; i < count; i++) {
        int32_t j = i + 1 == count ? 0 : i + 1;
        double vi = values[i], vj = values[j];
        if (vi <= CLIP_EPSILON && kept < cap) {
            for (int a = 0; a < 3; a++)
                out[kept][a] = poly[i][a];
            kept++;
        }
        int crosses = (vi > CLIP_EPSILON && vj < -CLIP_EPSILON) || (vi < -CLIP_EPSILON && vj > CLIP_EPSILON);
        if (crosses && kept < cap) {
            double t = vi / (vi - vj);
            for (int a = 0; a < 3; a++)
                out[kept][a] = poly[i][a] + (poly[j][a] - poly[i][a]) * t;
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
    double(*poly)[3] = clip_buffer((size_t)cap * sizeof *poly);
    double(*next)[3] = clip_buffer((size_t)cap * sizeof *next);
    double *values = clip_buffer((size_t)cap * sizeof *values);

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
        for (int a = 0; a < 3; a++) {
            poly[0][a] = centre[a] - right[a] + up[a];
            poly[1][a] = centre[a] + right[a] + up[a];
            poly[2][a] = centre[a] + right[a] - up[a];
            poly[3][a] = centre[a] - right[a] - up[a];
        }
        int32_t points = 4;

        for (int32_t q = 0; q < count && points > 0; q++) {
            if (q == p)
                continue;
            work += (double)points;
            points = clip_polygon((const double(*)[3])poly, points, next, values, cap, &planes[q]);
            double(*swap)[3] = poly;
            poly = next;
            next = swap;
        }
        for (int32_t i = 0; i < points; i++) {
            found = 1;
            for (int a = 0; a < 3; a++) {
                if (poly[i][a] < lo[a])
                    lo[a] = poly[i][a];
                if (poly[i][a] > hi[a])
                    hi[a] = poly[i][a];
            }
        }
    }
    free(poly);
    free(next);
    free(values);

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
