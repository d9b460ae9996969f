/* Trigger touching after each command: items, pads, teleports, hurt, the
 * liquid and footstep events and the ladder test. Until they are built a
 * racer touches nothing, meets no liquid and stands on no ladder. */
#include "stages.h"

void zvk_gp_touch_triggers(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules,
                           const float old_origin[3], const float old_velocity[3], float frame_seconds)
{
    /* Touching the course's entities arrives with the trigger gameplay. */
    (void)world, (void)ps, (void)rules, (void)old_origin, (void)old_velocity, (void)frame_seconds;
}

void zvk_ps_note_liquid(zvk_player_state *ps, int32_t old_level, int32_t new_level, uint32_t liquid,
                        int landed, float impact, const zvk_usercmd *cmd)
{
    /* Liquid, landing and footstep events arrive with the trigger gameplay. */
    (void)ps, (void)old_level, (void)new_level, (void)liquid, (void)landed, (void)impact, (void)cmd;
}

int zvk_gp_on_ladder(const zvk_world *world, const zvk_player_state *ps)
{
    /* Ladders arrive with the trigger gameplay: no racer is on one. */
    (void)world, (void)ps;
    return 0;
}
