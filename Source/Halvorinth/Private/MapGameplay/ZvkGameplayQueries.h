#pragma once
// The movement library's gameplay queries that map gameplay reads; the
// library exports them, its public header does not carry them yet.
#include "zvk.h"

extern "C" {
int zvk_world_has_gameplay(const zvk_world* world);
/* The classname out has room for 48 characters; each out may be null. */
int zvk_gp_item_get(const zvk_world* world, int32_t index, char classname_out[48], float origin_out[3], int32_t* class_out);
const char* zvk_gp_message(const zvk_world* world, int32_t index);
int32_t zvk_gp_powerup_remaining(const zvk_player_state* ps, int32_t powerup);
int zvk_gp_uses_frag_score(const zvk_world* world);
int32_t zvk_gp_frag_score(const zvk_player_state* ps);
}
