/* Reading a replay file of any version 1 to 8. Every count in a file is
 * checked against the bytes the file really holds, in 64 bits, before
 * anything is allocated for it. */
#include <stdio.h>
#include <stdlib.h>

#include "run/replay_internal.h"

/* Records are read through a small buffer rather than one of the file's size. */
#define READ_BATCH 64

/* Loads a replay file into a zvk_replay and returns 1, or leaves one sentence in the caller's
   buffer and returns 0. The header is followed by the origin, commands, keyframes and, from
   version 7, the trailing blocks. Each step reads on from where the last one stopped, so their
   order is fixed. The reader struct carries the open file, the error buffer and the version
   through these steps. A failing step writes its own message and cleans up, so its callers just
   pass the 0 on. */
typedef struct reader {
    FILE *file;
    const char *path;
    char *err;
    size_t err_size;
    uint32_t version;
} reader;

/* The path is the only argument given to the format, so each format must hold exactly one %s. The
   result is always 0, which lets callers return it directly. */
static int fail(reader *r, zvk_replay *replay, const char *format)
{
    zvk_replay_message(r->err, r->err_size, format, r->path);
    zvk_replay_free(replay);
    return 0;
}

static int read_exact(reader *r, void *data, size_t size) { return fread(data, 1, size, r->file) == size; }

/* Bytes from the current position to the end, or -1. */
static int64_t bytes_left(FILE *file)
{
    long here = ftell(file);
    if (here < 0 || fseek(file, 0, SEEK_END) != 0)
        return -1;
    long end = ftell(file);
    /* The position is put back to where it was, since reading continues from there. */
    if (end < 0 || fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return (int64_t)end - here;
}

static int read_commands(reader *r, zvk_replay *replay)
{
    const uint32_t count = replay->command_count;
    if (count == 0)
        return 1;
    /* The capacity is an int32_t, hence the upper limit. The array is stored in the replay before
       anything is read, so a short file releases it through fail. */
    if (count > INT32_MAX || !(replay->commands = malloc((size_t)count * sizeof *replay->commands)))
        return fail(r, replay, "out of memory for '%s'");
    replay->command_capacity = (int32_t)count;
    unsigned char batch[READ_BATCH * REPLAY_COMMAND_SIZE];
    for (uint32_t i = 0; i < count; i += READ_BATCH) {
        /* 150 commands are read as 64, 64 and 22. */
        const uint32_t n = count - i < READ_BATCH ? count - i : READ_BATCH;
        if (!read_exact(r, batch, (size_t)n * REPLAY_COMMAND_SIZE))
            return fail(r, replay, "'%s' has a short command stream");
        for (uint32_t j = 0; j < n; j++)
            zvk_replay_unpack_command(batch + (size_t)j * REPLAY_COMMAND_SIZE, &replay->commands[i + j]);
    }
    return 1;
}

static int read_keyframes(reader *r, zvk_replay *replay)
{
    const uint32_t count = replay->keyframe_count;
    const uint32_t size = zvk_replay_keyframe_size(r->version);
    if (count == 0)
        return 1;
    if (count > INT32_MAX || !(replay->keyframes = malloc((size_t)count * sizeof *replay->keyframes)))
        return fail(r, replay, "out of memory for '%s'");
    replay->keyframe_capacity = (int32_t)count;
    unsigned char bytes[REPLAY_KEYFRAME_SIZE];
    for (uint32_t k = 0; k < count; k++) {
        /* The size is that of the file's version, 52 bytes for version 3 for instance, while the
           buffer fits the largest record. */
        if (!read_exact(r, bytes, size))
            return fail(r, replay, "'%s' has short keyframes");
        zvk_replay_unpack_keyframe(bytes, size, &replay->keyframes[k]);
    }
    return 1;
}

/* Parses the blocks after the keyframes; the inner sentence goes to inner. */
static int parse_blocks(reader *r, zvk_replay *replay, const unsigned char *rest, size_t size, char *inner,
                        size_t inner_size)
{
    size_t used = 0;
    /* Only version 8 puts a Force Jump block before the gameplay block. For version 7 used stays 0
       and the gameplay block starts at the first byte. */
    if (r->version == 8) {
        zvk_forcejump_state *records;
        if (!zvk_replay_parse_forcejump(rest, size, replay->keyframe_count, &records, &used)) {
            zvk_replay_message(inner, inner_size, "invalid Force Jump replay state");
            return 0;
        }
        replay->forcejump_records = records;
        /* There is one record per keyframe or none at all. Playback compares its keyframe index
           with this count before touching the array. */
        replay->forcejump_count = records ? replay->keyframe_count : 0;
    }
    zvk_gameplay_section *images;
    size_t block = 0;
    if (!zvk_replay_parse_gameplay(rest + used, size - used, replay->keyframe_count, &images, &block, inner,
                                   inner_size))
        return 0;
    replay->gameplay_images = images;
    replay->gameplay_image_count = images ? replay->keyframe_count : 0;
    /* The blocks must use up the rest exactly: of 500 bytes, 40 and 440 leave 20 over, and the
       file is refused. */
    if (used + block != size) {
        zvk_replay_message(inner, inner_size, "%u bytes after the gameplay block", (unsigned)(size - used - block));
        return 0;
    }
    return 1;
}

static int read_blocks(reader *r, zvk_replay *replay)
{
    const int64_t left = bytes_left(r->file);
    if (left < 0 || left > (int64_t)REPLAY_GP_BLOCK_MAX)
        return fail(r, replay, "'%s' has no usable gameplay block");
    /* malloc(0) may return NULL, which would look like a failed allocation, so an empty rest asks
       for 1 byte. */
    unsigned char *rest = malloc(left ? (size_t)left : 1);
    char inner[192] = "";
    int ok = rest && read_exact(r, rest, (size_t)left) && parse_blocks(r, replay, rest, (size_t)left, inner,
                                                                      sizeof inner);
    free(rest);
    if (ok)
        return 1;
    /* The parsers don't know the path, so it is put in front here. inner is still empty when the
       allocation or the read failed, and the general sentence is used. */
    zvk_replay_message(r->err, r->err_size, "'%s': %s", r->path, inner[0] ? inner : "no usable gameplay block");
    zvk_replay_free(replay);
    return 0;
}

static int weapons_valid(const zvk_replay *replay)
{
    /* Runs for every version; keyframes from before version 6 are checked with their zeroed weapon
       state. */
    for (uint32_t k = 0; k < replay->keyframe_count; k++) {
        if (!zvk_weapon_state_validate(&replay->keyframes[k].weapon))
            return 0;
    }
    return 1;
}

/* Header, size check and the records; the file is open at byte 0. */
static int read_file(reader *r, zvk_replay *replay)
{
    unsigned char h[REPLAY_HEADER_SIZE];
    if (!read_exact(r, h, sizeof h))
        return fail(r, replay, "'%s' is truncated");
    if (memcmp(h, "ZVKR", 4) != 0)
        return fail(r, replay, "'%s' is not a replay");
    r->version = replay_get_u32(h + 4);
    /* Nothing has been allocated yet, so a plain return is enough. */
    if (r->version < 1 || r->version > ZVK_REPLAY_VERSION) {
        zvk_replay_message(r->err, r->err_size, "replay version %u, expected %u", r->version,
                           (unsigned)ZVK_REPLAY_VERSION);
        return 0;
    }
    replay->rules_hash = replay_get_u32(h + 8);
    replay->map_hash = replay_get_u32(h + 12);
    replay->command_count = replay_get_u32(h + 16);
    replay->keyframe_count = replay_get_u32(h + 20);
    replay->run_time = replay_get_f32(h + 24);
    const uint32_t word = replay_get_u32(h + 28);
    /* The last header word holds a loadout only when its upper half is the tag; otherwise loadout
       and weapon mode stay 0. In 0x4C440203 the mode is 2 and the loadout is 3, masked by
       ZVK_LOADOUT_ALL. */
    if (word >> 16 == REPLAY_LOADOUT_TAG) {
        replay->loadout = (int32_t)(word & ZVK_LOADOUT_ALL);
        replay->weapon_mode = (int32_t)(word >> 8 & 255u);
    }
    /* This works both ways: the Force Jump bit in an older version is refused, and so is version 8
       without the bit. */
    if (((replay->loadout & ZVK_LOADOUT_FJ) != 0) != (r->version == 8)) {
        zvk_replay_message(r->err, r->err_size, "Force Jump requires replay version 8");
        memset(replay, 0, sizeof *replay);
        return 0;
    }

    /* A version 6 file with 1000 commands and 2 keyframes needs 2 * 2204 + 1000 * 20 + 12 = 24420
       bytes after the header. The casts matter, as the products can pass 32 bits. */
    const uint64_t need = (uint64_t)replay->keyframe_count * zvk_replay_keyframe_size(r->version) +
                          (uint64_t)replay->command_count * REPLAY_COMMAND_SIZE + REPLAY_ORIGIN_SIZE +
                          (r->version >= 7 ? REPLAY_GP_HEADER_SIZE : 0);
    const int64_t left = bytes_left(r->file);
    if (left < 0)
        return fail(r, replay, "cannot size '%s'");
    if ((uint64_t)left < need) {
        zvk_replay_message(r->err, r->err_size, "'%s' claims %u ticks and %u keyframes, more than the file holds",
                           r->path, replay->command_count, replay->keyframe_count);
        /* The counts are already set but no arrays exist yet, so the replay is zeroed rather than
           freed. */
        memset(replay, 0, sizeof *replay);
        return 0;
    }

    unsigned char origin[REPLAY_ORIGIN_SIZE];
    if (!read_exact(r, origin, sizeof origin))
        return fail(r, replay, "'%s' is truncated");
    for (int a = 0; a < 3; a++)
        replay->start_origin[a] = replay_get_f32(origin + 4 * a);
    if (!read_commands(r, replay) || !read_keyframes(r, replay))
        return 0;
    if (r->version >= 7 && !read_blocks(r, replay))
        return 0;
    if (!weapons_valid(replay)) {
        zvk_replay_message(r->err, r->err_size, "invalid replay weapon state");
        zvk_replay_free(replay);
        return 0;
    }
    return 1;
}

int zvk_replay_read(zvk_replay *replay, const char *path, char *err, size_t err_size)
{
    if (!path)
        path = "";
    if (!replay) {
        zvk_replay_message(err, err_size, "cannot open '%s'", path);
        return 0;
    }
    /* Old contents are overwritten, not freed, so a replay that still owns arrays must be released
       before it is passed in. */
    memset(replay, 0, sizeof *replay);
    reader r = {fopen(path, "rb"), path, err, err_size, 0};
    if (!r.file) {
        zvk_replay_message(err, err_size, "cannot open '%s'", path);
        return 0;
    }
    int ok = read_file(&r, replay);
    fclose(r.file);
    return ok;
}
