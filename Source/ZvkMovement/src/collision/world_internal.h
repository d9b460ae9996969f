/* The collision world's own layout, shared by the library's sources only. */
#ifndef ZVK_WORLD_INTERNAL_H
#define ZVK_WORLD_INTERNAL_H

#include "collision/collision.h"
#include "collision/moving_internal.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Brush records as the world stores them. */
typedef struct zvk_brush {
    int32_t first_plane;
    int32_t plane_count;
    float mins[3];
    float maxs[3];
    int32_t contents;
    int32_t flags;
} zvk_brush;

typedef struct zvk_rail {
    float start[3];
    float end[3];
} zvk_rail;

/* Records owned by the trigger models, the bevel sets that trigger models
 * and traversal volumes test against, and the one-way clips. */
typedef struct zvk_bevel_set zvk_bevel_set;
typedef struct zvk_oneway_clip zvk_oneway_clip;
typedef struct zvk_model zvk_model;

/* A closed convex set of slabs around one trigger brush: every slab adds
 * its two opposite planes, so a box test near edges has no false hits. */
struct zvk_bevel_set {
    zvk_plane *planes;
    int32_t plane_count, plane_capacity;
};

/* The rectangle at mins[axis] (= maxs[axis]) spanning mins..maxs on the
 * other axes; it stops boxes coming from the side its normal (sign along
 * the axis) points to. */
struct zvk_oneway_clip {
    float mins[3];
    float maxs[3];
    int32_t axis;
    float sign;
};

struct zvk_model {
    int32_t first_bevel_set;
    int32_t bevel_set_count;
    int32_t patch_entity; /* map entity whose trigger patches belong to the model, or -1 */
};

/* Appends one bevel set per brush of the run to the world's bevel-set
 * array; the index of the first, or -1 when a brush is refused (the sets
 * built for the run are freed again). */
int32_t zvk_world_build_bevel_run(zvk_world *world, int32_t first_brush, int32_t brush_count);
/* The box offset of a plane: normal . c with c the box corner reaching
 * furthest against the normal. */
float zvk_box_plane_offset(const zvk_plane *plane, const float mins[3], const float maxs[3]);

/* A side without an axial plane is infinite. Each side fills one aligned
 * four-wide read, its fourth lane 0. */
typedef struct zvk_axial_box {
    float lo[4];
    float hi[4];
} zvk_axial_box;

/* One listed brush: its stored bounds rounded down onto a grid of 65,536
 * steps per axis over the index's extent, so that a reach test reads them
 * in order in one compare instead of through the brush's index. The lows
 * come first, then the highs turned over (65,535 minus the step), each
 * less 32,768 for signed compares: a brush is out of a box's reach where
 * any of the six exceeds the box's own figure. Rounding both down with one
 * monotone function never drops a brush in reach; the exact test on the
 * brush follows. */
typedef struct zvk_cell_item {
    int16_t steps[6];
    int32_t brush;
} zvk_cell_item;

/* Brushes listed per cell, ascending: a cell's items run from start[c] to
 * start[c + 1]. */
typedef struct zvk_cell_lists {
    int32_t *start;
    zvk_cell_item *items;
} zvk_cell_lists;

/* Broad phase over brush bounds: a uniform grid of cells, each listing the
 * brushes whose bounds reach into it in ascending index order, so that a
 * trace visits candidates exactly as the plain index-order loop would.
 * Coordinates outside the grid fall into its edge cells; brushes with
 * contents 0 are left out (no mask matches them). */
typedef struct zvk_brush_grid {
    int32_t built_for;      /* brush count the grid was built for; -1 none */
    float origin[3];        /* lowest corner of the indexed brushes */
    float cell_size;        /* cube cells, the same on every axis */
    int32_t dims[3];        /* cells per axis; x varies fastest */
    /* The origin and last cells (x, y, z, z) and the cell size's
     * reciprocal (twice) in double, taken once for the box query's lanes. */
    double lane_origin[4], lane_last[4], lane_inv_size[2];
    /* The items' steps: a coordinate's is (v - origin) * step_scale,
     * clamped into [0, 65535] and rounded down. */
    double step_scale[3];
    zvk_cell_lists cells;   /* the brushes whose bounds reach into each cell */
    int32_t *large;         /* brushes spanning too many cells or unbounded, ascending */
    int32_t large_count;
    /* Per brush, whether a mover or door places it (its stored bounds do
     * not hold), and the box of its axial planes. */
    uint8_t *moves;
    zvk_axial_box *axial;
    /* The bytes the index holds, all its arrays together. */
    size_t bytes;
    /* The cell size searched for the first sized_for brushes (-1 none):
     * brushes are never changed once added, so a rebuild for movers or
     * doors on the same brushes finds the same size and reuses it. */
    int32_t sized_for;
    float sized_cell;
} zvk_brush_grid;

struct zvk_world {
    zvk_patch_set *patches;
    double corner_checks;
    double bevel_checks;

    zvk_plane *planes;
    int32_t plane_count, plane_capacity;
    int32_t *plane_flags;
    int32_t plane_flag_capacity;

    zvk_brush *brushes;
    int32_t brush_count, brush_capacity;

    zvk_rail *rails;
    int32_t rail_count, rail_capacity;

    zvk_bevel_set *bevel_sets;
    int32_t bevel_set_count, bevel_set_capacity;

    zvk_oneway_clip *oneway_clips;
    int32_t oneway_clip_count, oneway_clip_capacity;

    /* Brushes that movers and doors move, listed by them. */
    zvk_moving_table moving;

    zvk_model *models;
    int32_t model_count, model_capacity;

    /* Derived index; traces use it only while it covers every brush. */
    zvk_brush_grid grid;
};

/* Grows *data so that it holds at least needed elements, doubling from 16;
 * aborts with the library's out-of-memory line when memory runs out. */
void zvk_array_grow(void **data, int32_t *capacity, int32_t needed, size_t element_size);
/* count zeroed elements (at least one); aborts with the library's
 * out-of-memory line, naming the purpose, when memory runs out. */
void *zvk_alloc_zeroed(size_t count, size_t element_size, const char *purpose);
/* The same on a 16-byte boundary, for aligned four-wide reads; element_size
 * a multiple of 16. Freed with free. */
void *zvk_alloc_zeroed_aligned(size_t count, size_t element_size, const char *purpose);
/* The same left unwritten, for arrays the caller fills whole; any element
 * size. */
void *zvk_alloc_aligned(size_t count, size_t element_size, const char *purpose);

#ifdef __cplusplus
}
#endif

#endif
