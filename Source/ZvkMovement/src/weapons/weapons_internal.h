/* What the weapon sources share: where the racer's weapons come from, the
 * projectile table, the shot list, weapon-course doors and the blasts of
 * the three weapon families. */
#ifndef ZVK_WEAPONS_INTERNAL_H
#define ZVK_WEAPONS_INTERNAL_H

#include "gameplay/gameplay_internal.h"
#include "weapons/weapons.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Where the racer's weapons come from. */
enum { ZVK_WSRC_NONE = 0, ZVK_WSRC_COURSE = 1, ZVK_WSRC_LOADOUT = 2, ZVK_WSRC_ITEMS = 3 };

typedef struct zvk_weapon_source {
    int kind;
    const zvk_weapon_course *course; /* the course's, or one of the two empty records; null for none */
} zvk_weapon_source;

/* One row of the projectile table, by weapon number. */
typedef struct zvk_weapon_row {
    float speed;
    int32_t refire_ms;
    int32_t life_ms;
    float radius;
    float splash_damage;
    float direct_damage;
} zvk_weapon_row;

zvk_weapon_source zvk_weapon_source_of(const zvk_course *course, const zvk_rules *rules);
/* Rows 0 and 4 (the hook) and numbers outside 0..5 read as an empty row. */
const zvk_weapon_row *zvk_weapon_row_of(int32_t weapon);
/* The Xonotic weapon rows decide cost and slots: the map's items arm the
 * racer in a Xonotic world of the game's own profile. */
int zvk_weapon_xdf_rows_apply(const zvk_course *course, const zvk_weapon_source *source);

/* First free projectile slot in first..end-1, or -1. */
int32_t zvk_weapon_free_slot(const zvk_weapon_state *w, int32_t first, int32_t end);
/* The slot a shot of the weapon goes into, taking its ammunition from
 * ammo_slot, with the cost it takes; -1 when the ammunition is short or
 * every slot of its range is taken (nothing is fired then). */
int32_t zvk_weapon_claim_slot(const zvk_course *course, const zvk_player_state *ps, const zvk_weapon_source *source,
                              int32_t weapon, int32_t ammo_slot, int32_t *cost);
/* 1 for a projectile of one of the kinds; any other kind is cleared. */
int zvk_projectile_kept(zvk_projectile *p, const int32_t *kinds, int32_t kind_count);
/* Point trace against solid contents with movers and doors placed for ps. */
void zvk_weapon_trace(const zvk_course *course, const zvk_player_state *ps, zvk_trace_result *tr, const float start[3],
                      const float end[3]);
/* A hit as the projectiles see it: the trace stopped short or began in solid. */
static inline int zvk_weapon_hit(const zvk_trace_result *tr)
{
    return tr->fraction < 1.0f || tr->startsolid;
}
float zvk_point_box_distance(const float point[3], const float mins[3], const float maxs[3]);
/* The world's bounds grown by 256 on every side. */
void zvk_weapon_escape_bounds(const zvk_course *course, float lo[3], float hi[3]);
/* 1 when the projectile lies beyond the bounds on an axis and moves further out on it. */
int zvk_weapon_escaped(const zvk_projectile *p, const float lo[3], const float hi[3]);
/* Forward vector of the racer's view. */
void zvk_weapon_forward(const float angles[3], float forward[3]);

/* ---- weapon-course doors (weaponcourse_run.c) */
/* The first door whose brush run holds the brush, or -1. */
int32_t zvk_weapon_door_of(const zvk_weapon_course *course, int32_t brush);
/* The door's box where its displacement puts it for the state. */
void zvk_weapon_door_box(const zvk_weapon_course *course, const zvk_player_state *ps, int32_t door, float mins[3],
                         float maxs[3]);
void zvk_weapon_doors_advance(const zvk_weapon_course *course, zvk_player_state *ps, int32_t msec);
/* Lists the course's doors and their brushes in its world's moving table
 * (none without a weapon course). */
void zvk_weapon_list_doors(zvk_course *course);

/* ---- blasts (weapons_splash.c) */
/* The movement weapons' blast at the point; hit_brush is the brush a
 * projectile struck (-1 none). */
void zvk_weapon_blast(const zvk_course *course, zvk_player_state *ps, const zvk_weapon_source *source, int32_t slot,
                      const float point[3], int32_t hit_brush);
void zvk_weapon_blast_q3(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                         const zvk_weapon_source *source, int32_t slot, const float point[3],
                         const zvk_trace_result *hit);
/* Damage to the weapon-course door owning a brush, if any. */
void zvk_weapon_door_hit(const zvk_weapon_source *source, zvk_player_state *ps, int32_t brush, float damage);

/* ---- the Quake III weapon step's families */
void zvk_weapon_q3_fly(const zvk_course *course, zvk_player_state *ps, const zvk_rules *rules,
                       const zvk_weapon_source *source, int32_t msec);
void zvk_weapon_xdf_step(const zvk_course *course, zvk_player_state *ps, const zvk_usercmd *cmd,
                         const zvk_rules *rules, const zvk_weapon_source *source, int32_t msec);

/* ---- the Xonotic weapon table the guns of the game's own profile read */
int32_t zvk_gp_xdf_ammo_cost(const zvk_player_state *ps, int32_t gun);
void zvk_gp_xdf_shot_slots(const zvk_player_state *ps, int32_t gun, int32_t *first, int32_t *end);

/* ---- splash on shootable movers */
void zvk_gp_splash_movers(const zvk_course *course, zvk_player_state *ps, const float point[3], float damage,
                          float radius, int32_t hit_brush);
void zvk_gp_splash_movers_xdf(const zvk_course *course, zvk_player_state *ps, const float point[3], float damage,
                              float radius, int32_t skip_mover);

#ifdef __cplusplus
}
#endif

#endif
