/* What the Xonotic and DeFRaG sources share: the Xonotic weapon bits, the
 * game profile's half of target_items, and the warps' transforms. */
#ifndef ZVK_GAMEPLAY_XDF_INTERNAL_H
#define ZVK_GAMEPLAY_XDF_INTERNAL_H

#include "gameplay/gameplay_internal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZVK_XDF_WEAPON_BITS 0x78f0u
#define ZVK_XDF_UNLIMITED_AMMO 0x10000u
/* The plasma gun's stand-ins: one fires projectiles, the others hit at once. */
#define ZVK_XDF_PLASMA_PROJECTILE_BIT 0x4000u
#define ZVK_XDF_PLASMA_HITSCAN_BITS 0x1820u
/* Weapons that stand in for the racer's three guns under the game's profile. */
#define ZVK_XDF_GUN_BITS 0x5870u
#define ZVK_XDF_ITEM_UNLIMITED 1
#define ZVK_XDF_ITEM_HASTE 2

/* The weapon bit of a weapon number 1..7 under the Xonotic profile; 0 for
 * any other number. */
uint32_t zvk_xdf_weapon_bit(int32_t weapon);

/* The Xonotic weapon table the guns of the game's own profile read: the
 * row of the first weapon in bits that stands in for the gun 1..3, or null. */
typedef struct zvk_gp_xdf_row {
    uint32_t bit;
    int32_t ammo_kind;
    int32_t ammo_per_shot;
} zvk_gp_xdf_row;

const zvk_gp_xdf_row *zvk_gp_xdf_gun_row(uint32_t bits, int32_t gun);

/* The game profile's half of using a target_items_xdf. */
void zvk_gp_xdf_apply_items(zvk_player_state *ps, const zvk_gp_entity *entity);

/* Warps: the transform of a point, a direction and view angles. */
void zvk_gp_warp_point(const zvk_gp_entity *warp, const float point[3], float out[3]);
void zvk_gp_warp_vector(const zvk_gp_entity *warp, const float vector[3], float out[3]);
void zvk_gp_warp_angles(const zvk_gp_entity *warp, const float angles[3], float out[3]);
/* Moves the racer through one warp; 1 when it happened. */
int zvk_gp_warp_player(const zvk_course *course, zvk_player_state *ps, const zvk_gp_entity *warp);

#ifdef __cplusplus
}
#endif

#endif
