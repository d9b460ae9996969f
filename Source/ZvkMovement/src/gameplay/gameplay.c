/* The gameplay block compiled from a map's entities: kinds, records, target
 * lists, items, timer slots, push velocities and the measure of target
 * chains, plus the read-only queries the game module asks of it. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gameplay/gameplay_internal.h"
#include "map/maptoken.h"
#include "map/stages.h"

/* Turns a map's entities into one zvk_gameplay block and hands it to the course, which then owns
   it. zvk_gp_compile drives the work: records first, then target lists, limit checks, volumes with
   slots and items, push velocities, gates and movers, each step reading what earlier ones stored.
   A failing step leaves a reason and an entity number in the shared compiler struct, and the block
   and the models added to the world are taken back. The queries at the end only read the installed
   block and give a neutral answer when the course has none. */
#define ZVK_PI 3.14159265358979323846
#define TRIGGER_BUDGET_REASON "trigger volume: a brush of more than 64 planes, or past the map's trigger budget"

/* Classes of the game's own older map conversions, which a map that
 * declares Quake III entities must not mix in. */
static const char *converter_reason(const zvk_map_entity *e)
{
    static const struct {
        const char *classname;
        const char *reason;
    } refused[] = {
        {"trigger_launch", "a Halvorinth launch pad (trigger_launch*): use trigger_push or trigger_push_velocity"},
        {"trigger_launch_directed",
         "a Halvorinth launch pad (trigger_launch*): use trigger_push or trigger_push_velocity"},
        {"trigger_weapon_give", "trigger_weapon_give: use the Quake III weapon and ammo items"},
        {"func_weapon_door", "a weapon course's mover (func_weapon_*): use func_door / func_button with health"},
        {"func_weapon_button", "a weapon course's mover (func_weapon_*): use func_door / func_button with health"},
    };
    if (strcmp(e->classname, "worldspawn") == 0 && zvk_entity_value(e, "weapon_rules"))
        return "weapon_rules (a weapon course's own weapons): the map's items arm the racer";
    for (size_t i = 0; i < sizeof refused / sizeof refused[0]; i++)
        if (strcmp(e->classname, refused[i].classname) == 0)
            return refused[i].reason;
    /* This key is refused on an entity of any class, unlike the table above, which goes by
       classname. */
    if (zvk_entity_value(e, "preserve_speed"))
        return "preserve_speed (the old converter's teleporter): use keep_speed 1";
    return NULL;
}

/* Works in two walks: the first looks for a worldspawn that carries the quake_entities key,
   whatever its value, and the second runs only if one was found. A map without the key is accepted
   as it is, and so is a null map. The first refused entity ends the check and is named in err,
   which may be null. */
int zvk_map_check_weapon_entities(const zvk_map *map, char *err, size_t err_size)
{
    if (!map)
        return 1;
    int quake = 0;
    for (int32_t i = 0; i < map->entity_count && !quake; i++)
        quake = strcmp(map->entities[i].classname, "worldspawn") == 0 &&
                zvk_entity_value(&map->entities[i], "quake_entities") != NULL;
    for (int32_t i = 0; i < map->entity_count && quake; i++) {
        const char *reason = converter_reason(&map->entities[i]);
        if (!reason)
            continue;
        if (err && err_size > 0)
            snprintf(err, err_size, "quake_entities map refuses entity %d (%s): %s", (int)i,
                     map->entities[i].classname, reason);
        return 0;
    }
    return 1;
}

/* ------------------------------------------------------------ key reading */

static int prefix_nocase(const char *text, const char *prefix)
{
    /* Only the text is folded to lower case, so the prefix must be given in lower case. A text
       shorter than the prefix fails when its terminating zero meets a prefix character. */
    for (; *prefix; text++, prefix++) {
        unsigned char x = (unsigned char)*text, y = (unsigned char)*prefix;
        if (x >= 'A' && x <= 'Z')
            x = (unsigned char)(x - 'A' + 'a');
        if (x != y)
            return 0;
    }
    return 1;
}

const char *zvk_gp_key(const zvk_map_entity *e, const char *key)
{
    return e ? zvk_entity_value(e, key) : NULL;
}

/* Succeeds when the text starts with a finite number; what follows the number is not looked at. On
   failure *out is left untouched, so callers must test the result before using it. */
int zvk_gp_key_number(const zvk_map_entity *e, const char *key, double *out)
{
    const char *text = zvk_gp_key(e, key);
    if (!text)
        return 0;
    const char *end;
    double v = zvk_number_parse(text, &end);
    if (end == text || !isfinite(v))
        return 0;
    *out = v;
    return 1;
}

int zvk_gp_key_int(const zvk_map_entity *e, const char *key, int64_t *out)
{
    const char *s = zvk_gp_key(e, key);
    if (!s)
        return 0;
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v')
        s++;
    int negative = 0;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    if (*s < '0' || *s > '9')
        return 0;
    int64_t v = 0;
    /* Digits are still consumed after the value reaches 2^40 but no longer added, so the last
       multiplication stays near 1.1e13 and cannot overflow 64 bits. Text after the digits is
       ignored: "12abc" reads as 12. */
    for (; *s >= '0' && *s <= '9'; s++)
        if (v < (int64_t)1 << 40)
            v = v * 10 + (*s - '0');
    *out = negative ? -v : v;
    return 1;
}

/* A NaN fails both comparisons and comes back unchanged, which is why clamped_angle and
   zvk_gp_key_number test for finite values themselves. */
double zvk_gp_clamp(double v, double lo, double hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

/* A missing key, text that is no integer and 0 all read as off; any other integer, negative ones
   included, reads as on. */
static int key_flag(const zvk_map_entity *e, const char *key)
{
    int64_t v;
    return zvk_gp_key_int(e, key, &v) && v != 0;
}

/* ------------------------------------------------------------ kind table */

static const struct {
    const char *name;
    int32_t kind;
} kind_table[] = {
    {"trigger_warp_xdf", ZVK_GPK_TRIGGER_WARP_XDF},
    {"target_items_xdf", ZVK_GPK_TARGET_ITEMS_XDF},
    {"trigger_push_xdf", ZVK_GPK_TRIGGER_PUSH_XDF},
    {"trigger_push_velocity_xdf", ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF},
    {"trigger_cts_xdf", ZVK_GPK_TRIGGER_CTS},
    {"trigger_multiple", ZVK_GPK_TRIGGER_MULTIPLE},
    {"trigger_teleport", ZVK_GPK_TRIGGER_TELEPORT},
    {"trigger_push", ZVK_GPK_TRIGGER_PUSH},
    {"trigger_push_velocity", ZVK_GPK_TRIGGER_PUSH_VELOCITY},
    {"trigger_hurt", ZVK_GPK_TRIGGER_HURT},
    {"target_teleporter", ZVK_GPK_TARGET_TELEPORTER},
    {"target_push", ZVK_GPK_TARGET_PUSH},
    {"target_velocity_xdf", ZVK_GPK_TARGET_VELOCITY},
    {"target_kill", ZVK_GPK_TARGET_KILL},
    {"target_give", ZVK_GPK_TARGET_GIVE},
    {"target_remove_powerups", ZVK_GPK_TARGET_REMOVE_POWERUPS},
    {"target_init", ZVK_GPK_TARGET_INIT},
    {"target_print", ZVK_GPK_TARGET_PRINT},
    {"target_relay", ZVK_GPK_TARGET_RELAY},
    {"target_delay", ZVK_GPK_TARGET_DELAY},
    {"path_corner", ZVK_GPK_PATH_CORNER},
    {"info_player_start", ZVK_GPK_PLAYER_START},
    {"info_player_deathmatch", ZVK_GPK_PLAYER_START},
    {"func_door", ZVK_GPK_MOVER},
    {"func_button", ZVK_GPK_MOVER},
    {"func_bobbing", ZVK_GPK_MOVER},
    {"func_train", ZVK_GPK_MOVER},
    {"func_rotating", ZVK_GPK_MOVER},
    {"func_static", ZVK_GPK_MOVER},
};

static const struct {
    const char *classname;
    /* item_class also selects the default respawn time in respawn_default. The tag is the table's
       default, which make_item may replace for the BFG rows. */
    int32_t item_class, tag, quantity;
} item_table[] = {
    {"weapon_rocketlauncher", 1, 1, 10}, {"weapon_plasmagun", 1, 2, 50}, {"weapon_grenadelauncher", 1, 3, 10},
    {"weapon_grapplinghook", 1, 4, 0},   {"weapon_shotgun", 1, 0, 10},   {"weapon_machinegun", 1, 0, 40},
    {"weapon_lightning", 1, 0, 100},     {"weapon_railgun", 1, 0, 10},   {"weapon_bfg", 1, 0, 20},
    {"weapon_gauntlet", 1, 0, 0},        {"ammo_rockets", 2, 1, 5},      {"ammo_cells", 2, 2, 30},
    {"ammo_grenades", 2, 3, 5},          {"ammo_shells", 2, 0, 10},      {"ammo_bullets", 2, 0, 50},
    {"ammo_lightning", 2, 0, 60},        {"ammo_slugs", 2, 0, 10},       {"ammo_bfg", 2, 0, 15},
    {"item_armor_shard", 3, 0, 5},       {"item_armor_combat", 3, 0, 50}, {"item_armor_body", 3, 0, 100},
    {"item_health_small", 4, 1, 5},      {"item_health", 4, 0, 25},      {"item_health_large", 4, 0, 50},
    {"item_health_mega", 4, 1, 100},     {"item_haste", 5, 1, 30},       {"item_flight", 5, 2, 60},
    {"item_enviro", 5, 3, 30},           {"item_quad", 5, 0, 30},        {"item_regen", 5, 0, 30},
    {"item_invis", 5, 0, 30},            {"holdable_medkit", 6, 1, 0},   {"holdable_teleporter", 6, 2, 0},
};

/* The Xonotic item rows; their fields are filled by the Xonotic rules. */
static const char *const xonotic_item_rows[] = {"weapon_bfg", "weapon_crylink", "weapon_tuba"};

static int item_row(const char *classname)
{
    for (size_t i = 0; i < sizeof item_table / sizeof item_table[0]; i++)
        if (zvk_ascii_equal_nocase(classname, item_table[i].classname))
            return (int)i;
    return -1;
}

/* The kind table is asked before the item table, and a class in neither is ZVK_GPK_IGNORED. An
   ignored entity still gets a record in make_record, so it can be found as a target by its
   targetname. */
int32_t zvk_gp_kind_of_class(const char *classname)
{
    if (!classname)
        return ZVK_GPK_IGNORED;
    for (size_t i = 0; i < sizeof kind_table / sizeof kind_table[0]; i++)
        if (zvk_ascii_equal_nocase(classname, kind_table[i].name))
            return kind_table[i].kind;
    return item_row(classname) >= 0 ? ZVK_GPK_ITEM : ZVK_GPK_IGNORED;
}

/* Kinds that need a volume: counting_pass refuses one without brushes or trigger patches, and
   main_pass adds a world model for it. A new trigger kind has to be listed here to get either. */
static int trigger_kind(int32_t kind)
{
    switch (kind) {
    case ZVK_GPK_TRIGGER_MULTIPLE:
    case ZVK_GPK_TRIGGER_TELEPORT:
    case ZVK_GPK_TRIGGER_PUSH:
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY:
    case ZVK_GPK_TRIGGER_HURT:
    case ZVK_GPK_TRIGGER_CTS:
    case ZVK_GPK_TRIGGER_PUSH_XDF:
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF:
    case ZVK_GPK_TRIGGER_WARP_XDF:
    case ZVK_GPK_LADDER:
        return 1;
    default:
        return 0;
    }
}

/* ------------------------------------------------------------ the block */

void zvk_gp_free(zvk_gameplay *block)
{
    /* A null block is accepted, which the failure path of zvk_gp_compile relies on when it stops
       before the block is allocated. */
    if (!block)
        return;
    free(block->entities);
    free(block->targets);
    free(block->brush_mover);
    for (int32_t i = 0; i < block->message_count; i++)
        free(block->messages[i]);
    free(block->messages);
    free(block);
}

/* Takes ownership of the block in every case: without a course or world it is freed at once.
   Passing null removes the current gameplay. Setting the block that is already installed must not
   free it, hence the comparison before the old one is released. */
void zvk_course_set_gameplay(zvk_course *course, zvk_gameplay *block)
{
    if (!course || !course->world) {
        zvk_gp_free(block);
        return;
    }
    if (course->gameplay != block)
        zvk_gp_free(course->gameplay);
    course->gameplay = block;
    zvk_world *world = course->world;
    /* Read before zvk_gp_list_movers changes the list, because the index must also be rebuilt when
       the last moving brush goes away. */
    const int32_t moving_before = world->moving.brush_count;
    zvk_gp_list_movers(world, block);
    /* Mover brushes leave the index's cells for its always-read list; with
     * no brush moving before or after, the index stays as it was built. */
    if (world->grid.built_for >= 0 && (moving_before > 0 || world->moving.brush_count > 0))
        zvk_world_build_index(world);
}

/* Finds the launch whose highest point is the target. With a rise of 100 and gravity 800 the
   flight takes sqrt(200 / 800) = 0.5 s, so the upward speed is 400, and a horizontal distance of
   200 needs a speed of 400 too. A target that is not above the start gives 0 and leaves
   velocity_out untouched; the negated comparisons also turn away NaN. */
int zvk_gp_launch_velocity(const float from[3], const float to[3], float gravity, float velocity_out[3])
{
    if (!from || !to || !velocity_out)
        return 0;
    float h = to[2] - from[2];
    if (!(h > 0.0f) || !(gravity > 0.0f))
        return 0;
    float t = sqrtf(2.0f * h / gravity);
    float v[3] = {(to[0] - from[0]) / t, (to[1] - from[1]) / t, t * gravity};
    for (int a = 0; a < 3; a++)
        velocity_out[a] = (float)zvk_gp_clamp(v[a], -100000.0, 100000.0);
    return 1;
}

/* A 32-bit xorshift generator whose state lives in the player state, so equal states draw equal
   numbers. Zero would stay zero under the shifts, so it is replaced by a fixed non-zero seed. */
uint32_t zvk_gp_rng_next(zvk_player_state *ps)
{
    uint32_t x = ps->gameplay_section.rng;
    if (x == 0)
        x = 1831565813u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    ps->gameplay_section.rng = x;
    return x;
}

/* Draws from the "target" entries only, not from the extra ones. No random number is used up when
   there are zero or one targets, so adding a second target to an entity shifts the player's later
   draws. */
int32_t zvk_gp_pick_target(zvk_player_state *ps, const zvk_gameplay *gp, int32_t entity)
{
    if (!gp || entity < 0 || entity >= gp->entity_count)
        return -1;
    const zvk_gp_entity *e = &gp->entities[entity];
    int32_t n = e->target_count;
    if (n <= 0)
        return -1;
    if (n == 1)
        return gp->targets[e->first_target];
    /* With more than 32 targets only the first 32 can be drawn. */
    if (n > 32)
        n = 32;
    uint32_t x = zvk_gp_rng_next(ps);
    /* The top 24 bits divided by 2^24 give a fraction below 1. With n = 3 and x >> 8 = 8388608 the
       fraction is 0.5, the product 1.5 and the pick entry 1. */
    double pick = trunc((double)n * (double)(x >> 8) * (1.0 / 16777216.0));
    return gp->targets[e->first_target + (int32_t)fmod(pick, (double)n)];
}

/* ------------------------------------------------------------ compilation */

typedef struct compiler {
    zvk_world *world;
    const zvk_map *map;
    zvk_gameplay *gp;
    int32_t *style;           /* per record: style bits to set at the end */
    const char *reason;
    /* Map entity number for the error text; -1 stands for running out of memory, where no entity
       is to blame. */
    int32_t failed_entity;
    /* Next free timer slot; its final value becomes the block's timer_slot_count. */
    int32_t next_slot;
    int32_t message_capacity;
} compiler;

static const zvk_map_entity *source_of(const compiler *c, const zvk_gp_entity *e)
{
    return e->source >= 0 ? &c->map->entities[e->source] : NULL;
}

/* Returns 0, the failure value of the compile steps, so a caller can record the reason and leave
   in one statement. */
static int fail(compiler *c, int32_t entity, const char *reason)
{
    c->failed_entity = entity;
    c->reason = reason;
    return 0;
}

/* Each key must be exactly "1" when present, so "0" or "true" stops the compilation; leaving the
   key out is the way to switch it off. The two dependent flags are checked after the whole walk,
   so the order of the keys does not matter. */
static int worldspawn_flags(compiler *c, int *qe, int *bfg, int *defrag)
{
    static const char *const keys[3] = {"quake_entities", "quake_bfg", "quake_defrag"};
    static const char *const reasons[3] = {"quake_entities must be 1", "quake_bfg must be 1",
                                           "quake_defrag must be 1"};
    int *flags[3] = {qe, bfg, defrag};
    *qe = *bfg = *defrag = 0;
    for (int32_t i = 0; i < c->map->entity_count; i++) {
        const zvk_map_entity *e = &c->map->entities[i];
        if (strcmp(e->classname, "worldspawn") != 0)
            continue;
        for (int k = 0; k < 3; k++) {
            const char *v = zvk_gp_key(e, keys[k]);
            if (!v)
                continue;
            if (strcmp(v, "1") != 0)
                return fail(c, i, reasons[k]);
            *flags[k] = 1;
        }
    }
    if (*bfg && !*qe)
        return fail(c, 0, "quake_bfg needs quake_entities 1 (the BFG is a Quake III map item)");
    if (*defrag && !*qe)
        return fail(c, 0, "quake_defrag needs quake_entities 1 (DeFRaG's classes are Quake III map entities)");
    return 1;
}

/* Classes that count only under Xonotic or DeFRaG rules are tried first, then the shared tables.
   Outside those modes a func_ladder or target_score is therefore an ignored record. gp->xonotic
   and gp->quake_defrag must be set before this runs. */
static int32_t record_kind(const compiler *c, const zvk_map_entity *e)
{
    const zvk_gameplay *gp = c->gp;
    if (gp->xonotic) {
        for (size_t i = 0; i < sizeof xonotic_item_rows / sizeof xonotic_item_rows[0]; i++)
            if (zvk_ascii_equal_nocase(e->classname, xonotic_item_rows[i]))
                return ZVK_GPK_ITEM;
        if (zvk_ascii_equal_nocase(e->classname, "func_ladder"))
            return ZVK_GPK_LADDER;
    }
    if (gp->quake_defrag) {
        if (zvk_ascii_equal_nocase(e->classname, "target_speed"))
            return ZVK_GPK_TARGET_VELOCITY;
        if (zvk_ascii_equal_nocase(e->classname, "target_score"))
            return ZVK_GPK_TARGET_SCORE;
        if (zvk_ascii_equal_nocase(e->classname, "target_fragsFilter"))
            return ZVK_GPK_TARGET_FRAGS_FILTER;
    }
    return zvk_gp_kind_of_class(e->classname);
}

static float clamped_angle(double v)
{
    return isfinite(v) ? (float)zvk_gp_clamp(v, -1000000.0, 1000000.0) : 0.0f;
}

/* "angles" with three numbers gives pitch, yaw and roll; else "angle" the yaw. */
static void record_angles(const zvk_map_entity *e, float angles[3])
{
    angles[0] = angles[1] = angles[2] = 0.0f;
    for (int32_t k = 0; k < e->key_count; k++) {
        if (strcmp(e->keys[k].key, "angles") != 0)
            continue;
        double a[3];
        /* A value with fewer than three numbers is passed over, and a later "angles" key or the
           "angle" key gets its turn. With three numbers the search ends here, and one non-finite
           number zeroes the whole set. */
        if (zvk_number_scan(e->keys[k].value, a, 3) == 3) {
            int finite = isfinite(a[0]) && isfinite(a[1]) && isfinite(a[2]);
            for (int i = 0; i < 3; i++)
                angles[i] = finite ? clamped_angle(a[i]) : 0.0f;
            return;
        }
    }
    const char *text = zvk_gp_key(e, "angle");
    if (text) {
        const char *end;
        double v = zvk_number_parse(text, &end);
        if (end != text && isfinite(v))
            angles[1] = clamped_angle(v);
    }
}

/* Leaves the value and the flag alone when the key is missing or holds no number, so the zeros set
   by make_record stand as defaults. has may be null where a missing key need not be told apart
   from 0. */
static void read_number(const zvk_map_entity *e, const char *key, double limit, float *value, int32_t *has)
{
    double v;
    if (zvk_gp_key_number(e, key, &v)) {
        *value = (float)zvk_gp_clamp(v, -limit, limit);
        if (has)
            *has = 1;
    }
}

static void unite(int *any, float lo[3], float hi[3], const float mn[3], const float mx[3])
{
    for (int a = 0; a < 3; a++) {
        /* The first box replaces whatever lo and hi hold. The flag is set only after the loop, so
           all three axes take that path. */
        if (!*any || mn[a] < lo[a])
            lo[a] = mn[a];
        if (!*any || mx[a] > hi[a])
            hi[a] = mx[a];
    }
    *any = 1;
}

/* Joins the boxes of the entity's brushes, patches and trigger patches, and notes which patch
   kinds exist. An entity with none of them keeps a box of zeros. push_velocities later launches
   from the middle of this box. */
static void record_bounds(const compiler *c, int32_t source, zvk_gp_entity *r)
{
    int any = 0;
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (int32_t b = 0; b < r->brush_count; b++) {
        float mn[3], mx[3];
        if (zvk_world_brush_get(c->world, r->first_brush + b, mn, mx, NULL))
            unite(&any, lo, hi, mn, mx);
    }
    float mn[3], mx[3];
    if (zvk_patches_model_bounds(c->world->patches, source, mn, mx)) {
        r->has_patch = 1;
        unite(&any, lo, hi, mn, mx);
    }
    if (zvk_patches_trigger_bounds(c->world->patches, source, mn, mx)) {
        r->has_trigger_patch = 1;
        unite(&any, lo, hi, mn, mx);
    }
    memcpy(r->mins, lo, sizeof lo);
    memcpy(r->maxs, hi, sizeof hi);
}

/* Fills the next free record but raises entity_count only at the end, so a record that fails is
   never counted. Target lists, slots, items and movers are left for later steps, since they need
   the other records or the limit checks. */
static int make_record(compiler *c, int32_t source)
{
    zvk_gameplay *gp = c->gp;
    const zvk_map_entity *e = &c->map->entities[source];
    int32_t index = gp->entity_count;
    zvk_gp_entity *r = &gp->entities[index];
    memset(r, 0, sizeof *r);

    /* These bits stay out of spawnflags for now, because push_velocities compares the map's own
       flags with exact values. compile_entities merges them in at the very end. */
    c->style[index] = (key_flag(e, "notvq3") ? ZVK_SPAWN_NOTVQ3 : 0) | (key_flag(e, "notcpm") ? ZVK_SPAWN_NOTCPM : 0);
    r->kind = record_kind(c, e);
    r->source = source;
    r->first_brush = e->first_brush;
    r->brush_count = e->brush_count;
    /* A point entity gets an empty brush range starting at 0, whatever the map stored. */
    if (r->brush_count <= 0) {
        r->first_brush = 0;
        r->brush_count = 0;
    }
    memcpy(r->origin, e->origin, sizeof r->origin);
    /* -1 means none in these index fields, as 0 is a valid index. */
    r->trigger_volume = r->timer_slot = r->item = r->mover = r->message = r->second_timer_slot = -1;
    record_angles(e, r->angles);

    int64_t flags;
    /* The key is read as 64 bits and clamped, so an oversized number ends at the 32-bit limit
       instead of wrapping. */
    if (zvk_gp_key_int(e, "spawnflags", &flags))
        r->spawnflags = (int32_t)zvk_gp_clamp((double)flags, (double)INT32_MIN, (double)INT32_MAX);
    const char *name = zvk_gp_key(e, "targetname");
    if (name) {
        r->has_targetname = 1;
        snprintf(r->targetname, sizeof r->targetname, "%s", name);
    }
    read_number(e, "wait", 100000.0, &r->wait, &r->has_wait);
    read_number(e, "delay", 100000.0, &r->delay, &r->has_delay);
    read_number(e, "speed", 100000.0, &r->speed, &r->has_speed);
    read_number(e, "dmg", 100000.0, &r->dmg, &r->has_dmg);
    read_number(e, "count", 1000000.0, &r->count, &r->has_count);
    read_number(e, "random", 100000.0, &r->random, NULL);
    r->frags = 1;
    r->pad_gravity = 1.0f;
    if (r->kind == ZVK_GPK_TARGET_FRAGS_FILTER) {
        double v;
        /* A missing "frags" key leaves the count at 1, and fractions are cut toward zero: 2.9
           becomes 2. */
        if (zvk_gp_key_number(e, "frags", &v))
            r->frags = (int32_t)trunc(zvk_gp_clamp(v, -1000000.0, 1000000.0));
        if ((r->spawnflags & ZVK_FRAGSF_REMOVER) && r->frags < 0)
            gp->uses_frag_score = 1;
    }
    if (r->kind == ZVK_GPK_TARGET_SCORE)
        gp->uses_frag_score = 1;

    const char *keep = zvk_gp_key(e, "keep_speed");
    /* "0" means the same as no key at all. The spectator test needs kind and spawnflags, so both
       must be read before this point. */
    if (keep && strcmp(keep, "0") != 0) {
        if (strcmp(keep, "1") != 0)
            return fail(c, source, "keep_speed must be 0 or 1");
        if (r->kind == ZVK_GPK_TRIGGER_TELEPORT && (r->spawnflags & ZVK_TELEPORTF_SPECTATOR))
            return fail(c, source,
                        "trigger_teleport with keep_speed 1 has spawnflags 1 (spectators only) and would never "
                        "fire: clear spawnflags 1 (decision D-b)");
        r->keep_speed = 1;
    }
    record_bounds(c, source, r);
    gp->entity_count = index + 1;
    return 1;
}

/* An entity skipped here gets no record, so no target name can reach it. Xonotic maps drop weapons
   and ammo unless ruleset_xdf is set, which makes that flag one to settle before the records are
   made. */
static int skipped_entity(const compiler *c, const zvk_map_entity *e)
{
    if (strcmp(e->classname, "worldspawn") == 0 || zvk_ascii_equal_nocase(e->classname, "info_null"))
        return 1;
    if (key_flag(e, "notfree"))
        return 1;
    if (c->gp->xonotic && !c->gp->ruleset_xdf &&
        (prefix_nocase(e->classname, "weapon_") || prefix_nocase(e->classname, "ammo_")))
        return 1;
    return 0;
}

static void append_target(zvk_gameplay *gp, int32_t *capacity, int32_t entity)
{
    zvk_array_grow((void **)&gp->targets, capacity, gp->target_count + 1, sizeof *gp->targets);
    gp->targets[gp->target_count++] = entity;
}

/* Compares with the map's own text, because the copy in the record is cut to its buffer size and
   two long names could look alike there. */
static int names_match(const compiler *c, const zvk_gp_entity *r, const char *value)
{
    if (!r->has_targetname)
        return 0;
    const char *name = zvk_gp_key(source_of(c, r), "targetname");
    return zvk_ascii_equal_nocase(name ? name : r->targetname, value);
}

/* Runs after the last record exists, since a target may come later in the map. Each record owns
   one unbroken run in gp->targets: matches of "target" first, then those of the other keys. With
   first_target 5, two "target" matches and one "target2" match, entries 5 and 6 are counted in
   target_count and entry 7 in extra_target_count. An entity never targets itself by name, and
   empty values match nothing. */
static void build_targets(compiler *c)
{
    static const char *const keys[4] = {"target", "target2", "target3", "target4"};
    zvk_gameplay *gp = c->gp;
    int32_t capacity = 0;
    int keys_used = gp->xonotic ? 4 : 1;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        zvk_gp_entity *r = &gp->entities[i];
        r->first_target = gp->target_count;
        const zvk_map_entity *e = source_of(c, r);
        for (int k = 0; k < keys_used && e; k++) {
            const char *value = zvk_gp_key(e, keys[k]);
            if (!value || !value[0])
                continue;
            int32_t before = gp->target_count;
            for (int32_t j = 0; j < gp->entity_count; j++)
                if (j != i && names_match(c, &gp->entities[j], value))
                    append_target(gp, &capacity, j);
            if (k == 0)
                r->target_count += gp->target_count - before;
            else
                r->extra_target_count += gp->target_count - before;
        }
    }
}

/* Timer slots an entity takes: 0, 1 or 2. */
static int32_t slots_of(const compiler *c, const zvk_gp_entity *r)
{
    switch (r->kind) {
    case ZVK_GPK_TRIGGER_MULTIPLE:
        /* A Xonotic trigger_multiple with a positive delay takes a second slot, kept in
           second_timer_slot. */
        return c->gp->xonotic && r->has_delay && r->delay > 0.0f ? 2 : 1;
    case ZVK_GPK_TRIGGER_HURT:
    case ZVK_GPK_TARGET_DELAY:
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF:
        return 1;
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY:
    case ZVK_GPK_TARGET_FRAGS_FILTER:
        return c->gp->quake_defrag ? 1 : 0;
    default:
        return 0;
    }
}

/* Checks volumes and limits before main_pass adds anything to the world, so most oversized maps
   fail with no models to take back. It counts slots through the same slots_of that main_pass uses;
   the two must keep agreeing. */
static int counting_pass(compiler *c)
{
    zvk_gameplay *gp = c->gp;
    int32_t slots = 0, items = 0, movers = 0;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *r = &gp->entities[i];
        if (trigger_kind(r->kind) && r->brush_count == 0 && !r->has_trigger_patch)
            return fail(c, r->source, "a trigger with no brushes and no trigger patches has no volume and would never fire");
        slots += slots_of(c, r);
        if (slots > ZVK_GP_MAX_TIMERS)
            return fail(c, r->source, "too many timed entities");
        if (r->kind == ZVK_GPK_ITEM && ++items > ZVK_GP_MAX_ITEMS)
            return fail(c, r->source, "too many items");
        /* Only movers accepted by zvk_gp_mover_counts go toward the limit, so a map may hold more
           mover entities than ZVK_GP_MAX_MOVERS. */
        if (r->kind == ZVK_GPK_MOVER && zvk_gp_mover_counts(source_of(c, r), r) &&
            ++movers > ZVK_GP_MAX_MOVERS)
            return fail(c, r->source, "too many movers (ZVK_GP_MAX_MOVERS)");
    }
    return 1;
}

/* Hands out slots in record order starting from 0. The limit is tested again here, at the point
   where the number is given out. */
static int take_slot(compiler *c, const zvk_gp_entity *r, int32_t *slot)
{
    if (c->next_slot >= ZVK_GP_MAX_TIMERS)
        return fail(c, r->source, "too many timed entities");
    *slot = c->next_slot++;
    return 1;
}

static int respawn_default(int32_t item_class)
{
    /* Milliseconds by item class; entry 0 is unused by the item table, and a class outside 0 to 6
       gives 0. */
    static const int32_t defaults[7] = {0, 5000, 40000, 25000, 35000, 120000, 60000};
    return item_class >= 0 && item_class <= 6 ? defaults[item_class] : 0;
}

/* Moves a 30-unit box up to 4096 units straight down and leaves the item where it lands. An item
   that starts inside solid keeps its place and is marked stuck, which hides it in
   zvk_gp_item_present while no gameplay section is active. */
static void drop_to_floor(const compiler *c, zvk_gp_item *item, int32_t spawnflags)
{
    if (spawnflags & ZVK_ITEMF_SUSPENDED)
        return;
    static const float mins[3] = {-15.0f, -15.0f, -15.0f}, maxs[3] = {15.0f, 15.0f, 15.0f};
    float end[3] = {item->origin[0], item->origin[1], item->origin[2] - 4096.0f};
    zvk_trace_result tr;
    zvk_trace_box(c->world, &tr, item->origin, end, mins, maxs, ZVK_CONTENTS_SOLID);
    if (tr.startsolid || tr.allsolid)
        item->stuck = 1;
    else
        memcpy(item->origin, tr.endpos, sizeof item->origin);
}

static int make_item(compiler *c, int32_t index)
{
    zvk_gameplay *gp = c->gp;
    zvk_gp_entity *r = &gp->entities[index];
    const zvk_map_entity *e = source_of(c, r);
    if (gp->xonotic) {
        int failed = 0;
        /* The Xonotic rules answer in three ways: failed stops the compilation, made means the
           item is complete, and neither lets the Quake III table below try. */
        int made = zvk_gp_xdf_item(gp, c->world, e, r, index, &c->reason, &failed);
        if (failed) {
            c->failed_entity = r->source;
            return 0;
        }
        if (made)
            return 1;
    }
    int row = item_row(e->classname);
    /* No error: the record stays an item kind but keeps item index -1. */
    if (row < 0)
        return 1;
    if (gp->item_count >= ZVK_GP_MAX_ITEMS)
        return fail(c, r->source, "too many items");
    zvk_gp_item *item = &gp->items[gp->item_count];
    memset(item, 0, sizeof *item);
    item->entity = index;
    item->item_class = item_table[row].item_class;
    item->tag = item_table[row].tag;
    /* Without quake_bfg the BFG and its ammo keep tag 0 from the table. */
    if (gp->quake_bfg && (zvk_ascii_equal_nocase(e->classname, "weapon_bfg") ||
                          zvk_ascii_equal_nocase(e->classname, "ammo_bfg")))
        item->tag = 5;
    item->quantity = item_table[row].quantity;
    snprintf(item->classname, sizeof item->classname, "%s", item_table[row].classname);
    item->targeted = r->has_targetname;
    item->jitter_s = (int32_t)trunc(r->random);
    /* A missing or zero wait uses the class default. Otherwise whole seconds count: 2.7 gives 2000
       ms, while 0.5 or a negative wait gives -1. The clamp to 100000 made in make_record keeps the
       product within 32 bits. */
    if (r->has_wait && r->wait != 0.0f)
        item->respawn_ms = trunc(r->wait) < 1.0 ? -1 : (int32_t)trunc(r->wait) * 1000;
    else
        item->respawn_ms = respawn_default(item->item_class);
    item->xdf_ammo_kind = -1;
    memcpy(item->origin, r->origin, sizeof item->origin);
    drop_to_floor(c, item, r->spawnflags);
    r->item = gp->item_count++;
    if (item->item_class == ZVK_ITEM_WEAPON || item->item_class == ZVK_ITEM_AMMO)
        gp->arms_racer = 1;
    return 1;
}

/* Stores a copy that the block owns and zvk_gp_free releases. A target_print without a message
   gets an empty string, so its message index is still valid. */
static int append_message(compiler *c, zvk_gp_entity *r)
{
    zvk_gameplay *gp = c->gp;
    const char *text = zvk_gp_key(source_of(c, r), "message");
    if (!text)
        text = "";
    char *copy = malloc(strlen(text) + 1);
    if (!copy)
        return fail(c, -1, "out of memory");
    strcpy(copy, text);
    zvk_array_grow((void **)&gp->messages, &c->message_capacity, gp->message_count + 1, sizeof *gp->messages);
    gp->messages[gp->message_count] = copy;
    r->message = gp->message_count++;
    return 1;
}

/* The first step that changes the world. Volumes, slots, items and movers are numbered in record
   order, so the same map gives the same numbers each time. */
static int main_pass(compiler *c)
{
    zvk_gameplay *gp = c->gp;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        zvk_gp_entity *r = &gp->entities[i];
        if (trigger_kind(r->kind)) {
            /* zvk_gp_compile saved the model count beforehand, and rollback_models returns to it
               if a later record fails. */
            r->trigger_volume = zvk_world_add_model(c->world, r->first_brush, r->brush_count,
                                                    r->has_trigger_patch ? r->source : -1);
            if (r->trigger_volume < 0)
                return fail(c, r->source, TRIGGER_BUDGET_REASON);
        }
        if (!zvk_gp_xdf_entity_rules(gp, source_of(c, r), r, &c->reason)) {
            c->failed_entity = r->source;
            return 0;
        }
        int32_t slots = slots_of(c, r);
        if (slots >= 1 && !take_slot(c, r, &r->timer_slot))
            return 0;
        if (slots == 2 && !take_slot(c, r, &r->second_timer_slot))
            return 0;
        if (r->kind == ZVK_GPK_TARGET_PRINT && !append_message(c, r))
            return 0;
        if (r->kind == ZVK_GPK_ITEM && !make_item(c, i))
            return 0;
        if (r->kind == ZVK_GPK_MOVER && !zvk_gp_compile_mover(gp, source_of(c, r), r, c->style[i], 0))
            return fail(c, r->source, "too many movers (ZVK_GP_MAX_MOVERS)");
    }
    /* Movers with neither brushes nor patches go through zvk_gp_compile_mover again, with a last
       argument of 1, after the first loop has handled the other records. */
    for (int32_t i = 0; i < gp->entity_count; i++) {
        zvk_gp_entity *r = &gp->entities[i];
        if (r->kind == ZVK_GPK_MOVER && r->brush_count == 0 && !r->has_patch &&
            !zvk_gp_compile_mover(gp, source_of(c, r), r, c->style[i], 1))
            return fail(c, r->source, "too many movers (ZVK_GP_MAX_MOVERS)");
    }
    return 1;
}

/* 800 unless a worldspawn names a positive number; zero, negative and unreadable values are
   ignored. If several do, the last one wins. */
static float world_gravity(const compiler *c)
{
    float gravity = 800.0f;
    for (int32_t i = 0; i < c->map->entity_count; i++) {
        const zvk_map_entity *e = &c->map->entities[i];
        double v;
        if (strcmp(e->classname, "worldspawn") == 0 && zvk_gp_key_number(e, "gravity", &v) && v > 0.0)
            gravity = (float)zvk_gp_clamp(v, 0.0, 100000.0);
    }
    return gravity;
}

/* Needs the bounds from make_record and the lists from build_targets, as a launch aims from the
   middle of the trigger at the origin of its first target. Further targets play no part.
   push_ready tells whether push_velocity can be used. */
static int push_velocities(compiler *c)
{
    zvk_gameplay *gp = c->gp;
    float gravity = world_gravity(c);
    for (int32_t i = 0; i < gp->entity_count; i++) {
        zvk_gp_entity *r = &gp->entities[i];
        const zvk_gp_entity *first = r->target_count > 0 ? &gp->entities[gp->targets[r->first_target]] : NULL;
        if ((r->kind == ZVK_GPK_TRIGGER_PUSH || r->kind == ZVK_GPK_TRIGGER_PUSH_VELOCITY) && first) {
            float centre[3];
            for (int a = 0; a < 3; a++)
                centre[a] = (r->mins[a] + r->maxs[a]) * 0.5f;
            /* push_ready stays 0 when the first target is not above the middle of the trigger; the
               map still loads. */
            r->push_ready = zvk_gp_launch_velocity(centre, first->origin, gravity, r->push_velocity);
            r->launch_vz = r->push_velocity[2];
        }
        if (r->kind == ZVK_GPK_TRIGGER_PUSH_VELOCITY) {
            int32_t f = r->spawnflags;
            /* The seven flag bits from 1 to 64 add up to 127, so this range allows each
               combination of them and nothing else. */
            if (gp->quake_defrag && (f < 0 || f > 127))
                return fail(c, r->source,
                            "trigger_push_velocity: spawnflags outside PLAYERDIR_XY 1 .. CLAMP_NEGATIVE_ADDS 64 are "
                            "not supported");
            if (!gp->quake_defrag && f != 3 && f != 67)
                return fail(c, r->source, "trigger_push_velocity: only spawnflags 3 is supported");
        }
        if (r->kind != ZVK_GPK_TARGET_PUSH)
            continue;
        if (first) {
            /* Under Xonotic rules no velocity is worked out here; the record only keeps the map's
               gravity and is marked ready. */
            if (gp->xonotic) {
                r->pad_gravity = gravity;
                r->push_ready = 1;
            } else {
                r->push_ready = zvk_gp_launch_velocity(r->origin, first->origin, gravity, r->push_velocity);
            }
            continue;
        }
        const zvk_map_entity *e = source_of(c, r);
        /* A missing or zero speed means 1000 for a target_push without a target. */
        float speed = r->has_speed && r->speed != 0.0f ? r->speed : 1000.0f;
        float dir[3];
        double angle;
        /* The key is read again because record_angles stored -1 and -2 as ordinary yaw. They mean
           straight up and straight down, but only when the entity has no "angles" key. */
        int plain_angle = !zvk_gp_key(e, "angles") && zvk_gp_key_number(e, "angle", &angle);
        if (plain_angle && angle == -1.0) {
            dir[0] = dir[1] = 0.0f, dir[2] = 1.0f;
        } else if (plain_angle && angle == -2.0) {
            dir[0] = dir[1] = 0.0f, dir[2] = -1.0f;
        } else {
            /* Yaw 90 with pitch 0 gives (0, 1, 0). The minus sign on the sine makes a negative
               pitch point up: pitch -90 gives (0, 0, 1). */
            double p = (double)r->angles[0] * (ZVK_PI / 180.0), y = (double)r->angles[1] * (ZVK_PI / 180.0);
            dir[0] = (float)(cos(y) * cos(p));
            dir[1] = (float)(sin(y) * cos(p));
            dir[2] = (float)(-sin(p));
        }
        for (int a = 0; a < 3; a++)
            r->push_velocity[a] = dir[a] * speed;
        r->push_ready = 1;
    }
    return 1;
}

/* ---- target chains: reach and depth of every entity's chain, memoised per depth */

typedef struct chain_measure {
    const zvk_gameplay *gp;
    int32_t *reach; /* entity x 33 depths, -1 not measured */
    int32_t *depth;
} chain_measure;

/* Counts the records a chain fires, itself included, and how many links it is deep. For A to B to
   C, C measures 1 and 0, B 2 and 1, A 3 and 2. A loop of targets cannot recurse forever, because
   the walk stops past ZVK_GP_MAX_DEPTH. Results depend on the depth at which a record is met, so
   they are remembered for each pair of entity and depth. */
static void measure(chain_measure *m, int32_t entity, int32_t d, int32_t *reach, int32_t *depth)
{
    if (d > ZVK_GP_MAX_DEPTH) {
        *reach = 0, *depth = 0;
        return;
    }
    size_t slot = (size_t)entity * (ZVK_GP_MAX_DEPTH + 1) + (size_t)d;
    if (m->reach[slot] >= 0) {
        *reach = m->reach[slot], *depth = m->depth[slot];
        return;
    }
    const zvk_gp_entity *e = &m->gp->entities[entity];
    /* Starting at -1 makes a record without targets come out with depth 0. */
    int32_t total = 1, deepest = -1;
    int32_t n = e->target_count + e->extra_target_count;
    for (int32_t i = 0; i < n; i++) {
        int32_t r, dp;
        measure(m, m->gp->targets[e->first_target + i], d + 1, &r, &dp);
        total += r;
        /* The cap keeps wide chains from overflowing the sum, and lies above the 511 allowed by
           chains_bounded, so a capped chain still counts as too long. */
        if (total > 1024)
            total = 1024;
        if (dp > deepest)
            deepest = dp;
    }
    m->reach[slot] = total;
    m->depth[slot] = deepest + 1;
    *reach = total, *depth = deepest + 1;
}

/* True when the reaches of all records together are at most 511 and no chain is deeper than 16.
   The chain A to B to C adds 3 + 2 + 1 = 6. A loop runs past depth 16 and so gives 0, as does a
   failed allocation. The answer is stored in the block and does not refuse the map. */
static int chains_bounded(const zvk_gameplay *gp)
{
    if (gp->entity_count == 0)
        return 1;
    if (gp->target_count > 65536)
        return 0;
    size_t cells = (size_t)gp->entity_count * (ZVK_GP_MAX_DEPTH + 1);
    chain_measure m = {gp, malloc(cells * sizeof(int32_t)), malloc(cells * sizeof(int32_t))};
    int ok = m.reach && m.depth;
    if (ok) {
        /* Bytes of 0xff make each entry -1, the mark for not measured; a real reach is never
           negative. */
        memset(m.reach, 0xff, cells * sizeof(int32_t));
        int64_t sum = 0;
        for (int32_t i = 0; i < gp->entity_count && ok; i++) {
            int32_t reach, depth;
            measure(&m, i, 0, &reach, &depth);
            sum += reach;
            if (sum > 511 || depth > 16)
                ok = 0;
        }
    }
    free(m.reach);
    free(m.depth);
    return ok;
}

/* Gives the world back the trigger models and bevel sets a failed
 * compilation added. */
static void rollback_models(zvk_world *world, int32_t models, int32_t sets, double checks)
{
    /* Only the sets added since the saved count are freed, and this must happen before the count
       is lowered, as the loop ends at the present count. Models need nothing but their count put
       back. */
    for (int32_t i = sets; i < world->bevel_set_count; i++)
        free(world->bevel_sets[i].planes);
    world->bevel_set_count = sets;
    world->model_count = models;
    world->bevel_checks = checks;
}

/* The order of the steps is fixed: names resolve only once all records exist, limits are checked
   before the world is touched, and pushes and gates read the target lists. */
static int compile_entities(compiler *c)
{
    zvk_gameplay *gp = c->gp;
    const zvk_map *map = c->map;
    /* zvk_gp_finish_movers appends records behind those of the map, so the arrays have room for
       twice the entities. They are never moved, which keeps pointers into them valid, and the
       extra one avoids a zero-sized allocation. */
    size_t room = (size_t)map->entity_count * 2 + 1;
    gp->entities = calloc(room, sizeof *gp->entities);
    c->style = calloc(room, sizeof *c->style);
    if (!gp->entities || !c->style)
        return fail(c, -1, "out of memory");
    for (int32_t i = 0; i < map->entity_count; i++)
        if (!skipped_entity(c, &map->entities[i]) && !make_record(c, i))
            return 0;
    build_targets(c);
    if (!counting_pass(c) || !main_pass(c) || !push_velocities(c))
        return 0;
    if (!zvk_gp_xdf_gates(gp, map, &c->reason)) {
        c->failed_entity = 0;
        return 0;
    }
    /* Records from this index on were appended for movers, not read from the map. */
    int32_t records = gp->entity_count;
    if (!zvk_gp_finish_movers(gp, map, c->world->brush_count, &c->reason, &c->failed_entity))
        return 0;
    /* Door triggers carry their door's style bits. */
    for (int32_t i = records; i < gp->entity_count; i++) {
        int32_t door = gp->movers[gp->entities[i].mover].entity;
        c->style[i] = c->style[door];
    }
    for (int32_t i = 0; i < gp->entity_count; i++) {
        zvk_gp_entity *r = &gp->entities[i];
        /* The two style bits in the map's own spawnflags are cleared first, so only the notvq3 and
           notcpm keys can set them. The unsigned casts keep the bit work clear of the sign. */
        r->spawnflags = (int32_t)(((uint32_t)r->spawnflags & ~(uint32_t)(ZVK_SPAWN_NOTVQ3 | ZVK_SPAWN_NOTCPM)) |
                                  (uint32_t)c->style[i]);
    }
    gp->timer_slot_count = c->next_slot;
    gp->chains_bounded = chains_bounded(gp);
    return 1;
}

/* Returns 1 with the new block installed, with gameplay removed when the map needs none, or with
   nothing done when course, world or map is missing. Returns 0 after putting back the world's
   models and mover list; the course then still has its previous block. */
int zvk_gp_compile(zvk_course *course, const zvk_map *map, char *err, size_t err_size)
{
    if (!course || !course->world || !map)
        return 1;
    zvk_world *world = course->world;
    compiler c = {world, map, NULL, NULL, NULL, 0, 0, 0};
    int qe, bfg, defrag, ok = 1;
    /* These three values describe the world before compilation and are what rollback_models
       returns to. */
    int32_t models = world->model_count, sets = world->bevel_set_count;
    double checks = world->bevel_checks;
    /* Compile-time traces see the map's brushes where they were stored. */
    zvk_gameplay *previous = course->gameplay;
    zvk_gp_list_movers(world, NULL);

    if (!worldspawn_flags(&c, &qe, &bfg, &defrag)) {
        ok = 0;
        goto done;
    }
    int liquid = 0;
    for (int32_t i = 0; i < world->brush_count && !liquid; i++)
        liquid = (world->brushes[i].contents & ZVK_CONTENTS_LIQUID) != 0;
    /* A map without quake_entities still gets a block if it has liquid, as the water rules need
       one. Otherwise the earlier gameplay is removed, and that counts as success. */
    if (!qe && !liquid) {
        zvk_course_set_gameplay(course, NULL);
        return 1;
    }

    c.gp = calloc(1, sizeof *c.gp);
    if (!c.gp) {
        ok = fail(&c, -1, "out of memory");
        goto done;
    }
    zvk_gameplay *gp = c.gp;
    /* Settled before the world rules and the records, both of which depend on it. */
    for (int32_t i = 0; i < map->entity_count && !gp->xonotic; i++) {
        const zvk_map_entity *e = &map->entities[i];
        const char *engine = zvk_gp_key(e, "source_engine");
        gp->xonotic = zvk_ascii_equal_nocase(e->classname, "worldspawn") && engine &&
                      zvk_ascii_equal_nocase(engine, "xonotic");
    }
    gp->lava_damage = 50.0f;
    gp->slime_damage = 30.0f;
    gp->quake_entities = qe;
    gp->quake_bfg = bfg;
    gp->quake_defrag = defrag;
    if (gp->xonotic && !zvk_gp_xdf_world_rules(gp, map, &c.reason)) {
        ok = 0;
        c.failed_entity = 0;
        goto done;
    }
    gp->has_liquid = liquid;
    gp->brush_count = world->brush_count;
    /* At least one element is asked for, since malloc(0) may return null and would look like
       running out of memory on a map without brushes. */
    gp->brush_mover = malloc((size_t)(world->brush_count > 0 ? world->brush_count : 1) * sizeof *gp->brush_mover);
    if (!gp->brush_mover) {
        ok = fail(&c, -1, "out of memory");
        goto done;
    }
    /* -1 marks a brush that belongs to no mover. */
    for (int32_t i = 0; i < world->brush_count; i++)
        gp->brush_mover[i] = -1;
    /* A block made only for liquid keeps zero entities, items and movers. */
    if (qe)
        ok = compile_entities(&c);

done:
    free(c.style);
    if (!ok) {
        /* A reason may be a text the block keeps. */
        if (err && err_size > 0)
            snprintf(err, err_size, "invalid gameplay entity %d (%s)", (int)c.failed_entity, c.reason);
        /* Comes after the message is printed, because freeing the block could free the text of the
           reason. */
        zvk_gp_free(c.gp);
        rollback_models(world, models, sets, checks);
        /* Undoes the emptied list from the start of the function, so the movers of the block still
           installed move again. */
        zvk_gp_list_movers(world, previous);
        return 0;
    }
    /* The course owns the block from here on, and the previous one is freed. */
    zvk_course_set_gameplay(course, c.gp);
    zvk_patches_bind_movers(course);
    return 1;
}

/* ------------------------------------------------------------ queries */

int32_t zvk_gp_item_count(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp ? gp->item_count : 0;
}

int32_t zvk_gp_mover_count(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp ? gp->mover_count : 0;
}

/* Each output pointer may be null, and none is written when the index is out of range. */
int zvk_gp_item_get(const zvk_course *course, int32_t index, char classname_out[48], float origin_out[3],
                    int32_t *class_out)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || index < 0 || index >= gp->item_count)
        return 0;
    const zvk_gp_item *item = &gp->items[index];
    if (classname_out)
        memcpy(classname_out, item->classname, sizeof item->classname);
    if (origin_out)
        memcpy(origin_out, item->origin, sizeof item->origin);
    if (class_out)
        *class_out = item->item_class;
    return 1;
}

int zvk_gp_item_present(const zvk_course *course, const zvk_player_state *ps, int32_t index)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || index < 0 || index >= gp->item_count)
        return 0;
    const zvk_gp_item *item = &gp->items[index];
    /* Without a running gameplay section the answer describes the untouched map: items waiting for
       a target and stuck ones are absent. */
    if (!ps || !ps->gameplay_section.active)
        return !item->targeted && !item->stuck;
    if (zvk_gp_item_skipped_by_loadout(ps, item) || zvk_gp_excluded(ps, &gp->entities[item->entity]))
        return 0;
    /* item_ready holds the clock value from which the item is there again, so it is present at
       exactly that moment. */
    return ps->gameplay_section.clock >= ps->gameplay_section.item_ready[index];
}

int zvk_gp_mover_get(const zvk_course *course, int32_t index, int32_t *kind_out, int32_t *source_out,
                     int32_t *first_brush_out, int32_t *brush_count_out)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || index < 0 || index >= gp->mover_count)
        return 0;
    const zvk_gp_mover *m = &gp->movers[index];
    if (kind_out)
        *kind_out = m->kind;
    if (source_out)
        *source_out = gp->entities[m->entity].source;
    if (first_brush_out)
        *first_brush_out = m->first_brush;
    if (brush_count_out)
        *brush_count_out = m->brush_count;
    return 1;
}

/* Only a mover with brushes or a patch can be hit by a shot. */
int zvk_gp_mover_is_shootable(const zvk_course *course, int32_t index)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || index < 0 || index >= gp->mover_count)
        return 0;
    const zvk_gp_mover *m = &gp->movers[index];
    return m->brush_count > 0 || gp->entities[m->entity].has_patch;
}

/* Never returns null: an unknown index gives an empty string. A real text belongs to the block and
   is gone once the course's gameplay is replaced. */
const char *zvk_gp_message(const zvk_course *course, int32_t index)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || index < 0 || index >= gp->message_count)
        return "";
    return gp->messages[index];
}

int32_t zvk_gp_powerup_remaining(const zvk_player_state *ps, int32_t powerup)
{
    if (!ps || !ps->gameplay_section.active || powerup < 0 || powerup > 2)
        return 0;
    int32_t end = ps->gameplay_section.powerup_end[powerup];
    if (end == 0)
        return 0;
    /* A marker rather than a time, so it is passed on before the clock is subtracted. */
    if (end == ZVK_GP_WHOLE_RUN)
        return ZVK_GP_WHOLE_RUN;
    /* An end of 5000 at clock 3500 leaves 1500. The subtraction is done in 64 bits, and a power-up
       that has run out gives 0 instead of a negative time. */
    int64_t left = (int64_t)end - ps->gameplay_section.clock;
    return left > 0 ? (int32_t)left : 0;
}

int32_t zvk_ps_water_level(const zvk_player_state *ps)
{
    return ps ? ps->gameplay_section.water & ZVK_GPW_LEVEL_MASK : 0;
}

/* Takes a map entity number and returns the trigger volume of the first record made from it. -1
   means no block, no such record or a record without a volume, and the bounds are then left
   unwritten. */
int32_t zvk_gp_entity_volume(const zvk_course *course, int32_t map_entity, float mins_out[3], float maxs_out[3])
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || map_entity < 0)
        return -1;
    for (int32_t i = 0; i < gp->entity_count; i++) {
        const zvk_gp_entity *e = &gp->entities[i];
        if (e->source != map_entity)
            continue;
        if (e->trigger_volume < 0)
            return -1;
        if (mins_out)
            memcpy(mins_out, e->mins, sizeof e->mins);
        if (maxs_out)
            memcpy(maxs_out, e->maxs, sizeof e->maxs);
        return e->trigger_volume;
    }
    return -1;
}

/* Uses the rows filled by zvk_gp_xdf_gates, and gives the timer as a map entity number. A return
   of 0 means the entity is no gate. */
int zvk_gp_gate_timer(const zvk_course *course, int32_t map_entity, int32_t *timer_out)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (!gp || !gp->quake_defrag)
        return 0;
    for (int32_t i = 0; i < gp->gate_count; i++) {
        if (gp->gate_trigger[i] == map_entity) {
            if (timer_out)
                *timer_out = gp->gate_timer[i];
            return 1;
        }
    }
    return 0;
}

int zvk_course_has_gameplay(const zvk_course *course)
{
    return zvk_course_gameplay(course) != NULL;
}

int zvk_gp_is_xonotic(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp && gp->xonotic;
}

int zvk_gp_has_quake_items(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp && gp->quake_entities;
}

/* Xonotic maps answer no even with quake_bfg set. */
int zvk_gp_arms_bfg(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp && gp->quake_bfg && !gp->xonotic;
}

int zvk_gp_uses_frag_score(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp && gp->quake_defrag && gp->uses_frag_score && !gp->xonotic;
}

int zvk_gp_gives_weapons(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp && gp->arms_racer;
}

/* With zvk_gp_xdf_plain this splits Xonotic maps by their ruleset: exactly one of the two is true
   for such a map, and neither for other maps. */
int zvk_gp_xdf_native(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp && gp->xonotic && gp->ruleset_xdf;
}

int zvk_gp_xdf_plain(const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    return gp && gp->xonotic && !gp->ruleset_xdf;
}

/* Sets the rules' flag from the course's block in one step, so the two agree, and returns the
   block for the caller's use. With null rules it only looks the block up. */
const zvk_gameplay *zvk_rules_bind_gameplay(zvk_rules *rules, const zvk_course *course)
{
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    if (rules)
        rules->gameplay = gp != NULL;
    return gp;
}

/* Sets the flag without asking a course, and stores any non-zero value as 1. */
void zvk_rules_set_gameplay(zvk_rules *rules, int on)
{
    if (rules)
        rules->gameplay = on != 0;
}
