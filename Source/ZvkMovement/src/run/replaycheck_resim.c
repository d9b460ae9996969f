/* Re-running a replay: command by command against its keyframes, and a
 * finished run through the map's timer for its checkpoint splits. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "run/replaycheck_internal.h"

/* The largest distance per axis at which a re-run still counts as being on its keyframe for the
   splits. Verification allows no such distance. */
#define SPLIT_DRIFT 0.125f
/* How many ticks the claimed time may lie above or below the command count. */
#define TIME_SLACK_TICKS 1.01

/* Never returns null, so callers use the result unchecked. A size of 0, as for a replay without
   keyframes, asks for one byte, because malloc(0) may return null and would look like running out
   of memory. */
void *zvk_replay_check_alloc(size_t size)
{
    void *p = malloc(size ? size : 1);
    if (!p) {
        fprintf(stderr, "zvk: out of memory re-running a replay (%zu bytes)\n", size);
        abort();
    }
    return p;
}

/* ------------------------------------------------------ keyframe walk */

static void sort_order(uint32_t *order, uint32_t count, const zvk_replay *replay)
{
    /* Recorded keyframes come in tick order already; only others are sorted. */
    int sorted = 1;
    /* Stops at the first pair out of order. Equal ticks count as sorted, and so do zero or one
       keyframes. */
    for (uint32_t i = 1; i < count && sorted; i++)
        sorted = replay->keyframes[i - 1].tick <= replay->keyframes[i].tick;
    if (sorted)
        return;
    uint32_t *scratch = zvk_replay_check_alloc((size_t)count * sizeof *scratch);
    /* A merge sort keeps equal ticks in index order without a global. */
    for (uint32_t width = 1; width < count; width *= 2) {
        /* Each pass merges neighbouring runs of width entries; mid and hi are cut at count. With 5
           entries and width 2, the runs 0-1 and 2-3 are merged and entry 4 is copied over alone. */
        for (uint32_t lo = 0; lo < count; lo += 2 * width) {
            uint32_t mid = lo + width < count ? lo + width : count;
            uint32_t hi = lo + 2 * width < count ? lo + 2 * width : count;
            uint32_t i = lo, j = mid, k = lo;
            /* The right run gives its entry only when its tick is strictly smaller. Keyframes 1
               and 3, both at tick 126, therefore come out as 1, then 3. */
            while (i < mid && j < hi)
                scratch[k++] = replay->keyframes[order[j]].tick < replay->keyframes[order[i]].tick ? order[j++]
                                                                                                  : order[i++];
            while (i < mid)
                scratch[k++] = order[i++];
            while (j < hi)
                scratch[k++] = order[j++];
        }
        memcpy(order, scratch, (size_t)count * sizeof *order);
    }
    free(scratch);
}

/* The walk keeps a pointer to the replay and sorts only indices. The replay must outlive the walk,
   with its keyframes unchanged, and zvk_keyframe_walk_free must release the order. */
void zvk_keyframe_walk_begin(zvk_keyframe_walk *walk, const zvk_replay *replay)
{
    walk->replay = replay;
    walk->count = replay->keyframe_count;
    walk->next = 0;
    walk->order = zvk_replay_check_alloc((size_t)walk->count * sizeof *walk->order);
    for (uint32_t k = 0; k < walk->count; k++)
        walk->order[k] = k;
    sort_order(walk->order, walk->count, replay);
}

int64_t zvk_keyframe_walk_at(zvk_keyframe_walk *walk, uint32_t tick)
{
    const zvk_keyframe *keys = walk->replay->keyframes;
    while (walk->next < walk->count && keys[walk->order[walk->next]].tick < tick)
        walk->next++;
    /* A keyframe that is returned is also used up, so asking for the same tick again gives the
       next one there. The 64-bit result has room for every uint32_t index beside -1. */
    if (walk->next < walk->count && keys[walk->order[walk->next]].tick == tick)
        return walk->order[walk->next++];
    return -1;
}

void zvk_keyframe_walk_free(zvk_keyframe_walk *walk)
{
    free(walk->order);
    walk->order = NULL;
}

/* ------------------------------------------------------------ checks */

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

int zvk_replay_keyframe_matches(const zvk_replay *replay, uint32_t k, const zvk_player_state *ps, float *largest)
{
    const zvk_keyframe *key = &replay->keyframes[k];
    float e = origin_error(key->origin, ps->origin);
    if (!(e <= *largest))
        *largest = e;
    /* No tolerance: the origin must agree exactly. The test is on the running maximum, so an error
       from an earlier keyframe fails this one too; callers record only the first failing tick,
       which that does not move. */
    if (*largest > 0.0f || !(*largest == *largest))
        return 0;
    /* Of the flags only the ZVK_PMF_ALL_TIMES bits are compared; differences in the others are let
       through. */
    if (key->pm_time != ps->pm_time || (key->pm_flags & ZVK_PMF_ALL_TIMES) != (ps->pm_flags & ZVK_PMF_ALL_TIMES))
        return 0;
    /* A replay may have fewer records than keyframes, or none: the comparison is then left out and
       does not count as a mismatch. The images below are treated alike. */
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

/* Looks at the origin alone, axis by axis. A difference of exactly 0.125 is still accepted, and
   the negated comparison makes a NaN count as drifted. */
int zvk_replay_keyframe_drifted(const zvk_replay *replay, uint32_t k, const float origin[3])
{
    const zvk_keyframe *key = &replay->keyframes[k];
    for (int a = 0; a < 3; a++)
        if (!(fabsf(key->origin[a] - origin[a]) <= SPLIT_DRIFT))
            return 1;
    return 0;
}

/* The same walk over the commands as zvk_replay_verify_pass, without a timer. The result is filled
   with defaults first, so a missing replay or missing rules leave ok at 0 and the failing tick at
   -1. */
void zvk_replay_verify(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules, uint32_t map_hash,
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
    zvk_replay_cursor *cursor = zvk_replay_check_alloc(sizeof *cursor);
    zvk_keyframe_walk walk;
    zvk_keyframe_walk_begin(&walk, replay);
    zvk_replay_cursor_begin(cursor, replay);
    zvk_player_state *ps = &cursor->state;
    uint32_t start = (uint32_t)cursor->tick;
    for (uint32_t n = start; n < replay->command_count; n++) {
        zvk_usercmd cmd;
        zvk_replay_usercmd(replay, n, rules->command_msec, &cmd);
        zvk_pmove(course, ps, &cmd, rules);
        for (int64_t k; (k = zvk_keyframe_walk_at(&walk, n + 1)) >= 0;)
            if (!zvk_replay_keyframe_matches(replay, (uint32_t)k, ps, &result->largest_error) &&
                result->first_failing_tick < 0)
                result->first_failing_tick = (int32_t)(n + 1);
    }
    zvk_keyframe_walk_free(&walk);
    free(cursor);
    result->ok = result->rules_match && result->map_match && result->first_failing_tick < 0;
}

/* ------------------------------------------------------------ splits */

static int off_course(zvk_keyframe_walk *walk, uint32_t tick, const float origin[3])
{
    int drifted = 0;
    /* Goes on after a drift, so that all keyframes of the tick are taken from the walk. */
    for (int64_t k; (k = zvk_keyframe_walk_at(walk, tick)) >= 0;)
        drifted |= zvk_replay_keyframe_drifted(walk->replay, (uint32_t)k, origin);
    return drifted;
}

int zvk_replay_claims_hold(const zvk_replay *replay, const zvk_rules *rules)
{
    /* The order matters: the step is known to be positive before it divides below, and a keyframe
       is known to exist before keyframes[0] is read. The negated test on run_time also turns away
       a NaN. */
    if (rules->command_msec <= 0 || replay->command_count == 0 || replay->keyframe_count == 0 ||
        !(replay->run_time > 0.0f) || replay->keyframes[0].tick != 1 ||
        replay->rules_hash != zvk_rules_hash(rules))
        return 0;
    /* The claimed time in ticks less the commands. At 8 ms and 1000 commands, a time of 8004 gives
       0.5 and holds, while 8016 gives 2 and is refused. */
    double gap = (double)replay->run_time / (double)rules->command_msec - (double)replay->command_count;
    return gap >= -TIME_SLACK_TICKS && gap <= TIME_SLACK_TICKS;
}

void zvk_replay_start_timer(zvk_timer *timer, const zvk_player_state *ps)
{
    /* The reset comes first, so that the running state and contacts set below are what remains. */
    zvk_timer_reset(timer);
    timer->state = ZVK_TIMER_RUNNING;
    timer->start_tick = 0;
    timer->start_fraction = 0.0f;
    for (int32_t v = 0; v < timer->volume_count && v < ZVK_TIMER_MAX_VOLUMES; v++)
        timer->contact[v] = zvk_timer_touches_trigger(timer, v, ps) ? 1u : 0u;
}

/* Re-runs the commands through the timer; the fraction of the finish that
 * one more command would reach, 1 when it would not finish. -1 when the
 * run left its keyframes or the timer finished or reset on the way. */
static double run_through(zvk_timer *timer, const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules,
                          zvk_replay_cursor *cursor)
{
    zvk_replay_cursor_begin(cursor, replay);
    zvk_replay_start_timer(timer, &cursor->state);
    zvk_keyframe_walk walk;
    zvk_keyframe_walk_begin(&walk, replay);
    for (uint32_t i = (uint32_t)cursor->tick; i < replay->command_count; i++) {
        float before[3];
        /* The seek moves the cursor's state on, so the old origin has to be copied out before it. */
        memcpy(before, cursor->state.origin, sizeof before);
        const zvk_player_state *ps = zvk_replay_cursor_seek(cursor, course, rules, (int32_t)(i + 1));
        if ((zvk_timer_update(timer, ps, before, i) & (ZVK_TIMER_EV_FINISHED | ZVK_TIMER_EV_RESET)) ||
            off_course(&walk, i + 1, ps->origin)) {
            zvk_keyframe_walk_free(&walk);
            return -1.0;
        }
    }
    zvk_keyframe_walk_free(&walk);
    zvk_player_state *last = zvk_replay_check_alloc(sizeof *last);
    /* The finishing command is tried on a copy of the timer. Only a finish without a reset
       replaces the real one; otherwise it stays as the last recorded command left it. */
    zvk_timer *probe = zvk_replay_check_alloc(sizeof *probe);
    double fraction = 1.0;
    *last = cursor->state;
    *probe = *timer;
    float before[3];
    memcpy(before, last->origin, sizeof before);
    zvk_usercmd cmd;
    /* Needs at least one command, or the index would wrap; zvk_replay_claims_hold has refused an
       empty replay before this is reached. */
    zvk_replay_usercmd(replay, replay->command_count - 1, rules->command_msec, &cmd);
    zvk_pmove(course, last, &cmd, rules);
    uint32_t bits = zvk_timer_update(probe, last, before, replay->command_count);
    if ((bits & ZVK_TIMER_EV_FINISHED) && !(bits & ZVK_TIMER_EV_RESET)) {
        *timer = *probe;
        fraction = timer->finish_fraction;
    }
    free(last);
    free(probe);
    return fraction;
}

void zvk_replay_take_splits(const zvk_timer *timer, const zvk_replay *replay, const zvk_rules *rules, double fraction,
                            float splits_out[ZVK_TIMER_MAX_CHECKPOINTS])
{
    double msec = (double)rules->command_msec, run = (double)replay->run_time;
    /* The timer runs from clock 0, but the run may have begun within that first tick; g is that
       part of it. With 1000 commands, a finish fraction of 0.5 and 8002 ms at 8 ms a tick, g is
       1000.5 - 1000.25 = 0.25. A checkpoint at tick 500 and fraction 0.75 then splits at (500.75 -
       0.25) * 8 = 4004 ms. */
    double g = (double)replay->command_count + fraction - run / msec;
    /* The claimed time may be off by about a tick, so g is held within the one tick it describes. */
    g = g < 0.0 ? 0.0 : g > 1.0 ? 1.0 : g;
    for (int i = 0; i < ZVK_TIMER_MAX_CHECKPOINTS; i++) {
        /* Checkpoints that were not hit keep what the caller put there, which is -1 in both
           callers. */
        if (!timer->checkpoint_hit[i])
            continue;
        double split = ((double)timer->checkpoint_ticks[i] + (double)timer->checkpoint_fractions[i] - g) * msec;
        /* No split may be later than the claimed time of the run. */
        splits_out[i] = (float)(split < run ? split : run);
    }
}

int zvk_replay_resimulate(const zvk_timer *timer, const zvk_replay *replay, const zvk_course *course,
                          const zvk_rules *rules, float splits_out[ZVK_TIMER_MAX_CHECKPOINTS])
{
    /* Filled before the checks, so a refused replay leaves -1 in every split and no old values. */
    if (splits_out)
        for (int i = 0; i < ZVK_TIMER_MAX_CHECKPOINTS; i++)
            splits_out[i] = -1.0f;
    if (!timer || !replay || !zvk_course_world(course) || !rules || !splits_out ||
        !zvk_replay_claims_hold(replay, rules))
        return 0;
    /* The caller's timer is const and stays as it is; the re-run changes only this copy. */
    zvk_timer *copy = zvk_replay_check_alloc(sizeof *copy);
    zvk_replay_cursor *cursor = zvk_replay_check_alloc(sizeof *cursor);
    *copy = *timer;
    double f = run_through(copy, replay, course, rules, cursor);
    /* A fraction of 0 is a valid finish, so only the -1 of run_through means failure. */
    if (f >= 0.0)
        zvk_replay_take_splits(copy, replay, rules, f, splits_out);
    free(copy);
    free(cursor);
    return f >= 0.0;
}
