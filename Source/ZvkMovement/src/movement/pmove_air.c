/* Air movement: air jumps (wall kick, double jump), the air move with its
 * per-style accelerations, surfing and air control. */
#include <math.h>

#include "movement/pmove_internal.h"

/* The eight probe directions of a wall kick, starting at 0 degrees. */
static const float kick_dirs[8][2] = {
    {1.0f, 0.0f},         {0.70710677f, 0.70710677f},   {0.0f, 1.0f},  {-0.70710677f, 0.70710677f},
    {-1.0f, 0.0f},        {-0.70710677f, -0.70710677f}, {0.0f, -1.0f}, {0.70710677f, -0.70710677f},
};

/* Sweeps the racer's box 16 units in each direction and kicks off the nearest steep surface; on a
   tie the earlier direction wins. It returns 0 with the racer unchanged if none is found. */
static int wall_kick(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    zvk_trace_result best;
    int found = 0;
    best.fraction = 1.0f;
    for (int i = 0; i < 8; i++) {
        float end[3] = {ps->origin[0] + 16.0f * kick_dirs[i][0], ps->origin[1] + 16.0f * kick_dirs[i][1],
                        ps->origin[2]};
        zvk_trace_result tr;
        zvk_pm_trace(ctx, &tr, ps->origin, end, NULL, NULL);
        /* A normal leaning at most 0.2 up or down counts as a wall. Probes that start in solid are
           skipped. */
        if (tr.fraction < best.fraction && !tr.startsolid && fabsf(tr.plane_normal[2]) <= 0.2f) {
            best = tr;
            found = 1;
        }
    }
    if (!found)
        return 0;

    /* The normal may lean, so its horizontal part can be shorter than 1; rescaling it gives the
       push its full strength. */
    float nx = best.plane_normal[0], ny = best.plane_normal[1];
    float len = sqrtf(nx * nx + ny * ny);
    if (len != 0.0f) {
        nx = nx / len;
        ny = ny / len;
    }
    float *v = ps->velocity;
    /* Speed into the wall is removed before the push is added. With normal (-1, 0), velocity (300,
       100) and a push of 200, f is -300, the velocity becomes (0, 100) and then (-200, 100). Speed
       already leading away is kept. */
    float f = v[0] * nx + v[1] * ny;
    if (f < 0.0f) {
        v[0] = v[0] - f * nx;
        v[1] = v[1] - f * ny;
    }
    v[0] = v[0] + r->wall_kick_push * nx;
    v[1] = v[1] + r->wall_kick_push * ny;
    if (v[2] < r->wall_kick_velocity)
        v[2] = r->wall_kick_velocity;
    ps->pm_flags |= ZVK_PMF_JUMP_HELD | ZVK_PMF_WALL_KICKED;
    return 1;
}

/* One press gives at most one jump, the wall kick first and the double jump if no wall is found.
   Each works once until ground or a rail clears its flag. A double jump that would not raise the
   vertical speed leaves the press unused, so with a value of 270 a key held at 400 fires once the
   speed has dropped below 270. */
static void air_jump(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    int kick = r->wall_kick_velocity != 0.0f || r->wall_kick_push != 0.0f;
    if (!kick && r->double_jump_velocity == 0.0f)
        return;
    if (!zvk_pm_jump_wanted(ctx->cmd) || (ps->pm_flags & ZVK_PMF_JUMP_HELD))
        return;
    if (kick && !(ps->pm_flags & ZVK_PMF_WALL_KICKED) && ctx->world && wall_kick(ctx))
        return;
    if (r->double_jump_velocity != 0.0f && !(ps->pm_flags & ZVK_PMF_DOUBLE_JUMPED) &&
        r->double_jump_velocity > ps->velocity[2]) {
        ps->velocity[2] = r->double_jump_velocity;
        ps->pm_flags |= ZVK_PMF_JUMP_HELD | ZVK_PMF_DOUBLE_JUMPED;
    }
}

/* Turns the horizontal velocity toward the wish direction without changing
 * its length; only while moving straight forward or back. */
static void air_control(zvk_pmove_ctx *ctx, const float dir[3], float wish_speed)
{
    const zvk_usercmd *cmd = ctx->cmd;
    if (cmd->rightmove != 0 || cmd->forwardmove == 0 || wish_speed == 0.0f)
        return;
    float *v = ctx->ps->velocity;
    float z = v[2];
    v[2] = 0.0f;
    float s = zvk_pm_normalize(v);
    float dot = zvk_dot3(v, dir);
    /* The pull falls with the square of the alignment: at dot 0.5 it is a quarter of the full
       strength. When dot is zero or negative no turn happens, and the lines below just restore the
       old speed. */
    float k = 32.0f * ctx->rules->air_control * (dot * dot) * ctx->frametime;
    if (dot > 0.0f) {
        v[0] = v[0] * s + dir[0] * k;
        v[1] = v[1] * s + dir[1] * k;
        zvk_pm_normalize(v);
    }
    v[0] = v[0] * s;
    v[1] = v[1] * s;
    v[2] = z;
}

/* Reached from the air branch, and from the walk move right after a jump, when fj_jumped may be
   set. */
void zvk_pm_air_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    int allowed = ctx->water_level <= 1 && !ctx->flight;
    zvk_forcejump_air(ctx->fj_version, ps, ctx->cmd, r, allowed, ctx->fj_jumped);

    /* In dry air without flight nothing is dragged off, but a total speed below 1 still has its
       horizontal part zeroed. */
    zvk_pm_friction(ctx);

    float dir[3];
    float wish = zvk_pm_wish(ctx, 0, dir);

    /* Ground plane without walking means a slope too steep to stand on. */
    if (r->surf_accelerate > 0.0f && r->surf_wish_speed > 0.0f && ps->ground_plane == 1 && ps->walking == 0 &&
        !ctx->fj_flux) {
        zvk_pm_accelerate(ctx, dir, r->surf_wish_speed < wish ? r->surf_wish_speed : wish, r->surf_accelerate);
        if (r->air_control > 0.0f)
            air_control(ctx, dir, wish);
    } else if (r->flux_strafe_accelerate > 0.0f && r->flux_strafe_wish_speed > 0.0f) {
        zvk_pm_flux_accelerate(ctx, dir, wish, r->air_accelerate, r->flux_stop_accelerate,
                               r->flux_strafe_accelerate, r->flux_strafe_wish_speed);
    } else if (r->air_control > 0.0f) {
        /* Pushing against the motion uses the stop value. Pure sideways keys override that choice
           and also cap the wish speed, while air_control ignores such keys. */
        float accel = zvk_dot3(ps->velocity, dir) < 0.0f ? r->air_stop_accelerate : r->air_accelerate;
        float strafe_wish = wish;
        if (ctx->cmd->forwardmove == 0 && ctx->cmd->rightmove != 0) {
            accel = r->strafe_accelerate;
            if (r->strafe_wish_speed < strafe_wish)
                strafe_wish = r->strafe_wish_speed;
        }
        zvk_pm_accelerate(ctx, dir, strafe_wish, accel);
        air_control(ctx, dir, wish);
    } else {
        zvk_pm_accelerate(ctx, dir, wish, r->air_accelerate);
    }

    /* Removes motion into a steep slope before the slide. A fresh jump skips this because
       check_jump cleared ground_plane. */
    if (ps->ground_plane)
        zvk_pm_clip(ps->velocity, ps->ground_normal, ps->velocity, r->overclip);

    if (ctx->fj_flux) {
        ps->velocity[2] = ps->velocity[2] - r->gravity * ctx->frametime;
        zvk_pm_flux_step_slide_move(ctx);
    } else {
        zvk_pm_step_slide_move(ctx, 1);
    }
}

/* The rail is tried last, from the position the move reached. A jump out of the walk move calls
   zvk_pm_air_move directly and makes no such attempt. */
void zvk_pm_air_branch(zvk_pmove_ctx *ctx)
{
    air_jump(ctx);
    zvk_pm_air_move(ctx);
    zvk_pm_rail_catch(ctx);
}
