/* The grappling hook's flight from its launch to where it catches: a
 * straight line from the launch point on the gameplay clock, with Quake
 * III's 50 ms head start. The sky does not hold it, and after ten seconds
 * of flight it is lost. */
#include <math.h>

#include "gameplay/gameplay_internal.h"

#define HOOK_PRESTEP_MS 50
#define HOOK_FLIGHT_MS 10000

static void lose_hook(zvk_player_state *ps, const float point[3])
{
    ps->gameplay_section.hook_state = 0;
    zvk_ps_push_event(ps, ZVK_EV_HOOK_REMOVED, 0, 0, point);
}

float zvk_snap_toward(float v, float toward)
{
    return toward <= v ? floorf(v) : ceilf(v);
}

void zvk_hook_step(const zvk_course *course, zvk_player_state *ps, int32_t clock)
{
    const zvk_world *world = zvk_course_world(course);
    if (!ps)
        return;
    zvk_gameplay_section *s = &ps->gameplay_section;
    if (s->hook_state != 1)
        return;
    if ((int64_t)clock >= (int64_t)s->hook_time + HOOK_FLIGHT_MS) {
        lose_hook(ps, s->hook_point);
        return;
    }
    float elapsed = (float)((int64_t)clock - s->hook_time + HOOK_PRESTEP_MS);
    float next[3];
    for (int a = 0; a < 3; a++)
        next[a] = s->hook_origin[a] + s->hook_velocity[a] * elapsed / 1000.0f;
    zvk_trace_result tr;
    zvk_trace_box_movers(world, &tr, s->hook_point, next, NULL, NULL, ZVK_CONTENTS_SOLID, ps);
    if (!(tr.fraction < 1.0f || tr.startsolid)) {
        for (int a = 0; a < 3; a++)
            s->hook_point[a] = next[a];
        return;
    }
    if (tr.surface_flags & ZVK_SURF_SKY) {
        lose_hook(ps, tr.endpos);
        return;
    }
    for (int a = 0; a < 3; a++)
        s->hook_point[a] = zvk_snap_toward(tr.endpos[a], s->hook_origin[a]);
    s->hook_state = 2;
    zvk_ps_push_event(ps, ZVK_EV_HOOK_ATTACH, 0, 0, s->hook_point);
}
