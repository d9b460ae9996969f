/* Curved-patch layout shared by the patch builder, the patch traces and the
 * world: a patch's refined grid, its facets and their planes. */
#ifndef ZVK_PATCH_INTERNAL_H
#define ZVK_PATCH_INTERNAL_H

#include "collision/world_internal.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Limits of one patch build. */
#define ZVK_PATCH_MAX_PLANES 2048
#define ZVK_PATCH_MAX_FACETS 1024
#define ZVK_PATCH_MAX_BORDERS 63
#define ZVK_PATCH_MAX_GRID 4097

/* Build errors; the add functions return them negated. */
enum {
    ZVK_PATCH_ERR_GRID = 1,
    ZVK_PATCH_ERR_PLANES = 2,
    ZVK_PATCH_ERR_FACETS = 3,
    ZVK_PATCH_ERR_REFINE = 4,
    ZVK_PATCH_ERR_BORDERS = 5,
    ZVK_PATCH_ERR_RANGE = 6
};

/* Facet plane kinds: the low 4 bits, plus ZVK_FACET_NEGATED when the plane
 * was turned to face outward from its facet. */
enum {
    ZVK_FACET_SURFACE = 0,
    ZVK_FACET_BORDER = 1,
    ZVK_FACET_AXIAL = 2,
    ZVK_FACET_EDGE = 3,
    ZVK_FACET_BACK = 4,
    ZVK_FACET_KIND_MASK = 15,
    ZVK_FACET_NEGATED = 16
};

typedef struct zvk_facet {
    int32_t first_plane; /* into the patch's facet planes; the surface comes first */
    int32_t plane_count;
    float mins[3];
    float maxs[3];
} zvk_facet;

typedef struct zvk_patch_collide {
    int32_t width, height;           /* control grid */
    int32_t grid_width, grid_height; /* refined grid */
    int32_t wrap_width, wrap_height;
    float *points; /* refined grid, point (i, j) at 3 * (i * grid_height + j) */
    zvk_facet *facets;
    int32_t facet_count, facet_capacity;
    zvk_plane *planes;
    uint8_t *plane_kinds;
    int32_t plane_count, plane_capacity;
    float mins[3]; /* control points, widened by 1 */
    float maxs[3];
} zvk_patch_collide;

typedef struct zvk_patch_entry {
    zvk_patch_collide *collide;
    int32_t patch_class;
    int32_t flags;
    int32_t entity;
    int32_t mover;
} zvk_patch_entry;

typedef struct zvk_trigger_patch {
    zvk_patch_collide *collide;
    int32_t entity;
} zvk_trigger_patch;

struct zvk_patch_set {
    zvk_patch_entry *patches;
    int32_t patch_count, patch_capacity;
    zvk_trigger_patch *triggers;
    int32_t trigger_count, trigger_capacity;
};

/* Odd sides of 3 to 129 points, at most 1024 points, all finite. */
int zvk_patch_grid_valid(int32_t width, int32_t height, const float *points);
/* Every point nearer to the origin than 65,535 units. */
int zvk_patch_grid_in_range(int32_t width, int32_t height, const float *points);
/* Builds the collision of a valid grid; 0 and *out, or one of the build
 * errors with nothing kept. */
int zvk_patch_collide_build(int32_t width, int32_t height, const float *points, zvk_patch_collide **out);
void zvk_patch_collide_free(zvk_patch_collide *collide);

/* The box centre..half against one facet. */
int zvk_facet_box_overlaps(const zvk_patch_collide *collide, const zvk_facet *facet, const float centre[3],
                           const float half[3]);

#ifdef __cplusplus
}
#endif

#endif
