/* Broad phase for traces and point queries: a uniform grid over the brush
 * bounds. Each cell lists, ascending, the brushes whose stored bounds reach
 * into it; brushes spanning many cells (or with unbounded extents) sit in one
 * list that every query reads. A query gathers the brushes that pass the
 * trace's own reach test from the cells its box covers, sorts them and drops
 * repeats, so the caller visits exactly the brushes the plain index-order
 * loop would trace, in the same order.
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

#include "collision/brush_internal.h"

/* A brush spanning more cells than this is read by every query instead. */
#define LARGE_SPAN 64
/* At most this many cells per brush on average, and this many item slots. */
#define CELLS_PER_BRUSH 4.0
#define ITEMS_PER_BRUSH 8.0
#define MAX_CELLS (1 << 22)
#define GRID_PURPOSE "building the brush index"

void zvk_brush_grid_free(zvk_brush_grid *grid)
{
    if (!grid)
        return;
    free(grid->cell_start);
    free(grid->cell_items);
    free(grid->large);
    grid->cell_start = NULL;
    grid->cell_items = NULL;
    grid->large = NULL;
    grid->item_count = 0;
    grid->large_count = 0;
    grid->built_for = -1;
}

static int32_t cell_of(float v, float origin, float size, int32_t dim)
{
    double c = floor(((double)v - (double)origin) / (double)size);
    if (!(c > 0.0))
        return 0;
    if (c >= (double)(dim - 1))
        return dim - 1;
    return (int32_t)c;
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

static double span_of(const zvk_brush *b, const float origin[3], float size, const int32_t dims[3])
{
    double span = 1.0;
    for (int a = 0; a < 3; a++) {
        int32_t lo = cell_of(b->mins[a], origin[a], size, dims[a]);
        int32_t hi = cell_of(b->maxs[a], origin[a], size, dims[a]);
        span *= (double)(hi - lo + 1);
    }
    return span;
}

/* Whether a cell size keeps the cell count and the item slots in budget. */
static int size_fits(const zvk_world *world, const float origin[3], const float extent[3], float size,
                     double indexed_count)
{
    int32_t dims[3];
    double cells;
    grid_dims(extent, size, dims, &cells);
    if (cells > CELLS_PER_BRUSH * indexed_count + 64.0 || cells > (double)MAX_CELLS)
        return 0;
    double items = 0.0, budget = ITEMS_PER_BRUSH * indexed_count;
    for (int32_t i = 0; i < world->brush_count && items <= budget; i++) {
        const zvk_brush *b = &world->brushes[i];
        if (!indexed(b))
            continue;
        double span = span_of(b, origin, size, dims);
        items += span > LARGE_SPAN ? 1.0 : span;
    }
    return items <= budget;
}

/* The cells a brush is listed in; 0 when it belongs to the always-read list. */
static int cell_range(const zvk_brush_grid *g, const zvk_brush *b, float size, int32_t c0[3], int32_t c1[3])
{
    if (!bounds_finite(b) || span_of(b, g->origin, size, g->dims) > LARGE_SPAN)
        return 0;
    for (int a = 0; a < 3; a++) {
        c0[a] = cell_of(b->mins[a], g->origin[a], size, g->dims[a]);
        c1[a] = cell_of(b->maxs[a], g->origin[a], size, g->dims[a]);
    }
    return 1;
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
     * single cell and a millionth of the widest extent. */
    float size = widest > 0.0f ? widest * 1.0001f + 1.0f : 1.0f;
    if (indexed_count > 0.0 && widest > 0.0f) {
        double lo_size = (double)widest * 1e-6 + 1e-3, hi_size = size;
        for (int step = 0; step < 24; step++) {
            double mid = sqrt(lo_size * hi_size);
            if (size_fits(world, g->origin, extent, (float)mid, indexed_count))
                hi_size = mid;
            else
                lo_size = mid;
        }
        size = (float)hi_size;
        if (!size_fits(world, g->origin, extent, size, indexed_count))
            size = widest * 1.0001f + 1.0f;
    }
    g->cell_size = size;
    double cells_d;
    grid_dims(extent, size, g->dims, &cells_d);
    int32_t cells = (int32_t)cells_d;

    int32_t *count = zvk_alloc_zeroed((size_t)cells + 1, sizeof *count, GRID_PURPOSE);
    int32_t large = 0;
    for (int32_t i = 0; i < world->brush_count; i++) {
        const zvk_brush *b = &world->brushes[i];
        if (b->contents == 0)
            continue;
        int32_t c0[3], c1[3];
        if (zvk_world_brush_moves(world, i) || !cell_range(g, b, size, c0, c1)) {
            large++;
            continue;
        }
        for (int32_t z = c0[2]; z <= c1[2]; z++)
            for (int32_t y = c0[1]; y <= c1[1]; y++)
                for (int32_t x = c0[0]; x <= c1[0]; x++)
                    count[x + g->dims[0] * (y + g->dims[1] * z) + 1]++;
    }
    for (int32_t c = 0; c < cells; c++)
        count[c + 1] += count[c];
    g->item_count = count[cells];
    g->cell_start = count;
    g->cell_items = zvk_alloc_zeroed((size_t)g->item_count, sizeof *g->cell_items, GRID_PURPOSE);
    g->large = zvk_alloc_zeroed((size_t)large, sizeof *g->large, GRID_PURPOSE);

    /* Filling in brush order keeps every cell's list ascending. */
    int32_t *fill = zvk_alloc_zeroed((size_t)cells, sizeof *fill, GRID_PURPOSE);
    for (int32_t c = 0; c < cells; c++)
        fill[c] = count[c];
    for (int32_t i = 0; i < world->brush_count; i++) {
        const zvk_brush *b = &world->brushes[i];
        if (b->contents == 0)
            continue;
        int32_t c0[3], c1[3];
        if (zvk_world_brush_moves(world, i) || !cell_range(g, b, size, c0, c1)) {
            g->large[g->large_count++] = i;
            continue;
        }
        for (int32_t z = c0[2]; z <= c1[2]; z++)
            for (int32_t y = c0[1]; y <= c1[1]; y++)
                for (int32_t x = c0[0]; x <= c1[0]; x++)
                    g->cell_items[fill[x + g->dims[0] * (y + g->dims[1] * z)]++] = i;
    }
    free(fill);
    g->built_for = world->brush_count;
}

static void sort_indices(int32_t *v, int32_t n)
{
    static const int32_t gaps[] = {701, 301, 132, 57, 23, 10, 4, 1};
    for (size_t k = 0; k < sizeof gaps / sizeof gaps[0]; k++) {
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

int32_t zvk_brush_grid_candidates(const zvk_world *world, const float box_min[3], const float box_max[3],
                                  uint32_t mask, int32_t *out, int32_t capacity)
{
    const zvk_brush_grid *g = &world->grid;
    if (g->built_for < 0 || g->built_for != world->brush_count)
        return -1;
    int32_t lo[3], hi[3];
    double cells = 1.0;
    for (int a = 0; a < 3; a++) {
        if (isnan(box_min[a]) || isnan(box_max[a]))
            return -1;
        int32_t c0 = cell_of(box_min[a], g->origin[a], g->cell_size, g->dims[a]);
        int32_t c1 = cell_of(box_max[a], g->origin[a], g->cell_size, g->dims[a]);
        /* An inverted box still overlaps every brush reaching across its cells. */
        lo[a] = c0 < c1 ? c0 : c1;
        hi[a] = c0 < c1 ? c1 : c0;
        cells *= (double)(hi[a] - lo[a] + 1);
    }
    if (cells > ZVK_GRID_MAX_QUERY_CELLS)
        return -1;

    int32_t n = 0;
    for (int32_t i = 0; i < g->large_count; i++) {
        int32_t index = g->large[i];
        const zvk_brush *b = &world->brushes[index];
        if (zvk_world_brush_moves(world, index) ? ((uint32_t)b->contents & mask) == 0
                                      : !zvk_brush_in_reach(b, mask, box_min, box_max))
            continue;
        if (n == capacity)
            return -1;
        out[n++] = index;
    }
    for (int32_t z = lo[2]; z <= hi[2]; z++) {
        for (int32_t y = lo[1]; y <= hi[1]; y++) {
            int32_t row = g->dims[0] * (y + g->dims[1] * z);
            int32_t first = g->cell_start[row + lo[0]], last = g->cell_start[row + hi[0] + 1];
            for (int32_t k = first; k < last; k++) {
                int32_t index = g->cell_items[k];
                if (!zvk_brush_in_reach(&world->brushes[index], mask, box_min, box_max))
                    continue;
                if (n == capacity)
                    return -1;
                out[n++] = index;
            }
        }
    }

    sort_indices(out, n);
    int32_t kept = 0;
    for (int32_t i = 0; i < n; i++)
        if (kept == 0 || out[kept - 1] != out[i])
            out[kept++] = out[i];
    return kept;
}
