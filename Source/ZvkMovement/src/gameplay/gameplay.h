/* The gameplay area's face: the compiled gameplay block of a course, its
 * step, damage and resets, and the Xonotic and defrag additions with their
 * validation. */
#ifndef ZVK_GAMEPLAY_FACE_H
#define ZVK_GAMEPLAY_FACE_H

#include "movement/movement.h"

#ifdef __cplusplus
extern "C" {
#endif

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

/* Refuses weapon entities a map may not hold (the course loader calls it
 * first). */
int zvk_map_check_weapon_entities(const zvk_map *map, char *err, size_t err_size);
/* Compiles the map's entities into the course's block (the course loader
 * calls it last). 1 on success, with or without a block; 0 with "invalid
 * gameplay entity %d (%s)" and the course left as it was. */
int zvk_gp_compile(zvk_course *course, const zvk_map *map, char *err, size_t err_size);
void zvk_gp_free(zvk_gameplay *block);
/* Installs a block (the course owns it afterwards) and lists its movers in
 * the world's moving table, freeing the previous block unless it is the
 * same; with a null course or world the block is freed. */
void zvk_course_set_gameplay(zvk_course *course, zvk_gameplay *block);

int32_t zvk_gp_item_count(const zvk_course *course);
int32_t zvk_gp_mover_count(const zvk_course *course);
int zvk_gp_item_present(const zvk_course *course, const zvk_player_state *ps, int32_t index);
int zvk_gp_mover_get(const zvk_course *course, int32_t index, int32_t *kind_out, int32_t *source_out,
                     int32_t *first_brush_out, int32_t *brush_count_out);
int zvk_gp_mover_is_shootable(const zvk_course *course, int32_t index);
/* ps may be null (the map as at clock 0); each out may be null. */
void zvk_gp_mover_pose(const zvk_course *course, const zvk_player_state *ps, int32_t index, float offset_out[3],
                       float origin_out[3], float angles_out[3]);
int32_t zvk_ps_water_level(const zvk_player_state *ps);
/* Moves every mover to the clock without the racer (never pushed or hurt). */
void zvk_gp_advance(const zvk_course *course, zvk_player_state *ps, int32_t clock);
int32_t zvk_gp_kind_of_class(const char *classname);
/* The launch from start to the apex at target under gravity; 0 (nothing
 * written) when the target is not above the start. */
int zvk_gp_launch_velocity(const float from[3], const float to[3], float gravity, float velocity_out[3]);

/* Called by the movement step around every command. */
void zvk_gp_prepare_command(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules);
void zvk_gp_step(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules);
void zvk_gp_touch_triggers(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                           const float old_origin[3], const float old_velocity[3], float frame_seconds);
void zvk_ps_note_liquid(zvk_player_state *ps, int32_t old_level, int32_t new_level, uint32_t liquid,
                        int landed, float impact, const zvk_usercmd *cmd);
int zvk_gp_on_ladder(const zvk_course *course, const zvk_player_state *ps);
void zvk_gp_use_trace(const zvk_course *course, zvk_player_state *ps);
int zvk_gp_item_at(const zvk_course *course, const zvk_player_state *ps, const float point[3]);

/* Block flags beside the public ones, each 0 without a block. */
int zvk_gp_arms_bfg(const zvk_course *course);
int zvk_gp_xdf_native(const zvk_course *course);
int zvk_gp_xdf_plain(const zvk_course *course);

int32_t zvk_gp_refire_time(const zvk_course *course, const zvk_player_state *ps, const zvk_rules *rules, int32_t ms);
/* The next number of the section's generator, in [0, 1). */
float zvk_gp_random(zvk_player_state *ps);
void zvk_gp_hook_launch(const zvk_course *course, zvk_player_state *ps, const float direction[3]);

/* For the run timer: the trigger volume of the first entity compiled from
 * the map entity, with its bounds (-1 when none); the frags-filter gate of a
 * timer trigger and its verdict (-1 ungated, 1 passed, 0 not). */
int32_t zvk_gp_entity_volume(const zvk_course *course, int32_t map_entity, float mins_out[3], float maxs_out[3]);
int zvk_gp_gate_timer(const zvk_course *course, int32_t map_entity, int32_t *timer_out);
int zvk_gp_gate_verdict(const zvk_course *course, const zvk_player_state *ps, int32_t map_entity);

/* Placing movers for collision. */
int zvk_gp_mover_transform(const zvk_gameplay *block, int32_t mover, const zvk_player_state *ps,
                           zvk_gp_transform *transform);
void zvk_gp_mover_brush_bounds(const zvk_gameplay *block, int32_t brush, const zvk_gp_transform *transform,
                               const float mins[3], const float maxs[3], float mins_out[3], float maxs_out[3]);
int32_t zvk_gp_brush_mover(const zvk_course *course, int32_t brush);
int32_t zvk_gp_mover_by_model(const zvk_gameplay *block, int32_t map_entity);
/* Links every collision patch of the course's world to the mover that
 * carries its entity; -1 for static patches. */
void zvk_patches_bind_movers(zvk_course *course);
/* 1 when the racer, stuck in solid, touches the mover's geometry. */
int zvk_gp_mover_contact(const zvk_course *course, const zvk_player_state *ps, int32_t mover);

/* Damage and death of the racer: causes 1 splash or trigger_hurt, 2
 * target_kill, 3 lava, 4 slime, 5 drowning, 6 crushed by a mover. */
void zvk_ps_damage(zvk_player_state *ps, int32_t damage, int32_t cause, int armour_bypass, int suit_halves);
void zvk_ps_die(zvk_player_state *ps, int32_t cause);
void zvk_gp_self_damage(const zvk_course *course, zvk_player_state *ps, int32_t damage);
/* A shot or hitscan hit on a mover; 1 when it was activated. */
int zvk_gp_mover_shot(const zvk_course *course, zvk_player_state *ps, int32_t mover);
int zvk_gp_damage_mover(const zvk_course *course, zvk_player_state *ps, int32_t mover, float damage, int splash);

/* A fresh section for the course at the clock start_ms (rules may be null),
 * with the racer spawned or not. */
void zvk_gp_reset_map(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t start_ms,
                      int spawn);
void zvk_gp_reset(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t start_ms);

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
int32_t zvk_gp_warp_images(const zvk_course *course, const float point[3], zvk_gp_warp_image *images,
                           int32_t capacity);
/* A box trace with movers that goes on through the warps it crosses (at
 * most 8; a ninth ends it as all solid); the number crossed. direction,
 * when given, is turned by each. ps may be null. */
int32_t zvk_gp_trace_warps(const zvk_course *course, zvk_trace_result *result, const float start[3],
                           const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                           const zvk_player_state *ps, float direction[3]);

/* 1 when a stored gameplay section (with its weapon state, which may be
 * null) is one this map could have reached under these rules; 0 with the
 * first failing check's sentence. */
int zvk_gp_validate(const zvk_course *course, const zvk_rules *rules, const zvk_gameplay_section *image,
                    const zvk_weapon_state *weapons, char *err, size_t err_size);

#ifdef __cplusplus
}
#endif

#endif
