/* Brush bounds, the per-brush box tests and the broad-phase index: the
 * pieces the world, the trace and later stages (movers, bevel sets) share. */
#ifndef ZVK_BRUSH_INTERNAL_H
#define ZVK_BRUSH_INTERNAL_H

#include "collision/world_internal.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Largest plane count of a brush; more is refused. */
#define ZVK_BRUSH_MAX_PLANES 256
/* Up to this many planes a brush is bounded by plane triples, above by clipping. */
#define ZVK_BRUSH_MAX_TRIPLE_PLANES 64

/* The point where three planes meet; 0 when they are (nearly) parallel. */
int zvk_planes_intersect(const zvk_plane *a, const zvk_plane *b, const zvk_plane *c, float point_out[3]);

/* Bounds of a brush's corners. Both add the work they did to *checks (which
 * may be null) and return 0 when no corner was found; the outs are then left
 * untouched. The planes must have unit normals. */
int zvk_brush_bounds_by_corners(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                double *checks);
int zvk_brush_bounds_by_clipping(const zvk_plane *planes, int32_t count, float mins_out[3], float maxs_out[3],
                                 double *checks);

/* Sweeps the box mins..maxs from start to end against one stored brush and
 * updates result in place: a nearer hit replaces the plane, flags and
 * contents; a start inside sets startsolid (and allsolid without a way out).
 * The plain test runs in single precision with a 1/32 epsilon, the movement
 * test in double precision with 1/8. */
void zvk_trace_brush(const zvk_world *world, const zvk_brush *brush, zvk_trace_result *result,
                     const float start[3], const float end[3], const float mins[3], const float maxs[3]);
void zvk_trace_brush_movement(const zvk_world *world, const zvk_brush *brush, zvk_trace_result *result,
                              const float start[3], const float end[3], const float mins[3],
                              const float maxs[3]);

/* The trace's own pre-test of a brush: contents against the mask, then the
 * stored bounds against the broad box (touching counts). The index filters
 * with this very test, so both paths see the same brushes. */
static inline int zvk_brush_in_reach(const zvk_brush *brush, uint32_t mask, const float box_min[3],
                                     const float box_max[3])
{
    if (((uint32_t)brush->contents & mask) == 0)
        return 0;
    for (int a = 0; a < 3; a++) {
        if (brush->mins[a] > box_max[a] || brush->maxs[a] < box_min[a])
            return 0;
    }
    return 1;
}

/* Room for the brushes one indexed query may gather; the trace keeps this
 * many indices on its stack. */
#define ZVK_GRID_MAX_CANDIDATES 1024
/* A query box covering more cells than this is answered by the plain loop. */
#define ZVK_GRID_MAX_QUERY_CELLS 4096

/* Writes into out, ascending and without repeats, every brush that passes
 * zvk_brush_in_reach for the box and mask. Returns their number, or -1 when
 * the index cannot answer (not built for every brush, a NaN box, too many
 * cells, more than capacity brushes): the caller then loops over all brushes. */
int32_t zvk_brush_grid_candidates(const zvk_world *world, const float box_min[3], const float box_max[3],
                                  uint32_t mask, int32_t *out, int32_t capacity);
void zvk_brush_grid_free(zvk_brush_grid *grid);

/* The brushes gathered once for the traces of one movement step: the index's
 * candidates for a box around the step's reach. A trace whose broad box
 * lies inside reads them (they hold every brush its own query would, in the
 * same order) instead of gathering its own. */
typedef struct zvk_trace_cache {
    int32_t count; /* -1 while nothing is gathered */
    uint32_t mask;
    float box_min[3], box_max[3];
    int32_t brushes[ZVK_GRID_MAX_CANDIDATES];
} zvk_trace_cache;

/* zvk_trace through the cache, which it fills when the trace's broad box
 * leaves it; the same result bit for bit. */
void zvk_trace_cached(const zvk_world *world, zvk_trace_cache *cache, zvk_trace_result *result, const float start[3],
                      const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                      const zvk_player_state *ps, int movement);

/* A box swept along a segment, as a trace asks the index: the segment, the
 * box and the trace's broad box around both. */
typedef struct zvk_sweep_query {
    const float *start, *end, *mins, *maxs;
    const float *box_min, *box_max;
    int finite;   /* every coordinate finite; -1 not yet known */
    int long_one; /* crosses cells and many more lie in its broad box: walked and culled */
    double s[3], d[3];
    /* For the miss test of long sweeps: the reciprocal of d (0 where d is
     * 0) and how far the box corners and the margin push the axial planes. */
    double inv_d[3], grow_lo[3], grow_hi[3];
} zvk_sweep_query;

/* Fills the query; the grid must be the world's current one to judge length. */
void zvk_sweep_query_init(zvk_sweep_query *query, const zvk_world *world, const float start[3], const float end[3],
                          const float mins[3], const float maxs[3], const float box_min[3], const float box_max[3]);

/* Room for the sweep query's gathering: twice the candidates it returns. */
#define ZVK_SWEEP_GATHER_ROOM (2 * ZVK_GRID_MAX_CANDIDATES)

/* Writes into out (ZVK_SWEEP_GATHER_ROOM slots), ascending and without
 * repeats, the lowest ZVK_GRID_MAX_CANDIDATES brushes from first_brush on
 * that pass zvk_brush_in_reach for the broad box, read only from the cells
 * the swept box crosses (those listed in cells only where
 * zvk_brush_grid_sweep_misses keeps them); *more tells whether brushes above the last one
 * written are left. -1 when the index cannot answer (not built for every
 * brush, a NaN in the query). */
int32_t zvk_brush_grid_sweep_candidates(const zvk_world *world, const zvk_sweep_query *query, uint32_t mask,
                                        int32_t first_brush, int32_t *out, int *more);

/* 1 when the swept box cannot touch the brush: the segment misses the box
 * of the brush's axis-aligned planes grown by the swept box and a margin
 * well above the traces' epsilons (a side without an axial plane reaches
 * without end). 0 whenever that box is unknown (no index, a brush without
 * axial planes, a NaN) and for short sweeps, whose broad box is already
 * tight. */
int zvk_brush_grid_sweep_misses(const zvk_world *world, int32_t brush, const zvk_sweep_query *query);

#ifdef __cplusplus
}
#endif

#endif
