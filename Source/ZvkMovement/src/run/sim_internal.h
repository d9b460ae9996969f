/* The tick loop shared by racing and free flight: both count ticks, drop
 * whole ticks beyond the cap and build each tick's command the same way, so
 * switching between them keeps the clock whole. */
#ifndef ZVK_SIM_INTERNAL_H
#define ZVK_SIM_INTERNAL_H

#include "run/run.h"

/* One tick's step; the loop has already built the command. */
typedef void (*zvk_sim_tick_fn)(zvk_sim *sim, zvk_usercmd *cmd, void *context);

/* Adds the elapsed time and runs whole ticks, at most ZVK_SIM_MAX_TICKS;
 * returns the ticks run. Around each step it keeps the previous state,
 * takes one tick length off the accumulator and counts the tick. */
int32_t zvk_sim_run_ticks(zvk_sim *sim, const zvk_rules *rules, int64_t elapsed_us, zvk_sim_tick_fn step,
                          void *context);

/* A racing tick's move: keeps the previous state and runs the command; a
 * teleport leaves nothing to draw between and turns the held angles. */
void zvk_sim_move(zvk_sim *sim, const zvk_course *course, const zvk_rules *rules, const zvk_usercmd *cmd);

#endif
