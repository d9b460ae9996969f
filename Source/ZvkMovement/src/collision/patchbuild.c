/* Curved-patch collision building: the control grid is refined until every
 * curve stays near its chord, each grid square becomes one or two flat
 * facets, and each facet a thin convex slab of planes (surface, inward
 * borders, axial and edge bevels, back). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "collision/patch_internal.h"
#include "collision/planesquare.h"
#include "vec3.h"

/* Turns a curved patch's control grid into flat facets that traces can test. The grid is refined
   along one direction, transposed and refined along the other; then the planes of all squares are
   found, and only after that are facets made, because each square borrows its neighbours' planes
   as borders. One plane list is shared by the whole build and searched first to last, so the order
   of calls decides which near-equal plane is reused. Facets copy their planes out of it, which
   lets the list be freed at the end. A facet that cannot be closed is skipped, while an exceeded
   limit fails the build and frees everything. */
#define CURVE_FLATNESS 16.0f
#define POINT_EPSILON 0.1f
#define NORMAL_EPSILON 1e-4f
#define DIST_EPSILON 0.02f
#define EDGE_LIFT 4.0f
/* Serves both as the half side of the square each winding is cut from and as the limit on a
   finished facet's extent. */
#define WINDING_HALF 65535.0f
#define WINDING_MAX_POINTS 16
#define RANGE_SQUARED 4294836225.0 /* 65535^2 */
/* Used for two things: the shortest edge that gets bevels, in units, and the smallest usable cross
   product of a unit edge with an axis. */
#define EDGE_MIN_LENGTH 0.5f

/* Placeholder planes stand in for edges of squares without a surface; they
 * count towards the plane limit but never match. */
#define LIST_PLANE 0
#define LIST_PLACEHOLDER 1

static void *patch_alloc(size_t size)
{
    /* A size of zero asks for one byte, so that a null result can only mean that memory ran out. */
    void *p = malloc(size ? size : 1);
    if (!p) {
        fputs("zvk: out of memory\n", stderr);
        abort();
    }
    return p;
}

static float plane_value(const zvk_plane *p, const float point[3])
{
    /* Positive on the side the normal points to, which is outside the facet for its borders and
       bevels. */
    return zvk_dot3(p->normal, point) - p->dist;
}

static zvk_plane plane_negated(const zvk_plane *p)
{
    zvk_plane n = {{-p->normal[0], -p->normal[1], -p->normal[2]}, -p->dist};
    return n;
}

/* ------------------------------------------------------------------ checks */

int zvk_patch_grid_valid(int32_t width, int32_t height, const float *points)
{
    if (!points || width < 3 || height < 3 || width > 129 || height > 129)
        return 0;
    /* Odd sides let the curves share end columns: 5 columns make the triples 0-1-2 and 2-3-4. The
       side limit is tested first, so the product cannot overflow; 129 by 7 gives 903 points and
       passes, 33 by 33 gives 1089 and fails. */
    if (width % 2 == 0 || height % 2 == 0 || width * height > 1024)
        return 0;
    for (int32_t i = 0; i < 3 * width * height; i++)
        if (!isfinite(points[i]))
            return 0;
    return 1;
}

int zvk_patch_grid_in_range(int32_t width, int32_t height, const float *points)
{
    for (int32_t i = 0; i < width * height; i++) {
        const float *p = points + 3 * i;
        /* Squares of floats are exact in double, which a limit this large needs. The negated
           comparison also refuses a point that is not a number. */
        double d = (double)p[0] * p[0] + (double)p[1] * p[1] + (double)p[2] * p[2];
        if (!(d < RANGE_SQUARED))
            return 0;
    }
    return 1;
}

/* -------------------------------------------------------------------- grid */

/* Columns are the first index: column i holds h points, contiguous. */
typedef struct patch_grid {
    float *points;
    int32_t w, h;
    int32_t capacity; /* in columns */
} patch_grid;

static float *grid_at(const patch_grid *g, int32_t i, int32_t j)
{
    /* The pointer goes stale when the grid grows or is transposed, and names another column once
       columns before it are added or removed. */
    return g->points + 3 * ((size_t)i * (size_t)g->h + (size_t)j);
}

static int grid_wraps(const patch_grid *g)
{
    for (int32_t j = 0; j < g->h; j++) {
        const float *a = grid_at(g, 0, j), *b = grid_at(g, g->w - 1, j);
        /* Each coordinate is compared on its own, and the form of the test makes a value that is
           not a number count as different. */
        for (int k = 0; k < 3; k++)
            if (!(fabsf(a[k] - b[k]) <= POINT_EPSILON))
                return 0;
    }
    return 1;
}

static void grid_remove_column(patch_grid *g, int32_t i)
{
    size_t column = 3 * (size_t)g->h;
    /* Removing the last column moves nothing and only lowers the count. */
    memmove(g->points + column * (size_t)i, g->points + column * (size_t)(i + 1),
            column * (size_t)(g->w - i - 1) * sizeof(float));
    g->w--;
}

static int grid_columns_equal(const patch_grid *g, int32_t a, int32_t b)
{
    for (int32_t j = 0; j < g->h; j++) {
        const float *p = grid_at(g, a, j), *q = grid_at(g, b, j);
        for (int k = 0; k < 3; k++)
            if (!(fabsf(p[k] - q[k]) <= POINT_EPSILON))
                return 0;
    }
    return 1;
}

/* The curve through the column triple starting at i stays within the
 * flatness of its chord at every point of the columns. */
static int triple_is_flat(const patch_grid *g, int32_t i)
{
    for (int32_t j = 0; j < g->h; j++) {
        const float *a = grid_at(g, i, j), *b = grid_at(g, i + 1, j), *c = grid_at(g, i + 2, j);
        float sum = 0.0f;
        for (int k = 0; k < 3; k++) {
            /* This is the curve's middle, (a + 2b + c) / 4. With a and c at height 0 and b at 64,
               the curve reaches 32 and the chord 0, so the distance is 32 and the triple must be
               split. */
            float curve = ((a[k] + b[k]) * 0.5f + (b[k] + c[k]) * 0.5f) * 0.5f;
            float chord = (a[k] + c[k]) * 0.5f;
            float d = curve - chord;
            sum += d * d;
        }
        if (!(sqrtf(sum) < CURVE_FLATNESS))
            return 0;
    }
    return 1;
}

/* Refines along the first index; 0 when the grid would grow past its limit. */
static int grid_subdivide_columns(patch_grid *g)
{
    size_t column = 3 * (size_t)g->h;
    int32_t i = 0;
    while (i + 2 < g->w) {
        if (triple_is_flat(g, i)) {
            /* The middle column is a control point that lies off the curve, so it goes once the
               triple is flat; the end columns lie on the curve and stay. After the removal, i + 1
               is the old end column, where the next triple starts. */
            grid_remove_column(g, i + 1);
            i++;
            continue;
        }
        /* A split adds two columns, so the limit is tested before anything is moved. */
        if (g->w + 2 > ZVK_PATCH_MAX_GRID)
            return 0;
        zvk_array_grow((void **)&g->points, &g->capacity, g->w + 2, column * sizeof(float));
        /* Opens a gap of two columns behind the middle one. The count uses the old width, so w is
           raised only afterwards. */
        memmove(g->points + column * (size_t)(i + 4), g->points + column * (size_t)(i + 2),
                column * (size_t)(g->w - i - 2) * sizeof(float));
        g->w += 2;
        for (int32_t j = 0; j < g->h; j++) {
            /* prev stays at i, mid at i + 1, next now lies at i + 4 */
            float *prev = grid_at(g, i, j), *mid = grid_at(g, i + 1, j), *next = grid_at(g, i + 4, j);
            float *left = grid_at(g, i + 1, j), *centre = grid_at(g, i + 2, j), *right = grid_at(g, i + 3, j);
            for (int k = 0; k < 3; k++) {
                /* Both halves are computed before anything is stored, because left and mid are the
                   same column and writing left first would spoil r. Heights 0, 64, 0 become 0, 32,
                   32, 32, 0. As i does not advance, the left half is tested next; its distance is
                   now 8, a quarter of what it was, so it is flat. */
                float l = (prev[k] + mid[k]) * 0.5f;
                float r = (mid[k] + next[k]) * 0.5f;
                right[k] = r;
                left[k] = l;
                centre[k] = (l + r) * 0.5f;
            }
        }
    }
    /* Columns that fall together would make squares without area, so the later of two equal
       neighbours is dropped. A fully collapsed grid may end with a single column. */
    for (int32_t j = 1; j < g->w;) {
        if (grid_columns_equal(g, j, j - 1))
            grid_remove_column(g, j);
        else
            j++;
    }
    return 1;
}

static void grid_transpose(patch_grid *g)
{
    int32_t w = g->h, h = g->w;
    /* Capacity counts columns and the column length changes here, so the points go to a new block
       of exact size instead of being turned in place. */
    float *points = patch_alloc(3 * sizeof(float) * (size_t)w * (size_t)h);
    for (int32_t i = 0; i < g->w; i++)
        for (int32_t j = 0; j < g->h; j++)
            memcpy(points + 3 * ((size_t)j * (size_t)h + (size_t)i), grid_at(g, i, j), 3 * sizeof(float));
    free(g->points);
    g->points = points;
    g->w = w;
    g->h = h;
    g->capacity = w;
}

/* -------------------------------------------------------------- plane list */

typedef struct plane_list {
    zvk_plane planes[ZVK_PATCH_MAX_PLANES];
    uint8_t flags[ZVK_PATCH_MAX_PLANES];
    int32_t count;
} plane_list;

static int list_append(plane_list *list, const zvk_plane *plane, uint8_t flag, int32_t *index_out)
{
    /* The limit covers placeholders too, and reaching it fails the whole patch. */
    if (list->count >= ZVK_PATCH_MAX_PLANES)
        return ZVK_PATCH_ERR_PLANES;
    list->planes[list->count] = *plane;
    list->flags[list->count] = flag;
    *index_out = list->count++;
    return 0;
}

static int plane_from_points(const float a[3], const float b[3], const float c[3], zvk_plane *out)
{
    float ca[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    float ba[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float n[3];
    /* The order of the points decides the facing: swapping b and c turns the plane round. */
    zvk_cross3(ca, ba, n);
    float len = sqrtf(zvk_dot3(n, n));
    /* Points on one line, or falling together, span no plane. */
    if (len == 0.0f)
        return 0;
    for (int k = 0; k < 3; k++)
        out->normal[k] = n[k] / len;
    out->dist = zvk_dot3(out->normal, a);
    return 1;
}

/* A plane through three grid points: the first listed plane facing the same
 * way that holds all three, else a new one. */
static int plane_find(plane_list *list, const zvk_plane *plane, const float a[3], const float b[3],
                      const float c[3], int32_t *index_out)
{
    for (int32_t i = 0; i < list->count; i++) {
        const zvk_plane *p = &list->planes[i];
        /* Any plane less than a right angle away is a candidate; the three distances then decide.
           The plane handed back can thus be slightly tilted against the one asked for. This is
           also how the two triangles of a nearly flat square come to share one index, which
           square_facets relies on. */
        if (list->flags[i] != LIST_PLANE || zvk_dot3(p->normal, plane->normal) < 0.0f)
            continue;
        if (fabsf(plane_value(p, a)) <= POINT_EPSILON && fabsf(plane_value(p, b)) <= POINT_EPSILON &&
            fabsf(plane_value(p, c)) <= POINT_EPSILON) {
            *index_out = i;
            return 0;
        }
    }
    return list_append(list, plane, LIST_PLANE, index_out);
}

static int planes_equal(const zvk_plane *a, const zvk_plane *b)
{
    for (int k = 0; k < 3; k++)
        if (!(fabsf(a->normal[k] - b->normal[k]) <= NORMAL_EPSILON))
            return 0;
    /* Bevels are compared by normal and distance, a closer match than the 0.1 allowed to grid
       points in plane_find. */
    return fabsf(a->dist - b->dist) <= DIST_EPSILON;
}

static int planes_equal_flipped(const zvk_plane *a, const zvk_plane *b)
{
    zvk_plane n = plane_negated(b);
    return planes_equal(a, &n);
}

/* A bevel plane by value, as it is or negated, skipping placeholders. */
static int plane_find_bevel(plane_list *list, const zvk_plane *plane, int32_t *index_out, int *negated_out)
{
    for (int32_t i = 0; i < list->count; i++) {
        if (list->flags[i] != LIST_PLANE)
            continue;
        if (planes_equal(&list->planes[i], plane)) {
            *index_out = i;
            *negated_out = 0;
            return 0;
        }
        /* The listed plane faces the other way, so the caller has to turn it before use;
           facet_record does so when given the flag. */
        if (planes_equal_flipped(&list->planes[i], plane)) {
            *index_out = i;
            *negated_out = 1;
            return 0;
        }
    }
    *negated_out = 0;
    return list_append(list, plane, LIST_PLANE, index_out);
}

/* ------------------------------------------------------------------ facets */

typedef struct facet_work {
    zvk_plane surface;
    zvk_plane borders[ZVK_PATCH_MAX_BORDERS];
    uint8_t kinds[ZVK_PATCH_MAX_BORDERS];
    int32_t count;
} facet_work;

static int facet_record(facet_work *f, const zvk_plane *plane, int kind, int negated)
{
    /* The back plane takes one of these places too, and the surface is kept apart, so a stored
       facet has at most 64 planes. */
    if (f->count >= ZVK_PATCH_MAX_BORDERS)
        return ZVK_PATCH_ERR_BORDERS;
    f->borders[f->count] = negated ? plane_negated(plane) : *plane;
    /* A turned edge bevel is stored as 3 | 16 = 19, so the kind can still be read through the
       mask. */
    f->kinds[f->count] = (uint8_t)(kind | (negated ? ZVK_FACET_NEGATED : 0));
    f->count++;
    return 0;
}

static int facet_has_plane(const facet_work *f, const zvk_plane *plane)
{
    /* A plane already present in either facing counts. A level facet therefore gets no bevels
       along its own normal, as both would repeat the surface or its reverse. */
    if (planes_equal(&f->surface, plane) || planes_equal_flipped(&f->surface, plane))
        return 1;
    for (int32_t i = 0; i < f->count; i++)
        if (planes_equal(&f->borders[i], plane) || planes_equal_flipped(&f->borders[i], plane))
            return 1;
    return 0;
}

typedef struct facet_winding {
    float p[WINDING_MAX_POINTS][3];
    int32_t count;
} facet_winding;

/* Keeps the part of the facet's winding behind the plane, within the
 * patch tolerance; axis-aligned planes put split points exactly on
 * themselves. At most 16 points are kept. 0 when nothing is left. */
static int winding_clip_patch(facet_winding *w, const zvk_plane *plane)
{
    float dists[WINDING_MAX_POINTS];
    int sides[WINDING_MAX_POINTS];
    int front = 0, back = 0;
    for (int32_t i = 0; i < w->count; i++) {
        dists[i] = plane_value(plane, w->p[i]);
        sides[i] = dists[i] > POINT_EPSILON ? 1 : dists[i] < -POINT_EPSILON ? -1 : 0;
        front += sides[i] > 0;
        back += sides[i] < 0;
    }
    /* A winding that only touches the plane, with no point clearly behind it, is treated as cut
       away entirely. */
    if (!back) {
        w->count = 0;
        return 0;
    }
    if (!front)
        return 1;

    facet_winding out;
    out.count = 0;
    for (int32_t i = 0; i < w->count; i++) {
        const float *p = w->p[i];
        if (sides[i] <= 0 && out.count < WINDING_MAX_POINTS) {
            memcpy(out.p[out.count], p, sizeof out.p[0]);
            out.count++;
        }
        int32_t next = (i + 1) % w->count;
        /* A point on the plane is kept as it is and serves as the split, so a new point is made
           only between one clearly in front and one clearly behind. */
        if (sides[i] == 0 || sides[next] == 0 || sides[i] == sides[next])
            continue;
        if (out.count >= WINDING_MAX_POINTS)
            continue;
        const float *q = w->p[next];
        /* With distances 3 and -1 the split lies at t = 3 / 4 of the way to the next point. */
        float t = dists[i] / (dists[i] - dists[next]);
        for (int k = 0; k < 3; k++) {
            if (plane->normal[k] == 1.0f)
                out.p[out.count][k] = plane->dist;
            else if (plane->normal[k] == -1.0f)
                out.p[out.count][k] = -plane->dist;
            else
                out.p[out.count][k] = p[k] + t * (q[k] - p[k]);
        }
        out.count++;
    }
    *w = out;
    return w->count > 0;
}

typedef struct patch_build {
    zvk_patch_collide *collide;
    plane_list *list;
} patch_build;

static int facet_store(patch_build *b, const facet_work *f, const float mins[3], const float maxs[3])
{
    zvk_patch_collide *pc = b->collide;
    /* Tested before the arrays grow, so a refused facet adds nothing to them. */
    if (pc->facet_count >= ZVK_PATCH_MAX_FACETS)
        return ZVK_PATCH_ERR_FACETS;
    int32_t first = pc->plane_count, total = f->count + 1;
    /* Planes and kinds share one capacity. Both growths start from the old value, because after
       the first call an updated capacity would make the kinds look large enough already. */
    int32_t capacity = pc->plane_capacity;
    zvk_array_grow((void **)&pc->planes, &capacity, first + total, sizeof *pc->planes);
    capacity = pc->plane_capacity;
    zvk_array_grow((void **)&pc->plane_kinds, &capacity, first + total, sizeof *pc->plane_kinds);
    pc->plane_capacity = capacity;
    pc->planes[first] = f->surface;
    pc->plane_kinds[first] = ZVK_FACET_SURFACE;
    for (int32_t i = 0; i < f->count; i++) {
        pc->planes[first + 1 + i] = f->borders[i];
        pc->plane_kinds[first + 1 + i] = f->kinds[i];
    }
    pc->plane_count = first + total;

    zvk_array_grow((void **)&pc->facets, &pc->facet_capacity, pc->facet_count + 1, sizeof *pc->facets);
    zvk_facet *facet = &pc->facets[pc->facet_count++];
    facet->first_plane = first;
    facet->plane_count = total;
    /* The facet's box is widened by 1 on every side of its winding. */
    for (int k = 0; k < 3; k++) {
        facet->mins[k] = mins[k] - 1.0f;
        facet->maxs[k] = maxs[k] + 1.0f;
    }
    return 0;
}

static int facet_axial_bevels(patch_build *b, facet_work *f, const float mins[3], const float maxs[3])
{
    for (int axis = 0; axis < 3; axis++) {
        for (int dir = -1; dir <= 1; dir += 2) {
            /* For mins of 32 the lower bevel has normal -1 and distance -32, so a point at 40
               gives -8 and lies inside. */
            zvk_plane bevel = {{0.0f, 0.0f, 0.0f}, dir < 0 ? -mins[axis] : maxs[axis]};
            bevel.normal[axis] = (float)dir;
            if (facet_has_plane(f, &bevel))
                continue;
            int32_t index;
            /* The facet records the listed plane and not the one built here, so bevels that nearly
               agree become the same plane. */
            int negated, err = plane_find_bevel(b->list, &bevel, &index, &negated);
            if (!err)
                err = facet_record(f, &b->list->planes[index], ZVK_FACET_AXIAL, negated);
            if (err)
                return err;
        }
    }
    return 0;
}

static int winding_near_plane(const facet_winding *w, const zvk_plane *plane)
{
    for (int32_t i = 0; i < w->count; i++)
        if (!(fabsf(plane_value(plane, w->p[i])) <= POINT_EPSILON))
            return 0;
    return 1;
}

static int facet_edge_bevels(patch_build *b, facet_work *f, const facet_winding *w)
{
    for (int32_t j = 0; j < w->count; j++) {
        const float *p = w->p[j], *q = w->p[(j + 1) % w->count];
        float dir[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
        float len = sqrtf(zvk_dot3(dir, dir));
        /* The direction of such a short edge is too uncertain to build planes on. */
        if (len < EDGE_MIN_LENGTH)
            continue;
        int axial = 0;
        for (int k = 0; k < 3; k++) {
            dir[k] /= len;
            if (fabsf(dir[k] - 1.0f) <= NORMAL_EPSILON || fabsf(dir[k] + 1.0f) <= NORMAL_EPSILON)
                axial = 1;
        }
        /* An edge along an axis could only give axial planes, and those were added by the axial
           pass before this one. */
        if (axial)
            continue;
        for (int axis = 0; axis < 3; axis++) {
            for (int sign = -1; sign <= 1; sign += 2) {
                float along[3] = {0.0f, 0.0f, 0.0f};
                along[axis] = (float)sign;
                zvk_plane bevel;
                /* The bevel holds the edge and runs parallel to one axis. Both signs are tried,
                   since only the one that leaves the winding behind it is wanted. */
                zvk_cross3(dir, along, bevel.normal);
                float nlen = sqrtf(zvk_dot3(bevel.normal, bevel.normal));
                /* Both vectors have unit length, so this is the sine of the angle between them: an
                   axis within 30 degrees of the edge is passed over. */
                if (nlen < EDGE_MIN_LENGTH)
                    continue;
                for (int k = 0; k < 3; k++)
                    bevel.normal[k] /= nlen;
                bevel.dist = zvk_dot3(bevel.normal, p);
                int outside = 0;
                /* A bevel may not cut into the facet, so one corner in front by more than the
                   tolerance rules it out. */
                for (int32_t i = 0; i < w->count && !outside; i++)
                    outside = plane_value(&bevel, w->p[i]) > POINT_EPSILON;
                if (outside || facet_has_plane(f, &bevel))
                    continue;
                int32_t index;
                int negated, err = plane_find_bevel(b->list, &bevel, &index, &negated);
                if (err)
                    return err;
                zvk_plane found = negated ? plane_negated(&b->list->planes[index]) : b->list->planes[index];
                /* A plane that holds the whole winding would only repeat the surface. The listed
                   plane is tested because it may differ slightly from the computed one. */
                if (winding_near_plane(w, &found))
                    continue;
                err = facet_record(f, &b->list->planes[index], ZVK_FACET_EDGE, negated);
                if (err)
                    return err;
            }
        }
    }
    return 0;
}

/* One facet from a surface plane, its border planes (-1 for missing) and
 * its corners. A facet that cannot be closed is dropped, not an error. */
static int facet_add(patch_build *b, int32_t surface, const int32_t *borders, int32_t border_count,
                     const float *const *corners, int32_t corner_count)
{
    facet_work f;
    f.surface = b->list->planes[surface];
    f.count = 0;

    for (int32_t i = 0; i < border_count; i++) {
        /* A side whose corners coincide has no plane; the remaining borders can still close the
           facet. */
        if (borders[i] < 0)
            continue;
        const zvk_plane *plane = &b->list->planes[borders[i]];
        int front = 0, back = 0;
        for (int32_t c = 0; c < corner_count; c++) {
            float d = plane_value(plane, corners[c]);
            front += d > POINT_EPSILON;
            back += d < -POINT_EPSILON;
        }
        /* A border in which all corners lie cannot separate inside from outside, so the facet is
           given up. */
        if (!front && !back)
            return 0;
        /* Borders are often a neighbour's surface and may face either way. The plane is turned
           only when the corners are in front and none is behind, so that the facet ends up behind
           it. */
        int err = facet_record(&f, plane, ZVK_FACET_BORDER, front && !back);
        if (err)
            return err;
    }

    /* The winding starts as a huge square on the surface and is cut down by each border. This must
       happen while f holds nothing but borders, since the bevels are derived from the result. */
    facet_winding w;
    zvk_plane_square(&f.surface, WINDING_HALF, ZVK_SQUARE_CLOCKWISE, w.p);
    w.count = 4;
    for (int32_t i = 0; i < f.count; i++)
        if (!winding_clip_patch(&w, &f.borders[i]))
            return 0;

    float mins[3], maxs[3];
    for (int k = 0; k < 3; k++)
        mins[k] = maxs[k] = w.p[0][k];
    for (int32_t i = 1; i < w.count; i++)
        for (int k = 0; k < 3; k++) {
            if (w.p[i][k] < mins[k])
                mins[k] = w.p[i][k];
            if (w.p[i][k] > maxs[k])
                maxs[k] = w.p[i][k];
        }
    /* A facet left open on some side still reaches out towards the starting square and is dropped
       for its size, as is one lying beyond the limits. */
    for (int k = 0; k < 3; k++)
        if (maxs[k] - mins[k] > WINDING_HALF || mins[k] >= WINDING_HALF || maxs[k] <= -WINDING_HALF)
            return 0;

    /* Axial bevels come first because the edge pass skips planes the facet already has. The back
       is the surface itself turned round, so the slab has no thickness of its own; it is recorded
       last, without a duplicate check that would always refuse it. */
    int err = facet_axial_bevels(b, &f, mins, maxs);
    if (!err)
        err = facet_edge_bevels(b, &f, &w);
    if (!err)
        err = facet_record(&f, &f.surface, ZVK_FACET_BACK, 1);
    if (!err)
        err = facet_store(b, &f, mins, maxs);
    return err;
}

/* ------------------------------------------------------- facets of a grid */

typedef struct grid_facets {
    patch_build *build;
    const patch_grid *g;
    /* Indexed by x, then y, then triangle; a triangle without area has -1. */
    int32_t *square_planes; /* two per square: plane 0 and plane 1, -1 when none */
    int wrap_tb, wrap_lr;
} grid_facets;

static int32_t square_plane(const grid_facets *gf, int32_t x, int32_t y, int which)
{
    return gf->square_planes[2 * ((size_t)x * (size_t)(gf->g->h - 1) + (size_t)y) + (size_t)which];
}

/* The plane through a, b and c lifted along the square's normal; -1 when
 * the points make no plane. */
static int edge_plane(plane_list *list, const float a[3], const float b[3], const float c[3], const float n[3],
                      int32_t *out)
{
    /* Callers pass one of the edge's own ends as c, so the plane stands upright on the surface
       along that edge. */
    float lifted[3] = {c[0] + EDGE_LIFT * n[0], c[1] + EDGE_LIFT * n[1], c[2] + EDGE_LIFT * n[2]};
    zvk_plane plane;
    *out = -1;
    if (!plane_from_points(a, b, lifted, &plane))
        return 0;
    return plane_find(list, &plane, a, b, lifted, out);
}

/* A border missing or equal to the square's own plane becomes an edge
 * plane; a square without planes gets a placeholder instead. */
static int border_settle(grid_facets *gf, int32_t *border, int32_t own, int32_t p0, int32_t p1, int32_t first,
                         int32_t second, const float *a, const float *b)
{
    /* A neighbour's plane can serve as a border only when it differs from the square's own; on a
       flat stretch both are the same plane, which bounds nothing. */
    if (*border >= 0 && *border != own)
        return 0;
    plane_list *list = gf->build->list;
    if (p0 < 0 && p1 < 0) {
        static const zvk_plane zero = {{0.0f, 0.0f, 0.0f}, 0.0f};
        int32_t unused;
        *border = -1;
        return list_append(list, &zero, LIST_PLACEHOLDER, &unused);
    }
    /* At least one of the two is set here, as the case without planes has returned above. */
    int32_t normal_from = first >= 0 ? first : second;
    return edge_plane(list, a, b, a, list->planes[normal_from].normal, border);
}

static int square_facets(grid_facets *gf, int32_t x, int32_t y)
{
    const patch_grid *g = gf->g;
    plane_list *list = gf->build->list;
    int32_t w = g->w, h = g->h;
    int32_t p0 = square_plane(gf, x, y, 0), p1 = square_plane(gf, x, y, 1);
    const float *g00 = grid_at(g, x, y), *g10 = grid_at(g, x + 1, y);
    const float *g11 = grid_at(g, x + 1, y + 1), *g01 = grid_at(g, x, y + 1);

    /* Triangle 0 (g00, g10, g11) owns the top and right sides, triangle 1 (g11, g01, g00) the
       bottom and left. The neighbour above therefore touches this square with its triangle 1, the
       one below with its triangle 0, and likewise to the left and right. On a wrapped grid the
       first and last squares are neighbours. */
    int32_t top = -1, bottom = -1, left = -1, right = -1;
    if (y > 0)
        top = square_plane(gf, x, y - 1, 1);
    else if (gf->wrap_tb)
        top = square_plane(gf, x, h - 2, 1);
    if (y < h - 2)
        bottom = square_plane(gf, x, y + 1, 0);
    else if (gf->wrap_tb)
        bottom = square_plane(gf, x, 0, 0);
    if (x > 0)
        left = square_plane(gf, x - 1, y, 0);
    else if (gf->wrap_lr)
        left = square_plane(gf, w - 2, y, 0);
    if (x < w - 2)
        right = square_plane(gf, x + 1, y, 1);
    else if (gf->wrap_lr)
        right = square_plane(gf, 0, y, 1);

    /* Each side is compared with the plane of the triangle that owns it. These calls can append to
       the shared list, so changing their order can change which planes later squares find. */
    int err = border_settle(gf, &top, p0, p0, p1, p0, p1, g00, g10);
    if (!err)
        err = border_settle(gf, &bottom, p1, p0, p1, p1, p0, g11, g01);
    if (!err)
        err = border_settle(gf, &left, p1, p0, p1, p1, p0, g01, g00);
    if (!err)
        err = border_settle(gf, &right, p0, p0, p1, p0, p1, g10, g11);
    if (err)
        return err;

    /* Returns only after the borders are settled, as the placeholders for this square have to be
       counted. */
    if (p0 < 0 && p1 < 0)
        return 0;
    /* Both triangles found the same plane, so the square becomes one four-sided facet without a
       seam along the diagonal. */
    if (p0 == p1) {
        const int32_t borders[4] = {top, right, bottom, left};
        const float *corners[4] = {g00, g10, g11, g01};
        return facet_add(gf->build, p0, borders, 4, corners, 4);
    }
    if (p0 >= 0) {
        /* The other triangle's plane bounds this one along the diagonal. If that triangle has no
           area the bottom border takes its place, and failing that an upright plane on the
           diagonal. */
        int32_t third = p1 >= 0 ? p1 : bottom;
        if (third < 0 && (err = edge_plane(list, g11, g00, g11, list->planes[p0].normal, &third)))
            return err;
        const int32_t borders[3] = {top, right, third};
        const float *corners[3] = {g00, g10, g11};
        if ((err = facet_add(gf->build, p0, borders, 3, corners, 3)))
            return err;
    }
    if (p1 >= 0) {
        int32_t third = p0 >= 0 ? p0 : top;
        if (third < 0 && (err = edge_plane(list, g00, g11, g00, list->planes[p1].normal, &third)))
            return err;
        const int32_t borders[3] = {bottom, left, third};
        const float *corners[3] = {g11, g01, g00};
        if ((err = facet_add(gf->build, p1, borders, 3, corners, 3)))
            return err;
    }
    return 0;
}

static int facets_from_grid(patch_build *build, const patch_grid *g, int wrap_tb, int wrap_lr)
{
    /* A patch that has collapsed to a line or a point builds successfully with no facets. */
    if (g->w < 2 || g->h < 2)
        return 0;
    size_t squares = (size_t)(g->w - 1) * (size_t)(g->h - 1);
    grid_facets gf = {build, g, patch_alloc(2 * squares * sizeof(int32_t)), wrap_tb, wrap_lr};
    int err = 0;

    for (int32_t x = 0; x < g->w - 1 && !err; x++) {
        for (int32_t y = 0; y < g->h - 1 && !err; y++) {
            const float *g00 = grid_at(g, x, y), *g10 = grid_at(g, x + 1, y);
            const float *g11 = grid_at(g, x + 1, y + 1), *g01 = grid_at(g, x, y + 1);
            int32_t *slot = &gf.square_planes[2 * ((size_t)x * (size_t)(g->h - 1) + (size_t)y)];
            zvk_plane plane;
            slot[0] = slot[1] = -1;
            /* The corner order gives both triangles of a flat square the same facing, which
               plane_find needs to return one index for the two. */
            if (plane_from_points(g00, g10, g11, &plane))
                err = plane_find(build->list, &plane, g00, g10, g11, &slot[0]);
            if (!err && plane_from_points(g11, g01, g00, &plane))
                err = plane_find(build->list, &plane, g11, g01, g00, &slot[1]);
        }
    }
    /* Runs only after every square has its planes, since a square reads neighbours on all four
       sides, and across the seam when the grid wraps. */
    for (int32_t x = 0; x < g->w - 1 && !err; x++)
        for (int32_t y = 0; y < g->h - 1 && !err; y++)
            err = square_facets(&gf, x, y);
    free(gf.square_planes);
    return err;
}

/* ------------------------------------------------------------------- build */

void zvk_patch_collide_free(zvk_patch_collide *collide)
{
    if (!collide)
        return;
    /* A build that fails early frees through here as well; its unfilled arrays are null, which
       free accepts. */
    free(collide->points);
    free(collide->facets);
    free(collide->planes);
    free(collide->plane_kinds);
    free(collide);
}

int zvk_patch_collide_build(int32_t width, int32_t height, const float *points, zvk_patch_collide **out)
{
    *out = NULL;
    if (!zvk_patch_grid_valid(width, height, points))
        return ZVK_PATCH_ERR_GRID;

    patch_grid g = {NULL, width, height, 0};
    zvk_array_grow((void **)&g.points, &g.capacity, width, 3 * sizeof(float) * (size_t)height);
    /* The input runs along the width first, while the grid keeps each column together. In a 3 by 3
       patch, point (2, 1) is number 5 of the input and number 7 of the grid. */
    for (int32_t i = 0; i < width; i++)
        for (int32_t j = 0; j < height; j++)
            memcpy(grid_at(&g, i, j), points + 3 * (size_t)(i + width * j), 3 * sizeof(float));

    zvk_patch_collide *pc = calloc(1, sizeof *pc);
    plane_list *list = malloc(sizeof *list);
    if (!pc || !list) {
        fputs("zvk: out of memory\n", stderr);
        abort();
    }
    /* The list is not cleared, as entries are read only below the count. */
    list->count = 0;
    pc->width = width;
    pc->height = height;

    int err = 0;
    /* Measured before refining, which may drop an end column that nearly equals its neighbour. */
    pc->wrap_width = grid_wraps(&g);
    if (!grid_subdivide_columns(&g))
        err = ZVK_PATCH_ERR_REFINE;
    if (!err) {
        /* The same column refinement now works along the height. The grid stays transposed from
           here on. */
        grid_transpose(&g);
        pc->wrap_height = grid_wraps(&g);
        if (!grid_subdivide_columns(&g))
            err = ZVK_PATCH_ERR_REFINE;
    }
    /* The patch owns the points from here, even after an error, so a failed build has one thing to
       free; g goes on reading them. */
    pc->points = g.points;
    pc->grid_width = g.w;
    pc->grid_height = g.h;
    if (!err) {
        patch_build build = {pc, list};
        /* After the transpose x runs along the height and y along the width, so wrapping in width
           joins top to bottom and wrapping in height joins left to right. */
        err = facets_from_grid(&build, &g, pc->wrap_width, pc->wrap_height);
    }
    free(list);
    if (err) {
        zvk_patch_collide_free(pc);
        return err;
    }

    /* The box is taken from the control points and not from the refined grid; such a curve never
       leaves the box around its control points, so it is covered. */
    for (int k = 0; k < 3; k++)
        pc->mins[k] = pc->maxs[k] = points[k];
    for (int32_t i = 1; i < width * height; i++)
        for (int k = 0; k < 3; k++) {
            float v = points[3 * i + k];
            if (v < pc->mins[k])
                pc->mins[k] = v;
            if (v > pc->maxs[k])
                pc->maxs[k] = v;
        }
    for (int k = 0; k < 3; k++) {
        pc->mins[k] -= 1.0f;
        pc->maxs[k] += 1.0f;
    }
    *out = pc;
    return 0;
}
