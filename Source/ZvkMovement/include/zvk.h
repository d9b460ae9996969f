/* ZvkMovement: the deterministic movement library of Halvorinth.
 *
 * Plain records, caller-owned buffers and zvk_<area>_<verb> functions.
 * Calls that can fail return 1 or 0 and write one sentence into a
 * caller-supplied buffer; queries accept null records and answer 0, -1 or
 * null. Running out of memory prints "zvk: out of memory ..." and aborts. */
#ifndef ZVK_H
#define ZVK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------- commands */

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

/* ------------------------------------------------------------ player state */

enum {
    ZVK_PMF_DUCKED = 0x1,
    ZVK_PMF_JUMP_HELD = 0x2,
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
/* style may be null; cmd may be null. */
uint32_t zvk_pm_slick_flags(const zvk_player_state *ps, const zvk_usercmd *cmd, const uint32_t *style);
void zvk_ps_push_event(zvk_player_state *ps, int32_t kind, int32_t value, int32_t value2, const float origin[3]);

/* ------------------------------------------------------------------- rules */

enum { ZVK_STYLE_LEGACY = 0, ZVK_STYLE_CPM = 1, ZVK_STYLE_FLUX = 2, ZVK_STYLE_SLICK = 3 };
enum { ZVK_LOADOUT_RL = 1, ZVK_LOADOUT_PG = 2, ZVK_LOADOUT_FJ = 4, ZVK_LOADOUT_HS = 8 };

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
void zvk_palette_color(int32_t index, float color_out[3], float *intensity_out);

/* ---------------------------------------------------------- collision world */

enum {
    ZVK_CONTENTS_SOLID = 1,
    ZVK_CONTENTS_PLAYERCLIP = 2,
    ZVK_CONTENTS_TRIGGER = 4,
    ZVK_CONTENTS_WATER = 16,
    ZVK_CONTENTS_SLIME = 32,
    ZVK_CONTENTS_LAVA = 64,
    ZVK_MASK_PLAYER = 3
};

enum {
    ZVK_SURF_SLICK = 1,
    ZVK_SURF_NOSTEP = 2,
    ZVK_SURF_SKY = 4,
    ZVK_SURF_NOIMPACT = 8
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

typedef struct zvk_world zvk_world;
typedef struct zvk_gameplay zvk_gameplay;
typedef struct zvk_patch_set zvk_patch_set;
typedef struct zvk_weapon_course zvk_weapon_course;

zvk_world *zvk_world_create(void);
void zvk_world_free(zvk_world *world);
int32_t zvk_world_add_brush(zvk_world *world, const zvk_plane *planes, int32_t count, int32_t contents,
                            int32_t flags);
int zvk_world_mark_noimpact_sides(zvk_world *world, int32_t brush, const zvk_plane *side_planes,
                                  const int32_t *side_flags, int32_t count);
double zvk_world_corner_checks(const zvk_world *world);
int32_t zvk_world_add_rail(zvk_world *world, const float start[3], const float end[3]);
int zvk_world_rail_get(const zvk_world *world, int32_t index, float start_out[3], float end_out[3]);
int32_t zvk_world_rail_count(const zvk_world *world);
int32_t zvk_world_brush_count(const zvk_world *world);
int zvk_world_brush_get(const zvk_world *world, int32_t index, float mins_out[3], float maxs_out[3],
                        int32_t *contents_out);
/* The brush's plane count, with a pointer to its first plane. */
int32_t zvk_world_brush_planes(const zvk_world *world, int32_t index, const zvk_plane **planes_out);
/* The flags of a world plane by its index into the plane array; 0 when out of range. */
int32_t zvk_world_plane_flags(const zvk_world *world, int32_t plane_index);
/* Index of the brush's first plane in the world plane array; -1 when out of range. */
int32_t zvk_world_brush_first_plane(const zvk_world *world, int32_t index);

/* Builds the broad-phase index over the brushes added so far. The map reader
 * calls it after a read; a world changed after it traces without the index
 * (same results, slower) until it is called again. */
void zvk_world_build_index(zvk_world *world);

/* ps may be null; null mins and maxs trace a point; movement selects the
 * movement variant of the brush test. */
void zvk_trace(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
               const float mins[3], const float maxs[3], uint32_t mask, const zvk_player_state *ps,
               int movement);
void zvk_trace_box(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
                   const float mins[3], const float maxs[3], uint32_t mask);
void zvk_trace_box_movers(const zvk_world *world, zvk_trace_result *result, const float start[3],
                          const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                          const zvk_player_state *ps);
uint32_t zvk_world_point_contents(const zvk_world *world, const float point[3], const zvk_player_state *ps);
int zvk_world_bounds(const zvk_world *world, float mins_out[3], float maxs_out[3]);

/* ------------------------------------------------------------ map reader */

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

/* Reads NUL-terminated text (null reads as empty) into world and map. The map
 * is overwritten without being freed first; on failure it is left empty. */
int zvk_map_read(zvk_world *world, const char *text, zvk_map *map, zvk_face_mesh *mesh,
                 const zvk_face_options *options, char *err, size_t err_size);
void zvk_map_free(zvk_map *map);
const zvk_map_entity *zvk_map_find_entity(const zvk_map *map, const char *classname);
const char *zvk_entity_value(const zvk_map_entity *entity, const char *key);
/* 32-bit FNV-1a over the text up to its first zero byte: the map hash. */
uint32_t zvk_map_text_hash(const char *text);

#ifdef __cplusplus
}
#endif

#endif
