/* The fixed-tick simulation: frame times in, whole ticks of the movement
 * step out, and a drawing position between the last two states. */
#include <stdint.h>
#include <string.h>

#include "run/sim_internal.h"

/* Turns uneven frame times into movement ticks of one fixed length. Elapsed microseconds gather in
   the accumulator; the loop builds a command from the held angles, moves and buttons for each
   whole tick and hands it to a step callback, which moves the player and pays for the tick. The
   part of a tick left over places the drawing between the previous and current states. Init must
   come first, since it sets the tick length without which no tick runs. */
_Static_assert(sizeof(zvk_sim) == 12224, "zvk_sim is 12,224 bytes");

#define DEFAULT_COMMAND_MSEC 8

/* A duration below 1 would make every tick a command the movement step
 * ignores: the clock would run while the racer stood frozen. */
static int32_t command_msec(const zvk_rules *rules)
{
    return rules && rules->command_msec >= 1 ? rules->command_msec : DEFAULT_COMMAND_MSEC;
}

/* The limits are symmetric: -128 would fit int8_t too, but would make one direction stronger than
   its opposite. */
static int8_t clamp_move(int32_t move)
{
    if (move > 127)
        return 127;
    if (move < -127)
        return -127;
    return (int8_t)move;
}

void zvk_sim_init(zvk_sim *sim, const zvk_rules *rules, const float point[3])
{
    if (!sim)
        return;
    static const float zero[3] = {0.0f, 0.0f, 0.0f};
    /* Clears the tick hooks, held input and counters too, so hooks have to be set after init. */
    memset(sim, 0, sizeof *sim);
    zvk_ps_reset(&sim->current, point ? point : zero);
    /* With both states equal, a draw before the first tick lands on the starting point. */
    sim->previous = sim->current;
    /* Microseconds: a command of 8 ms gives 8000. */
    sim->tick_length = (int64_t)command_msec(rules) * 1000;
}

void zvk_sim_set_angles(zvk_sim *sim, const float angles[3])
{
    if (!sim || !angles)
        return;
    for (int a = 0; a < 3; a++)
        sim->angles[a] = angles[a];
}

/* The input is held, not queued: every tick built before the next call repeats it. */
void zvk_sim_set_moves(zvk_sim *sim, int32_t forward, int32_t right, int32_t up, uint32_t buttons)
{
    if (!sim)
        return;
    sim->moves[0] = clamp_move(forward);
    sim->moves[1] = clamp_move(right);
    sim->moves[2] = clamp_move(up);
    sim->buttons = buttons;
}

static void add_elapsed(zvk_sim *sim, int64_t elapsed_us)
{
    if (elapsed_us <= 0)
        return;
    /* Saturates instead of overflowing. The test for a positive accumulator comes first because
       INT64_MAX minus a negative value would itself overflow. */
    if (sim->accumulator > 0 && elapsed_us > INT64_MAX - sim->accumulator)
        sim->accumulator = INT64_MAX;
    else
        sim->accumulator += elapsed_us;
}

static void build_command(const zvk_sim *sim, const zvk_rules *rules, zvk_usercmd *cmd)
{
    memset(cmd, 0, sizeof *cmd);
    /* Read from the rules on every tick, while tick_length was fixed at init; the two agree as
       long as the rules keep the same duration. */
    cmd->msec = command_msec(rules);
    for (int a = 0; a < 3; a++)
        cmd->angles[a] = sim->angles[a];
    cmd->forwardmove = sim->moves[0];
    cmd->rightmove = sim->moves[1];
    cmd->upmove = sim->moves[2];
    cmd->buttons = sim->buttons;
}

/* The step must take tick_length off the accumulator itself, or the loop runs on to the cap. The
   result counts ticks run, not those dropped. */
int32_t zvk_sim_run_ticks(zvk_sim *sim, const zvk_rules *rules, int64_t elapsed_us, zvk_sim_tick_fn step,
                          void *context)
{
    add_elapsed(sim, elapsed_us);
    /* The steps may edit the record; an unusable tick length runs nothing. */
    int32_t ran = 0;
    while (sim->tick_length >= 1 && sim->accumulator >= sim->tick_length) {
        /* Reached only with another whole tick still waiting. At 8000 a tick, 100000 us runs 8
           ticks and leaves 36000: 4 ticks are dropped and 4000 stays for the next frame. */
        if (ran == ZVK_SIM_MAX_TICKS) {
            int64_t whole = sim->accumulator / sim->tick_length;
            int64_t dropped = (int64_t)sim->dropped_ticks + whole;
            sim->dropped_ticks = dropped > INT32_MAX ? INT32_MAX : (int32_t)dropped;
            sim->accumulator %= sim->tick_length;
            break;
        }
        zvk_usercmd cmd;
        build_command(sim, rules, &cmd);
        step(sim, &cmd, context);
        ran++;
    }
    return ran;
}

typedef struct racing_tick {
    const zvk_course *course;
    const zvk_rules *rules;
} racing_tick;

void zvk_sim_move(zvk_sim *sim, const zvk_course *course, const zvk_rules *rules, const zvk_usercmd *cmd)
{
    sim->previous = sim->current;
    zvk_pmove(course, &sim->current, cmd, rules);
    if (sim->current.pm_flags & ZVK_PMF_TELEPORTED) {
        /* No drawing across a teleport, and the facing it gave holds until
         * the caller turns. */
        sim->previous = sim->current;
        for (int a = 0; a < 3; a++)
            sim->angles[a] = sim->current.view_angles[a];
    }
}

static void run_tick(zvk_sim *sim, zvk_usercmd *cmd, void *context)
{
    const racing_tick *race = context;
    /* The hook gets the command before the move, so its edits take effect in this tick. */
    if (sim->pre_tick)
        sim->pre_tick(sim->pre_tick_user, cmd);

    zvk_sim_move(sim, race->course, race->rules, cmd);

    /* Clock and count are settled before post_tick, which therefore sees the first tick as number
       1. */
    sim->accumulator -= sim->tick_length;
    sim->tick_count += 1;
    if (sim->post_tick)
        sim->post_tick(sim->post_tick_user, cmd, sim, &sim->previous, sim->tick_count);
}

int32_t zvk_sim_advance(zvk_sim *sim, const zvk_course *course, const zvk_rules *rules, int64_t elapsed_us)
{
    if (!sim || !rules)
        return 0;
    racing_tick race = {course, rules};
    return zvk_sim_run_ticks(sim, rules, elapsed_us, run_tick, &race);
}

void zvk_sim_lerp_origin(const zvk_sim *sim, float origin_out[3], float *view_height_out, float *fraction_out)
{
    if (!sim) {
        if (origin_out)
            origin_out[0] = origin_out[1] = origin_out[2] = 0.0f;
        if (view_height_out)
            *view_height_out = 0.0f;
        if (fraction_out)
            *fraction_out = 0.0f;
        return;
    }
    float f = 1.0f;
    /* With 6000 of 8000 us waiting, f is 0.75: a move from 100 to 108 draws at 106. Without a
       usable tick length f stays 1 and the current state is drawn. */
    if (sim->tick_length >= 1)
        f = (float)((double)sim->accumulator / (double)sim->tick_length);
    if (f < 0.0f)
        f = 0.0f;
    if (f > 1.0f)
        f = 1.0f;
    const zvk_player_state *a = &sim->previous;
    const zvk_player_state *b = &sim->current;
    if (origin_out) {
        for (int i = 0; i < 3; i++)
            origin_out[i] = a->origin[i] + (b->origin[i] - a->origin[i]) * f;
    }
    if (view_height_out)
        *view_height_out = a->view_height + (b->view_height - a->view_height) * f;
    if (fraction_out)
        *fraction_out = f;
}
