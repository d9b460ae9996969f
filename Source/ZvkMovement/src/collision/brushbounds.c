/* Bounds of a convex brush given only by its planes. Few planes: intersect
 * every triple and keep the points inside. Many planes: the triples cost n^4,
 * so each plane's face is cut out of a huge square instead. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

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

int zvk_brush_bounds_by_corners(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                double *checks)
{
    /* Counts stay far below 2^53, so summing locally is exact. */
    double work = 0.0;
    float lo[3] = {INFINITY, INFINITY, INFINITY};
    float hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    int found = 0;

    for (int32_t i = 0; i < count; i++) {
        for (int32_t j = i + 1; j < count; j++) {
            for (int32_t k = j + 1; k < count; k++) {
                work += 1.0;
                float p[3];
                if (!zvk_planes_intersect(&planes[i], &planes[j], &planes[k], p))
                    continue;
                int32_t m = 0;
                while (m < count && !(zvk_dot3(planes[m].normal, p) - planes[m].dist > CORNER_EPSILON))
                    m++;
                if (m < count) {
                    work += (double)(m + 1);
                    continue;
                }
                work += (double)count;
                found = 1;
                for (int a = 0; a < 3; a++) {
                    if (p[a] < lo[a])
                        lo[a] = p[a];
                    if (p[a] > hi[a])
                        hi[a] = p[a];
                }
            }
        }
    }
    if (checks)
        *checks += work;
    if (!found)
        return 0;
    for (int a = 0; a < 3; a++) {
        mins_out[a] = lo[a];
        maxs_out[a] = hi[a];
    }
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
