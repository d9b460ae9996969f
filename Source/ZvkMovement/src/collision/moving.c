/* The world's table of moving brushes: the parts that movers and doors list,
 * the lookups traces make by brush and by mover, and the arithmetic of a
 * carried frame. */
#include <stdlib.h>
#include <string.h>

#include "collision/world_internal.h"

/* Keeps one table of moving parts and the brushes they carry, filled by several placers that each
   replace only their own share. An update withdraws the placer's old parts, appends the new ones,
   sorts the brush entries and rebuilds two lookups, in that order, since each stage reads what the
   one before left. Queries go from a brush or mover number to a part, then ask the part's own
   callback for its frame at a given player state. The frame functions at the end carry points,
   planes and bounds between a part's rest position and its place in the world. */
#define TABLE_PURPOSE "listing moving brushes"

/* Frees the arrays but not the table itself. Clearing it also zeroes counts and capacities, so it
   reads as an empty table afterwards. */
void zvk_moving_table_free(zvk_moving_table *table)
{
    free(table->parts);
    free(table->brushes);
    free(table->brush_start);
    free(table->mover_part);
    memset(table, 0, sizeof *table);
}

/* Drops the placer's parts and their brushes, renumbering the parts kept. */
static void withdraw_placer(zvk_moving_table *t, zvk_part_placer place)
{
    /* Maps old part numbers to new ones, -1 for withdrawn parts. With parts A, B, A and A
       withdrawn it holds -1, 0, -1. Brush entries still carry old numbers, so it has to outlive
       the compaction of the parts. */
    int32_t *renumber = zvk_alloc_zeroed((size_t)t->part_count, sizeof *renumber, TABLE_PURPOSE);
    int32_t kept = 0;
    for (int32_t i = 0; i < t->part_count; i++) {
        renumber[i] = t->parts[i].place == place ? -1 : kept;
        if (renumber[i] >= 0)
            t->parts[kept++] = t->parts[i];
    }
    t->part_count = kept;
    kept = 0;
    for (int32_t i = 0; i < t->brush_count; i++) {
        zvk_moving_brush b = t->brushes[i];
        if (renumber[b.part] < 0)
            continue;
        b.part = renumber[b.part];
        t->brushes[kept++] = b;
    }
    t->brush_count = kept;
    free(renumber);
}

typedef struct brush_order {
    int32_t brush, kind, part;
} brush_order;

/* The part number breaks the last tie: qsort is not stable, and entries equal in brush and kind
   would otherwise have no fixed order. */
static int brush_order_compare(const void *a, const void *b)
{
    const brush_order *x = a, *y = b;
    if (x->brush != y->brush)
        return x->brush < y->brush ? -1 : 1;
    if (x->kind != y->kind)
        return x->kind < y->kind ? -1 : 1;
    return (x->part > y->part) - (x->part < y->part);
}

/* Carried parts come before shifted ones on a brush, as the trace asks them. */
static void sort_brushes(zvk_moving_table *t)
{
    brush_order *order = zvk_alloc_zeroed((size_t)t->brush_count, sizeof *order, TABLE_PURPOSE);
    for (int32_t i = 0; i < t->brush_count; i++) {
        order[i].brush = t->brushes[i].brush;
        order[i].kind = t->parts[t->brushes[i].part].kind;
        order[i].part = t->brushes[i].part;
    }
    qsort(order, (size_t)t->brush_count, sizeof *order, brush_order_compare);
    for (int32_t i = 0; i < t->brush_count; i++) {
        t->brushes[i].brush = order[i].brush;
        t->brushes[i].part = order[i].part;
    }
    free(order);
}

/* Needs the brush entries sorted: the span is read from the last one, and a brush's entries must
   lie side by side. */
static void build_lookups(zvk_moving_table *t)
{
    free(t->brush_start);
    free(t->mover_part);
    t->brush_span = t->brush_count > 0 ? t->brushes[t->brush_count - 1].brush + 1 : 0;
    t->brush_start = zvk_alloc_zeroed((size_t)t->brush_span + 1, sizeof *t->brush_start, TABLE_PURPOSE);
    /* Counts go one slot high so that the running sum turns them into start offsets. Entries for
       brushes 2, 2, 5 give a span of 6 and starts 0, 0, 0, 2, 2, 2, 3; brush 2 then owns entries 0
       and 1, brush 3 none. */
    for (int32_t i = 0; i < t->brush_count; i++)
        t->brush_start[t->brushes[i].brush + 1]++;
    for (int32_t b = 0; b < t->brush_span; b++)
        t->brush_start[b + 1] += t->brush_start[b];

    t->mover_span = 0;
    for (int32_t i = 0; i < t->part_count; i++)
        if (t->parts[i].mover >= t->mover_span)
            t->mover_span = t->parts[i].mover + 1;
    t->mover_part = zvk_alloc_zeroed((size_t)t->mover_span, sizeof *t->mover_part, TABLE_PURPOSE);
    for (int32_t m = 0; m < t->mover_span; m++)
        t->mover_part[m] = -1;
    /* The first part in table order keeps a mover that several parts name; a negative mover gets
       no slot. */
    for (int32_t i = 0; i < t->part_count; i++)
        if (t->parts[i].mover >= 0 && t->mover_part[t->parts[i].mover] < 0)
            t->mover_part[t->parts[i].mover] = i;
}

/* Replaces everything the placer listed before; a part_count and brush_span of 0 just withdraw it.
   brush_parts gives for each brush an index into parts, or a negative number for none, so one call
   lists a brush at most once, while different placers may list the same brush. */
void zvk_world_set_moving_parts(zvk_world *world, zvk_part_placer place, const zvk_moving_part *parts,
                                int32_t part_count, const int32_t *brush_parts, int32_t brush_span)
{
    if (!world)
        return;
    zvk_moving_table *t = &world->moving;
    withdraw_placer(t, place);
    int32_t first = t->part_count;
    zvk_array_grow((void **)&t->parts, &t->part_capacity, first + part_count, sizeof *t->parts);
    for (int32_t i = 0; i < part_count; i++)
        t->parts[first + i] = parts[i];
    t->part_count = first + part_count;
    for (int32_t b = 0; b < brush_span; b++) {
        if (brush_parts[b] < 0)
            continue;
        zvk_array_grow((void **)&t->brushes, &t->brush_capacity, t->brush_count + 1, sizeof *t->brushes);
        t->brushes[t->brush_count].brush = b;
        /* The caller's index counts from its own first part: after 3 kept parts, its part 1 is
           stored as 4. */
        t->brushes[t->brush_count].part = first + brush_parts[b];
        t->brush_count++;
    }
    sort_brushes(t);
    build_lookups(t);
}

/* The brush's entries in the table; none for a world without the brush listed. */
static int32_t brush_entries(const zvk_world *world, int32_t brush, const zvk_moving_brush **first)
{
    const zvk_moving_table *t = &world->moving;
    /* *first stays unset on this path, so callers may read it only when the count is above 0. */
    if (brush < 0 || brush >= t->brush_span)
        return 0;
    *first = t->brushes + t->brush_start[brush];
    return t->brush_start[brush + 1] - t->brush_start[brush];
}

int zvk_world_brush_moves(const zvk_world *world, int32_t brush)
{
    const zvk_moving_brush *entries;
    return world && brush_entries(world, brush, &entries) > 0;
}

/* Returns the first part of a wanted kind whose callback accepts the state, with that callback's
   frame. kinds is a bit mask; a refusal moves on to the brush's next entry. */
const zvk_moving_part *zvk_world_brush_placed(const zvk_world *world, int32_t brush, const zvk_player_state *ps,
                                              uint32_t kinds, zvk_part_frame *frame)
{
    const zvk_moving_brush *entries;
    int32_t count = world ? brush_entries(world, brush, &entries) : 0;
    for (int32_t i = 0; i < count; i++) {
        const zvk_moving_part *part = &world->moving.parts[entries[i].part];
        if (((uint32_t)part->kind & kinds) != 0 && part->place(part->owner, part->number, ps, frame))
            return part;
    }
    return NULL;
}

int32_t zvk_world_brush_mover(const zvk_world *world, int32_t brush)
{
    const zvk_moving_brush *entries;
    int32_t count = world ? brush_entries(world, brush, &entries) : 0;
    for (int32_t i = 0; i < count; i++)
        if (world->moving.parts[entries[i].part].mover >= 0)
            return world->moving.parts[entries[i].part].mover;
    return -1;
}

/* Asks just the one part recorded for the mover, whatever its kind; its refusal is the answer. */
int zvk_world_mover_placed(const zvk_world *world, int32_t mover, const zvk_player_state *ps,
                           zvk_part_frame *frame)
{
    if (!world || mover < 0 || mover >= world->moving.mover_span || world->moving.mover_part[mover] < 0)
        return 0;
    const zvk_moving_part *part = &world->moving.parts[world->moving.mover_part[mover]];
    return part->place(part->owner, part->number, ps, frame);
}

/* ------------------------------------------------------------ carried frames */

void zvk_part_point_local(const zvk_part_frame *frame, const float point[3], float out[3])
{
    float q[3];
    /* Undoes the carry backwards: offset off first, then the turn about the pivot. With a quarter
       turn taking x to y, pivot (10, 0, 0) and no offset, the world point (10, 5, 0) becomes (15,
       0, 0). */
    for (int a = 0; a < 3; a++)
        q[a] = point[a] - frame->offset[a] - frame->pivot[a];
    if (frame->has_rotation) {
        const float *m = frame->rotation;
        float r[3];
        /* The inverse of a rotation is its transpose. */
        r[0] = m[0] * q[0] + m[3] * q[1] + m[6] * q[2];
        r[1] = m[1] * q[0] + m[4] * q[1] + m[7] * q[2];
        r[2] = m[2] * q[0] + m[5] * q[1] + m[8] * q[2];
        memcpy(q, r, sizeof q);
    }
    for (int a = 0; a < 3; a++)
        out[a] = q[a] + frame->pivot[a];
}

void zvk_part_plane_world(const zvk_part_frame *frame, float normal[3], float *dist)
{
    if (frame->has_rotation) {
        const float *m = frame->rotation;
        const float *pivot = frame->pivot, *offset = frame->offset;
        /* The distance is taken relative to the pivot while the normal is still unturned; the
           lines below overwrite it. For the quarter turn above, the plane x = 15 gives 5 here, and
           ends as y = 5. */
        float d = *dist - (normal[0] * pivot[0] + normal[1] * pivot[1] + normal[2] * pivot[2]);
        float r[3] = {m[0] * normal[0] + m[1] * normal[1] + m[2] * normal[2],
                      m[3] * normal[0] + m[4] * normal[1] + m[5] * normal[2],
                      m[6] * normal[0] + m[7] * normal[1] + m[8] * normal[2]};
        memcpy(normal, r, sizeof r);
        float shift[3] = {offset[0] + pivot[0], offset[1] + pivot[1], offset[2] + pivot[2]};
        *dist = d + (normal[0] * shift[0] + normal[1] * shift[1] + normal[2] * shift[2]);
    } else {
        *dist += normal[0] * frame->offset[0] + normal[1] * frame->offset[1] + normal[2] * frame->offset[2];
    }
}

/* A turning part gets a cube about its moved pivot, the same for every angle, and mins and maxs go
   unread. It encloses the brush only if turn_radius reaches the brush's farthest point from the
   pivot. Pivot 10, offset 5 and radius 20 give -5 to 35 on an axis. */
void zvk_part_brush_bounds(const zvk_part_frame *frame, float turn_radius, const float mins[3],
                           const float maxs[3], float mins_out[3], float maxs_out[3])
{
    if (frame->has_rotation) {
        for (int a = 0; a < 3; a++) {
            float c = frame->pivot[a] + frame->offset[a];
            mins_out[a] = c - turn_radius;
            maxs_out[a] = c + turn_radius;
        }
        return;
    }
    for (int a = 0; a < 3; a++) {
        mins_out[a] = mins[a] + frame->offset[a];
        maxs_out[a] = maxs[a] + frame->offset[a];
    }
}
