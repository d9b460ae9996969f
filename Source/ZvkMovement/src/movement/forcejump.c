/* Force Jump: holding jump after a jump keeps the racer rising up to 96
 * units, a flip starts past 32 units, and crouching into a run or a hard
 * landing starts a roll. This file keeps what both versions share and the
 * version-4 form; forcejump_v5.c holds version 5. */
#include <string.h>

#include "movement/forcejump_internal.h"

#define REBASE_CLOCK 1000000000
#define DRAIN_INTERVAL_MS 200
#define RISE_LIMIT 96.0f
#define FLIP_HEIGHT 32.0f
#define V4_RISE_SPEED 225.0f
#define V4_RISE_BONUS 42.0f
#define RECHARGE_MS_PER_POINT 40
#define MOVE_SPEED_CAP 600.0f

int32_t zvk_forcejump_duration_ms(int32_t move)
{
    static const int32_t durations[9] = {0, 550, 550, 800, 800, 1020, 1292, 952, 918};
    return move >= 1 && move <= 8 ? durations[move] : 0;
}

static int32_t rebase_mark(int32_t mark, int32_t clock)
{
    return mark < clock ? 0 : mark - clock;
}

int zvk_fj_begin_tick(zvk_forcejump_state *fj, const zvk_rules *rules, int32_t kind, int32_t msec)
{
    if (!(rules->loadout & ZVK_LOADOUT_FJ)) {
        memset(fj, 0, sizeof *fj);
        return 0;
    }
    if (fj->kind != kind) {
        memset(fj, 0, sizeof *fj);
        fj->kind = kind;
        fj->power = ZVK_FJ_FULL_POWER;
    }
    /* Keeps the clock far from overflow on endless runs. Version 5 keeps a
     * remainder in recharge, not a clock mark. */
    if (fj->clock > REBASE_CLOCK) {
        fj->drain_mark = rebase_mark(fj->drain_mark, fj->clock);
        if (kind == ZVK_FJ_KIND_V4)
            fj->recharge = rebase_mark(fj->recharge, fj->clock);
        fj->clock = 0;
    }
    fj->clock += msec;
    return 1;
}

static int32_t drain_cost(float vertical_speed)
{
    static const struct {
        float above;
        int32_t cost;
    } steps[] = {{250.0f, 20}, {200.0f, 16}, {150.0f, 12}, {100.0f, 8}, {50.0f, 6}, {0.0f, 4}};
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        if (vertical_speed > steps[i].above)
            return steps[i].cost;
    }
    return 0;
}

void zvk_fj_drain(zvk_forcejump_state *fj, float vertical_speed)
{
    if (!(fj->flags & ZVK_FJF_FLIPPED) || fj->drain_mark >= fj->clock)
        return;
    fj->power -= drain_cost(vertical_speed);
    if (fj->power < 0)
        fj->power = 0;
    fj->drain_mark = fj->clock + DRAIN_INTERVAL_MS;
}

int zvk_fj_roll_path_clear(const zvk_pmove_ctx *ctx, int32_t move)
{
    static const float mins[3] = {-15.0f, -15.0f, -6.0f};
    static const float maxs[3] = {15.0f, 15.0f, 16.0f};
    const float *axis = move == ZVK_FJ_ROLL_FORWARD || move == ZVK_FJ_ROLL_BACK ? ctx->forward : ctx->right;
    float dir[3] = {axis[0], axis[1], 0.0f};
    zvk_pm_normalize(dir);
    float reach = move == ZVK_FJ_ROLL_FORWARD || move == ZVK_FJ_ROLL_RIGHT ? 64.0f : -64.0f;
    const float *o = ctx->ps->origin;
    float end[3] = {o[0] + dir[0] * reach, o[1] + dir[1] * reach, o[2] + dir[2] * reach};
    zvk_trace_result tr;
    zvk_trace(ctx->world, &tr, o, end, mins, maxs, ZVK_CONTENTS_SOLID, ctx->ps, ctx->fj_flux);
    return !tr.startsolid && !tr.allsolid && tr.fraction == 1.0f;
}

/* ------------------------------------------------------------ version 4 */

static void clear_move(zvk_forcejump_state *fj)
{
    fj->move = 0;
    fj->move_time = 0;
    fj->anim = 0;
}

void zvk_forcejump_tick(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (!zvk_fj_begin_tick(fj, rules, ZVK_FJ_KIND_V4, msec))
        return;
    if (fj->move != 0) {
        fj->move_time += msec;
        if (fj->move_time >= zvk_forcejump_duration_ms(fj->move)) {
            fj->flags &= ~(uint32_t)ZVK_FJF_ROLL;
            clear_move(fj);
        }
    }
    if (fj->flags & ZVK_FJF_ROLL)
        return;
    if (!zvk_pm_jump_wanted(cmd))
        fj->flags &= ~(uint32_t)ZVK_FJF_RISING;
    if (ps->walking || ((fj->flags & ZVK_FJF_STARTED) && ps->origin[2] < fj->start_height))
        fj->flags = 0;
    else
        zvk_fj_drain(fj, ps->velocity[2]);
}

void zvk_forcejump_jump(zvk_player_state *ps)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    /* A start height of exactly 0 would read as no take-off at all. */
    fj->start_height = ps->origin[2] == 0.0f ? -0.1f : ps->origin[2];
    fj->flags = ZVK_FJF_RISING | ZVK_FJF_STARTED;
    clear_move(fj);
    ps->velocity[2] = V4_RISE_SPEED;
}

void zvk_forcejump_air(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (!(rules->loadout & ZVK_LOADOUT_FJ) || !allowed || !(rules->gravity > 0.0f) ||
        !(fj->flags & ZVK_FJF_RISING) || !(ps->velocity[2] > 0.0f) || zvk_fj_dead(ps))
        return;
    float h = ps->origin[2] - fj->start_height;
    if (h < RISE_LIMIT && (h <= FLIP_HEIGHT || fj->power >= 1)) {
        if (h > FLIP_HEIGHT && !(fj->flags & ZVK_FJF_FLIPPED)) {
            fj->flags |= ZVK_FJF_FLIPPED;
            fj->move = zvk_fj_flip_for(cmd);
            fj->move_time = 0;
            fj->anim = (cmd->buttons & ZVK_BUTTON_ATTACK) ? ZVK_FJ_ANIM_ATTACK : 0u;
        }
        ps->velocity[2] = (1.0f - h / RISE_LIMIT) * V4_RISE_BONUS + V4_RISE_SPEED;
    } else if (ps->velocity[2] > V4_RISE_SPEED) {
        ps->velocity[2] = V4_RISE_SPEED;
    }
}

static int iabs(int v)
{
    return v < 0 ? -v : v;
}

/* From a stand the crouch must be fresh and the run fast; on landing the
 * fall must have been hard enough. */
static int roll_wanted_v4(const zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start)
{
    const zvk_player_state *ps = ctx->ps;
    if (ctx->stood) {
        int keys = iabs(cmd->forwardmove) > 64 || iabs(cmd->rightmove) >= 65;
        return !ducked_at_start && zvk_pm_length(ps->velocity) >= 200.0f && keys;
    }
    float v = ctx->start_vz;
    float factor = ctx->water_level == 1 ? 0.0001f : 0.0002f;
    return v < 0.0f && v * v * factor >= 2.0f;
}

int zvk_forcejump_try_move(zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_rules *r = ctx->rules;
    if (!(r->loadout & ZVK_LOADOUT_FJ) || zvk_fj_move_running(fj) || cmd->upmove >= 0 || !ps->walking ||
        ps->rail >= 0 || ctx->flight || ctx->water_level > 1 || zvk_fj_dead(ps) || !(r->speed > 50.0f) ||
        (cmd->forwardmove == 0 && cmd->rightmove == 0))
        return 0;
    if (!roll_wanted_v4(ctx, cmd, ducked_at_start))
        return 0;
    int32_t move = zvk_fj_roll_for(cmd);
    if (!zvk_fj_roll_path_clear(ctx, move))
        return 0;
    ps->pm_flags |= ZVK_PMF_DUCKED;
    fj->anim = 0;
    fj->flags = ZVK_FJF_ROLL;
    fj->move_time = 0;
    fj->move = move;
    ps->view_height = 26.0f;
    return 1;
}

float zvk_forcejump_move_speed(const zvk_player_state *ps)
{
    const zvk_forcejump_state *fj = &ps->forcejump;
    if (!(fj->flags & ZVK_FJF_ROLL))
        return 0.0f;
    int32_t left = zvk_forcejump_duration_ms(fj->move) - fj->move_time;
    if (left <= 0)
        return 0.0f;
    int back = fj->move == ZVK_FJ_ROLL_BACK;
    /* The back roll pushes off at full speed until 800 ms remain. */
    if (back && left > 800)
        return MOVE_SPEED_CAP;
    float divisor = back ? 6.0f : left > 800 ? 1.5f : 5.0f;
    float speed = (float)left / divisor;
    return speed < MOVE_SPEED_CAP ? speed : MOVE_SPEED_CAP;
}

static void recharge_v4(zvk_forcejump_state *fj, int frozen)
{
    if (frozen || fj->power >= ZVK_FJ_FULL_POWER) {
        if (fj->power > ZVK_FJ_FULL_POWER)
            fj->power = ZVK_FJ_FULL_POWER;
        fj->recharge = fj->clock;
        return;
    }
    int32_t points = (fj->clock - fj->recharge) / RECHARGE_MS_PER_POINT;
    if (points > 0) {
        fj->power += points;
        fj->recharge += points * RECHARGE_MS_PER_POINT;
    }
    if (fj->power >= ZVK_FJ_FULL_POWER) {
        fj->power = ZVK_FJ_FULL_POWER;
        fj->recharge = fj->clock;
    }
}

void zvk_forcejump_finish(zvk_player_state *ps)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind == ZVK_FJ_KIND_NONE)
        return;
    int dead = zvk_fj_dead(ps);
    int below_start = (fj->flags & ZVK_FJF_STARTED) && ps->origin[2] < fj->start_height;
    if (ps->rail >= 0 || zvk_fj_launched(ps) || dead || zvk_fj_teleported(ps) || below_start) {
        if (fj->flags & ZVK_FJF_ROLL)
            clear_move(fj);
        fj->flags = 0;
    } else if (ps->walking && !(fj->flags & ZVK_FJF_ROLL)) {
        fj->flags = 0;
        clear_move(fj);
    }
    recharge_v4(fj, (fj->flags & ZVK_FJF_FLIPPED) || dead);
}
