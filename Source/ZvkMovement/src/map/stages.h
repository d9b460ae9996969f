/* Loading stages that the course loader calls after the map reader and
 * that later parts of the library fill in: refused weapon entities, patches
 * inside entities that may move, traversal volumes, the weapon-course
 * configuration and the gameplay compiler. Until a stage exists it changes
 * nothing: it accepts the map and adds nothing to the world. */
#ifndef ZVK_STAGES_H
#define ZVK_STAGES_H

#include "map/map.h"

int zvk_map_check_weapon_entities(const zvk_map *map, char *err, size_t err_size);
/* A patch built inside an entity that may move asks for quake_entities 1. */
int zvk_map_check_moving_patches(const zvk_map *map, int moving_patches, char *err, size_t err_size);
int zvk_map_load_weapon_rules(zvk_world *world, const zvk_map *map, char *err, size_t err_size);

/* Stages that the movement step calls in its fixed order. Until a stage is
 * built it changes nothing: no weapons, no gameplay block, no Force Jump, no
 * liquids, ladders, hook, flight or rails. The step context is laid out in
 * pmove_internal.h. */
typedef struct zvk_pmove_ctx zvk_pmove_ctx;

void zvk_weapon_tick(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules, int32_t msec);
void zvk_weapon_step(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd,
                     const zvk_rules *rules, const float old_origin[3]);
void zvk_weapon_step_q3(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd,
                        const zvk_rules *rules);

void zvk_forcejump_tick(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec);
void zvk_forcejump_tick5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec);
void zvk_forcejump_air(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed);
void zvk_forcejump_air5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed,
                        int jumped);
void zvk_forcejump_jump(zvk_player_state *ps);
void zvk_forcejump_jump5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules);
int zvk_forcejump_try_move(zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start);
int zvk_forcejump_try_move5(zvk_pmove_ctx *ctx);
float zvk_forcejump_move_speed(const zvk_player_state *ps);
float zvk_forcejump_move_speed5(const zvk_player_state *ps);
void zvk_forcejump_finish(zvk_player_state *ps);
void zvk_forcejump_finish5(zvk_player_state *ps, const zvk_rules *rules, uint32_t change_bits);
void zvk_forcejump_pose5(zvk_pmove_ctx *ctx);

/* Special moves the step picks or calls: the FLUX step slide of the
 * version-5 Force Jump, water, water jump, flight, hook, ladder and rails. */
void zvk_pm_flux_step_slide_move(zvk_pmove_ctx *ctx);
void zvk_pm_water_move(zvk_pmove_ctx *ctx);
void zvk_pm_water_move_flux(zvk_pmove_ctx *ctx);
void zvk_pm_water_jump_move(zvk_pmove_ctx *ctx);
void zvk_pm_fly_move(zvk_pmove_ctx *ctx);
void zvk_pm_hook_move(zvk_pmove_ctx *ctx);
void zvk_pm_ladder_move(zvk_pmove_ctx *ctx);
void zvk_pm_rail_catch(zvk_pmove_ctx *ctx);
void zvk_pm_rail_ride(zvk_pmove_ctx *ctx);

#endif
