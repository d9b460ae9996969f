/* The world's table of moving brushes. Movers and weapon-course doors move
 * brushes away from where the map stored them; they list here the parts that
 * move (a mover, a door), the brushes each part carries and how to find where
 * a part stands, so that traces, point contents and the broad phase ask the
 * world and never the area that does the moving.
 *
 * Where a part stands follows from the whole racer state (a mover's state
 * machine at the gameplay clock, a door's own clock), not from a time alone:
 * the table keeps each part's placer and asks it at query time, so one world
 * serves any number of racer states at once. */
#ifndef ZVK_MOVING_INTERNAL_H
#define ZVK_MOVING_INTERNAL_H

#include "collision/collision.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Where a part stands for one query. A carried part is turned by rotation
 * (row by row) about pivot and then moved by offset; a shifted part only
 * moves by offset, and pivot and rotation are unused. */
typedef struct zvk_part_frame {
    float offset[3];
    int32_t has_rotation;
    float pivot[3];
    float rotation[9];
} zvk_part_frame;

/* Fills the frame of the owner's part number for the racer state (null: the
 * map at its start); 0 when the part stands where the map put it. */
typedef int (*zvk_part_placer)(const void *owner, int32_t number, const zvk_player_state *ps,
                               zvk_part_frame *frame);

/* The two ways a frame is applied; a brush listed by both is asked carried
 * first. Used as bits when a query asks for some kinds only. */
enum { ZVK_PART_CARRIED = 1, ZVK_PART_SHIFTED = 2, ZVK_PART_ANY = 3 };

typedef struct zvk_moving_part {
    int32_t kind;
    zvk_part_placer place;
    const void *owner;
    int32_t number;      /* the owner's own number for the part */
    int32_t mover;       /* the mover trace results name for it, or -1 */
    float turn_radius;   /* a turned part's brushes stay within it of the turned pivot */
} zvk_moving_part;

typedef struct zvk_moving_brush {
    int32_t brush;
    int32_t part;
} zvk_moving_brush;

typedef struct zvk_moving_table {
    zvk_moving_part *parts;
    int32_t part_count, part_capacity;
    /* Ascending by brush, a brush's parts in the order they are asked. */
    zvk_moving_brush *brushes;
    int32_t brush_count, brush_capacity;
    int32_t *brush_start; /* brush_span + 1 offsets into brushes, by brush index */
    int32_t brush_span;
    int32_t *mover_part;  /* by mover: its part, or -1 */
    int32_t mover_span;
} zvk_moving_table;

/* Replaces every part the placer listed before, with its brushes, by the
 * given parts: a brush b below brush_span is carried by parts[brush_parts[b]]
 * unless that is -1. A placer lists all its parts in one call. */
void zvk_world_set_moving_parts(zvk_world *world, zvk_part_placer place, const zvk_moving_part *parts,
                                int32_t part_count, const int32_t *brush_parts, int32_t brush_span);
void zvk_moving_table_free(zvk_moving_table *table);

/* 1 when a part carries the brush, wherever it stands. */
int zvk_world_brush_moves(const zvk_world *world, int32_t brush);
/* The first part of one of the kinds carrying the brush that stands away
 * from its place for the state, with its frame; null when the brush is
 * where the map put it. */
const zvk_moving_part *zvk_world_brush_placed(const zvk_world *world, int32_t brush, const zvk_player_state *ps,
                                              uint32_t kinds, zvk_part_frame *frame);
/* The mover that carries the brush, or -1. */
int32_t zvk_world_brush_mover(const zvk_world *world, int32_t brush);
/* 1 and the mover's frame when it stands away from its place for the state. */
int zvk_world_mover_placed(const zvk_world *world, int32_t mover, const zvk_player_state *ps,
                           zvk_part_frame *frame);

/* A carried frame's arithmetic: a world point in the part's own frame, a
 * plane of the part's frame back in the world, and the box a brush stored
 * at mins..maxs covers (turned: the cube of turn_radius about the moved
 * pivot). */
void zvk_part_point_local(const zvk_part_frame *frame, const float point[3], float out[3]);
void zvk_part_plane_world(const zvk_part_frame *frame, float normal[3], float *dist);
void zvk_part_brush_bounds(const zvk_part_frame *frame, float turn_radius, const float mins[3],
                           const float maxs[3], float mins_out[3], float maxs_out[3]);

#ifdef __cplusplus
}
#endif

#endif
