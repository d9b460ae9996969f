/* Checking a recorded run in one re-run: every keyframe as its tick comes,
 * the map's timer ticked along for the run's time and splits. */
#include <stdlib.h>
#include <string.h>

#include "run/replaycheck_internal.h"

/* Stands in when the caller gives no update of its own, so the loop has one kind of call to make. */
static uint32_t plain_update(void *user, zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3],
                             uint64_t clock)
{
    (void)user;
    return zvk_timer_update(timer, ps, old_origin, clock);
}

/* Both timers are the caller's and are changed. The first ends as the last recorded command leaves
   it, while finished_timer is one command further on. The events of that extra command go to out. */
void zvk_replay_verify_pass(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules,
                            uint32_t map_hash, zvk_timer *timer, zvk_timer *finished_timer,
                            zvk_replay_timer_update_fn update, void *user, zvk_replay_pass *out)
{
    if (!out)
        return;
    memset(out, 0, sizeof *out);
    /* -1 stands for no failing tick, as it does in zvk_replay_verify. */
    out->verification.first_failing_tick = -1;
    for (int i = 0; i < ZVK_TIMER_MAX_CHECKPOINTS; i++)
        out->splits[i] = -1.0f;
    /* Returning here leaves usable results: nothing verified, every split -1, resimulated 0. */
    if (!replay || !rules || !zvk_course_world(course) || !timer || !finished_timer)
        return;
    if (!update)
        update = plain_update;
    zvk_replay_verification *v = &out->verification;
    v->rules_match = zvk_rules_hash(rules) == replay->rules_hash;
    v->map_match = map_hash == replay->map_hash;

    zvk_replay_cursor *cursor = zvk_replay_check_alloc(sizeof *cursor);
    zvk_keyframe_walk walk;
    zvk_keyframe_walk_begin(&walk, replay);
    zvk_replay_cursor_begin(cursor, replay);
    zvk_player_state *ps = &cursor->state;
    zvk_replay_start_timer(timer, ps);
    /* The splits hold while the timer neither finishes nor resets within
     * the recorded commands and the re-run stays near every keyframe. */
    int splits_hold = zvk_replay_claims_hold(replay, rules);
    const uint32_t start = (uint32_t)cursor->tick;
    out->first_clock = start;
    for (uint32_t n = start; n < replay->command_count; n++) {
        float before[3];
        /* The timer gets the origin from before the move as well, and zvk_pmove changes the state
           in place. */
        memcpy(before, ps->origin, sizeof before);
        zvk_usercmd cmd;
        zvk_replay_usercmd(replay, n, rules->command_msec, &cmd);
        zvk_pmove(course, ps, &cmd, rules);
        /* The state is moved here without the cursor's own functions, so its tick has to be kept
           in step by hand. */
        cursor->tick++;
        /* Command n leaves the state of tick n + 1. The loop asks again until -1, because several
           keyframes may share a tick. */
        for (int64_t k; (k = zvk_keyframe_walk_at(&walk, n + 1)) >= 0;) {
            /* The comparison stands first in the condition so that it runs even after a failure:
               largest_error goes on growing while the first failing tick stays. */
            if (!zvk_replay_keyframe_matches(replay, (uint32_t)k, ps, &v->largest_error) && v->first_failing_tick < 0)
                v->first_failing_tick = (int32_t)(n + 1);
            if (zvk_replay_keyframe_drifted(replay, (uint32_t)k, ps->origin))
                splits_hold = 0;
        }
        /* Called for each command even when the splits are already lost, since the timer and the
           caller's update must still see the whole run. The clock is n, one less than the tick
           just reached. */
        if (update(user, timer, ps, before, n) & (ZVK_TIMER_EV_FINISHED | ZVK_TIMER_EV_RESET))
            splits_hold = 0;
    }
    zvk_keyframe_walk_free(&walk);
    v->ok = v->rules_match && v->map_match && v->first_failing_tick < 0;

    /* The finishing tick is not recorded: the last command once more, at
     * the clock of the command count. */
    *finished_timer = *timer;
    if (replay->command_count > 0) {
        /* The extra command runs on a copy, so ps still holds the origin from before it for the
           update below. */
        zvk_player_state *last = zvk_replay_check_alloc(sizeof *last);
        *last = *ps;
        zvk_usercmd cmd;
        zvk_replay_usercmd(replay, replay->command_count - 1, rules->command_msec, &cmd);
        zvk_pmove(course, last, &cmd, rules);
        out->finishing_events = update(user, finished_timer, last, ps->origin, replay->command_count);
        free(last);
    }
    /* A reset in the same tick cancels the finish. */
    const int finishes =
        (out->finishing_events & ZVK_TIMER_EV_FINISHED) && !(out->finishing_events & ZVK_TIMER_EV_RESET);
    /* Without a finish the timer of the recorded commands is used, with 1.0 as the fraction. */
    if (splits_hold) {
        const zvk_timer *ended = finishes ? finished_timer : timer;
        zvk_replay_take_splits(ended, replay, rules, finishes ? (double)finished_timer->finish_fraction : 1.0,
                               out->splits);
    }
    out->resimulated = splits_hold;
    free(cursor);
}
