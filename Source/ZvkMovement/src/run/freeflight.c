/* Free flight: the racer flies through the course without collision,
 * gravity or gameplay, on the same simulation record and player state as a
 * run, so the game can switch between flying and racing at any tick. */
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "run/sim_internal.h"

float zvk_freeflight_wish(const zvk_usercmd *cmd, float flight_speed, float direction_out[3])
{
    float dir[3] = {0.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    /* Up or down alone does not fly: the view decides where a flight goes. */
    if (cmd && (cmd->forwardmove != 0 || cmd->rightmove != 0)) {
        const float angles[3] = {cmd->angles[0], cmd->angles[1], 0.0f};
        float forward[3], right[3];
        zvk_angle_vectors(angles, forward, right, NULL);
        int f = cmd->forwardmove, r = cmd->rightmove;
        float fm = (float)f, rm = (float)r;
        for (int a = 0; a < 3; a++)
            dir[a] = forward[a] * fm + right[a] * rm;
        dir[2] = dir[2] + (float)cmd->upmove;
        float len = sqrtf(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        if (len != 0.0f) {
            for (int a = 0; a < 3; a++)
                dir[a] = dir[a] / len;
            int m = abs(f) > abs(r) ? abs(f) : abs(r);
            speed = (float)m * flight_speed / (sqrtf((float)(f * f + r * r)) * 127.0f) * len;
            if (cmd->buttons & ZVK_BUTTON_ATTACK)
                speed = speed * 10.0f;
        }
    }
    if (direction_out) {
        for (int a = 0; a < 3; a++)
            direction_out[a] = dir[a];
    }
    return speed;
}

void zvk_freeflight_step(zvk_player_state *ps, const zvk_usercmd *cmd, float flight_speed)
{
    if (!ps || !cmd)
        return;
    int32_t d = cmd->msec < 1 ? 0 : cmd->msec;
    float t = (float)d * 0.001f;
    float *v = ps->velocity;

    float s = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (s < 1.0f) {
        v[0] = v[1] = v[2] = 0.0f;
    } else {
        float control = s < 100.0f ? 100.0f : s;
        float left = s - control * 9.0f * t;
        float scale = (left < 0.0f ? 0.0f : left) / s;
        for (int a = 0; a < 3; a++)
            v[a] = v[a] * scale;
    }

    float dir[3];
    float wish = zvk_freeflight_wish(cmd, flight_speed, dir);
    if (wish > 0.0f) {
        float add = wish - (v[0] * dir[0] + v[1] * dir[1] + v[2] * dir[2]);
        if (add > 0.0f) {
            float limit = t * 10.0f * wish;
            float amount = add < limit ? add : limit;
            for (int a = 0; a < 3; a++)
                v[a] = v[a] + dir[a] * amount;
        }
    }

    for (int a = 0; a < 3; a++)
        ps->origin[a] = ps->origin[a] + v[a] * t;

    for (int a = 0; a < 3; a++)
        ps->view_angles[a] = cmd->angles[a];
    ps->view_height = 26.0f;
    ps->pm_flags &= ~(uint32_t)ZVK_PMF_TELEPORTED;
    if (cmd->upmove <= 0 && !(cmd->buttons & ZVK_BUTTON_JUMP))
        ps->pm_flags &= ~(uint32_t)ZVK_PMF_JUMP_HELD;

    ps->countdown -= d;
    if (ps->countdown < 0)
        ps->countdown = 0;
    if (d < ps->pm_time) {
        ps->pm_time -= d;
    } else {
        ps->pm_flags &= ~(uint32_t)ZVK_PMF_ALL_TIMES;
        ps->pm_time = 0;
    }

    /* Leave nothing behind that a later run would pick up. */
    ps->rail = -1;
    if (ps->gameplay_section.active) {
        ps->gameplay_section.hook_state = 0;
        ps->gameplay_section.ground_mover = -1;
        ps->gameplay_section.water = 0;
    }
    ps->launch_marker = 0;
    ps->weapon_section.shot_count = 0;
    ps->event_count = 0;
}

static void flight_tick(zvk_sim *sim, zvk_usercmd *cmd, void *context)
{
    sim->previous = sim->current;
    zvk_freeflight_step(&sim->current, cmd, *(const float *)context);
    sim->accumulator -= sim->tick_length;
    sim->tick_count += 1;
}

/* Ticks and dropped ticks are counted as the racing simulation counts them,
 * so switching between the two keeps the clock whole. No hooks and no
 * teleport handling: nothing of the course acts on a flight. */
int32_t zvk_sim_advance_noclip(zvk_sim *sim, const zvk_rules *rules, int64_t elapsed_us, float flight_speed)
{
    if (!sim || !rules)
        return 0;
    return zvk_sim_run_ticks(sim, rules, elapsed_us, flight_tick, &flight_speed);
}
