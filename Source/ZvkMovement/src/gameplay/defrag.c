/* DeFRaG's own rules: timer triggers gated by a target_fragsFilter, the
 * verdict the run timer asks of a gate, and the velocity pad. */
#include <math.h>

#include "gameplay/gameplay_internal.h"

/* At compile time zvk_gp_xdf_gates walks the finished records and their target lists and writes
   one row into three parallel arrays for each gated trigger. During a run zvk_gp_gate_verdict
   looks a map entity up in those rows and reads the filter's timer slot from the player state to
   say whether the gate is open. zvk_gp_pad_velocity shares nothing with the gates: it combines a
   pad record's stored push with the player's velocity and writes the result back. */
static int timer_entity(const zvk_map *map, const zvk_gp_entity *e)
{
    if (e->source < 0)
        return 0;
    const char *name = map->entities[e->source].classname;
    return zvk_ascii_equal_nocase(name, "target_startTimer") || zvk_ascii_equal_nocase(name, "target_stopTimer") ||
           zvk_ascii_equal_nocase(name, "target_checkpoint");
}

/* The first of the entity's targets that is a timer entity, or -1. */
static int32_t first_timer(const zvk_gameplay *gp, const zvk_map *map, const zvk_gp_entity *e)
{
    for (int32_t i = 0; i < e->target_count; i++) {
        int32_t t = gp->targets[e->first_target + i];
        if (timer_entity(map, &gp->entities[t]))
            return t;
    }
    return -1;
}

/* Needs target lists that are already built. A trigger that also targets a timer directly is no
   gate, since that timer runs without asking the filter. The search stops at the first filter that
   leads to a timer, so a trigger fills at most one row. */
int zvk_gp_xdf_gates(zvk_gameplay *gp, const zvk_map *map, const char **reason)
{
    if (!gp->quake_defrag)
        return 1;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *trigger = &gp->entities[i];
        if (trigger->kind != ZVK_GPK_TRIGGER_MULTIPLE || trigger->source < 0 || trigger->target_count <= 0 ||
            first_timer(gp, map, trigger) >= 0)
            continue;
        for (int32_t k = 0; k < trigger->target_count; k++) {
            int32_t filter = gp->targets[trigger->first_target + k];
            if (gp->entities[filter].kind != ZVK_GPK_TARGET_FRAGS_FILTER)
                continue;
            int32_t timer = first_timer(gp, map, &gp->entities[filter]);
            if (timer < 0)
                continue;
            if (gp->gate_count >= ZVK_GP_MAX_GATES) {
                *reason = "too many timer triggers gated by a target_fragsFilter";
                return 0;
            }
            /* The rows mix two kinds of index: trigger and timer are map entity numbers, while the
               filter is a record number into gp->entities. */
            gp->gate_trigger[gp->gate_count] = trigger->source;
            gp->gate_filter[gp->gate_count] = filter;
            gp->gate_timer[gp->gate_count] = gp->entities[timer].source;
            gp->gate_count++;
            break;
        }
    }
    return 1;
}

/* Answers -1 when the entity is no gate, 0 when the gate is closed and 1 when the filter's slot
   holds anything but ZVK_GP_NEVER. Without an active gameplay section a gate counts as closed. */
int zvk_gp_gate_verdict(const zvk_course *course, const zvk_player_state *ps, int32_t map_entity)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !gp->quake_defrag || map_entity < 0)
        return -1;
    for (int32_t i = 0; i < gp->gate_count; i++) {
        if (gp->gate_trigger[i] != map_entity)
            continue;
        if (!ps || !ps->gameplay_section.active)
            return 0;
        int32_t slot = gp->entities[gp->gate_filter[i]].timer_slot;
        return slot >= 0 && ps->gameplay_section.timer[slot] != ZVK_GP_NEVER;
    }
    return -1;
}

/* ------------------------------------------------------------ velocity pad */

static float sign_of(float v)
{
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

int zvk_gp_pad_velocity(const zvk_gp_entity *entity, zvk_player_state *ps, int continuing)
{
    if (!entity || !ps)
        return 0;
    int32_t f = entity->spawnflags;
    int player_dir = (f & ZVK_PUSHF_PLAYER_DIR_XY) != 0, own_up = (f & ZVK_PUSHF_PLAYER_DIR_Z) != 0;
    /* Only a pad that takes both directions from the player can work without a precomputed push
       velocity. */
    if (!(player_dir && own_up) && !entity->push_ready)
        return 0;
    const float *v = ps->velocity;
    float speed = sqrtf(v[0] * v[0] + v[1] * v[1]);

    float x = 0.0f, y = 0.0f;
    if (player_dir) {
        if (speed > 0.0f) {
            /* The heading is kept and the length replaced: velocity (300, 400) has speed 500, so a
               pad speed of 1000 gives (600, 800). */
            x = v[0] / speed * entity->speed;
            y = v[1] / speed * entity->speed;
        }
    } else {
        x = entity->push_velocity[0];
        y = entity->push_velocity[1];
        if ((f & ZVK_PUSHF_BIDIRECTIONAL_XY) && x * v[0] + y * v[1] < 0.0f)
            x = -x, y = -y;
    }
    if (f & ZVK_PUSHF_ADD_XY) {
        if (continuing || (player_dir && speed == 0.0f)) {
            x = v[0], y = v[1];
        } else {
            x += v[0], y += v[1];
            /* x and y already hold the sum here. A negative dot product means the push turned the
               player around: 100 plus -300 gives -200, which is cut to 0. */
            if ((f & ZVK_PUSHF_CLAMP_NEGATIVE_ADDS) && x * v[0] + y * v[1] < 0.0f)
                x = y = 0.0f;
        }
    }

    float z;
    if (!own_up) {
        z = entity->push_velocity[2];
        if ((f & ZVK_PUSHF_BIDIRECTIONAL_Z) && z * v[2] < 0.0f)
            z = -z;
    } else {
        z = sign_of(v[2]) * fabsf(entity->count);
    }
    if (f & ZVK_PUSHF_ADD_Z) {
        if (continuing) {
            z = v[2];
        } else {
            z += v[2];
            if ((f & ZVK_PUSHF_CLAMP_NEGATIVE_ADDS) && z * v[2] < 0.0f)
                z = 0.0f;
        }
    }
    ps->velocity[0] = x;
    ps->velocity[1] = y;
    ps->velocity[2] = z;
    return 1;
}
