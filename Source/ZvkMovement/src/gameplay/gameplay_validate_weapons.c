/* The weapon check of a stored gameplay section: what the racer owns,
 * holds and has in flight must have a source on the map, under Xonotic's
 * own profile, under the game's, or as Quake III weapons. */
#include "gameplay/gameplay_validate_internal.h"
#include "gameplay/gameplay_xdf_internal.h"

#define NON_XDF_AMMO_CAP 200
/* Splits the projectile array by index: plain_board accepts different shots below this slot and
   from it on. */
#define VORTEX_SLOTS 48

/* Any single trace counts: the armed flag, a weapon in hand, ammunition in one pool or a shot in
   flight. A map that gives no weapons is thus held to a completely empty weapon state. */
static int has_weapons(const zvk_weapon_state *w)
{
    if (w->armed || w->weapon)
        return 1;
    for (int k = 0; k < 4; k++)
        if (w->ammo[k])
            return 1;
    for (int i = 0; i < ZVK_MAX_PROJECTILES; i++)
        if (w->projectiles[i].kind)
            return 1;
    return 0;
}

/* The game profile's guns stand in for the Xonotic weapons the map names. */
static int plain_board(zvk_gpv *v)
{
    const zvk_gameplay *gp = v->gp;
    const zvk_weapon_state *w = v->weapons;
    uint32_t f = v->s->flags, owned = f & ZVK_XDF_WEAPON_BITS;
    /* Owned bits must be a subset of what the map can give: with map bits 0110, owned 0100 passes
       and 1100 fails. */
    if (owned & ~gp->xdf_weapon_bits)
        return zvk_gpv_fail(v, "XDF weapon ownership has no source on this map");
    int unlimited = (f & ZVK_XDF_UNLIMITED_AMMO) != 0;
    if (unlimited && !gp->xdf_unlimited_ammo)
        return zvk_gpv_fail(v, "XDF unlimited_weapon_ammo has no source on this map");
    if (has_weapons(w) && !gp->arms_racer)
        return zvk_gpv_fail(v, "weapons on a map that gives none");
    if (w->ammo[0] != 0)
        return zvk_gpv_fail(v, "XDF halvorinth: slot 0 holds %d", (int)w->ammo[0]);
    for (int32_t g = 1; g <= 3; g++) {
        /* The row is the owned weapon name that stands behind gun g, or null if there is none. A
           gun without a row must hold no ammunition. */
        const zvk_gp_xdf_row *row = zvk_gp_xdf_gun_row(owned, g);
        int32_t a = w->ammo[g];
        if (!row) {
            if (a != 0)
                return zvk_gpv_fail(v, "XDF halvorinth: %d for gun %d, which no owned name gives", (int)a, (int)g);
        } else if (unlimited) {
            /* With unlimited ammunition each owned gun shows a fixed 200, so another count is
               refused rather than capped. */
            if (a != 200)
                return zvk_gpv_fail(v, "XDF halvorinth: unlimited gun %d shows %d", (int)g, (int)a);
        } else if (a < 0 || a > gp->xdf_max_ammo[row->ammo_kind]) {
            /* The limit is looked up by the row's ammo kind, not by the gun number. Those limits
               are the largest amounts the map's target_items entities grant. */
            return zvk_gpv_fail(v, "XDF halvorinth: gun %d holds %d, beyond the map's %d", (int)g, (int)a,
                                (int)gp->xdf_max_ammo[row->ammo_kind]);
        }
    }
    if (w->weapon != 0 && (w->weapon < 1 || w->weapon > 3 || !zvk_gp_xdf_gun_row(owned, w->weapon)))
        return zvk_gpv_fail(v, "XDF halvorinth: gun %d in hand is not owned", (int)w->weapon);
    for (int32_t i = 0; i < ZVK_MAX_PROJECTILES; i++) {
        int32_t kind = w->projectiles[i].kind;
        if (kind == 0)
            continue;
        /* Shots are checked against everything the map can give, not against what is owned now, so
           a shot still flying after its weapon was taken away passes. */
        if (kind < 1 || kind > 3 || !zvk_gp_xdf_gun_row(gp->xdf_weapon_bits, kind))
            return zvk_gpv_fail(v, "XDF halvorinth: a shot of weapon %d the map cannot give", (int)kind);
        /* Slots 0 to 47 take weapons 1 and 3, and weapon 2 only if the map gives its projectile
           form. From slot 48 on, only weapon 2 fits, and only with one of the hitscan bits. A
           weapon 1 shot in slot 50 is therefore refused. */
        int fits = i < VORTEX_SLOTS ? kind != 2 || (gp->xdf_weapon_bits & ZVK_XDF_PLASMA_PROJECTILE_BIT)
                                    : kind == 2 && (gp->xdf_weapon_bits & ZVK_XDF_PLASMA_HITSCAN_BITS);
        if (!fits)
            return zvk_gpv_fail(v, "XDF halvorinth: shot slot %d holds a weapon %d shot the map cannot fire there",
                                (int)i, (int)kind);
    }
    return 1;
}

/* Xonotic's own weapons. */
static int native_board(zvk_gpv *v)
{
    const zvk_gameplay *gp = v->gp;
    const zvk_weapon_state *w = v->weapons;
    uint32_t owned = v->s->flags & ZVK_XDF_WEAPON_BITS;
    if (owned & ~gp->xdf_weapon_bits)
        return zvk_gpv_fail(v, "XDF weapon ownership has no source on this map");
    if (w->weapon != 0 && !(owned & zvk_xdf_weapon_bit(w->weapon)))
        return zvk_gpv_fail(v, "XDF selected weapon is not owned");
    /* Bit j of xdf_ammo_bits stands for pool j. A world under the ruleset-xdf profile starts with
       15, which opens all four. */
    for (int32_t j = 0; j < 4; j++)
        if (w->ammo[j] != 0 && !(gp->xdf_ammo_bits & (1u << j)))
            return zvk_gpv_fail(v, "XDF resource pool %d has no source", (int)j);
    for (int32_t i = 0; i < ZVK_MAX_PROJECTILES; i++) {
        int32_t kind = w->projectiles[i].kind;
        if (kind == 0)
            continue;
        /* Both bouncer shot kinds belong to weapon 3; other kinds carry their weapon's own number.
           The BFG kind is refused whatever the map gives. */
        int32_t weapon = kind == ZVK_PROJ_XDF_BOUNCER || kind == ZVK_PROJ_XDF_BOUNCED ? 3 : kind;
        if (kind == ZVK_PROJ_BFG || !(gp->xdf_weapon_bits & zvk_xdf_weapon_bit(weapon)))
            return zvk_gpv_fail(v, "XDF projectile has no weapon source");
    }
    return 1;
}

/* A weapon course arms the racer from its worldspawn and give volumes. */
static int course_gives(const zvk_course *course, int32_t slot)
{
    const zvk_weapon_course *weapons = zvk_course_weapons(course);
    if (!weapons)
        return 0;
    if (weapons->ammo[slot] > 0)
        return 1;
    /* The count is bounded by the array size as well, so a give_count that is too large cannot
       read past the gives. */
    for (int32_t i = 0; i < weapons->give_count && i < ZVK_WEAPON_MAX_GIVES; i++)
        if (weapons->gives[i].ammo[slot] > 0)
            return 1;
    return 0;
}

static int course_arms(const zvk_course *course)
{
    return course_gives(course, 1) || course_gives(course, 2) || course_gives(course, 3);
}

/* Ammunition on the map is enough for its weapon to count as carriable, even where the weapon
   itself is not placed. */
static int map_gives(const zvk_gpv *v, int32_t tag)
{
    return zvk_gpv_has_item(v->gp, ZVK_ITEM_WEAPON, tag) || zvk_gpv_has_item(v->gp, ZVK_ITEM_AMMO, tag);
}

static int quake_board(zvk_gpv *v)
{
    const zvk_gameplay *gp = v->gp;
    const zvk_weapon_state *w = v->weapons;
    for (int32_t k = 0; k < 4; k++)
        if (w->ammo[k] > NON_XDF_AMMO_CAP)
            return zvk_gpv_fail(v, "ammunition exceeds non-XDF cap");
    /* Indexed by weapon number. Entry 0 stays 0, since it means no weapon, and entry 4 depends on
       the hook flag in every kind of run. */
    int carriable[6] = {0, 0, 0, 0, 0, 0};
    carriable[4] = (v->s->flags & ZVK_GPF_HAS_HOOK) != 0;
    /* In a loadout run only the rules decide, and the map's items are ignored. Weapons 3 and 5
       stay out of reach there. */
    if (v->loadout_run) {
        carriable[1] = (v->rules->loadout & ZVK_LOADOUT_RL) != 0;
        carriable[2] = (v->rules->loadout & ZVK_LOADOUT_PG) != 0;
    } else {
        for (int32_t tag = 1; tag <= 3; tag++)
            carriable[tag] = map_gives(v, tag) || course_gives(v->course, tag);
        carriable[5] = gp->quake_bfg && map_gives(v, 5);
        if (has_weapons(w) && !gp->arms_racer && !course_arms(v->course))
            return zvk_gpv_fail(v, "weapons on a map that gives none");
    }
    /* Pool 0 feeds weapon 5, while pools 1 to 3 feed the weapon of the same number. Ten rounds in
       ammo[0] therefore need carriable[5]. */
    static const int32_t slots[4] = {1, 2, 3, 0}, weapons[4] = {1, 2, 3, 5};
    for (int k = 0; k < 4; k++)
        if (w->ammo[slots[k]] != 0 && !carriable[weapons[k]])
            return zvk_gpv_fail(v, "ammunition for weapon %d the map cannot give", (int)weapons[k]);
    if (w->weapon != 0 && (w->weapon < 0 || w->weapon > 5 || !carriable[w->weapon]))
        return zvk_gpv_fail(v, "weapon %d in hand that the run cannot carry", (int)w->weapon);
    for (int32_t i = 0; i < ZVK_MAX_PROJECTILES; i++) {
        int32_t kind = w->projectiles[i].kind;
        /* Kind 4 is refused even with the hook carried. The range tests come before the lookup, so
           a stray number never indexes carriable. */
        if (kind != 0 && (kind == 4 || kind < 0 || kind > 5 || !carriable[kind]))
            return zvk_gpv_fail(v, "a shot of weapon %d the run cannot carry", (int)kind);
    }
    return 1;
}

/* A section without weapon state passes at once. A loadout run in a Xonotic world goes to the
   Quake check, because its weapons come from the rules and not from the map's names. */
int zvk_gpv_weapons(zvk_gpv *v)
{
    if (!v->weapons)
        return 1;
    if (v->gp->xonotic && !v->loadout_run)
        return v->gp->ruleset_xdf ? native_board(v) : plain_board(v);
    return quake_board(v);
}
