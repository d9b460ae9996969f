/* Writing a replay file: the newest version that holds what the replay
 * has (8 with Force Jump, 7 with gameplay images, else 6). */
#include <stdio.h>
#include <stdlib.h>

#include "run/replay_internal.h"

/* A replay is mostly records of a few bytes each: they are gathered here and
 * go to the stream, and to the watcher, in pieces this large. */
#define WRITE_ROOM ((size_t)64 * 1024)

/* Bytes enter through put, wait in the room and leave through pass_on, first to the file and then
   to the watcher. The order in which they are put is the order in the file. */
typedef struct writer {
    FILE *file;
    /* Set by the first short write and not cleared again: pass_on then drops the rest, so the put
       functions need no checks of their own and the result is read at the end. */
    int failed;
    /* May be null. It is given the same bytes the stream took, in the same pieces. */
    zvk_replay_bytes_fn seen;
    void *user;
    unsigned char *room; /* null: every record goes to the stream as it comes */
    /* Bytes waiting in the room, at most WRITE_ROOM. */
    size_t used;
} writer;

static void pass_on(writer *w, const void *bytes, size_t size)
{
    if (w->failed || !size)
        return;
    /* The watcher comes after this test, so a piece the stream did not take whole is not shown to
       it. */
    if (fwrite(bytes, 1, size, w->file) != size) {
        w->failed = 1;
        return;
    }
    if (w->seen)
        w->seen(w->user, bytes, size);
}

static void flush_room(writer *w)
{
    pass_on(w, w->room, w->used);
    /* Emptied even when the write failed, so that put can go on copying without running past the
       room. */
    w->used = 0;
}

static void put(writer *w, const void *bytes, size_t size)
{
    /* A piece larger than the whole room goes straight out, but what is already waiting must leave
       before it or the file would be out of order. */
    if (!w->room || size > WRITE_ROOM) {
        if (w->room)
            flush_room(w);
        pass_on(w, bytes, size);
        return;
    }
    /* Compares with the space left. With 65530 of the 65536 bytes used, a record of 8 does not fit
       in the remaining 6, so the room is flushed and the record starts at 0. Since used stays
       within WRITE_ROOM, the subtraction cannot wrap. */
    if (size > WRITE_ROOM - w->used)
        flush_room(w);
    memcpy(w->room + w->used, bytes, size);
    w->used += size;
}

static void put_words(writer *w, const uint32_t *words, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        unsigned char b[4];
        replay_put_u32(b, words[i]);
        put(w, b, sizeof b);
    }
}

/* The images that were taken on a course must all be of the one map:
 * their counts become the block's. */
static int gameplay_counts(const zvk_replay *replay, uint32_t counts[3])
{
    counts[0] = counts[1] = counts[2] = 0;
    int found = 0;
    for (uint32_t k = 0; k < replay->gameplay_image_count; k++) {
        const zvk_gameplay_section *g = &replay->gameplay_images[k];
        /* Inactive images, such as the zeroed ones keep_record fills in, have no say in the
           counts. */
        if (!g->active)
            continue;
        const int32_t c[3] = {g->mover_count, g->item_count, g->timer_count};
        /* Checked while still signed, before the casts below. The upper limits also keep each
           record within the buffer of put_gameplay_block, which is sized for exactly these maxima. */
        if (c[0] < 0 || c[0] > ZVK_GP_MAX_MOVERS || c[1] < 0 || c[1] > ZVK_GP_MAX_ITEMS || c[2] < 0 ||
            c[2] > ZVK_GP_MAX_TIMERS)
            return 0;
        /* found tells "no active image yet" from an earlier image whose counts were really 0. */
        if (found && (counts[0] != (uint32_t)c[0] || counts[1] != (uint32_t)c[1] || counts[2] != (uint32_t)c[2]))
            return 0;
        for (int i = 0; i < 3; i++)
            counts[i] = (uint32_t)c[i];
        found = 1;
    }
    /* Without an active image the counts stay 0, which is a valid answer and not a refusal. */
    return 1;
}

static uint32_t loadout_word(const zvk_replay *replay)
{
    const uint32_t loadout = (uint32_t)replay->loadout & ZVK_LOADOUT_ALL;
    /* The mode has eight bits in the word, so one outside 2 to 255 is written as 0. */
    const uint32_t mode = replay->weapon_mode >= 2 && replay->weapon_mode <= 255 ? (uint32_t)replay->weapon_mode : 0;
    if (!loadout && !mode)
        return 0;
    /* The shifts bind tighter than the ors: the loadout keeps the low bits, the mode starts at bit
       8 and the tag at bit 16. Mode 3 adds 0x300. With neither loadout nor mode the word is plain
       0, without the tag. */
    return loadout | mode << 8 | REPLAY_LOADOUT_TAG << 16;
}

static void put_head(writer *w, const zvk_replay *replay, uint32_t version)
{
    unsigned char b[REPLAY_HEADER_SIZE + REPLAY_ORIGIN_SIZE];
    memcpy(b, "ZVKR", 4);
    replay_put_u32(b + 4, version);
    replay_put_u32(b + 8, replay->rules_hash);
    replay_put_u32(b + 12, replay->map_hash);
    replay_put_u32(b + 16, replay->command_count);
    replay_put_u32(b + 20, replay->keyframe_count);
    replay_put_f32(b + 24, replay->run_time);
    replay_put_u32(b + 28, loadout_word(replay));
    for (int a = 0; a < 3; a++)
        replay_put_f32(b + REPLAY_HEADER_SIZE + 4 * a, replay->start_origin[a]);
    put(w, b, sizeof b);
}

/* All commands come first, then all keyframes. Nothing separates them: the counts in the head tell
   where one ends and the other begins. */
static void put_records(writer *w, const zvk_replay *replay)
{
    for (uint32_t i = 0; i < replay->command_count; i++) {
        unsigned char b[REPLAY_COMMAND_SIZE];
        zvk_replay_pack_command(&replay->commands[i], b);
        put(w, b, sizeof b);
    }
    for (uint32_t k = 0; k < replay->keyframe_count; k++) {
        unsigned char b[REPLAY_KEYFRAME_SIZE];
        zvk_replay_pack_keyframe(&replay->keyframes[k], b);
        put(w, b, sizeof b);
    }
}

static int put_forcejump_block(writer *w, const zvk_replay *replay)
{
    /* Each keyframe needs its own record, as the loop below reads one for every k. Without
       keyframes the block is only its header. */
    if (replay->keyframe_count && (!replay->forcejump_records || replay->forcejump_count < replay->keyframe_count))
        return 0;
    const uint32_t header[4] = {replay_get_u32((const unsigned char *)"ZJF1"), REPLAY_FJ_HEADER_SIZE, 1,
                                REPLAY_FJ_RECORD_SIZE};
    put_words(w, header, 4);
    for (uint32_t k = 0; k < replay->keyframe_count; k++) {
        unsigned char b[REPLAY_FJ_RECORD_SIZE];
        zvk_replay_pack_forcejump(&replay->forcejump_records[k], b);
        put(w, b, sizeof b);
    }
    return !w->failed;
}

static void put_gameplay_block(writer *w, const zvk_replay *replay, const uint32_t counts[3])
{
    /* One size serves all records of the block, as it depends only on the shared counts. */
    const uint32_t size = zvk_replay_gameplay_record_size(counts[0], counts[1], counts[2]);
    const uint32_t header[10] = {replay_get_u32((const unsigned char *)"ZGP1"),
                                 REPLAY_GP_HEADER_SIZE,
                                 1,
                                 size,
                                 ZVK_GP_MAX_MOVERS,
                                 ZVK_GP_MAX_ITEMS,
                                 ZVK_GP_MAX_TIMERS,
                                 counts[0],
                                 counts[1],
                                 counts[2]};
    put_words(w, header, 10);
    static const zvk_gameplay_section none;
    /* Room for the largest record. Only the first size bytes of it are written. */
    unsigned char b[REPLAY_GP_FIXED_SIZE + 32 * ZVK_GP_MAX_MOVERS + 4 * ZVK_GP_MAX_ITEMS + 4 * ZVK_GP_MAX_TIMERS];
    for (uint32_t k = 0; k < replay->keyframe_count; k++) {
        /* An inactive section means nothing: it goes out as the zeroed image
         * the reader expects of one. */
        const zvk_gameplay_section *g = &none;
        /* The index test comes first, because there may be fewer images than keyframes. Keyframes
           past the last image get the empty one. */
        if (k < replay->gameplay_image_count && replay->gameplay_images[k].active)
            g = &replay->gameplay_images[k];
        zvk_replay_pack_gameplay(g, counts[0], counts[1], counts[2], b);
        put(w, b, size);
    }
}

int zvk_replay_write(const zvk_replay *replay, const char *path, char *err, size_t err_size)
{
    return zvk_replay_write_seen(replay, path, NULL, NULL, err, err_size);
}

int zvk_replay_write_seen(const zvk_replay *replay, const char *path, zvk_replay_bytes_fn seen, void *user, char *err,
                          size_t err_size)
{
    if (!path)
        path = "";
    if (!replay) {
        zvk_replay_message(err, err_size, "cannot write '%s'", path);
        return 0;
    }
    uint32_t counts[3];
    /* Done before the file is opened: "wb" empties an existing file, which a refused replay should
       leave as it was. */
    if (!gameplay_counts(replay, counts)) {
        zvk_replay_message(err, err_size, "the replay's gameplay keys disagree on their map");
        return 0;
    }
    writer w = {fopen(path, "wb"), 0, seen, user, NULL, 0};
    if (!w.file) {
        zvk_replay_message(err, err_size, "cannot write '%s'", path);
        return 0;
    }
    /* The gathered pieces need no second buffer on their way to the file. */
    w.room = malloc(WRITE_ROOM);
    /* Going without the room is no error: the records then pass through the stream's own buffer.
       The buffering has to be chosen before the first write. */
    if (w.room)
        setvbuf(w.file, NULL, _IONBF, 0);
    const uint32_t version = zvk_replay_file_version(replay);
    put_head(&w, replay, version);
    put_records(&w, replay);
    int ok = 1;
    /* After a failed write the block is skipped, so that the failure is reported below as a short
       write and not as missing force keys. */
    if (version == 8 && !w.failed && !put_forcejump_block(&w, replay)) {
        zvk_replay_message(err, err_size, "cannot write force keys");
        ok = 0;
    }
    if (ok && version >= 7)
        put_gameplay_block(&w, replay, counts);
    /* Must come before the free and the close, and before failed is read for the result: the last
       piece is written only here. */
    if (w.room)
        flush_room(&w);
    free(w.room);
    /* Closing can fail too, as it writes out whatever the stream still buffers. */
    if (fclose(w.file) != 0)
        w.failed = 1;
    /* Only when no message has been given yet, so that an earlier one is not overwritten. */
    if (ok && w.failed) {
        zvk_replay_message(err, err_size, "short write on '%s'", path);
        ok = 0;
    }
    return ok;
}
