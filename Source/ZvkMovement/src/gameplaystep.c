/* The gameplay step around each command: preparation before the movement,
 * the gameplay clock, movers, timers and world effects after it, the use
 * trace and the hook's removal. A world without a gameplay block has none
 * of them; the section stays inactive until the gameplay is built. */
#include "world_internal.h"
#include "stages.h"

void zvk_gp_prepare_command(const zvk_world *world, zvk_player_state *ps, const zvk_rules *rules)
{
    (void)world, (void)rules;
    /* The event list holds only this command's events, gameplay or not. */
    ps->event_count = 0;
    /* Resetting the section and spawning the racer arrive with the gameplay. */
}

int zvk_gp_is_active(const zvk_world *world, const zvk_player_state *ps)
{
    return world && world->gameplay && ps && ps->gameplay_section.active != 0;
}

int zvk_gp_powerup_active(const zvk_player_state *ps, int32_t index)
{
    return ps && ps->gameplay_section.active && index >= 0 && index <= 2 &&
           ps->gameplay_section.powerup_end[index] != 0;
}

void zvk_gp_step(const zvk_world *world, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    /* The clock, movers, timers and world effects arrive with the gameplay. */
    (void)world, (void)ps, (void)cmd, (void)rules;
}

void zvk_gp_use_trace(const zvk_world *world, zvk_player_state *ps)
{
    /* Using entities arrives with the gameplay. */
    (void)world, (void)ps;
}

void zvk_ps_push_pending_event(zvk_player_state *ps)
{
    /* The hook arrives with the gameplay: none is ever out to remove. */
    (void)ps;
}
