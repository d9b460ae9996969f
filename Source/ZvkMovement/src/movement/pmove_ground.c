/* Ground movement: friction, the command's wish direction and speed, the
 * accelerations, jumping and the walk move. */
#include <math.h>
#include <stdlib.h>

#include "movement/pmove_internal.h"

/* In the slick style all ground is slick unless grip is held, whatever the surface flag says. */
static int slick_ground(const zvk_pmove_ctx *ctx)
{
    if (ctx->rules->style == ZVK_STYLE_SLICK)
        return !(ctx->cmd->buttons & ZVK_BUTTON_GRIP);
    return (ctx->ps->ground_surface & ZVK_SURF_SLICK) != 0;
}

static int knockback_running(const zvk_player_state *ps)
{
    return (ps->pm_flags & ZVK_PMF_TIME_KNOCKBACK) && ps->pm_time > 0;
}

/* Scales the velocity down by ground, water and flight drag, never past zero. Callers run it
   before accelerating, so the new push is not damped in the same step. */
void zvk_pm_friction(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    float *v = ps->velocity;

    /* Walking measures horizontal speed alone, so vertical motion on a slope does not raise the
       drag. */
    float s = ps->walking ? sqrtf(v[0] * v[0] + v[1] * v[1]) : zvk_pm_length(v);
    /* Stops the horizontal crawl and keeps vertical speed. It also keeps s away from zero for the
       division below. */
    if (s < 1.0f) {
        v[0] = 0.0f;
        v[1] = 0.0f;
        return;
    }

    int ground = ps->walking && !slick_ground(ctx);
    /* Slow racers are braked as if at stop_speed, so they come to rest instead of fading out. With
       friction 6, stop_speed 100 and 8 ms, a speed of 50 loses 4.8, where its own speed would cost
       2.4. */
    float control = s < r->stop_speed ? r->stop_speed : s;
    float drop = 0.0f;
    if (!ctx->gameplay || (ctx->water_level == 0 && !ctx->flight)) {
        if (ground)
            drop = r->friction * control * ctx->frametime;
    } else {
        /* Knockback is tested just on this side, because the walk move skips friction altogether
           for a dry, grounded knockback. */
        if (ground && ctx->water_level <= 1 && !knockback_running(ps))
            drop = r->friction * control * ctx->frametime;
        if (ctx->water_level > 0) {
            float water = s * (float)ctx->water_level * ctx->frametime;
            if (ctx->fj_flux)
                water = water * 0.8f;
            drop = drop + water;
        }
        if (ctx->flight)
            drop = drop + s * 3.0f * ctx->frametime;
    }

    float scale = s - drop;
    if (scale < 0.0f)
        scale = 0.0f;
    scale = scale / s;
    v[0] = v[0] * scale;
    v[1] = v[1] * scale;
    v[2] = v[2] * scale;
}

/* Gives the factor for raw key values that keeps diagonals no faster than a single key. With speed
   320 and two keys at 127, the key vector is 179.6 long and the factor 1.78, so the product is 320
   again. No keys give 0, which avoids dividing by zero. */
float zvk_pm_plain_scale(const zvk_usercmd *cmd, float speed)
{
    int f = cmd->forwardmove, rm = cmd->rightmove, u = cmd->upmove;
    int m = abs(f);
    if (abs(rm) > m)
        m = abs(rm);
    if (abs(u) > m)
        m = abs(u);
    if (m == 0)
        return 0.0f;
    float total = sqrtf((float)(f * f + rm * rm + u * u));
    return speed * (float)m / (total * 127.0f);
}

/* Forward or right flattened (and on the ground laid onto the ground plane),
 * then normalised. */
static void flat_axis(const zvk_pmove_ctx *ctx, const float axis[3], int on_ground, float out[3])
{
    out[0] = axis[0];
    out[1] = axis[1];
    out[2] = 0.0f;
    if (on_ground)
        zvk_pm_clip(out, ctx->ps->ground_normal, out, ctx->rules->overclip);
    zvk_pm_normalize(out);
}

/* Writes a unit direction to dir and returns the speed wanted along it. dir is filled in before
   the early returns, and len keeps the key length that the scale is later multiplied by. During a
   Force Jump move the speed is fixed and the keys give just the direction. */
float zvk_pm_wish(zvk_pmove_ctx *ctx, int on_ground, float dir[3])
{
    const zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    const zvk_usercmd *cmd = ctx->cmd;
    float fwd[3], right[3];
    flat_axis(ctx, ctx->forward, on_ground, fwd);
    flat_axis(ctx, ctx->right, on_ground, right);

    float fm = (float)cmd->forwardmove, rm = (float)cmd->rightmove;
    for (int a = 0; a < 3; a++)
        dir[a] = fwd[a] * fm + right[a] * rm;
    if (!on_ground)
        dir[2] = 0.0f;
    float len = zvk_pm_normalize(dir);

    if (ctx->fj_move)
        return ctx->fj_move_speed;

    int f = cmd->forwardmove, rmi = cmd->rightmove;
    int ducked = (ps->pm_flags & ZVK_PMF_DUCKED) != 0;
    if (r->flux_strafe_accelerate > 0.0f && r->flux_strafe_wish_speed > 0.0f) {
        int m = abs(f) > abs(rmi) ? abs(f) : abs(rmi);
        if (m == 0)
            return 0.0f;
        float base = r->speed;
        /* stood is the state from before the step, so the back scale still applies in the step
           that jumps off. */
        if (f < 0 && ctx->stood && r->flux_back_scale > 0.0f && !ctx->fj_flux)
            base = base * r->flux_back_scale;
        float wish = (float)m * base / (sqrtf((float)(f * f + rmi * rmi)) * 127.0f) * len;
        /* Here ducking caps the speed instead of scaling it. With speed 320 and duck_scale 0.25
           the cap is 80, so a wish of 60 stays 60. */
        if (on_ground && ducked) {
            float cap = r->duck_scale * base;
            if (wish > cap)
                wish = cap;
        }
        return wish;
    }

    /* Upmove lengthens the key vector and so slows the racer: forward and up both at 127 turn 320
       into about 226. ignore_up_scale lifts this for upward input, while a crouch still counts. */
    int u = cmd->upmove;
    if (r->ignore_up_scale && u > 0)
        u = 0;
    int m = abs(f);
    if (abs(rmi) > m)
        m = abs(rmi);
    if (abs(u) > m)
        m = abs(u);
    if (m == 0)
        return 0.0f;
    float scale = r->speed * (float)m / (sqrtf((float)(f * f + rmi * rmi + u * u)) * 127.0f);
    if (ducked)
        scale = scale * r->duck_scale;
    return scale * len;
}

/* Limits the speed along dir, not the total, so velocity at an angle to dir can grow past
   wish_speed. With wish 320, accel 10 and 8 ms the step is 25.6; a racer at 300 along dir gets 20,
   and one at 400 gets nothing. */
void zvk_pm_accelerate(zvk_pmove_ctx *ctx, const float dir[3], float wish_speed, float accel)
{
    float *v = ctx->ps->velocity;
    float add = wish_speed - zvk_dot3(v, dir);
    if (add <= 0.0f)
        return;
    float amount = accel * ctx->frametime * wish_speed;
    if (amount > add)
        amount = add;
    v[0] = v[0] + dir[0] * amount;
    v[1] = v[1] + dir[1] * amount;
    v[2] = v[2] + dir[2] * amount;
}

/* Below the strafe wish speed the strafe acceleration rules, near the full
 * wish speed the normal one; in between the two are blended. */
int zvk_pm_flux_added(double c, double wish_speed, double accel, double frametime, double stop_accel,
                      double strafe_accel, double strafe_wish_speed, double *amount_out)
{
    double w = wish_speed, a = accel, t = frametime;
    *amount_out = 0.0;
    if (c >= w)
        return 0;
    if (c < 0.0 && stop_accel > 0.0)
        a = stop_accel;
    /* h and l are the speeds from which one step of normal or strafe acceleration just reaches its
       own wish speed. With wish 320, accel 1, strafe wish 30, strafe accel 70 and 8 ms, h is
       317.44 and l is 13.2. At c = 0, k is 0 and the gain is 16.8. At c = 100, k is about 0.285,
       the target about 112.7, and the gain is cut to about 12.7. */
    double h = w - a * w * t;
    double l = strafe_wish_speed - strafe_accel * strafe_wish_speed * t;
    double k = 1.0;
    /* Equal thresholds would divide by zero; k then stays 1 and the normal acceleration applies. */
    if (h != l) {
        k = (c - l) / (h - l);
        k = k < 0.0 ? 0.0 : k > 1.0 ? 1.0 : k;
    }
    double target = (1.0 - k) * strafe_wish_speed + k * w;
    if (target - c <= 0.0)
        return 0;
    double amount = target * ((1.0 - k) * strafe_accel + k * a) * t;
    *amount_out = amount > target - c ? target - c : amount;
    return 1;
}

void zvk_pm_flux_accelerate(zvk_pmove_ctx *ctx, const float dir[3], double wish_speed, double accel,
                            double stop_accel, double strafe_accel, double strafe_wish_speed)
{
    float *v = ctx->ps->velocity;
    double c = (double)v[0] * dir[0] + (double)v[1] * dir[1] + (double)v[2] * dir[2];
    double amount;
    if (!zvk_pm_flux_added(c, wish_speed, accel, (double)ctx->frametime, stop_accel, strafe_accel,
                           strafe_wish_speed, &amount))
        return;
    for (int i = 0; i < 3; i++)
        v[i] = (float)((double)v[i] + (double)dir[i] * amount);
}

/* Turns the velocity along the ground without losing length, so running into or down a slope costs
   no speed in the clip itself. */
void zvk_pm_clip_keep_speed(zvk_pmove_ctx *ctx)
{
    float *v = ctx->ps->velocity;
    float n = zvk_pm_length(v);
    zvk_pm_clip(v, ctx->ps->ground_normal, v, ctx->rules->overclip);
    zvk_pm_normalize(v);
    v[0] = v[0] * n;
    v[1] = v[1] * n;
    v[2] = v[2] * n;
}

/* 1 when the racer jumped; the walk move then hands over to the air move. */
static int check_jump(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    int has_fj = (r->loadout & ZVK_LOADOUT_FJ) != 0;
    int held = (ps->pm_flags & ZVK_PMF_JUMP_HELD) != 0;

    if (!zvk_pm_jump_wanted(ctx->cmd) || ctx->fj_move)
        return 0;
    if (has_fj && (ps->gameplay_section.flags & ZVK_GPF_DEAD))
        return 0;
    /* A held key does not jump again unless auto_jump is on. */
    if (!ps->walking || (held && !r->auto_jump))
        return 0;
    /* A held auto jump waits while the racer is moving into the slope; a fresh press still jumps. */
    if (r->no_jump_into_slope && r->auto_jump && held && ctx->stood &&
        zvk_dot3(ps->velocity, ps->ground_normal) < 0.0f)
        return 0;

    ps->pm_flags |= ZVK_PMF_JUMP_HELD;
    /* Both flags must go before the air move runs, or it would apply ground friction and clip the
       jump against the floor. */
    ps->walking = 0;
    ps->ground_plane = 0;
    if (ctx->fj_version == ZVK_FJ_VERSION_4)
        zvk_forcejump_take_off(ps);
    else if (r->ramp_jump && ps->velocity[2] > 0.0f)
        ps->velocity[2] = r->jump_velocity + ps->velocity[2];
    else
        ps->velocity[2] = r->jump_velocity;
    if (ctx->fj_version == ZVK_FJ_VERSION_5) {
        zvk_forcejump_mark_jump(ps, ctx->cmd, r);
        ctx->fj_jumped = 1;
    }
    if (ctx->gameplay)
        zvk_ps_push_event(ps, ZVK_EV_JUMP, 0, 0, NULL);
    return 1;
}

/* Gives way completely to the air move when a jump starts, so friction and acceleration are not
   applied twice in one step. */
void zvk_pm_walk_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    float *v = ps->velocity;
    int knockback = knockback_running(ps);

    if (check_jump(ctx)) {
        zvk_pm_air_move(ctx);
        return;
    }

    if (!knockback || (ctx->gameplay && (ctx->water_level > 0 || ctx->flight)))
        zvk_pm_friction(ctx);

    float dir[3];
    float wish = zvk_pm_wish(ctx, 1, dir);
    if (ctx->gameplay && ctx->water_level > 0) {
        float base = ctx->fj_version == ZVK_FJ_VERSION_5 && ctx->fj_move ? ctx->fj_move_speed : r->speed;
        /* Each water level takes a sixth off the cap: at level 1 a speed of 320 is held to about
           267. */
        float cap = (1.0f - (float)ctx->water_level / 6.0f) * base;
        if (wish > cap)
            wish = cap;
    }

    zvk_pm_accelerate(ctx, dir, wish, knockback ? zvk_pm_knockback_accel(r, ps->pm_flags) : r->accelerate);

    /* Gravity acts on a grounded racer during knockback or on slick ground, where it lets slopes
       pull him along once the clip has turned the velocity. */
    int gravity = knockback;
    if (r->style == ZVK_STYLE_SLICK)
        gravity = gravity || !(ctx->cmd->buttons & ZVK_BUTTON_GRIP);
    else if ((ps->ground_surface & ZVK_SURF_SLICK) && (r->slick_gravity || ctx->fj_flux))
        gravity = 1;
    if (gravity)
        v[2] = v[2] - r->gravity * ctx->frametime;

    zvk_pm_clip_keep_speed(ctx);

    /* Tested after the clip, so a racer at rest skips the slide move and keeps his position. */
    if (v[0] == 0.0f && v[1] == 0.0f)
        return;
    if (ctx->fj_flux)
        zvk_pm_flux_step_slide_move(ctx);
    else
        zvk_pm_step_slide_move(ctx, 0);
}
