/* The gameplay block's own layout and the helpers its sources share. The
 * block is written once by the compiler and only read afterwards; all that
 * changes during a run lives in the player state's gameplay section. */

/* Sections, in order:
 *   limits and kinds
 *   block records
 *   use context and section flags
 *   compiler helpers (gameplay.c)
 *   movers (movers.c)
 *   damage and pickup (gameplay_damage.c), use (gameplay_use.c), touching (triggertouch.c, gameplay.c)
 *   Xonotic and DeFRaG world rules (gameplay_xdf.c, gameplay_xdf_items.c, defrag.c, warps.c)
 */
#ifndef ZVK_GAMEPLAY_INTERNAL_H
#define ZVK_GAMEPLAY_INTERNAL_H

#include "collision/world_internal.h"
#include "gameplay/gameplay.h"
#include "gameplay/spawnflags.h"
#include "ascii.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- limits and kinds --- */

#define ZVK_GP_MAX_GATES 128
#define ZVK_GP_MAX_DEPTH 32
#define ZVK_GP_USE_BUDGET 1024
#define ZVK_GP_LONGEST 0x8000000

/* Entity kinds. */
enum {
    ZVK_GPK_IGNORED = 0,
    ZVK_GPK_TRIGGER_MULTIPLE = 1,
    ZVK_GPK_TRIGGER_TELEPORT = 2,
    ZVK_GPK_TRIGGER_PUSH = 3,
    ZVK_GPK_TRIGGER_PUSH_VELOCITY = 4,
    ZVK_GPK_TRIGGER_HURT = 5,
    ZVK_GPK_TARGET_TELEPORTER = 6,
    ZVK_GPK_TARGET_PUSH = 7,
    ZVK_GPK_TARGET_KILL = 8,
    ZVK_GPK_TARGET_GIVE = 9,
    ZVK_GPK_TARGET_REMOVE_POWERUPS = 10,
    ZVK_GPK_TARGET_INIT = 11,
    ZVK_GPK_TARGET_PRINT = 12,
    ZVK_GPK_TARGET_RELAY = 13,
    ZVK_GPK_TARGET_DELAY = 14,
    ZVK_GPK_ITEM = 15,
    ZVK_GPK_MOVER = 16,
    ZVK_GPK_PATH_CORNER = 17,
    ZVK_GPK_PLAYER_START = 18,
    ZVK_GPK_DOOR_TRIGGER = 19,
    ZVK_GPK_TARGET_VELOCITY = 20,
    ZVK_GPK_TRIGGER_CTS = 21,
    ZVK_GPK_TRIGGER_PUSH_XDF = 22,
    ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF = 23,
    ZVK_GPK_TARGET_ITEMS_XDF = 24,
    ZVK_GPK_TRIGGER_WARP_XDF = 25,
    ZVK_GPK_LADDER = 26,
    ZVK_GPK_TARGET_SCORE = 27,
    ZVK_GPK_TARGET_FRAGS_FILTER = 28
};

/* Mover kinds. */
enum {
    ZVK_MOVER_DOOR = 1,
    ZVK_MOVER_BUTTON = 2,
    ZVK_MOVER_BOBBING = 3,
    ZVK_MOVER_TRAIN = 4,
    ZVK_MOVER_ROTATING = 5,
    ZVK_MOVER_STATIC = 6
};

/* Mover states. */
enum {
    ZVK_MS_CLOSED = 0,
    ZVK_MS_OPENING = 1,
    ZVK_MS_OPEN = 2,
    ZVK_MS_CLOSING = 3,
    ZVK_MS_TRAIN_MOVING = 4,
    ZVK_MS_TRAIN_WAITING = 5,
    ZVK_MS_TRAIN_STOPPED = 6
};

enum {
    ZVK_ITEM_WEAPON = 1,
    ZVK_ITEM_AMMO = 2,
    ZVK_ITEM_ARMOUR = 3,
    ZVK_ITEM_HEALTH = 4,
    ZVK_ITEM_POWERUP = 5,
    ZVK_ITEM_HOLDABLE = 6
};

enum {
    ZVK_CAUSE_SPLASH = 1,
    ZVK_CAUSE_KILL = 2,
    ZVK_CAUSE_LAVA = 3,
    ZVK_CAUSE_SLIME = 4,
    ZVK_CAUSE_DROWN = 5,
    ZVK_CAUSE_CRUSH = 6
};

/* --- block records --- */

typedef struct zvk_gp_entity {
    int32_t kind;
    int32_t source;
    int32_t first_brush, brush_count;
    int32_t trigger_volume;
    float mins[3], maxs[3];
    float origin[3], angles[3];
    int32_t spawnflags;
    int32_t first_target, target_count;
    int32_t has_targetname;
    int32_t timer_slot, item, mover, message;
    int32_t keep_speed;
    int32_t has_patch, has_trigger_patch;
    float wait, random, delay, speed, dmg, count;
    int32_t has_wait, has_delay, has_speed, has_dmg, has_count;
    float push_velocity[3];
    int32_t push_ready;
    float xdf_source_origin[3], xdf_destination_origin[3];
    float xdf_normal[3], xdf_destination_normal[3];
    float xdf_rotation[3][3];
    uint32_t items_weapons;
    int32_t items_ammo[4];
    float pad_height;
    float pad_gravity;
    float launch_vz;
    char targetname[64];
    int32_t extra_target_count;
    int32_t second_timer_slot;
    int32_t items_flags;
    int32_t frags;
} zvk_gp_entity;

typedef struct zvk_gp_item {
    int32_t entity;
    int32_t item_class;
    int32_t tag;
    int32_t quantity;
    float origin[3];
    int32_t respawn_ms;
    int32_t jitter_s;
    int32_t targeted;
    int32_t stuck;
    char classname[48];
    uint32_t xdf_weapon_bits;
    int32_t xdf_ammo_kind;
} zvk_gp_item;

typedef struct zvk_gp_mover {
    int32_t kind;
    int32_t entity;
    int32_t first_brush, brush_count;
    float mins[3], maxs[3];
    float origin[3];
    float closed_offset[3], open_offset[3];
    float direction[3];
    int32_t travel_ms;
    float speed;
    int32_t wait_ms;
    int32_t block_damage;
    int32_t crusher;
    int32_t shootable;
    int32_t has_targetname;
    int32_t door_trigger;
    int32_t axis;
    float bob_height;
    int32_t bob_period_ms;
    float bob_phase;
    float rotate_speed, rotate_radius;
    int32_t first_corner;
    float train_speed;
    int32_t longest_leg_ms, longest_wait_ms;
    int32_t xdf_flags; /* ZVK_MXF_... */
    int32_t health_limit;
} zvk_gp_mover;

/* How a mover of a Xonotic world behaves, read once from its keys. */
enum {
    ZVK_MXF_STAYS_OPEN = 0x1,
    ZVK_MXF_TOGGLE = 0x2,
    ZVK_MXF_NO_SPLASH = 0x4,
    ZVK_MXF_NO_DAMAGE_SUM = 0x8,
    ZVK_MXF_CRUSH_KILLS = 0x10,
    ZVK_MXF_NONSOLID = 0x20,
    ZVK_MXF_EASED = 0x40
};

struct zvk_gameplay {
    uint32_t xdf_weapon_bits;
    uint32_t xdf_ammo_bits;
    int32_t xonotic;
    int32_t ruleset_xdf;
    int32_t xdf_max_ammo[4];
    int32_t xdf_unlimited_ammo;
    int32_t lava_harmless;
    int32_t has_detonate_delay, has_doors_always_open;
    float detonate_delay, doors_always_open, lava_damage, slime_damage;
    int32_t quake_entities, quake_bfg, quake_defrag;
    int32_t uses_frag_score;
    int32_t gate_count;
    int32_t gate_trigger[ZVK_GP_MAX_GATES];
    int32_t gate_filter[ZVK_GP_MAX_GATES];
    int32_t gate_timer[ZVK_GP_MAX_GATES];
    int32_t has_liquid;
    int32_t arms_racer;
    zvk_gp_entity *entities;
    int32_t entity_count;
    int32_t *targets;
    int32_t target_count;
    zvk_gp_item items[ZVK_GP_MAX_ITEMS];
    int32_t item_count;
    zvk_gp_mover movers[ZVK_GP_MAX_MOVERS];
    int32_t mover_count;
    int32_t timer_slot_count;
    int32_t *brush_mover;
    int32_t brush_count;
    char **messages;
    int32_t message_count;
    int32_t has_rotating;
    int32_t chains_bounded;
};

/* --- use context and section flags --- */

/* What entity use and target firing work on: one budget of uses shared by
 * a whole call, and the clock at which activated movers start. */
typedef struct zvk_gp_use_ctx {
    const zvk_course *course;
    const zvk_world *world;
    const zvk_gameplay *gp;
    zvk_player_state *ps;
    int32_t budget;
    int32_t activation;
} zvk_gp_use_ctx;

static inline zvk_gp_use_ctx zvk_gp_use_context(const zvk_course *course, zvk_player_state *ps, int32_t activation)
{
    zvk_gp_use_ctx ctx = {course, zvk_course_world(course), zvk_course_gameplay(course), ps, ZVK_GP_USE_BUDGET,
                          activation};
    return ctx;
}

static inline int zvk_gp_dead(const zvk_player_state *ps)
{
    return (ps->gameplay_section.flags & ZVK_GPF_DEAD) != 0;
}

/* An entity marked notcpm is excluded for the CPM family, one marked notvq3
 * for the others. */
static inline int zvk_gp_excluded(const zvk_player_state *ps, const zvk_gp_entity *e)
{
    int cpm = ps && (ps->gameplay_section.flags & ZVK_GPF_CPM_FAMILY) != 0;
    return cpm ? (e->spawnflags & ZVK_SPAWN_NOTCPM) != 0 : (e->spawnflags & ZVK_SPAWN_NOTVQ3) != 0;
}

static inline int zvk_gp_loadout_run(const zvk_player_state *ps)
{
    return (ps->gameplay_section.flags & ZVK_GPF_LOADOUT_RUN) != 0;
}

/* A loadout run brings its own weapons: ammunition and weapons other than
 * the hook are not there for it. */
static inline int zvk_gp_item_skipped_by_loadout(const zvk_player_state *ps, const zvk_gp_item *item)
{
    if (!zvk_gp_loadout_run(ps))
        return 0;
    return item->item_class == ZVK_ITEM_AMMO || (item->item_class == ZVK_ITEM_WEAPON && item->tag != 4);
}

/* Adds a time span to a clock, the span cut to 0..0x8000000 ms. */
static inline int32_t zvk_gp_clock_plus(int32_t clock, double span_ms)
{
    if (!(span_ms > 0.0))
        span_ms = 0.0;
    if (span_ms > (double)ZVK_GP_LONGEST)
        span_ms = (double)ZVK_GP_LONGEST;
    return clock + (int32_t)span_ms;
}

/* --- compiler helpers (gameplay.c) --- */

/* Shared with the mover compiler. */
const char *zvk_gp_key(const zvk_map_entity *e, const char *key);
/* 1 and the value when the key is present and reads as a finite number. */
int zvk_gp_key_number(const zvk_map_entity *e, const char *key, double *out);
int zvk_gp_key_int(const zvk_map_entity *e, const char *key, int64_t *out);
double zvk_gp_clamp(double v, double lo, double hi);

/* --- movers (movers.c) --- */

int zvk_gp_compile_mover(zvk_gameplay *gp, const zvk_map_entity *source, zvk_gp_entity *record,
                         int32_t style_bits, int brushless_pass);
/* Brush ownership, train corners and door triggers once every record
 * exists; 0 with the reason on failure. */
int zvk_gp_finish_movers(zvk_gameplay *gp, const zvk_map *map, int32_t world_brush_count, const char **reason,
                         int32_t *failed_entity);
int zvk_gp_mover_counts(const zvk_map_entity *source, const zvk_gp_entity *record);
void zvk_gp_mover_place(const zvk_gameplay *gp, int32_t mover, const zvk_player_state *ps, int32_t clock,
                        float offset_out[3], float angles_out[3]);
void zvk_gp_mover_update(const zvk_gameplay *gp, zvk_player_state *ps, int32_t mover, int32_t clock,
                         int32_t *fire_entity, int32_t *sound_phase);
int zvk_gp_mover_activate(const zvk_gameplay *gp, zvk_player_state *ps, int32_t mover, int how, int32_t clock);
void zvk_gp_mover_think(zvk_gp_use_ctx *ctx, int32_t mover, int32_t old_clock, int32_t new_clock);
/* The earliest clock from which the mover's state machine can change
 * anything; INT64_MAX when it never will by time alone. */
int64_t zvk_gp_mover_next_due(const zvk_gameplay *gp, const zvk_player_state *ps, int32_t mover);
/* Lists the block's movers and their brushes in the world's moving table
 * (a null block withdraws them). */
void zvk_gp_list_movers(zvk_world *world, const zvk_gameplay *block);

/* --- damage and pickup (gameplay_damage.c), use (gameplay_use.c), touching (triggertouch.c, gameplay.c) --- */

int zvk_gp_pickup_item(zvk_gp_use_ctx *ctx, int32_t item, int32_t depth);
void zvk_gp_item_apply(zvk_player_state *ps, const zvk_gameplay *gp, const zvk_gp_item *item,
                       const zvk_gp_entity *entity);
void zvk_gp_use(zvk_gp_use_ctx *ctx, int32_t entity, int32_t depth);
void zvk_gp_fire_targets(zvk_gp_use_ctx *ctx, int32_t entity, int32_t depth);
void zvk_gp_target_speed(zvk_player_state *ps, const zvk_gp_entity *entity);
void zvk_gp_teleport(zvk_player_state *ps, const zvk_gameplay *gp, const zvk_gp_entity *teleporter,
                     int32_t destination);
int32_t zvk_gp_pick_target(zvk_player_state *ps, const zvk_gameplay *gp, int32_t entity);
uint32_t zvk_gp_rng_next(zvk_player_state *ps);
float zvk_gp_signed_random(zvk_player_state *ps);

/* --- Xonotic and DeFRaG world rules (gameplay_xdf.c, gameplay_xdf_items.c, defrag.c, warps.c) --- */

int zvk_gp_xdf_world_rules(zvk_gameplay *gp, const zvk_map *map, const char **reason);
int zvk_gp_xdf_entity_rules(zvk_gameplay *gp, const zvk_map_entity *source, zvk_gp_entity *record,
                            const char **reason);
/* 1 when the Xonotic item rows made the record an item. */
int zvk_gp_xdf_item(zvk_gameplay *gp, const zvk_world *world, const zvk_map_entity *source, zvk_gp_entity *record,
                    int32_t record_index, const char **reason, int *failed);
int zvk_gp_xdf_gates(zvk_gameplay *gp, const zvk_map *map, const char **reason);
int zvk_gp_pad_velocity(const zvk_gp_entity *entity, zvk_player_state *ps, int continuing);
int zvk_gp_warp_touch(const zvk_course *course, zvk_player_state *ps, const zvk_gp_entity *entity,
                      const float old_origin[3]);
void zvk_gp_xdf_target_items(zvk_gp_use_ctx *ctx, const zvk_gp_entity *entity);
/* A splash on the shootable movers, seen through the warps as well
 * (gameplay_shootable.c). */
void zvk_gp_splash_movers_warped(const zvk_course *course, zvk_player_state *ps, const float point[3], float core,
                                 float edge, float radius, float allowance, int32_t skip_mover);
/* The hook's flight to the clock (hookflight.c). */
void zvk_hook_step(const zvk_course *course, zvk_player_state *ps, int32_t clock);
/* The whole number next to v in the direction of toward (v itself when
 * whole): where the hook and the projectiles stop. */
float zvk_snap_toward(float v, float toward);

#ifdef __cplusplus
}
#endif

#endif
