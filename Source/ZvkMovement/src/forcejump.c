/* Force Jump: the held rise, flips, rolls and the power meter, in its
 * version-4 and version-5 forms. The movement step calls it at fixed points
 * of every command. Until the Force Jump itself is built it changes nothing
 * beyond clearing the record of a loadout without Force Jump. */
#include <string.h>

#include "pmove_internal.h"

static void tick(zvk_player_state *ps, const zvk_rules *rules)
{
    /* A loadout without Force Jump keeps no record at all. */
    if (!(rules->loadout & ZVK_LOADOUT_FJ))
        memset(&ps->forcejump, 0, sizeof ps->forcejump);
    /* Creating and advancing the record arrives with the Force Jump. */
}

void zvk_forcejump_tick(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec)
{
    (void)cmd, (void)msec;
    tick(ps, rules);
}

void zvk_forcejump_tick5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec)
{
    (void)cmd, (void)msec;
    tick(ps, rules);
}

void zvk_forcejump_air(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed)
{
    /* The held rise and the flips arrive with the Force Jump. */
    (void)ps, (void)cmd, (void)rules, (void)allowed;
}

void zvk_forcejump_air5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed,
                        int jumped)
{
    /* The version-5 rise and flips arrive with the Force Jump. */
    (void)ps, (void)cmd, (void)rules, (void)allowed, (void)jumped;
}

void zvk_forcejump_jump(zvk_player_state *ps)
{
    /* The version-4 take-off arrives with the Force Jump. */
    (void)ps;
}

void zvk_forcejump_jump5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    /* The version-5 jump record arrives with the Force Jump. */
    (void)ps, (void)cmd, (void)rules;
}

int zvk_forcejump_try_move(zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start)
{
    /* Rolls arrive with the Force Jump: none starts. */
    (void)ctx, (void)cmd, (void)ducked_at_start;
    return 0;
}

int zvk_forcejump_try_move5(zvk_pmove_ctx *ctx)
{
    /* Version-5 rolls arrive with the Force Jump: none starts. */
    (void)ctx;
    return 0;
}

float zvk_forcejump_move_speed(const zvk_player_state *ps)
{
    /* Roll speeds arrive with the Force Jump. */
    (void)ps;
    return 0.0f;
}

float zvk_forcejump_move_speed5(const zvk_player_state *ps)
{
    /* Version-5 roll speeds arrive with the Force Jump. */
    (void)ps;
    return 0.0f;
}

void zvk_forcejump_finish(zvk_player_state *ps)
{
    /* Cancelling moves and recharging power arrive with the Force Jump. */
    (void)ps;
}

void zvk_forcejump_finish5(zvk_player_state *ps, const zvk_rules *rules, uint32_t change_bits)
{
    /* The version-5 end of command arrives with the Force Jump. */
    (void)ps, (void)rules, (void)change_bits;
}

void zvk_forcejump_pose5(zvk_pmove_ctx *ctx)
{
    /* The racer figure's poses arrive with the Force Jump. */
    (void)ctx;
}
