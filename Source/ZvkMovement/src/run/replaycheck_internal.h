/* What re-running a replay for its checks shares: the keyframes walked in
 * tick order, the state comparison, the timer's start and the splits. */
#ifndef ZVK_REPLAYCHECK_INTERNAL_H
#define ZVK_REPLAYCHECK_INTERNAL_H

#include "run/run.h"

/* The keyframes sorted by tick, then by index: the order a check of every
 * keyframe at every tick visits them, met one tick after another without
 * scanning them all. */
typedef struct zvk_keyframe_walk {
    const zvk_replay *replay;
    uint32_t *order;
    uint32_t count;
    uint32_t next;
} zvk_keyframe_walk;

void zvk_keyframe_walk_begin(zvk_keyframe_walk *walk, const zvk_replay *replay);
/* The next keyframe at the tick, or -1 when none is left there; ticks must
 * be asked in ascending order, keyframes before the tick are passed over. */
int64_t zvk_keyframe_walk_at(zvk_keyframe_walk *walk, uint32_t tick);
void zvk_keyframe_walk_free(zvk_keyframe_walk *walk);

/* Whether the re-run state matches keyframe k; the largest error grows. */
int zvk_replay_keyframe_matches(const zvk_replay *replay, uint32_t k, const zvk_player_state *ps, float *largest);
/* Whether a re-run origin drifted off keyframe k for the splits. */
int zvk_replay_keyframe_drifted(const zvk_replay *replay, uint32_t k, const float origin[3]);
/* Whether the replay's claimed time and rules fit a finished run. */
int zvk_replay_claims_hold(const zvk_replay *replay, const zvk_rules *rules);
/* The timer as the run's first tick leaves it: running from clock 0, the
 * volumes the racer stands in already touched. */
void zvk_replay_start_timer(zvk_timer *timer, const zvk_player_state *ps);
/* The splits of a run whose finish one more command reaches at fraction
 * (1 when it does not finish). */
void zvk_replay_take_splits(const zvk_timer *timer, const zvk_replay *replay, const zvk_rules *rules, double fraction,
                            float splits_out[ZVK_TIMER_MAX_CHECKPOINTS]);
void *zvk_replay_check_alloc(size_t size);

#endif
