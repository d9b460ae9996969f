/* Box sliding: the slide move along up to five planes, climbing steps, and
 * the jump step that lets a held jump clear a ledge while the landing timer
 * runs. */
#include <math.h>

#include "movement/pmove_internal.h"
#include "vec3.h"

/* Each pass traces once and adds at most one plane. With the one plane a guided move starts with,
   four passes fill at most the five slots. */
#define MAX_PASSES 4
#define MAX_PLANES 5

static float horizontal_length(const float v[3])
{
    return sqrtf(v[0] * v[0] + v[1] * v[1]);
}

/* Left squared because it is only compared, so the 0.01 margins used with it are squared units
   too. */
static float horizontal_dist2(const float a[3], const float b[3])
{
    float dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

static void zero(float v[3])
{
    v[0] = 0.0f;
    v[1] = 0.0f;
    v[2] = 0.0f;
}

/* With the glance rule on: a wall met at a shallow angle gives back the
 * speed the clip took; anything else counts as a hard hit. */
static void classify_hit(const zvk_rules *r, const float v[3], const float n[3], int *glancing, int *hard)
{
    /* Floors and ceilings set neither flag, so touching the ground during a glance does not spoil
       it. */
    if (fabsf(n[2]) >= r->min_walk_normal)
        return;
    float nh = horizontal_length(n);
    float vh = horizontal_length(v);
    /* The length checks also keep the division below away from zero. */
    if (fabsf(n[2]) > r->wall_normal_z || nh < 0.001f || vh < 1.0f) {
        *hard = 1;
        return;
    }
    /* 1 means head-on, 0 means along the wall. With glance_cos at 0.35, a path within about 20
       degrees of the wall counts as glancing. */
    float cosine = -(v[0] * n[0] + v[1] * n[1]) / (vh * nh);
    if (r->glance_cos >= cosine)
        *glancing = 1;
    else
        *hard = 1;
}

/* Moves the origin through the frame and turns the velocity along whatever it meets. Returns 0
   only when the first trace ran its full length, which tells zvk_pm_step_slide_move that no step
   is needed. */
int zvk_pm_slide_move(zvk_pmove_ctx *ctx, int gravity)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    float *v = ps->velocity;
    float planes[MAX_PLANES][3];
    int numplanes = 0;
    float t = ctx->frametime;
    /* primal is the velocity no plane has touched; end_v is the one the racer leaves with, clipped
       alongside v. */
    float primal[3], end_v[3];
    zvk_pm_copy(primal, v);
    zvk_pm_copy(end_v, v);
    float h0 = 0.0f;
    int glancing = 0, hard = 0;
    if (r->glance_cos > 0.0f)
        h0 = horizontal_length(v);

    /* The box moves at one velocity and ends with another. By default the move uses the average:
       at gravity 800 and a frametime of 0.008, a rise of 100 moves at 96.8 and ends at 93.6. Mode
       0 moves at the end velocity, mode 1 at the starting one. */
    if (gravity) {
        float e = v[2] - r->gravity * ctx->frametime;
        if (r->gravity_mode == 0)
            v[2] = e;
        else if (r->gravity_mode != 1)
            v[2] = (v[2] + e) * 0.5f;
        zvk_pm_copy(end_v, v);
        end_v[2] = e;
        primal[2] = e;
        if (ps->ground_plane)
            zvk_pm_clip(v, ps->ground_normal, v, r->overclip);
    }

    /* Seeds the list with the ground, or with the direction of travel, so that later clips do not
       turn a guided move back against it. The direction is normalized because the plane tests
       expect unit normals. */
    if (ctx->guided) {
        if (ps->ground_plane) {
            zvk_pm_copy(planes[0], ps->ground_normal);
            numplanes = 1;
        } else if (v[0] != 0.0f || v[1] != 0.0f || v[2] != 0.0f) {
            zvk_pm_copy(planes[0], v);
            zvk_pm_normalize(planes[0]);
            numplanes = 1;
        }
    }

    int pass;
    for (pass = 0; pass < MAX_PASSES; pass++) {
        float end[3];
        for (int a = 0; a < 3; a++)
            end[a] = ps->origin[a] + v[a] * t;
        zvk_trace_result tr;
        zvk_pm_trace(ctx, &tr, ps->origin, end, NULL, NULL);
        /* Stuck inside something: dropping the vertical speed keeps a fall from building up while
           the box cannot move. */
        if (tr.allsolid) {
            v[2] = 0.0f;
            return 1;
        }
        if (tr.fraction > 0.0f)
            zvk_pm_copy(ps->origin, tr.endpos);
        if (tr.fraction == 1.0f)
            break;
        if (numplanes >= MAX_PLANES) {
            zero(v);
            return 1;
        }

        /* The same plane again: nudge off it instead of clipping twice. */
        int same = 0;
        for (int i = 0; i < numplanes; i++) {
            if (zvk_dot3(tr.plane_normal, planes[i]) > 0.99f) {
                same = 1;
                break;
            }
        }
        if (same) {
            for (int a = 0; a < 3; a++)
                v[a] = v[a] + tr.plane_normal[a];
            /* Keeps only the unused time: 0.008 with a fraction of 0.25 leaves 0.006. */
            t = t - t * tr.fraction;
            continue;
        }

        /* Has to come before the clipping, while v still points into the wall. */
        if (r->glance_cos > 0.0f)
            classify_hit(r, v, tr.plane_normal, &glancing, &hard);
        zvk_pm_copy(planes[numplanes], tr.plane_normal);
        numplanes++;

        for (int i = 0; i < numplanes; i++) {
            /* The margin also takes in planes the velocity runs almost parallel to, not only those
               it heads into. */
            if (zvk_dot3(v, planes[i]) >= 0.1f)
                continue;
            float clipped[3], end_clipped[3];
            /* The overclip leaves a little speed away from the plane: 300 into it at 1.001 ends as
               0.3 outward. */
            zvk_pm_clip(v, planes[i], clipped, r->overclip);
            zvk_pm_clip(end_v, planes[i], end_clipped, r->overclip);
            for (int j = 0; j < numplanes; j++) {
                if (j == i || zvk_dot3(clipped, planes[j]) >= 0.1f)
                    continue;
                zvk_pm_clip(clipped, planes[j], clipped, r->overclip);
                zvk_pm_clip(end_clipped, planes[j], end_clipped, r->overclip);
                /* The second clip matters only if it pushed the velocity back into the first
                   plane; otherwise its result stands. */
                if (zvk_dot3(clipped, planes[i]) >= 0.0f)
                    continue;
                /* Caught between two planes: slide along their crease. */
                float dir[3];
                zvk_cross3(planes[i], planes[j], dir);
                zvk_pm_normalize(dir);
                float d = zvk_dot3(dir, v);
                for (int a = 0; a < 3; a++)
                    clipped[a] = dir[a] * d;
                d = zvk_dot3(dir, end_v);
                for (int a = 0; a < 3; a++)
                    end_clipped[a] = dir[a] * d;
                /* A third plane blocking the crease means a corner with no way out, so the racer
                   stops. */
                for (int k = 0; k < numplanes; k++) {
                    if (k == i || k == j || zvk_dot3(clipped, planes[k]) >= 0.1f)
                        continue;
                    zero(v);
                    return 1;
                }
            }
            zvk_pm_copy(v, clipped);
            zvk_pm_copy(end_v, end_clipped);
            break;
        }
        t = t - t * tr.fraction;
    }

    if (gravity)
        zvk_pm_copy(v, end_v);

    /* While such a timer runs, the position has been blocked but the speed is not lost: the
       velocity goes back to its value before clipping, with gravity included. */
    if (ps->pm_time > 0 &&
        (r->land_msec > 0 || (ps->pm_flags & (ZVK_PMF_TIME_KNOCKBACK | ZVK_PMF_TIME_WATERJUMP)))) {
        zvk_pm_copy(v, primal);
    } else if (r->glance_cos > 0.0f && glancing && !hard) {
        /* Scales the horizontal part only. With 400 before and 380 after, a glance_restore of 1
           gives back 400 and 0.5 would give 390. */
        float h = horizontal_length(v);
        if (h > 1.0f && h < h0) {
            float f = ((h0 - h) * r->glance_restore + h) / h;
            v[0] = v[0] * f;
            v[1] = v[1] * f;
        }
    }
    return pass != 0;
}

/* Tries to clear a ledge up to 32 units high; on failure the first slide's
 * result stands. */
static int jump_step(zvk_pmove_ctx *ctx, const float start_o[3], const float start_v[3], int gravity)
{
    zvk_player_state *ps = ctx->ps;
    float first_o[3], first_v[3];
    /* The second slide works directly on the player state, so the first result is saved for the
       way back. */
    zvk_pm_copy(first_o, ps->origin);
    zvk_pm_copy(first_v, ps->velocity);

    float up[3] = {start_o[0], start_o[1], start_o[2] + 32.0f};
    zvk_trace_result tr;
    zvk_pm_trace(ctx, &tr, start_o, up, NULL, NULL);
    if (tr.startsolid || tr.allsolid)
        return 0;
    float rise = tr.endpos[2] - start_o[2];
    if (!(rise > 0.125f))
        return 0;

    zvk_pm_copy(ps->origin, tr.endpos);
    zvk_pm_copy(ps->velocity, start_v);
    zvk_pm_slide_move(ctx, gravity);
    /* Lowers by the height actually gained, which a ceiling may have cut below 32, so the drop
       ends no lower than the slide left it minus that rise. */
    float down[3] = {ps->origin[0], ps->origin[1], ps->origin[2] - rise};
    zvk_pm_trace(ctx, &tr, ps->origin, down, NULL, NULL);
    /* Accepts only a nearly flat floor that is higher than the first slide's end and farther from
       the start, so the step always gains something. */
    if (!tr.startsolid && !tr.allsolid && tr.fraction < 1.0f && tr.plane_normal[2] >= 0.99f &&
        tr.endpos[2] > first_o[2] + 0.125f &&
        horizontal_dist2(tr.endpos, start_o) > horizontal_dist2(first_o, start_o) + 0.01f) {
        zvk_pm_copy(ps->origin, tr.endpos);
        /* Clipping works both ways: an upward speed of 200 is reduced to about 0.2 as well,
           leaving the racer on the ledge. */
        zvk_pm_clip(ps->velocity, tr.plane_normal, ps->velocity, ctx->rules->overclip);
        return 1;
    }
    zvk_pm_copy(ps->origin, first_o);
    zvk_pm_copy(ps->velocity, first_v);
    return 0;
}

/* Slides once, and if something was in the way repeats the slide from a raised position and sets
   the box down again. Both attempts begin from the saved origin and velocity. */
void zvk_pm_step_slide_move(zvk_pmove_ctx *ctx, int gravity)
{
    zvk_player_state *ps = ctx->ps;
    const zvk_rules *r = ctx->rules;
    float start_o[3], start_v[3];
    zvk_pm_copy(start_o, ps->origin);
    zvk_pm_copy(start_v, ps->velocity);

    if (!zvk_pm_slide_move(ctx, gravity))
        return;

    if (r->land_msec > 0 && !ps->walking && !ctx->guided && (ctx->cmd->buttons & ZVK_BUTTON_JUMP) &&
        jump_step(ctx, start_o, start_v, gravity))
        return;

    zvk_trace_result tr;
    float down[3] = {start_o[0], start_o[1], start_o[2] - r->step_size};
    zvk_pm_trace(ctx, &tr, start_o, down, NULL, NULL);

    /* Still rising with no floor under the start: no step, unless the
     * landing timer lets a rising step through. */
    int rising = 0;
    float kept_o[3], kept_v[3];
    if (ps->velocity[2] > 0.0f && (tr.fraction == 1.0f || tr.plane_normal[2] < r->min_walk_normal)) {
        /* Needs a running timer and an unguided move; a timer flagged as knockback without the
           landing flag does not qualify. */
        if (r->land_msec >= 1 && ps->pm_time >= 1 && !ctx->guided &&
            (ps->pm_flags & (ZVK_PMF_TIME_KNOCKBACK | ZVK_PMF_TIME_LAND)) != ZVK_PMF_TIME_KNOCKBACK) {
            rising = 1;
            zvk_pm_copy(kept_o, ps->origin);
            zvk_pm_copy(kept_v, ps->velocity);
        } else {
            return;
        }
    }

    float up[3] = {start_o[0], start_o[1], start_o[2] + r->step_size};
    zvk_pm_trace(ctx, &tr, start_o, up, NULL, NULL);
    if (tr.allsolid)
        return;
    /* May be less than step_size under a low ceiling; the way down uses the same amount, so the
       step adds no height of its own. */
    float climb = tr.endpos[2] - start_o[2];
    zvk_pm_copy(ps->origin, tr.endpos);
    zvk_pm_copy(ps->velocity, start_v);
    zvk_pm_slide_move(ctx, gravity);

    zvk_pm_copy(down, ps->origin);
    down[2] = down[2] - climb;
    zvk_pm_trace(ctx, &tr, ps->origin, down, NULL, NULL);
    if (rising) {
        /* The same demands as in jump_step; if one fails, the first slide's position and velocity
           return. */
        if (tr.startsolid || tr.allsolid || !(tr.fraction < 1.0f) || tr.plane_normal[2] < 0.99f ||
            !(tr.endpos[2] > kept_o[2] + 0.125f) ||
            !(horizontal_dist2(tr.endpos, start_o) > horizontal_dist2(kept_o, start_o) + 0.01f)) {
            zvk_pm_copy(ps->origin, kept_o);
            zvk_pm_copy(ps->velocity, kept_v);
            return;
        }
        zvk_pm_copy(ps->origin, tr.endpos);
    } else if (!tr.allsolid) {
        zvk_pm_copy(ps->origin, tr.endpos);
    }
    /* Turns the velocity along the surface landed on, so that the next move does not start by
       pressing into it. */
    if (tr.fraction < 1.0f)
        zvk_pm_clip(ps->velocity, tr.plane_normal, ps->velocity, r->overclip);
}
