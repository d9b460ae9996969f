/* Grind rails: catching a rail from the air and riding it, onto the next
 * rail where one continues from the end. The racer's feet ride the rail,
 * 24 units below its origin. */
#include "movement/specialmoves_internal.h"

/* Puts an airborne racer on the nearest rail and then moves the origin along that rail's segment
   until a jump, too little speed or the rail's end. The catch picks a candidate and stores its
   index and direction in ps->rail and ps->rail_dir; the ride reads them back each frame, with -1
   meaning no rail. The speed along the rail is not stored apart but read from the velocity, so
   each frame on the rail must leave the velocity pointing along it. Leaving by jump, slowness or
   an open end clears ps->rail first and then runs the air move for the same frame. */
#define FEET 24.0f
#define MIN_RAIL_SPEED 60.0f
#define CONNECT_RADIUS 16.0f

static void sub3(const float a[3], const float b[3], float out[3])
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

static void scale3(const float v[3], float s, float out[3])
{
    out[0] = v[0] * s;
    out[1] = v[1] * s;
    out[2] = v[2] * s;
}

/* Parameter of p on from + (to - from) k, clamped to the segment. */
static float segment_param(const float from[3], const float to[3], const float p[3])
{
    float d[3], rel[3];
    sub3(to, from, d);
    sub3(p, from, rel);
    float len2 = zvk_dot3(d, d);
    /* A segment of almost no length yields 0, its start, instead of a division by nearly zero. */
    float k = len2 <= 0.0001f ? 0.0f : zvk_dot3(rel, d) / len2;
    return k < 0.0f ? 0.0f : k > 1.0f ? 1.0f : k;
}

static void segment_point(const float from[3], const float to[3], float k, float out[3])
{
    for (int a = 0; a < 3; a++)
        out[a] = from[a] + (to[a] - from[a]) * k;
}

/* 1 when the current box fits at p. */
static int box_free(const zvk_pmove_ctx *ctx, const float p[3])
{
    zvk_trace_result tr;
    zvk_pm_trace(ctx, &tr, p, p, NULL, NULL);
    return !tr.startsolid && !tr.allsolid;
}

/* One rail's offer to the feet. side is 1 for travel from the first end to the second and -1 for
   the reverse; dir already points the way of travel, and point is the spot nearest the feet. */
typedef struct rail_catch {
    int32_t rail;
    int32_t side;
    float dist2;
    float along; /* speed along the rail */
    float dir[3];
    float point[3];
} rail_catch;

/* Whether rail i can take the feet; fills c when it can. */
static int rail_candidate(const zvk_pmove_ctx *ctx, int32_t i, const float feet[3], float radius, rail_catch *c)
{
    const float *v = ctx->ps->velocity;
    float a[3], b[3];
    zvk_world_rail_get(ctx->world, i, a, b);
    float k = segment_param(a, b, feet);
    float q[3];
    segment_point(a, b, k, q);
    float dx = feet[0] - q[0], dy = feet[1] - q[1];
    float dist2 = dx * dx + dy * dy;
    float above = feet[2] - q[2];
    /* The flat reach is 1.6 times the radius, since 1.6 squared is 2.56: a radius of 20 reaches 32
       units sideways. Upwards it is the plain radius, and the feet may be up to 8 units below the
       rail. */
    if (dist2 > radius * radius * 2.56f || above > radius || above < -8.0f)
        return 0;
    float u[3];
    sub3(b, a, u);
    if (zvk_pm_normalize(u) < 1.0f)
        return 0;
    /* Leaving past either end is not a catch. */
    float toward = zvk_dot3(v, u);
    if ((k >= 0.9999f && toward > 0.0f) || (k <= 0.0001f && toward < 0.0f))
        return 0;
    float along = fabsf(toward);
    if (along < MIN_RAIL_SPEED)
        return 0;
    c->rail = i;
    c->side = toward >= 0.0f ? 1 : -1;
    c->dist2 = dist2;
    c->along = along;
    scale3(u, (float)c->side, c->dir);
    zvk_pm_copy(c->point, q);
    return 1;
}

void zvk_pm_rail_catch(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    float radius = ctx->rules->rail_radius;
    if (radius == 0.0f || !ctx->world || ps->rail >= 0 || ps->walking || !(ps->velocity[2] < 40.0f))
        return;
    float feet[3] = {ps->origin[0], ps->origin[1], ps->origin[2] - FEET};
    rail_catch best = {.rail = -1}, c;
    int32_t count = zvk_world_rail_count(ctx->world);
    /* Candidates are ranked by flat distance alone, height left out; on a tie the lower index
       stays. */
    for (int32_t i = 0; i < count; i++)
        if (rail_candidate(ctx, i, feet, radius, &c) && (best.rail < 0 || c.dist2 < best.dist2))
            best = c;
    if (best.rail < 0)
        return;

    float at[3] = {best.point[0], best.point[1], best.point[2] + FEET};
    if (!box_free(ctx, at))
        return;
    float h = zvk_ps_horizontal_speed(ps);
    ps->rail = best.rail;
    ps->rail_dir = best.side;
    ps->walking = 0;
    /* The larger of flat speed and speed along the rail is kept, so catching at an angle costs
       nothing: 400 flat at 45 degrees to a level rail gives about 283 along it, yet the ride
       starts at 400. */
    scale3(best.dir, h > best.along ? h : best.along, ps->velocity);
    zvk_pm_copy(ps->origin, at);
}

/* The rail whose end lies at `end` and that runs on most nearly along u
 * (cosine above 0.5); -1 for none. */
static int32_t connecting_rail(const zvk_pmove_ctx *ctx, const float end[3], const float u[3], int32_t *side_out,
                               float dir_out[3])
{
    int32_t found = -1;
    /* A cosine of 0.5 is 60 degrees, so a rail that bends away by that much or more is not taken.
       The outputs are written only when a rail beats the best so far. */
    float best = 0.5f;
    int32_t count = zvk_world_rail_count(ctx->world);
    for (int32_t i = 0; i < count; i++) {
        if (i == ctx->ps->rail)
            continue;
        float a[3], b[3], gap[3], dir[3];
        int32_t side;
        zvk_world_rail_get(ctx->world, i, a, b);
        sub3(a, end, gap);
        if (zvk_dot3(gap, gap) <= CONNECT_RADIUS * CONNECT_RADIUS) {
            side = 1;
            sub3(b, a, dir);
        } else {
            sub3(b, end, gap);
            if (zvk_dot3(gap, gap) > CONNECT_RADIUS * CONNECT_RADIUS)
                continue;
            side = -1;
            sub3(a, b, dir);
        }
        if (zvk_pm_normalize(dir) < 1.0f)
            continue;
        float d = zvk_dot3(dir, u);
        if (d > best) {
            best = d;
            found = i;
            *side_out = side;
            zvk_pm_copy(dir_out, dir);
        }
    }
    return found;
}

/* Off the rail with the speed it had along it, into the air move. */
static void leave_rail(zvk_pmove_ctx *ctx, const float u[3], float speed)
{
    ctx->ps->rail = -1;
    scale3(u, speed, ctx->ps->velocity);
    zvk_pm_air_move(ctx);
}

void zvk_pm_rail_ride(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    float from[3], to[3];
    if (!zvk_world_rail_get(ctx->world, ps->rail, from, to)) {
        ps->rail = -1;
        return;
    }
    /* After the swap the rail runs from `from` to `to` in the direction of travel, and the rest of
       the ride needs no sign. */
    if (ps->rail_dir < 0) {
        float swap[3];
        zvk_pm_copy(swap, from);
        zvk_pm_copy(from, to);
        zvk_pm_copy(to, swap);
    }
    float u[3];
    sub3(to, from, u);
    float length = zvk_pm_normalize(u);
    float g = zvk_dot3(ps->velocity, u);

    if (zvk_pm_jump_wanted(ctx->cmd) && !(ps->pm_flags & ZVK_PMF_JUMP_HELD)) {
        ps->rail = -1;
        ps->pm_flags |= ZVK_PMF_JUMP_HELD;
        scale3(u, g, ps->velocity);
        /* The height speed is replaced, not added to, so a climbing rail does not raise the jump.
           The held flag set above keeps the same press from jumping again. */
        ps->velocity[2] = r->jump_velocity;
        zvk_pm_air_move(ctx);
        return;
    }

    /* Downhill u[2] is negative and gravity adds speed: gravity 800 on a slope of -0.5 gives 400
       per second, or 3.2 in a frame of 8 ms. */
    g = g + (r->rail_accelerate - r->gravity * u[2]) * ctx->frametime;
    if (g < MIN_RAIL_SPEED) {
        leave_rail(ctx, u, g);
        return;
    }

    float feet[3] = {ps->origin[0], ps->origin[1], ps->origin[2] - FEET};
    /* The parameter is worked out afresh from the feet and then advanced: 400 units per second for
       8 ms is 3.2 units, or 0.016 of a rail 200 long. */
    float k = segment_param(from, to, feet) + ctx->frametime * g / (length <= 0.0001f ? 1.0f : length);
    if (k < 1.0f) {
        segment_point(from, to, k, ps->origin);
        ps->origin[2] = ps->origin[2] + FEET;
        scale3(u, g, ps->velocity);
        ps->walking = 0;
        return;
    }

    float end[3] = {to[0], to[1], to[2] + FEET};
    int32_t side = 1;
    float dir[3] = {0.0f, 0.0f, 0.0f};
    /* Must run while ps->rail still names the current rail, which the search skips. */
    int32_t next = connecting_rail(ctx, to, u, &side, dir);
    /* Travel beyond the end is dropped: the racer stops exactly there, and either the next rail
       takes over with the full speed g or the air move starts from this point. */
    zvk_pm_copy(ps->origin, end);
    if (next >= 0 && box_free(ctx, end)) {
        ps->rail = next;
        ps->rail_dir = side;
        scale3(dir, g, ps->velocity);
        ps->walking = 0;
        return;
    }
    leave_rail(ctx, u, g);
}
