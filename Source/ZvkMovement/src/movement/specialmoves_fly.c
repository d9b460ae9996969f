/* The two moves that ignore gravity's hold on the wish: the flight powerup
 * and the grappling hook's pull once the hook has caught. */
#include "movement/specialmoves_internal.h"

#define FLY_ACCELERATE 8.0f
#define HOOK_PULL_SPEED 800.0f

void zvk_pm_fly_move(zvk_pmove_ctx *ctx)
{
    ctx->guided = 1;
    zvk_pm_friction(ctx);
    float dir[3];
    zvk_pm_view_wish(ctx, ctx->cmd, dir);
    float wish = zvk_pm_normalize(dir);
    zvk_pm_accelerate(ctx, dir, wish, FLY_ACCELERATE);
    zvk_pm_step_slide_move(ctx, 0);
}

/* The view's forward and right laid flat; the normalised wish of the move
 * keys in dir, its length returned. */
static float flat_wish(const zvk_pmove_ctx *ctx, float dir[3])
{
    float fwd[3] = {ctx->forward[0], ctx->forward[1], 0.0f};
    float right[3] = {ctx->right[0], ctx->right[1], 0.0f};
    zvk_pm_normalize(fwd);
    zvk_pm_normalize(right);
    float fm = (float)ctx->cmd->forwardmove, rm = (float)ctx->cmd->rightmove;
    for (int a = 0; a < 3; a++)
        dir[a] = fwd[a] * fm + right[a] * rm;
    dir[2] = 0.0f;
    return zvk_pm_normalize(dir);
}

void zvk_pm_hook_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    const float *hook = ps->gameplay_section.hook_point;
    float *v = ps->velocity;
    ctx->guided = 1;

    /* Aim a little short of the hook so the pull does not end inside it. */
    for (int a = 0; a < 3; a++)
        v[a] = hook[a] - 16.0f * ctx->forward[a] - ps->origin[a];
    float len = zvk_pm_normalize(v);
    float pull = len > 100.0f ? HOOK_PULL_SPEED : 10.0f * len;
    for (int a = 0; a < 3; a++)
        v[a] = v[a] * pull;

    zvk_pm_friction(ctx);

    float dir[3];
    float keys = flat_wish(ctx, dir);
    zvk_pm_accelerate(ctx, dir, keys * zvk_pm_plain_scale(ctx->cmd, r->speed), r->air_accelerate);

    ps->ground_plane = 0;
    zvk_pm_step_slide_move(ctx, 1);
    if (ctx->fj_version == ZVK_FJ_VERSION_5)
        ctx->change_bits |= ZVK_PM_CHANGED_BY_WORLD;
}
