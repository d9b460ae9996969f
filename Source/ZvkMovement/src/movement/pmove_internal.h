/* The movement step's context and the movers it shares with Force Jump and
 * the special moves. Nothing here outlives one zvk_pmove call. */
#ifndef ZVK_PMOVE_INTERNAL_H
#define ZVK_PMOVE_INTERNAL_H

#include <math.h>
#include <string.h>

#include "movement/movement.h"
#include "vec3.h"

/* Bits of zvk_pmove_ctx.change_bits: what changed the velocity besides the
 * move itself, a push from the world or the racer's own weapon. */
enum { ZVK_PM_CHANGED_BY_WORLD = 0x1, ZVK_PM_CHANGED_BY_WEAPON = 0x2 };

typedef struct zvk_pmove_ctx zvk_pmove_ctx;

/* Built afresh for every command, in this order. */
struct zvk_pmove_ctx {
    const zvk_course *course; /* what the later areas' steps read */
    const zvk_world *world;   /* the course's, for collision */
    const zvk_pm_steps *steps; /* the later areas' steps */
    zvk_player_state *ps;
    const zvk_usercmd *cmd;  /* the caller's command, or cmd_copy once rewritten */
    const zvk_rules *rules;  /* the effective rules: the caller's, or rules_copy under haste */
    float frametime;
    float start_vz;
    float forward[3], right[3], up[3];
    float mins[3], maxs[3];
    int fj_move;             /* a Force Jump move overrides the command */
    float fj_move_speed;
    int stood;               /* walking as the command began */
    int gameplay;
    int water_level;
    uint32_t liquid;
    int flight;
    int guided;              /* flight, hook, water jump and water moves */
    int ladder;
    int32_t fj_version;      /* zvk_fj_version of the effective rules */
    int fj_flux;
    int fj_jumped;
    int flux_walkable_hit;
    float start_z;
    uint32_t change_bits;    /* Force Jump version 5: ZVK_PM_CHANGED_BY_... */
    struct zvk_trace_cache *trace_cache; /* the step's gathered brushes; null: each trace gathers its own */
    /* Last, and written whole before they are read: a step clears only
     * what lies before them. */
    zvk_usercmd cmd_copy;
    zvk_rules rules_copy;
};

/* The Force Jump the rules carry, as the movement step plays it: off
 * without Force Jump in the loadout, else the rules' version word, every
 * version past 4 playing as version 5. */
enum { ZVK_FJ_OFF = 0, ZVK_FJ_VERSION_4 = 4, ZVK_FJ_VERSION_5 = 5 };

static inline int32_t zvk_fj_version(const zvk_rules *rules)
{
    if (!(rules->loadout & ZVK_LOADOUT_FJ))
        return ZVK_FJ_OFF;
    return rules->forcejump_version > 4 ? ZVK_FJ_VERSION_5 : ZVK_FJ_VERSION_4;
}

/* Stages that the movement step calls in its fixed order: the Force Jump
 * and the special moves. Each Force Jump stage below takes the form of a
 * version, the one the rules carry (zvk_fj_version, the context's
 * fj_version); the step picks it inline, so a racer without Force Jump pays
 * no call. */

/* The two versions' forms of each stage: the clocks and power before the
 * move (forcejump.c), the rise in the air move (forcejump_rise.c), starting
 * a roll after the move and a running roll's speed (forcejump_roll.c), and
 * the end of a jump after the command (forcejump.c). */
void zvk_forcejump_tick_version4(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec);
void zvk_forcejump_tick_version5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int32_t msec);
void zvk_forcejump_rise_version4(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed);
void zvk_forcejump_rise_version5(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules, int allowed,
                                 int jumped);
int zvk_forcejump_start_roll_version4(zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start);
int zvk_forcejump_start_roll_version5(zvk_pmove_ctx *ctx);
float zvk_forcejump_roll_speed_version4(const zvk_player_state *ps);
float zvk_forcejump_roll_speed_version5(const zvk_player_state *ps);
void zvk_forcejump_finish_version4(zvk_player_state *ps);
void zvk_forcejump_finish_version5(zvk_player_state *ps, const zvk_rules *rules, uint32_t change_bits);

/* The jump of version 4 takes off at its own speed in place of the jump's;
 * version 5 keeps the jump's and marks the take-off (forcejump_rise.c). */
void zvk_forcejump_take_off(zvk_player_state *ps);
void zvk_forcejump_mark_jump(zvk_player_state *ps, const zvk_usercmd *cmd, const zvk_rules *rules);
/* Version 5's figure pose after the command (forcejump_pose.c). */
void zvk_forcejump_pose(zvk_pmove_ctx *ctx);

/* Before the move; without Force Jump the record is cleared. */
static inline void zvk_forcejump_tick(int32_t version, zvk_player_state *ps, const zvk_usercmd *cmd,
                                      const zvk_rules *rules, int32_t msec)
{
    switch (version) {
    case ZVK_FJ_VERSION_5:
        zvk_forcejump_tick_version5(ps, cmd, rules, msec);
        break;
    case ZVK_FJ_VERSION_4:
        zvk_forcejump_tick_version4(ps, cmd, rules, msec);
        break;
    default:
        memset(&ps->forcejump, 0, sizeof ps->forcejump);
        break;
    }
}

/* In the air move; jumped: this command jumped (read by version 5). */
static inline void zvk_forcejump_air(int32_t version, zvk_player_state *ps, const zvk_usercmd *cmd,
                                     const zvk_rules *rules, int allowed, int jumped)
{
    switch (version) {
    case ZVK_FJ_VERSION_5:
        zvk_forcejump_rise_version5(ps, cmd, rules, allowed, jumped);
        break;
    case ZVK_FJ_VERSION_4:
        zvk_forcejump_rise_version4(ps, cmd, rules, allowed);
        break;
    default:
        break;
    }
}

/* 1 when a roll started after the move. */
static inline int zvk_forcejump_try_move(zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, int ducked_at_start)
{
    switch (ctx->fj_version) {
    case ZVK_FJ_VERSION_5:
        return zvk_forcejump_start_roll_version5(ctx);
    case ZVK_FJ_VERSION_4:
        return zvk_forcejump_start_roll_version4(ctx, cmd, ducked_at_start);
    default:
        return 0;
    }
}

/* The speed a running roll drives the racer at; 0 without one. */
static inline float zvk_forcejump_move_speed(int32_t version, const zvk_player_state *ps)
{
    switch (version) {
    case ZVK_FJ_VERSION_5:
        return zvk_forcejump_roll_speed_version5(ps);
    case ZVK_FJ_VERSION_4:
        return zvk_forcejump_roll_speed_version4(ps);
    default:
        return 0.0f;
    }
}

/* After the command: what ends the jump. */
static inline void zvk_forcejump_finish(int32_t version, zvk_player_state *ps, const zvk_rules *rules,
                                        uint32_t change_bits)
{
    switch (version) {
    case ZVK_FJ_VERSION_5:
        zvk_forcejump_finish_version5(ps, rules, change_bits);
        break;
    case ZVK_FJ_VERSION_4:
        zvk_forcejump_finish_version4(ps);
        break;
    default:
        break;
    }
}

/* Special moves the step picks or calls: the FLUX step slide of Force Jump
 * version 5, water, water jump, flight, hook, ladder and rails. */
void zvk_pm_flux_step_slide_move(zvk_pmove_ctx *ctx);
void zvk_pm_water_move(zvk_pmove_ctx *ctx);
void zvk_pm_water_move_flux(zvk_pmove_ctx *ctx);
void zvk_pm_water_jump_move(zvk_pmove_ctx *ctx);
void zvk_pm_fly_move(zvk_pmove_ctx *ctx);
void zvk_pm_hook_move(zvk_pmove_ctx *ctx);
void zvk_pm_ladder_move(zvk_pmove_ctx *ctx);
void zvk_pm_rail_catch(zvk_pmove_ctx *ctx);
void zvk_pm_rail_ride(zvk_pmove_ctx *ctx);

/* ------------------------------------------------------------ vector maths */

static inline float zvk_pm_length(const float v[3])
{
    return sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

/* Scales v to unit length in place and returns the old length; a zero
 * vector stays zero. */
static inline float zvk_pm_normalize(float v[3])
{
    float len = zvk_pm_length(v);
    if (len != 0.0f) {
        v[0] = v[0] / len;
        v[1] = v[1] / len;
        v[2] = v[2] / len;
    }
    return len;
}

static inline void zvk_pm_copy(float out[3], const float in[3])
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
}

/* Removes the part of v going into n, over-bouncing by overclip. */
static inline void zvk_pm_clip(const float v[3], const float n[3], float out[3], float overclip)
{
    float b = zvk_dot3(v, n);
    if (b < 0.0f)
        b = b * overclip;
    else
        b = b / overclip;
    out[0] = v[0] - n[0] * b;
    out[1] = v[1] - n[1] * b;
    out[2] = v[2] - n[2] * b;
}

/* The acceleration of the walk move while a knockback timer runs; the
 * strafe model predicts with the same. */
static inline float zvk_pm_knockback_accel(const zvk_rules *r, uint32_t pm_flags)
{
    int32_t mode = zvk_rules_weapon_mode(r);
    int mode_ok = mode < 2 || (mode == 3 && r->mode3_switch);
    if (r->knockback_ground_accel && (pm_flags & ZVK_PMF_ALL_TIMES) == ZVK_PMF_TIME_KNOCKBACK && mode_ok)
        return r->accelerate;
    if ((pm_flags & ZVK_PMF_KNOCKBACK_GROUND) && mode == 3 && r->mode3_switch)
        return r->accelerate;
    return r->air_accelerate;
}

static inline int zvk_pm_jump_wanted(const zvk_usercmd *cmd)
{
    return cmd->upmove > 0 || (cmd->buttons & ZVK_BUTTON_JUMP) != 0;
}

/* --------------------------------------------------------------- movers */

/* The step's box trace from start to end with the current box (or the one
 * given), contents mask 3 and the player state's movers. */
void zvk_pm_trace(const zvk_pmove_ctx *ctx, zvk_trace_result *tr, const float start[3], const float end[3],
                  const float mins[3], const float maxs[3]);

/* Water level 0..3 at the state's origin for an eye height; the liquid's
 * contents bits go to *liquid. */
int zvk_pm_water_level_at(const zvk_world *world, const zvk_player_state *ps, float view_height,
                          uint32_t *liquid);

void zvk_pm_ground_trace(zvk_pmove_ctx *ctx);
void zvk_pm_friction(zvk_pmove_ctx *ctx);
/* Wish direction (out) and wish speed of the ground (on_ground) or air move. */
float zvk_pm_wish(zvk_pmove_ctx *ctx, int on_ground, float dir[3]);
/* Scale of the fly, hook and water moves: no duck factor. */
float zvk_pm_plain_scale(const zvk_usercmd *cmd, float speed);
void zvk_pm_accelerate(zvk_pmove_ctx *ctx, const float dir[3], float wish_speed, float accel);
/* What the FLUX blend adds along the wish direction to a projected speed c;
 * 0 when it adds nothing. The strafe helper predicts gains with it. */
int zvk_pm_flux_added(double c, double wish_speed, double accel, double frametime, double stop_accel,
                      double strafe_accel, double strafe_wish_speed, double *amount_out);
void zvk_pm_flux_accelerate(zvk_pmove_ctx *ctx, const float dir[3], double wish_speed, double accel,
                            double stop_accel, double strafe_accel, double strafe_wish_speed);
/* Keeps the speed while turning the velocity onto the ground plane. */
void zvk_pm_clip_keep_speed(zvk_pmove_ctx *ctx);

int zvk_pm_slide_move(zvk_pmove_ctx *ctx, int gravity);
void zvk_pm_step_slide_move(zvk_pmove_ctx *ctx, int gravity);

void zvk_pm_walk_move(zvk_pmove_ctx *ctx);
void zvk_pm_air_branch(zvk_pmove_ctx *ctx);
void zvk_pm_air_move(zvk_pmove_ctx *ctx);

#endif
