/* Bounds of a convex brush given only by its planes. Few planes: intersect
 * every triple and keep the points inside. Many planes: the triples cost n^4,
 * so each plane's face is cut out of a huge square instead. */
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

/* Room on the stack for the pair table and lanes of a brush this small. */
#define CORNER_STACK_PLANES 12

int zvk_brush_bounds_by_corners(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                double *checks)
{
    /* Counted in integers, far below 2^53: the same sum in a double. */
    uint64_t work = 0;
    float lo[3] = {INFINITY, INFINITY, INFINITY};
    float hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    int found = 0;
    if (count < 1)
        count = 0;

    /* Every cross product of two planes' normals, taken once (the fourth
     * lane 0): a triple's corner reads three of them, each computed as
     * zvk_planes_intersect computes it, so the corners keep their bits. */
    float stack_cross[CORNER_STACK_PLANES * CORNER_STACK_PLANES][4];
    float stack_lanes[4 * (CORNER_STACK_PLANES + 3)];
    const int32_t padded = (count + 3) / 4 * 4;
    const int on_stack = count <= CORNER_STACK_PLANES;
    float(*cross)[4] = on_stack ? stack_cross : clip_buffer((size_t)count * (size_t)count * sizeof *cross);
    float *lane_floats = on_stack ? stack_lanes : clip_buffer(4 * (size_t)padded * sizeof *lane_floats);
    plane_lanes lanes = {lane_floats, lane_floats + padded, lane_floats + 2 * padded, lane_floats + 3 * padded,
                         padded};
    for (int32_t m = 0; m < padded; m++) {
        const int real = m < count;
        lanes.x[m] = real ? planes[m].normal[0] : 0.0f;
        lanes.y[m] = real ? planes[m].normal[1] : 0.0f;
        lanes.z[m] = real ? planes[m].normal[2] : 0.0f;
        lanes.dist[m] = real ? planes[m].dist : INFINITY;
    }
    for (int32_t u = 0; u < count; u++)
        for (int32_t v = 0; v < count; v++) {
            zvk_cross3(planes[u].normal, planes[v].normal, cross[u * count + v]);
            cross[u * count + v][3] = 0.0f;
        }

    for (int32_t i = 0; i < count; i++) {
        const zvk_plane *a = &planes[i];
        for (int32_t j = i + 1; j < count; j++) {
            const float *ab = cross[i * count + j];
            for (int32_t k = j + 1; k < count; k++) {
                work++;
                const float *bc = cross[j * count + k], *ca = cross[k * count + i];
                float det = zvk_dot3(a->normal, bc);
                if (det > -1e-6f && det < 1e-6f)
                    continue;
                float p[4];
                corner_of(a->dist, planes[j].dist, planes[k].dist, bc, ca, ab, det, p);
                int32_t m = first_plane_outside(&lanes, count, p);
                if (m < count) {
                    work += (uint64_t)m + 1;
                    continue;
                }
                work += (uint64_t)count;
                found = 1;
                for (int e = 0; e < 3; e++) {
                    if (p[e] < lo[e])
                        lo[e] = p[e];
                    if (p[e] > hi[e])
                        hi[e] = p[e];
                }
            }
        }
    }
    if (!on_stack) {
        free(cross);
        free(lane_floats);
    }
    if (checks)
        *checks += (double)work;
    if (!found)
        return 0;
    for (int e = 0; e < 3; e++) {
        mins_out[e] = lo[e];
        maxs_out[e] = hi[e];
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
