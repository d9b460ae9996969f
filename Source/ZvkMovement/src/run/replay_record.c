/* Recording a run: the commands, a keyframe every 125 of them, and with
 * each keyframe the gameplay image and Force Jump record when the run has
 * them. */
#include <stdio.h>
#include <stdlib.h>

#include "run/replay_internal.h"
#include "collision/world_internal.h"

#define FIRST_CAPACITY 256

/* Growth doubles from 256; zvk_array_grow aborts when memory runs out. */
static void grow(void **data, int32_t *capacity, uint32_t needed, size_t size)
{
    /* Counts are unsigned here, but zvk_array_grow takes int32_t: above INT32_MAX the casts below
       would not keep the value, so the run stops first. */
    if (needed > INT32_MAX) {
        fprintf(stderr, "zvk: out of memory growing to %u x %u bytes\n", needed, (unsigned)size);
        abort();
    }
    zvk_array_grow(data, capacity, needed < FIRST_CAPACITY ? FIRST_CAPACITY : (int32_t)needed, size);
}

/* For the arrays whose capacity follows from their count. */
static void grow_counted(void **data, uint32_t count, uint32_t needed, size_t size)
{
    /* The replay keeps no capacity field for these arrays, so it is worked out from the count each
       time. A null array has capacity 0 whatever the count says. */
    int32_t capacity = *data ? zvk_replay_capacity_for(count) : 0;
    grow(data, &capacity, needed, size);
}

/* Releases the arrays but not the struct itself. Zeroing all of it clears pointers, counts and
   capacities together, so a second call finds only null pointers to free. */
void zvk_replay_free(zvk_replay *replay)
{
    if (!replay)
        return;
    free(replay->commands);
    free(replay->keyframes);
    free(replay->gameplay_images);
    free(replay->forcejump_records);
    memset(replay, 0, sizeof *replay);
}

void zvk_replay_begin(zvk_replay *replay, const zvk_rules *rules, uint32_t map_hash, const float start_origin[3])
{
    if (!replay)
        return;
    /* The old arrays are freed first, so the replay must be either zeroed or one used before:
       stray pointers in a fresh struct would reach free. */
    zvk_replay_free(replay);
    replay->map_hash = map_hash;
    if (rules) {
        replay->rules_hash = zvk_rules_hash(rules);
        replay->loadout = (int32_t)(rules->loadout & ZVK_LOADOUT_ALL);
        const int32_t mode = zvk_rules_weapon_mode(rules);
        /* Modes below 2 are all stored as 0, the value the replay also has when no rules are
           given. */
        replay->weapon_mode = mode >= 2 ? mode : 0;
    }
    if (start_origin) {
        for (int a = 0; a < 3; a++)
            replay->start_origin[a] = start_origin[a];
    }
}

static void keep_keyframe(zvk_keyframe *k, uint32_t tick, const zvk_player_state *ps)
{
    /* The slot comes from a grown array and may hold anything, so whatever is not set below must
       be zeroed here. */
    memset(k, 0, sizeof *k);
    k->tick = tick;
    for (int a = 0; a < 3; a++) {
        k->origin[a] = ps->origin[a];
        k->velocity[a] = ps->velocity[a];
    }
    k->pm_flags = ps->pm_flags;
    k->walking = ps->walking;
    k->boost_meter = ps->boost_meter;
    k->boost_time = ps->boost_time;
    /* Stored one higher, so that a rail of -1 becomes 0 and rail 0 becomes 1. */
    k->rail_plus_one = ps->rail + 1;
    k->rail_dir = ps->rail_dir;
    k->ground_time = ps->ground_time;
    k->pm_time = ps->pm_time;
    k->weapon = ps->weapon_section.state;
}

/* Keeps a record for the newest keyframe; keyframes before the first kept
 * record get zeroed ones, so that record k always belongs to keyframe k. */
static void keep_record(void **records, uint32_t *count, uint32_t keyframes, const void *record, size_t size)
{
    /* With no records yet and the third keyframe just added, count is 0 and keyframes is 3:
       records 0 and 1 are zeroed, the new one goes to index 2, and the count becomes 3. */
    grow_counted(records, *count, keyframes, size);
    unsigned char *bytes = *records;
    if (*count + 1 < keyframes)
        memset(bytes + (size_t)*count * size, 0, (size_t)(keyframes - 1 - *count) * size);
    memcpy(bytes + (size_t)(keyframes - 1) * size, record, size);
    *count = keyframes;
}

/* The state must be the one after cmd has run: a keyframe taken at command n is stamped n + 1, and
   a re-run compares it once command n is done. */
void zvk_replay_append(zvk_replay *replay, const zvk_usercmd *cmd, const zvk_player_state *ps)
{
    if (!replay || !cmd || !ps)
        return;
    const uint32_t n = replay->command_count;
    grow((void **)&replay->commands, &replay->command_capacity, n + 1, sizeof *replay->commands);
    /* Taken only after the growth, which may move the array. */
    zvk_replay_command *c = &replay->commands[n];
    for (int a = 0; a < 3; a++)
        c->angles[a] = cmd->angles[a];
    c->forwardmove = cmd->forwardmove;
    c->rightmove = cmd->rightmove;
    c->upmove = cmd->upmove;
    c->spare = 0;
    c->buttons = cmd->buttons;
    replay->command_count = n + 1;
    /* Tested on the index before the append, so commands 0, 125 and 250 give keyframes at ticks 1,
       126 and 251. The very first command therefore has one. */
    if (n % ZVK_REPLAY_KEYFRAME_INTERVAL != 0)
        return;

    const uint32_t k = replay->keyframe_count;
    grow((void **)&replay->keyframes, &replay->keyframe_capacity, k + 1, sizeof *replay->keyframes);
    keep_keyframe(&replay->keyframes[k], n + 1, ps);
    replay->keyframe_count = k + 1;

    const int forcejump = (replay->loadout & ZVK_LOADOUT_FJ) != 0;
    /* Once one image is kept, each later keyframe gets one too, active or not, so the image count
       stays level with the keyframe count. With Force Jump this holds from the first keyframe on. */
    if (ps->gameplay_section.active || replay->gameplay_image_count || forcejump)
        keep_record((void **)&replay->gameplay_images, &replay->gameplay_image_count, k + 1, &ps->gameplay_section,
                    sizeof ps->gameplay_section);
    if (forcejump)
        keep_record((void **)&replay->forcejump_records, &replay->forcejump_count, k + 1, &ps->forcejump,
                    sizeof ps->forcejump);
}

uint32_t zvk_replay_file_version(const zvk_replay *replay)
{
    if (!replay)
        return 0;
    /* Tested before the images, because version 8 carries the gameplay block as well. */
    if (replay->loadout & ZVK_LOADOUT_FJ)
        return 8;
    if (replay->gameplay_image_count && replay->keyframe_count >= 1)
        return 7;
    return 6;
}
