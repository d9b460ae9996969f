/* Edges where two visible faces of a brush meet, and the grind rails the
 * level makes of the long upward ridges among them. */
#include <math.h>
#include <string.h>

#include "map/faces_internal.h"
#include "vec3.h"

/* Two unit normals whose dot product exceeds this, less than about 2.6 degrees apart, count as the
   same plane, and their faces share no edge. */
#define SAME_NORMAL 0.999f
/* Wider than the 0.01 clip tolerance, so corners that clipping left slightly off a plane are still
   found on it. */
#define ON_PLANE 0.05f
#define DISTINCT_POINT 0.1f
#define MIN_EDGE_LENGTH 1.0f
#define RAIL_MIN_NORMAL_Z 0.05f

static float distance3(const float a[3], const float b[3])
{
    float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return sqrtf(zvk_dot3(d, d));
}

static void name_copy(char out[ZVK_MAP_NAME], const char *name)
{
    /* The name is cut at ZVK_MAP_NAME - 1 characters and the rest zeroed, so the result is
       terminated even when the source fills its array. */
    size_t n = 0;
    while (n < ZVK_MAP_NAME - 1 && name[n])
        n++;
    memcpy(out, name, n);
    memset(out + n, 0, ZVK_MAP_NAME - n);
}

/* The two points of winding a that lie on plane b, when there are exactly
 * two distinct ones. */
static int shared_edge(const zvk_winding *a, const zvk_plane *b, float start[3], float end[3])
{
    int found = 0;
    for (int32_t i = 0; i < a->count; i++) {
        /* Written as a negated "within" test so that a distance that is not a number is skipped
           too. */
        if (!(fabsf(zvk_dot3(b->normal, a->p[i]) - b->dist) <= ON_PLANE))
            continue;
        if (found == 0) {
            memcpy(start, a->p[i], 3 * sizeof(float));
            found = 1;
        } else if (found == 1) {
            /* Clipping can leave near-identical corners. One within 0.1 of the start must not pass
               for the far end of the edge. */
            if (distance3(a->p[i], start) < DISTINCT_POINT)
                continue;
            memcpy(end, a->p[i], 3 * sizeof(float));
            found = 2;
        } else {
            return 0;
        }
    }
    return found == 2 && !(distance3(start, end) < MIN_EDGE_LENGTH);
}

void zvk_brush_collect_edges(zvk_face_mesh *mesh, const zvk_brush_side *sides, int32_t count,
                             const zvk_winding *windings, const int *usable)
{
    /* The caller's winding and usable arrays hold 32 entries, so a larger count must leave before
       any of them is read. */
    if (count > ZVK_EDGE_MAX_SIDES)
        return;
    for (int32_t i = 0; i < count; i++) {
        if (!usable[i])
            continue;
        /* Starting at i + 1 takes each pair once. A plain box has 15 pairs: the 3 opposite ones
           share no points, and the other 12 give its 12 edges. */
        for (int32_t j = i + 1; j < count; j++) {
            if (!usable[j] || zvk_dot3(sides[i].plane.normal, sides[j].plane.normal) > SAME_NORMAL)
                continue;
            float start[3], end[3];
            if (!shared_edge(&windings[i], &sides[j].plane, start, end))
                continue;
            /* Growing can replace the array, so the pointer to the new edge is taken only
               afterwards. */
            zvk_mesh_grow((void **)&mesh->edges, &mesh->edge_capacity, mesh->edge_count + 1, sizeof *mesh->edges);
            zvk_mesh_edge *e = &mesh->edges[mesh->edge_count++];
            memcpy(e->start, start, sizeof e->start);
            memcpy(e->end, end, sizeof e->end);
            memcpy(e->normal_first, sides[i].plane.normal, sizeof e->normal_first);
            memcpy(e->normal_second, sides[j].plane.normal, sizeof e->normal_second);
            name_copy(e->shader_first, sides[i].shader);
            name_copy(e->shader_second, sides[j].shader);
        }
    }
}

int32_t zvk_world_add_rails(zvk_world *world, const zvk_face_mesh *mesh, float min_length,
                            const char *const *prefixes)
{
    if (!world || !mesh || !prefixes)
        return 0;
    int32_t added = 0;
    for (int32_t i = 0; i < mesh->edge_count; i++) {
        const zvk_mesh_edge *e = &mesh->edges[i];
        if (distance3(e->start, e->end) < min_length)
            continue;
        for (const char *const *prefix = prefixes; *prefix; prefix++) {
            size_t n = strlen(*prefix);
            /* An empty prefix would match every shader, so it is passed over. Both shaders must
               begin with the same prefix; one match on each of two prefixes is not enough. */
            if (n == 0 || strncmp(e->shader_first, *prefix, n) != 0 || strncmp(e->shader_second, *prefix, n) != 0)
                continue;
            /* Both faces must lean upward. The top edge of an upright box fails, because its wall
               has a normal z of 0. Only rails the world accepts are counted. */
            if (e->normal_first[2] > RAIL_MIN_NORMAL_Z && e->normal_second[2] > RAIL_MIN_NORMAL_Z &&
                zvk_world_add_rail(world, e->start, e->end) >= 0)
                added++;
            /* One matching prefix settles the edge, so overlapping prefixes cannot add the same
               rail twice. */
            break;
        }
    }
    return added;
}

int32_t zvk_world_add_course_rails(zvk_world *world, const zvk_face_mesh *mesh)
{
    /* The closing NULL ends the prefix loop in zvk_world_add_rails. */
    static const char *const prefixes[] = {"rail/", NULL};
    return zvk_world_add_rails(world, mesh, 64.0f, prefixes);
}
