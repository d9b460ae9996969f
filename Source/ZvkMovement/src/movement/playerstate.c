/* The player command and player state: reset, the player box, the slick
 * test and the per-command event list. */
#include <math.h>
#include <stddef.h>
#include <string.h>

#include "collision/world_internal.h"
#include "movement/movement.h"

/* Replay files and keyframes store these records byte for byte, so their
 * layout is fixed. */
_Static_assert(sizeof(zvk_usercmd) == 24, "zvk_usercmd must be 24 bytes");
/* Size alone would not notice two fields trading places, so offsets are pinned as well. The moves
   start at byte 16, and the spare byte at 19 fills the gap before the buttons at 20. */
_Static_assert(offsetof(zvk_usercmd, forwardmove) == 16, "zvk_usercmd moves follow the angles");
_Static_assert(offsetof(zvk_usercmd, spare) == 19, "zvk_usercmd spare byte");
_Static_assert(offsetof(zvk_usercmd, buttons) == 20, "zvk_usercmd buttons");

_Static_assert(sizeof(zvk_event) == 24, "zvk_event must be 24 bytes");
_Static_assert(sizeof(zvk_projectile) == 32, "zvk_projectile must be 32 bytes");
_Static_assert(sizeof(zvk_weapon_state) == 2144, "zvk_weapon_state must be 2144 bytes");
_Static_assert(offsetof(zvk_weapon_state, projectiles) == 96, "zvk_weapon_state projectiles");
_Static_assert(sizeof(zvk_shot_event) == 24, "zvk_shot_event must be 24 bytes");
_Static_assert(sizeof(zvk_weapon_section) == 2532, "zvk_weapon_section must be 2532 bytes");
_Static_assert(sizeof(zvk_forcejump_state) == 40, "zvk_forcejump_state must be 40 bytes");
_Static_assert(sizeof(zvk_gp_mover_state) == 32, "zvk_gp_mover_state must be 32 bytes");
_Static_assert(sizeof(zvk_gameplay_section) == 3204, "zvk_gameplay_section must be 3204 bytes");

/* The end of the record leaves 6072 - 5880 = 192 bytes from the start of events, which is eight
   events of 24 bytes. */
_Static_assert(sizeof(zvk_player_state) == 6072, "zvk_player_state must be 6072 bytes");
_Static_assert(offsetof(zvk_player_state, velocity) == 12, "zvk_player_state velocity");
_Static_assert(offsetof(zvk_player_state, view_angles) == 24, "zvk_player_state view_angles");
_Static_assert(offsetof(zvk_player_state, pm_flags) == 36, "zvk_player_state pm_flags");
_Static_assert(offsetof(zvk_player_state, walking) == 68, "zvk_player_state walking");
_Static_assert(offsetof(zvk_player_state, ground_normal) == 76, "zvk_player_state ground_normal");
_Static_assert(offsetof(zvk_player_state, ground_surface) == 88, "zvk_player_state ground_surface");
_Static_assert(offsetof(zvk_player_state, launch_marker) == 96, "zvk_player_state launch_marker");
/* From here the sections follow one another without padding: 100 + 2532 = 2632, 2632 + 3204 =
   5836, 5836 + 40 = 5876, and the 4-byte count ends at 5880. Growing one section shifts all that
   follow, so the offsets below must change with it. */
_Static_assert(offsetof(zvk_player_state, weapon_section) == 100, "zvk_player_state weapon_section");
_Static_assert(offsetof(zvk_player_state, gameplay_section) == 2632, "zvk_player_state gameplay_section");
_Static_assert(offsetof(zvk_player_state, forcejump) == 5836, "zvk_player_state forcejump");
_Static_assert(offsetof(zvk_player_state, event_count) == 5876, "zvk_player_state event_count");
_Static_assert(offsetof(zvk_player_state, events) == 5880, "zvk_player_state events");

/* Every field is 4 bytes, in hash order. */
_Static_assert(sizeof(zvk_rules) == 228, "zvk_rules must be 228 bytes");
/* Offsets are written as field index times 4. The 228 bytes hold 57 fields, which makes
   forcejump_version, at index 56, the last. A field inserted in the middle trips the checks after
   it. */
_Static_assert(offsetof(zvk_rules, auto_jump) == 15 * 4, "zvk_rules auto_jump");
_Static_assert(offsetof(zvk_rules, air_control) == 16 * 4, "zvk_rules air_control");
_Static_assert(offsetof(zvk_rules, ramp_jump) == 20 * 4, "zvk_rules ramp_jump");
_Static_assert(offsetof(zvk_rules, boost_accelerate) == 21 * 4, "zvk_rules boost_accelerate");
_Static_assert(offsetof(zvk_rules, flux_strafe_accelerate) == 35 * 4, "zvk_rules flux_strafe_accelerate");
_Static_assert(offsetof(zvk_rules, land_msec) == 39 * 4, "zvk_rules land_msec");
_Static_assert(offsetof(zvk_rules, loadout) == 44 * 4, "zvk_rules loadout");
_Static_assert(offsetof(zvk_rules, knockback_ground_accel) == 54 * 4, "zvk_rules knockback_ground_accel");
_Static_assert(offsetof(zvk_rules, forcejump_version) == 56 * 4, "zvk_rules forcejump_version");
_Static_assert(sizeof(zvk_tuning) == 40, "zvk_tuning must be 40 bytes");

void zvk_ps_reset(zvk_player_state *ps, const float point[3])
{
    if (!ps)
        return;
    /* Everything not set below starts at zero, including the event and shot counts, the hook and
       the Force Jump record. A null point therefore leaves the racer at the world origin. */
    memset(ps, 0, sizeof *ps);
    if (point) {
        ps->origin[0] = point[0];
        ps->origin[1] = point[1];
        ps->origin[2] = point[2];
    }
    /* These starting values are not zero, so they have to come after the memset. The ground normal
       begins as straight up. */
    ps->view_height = 26.0f;
    ps->rail = -1;
    ps->ground_time = 1000000;
    ps->ground_normal[2] = 1.0f;
}

/* Either output may be null, and the top is returned regardless. The bottom stays at -24 when
   ducking, so only the head comes down: the box is 56 high standing and 40 ducked. */
float zvk_pm_bounds(const zvk_player_state *ps, float mins[3], float maxs[3])
{
    /* A null state counts as standing. */
    float top = ps && (ps->pm_flags & ZVK_PMF_DUCKED) ? 16.0f : 32.0f;
    if (mins) {
        mins[0] = -15.0f;
        mins[1] = -15.0f;
        mins[2] = -24.0f;
    }
    if (maxs) {
        maxs[0] = 15.0f;
        maxs[1] = 15.0f;
        maxs[2] = top;
    }
    return top;
}

/* Leaves out velocity[2], so falling or jumping does not add to the result. */
float zvk_ps_horizontal_speed(const zvk_player_state *ps)
{
    if (!ps)
        return 0.0f;
    float x = ps->velocity[0], y = ps->velocity[1];
    return sqrtf(x * x + y * y);
}

uint32_t zvk_pm_slick_flags(const zvk_player_state *ps, const zvk_usercmd *cmd, const uint32_t *style)
{
    uint32_t flags = ps ? ps->ground_surface : 0u;
    /* With any other style, or none, the ground's own flags pass through unchanged and the grip
       button has no effect. */
    if (style && *style == ZVK_STYLE_SLICK) {
        /* Under the slick style all ground is slick until grip is held, and grip then clears the
           bit even where the surface itself is slick. A null command counts as grip not held. */
        if (cmd && (cmd->buttons & ZVK_BUTTON_GRIP))
            flags &= ~(uint32_t)ZVK_SURF_SLICK;
        else
            flags |= ZVK_SURF_SLICK;
    }
    return flags;
}

void zvk_ps_push_event(zvk_player_state *ps, int32_t kind, int32_t value, int32_t value2, const float origin[3])
{
    /* When the list is full the new event is dropped and the earlier ones stay. A negative count
       is refused as well, since it would index in front of the array. */
    if (!ps || ps->event_count < 0 || ps->event_count >= ZVK_MAX_EVENTS)
        return;
    zvk_event *ev = &ps->events[ps->event_count];
    ev->kind = kind;
    ev->value = value;
    ev->value2 = value2;
    /* Without an origin of its own, an event is placed at the racer. */
    const float *at = origin ? origin : ps->origin;
    ev->origin[0] = at[0];
    ev->origin[1] = at[1];
    ev->origin[2] = at[2];
    ps->event_count++;
}

/* Unlike zvk_ps_push_event, this tests neither ps nor point, so callers must pass both. */
void zvk_shot_push(zvk_player_state *ps, int32_t kind, int32_t value, const float point[3], float strength)
{
    zvk_weapon_section *ws = &ps->weapon_section;
    /* Bounces stop early so that a rattling grenade cannot crowd out the rest: with 13 entries
       listed a bounce is dropped, while an explosion still gets a place. */
    int32_t limit = kind == ZVK_SHOT_BOUNCE ? 12 : ZVK_MAX_SHOT_EVENTS;
    if (ws->shot_count < 0 || ws->shot_count >= limit)
        return;
    zvk_shot_event *e = &ws->shots[ws->shot_count++];
    e->kind = kind;
    e->value = value;
    memcpy(e->point, point, sizeof e->point);
    e->strength = strength;
}

/* ------------------------------------------------------------ the gameplay section */

void zvk_ps_push_pending_event(zvk_player_state *ps)
{
    /* State 0 means no hook is out, so calling this twice reports the removal once. */
    if (!ps || ps->gameplay_section.hook_state == 0)
        return;
    /* Cleared whether or not the event finds room: with a full event list the hook still goes,
       only unreported. */
    ps->gameplay_section.hook_state = 0;
    zvk_ps_push_event(ps, ZVK_EV_HOOK_REMOVED, 0, 0, ps->gameplay_section.hook_point);
}
