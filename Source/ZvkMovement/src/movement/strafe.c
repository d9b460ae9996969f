/* The strafe helper's maths: one command's decisions of the movement step,
 * replayed without moving anything, turned into speed gains per angle
 * between the velocity and the wish direction. Every formula follows the
 * movement step so that the helper shows what the racer will feel. */
#include <math.h>
#include <string.h>

#include "movement/pmove_internal.h"

/* Predicts how much horizontal speed one command can gain at a given angle between velocity and
   wish direction, and which angle gains most. The model is built first from player state, command
   and rules, working on copies so that the caller's state stays unchanged; the gain and best-angle
   functions then read only that model. Its mode selects the formula: 0 for a single acceleration,
   1 for the FLUX blend, 2 for air control with a separate stop acceleration past 90 degrees. The
   jump test is shared by the model and the friction estimate, because a jump in this command turns
   the ground move into an air move. */
#define PI_F 3.14159265f
#define DEG_PER_RAD 57.29577791868205 /* 180 / PI_F */
#define GOLDEN_RATIO 0.6180339887498949
#define CLEARED_BY_FJ_MOVE (ZVK_BUTTON_JUMP | ZVK_BUTTON_ATTACK | ZVK_BUTTON_USE | ZVK_BUTTON_32)

/* Haste as the movement step applies it: the powerup or the HS loadout. */
static const zvk_rules *effective_rules(const zvk_player_state *ps, const zvk_rules *rules, zvk_rules *copy)
{
    if (!zvk_gp_powerup_active(ps, 0) && !(rules->loadout & ZVK_LOADOUT_HS))
        return rules;
    *copy = *rules;
    /* The boosted speed is cut to a whole number: 325 becomes 422, not 422.5. The result lives in
       the caller's copy, which must outlast the returned pointer. */
    copy->speed = (float)trunc((double)rules->speed * 1.3);
    return copy;
}

static int32_t duration_ms(const zvk_usercmd *cmd, const zvk_rules *rules)
{
    /* A missing command or one without a duration falls back to the rules' length; 200 ms is the
       ceiling for both. */
    int32_t d = cmd && cmd->msec > 0 ? cmd->msec : rules->command_msec;
    return d > 200 ? 200 : d;
}

static int fj_flux(const zvk_rules *rules)
{
    return zvk_fj_version(rules) == ZVK_FJ_VERSION_5 && rules->style == ZVK_STYLE_FLUX;
}

static float degrees_of(float y, float x)
{
    return (float)(atan2((double)y, (double)x) * 180.0 / (double)PI_F);
}

int zvk_pm_jump_ready(const zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    if (!ps || !cmd || !rules)
        return 0;
    if (ps->forcejump.flags & ZVK_FJF_ROLL)
        return 0;
    if (!zvk_pm_jump_wanted(cmd))
        return 0;
    int held = (ps->pm_flags & ZVK_PMF_JUMP_HELD) != 0;
    /* Without auto jump a held key counts once; with it, holding is enough. */
    if (held && !rules->auto_jump)
        return 0;
    /* Only a held key is refused on a slope the racer is moving into; a fresh press still jumps. */
    if (rules->no_jump_into_slope && rules->auto_jump && held && ps->walking &&
        zvk_dot3(ps->velocity, ps->ground_normal) < 0.0f)
        return 0;
    /* Rising this fast the FLUX Force Jump finds no ground to jump from. */
    if (fj_flux(rules) && ps->velocity[2] > 180.0f)
        return 0;
    if (!ps->walking || ps->rail >= 0)
        return 0;
    return 1;
}

float zvk_pm_speed_after_friction(const zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    if (!ps || !rules)
        return 0.0f;
    zvk_rules copy;
    const zvk_rules *r = effective_rules(ps, rules, &copy);
    float h = zvk_ps_horizontal_speed(ps);
    if (ps->rail >= 0)
        return h;
    /* A jump leaves the ground before friction would act, so the speed is kept whole. */
    if (cmd && zvk_pm_jump_ready(ps, cmd, r))
        return h;
    int32_t d = duration_ms(cmd, r);
    if (!ps->walking) {
        float full = sqrtf(zvk_dot3(ps->velocity, ps->velocity));
        return full < 1.0f ? 0.0f : h;
    }
    /* A running knockback timer suspends ground friction. */
    if ((ps->pm_flags & ZVK_PMF_TIME_KNOCKBACK) && d < ps->pm_time)
        return h;
    if (h < 1.0f)
        return 0.0f;
    /* In the SLICK style every floor is slippery unless the grip button is held, and the surface
       flag is not consulted. */
    int slick = r->style == ZVK_STYLE_SLICK ? !(cmd && (cmd->buttons & ZVK_BUTTON_GRIP))
                                            : (ps->ground_surface & ZVK_SURF_SLICK) != 0;
    if (slick)
        return h;
    /* Below stop_speed the drag no longer shrinks with the speed, so the racer comes to a real
       halt. With friction 6, stop_speed 100 and 8 ms, 320 drops by 15.36 but 50 still drops by
       4.8. */
    float control = h < r->stop_speed ? r->stop_speed : h;
    float left = h - r->friction * control * ((float)d * 0.001f);
    return left < 0.0f ? 0.0f : left;
}

/* Fills the model and returns its mode. A null input also returns 0, the same as the plain mode,
   but leaves the model zeroed, so has_wish tells the two apart whenever there is a wish. */
int32_t zvk_strafe_model_init(const zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules,
                              zvk_strafe_model *model)
{
    if (model)
        memset(model, 0, sizeof *model);
    if (!ps || !cmd || !rules || !model)
        return 0;

    zvk_pmove_ctx ctx;
    memset(&ctx, 0, sizeof ctx);
    zvk_player_state state = *ps;
    ctx.ps = &state;
    ctx.cmd = cmd;
    ctx.rules = effective_rules(ps, rules, &ctx.rules_copy);
    const zvk_rules *r = ctx.rules;
    int32_t d = duration_ms(cmd, r);
    float t = (float)d * 0.001f;
    ctx.frametime = t;
    /* Taken before the jump below clears state.walking, so it still tells whether the command
       began on the ground. */
    ctx.stood = state.walking;
    ctx.fj_version = zvk_fj_version(r);
    ctx.fj_flux = fj_flux(r);

    int dead = (state.gameplay_section.flags & ZVK_GPF_DEAD) != 0;
    /* A Force Jump roll steers by itself: the keys are replaced by one full push along the move's
       direction, and the view angles stay those of the command. */
    if (ctx.fj_version == ZVK_FJ_VERSION_5 && (state.forcejump.flags & ZVK_FJF_ROLL) && !dead) {
        ctx.fj_move = 1;
        ctx.fj_move_speed = zvk_forcejump_move_speed(ctx.fj_version, &state);
        ctx.cmd_copy = *cmd;
        int32_t move = state.forcejump.move;
        ctx.cmd_copy.forwardmove = move == 5 ? 127 : move == 6 ? -127 : 0;
        ctx.cmd_copy.rightmove = move == 7 ? 127 : move == 8 ? -127 : 0;
        ctx.cmd_copy.upmove = 0;
        ctx.cmd_copy.buttons &= ~(uint32_t)CLEARED_BY_FJ_MOVE;
        ctx.cmd = &ctx.cmd_copy;
    }
    /* Read only after the roll may have swapped the command, so the steps below see the keys that
       really count. */
    const zvk_usercmd *c = ctx.cmd;

    zvk_angle_vectors(c->angles, ctx.forward, ctx.right, ctx.up);
    int walking = state.walking != 0;
    if (walking && zvk_pm_jump_ready(&state, c, r)) {
        /* The jump leaves the ground, and its plane, before the air move. */
        walking = 0;
        state.walking = 0;
        state.ground_plane = 0;
    }

    float accel = r->air_accelerate;
    if (walking) {
        int knockback = (state.pm_flags & ZVK_PMF_TIME_KNOCKBACK) && d < state.pm_time;
        accel = knockback ? zvk_pm_knockback_accel(r, state.pm_flags) : r->accelerate;
    }

    float speed = zvk_ps_horizontal_speed(&state);
    /* This is the speed as passed in; ground friction is not taken off here. */
    model->speed = speed;
    model->has_velocity = speed > 0.001f;
    if (model->has_velocity)
        model->heading = degrees_of(state.velocity[1], state.velocity[0]);

    float dir[3];
    /* Needs the walking flag as the jump left it, since a jumping command wishes like an airborne
       one. */
    float wish = zvk_pm_wish(&ctx, walking, dir);
    model->has_wish = wish > 0.001f;
    model->wish_heading = degrees_of(dir[1], dir[0]);

    int32_t mode = 0;
    if (!walking) {
        /* The order decides: surfing on a plane too steep to walk comes before the FLUX blend, and
           that before air control. Surfing and pure sideways strafing only cap the wish and swap
           the acceleration, so they stay in mode 0. */
        if (r->surf_accelerate > 0.0f && r->surf_wish_speed > 0.0f && state.ground_plane == 1 && !ctx.fj_flux) {
            if (r->surf_wish_speed < wish)
                wish = r->surf_wish_speed;
            accel = r->surf_accelerate;
        } else if (r->flux_strafe_accelerate > 0.0f && r->flux_strafe_wish_speed > 0.0f) {
            mode = 1;
            model->strafe_acceleration = r->flux_strafe_accelerate;
            model->strafe_wish_speed = r->flux_strafe_wish_speed;
            model->stop_acceleration = r->flux_stop_accelerate != 0.0f ? r->flux_stop_accelerate : r->air_accelerate;
        } else if (r->air_control > 0.0f) {
            if (c->forwardmove == 0 && c->rightmove != 0) {
                if (r->strafe_wish_speed < wish)
                    wish = r->strafe_wish_speed;
                accel = r->strafe_accelerate;
            } else {
                mode = 2;
                model->stop_acceleration = r->air_stop_accelerate;
            }
        }
    }

    model->wish_speed = wish;
    model->acceleration = accel;
    model->frame_time = t;
    model->walking = walking;
    model->mode = mode;
    if (mode == 1) {
        float low = model->strafe_acceleration * t * model->strafe_wish_speed;
        float high = t * accel * wish;
        /* For modes 1 and 2 this is the larger of two limits, not the amount at a particular
           angle; the gain function works that out itself. */
        model->step_limit = low > high ? low : high;
    } else if (mode == 2) {
        float a = model->stop_acceleration > accel ? model->stop_acceleration : accel;
        model->step_limit = t * a * wish;
    } else {
        model->step_limit = t * accel * wish;
    }
    return mode;
}

/* The amount the movement step's FLUX blend adds along the wish direction
 * for a projected speed c. */
static double flux_added(const zvk_strafe_model *m, double c)
{
    double amount;
    /* Uses the movement code's own blend function, so both give the same amount for the same
       inputs. */
    zvk_pm_flux_added(c, m->wish_speed, m->acceleration, m->frame_time, m->stop_acceleration,
                      m->strafe_acceleration, m->strafe_wish_speed, &amount);
    return amount;
}

float zvk_strafe_gain(const zvk_strafe_model *model, float angle)
{
    if (!model || !model->has_wish)
        return 0.0f;
    double speed = model->speed;
    double c = cos((double)angle * (double)PI_F / 180.0);
    double add;
    if (model->mode == 1) {
        add = flux_added(model, speed * c);
        if (!(add > 0.0))
            return 0.0f;
    } else {
        /* Folds any angle into 0 to 180, so 270 and -90 both count as 90. */
        double d = fabs(remainder((double)angle, 360.0));
        /* The float pi leaves cos(90) a hair off zero. */
        if (model->mode == 2 && d == 90.0)
            c = 0.0;
        /* The room left until the speed along the wish direction reaches the wish speed; with none
           left the command adds nothing. */
        double g = (double)model->wish_speed - speed * c;
        if (g <= 0.0)
            return 0.0f;
        double limit = model->step_limit;
        if (model->mode == 2) {
            /* Exactly 90 degrees still belongs to the normal acceleration. */
            float a = d > 90.0 ? model->stop_acceleration : model->acceleration;
            limit = model->frame_time * a * model->wish_speed;
        }
        add = g < limit ? g : limit;
    }
    /* The length of the sum of two vectors, less the old speed: at 400, adding 2.56 at 37.5
       degrees gives about 402.03, a gain of 2.03. */
    return (float)(sqrt(2.0 * speed * add * c + speed * speed + add * add) - speed);
}

/* The FLUX blend has no closed form: a coarse sweep finds the peak, a
 * golden-section search refines it. */
static float flux_best_angle(const zvk_strafe_model *model)
{
    float best_angle = 0.0f;
    float best = zvk_strafe_gain(model, 0.0f);
    /* Covers 0 to 180 degrees in quarter steps. Only a strictly better gain replaces the best, so
       the smallest angle wins a tie. */
    for (int i = 1; i <= 720; i++) {
        float angle = (float)i * 0.25f;
        float g = zvk_strafe_gain(model, angle);
        if (g > best) {
            best = g;
            best_angle = angle;
        }
    }
    double lo = (double)best_angle - 0.25, hi = (double)best_angle + 0.25;
    if (lo < 0.0)
        lo = 0.0;
    if (hi > 180.0)
        hi = 180.0;
    double x1 = hi - GOLDEN_RATIO * (hi - lo), x2 = lo + GOLDEN_RATIO * (hi - lo);
    float f1 = zvk_strafe_gain(model, (float)x1), f2 = zvk_strafe_gain(model, (float)x2);
    /* Each pass keeps 0.618 of the bracket and reuses one of the two gains, so it costs one new
       evaluation. Forty passes shrink half a degree far below what a float can tell apart. */
    for (int i = 0; i < 40; i++) {
        if (f1 < f2) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + GOLDEN_RATIO * (hi - lo);
            f2 = zvk_strafe_gain(model, (float)x2);
        } else {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - GOLDEN_RATIO * (hi - lo);
            f1 = zvk_strafe_gain(model, (float)x1);
        }
    }
    return (float)((lo + hi) * 0.5);
}

float zvk_strafe_best_angle(const zvk_strafe_model *model)
{
    if (!model || !model->has_wish || !model->has_velocity)
        return 0.0f;
    if (model->mode == 1)
        return flux_best_angle(model);
    float b = model->mode == 2 ? model->frame_time * model->acceleration * model->wish_speed : model->step_limit;
    /* The best angle is where the room left just equals the most one command can add. Wish 320 and
       limit 2.56 give 317.44; at speed 400 that is a cosine of 0.7936, about 37.5 degrees. A
       tighter angle leaves less room, a wider one turns more of the push sideways. */
    float f = model->wish_speed - b;
    if (f < 0.0f)
        f = 0.0f;
    float angle = 0.0f;
    /* When the speed does not exceed f the full step fits even straight ahead, so the angle stays
       0 and acos is kept within its range. */
    if (f < model->speed)
        angle = (float)(acos((double)f / (double)model->speed) * DEG_PER_RAD);
    if (model->mode == 2) {
        /* Past 90 degrees the stop acceleration takes over: the peak on
         * either side of the seam is checked. */
        if (angle >= 90.0f)
            angle = nextafterf(90.0f, 0.0f);
        /* The nearest float beyond 90 is the best the stop acceleration can offer, since its gain
           falls as the angle opens further. */
        float above = nextafterf(90.0f, 180.0f);
        if (zvk_strafe_gain(model, above) > zvk_strafe_gain(model, angle))
            angle = above;
    }
    return angle;
}
