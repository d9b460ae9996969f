/* The course area's face: course documents (zvk_course_doc.h) and the
 * roguelite. */
#ifndef ZVK_COURSE_FACE_H
#define ZVK_COURSE_FACE_H

#include "run/run.h"
#include "zvk_course_doc.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- roguelite (src/course) --- */

#define ZVK_ROGUE_ROOMS_PER_STAGE 6
#define ZVK_ROGUE_MAX_SEGMENTS 32

enum {
    ZVK_PERK_NONE = 0,
    ZVK_PERK_PATCH = 1,
    ZVK_PERK_PLATING = 2,
    ZVK_PERK_FALL_GUARD = 3,
    ZVK_PERK_REGEN = 4,
    ZVK_PERK_SECOND_WIND = 5,
    ZVK_PERK_REROLL = 6,
    ZVK_PERK_DOUBLE_JUMP = 7,
    ZVK_PERK_OVERDRIVE = 8,
    ZVK_PERK_WALL_KICK = 9
};

enum {
    ZVK_SEGMENT_RUN = 0,
    ZVK_SEGMENT_GAP = 1,
    ZVK_SEGMENT_STEP = 2,
    ZVK_SEGMENT_HURDLE = 3,
    ZVK_SEGMENT_STONES = 4,
    ZVK_SEGMENT_RAMP = 5,
    ZVK_SEGMENT_SLICK = 6,
    ZVK_SEGMENT_TYPES = 7
};

typedef struct zvk_rogue_perk {
    const char *key;
    const char *name;
    const char *description;
    int32_t stack_limit; /* 0: no limit */
    int32_t rare;
} zvk_rogue_perk;

int32_t zvk_rogue_stage(int32_t room);
int zvk_rogue_room_is_last(int32_t room);
int32_t zvk_rogue_room_in_stage(int32_t room);

/* Spends a reroll token on a fresh draw of the open offer; 0 without one. */
int zvk_rogue_reroll(zvk_rogue_run *run);

/* The perk of an id 0 to 9, or null. */
const zvk_rogue_perk *zvk_rogue_perk_get(int32_t id);
/* "run", "gap", ... for segment types 0 to 6, "?" otherwise. */
const char *zvk_rogue_segment_name(int32_t type);

/* Horizontal reach and span of a jump whose landing lies dz above the takeoff. */
float zvk_rogue_jump_reach(float dz);
float zvk_rogue_jump_span(float dz);

/* The segment types the room is built from, in order (at most capacity
 * written); their count, or -1 for a room outside 0 to 17. */
int32_t zvk_rogue_room_segments(uint32_t seed, int32_t room, int32_t *types_out, int32_t capacity);

#ifdef __cplusplus
}
#endif

#endif
