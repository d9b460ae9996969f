/* The weapons area's face: the gun table, weapon courses and the weapon
 * steps. */
#ifndef ZVK_WEAPONS_FACE_H
#define ZVK_WEAPONS_FACE_H

#include "gameplay/gameplay.h"
#include "zvk_gun.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- weapon courses and weapons (src/weapons) --- */

/* The course loader calls it before the gameplay compiler: 1 with or
 * without a weapon course, 0 with "invalid weapon course configuration near
 * entity %d". */
int zvk_map_load_weapon_rules(zvk_course *course, const zvk_map *map, char *err, size_t err_size);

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
void zvk_weapon_tick(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules, int32_t msec);
void zvk_weapon_step(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules,
                     const float old_origin[3]);
void zvk_weapon_step_q3(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd,
                        const zvk_rules *rules);

/* The angle on Quake III's 16-bit step; pitch is held within +-87.890625. */
float zvk_angle_quantize(float angle, int is_pitch);

#ifdef __cplusplus
}
#endif

#endif
