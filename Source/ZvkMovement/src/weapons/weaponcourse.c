/* Weapon-course configuration: a map with the worldspawn key weapon_rules
 * "1" hands out movement weapons from give volumes and has doors and
 * buttons that open when shot. This file reads them from the map and keeps
 * the course's copy; the doors and volumes at run time are in
 * weaponcourse_run.c. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "map/maptoken.h"
#include "map/stages.h"
#include "weapons/weapons_internal.h"

/* Turns a map's entities into a zvk_weapon_course and attaches it to the course.
   zvk_map_load_weapon_rules fills a record on the stack, first from the worldspawns and then from
   the volumes, doors and buttons, and passes it on only when all of it was valid.
   zvk_course_set_weapon_rules then swaps in a heap copy and lists the doors again as moving parts.
   The rules functions at the end choose loadout and weapon mode by whether such a record is
   present. */
#define LOAD_ERROR "invalid weapon course configuration near entity %d"
#define MAX_AMMO_KEY 200
#define MAX_MOVE 8192.0f

/* The index is the ammunition slot used throughout: 1 rocket, 2 plasma, 3 grenade. Slot 0 has no
   key, so the loops start at 1. */
static const char *const ammo_keys[4] = {NULL, "ammo_rocket", "ammo_plasma", "ammo_grenade"};

/* An optional sign and digits, nothing else, within lo..hi. */
static int whole_in_range(const char *text, int64_t lo, int64_t hi, int64_t *out)
{
    const char *s = text;
    int negative = 0;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    if (*s < '0' || *s > '9')
        return 0;
    /* Digits stop adding up once the value passes hi, so a very long number cannot overflow. With
       hi 200, "99999" stops at 999 and fails the range test below. */
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; s++)
        if (v <= hi)
            v = v * 10 + (*s - '0');
    /* Anything after the digits, such as a space or a decimal point, refuses the whole value. */
    if (*s)
        return 0;
    if (negative)
        v = -v;
    if (v < lo || v > hi)
        return 0;
    *out = v;
    return 1;
}

/* An absent key gives the default; a present one must be whole and in range. */
static int key_whole(const zvk_map_entity *e, const char *key, int64_t lo, int64_t hi, int64_t fallback,
                     int64_t *out)
{
    const char *text = zvk_entity_value(e, key);
    if (!text) {
        *out = fallback;
        return 1;
    }
    return whole_in_range(text, lo, hi, out);
}

static int read_ammo(const zvk_map_entity *e, int32_t ammo[4])
{
    ammo[0] = 0;
    for (int k = 1; k < 4; k++) {
        int64_t v;
        if (!key_whole(e, ammo_keys[k], 0, MAX_AMMO_KEY, 0, &v))
            return 0;
        ammo[k] = (int32_t)v;
    }
    return 1;
}

/* Joins the boxes of the entity's brushes; the first brush seeds mins and maxs, which arrive
   unset. An entity without brushes, or with one that cannot be read, fails and with it the map's
   configuration. */
static int brush_bounds(const zvk_world *world, const zvk_map_entity *e, float mins[3], float maxs[3])
{
    if (e->brush_count < 1 || e->first_brush < 0)
        return 0;
    for (int32_t i = 0; i < e->brush_count; i++) {
        float lo[3], hi[3];
        if (!zvk_world_brush_get(world, e->first_brush + i, lo, hi, NULL))
            return 0;
        for (int a = 0; a < 3; a++) {
            if (i == 0 || lo[a] < mins[a])
                mins[a] = lo[a];
            if (i == 0 || hi[a] > maxs[a])
                maxs[a] = hi[a];
        }
    }
    return 1;
}

/* Fills the next free slot in place and counts it only when every part was read. Map order
   therefore decides a volume's index, which is also its bit in give_bits at run time. */
static int read_give(const zvk_world *world, const zvk_map_entity *e, zvk_weapon_course *course)
{
    if (course->give_count >= ZVK_WEAPON_MAX_GIVES)
        return 0;
    zvk_weapon_give *g = &course->gives[course->give_count];
    if (!brush_bounds(world, e, g->mins, g->maxs) || !read_ammo(e, g->ammo))
        return 0;
    g->first_brush = e->first_brush;
    g->brush_count = e->brush_count;
    course->give_count++;
    return 1;
}

static int read_move_offset(const zvk_map_entity *e, float out[3])
{
    /* The key is required, unlike the numeric ones, and must yield three numbers. */
    const char *text = zvk_entity_value(e, "move_offset");
    double v[3];
    if (!text || zvk_number_scan(text, v, 3) != 3)
        return 0;
    for (int a = 0; a < 3; a++) {
        /* Checked after narrowing to float, since NaN would slip through both range comparisons. */
        out[a] = (float)v[a];
        if (!isfinite(out[a]) || out[a] < -MAX_MOVE || out[a] > MAX_MOVE)
            return 0;
    }
    return 1;
}

/* Doors and buttons share one record and one limit. They differ in the is_button mark and the
   default hold: 2000 ms for a door, none for a button. */
static int read_door(const zvk_world *world, const zvk_map_entity *e, int is_button, zvk_weapon_course *course)
{
    if (course->door_count >= ZVK_MAX_WEAPON_DOORS)
        return 0;
    zvk_weapon_door *d = &course->doors[course->door_count];
    int64_t health, speed, hold;
    if (!brush_bounds(world, e, d->mins, d->maxs) || !read_move_offset(e, d->move_offset) ||
        !key_whole(e, "health", 1, 10000, 1, &health) || !key_whole(e, "speed", 1, 100000, 400, &speed) ||
        !key_whole(e, "hold_ms", 0, 60000, is_button ? 0 : 2000, &hold))
        return 0;
    const float *m = d->move_offset;
    float length = sqrtf(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    /* Travel time is distance over speed, rounded up: an offset of 0 0 90 at speed 400 gives 225
       ms. A zero offset would give 0, so the stored time is raised to 1, which keeps it usable as
       a divisor. */
    int32_t open_ms = (int32_t)ceilf(length * 1000.0f / (float)speed);
    d->first_brush = e->first_brush;
    d->brush_count = e->brush_count;
    d->health = (float)health;
    d->open_ms = open_ms < 1 ? 1 : open_ms;
    d->hold_ms = (int32_t)hold;
    d->is_button = is_button;
    course->door_count++;
    return 1;
}

/* The worldspawn's part: -1 without weapon_rules, 1 when the course is on,
 * 0 when a worldspawn broke a rule (its index in *failed). */
static int read_worldspawns(const zvk_map *map, zvk_weapon_course *course, int32_t *failed)
{
    int on = -1;
    for (int32_t i = 0; i < map->entity_count; i++) {
        const zvk_map_entity *e = &map->entities[i];
        if (strcmp(e->classname, "worldspawn") != 0)
            continue;
        const char *rules = zvk_entity_value(e, "weapon_rules");
        if (!rules)
            continue;
        /* Any value but "1" is an error and does not merely switch the course off. Where several
           worldspawns carry the key, the last one's ammunition stands. */
        if (strcmp(rules, "1") != 0 || !read_ammo(e, course->ammo)) {
            *failed = i;
            return 0;
        }
        on = 1;
    }
    return on;
}

static int read_entities(const zvk_world *world, const zvk_map *map, zvk_weapon_course *course, int32_t *failed)
{
    for (int32_t i = 0; i < map->entity_count; i++) {
        const zvk_map_entity *e = &map->entities[i];
        /* Entities of other classes stay ok and are passed over. */
        int ok = 1;
        if (strcmp(e->classname, "trigger_weapon_give") == 0)
            ok = read_give(world, e, course);
        else if (strcmp(e->classname, "func_weapon_door") == 0)
            ok = read_door(world, e, 0, course);
        else if (strcmp(e->classname, "func_weapon_button") == 0)
            ok = read_door(world, e, 1, course);
        if (!ok) {
            *failed = i;
            return 0;
        }
    }
    return 1;
}

int zvk_map_load_weapon_rules(zvk_course *course, const zvk_map *map, char *err, size_t err_size)
{
    /* Nothing to load into or from counts as success, as does a map without weapon_rules; in both
       cases the course keeps what it had. */
    if (!course || !course->world || !map)
        return 1;
    zvk_weapon_course weapons;
    memset(&weapons, 0, sizeof weapons);
    int32_t failed = 0;
    int on = read_worldspawns(map, &weapons, &failed);
    if (on > 0 && read_entities(course->world, map, &weapons, &failed)) {
        zvk_course_set_weapon_rules(course, &weapons);
        return 1;
    }
    if (on < 0)
        return 1;
    /* The number is the entity's index in the map, and a caller may pass no buffer. */
    if (err && err_size)
        snprintf(err, err_size, LOAD_ERROR, (int)failed);
    return 0;
}

/* ------------------------------------------------------------ the course's copy */

void zvk_course_set_weapon_rules(zvk_course *course, const zvk_weapon_course *weapons)
{
    /* Null weapons remove the configuration. */
    if (!course || !course->world)
        return;
    zvk_weapon_course *copy = NULL;
    if (weapons) {
        /* Copied before the old record is freed, so passing the course's own record works. Running
           out of memory ends the process. */
        copy = malloc(sizeof *copy);
        if (!copy)
            abort();
        *copy = *weapons;
    }
    /* The weapon-course configuration is one flat record copied whole. */
    free(course->weapons);
    course->weapons = copy;
    /* Must follow the assignment: the moving parts hold a pointer to the record, and the old one
       has just been freed. */
    zvk_weapon_list_doors(course);
    /* Door brushes move: the index reads them on every query. */
    if (course->world->grid.built_for >= 0)
        zvk_world_build_index(course->world);
}

const zvk_weapon_course *zvk_course_weapon_rules(const zvk_course *course)
{
    return zvk_course_weapons(course);
}

/* ------------------------------------------------------------ rules */

void zvk_rules_set_loadout(zvk_rules *rules, const zvk_course *course, uint32_t loadout, int32_t weapon_mode)
{
    if (!rules)
        return;
    int weapon_course = zvk_course_weapons(course) != NULL;
    /* A weapon course hands out its own weapons, so the rocket and plasma bits are dropped and
       just FJ and HS remain. Elsewhere the low four bits pass. */
    uint32_t kept = loadout & (weapon_course ? (uint32_t)(ZVK_LOADOUT_FJ | ZVK_LOADOUT_HS) : 15u);
    rules->loadout = kept;
    /* Tests the kept bits, not the requested ones, and also counts a course whose gameplay gives
       weapons. */
    int armed = weapon_course || (kept & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) != 0 || zvk_gp_gives_weapons(course);
    /* Mode 0 stands for unarmed. An armed racer gets 2 or 3 as asked and 1 for anything else, so a
       request of 7 becomes 1. */
    if (!armed)
        rules->weapon_mode = 0;
    else
        rules->weapon_mode = weapon_mode == 2 || weapon_mode == 3 ? weapon_mode : 1;
}

int zvk_rules_weapon_mode3_on(const zvk_rules *rules)
{
    return rules && rules->mode3_switch != 0 && zvk_rules_weapon_mode(rules) == 3;
}
