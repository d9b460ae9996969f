/* A run: the simulation, the map's timer and a recording stepped together,
 * each tick's outcome handed back as a list, so that every caller restarts
 * the gameplay, records and reads the timer the same way. */
#include <stdint.h>
#include <string.h>

#include "run/sim_internal.h"

static void add_event(zvk_run_events *out, int32_t kind, int32_t checkpoint, uint64_t tick, float time_ms)
{
    if (out->count >= ZVK_RUN_MAX_EVENTS)
        return;
    zvk_run_event *e = &out->events[out->count++];
    e->kind = kind;
    e->checkpoint = checkpoint;
    e->tick = tick;
    e->time_ms = time_ms;
}

/* The checkpoints a tick hit are the ones hit after it and not before: the
 * timer keeps no list of its own, and a reset in the same tick takes them
 * back. */
static uint32_t update_timer(zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3], uint64_t clock,
                             double scale, zvk_run_events *out)
{
    int32_t hit_before[ZVK_TIMER_MAX_CHECKPOINTS];
    memcpy(hit_before, timer->checkpoint_hit, sizeof hit_before);
    const uint32_t bits = zvk_timer_update(timer, ps, old_origin, clock);
    out->timer_bits = bits;
    if (bits & ZVK_TIMER_EV_STARTED)
        add_event(out, ZVK_RUN_EV_START, -1, clock, 0.0f);
    if (bits & ZVK_TIMER_EV_CHECKPOINT) {
        for (int32_t n = 0; n < ZVK_TIMER_MAX_CHECKPOINTS; n++)
            if (timer->checkpoint_hit[n] && !hit_before[n])
                add_event(out, ZVK_RUN_EV_CHECKPOINT, n, clock, zvk_timer_split(timer, n, scale));
    }
    if (bits & ZVK_TIMER_EV_FINISHED)
        add_event(out, ZVK_RUN_EV_FINISH, -1, clock, zvk_timer_elapsed(timer, clock, scale));
    if (bits & ZVK_TIMER_EV_RESET)
        add_event(out, ZVK_RUN_EV_RESET, -1, clock, 0.0f);
    return bits;
}

uint32_t zvk_timer_update_events(zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3],
                                 uint64_t clock, double scale, zvk_run_events *out)
{
    zvk_run_events unused;
    if (!out)
        out = &unused;
    out->count = 0;
    out->timer_bits = 0;
    if (!timer || !ps)
        return 0;
    return update_timer(timer, ps, old_origin, clock, scale, out);
}

static void face(zvk_run *run, const float angles[3])
{
    zvk_sim_set_angles(&run->sim, angles);
    for (int a = 0; a < 3; a++)
        run->sim.current.view_angles[a] = angles[a];
    run->sim.previous = run->sim.current;
}

void zvk_run_init(zvk_run *run, const zvk_course *course, const zvk_map *map, const zvk_rules *rules,
                  const float point[3], const float angles[3], int recording)
{
    if (!run)
        return;
    memset(run, 0, sizeof *run);
    if (rules)
        run->rules = *rules;
    else
        zvk_rules_defaults(&run->rules, ZVK_STYLE_LEGACY);
    run->course = course;
    run->map_hash = map ? map->text_hash : 0;
    run->recording = recording != 0;
    zvk_timer_clear(&run->timer);
    if (map)
        zvk_timer_load_map(&run->timer, course, map);
    zvk_sim_init(&run->sim, &run->rules, point);
    if (angles)
        face(run, angles);
    run->tick_ms = (double)run->sim.tick_length / 1000.0;
}

void zvk_run_free(zvk_run *run)
{
    if (run)
        zvk_replay_free(&run->replay);
}

static void count_tick(zvk_sim *sim, zvk_usercmd *cmd, void *context)
{
    (void)cmd;
    sim->accumulator -= sim->tick_length;
    *(int32_t *)context += 1;
}

int32_t zvk_run_ticks_due(zvk_run *run, int64_t elapsed_us)
{
    if (!run)
        return 0;
    /* The simulation's own loop, so that dropping ticks stays one rule. */
    int32_t due = 0;
    zvk_sim_run_ticks(&run->sim, &run->rules, elapsed_us, count_tick, &due);
    return due;
}

/* The timer's reading of a moved tick, then a start's restart and the
 * recording; after_timer may end the tick between the two. */
static inline void time_tick(zvk_run *run, const zvk_usercmd *c, uint64_t tick, const zvk_run_hooks *hooks,
                             zvk_run_events *out)
{
    zvk_sim *sim = &run->sim;
    const uint32_t bits = update_timer(&run->timer, &sim->current, sim->previous.origin, tick, run->tick_ms, out);
    if (hooks && hooks->after_timer && !hooks->after_timer(hooks->user, run, out))
        return;
    /* A run starts on a freshly restarted map, and its recording with it. */
    if (bits & ZVK_TIMER_EV_STARTED) {
        zvk_gp_restart(run->course, &sim->current, &run->rules);
        if (run->recording)
            zvk_replay_begin(&run->replay, &run->rules, run->map_hash, sim->current.origin);
    }
    if (run->recording) {
        /* From the start's tick on; the finishing one is not kept. */
        if (run->timer.state == ZVK_TIMER_RUNNING)
            zvk_replay_append(&run->replay, c, &sim->current);
        else if (run->timer.state == ZVK_TIMER_FINISHED && (bits & ZVK_TIMER_EV_FINISHED))
            run->replay.run_time = zvk_timer_elapsed(&run->timer, tick, run->tick_ms);
    }
}

int32_t zvk_run_advance(zvk_run *run, const zvk_usercmd *cmd, zvk_run_events *out)
{
    zvk_run_events unused;
    if (!out)
        out = &unused;
    out->count = 0;
    out->timer_bits = 0;
    if (!run || !cmd)
        return 0;
    /* The timer counts ticks: a command of another length would stretch
     * the run's time, and replays keep no length of their own. */
    zvk_usercmd c = *cmd;
    c.msec = (int32_t)(run->sim.tick_length / 1000);
    zvk_sim *sim = &run->sim;
    zvk_sim_move(sim, run->course, &run->rules, &c);
    sim->tick_count += 1;
    const uint64_t tick = sim->tick_count;
    if (sim->current.pm_flags & ZVK_PMF_TELEPORTED)
        add_event(out, ZVK_RUN_EV_TELEPORT, -1, tick, 0.0f);
    time_tick(run, &c, tick, NULL, out);
    return out->count;
}

typedef struct frame_tick {
    zvk_run *run;
    const zvk_run_hooks *hooks;
} frame_tick;

/* The simulation's own tick, so that a frame through the run and one of
 * zvk_sim_advance take the same time off and count the same ticks. */
static void step_frame_tick(zvk_sim *sim, zvk_usercmd *cmd, void *context)
{
    const frame_tick *frame = context;
    zvk_run *run = frame->run;
    const zvk_run_hooks *hooks = frame->hooks;
    if (hooks && hooks->before_move)
        hooks->before_move(hooks->user, run, cmd);
    zvk_sim_move(sim, run->course, &run->rules, cmd);
    sim->accumulator -= sim->tick_length;
    sim->tick_count += 1;
    /* The hooks may put a new simulation in: the tick stays the one moved,
     * timed in the length it moved by. */
    const uint64_t tick = sim->tick_count;
    run->tick_ms = (double)sim->tick_length / 1000.0;

    zvk_run_events out;
    out.count = 0;
    out.timer_bits = 0;
    if (sim->current.pm_flags & ZVK_PMF_TELEPORTED)
        add_event(&out, ZVK_RUN_EV_TELEPORT, -1, tick, 0.0f);
    if (!hooks || !hooks->after_move || hooks->after_move(hooks->user, run, cmd, tick))
        time_tick(run, cmd, tick, hooks, &out);
    if (hooks && hooks->after_tick)
        hooks->after_tick(hooks->user, run, cmd, &out);
}

int32_t zvk_run_advance_frame(zvk_run *run, int64_t elapsed_us, const zvk_run_hooks *hooks)
{
    if (!run)
        return 0;
    frame_tick frame = {run, hooks};
    return zvk_sim_run_ticks(&run->sim, &run->rules, elapsed_us, step_frame_tick, &frame);
}

void zvk_run_respawn(zvk_run *run, const float point[3], const float angles[3])
{
    if (!run)
        return;
    static const float zero[3] = {0.0f, 0.0f, 0.0f};
    zvk_ps_reset(&run->sim.current, point ? point : zero);
    run->sim.previous = run->sim.current;
    if (angles)
        face(run, angles);
    zvk_timer_reset(&run->timer);
}
