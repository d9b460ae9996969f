/* Xonotic inventories: the Xonotic item rows and weapon table, the target_items netname
 * parser, and what using a target_items_xdf does under Xonotic's own
 * weapon profile and under the game's, where the named weapons stand in
 * for the racer's three guns. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "gameplay/gameplay_xdf_internal.h"

/* A pickup, a netname and a use all meet in one set of weapon bits. zvk_gp_xdf_item builds a
   pickup in the gameplay block, and zvk_gp_parse_target_items turns a name list into bits and item
   flags. zvk_gp_xdf_target_items then merges an entity's bits into the racer's flags word, where
   ZVK_XDF_WEAPON_BITS marks the part they own. After that it repairs ammunition and the weapon in
   hand to fit the new bits. The limit below is the longest name without its terminator. */
#define TOKEN_LIMIT 47

/* These are compared as whole values after masking the spawnflags, not tested bit by bit. A
   combination such as 3 matches none of them, and by_mode then keeps what was held. */
enum { MODE_SET = 0, MODE_INTERSECT = 1, MODE_ADD = 2, MODE_REMOVE = 4 };

/* The answer 0 for a number out of range makes a test like bits & zvk_xdf_weapon_bit(n) fail by
   itself, so callers pass weapon 0 without checking it first. The bit 0x4000 has no number here. */
uint32_t zvk_xdf_weapon_bit(int32_t weapon)
{
    static const uint32_t bits[8] = {0, 0x10, 0x20, 0x40, 0x80, 0x800, 0x1000, 0x2000};
    return weapon >= 1 && weapon <= 7 ? bits[weapon] : 0;
}

/* ------------------------------------------------------------ the weapon table */

static const zvk_gp_xdf_row xdf_rows[6] = {
    {0x10, 1, 4}, {0x4000, 1, 1}, {0x20, 2, 6}, {0x800, 0, 1}, {0x1000, 3, 1}, {0x40, 1, 2},
};

const zvk_gp_xdf_row *zvk_gp_xdf_gun_row(uint32_t bits, int32_t gun)
{
    /* Both bounds are inclusive row indices. Slot 0 is filler so that the gun number can index
       directly, and it must stay in step with the order of xdf_rows. */
    static const int32_t first[4] = {0, 0, 1, 5}, last[4] = {0, 0, 4, 5};
    if (gun < 1 || gun > 3)
        return NULL;
    for (int32_t i = first[gun]; i <= last[gun]; i++)
        if (bits & xdf_rows[i].bit)
            return &xdf_rows[i];
    return NULL;
}

/* ------------------------------------------------------------ the item rows */

static const struct {
    const char *classname;
    uint32_t weapon_bits;
    /* A kind of -1 means the weapon uses no ammunition, and its quantity is 0. */
    int32_t ammo_kind, quantity;
} item_rows[] = {
    {"weapon_bfg", 8192, 2, 30},
    {"weapon_crylink", 8192, 2, 30},
    {"weapon_tuba", 128, -1, 0},
};

/* Returns 0 so that a caller can refuse and leave in one statement. The text is kept by pointer,
   not copied, so it has to outlive the call, as the string literals passed here do. */
static int fail_item(const char **reason, int *failed, const char *text)
{
    *reason = text;
    *failed = 1;
    return 0;
}

/* Sweeps a box 30 units wide up to 4096 units down against solid contents. An item that starts
   inside something solid keeps its origin and is marked stuck. */
static void drop_to_floor(const zvk_world *world, zvk_gp_item *item)
{
    static const float mins[3] = {-15.0f, -15.0f, -15.0f}, maxs[3] = {15.0f, 15.0f, 15.0f};
    float end[3] = {item->origin[0], item->origin[1], item->origin[2] - 4096.0f};
    zvk_trace_result tr;
    zvk_trace_box(world, &tr, item->origin, end, mins, maxs, ZVK_CONTENTS_SOLID);
    if (tr.startsolid || tr.allsolid)
        item->stuck = 1;
    else
        memcpy(item->origin, tr.endpos, sizeof item->origin);
}

/* There are three outcomes: 1 when an item was made, 0 with failed clear when the classname is not
   one of the rows, and 0 with failed set and a reason when the entity is refused. The checks all
   come before the first write to the block, so a refusal leaves it unchanged. */
int zvk_gp_xdf_item(zvk_gameplay *gp, const zvk_world *world, const zvk_map_entity *source, zvk_gp_entity *record,
                    int32_t record_index, const char **reason, int *failed)
{
    *failed = 0;
    int row = -1;
    /* A null source ends the loop at once with row still -1, so the function returns before a key
       is read. */
    for (int i = 0; i < (int)(sizeof item_rows / sizeof item_rows[0]) && source; i++)
        if (zvk_ascii_equal_nocase(source->classname, item_rows[i].classname))
            row = i;
    if (row < 0)
        return 0;
    double v;
    /* A jitter key that is present but 0 passes. */
    if (zvk_gp_key_number(source, "respawntimejitter", &v) && v != 0.0)
        return fail_item(reason, failed, "XDF pickup respawntimejitter is not implemented");
    if (zvk_gp_key(source, "team") || (record->spawnflags & ZVK_ITEMF_TARGETED))
        return fail_item(reason, failed, "XDF pickup team / TARGETED (16) is not implemented");
    double respawn = 0.0;
    int has_respawn = zvk_gp_key_number(source, "respawntime", &respawn);
    if (has_respawn && respawn < 0.0)
        return fail_item(reason, failed, "XDF pickup respawntime is negative");
    int32_t quantity = item_rows[row].quantity;
    /* The key replaces the row's quantity just for weapons of ammo kind 2; on weapon_tuba it is
       not looked at. The range is checked in 64 bits before the value is narrowed. */
    if (item_rows[row].ammo_kind == 2 && zvk_gp_key(source, "ammo_cells")) {
        int64_t cells;
        if (!zvk_gp_key_int(source, "ammo_cells", &cells) || cells < 0 || cells > 999)
            return fail_item(reason, failed, "XDF pickup ammo_cells beyond the supported range");
        quantity = (int32_t)cells;
    }
    if (gp->item_count >= ZVK_GP_MAX_ITEMS)
        return fail_item(reason, failed, "too many items");

    zvk_gp_item *item = &gp->items[gp->item_count];
    /* The slot is filled beforehand but counts as an item only once item_count is raised below. */
    memset(item, 0, sizeof *item);
    item->entity = record_index;
    item->item_class = ZVK_ITEM_WEAPON;
    item->quantity = quantity;
    item->xdf_weapon_bits = item_rows[row].weapon_bits;
    item->xdf_ammo_kind = item_rows[row].ammo_kind;
    /* This is the delay for a missing respawntime and also for one of 0. */
    item->respawn_ms = 100;
    if (has_respawn && respawn > 0.0) {
        /* Seconds become the nearest millisecond, so 2.5 gives 2500, while 0.0004 rounds to 0 and
           is lifted to 1. Clamping happens before the cast because converting an out-of-range
           double to an integer is undefined in C. */
        double ms = floor(respawn * 1000.0 + 0.5);
        item->respawn_ms = (int32_t)zvk_gp_clamp(ms, 1.0, (double)ZVK_GP_LONGEST);
    }
    snprintf(item->classname, sizeof item->classname, "%s", item_rows[row].classname);
    memcpy(item->origin, record->origin, sizeof item->origin);
    /* The origin has to be copied from the record first, since the drop starts from the item's own
       origin. Suspended items stay in the air. */
    if (!(record->spawnflags & ZVK_ITEMF_SUSPENDED))
        drop_to_floor(world, item);
    record->item = gp->item_count++;
    /* The block gathers the union of the bits that its pickups can give. */
    gp->xdf_weapon_bits |= item->xdf_weapon_bits;
    gp->arms_racer = 1;
    return 1;
}

/* ------------------------------------------------------------ netname */

typedef struct named_bit {
    /* In each table row either the weapon bit or the item flag is set and the other is 0, so a
       reader can OR in both without asking which it is. */
    const char *name;
    uint32_t weapon_bit;
    int32_t item_flag;
} named_bit;

/* This table is searched first under the game's profile. The name hagar gives 0x4000 here, while
   under the Xonotic profile it is refused. */
static const named_bit game_names[] = {
    {"rocketlauncher", 0x10, 0}, {"devastator", 0x10, 0}, {"hagar", 0x4000, 0},  {"vortex", 0x20, 0},
    {"shotgun", 0x800, 0},       {"machinegun", 0x1000, 0}, {"mortar", 0x40, 0},
    {"unlimited_weapon_ammo", 0, ZVK_XDF_ITEM_UNLIMITED},
};

/* Names the game's profile accepts without giving anything for them. */
static const char *const known_names[23] = {
    "rocketlauncher", "devastator", "mortar",  "vortex", "tuba",      "shotgun",     "machinegun", "crylink",
    "hagar",          "electro",    "blaster", "arc",    "vaporizer", "porto",       "hlac",       "minelayer",
    "seeker",         "hook",       "rifle",   "fireball", "unlimited_weapon_ammo", "unlimited_ammo",
    "unlimited_superweapons",
};

/* The game's profile also falls through to this table, but just haste can still match by then,
   because its other names were caught by game_names or known_names. */
static const named_bit xdf_names[] = {
    {"rocketlauncher", 0x10, 0}, {"devastator", 0x10, 0},  {"mortar", 0x40, 0},   {"vortex", 0x20, 0},
    {"tuba", 0x80, 0},           {"shotgun", 0x800, 0},    {"machinegun", 0x1000, 0}, {"crylink", 0x2000, 0},
    {"unlimited_weapon_ammo", 0, ZVK_XDF_ITEM_UNLIMITED}, {"haste", 0, ZVK_XDF_ITEM_HASTE},
};

/* Under the game's profile these weapons are accepted without effect through known_names, so this
   list produces its sentence under the Xonotic profile. */
static const char *const missing_weapons[11] = {"electro", "blaster",   "arc",    "vaporizer", "porto", "hlac",
                                                "minelayer", "seeker", "hook", "rifle",     "fireball"};
static const char *const missing_items[6] = {"unlimited_ammo", "unlimited_superweapons", "invincible",
                                             "strength",       "jetpack",                "fuel_regen"};

static const named_bit *find_bit(const named_bit *table, size_t count, const char *token)
{
    for (size_t i = 0; i < count; i++)
        if (zvk_ascii_equal_nocase(token, table[i].name))
            return &table[i];
    return NULL;
}

static int listed(const char *const *names, size_t count, const char *token)
{
    for (size_t i = 0; i < count; i++)
        if (zvk_ascii_equal_nocase(token, names[i]))
            return 1;
    return 0;
}

/* Returns 0 so that read_token can pass the failure straight on. A null or zero-sized buffer drops
   the sentence but not the failure. The format must hold exactly one %s. */
static int parse_error(char *err, size_t err_size, const char *format, const char *token)
{
    if (err && err_size > 0)
        snprintf(err, err_size, format, token);
    return 0;
}

/* Comparing with fixed characters keeps the split independent of the locale and of whether char is
   signed. */
static int is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/* One token; 0 with the sentence when the game does not play it. */
static int read_token(const char *token, int xdf_profile, uint32_t *bits, int32_t *flags, char *err, size_t err_size)
{
    const named_bit *hit;
    /* The order matters: names that give something come first, then names accepted for nothing.
       Reversing them would make rocketlauncher, which is in both lists, give no bit. */
    if (!xdf_profile) {
        hit = find_bit(game_names, sizeof game_names / sizeof game_names[0], token);
        if (hit) {
            *bits |= hit->weapon_bit;
            *flags |= hit->item_flag;
            return 1;
        }
        if (listed(known_names, 23, token))
            return 1;
    }
    hit = find_bit(xdf_names, sizeof xdf_names / sizeof xdf_names[0], token);
    if (hit) {
        *bits |= hit->weapon_bit;
        *flags |= hit->item_flag;
        return 1;
    }
    if (zvk_ascii_equal_nocase(token, "hagar"))
        return parse_error(err, err_size, "%s",
                           "target_items token 'hagar': the Hagar is not implemented");
    if (listed(missing_weapons, 11, token))
        return parse_error(err, err_size, "target_items token '%s': a declared Xonotic weapon zvk does not implement",
                           token);
    if (listed(missing_items, 6, token))
        return parse_error(err, err_size, "target_items token '%s': a declared Xonotic item zvk does not implement",
                           token);
    return parse_error(err, err_size, "target_items token '%s': unknown XDF weapon or item name", token);
}

/* Splits the text at white space and ORs the names together, so order and repeats make no
   difference. The outputs are zeroed first and written again only when every name was accepted, so
   a failure never hands back half a list. Null or blank text succeeds with nothing. */
int zvk_gp_parse_target_items(const char *text, int xdf_profile, uint32_t *weapon_bits_out,
                              int32_t *item_flags_out, char *err, size_t err_size)
{
    uint32_t bits = 0;
    int32_t flags = 0;
    if (weapon_bits_out)
        *weapon_bits_out = 0;
    if (item_flags_out)
        *item_flags_out = 0;
    for (const char *s = text ? text : ""; *s;) {
        if (is_space(*s)) {
            s++;
            continue;
        }
        size_t n = 0;
        while (s[n] && !is_space(s[n]))
            n++;
        /* This has to come before the copy, because the buffer holds 47 characters and the
           terminator. */
        if (n > TOKEN_LIMIT) {
            if (err && err_size > 0)
                snprintf(err, err_size, "target_items: an item name longer than %d characters", TOKEN_LIMIT);
            return 0;
        }
        char token[TOKEN_LIMIT + 1];
        memcpy(token, s, n);
        token[n] = 0;
        if (!read_token(token, xdf_profile, &bits, &flags, err, err_size))
            return 0;
        s += n;
    }
    if (weapon_bits_out)
        *weapon_bits_out = bits;
    if (item_flags_out)
        *item_flags_out = flags;
    return 1;
}

/* ------------------------------------------------------------ use */

static uint32_t by_mode(int32_t mode, uint32_t held, uint32_t given)
{
    /* With 0x30 held and 0x50 given, set leaves 0x50, intersect 0x10, add 0x70 and remove 0x20. */
    switch (mode) {
    case MODE_SET:
        return given;
    case MODE_INTERSECT:
        return held & given;
    case MODE_ADD:
        return held | given;
    case MODE_REMOVE:
        return held & ~given;
    default:
        return held;
    }
}

/* Negative amounts read as 0, and both callers take 0 as no amount given. */
static int32_t given_ammo(const zvk_gp_entity *e, int32_t kind)
{
    return e->items_ammo[kind] > 0 ? e->items_ammo[kind] : 0;
}

/* An amount applied to a slot: set, raised or lowered by the mode. */
static int32_t ammo_by_mode(int32_t mode, int32_t slot, int32_t amount)
{
    /* With 50 in the slot and an amount of 20, set gives 20, add keeps 50 and the rest lower it to
       20. Add raises to at least the amount and does not sum the two. */
    if (mode == MODE_SET)
        return amount;
    if (mode == MODE_ADD)
        return slot < amount ? amount : slot;
    return slot > amount ? amount : slot;
}

/* The Xonotic half: ammo slots are indexed here by ammo kind 0 to 3, whereas
   zvk_gp_xdf_apply_items indexes the same array by gun number. */
static void apply_native(zvk_player_state *ps, const zvk_gp_entity *e)
{
    zvk_gameplay_section *s = &ps->gameplay_section;
    zvk_weapon_state *w = &ps->weapon_section.state;
    int32_t mode = e->spawnflags & ZVK_ITEMSF_MODE_MASK;
    uint32_t held = s->flags & ZVK_XDF_WEAPON_BITS;
    /* The mask is applied again after the merge because the bits share a word with other flags,
       and a stray bit from the entity must not reach them. */
    uint32_t bits = by_mode(mode, held, e->items_weapons) & ZVK_XDF_WEAPON_BITS;
    s->flags = (s->flags & ~ZVK_XDF_WEAPON_BITS) | bits;
    w->armed = 1;
    for (int32_t k = 0; k < 4; k++) {
        int32_t a = given_ammo(e, k);
        /* An amount of 0 leaves the slot alone, even in set mode. */
        if (a != 0)
            w->ammo[k] = ammo_by_mode(mode, w->ammo[k], a);
    }
    /* The weapon in hand stays if its bit survived. Otherwise the lowest numbered weapon still
       held is taken, or 0 when there is none. */
    if (bits & zvk_xdf_weapon_bit(w->weapon))
        return;
    w->weapon = 0;
    for (int32_t n = 1; n <= 7; n++) {
        if (bits & zvk_xdf_weapon_bit(n)) {
            w->weapon = n;
            return;
        }
    }
}

/* Works out the new bits and the unlimited flag, then refits the three gun slots and the gun in
   hand. The old bits are read before the flags are rewritten, because both later stages compare
   old with new. */
void zvk_gp_xdf_apply_items(zvk_player_state *ps, const zvk_gp_entity *e)
{
    /* The bits that stand in for each gun. 0x5820 is 0x4000, 0x1000, 0x800 and 0x20 together, and
       the three groups make up ZVK_XDF_GUN_BITS. */
    static const uint32_t gun_bits[4] = {0, 0x10, 0x5820, 0x40};
    zvk_gameplay_section *s = &ps->gameplay_section;
    zvk_weapon_state *w = &ps->weapon_section.state;
    int32_t mode = e->spawnflags & ZVK_ITEMSF_MODE_MASK;
    uint32_t held = s->flags & ZVK_XDF_WEAPON_BITS, given = e->items_weapons;
    int old_unlimited = (s->flags & ZVK_XDF_UNLIMITED_AMMO) != 0;
    int flag = (e->items_flags & ZVK_XDF_ITEM_UNLIMITED) != 0;
    uint32_t bits = by_mode(mode, held, given) & ZVK_XDF_WEAPON_BITS;
    /* The same rule as by_mode, applied to a single yes or no. */
    int unlimited = mode == MODE_SET         ? flag
                    : mode == MODE_INTERSECT ? old_unlimited && flag
                    : mode == MODE_ADD       ? old_unlimited || flag
                    : mode == MODE_REMOVE    ? old_unlimited && !flag
                                             : old_unlimited;
    s->flags = (s->flags & ~(ZVK_XDF_WEAPON_BITS | ZVK_XDF_UNLIMITED_AMMO)) | bits |
               (unlimited ? ZVK_XDF_UNLIMITED_AMMO : 0u);
    /* Testing old and new bits together lets a removal of the last gun go on to clear its
       ammunition, while a use that concerns no gun leaves the weapon state untouched. */
    if (!((held | bits) & ZVK_XDF_GUN_BITS))
        return;

    w->armed = 1;
    for (int32_t g = 1; g <= 3; g++) {
        const zvk_gp_xdf_row *r = zvk_gp_xdf_gun_row(bits, g), *old = zvk_gp_xdf_gun_row(held, g);
        if (!r) {
            w->ammo[g] = 0;
        } else if (unlimited) {
            w->ammo[g] = 200;
        } else {
            int32_t slot = old && old->ammo_kind == r->ammo_kind && !old_unlimited ? w->ammo[g] : 0;
            int32_t a = given_ammo(e, r->ammo_kind);
            w->ammo[g] = a != 0 ? ammo_by_mode(mode, slot, a) : slot;
        }
    }
    for (int32_t g = 3; g >= 1; g--) {
        if ((bits & gun_bits[g]) && !(held & gun_bits[g])) {
            w->weapon = g;
            zvk_shot_push(ps, ZVK_SHOT_ARMED, g, ps->origin, 0.0f);
            return;
        }
    }
    if (w->weapon >= 1 && w->weapon <= 3 && !zvk_gp_xdf_gun_row(bits, w->weapon)) {
        w->weapon = 0;
        for (int32_t g = 1; g <= 3 && w->weapon == 0; g++)
            if (zvk_gp_xdf_gun_row(bits, g))
                w->weapon = g;
    }
}

void zvk_gp_xdf_target_items(zvk_gp_use_ctx *ctx, const zvk_gp_entity *entity)
{
    zvk_player_state *ps = ctx->ps;
    zvk_gameplay_section *s = &ps->gameplay_section;
    /* This comes before the loadout test, so a running haste ends in a loadout run too, though
       weapons and ammunition are then left alone. */
    if ((entity->items_flags & ZVK_XDF_ITEM_HASTE) && s->powerup_end[0] != 0) {
        s->powerup_end[0] = 0;
        zvk_ps_push_event(ps, ZVK_EV_POWERUP_END, 0, 0, NULL);
    }
    if (zvk_gp_loadout_run(ps))
        return;
    if (ctx->gp->ruleset_xdf)
        apply_native(ps, entity);
    else
        zvk_gp_xdf_apply_items(ps, entity);
}
