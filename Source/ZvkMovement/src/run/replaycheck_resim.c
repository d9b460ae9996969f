/* Re-running a replay: command by command against its keyframes, and a
 * finished run through the map's timer for its checkpoint splits. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zvk_internal.h"

#define SPLIT_DRIFT 0.125f
#define TIME_SLACK_TICKS 1.01

static void *allocate(size_t size)
{
    void *p = malloc(size);
    if (!p) {
        fprintf(stderr, "zvk: out of memory re-running a replay (%zu bytes)\n", size);
        abort();
    }
    return p;
}

static float origin_error(const float a[3], const float b[3])
{
    float e = 0.0f;
    for (int i = 0; i < 3; i++) {
        float d = fabsf(a[i] - b[i]);
        if (!(d <= e))
            e = d;
    }
    return e;
}

/* Whether the re-run state matches keyframe k; the largest error grows. */
static int keyframe_matches(const zvk_replay *replay, uint32_t k, const zvk_player_state *ps, float *largest)
{
    const zvk_keyframe *key = &replay->keyframes[k];
    float e = origin_error(key->origin, ps->origin);
    if (!(e <= *largest))
        *largest = e;
    if (*largest > 0.0f || !(*largest == *largest))
        return 0;
    if (key->pm_time != ps->pm_time || (key->pm_flags & ZVK_PMF_ALL_TIMES) != (ps->pm_flags & ZVK_PMF_ALL_TIMES))
        return 0;
    if (k < replay->forcejump_count &&
        memcmp(&replay->forcejump_records[k], &ps->forcejump, sizeof ps->forcejump) != 0)
        return 0;
    if (memcmp(&key->weapon, &ps->weapon_section.state, sizeof key->weapon) != 0)
        return 0;
    if (k < replay->gameplay_image_count &&
        memcmp(&replay->gameplay_images[k], &ps->gameplay_section, sizeof ps->gameplay_section) != 0)
        return 0;
    return 1;
}

void zvk_replay_verify(const zvk_replay *replay, const zvk_world *world, const zvk_rules *rules, uint32_t map_hash,
                       zvk_replay_verification *result)
{
    if (!result)
        return;
    memset(result, 0, sizeof *result);
    result->first_failing_tick = -1;
    if (!replay || !rules)
        return;
    result->rules_match = zvk_rules_hash(rules) == replay->rules_hash;
    result->map_match = map_hash == replay->map_hash;
    zvk_replay_cursor *cursor = allocate(sizeof *cursor);
    zvk_replay_cursor_begin(cursor, replay);
    zvk_player_state *ps = &cursor->state;
    uint32_t start = (uint32_t)cursor->tick;
    for (uint32_t n = start; n < replay->command_count; n++) {
        zvk_usercmd cmd;
        zvk_replay_usercmd(replay, n, rules->command_msec, &cmd);
        zvk_pmove(world, ps, &cmd, rules);
        for (uint32_t k = 0; k < replay->keyframe_count; k++) {
            if (replay->keyframes[k].tick != n + 1)
                continue;
            if (!keyframe_matches(replay, k, ps, &result->largest_error) && result->first_failing_tick < 0)
                result->first_failing_tick = (int32_t)(n + 1);
        }
    }
    free(cursor);
    result->ok = result->rules_match && result->map_match && result->first_failing_tick < 0;
}

/* ------------------------------------------------------------ splits */

static int off_course(const zvk_replay *replay, uint32_t tick, const float origin[3])
{
    for (uint32_t k = 0; k < replay->keyframe_count; k++) {
        const zvk_keyframe *key = &replay->keyframes[k];
        if (key->tick != tick)
            continue;
        for (int a = 0; a < 3; a++)
            if (!(fabsf(key->origin[a] - origin[a]) <= SPLIT_DRIFT))
                return 1;
    }
    return 0;
}

static int claims_hold(const zvk_replay *replay, const zvk_rules *rules)
{
    if (rules->command_msec <= 0 || replay->command_count == 0 || replay->keyframe_count == 0 ||
        !(replay->run_time > 0.0f) || replay->keyframes[0].tick != 1 ||
        replay->rules_hash != zvk_rules_hash(rules))
        return 0;
    double gap = (double)replay->run_time / (double)rules->command_msec - (double)replay->command_count;
    return gap >= -TIME_SLACK_TICKS && gap <= TIME_SLACK_TICKS;
}

/* Re-runs the commands through the timer; the fraction of the finish that
 * one more command would reach, 1 when it would not finish. -1 when the
 * run left its keyframes or the timer finished or reset on the way. */
static double run_through(zvk_timer *timer, const zvk_replay *replay, const zvk_world *world, const zvk_rules *rules,
                          zvk_replay_cursor *cursor)
{
    zvk_replay_cursor_begin(cursor, replay);
    for (int32_t v = 0; v < timer->volume_count && v < ZVK_TIMER_MAX_VOLUMES; v++)
        timer->contact[v] = zvk_timer_touches_trigger(timer, v, &cursor->state) ? 1u : 0u;
    for (uint32_t i = (uint32_t)cursor->tick; i < replay->command_count; i++) {
        float before[3];
        memcpy(before, cursor->state.origin, sizeof before);
        const zvk_player_state *ps = zvk_replay_cursor_seek(cursor, world, rules, (int32_t)(i + 1));
        if (zvk_timer_update(timer, ps, before, i) & (ZVK_TIMER_EV_FINISHED | ZVK_TIMER_EV_RESET))
            return -1.0;
        if (off_course(replay, i + 1, ps->origin))
            return -1.0;
    }
    zvk_player_state *last = allocate(sizeof *last);
    zvk_timer *probe = allocate(sizeof *probe);
    double fraction = 1.0;
    *last = cursor->state;
    *probe = *timer;
    float before[3];
    memcpy(before, last->origin, sizeof before);
    zvk_usercmd cmd;
    zvk_replay_usercmd(replay, replay->command_count - 1, rules->command_msec, &cmd);
    zvk_pmove(world, last, &cmd, rules);
    uint32_t bits = zvk_timer_update(probe, last, before, replay->command_count);
    if ((bits & ZVK_TIMER_EV_FINISHED) && !(bits & ZVK_TIMER_EV_RESET)) {
        *timer = *probe;
        fraction = timer->finish_fraction;
    }
    free(last);
    free(probe);
    return fraction;
}

int zvk_replay_resimulate(const zvk_timer *timer, const zvk_replay *replay, const zvk_world *world,
                          const zvk_rules *rules, float splits_out[ZVK_TIMER_MAX_CHECKPOINTS])
{
    if (splits_out)
        for (int i = 0; i < ZVK_TIMER_MAX_CHECKPOINTS; i++)
            splits_out[i] = -1.0f;
    if (!timer || !replay || !world || !rules || !splits_out || !claims_hold(replay, rules))
        return 0;
    zvk_timer *copy = allocate(sizeof *copy);
    zvk_replay_cursor *cursor = allocate(sizeof *cursor);
    *copy = *timer;
    zvk_timer_reset(copy);
    copy->state = ZVK_TIMER_RUNNING;
    copy->start_tick = 0;
    copy->start_fraction = 0.0f;
    double f = run_through(copy, replay, world, rules, cursor);
    if (f >= 0.0) {
        double msec = (double)rules->command_msec, run = (double)replay->run_time;
        double g = (double)replay->command_count + f - run / msec;
        g = g < 0.0 ? 0.0 : g > 1.0 ? 1.0 : g;
        for (int i = 0; i < ZVK_TIMER_MAX_CHECKPOINTS; i++) {
            if (!copy->checkpoint_hit[i])
                continue;
            double split = ((double)copy->checkpoint_ticks[i] + (double)copy->checkpoint_fractions[i] - g) * msec;
            splits_out[i] = (float)(split < run ? split : run);
        }
    }
    free(copy);
    free(cursor);
    return f >= 0.0;
}
