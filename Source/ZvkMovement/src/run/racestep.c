/* The racer's whole step: the movement step with the gameplay and weapon
 * steps it runs around every command. They are named here, after all three
 * areas, so that the movement area never reaches a later one. */
#include "run/run.h"

static const zvk_pm_steps race_steps = {
    .weapon_tick = zvk_weapon_tick,
    .prepare_command = zvk_gp_prepare_command,
    .on_ladder = zvk_gp_on_ladder,
    .item_at = zvk_gp_item_at,
    .note_liquid = zvk_ps_note_liquid,
    .weapon_step = zvk_weapon_step,
    .touch_triggers = zvk_gp_touch_triggers,
    .weapon_step_q3 = zvk_weapon_step_q3,
    .gameplay_step = zvk_gp_step,
    .use_trace = zvk_gp_use_trace,
};

void zvk_pmove(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    zvk_pm_move(course, ps, cmd, rules, &race_steps);
}
