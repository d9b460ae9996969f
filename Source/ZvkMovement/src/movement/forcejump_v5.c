/* Version 5 of the Force Jump: the rise and rolls of version 4 with a
 * recharge per millisecond, a FLUX rise scaled to the jump's own speed,
 * tracking of what pushed the racer, and the racer figure's pose. */
#include <stdlib.h>

#include "movement/forcejump_internal.h"

/* Drives a version-5 record through a command. The tick advances the clocks, ends rolls and flips
   and settles power; a jump records the start height and sets ZVK_FJF_RISING, which the rise needs
   in order to lift the racer. A crouch can start a roll whose speed comes from the time it has
   left, the finish step drops what a rail, death, launch or teleport ends, and the pose step picks
   the figure's pose. The steps talk through the flags and the anim word, which packs the attack
   bit, pose and pose time, so each write must keep the bits it doesn't own. */
#define RISE_LIMIT 96.0f
#define FLIP_HEIGHT 32.0f
#define RISE_SPEED 225.0f
#define RISE_BONUS 42.0f
#define FLUX_RISE_CAP 270.0f
#define FLUX_NO_GROUND_SPEED 180.0f
#define MOVE_SPEED_CAP 600
#define MS_PER_POINT 10
#define HARD_LANDING 10000.0f
#define LANDING_HOLD_MS 130
#define HIGH_PROBE 64.0f

static int32_t pose_of(const zvk_forcejump_state *fj)
{
    return (int32_t)((fj->anim & ZVK_FJ_POSE_MASK) >> ZVK_FJ_POSE_SHIFT);
}

static int32_t pose_time_of(const zvk_forcejump_state *fj)
{
    return (int32_t)((fj->anim & ZVK_FJ_POSE_TIME_MASK) >> ZVK_FJ_POSE_TIME_SHIFT);
}

static void set_pose_time(zvk_forcejump_state *fj, int32_t ms)
{
    /* The time has 15 bits, so ms must lie in 0 to 32767; a larger or negative value would spill
       out of the field. */
    fj->anim = (fj->anim & ~ZVK_FJ_POSE_TIME_MASK) | ((uint32_t)ms << ZVK_FJ_POSE_TIME_SHIFT);
}

/* A new pose starts its clock; only the attack bit survives. */
static void set_pose(zvk_forcejump_state *fj, int32_t pose)
{
    fj->anim = (fj->anim & ZVK_FJ_ANIM_ATTACK) | ((uint32_t)pose << ZVK_FJ_POSE_SHIFT);
}

static void set_backwards(zvk_forcejump_state *fj, int backwards)
{
    if (backwards)
        fj->flags |= ZVK_FJF_BACKWARDS;
    else
        fj->flags &= ~(uint32_t)ZVK_FJF_BACKWARDS;
}

static void drop_flip(zvk_forcejump_state *fj)
{
    /* Pose and pose time survive here, unlike in set_pose. */
    fj->anim &= ~ZVK_FJ_ANIM_ATTACK;
    fj->move_time = 0;
    fj->move = 0;
}

static int flip_running(const zvk_forcejump_state *fj)
{
    return zvk_fj_is_flip(fj->move) && zvk_fj_move_running(fj);
}

static int roll_running(const zvk_forcejump_state *fj)
{
    /* Both the flag and the move are needed, so code that ends a roll has to clear the two
       together. */
    return (fj->flags & ZVK_FJF_ROLL) && zvk_fj_is_roll(fj->move);
}

static int32_t min_i32(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

static void recharge(zvk_forcejump_state *fj, int32_t msec)
{
    if (fj->power < ZVK_FJ_FULL_POWER) {
        /* With 7 ms kept and a command of 16 ms, 23 ms give 2 points and leave 3 ms for the next
           command. */
        int32_t ms = fj->recharge + msec;
        fj->power += ms / MS_PER_POINT;
        fj->recharge = ms % MS_PER_POINT;
    }
    if (fj->power >= ZVK_FJ_FULL_POWER) {
        fj->power = ZVK_FJ_FULL_POWER;
        fj->recharge = 0;
    }
}

void zvk_forcejump_tick5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (!zvk_fj_begin_tick(fj, rules, ZVK_FJ_KIND_V5, msec))
        return;
    if (roll_running(fj)) {
        fj->move_time += msec;
        if (fj->move_time >= zvk_forcejump_duration_ms(fj->move)) {
            fj->flags &= ~(uint32_t)ZVK_FJF_ROLL;
            fj->move_time = 0;
            fj->move = 0;
        }
    } else if (zvk_fj_is_flip(fj->move)) {
        /* The figure finishes the flip even after the rise ended. */
        fj->move_time = min_i32(fj->move_time + msec, ZVK_FJ_MAX_MOVE_TIME);
    }
    /* The cap of 30000 keeps the time inside its field however long a pose is held. */
    int32_t pose_time = pose_time_of(fj) + msec;
    set_pose_time(fj, pose_time < 0 ? 0 : min_i32(pose_time, ZVK_FJ_MAX_MOVE_TIME));

    /* Letting go of jump ends the rise for good: pressing it again in the air does not set the
       flag, only a new jump does. */
    if (!zvk_pm_jump_wanted(cmd))
        fj->flags &= ~(uint32_t)(ZVK_FJF_RISING | ZVK_FJF_PUSHED);
    /* ZVK_FJF_FLIP_ENDED holds recharge back for this command too; the next tick clears it, so
       power starts to return one command after the flip ended. */
    if ((fj->flags & ZVK_FJF_FLIPPED) && (ps->walking || ps->origin[2] < fj->start_height)) {
        fj->flags &= ~(uint32_t)(ZVK_FJF_FLIPPED | ZVK_FJF_PUSHED);
        fj->flags |= ZVK_FJF_FLIP_ENDED;
    } else {
        fj->flags &= ~(uint32_t)ZVK_FJF_FLIP_ENDED;
    }
    if (ps->walking) {
        fj->flags &= ~(uint32_t)ZVK_FJF_PUSHED;
        if (rules->style == ZVK_STYLE_FLUX)
            fj->start_height = 0.0f;
        else
            fj->flags &= ~(uint32_t)(ZVK_FJF_RISING | ZVK_FJF_STARTED);
    }
    if (!(fj->flags & (ZVK_FJF_FLIPPED | ZVK_FJF_FLIP_ENDED)) && !zvk_fj_dead(ps))
        recharge(fj, msec);
    zvk_fj_drain(fj, ps->velocity[2]);
}

/* The take-off pose follows the keys the way a flip would. */
static int32_t jump_pose(const zvk_usercmd *cmd)
{
    /* Indexed by the flip's own number, so the flips must be numbered 1 to 4 in the order forward,
       back, right, left. Entry 0, for no keys held, gives the forward pose. */
    static const int32_t pose_of_flip[5] = {ZVK_FJ_POSE_JUMP_FORWARD, ZVK_FJ_POSE_JUMP_FORWARD,
                                            ZVK_FJ_POSE_JUMP_BACKWARD, ZVK_FJ_POSE_JUMP_RIGHT,
                                            ZVK_FJ_POSE_JUMP_LEFT};
    return pose_of_flip[zvk_fj_flip_for(cmd)];
}

static uint32_t jump_speed_bits(float vertical_speed)
{
    /* The fraction is cut off, so 270.9 is kept as 270, and a speed of 0 or below is kept as 0. */
    int32_t whole = 0;
    if (vertical_speed >= 32767.0f)
        whole = 32767;
    else if (vertical_speed > 0.0f)
        whole = (int32_t)vertical_speed;
    return (uint32_t)whole << ZVK_FJF_JUMP_SPEED_SHIFT;
}

void zvk_forcejump_jump5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind != ZVK_FJ_KIND_V5)
        return;
    fj->start_height = ps->origin[2];
    fj->flags &= ~(uint32_t)(ZVK_FJF_FLIPPED | ZVK_FJF_HIGH | ZVK_FJF_PUSHED);
    fj->flags |= ZVK_FJF_RISING | ZVK_FJF_STARTED;
    /* Read before drop_flip zeroes the move, so a jump that cuts a flip short still restarts the
       pose time below. */
    int had_move = fj->move != 0;
    if (zvk_fj_is_flip(fj->move) && !roll_running(fj))
        drop_flip(fj);
    if (rules->style == ZVK_STYLE_FLUX) {
        fj->flags &= ~(uint32_t)ZVK_FJF_JUMP_SPEED_MASK;
        /* Takes the vertical speed as it stands, so the jump must have set it before this call. */
        fj->flags |= jump_speed_bits(ps->velocity[2]);
    }
    int32_t pose = jump_pose(cmd);
    set_backwards(fj, pose == ZVK_FJ_POSE_JUMP_BACKWARD);
    int32_t old_pose = pose_of(fj);
    fj->anim = (fj->anim & ~ZVK_FJ_POSE_MASK) | ((uint32_t)pose << ZVK_FJ_POSE_SHIFT);
    if (pose != old_pose || had_move)
        set_pose_time(fj, 0);
}

/* The FLUX rise scales the version-4 curve to the speed the jump had. */
static float flux_rise(const zvk_forcejump_state *fj, float h)
{
    /* A jump at 270 gives a limit of 96, so at 48 units up the result is 48 * 42 / 96 + 270 = 291.
       A jump at 2 gives a limit of 0 in whole numbers, and the test below keeps that out of the
       division. */
    int32_t jump = (int32_t)((fj->flags & ZVK_FJF_JUMP_SPEED_MASK) >> ZVK_FJF_JUMP_SPEED_SHIFT);
    int32_t limit = jump * 96 / 270;
    if (jump == 0 || limit == 0)
        return 0.0f;
    return ((float)limit - h) * RISE_BONUS / (float)limit + (float)jump;
}

void zvk_forcejump_air5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed,
                        int jumped)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    int flux = rules->style == ZVK_STYLE_FLUX;
    /* The negated comparisons also turn away a NaN gravity or speed. */
    if (fj->kind != ZVK_FJ_KIND_V5 || !allowed || !(rules->gravity > 0.0f) || !(fj->flags & ZVK_FJF_RISING) ||
        !(ps->velocity[2] > 0.0f) || zvk_fj_dead(ps))
        return;
    /* Outside FLUX the command that jumped keeps the jump's own speed, and the rise begins with
       the next one. */
    if (!flux && jumped)
        return;
    float *vz = &ps->velocity[2];
    int pushed = (fj->flags & ZVK_FJF_PUSHED) != 0;
    float h = ps->origin[2] - fj->start_height;
    /* The first 32 units are free; above them the rise needs at least one point of power. */
    if (h < RISE_LIMIT && (h <= FLIP_HEIGHT || fj->power > 0)) {
        if (h > FLIP_HEIGHT && !(fj->flags & ZVK_FJF_FLIPPED)) {
            fj->flags = (fj->flags & ~(uint32_t)ZVK_FJF_FLIP_ENDED) | ZVK_FJF_FLIPPED;
            /* A move still running, such as a roll, is not replaced, though the flip flag is set.
               With no direction held the move becomes 0 and the racer still counts as flipped. */
            if (!zvk_fj_move_running(fj)) {
                fj->move = zvk_fj_flip_for(cmd);
                fj->move_time = 0;
                uint32_t attack = (cmd->buttons & ZVK_BUTTON_ATTACK) ? ZVK_FJ_ANIM_ATTACK : 0u;
                fj->anim = (fj->anim & ~ZVK_FJ_ANIM_ATTACK) | attack;
            }
        }
        if (!flux) {
            /* Falls from 267 at the start height to 246 at 48 units, and only ever raises the
               speed. */
            float b = (RISE_LIMIT - h) * RISE_BONUS / RISE_LIMIT + RISE_SPEED;
            if (b > *vz)
                *vz = b;
        } else {
            /* Without a push the curve sets the speed outright, even downwards; after a push it
               can only raise it, so the gain from the weapon is kept. */
            float b = flux_rise(fj, h);
            if (!pushed || b > *vz)
                *vz = b;
        }
    } else if (flux && !pushed && *vz > FLUX_RISE_CAP) {
        *vz = FLUX_RISE_CAP;
    }
}

static int hard_landing(const zvk_pmove_ctx *ctx)
{
    const zvk_player_state *ps = ctx->ps;
    if (ctx->stood || ctx->water_level >= 3)
        return 0;
    float v = ctx->start_vz;
    float dz = ps->origin[2] - ctx->start_z;
    /* Neither falling at the start nor lower at the end means there was no fall to judge. */
    if (!(v < 0.0f || dz < 0.0f))
        return 0;
    /* The squared speed at touch-down, from the starting speed and the drop. At gravity 800, a
       start at -100 and a drop of 5 units give 10000 + 8000 = 18000: enough on dry ground, but
       short of the 20000 asked at water level 1. */
    float impact = v * v - dz * 2.0f * ctx->rules->gravity;
    return impact >= HARD_LANDING * (float)(1 << ctx->water_level);
}

int zvk_forcejump_try_move5(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_usercmd *cmd = ctx->cmd;
    if (fj->kind != ZVK_FJ_KIND_V5 || zvk_fj_move_running(fj) || cmd->upmove >= 0 || !ps->walking ||
        ps->rail >= 0 || ctx->flight || zvk_fj_dead(ps) || !(ctx->rules->speed > 50.0f) ||
        (cmd->forwardmove == 0 && cmd->rightmove == 0))
        return 0;
    /* The running pose is refused to a ducked racer on the ground, so holding crouch while moving
       does not lead into a roll. The pose step does set it when a roll ends on the ground, so a
       crouch still held can start the next one. */
    int from_run = pose_of(fj) == ZVK_FJ_POSE_RUNNING && fj->move == 0;
    if (!hard_landing(ctx) && !from_run)
        return 0;
    int32_t move = zvk_fj_roll_for(cmd);
    if (!zvk_fj_roll_path_clear(ctx, move))
        return 0;
    fj->flags &= ~(uint32_t)(ZVK_FJF_RISING | ZVK_FJF_STARTED | ZVK_FJF_HIGH | ZVK_FJF_ROLL_ENDED |
                             ZVK_FJF_PUSHED);
    fj->flags |= ZVK_FJF_ROLL;
    /* Only the attack bit goes; the pose and its time run on under the roll. */
    fj->anim &= ~ZVK_FJ_ANIM_ATTACK;
    ps->pm_flags |= ZVK_PMF_DUCKED;
    fj->move = move;
    fj->move_time = 0;
    ps->view_height = 26.0f;
    return 1;
}

float zvk_forcejump_move_speed5(const zvk_player_state *ps)
{
    const zvk_forcejump_state *fj = &ps->forcejump;
    if (!roll_running(fj))
        return 0.0f;
    int32_t left = zvk_forcejump_duration_ms(fj->move) - fj->move_time;
    if (left <= 0)
        return 0.0f;
    /* With 600 ms left a back roll moves at 240 and the others at 400. The cap holds the others at
       600 while 900 ms or more remain. */
    int32_t speed = fj->move == ZVK_FJ_ROLL_BACK ? left * 2 / 5 : left * 2 / 3;
    return (float)min_i32(speed, MOVE_SPEED_CAP);
}

void zvk_forcejump_finish5(zvk_player_state *ps, const zvk_rules *rules, uint32_t change_bits)
{
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind != ZVK_FJ_KIND_V5)
        return;
    int flux = rules->style == ZVK_STYLE_FLUX;
    const uint32_t jump_bits = ZVK_FJF_RISING | ZVK_FJF_FLIPPED | ZVK_FJF_STARTED | ZVK_FJF_PUSHED;
    if (ps->rail >= 0 || zvk_fj_dead(ps)) {
        /* The roll ends whole: a roll move without its bit is no state. */
        if (roll_running(fj)) {
            fj->move_time = 0;
            fj->move = 0;
        }
        /* A flip's move is left in place, so the tick can go on timing it for the figure. */
        fj->flags &= ~(jump_bits | ZVK_FJF_ROLL);
    } else if (zvk_fj_launched(ps) || zvk_fj_teleported(ps) || (flux && (change_bits & ZVK_PM_CHANGED_BY_WORLD))) {
        /* The roll flag is not among these bits, so a roll carries on through a launch or
           teleport. */
        fj->flags &= ~jump_bits;
    } else if (flux && (change_bits & ZVK_PM_CHANGED_BY_WEAPON) && (fj->flags & ZVK_FJF_RISING)) {
        /* Lasts until jump is released, the racer walks, the flip ends or a new jump begins. */
        fj->flags |= ZVK_FJF_PUSHED;
    }
}

/* 1 when nothing lies within 64 units below the box. */
static int high_above_ground(const zvk_pmove_ctx *ctx)
{
    const float *o = ctx->ps->origin;
    float end[3] = {o[0], o[1], o[2] - HIGH_PROBE};
    zvk_trace_result tr;
    zvk_pm_trace(ctx, &tr, o, end, NULL, NULL);
    return !tr.startsolid && !tr.allsolid && tr.fraction == 1.0f;
}

static int walking_slowly(const zvk_usercmd *cmd)
{
    return (cmd->buttons & ZVK_BUTTON_GRIP) && abs(cmd->forwardmove) <= 64 && abs(cmd->rightmove) < 65;
}

static void ground_pose(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_usercmd *cmd = ctx->cmd;
    if (!ctx->stood) {
        int high = (fj->flags & ZVK_FJF_HIGH) != 0;
        /* The flag goes even when the landing pose is not taken, so it cannot leak into a later
           landing. */
        fj->flags &= ~(uint32_t)ZVK_FJF_HIGH;
        if (high) {
            set_pose(fj, (fj->flags & ZVK_FJF_BACKWARDS) ? ZVK_FJ_POSE_LANDING_HIGH_BACK : ZVK_FJ_POSE_LANDING_HIGH);
            return;
        }
    }
    if (flip_running(fj))
        return;
    int32_t pose = pose_of(fj);
    /* The tick adds to this time, and returning here keeps set_pose from zeroing it before 130 ms
       are up. */
    if ((pose == ZVK_FJ_POSE_LANDING_HIGH || pose == ZVK_FJ_POSE_LANDING_HIGH_BACK) &&
        pose_time_of(fj) < LANDING_HOLD_MS)
        return;
    if (zvk_fj_is_flip(fj->move))
        drop_flip(fj);
    if (cmd->forwardmove != 0 || cmd->rightmove != 0) {
        int still = (ps->pm_flags & ZVK_PMF_DUCKED) || walking_slowly(cmd);
        set_pose(fj, still ? ZVK_FJ_POSE_IDLE : ZVK_FJ_POSE_RUNNING);
    } else if (zvk_ps_horizontal_speed(ps) < 5.0f) {
        /* With no keys held and a speed of 5 or more, the pose is left alone while the racer
           slides. */
        set_pose(fj, ZVK_FJ_POSE_IDLE);
    }
}

static void left_ground_pose(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    const zvk_usercmd *cmd = ctx->cmd;
    int backwards = cmd->forwardmove < 0;
    float vz = ps->velocity[2];
    fj->flags &= ~(uint32_t)ZVK_FJF_HIGH;
    if (vz <= 0.0f) {
        /* Stepping off something lower than 64 units does not disturb the pose. */
        if (!high_above_ground(ctx))
            return;
        if (zvk_pm_jump_wanted(cmd))
            set_pose(fj, backwards ? ZVK_FJ_POSE_JUMP_BACKWARD : ZVK_FJ_POSE_JUMP_FORWARD);
        else
            set_pose(fj, ZVK_FJ_POSE_FALLING);
    } else if (!(ctx->fj_flux && vz > FLUX_NO_GROUND_SPEED)) {
        set_pose(fj, backwards ? ZVK_FJ_POSE_JUMP_BACKWARD : ZVK_FJ_POSE_JUMP_FORWARD);
        set_backwards(fj, backwards);
    }
}

void zvk_forcejump_pose5(zvk_pmove_ctx *ctx)
{
    zvk_player_state *ps = ctx->ps;
    zvk_forcejump_state *fj = &ps->forcejump;
    if (fj->kind != ZVK_FJ_KIND_V5 || ps->rail >= 0)
        return;
    if (ctx->fj_move && !(fj->flags & ZVK_FJF_ROLL)) {
        if (ps->walking) {
            set_pose(fj, ZVK_FJ_POSE_RUNNING);
            fj->flags = (fj->flags & ~(uint32_t)ZVK_FJF_HIGH) | ZVK_FJF_ROLL_ENDED;
        } else {
            set_pose(fj, ZVK_FJ_POSE_FALLING);
            /* With the backwards flag gone, a later high landing takes the plain pose unless a new
               take-off sets it again. */
            fj->flags = (fj->flags & ~(uint32_t)ZVK_FJF_BACKWARDS) | ZVK_FJF_ROLL_ENDED;
        }
        return;
    }
    if (ps->walking && !ctx->fj_jumped) {
        ground_pose(ctx);
        return;
    }
    /* A command that jumped passes both cases by, so the take-off pose written by
       zvk_forcejump_jump5 stands. */
    if (ctx->stood && !ps->walking && !ctx->fj_jumped) {
        left_ground_pose(ctx);
        return;
    }
    /* Once set, the flag stays until a landing or take-off clears it, so further commands in the
       air need no trace. */
    if (fj->flags & ZVK_FJF_HIGH)
        return;
    if (ctx->fj_flux && ps->velocity[2] > FLUX_NO_GROUND_SPEED)
        return;
    if (high_above_ground(ctx))
        fj->flags |= ZVK_FJF_HIGH;
}
