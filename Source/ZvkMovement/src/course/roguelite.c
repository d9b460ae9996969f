/* The roguelite run: health, falls, perk offers and the perks' effect on the
 * rules. The rooms themselves are generated in roguerooms.c. */
#include <string.h>

#include "course/course.h"

/* Keeps one roguelite run as a small state machine inside a zvk_rogue_run. Clearing a room heals,
   then wins the run, moves on or opens an offer of three perks; picking or skipping closes the
   offer and advances the room, while a fall can end the run. Offers come from hashing the seed,
   the room and a redraw count, so they need no stored random state. A perk acts at once when
   picked, as a counter spent later, or through its count when a room is cleared or the rules are
   built. State-changing calls made in the wrong state return 0 and change nothing. */
#define START_HEALTH 100
#define FALL_DAMAGE 5
#define LAST_ROOM (ZVK_ROGUE_ROOMS - 1)
#define OFFER_TAG 0x4F464652u /* "OFFR" */

/* Rows are looked up by perk id, so their order must match the ZVK_PERK_ values. The last two
   numbers are the stack limit, where 0 means unlimited, and the rare flag. */
static const zvk_rogue_perk perks[ZVK_ROGUE_PERKS] = {
    {"none", "Nothing", "", 0, 0},
    {"patch", "Patch Kit", "Heal 25.", 0, 0},
    {"plating", "Plating", "+20 maximum health, and heal 20.", 5, 0},
    {"fall_guard", "Fall Guard", "Two guards. Each cancels one fall's damage.", 0, 0},
    {"regen", "Regenerator", "Heal 3 after every room you clear.", 3, 0},
    {"second_wind", "Second Wind", "Once, a fall that would end the run leaves 1.", 1, 0},
    {"reroll", "Reroll", "A token that redraws an offer.", 0, 0},
    {"double_jump", "Double Jump", "One extra jump in mid-air.", 1, 1},
    {"overdrive", "Overdrive", "+8% ground speed.", 2, 1},
    {"wall_kick", "Wall Kick", "Jump off a wall you touch in mid-air.", 1, 1},
};

const zvk_rogue_perk *zvk_rogue_perk_get(int32_t id)
{
    /* The cast turns a negative id into a huge one, so one comparison rejects both ends. */
    return (uint32_t)id < ZVK_ROGUE_PERKS ? &perks[id] : NULL;
}

static uint32_t rotl32(uint32_t x, int r)
{
    return (x << r) | (x >> (32 - r));
}

/* MurmurHash3's 32-bit mix over three words. The 12 folded in near the end is the input length in
   bytes. */
uint32_t zvk_rogue_hash(uint32_t seed, uint32_t a, uint32_t b, uint32_t c)
{
    const uint32_t words[3] = {a, b, c};
    uint32_t h = seed;
    for (int i = 0; i < 3; i++) {
        uint32_t k = words[i] * 0xcc9e2d51u;
        k = rotl32(k, 15);
        k *= 0x1b873593u;
        h ^= k;
        h = rotl32(h, 13);
        h = h * 5u + 0xe6546b64u;
    }
    h ^= 12u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

int zvk_rogue_init(zvk_rogue_run *run, uint32_t seed, int32_t style)
{
    /* Style is range-checked through the same unsigned cast, so negative values fail and the run
       is left untouched. */
    if (!run || (uint32_t)style > ZVK_STYLE_FLUX)
        return 0;
    memset(run, 0, sizeof *run);
    run->seed = seed;
    run->style = style;
    run->health = START_HEALTH;
    run->max_health = START_HEALTH;
    return 1;
}

int32_t zvk_rogue_stage(int32_t room)
{
    return room / ZVK_ROGUE_ROOMS_PER_STAGE;
}

int zvk_rogue_room_is_last(int32_t room)
{
    return room % ZVK_ROGUE_ROOMS_PER_STAGE == ZVK_ROGUE_ROOMS_PER_STAGE - 1;
}

int32_t zvk_rogue_room_in_stage(int32_t room)
{
    return room % ZVK_ROGUE_ROOMS_PER_STAGE;
}

static void heal(zvk_rogue_run *run, int32_t amount)
{
    run->health += amount;
    if (run->health > run->max_health)
        run->health = run->max_health;
}

/* Refuses a perk already placed in an earlier slot of this offer, or one held up to its limit.
   Only the first slot entries of taken are read. */
static int perk_available(const zvk_rogue_run *run, int32_t id, const int32_t taken[3], int slot)
{
    for (int i = 0; i < slot; i++)
        if (taken[i] == id)
            return 0;
    int32_t limit = perks[id].stack_limit;
    return limit == 0 || run->perk_count[id] < limit;
}

static int gather_candidates(const zvk_rogue_run *run, int rare, const int32_t offered[3], int slot,
                             int32_t out[ZVK_ROGUE_PERKS])
{
    int count = 0;
    for (int32_t id = 1; id < ZVK_ROGUE_PERKS; id++)
        if (perks[id].rare == rare && perk_available(run, id, offered, slot))
            out[count++] = id;
    return count;
}

static void draw_offers(zvk_rogue_run *run)
{
    /* Rare perks turn up more often after the last room of a stage. */
    uint32_t chance = zvk_rogue_room_is_last(run->room) ? 150u : 50u;
    int32_t offered[3] = {0, 0, 0};
    for (int slot = 0; slot < 3; slot++) {
        /* Slots stay below 8, so every redraw hashes fresh inputs: draw 0 uses 0 to 2, draw 1 uses
           8 to 10. */
        uint32_t h = zvk_rogue_hash(run->seed, OFFER_TAG, (uint32_t)run->room,
                                    (uint32_t)run->offer_draws * 8u + (uint32_t)slot);
        int rare = h % 1000u < chance;
        int32_t candidates[ZVK_ROGUE_PERKS];
        int count = gather_candidates(run, rare, offered, slot, candidates);
        /* The rare pool can run dry once its limits are reached, and the slot then takes a common
           perk. Patch, fall_guard and reroll have no limit, so common perks can fill all three
           slots. */
        if (count == 0)
            count = gather_candidates(run, !rare, offered, slot, candidates);
        offered[slot] = count ? candidates[(h >> 10) % (uint32_t)count] : 0;
    }
    memcpy(run->offer, offered, sizeof offered);
    run->offer_draws++;
}

int zvk_rogue_clear_room(zvk_rogue_run *run)
{
    if (!run || run->state != ZVK_ROGUE_IN_ROOM)
        return 0;
    heal(run, 3 * run->perk_count[ZVK_PERK_REGEN]);
    if (run->room >= LAST_ROOM) {
        run->state = ZVK_ROGUE_WON;
    } else if (run->room % ZVK_ROGUE_ROOMS_PER_STAGE % 2 == 1) {
        /* Restarting the count makes the first offer after a room depend only on the seed, the
           room and the perks held. The room number itself advances later, in zvk_rogue_pick_perk. */
        run->offer_draws = 0;
        draw_offers(run);
        run->state = ZVK_ROGUE_OFFER;
    } else {
        run->room++;
    }
    return 1;
}

/* Slot -1 skips the offer and still moves to the next room. An empty slot is refused and leaves
   the offer open. */
int zvk_rogue_pick_perk(zvk_rogue_run *run, int32_t slot)
{
    if (!run || run->state != ZVK_ROGUE_OFFER || slot < -1 || slot > 2)
        return 0;
    if (slot >= 0) {
        int32_t id = run->offer[slot];
        if ((uint32_t)id >= ZVK_ROGUE_PERKS || id == ZVK_PERK_NONE)
            return 0;
        run->perk_count[id]++;
        run->perks_taken++;
        switch (id) {
        case ZVK_PERK_PATCH:
            heal(run, 25);
            break;
        case ZVK_PERK_PLATING:
            /* The maximum must rise before the heal, or the heal would be clipped: 100 of 100
               becomes 120 of 120. */
            run->max_health += 20;
            heal(run, 20);
            break;
        case ZVK_PERK_FALL_GUARD:
            run->guards += 2;
            break;
        case ZVK_PERK_SECOND_WIND:
            /* Spending the wind lowers this counter but not perk_count, so the perk is not offered
               again after use. */
            run->second_winds++;
            break;
        case ZVK_PERK_REROLL:
            run->rerolls++;
            break;
        default:
            break;
        }
    }
    memset(run->offer, 0, sizeof run->offer);
    run->offer_draws = 0;
    run->room++;
    run->state = ZVK_ROGUE_IN_ROOM;
    return 1;
}

int zvk_rogue_reroll(zvk_rogue_run *run)
{
    if (!run || run->state != ZVK_ROGUE_OFFER || run->rerolls <= 0)
        return 0;
    run->rerolls--;
    draw_offers(run);
    return 1;
}

/* Returns the health lost. A guard is spent first and makes the loss 0, though the fall is still
   counted. */
int32_t zvk_rogue_fall(zvk_rogue_run *run)
{
    if (!run || run->state != ZVK_ROGUE_IN_ROOM)
        return 0;
    run->falls++;
    if (run->guards > 0) {
        run->guards--;
        run->guarded_falls++;
        return 0;
    }
    int32_t health = run->health, lost;
    /* With health 5 the subtraction gives 0, which counts as fatal: a second wind leaves 1 and
       reports 4 lost, and without one the run ends with 5 lost. */
    if (health - FALL_DAMAGE > 0) {
        run->health = health - FALL_DAMAGE;
        lost = FALL_DAMAGE;
    } else if (run->second_winds > 0) {
        run->second_winds--;
        run->health = 1;
        lost = health - 1;
    } else {
        run->health = 0;
        run->state = ZVK_ROGUE_LOST;
        lost = health;
    }
    run->health_lost += lost;
    return lost;
}

void zvk_rogue_apply_perks(const zvk_rogue_run *run, zvk_rules *rules)
{
    if (!run || !rules)
        return;
    /* Tuning comes first because the perks below read speed and jump_velocity from the rules it
       has worked on. Two Overdrives then multiply speed by 1.16. */
    zvk_rules_apply_tuning(rules, (uint32_t)run->style, NULL);
    int32_t overdrive = run->perk_count[ZVK_PERK_OVERDRIVE];
    if (overdrive > 0)
        rules->speed = (float)(100 + 8 * overdrive) * rules->speed / 100.0f;
    if (run->perk_count[ZVK_PERK_DOUBLE_JUMP] > 0)
        rules->double_jump_velocity = rules->jump_velocity;
    if (run->perk_count[ZVK_PERK_WALL_KICK] > 0) {
        rules->wall_kick_velocity = rules->jump_velocity;
        rules->wall_kick_push = 300.0f;
    }
}
