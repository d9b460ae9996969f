/* The Xonotic and DeFRaG rules inside the gameplay compiler: the worldspawn
 * keys of a Xonotic world and the checks and fields of the _xdf classes,
 * the DeFRaG filters and the Xonotic-only limits on ordinary classes.
 * What the game does not implement is refused, never approximated. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gameplay/gameplay_xdf_internal.h"
#include "map/maptoken.h"

/* Limits each component of a warp's two origins, in either direction. */
#define WARP_RANGE 1000000.0
#define WARP_TOLERANCE 0.001
/* The spawnflags a Xonotic pad, door or button may carry. */
#define XDF_PAD_FLAGS                                                                                    \
    (ZVK_PUSHF_PLAYER_DIR_XY | ZVK_PUSHF_ADD_XY | ZVK_PUSHF_PLAYER_DIR_Z | ZVK_PUSHF_ADD_Z |                 \
     ZVK_PUSHF_BIDIRECTIONAL_XY | ZVK_PUSHF_BIDIRECTIONAL_Z | ZVK_PUSHF_CLAMP_NEGATIVE_ADDS | ZVK_PUSHF_FROM_CENTRE)
#define XDF_DOOR_FLAGS                                                                                   \
    (ZVK_DOORF_START_OPEN | ZVK_DOORF_CRUSHER | ZVK_DOORF_TOGGLE | ZVK_MOVERF_NO_SPLASH | ZVK_DOORF_NONSOLID | \
     ZVK_DOORF_CRUSH_KILLS)
#define XDF_BUTTON_FLAGS (ZVK_BUTTONF_NO_DAMAGE_SUM | ZVK_MOVERF_NO_SPLASH)
/* The pad the game's own profile takes: along the racer's way, adding to its speed. */
#define PAD_ALONG_PLAYER (ZVK_PUSHF_PLAYER_DIR_XY | ZVK_PUSHF_ADD_XY)
#define PAD_FROM_CENTRE ZVK_PUSHF_FROM_CENTRE

/* Keeps only the pointer, so the text must outlive the call: a literal, or a copy made by
   kept_reason. It returns 0 so that a check can refuse and leave in one statement. */
static int refuse(const char **reason, const char *text)
{
    *reason = text;
    return 0;
}

/* ------------------------------------------------------------ worldspawn */

/* A numeric worldspawn key: absent (1, *has 0), a number (1, *has 1) or
 * something else (0). */
static int world_number(const zvk_map_entity *world, const char *key, double lo, double hi, double *value,
                        int *has)
{
    *has = 0;
    /* An absent key leaves *value untouched, so the caller's starting value stays in force. A
       number outside lo to hi is clamped rather than refused. */
    if (!zvk_gp_key(world, key))
        return 1;
    double v;
    if (!zvk_gp_key_number(world, key, &v))
        return 0;
    *value = zvk_gp_clamp(v, lo, hi);
    *has = 1;
    return 1;
}

/* Must run before the entity rules: it assigns the weapon and ammo bits outright, while
   items_rules adds to them and reads ruleset_xdf. Run afterwards, it would wipe the sources
   already collected. */
int zvk_gp_xdf_world_rules(zvk_gameplay *gp, const zvk_map *map, const char **reason)
{
    if (gp->quake_bfg)
        return refuse(reason, "quake_bfg in an XDF world (there weapon_bfg is the Crylink)");
    if (gp->quake_defrag)
        return refuse(reason, "quake_defrag in an XDF world (it uses the _xdf classes)");
    const zvk_map_entity *world = map->entity_count > 0 ? &map->entities[0] : NULL;
    const char *profile = zvk_gp_key(world, "xdf_weapon_profile");
    /* There is no default profile. A missing or unknown name is refused, while halvorinth passes
       and leaves the weapon bits to the map's target_items. */
    if (profile && zvk_ascii_equal_nocase(profile, "ruleset-xdf")) {
        gp->ruleset_xdf = 1;
        gp->xdf_weapon_bits = 2048;
        /* Opens all four ammunition pools, bits 0 to 3, which native_board later tests one by one. */
        gp->xdf_ammo_bits = 15;
        gp->arms_racer = 1;
    } else if (!profile || !zvk_ascii_equal_nocase(profile, "halvorinth")) {
        return refuse(reason,
                      "native XDF maps require the explicit ruleset-xdf weapon profile (or halvorinth: no Xonotic weapons)");
    }

    /* These defaults stand unless the worldspawn names its own damage below. */
    gp->lava_damage = 50.0f;
    gp->slime_damage = 30.0f;
    double lava = 0.0, slime = 0.0, delay = 0.0, doors = 0.0;
    int has_lava, has_slime;
    if (!world_number(world, "xdf_lava_damage", -100000.0, 100000.0, &lava, &has_lava))
        return refuse(reason, "worldspawn xdf_lava_damage is not a number");
    if (!world_number(world, "xdf_slime_damage", -100000.0, 100000.0, &slime, &has_slime))
        return refuse(reason, "worldspawn xdf_slime_damage is not a number");
    if (!world_number(world, "xdf_devastator_detonatedelay", -100000.0, 100000.0, &delay, &gp->has_detonate_delay))
        return refuse(reason, "worldspawn xdf_devastator_detonatedelay is not a number");
    if (!world_number(world, "xdf_doors_always_open", -1000000.0, 1000000.0, &doors, &gp->has_doors_always_open))
        return refuse(reason, "worldspawn xdf_doors_always_open is not a number");
    /* The sign is tested after clamping, which changes nothing, since the range spans zero and a
       negative number stays negative. */
    if (has_lava && lava < 0.0)
        return refuse(reason, "worldspawn xdf_lava_damage below 0 is not implemented (unmeasured)");
    if (has_slime && slime < 0.0)
        return refuse(reason, "worldspawn xdf_slime_damage below 0 is not implemented (unmeasured)");
    if (has_lava) {
        gp->lava_damage = (float)lava;
        /* Lava of exactly 0 gets a flag of its own; slime of 0 is stored as plain zero damage. */
        gp->lava_harmless = lava == 0.0;
    }
    if (has_slime)
        gp->slime_damage = (float)slime;
    /* An absent key stores 0 here just as a written 0 does, so readers must use the has_ flags to
       tell the two apart. */
    gp->detonate_delay = (float)delay;
    gp->doors_always_open = (float)doors;
    return 1;
}

/* ------------------------------------------------------------ warps */

static int three_numbers(const zvk_map_entity *e, const char *key, double out[3])
{
    const char *text = zvk_gp_key(e, key);
    if (!text || zvk_number_scan(text, out, 3) != 3)
        return 0;
    /* Infinities and NaN are turned away here because a NaN would pass the range test in
       warp_rules, where fabs(NaN) > WARP_RANGE is false. */
    return isfinite(out[0]) && isfinite(out[1]) && isfinite(out[2]);
}

static double dot_d(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* A NaN makes this false, so a broken product is refused. Around 1.0, 0.9995 passes and 1.002 does
   not. */
static int within(double v, double target)
{
    return fabs(v - target) <= WARP_TOLERANCE;
}

static int warp_rules(const zvk_map_entity *e, zvk_gp_entity *r, const char **reason)
{
    /* The order is relied on below: 0 and 1 are the origins, 2 and 3 the normals, and 4 to 6 the
       rows of the rotation. Moving a key here means changing those indexes too. */
    static const char *const keys[7] = {"xdf_source_origin", "xdf_destination_origin", "xdf_normal",
                                        "xdf_destination_normal", "xdf_rotation0", "xdf_rotation1",
                                        "xdf_rotation2"};
    double v[7][3];
    for (int k = 0; k < 7; k++)
        if (!three_numbers(e, keys[k], v[k]))
            return refuse(reason, "XDF warp requires complete native rigid transform");
    for (int k = 0; k < 2; k++)
        for (int a = 0; a < 3; a++)
            if (fabs(v[k][a]) > WARP_RANGE)
                return refuse(reason, "XDF warp origin exceeds safe range");
    double rot[3][3];
    /* Copies nine doubles in one go, v[4] to v[6], which lie side by side as the three rows. */
    memcpy(rot, v[4], sizeof rot);
    /* Each row must have length 1 and stand at right angles to the others, so the warp can turn a
       velocity but not stretch or skew it. */
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            if (!within(dot_d(rot[i], rot[j]), i == j ? 1.0 : 0.0))
                return refuse(reason, "XDF warp rotation is not orthonormal");
    /* The cross product of rows 1 and 2, dotted with row 0 below, gives the determinant. A true
       rotation yields 1; a mirror yields -1 and is refused, though it passes the test above. */
    double cross[3] = {rot[1][1] * rot[2][2] - rot[1][2] * rot[2][1], rot[1][2] * rot[2][0] - rot[1][0] * rot[2][2],
                       rot[1][0] * rot[2][1] - rot[1][1] * rot[2][0]};
    /* The source normal carried through the rotation. The destination normal must point the
       opposite way: with no rotation and a source normal of 1 0 0, a destination normal of -1 0 0
       gives -1 and passes, while 1 0 0 gives 1 and is refused. */
    double turned[3] = {dot_d(rot[0], v[2]), dot_d(rot[1], v[2]), dot_d(rot[2], v[2])};
    if (!within(dot_d(rot[0], cross), 1.0) || !within(sqrt(dot_d(v[2], v[2])), 1.0) ||
        !within(sqrt(dot_d(v[3], v[3])), 1.0) || dot_d(v[3], turned) > -0.999)
        return refuse(reason, "XDF warp handedness or portal planes disagree");
    /* Narrowed to float only after all checks have run in double precision, so rounding does not
       eat into the tolerance. */
    for (int a = 0; a < 3; a++) {
        r->xdf_source_origin[a] = (float)v[0][a];
        r->xdf_destination_origin[a] = (float)v[1][a];
        r->xdf_normal[a] = (float)v[2][a];
        r->xdf_destination_normal[a] = (float)v[3][a];
        for (int i = 0; i < 3; i++)
            r->xdf_rotation[i][a] = (float)rot[i][a];
    }
    return 1;
}

/* ------------------------------------------------------------ pads */

static int pad_rules(const zvk_gameplay *gp, const zvk_map_entity *e, zvk_gp_entity *r, const char **reason)
{
    int32_t f = r->spawnflags;
    /* Three cases: a trigger_push_xdf kind takes no flag or just the from-centre one; a velocity
       pad in a Xonotic world takes any mix of the declared bits; elsewhere it must be exactly the
       along-player pair, with or without from-centre. */
    int ok = r->kind == ZVK_GPK_TRIGGER_PUSH_XDF ? f == 0 || f == ZVK_PUSHF_FROM_CENTRE
             : gp->xonotic                         ? f >= 0 && (f & ~XDF_PAD_FLAGS) == 0
                                                   : f == PAD_ALONG_PLAYER || f == (PAD_ALONG_PLAYER | PAD_FROM_CENTRE);
    if (!ok)
        return refuse(reason, "XDF pad flags unsupported");
    double v;
    if (zvk_gp_key_number(e, "height", &v))
        r->pad_height = (float)zvk_gp_clamp(v, -1000000.0, 1000000.0);
    r->pad_gravity = 1.0f;
    /* A gravity of 0 reads like an absent key and leaves 1. A negative one is stored and then
       refused by the next test, which is written negated so that a NaN fails as well. */
    if (zvk_gp_key_number(e, "gravity", &v) && v != 0.0)
        r->pad_gravity = (float)zvk_gp_clamp(v, -100000.0, 100000.0);
    if (!(r->pad_gravity > 0.0f))
        return refuse(reason, "XDF pad gravity must be positive");
    /* A pad with a target is finished here: it stores no push velocity, and its movedir and speed
       have no say. */
    if (r->target_count > 0) {
        r->push_ready = 1;
        return 1;
    }
    const char *movedir = zvk_gp_key(e, "movedir");
    double dir[3];
    /* Only the plain push kind may fall back on a movedir. A velocity pad without a target is
       refused even if it has one. */
    if (r->kind == ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF || !movedir || zvk_number_scan(movedir, dir, 3) != 3)
        return refuse(reason, "XDF pad requires a target or explicit movedir");
    for (int a = 0; a < 3; a++)
        if (!(fabs(dir[a]) <= 1.0))
            return refuse(reason, "XDF direct movedir component exceeds unit range");
    /* Only a Xonotic world scales the direction to length 1; elsewhere its length weakens the
       push. A movedir of 0 0 0.5 with speed 400 gives 4000 upward in Xonotic and 2000 outside it.
       The zero test has to come before the division. */
    if (gp->xonotic) {
        double length = sqrt(dot_d(dir, dir));
        if (length == 0.0)
            return refuse(reason, "XDF direct movedir is zero");
        for (int a = 0; a < 3; a++)
            dir[a] /= length;
    }
    /* An absent speed and a speed of 0 both become 1000, so a pad with a full-length direction
       then pushes at 10000. */
    float speed = r->has_speed && r->speed != 0.0f ? r->speed : 1000.0f;
    for (int a = 0; a < 3; a++)
        r->push_velocity[a] = (float)dir[a] * speed * 10.0f;
    r->push_ready = 1;
    return 1;
}

/* ------------------------------------------------------------ target_items */

/* The parser's sentence names the token, so it is built at run time; the
 * block keeps it among its texts until the compiler has reported it. */
static const char *kept_reason(zvk_gameplay *gp, const char *text)
{
    char *copy = malloc(strlen(text) + 1);
    if (!copy) {
        fputs("zvk: out of memory keeping a refusal\n", stderr);
        abort();
    }
    strcpy(copy, text);
    /* No capacity is stored for the messages, so the count stands in for it and each call asks for
       room for one more. */
    int32_t capacity = gp->message_count;
    zvk_array_grow((void **)&gp->messages, &capacity, gp->message_count + 1, sizeof *gp->messages);
    gp->messages[gp->message_count++] = copy;
    return copy;
}

static int items_rules(zvk_gameplay *gp, const zvk_map_entity *e, zvk_gp_entity *r, const char **reason)
{
    /* The order fixes the pool numbers: index k is used for items_ammo, for the bit in
       xdf_ammo_bits and for xdf_max_ammo, which the weapon checks read back. */
    static const char *const ammo_keys[4] = {"ammo_shells", "ammo_rockets", "ammo_cells", "ammo_bullets"};
    int32_t f = r->spawnflags;
    /* The modes exclude each other, so a combination such as 3 is refused along with unknown bits. */
    if (!gp->xonotic || (f != 0 && f != 1 && f != 2 && f != 4))
        return refuse(reason, "XDF inventory requires native profile and flags0/1/2/4");
    uint32_t weapons = 0;
    int32_t flags = 0;
    char message[128];
    /* The parser writes its sentence into a buffer on this stack frame, which is gone once the
       caller reads the reason, hence the copy through kept_reason. */
    if (!zvk_gp_parse_target_items(zvk_gp_key(e, "netname"), gp->ruleset_xdf, &weapons, &flags, message,
                                   sizeof message))
        return refuse(reason, kept_reason(gp, message));
    r->items_weapons = weapons;
    r->items_flags = flags;
    if ((flags & ZVK_XDF_ITEM_HASTE) && f != 4)
        return refuse(reason, "target_items token 'haste' in a mode other than 4 (ANDNOT) is not implemented "
                              "(unmeasured)");
    /* Only modes 0 and 2 count as a source. In modes 1 and 4 the named weapons and amounts are
       recorded on the entity but do not widen what the map is said to give. */
    int grants = f == 0 || f == 2;
    if (grants)
        gp->xdf_weapon_bits |= weapons;
    for (int k = 0; k < 4; k++) {
        int64_t amount = 0;
        zvk_gp_key_int(e, ammo_keys[k], &amount);
        if (amount > 999)
            return refuse(reason, "XDF ammo beyond supported resource range");
        /* Any negative amount becomes -1, so -5 and -1 are stored alike. 999 is the largest amount
           accepted; more is refused, not clamped. */
        if (amount < -1)
            amount = -1;
        r->items_ammo[k] = (int32_t)amount;
        if (grants && amount > 0) {
            gp->xdf_ammo_bits |= 1u << k;
            /* Keeps the largest single grant per pool over all target_items: after grants of 50
               and 20 the limit stays 50. plain_board uses it as the most a gun on that pool may
               hold. */
            if (!gp->ruleset_xdf && amount > gp->xdf_max_ammo[k])
                gp->xdf_max_ammo[k] = (int32_t)amount;
        }
    }
    if (gp->ruleset_xdf) {
        gp->arms_racer = 1;
    } else if (grants) {
        /* Under the game's own profile, ammunition alone does not arm the racer; a grant has to
           name one of the gun bits. */
        if (weapons & ZVK_XDF_GUN_BITS)
            gp->arms_racer = 1;
        if (flags & ZVK_XDF_ITEM_UNLIMITED)
            gp->xdf_unlimited_ammo = 1;
    }
    return 1;
}

/* ------------------------------------------------------------ Xonotic limits */

static int nonzero_number(const zvk_map_entity *e, const char *key)
{
    double v;
    /* A missing or unreadable number counts as zero, so only a real nonzero value triggers a
       limit. */
    return zvk_gp_key_number(e, key, &v) && v != 0.0;
}

/* Records carry their map index, so the map's entity array starts that many
 * entities before a record's own. */
static const zvk_map_entity *map_entity_of(const zvk_gameplay *gp, const zvk_map_entity *source,
                                           const zvk_gp_entity *record, int32_t entity)
{
    int32_t s = gp->entities[entity].source;
    /* Stepping back by the record's own index gives the start of the map's array. If source is
       entity 7 and s is 3, the result lies four entities before source. A negative index marks a
       record with no map entity, hence NULL. */
    return s >= 0 ? source - record->source + s : NULL;
}

static int gives_only_haste(const zvk_gameplay *gp, const zvk_map_entity *e, const zvk_gp_entity *r)
{
    /* The extra targets follow the ordinary ones directly in gp->targets, so one loop covers both.
       With no targets at all the answer is yes. */
    int32_t n = r->target_count + r->extra_target_count;
    for (int32_t i = 0; i < n; i++) {
        const zvk_map_entity *t = map_entity_of(gp, e, r, gp->targets[r->first_target + i]);
        if (!t || !zvk_ascii_equal_nocase(t->classname, "item_haste"))
            return 0;
    }
    return 1;
}

static int xonotic_limits(const zvk_gameplay *gp, const zvk_map_entity *e, const zvk_gp_entity *r,
                          const char **reason)
{
    const char *name = e->classname;
    int32_t f = r->spawnflags;
    if (nonzero_number(e, "target_random"))
        return refuse(reason, "XDF target_random is not implemented");
    /* The key's presence is enough here, so even a health of 0 is refused. */
    if (r->kind == ZVK_GPK_TRIGGER_MULTIPLE && zvk_gp_key(e, "health"))
        return refuse(reason, "XDF shootable trigger_multiple (health) is not implemented");
    if (zvk_ascii_equal_nocase(name, "item_haste") && !r->has_targetname)
        return refuse(reason, "XDF item_haste without a targetname (a speed pickup) is not implemented (unmeasured; "
                              "only the target-given speed powerup is)");
    if (r->kind == ZVK_GPK_TARGET_GIVE && !gives_only_haste(gp, e, r))
        return refuse(reason, "XDF target_give of anything but item_haste is not implemented (unmeasured)");
    int door = zvk_ascii_equal_nocase(name, "func_door"), button = zvk_ascii_equal_nocase(name, "func_button");
    if ((door && (f & ~XDF_DOOR_FLAGS) != 0) || (button && (f & ~XDF_BUTTON_FLAGS) != 0))
        return refuse(reason, "XDF func_door / func_button spawnflags outside the declared bits");
    /* A toggle door needs a targetname or nonzero health, as either one spares it the touch area. */
    if (door && (f & ZVK_DOORF_TOGGLE) && !r->has_targetname && !nonzero_number(e, "health"))
        return refuse(reason, "XDF TOGGLE func_door with a touch area (no targetname, no health) is not implemented "
                              "(unmeasured)");
    return 1;
}

/* Expects the entity's targets to be resolved already, since pad_rules and the target_give limit
   read them. Success may also change the record and gp, as warps, pads and items store their
   compiled fields here. */
int zvk_gp_xdf_entity_rules(zvk_gameplay *gp, const zvk_map_entity *source, zvk_gp_entity *record,
                            const char **reason)
{
    /* A record without a map entity has no keys to check, so it passes. */
    if (!source)
        return 1;
    int32_t f = record->spawnflags;
    switch (record->kind) {
    case ZVK_GPK_TARGET_VELOCITY:
        /* 511 covers the nine lowest bits; the test for below 0 catches a set sign bit. */
        if (f < 0 || f > 511)
            return refuse(reason, "target_velocity_xdf: unknown flags are not supported");
        break;
    case ZVK_GPK_TRIGGER_WARP_XDF:
        if (!warp_rules(source, record, reason))
            return 0;
        break;
    case ZVK_GPK_TARGET_ITEMS_XDF:
        if (!items_rules(gp, source, record, reason))
            return 0;
        break;
    case ZVK_GPK_TRIGGER_PUSH_XDF:
    case ZVK_GPK_TRIGGER_PUSH_VELOCITY_XDF:
        if (!pad_rules(gp, source, record, reason))
            return 0;
        break;
    case ZVK_GPK_TRIGGER_CTS:
        if (f != 0 && f != 8)
            return refuse(reason, "trigger_cts_xdf: only ordinary/finish contacts supported");
        break;
    case ZVK_GPK_TARGET_FRAGS_FILTER:
        if (f < 0 || f > 31)
            return refuse(reason, "target_fragsFilter: spawnflags outside REMOVER 1, RUNONCE 2, SILENT 4, RESET 8, "
                                  "MATCH 16 are not supported");
        break;
    default:
        break;
    }
    /* The limits run last and only in a Xonotic world, on top of the checks by kind. Elsewhere, a
       record that got this far is accepted. */
    return !gp->xonotic || xonotic_limits(gp, source, record, reason);
}
