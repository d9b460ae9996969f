/* The run area's face: the simulation, replay files and free flight. */
#ifndef ZVK_RUN_FACE_H
#define ZVK_RUN_FACE_H

#include "weapons/weapons.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- simulation (src/run) --- */

#define ZVK_SIM_MAX_TICKS 8

/* --- replay files (src/run) --- */

#define ZVK_REPLAY_VERSION 8

/* The file version a write produces: 8 with Force Jump, 7 with gameplay
 * images and keyframes, else 6. */
uint32_t zvk_replay_file_version(const zvk_replay *replay);

/* 1 when a gameplay image holds only values a run can reach. */
int zvk_replay_gameplay_image_valid(const zvk_gameplay_section *image);

/* The state of keyframe `index`: a reset at its origin with the kept fields
 * and, when the replay has them, its gameplay image and Force Jump record. */
void zvk_replay_restore_keyframe(const zvk_replay *replay, uint32_t index, zvk_player_state *ps);

/* --- free flight (src/run) --- */

/* Free flight: no collision, gravity or gameplay. The wish direction and
 * speed of a command (attack flies ten times as fast); direction_out may be
 * null. */
float zvk_freeflight_wish(const zvk_usercmd *cmd, float flight_speed, float direction_out[3]);
/* One command of flight; leaves no rail, hook, shots or events behind. */
void zvk_freeflight_step(zvk_player_state *ps, const zvk_usercmd *cmd, float flight_speed);

#ifdef __cplusplus
}
#endif

#endif
