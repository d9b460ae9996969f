/* The movement area's face: the player state's flag words and events,
 * the course record's parts as the movement reads them, the movement step,
 * traversal volumes and Force Jump. */
#ifndef ZVK_MOVEMENT_FACE_H
#define ZVK_MOVEMENT_FACE_H

#include "collision/world_internal.h"
#include "map/map.h"
#include "zvk_forcejump_net.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- player state (src/movement) --- */

/* Bits of the gameplay section's flags word; the Xonotic weapons and their
 * unlimited ammunition take more of it (gameplay_xdf_internal.h). */
enum {
    ZVK_GPF_DEAD = 0x1,
    ZVK_GPF_HAS_HOOK = 0x2,
    ZVK_GPF_HOOK_RELEASED = 0x4,
    ZVK_GPF_SPAWNED = 0x8,
    ZVK_GPF_CPM_FAMILY = 0x100,
    ZVK_GPF_HIT = 0x200,
    ZVK_GPF_LOADOUT_RUN = 0x400,
    ZVK_GPF_XDF_SHOTGUN = 0x800,
    ZVK_GPF_SCORE_SHIFT = 17,
    ZVK_GPF_SCORE_MASK = 0x7ffe0000u
};
/* The flags word's bits that no run sets. */
#define ZVK_GPF_NEVER_SET 0x80008000u

/* style may be null; cmd may be null. */
uint32_t zvk_pm_slick_flags(const zvk_player_state *ps, const zvk_usercmd *cmd, const uint32_t *style);
void zvk_ps_push_event(zvk_player_state *ps, int32_t kind, int32_t value, int32_t value2, const float origin[3]);
/* Appends to the shot list: bounces only while fewer than 12 are listed,
 * everything else while fewer than 16. */
void zvk_shot_push(zvk_player_state *ps, int32_t kind, int32_t value, const float point[3], float strength);
/* --- loaded courses (src/movement) --- */

/* A course's parts, each null for a null course. */
static inline const zvk_world *zvk_course_world(const zvk_course *course)
{
    return course ? course->world : NULL;
}

static inline const zvk_gameplay *zvk_course_gameplay(const zvk_course *course)
{
    return course ? course->gameplay : NULL;
}

static inline const zvk_weapon_course *zvk_course_weapons(const zvk_course *course)
{
    return course ? course->weapons : NULL;
}

/* Whether the course's gameplay block runs for the state, and whether its
 * powerup 0..2 (0 haste, 1 flight) is on; inline, as the movement step asks
 * on every command. */
static inline int zvk_gp_is_active(const zvk_course *course, const zvk_player_state *ps)
{
    return course && course->gameplay && ps && ps->gameplay_section.active != 0;
}

static inline int zvk_gp_powerup_active(const zvk_player_state *ps, int32_t index)
{
    return ps && ps->gameplay_section.active && index >= 0 && index <= 2 &&
           ps->gameplay_section.powerup_end[index] != 0;
}
/* Removes a hook that is out (event 21 at the hook point). */
void zvk_ps_push_pending_event(zvk_player_state *ps);

/* Projectile kinds of the weapon section (src/weapons fires them): the
 * number of the weapon that fired it, and Xonotic's bouncing grenade before
 * and after its first bounce. */
enum {
    ZVK_PROJ_ROCKET = 1,
    ZVK_PROJ_PLASMA = 2,
    ZVK_PROJ_GRENADE = 3,
    ZVK_PROJ_BFG = 5,
    ZVK_PROJ_XDF_BOUNCER = 8,
    ZVK_PROJ_XDF_BOUNCED = 9
};

/* Shot event kinds: value, point. */
enum {
    ZVK_SHOT_FIRED = 1,    /* weapon, muzzle or projectile start */
    ZVK_SHOT_EXPLODED = 2, /* projectile kind, impact point */
    ZVK_SHOT_ARMED = 3,    /* selected weapon, racer origin */
    ZVK_SHOT_DOOR = 4,     /* 0, the door's mins */
    ZVK_SHOT_BOUNCE = 5    /* 3, bounce point; strength: speed into the surface */
};

/* --- movement step (src/movement) --- */

/* Pitch, yaw, roll in degrees to unit vectors; each out may be null. */
void zvk_angle_vectors(const float angles[3], float forward[3], float right[3], float up[3]);
/* Water level 0..3 at the state's origin and eye height, with the liquid's
 * contents bits in *liquid_out (may be null); 0 for a course without a
 * gameplay block. */
int32_t zvk_gp_water_level(const zvk_course *course, const zvk_player_state *ps, int32_t *liquid_out);

/* The steps of the later areas that the movement step runs around every
 * command, named by the caller (src/run/racestep.c fills them for
 * zvk_pmove) so that movement never calls gameplay or weapons itself. */
typedef struct zvk_pm_steps {
    /* Before the command: the weapons' clocks, then the gameplay block's
     * preparation (which clears the command's events). */
    void (*weapon_tick)(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t msec);
    void (*prepare_command)(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules);
    /* What the move reads of the gameplay block. */
    int (*on_ladder)(const zvk_course *course, const zvk_player_state *ps);
    int (*item_at)(const zvk_course *course, const zvk_player_state *ps, const float point[3]);
    /* After the move, in this order. */
    void (*note_liquid)(zvk_player_state *ps, int32_t old_level, int32_t new_level, uint32_t liquid, int landed,
                        float impact, const zvk_usercmd *cmd);
    void (*weapon_step)(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd,
                        const zvk_rules *rules, const float old_origin[3]);
    void (*touch_triggers)(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                           const float old_origin[3], const float old_velocity[3], float frame_seconds);
    void (*weapon_step_q3)(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd,
                           const zvk_rules *rules);
    void (*gameplay_step)(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd,
                          const zvk_rules *rules);
    void (*use_trace)(const zvk_course *course, zvk_player_state *ps);
} zvk_pm_steps;

/* zvk_pmove with the given steps, every one of them set. */
void zvk_pm_move(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules,
                 const zvk_pm_steps *steps);

/* --- traversal volumes (src/movement) --- */

/* A launch pad or speed-keeping teleport over a run of trigger brushes,
 * tested against their bevel sets in the course's world; fields a kind does
 * not use are 0. */
typedef struct zvk_volume {
    int32_t first_bevel_set;
    int32_t bevel_set_count;
    int32_t teleport;
    float launch_speed;
    float destination_yaw; /* degrees, modulo 360 keeping the sign */
    float destination[3];
    int32_t directed;
    float velocity[3];
    int32_t has_clearance;
    float clearance_point[3];
    float clearance_normal[3];
} zvk_volume;

/* A course's traversal volumes, in the order they were added. */
struct zvk_traversal {
    zvk_volume *volumes;
    int32_t volume_count, volume_capacity;
};

void zvk_traversal_free(zvk_traversal *traversal);

/* Reads launch pads, speed-keeping teleports and one-way clips from the
 * map's entities into the course and its world; 0 with "invalid traversal
 * entity %d (%s)" on the first bad one. */
int zvk_map_load_traversal(zvk_course *course, const zvk_map *map, char *err, size_t err_size);

/* Each adds a volume over brushes of the course's world; the new volume's
 * index, or -1 when invalid. */
int32_t zvk_course_add_volume(zvk_course *course, int32_t first_brush, int32_t brush_count,
                              const zvk_volume *volume_template);
int32_t zvk_course_add_launch(zvk_course *course, int32_t first_brush, int32_t brush_count, float launch_speed);
int32_t zvk_course_add_launch_clearance(zvk_course *course, int32_t first_brush, int32_t brush_count,
                                        float launch_speed, const float clearance_point[3],
                                        const float clearance_normal[3]);
int32_t zvk_course_add_launch_directed(zvk_course *course, int32_t first_brush, int32_t brush_count,
                                       const float velocity[3]);
int32_t zvk_course_add_teleport(zvk_course *course, int32_t first_brush, int32_t brush_count,
                                const float destination[3], float yaw);
int32_t zvk_course_volume_count(const zvk_course *course);

/* The upward speed a launch volume gives a box mins..maxs at the state. */
float zvk_launch_velocity_z(const zvk_volume *volume, const zvk_player_state *ps, const float mins[3],
                            const float maxs[3], float gravity);
/* After a move from old_origin to the state's origin: launches or teleports
 * the racer when the move entered a traversal volume. */
void zvk_traversal_touch(const zvk_course *course, zvk_player_state *ps, const float old_origin[3], float gravity);

/* --- force jump (src/movement) --- */

/* Degrees to turn the body toward the velocity during side rolls. */
float zvk_forcejump_body_yaw(const zvk_forcejump_view *view, float body_yaw, float vx, float vy, int enabled);
/* 1 when a record read from a replay is one the movement can produce. */
int zvk_forcejump_state_validate(const zvk_forcejump_state *fj);

#ifdef __cplusplus
}
#endif

#endif
