/* A weapon course during a run: doors and buttons that open when shot and
 * close on their own clock, and give volumes that arm the racer once per
 * entry. Every door clock and give bit lives in the weapon state. */
#include <stdlib.h>
#include <string.h>

#include "weapons/weapons_internal.h"

/* Runs the doors and give volumes of a weapon course against one racer's state. A hit goes from
   brush to door, adds damage and starts the door's clock; zvk_weapon_doors_advance moves that
   clock on, and the door's place is worked out from it whenever asked. Clock 0 means shut, and a
   running clock starts at 1. zvk_weapon_list_doors registers the same placement with the world,
   while zvk_weapon_give_touch arms the racer on entering a volume. */
int32_t zvk_weapon_door_of(const zvk_weapon_course *course, int32_t brush)
{
    if (!course || brush < 0)
        return -1;
    for (int32_t i = 0; i < course->door_count && i < ZVK_MAX_WEAPON_DOORS; i++) {
        const zvk_weapon_door *d = &course->doors[i];
        /* Subtracting first avoids an overflow in first_brush + brush_count. If ranges overlap,
           the earlier door wins. */
        if (brush >= d->first_brush && brush - d->first_brush < d->brush_count)
            return i;
    }
    return -1;
}

/* Gives the shift for a clock value, rising, holding and falling back. With open_ms 250 and
   hold_ms 2000, clock 125 gives half the offset, 250 to 2250 all of it, 2375 half again and 2500
   none. A null door gives zeros. */
void zvk_weapon_door_offset(const zvk_weapon_door *door, int32_t msec_since_open, float offset_out[3])
{
    if (!offset_out)
        return;
    memset(offset_out, 0, 3 * sizeof(float));
    if (!door)
        return;
    int32_t t = msec_since_open, o = door->open_ms < 1 ? 1 : door->open_ms, h = door->hold_ms;
    float f;
    if (t < 1)
        f = 0.0f;
    else if (t < o)
        f = (float)t / (float)o;
    else if ((int64_t)t <= (int64_t)o + h)
        f = 1.0f;
    else
        f = 1.0f - (float)((int64_t)t - o - h) / (float)o;
    /* A clock past the end of closing would make the fraction negative and push the door beyond
       its shut place. */
    if (f < 0.0f)
        f = 0.0f;
    if (f > 1.0f)
        f = 1.0f;
    for (int a = 0; a < 3; a++)
        offset_out[a] = door->move_offset[a] * f;
}

static void door_box_at(const zvk_weapon_door *d, int32_t t, float mins[3], float maxs[3])
{
    float offset[3];
    zvk_weapon_door_offset(d, t, offset);
    for (int a = 0; a < 3; a++) {
        mins[a] = d->mins[a] + offset[a];
        maxs[a] = d->maxs[a] + offset[a];
    }
}

/* The door index is used unchecked and must come from a valid lookup such as zvk_weapon_door_of. */
void zvk_weapon_door_box(const zvk_weapon_course *course, const zvk_player_state *ps, int32_t door, float mins[3],
                         float maxs[3])
{
    door_box_at(&course->doors[door], ps->weapon_section.state.door_timer[door], mins, maxs);
}

/* The placer of the world's moving table: a door stands where its clock in
 * the racer's weapon state has moved it, and in its place without a racer. */
static int place_door(const void *owner, int32_t door, const zvk_player_state *ps, zvk_part_frame *frame)
{
    const zvk_weapon_course *course = owner;
    if (!ps)
        return 0;
    memset(frame, 0, sizeof *frame);
    zvk_weapon_door_offset(&course->doors[door], ps->weapon_section.state.door_timer[door], frame->offset);
    /* Answers 0 for a door in its place. The comparison also treats -0.0 as zero, which a negative
       offset times 0 produces. */
    return frame->offset[0] != 0.0f || frame->offset[1] != 0.0f || frame->offset[2] != 0.0f;
}

/* Must run again whenever course->weapons is replaced, because each part keeps that pointer as its
   owner. Without a configuration it hands over an empty list, which clears the doors. */
void zvk_weapon_list_doors(zvk_course *course)
{
    zvk_world *world = course->world;
    const zvk_weapon_course *weapons = course->weapons;
    zvk_moving_part parts[ZVK_MAX_WEAPON_DOORS];
    int32_t part_count = 0;
    for (int32_t i = 0; weapons && i < weapons->door_count && i < ZVK_MAX_WEAPON_DOORS; i++) {
        zvk_moving_part *part = &parts[part_count++];
        part->kind = ZVK_PART_SHIFTED;
        part->place = place_door;
        part->owner = weapons;
        /* Parts are filled in door order, so a part's position equals its door number, the same
           number door_of_brush holds. */
        part->number = i;
        part->mover = -1;
        part->turn_radius = 0.0f;
    }
    int32_t *door_of_brush = NULL, capacity = 0, brush_span = part_count > 0 ? world->brush_count : 0;
    zvk_array_grow((void **)&door_of_brush, &capacity, brush_span, sizeof *door_of_brush);
    for (int32_t b = 0; b < brush_span; b++)
        door_of_brush[b] = zvk_weapon_door_of(weapons, b);
    /* Both arrays last just for this call: parts is on the stack and door_of_brush is freed right
       after. */
    zvk_world_set_moving_parts(world, place_door, parts, part_count, door_of_brush, brush_span);
    free(door_of_brush);
}

/* Answers 1 when the brush belongs to a door, whether or not it opens, and 0 otherwise. */
int zvk_weapon_door_damage(const zvk_weapon_course *course, zvk_player_state *ps, int32_t brush, float damage)
{
    int32_t i = zvk_weapon_door_of(course, brush);
    if (i < 0 || !ps)
        return 0;
    zvk_weapon_state *w = &ps->weapon_section.state;
    /* An open door absorbs the hit. */
    if (w->door_timer[i] != 0)
        return 1;
    /* Damage adds up over hits: with health 100, two hits of 60 open the door on the second. It
       stays until the door has shut again. */
    w->door_damage[i] += damage;
    if (w->door_damage[i] >= course->doors[i].health) {
        /* Starts at 1 because 0 would still read as shut. */
        w->door_timer[i] = 1;
        zvk_shot_push(ps, ZVK_SHOT_DOOR, 0, course->doors[i].mins, 0.0f);
    }
    return 1;
}

/* Boxes that merely share a face do not overlap, so a racer standing flush against a door does not
   hold it open. */
static int boxes_overlap_strictly(const float amin[3], const float amax[3], const float bmin[3], const float bmax[3])
{
    for (int a = 0; a < 3; a++)
        if (!(amin[a] < bmax[a] && bmin[a] < amax[a]))
            return 0;
    return 1;
}

/* Needs a valid course and racer. The racer's box is taken once, in world space, and tested
   against each running door. */
void zvk_weapon_doors_advance(const zvk_weapon_course *course, zvk_player_state *ps, int32_t msec)
{
    zvk_weapon_state *w = &ps->weapon_section.state;
    float pmin[3], pmax[3];
    zvk_pm_bounds(ps, pmin, pmax);
    for (int a = 0; a < 3; a++) {
        pmin[a] += ps->origin[a];
        pmax[a] += ps->origin[a];
    }
    for (int32_t i = 0; i < course->door_count && i < ZVK_MAX_WEAPON_DOORS; i++) {
        int32_t t = w->door_timer[i];
        if (t == 0)
            continue;
        const zvk_weapon_door *d = &course->doors[i];
        /* Widened so that a large msec cannot overflow the clock. */
        int64_t next = (int64_t)t + msec;
        int64_t hold_end = (int64_t)d->open_ms + d->hold_ms;
        float dmin[3], dmax[3];
        /* Tests the place the door would take next, not its present one. If the racer is in the
           way while it closes, the clock stays put and the step is tried again next time; opening
           doors are not held back. */
        door_box_at(d, (int32_t)(next > INT32_MAX ? INT32_MAX : next), dmin, dmax);
        /* A closing door does not close on the racer. */
        if (next > hold_end && boxes_overlap_strictly(pmin, pmax, dmin, dmax))
            continue;
        /* The full cycle is opening, hold and closing: 250 + 2000 + 250 brings the door back at
           2500, ready to take fresh damage. */
        if (next >= hold_end + d->open_ms) {
            w->door_timer[i] = 0;
            w->door_damage[i] = 0.0f;
        } else {
            w->door_timer[i] = (int32_t)next;
        }
    }
}

/* Raises each given ammunition to at least its amount and selects the
 * heaviest weapon given. */
static void arm_with(zvk_player_state *ps, const int32_t ammo[4], int report)
{
    zvk_weapon_state *w = &ps->weapon_section.state;
    w->armed = 1;
    /* Never lowers a count: a racer with 10 rockets who is given 5 keeps 10. */
    for (int k = 1; k < 4; k++)
        if (ammo[k] > 0 && w->ammo[k] < ammo[k])
            w->ammo[k] = ammo[k];
    /* Goes by what this gift contains, not by what the racer holds. A gift without ammunition
       leaves the selected weapon alone. */
    if (ammo[3] > 0)
        w->weapon = ZVK_WEAPON_GRENADE;
    else if (ammo[2] > 0)
        w->weapon = ZVK_WEAPON_PLASMA;
    else if (ammo[1] > 0)
        w->weapon = ZVK_WEAPON_ROCKET;
    if (report)
        zvk_shot_push(ps, ZVK_SHOT_ARMED, w->weapon, ps->origin, 0.0f);
}

/* Hands out the starting ammunition read from the worldspawn. */
void zvk_weapon_arm(zvk_player_state *ps, const zvk_weapon_course *course, int report)
{
    if (ps && course)
        arm_with(ps, course->ammo, report);
}

/* The box swept along the segment against the volume grown by it; touching counts. */
static int sweep_hits(const float from[3], const float to[3], const float lo[3], const float hi[3])
{
    /* The part of the segment inside the volume, narrowed axis by axis. Going from 0 to 100
       through 40..60 leaves 0.4 to 0.6. */
    float enter = 0.0f, leave = 1.0f;
    for (int a = 0; a < 3; a++) {
        float d = to[a] - from[a];
        /* No travel on this axis, so dividing by d is impossible and the position alone decides. */
        if (d == 0.0f) {
            if (from[a] < lo[a] || from[a] > hi[a])
                return 0;
            continue;
        }
        float t0 = (lo[a] - from[a]) / d, t1 = (hi[a] - from[a]) / d;
        /* Backward travel meets the far side first: from 100 to 0 the times come out as 0.6 and
           0.4. */
        if (t0 > t1) {
            float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        if (t0 > enter)
            enter = t0;
        if (t1 < leave)
            leave = t1;
        if (enter > leave)
            return 0;
    }
    return 1;
}

void zvk_weapon_give_touch(const zvk_weapon_course *course, const zvk_world *world, zvk_player_state *ps,
                           const float old_origin[3])
{
    if (!course || !ps)
        return;
    /* Without an old origin the segment shrinks to a point, and just the present position is
       tested. */
    const float *from = old_origin ? old_origin : ps->origin;
    zvk_weapon_state *w = &ps->weapon_section.state;
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);
    for (int32_t i = 0; i < course->give_count && i < ZVK_WEAPON_MAX_GIVES; i++) {
        const zvk_weapon_give *g = &course->gives[i];
        /* One bit per volume in a 32-bit word, so the index must stay below 32. */
        uint32_t bit = 1u << i;
        float lo[3], hi[3];
        /* Growing the volume by the racer's box lets the origin be tested as a point. A volume at
           100..200 and a box of -15..15 give 85..215. */
        for (int a = 0; a < 3; a++) {
            lo[a] = g->mins[a] - maxs[a];
            hi[a] = g->maxs[a] - mins[a];
        }
        /* A set bit means the racer ended an earlier step inside, so staying there does not arm
           again. */
        if (!(w->give_bits & bit) && sweep_hits(from, ps->origin, lo, hi)) {
            zvk_trace_result tr;
            zvk_trace_box_movers(world, &tr, from, ps->origin, mins, maxs, ZVK_MASK_PLAYER, ps);
            /* The way from the old origin must be practically free, so a volume is not reached
               through solid brushes. */
            if (!tr.allsolid && tr.fraction > 0.99f)
                arm_with(ps, g->ammo, 1);
        }
        /* The bit follows the end position alone. Crossing a volume within one step arms the racer
           yet leaves the bit clear, and stepping out clears it for the next entry. */
        int inside = 1;
        for (int a = 0; a < 3; a++)
            if (ps->origin[a] < lo[a] || ps->origin[a] > hi[a])
                inside = 0;
        if (inside)
            w->give_bits |= bit;
        else
            w->give_bits &= ~bit;
    }
}
