/* Broad phase for traces and point queries: a uniform grid over the brush
 * bounds. Each cell lists, ascending, the brushes whose stored bounds reach
 * into it; brushes spanning many cells (or with unbounded extents) sit in one
 * list that every query reads. A query gathers the brushes that pass the
 * trace's own reach test from the cells its box covers, sorts them and drops
 * repeats, so the caller visits exactly the brushes the plain index-order
 * loop would trace, in the same order. A list item holds its brush's
 * bounds as 16-bit steps over the index's extent, so the reach test reads
 * the list in order and only the brushes it may keep are read themselves;
 * the whole index stays near a cache line per brush.
 *
 * Cells are found by one monotone function of a coordinate, used both when
 * building and when querying: a brush whose bounds overlap a box on an axis
 * then always shares a cell range with it, clamped ends included.
 *
 * Movers and weapon-course doors move their brushes away from the stored
 * bounds: every brush the world's moving table lists goes to the always-read
 * list and bypasses the stored-bounds filter (the trace tests it at its moved
 * bounds). */
#include <math.h>
#include <stdlib.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "collision/brush_internal.h"
#include "collision/grid_internal.h"

/* A brush spanning more cells than this is read by every query instead. */
#define LARGE_SPAN 64
/* At most this many cells per brush on average, and this many item slots:
 * with the axial boxes and the cell offsets, under 100 bytes a brush. Few
 * large cells let most short sweeps read one list, which a compare an
 * item scans faster than several lists are merged. */
#define CELLS_PER_BRUSH 0.25
#define ITEMS_PER_BRUSH 3.0
#define MAX_CELLS (1 << 22)
#define SIZE_SEARCH_STEPS 8
#define GRID_PURPOSE "building the brush index"

/* Inlined into each query, whose loops keep their state in registers. */
#if defined(__GNUC__)
#define GRID_INLINE static inline __attribute__((always_inline))
#else
#define GRID_INLINE static inline
#endif

static void free_lists(zvk_cell_lists *lists)
{
    free(lists->start);
    free(lists->items);
    lists->start = NULL;
    lists->items = NULL;
}

void zvk_brush_grid_free(zvk_brush_grid *grid)
{
    if (!grid)
        return;
    free_lists(&grid->cells);
    free(grid->large);
    free(grid->moves);
    free(grid->axial);
    grid->moves = NULL;
    grid->axial = NULL;
    grid->bytes = 0;
    grid->large = NULL;
    grid->large_count = 0;
    grid->built_for = -1;
}

static int bounds_finite(const zvk_brush *b)
{
    for (int a = 0; a < 3; a++)
        if (!isfinite(b->mins[a]) || !isfinite(b->maxs[a]))
            return 0;
    return 1;
}

/* A brush with contents 0 matches no mask and is never indexed. */
static int indexed(const zvk_brush *b)
{
    return b->contents != 0 && bounds_finite(b);
}

static void grid_dims(const float extent[3], double size, int32_t dims[3], double *cells)
{
    *cells = 1.0;
    for (int a = 0; a < 3; a++) {
        double d = floor((double)extent[a] / size) + 1.0;
        if (d > (double)MAX_CELLS)
            d = (double)MAX_CELLS;
        dims[a] = (int32_t)d;
        *cells *= d;
    }
}

/* The indexed brushes' bounds as offsets from the grid's origin, taken
 * once for the cell-size search: zvk_grid_cell_of computes the same
 * differences. Each brush's six are laid out as the search reads them in
 * pairs: low x and y, high x and y, low and high z. */
enum { OFFSET_LOW_XY = 0, OFFSET_HIGH_XY = 2, OFFSET_Z = 4 };

typedef struct brush_offsets {
    double (*v)[6];
    int32_t count;
} brush_offsets;

static brush_offsets offsets_of(const zvk_world *world, const float origin[3], double indexed_count)
{
    brush_offsets o;
    o.v = zvk_alloc_aligned((size_t)indexed_count, sizeof *o.v, GRID_PURPOSE);
    o.count = 0;
    for (int32_t i = 0; i < world->brush_count; i++) {
        const zvk_brush *b = &world->brushes[i];
        if (!indexed(b))
            continue;
        double *v = o.v[o.count++];
        for (int a = 0; a < 2; a++) {
            v[OFFSET_LOW_XY + a] = (double)b->mins[a] - (double)origin[a];
            v[OFFSET_HIGH_XY + a] = (double)b->maxs[a] - (double)origin[a];
        }
        v[OFFSET_Z] = (double)b->mins[2] - (double)origin[2];
        v[OFFSET_Z + 1] = (double)b->maxs[2] - (double)origin[2];
    }
    return o;
}

/* zvk_grid_cell_of on an offset from the origin, nearly: the product with
 * the size's reciprocal only estimates a size's cost. */
#if defined(__SSE2__)
/* Two at once, as the scalar form below: below 1 (or not a number) gives
 * cell 0, at or past the last cell the last, else the product truncated. */
static inline __m128d cells_at(const double *offsets, __m128d inv_size, __m128d last)
{
    __m128d c = _mm_mul_pd(_mm_loadu_pd(offsets), inv_size);
    c = _mm_min_pd(_mm_max_pd(c, _mm_setzero_pd()), last);
    return _mm_cvtepi32_pd(_mm_cvttpd_epi32(c));
}
#else
static int32_t cell_at(double offset, double inv_size, int32_t dim)
{
    double c = offset * inv_size;
    if (!(c >= 1.0))
        return 0;
    if (c >= (double)(dim - 1))
        return dim - 1;
    return (int32_t)c;
}
#endif

/* How many cells a brush's bounds cover on each axis, multiplied in order. */
static inline double cells_spanned(const double v[6], double inv, const int32_t dims[3])
{
#if defined(__SSE2__)
    const __m128d inv2 = _mm_set1_pd(inv), one = _mm_set1_pd(1.0);
    const __m128d last_xy = _mm_set_pd((double)(dims[1] - 1), (double)(dims[0] - 1));
    const __m128d last_z = _mm_set1_pd((double)(dims[2] - 1));
    const __m128d xy = _mm_add_pd(
        _mm_sub_pd(cells_at(v + OFFSET_HIGH_XY, inv2, last_xy), cells_at(v + OFFSET_LOW_XY, inv2, last_xy)), one);
    const __m128d z = cells_at(v + OFFSET_Z, inv2, last_z);
    const double x_span = _mm_cvtsd_f64(xy), y_span = _mm_cvtsd_f64(_mm_unpackhi_pd(xy, xy));
    const double z_span = _mm_cvtsd_f64(_mm_unpackhi_pd(z, z)) - _mm_cvtsd_f64(z) + 1.0;
    return x_span * y_span * z_span;
#else
    double span = 1.0;
    span *= (double)(cell_at(v[OFFSET_HIGH_XY], inv, dims[0]) - cell_at(v[OFFSET_LOW_XY], inv, dims[0]) + 1);
    span *= (double)(cell_at(v[OFFSET_HIGH_XY + 1], inv, dims[1]) - cell_at(v[OFFSET_LOW_XY + 1], inv, dims[1]) + 1);
    span *= (double)(cell_at(v[OFFSET_Z + 1], inv, dims[2]) - cell_at(v[OFFSET_Z], inv, dims[2]) + 1);
    return span;
#endif
}

/* Whether a cell size keeps the cell count and the item slots in budget. */
static int size_fits(const brush_offsets *o, const float extent[3], float size, double indexed_count)
{
    int32_t dims[3];
    double cells;
    grid_dims(extent, size, dims, &cells);
    if (cells > CELLS_PER_BRUSH * indexed_count + 64.0 || cells > (double)MAX_CELLS)
        return 0;
    const double inv = 1.0 / (double)size;
    double items = 0.0, budget = ITEMS_PER_BRUSH * indexed_count;
    for (int32_t i = 0; i < o->count && items <= budget; i++) {
        const double span = cells_spanned(o->v[i], inv, dims);
        items += span > LARGE_SPAN ? 1.0 : span;
    }
    return items <= budget;
}

/* The cells a brush is listed in; 0 when it belongs to the always-read list. */
static int cell_range(const zvk_brush_grid *g, const zvk_brush *b, float size, int32_t c0[3], int32_t c1[3])
{
    if (!bounds_finite(b))
        return 0;
    double span = 1.0;
    for (int a = 0; a < 3; a++) {
        c0[a] = zvk_grid_cell_of(b->mins[a], g->origin[a], size, g->dims[a]);
        c1[a] = zvk_grid_cell_of(b->maxs[a], g->origin[a], size, g->dims[a]);
        span *= (double)(c1[a] - c0[a] + 1);
    }
    return span <= LARGE_SPAN;
}

/* Each brush's cells, found once for both passes of the build: the first
 * of six values is -1 for a brush on the always-read list or left out. */
static int32_t (*brush_cells(const zvk_world *world, const zvk_brush_grid *g, float size))[6]
{
    int32_t(*cells)[6] = zvk_alloc_zeroed((size_t)world->brush_count, sizeof *cells, GRID_PURPOSE);
    for (int32_t i = 0; i < world->brush_count; i++) {
        const zvk_brush *b = &world->brushes[i];
        if (b->contents == 0 || zvk_world_brush_moves(world, i) || !cell_range(g, b, size, cells[i], cells[i] + 3))
            cells[i][0] = -1;
    }
    return cells;
}

/* Whether a mover or door places each brush, and each brush's axial box:
 * the slabs its axis-aligned planes cut, open on a side without one. */
static void build_reach(const zvk_world *world, zvk_brush_grid *g)
{
    size_t count = (size_t)world->brush_count;
    g->moves = zvk_alloc_zeroed(count, sizeof *g->moves, GRID_PURPOSE);
    g->axial = zvk_alloc_zeroed_aligned(count, sizeof *g->axial, GRID_PURPOSE);
    g->bytes += (count ? count : 1) * (sizeof *g->moves + sizeof *g->axial);
    for (int32_t i = 0; i < world->brush_count; i++) {
        const zvk_brush *b = &world->brushes[i];
        zvk_axial_box *box = &g->axial[i];
        g->moves[i] = (uint8_t)(zvk_world_brush_moves(world, i) != 0);
        for (int a = 0; a < 3; a++) {
            box->lo[a] = -INFINITY;
            box->hi[a] = INFINITY;
        }
        for (int32_t p = 0; p < b->plane_count; p++) {
            const zvk_plane *plane = &world->planes[b->first_plane + p];
            const float *n = plane->normal;
            /* Only a normal with two zero components can bound an axis. */
            const int a = n[1] == 0.0f && n[2] == 0.0f ? 0 : n[0] == 0.0f && n[2] == 0.0f ? 1
                                                          : n[0] == 0.0f && n[1] == 0.0f ? 2 : -1;
            if (a < 0 || !isfinite(plane->dist))
                continue;
            if (n[a] == 1.0f) {
                if (plane->dist < box->hi[a])
                    box->hi[a] = plane->dist;
            } else if (n[a] == -1.0f) {
                if (-plane->dist > box->lo[a])
                    box->lo[a] = -plane->dist;
            }
        }
    }
}

/* Lists each cell's brushes in brush order, so ascending. The first pass
 * counts each cell's items, the second writes every slot once, so the item
 * array is left unzeroed. */
static void list_brushes(const zvk_world *world, zvk_brush_grid *g, int32_t (*ranges)[6], int32_t cells,
                         zvk_cell_lists *lists)
{
    int32_t *start = zvk_alloc_zeroed((size_t)cells + 1, sizeof *start, GRID_PURPOSE);
    const int32_t row = g->dims[0], slab = g->dims[0] * g->dims[1];
    for (int pass = 0; pass < 2; pass++) {
        for (int32_t i = 0; i < world->brush_count; i++) {
            const zvk_brush *b = &world->brushes[i];
            const int32_t *c0 = ranges[i], *c1 = ranges[i] + 3;
            if (b->contents == 0 || c0[0] < 0)
                continue;
            zvk_cell_item item;
            for (int a = 0; a < 3; a++) {
                item.steps[a] = (int16_t)(zvk_grid_step(g, a, b->mins[a]) - 32768);
                item.steps[3 + a] = (int16_t)(32767 - zvk_grid_step(g, a, b->maxs[a]));
            }
            item.brush = i;
            for (int32_t z = c0[2]; z <= c1[2]; z++)
                for (int32_t y = c0[1]; y <= c1[1]; y++) {
                    int32_t *line = start + row * y + slab * z;
                    if (pass == 0) {
                        for (int32_t x = c0[0]; x <= c1[0]; x++)
                            line[x + 1]++;
                        continue;
                    }
                    for (int32_t x = c0[0]; x <= c1[0]; x++)
                        lists->items[line[x]++] = item;
                }
        }
        if (pass == 0) {
            for (int32_t c = 0; c < cells; c++)
                start[c + 1] += start[c];
            lists->items = zvk_alloc_aligned((size_t)start[cells], sizeof *lists->items, GRID_PURPOSE);
            g->bytes += ((size_t)cells + 1) * sizeof *start + (size_t)start[cells] * sizeof *lists->items;
        }
    }
    /* The fill moved each offset to the next cell's: move them back. */
    for (int32_t c = cells; c > 0; c--)
        start[c] = start[c - 1];
    start[0] = 0;
    lists->start = start;
}

void zvk_world_build_index(zvk_world *world)
{
    if (!world)
        return;
    zvk_brush_grid *g = &world->grid;
    zvk_brush_grid_free(g);

    float lo[3] = {0.0f, 0.0f, 0.0f}, hi[3] = {0.0f, 0.0f, 0.0f};
    double indexed_count = 0.0;
    for (int32_t i = 0; i < world->brush_count; i++) {
        const zvk_brush *b = &world->brushes[i];
        if (!indexed(b))
            continue;
        for (int a = 0; a < 3; a++) {
            if (indexed_count == 0.0 || b->mins[a] < lo[a])
                lo[a] = b->mins[a];
            if (indexed_count == 0.0 || b->maxs[a] > hi[a])
                hi[a] = b->maxs[a];
        }
        indexed_count += 1.0;
    }
    /* Item offsets are 32-bit; a world this large traces without an index. */
    if (indexed_count > (double)(1 << 26))
        return;
    float extent[3];
    float widest = 0.0f;
    for (int a = 0; a < 3; a++) {
        extent[a] = hi[a] - lo[a];
        if (!isfinite(extent[a]))
            extent[a] = 3.0e38f;
        if (extent[a] > widest)
            widest = extent[a];
        g->origin[a] = lo[a];
    }

    /* The smallest cell size in budget, searched on a log scale between a
     * single cell and the larger of a millionth of the widest extent and
     * the size below which the cells alone break the budget, to within
     * about a percent: finer steps would change the queries' cost by less. */
    float size = widest > 0.0f ? widest * 1.0001f + 1.0f : 1.0f;
    if (g->sized_for == world->brush_count) {
        size = g->sized_cell;
    } else if (indexed_count > 0.0 && widest > 0.0f) {
        brush_offsets offsets = offsets_of(world, g->origin, indexed_count);
        double lo_size = (double)widest * 1e-6 + 1e-3, hi_size = size;
        const double cell_budget = CELLS_PER_BRUSH * indexed_count + 64.0;
        if (cell_budget < (double)MAX_CELLS) {
            /* Below this size the extents hold more cells than the budget. */
            const double too_fine =
                0.99 * cbrt((double)extent[0] * (double)extent[1] * (double)extent[2] / cell_budget);
            if (too_fine > lo_size && too_fine < hi_size)
                lo_size = too_fine;
        }
        for (int step = 0; step < SIZE_SEARCH_STEPS; step++) {
            double mid = sqrt(lo_size * hi_size);
            if (size_fits(&offsets, extent, (float)mid, indexed_count))
                hi_size = mid;
            else
                lo_size = mid;
        }
        /* Either a tested size that fits or, when none did, the single
         * cell's size, which is used whether it fits or not. */
        size = (float)hi_size;
        free(offsets.v);
    }
    g->cell_size = size;
    g->sized_for = world->brush_count;
    g->sized_cell = size;
    double cells_d;
    grid_dims(extent, size, g->dims, &cells_d);
    for (int a = 0; a < 4; a++) {
        g->lane_origin[a] = (double)g->origin[a < 3 ? a : 2];
        g->lane_last[a] = (double)(g->dims[a < 3 ? a : 2] - 1);
    }
    g->lane_inv_size[0] = g->lane_inv_size[1] = 1.0 / (double)size;
    for (int a = 0; a < 3; a++)
        g->step_scale[a] = extent[a] > 0.0f ? 65535.0 / (double)extent[a] : 0.0;
    int32_t cells = (int32_t)cells_d;

    int32_t(*ranges)[6] = brush_cells(world, g, size);
    int32_t large = 0;
    for (int32_t i = 0; i < world->brush_count; i++)
        large += world->brushes[i].contents != 0 && ranges[i][0] < 0;
    g->bytes = 0;
    list_brushes(world, g, ranges, cells, &g->cells);
    g->large = zvk_alloc_zeroed((size_t)large, sizeof *g->large, GRID_PURPOSE);
    g->bytes += (size_t)(large ? large : 1) * sizeof *g->large;
    for (int32_t i = 0; i < world->brush_count; i++)
        if (world->brushes[i].contents != 0 && ranges[i][0] < 0)
            g->large[g->large_count++] = i;
    free(ranges);
    build_reach(world, g);
    g->built_for = world->brush_count;
}

size_t zvk_world_index_bytes(const zvk_world *world)
{
    return world && world->grid.built_for >= 0 ? world->grid.bytes : 0;
}

static void sort_indices(int32_t *v, int32_t n)
{
    static const int32_t gaps[] = {701, 301, 132, 57, 23, 10, 4, 1};
    /* Gaps at or above n move nothing: start at the largest below it. */
    size_t k = sizeof gaps / sizeof gaps[0] - 1;
    while (k > 0 && gaps[k - 1] < n)
        k--;
    for (; k < sizeof gaps / sizeof gaps[0]; k++) {
        int32_t gap = gaps[k];
        for (int32_t i = gap; i < n; i++) {
            int32_t x = v[i], j = i;
            while (j >= gap && v[j - gap] > x) {
                v[j] = v[j - gap];
                j -= gap;
            }
            v[j] = x;
        }
    }
}

/* Most short queries gather one brush or none: nothing to sort. */
static inline int32_t sort_unique(int32_t *v, int32_t n)
{
    if (n < 2)
        return n;
    sort_indices(v, n);
    int32_t kept = 1;
    for (int32_t i = 1; i < n; i++)
        if (v[kept - 1] != v[i])
            v[kept++] = v[i];
    return kept;
}

/* Brushes a query met lately, by their low index bits: a brush listed in
 * several cells is tested once (mostly: the table forgets on collisions,
 * and sorting drops the repeats that slip through). */
#define RECENT_SLOTS 32

static void forget_recent(int32_t recent[RECENT_SLOTS])
{
    /* Every byte 0xff: -1 in each slot. */
    memset(recent, 0xff, RECENT_SLOTS * sizeof *recent);
}

static int met_lately(int32_t recent[RECENT_SLOTS], int32_t index)
{
    int32_t *slot = &recent[index & (RECENT_SLOTS - 1)];
    if (*slot == index)
        return 1;
    *slot = index;
    return 0;
}

/* A query's box as zvk_brush_in_reach reads it: all axes in lanes where
 * they exist (comparisons only, so nothing is rounded), and in steps for
 * the list items. */
typedef struct reach_box {
#if defined(__SSE2__)
    __m128 lo, hi; /* the fourth lane is never read */
#else
    const float *lo, *hi;
#endif
    zvk_step_box steps;
} reach_box;

static inline reach_box reach_box_of(const zvk_brush_grid *g, const float box_min[3], const float box_max[3])
{
#if defined(__SSE2__)
    reach_box b = {zvk_lanes3(box_min), zvk_lanes3(box_max), zvk_grid_step_box(g, box_min, box_max)};
#else
    reach_box b = {box_min, box_max, zvk_grid_step_box(g, box_min, box_max)};
#endif
    return b;
}

/* zvk_brush_in_reach on a listed brush whose item may touch the box. */
static inline int brush_touches(const zvk_brush *b, uint32_t mask, const reach_box *box)
{
    if (((uint32_t)b->contents & mask) == 0)
        return 0;
#if defined(__SSE2__)
    /* Lanes 0 to 2 only: the fourth reads the next field. */
    const __m128 lo = _mm_loadu_ps(b->mins), hi = _mm_loadu_ps(b->maxs);
    return (_mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(lo, box->hi), _mm_cmplt_ps(hi, box->lo))) & 7) == 0;
#else
    int outside = 0;
    for (int a = 0; a < 3; a++)
        outside |= b->mins[a] > box->hi[a] || b->maxs[a] < box->lo[a];
    return !outside;
#endif
}

/* The always-read brushes a box query keeps, ascending: those a mover or
 * door places whatever their stored bounds (the trace tests them where
 * they stand), every other one in reach and not culled. Their number, or
 * -1 past capacity. */
GRID_INLINE int32_t large_candidates(const zvk_world *world, const float box_min[3], const float box_max[3],
                                     uint32_t mask, const zvk_sweep_query *cull, int32_t *out, int32_t capacity)
{
    const zvk_brush_grid *g = &world->grid;
    int32_t n = 0;
    for (int32_t i = 0; i < g->large_count; i++) {
        int32_t index = g->large[i];
        const zvk_brush *b = &world->brushes[index];
        if (zvk_world_brush_moves(world, index) ? ((uint32_t)b->contents & mask) == 0
                                                : !zvk_brush_in_reach(b, mask, box_min, box_max) ||
                                                      (cull && zvk_brush_grid_sweep_misses(world, index, cull)))
            continue;
        if (n == capacity)
            return -1;
        out[n++] = index;
    }
    return n;
}

int32_t zvk_brush_grid_large_candidates(const zvk_world *world, const float box_min[3], const float box_max[3],
                                        uint32_t mask, int32_t *out, int32_t capacity)
{
    return large_candidates(world, box_min, box_max, mask, NULL, out, capacity);
}

GRID_INLINE int32_t cell_candidates(const zvk_world *world, const int32_t lo[3], const int32_t hi[3], int covered,
                                    const float box_min[3], const float box_max[3], uint32_t mask,
                                    const zvk_sweep_query *cull, int32_t *out, int32_t capacity)
{
    const zvk_brush_grid *g = &world->grid;
    if (covered != 2) {
        /* Each count is below 2^23, so the first product is exact in 64
         * bits and the second is taken only once it cannot overflow. */
        const int64_t plane_cells = (int64_t)(hi[0] - lo[0] + 1) * (int64_t)(hi[1] - lo[1] + 1);
        if (plane_cells > ZVK_GRID_MAX_QUERY_CELLS || plane_cells * (hi[2] - lo[2] + 1) > ZVK_GRID_MAX_QUERY_CELLS)
            return -1;
    }

    int32_t n = large_candidates(world, box_min, box_max, mask, cull, out, capacity);
    if (n < 0)
        return -1;
    const int32_t large = n;
    const reach_box box = reach_box_of(g, box_min, box_max);
    const zvk_cell_item *items = g->cells.items;
    const int single = lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2];
    /* One cell's list has no repeats. */
    const int repeats = !single;
    int32_t recent[RECENT_SLOTS];
    if (repeats)
        forget_recent(recent);
    for (int32_t z = lo[2]; z <= hi[2]; z++) {
        for (int32_t y = lo[1]; y <= hi[1]; y++) {
            int32_t row = g->dims[0] * (y + g->dims[1] * z);
            int32_t first = g->cells.start[row + lo[0]], last = g->cells.start[row + hi[0] + 1];
            for (int32_t k = first; k < last; k++) {
                if (!zvk_item_may_touch(&items[k], &box.steps))
                    continue;
                int32_t index = items[k].brush;
                if (!brush_touches(&world->brushes[index], mask, &box) || (repeats && met_lately(recent, index)) ||
                    (cull && zvk_brush_grid_sweep_misses(world, index, cull)))
                    continue;
                if (n == capacity)
                    return -1;
                out[n++] = index;
            }
        }
    }
    /* One cell's list is ascending and without repeats already. */
    return single && large == 0 ? n : sort_unique(out, n);
}

int32_t zvk_brush_grid_cell_candidates(const zvk_world *world, const int32_t lo[3], const int32_t hi[3], int covered,
                                       const float box_min[3], const float box_max[3], uint32_t mask,
                                       const zvk_sweep_query *cull, int32_t *out, int32_t capacity)
{
    return cell_candidates(world, lo, hi, covered, box_min, box_max, mask, cull, out, capacity);
}

int32_t zvk_brush_grid_candidates(const zvk_world *world, const float box_min[3], const float box_max[3],
                                  uint32_t mask, int32_t *out, int32_t capacity)
{
    const zvk_brush_grid *g = &world->grid;
    if (g->built_for < 0 || g->built_for != world->brush_count)
        return -1;
    int32_t lo[3], hi[3];
    const int covered = zvk_grid_box_cells(g, box_min, box_max, lo, hi);
    if (!covered)
        return -1;
    return cell_candidates(world, lo, hi, covered, box_min, box_max, mask, NULL, out, capacity);
}

/* ------------------------------------------------------------- sweeps */

/* How far the visited cells reach past the swept box: far above the
 * traces' epsilons (1/32 and 1/8), the rounding of stored corners and the
 * miss test's own margin. */
#define WALK_GROWTH 2.0

/* The walk finds its cells with products instead of quotients: their
 * rounding moves a cell edge by far less than the walk's growth and slack,
 * so it still meets every cell a brush within reach is listed in. */
typedef struct sweep_walk {
    double s[3], d[3], inv_d[3];
    double lo_off[3], hi_off[3]; /* the swept box around the segment, grown */
    double slack;                /* cell edges widened against rounding */
    double inv_cell;
    /* The grid's origin, cell size and last cells, converted once. */
    double origin[3], cell;
    double last_d[3];
    int32_t last[3];
} sweep_walk;

static inline int32_t cell_near(const sweep_walk *w, int a, double v)
{
    double c = (v - w->origin[a]) * w->inv_cell;
    if (!(c >= 1.0))
        return 0;
    if (c >= w->last_d[a])
        return w->last[a];
    return (int32_t)c;
}

/* The cells on an axis that the swept box meets while t runs over [t0, t1]. */
static inline void cells_over(const sweep_walk *w, int a, double t0, double t1, int32_t *c0, int32_t *c1)
{
    double p0 = w->s[a] + t0 * w->d[a], p1 = w->s[a] + t1 * w->d[a];
    double lo = (p0 < p1 ? p0 : p1) + w->lo_off[a], hi = (p0 < p1 ? p1 : p0) + w->hi_off[a];
    *c0 = cell_near(w, a, lo);
    *c1 = cell_near(w, a, hi);
}

/* Narrows [*t0, *t1] to where the swept box meets cell c on an axis; edge
 * cells reach out without end, as zvk_grid_cell_of clamps into them. */
static inline void narrow_to_cell(const sweep_walk *w, int a, int32_t c, double *t0, double *t1)
{
    double lo = c == 0 ? -INFINITY : w->origin[a] + (double)c * w->cell - w->slack;
    double hi = c == w->last[a] ? INFINITY : w->origin[a] + (double)(c + 1) * w->cell + w->slack;
    lo -= w->hi_off[a] + w->s[a];
    hi -= w->lo_off[a] + w->s[a];
    if (w->d[a] == 0.0) {
        if (lo > 0.0 || hi < 0.0)
            *t0 = 2.0;
        return;
    }
    double ta = lo * w->inv_d[a], tb = hi * w->inv_d[a];
    if (ta > tb) {
        double swap = ta;
        ta = tb;
        tb = swap;
    }
    if (ta > *t0)
        *t0 = ta;
    if (tb < *t1)
        *t1 = tb;
}

typedef struct gathering {
    int32_t *out;
    int32_t n;
    int32_t first_brush;
    int32_t cutoff; /* brushes above it are left for a later query; -1 none */
    int more;
} gathering;

/* Keeps the lowest brushes when more than a query returns were gathered. */
static void keep_lowest(gathering *g)
{
    g->n = sort_unique(g->out, g->n);
    if (g->n > ZVK_GRID_MAX_CANDIDATES) {
        g->n = ZVK_GRID_MAX_CANDIDATES;
        g->cutoff = g->out[g->n - 1];
        g->more = 1;
    }
}

GRID_INLINE void gather(gathering *g, int32_t index)
{
    if (index < g->first_brush)
        return;
    if (g->cutoff >= 0 && index > g->cutoff) {
        g->more = 1;
        return;
    }
    g->out[g->n++] = index;
    if (g->n == ZVK_SWEEP_GATHER_ROOM)
        keep_lowest(g);
}

int32_t zvk_brush_grid_sweep_candidates(const zvk_world *world, const zvk_sweep_query *q, uint32_t mask,
                                        int32_t first_brush, int32_t *out, int *more)
{
    const zvk_brush_grid *g = &world->grid;
    *more = 0;
    if (g->built_for < 0 || g->built_for != world->brush_count || !q->finite)
        return -1;
    sweep_walk w;
    w.slack = 0.01 * (double)g->cell_size;
    w.inv_cell = 1.0 / (double)g->cell_size;
    w.cell = (double)g->cell_size;
    for (int a = 0; a < 3; a++) {
        w.origin[a] = (double)g->origin[a];
        w.last[a] = g->dims[a] - 1;
        w.last_d[a] = (double)w.last[a];
        w.s[a] = q->s[a];
        w.d[a] = q->d[a];
        w.inv_d[a] = q->d[a] != 0.0 ? 1.0 / q->d[a] : 0.0;
        double lo = q->mins[a] < q->maxs[a] ? q->mins[a] : q->maxs[a];
        double hi = q->mins[a] < q->maxs[a] ? q->maxs[a] : q->mins[a];
        w.lo_off[a] = lo - WALK_GROWTH;
        w.hi_off[a] = hi + WALK_GROWTH;
    }

    gathering got = {out, 0, first_brush, -1, 0};
    int32_t recent[RECENT_SLOTS];
    forget_recent(recent);
    for (int32_t i = 0; i < g->large_count; i++) {
        int32_t index = g->large[i];
        const zvk_brush *b = &world->brushes[index];
        if (zvk_world_brush_moves(world, index) ? ((uint32_t)b->contents & mask) == 0
                                                : !zvk_brush_in_reach(b, mask, q->box_min, q->box_max))
            continue;
        gather(&got, index);
    }
    const reach_box box = reach_box_of(g, q->box_min, q->box_max);
    const zvk_cell_item *items = g->cells.items;
    int32_t z0, z1;
    cells_over(&w, 2, 0.0, 1.0, &z0, &z1);
    for (int32_t z = z0; z <= z1; z++) {
        double tz0 = 0.0, tz1 = 1.0;
        narrow_to_cell(&w, 2, z, &tz0, &tz1);
        if (tz0 > tz1)
            continue;
        int32_t y0, y1;
        cells_over(&w, 1, tz0, tz1, &y0, &y1);
        for (int32_t y = y0; y <= y1; y++) {
            double t0 = tz0, t1 = tz1;
            narrow_to_cell(&w, 1, y, &t0, &t1);
            if (t0 > t1)
                continue;
            int32_t x0, x1;
            cells_over(&w, 0, t0, t1, &x0, &x1);
            int32_t row = g->dims[0] * (y + g->dims[1] * z);
            int32_t first = g->cells.start[row + x0], last = g->cells.start[row + x1 + 1];
            for (int32_t k = first; k < last; k++) {
                if (!zvk_item_may_touch(&items[k], &box.steps))
                    continue;
                int32_t index = items[k].brush;
                if (brush_touches(&world->brushes[index], mask, &box) && !met_lately(recent, index) &&
                    !zvk_brush_grid_sweep_misses(world, index, q))
                    gather(&got, index);
            }
        }
    }
    keep_lowest(&got);
    *more = got.more;
    return got.n;
}
