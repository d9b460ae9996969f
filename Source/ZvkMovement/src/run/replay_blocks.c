/* The optional blocks after the keyframes: Force Jump records ("ZJF1") and
 * gameplay images ("ZGP1"), parsed from memory and checked value by value,
 * since a file may come from anywhere. */
#include <math.h>
#include <stdlib.h>

#include "run/replay_internal.h"

/* Reads the two optional replay blocks from a memory buffer into arrays with one entry per
   keyframe. Each parser checks the size, tag and header words first, then allocates, then unpacks
   and validates record by record; the first bad record frees the array and fails the whole block.
   The zvk_replay_read_ functions wrap the parsers and replace the replay's arrays only after a
   full success. The bytes consumed are reported back, so a caller can go on to whatever follows
   the block. */
#define GP_TIME_FLOOR (-500000000LL)
#define GP_TIME_AHEAD 134217728LL

/* Reads four bytes, so callers compare the size with the block's header size first. */
static int tag_is(const unsigned char *p, const char *tag) { return memcmp(p, tag, 4) == 0; }

static int in_range(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

/* The limit is inclusive and holds for both signs; NaN and infinities fail. */
static int finite_within(float v, float limit) { return isfinite(v) && fabsf(v) <= limit; }

/* A moment a run can have reached by the image's clock, or one still ahead
 * of it within the longest wait a course sets. */
static int is_time(int64_t v, int64_t latest) { return in_range(v, GP_TIME_FLOOR, latest); }

static int all_zero(const void *data, size_t size)
{
    const unsigned char *p = data;
    for (size_t i = 0; i < size; i++) {
        if (p[i])
            return 0;
    }
    return 1;
}

/* Loops up to mover_count, so the caller must have checked that count against the array size
   before. */
static int movers_valid(const zvk_gameplay_section *g, int64_t latest)
{
    for (int32_t m = 0; m < g->mover_count; m++) {
        const zvk_gp_mover_state *s = &g->mover_state[m];
        if (!in_range(s->state, 0, 6) || !in_range(s->duration_ms, 0, 0x8000000) ||
            !is_time(s->start_ms, latest) || !is_time(s->return_ms, latest) || !is_time(s->corner, latest) ||
            !in_range(s->pause_ms, 0, 0x40000000))
            return 0;
        /* from and to are fractions, with both 0 and 1 allowed. */
        if (!isfinite(s->from) || s->from < 0.0f || s->from > 1.0f || !isfinite(s->to) || s->to < 0.0f ||
            s->to > 1.0f)
            return 0;
    }
    return 1;
}

/* Checks one unpacked image. The order matters: the three counts are bounded first, because the
   loops further down and movers_valid index fixed arrays with them. */
int zvk_replay_gameplay_image_valid(const zvk_gameplay_section *g)
{
    if (!g)
        return 0;
    /* An inactive image must be zero in every byte, so leftover values in an unused section make
       it invalid. */
    if (g->active == 0)
        return all_zero(g, sizeof *g);
    if (g->active != 1 || (g->flags & ZVK_GPF_NEVER_SET))
        return 0;
    if (!in_range(g->mover_count, 0, ZVK_GP_MAX_MOVERS) || !in_range(g->item_count, 0, ZVK_GP_MAX_ITEMS) ||
        !in_range(g->timer_count, 0, ZVK_GP_MAX_TIMERS))
        return 0;
    /* Worked out in 64 bits because the clock itself is only checked in the next condition; a
       clock near the 32-bit maximum would overflow here otherwise. A clock of 60000 gives a latest
       moment of 134277728. */
    const int64_t latest = (int64_t)g->clock + GP_TIME_AHEAD;
    if (!in_range(g->clock, 0, 1000000200) || g->epoch < 0 || !in_range(g->health, -10000000, 200) ||
        g->armour > 200 || !is_time(g->pain_time, latest) || !is_time(g->air_time, latest) ||
        (g->decay_time != ZVK_GP_NEVER && !is_time(g->decay_time, latest)) || g->drown_damage > 15 ||
        g->holdable > 2)
        return 0;
    /* 0 and ZVK_GP_WHOLE_RUN are accepted as special values; any other end has to be a plausible
       time. */
    for (int p = 0; p < 3; p++) {
        const int32_t end = g->powerup_end[p];
        if (end != 0 && end != ZVK_GP_WHOLE_RUN && !is_time(end, latest))
            return 0;
    }
    /* The mover index may be -1 for none. With two movers -1, 0 and 1 pass, and with no movers
       only -1 does. Unknown water bits are refused. */
    if (!in_range(g->ground_mover, -1, (int64_t)g->mover_count - 1) ||
        (g->water & ~(ZVK_GPW_LIQUIDS | ZVK_GPW_LEVEL_MASK)) ||
        !in_range(g->step_cycle, 0, 255) || !finite_within(g->view_turn, 360.0f))
        return 0;
    if (!in_range(g->hook_state, 0, 2) || (g->hook_time != 0 && !is_time(g->hook_time, latest)))
        return 0;
    for (int a = 0; a < 3; a++) {
        if (!finite_within(g->hook_origin[a], 10000000.0f) || !finite_within(g->hook_point[a], 10000000.0f) ||
            !finite_within(g->hook_velocity[a], 800.0f))
            return 0;
    }
    /* ZVK_GP_NEVER is let through by name here and for the timers, as it need not lie within the
       range of times. */
    for (int32_t i = 0; i < g->item_count; i++) {
        if (g->item_ready[i] != ZVK_GP_NEVER && !is_time(g->item_ready[i], latest))
            return 0;
    }
    for (int32_t i = 0; i < g->timer_count; i++) {
        if (g->timer[i] != ZVK_GP_NEVER && !is_time(g->timer[i], latest))
            return 0;
    }
    return movers_valid(g, latest);
}

/* Unpacks one record without judging its values. The caller must have bounded the three counts by
   the array sizes and matched them to the record size, since nothing is checked here. */
static void unpack_gameplay(const unsigned char *in, uint32_t movers, uint32_t items, uint32_t timers,
                            zvk_gameplay_section *g)
{
    memset(g, 0, sizeof *g);
    /* The order of this table is the order of the words in the file, not of the struct, so moving
       an entry changes the format read. Its 18 words take 72 bytes; the view turn, hook state,
       hook time and three vectors bring the fixed part to 120. */
    int32_t *head[] = {&g->active,         (int32_t *)&g->flags, &g->clock,           &g->epoch,
                       (int32_t *)&g->rng, &g->health,           &g->armour,          &g->pain_time,
                       &g->air_time,       &g->drown_damage,     &g->decay_time,      &g->holdable,
                       &g->powerup_end[0], &g->powerup_end[1],   &g->powerup_end[2],  &g->ground_mover,
                       &g->water,          &g->step_cycle};
    const unsigned char *p = in;
    for (size_t i = 0; i < sizeof head / sizeof head[0]; i++, p += 4)
        *head[i] = replay_get_i32(p);
    g->view_turn = replay_get_f32(p);
    p += 4;
    g->hook_state = replay_get_i32(p);
    g->hook_time = replay_get_i32(p + 4);
    p += 8;
    float *vectors[] = {g->hook_origin, g->hook_velocity, g->hook_point};
    for (int v = 0; v < 3; v++) {
        for (int a = 0; a < 3; a++, p += 4)
            vectors[v][a] = replay_get_f32(p);
    }
    /* Items and timers come before the movers here, though the header counts the movers first.
       With 2 movers, 3 items and 1 timer a record is 120 + 12 + 4 + 64 = 200 bytes. */
    for (uint32_t i = 0; i < items; i++, p += 4)
        g->item_ready[i] = replay_get_i32(p);
    for (uint32_t i = 0; i < timers; i++, p += 4)
        g->timer[i] = replay_get_i32(p);
    for (uint32_t m = 0; m < movers; m++, p += 32) {
        zvk_gp_mover_state *s = &g->mover_state[m];
        s->state = replay_get_i32(p + 0);
        s->start_ms = replay_get_i32(p + 4);
        s->duration_ms = replay_get_i32(p + 8);
        s->return_ms = replay_get_i32(p + 12);
        s->corner = replay_get_i32(p + 16);
        s->pause_ms = replay_get_i32(p + 20);
        s->from = replay_get_f32(p + 24);
        s->to = replay_get_f32(p + 28);
    }
    /* An inactive image keeps its counts at 0, since the validity check wants such a section to be
       all zero even when the block's header counts are not. */
    if (g->active) {
        g->mover_count = (int32_t)movers;
        g->item_count = (int32_t)items;
        g->timer_count = (int32_t)timers;
    }
}

/* Room for the records in the doubling the recorder continues from. */
static void *alloc_records(uint32_t count, size_t size)
{
    /* NULL means two things, no records wanted or no memory, so callers test the count together
       with the pointer. */
    if (count == 0)
        return NULL;
    return calloc((size_t)zvk_replay_capacity_for(count), size);
}

/* Ten words of four bytes, 40 in all, each read at a fixed offset. */
static void unpack_forcejump(const unsigned char *in, zvk_forcejump_state *s)
{
    s->kind = replay_get_i32(in + 0);
    s->power = replay_get_i32(in + 4);
    s->clock = replay_get_i32(in + 8);
    s->drain_mark = replay_get_i32(in + 12);
    s->recharge = replay_get_i32(in + 16);
    s->start_height = replay_get_f32(in + 20);
    s->flags = replay_get_u32(in + 24);
    s->move_time = replay_get_i32(in + 28);
    s->move = replay_get_i32(in + 32);
    s->anim = replay_get_u32(in + 36);
}

int zvk_replay_parse_forcejump(const unsigned char *block, size_t size, uint32_t keyframes,
                               zvk_forcejump_state **records_out, size_t *consumed_out)
{
    *records_out = NULL;
    /* The 64-bit product cannot wrap for any 32-bit keyframe count, so a huge count fails the size
       test below instead of passing as a small length. */
    const uint64_t length = REPLAY_FJ_HEADER_SIZE + (uint64_t)keyframes * REPLAY_FJ_RECORD_SIZE;
    /* The size test comes first and guards the header reads after it. The block may be longer than
       needed, but its header and record sizes must match exactly. */
    if (size < REPLAY_FJ_HEADER_SIZE || !tag_is(block, "ZJF1") ||
        replay_get_u32(block + 4) != REPLAY_FJ_HEADER_SIZE || replay_get_u32(block + 8) != 1 ||
        replay_get_u32(block + 12) != REPLAY_FJ_RECORD_SIZE || (uint64_t)size < length)
        return 0;
    zvk_forcejump_state *records = alloc_records(keyframes, sizeof *records);
    if (keyframes && !records)
        return 0;
    for (uint32_t k = 0; k < keyframes; k++) {
        const unsigned char *in = block + REPLAY_FJ_HEADER_SIZE + (size_t)k * REPLAY_FJ_RECORD_SIZE;
        unpack_forcejump(in, &records[k]);
        /* Every keyframe of a Force Jump run was taken after the record was made. */
        if (records[k].kind == 0 || !zvk_forcejump_state_validate(&records[k])) {
            free(records);
            return 0;
        }
    }
    *records_out = records;
    /* Written only on success, and set to the length computed from the keyframe count rather than
       the size passed in. */
    if (consumed_out)
        *consumed_out = (size_t)length;
    return 1;
}

/* The header words 16..36: the file's limits, then its counts. */
static int gameplay_counts_ok(const unsigned char *block, uint32_t counts[3], char *err, size_t err_size)
{
    static const uint32_t ours[3] = {ZVK_GP_MAX_MOVERS, ZVK_GP_MAX_ITEMS, ZVK_GP_MAX_TIMERS};
    uint32_t limits[3];
    int ok = 1;
    for (int i = 0; i < 3; i++) {
        limits[i] = replay_get_u32(block + 16 + 4 * i);
        counts[i] = replay_get_u32(block + 28 + 4 * i);
        /* Both limits apply: a count must fit the limits the file states and the arrays of this
           build. The file's limits themselves may differ from ours as long as the counts fit. */
        if (counts[i] > limits[i] || counts[i] > ours[i])
            ok = 0;
    }
    /* Reported after the loop, so that all three counts and limits have been read when the message
       prints them. */
    if (!ok)
        zvk_replay_message(err, err_size,
                           "gameplay records of %u movers, %u items, %u timers (limits %u, %u, %u; here %d, %d, %d)",
                           counts[0], counts[1], counts[2], limits[0], limits[1], limits[2], ZVK_GP_MAX_MOVERS,
                           ZVK_GP_MAX_ITEMS, ZVK_GP_MAX_TIMERS);
    return ok;
}

int zvk_replay_parse_gameplay(const unsigned char *block, size_t size, uint32_t keyframes,
                              zvk_gameplay_section **images_out, size_t *consumed_out, char *err,
                              size_t err_size)
{
    *images_out = NULL;
    if (size < REPLAY_GP_HEADER_SIZE) {
        zvk_replay_message(err, err_size, "the gameplay block is truncated");
        return 0;
    }
    if (!tag_is(block, "ZGP1")) {
        zvk_replay_message(err, err_size, "no gameplay block tag");
        return 0;
    }
    const uint32_t header = replay_get_u32(block + 4);
    const uint32_t layout = replay_get_u32(block + 8);
    const uint32_t record = replay_get_u32(block + 12);
    if (layout != 1) {
        zvk_replay_message(err, err_size, "gameplay block layout %u, this build reads %d", layout, 1);
        return 0;
    }
    /* The header may be longer than the part read here, up to the maximum. Records are found from
       this stated size, so extra header bytes are skipped. */
    if (header < REPLAY_GP_HEADER_SIZE || header > REPLAY_GP_HEADER_MAX) {
        zvk_replay_message(err, err_size, "a %u-byte gameplay block header", header);
        return 0;
    }
    uint32_t counts[3];
    if (!gameplay_counts_ok(block, counts, err, err_size))
        return 0;
    /* The size has to be exactly what the counts imply, because it is the stride between records
       and unpack_gameplay reads as far as the counts tell it. */
    if (record != zvk_replay_gameplay_record_size(counts[0], counts[1], counts[2])) {
        zvk_replay_message(err, err_size, "a %u-byte gameplay record", record);
        return 0;
    }
    /* A run without keyframes has no images: the block is its header alone,
     * as the writer makes it for a Force Jump replay that ended at once. */
    const uint64_t length = (uint64_t)header + (uint64_t)keyframes * record;
    if ((uint64_t)size < length) {
        zvk_replay_message(err, err_size, "the gameplay block is truncated");
        return 0;
    }
    /* Allocated only after the buffer is known to hold every record, so a false keyframe count
       fails before it can ask for memory. */
    zvk_gameplay_section *images = alloc_records(keyframes, sizeof *images);
    if (keyframes && !images) {
        zvk_replay_message(err, err_size, "out of memory for the gameplay block");
        return 0;
    }
    for (uint32_t k = 0; k < keyframes; k++) {
        unpack_gameplay(block + header + (size_t)k * record, counts[0], counts[1], counts[2], &images[k]);
        /* Each image is checked as soon as it is unpacked. A failure names the keyframe, counted
           from 0, and leaves images_out NULL. */
        if (!zvk_replay_gameplay_image_valid(&images[k])) {
            free(images);
            zvk_replay_message(err, err_size, "invalid replay gameplay state at keyframe %u", k);
            return 0;
        }
    }
    *images_out = images;
    if (consumed_out)
        *consumed_out = (size_t)length;
    return 1;
}

int zvk_replay_read_forcejump(zvk_replay *replay, const void *block, size_t size, size_t *consumed_out, char *err,
                              size_t err_size)
{
    zvk_forcejump_state *records;
    /* The parser fills a local pointer, so a failed read leaves the replay's earlier records and
       count as they were. */
    if (!replay || !block || !zvk_replay_parse_forcejump(block, size, replay->keyframe_count, &records, consumed_out)) {
        zvk_replay_message(err, err_size, "invalid Force Jump replay state");
        return 0;
    }
    /* The replay owns its array: the old one is freed here and the new one takes its place. With
       no keyframes that is NULL with a count of 0. */
    free(replay->forcejump_records);
    replay->forcejump_records = records;
    replay->forcejump_count = replay->keyframe_count;
    return 1;
}

int zvk_replay_read_gameplay(zvk_replay *replay, const void *block, size_t size, size_t *consumed_out, char *err,
                             size_t err_size)
{
    if (!replay || !block) {
        zvk_replay_message(err, err_size, "no usable gameplay block");
        return 0;
    }
    zvk_gameplay_section *images;
    /* The parser has already written the message for its own failure, so none is added here and
       the replay is left unchanged. */
    if (!zvk_replay_parse_gameplay(block, size, replay->keyframe_count, &images, consumed_out, err, err_size))
        return 0;
    free(replay->gameplay_images);
    replay->gameplay_images = images;
    /* images is NULL after a success only when there are no keyframes, so the count agrees with
       the pointer in either case. */
    replay->gameplay_image_count = images ? replay->keyframe_count : 0;
    return 1;
}
