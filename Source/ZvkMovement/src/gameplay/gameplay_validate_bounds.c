/* Plausibility bounds that the map's items put on a stored gameplay
 * section: respawns by now, what health, armour and powerup pickups can
 * have given, and whether an item could be back when its slot says. Sums
 * saturate instead of overflowing. */
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "gameplay/gameplay_validate_internal.h"

/* Works out, from the map's items and the time since the run's start, how much pickups can have
   given. An item's shortest respawn divides the elapsed time into a number of returns, and the
   amount and powerup bounds add up what those returns are worth. ZVK_GPV_UNLIMITED is the answer
   when an item is targeted or when repeats could outpace the loss. The bounds read clock, start
   and elapsed from the zvk_gpv, so the validator has to set those first. */
#define REPEAT_CAP 0x100000LL

/* A sentence too long for the buffer is cut to fit and still ends in a zero byte. */
int zvk_gpv_fail(zvk_gpv *v, const char *format, ...)
{
    if (v->err && v->err_size >= 1) {
        va_list args;
        va_start(args, format);
        vsnprintf(v->err, v->err_size, format, args);
        va_end(args);
    }
    return 0;
}

int64_t zvk_gpv_ms(double seconds)
{
    double ms = trunc(seconds * 1000.0);
    /* Written as a negation so that NaN gives 0 as well. */
    if (!(ms > 0.0))
        return 0;
    /* Compared as a double before the cast, since a huge value would not fit the integer. */
    return ms > (double)ZVK_GP_LONGEST ? ZVK_GP_LONGEST : (int64_t)ms;
}

int64_t zvk_gpv_saturate(int64_t value)
{
    return value > ZVK_GPV_SATURATION ? ZVK_GPV_SATURATION : value;
}

static int64_t add_sat(int64_t a, int64_t b)
{
    /* With both terms capped at 2^40 first, the sum cannot overflow before the last cap. */
    return zvk_gpv_saturate(zvk_gpv_saturate(a) + zvk_gpv_saturate(b));
}

static int64_t min64(int64_t a, int64_t b)
{
    return a < b ? a : b;
}

zvk_gpv_interval zvk_gpv_item_interval(const zvk_gp_item *item)
{
    zvk_gpv_interval iv = {0, 0, 0};
    if (item->respawn_ms < 0)
        return iv;
    iv.respawns = 1;
    /* Items with XDF weapon bits come back after exactly respawn_ms; jitter is not applied. */
    if (item->xdf_weapon_bits) {
        iv.shortest = iv.longest = item->respawn_ms;
        return iv;
    }
    int64_t seconds = item->respawn_ms / 1000, jitter = llabs((long long)item->jitter_s);
    /* Works in whole seconds: 35000 ms with jitter 5 gives 30000 to 40000. Neither end falls below
       1 second, so the division by the shortest interval stays valid. */
    iv.shortest = zvk_gpv_ms((double)(seconds - jitter > 1 ? seconds - jitter : 1));
    iv.longest = zvk_gpv_ms((double)(seconds + jitter > 1 ? seconds + jitter : 1));
    return iv;
}

int64_t zvk_gpv_item_amount(const zvk_gameplay *gp, const zvk_gp_item *item)
{
    const zvk_gp_entity *e = &gp->entities[item->entity];
    /* A count from the map replaces the quantity even when it is 0 or negative, so callers deal
       with such amounts themselves. */
    return e->has_count ? (int64_t)truncf(e->count) : item->quantity;
}

int64_t zvk_gpv_respawns(const zvk_gpv *v, int32_t item, int *present)
{
    int64_t slot = v->s->item_ready[item];
    *present = v->c >= slot;
    zvk_gpv_interval iv = zvk_gpv_item_interval(&v->gp->items[item]);
    if (!iv.respawns || iv.shortest < 1)
        return 0;
    /* An absent item was taken no later than its slot less the shortest interval. If that lies
       before the start, it cannot have come back during the run. */
    if (!*present && slot - iv.shortest < v->start)
        return 0;
    /* With 100000 ms elapsed and 30000 as the shortest interval, a present item came back up to 3
       times; an absent one counts 4. */
    return v->elapsed / iv.shortest + (*present ? 0 : 1);
}

int64_t zvk_gpv_amount_bound(const zvk_gpv *v, int32_t item_class, int32_t tag, int64_t base)
{
    const zvk_gameplay *gp = v->gp;
    int64_t sum = 0, amounts = 0, shortest = ZVK_GPV_NONE;
    int respawning = 0;
    for (int32_t i = 0; i < gp->item_count; i++) {
        const zvk_gp_item *item = &gp->items[i];
        int64_t amount = zvk_gpv_item_amount(gp, item);
        if (item->item_class != item_class || (tag >= 0 && item->tag != tag) || amount <= 0)
            continue;
        /* Using an item entity sets its ready time to the clock, so respawn times do not limit a
           targeted item. */
        if (item->targeted)
            return ZVK_GPV_UNLIMITED;
        if (item->stuck)
            continue;
        int present;
        int64_t n = zvk_gpv_respawns(v, i, &present);
        /* n returns allow n + 1 pickups: amount 25 with 3 returns adds 100. The cap holds the
           product down before it is saturated. */
        sum = add_sat(sum, zvk_gpv_saturate(amount * min64(n + 1, REPEAT_CAP)));
        zvk_gpv_interval iv = zvk_gpv_item_interval(item);
        if (iv.respawns) {
            respawning = 1;
            amounts = add_sat(amounts, amount);
            shortest = min64(shortest, iv.shortest);
        }
    }
    /* base is added only when something respawns; otherwise the sum stands alone. */
    if (!respawning)
        return sum;
    /* Weighs the gain against 1000 ms for each unit. Items giving 50 in all with a shortest
       interval of 35000 ms beat 50000, so no limit is set. */
    if (shortest < min64(amounts, REPEAT_CAP) * 1000)
        return ZVK_GPV_UNLIMITED;
    return add_sat(base, sum);
}

int64_t zvk_gpv_powerup_bound(const zvk_gpv *v, int32_t powerup)
{
    const zvk_gameplay *gp = v->gp;
    int64_t bases = 0, away = 0, repeats = 0, repeat_gap = ZVK_GPV_NONE, given = 0, shortest = ZVK_GPV_NONE;
    for (int32_t i = 0; i < gp->item_count; i++) {
        const zvk_gp_item *item = &gp->items[i];
        if (item->item_class != ZVK_ITEM_POWERUP || item->tag != powerup + 1)
            continue;
        if (item->targeted)
            return ZVK_GPV_UNLIMITED;
        if (item->stuck)
            continue;
        int64_t amount = zvk_gpv_item_amount(gp, item);
        if (amount < 0)
            amount = 0;
        int64_t p = zvk_gpv_saturate(amount * 1000);
        zvk_gpv_interval iv = zvk_gpv_item_interval(item);
        int present;
        int64_t n = zvk_gpv_respawns(v, i, &present);
        /* What a first pickup can still contribute. An item that never respawns and is still there
           was not taken and gives 0. One that came back was gone for its shortest interval, so
           that time is taken off: 30000 ms against 120000 leaves 0. */
        int64_t base = p;
        if (!iv.respawns && present)
            base = 0;
        else if (iv.respawns && (present || n > 0))
            base = p > iv.shortest ? p - iv.shortest : 0;
        bases = add_sat(bases, base);
        int64_t repeat = zvk_gpv_saturate(amount * min64(n, REPEAT_CAP) * 1000);
        /* Repeats of an absent item count in full. Those of present items are kept apart, because
           one gap is taken off their sum at the end. */
        if (!present) {
            away = add_sat(away, repeat);
        } else if (n > 0) {
            repeats = add_sat(repeats, repeat);
            repeat_gap = min64(repeat_gap, iv.shortest);
        }
        if (iv.respawns) {
            given = add_sat(given, p);
            shortest = min64(shortest, iv.shortest);
        }
    }
    /* A gap as long as all the repeats leaves nothing of them; dropping both keeps the total from
       being lowered. */
    if (repeat_gap != ZVK_GPV_NONE && repeat_gap >= repeats) {
        repeats = 0;
        repeat_gap = ZVK_GPV_NONE;
    }
    /* One round of pickups gives more time than the quickest respawn takes, so the time can pile
       up: 60000 ms given against 45000. */
    if (given > 0 && shortest < given)
        return ZVK_GPV_UNLIMITED;
    int64_t total = add_sat(bases, away);
    if (repeat_gap != ZVK_GPV_NONE)
        total = zvk_gpv_saturate(total + repeats - repeat_gap);
    return total;
}

int zvk_gpv_has_item(const zvk_gameplay *gp, int32_t item_class, int32_t tag)
{
    for (int32_t i = 0; i < gp->item_count; i++) {
        const zvk_gp_item *item = &gp->items[i];
        /* A stuck item counts only when targeted, since a target can still hand it out. */
        if (item->item_class == item_class && item->tag == tag && (!item->stuck || item->targeted))
            return 1;
    }
    return 0;
}

int zvk_gpv_health_bound(const zvk_gpv *v)
{
    int64_t b = zvk_gpv_amount_bound(v, ZVK_ITEM_HEALTH, 1, 0);
    /* Bound 50 gives 175, and from 75 on the limit is 200. Testing first keeps a large bound out
       of the cast to int. */
    return b == ZVK_GPV_UNLIMITED || b >= 75 ? 200 : 125 + (int)b;
}

int zvk_gpv_armour_bound(const zvk_gpv *v)
{
    int64_t b = zvk_gpv_amount_bound(v, ZVK_ITEM_ARMOUR, -1, 100);
    return b > 200 ? 200 : (int)b;
}

/* Takes the style from the image; flags_and_board has already made it agree with the rules. */
int zvk_gpv_excluded(const zvk_gpv *v, const zvk_gp_entity *e)
{
    int cpm = (v->s->flags & ZVK_GPF_CPM_FAMILY) != 0;
    return cpm ? (e->spawnflags & ZVK_SPAWN_NOTCPM) != 0 : (e->spawnflags & ZVK_SPAWN_NOTVQ3) != 0;
}

int zvk_gpv_kill_trigger(const zvk_gpv *v, const zvk_gp_entity *e)
{
    const zvk_gameplay *gp = v->gp;
    /* A trigger with a second slot is left out because its targets fire later, not on the use
       itself. */
    if (!gp->chains_bounded || e->kind != ZVK_GPK_TRIGGER_MULTIPLE || (e->spawnflags & ZVK_TEAMF_EITHER) ||
        zvk_gpv_excluded(v, e) || e->second_timer_slot >= 0)
        return 0;
    /* Looks at direct targets only; a kill behind a relay does not count. */
    for (int32_t i = 0; i < e->target_count + e->extra_target_count; i++) {
        const zvk_gp_entity *t = &gp->entities[gp->targets[e->first_target + i]];
        if (t->kind == ZVK_GPK_TARGET_KILL && !zvk_gpv_excluded(v, t))
            return 1;
    }
    return 0;
}

/* The pickup behind ready time t lies between t - longest and t - shortest. With start 0, clock
   50000 and an interval of 30000 to 40000, t 80000 passes, while 95000 would need a pickup at
   55000 or later and fails. */
int zvk_gpv_could_be_back(const zvk_gpv *v, const zvk_gp_item *item, int64_t t)
{
    zvk_gpv_interval iv = zvk_gpv_item_interval(item);
    if (!iv.respawns || iv.shortest <= 0)
        return 0;
    if (t - iv.longest < v->start)
        return 1;
    return t - iv.shortest >= v->start && t - iv.longest < v->c;
}
