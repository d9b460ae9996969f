/* ZvkMovement: the fire state of the catalogue guns, which the game keeps
 * for the gun a racer shows and steps with each command. */
#ifndef ZVK_GUN_H
#define ZVK_GUN_H

#include "zvk.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZVK_GUN_COUNT 8
#define ZVK_GUN_MAX_SHOTS_PER_STEP 16

enum { ZVK_GUN_CLASS_RIFLE = 1, ZVK_GUN_CLASS_PISTOL = 2, ZVK_GUN_CLASS_SNIPER = 3 };
/* Semi-automatic and single shot behave alike. */
enum { ZVK_GUN_AUTOMATIC = 1, ZVK_GUN_SEMI_AUTOMATIC = 2, ZVK_GUN_BURST = 3, ZVK_GUN_SINGLE_SHOT = 4 };

typedef struct zvk_gun_state {
    int32_t ammo;
    int32_t refire_left; /* may be negative by less than one step */
    int32_t reload_left; /* > 0 while reloading */
    int32_t reload_total;
    int32_t reload_empty;
    int32_t burst_left;
    int32_t burst_timer;
    int32_t empty_time;
    int32_t trigger_held;
    int32_t queued; /* a semi-automatic press waiting for the refire time */
} zvk_gun_state;

typedef struct zvk_gun_step {
    int32_t shots;
    int32_t dry_fire;
    int32_t reload_started; /* 0 none, 1 with rounds left, 2 empty */
    int32_t reload_done;
} zvk_gun_step;

const zvk_gun *zvk_gun_by_index(int32_t index);

void zvk_gun_state_init(const zvk_gun *gun, zvk_gun_state *state);
/* Clears everything but ammo and refire_left. */
void zvk_gun_state_reset(zvk_gun_state *state);
/* One step of elapsed_ms. pressed reports a press between steps. */
void zvk_gun_fire_tick(const zvk_gun *gun, zvk_gun_state *state, int32_t elapsed_ms, int trigger_held, int pressed,
                       int reload_requested, zvk_gun_step *out);

#ifdef __cplusplus
}
#endif

#endif
