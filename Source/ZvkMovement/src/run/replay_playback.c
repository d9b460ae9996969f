/* Playing a replay back: restore the nearest keyframe, then re-run the
 * commands up to the tick wanted. */
#include "run/replay_internal.h"

/* Rebuilds the player state at a tick by restoring a keyframe and running recorded commands
   through zvk_pmove. A cursor holds the replay, the state and the tick that state stands at, and
   zvk_replay_cursor_begin must set it up before any seek. Seeking forward carries on from the
   current state; seeking back first returns to a keyframe or the start. The returned state lives
   inside the cursor, so the next seek changes it. */
void zvk_replay_restore_keyframe(const zvk_replay *replay, uint32_t index, zvk_player_state *ps)
{
    if (!replay || !ps || index >= replay->keyframe_count)
        return;
    const zvk_keyframe *k = &replay->keyframes[index];
    zvk_ps_reset(ps, k->origin);
    for (int a = 0; a < 3; a++)
        ps->velocity[a] = k->velocity[a];
    ps->pm_flags = k->pm_flags;
    ps->walking = k->walking;
    ps->boost_meter = k->boost_meter;
    ps->boost_time = k->boost_time;
    ps->rail = k->rail_plus_one - 1;
    ps->rail_dir = k->rail_dir;
    ps->ground_time = k->ground_time;
    ps->pm_time = k->pm_time;
    ps->weapon_section.state = k->weapon;
    if (index < replay->gameplay_image_count)
        ps->gameplay_section = replay->gameplay_images[index];
    if (index < replay->forcejump_count)
        ps->forcejump = replay->forcejump_records[index];
}

/* The first state: keyframe 0 when it was taken at the very start. */
static void place_at_start(zvk_replay_cursor *cursor)
{
    const zvk_replay *replay = cursor->replay;
    /* A keyframe at tick 1 also counts as the start, and the cursor then begins at 1 instead of 0. */
    if (replay->keyframe_count && replay->keyframes[0].tick < 2) {
        zvk_replay_restore_keyframe(replay, 0, &cursor->state);
        cursor->tick = (int32_t)replay->keyframes[0].tick;
    } else {
        zvk_ps_reset(&cursor->state, replay->start_origin);
        cursor->tick = 0;
    }
}

void zvk_replay_cursor_begin(zvk_replay_cursor *cursor, const zvk_replay *replay)
{
    if (!cursor)
        return;
    memset(cursor, 0, sizeof *cursor);
    cursor->replay = replay;
    if (replay)
        place_at_start(cursor);
}

/* Back to the latest keyframe at or before the tick, or to the start. */
static void go_back(zvk_replay_cursor *cursor, uint32_t tick)
{
    const zvk_replay *replay = cursor->replay;
    int64_t best = -1;
    for (uint32_t k = 0; k < replay->keyframe_count; k++) {
        const uint32_t at = replay->keyframes[k].tick;
        /* The whole list is scanned, so keyframes need not be sorted, and of two with the same
           tick the later one wins. With keyframes at 0, 50 and 100, going back to 70 picks 50. */
        if (at <= tick && (best < 0 || at >= replay->keyframes[best].tick))
            best = k;
    }
    if (best < 0) {
        place_at_start(cursor);
        return;
    }
    zvk_replay_restore_keyframe(replay, (uint32_t)best, &cursor->state);
    cursor->tick = (int32_t)replay->keyframes[best].tick;
}

const zvk_player_state *zvk_replay_cursor_seek(zvk_replay_cursor *cursor, const zvk_course *course,
                                               const zvk_rules *rules, int32_t tick)
{
    if (!cursor)
        return NULL;
    const zvk_replay *replay = cursor->replay;
    if (!replay || !rules)
        return &cursor->state;
    /* The tick is clamped to 0..command_count, which keeps the command index below in range. The
       top value is the state after the last command. */
    uint32_t t = tick < 0 ? 0 : (uint32_t)tick;
    if (t > replay->command_count)
        t = replay->command_count;
    if ((int64_t)t < cursor->tick)
        go_back(cursor, t);
    zvk_usercmd cmd;
    /* Command i leads from tick i to i + 1, so going from 50 to 70 runs commands 50 to 69. */
    while (cursor->tick >= 0 && (uint32_t)cursor->tick < t) {
        zvk_replay_usercmd(replay, (uint32_t)cursor->tick, rules->command_msec, &cmd);
        zvk_pmove(course, &cursor->state, &cmd, rules);
        cursor->tick++;
    }
    return &cursor->state;
}

void zvk_replay_usercmd(const zvk_replay *replay, uint32_t index, int32_t msec, zvk_usercmd *cmd_out)
{
    /* The index is not checked here; it must be below command_count. */
    const zvk_replay_command *c = &replay->commands[index];
    memset(cmd_out, 0, sizeof *cmd_out);
    cmd_out->msec = msec;
    for (int a = 0; a < 3; a++)
        cmd_out->angles[a] = c->angles[a];
    cmd_out->forwardmove = c->forwardmove;
    cmd_out->rightmove = c->rightmove;
    cmd_out->upmove = c->upmove;
    cmd_out->buttons = c->buttons;
}
