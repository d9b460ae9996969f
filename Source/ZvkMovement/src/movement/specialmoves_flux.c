/* The slide and step slide of the FLUX style with the version-5 Force Jump:
 * a firmer over-bounce, and a slide that gives up rather than turn back. */
#include "movement/specialmoves_internal.h"

/* Moves the player's box through one frame of sliding and, in the step form, weighs that result
   against a second slide begun one step higher. Both work directly on the origin and velocity in
   ctx->ps, so the step move saves the start values and puts them back before its second attempt.
   Gravity is not applied here; a caller that wants it takes it off the velocity first. A clip
   against walkable ground sets ctx->flux_walkable_hit, and the mark stays even when the step move
   drops that attempt. */
#define MAX_PASSES 4
#define MAX_PLANES 5
#define FLUX_OVERBOUNCE 1.01f

static void zero(float v[3])
{
    v[0] = 0.0f;
    v[1] = 0.0f;
    v[2] = 0.0f;
}

static float horizontal_dist2(const float a[3], const float b[3])
{
    float dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

/* Clips v against the stored planes in turn until one result leaves every
 * other plane alone; 1 with that result in v. */
static int clip_planes(zvk_pmove_ctx *ctx, float planes[][3], int count, float v[3])
{
    float c[3];
    zvk_pm_copy(c, v);
    for (int i = 0; i < count; i++) {
        /* c carries over from plane to plane, so the second plane clips what the first already
           bent. On failure v is left as it was. */
        zvk_pm_clip(c, planes[i], c, FLUX_OVERBOUNCE);
        if (planes[i][2] >= ctx->rules->min_walk_normal)
            ctx->flux_walkable_hit = 1;
        int clear = 1;
        for (int j = 0; j < count && clear; j++)
            if (j != i && zvk_dot3(c, planes[j]) < 0.0f)
                clear = 0;
        if (clear) {
            zvk_pm_copy(v, c);
            return 1;
        }
    }
    return 0;
}

/* Runs the passes; 0 when the box was stuck, which skips the timer's
 * restore of the start velocity. */
static int slide_passes(zvk_pmove_ctx *ctx, const float start_v[3])
{
    zvk_player_state *ps = ctx->ps;
    float *v = ps->velocity;
    float planes[MAX_PLANES][3];
    int count = 0;
    float t = ctx->frametime;

    for (int pass = 0; pass < MAX_PASSES; pass++) {
        float end[3];
        for (int a = 0; a < 3; a++)
            end[a] = ps->origin[a] + v[a] * t;
        zvk_trace_result tr;
        zvk_pm_trace(ctx, &tr, ps->origin, end, NULL, NULL);
        if (tr.allsolid) {
            v[2] = 0.0f;
            return 0;
        }
        if (tr.fraction > 0.0f) {
            zvk_pm_copy(ps->origin, tr.endpos);
            /* Any real movement forgets the old planes, so two or more gather only through passes
               that end at fraction 0. */
            count = 0;
        }
        if (tr.fraction == 1.0f)
            break;
        if (count >= MAX_PLANES) {
            zero(v);
            break;
        }

        int same = 0;
        for (int i = 0; i < count && !same; i++)
            same = zvk_dot3(tr.plane_normal, planes[i]) > 0.99f;
        if (same) {
            for (int a = 0; a < 3; a++)
                v[a] = v[a] + tr.plane_normal[a];
            /* A match needs a stored plane, hence a trace of fraction 0, so t stays whole here:
               the nudge off the plane costs a pass, not time. */
            t = t - t * tr.fraction;
            continue;
        }

        zvk_pm_copy(planes[count], tr.plane_normal);
        count++;
        float before[3];
        zvk_pm_copy(before, v);
        if (!clip_planes(ctx, planes, count, v)) {
            if (count != 2) {
                zero(v);
                break;
            }
            float dir[3];
            zvk_cross3(planes[0], planes[1], dir);
            zvk_pm_normalize(dir);
            /* Two planes meet in a crease, and the speed along it is kept. The order of the cross
               product does not matter, since d changes sign with dir. */
            float d = zvk_dot3(dir, before);
            for (int a = 0; a < 3; a++)
                v[a] = dir[a] * d;
        }
        /* Never bounce back the way the move came. */
        if (zvk_dot3(v, start_v) <= 0.0f) {
            /* A dot product of exactly 0 also stops the move, so a turn of a full 90 degrees ends
               it. */
            zero(v);
            break;
        }
        t = t - t * tr.fraction;
    }
    return 1;
}

void zvk_pm_flux_slide_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    float start_v[3];
    zvk_pm_copy(start_v, ps->velocity);
    if (!slide_passes(ctx, start_v))
        return;
    /* With these timers the slide changes only the position; what the planes took from the
       velocity is given back. */
    if (ps->pm_time > 0 &&
        (ctx->rules->land_msec > 0 || (ps->pm_flags & (ZVK_PMF_TIME_KNOCKBACK | ZVK_PMF_TIME_WATERJUMP))))
        zvk_pm_copy(ps->velocity, start_v);
}

void zvk_pm_flux_step_slide_move(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    float start_o[3], start_v[3], down_o[3], down_v[3];
    zvk_pm_copy(start_o, ps->origin);
    zvk_pm_copy(start_v, ps->velocity);

    zvk_pm_flux_slide_move(ctx);
    zvk_pm_copy(down_o, ps->origin);
    zvk_pm_copy(down_v, ps->velocity);

    float up[3] = {start_o[0], start_o[1], start_o[2] + r->step_size};
    zvk_trace_result tr;
    zvk_pm_trace(ctx, &tr, up, up, NULL, NULL);
    if (tr.startsolid || tr.allsolid)
        return;

    zvk_pm_copy(ps->origin, up);
    zvk_pm_copy(ps->velocity, start_v);
    zvk_pm_flux_slide_move(ctx);

    float down[3] = {ps->origin[0], ps->origin[1], ps->origin[2] - r->step_size};
    zvk_pm_trace(ctx, &tr, ps->origin, down, NULL, NULL);
    /* The stepped result needs walkable ground within one step below it and at least the plain
       slide's flat distance: 10 units against 3 compares 100 with 9, so the step wins. */
    int keep_down = tr.startsolid || tr.allsolid || tr.fraction == 1.0f || tr.plane_normal[2] < r->min_walk_normal ||
                    horizontal_dist2(down_o, start_o) > horizontal_dist2(ps->origin, start_o);
    if (keep_down) {
        zvk_pm_copy(ps->origin, down_o);
        ps->velocity[0] = down_v[0];
        ps->velocity[1] = down_v[1];
    } else {
        zvk_pm_copy(ps->origin, tr.endpos);
    }
    /* The height speed comes from the plain slide either way, so climbing a step adds none. */
    ps->velocity[2] = down_v[2];
}
