/* The face builder's own steps, shared by its sources and reached by the
 * tests: windings cut out of side planes, texture coordinates and edges. */
#ifndef ZVK_FACES_INTERNAL_H
#define ZVK_FACES_INTERNAL_H

#include "map/map.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZVK_WINDING_MAX 64

typedef struct zvk_winding {
    float p[ZVK_WINDING_MAX][3];
    int32_t count;
} zvk_winding;

/* A square of half-size 65536 on the plane, counter-clockwise seen from
 * the side its normal points to. */
void zvk_winding_for_plane(const zvk_plane *plane, zvk_winding *out);
/* Keeps the part behind the plane within 0.01. 0 when a 65th point would
 * be needed (winding unchanged) or at most two points remain. Curved-patch
 * facets clip by their own, coarser rule. */
int zvk_winding_clip_face(zvk_winding *w, const zvk_plane *plane);
/* The sum of the fan triangles' areas from the first point. */
float zvk_winding_area(const zvk_winding *w);
/* The face of side `index`: its plane cut by every other side's plane.
 * 1 with three or more points and an area of at least 0.1. */
int zvk_face_winding(const zvk_brush_side *sides, int32_t count, int32_t index, zvk_winding *out);

/* The texture coordinates of point p on the side for a texture of w x h. */
void zvk_face_texcoords(const zvk_brush_side *side, const float p[3], int32_t w, int32_t h, float *u_out,
                        float *v_out);
/* v turned by angle radians about the unit axis k. */
void zvk_rotate_about_axis(const float v[3], const float k[3], float angle, float out[3]);

/* Grows a mesh array to hold needed elements: 64 first, then doubling. */
void zvk_mesh_grow(void **data, int32_t *capacity, int32_t needed, size_t element_size);
/* Records the edges where two visible faces of one brush meet; windings
 * and usable flags are those of the brush's sides, in order. Brushes of
 * more than 32 sides record none. */
void zvk_brush_collect_edges(zvk_face_mesh *mesh, const zvk_brush_side *sides, int32_t count,
                             const zvk_winding *windings, const int *usable);

#define ZVK_EDGE_MAX_SIDES 32

#ifdef __cplusplus
}
#endif

#endif
