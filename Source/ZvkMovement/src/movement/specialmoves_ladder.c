/* Climbing a Xonotic ladder: no gravity, heavy damping, and a wish that
 * follows the full view so looking up climbs. */
#include "movement/specialmoves_internal.h"

#define LADDER_DAMPING 5.8f
#define LADDER_ACCELERATE 15.0f

void zvk_pm_ladder_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    float *v = ps->velocity;

    float keep = 1.0f - ctx->frametime * LADDER_DAMPING;
    if (keep < 0.0f)
        keep = 0.0f;
    for (int a = 0; a < 3; a++)
        v[a] = v[a] * keep;

    float fm = (float)ctx->cmd->forwardmove, rm = (float)ctx->cmd->rightmove;
    float dir[3];
    for (int a = 0; a < 3; a++)
        dir[a] = (ctx->forward[a] * fm + ctx->right[a] * rm) * r->speed / 127.0f;
    float wish = zvk_pm_normalize(dir);
    if (wish > r->speed)
        wish = r->speed;
    if (wish > 0.0f) {
        float add = wish - (zvk_dot3(v, dir) + r->gravity * 0.5f * ctx->frametime * dir[2]);
        if (add > 0.0f) {
            float step = LADDER_ACCELERATE * ctx->frametime * wish;
            if (step > add)
                step = add;
            for (int a = 0; a < 3; a++)
                v[a] = v[a] + dir[a] * step;
        }
    }

    /* A rung neither glances nor lands: slide without either rule and
     * without the timer's velocity restore. */
    zvk_rules plain = *r;
    plain.glance_cos = 0.0f;
    plain.land_msec = 0;
    int32_t saved_time = ps->pm_time;
    ps->pm_time = 0;
    ps->ground_plane = 0;
    ctx->rules = &plain;
    zvk_pm_slide_move(ctx, 0);
    ctx->rules = r;
    ps->pm_time = saved_time;
}
