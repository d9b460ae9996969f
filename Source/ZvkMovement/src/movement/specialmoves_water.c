/* Swimming, its FLUX form, and the water jump that lifts a swimmer facing
 * a low ledge out of the water. */
#include "movement/specialmoves_internal.h"

#define WATER_ACCELERATE 4.0f
#define FLUX_WATER_ACCELERATE 10.0

/* 1 when the swimmer faces a ledge it can climb out on: solid just ahead
 * at the waterline, open air and no item above it. */
static int water_jump_check(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    if (ctx->water_level != 2 || ps->pm_time != 0)
        return 0;
    float flat[3] = {ctx->forward[0], ctx->forward[1], 0.0f};
    if (zvk_pm_normalize(flat) == 0.0f)
        return 0;
    float p[3] = {ps->origin[0] + 30.0f * flat[0], ps->origin[1] + 30.0f * flat[1], ps->origin[2] + 4.0f};
    if (!(zvk_world_point_contents(ctx->world, p, ps) & ZVK_CONTENTS_SOLID))
        return 0;
    p[2] = p[2] + 16.0f;
    if (zvk_world_point_contents(ctx->world, p, ps) != 0 || ctx->steps->item_at(ctx->course, ps, p))
        return 0;

    ps->velocity[0] = ctx->forward[0] * 200.0f;
    ps->velocity[1] = ctx->forward[1] * 200.0f;
    ps->velocity[2] = 350.0f;
    ps->pm_flags = (ps->pm_flags & ~(uint32_t)ZVK_PMF_KNOCKBACK_GROUND) | ZVK_PMF_TIME_WATERJUMP;
    ps->pm_time = 2000;
    zvk_ps_push_event(ps, ZVK_EV_WATER_JUMP, 0, 0, NULL);
    return 1;
}

void zvk_pm_water_jump_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    ctx->guided = 1;
    if (ctx->fj_flux) {
        ps->velocity[2] = ps->velocity[2] - r->gravity * ctx->frametime;
        zvk_pm_flux_step_slide_move(ctx);
    } else {
        zvk_pm_step_slide_move(ctx, 1);
    }
    ps->velocity[2] = ps->velocity[2] - r->gravity * ctx->frametime;
    if (ps->velocity[2] < 0.0f) {
        ps->pm_flags &= ~(uint32_t)(ZVK_PMF_TIME_WATERJUMP | ZVK_PMF_KNOCKBACK_GROUND);
        ps->pm_time = 0;
    }
}

/* Both swimming moves; the FLUX one ignores a rising upmove, swims faster
 * and accelerates and slides the FLUX way. */
static void swim(zvk_pmove_ctx *ctx, int flux)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    ctx->guided = 1;
    if (water_jump_check(ctx)) {
        zvk_pm_water_jump_move(ctx);
        return;
    }

    zvk_pm_friction(ctx);

    zvk_usercmd cmd = *ctx->cmd;
    if (flux && cmd.upmove > 0)
        cmd.upmove = 0;
    float dir[3];
    if (cmd.forwardmove == 0 && cmd.rightmove == 0 && cmd.upmove == 0) {
        /* Nobody treads water: an idle swimmer sinks. */
        dir[0] = 0.0f;
        dir[1] = 0.0f;
        dir[2] = -60.0f;
    } else {
        zvk_pm_view_wish(ctx, &cmd, dir);
    }
    float wish = zvk_pm_normalize(dir);

    float share = flux ? 0.75f : 0.5f;
    if (ctx->fj_version == ZVK_FJ_VERSION_5 && ctx->fj_move) {
        if (wish > 0.0f)
            wish = ctx->fj_move_speed * share;
    } else if (wish > r->speed * share) {
        wish = r->speed * share;
    }

    if (flux)
        zvk_pm_flux_accelerate(ctx, dir, wish, FLUX_WATER_ACCELERATE, r->flux_stop_accelerate,
                               r->flux_strafe_accelerate, r->flux_strafe_wish_speed);
    else
        zvk_pm_accelerate(ctx, dir, wish, WATER_ACCELERATE);

    if (ps->ground_plane && zvk_dot3(ps->velocity, ps->ground_normal) < 0.0f)
        zvk_pm_clip_keep_speed(ctx);

    if (flux)
        zvk_pm_flux_slide_move(ctx);
    else
        zvk_pm_slide_move(ctx, 0);
}

void zvk_pm_water_move(zvk_pmove_ctx *ctx)
{
    swim(ctx, 0);
}

void zvk_pm_water_move_flux(zvk_pmove_ctx *ctx)
{
    swim(ctx, 1);
}
