/* ZvkMovement: the deterministic movement library of Halvorinth.
 *
 * Plain records, caller-owned buffers and zvk_<area>_<verb> functions.
 * Calls that can fail return 1 or 0 and write one sentence into a
 * caller-supplied buffer; queries accept null records and answer 0, -1 or
 * null. Running out of memory prints "zvk: out of memory ..." and aborts. */

/* Sections, in order, each with the part of src/ that implements it. The
 * areas, earliest first: collision, map, movement, gameplay, weapons, run,
 * course; each reaches only earlier ones (src/<area>/<area>.h).
 *   commands (src/movement)
 *   player state (src/movement)
 *   rules (src/movement)
 *   collision world (src/collision)
 *   map reader (src/map; src/course runs the loading stages)
 *   curved patch flag (src/collision)
 *   brush face meshes (src/map)
 *   loaded courses (src/course)
 *   movement step (src/movement; src/run fills in its gameplay and weapon steps)
 *   gameplay (src/gameplay)
 *   simulation (src/run)
 *   run timer (src/run)
 *   what a tick can change (src/run)
 *   course documents and map writer (src/course)
 *   roguelite (src/course)
 *   gun table (src/weapons)
 *   weapon courses (src/weapons)
 *   what the level's look reads (src/collision, src/map, src/weapons, src/movement)
 *   weapon loadouts and state checks (src/weapons)
 *   replay files (src/run)
 *   replay checking (src/run)
 *   runs (src/run)
 *   commands from held keys (src/run)
 *   strafe model (src/movement)
 *   map gameplay queries (src/gameplay)
 *   curved trigger patches (src/collision)
 */
#ifndef ZVK_H
#define ZVK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* --- commands (src/movement) --- */

enum {
    ZVK_BUTTON_JUMP = 1,
    ZVK_BUTTON_BOOST = 2,
    ZVK_BUTTON_ATTACK = 4,
    ZVK_BUTTON_USE = 8,
    ZVK_BUTTON_GRIP = 16,
    ZVK_BUTTON_32 = 32,
    ZVK_BUTTON_WEAPON_MASK = 0x700,
    ZVK_BUTTON_WEAPON_SHIFT = 8
};

/* One tick of input. */
typedef struct zvk_usercmd {
    int32_t msec;
    float angles[3]; /* pitch, yaw, roll in degrees */
    int8_t forwardmove;
    int8_t rightmove;
    int8_t upmove;
    uint8_t spare; /* always 0 */
    uint32_t buttons;
} zvk_usercmd;

/* --- player state (src/movement) --- */

enum {
    ZVK_PMF_DUCKED = 0x1,
    ZVK_PMF_JUMP_HELD = 0x2,
    ZVK_PMF_CLEARED_ON_LAUNCH = 0x4, /* no step sets it; launches and upward knocks clear it */
    ZVK_PMF_TELEPORTED = 0x8,
    ZVK_PMF_DOUBLE_JUMPED = 0x10,
    ZVK_PMF_WALL_KICKED = 0x20,
    ZVK_PMF_TIME_KNOCKBACK = 0x40,
    ZVK_PMF_TIME_LAND = 0x80,
    ZVK_PMF_TIME_WATERJUMP = 0x100,
    ZVK_PMF_KNOCKBACK_GROUND = 0x200,
    ZVK_PMF_ALL_TIMES = 0x3c0
};

enum {
    ZVK_EV_LIQUID_ENTER = 1,
    ZVK_EV_LIQUID_LEAVE = 2,
    ZVK_EV_HEAD_UNDER = 3,
    ZVK_EV_HEAD_OUT = 4,
    ZVK_EV_FOOTSTEP = 5,
    ZVK_EV_FOOTSPLASH = 6,
    ZVK_EV_WADE = 7,
    ZVK_EV_LANDING = 8,
    ZVK_EV_JUMP = 9,
    ZVK_EV_WATER_JUMP = 10,
    ZVK_EV_ITEM = 11,
    ZVK_EV_POWERUP_END = 12,
    ZVK_EV_TELEPORT = 13,
    ZVK_EV_LAUNCH_PAD = 14,
    ZVK_EV_MESSAGE = 15,
    ZVK_EV_DAMAGE = 16,
    ZVK_EV_SUIT_ABSORB = 17,
    ZVK_EV_DEATH = 18,
    ZVK_EV_HOOK_LAUNCH = 19,
    ZVK_EV_HOOK_ATTACH = 20,
    ZVK_EV_HOOK_REMOVED = 21,
    ZVK_EV_MOVER_SOUND = 22,
    ZVK_EV_FRAGS_FILTER = 24
};

#define ZVK_MAX_EVENTS 8
#define ZVK_MAX_SHOT_EVENTS 16
#define ZVK_MAX_PROJECTILES 64
#define ZVK_MAX_WEAPON_DOORS 8
#define ZVK_GP_MAX_MOVERS 64
#define ZVK_GP_MAX_ITEMS 128
#define ZVK_GP_MAX_TIMERS 128

typedef struct zvk_event {
    int32_t kind;
    int32_t value;
    int32_t value2;
    float origin[3];
} zvk_event;

typedef struct zvk_projectile {
    float position[3];
    float velocity[3];
    int32_t kind; /* 0 free, 1 rocket, 2 plasma, 3 grenade, 5 BFG, 8/9 bouncing grenade */
    int32_t life_ms;
} zvk_projectile;

/* The weapon state, stored byte for byte in replay keyframes. */
typedef struct zvk_weapon_state {
    int32_t armed;
    int32_t weapon;
    int32_t ammo[4];
    int32_t refire_ms;
    uint32_t give_bits;
    int32_t door_timer[ZVK_MAX_WEAPON_DOORS];
    float door_damage[ZVK_MAX_WEAPON_DOORS];
    zvk_projectile projectiles[ZVK_MAX_PROJECTILES];
} zvk_weapon_state;

typedef struct zvk_shot_event {
    int32_t kind;
    int32_t value;
    float point[3];
    float strength;
} zvk_shot_event;

typedef struct zvk_weapon_section {
    zvk_weapon_state state;
    int32_t shot_count;
    zvk_shot_event shots[ZVK_MAX_SHOT_EVENTS];
} zvk_weapon_section;

/* One mover's run-time record inside the gameplay section. */
typedef struct zvk_gp_mover_state {
    int32_t state;
    int32_t start_ms;
    int32_t duration_ms;
    int32_t return_ms;
    int32_t corner;
    int32_t pause_ms;
    float from;
    float to;
} zvk_gp_mover_state;

/* Everything of a course's gameplay that changes during a run. */
typedef struct zvk_gameplay_section {
    int32_t active;
    uint32_t flags;
    int32_t clock;
    int32_t epoch;
    uint32_t rng;
    int32_t health;
    int32_t armour;
    int32_t pain_time;
    int32_t air_time;
    int32_t drown_damage;
    int32_t decay_time;
    int32_t holdable;
    int32_t powerup_end[3];
    int32_t ground_mover;
    int32_t water;
    int32_t step_cycle;
    float view_turn;
    int32_t mover_count;
    int32_t item_count;
    int32_t timer_count;
    int32_t hook_state;
    int32_t hook_time;
    float hook_origin[3];
    float hook_velocity[3];
    float hook_point[3];
    int32_t item_ready[ZVK_GP_MAX_ITEMS];
    int32_t timer[ZVK_GP_MAX_TIMERS];
    zvk_gp_mover_state mover_state[ZVK_GP_MAX_MOVERS];
} zvk_gameplay_section;

/* The Force Jump state; replays store it as 40 bytes. */
typedef struct zvk_forcejump_state {
    int32_t kind;
    int32_t power;
    int32_t clock;
    int32_t drain_mark;
    int32_t recharge;
    float start_height;
    uint32_t flags;
    int32_t move_time;
    int32_t move;
    uint32_t anim;
} zvk_forcejump_state;

/* The whole state of a racer; holds no pointers and is copied by value. */
typedef struct zvk_player_state {
    float origin[3];
    float velocity[3];
    float view_angles[3];
    uint32_t pm_flags;
    int32_t countdown;
    float boost_meter;
    int32_t boost_time;
    int32_t rail;
    int32_t rail_dir;
    int32_t ground_time;
    int32_t pm_time;
    int32_t walking;
    int32_t ground_plane;
    float ground_normal[3];
    uint32_t ground_surface;
    float view_height;
    int32_t launch_marker;
    zvk_weapon_section weapon_section;
    zvk_gameplay_section gameplay_section;
    zvk_forcejump_state forcejump;
    int32_t event_count;
    zvk_event events[ZVK_MAX_EVENTS];
} zvk_player_state;

void zvk_ps_reset(zvk_player_state *ps, const float point[3]);
/* Writes the player box; returns its top (16 ducked, else 32). */
float zvk_pm_bounds(const zvk_player_state *ps, float mins[3], float maxs[3]);
float zvk_ps_horizontal_speed(const zvk_player_state *ps);

/* --- rules (src/movement) --- */

enum { ZVK_STYLE_LEGACY = 0, ZVK_STYLE_CPM = 1, ZVK_STYLE_FLUX = 2, ZVK_STYLE_SLICK = 3 };
enum { ZVK_LOADOUT_RL = 1, ZVK_LOADOUT_PG = 2, ZVK_LOADOUT_FJ = 4, ZVK_LOADOUT_HS = 8, ZVK_LOADOUT_ALL = 15 };

/* Every constant of the movement; every field is 4 bytes and the rules hash
 * reads them in this order. */
typedef struct zvk_rules {
    uint32_t style;
    int32_t gravity_mode;
    float gravity;
    float speed;
    float accelerate;
    float air_accelerate;
    float friction;
    float stop_speed;
    float jump_velocity;
    float step_size;
    float min_walk_normal;
    float overclip;
    float duck_scale;
    int32_t snap_velocity;
    int32_t command_msec;
    int32_t auto_jump;
    float air_control;
    float air_stop_accelerate;
    float strafe_accelerate;
    float strafe_wish_speed;
    int32_t ramp_jump;
    float boost_accelerate;
    int32_t boost_msec;
    float boost_fill_rate;
    int32_t boost_cooldown_msec;
    float boost_fill_cap;
    float surf_accelerate;
    float surf_wish_speed;
    float rail_radius;
    float rail_accelerate;
    float glance_cos;
    float glance_restore;
    float wall_normal_z;
    float rebound_scale;
    float rebound_speed;
    float flux_strafe_accelerate;
    float flux_strafe_wish_speed;
    float flux_stop_accelerate;
    float flux_back_scale;
    int32_t land_msec;
    float land_fall_speed;
    float double_jump_velocity;
    float wall_kick_velocity;
    float wall_kick_push;
    uint32_t loadout;
    int32_t weapon_mode;
    int32_t mode3_switch;
    int32_t knockback_rearm;
    int32_t gameplay;
    int32_t patches;
    int32_t ignore_up_scale;
    int32_t slope_landing_clip;
    int32_t no_jump_into_slope;
    int32_t slick_gravity;
    int32_t knockback_ground_accel;
    int32_t revision;
    int32_t forcejump_version;
} zvk_rules;

/* The game's movement tuning. */
typedef struct zvk_tuning {
    float speed;
    float air_control;
    float surf_accelerate;
    float surf_wish_speed;
    int32_t boost;
    int32_t boost_cooldown_msec;
    float boost_fill_cap;
    int32_t auto_jump;
    int32_t snap_velocity;
    int32_t revision;
} zvk_tuning;

void zvk_rules_defaults(zvk_rules *rules, uint32_t style);
void zvk_tuning_defaults(zvk_tuning *tuning);
void zvk_rules_apply_tuning(zvk_rules *rules, uint32_t style, const zvk_tuning *tuning);
void zvk_rules_set_revision(zvk_rules *rules, int32_t revision);
void zvk_rules_set_default_revision(int32_t revision);
int32_t zvk_rules_default_revision(void);
/* The weapon mode as the movement reads it: 2 or 3 as stored, else 1. */
int32_t zvk_rules_weapon_mode(const zvk_rules *rules);
uint32_t zvk_rules_hash(const zvk_rules *rules);

int zvk_style_parse(const char *text, uint32_t *style_out);
const char *zvk_style_name(uint32_t style);
int zvk_loadout_parse(const char *text, uint32_t *mask_out);
const char *zvk_loadout_name(uint32_t mask);

/* --- collision world (src/collision) --- */

enum {
    ZVK_CONTENTS_SOLID = 1,
    ZVK_CONTENTS_PLAYERCLIP = 2,
    ZVK_CONTENTS_TRIGGER = 4,
    ZVK_CONTENTS_WATER = 16,
    ZVK_CONTENTS_SLIME = 32,
    ZVK_CONTENTS_LAVA = 64,
    ZVK_MASK_PLAYER = 3
};

typedef struct zvk_plane {
    float normal[3];
    float dist;
} zvk_plane;

typedef struct zvk_trace_result {
    int32_t brush;
    int32_t mover;
    float fraction;
    float endpos[3];
    float plane_normal[3];
    float plane_dist;
    int32_t startsolid;
    int32_t allsolid;
    int32_t surface_flags;
    int32_t contents;
} zvk_trace_result;

/* The collision world: brushes, patches, rails, one-way clips, trigger
 * models and the brushes that movers and doors carry. */
typedef struct zvk_world zvk_world;

zvk_world *zvk_world_create(void);
void zvk_world_free(zvk_world *world);
int32_t zvk_world_add_brush(zvk_world *world, const zvk_plane *planes, int32_t count, int32_t contents,
                            int32_t flags);
int zvk_world_rail_get(const zvk_world *world, int32_t index, float start_out[3], float end_out[3]);
int32_t zvk_world_rail_count(const zvk_world *world);
int32_t zvk_world_brush_count(const zvk_world *world);

/* Builds the broad-phase index over the brushes added so far. The map reader
 * calls it after a read; a world changed after it traces without the index
 * (same results, slower) until it is called again. */
void zvk_world_build_index(zvk_world *world);
/* The bytes the broad-phase index holds; 0 without one. */
size_t zvk_world_index_bytes(const zvk_world *world);

/* ps may be null; null mins and maxs trace a point; movement selects the
 * movement variant of the brush test. */
void zvk_trace(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
               const float mins[3], const float maxs[3], uint32_t mask, const zvk_player_state *ps,
               int movement);
void zvk_trace_box(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
                   const float mins[3], const float maxs[3], uint32_t mask);
int zvk_world_bounds(const zvk_world *world, float mins_out[3], float maxs_out[3]);
/* 1 when the box overlaps any brush of first..first+count-1 (touching a
 * face is no overlap); 0 for brushes out of range. */
int zvk_world_brushes_touch_box(const zvk_world *world, int32_t first_brush, int32_t brush_count, const float mins[3],
                                const float maxs[3]);
/* The contents bits of every brush the point lies inside, or-ed; movers
 * stand where the state's gameplay time puts them (ps may be null). */
uint32_t zvk_world_point_contents(const zvk_world *world, const float point[3], const zvk_player_state *ps);

/* --- map reader (src/map; src/course runs the loading stages) --- */

#define ZVK_MAP_NAME 64
#define ZVK_MAP_VALUE 256

typedef struct zvk_map_key {
    char key[ZVK_MAP_NAME];
    char value[ZVK_MAP_VALUE];
} zvk_map_key;

typedef struct zvk_map_entity {
    char classname[ZVK_MAP_NAME];
    float origin[3];
    float yaw;
    int32_t first_brush;
    int32_t brush_count;
    zvk_map_key *keys;
    int32_t key_count;
    int32_t key_capacity;
} zvk_map_entity;

typedef struct zvk_map {
    zvk_map_entity *entities;
    int32_t entity_count;
    int32_t entity_capacity;
    uint32_t text_hash;
    int32_t brushes_added;
    int32_t brushes_refused;
    int32_t patches_skipped;
    int32_t patches_built;
    int32_t trigger_patches_built;
} zvk_map;

/* One side of an added brush, as the face builder receives it. */
typedef struct zvk_brush_side {
    char shader[ZVK_MAP_NAME];
    zvk_plane plane;
    int32_t axis_form;
    float u_axis[3];
    float v_axis[3];
    float shift_u;
    float shift_v;
    float rotation;
    float scale_u;
    float scale_v;
    int32_t matrix_form;
    float matrix[2][3];
} zvk_brush_side;

/* The level-mesh builder's records (brush faces). */
typedef struct zvk_face_mesh zvk_face_mesh;
typedef struct zvk_face_options zvk_face_options;

void zvk_map_free(zvk_map *map);
const zvk_map_entity *zvk_map_find_entity(const zvk_map *map, const char *classname);
const char *zvk_entity_value(const zvk_map_entity *entity, const char *key);
/* 32-bit FNV-1a over the text up to its first zero byte: the map hash. */
uint32_t zvk_map_text_hash(const char *text);

/* --- curved patch flag (src/collision) --- */

/* The rules record's patch flag: whether the world has a collision patch,
 * or set directly. Both ignore a null record. */
void zvk_rules_bind_patches(zvk_rules *rules, const zvk_world *world);
void zvk_rules_set_patches(zvk_rules *rules, int on);

/* --- brush face meshes (src/map) --- */

/* Brush faces for level meshes: one convex polygon per visible side, fanned
 * into triangles, grouped by shader, with the edges where faces meet. */
typedef struct zvk_mesh_vertex {
    float position[3];
    float normal[3]; /* the face's plane normal */
    float u, v;
} zvk_mesh_vertex;

typedef struct zvk_mesh_material {
    char shader[ZVK_MAP_NAME];
    int32_t first_index; /* filled by zvk_mesh_build_vertex_triangles */
    int32_t index_count;
} zvk_mesh_material;

typedef struct zvk_mesh_edge {
    float start[3];
    float end[3];
    float normal_first[3];
    float normal_second[3];
    char shader_first[ZVK_MAP_NAME];
    char shader_second[ZVK_MAP_NAME];
} zvk_mesh_edge;

struct zvk_face_mesh {
    zvk_mesh_vertex *vertices;
    int32_t vertex_count, vertex_capacity;
    int32_t *indices; /* three per triangle */
    int32_t index_count, index_capacity;
    zvk_mesh_material *materials; /* shader names unique, case-sensitive */
    int32_t material_count, material_capacity;
    int32_t *triangle_materials; /* per triangle in the order added; never reordered */
    int32_t triangle_count, triangle_capacity;
    int32_t sorted; /* indices grouped by material */
    zvk_mesh_edge *edges;
    int32_t edge_count, edge_capacity;
    int32_t faces;
    int32_t dropped_faces;
    int32_t tool_faces;
};

/* Sets *width and *height (in: the default size) to the shader's texture
 * size in pixels; a value below 1 keeps the default. */
typedef void (*zvk_texture_size_fn)(const zvk_brush_side *side, int32_t *width, int32_t *height, void *user);

struct zvk_face_options {
    zvk_texture_size_fn texture_size; /* may be null */
    void *user;
    int32_t default_size; /* 0 means 64 */
    int32_t keep_tool_faces;
};

void zvk_mesh_init(zvk_face_mesh *mesh);
void zvk_mesh_free(zvk_face_mesh *mesh);
/* The rails a course lays: "rail/" edges at least 64 units long. */
int32_t zvk_world_add_course_rails(zvk_world *world, const zvk_face_mesh *mesh);

/* --- loaded courses (src/course) --- */

/* The parts of a course besides its world; their areas define them. */
typedef struct zvk_gameplay zvk_gameplay;
typedef struct zvk_weapon_course zvk_weapon_course;
typedef struct zvk_traversal zvk_traversal;

/* What a loaded course is: the collision world, the gameplay block compiled
 * from the map's entities, the weapon course and the traversal volumes
 * (launch pads and speed-keeping teleports). The course owns its parts; any
 * of them may be null (a course without a world is open space), and a
 * function taking a course takes a null one as an empty course. */
typedef struct zvk_course {
    zvk_world *world;
    zvk_gameplay *gameplay;
    zvk_weapon_course *weapons;
    zvk_traversal *traversal;
} zvk_course;

/* Frees what the course held (it must be cleared or loaded), then reads
 * NUL-terminated text (null reads as empty) into a new world and the map,
 * and runs each area's loader on the map's entities. The map is overwritten
 * without being freed first. On failure one sentence goes into err, the map
 * is left empty and the course keeps what was read before the failure, to
 * be freed as a loaded one. */
int zvk_course_load(zvk_course *course, const char *text, zvk_map *map, zvk_face_mesh *mesh,
                    const zvk_face_options *options, char *err, size_t err_size);
/* Frees every part and clears the record, which may be freed again. */
void zvk_course_free(zvk_course *course);

/* --- movement step (src/movement; src/run fills in its gameplay and weapon steps) --- */

/* Runs one command on the state: weapons, movement, traversal volumes,
 * triggers and gameplay in a fixed order. A command below 1 ms does nothing;
 * one above 200 ms moves as 200 ms. The course may be null (open space) and
 * need not have a gameplay block. */
void zvk_pmove(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules);

/* --- gameplay (src/gameplay) --- */

/* A course's entities compiled into a read-only gameplay block that the
 * course owns. Everything that changes during a run lives in the player
 * state's gameplay section; times are milliseconds on its clock, with
 * 0x7fffffff meaning never and 0x7ffffffe the whole run. Queries on a course
 * without a block answer 0, -1 or the empty text. */

/* Block flags. */
int zvk_gp_is_xonotic(const zvk_course *course);
int zvk_gp_gives_weapons(const zvk_course *course);

/* The rules' gameplay flag: whether the course has a block (returned), or
 * set directly. Both accept a null record. */
const zvk_gameplay *zvk_rules_bind_gameplay(zvk_rules *rules, const zvk_course *course);
void zvk_rules_set_gameplay(zvk_rules *rules, int on);

/* A fresh section for a new run that keeps what the racer took and carries. */
void zvk_gp_restart(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules);
/* 1 when the map declares Quake III items. */
int zvk_gp_has_quake_items(const zvk_course *course);

/* --- simulation (src/run) --- */

/* The movement advances in fixed ticks whatever the frame rate. Each tick
 * builds one command from the held input and runs zvk_pmove; the two hooks
 * are the only calls back into the caller. */
typedef struct zvk_sim zvk_sim;

/* Before every tick; may change the command. */
typedef void (*zvk_sim_pre_tick_fn)(void *user, zvk_usercmd *cmd);
/* After every tick, with the state before it and the new tick count. */
typedef void (*zvk_sim_post_tick_fn)(void *user, const zvk_usercmd *cmd, zvk_sim *sim,
                                     const zvk_player_state *previous, uint64_t tick_count);

struct zvk_sim {
    zvk_player_state current;
    zvk_player_state previous;
    int64_t accumulator; /* microseconds not yet simulated */
    int64_t tick_length; /* microseconds per tick */
    uint64_t tick_count;
    float angles[3];
    int8_t moves[3]; /* forward, right, up */
    uint8_t spare;
    uint32_t buttons;
    int32_t dropped_ticks;
    zvk_sim_post_tick_fn post_tick;
    void *post_tick_user;
    zvk_sim_pre_tick_fn pre_tick;
    void *pre_tick_user;
};

/* Clears the whole record (hooks included) and places the racer at the
 * point; install the hooks after this call. */
void zvk_sim_init(zvk_sim *sim, const zvk_rules *rules, const float point[3]);
void zvk_sim_set_angles(zvk_sim *sim, const float angles[3]);
/* Each move is clamped to -127..127. */
void zvk_sim_set_moves(zvk_sim *sim, int32_t forward, int32_t right, int32_t up, uint32_t buttons);
/* Runs the ticks the elapsed time allows, at most 8 (whole ticks beyond
 * them are dropped and counted); returns how many ran. */
int32_t zvk_sim_advance(zvk_sim *sim, const zvk_course *course, const zvk_rules *rules, int64_t elapsed_us);
/* The drawing position between the previous and the current state; the
 * view height and fraction outs may be null. */
void zvk_sim_lerp_origin(const zvk_sim *sim, float origin_out[3], float *view_height_out, float *fraction_out);
/* zvk_sim_advance with the free-flight step (no collision, gravity or
 * gameplay) and no hooks or teleports; the ticks run (0..8), whole ticks
 * beyond 8 dropped and counted. */
int32_t zvk_sim_advance_noclip(zvk_sim *sim, const zvk_rules *rules, int64_t elapsed_us, float flight_speed);

/* --- run timer (src/run) --- */

#define ZVK_TIMER_MAX_VOLUMES 256
#define ZVK_TIMER_MAX_CHECKPOINTS 64

enum {
    ZVK_TIMER_VOLUME_START = 1,
    ZVK_TIMER_VOLUME_FINISH = 2,
    ZVK_TIMER_VOLUME_CHECKPOINT = 3,
    ZVK_TIMER_VOLUME_RESET = 4
};

enum { ZVK_TIMER_IDLE = 0, ZVK_TIMER_RUNNING = 1, ZVK_TIMER_FINISHED = 2 };

/* Bits returned by zvk_timer_update. */
enum {
    ZVK_TIMER_EV_STARTED = 1,
    ZVK_TIMER_EV_CHECKPOINT = 2,
    ZVK_TIMER_EV_FINISHED = 4,
    ZVK_TIMER_EV_RESET = 16
};

/* Bits of zvk_timer.contact. */
enum { ZVK_TIMER_CONTACT_TOUCHING = 1, ZVK_TIMER_CONTACT_FILTER_PASSED = 2 };

typedef struct zvk_timer_volume {
    int32_t kind;
    int32_t number; /* checkpoint number 0..63, else 0 */
    float mins[3];
    float maxs[3];
    int32_t model;  /* gameplay trigger model, -1 for a plain box */
    int32_t entity; /* map entity it came from */
} zvk_timer_volume;

/* Times are clock values (simulation ticks) plus the fraction of the tick
 * at which the box reached the volume; a tick with clock c covers the time
 * from c - 1 to c. */
typedef struct zvk_timer {
    zvk_timer_volume volumes[ZVK_TIMER_MAX_VOLUMES];
    int32_t volume_count;
    int32_t state;
    uint64_t start_tick;
    uint64_t finish_tick;
    float start_fraction;
    float finish_fraction;
    uint64_t checkpoint_ticks[ZVK_TIMER_MAX_CHECKPOINTS];
    float checkpoint_fractions[ZVK_TIMER_MAX_CHECKPOINTS];
    int32_t checkpoint_hit[ZVK_TIMER_MAX_CHECKPOINTS];
    int32_t checkpoint_total; /* highest checkpoint number + 1 */
    int32_t checkpoints_hit;
    int32_t in_order;         /* checkpoints must be taken in number order */
    int32_t start_on_leave;   /* a run starts when the box leaves the start */
    uint8_t contact[ZVK_TIMER_MAX_VOLUMES]; /* ZVK_TIMER_CONTACT_... bits */
    const zvk_course *course; /* for trigger-model tests, or null */
} zvk_timer;

/* Clears every field; required before zvk_timer_load_map. */
void zvk_timer_clear(zvk_timer *timer);
/* Adds the map's timing volumes; returns how many were added. */
int32_t zvk_timer_load_map(zvk_timer *timer, const zvk_course *course, const zvk_map *map);
/* Ends the current run; the volumes and the map's settings stay. */
void zvk_timer_reset(zvk_timer *timer);
/* Checks the volumes after one tick; returns the event bits. */
uint32_t zvk_timer_update(zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3], uint64_t clock);
/* Run time in clock units times scale (the tick length in milliseconds
 * gives milliseconds): 0 idle, the run so far while running (never
 * negative), the run time once finished. */
float zvk_timer_elapsed(const zvk_timer *timer, uint64_t clock, double scale);
/* The split of a checkpoint 0..63 that was hit, else -1. */
float zvk_timer_split(const zvk_timer *timer, int32_t checkpoint, double scale);
int zvk_timer_touches_trigger(const zvk_timer *timer, int32_t volume, const zvk_player_state *ps);
/* Distance from the player box to the volume, -1 for an invalid volume. */
double zvk_timer_trigger_distance(const zvk_timer *timer, int32_t volume, const zvk_player_state *ps);

/* --- what a tick can change (src/run) --- */

/* A byte range of a record. */
typedef struct zvk_byte_span {
    int32_t offset;
    int32_t size;
} zvk_byte_span;

#define ZVK_TICK_SPANS_MAX 8

/* The byte ranges of a player state that zvk_pmove on this course under
 * these rules can change, in ascending order and apart; every other byte
 * keeps its value through any number of ticks. The course may be null.
 * Returns how many spans were written. */
int32_t zvk_pmove_spans(const zvk_course *course, const zvk_rules *rules, zvk_byte_span spans[ZVK_TICK_SPANS_MAX]);
/* The same for zvk_timer_update on a timer whose volumes are loaded. */
int32_t zvk_timer_update_spans(const zvk_timer *timer, zvk_byte_span spans[ZVK_TICK_SPANS_MAX]);

/* --- course documents and map writer (src/course) --- */

#define ZVK_COURSE_DOC_MAX_PIECES 512
#define ZVK_COURSE_DOC_NAME 64

/* One piece of a course; what p0..p7 mean depends on the kind (corners,
 * heights, rise, ridge, yaw, radii, angles, widths). */
typedef struct zvk_piece {
    int32_t kind;
    float p0, p1, p2, p3, p4, p5, p6, p7;
} zvk_piece;

/* A course document: what the course builder edits and the writer writes. */
typedef struct zvk_course_doc {
    char name[ZVK_COURSE_DOC_NAME];
    zvk_piece pieces[ZVK_COURSE_DOC_MAX_PIECES];
    int32_t count;
    int32_t theme;   /* 0 void, 1 grid city, 2 canyon, 3 outskirts */
    int32_t palette; /* written into worldspawn as it is */
} zvk_course_doc;

/* The course as .map text, its document in a leading "// hvdoc" comment
 * block; free it with free(). Null when memory runs out. Numbers are written
 * as the "C" locale writes them, whatever the process locale is. */
char *zvk_course_doc_write_map(const zvk_course_doc *course);

/* --- roguelite (src/course) --- */

#define ZVK_ROGUE_ROOMS 18
#define ZVK_ROGUE_PERKS 10

enum {
    ZVK_ROGUE_IN_ROOM = 0,
    ZVK_ROGUE_OFFER = 1,
    ZVK_ROGUE_WON = 2,
    ZVK_ROGUE_LOST = 3
};

/* A roguelite run: 27 words, cleared as a whole by zvk_rogue_init. */
typedef struct zvk_rogue_run {
    uint32_t seed;
    int32_t style;
    int32_t state;
    int32_t room;
    int32_t health;
    int32_t max_health;
    int32_t guards;
    int32_t second_winds;
    int32_t rerolls;
    int32_t perk_count[ZVK_ROGUE_PERKS];
    int32_t offer[3];
    int32_t offer_draws;
    int32_t falls;
    int32_t health_lost;
    int32_t guarded_falls;
    int32_t perks_taken;
} zvk_rogue_run;

typedef struct zvk_rogue_room {
    int32_t room;
    int32_t difficulty; /* 0 to 1000 */
    zvk_course_doc course;
} zvk_rogue_room;

int zvk_rogue_init(zvk_rogue_run *run, uint32_t seed, int32_t style);
/* 1 when the room was cleared (state in a room), else 0. */
int zvk_rogue_clear_room(zvk_rogue_run *run);
/* Slot 0 to 2 takes that offer, -1 declines it. */
int zvk_rogue_pick_perk(zvk_rogue_run *run, int32_t slot);
/* The health the fall cost. */
int32_t zvk_rogue_fall(zvk_rogue_run *run);
void zvk_rogue_apply_perks(const zvk_rogue_run *run, zvk_rules *rules);

/* MurmurHash3 (x86, 32-bit) of the words a, b, c in little-endian order. */
uint32_t zvk_rogue_hash(uint32_t seed, uint32_t a, uint32_t b, uint32_t c);
/* Generates room 0 to 17 of the seed; 0 for other rooms or when a piece
 * did not fit. */
int zvk_rogue_build_room(zvk_rogue_room *out, uint32_t seed, int32_t room);

/* --- gun table (src/weapons) --- */

/* The handheld guns: they only shoot, run out and reload; nothing here moves
 * the racer. */
typedef struct zvk_gun {
    const char *name;
    int32_t gun_class;
    int32_t fire_mode;
    int32_t magazine;
    int32_t refire_ms;
    int32_t burst_count;
    int32_t burst_interval_ms;
    int32_t reload_ms;       /* with rounds left */
    int32_t empty_reload_ms; /* of an empty magazine */
    int32_t auto_reload_ms;  /* how long an empty gun waits before it reloads */
} zvk_gun;

/* The first row of the table. */
const zvk_gun *zvk_gun_table(void);
/* Exact name, letter case included; null for none. */
const zvk_gun *zvk_gun_by_name(const char *name);

/* --- weapon courses (src/weapons) --- */

/* Weapon numbers; Xonotic courses use 1 to 7 for their own guns. */
enum {
    ZVK_WEAPON_ROCKET = 1,
    ZVK_WEAPON_PLASMA = 2,
    ZVK_WEAPON_GRENADE = 3,
    ZVK_WEAPON_HOOK = 4,
    ZVK_WEAPON_BFG = 5
};

#define ZVK_WEAPON_MAX_GIVES 16

/* A weapon course: give volumes and doors or buttons that open when shot,
 * read from a map whose worldspawn has weapon_rules "1". Ammunition slots:
 * 1 rockets, 2 plasma cells, 3 grenades (0 unused). */
typedef struct zvk_weapon_give {
    int32_t first_brush;
    int32_t brush_count;
    float mins[3];
    float maxs[3];
    int32_t ammo[4];
} zvk_weapon_give;

typedef struct zvk_weapon_door {
    int32_t first_brush;
    int32_t brush_count;
    float mins[3];
    float maxs[3];
    float move_offset[3];
    float health;
    int32_t open_ms; /* it opens in open_ms, stays hold_ms and closes in open_ms */
    int32_t hold_ms;
    int32_t is_button;
} zvk_weapon_door;

struct zvk_weapon_course {
    int32_t ammo[4]; /* what the worldspawn gives */
    int32_t give_count;
    int32_t door_count;
    zvk_weapon_give gives[ZVK_WEAPON_MAX_GIVES];
    zvk_weapon_door doors[ZVK_MAX_WEAPON_DOORS];
};

/* Copies the record into the course (null clears it). */
void zvk_course_set_weapon_rules(zvk_course *course, const zvk_weapon_course *weapons);
const zvk_weapon_course *zvk_course_weapon_rules(const zvk_course *course);

/* --- what the level's look reads (src/collision, src/map, src/weapons, src/movement) --- */

/* A brush's bounds and contents; 0 when the index is out of range. */
int zvk_world_brush_get(const zvk_world *world, int32_t index, float mins_out[3], float maxs_out[3],
                        int32_t *contents_out);
/* The brush's plane count, with a pointer to its first plane. */
int32_t zvk_world_brush_planes(const zvk_world *world, int32_t index, const zvk_plane **planes_out);
/* Adds the faces of one brush (options may be null) and records its edges;
 * the number of faces added. */
int32_t zvk_brush_build_faces(zvk_face_mesh *mesh, const zvk_brush_side *sides, int32_t count,
                              const zvk_face_options *options);
/* Groups the indices by material once (the map reader calls it after a
 * successful read); faces added afterwards stay ungrouped. */
void zvk_mesh_build_vertex_triangles(zvk_face_mesh *mesh);
/* 1 for shaders naming nodraw, caulk, clip, trigger, hint, skip, areaportal
 * or origin in any letter case. */
int zvk_shader_is_tool(const zvk_brush_side *side);
/* A door's displacement msec_since_open after it opened (0: closed). */
void zvk_weapon_door_offset(const zvk_weapon_door *door, int32_t msec_since_open, float offset_out[3]);
/* The light palette's entry (0 to 6; others give entry 0): colour and intensity. */
void zvk_palette_color(int32_t index, float color_out[3], float *intensity_out);

/* --- weapon loadouts and state checks (src/weapons) --- */

/* Keeps only Force Jump and haste of the loadout on a weapon course; sets
 * the weapon mode: 0 when nothing arms the racer, else 2 or 3 as given, or 1. */
void zvk_rules_set_loadout(zvk_rules *rules, const zvk_course *course, uint32_t loadout, int32_t weapon_mode);

/* 1 when a weapon state read from a replay lies within its ranges. */
int zvk_weapon_state_validate(const zvk_weapon_state *state);

/* --- replay files (src/run) --- */

/* A run kept as the rules and map it was driven under, its start, every
 * command and a keyframe of the state every 125 ticks, so that playback
 * can seek cheaply and a checker can compare a re-run with the recording.
 * Files begin with "ZVKR"; versions 1 to 8 are read, 6 to 8 written. */

/* The commands between two keyframes: keyframe k is taken after command
 * k * ZVK_REPLAY_KEYFRAME_INTERVAL of the run. */
#define ZVK_REPLAY_KEYFRAME_INTERVAL 125

/* One command as files store it (20 bytes): the duration is the rules'. */
typedef struct zvk_replay_command {
    float angles[3];
    int8_t forwardmove;
    int8_t rightmove;
    int8_t upmove;
    uint8_t spare; /* always 0 */
    uint32_t buttons;
} zvk_replay_command;

/* The part of a state a keyframe keeps (2,204 bytes, as files store it). */
typedef struct zvk_keyframe {
    uint32_t tick; /* commands applied when the state was taken */
    float origin[3];
    float velocity[3];
    uint32_t pm_flags;
    int32_t walking;
    float boost_meter;
    int32_t boost_time;
    int32_t rail_plus_one; /* 0 when on no rail */
    int32_t rail_dir;
    int32_t ground_time;
    int32_t pm_time;
    zvk_weapon_state weapon;
} zvk_keyframe;

typedef struct zvk_replay {
    uint32_t rules_hash;
    uint32_t map_hash;
    uint32_t command_count;
    uint32_t keyframe_count;
    float run_time; /* milliseconds, set by the caller before writing */
    float start_origin[3];
    zvk_replay_command *commands;
    int32_t command_capacity;
    zvk_keyframe *keyframes;
    int32_t keyframe_capacity;
    int32_t loadout;     /* the rules' loadout bits 0..15 */
    int32_t weapon_mode; /* 2 or 3, else 0 */
    zvk_gameplay_section *gameplay_images; /* one per keyframe, or none */
    uint32_t gameplay_image_count;
    zvk_forcejump_state *forcejump_records; /* one per keyframe, or none */
    uint32_t forcejump_count;
} zvk_replay;

/* Plays a replay back; it points to the replay and must not outlive it. */
typedef struct zvk_replay_cursor {
    const zvk_replay *replay;
    zvk_player_state state;
    int32_t tick;
} zvk_replay_cursor;

/* Frees the replay's arrays and starts a recording under the rules (may be
 * null) from the start origin (null: the world origin). */
void zvk_replay_begin(zvk_replay *replay, const zvk_rules *rules, uint32_t map_hash, const float start_origin[3]);
/* Records a command and the state after it; every 125th command from the
 * first also keeps a keyframe. */
void zvk_replay_append(zvk_replay *replay, const zvk_usercmd *cmd, const zvk_player_state *ps);
int zvk_replay_write(const zvk_replay *replay, const char *path, char *err, size_t err_size);
/* Bytes of a file as they are written, in order. */
typedef void (*zvk_replay_bytes_fn)(void *user, const void *bytes, size_t size);
/* zvk_replay_write that hands every byte to seen (may be null) once the file
 * took it: on success seen has had the file's bytes, whole. */
int zvk_replay_write_seen(const zvk_replay *replay, const char *path, zvk_replay_bytes_fn seen, void *user, char *err,
                          size_t err_size);
/* Clears the replay without freeing it (free one that owns arrays first)
 * and reads the file; on failure the replay is left cleared. */
int zvk_replay_read(zvk_replay *replay, const char *path, char *err, size_t err_size);
/* Parse a Force Jump or gameplay block in memory for the replay's keyframe
 * count, replacing the replay's records of that kind on success; the
 * consumed out (may be null) receives the block's length. */
int zvk_replay_read_forcejump(zvk_replay *replay, const void *block, size_t size, size_t *consumed_out, char *err,
                              size_t err_size);
int zvk_replay_read_gameplay(zvk_replay *replay, const void *block, size_t size, size_t *consumed_out, char *err,
                             size_t err_size);
void zvk_replay_free(zvk_replay *replay);

/* The player command recorded at index, as the movement step takes it. */
void zvk_replay_usercmd(const zvk_replay *replay, uint32_t index, int32_t msec, zvk_usercmd *cmd_out);

/* Places the cursor at the replay's first state (a cleared cursor for none). */
void zvk_replay_cursor_begin(zvk_replay_cursor *cursor, const zvk_replay *replay);
/* Brings the cursor to the tick (capped at the command count) by re-running
 * commands, from the nearest keyframe when going back; returns its state. */
const zvk_player_state *zvk_replay_cursor_seek(zvk_replay_cursor *cursor, const zvk_course *course,
                                               const zvk_rules *rules, int32_t tick);

/* --- replay checking (src/run) --- */

/* What re-running a replay found. */
typedef struct zvk_replay_verification {
    int32_t ok;
    int32_t rules_match;
    int32_t map_match;
    int32_t first_failing_tick; /* -1 when every keyframe matched */
    float largest_error;        /* largest origin difference, units */
} zvk_replay_verification;

/* 1 when the replay's stored states are ones the course allows, without
 * re-running it; 0 with a sentence. */
int zvk_replay_check(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules, char *err,
                     size_t err_size);
/* Re-runs every command and compares the states with the keyframes. */
void zvk_replay_verify(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules, uint32_t map_hash,
                       zvk_replay_verification *result);
/* Re-runs a finished run through a copy of the map's timer for its 64
 * checkpoint splits in milliseconds (-1 for those not hit); 0 when the
 * replay cannot be the run it claims. */
int zvk_replay_resimulate(const zvk_timer *timer, const zvk_replay *replay, const zvk_course *course,
                          const zvk_rules *rules, float splits_out[ZVK_TIMER_MAX_CHECKPOINTS]);

/* Advances the run timer by one tick; the pass below calls it for every
 * re-run tick so that a caller can watch (or print) the timer's events. */
typedef uint32_t (*zvk_replay_timer_update_fn)(void *user, zvk_timer *timer, const zvk_player_state *ps,
                                               const float old_origin[3], uint64_t clock);
/* What one checking re-run of a replay found. */
typedef struct zvk_replay_pass {
    zvk_replay_verification verification; /* as zvk_replay_verify gives it */
    int32_t resimulated;                  /* as zvk_replay_resimulate returns */
    float splits[ZVK_TIMER_MAX_CHECKPOINTS];
    uint32_t finishing_events; /* timer events of the unrecorded finishing tick */
    uint32_t first_clock;      /* clock of the first re-run tick */
} zvk_replay_pass;
/* zvk_replay_verify and zvk_replay_resimulate in a single re-run, with the
 * map's timer ticked along: *timer comes in as the map's timer and leaves as
 * the recorded commands left it (started as the run's first tick leaves it);
 * *finished_timer leaves as the finishing tick after them left it. update
 * may be null (zvk_timer_update). */
void zvk_replay_verify_pass(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules,
                            uint32_t map_hash, zvk_timer *timer, zvk_timer *finished_timer,
                            zvk_replay_timer_update_fn update, void *user, zvk_replay_pass *out);

/* --- runs (src/run) --- */

/* A run as the game drives it: the simulation, the map's timer and a replay
 * recorder in one record. Each advance runs one tick of a command and lists
 * what the tick did, so that a caller needs neither the simulation's hooks
 * (the run calls none) nor the timer's checkpoint array. A start restarts
 * the map's gameplay and, when recording, begins a new recording. */

enum {
    ZVK_RUN_EV_TELEPORT = 1,
    ZVK_RUN_EV_START = 2,
    ZVK_RUN_EV_CHECKPOINT = 3,
    ZVK_RUN_EV_FINISH = 4,
    ZVK_RUN_EV_RESET = 5 /* a reset volume, or the racer died */
};

typedef struct zvk_run_event {
    int32_t kind;
    int32_t checkpoint; /* 0..63 for a checkpoint, else -1 */
    uint64_t tick;      /* the timer's clock of the tick */
    float time_ms;      /* a checkpoint's split, a finish's run time, else 0 */
} zvk_run_event;

/* A teleport, a start, every checkpoint, a finish and a reset. */
#define ZVK_RUN_MAX_EVENTS (ZVK_TIMER_MAX_CHECKPOINTS + 4)

/* One tick's events in the order of their kinds, checkpoints by number. */
typedef struct zvk_run_events {
    int32_t count;
    uint32_t timer_bits; /* as zvk_timer_update returned them */
    zvk_run_event events[ZVK_RUN_MAX_EVENTS];
} zvk_run_events;

typedef struct zvk_run {
    zvk_sim sim;
    zvk_timer timer;
    zvk_replay replay; /* the last run started, while recording */
    zvk_rules rules;
    const zvk_course *course;
    uint32_t map_hash;
    int32_t recording;
    double tick_ms; /* the events' time scale */
} zvk_run;

/* Clears the record (free one that recorded first), copies the rules,
 * loads the map's timing volumes (a null map has none) and places the racer
 * at the point (null: the origin) facing the angles (null: 0 0 0). The
 * course may be null and must outlive the run. With recording set every run is
 * kept in the replay. */
void zvk_run_init(zvk_run *run, const zvk_course *course, const zvk_map *map, const zvk_rules *rules,
                  const float point[3], const float angles[3], int recording);
/* Frees the recording; the record can be initialised again. */
void zvk_run_free(zvk_run *run);
/* Adds a frame's elapsed time and returns how many ticks it makes due, at
 * most 8 (whole ticks beyond them are dropped and counted) as
 * zvk_sim_advance would run; feed each to zvk_run_advance. */
int32_t zvk_run_ticks_due(zvk_run *run, int64_t elapsed_us);
/* Runs one tick of the command (its msec is taken from the rules) and the
 * timer after it; out (may be null) receives the events. Returns their
 * count. */
int32_t zvk_run_advance(zvk_run *run, const zvk_usercmd *cmd, zvk_run_events *out);
/* What a caller does inside each tick of zvk_run_advance_frame, in this
 * order; any may be null. before_move may change the command. after_move
 * comes after the move and the tick's count, before the timer reads it; 0
 * leaves the tick untimed (the caller sent the racer back or moved it by
 * hand). after_timer comes before a start restarts the map and records; 0
 * ends the tick there (the caller sent the racer back). after_tick comes
 * last, with the tick's events. A hook may put a new simulation in the run:
 * the frame then runs no more ticks than the new one's time allows. */
typedef struct zvk_run_hooks {
    void (*before_move)(void *user, zvk_run *run, zvk_usercmd *cmd);
    int (*after_move)(void *user, zvk_run *run, const zvk_usercmd *cmd, uint64_t tick);
    int (*after_timer)(void *user, zvk_run *run, const zvk_run_events *events);
    void (*after_tick)(void *user, zvk_run *run, const zvk_usercmd *cmd, const zvk_run_events *events);
    void *user;
} zvk_run_hooks;
/* A frame of zvk_sim_advance through the run: the ticks the elapsed time
 * makes due (at most 8, whole ticks beyond dropped and counted), each with
 * the command the held moves and angles build and the msec the rules give,
 * then the timer and a start's restart as zvk_run_advance runs them, with
 * the hooks (may be null) around them. Events are timed in the
 * simulation's tick length. Returns the ticks run. */
int32_t zvk_run_advance_frame(zvk_run *run, int64_t elapsed_us, const zvk_run_hooks *hooks);
/* Puts the racer back at the point as a fresh state facing the angles (null
 * keeps the fresh state's) and ends the run under way; the tick count and
 * the recording stay. */
void zvk_run_respawn(zvk_run *run, const float point[3], const float angles[3]);
/* zvk_timer_update with the tick's events listed (out may be null); times
 * are in clock units times scale as zvk_timer_split gives them. */
uint32_t zvk_timer_update_events(zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3],
                                 uint64_t clock, double scale, zvk_run_events *out);

/* --- commands from held keys (src/run) --- */

/* The keys a racer holds: the two movement axes (-1..1, beyond is full) and
 * jump, crouch and walk (0 or 1). */
typedef struct zvk_keys {
    float forward;
    float right;
    int32_t jump;
    int32_t crouch;
    int32_t walk;
} zvk_keys;

/* The command the keys give under the rules (null: the movement's
 * defaults): its moves and its jump and grip buttons; the angles are 0 and
 * msec is the rules' tick length. Walking moves at 64, with FLUX Force Jump
 * from version 5 on at the charge's own 46, and crouching there holds the
 * jump's up move back; under version 5 crouching also holds back FLUX's
 * jump button, and walking grips (as it always does under SLICK). */
zvk_usercmd zvk_command_from_keys(const zvk_rules *rules, const zvk_keys *keys);

/* --- strafe model (src/movement) --- */

/* One command's acceleration as the movement step would apply it, for the
 * strafe helper: gains per angle between the velocity and the wish
 * direction, and the angle of the largest gain. */
enum { ZVK_STRAFE_PLAIN = 0, ZVK_STRAFE_FLUX = 1, ZVK_STRAFE_CPM_AIR = 2 };

typedef struct zvk_strafe_model {
    float speed;        /* horizontal */
    float heading;      /* degrees, atan2 of velocity y over x */
    float wish_speed;
    float wish_heading; /* degrees */
    float acceleration;
    float frame_time;   /* seconds */
    float step_limit;   /* largest gain along the wish direction in one tick */
    int32_t walking;    /* walking and no jump fires in this command */
    int32_t has_wish;
    int32_t has_velocity;
    int32_t mode;       /* ZVK_STRAFE_... */
    float strafe_acceleration; /* FLUX */
    float strafe_wish_speed;   /* FLUX */
    float stop_acceleration;   /* FLUX and CPM air */
} zvk_strafe_model;

/* Fills the model and returns its mode; 0 and a zeroed model when an
 * argument is missing. Nothing of the state changes. */
int32_t zvk_strafe_model_init(const zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules,
                              zvk_strafe_model *model);
/* Speed gained in one tick with the wish direction at angle degrees from
 * the velocity; 0 without a model or wish. */
float zvk_strafe_gain(const zvk_strafe_model *model, float angle);
/* The angle 0..180 of the largest gain; 0 without a model, wish or velocity. */
float zvk_strafe_best_angle(const zvk_strafe_model *model);
/* The horizontal speed one command's ground friction leaves; cmd may be null. */
float zvk_pm_speed_after_friction(const zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules);
/* 1 when the movement step's jump check would fire now. */
int zvk_pm_jump_ready(const zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules);

/* --- map gameplay queries (src/gameplay) --- */

/* What the game shows of a map's gameplay: its items, messages, power-ups
 * and frag score. */
int zvk_course_has_gameplay(const zvk_course *course);
/* The classname out has room for 48 characters; each out may be null. */
int zvk_gp_item_get(const zvk_course *course, int32_t index, char classname_out[48], float origin_out[3],
                    int32_t *class_out);
const char *zvk_gp_message(const zvk_course *course, int32_t index);
int32_t zvk_gp_powerup_remaining(const zvk_player_state *ps, int32_t powerup);
int zvk_gp_uses_frag_score(const zvk_course *course);
int32_t zvk_gp_frag_score(const zvk_player_state *ps);

/* What the game draws of a map's gameplay: items and whether a state shows
 * them, movers and where a state puts them (ps may be null: the map at clock
 * 0), and a state's gameplay replayed on its own clock (previews). */
int32_t zvk_gp_item_count(const zvk_course *course);
int zvk_gp_item_present(const zvk_course *course, const zvk_player_state *ps, int32_t index);
int zvk_gp_arms_bfg(const zvk_course *course);
int32_t zvk_gp_mover_count(const zvk_course *course);
int zvk_gp_mover_get(const zvk_course *course, int32_t index, int32_t *kind_out, int32_t *source_out,
                     int32_t *first_brush_out, int32_t *brush_count_out);
void zvk_gp_mover_pose(const zvk_course *course, const zvk_player_state *ps, int32_t index, float offset_out[3],
                       float origin_out[3], float angles_out[3]);
void zvk_gp_reset(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t start_ms);
void zvk_gp_advance(const zvk_course *course, zvk_player_state *ps, int32_t clock);
/* 0 dry, 1 feet, 2 waist, 3 head under. */
int32_t zvk_ps_water_level(const zvk_player_state *ps);
/* --- curved trigger patches (src/collision) --- */

/* An entity's curved trigger patches: their bounds (0 when it has none;
 * each out may be null), and 1 when the box origin+mins..origin+maxs
 * touches one of them. */
int zvk_world_patch_trigger_bounds(const zvk_world *world, int32_t entity, float mins_out[3], float maxs_out[3]);
int zvk_world_patch_trigger_touches(const zvk_world *world, int32_t entity, const float origin[3],
                                    const float mins[3], const float maxs[3]);

#ifdef __cplusplus
}
#endif

#endif
