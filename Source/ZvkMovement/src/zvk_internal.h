/* What only the movement library and its tests share: the calls and
 * records the game module, the programs, the benchmarks and the fuzzers
 * never use. The public part is zvk.h, which this header includes. */

/* Sections, in order, each with the part of src/ that implements it:
 *   player state (src/movement)
 *   collision world (src/collision)
 *   curved patches (src/collision)
 *   brush faces and rails (src/map)
 *   movement step (src/movement)
 *   traversal volumes and trigger models (src/movement, src/collision)
 *   gameplay (src/gameplay)
 *   simulation (src/run)
 *   course documents (src/course)
 *   roguelite (src/course)
 *   gun table (src/weapons)
 *   force jump (src/movement)
 *   weapon courses and weapons (src/weapons)
 *   replay files (src/run)
 *   free flight (src/run)
 *   xonotic and defrag, validation (src/gameplay)
 */
#ifndef ZVK_INTERNAL_H
#define ZVK_INTERNAL_H

#include "zvk.h"
#include "zvk_forcejump_net.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- player state (src/movement) --- */

/* Bits of the gameplay section's flags word; the Xonotic weapons and their
 * unlimited ammunition take more of it (gpxdf_internal.h). */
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

/* --- collision world (src/collision) --- */

enum { ZVK_CONTENTS_LIQUID = ZVK_CONTENTS_WATER | ZVK_CONTENTS_SLIME | ZVK_CONTENTS_LAVA };

enum {
    ZVK_SURF_SLICK = 1,
    ZVK_SURF_NOSTEP = 2,
    ZVK_SURF_SKY = 4,
    ZVK_SURF_NOIMPACT = 8
};

int zvk_world_mark_noimpact_sides(zvk_world *world, int32_t brush, const zvk_plane *side_planes,
                                  const int32_t *side_flags, int32_t count);
double zvk_world_corner_checks(const zvk_world *world);
int32_t zvk_world_add_rail(zvk_world *world, const float start[3], const float end[3]);

/* The flags of a world plane by its index into the plane array; 0 when out of range. */
int32_t zvk_world_plane_flags(const zvk_world *world, int32_t plane_index);
/* Index of the brush's first plane in the world plane array; -1 when out of range. */
int32_t zvk_world_brush_first_plane(const zvk_world *world, int32_t index);

void zvk_trace_box_movers(const zvk_world *world, zvk_trace_result *result, const float start[3],
                          const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                          const zvk_player_state *ps);

/* --- curved patches (src/collision) --- */

typedef struct zvk_patch_set zvk_patch_set;

/* Curved patches: a control grid of width x height points (point of row r
 * and column c at r + width * c, x y z each) refined into flat facets.
 * Classes are contents bits: 1 solid, 2 player clip, 4 trigger. The add
 * functions return the new patch's index, or -1 (no world, invalid grid),
 * -2 (more than 2048 planes), -3 (more than 1024 facets), -4 (refinement
 * grew past its limit), -5 (a facet needed more than 63 borders) or -6 (a
 * point 65,535 units or more from the origin); nothing of a failed patch
 * is kept. */
int32_t zvk_world_add_patch(zvk_world *world, int32_t width, int32_t height, const float *points,
                            int32_t patch_class, int32_t flags);
/* A trigger patch of the map entity (entity >= 0): touched, never traced. */
int32_t zvk_world_add_trigger_patch(zvk_world *world, int32_t entity, int32_t width, int32_t height,
                                    const float *points);
void zvk_world_patch_set_entity(zvk_world *world, int32_t patch, int32_t entity);
/* Collision patches (trigger patches not counted). */
int32_t zvk_world_patch_count(const zvk_world *world);
const zvk_patch_set *zvk_world_patches(const zvk_world *world);
/* Installs a set (the world owns it afterwards), freeing the previous one
 * unless it is the same; with a null world the set is freed. */
void zvk_world_set_patches(zvk_world *world, zvk_patch_set *patches);
void zvk_patches_free(zvk_patch_set *patches);
/* Links every collision patch to the mover that carries its entity; -1
 * for static patches. */
void zvk_patches_bind_movers(zvk_world *world);

/* 1 and the union of the grid bounds of the entity's collision patches,
 * respectively trigger patches, or of all collision patches; 0 when there
 * are none. Each out may be null. */
int zvk_patches_model_bounds(const zvk_patch_set *patches, int32_t entity, float mins_out[3], float maxs_out[3]);
int zvk_patches_trigger_bounds(const zvk_patch_set *patches, int32_t entity, float mins_out[3],
                               float maxs_out[3]);
int zvk_patches_bounds(const zvk_patch_set *patches, float mins_out[3], float maxs_out[3]);

/* 1 when the box origin+mins..origin+maxs touches one of the entity's
 * trigger patches. */
int zvk_patches_trigger_touches(const zvk_patch_set *patches, int32_t entity, const float origin[3],
                                const float mins[3], const float maxs[3]);
/* 1 when the box overlaps a solid or player-clip patch carried by the mover
 * at the state's time. */
int zvk_patches_overlap_mover(const zvk_world *world, const zvk_player_state *ps, int32_t mover,
                              const float origin[3], const float mins[3], const float maxs[3]);
/* Continues a box trace against the collision patches whose class shares a
 * bit with the mask (zvk_trace calls it after the brushes). A hit sets
 * brush -1 and the patch's mover; a patch hit at a brush's fraction does
 * not replace the brush, judged with the brush epsilon (1/32 without one). */
void zvk_patches_trace(const zvk_patch_set *patches, zvk_trace_result *result, const float start[3],
                       const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                       const zvk_world *world, const zvk_player_state *ps);
void zvk_patches_trace_eps(const zvk_patch_set *patches, zvk_trace_result *result, const float start[3],
                           const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                           const zvk_world *world, const zvk_player_state *ps, float epsilon);

/* --- brush faces and rails (src/map) --- */

int32_t zvk_mesh_material_count(const zvk_face_mesh *mesh);
/* Adds a grind rail for every upward ridge edge at least min_length long
 * whose two shaders begin with one prefix of the null-terminated list; the
 * number added. */
int32_t zvk_world_add_rails(zvk_world *world, const zvk_face_mesh *mesh, float min_length,
                            const char *const *prefixes);

/* --- movement step (src/movement) --- */

/* Pitch, yaw, roll in degrees to unit vectors; each out may be null. */
void zvk_angle_vectors(const float angles[3], float forward[3], float right[3], float up[3]);
/* Water level 0..3 at the state's origin and eye height, with the liquid's
 * contents bits in *liquid_out (may be null); 0 for a world without a
 * gameplay block. */
int32_t zvk_gp_water_level(const zvk_world *world, const zvk_player_state *ps, int32_t *liquid_out);

/* --- traversal volumes and trigger models (src/movement, src/collision) --- */

/* Their layouts live with the world (world_internal.h). */
typedef struct zvk_bevel_set zvk_bevel_set;
typedef struct zvk_volume zvk_volume;

/* Largest plane count of a brush (axial bevels included) that gets a bevel set. */
#define ZVK_BEVEL_MAX_BRUSH_PLANES 70
/* The bevel-set building a world may do over its whole life. */
#define ZVK_BEVEL_BUDGET 256000000.0

/* Builds the bevel set of one brush into *set (which it owns afterwards, in
 * the world's bevel-set array or freed by the caller). Charges the world's
 * bevel budget; 0 when refused, with *set left empty. */
int zvk_bevel_set_build(zvk_bevel_set *set, zvk_world *world, int32_t brush);
/* corners holds corner_count points as x, y, z triples. 1 when the slab was
 * added, 0 when its direction is degenerate or already present. */
int zvk_bevel_add_slab(zvk_bevel_set *set, const float direction[3], const float *corners,
                       int32_t corner_count);
/* 1 when the box swept from start to end meets the set, with the entry
 * fraction and whether the start lies inside (either out may be null). */
int zvk_bevel_set_sweep(const zvk_bevel_set *set, const float start[3], const float end[3], const float mins[3],
                        const float maxs[3], float *entry_out, int *start_inside_out);

/* A trigger model over the brush run first..first+count-1 plus the trigger
 * patches of a map entity (-1 for none); its index, or -1 when refused. */
int32_t zvk_world_add_model(zvk_world *world, int32_t first_brush, int32_t brush_count, int32_t patch_entity);
/* 0 when the box origin+mins..origin+maxs touches the model, -1 when there is
 * no such model. */
float zvk_world_model_distance(const zvk_world *world, int32_t model, const float origin[3], const float mins[3],
                               const float maxs[3]);
int zvk_world_model_touches(const zvk_world *world, int32_t model, const float origin[3], const float mins[3],
                            const float maxs[3]);

/* Reads launch pads, speed-keeping teleports and one-way clips from the
 * map's entities; 0 with "invalid traversal entity %d (%s)" on the first bad one. */
int zvk_map_load_traversal(zvk_world *world, const zvk_map *map, char *err, size_t err_size);

/* Each returns the new record's index, or -1 when invalid. */
int32_t zvk_world_add_oneway_clip(zvk_world *world, const float mins[3], const float maxs[3],
                                  const float normal[3]);
int32_t zvk_world_add_volume(zvk_world *world, int32_t first_brush, int32_t brush_count,
                             const zvk_volume *volume_template);
int32_t zvk_world_add_launch(zvk_world *world, int32_t first_brush, int32_t brush_count, float launch_speed);
int32_t zvk_world_add_launch_clearance(zvk_world *world, int32_t first_brush, int32_t brush_count,
                                       float launch_speed, const float clearance_point[3],
                                       const float clearance_normal[3]);
int32_t zvk_world_add_launch_directed(zvk_world *world, int32_t first_brush, int32_t brush_count,
                                      const float velocity[3]);
int32_t zvk_world_add_teleport(zvk_world *world, int32_t first_brush, int32_t brush_count,
                               const float destination[3], float yaw);
int32_t zvk_world_volume_count(const zvk_world *world);
int32_t zvk_world_oneway_clip_count(const zvk_world *world);
int32_t zvk_world_model_count(const zvk_world *world);

/* The upward speed a launch volume gives a box mins..maxs at the state. */
float zvk_launch_velocity_z(const zvk_volume *volume, const zvk_player_state *ps, const float mins[3],
                            const float maxs[3], float gravity);
/* After a move from old_origin to the state's origin: launches or teleports
 * the racer when the move entered a traversal volume. */
void zvk_traversal_touch(const zvk_world *world, zvk_player_state *ps, const float old_origin[3], float gravity);

/* Cut result short at the first one-way clip the box crosses against its
 * normal; the movement variant works in double precision with a wider
 * contact band. zvk_trace calls them for masks with the player-clip bit. */
void zvk_trace_oneway(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
                      const float mins[3], const float maxs[3]);
void zvk_trace_oneway_movement(const zvk_world *world, zvk_trace_result *result, const float start[3],
                               const float end[3], const float mins[3], const float maxs[3]);

/* --- gameplay (src/gameplay) --- */

/* The gameplay section's water word: the level 0..3 in the low bits, the
 * liquid's contents bits from bit 8 on. */
enum {
    ZVK_GPW_LEVEL_MASK = 0x3,
    ZVK_GPW_LIQUID_SHIFT = 8,
    ZVK_GPW_LIQUID_MASK = 0xff,
    ZVK_GPW_LIQUIDS = ZVK_CONTENTS_LIQUID << ZVK_GPW_LIQUID_SHIFT
};

/* Gameplay times: never, and the whole run. */
#define ZVK_GP_NEVER 0x7fffffff
#define ZVK_GP_WHOLE_RUN 0x7ffffffe

/* Where a mover carries its brushes: with rotation, pivot + offset is the
 * centre of the turned brushes; the matrix is row by row. */
typedef struct zvk_gp_transform {
    float offset[3];
    int32_t has_rotation;
    float pivot[3];
    float rotation[9];
} zvk_gp_transform;

/* Compiles the map's entities (the map reader calls it last). 1 on success,
 * with or without a block; 0 with "invalid gameplay entity %d (%s)" and the
 * world left as it was. */
int zvk_gp_compile(zvk_world *world, const zvk_map *map, char *err, size_t err_size);
void zvk_gp_free(zvk_gameplay *block);
const zvk_gameplay *zvk_world_gameplay(const zvk_world *world);
/* Installs a block (the world owns it afterwards), freeing the previous one
 * unless it is the same; with a null world the block is freed. */
void zvk_world_set_gameplay(zvk_world *world, zvk_gameplay *block);

int32_t zvk_gp_item_count(const zvk_world *world);
int32_t zvk_gp_mover_count(const zvk_world *world);
int zvk_gp_item_present(const zvk_world *world, const zvk_player_state *ps, int32_t index);
int zvk_gp_mover_get(const zvk_world *world, int32_t index, int32_t *kind_out, int32_t *source_out,
                     int32_t *first_brush_out, int32_t *brush_count_out);
int zvk_gp_mover_is_shootable(const zvk_world *world, int32_t index);
/* ps may be null (the map as at clock 0); each out may be null. */
void zvk_gp_mover_pose(const zvk_world *world, const zvk_player_state *ps, int32_t index, float offset_out[3],
                       float origin_out[3], float angles_out[3]);
int32_t zvk_ps_water_level(const zvk_player_state *ps);
/* Moves every mover to the clock without the racer (never pushed or hurt). */
void zvk_gp_advance(const zvk_world *world, zvk_player_state *ps, int32_t clock);
int32_t zvk_gp_kind_of_class(const char *classname);
/* The launch from start to the apex at target under gravity; 0 (nothing
 * written) when the target is not above the start. */
int zvk_gp_launch_velocity(const float from[3], const float to[3], float gravity, float velocity_out[3]);

/* Called by the movement step around every command. */
void zvk_gp_prepare_command(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules);
void zvk_gp_step(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules);
void zvk_gp_touch_triggers(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules,
                           const float old_origin[3], const float old_velocity[3], float frame_seconds);
void zvk_ps_note_liquid(zvk_player_state *ps, int32_t old_level, int32_t new_level, uint32_t liquid,
                        int landed, float impact, const zvk_usercmd *cmd);
int zvk_gp_on_ladder(const zvk_world *world, const zvk_player_state *ps);
void zvk_gp_use_trace(const zvk_world *world, zvk_player_state *ps);
/* Removes a hook that is out (event 21 at the hook point). */
void zvk_ps_push_pending_event(zvk_player_state *ps);
int zvk_gp_is_active(const zvk_world *world, const zvk_player_state *ps);
int zvk_gp_powerup_active(const zvk_player_state *ps, int32_t index);
int zvk_gp_item_at(const zvk_world *world, const zvk_player_state *ps, const float point[3]);

/* Block flags beside the public ones, each 0 without a block. */
int zvk_gp_arms_bfg(const zvk_world *world);
int zvk_gp_xdf_native(const zvk_world *world);
int zvk_gp_xdf_plain(const zvk_world *world);

int32_t zvk_gp_refire_time(const zvk_world *world, const zvk_player_state *ps, const zvk_rules *rules, int32_t ms);
/* The next number of the section's generator, in [0, 1). */
float zvk_gp_random(zvk_player_state *ps);
void zvk_gp_hook_launch(const zvk_world *world, zvk_player_state *ps, const float direction[3]);

/* For the run timer: the trigger volume of the first entity compiled from
 * the map entity, with its bounds (-1 when none); the frags-filter gate of a
 * timer trigger and its verdict (-1 ungated, 1 passed, 0 not). */
int32_t zvk_gp_entity_volume(const zvk_world *world, int32_t map_entity, float mins_out[3], float maxs_out[3]);
int zvk_gp_gate_timer(const zvk_world *world, int32_t map_entity, int32_t *timer_out);
int zvk_gp_gate_verdict(const zvk_world *world, const zvk_player_state *ps, int32_t map_entity);

/* Placing movers for collision. */
int zvk_gp_mover_transform(const zvk_gameplay *block, int32_t mover, const zvk_player_state *ps,
                           zvk_gp_transform *transform);
void zvk_gp_mover_brush_bounds(const zvk_gameplay *block, int32_t brush, const zvk_gp_transform *transform,
                               const float mins[3], const float maxs[3], float mins_out[3], float maxs_out[3]);
int32_t zvk_gp_brush_mover(const zvk_world *world, int32_t brush);
int32_t zvk_gp_mover_by_model(const zvk_gameplay *block, int32_t map_entity);
/* 1 when the racer, stuck in solid, touches the mover's geometry. */
int zvk_gp_mover_contact(const zvk_world *world, const zvk_gameplay *block, const zvk_player_state *ps,
                         int32_t mover);

/* Damage and death of the racer: causes 1 splash or trigger_hurt, 2
 * target_kill, 3 lava, 4 slime, 5 drowning, 6 crushed by a mover. */
void zvk_ps_damage(zvk_player_state *ps, int32_t damage, int32_t cause, int armour_bypass, int suit_halves);
void zvk_ps_die(zvk_player_state *ps, int32_t cause);
void zvk_gp_self_damage(const zvk_world *world, zvk_player_state *ps, int32_t damage);
/* A shot or hitscan hit on a mover; 1 when it was activated. */
int zvk_gp_mover_shot(const zvk_world *world, zvk_player_state *ps, int32_t mover);
int zvk_gp_damage_mover(const zvk_world *world, zvk_player_state *ps, int32_t mover, float damage, int splash);

/* A fresh section for the world at the clock start_ms (rules may be null),
 * with the racer spawned or not. */
void zvk_gp_reset_map(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules, int32_t start_ms,
                      int spawn);
void zvk_gp_reset(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules, int32_t start_ms);

/* --- simulation (src/run) --- */

#define ZVK_SIM_MAX_TICKS 8

/* --- course documents (src/course) --- */

/* Course documents and the catalogue: zvk_course.h. */
#include "zvk_course.h"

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

/* --- gun table (src/weapons) --- */

/* The fire state is public: the game keeps it for the gun it shows. */
#include "zvk_gun.h"

/* --- force jump (src/movement) --- */

/* Degrees to turn the body toward the velocity during side rolls. */
float zvk_forcejump_body_yaw(const zvk_forcejump_view *view, float body_yaw, float vx, float vy, int enabled);
/* 1 when a record read from a replay is one the movement can produce. */
int zvk_forcejump_state_validate(const zvk_forcejump_state *fj);

/* --- weapon courses and weapons (src/weapons) --- */

/* Projectile kinds: the number of the weapon that fired it, and Xonotic's
 * bouncing grenade before and after its first bounce. */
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

/* The map reader calls it before the gameplay compiler: 1 with or without a
 * course, 0 with "invalid weapon course configuration near entity %d". */
int zvk_map_load_weapon_rules(zvk_world *world, const zvk_map *map, char *err, size_t err_size);

int zvk_rules_weapon_mode3_on(const zvk_rules *rules);

/* Damage to the door or button owning the brush; 1 when one owns it. */
int zvk_weapon_door_damage(const zvk_weapon_course *course, zvk_player_state *ps, int32_t brush, float damage);
/* Raises the racer's ammunition to the course's and selects a weapon; with
 * report, a shot event ZVK_SHOT_ARMED. */
void zvk_weapon_arm(zvk_player_state *ps, const zvk_weapon_course *course, int report);
/* Arms the racer from each give volume the move from old_origin entered. */
void zvk_weapon_give_touch(const zvk_weapon_course *course, const zvk_world *world, zvk_player_state *ps,
                           const float old_origin[3]);

/* The movement step runs them; msec is the command's duration cut to 200. */
void zvk_weapon_tick(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules, int32_t msec);
void zvk_weapon_step(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules,
                     const float old_origin[3]);
void zvk_weapon_step_q3(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd,
                        const zvk_rules *rules);

/* The angle on Quake III's 16-bit step; pitch is held within +-87.890625. */
float zvk_angle_quantize(float angle, int is_pitch);

/* --- replay files (src/run) --- */

#define ZVK_REPLAY_VERSION 8
#define ZVK_REPLAY_KEYFRAME_INTERVAL 125

/* The file version a write produces: 8 with Force Jump, 7 with gameplay
 * images and keyframes, else 6. */
uint32_t zvk_replay_file_version(const zvk_replay *replay);

/* 1 when a gameplay image holds only values a run can reach. */
int zvk_replay_gameplay_image_valid(const zvk_gameplay_section *image);

/* The state of keyframe `index`: a reset at its origin with the kept fields
 * and, when the replay has them, its gameplay image and Force Jump record. */
void zvk_replay_restore_keyframe(const zvk_replay *replay, uint32_t index, zvk_player_state *ps);

/* --- free flight (src/run) --- */

/* Free flight: no collision, gravity or gameplay. The wish direction and
 * speed of a command (attack flies ten times as fast); direction_out may be
 * null. */
float zvk_freeflight_wish(const zvk_usercmd *cmd, float flight_speed, float direction_out[3]);
/* One command of flight; leaves no rail, hook, shots or events behind. */
void zvk_freeflight_step(zvk_player_state *ps, const zvk_usercmd *cmd, float flight_speed);

/* --- xonotic and defrag, validation (src/gameplay) --- */

/* Reads a target_items_xdf netname under Xonotic's own weapon profile
 * (xdf_profile 1) or the game's: the Xonotic weapon bits and the item
 * flags (1 unlimited ammunition, 2 haste). A null or empty text gives
 * nothing; 0 with a sentence for a name the game does not play. */
int zvk_gp_parse_target_items(const char *text, int xdf_profile, uint32_t *weapon_bits_out,
                              int32_t *item_flags_out, char *err, size_t err_size);

/* A point as the warps of a Xonotic world show it elsewhere. */
#define ZVK_GP_MAX_WARP_IMAGES 64

typedef struct zvk_gp_warp_image {
    float position[3];
    float rotation[3][3]; /* row by row */
    int32_t depth;        /* warps passed */
} zvk_gp_warp_image;

/* The point itself first, then its images through up to four warps;
 * their number (capacity at most 64). */
int32_t zvk_gp_warp_images(const zvk_world *world, const float point[3], zvk_gp_warp_image *images,
                           int32_t capacity);
/* A box trace with movers that goes on through the warps it crosses (at
 * most 8; a ninth ends it as all solid); the number crossed. direction,
 * when given, is turned by each. ps may be null. */
int32_t zvk_gp_trace_warps(const zvk_world *world, zvk_trace_result *result, const float start[3],
                           const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                           const zvk_player_state *ps, float direction[3]);

/* 1 when a stored gameplay section (with its weapon state, which may be
 * null) is one this map could have reached under these rules; 0 with the
 * first failing check's sentence. */
int zvk_gp_validate(const zvk_world *world, const zvk_rules *rules, const zvk_gameplay_section *image,
                    const zvk_weapon_state *weapons, char *err, size_t err_size);
#ifdef __cplusplus
}
#endif

#endif
