/* Weapons and projectiles: the tick before the movement, the movement
 * weapons after it and the Quake III weapons after the triggers. Until they
 * are built no racer is armed and nothing fires. */
#include "stages.h"

void zvk_weapon_tick(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules, int32_t msec)
{
    (void)world, (void)rules, (void)msec;
    /* The shot list holds only this command's shots. */
    ps->weapon_section.shot_count = 0;
    /* Arming, ammunition and refire timing arrive with the weapons. */
}

void zvk_weapon_step(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd,
                     const zvk_rules *rules, const float old_origin[3])
{
    /* The movement weapons and their projectiles arrive with the weapons. */
    (void)world, (void)ps, (void)cmd, (void)rules, (void)old_origin;
}

void zvk_weapon_step_q3(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd,
                        const zvk_rules *rules)
{
    /* The Quake III and Xonotic weapons arrive with the weapons. */
    (void)world, (void)ps, (void)cmd, (void)rules;
}
