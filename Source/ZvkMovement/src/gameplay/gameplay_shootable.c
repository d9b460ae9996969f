/* Damage to the shootable movers of a Xonotic world: hits add up, in
 * thousandths, until the mover's limit opens it; splash reaches a mover
 * directly or through the warps. */
#include <math.h>
#include <string.h>

#include "gameplay/gameplay_internal.h"

/* Each hit is turned into thousandths and either summed in the mover's state or, once the limit is
   reached, used to activate the mover and fire its entity's targets. Splash takes a longer path to
   the same place: for each closed mover it looks for the nearest usable image of the box, scales
   the damage by distance, weakens it behind cover and passes it on as a splash hit. */
#define SEEN_WITHIN 0.1f

#define SHOT_ACTIVATION_DELAY 8
#define MAX_HIT 100000.0

int zvk_gp_damage_mover(const zvk_course *course, zvk_player_state *ps, int32_t mover, float damage, int splash)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !gp->xonotic || !ps || !ps->gameplay_section.active || mover < 0 || mover >= gp->mover_count)
        return 0;
    const zvk_gp_mover *m = &gp->movers[mover];
    zvk_gp_mover_state *st = &ps->gameplay_section.mover_state[mover];
    if (!m->shootable || st->state != ZVK_MS_CLOSED)
        return 0;
    /* The negated comparison also turns away a damage that is not a number. */
    if ((splash && (m->xdf_flags & ZVK_MXF_NO_SPLASH)) || !(damage > 0.0f))
        return 0;
    int64_t d = (int64_t)((damage < MAX_HIT ? (double)damage : MAX_HIT) * 1000.0);
    /* While the mover is closed, pause_ms holds the damage so far. With a limit of 50000, a hit of
       30 stores 30000 and a second of 25 makes 55000, which opens it; without summing, neither hit
       would. */
    int64_t total = (m->xdf_flags & ZVK_MXF_NO_DAMAGE_SUM) ? d : (int64_t)st->pause_ms + d;
    if (total < m->health_limit) {
        if (!(m->xdf_flags & ZVK_MXF_NO_DAMAGE_SUM))
            st->pause_ms = (int32_t)total;
        return 0;
    }
    /* The sum is cleared so that later hits do not start from the old total. */
    st->pause_ms = 0;
    int32_t activation = ps->gameplay_section.clock + SHOT_ACTIVATION_DELAY;
    if (zvk_gp_mover_activate(gp, ps, mover, 2, activation)) {
        float before[3];
        memcpy(before, ps->velocity, sizeof before);
        zvk_gp_use_ctx ctx = zvk_gp_use_context(course, ps, activation);
        zvk_gp_fire_targets(&ctx, m->entity, 1);
        /* Firing the targets may push the racer. An armed force jump is marked as hit only if the
           velocity really changed, which is why it was copied beforehand. */
        if ((ps->forcejump.flags & ZVK_FJF_ARMED) && memcmp(before, ps->velocity, sizeof before) != 0)
            ps->forcejump.flags |= ZVK_FJF_HIT_MARK;
    }
    return 1;
}

/* ------------------------------------------------------------ splash through warps */

typedef struct mover_image {
    float distance;
    float nearest[3];
} mover_image;

/* The distance from the point to one image of the mover's box, with the
 * image's point nearest to it. */
static mover_image image_distance(const zvk_gp_warp_image *image, const float half[3], const float point[3],
                                  float allowance)
{
    mover_image m;
    float gap[3];
    for (int i = 0; i < 3; i++) {
        const float *r = image->rotation[i];
        /* Half the width of the turned box along this axis: with a quarter turn, the row (0, 1, 0)
           picks the box's second half size. */
        float e = fabsf(r[0]) * half[0] + fabsf(r[1]) * half[1] + fabsf(r[2]) * half[2];
        float q = image->position[i];
        /* The allowance shortens the gap but does not move the nearest point, which stays on the
           box itself. */
        float g = fabsf(q - point[i]) - e - allowance;
        gap[i] = g > 0.0f ? g : 0.0f;
        m.nearest[i] = point[i] < q - e ? q - e : point[i] > q + e ? q + e : point[i];
    }
    float d = sqrtf(gap[0] * gap[0] + gap[1] * gap[1] + gap[2] * gap[2]) - SEEN_WITHIN;
    m.distance = d > 0.0f ? d : 0.0f;
    return m;
}

static int reaches(const zvk_course *course, const zvk_player_state *ps, const float point[3], const float target[3])
{
    zvk_trace_result tr;
    zvk_gp_trace_warps(course, &tr, point, target, NULL, NULL, ZVK_CONTENTS_SOLID, ps, NULL);
    float d[3] = {tr.endpos[0] - target[0], tr.endpos[1] - target[1], tr.endpos[2] - target[2]};
    /* Running the full length is not enough, since a trace that passes a warp may end somewhere
       else; the end must also lie at the target. */
    return tr.fraction >= 1.0f && sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= SEEN_WITHIN;
}

void zvk_gp_splash_movers_warped(const zvk_course *course, zvk_player_state *ps, const float point[3], float core,
                                 float edge, float radius, float allowance, int32_t skip_mover)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !gp->xonotic || !ps || !point || !ps->gameplay_section.active || !(core > 0.0f) ||
        !(radius > 0.0f) || gp->mover_count < 1)
        return;
    zvk_gp_warp_image images[ZVK_GP_MAX_WARP_IMAGES];
    for (int32_t i = 0; i < gp->mover_count; i++) {
        const zvk_gp_mover *m = &gp->movers[i];
        /* The state is read afresh for each mover, so one that an earlier hit in this loop has set
           moving is passed over. */
        if (i == skip_mover || !m->shootable || ps->gameplay_section.mover_state[i].state != ZVK_MS_CLOSED ||
            (m->xdf_flags & ZVK_MXF_NO_SPLASH))
            continue;
        float offset[3], angles[3], centre[3], half[3];
        zvk_gp_mover_place(gp, i, ps, ps->gameplay_section.clock, offset, angles);
        for (int a = 0; a < 3; a++) {
            centre[a] = (m->mins[a] + m->maxs[a]) * 0.5f + offset[a];
            half[a] = (m->maxs[a] - m->mins[a]) * 0.5f;
        }
        int32_t count = zvk_gp_warp_images(course, centre, images, ZVK_GP_MAX_WARP_IMAGES);
        int found = 0;
        mover_image best = {0.0f, {0.0f, 0.0f, 0.0f}};
        for (int32_t k = 0; k < count; k++) {
            mover_image candidate = image_distance(&images[k], half, point, allowance);
            /* Distance is tested before the trace, which is then run only for an image that would
               become the new best. */
            if (candidate.distance > radius || (found && !(candidate.distance < best.distance)))
                continue;
            /* The first image counts even without a clear line; later ones must be reached from
               the splash point. */
            if (k > 0 && !reaches(course, ps, point, candidate.nearest))
                continue;
            best = candidate;
            found = 1;
        }
        if (!found)
            continue;
        /* Damage runs evenly from core to edge: with 80, 20 and a radius of 120, a distance of 60
           gives 50. */
        float damage = core + (edge - core) * best.distance / radius;
        if (damage > 0.0f) {
            zvk_trace_result tr;
            zvk_gp_trace_warps(course, &tr, point, best.nearest, NULL, NULL, ZVK_CONTENTS_SOLID, ps, NULL);
            /* Anything other than this mover in the way leaves three quarters, so 50 becomes 37.5. */
            if (tr.fraction < 1.0f && tr.mover != i)
                damage *= 0.75f;
        }
        zvk_gp_damage_mover(course, ps, i, damage, 1);
    }
}
