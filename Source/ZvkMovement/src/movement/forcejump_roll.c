/* The Force Jump's rolls: crouching with a direction held starts one where
 * a low box has room to travel, and it then drives the racer by itself at a
 * speed that falls off as it ends. Version 4 rolls from a fresh crouch into
 * a fast run or on a hard fall; version 5 out of its running pose or on a
 * hard landing. */
#include "movement/forcejump_internal.h"

#define MOVE_SPEED_CAP 600.0f
#define HARD_LANDING 10000.0f

/* 1 when a low box can travel 64 units the way the roll goes. */
static int roll_path_clear(const zvk_pmove_ctx *ctx, int32_t move)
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

static int iabs(int v)
{
    return v < 0 ? -v : v;
}

/* From a stand the crouch must be fresh and the run fast; on landing the
 * fall must have been hard enough. */
static int roll_wanted_version4(const zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start)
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

int zvk_forcejump_start_roll_version4(zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_rules *r = ctx->rules;
    if (!(r->loadout & ZVK_LOADOUT_FJ) || zvk_fj_move_running(fj) || cmd->upmove >= 0 || !ps->walking ||
        ps->rail >= 0 || ctx->flight || ctx->water_level > 1 || zvk_fj_dead(ps) || !(r->speed > 50.0f) ||
        (cmd->forwardmove == 0 && cmd->rightmove == 0))
        return 0;
    if (!roll_wanted_version4(ctx, cmd, ducked_at_start))
        return 0;
    int32_t move = zvk_fj_roll_for(cmd);
    if (!roll_path_clear(ctx, move))
        return 0;
    ps->pm_flags |= ZVK_PMF_DUCKED;
    fj->anim = 0;
    fj->flags = ZVK_FJF_ROLL;
    fj->move_time = 0;
    fj->move = move;
    ps->view_height = 26.0f;
    return 1;
}

float zvk_forcejump_roll_speed_version4(const zvk_player_state *ps)
{
    const zvk_forcejump_state *fj = &ps->forcejump;
    if (!(fj->flags & ZVK_FJF_ROLL))
        return 0.0f;
    int32_t left = zvk_fj_duration(fj->move) - fj->move_time;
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

/* ------------------------------------------------------------ version 5 */

static int hard_landing(const zvk_pmove_ctx *ctx)
{
    const zvk_player_state *ps = ctx->ps;
    if (ctx->stood || ctx->water_level >= 3)
        return 0;
    float v = ctx->start_vz;
    float dz = ps->origin[2] - ctx->start_z;
    if (!(v < 0.0f || dz < 0.0f))
        return 0;
    float impact = v * v - dz * 2.0f * ctx->rules->gravity;
    return impact >= HARD_LANDING * (float)(1 << ctx->water_level);
}

int zvk_forcejump_start_roll_version5(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_usercmd *cmd = ctx->cmd;
    if (fj->kind != ZVK_FJ_KIND_V5 || zvk_fj_move_running(fj) || cmd->upmove >= 0 || !ps->walking ||
        ps->rail >= 0 || ctx->flight || zvk_fj_dead(ps) || !(ctx->rules->speed > 50.0f) ||
        (cmd->forwardmove == 0 && cmd->rightmove == 0))
        return 0;
    int from_run = zvk_fj_pose_of(fj) == ZVK_FJ_POSE_RUNNING && fj->move == 0;
    if (!hard_landing(ctx) && !from_run)
        return 0;
    int32_t move = zvk_fj_roll_for(cmd);
    if (!roll_path_clear(ctx, move))
        return 0;
    fj->flags &= ~(uint32_t)(ZVK_FJF_RISING | ZVK_FJF_STARTED | ZVK_FJF_HIGH | ZVK_FJF_ROLL_ENDED |
                             ZVK_FJF_PUSHED);
    fj->flags |= ZVK_FJF_ROLL;
    fj->anim &= ~ZVK_FJ_ANIM_ATTACK;
    ps->pm_flags |= ZVK_PMF_DUCKED;
    fj->move = move;
    fj->move_time = 0;
    ps->view_height = 26.0f;
    return 1;
}

float zvk_forcejump_roll_speed_version5(const zvk_player_state *ps)
{
    const zvk_forcejump_state *fj = &ps->forcejump;
    if (!zvk_fj_roll_running(fj))
        return 0.0f;
    int32_t left = zvk_fj_duration(fj->move) - fj->move_time;
    if (left <= 0)
        return 0.0f;
    int32_t speed = fj->move == ZVK_FJ_ROLL_BACK ? left * 2 / 5 : left * 2 / 3;
    return (float)zvk_fj_min_i32(speed, (int32_t)MOVE_SPEED_CAP);
}
