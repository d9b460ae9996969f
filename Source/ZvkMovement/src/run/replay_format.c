/* Replay records as files lay them out: commands, keyframes of every
 * version, Force Jump records and gameplay records. */
#include <stdio.h>

#include "run/replay_internal.h"

/* Converts replay records between their structs and file bytes, field by field at fixed offsets,
   so host byte order and struct padding never reach the file. Commands and keyframes go both ways
   here, while Force Jump and gameplay records are only packed. Unpacking a keyframe depends on the
   record size that zvk_replay_keyframe_size gives for the file's version; packing always writes
   the full current layout. No function here checks a buffer's length, so callers must supply
   enough bytes. */
_Static_assert(sizeof(zvk_replay_command) == REPLAY_COMMAND_SIZE, "zvk_replay_command is 20 bytes");
_Static_assert(sizeof(zvk_keyframe) == REPLAY_KEYFRAME_SIZE, "zvk_keyframe is 2,204 bytes");
/* 15 four-byte words come first: the tick, 3 of origin, 3 of velocity and 8 single fields, which
   makes 60 bytes. */
_Static_assert(offsetof(zvk_keyframe, weapon) == REPLAY_KEYFRAME_FIELDS, "zvk_keyframe weapon state at 60");
_Static_assert(sizeof(zvk_forcejump_state) == REPLAY_FJ_RECORD_SIZE, "a Force Jump record is 40 bytes");

void zvk_replay_message(char *err, size_t err_size, const char *format, ...)
{
    /* A caller that wants no text passes NULL or a zero size. Otherwise vsnprintf cuts the
       sentence to fit and still ends it with a NUL. */
    if (!err || err_size == 0)
        return;
    va_list args;
    va_start(args, format);
    vsnprintf(err, err_size, format, args);
    va_end(args);
}

uint32_t zvk_replay_keyframe_size(uint32_t version)
{
    /* Each early version appended a few words; version 6 added the weapons. */
    static const uint32_t sizes[] = {0, 36, 44, 52, 56, 60, REPLAY_KEYFRAME_SIZE, REPLAY_KEYFRAME_SIZE,
                                     REPLAY_KEYFRAME_SIZE};
    /* Version 0 hits the leading 0 and version 9 falls past the table, so both give 0. */
    return version < sizeof sizes / sizeof sizes[0] ? sizes[version] : 0;
}

int32_t zvk_replay_capacity_for(uint32_t count)
{
    /* Counted in 64 bits because a count above 2^30 doubles to 2^31, which an int32_t cannot hold;
       the return caps that at INT32_MAX. A count of 0 or 256 gives 256, and 300 gives 512. */
    int64_t capacity = 256;
    while (capacity < (int64_t)count)
        capacity *= 2;
    return capacity > INT32_MAX ? INT32_MAX : (int32_t)capacity;
}

void zvk_replay_pack_command(const zvk_replay_command *command, unsigned char out[REPLAY_COMMAND_SIZE])
{
    for (int a = 0; a < 3; a++)
        replay_put_f32(out + 4 * a, command->angles[a]);
    /* The moves are signed, and the cast keeps their bits: -127 is stored as 129, and the int8_t
       cast in unpacking turns it back. */
    out[12] = (unsigned char)command->forwardmove;
    out[13] = (unsigned char)command->rightmove;
    out[14] = (unsigned char)command->upmove;
    /* Written as 0 rather than copied from spare, so the byte never depends on what the struct
       held. */
    out[15] = 0;
    replay_put_u32(out + 16, command->buttons);
}

void zvk_replay_unpack_command(const unsigned char bytes[REPLAY_COMMAND_SIZE], zvk_replay_command *command)
{
    for (int a = 0; a < 3; a++)
        command->angles[a] = replay_get_f32(bytes + 4 * a);
    command->forwardmove = (int8_t)bytes[12];
    command->rightmove = (int8_t)bytes[13];
    command->upmove = (int8_t)bytes[14];
    command->spare = 0; /* whatever a file holds there, the record says 0 */
    command->buttons = replay_get_u32(bytes + 16);
}

/* The fixed offsets leave room for 8 doors: timers from 32, damages from 64, projectiles from 96.
   A higher door limit would make the timers run into the damages, so the offsets here and in
   unpack_weapon have to move together with it. */
static void pack_weapon(const zvk_weapon_state *w, unsigned char *out)
{
    replay_put_i32(out + 0, w->armed);
    replay_put_i32(out + 4, w->weapon);
    for (int i = 0; i < 4; i++)
        replay_put_i32(out + 8 + 4 * i, w->ammo[i]);
    replay_put_i32(out + 24, w->refire_ms);
    replay_put_u32(out + 28, w->give_bits);
    for (int i = 0; i < ZVK_MAX_WEAPON_DOORS; i++) {
        replay_put_i32(out + 32 + 4 * i, w->door_timer[i]);
        replay_put_f32(out + 64 + 4 * i, w->door_damage[i]);
    }
    for (int p = 0; p < ZVK_MAX_PROJECTILES; p++) {
        const zvk_projectile *pr = &w->projectiles[p];
        /* Each projectile takes 32 bytes. Number 2 starts at 96 + 64 = 160, with its velocity at
           172, kind at 184 and life at 188. */
        unsigned char *o = out + 96 + 32 * p;
        for (int a = 0; a < 3; a++) {
            replay_put_f32(o + 4 * a, pr->position[a]);
            replay_put_f32(o + 12 + 4 * a, pr->velocity[a]);
        }
        replay_put_i32(o + 24, pr->kind);
        replay_put_i32(o + 28, pr->life_ms);
    }
}

/* Mirrors pack_weapon offset for offset. Values are taken as stored, with no range check; the file
   reader runs zvk_weapon_state_validate on them afterwards. */
static void unpack_weapon(const unsigned char *in, zvk_weapon_state *w)
{
    w->armed = replay_get_i32(in + 0);
    w->weapon = replay_get_i32(in + 4);
    for (int i = 0; i < 4; i++)
        w->ammo[i] = replay_get_i32(in + 8 + 4 * i);
    w->refire_ms = replay_get_i32(in + 24);
    w->give_bits = replay_get_u32(in + 28);
    for (int i = 0; i < ZVK_MAX_WEAPON_DOORS; i++) {
        w->door_timer[i] = replay_get_i32(in + 32 + 4 * i);
        w->door_damage[i] = replay_get_f32(in + 64 + 4 * i);
    }
    for (int p = 0; p < ZVK_MAX_PROJECTILES; p++) {
        zvk_projectile *pr = &w->projectiles[p];
        const unsigned char *o = in + 96 + 32 * p;
        for (int a = 0; a < 3; a++) {
            pr->position[a] = replay_get_f32(o + 4 * a);
            pr->velocity[a] = replay_get_f32(o + 12 + 4 * a);
        }
        pr->kind = replay_get_i32(o + 24);
        pr->life_ms = replay_get_i32(o + 28);
    }
}

void zvk_replay_pack_keyframe(const zvk_keyframe *k, unsigned char out[REPLAY_KEYFRAME_SIZE])
{
    replay_put_u32(out + 0, k->tick);
    for (int a = 0; a < 3; a++) {
        replay_put_f32(out + 4 + 4 * a, k->origin[a]);
        replay_put_f32(out + 16 + 4 * a, k->velocity[a]);
    }
    replay_put_u32(out + 28, k->pm_flags);
    replay_put_i32(out + 32, k->walking);
    replay_put_f32(out + 36, k->boost_meter);
    replay_put_i32(out + 40, k->boost_time);
    replay_put_i32(out + 44, k->rail_plus_one);
    replay_put_i32(out + 48, k->rail_dir);
    replay_put_i32(out + 52, k->ground_time);
    replay_put_i32(out + 56, k->pm_time);
    /* The weapon state fills the rest of the record, 2,204 - 60 = 2,144 bytes. */
    pack_weapon(&k->weapon, out + REPLAY_KEYFRAME_FIELDS);
}

void zvk_replay_unpack_keyframe(const unsigned char *in, uint32_t size, zvk_keyframe *k)
{
    /* Fields that a short record lacks keep these defaults. Zero suits all but ground_time, which
       gets its own marker value on the next line and must be set after the memset. */
    memset(k, 0, sizeof *k);
    k->ground_time = REPLAY_GROUND_TIME_UNSET;
    k->tick = replay_get_u32(in + 0);
    for (int a = 0; a < 3; a++) {
        k->origin[a] = replay_get_f32(in + 4 + 4 * a);
        k->velocity[a] = replay_get_f32(in + 16 + 4 * a);
    }
    k->pm_flags = replay_get_u32(in + 28);
    k->walking = replay_get_i32(in + 32);
    /* Sizes only grow from version to version, so testing the size is enough. A 44-byte record
       fills the boost fields and stops there; a 36-byte one skips every optional group. */
    if (size >= 44) {
        k->boost_meter = replay_get_f32(in + 36);
        k->boost_time = replay_get_i32(in + 40);
    }
    if (size >= 52) {
        k->rail_plus_one = replay_get_i32(in + 44);
        k->rail_dir = replay_get_i32(in + 48);
    }
    if (size >= 56)
        k->ground_time = replay_get_i32(in + 52);
    if (size >= 60)
        k->pm_time = replay_get_i32(in + 56);
    /* Shorter records leave the weapon state all zero. */
    if (size >= REPLAY_KEYFRAME_SIZE)
        unpack_weapon(in + REPLAY_KEYFRAME_FIELDS, &k->weapon);
}

/* Ten words without gaps, 40 bytes in all. The float start_height and the unsigned flags and anim
   go through their own writers, so their bits are kept. */
void zvk_replay_pack_forcejump(const zvk_forcejump_state *s, unsigned char out[REPLAY_FJ_RECORD_SIZE])
{
    replay_put_i32(out + 0, s->kind);
    replay_put_i32(out + 4, s->power);
    replay_put_i32(out + 8, s->clock);
    replay_put_i32(out + 12, s->drain_mark);
    replay_put_i32(out + 16, s->recharge);
    replay_put_f32(out + 20, s->start_height);
    replay_put_u32(out + 24, s->flags);
    replay_put_i32(out + 28, s->move_time);
    replay_put_i32(out + 32, s->move);
    replay_put_u32(out + 36, s->anim);
}

uint32_t zvk_replay_gameplay_record_size(uint32_t movers, uint32_t items, uint32_t timers)
{
    /* For 2 movers, 3 items and 1 timer this is 120 + 64 + 12 + 4 = 200 bytes. The out buffer of
       zvk_replay_pack_gameplay must hold this much for the same counts. */
    return REPLAY_GP_FIXED_SIZE + 32u * movers + 4u * items + 4u * timers;
}

void zvk_replay_pack_gameplay(const zvk_gameplay_section *g, uint32_t movers, uint32_t items, uint32_t timers,
                              unsigned char *out)
{
    /* The order of this array is the order in the file, so inserting or moving an entry changes
       the format. Its 18 words take 72 bytes; with the view turn (4), hook state and time (8) and
       three hook vectors (36) they make up the 120 of REPLAY_GP_FIXED_SIZE. */
    const int32_t head[] = {g->active,       (int32_t)g->flags, g->clock,         g->epoch,
                            (int32_t)g->rng, g->health,         g->armour,        g->pain_time,
                            g->air_time,     g->drown_damage,   g->decay_time,    g->holdable,
                            g->powerup_end[0], g->powerup_end[1], g->powerup_end[2], g->ground_mover,
                            g->water,        g->step_cycle};
    unsigned char *o = out;
    for (size_t i = 0; i < sizeof head / sizeof head[0]; i++, o += 4)
        replay_put_i32(o, head[i]);
    replay_put_f32(o, g->view_turn);
    o += 4;
    replay_put_i32(o, g->hook_state);
    replay_put_i32(o + 4, g->hook_time);
    o += 8;
    const float *vectors[] = {g->hook_origin, g->hook_velocity, g->hook_point};
    for (int v = 0; v < 3; v++) {
        for (int a = 0; a < 3; a++, o += 4)
            replay_put_f32(o, vectors[v][a]);
    }
    /* From here the length depends on the counts: items, then timers, then movers. The counts are
       not checked against the arrays in the section, so the caller must keep them within bounds. */
    for (uint32_t i = 0; i < items; i++, o += 4)
        replay_put_i32(o, g->item_ready[i]);
    for (uint32_t i = 0; i < timers; i++, o += 4)
        replay_put_i32(o, g->timer[i]);
    for (uint32_t m = 0; m < movers; m++, o += 32) {
        const zvk_gp_mover_state *s = &g->mover_state[m];
        replay_put_i32(o + 0, s->state);
        replay_put_i32(o + 4, s->start_ms);
        replay_put_i32(o + 8, s->duration_ms);
        replay_put_i32(o + 12, s->return_ms);
        replay_put_i32(o + 16, s->corner);
        replay_put_i32(o + 20, s->pause_ms);
        replay_put_f32(o + 24, s->from);
        replay_put_f32(o + 28, s->to);
    }
}
