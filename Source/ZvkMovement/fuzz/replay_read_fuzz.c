/* libFuzzer target: any bytes, read as a replay file. Whatever the reader
 * accepts must write back out and read in again with the same records. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zvk.h"

/* Stores the input in a scratch file, since the replay reader takes a path, then runs read, write,
   read and compare through a second one. Refused input is a normal outcome, but a failure after
   acceptance aborts, which libFuzzer reports as a crash. The block parsers then get the same raw
   bytes either way. */
int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static void scratch_path(char *out, size_t size, const char *what)
{
    const char *dir = getenv("TMPDIR");
    /* The process id keeps parallel fuzzing processes off each other's files. An empty TMPDIR
       counts as unset: process 42 with "in" gets /tmp/zvk_replay_fuzz_42_in.zvkr. */
    snprintf(out, size, "%s/zvk_replay_fuzz_%ld_%s.zvkr", dir && *dir ? dir : "/tmp", (long)getpid(), what);
}

static int put_file(const char *path, const uint8_t *data, size_t size)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return 0;
    int ok = fwrite(data, 1, size, f) == size;
    /* fclose runs first so a short write still closes the file; buffered bytes may fail only here. */
    return fclose(f) == 0 && ok;
}

/* The records that a write and a second read must keep. */
static int same_records(const zvk_replay *a, const zvk_replay *b)
{
    if (a->command_count != b->command_count || a->keyframe_count != b->keyframe_count ||
        a->rules_hash != b->rules_hash || a->map_hash != b->map_hash || a->loadout != b->loadout)
        return 0;
    /* The counts already match, so one length fits both arrays; zero skips memcmp, which must not
       get null pointers. */
    if (a->command_count && memcmp(a->commands, b->commands, a->command_count * sizeof *a->commands) != 0)
        return 0;
    if (a->keyframe_count && memcmp(a->keyframes, b->keyframes, a->keyframe_count * sizeof *a->keyframes) != 0)
        return 0;
    return a->forcejump_count == b->forcejump_count;
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    char in_path[512], out_path[512], err[256];
    scratch_path(in_path, sizeof in_path, "in");
    scratch_path(out_path, sizeof out_path, "out");
    if (!put_file(in_path, data, size))
        return 0;

    /* Left uninitialised because the reader clears its record first; a failed read leaves it
       cleared, with nothing to free. */
    zvk_replay first, second;
    if (zvk_replay_read(&first, in_path, err, sizeof err)) {
        if (!zvk_replay_write(&first, out_path, err, sizeof err)) {
            fprintf(stderr, "a replay that was read does not write: %s\n", err);
            abort();
        }
        if (!zvk_replay_read(&second, out_path, err, sizeof err)) {
            fprintf(stderr, "a written replay does not read back: %s\n", err);
            abort();
        }
        if (!same_records(&first, &second)) {
            fprintf(stderr, "a written replay reads back different records\n");
            abort();
        }
        zvk_replay_free(&second);
        zvk_replay_free(&first);
    }

    /* The block parsers on their own, as if the bytes followed one keyframe. */
    zvk_replay blocks;
    memset(&blocks, 0, sizeof blocks);
    blocks.keyframe_count = 1;
    size_t consumed = 0;
    /* Both parsers start at the first byte, and either may refuse it. */
    zvk_replay_read_forcejump(&blocks, data, size, &consumed, err, sizeof err);
    zvk_replay_read_gameplay(&blocks, data, size, &consumed, err, sizeof err);
    zvk_replay_free(&blocks);

    remove(in_path);
    remove(out_path);
    return 0;
}
