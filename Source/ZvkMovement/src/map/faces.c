/* Brush faces for the level meshes: each visible side cut out of its plane
 * by the brush's other planes, fanned into triangles with normals and
 * texture coordinates, and grouped by shader. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "map/faces_internal.h"
#include "map/maptoken.h"
#include "collision/planesquare.h"
#include "collision/world_internal.h"
#include "vec3.h"

#define MESH_FIRST_CAPACITY 64
#define CLIP_EPSILON 0.01f
#define MIN_FACE_AREA 0.1f
#define WINDING_HALF 65536.0f
#define DEFAULT_TEXTURE_SIZE 64
#define MATRIX_NORMAL_ZERO 1e-6f
#define DEG_TO_RAD 0.017453292519943295f

void zvk_mesh_grow(void **data, int32_t *capacity, int32_t needed, size_t element_size)
{
    /* A request for a single element is raised to 64, which spares small meshes repeated growth. */
    zvk_array_grow(data, capacity, needed < MESH_FIRST_CAPACITY ? MESH_FIRST_CAPACITY : needed, element_size);
}

void zvk_mesh_init(zvk_face_mesh *mesh)
{
    /* All zero is the valid empty mesh: no arrays, no capacity, and not yet grouped. */
    if (mesh)
        memset(mesh, 0, sizeof *mesh);
}

void zvk_mesh_free(zvk_face_mesh *mesh)
{
    if (!mesh)
        return;
    free(mesh->vertices);
    free(mesh->indices);
    free(mesh->materials);
    free(mesh->triangle_materials);
    free(mesh->edges);
    /* Clearing the pointers and counts lets the mesh be filled again, and makes a second free
       harmless. */
    memset(mesh, 0, sizeof *mesh);
}

int32_t zvk_mesh_material_count(const zvk_face_mesh *mesh)
{
    return mesh ? mesh->material_count : 0;
}

/* The side's shader as a terminated string, whatever the caller left in
 * the last byte. */
static void shader_copy(char out[ZVK_MAP_NAME], const char *shader)
{
    size_t n = 0;
    while (n < ZVK_MAP_NAME - 1 && shader[n])
        n++;
    memcpy(out, shader, n);
    memset(out + n, 0, ZVK_MAP_NAME - n);
}

int zvk_shader_is_tool(const zvk_brush_side *side)
{
    /* Each word is looked for anywhere in the name, so "clip" also covers names such as
       "playerclip". */
    static const char *const words[] = {"nodraw", "caulk", "clip", "trigger", "hint", "skip", "areaportal",
                                        "origin"};
    if (!side)
        return 0;
    char name[ZVK_MAP_NAME];
    shader_copy(name, side->shader);
    /* A side without a shader name is not a tool and therefore gets a face. */
    if (!name[0])
        return 0;
    for (size_t i = 0; i < sizeof words / sizeof words[0]; i++)
        if (zvk_text_contains_nocase(name, words[i]))
            return 1;
    return 0;
}

/* ---------------------------------------------------------------- windings */

void zvk_winding_for_plane(const zvk_plane *plane, zvk_winding *out)
{
    zvk_plane_square(plane, WINDING_HALF, ZVK_SQUARE_COUNTER_CLOCKWISE, out->p);
    out->count = 4;
}

int zvk_winding_clip_face(zvk_winding *w, const zvk_plane *plane)
{
    /* Each point is classed as in front (1), behind (-1) or on the plane (0), and then the outline
       is walked once. Points not in front are kept, and a new point is inserted wherever an edge
       passes from one side to the other. */
    float dists[ZVK_WINDING_MAX];
    int sides[ZVK_WINDING_MAX];
    for (int32_t i = 0; i < w->count; i++) {
        dists[i] = zvk_dot3(plane->normal, w->p[i]) - plane->dist;
        sides[i] = dists[i] > CLIP_EPSILON ? 1 : dists[i] < -CLIP_EPSILON ? -1 : 0;
    }
    /* The result is built apart from w, since later edges still read the old points and a failure
       for lack of room must leave w as it was. */
    zvk_winding out;
    out.count = 0;
    for (int32_t i = 0; i < w->count; i++) {
        int32_t next = (i + 1) % w->count;
        if (sides[i] != 1) {
            if (out.count == ZVK_WINDING_MAX)
                return 0;
            memcpy(out.p[out.count++], w->p[i], sizeof out.p[0]);
        }
        /* An edge touching the plane with an end point needs no crossing, because that end point
           is kept itself and a second one would duplicate it. */
        if (sides[i] == 0 || sides[next] == 0 || sides[i] == sides[next])
            continue;
        if (out.count == ZVK_WINDING_MAX)
            return 0;
        /* The distances have opposite signs and each exceeds 0.01 in size, so the divisor cannot
           be zero. With distances 3 and -1, t is 3 / 4, three quarters of the way to the next
           point. */
        float t = dists[i] / (dists[i] - dists[next]);
        for (int k = 0; k < 3; k++)
            out.p[out.count][k] = w->p[i][k] + t * (w->p[next][k] - w->p[i][k]);
        out.count++;
    }
    memcpy(w->p, out.p, sizeof out.p[0] * (size_t)out.count);
    w->count = out.count;
    return w->count > 2;
}

float zvk_winding_area(const zvk_winding *w)
{
    float area = 0.0f;
    /* Half the length of each cross product is one fan triangle's area. With fewer than three
       points the loop does not run and the area is 0. */
    for (int32_t k = 2; k < w->count; k++) {
        float a[3], b[3], c[3];
        for (int i = 0; i < 3; i++) {
            a[i] = w->p[k - 1][i] - w->p[0][i];
            b[i] = w->p[k][i] - w->p[0][i];
        }
        zvk_cross3(a, b, c);
        area += 0.5f * sqrtf(zvk_dot3(c, c));
    }
    return area;
}

int zvk_face_winding(const zvk_brush_side *sides, int32_t count, int32_t index, zvk_winding *out)
{
    /* The brush is the space behind all its planes, so the face is what is left of a huge square
       on this plane after the part in front of each other plane is cut away. A side that the
       others cut off completely ends here with 0. */
    zvk_winding_for_plane(&sides[index].plane, out);
    for (int32_t i = 0; i < count; i++) {
        if (i == index)
            continue;
        if (!zvk_winding_clip_face(out, &sides[i].plane))
            return 0;
    }
    /* Slivers below the smallest area are refused even when they have enough points. */
    return out->count >= 3 && !(zvk_winding_area(out) < MIN_FACE_AREA);
}

/* ------------------------------------------------------- texture coordinates */

/* The plain form's base axes: normal, U axis, V axis. */
static const float base_axes[6][3][3] = {
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

void zvk_rotate_about_axis(const float v[3], const float k[3], float angle, float out[3])
{
    /* Splits v into its part along k, which stays, and the part across it, which turns. k must
       have unit length. Turning (1, 0, 0) about (0, 0, 1) by 90 degrees gives (0, 1, 0). */
    float c = cosf(angle), s = sinf(angle), kv = zvk_dot3(k, v), kxv[3];
    zvk_cross3(k, v, kxv);
    for (int i = 0; i < 3; i++)
        out[i] = v[i] * c + kxv[i] * s + k[i] * kv * (1.0f - c);
}

static float scale_or_one(float scale)
{
    /* A scale of zero is read as 1, which keeps the texture coordinates from dividing by zero. */
    return scale == 0.0f ? 1.0f : scale;
}

static void matrix_texcoords(const zvk_brush_side *side, const float p[3], float *u_out, float *v_out)
{
    /* Turns the normal into a yaw and a pitch, derives two axes lying in the plane from them, and
       applies the side's 2 x 3 matrix to the point measured along those axes. For the normal (0,
       0, 1) the axes are (0, 1, 0) and (1, 0, 0), apart from rounding. */
    double n[3];
    /* Rounding noise would otherwise choose the yaw of a level face: x and y of 1e-7 each would
       give 45 degrees. A negative zero is made positive as well, since atan2 would answer it with
       half a turn. */
    for (int k = 0; k < 3; k++)
        n[k] = fabsf(side->plane.normal[k]) < MATRIX_NORMAL_ZERO ? 0.0 : (double)side->plane.normal[k];
    double rot_z = atan2(n[1], n[0]);
    double rot_y = -atan2(n[2], sqrt(n[0] * n[0] + n[1] * n[1]));
    double x[3] = {-sin(rot_z), cos(rot_z), 0.0};
    double y[3] = {-sin(rot_y) * cos(rot_z), -sin(rot_y) * sin(rot_z), -cos(rot_y)};
    double px = x[0] * p[0] + x[1] * p[1] + x[2] * p[2];
    double py = y[0] * p[0] + y[1] * p[1] + y[2] * p[2];
    const float(*m)[3] = side->matrix;
    *u_out = (float)(m[0][0] * px + m[0][1] * py + m[0][2]);
    *v_out = (float)(m[1][0] * px + m[1][1] * py + m[1][2]);
}

void zvk_face_texcoords(const zvk_brush_side *side, const float p[3], int32_t w, int32_t h, float *u_out,
                        float *v_out)
{
    /* The matrix result is final: the texture size, shift, scale and rotation play no part in it. */
    if (side->matrix_form) {
        matrix_texcoords(side, p, u_out, v_out);
        return;
    }
    float u_axis[3], v_axis[3];
    /* The other two forms differ only in where their axes come from and share the scale, shift and
       size step at the end. A point 128 along the U axis with scale 0.5, shift 16 and width 64
       gives (256 + 16) / 64 = 4.25. */
    if (side->axis_form) {
        memcpy(u_axis, side->u_axis, sizeof u_axis);
        memcpy(v_axis, side->v_axis, sizeof v_axis);
    } else {
        /* The row whose normal is closest to the side's wins, and a tie keeps the earlier row. A
           slope halfway between up and +X therefore uses the floor axes of row 0. */
        int row = 0;
        float best = zvk_dot3(base_axes[0][0], side->plane.normal);
        for (int r = 1; r < 6; r++) {
            float d = zvk_dot3(base_axes[r][0], side->plane.normal);
            if (d > best) {
                best = d;
                row = r;
            }
        }
        memcpy(u_axis, base_axes[row][1], sizeof u_axis);
        memcpy(v_axis, base_axes[row][2], sizeof v_axis);
        if (side->rotation != 0.0f) {
            float k[3], turned_u[3], turned_v[3];
            /* Both axes turn about their common perpendicular, so they stay at right angles within
               their plane. In row 0 this is (0, 0, -1), and a rotation of 90 takes the U axis from
               (1, 0, 0) to (0, 1, 0). */
            zvk_cross3(u_axis, v_axis, k);
            float angle = -side->rotation * DEG_TO_RAD;
            zvk_rotate_about_axis(u_axis, k, angle, turned_u);
            zvk_rotate_about_axis(v_axis, k, angle, turned_v);
            memcpy(u_axis, turned_u, sizeof u_axis);
            memcpy(v_axis, turned_v, sizeof v_axis);
        }
    }
    *u_out = (zvk_dot3(p, u_axis) / scale_or_one(side->scale_u) + side->shift_u) / (float)w;
    *v_out = (zvk_dot3(p, v_axis) / scale_or_one(side->scale_v) + side->shift_v) / (float)h;
}

/* ------------------------------------------------------------------- faces */

static int32_t material_index(zvk_face_mesh *mesh, const char *shader)
{
    char name[ZVK_MAP_NAME];
    /* The search uses the same shortened copy that is stored, so a name always finds its own entry
       again. */
    shader_copy(name, shader);
    for (int32_t i = 0; i < mesh->material_count; i++)
        if (strcmp(mesh->materials[i].shader, name) == 0)
            return i;
    int32_t index = mesh->material_count;
    zvk_mesh_grow((void **)&mesh->materials, &mesh->material_capacity, index + 1, sizeof *mesh->materials);
    zvk_mesh_material *m = &mesh->materials[index];
    memcpy(m->shader, name, sizeof m->shader);
    /* The index range stays empty until zvk_mesh_build_vertex_triangles counts and places the
       triangles. */
    m->first_index = 0;
    m->index_count = 0;
    mesh->material_count = index + 1;
    return index;
}

static void texture_size(const zvk_brush_side *side, const zvk_face_options *options, int32_t *w, int32_t *h)
{
    int32_t fallback = options && options->default_size >= 1 ? options->default_size : DEFAULT_TEXTURE_SIZE;
    *w = *h = fallback;
    /* Both sizes already hold the fallback, so the callback may leave either one alone. */
    if (options && options->texture_size)
        options->texture_size(side, w, h, options->user);
    /* Width and height are checked separately because each is a divisor in the texture
       coordinates. */
    if (*w < 1)
        *w = fallback;
    if (*h < 1)
        *h = fallback;
}

static void face_append(zvk_face_mesh *mesh, const zvk_brush_side *side, const zvk_winding *w,
                        const zvk_face_options *options)
{
    int32_t tw, th;
    texture_size(side, options, &tw, &th);
    int32_t material = material_index(mesh, side->shader);

    /* Each face gets its own vertices, even at corners shared with a neighbour, because normal and
       texture coordinates differ from face to face. */
    int32_t base = mesh->vertex_count;
    zvk_mesh_grow((void **)&mesh->vertices, &mesh->vertex_capacity, base + w->count, sizeof *mesh->vertices);
    for (int32_t i = 0; i < w->count; i++) {
        zvk_mesh_vertex *v = &mesh->vertices[base + i];
        memcpy(v->position, w->p[i], sizeof v->position);
        memcpy(v->normal, side->plane.normal, sizeof v->normal);
        zvk_face_texcoords(side, w->p[i], tw, th, &v->u, &v->v);
    }
    mesh->vertex_count = base + w->count;

    /* A fan over n points has n - 2 triangles. Five points give (0, 1, 2), (0, 2, 3) and (0, 3,
       4), counted from base. */
    int32_t triangles = w->count - 2;
    zvk_mesh_grow((void **)&mesh->indices, &mesh->index_capacity, mesh->index_count + 3 * triangles,
                  sizeof *mesh->indices);
    zvk_mesh_grow((void **)&mesh->triangle_materials, &mesh->triangle_capacity, mesh->triangle_count + triangles,
                  sizeof *mesh->triangle_materials);
    for (int32_t k = 2; k < w->count; k++) {
        int32_t *tri = &mesh->indices[mesh->index_count];
        tri[0] = base;
        tri[1] = base + k - 1;
        tri[2] = base + k;
        /* Indices and triangle_materials advance together, so triangle t has its indices at 3 * t.
           The grouping relies on this. */
        mesh->index_count += 3;
        mesh->triangle_materials[mesh->triangle_count++] = material;
    }
    mesh->faces++;
}

int32_t zvk_brush_build_faces(zvk_face_mesh *mesh, const zvk_brush_side *sides, int32_t count,
                              const zvk_face_options *options)
{
    if (!mesh || !sides || count <= 0)
        return 0;
    int keep_tools = options && options->keep_tool_faces;
    /* The local arrays hold 32 sides. A larger brush still gets all its faces but records no
       edges. */
    int collect = count <= ZVK_EDGE_MAX_SIDES;
    zvk_winding windings[ZVK_EDGE_MAX_SIDES];
    int usable[ZVK_EDGE_MAX_SIDES];
    int32_t added = 0;

    for (int32_t i = 0; i < count; i++) {
        int tool = zvk_shader_is_tool(&sides[i]);
        /* Cleared before either early continue, so the edge pass never reads a winding that was
           not filled in. */
        if (collect)
            usable[i] = 0;
        /* Only the tool side's own face is left out. Its plane still cuts the others, because
           zvk_face_winding is given the whole list of sides. */
        if (tool && !keep_tools) {
            mesh->tool_faces++;
            continue;
        }
        zvk_winding w;
        if (!zvk_face_winding(sides, count, i, &w)) {
            mesh->dropped_faces++;
            continue;
        }
        face_append(mesh, &sides[i], &w, options);
        added++;
        /* A tool face that is kept gets triangles but no edges, so it cannot become part of a
           rail. */
        if (collect && !tool) {
            windings[i] = w;
            usable[i] = 1;
        }
    }
    /* Runs after the loop because an edge needs the finished windings and flags of both its sides. */
    if (collect)
        zvk_brush_collect_edges(mesh, sides, count, windings, usable);
    return added;
}

/* ---------------------------------------------------------------- grouping */

static void *sort_alloc(size_t count, size_t size)
{
    /* At least one element is requested, so a null result can only mean failure. */
    void *p = malloc((count ? count : 1) * size);
    if (!p) {
        fputs("zvk: out of memory grouping the face mesh\n", stderr);
        abort();
    }
    return p;
}

void zvk_mesh_build_vertex_triangles(zvk_face_mesh *mesh)
{
    /* Add all faces first: once the mesh is marked, later calls do nothing. Repeating the pass
       would also go wrong, because triangle_materials keeps the old triangle order while the
       indices move. */
    if (!mesh || mesh->sorted)
        return;
    if (mesh->triangle_count > 0) {
        /* A counting sort by material. Triangles of materials 0, 1, 0 give index counts 6 and 3
           and first indices 0 and 6, and the triangles end up in the order 0, 2, 1. */
        for (int32_t m = 0; m < mesh->material_count; m++)
            mesh->materials[m].index_count = 0;
        for (int32_t t = 0; t < mesh->triangle_count; t++)
            mesh->materials[mesh->triangle_materials[t]].index_count += 3;
        /* Holds the next free slot of each material, while first_index keeps the start of its
           range. */
        int32_t *cursor = sort_alloc((size_t)mesh->material_count, sizeof *cursor);
        int32_t first = 0;
        for (int32_t m = 0; m < mesh->material_count; m++) {
            mesh->materials[m].first_index = first;
            cursor[m] = first;
            first += mesh->materials[m].index_count;
        }
        /* Sized by the capacity, not the count, so that index_capacity stays true for the array
           that replaces the old one. */
        int32_t *grouped = sort_alloc((size_t)mesh->index_capacity, sizeof *grouped);
        /* Going through the triangles in order keeps their order within each material. */
        for (int32_t t = 0; t < mesh->triangle_count; t++) {
            int32_t *to = &grouped[cursor[mesh->triangle_materials[t]]];
            memcpy(to, &mesh->indices[3 * t], 3 * sizeof *to);
            cursor[mesh->triangle_materials[t]] += 3;
        }
        free(mesh->indices);
        mesh->indices = grouped;
        free(cursor);
    }
    mesh->sorted = 1;
}
