/* The catalogue guns and their fire state: shots, dry fire and reloads per
 * step of elapsed milliseconds. */
#include <string.h>

#include "weapons/weapons.h"

/* Advances one gun's fire state by a step and reports the shots, dry fire and reloads in a
   zvk_gun_step. zvk_gun_fire_tick finds the trigger edge, may begin a requested reload, fires by
   the gun's mode and counts the timers down last, so rounds belong to the start of the step. The
   constant table supplies the figures, while all that changes lies in the caller's zvk_gun_state,
   which zvk_gun_state_init fills before the first tick. */
static const zvk_gun guns[ZVK_GUN_COUNT] = {
    {"rifle_auto", ZVK_GUN_CLASS_RIFLE, ZVK_GUN_AUTOMATIC, 30, 80, 0, 0, 2000, 2400, 120},
    {"rifle_ak", ZVK_GUN_CLASS_RIFLE, ZVK_GUN_AUTOMATIC, 25, 100, 0, 0, 2200, 2600, 120},
    {"rifle_hammer", ZVK_GUN_CLASS_RIFLE, ZVK_GUN_AUTOMATIC, 20, 170, 0, 0, 2300, 2700, 120},
    {"pistol_heavy", ZVK_GUN_CLASS_PISTOL, ZVK_GUN_SEMI_AUTOMATIC, 7, 270, 0, 0, 1700, 2000, 120},
    {"pistol_9mm", ZVK_GUN_CLASS_PISTOL, ZVK_GUN_SEMI_AUTOMATIC, 12, 120, 0, 0, 1300, 1600, 120},
    {"pistol_burst", ZVK_GUN_CLASS_PISTOL, ZVK_GUN_BURST, 16, 330, 3, 55, 1500, 1800, 120},
    {"sniper_semi", ZVK_GUN_CLASS_SNIPER, ZVK_GUN_SEMI_AUTOMATIC, 10, 300, 0, 0, 2500, 2900, 120},
    {"sniper_heavy", ZVK_GUN_CLASS_SNIPER, ZVK_GUN_SINGLE_SHOT, 1, 0, 0, 0, 1600, 1600, 250},
};

const zvk_gun *zvk_gun_table(void)
{
    return &guns[0];
}

const zvk_gun *zvk_gun_by_index(int32_t index)
{
    return index >= 0 && index < ZVK_GUN_COUNT ? &guns[index] : NULL;
}

const zvk_gun *zvk_gun_by_name(const char *name)
{
    int32_t i;
    if (!name)
        return NULL;
    for (i = 0; i < ZVK_GUN_COUNT; ++i)
        if (strcmp(guns[i].name, name) == 0)
            return &guns[i];
    return NULL;
}

/* A null gun leaves a cleared state with no ammunition. */
void zvk_gun_state_init(const zvk_gun *gun, zvk_gun_state *state)
{
    if (!state)
        return;
    memset(state, 0, sizeof *state);
    state->ammo = gun ? gun->magazine : 0;
}

/* Keeps the rounds and the refire wait, so a reset neither refills the gun nor lets it shoot
   sooner. A running reload, burst or queued press is dropped. The stored trigger is cleared too,
   so a trigger still held at the next tick counts as a new press. */
void zvk_gun_state_reset(zvk_gun_state *state)
{
    int32_t ammo, refire_left;
    if (!state)
        return;
    ammo = state->ammo;
    refire_left = state->refire_left;
    memset(state, 0, sizeof *state);
    state->ammo = ammo;
    state->refire_left = refire_left;
}

static int reloading(const zvk_gun_state *state)
{
    return state->reload_left > 0;
}

/* Ammunition stays untouched here; advance_timers fills the magazine when the time is up. The
   length is at least 1 because reloading() reads 0 as no reload. reload_started tells a reload
   from empty (2) from one with rounds left (1). */
static void start_reload(const zvk_gun *gun, zvk_gun_state *state, zvk_gun_step *out)
{
    int32_t length;
    state->reload_empty = state->ammo < 1;
    length = state->reload_empty ? gun->empty_reload_ms : gun->reload_ms;
    if (length < 1)
        length = 1;
    state->reload_left = length;
    state->reload_total = length;
    state->burst_left = 0;
    state->burst_timer = 0;
    state->queued = 0;
    state->empty_time = 0;
    out->reload_started = state->reload_empty ? 2 : 1;
}

static void fire_round(zvk_gun_state *state, zvk_gun_step *out)
{
    state->ammo -= 1;
    out->shots += 1;
    state->empty_time = 0;
}

static int may_fire(const zvk_gun_state *state, const zvk_gun_step *out)
{
    return state->ammo > 0 && out->shots < ZVK_GUN_MAX_SHOTS_PER_STEP;
}

static void fire_automatic(const zvk_gun *gun, zvk_gun_state *state, int held, int press, zvk_gun_step *out)
{
    /* A press between steps without a held trigger is one tap: one round. */
    const int most = held ? ZVK_GUN_MAX_SHOTS_PER_STEP : 1;
    if (!held && !press)
        return;
    /* refire_left may be below zero, and that remainder is paid back here. With refire_ms 80 and a
       remainder of -170, rounds take it to -90, -10 and 70: three shots in one step, if the cap
       and the magazine allow. */
    while (state->refire_left < 1 && may_fire(state, out) && out->shots < most) {
        fire_round(state, out);
        state->refire_left += gun->refire_ms;
        /* Without a refire time refire_left would not rise, and one step would fire up to the cap. */
        if (gun->refire_ms < 1)
            break;
    }
}

/* Once begun, a burst runs on without the trigger until its rounds or the magazine end. The refire
   time counts from its first round. */
static void fire_burst(const zvk_gun *gun, zvk_gun_state *state, int held, int press, zvk_gun_step *out)
{
    if (state->burst_left <= 0 && (held || press) && state->refire_left < 1 && state->ammo > 0) {
        fire_round(state, out);
        state->refire_left += gun->refire_ms;
        state->burst_left = gun->burst_count - 1;
        state->burst_timer = gun->burst_interval_ms;
        state->queued = 0;
    }
    /* Overshoot carries over to keep the spacing: with an interval of 55 and steps of 60 the timer
       reaches -5, the round fires and the timer restarts at 50. */
    while (state->burst_left > 0 && state->burst_timer < 1 && may_fire(state, out)) {
        fire_round(state, out);
        state->burst_left -= 1;
        state->burst_timer += gun->burst_interval_ms > 1 ? gun->burst_interval_ms : 1;
    }
    if (state->burst_left <= 0 || state->ammo < 1) {
        state->burst_left = 0;
        state->burst_timer = 0;
    }
}

static void fire_semi_automatic(const zvk_gun *gun, zvk_gun_state *state, int held, int press, zvk_gun_step *out)
{
    if (!press && !(state->queued && held))
        return;
    if (state->refire_left < 1 && state->ammo > 0) {
        fire_round(state, out);
        state->refire_left += gun->refire_ms;
        state->queued = 0;
    } else if (state->ammo > 0) {
        /* A press that comes too early is kept and fires once the refire wait ends, provided the
           trigger stays down; fire() drops it on release. */
        state->queued = 1;
    }
}

static void fire(const zvk_gun *gun, zvk_gun_state *state, int held, int press, zvk_gun_step *out)
{
    if (gun->fire_mode == ZVK_GUN_AUTOMATIC) {
        fire_automatic(gun, state, held, press, out);
    } else if (gun->fire_mode == ZVK_GUN_BURST) {
        fire_burst(gun, state, held, press, out);
    } else {
        fire_semi_automatic(gun, state, held, press, out);
    }
    if (!held)
        state->queued = 0;
    /* Needs a fresh press, so holding the trigger on an empty magazine reports nothing more. The
       shots test leaves out the press that spent the last round. */
    if (press && out->shots == 0 && state->ammo < 1)
        out->dry_fire = 1;
}

/* A reload begun from here starts counting in the next step, while a requested one already loses
   this step's time. */
static void advance_timers(const zvk_gun *gun, zvk_gun_state *state, int32_t elapsed_ms, zvk_gun_step *out)
{
    state->refire_left -= elapsed_ms;
    if (state->burst_left > 0)
        state->burst_timer -= elapsed_ms;
    if (reloading(state)) {
        state->reload_left -= elapsed_ms;
        if (state->reload_left < 1) {
            state->reload_left = 0;
            state->ammo = gun->magazine;
            out->reload_done = 1;
            if (state->refire_left > 0)
                state->refire_left = 0;
        }
    } else if (state->ammo < 1 && state->burst_left <= 0) {
        /* Counts the step of the last shot as well: with auto_reload_ms 120 and steps of 50 the
           reload starts at the end of the third step. */
        state->empty_time += elapsed_ms;
        if (state->empty_time >= gun->auto_reload_ms)
            start_reload(gun, state, out);
    }
}

void zvk_gun_fire_tick(const zvk_gun *gun, zvk_gun_state *state, int32_t elapsed_ms, int trigger_held, int pressed,
                       int reload_requested, zvk_gun_step *out)
{
    int press;
    if (!out)
        return;
    memset(out, 0, sizeof *out);
    if (!gun || !state || elapsed_ms <= 0)
        return;

    /* Must read the stored trigger before the next line overwrites it. pressed covers a tap that
       began and ended between two steps. */
    press = pressed || (trigger_held && !state->trigger_held);
    state->trigger_held = trigger_held ? 1 : 0;
    /* No shot credit builds up while the gun stands idle. */
    if (state->refire_left <= -elapsed_ms)
        state->refire_left = 0;

    /* Comes before firing, so a granted request wins over a press in the same step. */
    if (reload_requested && !reloading(state) && state->burst_left <= 0 && state->ammo < gun->magazine)
        start_reload(gun, state, out);
    if (reloading(state))
        state->queued = 0;
    else
        fire(gun, state, state->trigger_held, press, out);
    advance_timers(gun, state, elapsed_ms, out);
}
