/* The movement step: one player command advanced through weapons, movement,
 * traversal volumes, triggers and gameplay, always in the same order. */
#include <math.h>
#include <stddef.h>
#include <string.h>

#include "movement/pmove_internal.h"
#include "collision/brush_internal.h"

/* Stripped from the step's private command copy while a Force Jump move runs or starts, so later
   passes that read ctx->cmd do not see them; the caller's command keeps them. */
#define CLEARED_BY_FJ_MOVE (ZVK_BUTTON_JUMP | ZVK_BUTTON_ATTACK | ZVK_BUTTON_USE | ZVK_BUTTON_32)

/* sin and cos of a, with a zero angle (a racer's usual roll, and often its
 * pitch) answered without the calls: sin(+-0) is +-0 and cos(+-0) is 1. */
static void sin_cos(double a, double *s, double *c)
{
    if (a == 0.0) {
        *s = a;
        *c = 1.0;
        return;
    }
    *s = sin(a);
    *c = cos(a);
}

/* Angles are pitch, yaw and roll in degrees, and each output may be null. Positive pitch looks
   down, since forward[2] is -sin(pitch). Angles (0, 90, 0) give roughly forward (0, 1, 0), right
   (1, 0, 0) and up (0, 0, 1). */
void zvk_angle_vectors(const float angles[3], float forward[3], float right[3], float up[3])
{
    const float to_rad = 0.017453292f;
    /* The conversion to radians is a float product widened afterwards, while the trigonometry runs
       in double and rounds once on storing. Moving either rounding can change the last bits of the
       result. */
    double p = (double)(angles[0] * to_rad);
    double y = (double)(angles[1] * to_rad);
    double r = (double)(angles[2] * to_rad);
    double sp, cp, sy, cy, sr, cr;
    sin_cos(p, &sp, &cp);
    sin_cos(y, &sy, &cy);
    sin_cos(r, &sr, &cr);
    if (forward) {
        forward[0] = (float)(cp * cy);
        forward[1] = (float)(cp * sy);
        forward[2] = (float)(-sp);
    }
    if (right) {
        right[0] = (float)(cr * sy - sr * sp * cy);
        right[1] = (float)(-sr * sp * sy - cr * cy);
        right[2] = (float)(-sr * cp);
    }
    if (up) {
        up[0] = (float)(cr * sp * cy + sr * sy);
        up[1] = (float)(cr * sp * sy - sr * cy);
        up[2] = (float)(cr * cp);
    }
}

/* Probes up to three heights above the feet, which lie 24 below the origin: one unit up, halfway
   to the eyes, and the eyes. With view_height 26, s2 is 50 and s1 is 25, so the probes sit at
   origin z -23, +1 and +26. The result, 0 to 3, counts wet probes from the bottom and stops at the
   first dry one. The liquid bits come from the lowest probe and are written even when zero. */
int zvk_pm_water_level_at(const zvk_world *world, const zvk_player_state *ps, float view_height,
                          uint32_t *liquid)
{
    float p[3] = {ps->origin[0], ps->origin[1], ps->origin[2] - 23.0f};
    uint32_t contents = zvk_world_point_contents(world, p, ps) & ZVK_CONTENTS_LIQUID;
    *liquid = contents;
    if (!contents)
        return 0;
    float s2 = view_height + 24.0f;
    float s1 = floorf(s2 * 0.5f);
    p[2] = ps->origin[2] - 24.0f + s1;
    if (!(zvk_world_point_contents(world, p, ps) & ZVK_CONTENTS_LIQUID))
        return 1;
    p[2] = ps->origin[2] - 24.0f + s2;
    if (!(zvk_world_point_contents(world, p, ps) & ZVK_CONTENTS_LIQUID))
        return 2;
    return 3;
}

/* Reports level 0 and liquid 0 without gameplay or a player, and liquid_out may be null. It
   measures at the player's own view_height, without the eye height change that liquid_view_height
   makes. */
int32_t zvk_gp_water_level(const zvk_course *course, const zvk_player_state *ps, int32_t *liquid_out)
{
    uint32_t liquid = 0;
    int level = 0;
    if (zvk_course_gameplay(course) && ps)
        level = zvk_pm_water_level_at(course->world, ps, ps->view_height, &liquid);
    if (liquid_out)
        *liquid_out = (int32_t)liquid;
    return level;
}

/* Null mins or maxs stand for the racer's current box in ctx. zvk_pm_move fills that box after
   duck, so a trace made earlier must bring its own, as duck does. */
void zvk_pm_trace(const zvk_pmove_ctx *ctx, zvk_trace_result *tr, const float start[3], const float end[3],
                  const float mins[3], const float maxs[3])
{
    if (!mins)
        mins = ctx->mins;
    if (!maxs)
        maxs = ctx->maxs;
    if (ctx->trace_cache)
        zvk_trace_cached(ctx->world, ctx->trace_cache, tr, start, end, mins, maxs, ZVK_MASK_PLAYER, ctx->ps,
                         ctx->fj_flux ? 1 : 0);
    else if (ctx->fj_flux)
        zvk_trace(ctx->world, tr, start, end, mins, maxs, ZVK_MASK_PLAYER, ctx->ps, 1);
    else
        zvk_trace_box_movers(ctx->world, tr, start, end, mins, maxs, ZVK_MASK_PLAYER, ctx->ps);
}

static void no_ground(zvk_player_state *ps)
{
    ps->walking = 0;
    ps->ground_plane = 0;
}

/* Looks a quarter unit down and leaves one of three states: no ground (both flags 0), ground too
   steep to walk (ground_plane 1, walking 0) or walkable ground (both 1). It runs before and after
   the move. The old value of walking tells a landing from standing, so nothing may clear it ahead
   of this call. */
void zvk_pm_ground_trace(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;

    /* Rising this fast the FLUX Force Jump never touches down. */
    if (ctx->fj_flux && ps->velocity[2] > 180.0f) {
        ps->ground_surface = 0;
        no_ground(ps);
        return;
    }

    float point[3] = {ps->origin[0], ps->origin[1], ps->origin[2] - 0.25f};
    zvk_trace_result tr;
    zvk_pm_trace(ctx, &tr, ps->origin, point, NULL, NULL);
    ps->ground_surface = (uint32_t)tr.surface_flags;

    /* A racer rising and leaving the plane faster than this counts as airborne. On flat ground a
       vertical speed of 50 leaves it under the limit of 10, but stays grounded under 100, which
       applies when a started FLUX jump is more than 10 units below its start height with jump
       still wanted. */
    float away_limit = 10.0f;
    if (ctx->fj_flux && (ps->forcejump.flags & ZVK_FJF_STARTED) && zvk_pm_jump_wanted(ctx->cmd) &&
        ps->forcejump.start_height - ps->origin[2] > 10.0f)
        away_limit = 100.0f;
    /* Fraction 1 means the trace hit nothing. ground_normal keeps its previous value on this path,
       so read it together with ground_plane. */
    if (tr.fraction == 1.0f ||
        (ps->velocity[2] > 0.0f && zvk_dot3(ps->velocity, tr.plane_normal) > away_limit)) {
        no_ground(ps);
        return;
    }

    zvk_pm_copy(ps->ground_normal, tr.plane_normal);
    ps->ground_plane = 1;
    /* ground_plane stays 1 on a steep plane because the air move needs it for surfing and for
       clipping against the slope. */
    if (tr.plane_normal[2] < r->min_walk_normal) {
        ps->walking = 0;
        return;
    }

    int was_walking = ps->walking;
    /* A racer who was already walking has not landed, so the landing work below is skipped. */
    if (r->slope_landing_clip && was_walking) {
        ps->walking = 1;
        return;
    }
    if (r->slope_landing_clip && ps->velocity[2] < 0.0f) {
        const float *n = tr.plane_normal;
        /* A positive value means the racer travels the way the slope faces, which is downhill.
           With normal (0.6, 0, 0.8) and velocity (300, 0, -400) it is 180 and the full dot product
           is -140, so the landing is clipped along the slope. An uphill landing is left alone
           here. */
        float horizontal = ps->velocity[0] * n[0] + ps->velocity[1] * n[1];
        if (horizontal > 0.0f && zvk_dot3(ps->velocity, n) < 0.0f)
            zvk_pm_clip(ps->velocity, n, ps->velocity, r->overclip);
    }

    if (!was_walking && ctx->fj_flux) {
        const float *n = tr.plane_normal;
        int flat = n[0] == 0.0f && n[1] == 0.0f && n[2] == 1.0f;
        if (!flat && !ctx->flux_walkable_hit)
            zvk_pm_clip(ps->velocity, n, ps->velocity, r->overclip);
        /* The squared vertical speed at this height, by v^2 - 2gh from the start of the step;
           falling makes it larger. Starting at -200 with no height change gives 40000, scaled to
           4, so vertical speed is zeroed. Starting at -90 gives 0.81 and leaves it, unless ducking
           doubles that to 1.62. */
        float k = ctx->start_vz * ctx->start_vz - (ps->origin[2] - ctx->start_z) * 2.0f * r->gravity;
        if (k >= 0.0f && ctx->water_level < 3) {
            k = k / 10000.0f;
            if (ps->pm_flags & ZVK_PMF_DUCKED)
                k = k * 2.0f;
            if (ctx->water_level == 1)
                k = k * 0.5f;
            else if (ctx->water_level == 2)
                k = k * 0.25f;
            if (k >= 1.0f)
                ps->velocity[2] = 0.0f;
        }
    }

    /* Judged by the speed at the start of the step, because the move or the clips above may
       already have changed the present one. A hard landing overwrites a running pm_time; under
       knockback the land flag is added beside the knockback flag. */
    if (!was_walking && r->land_msec > 0 && ctx->start_vz < -r->land_fall_speed) {
        ps->pm_time = r->land_msec;
        if (ps->pm_flags & ZVK_PMF_TIME_KNOCKBACK)
            ps->pm_flags |= ZVK_PMF_TIME_LAND;
        else
            ps->pm_flags &= ~(uint32_t)ZVK_PMF_KNOCKBACK_GROUND;
    }
    ps->walking = 1;
}

/* The FLUX Force Jump measures liquids at its own eye heights. */
static float liquid_view_height(const zvk_pmove_ctx *ctx)
{
    /* An exact comparison works because duck stores the literal 12. When the step begins this is
       still the height from the step before; note_liquid sees the new one. */
    float vh = ctx->ps->view_height;
    if (ctx->fj_flux)
        vh = vh == 12.0f ? 12.0f : 36.0f;
    return vh;
}

/* Copies the command on first use and points ctx->cmd at the copy, so later phases see the edits.
   Further calls return the same copy with earlier edits kept. Take the pointer from here before
   writing to any command field. */
static zvk_usercmd *writable_cmd(zvk_pmove_ctx *ctx)
{
    if (ctx->cmd != &ctx->cmd_copy) {
        ctx->cmd_copy = *ctx->cmd;
        ctx->cmd = &ctx->cmd_copy;
    }
    return &ctx->cmd_copy;
}

/* Crouching takes effect at once, while standing up needs room. A running Force Jump move sets the
   ducked flag but keeps the eyes at 26. This has to run before zvk_pm_bounds, so that the box
   matches the new stance. */
static void duck(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    if (ctx->fj_move || ctx->cmd->upmove < 0) {
        ps->pm_flags |= ZVK_PMF_DUCKED;
        ps->view_height = ctx->fj_move ? 26.0f : 12.0f;
    } else if (ps->pm_flags & ZVK_PMF_DUCKED) {
        static const float stand_mins[3] = {-15.0f, -15.0f, -24.0f};
        static const float stand_maxs[3] = {15.0f, 15.0f, 32.0f};
        zvk_trace_result tr;
        /* A trace of no length tests whether the standing box fits where the racer is. If it
           starts in solid the flag stays set, and the test is repeated next step. */
        zvk_pm_trace(ctx, &tr, ps->origin, ps->origin, stand_mins, stand_maxs);
        if (!tr.startsolid && !tr.allsolid)
            ps->pm_flags &= ~(uint32_t)ZVK_PMF_DUCKED;
        ps->view_height = (ps->pm_flags & ZVK_PMF_DUCKED) ? 12.0f : 26.0f;
    } else {
        ps->view_height = 26.0f;
    }
}

/* All timed flags share pm_time, so they expire together. With 50 left, a step of 8 leaves 42,
   while a step of 50 clears the time and every flag. If land_msec is not positive and neither
   knockback nor a water jump is flagged, leftover time is dropped at once. */
static void run_timer(zvk_pmove_ctx *ctx, int32_t d)
{
    zvk_player_state *ps = ctx->ps;
    if ((ctx->rules->land_msec > 0 || (ps->pm_flags & (ZVK_PMF_TIME_KNOCKBACK | ZVK_PMF_TIME_WATERJUMP))) &&
        d < ps->pm_time) {
        ps->pm_time -= d;
    } else {
        ps->pm_flags &= ~(uint32_t)ZVK_PMF_ALL_TIMES;
        ps->pm_time = 0;
    }
    /* Touching walkable ground ends a water jump early; otherwise pick_move would keep choosing
       the water jump move until the time ran out. */
    if (ctx->gameplay && (ps->pm_flags & ZVK_PMF_TIME_WATERJUMP) && ps->walking) {
        ps->pm_time = 0;
        ps->pm_flags &= ~(uint32_t)(ZVK_PMF_TIME_WATERJUMP | ZVK_PMF_KNOCKBACK_GROUND);
    }
}

/* boost_time holds three states in its sign: positive while boosting, negative while cooling down,
   zero when ready. With 4 left, a step of 8 gives -4, which is replaced by the full negative
   cooldown and then counted up to zero. A boost pushes in the step that starts it, along the view
   direction including pitch. Zero boost_accelerate turns the feature off. */
static void run_boost(zvk_pmove_ctx *ctx, int32_t d)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    if (r->boost_accelerate == 0.0f)
        return;
    if ((ctx->cmd->buttons & ZVK_BUTTON_BOOST) && ps->boost_time == 0 && ps->boost_meter >= 1.0f) {
        ps->boost_meter = 0.0f;
        ps->boost_time = r->boost_msec;
    }
    if (ps->boost_time > 0) {
        for (int a = 0; a < 3; a++)
            ps->velocity[a] = ps->velocity[a] + ctx->forward[a] * r->boost_accelerate * ctx->frametime;
        ps->boost_time -= d;
        if (ps->boost_time < 1)
            ps->boost_time = -r->boost_cooldown_msec;
    } else if (ps->boost_time < 0) {
        ps->boost_time += d;
        if (ps->boost_time > 0)
            ps->boost_time = 0;
    }
}

/* Fills while boost_time is zero, so neither during a boost nor its cooldown. With speed 320 and a
   cap of 200, moving at 600 counts an excess of 200, not 280. The limit of 1 is the very value
   run_boost needs to fire. */
static void fill_boost_meter(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    if (r->boost_accelerate == 0.0f || ps->boost_time != 0)
        return;
    float h = zvk_ps_horizontal_speed(ps);
    if (!(h > r->speed))
        return;
    float excess = h - r->speed;
    if (r->boost_fill_cap > 0.0f && r->boost_fill_cap < excess)
        excess = r->boost_fill_cap;
    ps->boost_meter = ps->boost_meter + r->boost_fill_rate * excess * ctx->frametime;
    if (ps->boost_meter > 1.0f)
        ps->boost_meter = 1.0f;
}

/* The order is a priority list and one move runs per step. A rail beats everything, and flight
   beats hook, water jump and ladder. From level 2 water beats walking, so a racer on the bottom
   swims, while at level 1 he still walks. Without gameplay just rail, walk and air remain. */
static void pick_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    if (ps->rail >= 0)
        zvk_pm_rail_ride(ctx);
    else if (!ctx->gameplay && ps->walking)
        zvk_pm_walk_move(ctx);
    else if (!ctx->gameplay)
        zvk_pm_air_branch(ctx);
    else if (ctx->flight)
        zvk_pm_fly_move(ctx);
    else if (ps->gameplay_section.hook_state == 2)
        zvk_pm_hook_move(ctx);
    else if (ps->pm_flags & ZVK_PMF_TIME_WATERJUMP)
        zvk_pm_water_jump_move(ctx);
    else if (ctx->ladder)
        zvk_pm_ladder_move(ctx);
    else if (ctx->water_level >= 2 && ctx->fj_flux)
        zvk_pm_water_move_flux(ctx);
    else if (ctx->water_level >= 2)
        zvk_pm_water_move(ctx);
    else if (ps->walking)
        zvk_pm_walk_move(ctx);
    else
        zvk_pm_air_branch(ctx);
}

static int velocity_changed(const float before[3], const float after[3])
{
    /* Compares bits, not values: 0 and -0 count as a change. */
    return memcmp(before, after, 3 * sizeof(float)) != 0;
}

/* A weapon pass, with Force Jump version 5 watching what it does. */
static void weapon_pass(zvk_pmove_ctx *ctx, int q3, const float old_origin[3])
{
    zvk_player_state *ps = ctx->ps;
    float before[3];
    zvk_pm_copy(before, ps->velocity);
    const int watched = ctx->fj_version == ZVK_FJ_VERSION_5;
    /* The hit mark is cleared and the armed flag set right before the weapon step, and both are
       removed after it, so a mark found below was made during this pass. A marked hit counts as a
       change by the world and a changed velocity as one by the weapon; one pass can record both. */
    if (watched)
        ps->forcejump.flags = (ps->forcejump.flags & ~(uint32_t)ZVK_FJF_HIT_MARK) | ZVK_FJF_ARMED;
    if (q3)
        ctx->steps->weapon_step_q3(ctx->course, ps, ctx->cmd, ctx->rules);
    else
        ctx->steps->weapon_step(ctx->course, ps, ctx->cmd, ctx->rules, old_origin);
    if (watched) {
        if (ps->forcejump.flags & ZVK_FJF_HIT_MARK)
            ctx->change_bits |= ZVK_PM_CHANGED_BY_WORLD;
        ps->forcejump.flags &= ~(uint32_t)(ZVK_FJF_ARMED | ZVK_FJF_HIT_MARK);
        if (velocity_changed(before, ps->velocity))
            ctx->change_bits |= ZVK_PM_CHANGED_BY_WEAPON;
    }
}

/* What one call carries from phase to phase besides the step context. */
typedef struct pmove_call {
    const zvk_usercmd *given_cmd; /* the caller's command, never rewritten */
    int32_t msec;                 /* the command's duration cut to 200 */
    uint32_t old_flags;           /* pm_flags as the command arrived */
    float old_origin[3];
    int has_fj;
    int old_water_level;
    int was_airborne;             /* off the ground and off any rail before the move */
    float saved_velocity[3];      /* the velocity the move started from */
    zvk_pmove_ctx ctx;            /* last: its copies need no clearing */
} pmove_call;

/* Takes old_flags before clearing the teleport flag, so it still holds the flags as they arrived.
   A command of 1000 ms moves as 200 and the rest is dropped, though given_cmd still reads 1000. */
static void begin_command(pmove_call *c, zvk_player_state *ps, const zvk_usercmd *cmd)
{
    int32_t d = cmd->msec;
    c->given_cmd = cmd;
    c->old_flags = ps->pm_flags;
    ps->launch_marker = 0;
    ps->pm_flags &= ~(uint32_t)ZVK_PMF_TELEPORTED;
    zvk_pm_copy(c->old_origin, ps->origin);
    if (d > 200)
        d = 200;
    c->msec = d;
}

/* Haste, from a powerup or the loadout, is a faster copy of the rules. */
static void begin_context(pmove_call *c, const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    ctx->course = course;
    ctx->world = zvk_course_world(course);
    ctx->ps = ps;
    ctx->cmd = c->given_cmd;
    ctx->gameplay = zvk_gp_is_active(course, ps);
    /* Powerup and loadout haste do not add up: either one gives a single factor of 1.3, cut to a
       whole number, so 325 becomes 422. The copy lives in the context, leaving the caller's rules
       unchanged. */
    int haste = ctx->gameplay && zvk_gp_powerup_active(ps, 0);
    if (haste || (rules->loadout & ZVK_LOADOUT_HS)) {
        ctx->rules_copy = *rules;
        ctx->rules_copy.speed = (float)trunc((double)rules->speed * 1.3);
        ctx->rules = &ctx->rules_copy;
    } else {
        ctx->rules = rules;
    }
    const zvk_rules *r = ctx->rules;
    c->has_fj = (r->loadout & ZVK_LOADOUT_FJ) != 0;

    ctx->frametime = (float)c->msec * 0.001f;
    /* These hold the state before any movement; the landing, impact and back-speed rules compare
       against them after ps has changed. stood in particular survives the first ground trace,
       which may rewrite walking. */
    ctx->start_vz = ps->velocity[2];
    ctx->start_z = ps->origin[2];
    ctx->stood = ps->walking;
    ctx->fj_version = zvk_fj_version(r);
    ctx->fj_flux = ctx->fj_version == ZVK_FJ_VERSION_5 && r->style == ZVK_STYLE_FLUX;
}

/* A running roll steers by itself: its own keys replace the player's. */
static void apply_forcejump_command(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    zvk_player_state *ps = ctx->ps;
    int dead = (ps->gameplay_section.flags & ZVK_GPF_DEAD) != 0;
    /* The dead are excluded, so their command is not replaced even if the roll flag is still set. */
    if (c->has_fj && (ps->forcejump.flags & ZVK_FJF_ROLL) && !dead) {
        ctx->fj_move = 1;
        ctx->fj_move_speed = zvk_forcejump_move_speed(ctx->fj_version, ps);
        zvk_usercmd *cmd = writable_cmd(ctx);
        int32_t move = ps->forcejump.move;
        /* Move codes 5, 6, 7 and 8 become full forward, back, right and left; any other code gives
           no movement keys. Upmove is zeroed too, so the roll neither jumps nor crouches through
           the command. */
        cmd->forwardmove = move == 5 ? 127 : move == 6 ? -127 : 0;
        cmd->rightmove = move == 7 ? 127 : move == 8 ? -127 : 0;
        cmd->upmove = 0;
        cmd->buttons &= ~(uint32_t)CLEARED_BY_FJ_MOVE;
    } else if (ctx->fj_version == ZVK_FJ_VERSION_5 && (ps->forcejump.flags & ZVK_FJF_ROLL_ENDED)) {
        /* A crouch still held from the roll must not start another. */
        ps->forcejump.flags &= ~(uint32_t)ZVK_FJF_ROLL_ENDED;
        if (ctx->cmd->upmove < 0)
            writable_cmd(ctx)->upmove = 0;
    }
}

static void set_view(zvk_pmove_ctx *ctx)
{
    zvk_pm_copy(ctx->ps->view_angles, ctx->cmd->angles);
    zvk_angle_vectors(ctx->ps->view_angles, ctx->forward, ctx->right, ctx->up);
}

/* Liquids, flight and ladders as the command begins; letting go of attack
 * releases the hook. */
static void read_surroundings(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    zvk_player_state *ps = ctx->ps;
    /* Without gameplay, water level, flight and ladder stay at the zero zvk_pm_move gave them,
       which the air move relies on. */
    if (!ctx->gameplay)
        return;
    ctx->water_level = zvk_pm_water_level_at(ctx->world, ps, liquid_view_height(ctx), &ctx->liquid);
    c->old_water_level = ctx->water_level;
    ctx->flight = zvk_gp_powerup_active(ps, 1);
    ctx->ladder = ctx->steps->on_ladder(ctx->course, ps);
    if (!(ctx->cmd->buttons & ZVK_BUTTON_ATTACK)) {
        ps->gameplay_section.flags |= ZVK_GPF_HOOK_RELEASED;
        if (ps->weapon_section.state.weapon == ZVK_WEAPON_HOOK)
            zvk_ps_push_pending_event(ps);
    }
}

/* Both forms of jump input must be up before a new press counts. It has to run before the move,
   where check_jump and air_jump test the flag. A running roll has already emptied both inputs, so
   the flag clears even if the player still holds jump. */
static void release_jump(zvk_pmove_ctx *ctx)
{
    if (ctx->cmd->upmove < 1 && !(ctx->cmd->buttons & ZVK_BUTTON_JUMP))
        ctx->ps->pm_flags &= ~(uint32_t)ZVK_PMF_JUMP_HELD;
}

static void tick_forcejump(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    zvk_forcejump_tick(ctx->fj_version, ctx->ps, ctx->cmd, ctx->rules, c->msec);
}

/* was_airborne and saved_velocity must be taken before pick_move, since rebound, the ground timer
   and the triggers need the state the move overwrites. On a rail the second ground trace is
   skipped. */
static void move_racer(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    zvk_player_state *ps = ctx->ps;
    c->was_airborne = !ps->walking && ps->rail < 0;
    zvk_pm_copy(c->saved_velocity, ps->velocity);
    pick_move(ctx);
    if (ps->rail < 0)
        zvk_pm_ground_trace(ctx);
}

/* Entering, leaving or landing in liquid; the impact counts the fall. */
static void note_liquid(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    zvk_player_state *ps = ctx->ps;
    if (!ctx->gameplay)
        return;
    uint32_t liquid = 0;
    int new_level = zvk_pm_water_level_at(ctx->world, ps, liquid_view_height(ctx), &liquid);
    /* Impact is a squared speed, v^2 + 2gh. Starting at -300 and dropping 10 units under gravity
       800 gives 90000 + 16000 = 106000. A racer who began rising, or who flies, gets the squared
       start speed alone. */
    float impact = ctx->start_vz * ctx->start_vz;
    float fall = ctx->start_z - ps->origin[2];
    if (fall > 0.0f && ctx->start_vz <= 0.0f && !ctx->flight)
        impact = impact + ctx->rules->gravity * 2.0f * fall;
    ctx->steps->note_liquid(ps, c->old_water_level, new_level, liquid, c->was_airborne && ps->walking, impact,
                            ctx->cmd);
}

/* Landing hard on a slope throws the racer back up. */
static void rebound(pmove_call *c)
{
    zvk_player_state *ps = c->ctx.ps;
    const zvk_rules *r = c->ctx.rules;
    if (r->rebound_scale > 0.0f && c->was_airborne && ps->walking && ps->rail < 0 && ps->ground_normal[2] < 0.99f) {
        /* The speed into the slope before the move took it away. Falling at 500 onto normal (0.6,
           0, 0.8) gives 400; a rebound_scale of 0.5 then adds 200 upward if rebound_speed is below
           400. Marking jump as held keeps a key that is still down from firing an air jump next
           step. */
        float m = -zvk_dot3(c->saved_velocity, ps->ground_normal);
        if (m > r->rebound_speed) {
            ps->velocity[2] = ps->velocity[2] + r->rebound_scale * m;
            ps->pm_flags |= ZVK_PMF_JUMP_HELD;
            no_ground(ps);
        }
    }
}

/* Ground and rails give back the double jump and the wall kick. */
static void count_ground_time(pmove_call *c)
{
    zvk_player_state *ps = c->ctx.ps;
    /* Runs after rebound, so a racer thrown back up is no longer walking and neither restarts the
       timer nor regains his air jumps here. Landing sets the time to 0, and growth stops past
       999999, which keeps it from overflowing. */
    if (ps->walking) {
        if (c->was_airborne)
            ps->ground_time = 0;
        else if (ps->ground_time <= 999999)
            ps->ground_time += c->msec;
        ps->pm_flags &= ~(uint32_t)(ZVK_PMF_DOUBLE_JUMPED | ZVK_PMF_WALL_KICKED);
    }
    if (ps->rail >= 0)
        ps->pm_flags &= ~(uint32_t)(ZVK_PMF_DOUBLE_JUMPED | ZVK_PMF_WALL_KICKED);
}

/* A move that starts now takes the jump and attack buttons for itself. */
static void start_forcejump_move(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    /* Passes the caller's command and the ducked state on arrival, because by now ctx->cmd and
       pm_flags may have been rewritten. It must come before the weapon passes, or they would still
       see the attack button. */
    int move_started = zvk_forcejump_try_move(ctx, c->given_cmd, (c->old_flags & ZVK_PMF_DUCKED) != 0);
    if (move_started)
        writable_cmd(ctx)->buttons &= ~(uint32_t)CLEARED_BY_FJ_MOVE;
}

/* Bits collect in change_bits through the later phases and are handed over once, in
   finish_forcejump. */
static void note_velocity_change(zvk_pmove_ctx *ctx, const float before[3])
{
    if (velocity_changed(before, ctx->ps->velocity))
        ctx->change_bits |= ZVK_PM_CHANGED_BY_WORLD;
}

static void touch_traversal(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    float before[3];
    zvk_pm_copy(before, ctx->ps->velocity);
    zvk_traversal_touch(ctx->course, ctx->ps, c->old_origin, ctx->rules->gravity);
    note_velocity_change(ctx, before);
}

static void snap_velocity(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    /* Rounds to whole units, ties going to even in the default rounding mode: 2.5 becomes 2 and
       3.5 becomes 4. Velocity set afterwards by triggers, the second weapon pass or the gameplay
       step is not rounded in this step. */
    if (ctx->rules->snap_velocity || ctx->fj_flux) {
        for (int a = 0; a < 3; a++)
            ps->velocity[a] = (float)rint((double)ps->velocity[a]);
    }
}

static void touch_triggers(pmove_call *c)
{
    zvk_pmove_ctx *ctx = &c->ctx;
    if (!ctx->gameplay)
        return;
    float before[3];
    zvk_pm_copy(before, ctx->ps->velocity);
    ctx->steps->touch_triggers(ctx->course, ctx->ps, ctx->rules, c->old_origin, c->saved_velocity, ctx->frametime);
    note_velocity_change(ctx, before);
}

static void gameplay_step(zvk_pmove_ctx *ctx)
{
    if (!ctx->gameplay)
        return;
    float before[3];
    zvk_pm_copy(before, ctx->ps->velocity);
    ctx->steps->gameplay_step(ctx->course, ctx->ps, ctx->cmd, ctx->rules);
    note_velocity_change(ctx, before);
    /* Traced after the gameplay step, and not during a Force Jump move, which has taken the use
       button out of the command. */
    if (ctx->cmd->buttons & ZVK_BUTTON_USE)
        ctx->steps->use_trace(ctx->course, ctx->ps);
}

static void finish_forcejump(zvk_pmove_ctx *ctx)
{
    zvk_forcejump_finish(ctx->fj_version, ctx->ps, ctx->rules, ctx->change_bits);
    if (ctx->fj_version == ZVK_FJ_VERSION_5)
        zvk_forcejump_pose(ctx);
}

/* Stops at zero: 5 left with a step of 8 gives 0. Values of zero or below are not touched. */
static void count_down(zvk_player_state *ps, int32_t d)
{
    if (ps->countdown >= 1) {
        ps->countdown -= d;
        if (ps->countdown < 0)
            ps->countdown = 0;
    }
}

void zvk_pm_move(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules,
                 const zvk_pm_steps *steps)
{
    /* A null player, command or rules, or a duration below 1 ms, leaves the state untouched.
       course and steps are not checked here. */
    if (!ps || !cmd || !rules || cmd->msec < 1)
        return;
    pmove_call call;
    /* Clearing stops at cmd_copy, which writable_cmd fills before use. A new context field that
       must start at zero has to be declared ahead of it. */
    memset(&call, 0, offsetof(pmove_call, ctx) + offsetof(zvk_pmove_ctx, cmd_copy));
    zvk_pmove_ctx *ctx = &call.ctx;

    begin_command(&call, ps, cmd);
    /* These two run before begin_context, so the start speed, start height and haste it records
       include whatever they changed. */
    steps->weapon_tick(course, ps, rules, call.msec);
    steps->prepare_command(course, ps, rules);
    begin_context(&call, course, ps, rules);
    ctx->steps = steps;
    /* The step's traces share one gathering of nearby brushes. */
    zvk_trace_cache trace_cache;
    /* The rest of the cache stays unset, so the count must be in place before the first trace,
       which duck may already make. */
    trace_cache.count = -1;
    ctx->trace_cache = &trace_cache;
    apply_forcejump_command(&call);
    set_view(ctx);
    read_surroundings(&call);

    release_jump(ctx);
    duck(ctx);
    zvk_pm_bounds(ps, ctx->mins, ctx->maxs);
    /* The timers and pick_move read walking, so the ground must be known before them. */
    zvk_pm_ground_trace(ctx);
    tick_forcejump(&call);
    run_timer(ctx, call.msec);
    run_boost(ctx, call.msec);

    move_racer(&call);
    note_liquid(&call);
    rebound(&call);
    count_ground_time(&call);
    fill_boost_meter(ctx);
    start_forcejump_move(&call);

    weapon_pass(ctx, 0, call.old_origin);
    touch_traversal(&call);
    snap_velocity(ctx);
    touch_triggers(&call);
    weapon_pass(ctx, 1, call.old_origin);
    gameplay_step(ctx);

    finish_forcejump(ctx);
    count_down(ps, call.msec);
}
