#ifndef ZVK_FORCEJUMP_NET_H
#define ZVK_FORCEJUMP_NET_H

/* The Force Jump as others see it: the racer figure's view of a record and
 * the compact form the lobby exchanges for it. */

#include "zvk.h"

#ifdef __cplusplus
extern "C" {
#endif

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
