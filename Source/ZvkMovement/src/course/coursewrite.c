/* The course writer: a course document as .map text that the map reader
 * loads like any course, carrying the document itself in a leading comment
 * block so that the course editor can open the written file again. */
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "course/coursetext.h"
#include "map/maptoken.h"

#define WRITE_MAX_PLANES 6
/* Upper limit for the tower ring, however long its perimeter is. */
#define TOWER_MAX 96
/* Slack in world units when two box faces are compared, so that tiny differences between float
   coordinates do not count as a gap. */
#define COVER_EPSILON 0.01f
/* Cosine of the slope angle at which a ramp or arc turns into a surf surface, about 45.6 degrees.
   A run of 320 with a rise of 320 gives 0.707 and stays floor; a run of 300 with the same rise
   gives 0.684 and becomes surf. */
#define SURF_SLOPE_COS 0.7f

/* One side of a brush, given by three points on it as the .map format wants. The shader is a
   borrowed string that has to live until write_brush has run. */
typedef struct write_plane {
    float point[3][3];
    const char *shader;
} write_plane;

/* ------------------------------------------------------------------ brushes */

static void set_point(float out[3], float x, float y, float z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

/* The points may come in either winding, because write_brush turns the plane outwards. They must
   not lie on one line, or the plane has no normal. */
static void set_plane(write_plane *plane, const float a[3], const float b[3], const float c[3], const char *shader)
{
    memcpy(plane->point[0], a, sizeof plane->point[0]);
    memcpy(plane->point[1], b, sizeof plane->point[1]);
    memcpy(plane->point[2], c, sizeof plane->point[2]);
    plane->shader = shader;
}

/* Writes each plane so that its normal points away from the brush's
 * centroid, whatever order it was built in. */
static void write_brush(zvk_text *out, const write_plane *planes, int count)
{
    /* The average of all plane points serves as an inner point. That works because brushes are
       convex and the builders below pass points that lie on the brush itself, so a new builder
       must do the same. */
    float centre[3] = {0, 0, 0};
    for (int i = 0; i < count; i++)
        for (int k = 0; k < 3; k++)
            for (int a = 0; a < 3; a++)
                centre[a] += planes[i].point[k][a];
    for (int a = 0; a < 3; a++)
        centre[a] /= (float)(3 * count);

    zvk_text_printf(out, "{\n");
    for (int i = 0; i < count; i++) {
        const float *p0 = planes[i].point[0], *p1 = planes[i].point[1], *p2 = planes[i].point[2];
        float u[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
        float v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        /* The normal is (p0 - p1) x (p2 - p1). Swapping the first and last point negates it, which
           is all that is needed to turn a plane around. */
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        /* A positive dot product means that the normal already leads from the inner point out
           through this plane. */
        float dot = 0.0f;
        for (int a = 0; a < 3; a++)
            dot += ((p0[a] + p1[a] + p2[a]) / 3.0f - centre[a]) * n[a];
        const float *first = p0, *last = p2;
        if (dot < 0.0f) {
            first = p2;
            last = p0;
        }
        /* The five trailing numbers are the format's texture shift, rotation and scale.
           Coordinates carry six significant digits, so 12345.678 is written as 12345.7. */
        zvk_text_printf(out, "( %g %g %g ) ( %g %g %g ) ( %g %g %g ) %s 0 0 0 1 1\n", first[0], first[1], first[2],
                        p1[0], p1[1], p1[2], last[0], last[1], last[2], planes[i].shader);
    }
    zvk_text_printf(out, "}\n");
}

/* Shaders of an axis box by side: top, bottom, +x, -x, +y, -y. */
static void write_box(zvk_text *out, float x0, float y0, float z0, float x1, float y1, float z1,
                      const char *const shaders[6])
{
    float a[3], b[3], c[3];
    write_plane planes[6];
    /* Each plane takes three of the box's eight corners. The plane order has to match the shader
       order, since shaders are picked by index. */
    set_point(a, x0, y0, z1), set_point(b, x0, y1, z1), set_point(c, x1, y1, z1);
    set_plane(&planes[0], a, b, c, shaders[0]);
    set_point(a, x0, y1, z0), set_point(b, x0, y0, z0), set_point(c, x1, y0, z0);
    set_plane(&planes[1], a, b, c, shaders[1]);
    set_point(a, x1, y1, z0), set_point(b, x1, y0, z0), set_point(c, x1, y0, z1);
    set_plane(&planes[2], a, b, c, shaders[2]);
    set_point(a, x0, y0, z0), set_point(b, x0, y1, z0), set_point(c, x0, y1, z1);
    set_plane(&planes[3], a, b, c, shaders[3]);
    set_point(a, x0, y1, z0), set_point(b, x1, y1, z0), set_point(c, x1, y1, z1);
    set_plane(&planes[4], a, b, c, shaders[4]);
    set_point(a, x1, y0, z0), set_point(b, x0, y0, z0), set_point(c, x0, y0, z1);
    set_plane(&planes[5], a, b, c, shaders[5]);
    write_brush(out, planes, 6);
}

static void write_plain_box(zvk_text *out, float x0, float y0, float z0, float x1, float y1, float z1,
                            const char *shader)
{
    const char *const shaders[6] = {shader, shader, shader, shader, shader, shader};
    write_box(out, x0, y0, z0, x1, y1, z1, shaders);
}

/* These three kinds share one box shape and are the only ones that can hide each other's sides. */
static int is_box_piece(int32_t kind)
{
    return kind == ZVK_PIECE_FLOOR || kind == ZVK_PIECE_SLICK || kind == ZVK_PIECE_BLOCK;
}

/* The box of a floor, slick pad or block; 0 when it is too thin to write. */
static int box_piece_extent(const zvk_piece *piece, float mins[3], float maxs[3])
{
    if (!is_box_piece(piece->kind))
        return 0;
    /* The two corners may be stored in either order, so they are sorted per axis. */
    mins[0] = fminf(piece->p0, piece->p3);
    maxs[0] = fmaxf(piece->p0, piece->p3);
    mins[1] = fminf(piece->p1, piece->p4);
    maxs[1] = fmaxf(piece->p1, piece->p4);
    if (piece->kind == ZVK_PIECE_BLOCK) {
        /* p2 is the bottom of a block but the top of a floor or slick pad. With p2 = 0 a floor
           fills -64 to 0 and a block of height 128 fills 0 to 128, so a block stands on a floor of
           the same p2. */
        mins[2] = piece->p2;
        maxs[2] = piece->p2 + (piece->p6 > 0.0f ? piece->p6 : 256.0f);
    } else {
        mins[2] = piece->p2 - 64.0f;
        maxs[2] = piece->p2;
    }
    /* The box is already filled in when this returns 0 for thinness, but for other kinds it is
       left unset; callers use it only after a 1. */
    return maxs[0] - mins[0] >= 1.0f && maxs[1] - mins[1] >= 1.0f;
}

/* A side is hidden when another box piece lies against it over its whole
 * face: no one ever sees it, so it gets no visible material. */
static int face_hidden(const zvk_piece *pieces, int32_t count, int32_t self, const float mins[3],
                       const float maxs[3], int axis, int max_side)
{
    /* The two axes that span the face: for axis 2 (z) they are x and y. */
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int32_t i = 0; i < count; i++) {
        float omins[3], omaxs[3];
        /* Skipping self and non-box pieces also skips boxes too thin to be written, which could
           not cover anything in the finished map. */
        if (i == self || !box_piece_extent(&pieces[i], omins, omaxs))
            continue;
        /* A face can only be covered by the opposite face of the other box, so a maximum is
           compared with a minimum. Floors spanning x 0 to 512 and 512 to 1024 with equal y and z
           extents hide each other's side at 512. */
        float here = max_side ? maxs[axis] : mins[axis];
        float there = max_side ? omins[axis] : omaxs[axis];
        if (fabsf(here - there) > COVER_EPSILON)
            continue;
        /* One piece has to cover the whole face alone. Two pieces that each cover half of it leave
           it visible. */
        if (omins[u] <= mins[u] + COVER_EPSILON && omaxs[u] >= maxs[u] - COVER_EPSILON &&
            omins[v] <= mins[v] + COVER_EPSILON && omaxs[v] >= maxs[v] - COVER_EPSILON)
            return 1;
    }
    return 0;
}

/* Needs the whole piece list and not just its own piece, because each side's shader depends on the
   neighbours. */
static void write_box_piece(zvk_text *out, const zvk_piece *pieces, int32_t count, int32_t index)
{
    const zvk_piece *piece = &pieces[index];
    float mins[3], maxs[3];
    if (!box_piece_extent(piece, mins, maxs))
        return;
    const char *shader = piece->kind == ZVK_PIECE_FLOOR ? "base/floor"
                         : piece->kind == ZVK_PIECE_SLICK ? "common/slick"
                                                          : "base/wall";
    /* Box order: top, bottom, +x, -x, +y, -y. */
    static const int axis_of[6] = {2, 2, 0, 0, 1, 1};
    /* Together with axis_of this translates a shader slot into the axis and side for face_hidden.
       Both tables must follow the order in which write_box builds its planes. */
    static const int max_of[6] = {1, 0, 1, 0, 1, 0};
    const char *shaders[6];
    for (int s = 0; s < 6; s++)
        shaders[s] = face_hidden(pieces, count, index, mins, maxs, axis_of[s], max_of[s]) ? "common/caulk" : shader;
    write_box(out, mins[0], mins[1], mins[2], maxs[0], maxs[1], maxs[2], shaders);
}

/* Builds a wedge with a level underside and one sloping top. The corners give the footprint and
   the direction of the climb, p6 the rise and p7 the axis. */
static void write_ramp(zvk_text *out, const zvk_piece *piece)
{
    float x0 = fminf(piece->p0, piece->p3), x1 = fmaxf(piece->p0, piece->p3);
    float y0 = fminf(piece->p1, piece->p4), y1 = fmaxf(piece->p1, piece->p4);
    if (x1 - x0 < 1.0f || y1 - y0 < 1.0f)
        return;
    /* p7 fixes the axis at 1 for x and 2 for y. With another value the climb follows the longer
       side, and x wins when both are equal. */
    int along_x;
    if (piece->p7 == 1.0f)
        along_x = 1;
    else if (piece->p7 == 2.0f)
        along_x = 0;
    else
        along_x = fabsf(piece->p3 - piece->p0) >= fabsf(piece->p4 - piece->p1);
    float run = along_x ? x1 - x0 : y1 - y0;
    if (run < 1.0f)
        return;
    /* The lower of the two corner heights is the foot. A difference between p2 and p5 does not
       change the rise, which comes from p6 or the default of 320. */
    float base = fminf(piece->p2, piece->p5);
    float rise = piece->p6 > 0.0f ? piece->p6 : 320.0f;
    /* The underside lies 64 below the foot, so even the low end has thickness and the brush does
       not taper to an edge. */
    float top = base + rise, under = base - 64.0f;
    /* It rises from the first corner towards the second. */
    int low_at_max = along_x ? piece->p0 > piece->p3 : piece->p1 > piece->p4;
    /* za is the height at the minimum end of the climbing axis and zb the one at the maximum end.
       With p0 = 512, p3 = 0 and a climb along x, the low end is at x1, so za = top and zb = base. */
    float za = low_at_max ? top : base, zb = low_at_max ? base : top;

    const char *slope = "base/floor", *wall = "base/floor";
    if (run / sqrtf(run * run + rise * rise) < SURF_SLOPE_COS) {
        slope = "surf/ramp";
        wall = "surf/wall";
    }
    float a[3], b[3], c[3];
    write_plane planes[6];
    /* a and b span the level edge at the minimum end and c is a corner of the opposite edge. The
       level edge runs along y when the climb is along x, and along x otherwise. */
    set_point(a, x0, y0, za);
    if (along_x)
        set_point(b, x0, y1, za);
    else
        set_point(b, x1, y0, za);
    set_point(c, x1, y1, zb);
    set_plane(&planes[0], a, b, c, slope);
    set_point(a, x0, y1, under), set_point(b, x0, y0, under), set_point(c, x1, y0, under);
    set_plane(&planes[1], a, b, c, wall);
    /* The third point of each upright side takes the ramp's real height at that corner. This keeps
       it on the brush, as the centroid in write_brush requires. */
    set_point(a, x1, y1, under), set_point(b, x1, y0, under), set_point(c, x1, y0, along_x ? zb : za);
    set_plane(&planes[2], a, b, c, wall);
    set_point(a, x0, y0, under), set_point(b, x0, y1, under), set_point(c, x0, y1, along_x ? za : zb);
    set_plane(&planes[3], a, b, c, wall);
    set_point(a, x0, y1, under), set_point(b, x1, y1, under), set_point(c, x1, y1, zb);
    set_plane(&planes[4], a, b, c, wall);
    set_point(a, x1, y0, under), set_point(b, x0, y0, under), set_point(c, x0, y0, za);
    set_plane(&planes[5], a, b, c, wall);
    write_brush(out, planes, 6);
}

/* Builds a three-sided prism along the line between the piece's ends: a ridge on top, two edges 16
   lower and 14 to either side, and a triangle at each end. The ends may differ in height, so a
   rail can slope. */
static void write_rail(zvk_text *out, const zvk_piece *piece)
{
    float ridge = piece->p6 > 0.0f ? piece->p6 : 34.0f;
    float dx = piece->p3 - piece->p0, dy = piece->p4 - piece->p1;
    /* Only the horizontal length counts. The limit rejects short rails and also keeps the division
       below away from zero. */
    float length = sqrtf(dx * dx + dy * dy);
    if (length < 32.0f)
        return;
    /* The direction turned by 90 degrees and scaled to 14. A rail along +x gets (0, 14), which
       makes it 28 wide in y. */
    float sx = -dy / length * 14.0f, sy = dx / length * 14.0f;
    float t0[3], t1[3], b0p[3], b0m[3], b1p[3], b1m[3];
    /* With p2 = 0 and the default ridge of 34 the top line lies at z = 34 and the lower edges at
       18. */
    set_point(t0, piece->p0, piece->p1, piece->p2 + ridge);
    set_point(t1, piece->p3, piece->p4, piece->p5 + ridge);
    set_point(b0p, piece->p0 + sx, piece->p1 + sy, piece->p2 + ridge - 16.0f);
    set_point(b0m, piece->p0 - sx, piece->p1 - sy, piece->p2 + ridge - 16.0f);
    set_point(b1p, piece->p3 + sx, piece->p4 + sy, piece->p5 + ridge - 16.0f);
    set_point(b1m, piece->p3 - sx, piece->p4 - sy, piece->p5 + ridge - 16.0f);
    write_plane planes[5];
    /* The two slopes beside the ridge come first, then the underside and the two end triangles.
       Five planes close the shape. */
    set_plane(&planes[0], t0, t1, b1p, "rail/glow");
    set_plane(&planes[1], t0, t1, b1m, "rail/glow");
    set_plane(&planes[2], b0p, b0m, b1m, "rail/glow");
    set_plane(&planes[3], t0, b0p, b0m, "rail/glow");
    set_plane(&planes[4], t1, b1p, b1m, "rail/glow");
    write_brush(out, planes, 5);
}

/* Builds a banked curve around the centre p0, p1 from twelve wedges. The surface is at p2 along
   the inner radius and climbs by p5 to the outer radius, while the underside stays level. */
static void write_arc(zvk_text *out, const zvk_piece *piece)
{
    /* The radii may come in either order; the smaller one always carries the low edge. */
    float inner = fminf(piece->p3, piece->p4), outer = fmaxf(piece->p3, piece->p4);
    if (outer - inner < 1.0f)
        return;
    float height = piece->p5, base = piece->p2, top = piece->p2 + height, under = piece->p2 - 64.0f;
    /* Angles are in degrees. A sweep of zero stands for a quarter circle, and a negative sweep
       runs the other way, which the orientation step in write_brush allows. */
    float start = piece->p6, sweep = piece->p7 == 0.0f ? 90.0f : piece->p7;
    float width = outer - inner;
    const char *slope = "base/floor", *wall = "base/floor";
    /* The bank is measured across the track: a width of 200 with a height of 256 gives 0.616 and
       is written as surf. */
    if (width / sqrtf(width * width + height * height) < SURF_SLOPE_COS) {
        slope = "surf/ramp";
        wall = "surf/wall";
    }
    /* Thirteen sample angles bound twelve wedges. Neighbours read the same array entries, so their
       shared corners are identical and no seam opens between them. */
    float ix[13], iy[13], ox[13], oy[13];
    for (int i = 0; i <= 12; i++) {
        /* With start 0 and a sweep of 90, sample 6 lies at 45 degrees. */
        float angle = (sweep * ((float)i / 12.0f) + start) * 0.017453292f;
        float c = cosf(angle), s = sinf(angle);
        ix[i] = c * inner + piece->p0;
        iy[i] = s * inner + piece->p1;
        ox[i] = c * outer + piece->p0;
        oy[i] = s * outer + piece->p1;
    }
    for (int i = 0; i < 12; i++) {
        float a[3], b[3], c[3];
        write_plane planes[6];
        /* Three corners are enough for the sloping top: the inner and outer chords of a wedge are
           parallel, so the fourth corner lies in the same plane. */
        set_point(a, ix[i], iy[i], base), set_point(b, ix[i + 1], iy[i + 1], base);
        set_point(c, ox[i + 1], oy[i + 1], top);
        set_plane(&planes[0], a, b, c, slope);
        set_point(a, ix[i], iy[i], under), set_point(b, ix[i + 1], iy[i + 1], under);
        set_point(c, ox[i + 1], oy[i + 1], under);
        set_plane(&planes[1], a, b, c, "common/caulk");
        /* The radial ends are caulked because neighbouring wedges meet there. */
        set_point(a, ix[i], iy[i], base), set_point(b, ox[i], oy[i], top), set_point(c, ox[i], oy[i], under);
        set_plane(&planes[2], a, b, c, "common/caulk");
        set_point(a, ix[i + 1], iy[i + 1], base), set_point(b, ox[i + 1], oy[i + 1], top);
        set_point(c, ox[i + 1], oy[i + 1], under);
        set_plane(&planes[3], a, b, c, "common/caulk");
        set_point(a, ix[i], iy[i], base), set_point(b, ix[i + 1], iy[i + 1], base);
        set_point(c, ix[i + 1], iy[i + 1], under);
        /* The last two planes are the upright faces along the inner and the outer chord. */
        set_plane(&planes[4], a, b, c, wall);
        set_point(a, ox[i], oy[i], top), set_point(b, ox[i + 1], oy[i + 1], top);
        set_point(c, ox[i + 1], oy[i + 1], under);
        set_plane(&planes[5], a, b, c, wall);
        write_brush(out, planes, 6);
    }
}

/* Builds a flat strip along the line between the piece's ends. It takes its height from p2 alone,
   so p5 has no effect here. */
static void write_trim(zvk_text *out, const zvk_piece *piece)
{
    float dx = piece->p3 - piece->p0, dy = piece->p4 - piece->p1;
    float length = sqrtf(dx * dx + dy * dy);
    if (length < 1.0f)
        return;
    /* p6 is the full width and is halved here; without it the strip is 48 wide. */
    float half = piece->p6 > 0.0f ? piece->p6 / 2.0f : 24.0f;
    float sx = -dy / length * half, sy = dx / length * half;
    /* The strip floats from 2 to 4 above p2, so it does not share a plane with a floor whose top
       is at p2. */
    float low = piece->p2 + 2.0f, high = piece->p2 + 4.0f;
    /* a and b name the two ends, p and m the side of the centre line. The planes below are top,
       bottom, the p side, the m side, the b end and the a end. */
    float ap[2] = {piece->p0 + sx, piece->p1 + sy}, am[2] = {piece->p0 - sx, piece->p1 - sy};
    float bp[2] = {piece->p3 + sx, piece->p4 + sy}, bm[2] = {piece->p3 - sx, piece->p4 - sy};
    float a[3], b[3], c[3];
    write_plane planes[6];
    set_point(a, ap[0], ap[1], high), set_point(b, bp[0], bp[1], high), set_point(c, bm[0], bm[1], high);
    set_plane(&planes[0], a, b, c, "marker/edge");
    set_point(a, am[0], am[1], low), set_point(b, bm[0], bm[1], low), set_point(c, bp[0], bp[1], low);
    set_plane(&planes[1], a, b, c, "marker/edge");
    set_point(a, ap[0], ap[1], low), set_point(b, bp[0], bp[1], low), set_point(c, bp[0], bp[1], high);
    set_plane(&planes[2], a, b, c, "marker/edge");
    set_point(a, bm[0], bm[1], low), set_point(b, am[0], am[1], low), set_point(c, am[0], am[1], high);
    set_plane(&planes[3], a, b, c, "marker/edge");
    set_point(a, bp[0], bp[1], low), set_point(b, bm[0], bm[1], low), set_point(c, bm[0], bm[1], high);
    set_plane(&planes[4], a, b, c, "marker/edge");
    set_point(a, am[0], am[1], low), set_point(b, ap[0], ap[1], low), set_point(c, ap[0], ap[1], high);
    set_plane(&planes[5], a, b, c, "marker/edge");
    write_brush(out, planes, 6);
}

/* A 16-unit slab, 448 high, across the line between the gate's two ends. */
static void write_gate(zvk_text *out, const zvk_piece *piece, const char *shader)
{
    float x0, x1, y0, y1;
    /* The gate runs along the axis on which its ends lie further apart and is centred between them
       on the other. Ends at (0, 100) and (256, 120) give x 0 to 256 and y 102 to 118. */
    if (fabsf(piece->p3 - piece->p0) >= fabsf(piece->p4 - piece->p1)) {
        float m = (piece->p1 + piece->p4) / 2.0f;
        x0 = fminf(piece->p0, piece->p3);
        x1 = fmaxf(piece->p0, piece->p3);
        y0 = m - 8.0f;
        y1 = m + 8.0f;
    } else {
        float m = (piece->p0 + piece->p3) / 2.0f;
        y0 = fminf(piece->p1, piece->p4);
        y1 = fmaxf(piece->p1, piece->p4);
        x0 = m - 8.0f;
        x1 = m + 8.0f;
    }
    if (x1 - x0 < 1.0f || y1 - y0 < 1.0f)
        return;
    /* The slab starts 8 below the lower end and so reaches 440 above it. */
    float z0 = fminf(piece->p2, piece->p5) - 8.0f;
    write_plain_box(out, x0, y0, z0, x1, y1, z0 + 448.0f, shader);
}

/* Fills the 256 units below the lower corner height, so that something falling in passes through a
   thick volume and not a thin sheet. */
static void write_pit_trigger(zvk_text *out, const zvk_piece *piece)
{
    float x0 = fminf(piece->p0, piece->p3), x1 = fmaxf(piece->p0, piece->p3);
    float y0 = fminf(piece->p1, piece->p4), y1 = fmaxf(piece->p1, piece->p4);
    if (x1 - x0 < 1.0f || y1 - y0 < 1.0f)
        return;
    float z = fminf(piece->p2, piece->p5);
    write_plain_box(out, x0, y0, z - 256.0f, x1, y1, z, "common/trigger");
}

/* ------------------------------------------------------------- tower ring */

typedef struct tower_theme {
    /* margin is the distance of the ring from the course bounds and also the limit of the outward
       jitter; spacing is the wanted distance between towers along the ring. The rest are ranges
       for the random sizes. */
    float margin, spacing, width_min, width_max, height_min, height_max;
} tower_theme;

/* The empty first row lets the theme number serve as the index. A new theme needs a row here and a
   wider range check in write_towers. */
static const tower_theme tower_themes[4] = {
    {0, 0, 0, 0, 0, 0},
    {550, 680, 200, 520, 450, 1700},
    {350, 480, 260, 620, 900, 2400},
    {900, 1100, 160, 420, 220, 800},
};

/* Gives 0 to 0.9999 in steps of 1/10000: 1234567 leaves 4567 and yields 0.4567. The maximum of a
   range is therefore never quite reached. */
static float draw_fraction(uint32_t value)
{
    return (float)(value % 10000u) / 10000.0f;
}

/* Decorative towers around the course; they depend only on the course's
 * bounds and theme, so a course always gets the same ring. */
static void write_towers(zvk_text *out, const zvk_piece *pieces, int32_t count, int32_t theme_number)
{
    /* The count check matters as well as the theme check, because the bounds start from piece 0. */
    if (theme_number < 1 || theme_number > 3 || count < 1)
        return;
    const tower_theme *theme = &tower_themes[theme_number];
    float mins[3], maxs[3];
    zvk_piece_bounds(&pieces[0], mins, maxs);
    for (int32_t i = 1; i < count; i++) {
        float pmins[3], pmaxs[3];
        zvk_piece_bounds(&pieces[i], pmins, pmaxs);
        for (int a = 0; a < 3; a++) {
            mins[a] = fminf(mins[a], pmins[a]);
            maxs[a] = fmaxf(maxs[a], pmaxs[a]);
        }
    }
    /* The ring is the bounding rectangle of all pieces, widened by the margin on each side. */
    float ring_x = mins[0] - theme->margin, ring_y = mins[1] - theme->margin;
    float side_x = maxs[0] - mins[0] + 2.0f * theme->margin, side_y = maxs[1] - mins[1] + 2.0f * theme->margin;
    float perimeter = 2.0f * (side_x + side_y);
    /* For theme 1 and bounds of 2000 by 1000 the sides are 3100 and 2100, the perimeter is 10400,
       and 10400 / 680 gives 15 towers. */
    float wanted = perimeter / theme->spacing;
    /* The limit is applied while the number is still a float, since converting one that is too
       large for int is undefined. At the limit the towers simply stand further apart. */
    int towers = wanted >= (float)TOWER_MAX ? TOWER_MAX : (int)wanted;
    if (towers < 1)
        return;
    float centre_x = (mins[0] + maxs[0]) / 2.0f, centre_y = (mins[1] + maxs[1]) / 2.0f;
    float base = mins[2] - 64.0f;

    /* The seed comes from the theme alone, so tower j has the same size and jitter in every course
       of a theme; the bounds decide only how many there are and where they stand. The arithmetic
       is unsigned and wraps on purpose. */
    uint32_t s = (uint32_t)theme_number * 0x9e3779b1u ^ 0x811c9dc5u;
    for (int j = 0; j < towers; j++) {
        /* d is the distance walked along the ring from its minimum corner: first along +x, then
           +y, then back along -x and -y. With sides of 3100 and 2100, d = 4000 lands 900 up the
           second side. */
        float d = (float)j * perimeter / (float)towers;
        float px, py;
        if (d < side_x) {
            px = ring_x + d;
            py = ring_y;
        } else if (d - side_x < side_y) {
            px = ring_x + side_x;
            py = ring_y + (d - side_x);
        } else if (d - side_x - side_y < side_x) {
            px = ring_x + side_x - (d - side_x - side_y);
            py = ring_y + side_y;
        } else {
            px = ring_x;
            py = ring_y + side_y - (d - 2.0f * side_x - side_y);
        }
        /* Both widths and the height are drawn from the same s with different factors, and s moves
           on only afterwards. Changing the factors or the order of the update changes the ring of
           every themed course. */
        float width_x = draw_fraction(s * 1664525u + 1013904223u) * (theme->width_max - theme->width_min) +
                        theme->width_min;
        float width_y = draw_fraction(s * 389569705u + 1196435762u) * (theme->width_max - theme->width_min) +
                        theme->width_min;
        float height = draw_fraction(s * 0xaf490a95u - 775096599u) * (theme->height_max - theme->height_min) +
                       theme->height_min;
        s = s * 158984081u - 1426500812u;
        float jitter = draw_fraction(s) * theme->margin;

        float ax = px - centre_x, ay = py - centre_y;
        float distance = sqrtf(ax * ax + ay * ay);
        /* The jitter pushes the tower away from the centre of the course, never towards it. The
           test avoids dividing by a distance near zero. */
        if (distance > 1.0f) {
            px += ax / distance * jitter;
            py += ay / distance * jitter;
        }
        write_plain_box(out, px - width_x / 2.0f, py - width_y / 2.0f, base, px + width_x / 2.0f,
                        py + width_y / 2.0f, base + height, "deco/tower");
    }
}

/* ------------------------------------------------------------------ writer */

/* The name as it can stand in a comment line and a quoted value: line breaks
 * and double quotes would end either early and spoil the course. */
static void safe_name(char out[ZVK_COURSE_DOC_NAME], const char *name)
{
    /* Characters are replaced one for one, so the length is kept and a name that fits the document
       still fits when it is read back. */
    int n = 0;
    for (; n < ZVK_COURSE_DOC_NAME - 1 && name[n]; n++) {
        char c = name[n];
        out[n] = c == '"' ? '\'' : (c == '\n' || c == '\r') ? ' ' : c;
    }
    out[n] = 0;
}

/* Writes the comment block first, then worldspawn with the solid brushes and towers, then one
   entity per gate, pit and the spawn. Appends are not checked one by one, because the buffer
   remembers a failure and zvk_text_finish turns it into null. The caller frees the text. */
char *zvk_course_doc_write_map(const zvk_course_doc *course)
{
    if (!course)
        return NULL;
    zvk_text out;
    if (!zvk_text_init(&out))
        return NULL;
    char name[ZVK_COURSE_DOC_NAME];
    safe_name(name, course->name);
    /* The count is clamped to the array, so a damaged document cannot make the loops below read
       outside it. */
    int32_t count = course->count < 0 ? 0 : course->count > ZVK_COURSE_DOC_MAX_PIECES ? ZVK_COURSE_DOC_MAX_PIECES
                                                                                 : course->count;
    const zvk_piece *pieces = course->pieces;

    zvk_text_printf(&out, "// %s -- halvorinth course, editable in game\n", name);
    /* The name stands unquoted between the version and the two numbers. It may contain spaces
       because read_header takes the numbers from the end of the line. The 3 must match the version
       tested there. */
    zvk_text_printf(&out, "// hvdoc 3 %s %d %d\n", name, (int)course->theme, (int)course->palette);
    /* Each piece is recorded here, even one too small to become a brush, so the editor gets the
       full list back. The order and number of the eight values have to match read_piece. */
    for (int32_t i = 0; i < count; i++) {
        const zvk_piece *p = &pieces[i];
        zvk_text_printf(&out, "// piece %s %g %g %g %g %g %g %g %g\n", zvk_piece_kind_name(p->kind), p->p0, p->p1,
                        p->p2, p->p3, p->p4, p->p5, p->p6, p->p7);
    }
    zvk_text_printf(&out, "// hvdoc end\n");

    /* The entity stays open here: the brushes up to the towers all belong to worldspawn, and the
       brace after write_towers closes it. */
    zvk_text_printf(&out, "{\n\"classname\" \"worldspawn\"\n\"message\" \"%s\"\n", name);
    zvk_text_printf(&out, "\"palette\" \"%d\"\n", (int)course->palette);
    for (int32_t i = 0; i < count; i++) {
        const zvk_piece *p = &pieces[i];
        switch (p->kind) {
        case ZVK_PIECE_FLOOR:
        case ZVK_PIECE_SLICK:
        case ZVK_PIECE_BLOCK:
            write_box_piece(&out, pieces, count, i);
            break;
        case ZVK_PIECE_RAMP:
            write_ramp(&out, p);
            break;
        case ZVK_PIECE_RAIL:
            write_rail(&out, p);
            break;
        case ZVK_PIECE_ARC:
            write_arc(&out, p);
            break;
        case ZVK_PIECE_TRIM:
            write_trim(&out, p);
            break;
        /* Gates, pits and spawns are not part of the solid world; the second loop writes them as
           entities of their own. */
        default:
            break;
        }
    }
    write_towers(&out, pieces, count, course->theme);
    zvk_text_printf(&out, "}\n");

    /* A document may hold several spawn pieces, but the map gets a single player start, so only
       the last one in the list is written. */
    int32_t checkpoint = 0, last_spawn = -1;
    for (int32_t i = 0; i < count; i++)
        if (pieces[i].kind == ZVK_PIECE_SPAWN)
            last_spawn = i;
    for (int32_t i = 0; i < count; i++) {
        const zvk_piece *p = &pieces[i];
        switch (p->kind) {
        case ZVK_PIECE_START:
            zvk_text_printf(&out, "{\n\"classname\" \"trigger_start\"\n");
            write_gate(&out, p, "gate/start");
            zvk_text_printf(&out, "}\n");
            break;
        case ZVK_PIECE_CHECKPOINT:
            /* Checkpoints are numbered from 0 in list order, so reordering the pieces renumbers
               them. */
            zvk_text_printf(&out, "{\n\"classname\" \"trigger_checkpoint\"\n\"count\" \"%d\"\n", (int)checkpoint++);
            write_gate(&out, p, "gate/checkpoint");
            zvk_text_printf(&out, "}\n");
            break;
        case ZVK_PIECE_FINISH:
            zvk_text_printf(&out, "{\n\"classname\" \"trigger_finish\"\n");
            write_gate(&out, p, "gate/finish");
            zvk_text_printf(&out, "}\n");
            break;
        case ZVK_PIECE_PIT:
            zvk_text_printf(&out, "{\n\"classname\" \"trigger_reset\"\n");
            write_pit_trigger(&out, p);
            zvk_text_printf(&out, "}\n");
            break;
        case ZVK_PIECE_SPAWN:
            /* The origin is raised 40 above the piece's point, and p6 becomes the facing angle. */
            if (i == last_spawn)
                zvk_text_printf(&out, "{\n\"classname\" \"info_player_start\"\n\"origin\" \"%g %g %g\"\n\"angle\" \"%g\"\n}\n",
                                p->p0, p->p1, p->p2 + 40.0f, p->p6);
            break;
        default:
            break;
        }
    }
    return zvk_text_finish(&out);
}

/* ------------------------------------------------------------ hvdoc reader */

static int doc_error(char *err, size_t err_size, const char *format, ...)
{
    /* The message is cut to fit err_size, and a null buffer is allowed. The result is always 0, so
       a parser can report and fail in one return statement. */
    if (err && err_size) {
        va_list args;
        va_start(args, format);
        vsnprintf(err, err_size, format, args);
        va_end(args);
    }
    return 0;
}

/* One line of the text without its line break (and a carriage return before it). */
typedef struct doc_line {
    /* Points into the caller's text and is not terminated at length, so string functions that look
       for a terminator would run into the following lines. */
    const char *start;
    size_t length;
} doc_line;

/* Returns 0 only at the end of the text. An empty line still counts as a line, and a last line
   without a break is returned too, which keeps the line numbers in messages right. */
static int next_line(const char **cursor, doc_line *line)
{
    const char *s = *cursor;
    if (!*s)
        return 0;
    const char *end = strchr(s, '\n');
    size_t length = end ? (size_t)(end - s) : strlen(s);
    *cursor = end ? end + 1 : s + length;
    if (length && s[length - 1] == '\r')
        length--;
    line->start = s;
    line->length = length;
    return 1;
}

static int line_is(const doc_line *line, const char *text)
{
    size_t n = strlen(text);
    return line->length == n && memcmp(line->start, text, n) == 0;
}

static int line_starts(const doc_line *line, const char *prefix)
{
    size_t n = strlen(prefix);
    return line->length >= n && memcmp(line->start, prefix, n) == 0;
}

/* A whole decimal integer within int32, nothing else. */
static int parse_int(const char *s, size_t n, int32_t *out)
{
    size_t i = 0;
    int negative = 0;
    if (i < n && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    /* Empty input and a lone sign both fail here. */
    if (i == n)
        return 0;
    int64_t value = 0;
    for (; i < n; i++) {
        if (s[i] < '0' || s[i] > '9')
            return 0;
        value = value * 10 + (s[i] - '0');
        /* Checking after each digit keeps value far from the int64 limit. One more than INT32_MAX
           passes for now because -2147483648 is valid; without the minus sign the later test
           rejects it. */
        if (value > (int64_t)INT32_MAX + 1)
            return 0;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return 0;
    *out = (int32_t)value;
    return 1;
}

static const char *find_last_space(const char *s, size_t n)
{
    while (n > 0)
        if (s[--n] == ' ')
            return s + n;
    return NULL;
}

/* Expects a line that starts with "// hvdoc ", which the caller has checked. For "3 Sky Run 2 1"
   the version is 3, the theme 2, the palette 1 and the name "Sky Run". */
static int read_header(const doc_line *line, zvk_course_doc *course, int32_t number, char *err, size_t err_size)
{
    const char *s = line->start + 9; /* after "// hvdoc " */
    size_t n = line->length - 9;
    const char *space = memchr(s, ' ', n);
    int32_t version;
    if (!space || !parse_int(s, (size_t)(space - s), &version))
        return doc_error(err, err_size, "malformed hvdoc header on line %d", (int)number);
    if (version != 3)
        return doc_error(err, err_size, "unsupported hvdoc version %d on line %d", (int)version, (int)number);
    const char *rest = space + 1;
    size_t rest_n = n - (size_t)(rest - s);
    /* Working back from the end leaves all spaces before the last two fields to the name. An empty
       name works as well, since the space before the theme is then the first character of rest. */
    const char *last = find_last_space(rest, rest_n);
    const char *middle = last ? find_last_space(rest, (size_t)(last - rest)) : NULL;
    int32_t theme, palette;
    if (!middle || !parse_int(middle + 1, (size_t)(last - middle - 1), &theme) ||
        !parse_int(last + 1, rest_n - (size_t)(last + 1 - rest), &palette))
        return doc_error(err, err_size, "malformed hvdoc header on line %d", (int)number);
    size_t name_n = (size_t)(middle - rest);
    /* A name that is too long is refused, not cut, and so the terminator always has room. */
    if (name_n > ZVK_COURSE_DOC_NAME - 1)
        return doc_error(err, err_size, "course name on line %d is longer than %d characters", (int)number,
                         ZVK_COURSE_DOC_NAME - 1);
    memcpy(course->name, rest, name_n);
    course->name[name_n] = 0;
    course->theme = theme;
    course->palette = palette;
    return 1;
}

static int read_piece(const doc_line *line, zvk_piece *piece, int32_t number, char *err, size_t err_size)
{
    char copy[512];
    /* The copy exists to give the line a terminator, because the kind and number parsers take no
       length. The test leaves one byte for it. */
    if (line->length >= sizeof copy)
        return doc_error(err, err_size, "malformed piece on line %d", (int)number);
    memcpy(copy, line->start, line->length);
    copy[line->length] = 0;

    char *s = copy + 9; /* after "// piece " */
    char *kind_end = strchr(s, ' ');
    if (kind_end)
        *kind_end = 0;
    /* The kind is checked before the missing space, so a line with just an unknown word is
       reported as an unknown kind. */
    int kind = zvk_piece_kind_parse(s);
    if (kind < 0)
        return doc_error(err, err_size, "unknown piece kind '%.32s' on line %d", s, (int)number);
    if (!kind_end)
        return doc_error(err, err_size, "malformed piece on line %d", (int)number);

    float values[8];
    const char *p = kind_end + 1;
    for (int i = 0; i < 8; i++) {
        const char *end;
        /* Exactly one space separates the values. */
        if (i > 0) {
            if (*p != ' ')
                return doc_error(err, err_size, "malformed piece on line %d", (int)number);
            p++;
        }
        /* A second space, a tab or a missing value is refused before the number parser sees it. */
        if (*p == ' ' || *p == '\t' || !*p)
            return doc_error(err, err_size, "malformed piece on line %d", (int)number);
        double value = zvk_number_parse(p, &end);
        /* The finite test is made on the narrowed value: 1e39 fits a double but becomes infinite
           as a float and is rejected. */
        float single = (float)value;
        if (end == p || (*end && *end != ' ') || !isfinite(single))
            return doc_error(err, err_size, "malformed piece on line %d", (int)number);
        values[i] = single;
        p = end;
    }
    /* Something left after the eighth value, even a trailing space, makes the line malformed. */
    if (*p)
        return doc_error(err, err_size, "malformed piece on line %d", (int)number);
    piece->kind = kind;
    piece->p0 = values[0];
    piece->p1 = values[1];
    piece->p2 = values[2];
    piece->p3 = values[3];
    piece->p4 = values[4];
    piece->p5 = values[5];
    piece->p6 = values[6];
    piece->p7 = values[7];
    return 1;
}

/* Reads the first hvdoc block in the text and ignores the lines before and after it, so a complete
   written map can be passed in. Returns 1 on success; otherwise 0 with a message in err, if there
   is one. */
int zvk_course_doc_read(zvk_course_doc *course, const char *text, char *err, size_t err_size)
{
    if (err && err_size)
        err[0] = 0;
    if (!course)
        return doc_error(err, err_size, "no course to read into");
    /* Null is treated like empty text and ends in the message that there is no block. */
    if (!text)
        text = "";

    /* Read into a scratch document so that a failure changes nothing. */
    zvk_course_doc *doc = calloc(1, sizeof *doc);
    /* Running out of memory ends the process here and is not reported through err. */
    if (!doc) {
        fprintf(stderr, "zvk: out of memory reading a course document of %u bytes\n", (unsigned)sizeof *doc);
        abort();
    }

    const char *cursor = text;
    doc_line line;
    int32_t number = 0;
    int in_block = 0, ok = 0;
    while (next_line(&cursor, &line)) {
        number++;
        if (!in_block) {
            if (line_starts(&line, "// hvdoc ")) {
                if (!read_header(&line, doc, number, err, err_size))
                    goto done;
                in_block = 1;
            }
            continue;
        }
        /* The end line has to match in full. A block without any pieces is valid. */
        if (line_is(&line, "// hvdoc end")) {
            ok = 1;
            break;
        }
        if (!line_starts(&line, "// piece ")) {
            doc_error(err, err_size, "unexpected line %d inside the hvdoc block", (int)number);
            goto done;
        }
        /* Checked before the slot is used, so a full document accepts the end line but not another
           piece. */
        if (doc->count >= ZVK_COURSE_DOC_MAX_PIECES) {
            doc_error(err, err_size, "more than %d pieces in the hvdoc block", ZVK_COURSE_DOC_MAX_PIECES);
            goto done;
        }
        if (!read_piece(&line, &doc->pieces[doc->count], number, err, err_size))
            goto done;
        /* The count grows only after the piece was read in full. */
        doc->count++;
    }
    /* ok is set by the end line alone, so in_block tells an unfinished block from a missing one. */
    if (!ok)
        doc_error(err, err_size, in_block ? "the hvdoc block has no end line" : "no hvdoc block");
    else
        *course = *doc;
done:
    free(doc);
    return ok;
}
