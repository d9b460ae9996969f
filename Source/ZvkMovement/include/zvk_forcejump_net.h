#ifndef ZVK_FORCEJUMP_NET_H
#define ZVK_FORCEJUMP_NET_H

/* The Force Jump as others see it: the racer figure's view of a record and
 * the compact form the lobby exchanges for it. */

#include "zvk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Kinds of the Force Jump record: 0 none, 1 version 4, 5 version 5. */
enum { ZVK_FJ_KIND_NONE = 0, ZVK_FJ_KIND_V4 = 1, ZVK_FJ_KIND_V5 = 5 };

/* Moves: 1..4 flips (forward, back, right, left), 5..8 rolls in the same
 * order; 9 is a landing pose that only the view and network forms carry. */
enum {
    ZVK_FJ_FLIP_FORWARD = 1,
    ZVK_FJ_FLIP_BACK = 2,
    ZVK_FJ_FLIP_RIGHT = 3,
    ZVK_FJ_FLIP_LEFT = 4,
    ZVK_FJ_ROLL_FORWARD = 5,
    ZVK_FJ_ROLL_BACK = 6,
    ZVK_FJ_ROLL_RIGHT = 7,
    ZVK_FJ_ROLL_LEFT = 8,
    ZVK_FJ_LANDING = 9
};

/* Bits of zvk_forcejump_state.flags; 0x20 and above are version 5 only. */
enum {
    ZVK_FJF_RISING = 0x1,
    ZVK_FJF_FLIPPED = 0x2,
    ZVK_FJF_STARTED = 0x4,
    ZVK_FJF_ROLL = 0x8,
    ZVK_FJF_FLIP_ENDED = 0x20,
    ZVK_FJF_BACKWARDS = 0x40,
    ZVK_FJF_HIGH = 0x80,
    ZVK_FJF_ROLL_ENDED = 0x100,
    ZVK_FJF_PUSHED = 0x200,
    ZVK_FJF_ARMED = 0x400,
    ZVK_FJF_HIT_MARK = 0x800,
    ZVK_FJF_JUMP_SPEED_SHIFT = 16, /* FLUX: whole vertical speed at the jump, 15 bits */
    ZVK_FJF_JUMP_SPEED_MASK = 0x7fff0000
};

/* Version-5 poses of the racer figure (zvk_forcejump_state.anim bits 8..11;
 * bits 16..30 hold the milliseconds spent in the pose, bit 0 the attack
 * button as the flip began). */
enum {
    ZVK_FJ_POSE_IDLE = 0,
    ZVK_FJ_POSE_RUNNING = 1,
    ZVK_FJ_POSE_JUMP_FORWARD = 2,
    ZVK_FJ_POSE_JUMP_BACKWARD = 3,
    ZVK_FJ_POSE_JUMP_LEFT = 4,
    ZVK_FJ_POSE_JUMP_RIGHT = 5,
    ZVK_FJ_POSE_FALLING = 6,
    ZVK_FJ_POSE_LANDING_HIGH = 7,
    ZVK_FJ_POSE_LANDING_HIGH_BACK = 8
};

/* What the racer figure shows of the record. */
typedef struct zvk_forcejump_view {
    int32_t flip_move; /* 1..4, or 9 */
    int32_t flip_time;
    int32_t pose;
    int32_t pose_time;
    int32_t attack; /* 1 when attack was held as the flip began */
    int32_t roll_move; /* 5..8 */
    int32_t roll_time;
} zvk_forcejump_view;

/* The compact record the lobby exchanges. */
typedef struct zvk_forcejump_net {
    int32_t power;     /* 0..100 */
    int32_t flip_move; /* 0..4 */
    int32_t code;      /* 0..799: flip time, or a pose with its time */
    int32_t attack;    /* 0..1 */
} zvk_forcejump_net;

/* Travels beside the net record while a roll runs. */
typedef struct zvk_forcejump_roll {
    int32_t roll; /* 1..4 for moves 5..8 */
    int32_t time;
} zvk_forcejump_roll;

/* Milliseconds a move lasts; 0 for anything but moves 1..8. */
int32_t zvk_forcejump_duration_ms(int32_t move);
/* The figure's view of a record; all zero for none (fj may be null). */
void zvk_forcejump_view_from_state(const zvk_forcejump_state *fj, zvk_forcejump_view *view);
/* Packs a view (null: an empty one) and a power into the net record; 1 when
 * a roll went into *roll. Without a roll out a roll is not packed. */
int zvk_forcejump_pack_net(const zvk_forcejump_view *view, int32_t power, zvk_forcejump_net *net,
                           zvk_forcejump_roll *roll);
/* Expands a net record and its roll pair (null when none travelled); 0 for
 * an invalid record, which leaves the outs untouched. power_out may be null. */
int zvk_forcejump_unpack_net(const zvk_forcejump_net *net, const zvk_forcejump_roll *roll,
                             zvk_forcejump_view *view, int32_t *power_out);

/* How far a grounded side roll turns the body toward its velocity (library
 * yaw and axes), within 60 degrees; 0 for other moves or when not enabled. */
float zvk_forcejump_body_yaw(const zvk_forcejump_view *view, float body_yaw, float vx, float vy, int enabled);

#ifdef __cplusplus
}
#endif

#endif
