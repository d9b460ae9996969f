/* The Force Jump's rise: holding jump after a take-off keeps the racer
 * rising up to 96 units above it, and past 32 units the keys held pick a
 * flip, while power lasts. Version 4 takes off at a speed of its own;
 * version 5 keeps the jump's, marks the take-off for the figure and, under
 * FLUX, scales the rise to the jump's speed and lets a push from the
 * racer's own weapon carry it on. */
#include "movement/forcejump_internal.h"

#define RISE_LIMIT 96.0f
#define FLIP_HEIGHT 32.0f
#define RISE_SPEED 225.0f
#define RISE_BONUS 42.0f
#define FLUX_RISE_CAP 270.0f

/* ------------------------------------------------------------ version 4 */

void zvk_forcejump_take_off(zvk_player_state *ps)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    /* A start height of exactly 0 would read as no take-off at all. */
    fj->start_height = ps->origin[2] == 0.0f ? -0.1f : ps->origin[2];
    fj->flags = ZVK_FJF_RISING | ZVK_FJF_STARTED;
    zvk_fj_clear_move(fj);
    ps->velocity[2] = RISE_SPEED;
}

void zvk_forcejump_rise_version4(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (!(rules->loadout & ZVK_LOADOUT_FJ) || !allowed || !(rules->gravity > 0.0f) ||
        !(fj->flags & ZVK_FJF_RISING) || !(ps->velocity[2] > 0.0f) || zvk_fj_dead(ps))
        return;
    float h = ps->origin[2] - fj->start_height;
    if (h < RISE_LIMIT && (h <= FLIP_HEIGHT || fj->power >= 1)) {
        if (h > FLIP_HEIGHT && !(fj->flags & ZVK_FJF_FLIPPED)) {
            fj->flags |= ZVK_FJF_FLIPPED;
            fj->move = zvk_fj_flip_for(cmd);
            fj->move_time = 0;
            fj->anim = (cmd->buttons & ZVK_BUTTON_ATTACK) ? ZVK_FJ_ANIM_ATTACK : 0u;
        }
        ps->velocity[2] = (1.0f - h / RISE_LIMIT) * RISE_BONUS + RISE_SPEED;
    } else if (ps->velocity[2] > RISE_SPEED) {
        ps->velocity[2] = RISE_SPEED;
    }
}

/* ------------------------------------------------------------ version 5 */

/* The take-off pose follows the keys the way a flip would. */
static int32_t jump_pose(const zvk_usercmd *cmd)
{
    static const int32_t pose_of_flip[5] = {ZVK_FJ_POSE_JUMP_FORWARD, ZVK_FJ_POSE_JUMP_FORWARD,
                                            ZVK_FJ_POSE_JUMP_BACKWARD, ZVK_FJ_POSE_JUMP_RIGHT,
                                            ZVK_FJ_POSE_JUMP_LEFT};
    return pose_of_flip[zvk_fj_flip_for(cmd)];
}

static uint32_t jump_speed_bits(float vertical_speed)
{
    int32_t whole = 0;
    if (vertical_speed >= 32767.0f)
        whole = 32767;
    else if (vertical_speed > 0.0f)
        whole = (int32_t)vertical_speed;
    return (uint32_t)whole << ZVK_FJF_JUMP_SPEED_SHIFT;
}

void zvk_forcejump_mark_jump(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind != ZVK_FJ_KIND_V5)
        return;
    fj->start_height = ps->origin[2];
    fj->flags &= ~(uint32_t)(ZVK_FJF_FLIPPED | ZVK_FJF_HIGH | ZVK_FJF_PUSHED);
    fj->flags |= ZVK_FJF_RISING | ZVK_FJF_STARTED;
    int had_move = fj->move != 0;
    if (zvk_fj_is_flip(fj->move) && !zvk_fj_roll_running(fj))
        zvk_fj_drop_flip(fj);
    if (rules->style == ZVK_STYLE_FLUX) {
        fj->flags &= ~(uint32_t)ZVK_FJF_JUMP_SPEED_MASK;
        fj->flags |= jump_speed_bits(ps->velocity[2]);
    }
    int32_t pose = jump_pose(cmd);
    zvk_fj_set_backwards(fj, pose == ZVK_FJ_POSE_JUMP_BACKWARD);
    int32_t old_pose = zvk_fj_pose_of(fj);
    fj->anim = (fj->anim & ~ZVK_FJ_POSE_MASK) | ((uint32_t)pose << ZVK_FJ_POSE_SHIFT);
    if (pose != old_pose || had_move)
        zvk_fj_set_pose_time(fj, 0);
}

/* The FLUX rise scales the version-4 curve to the speed the jump had. */
static float flux_rise(const zvk_forcejump_state *fj, float h)
{
    int32_t jump = (int32_t)((fj->flags & ZVK_FJF_JUMP_SPEED_MASK) >> ZVK_FJF_JUMP_SPEED_SHIFT);
    int32_t limit = jump * 96 / 270;
    if (jump == 0 || limit == 0)
        return 0.0f;
    return ((float)limit - h) * RISE_BONUS / (float)limit + (float)jump;
}

void zvk_forcejump_rise_version5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed,
                                 int jumped)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    int flux = rules->style == ZVK_STYLE_FLUX;
    if (fj->kind != ZVK_FJ_KIND_V5 || !allowed || !(rules->gravity > 0.0f) || !(fj->flags & ZVK_FJF_RISING) ||
        !(ps->velocity[2] > 0.0f) || zvk_fj_dead(ps))
        return;
    if (!flux && jumped)
        return;
    float *vz = &ps->velocity[2];
    int pushed = (fj->flags & ZVK_FJF_PUSHED) != 0;
    float h = ps->origin[2] - fj->start_height;
    if (h < RISE_LIMIT && (h <= FLIP_HEIGHT || fj->power > 0)) {
        if (h > FLIP_HEIGHT && !(fj->flags & ZVK_FJF_FLIPPED)) {
            fj->flags = (fj->flags & ~(uint32_t)ZVK_FJF_FLIP_ENDED) | ZVK_FJF_FLIPPED;
            if (!zvk_fj_move_running(fj)) {
                fj->move = zvk_fj_flip_for(cmd);
                fj->move_time = 0;
                uint32_t attack = (cmd->buttons & ZVK_BUTTON_ATTACK) ? ZVK_FJ_ANIM_ATTACK : 0u;
                fj->anim = (fj->anim & ~ZVK_FJ_ANIM_ATTACK) | attack;
            }
        }
        if (!flux) {
            float b = (RISE_LIMIT - h) * RISE_BONUS / RISE_LIMIT + RISE_SPEED;
            if (b > *vz)
                *vz = b;
        } else {
            float b = flux_rise(fj, h);
            if (!pushed || b > *vz)
                *vz = b;
        }
    } else if (flux && !pushed && *vz > FLUX_RISE_CAP) {
        *vz = FLUX_RISE_CAP;
    }
}
