/* Replay files: what recording, writing, reading and playback share. */
#ifndef ZVK_REPLAY_INTERNAL_H
#define ZVK_REPLAY_INTERNAL_H

#include <stdarg.h>
#include <stdint.h>
#include <string.h>

#include "run/run.h"

#define REPLAY_HEADER_SIZE 32
#define REPLAY_ORIGIN_SIZE 12
#define REPLAY_COMMAND_SIZE 20
#define REPLAY_KEYFRAME_SIZE 2204
#define REPLAY_KEYFRAME_FIELDS 60 /* the words before the weapon state */
#define REPLAY_LOADOUT_TAG 0x4C44u
#define REPLAY_FJ_HEADER_SIZE 16
#define REPLAY_FJ_RECORD_SIZE 40
#define REPLAY_GP_HEADER_SIZE 40
#define REPLAY_GP_HEADER_MAX 4096
#define REPLAY_GP_FIXED_SIZE 120 /* the words before the item, timer and mover slots */
#define REPLAY_GP_BLOCK_MAX 67108864u
#define REPLAY_GROUND_TIME_UNSET 1000000

/* Files are little-endian whatever the host is. */
static inline uint32_t replay_get_u32(const unsigned char *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static inline int32_t replay_get_i32(const unsigned char *p)
{
    uint32_t u = replay_get_u32(p);
    int32_t v;
    memcpy(&v, &u, sizeof v);
    return v;
}

static inline float replay_get_f32(const unsigned char *p)
{
    uint32_t u = replay_get_u32(p);
    float v;
    memcpy(&v, &u, sizeof v);
    return v;
}

static inline void replay_put_u32(unsigned char *p, uint32_t v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

static inline void replay_put_i32(unsigned char *p, int32_t v)
{
    uint32_t u;
    memcpy(&u, &v, sizeof u);
    replay_put_u32(p, u);
}

static inline void replay_put_f32(unsigned char *p, float v)
{
    uint32_t u;
    memcpy(&u, &v, sizeof u);
    replay_put_u32(p, u);
}

/* Writes one sentence into the caller's buffer when there is one. */
void zvk_replay_message(char *err, size_t err_size, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

/* The keyframe size of a file version 1..8, 0 for any other. */
uint32_t zvk_replay_keyframe_size(uint32_t version);
/* Keyframe and command records to and from their file bytes; a short old
 * keyframe leaves the missing fields as files before them imply. */
void zvk_replay_pack_keyframe(const zvk_keyframe *keyframe, unsigned char out[REPLAY_KEYFRAME_SIZE]);
void zvk_replay_unpack_keyframe(const unsigned char *bytes, uint32_t size, zvk_keyframe *keyframe);
void zvk_replay_pack_command(const zvk_replay_command *command, unsigned char out[REPLAY_COMMAND_SIZE]);
void zvk_replay_unpack_command(const unsigned char bytes[REPLAY_COMMAND_SIZE], zvk_replay_command *command);

/* The gameplay record of one image for the block's counts; its size. */
uint32_t zvk_replay_gameplay_record_size(uint32_t movers, uint32_t items, uint32_t timers);
void zvk_replay_pack_gameplay(const zvk_gameplay_section *image, uint32_t movers, uint32_t items, uint32_t timers,
                              unsigned char *out);
void zvk_replay_pack_forcejump(const zvk_forcejump_state *state, unsigned char out[REPLAY_FJ_RECORD_SIZE]);

/* Image and record arrays keep no capacity of their own: it is the one a
 * doubling from 256 reaches for their count. */
int32_t zvk_replay_capacity_for(uint32_t count);

/* The block parsers behind zvk_replay_read_*: on success the new array and
 * the consumed length are handed out; nothing is kept on failure. */
int zvk_replay_parse_forcejump(const unsigned char *block, size_t size, uint32_t keyframes,
                               zvk_forcejump_state **records_out, size_t *consumed_out);
int zvk_replay_parse_gameplay(const unsigned char *block, size_t size, uint32_t keyframes,
                              zvk_gameplay_section **images_out, size_t *consumed_out, char *err,
                              size_t err_size);

#endif
