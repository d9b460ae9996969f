/* The run timer: timing volumes built from a map's entities and checked
 * after every tick to start, split, finish or reset a run. Times are clock
 * values plus the fraction of the tick at which the box reached a volume,
 * so runs less than a tick apart still order correctly. */
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "run/run.h"
#include "map/maptoken.h"
#include "collision/world_internal.h"
#include "ascii.h"

/* Turns map entities into box volumes and drives a run from idle to running to finished as the
   player's box meets them. Loading fills the volume list; after that, one update per tick tests
   the box at the tick's end against each volume and compares the result with the contact flags
   kept from the tick before. What changed is returned as event bits, while ticks and fractions
   stay in the timer for the elapsed and split readings. Clear comes before load, which appends to
   the list; a reset drops the run but keeps the volumes. */
_Static_assert(sizeof(zvk_timer_volume) == 40, "a timing volume is 40 bytes");
_Static_assert(sizeof(zvk_timer) == 11576, "zvk_timer is 11,576 bytes");

/* Fractions are therefore multiples of 1/16; on an 8 ms tick, times resolve to half a millisecond. */
#define SAMPLES 16

/* The dead flag counts only while the gameplay section is active. */
static int racer_dead(const zvk_player_state *ps)
{
    return ps->gameplay_section.active != 0 && (ps->gameplay_section.flags & ZVK_GPF_DEAD) != 0;
}

/* ------------------------------------------------------------ the volumes */

static int32_t timer_class_kind(const char *classname)
{
    static const struct {
        const char *name;
        int32_t kind;
    } classes[] = {
        {"trigger_start", ZVK_TIMER_VOLUME_START},
        {"df_trigger_start", ZVK_TIMER_VOLUME_START},
        {"target_startTimer", ZVK_TIMER_VOLUME_START},
        {"trigger_finish", ZVK_TIMER_VOLUME_FINISH},
        {"df_trigger_finish", ZVK_TIMER_VOLUME_FINISH},
        {"target_stopTimer", ZVK_TIMER_VOLUME_FINISH},
        {"trigger_checkpoint", ZVK_TIMER_VOLUME_CHECKPOINT},
        {"df_trigger_checkpoint", ZVK_TIMER_VOLUME_CHECKPOINT},
        {"target_checkpoint", ZVK_TIMER_VOLUME_CHECKPOINT},
        {"trigger_reset", ZVK_TIMER_VOLUME_RESET},
        {"df_trigger_reset", ZVK_TIMER_VOLUME_RESET},
        {"trigger_hurt", ZVK_TIMER_VOLUME_RESET},
    };
    /* Class names match without regard to case. The 0 returned for other classes doubles as "no
       kind" in the loader's tests. */
    for (size_t i = 0; i < sizeof classes / sizeof classes[0]; i++)
        if (zvk_ascii_equal_nocase(classname, classes[i].name))
            return classes[i].kind;
    return 0;
}

/* The integer a key holds; 0 when the key is missing or holds no number. */
static int key_integer(const zvk_map_entity *entity, const char *key, int32_t *out)
{
    const char *text = zvk_entity_value(entity, key);
    if (!text)
        return 0;
    const char *end = text;
    double value = zvk_number_parse(text, &end);
    /* The second test rejects NaN, the one value unequal to itself, which would slip through both
       clamps below. */
    if (end == text || !(value == value))
        return 0;
    /* Clamped before the cast, because converting a double outside the int32_t range is undefined.
       The cast then cuts toward zero, so 3.7 becomes 3. */
    if (value > 2147483647.0)
        value = 2147483647.0;
    if (value < -2147483648.0)
        value = -2147483648.0;
    *out = (int32_t)value;
    return 1;
}

/* count, else objective; fallback when neither holds a number. */
static int32_t checkpoint_number(const zvk_map_entity *entity, int32_t fallback)
{
    int32_t number;
    /* A count that holds no number falls through to objective, while a count of 0 is a valid
       number and is used. */
    if (key_integer(entity, "count", &number) || key_integer(entity, "objective", &number))
        return number;
    return fallback;
}

/* The timer entity a non-timer trigger fires, or -1. */
static int32_t targeted_timer_entity(const zvk_map *map, const zvk_course *course, int32_t index, int in_order,
                                     int quake_items)
{
    const zvk_map_entity *entity = &map->entities[index];
    const char *key = in_order && zvk_ascii_equal_nocase(entity->classname, "trigger_cts_xdf") ? "timer_target"
                                                                                            : "target";
    const char *target = zvk_entity_value(entity, key);
    if (target && target[0]) {
        /* The first match in entity order wins. Entities that share the name but have no timer
           class are passed over, so one target name may also drive other things. */
        for (int32_t j = 0; j < map->entity_count; j++) {
            const zvk_map_entity *other = &map->entities[j];
            const char *name = zvk_entity_value(other, "targetname");
            if (name && zvk_ascii_equal_nocase(name, target) && timer_class_kind(other->classname))
                return j;
        }
    }
    int32_t gated = -1;
    /* Without a direct target, the gameplay side may name a timer reached through a gate. Its
       index is checked against the entity list before it is used. */
    if (quake_items && zvk_gp_gate_timer(course, index, &gated) && gated >= 0 && gated < map->entity_count &&
        timer_class_kind(map->entities[gated].classname))
        return gated;
    return -1;
}

/* Grows one box around all the entity's brushes: brushes at x 0 to 64 and 128 to 192 give 0 to
   192, gap included. Brushes that cannot be read are skipped; if none can, the result is 0 and
   mins and maxs stay as they were. */
static int brush_union(const zvk_world *world, const zvk_map_entity *entity, float mins[3], float maxs[3])
{
    int found = 0;
    for (int32_t k = 0; k < entity->brush_count; k++) {
        float bmins[3], bmaxs[3];
        if (!zvk_world_brush_get(world, entity->first_brush + k, bmins, bmaxs, NULL))
            continue;
        for (int a = 0; a < 3; a++) {
            if (!found || bmins[a] < mins[a])
                mins[a] = bmins[a];
            if (!found || bmaxs[a] > maxs[a])
                maxs[a] = bmaxs[a];
        }
        found = 1;
    }
    return found;
}

void zvk_timer_clear(zvk_timer *timer)
{
    if (!timer)
        return;
    memset(timer, 0, sizeof *timer);
    /* By default a run starts when the box leaves the start volume. Loading can turn this off but
       never turns it back on, another reason to clear before each load. */
    timer->start_on_leave = 1;
}

/* Returns how many volumes were added. They are stored in map entity order, which is also the
   order in which an update checks them. */
int32_t zvk_timer_load_map(zvk_timer *timer, const zvk_course *course, const zvk_map *map)
{
    if (!timer || !map)
        return 0;
    const int q = zvk_gp_has_quake_items(course);
    /* The pointer is kept, not a copy, so the course must outlive the timer. Null switches off
       both the gate verdicts and the exact model tests. */
    timer->course = q ? course : NULL;
    timer->in_order = 0;
    if (q && map->entity_count > 0) {
        /* Entity 0 carries the map-wide keys. A value of exactly 1 selects in-order play, where
           the run starts on touching the start volume instead of on leaving it. */
        const char *cts = zvk_entity_value(&map->entities[0], "xdf_cts");
        if (cts && strcmp(cts, "1") == 0) {
            timer->in_order = 1;
            timer->start_on_leave = 0;
        }
    }

    int32_t added = 0;
    int32_t next_free = 0;
    for (int32_t i = 0; i < map->entity_count; i++) {
        const zvk_map_entity *entity = &map->entities[i];
        float mins[3] = {0, 0, 0}, maxs[3] = {0, 0, 0};
        /* A model index of 0 or more means the box came from the gameplay side; -1 means it has to
           be built from the entity's brushes. */
        int32_t model = q ? zvk_gp_entity_volume(course, i, mins, maxs) : -1;
        if (model < 0)
            model = -1;
        /* With neither brushes nor a model there is nothing to touch. Point entities such as
           target_startTimer drop out here and take part through the triggers that fire them. */
        if (entity->brush_count <= 0 && model < 0)
            continue;

        int32_t kind = timer_class_kind(entity->classname);
        int32_t number = 0;
        if (kind) {
            if (kind == ZVK_TIMER_VOLUME_CHECKPOINT)
                number = checkpoint_number(entity, next_free);
        } else {
            /* A trigger of another class takes its kind from the timer entity it fires, but keeps
               its own shape. */
            int32_t target = targeted_timer_entity(map, course, i, timer->in_order, q);
            if (target < 0)
                continue;
            kind = timer_class_kind(map->entities[target].classname);
            /* The number belongs to the target, so several triggers firing one checkpoint share
               it. Without a number the fallback is 0, not the next free one. */
            if (kind == ZVK_TIMER_VOLUME_CHECKPOINT)
                number = checkpoint_number(&map->entities[target], 0);
        }
        /* On maps with Quake III items a trigger_hurt hurts instead. */
        if (q && zvk_ascii_equal_nocase(entity->classname, "trigger_hurt"))
            continue;
        if (model < 0 && !brush_union(zvk_course_world(course), entity, mins, maxs))
            continue;
        /* An unnumbered checkpoint of a timer class takes the number after the last one given:
           unnumbered, count 5, unnumbered become 0, 5 and 6. A number out of range is replaced the
           same way, or the volume is dropped once the numbers have run out. */
        if (kind == ZVK_TIMER_VOLUME_CHECKPOINT) {
            if (number < 0 || number >= ZVK_TIMER_MAX_CHECKPOINTS) {
                if (next_free >= ZVK_TIMER_MAX_CHECKPOINTS)
                    continue;
                number = next_free;
            }
            next_free = number + 1;
        }
        if (timer->volume_count >= ZVK_TIMER_MAX_VOLUMES)
            continue;

        zvk_timer_volume *v = &timer->volumes[timer->volume_count++];
        v->kind = kind;
        v->number = number;
        for (int a = 0; a < 3; a++) {
            v->mins[a] = mins[a];
            v->maxs[a] = maxs[a];
        }
        v->model = model;
        /* The map index is kept because the gate verdict is asked for by entity, not by volume. */
        v->entity = i;
        /* The highest number plus one, not a count of volumes: two volumes that share number 0
           give a total of 1. */
        if (kind == ZVK_TIMER_VOLUME_CHECKPOINT && number + 1 > timer->checkpoint_total)
            timer->checkpoint_total = number + 1;
        added++;
    }
    return added;
}

/* Forgets the run but keeps the volumes, the checkpoint total, the course and the start mode, so
   the next run needs no reload. */
void zvk_timer_reset(zvk_timer *timer)
{
    if (!timer)
        return;
    timer->state = ZVK_TIMER_IDLE;
    timer->start_tick = 0;
    timer->finish_tick = 0;
    timer->start_fraction = 0.0f;
    timer->finish_fraction = 0.0f;
    memset(timer->checkpoint_ticks, 0, sizeof timer->checkpoint_ticks);
    memset(timer->checkpoint_fractions, 0, sizeof timer->checkpoint_fractions);
    memset(timer->checkpoint_hit, 0, sizeof timer->checkpoint_hit);
    timer->checkpoints_hit = 0;
    /* With contacts cleared, a box still standing in a volume counts as entering it again on the
       next update. The update restores the flag of the volume it is handling where that must not
       happen. */
    memset(timer->contact, 0, sizeof timer->contact);
}

/* ------------------------------------------------------------ the checks */

static int box_overlaps(const zvk_timer_volume *v, const float origin[3], const float mins[3],
                        const float maxs[3])
{
    for (int a = 0; a < 3; a++) {
        /* Strict comparisons let equal faces touch: a box reaching x 100 touches a volume that
           begins at 100. */
        if (origin[a] + mins[a] > v->maxs[a] || origin[a] + maxs[a] < v->mins[a])
            return 0;
    }
    return 1;
}

/* The box overlaps the volume and, for a trigger model in a timer course,
 * touches the model too. Touching counts. */
static int touches_at(const zvk_timer *timer, const zvk_timer_volume *v, const float origin[3],
                      const float mins[3], const float maxs[3])
{
    /* The box test runs first, so the model is asked only when its bounds are met. */
    if (!box_overlaps(v, origin, mins, maxs))
        return 0;
    if (v->model >= 0 && timer->course)
        return zvk_world_model_touches(timer->course->world, v->model, origin, mins, maxs);
    return 1;
}

/* The first of 16 points along the tick's move at which the box touches
 * the volume (want 1) or no longer touches it (want 0); 1 when none does
 * and for a teleport, which has no path to sample. */
static float crossing_fraction(const zvk_timer *timer, const zvk_timer_volume *v, const zvk_player_state *ps,
                               const float old_origin[3], const float mins[3], const float maxs[3], int want)
{
    if (ps->pm_flags & ZVK_PMF_TELEPORTED)
        return 1.0f;
    /* Point 0 is left out because it is where the tick before ended. Moving from x 0 to 32 with a
       box reaching 15 ahead, a volume that begins at 31 is first touched at x 16, the eighth
       point, so the result is 0.5. The box has its end-of-tick size at every point. */
    for (int i = 1; i <= SAMPLES; i++) {
        float f = (float)i / (float)SAMPLES;
        float p[3];
        for (int a = 0; a < 3; a++)
            p[a] = old_origin[a] + (ps->origin[a] - old_origin[a]) * f;
        if (touches_at(timer, v, p, mins, maxs) == want)
            return f;
    }
    return 1.0f;
}

/* Clears no splits or finish: callers start only from idle, after a clear or reset has emptied
   them. */
static void start_run(zvk_timer *timer, uint64_t clock, float fraction)
{
    timer->state = ZVK_TIMER_RUNNING;
    timer->start_tick = clock;
    timer->start_fraction = fraction;
}

/* Nothing of the run can be reached before it started. */
static float event_fraction(const zvk_timer *timer, uint64_t clock, float fraction)
{
    /* If a run starts at 0.75 of a tick and a finish in that same tick samples at 0.25, the finish
       moves to 0.75 and the run lasts 0 ticks instead of a negative time. */
    if (clock == timer->start_tick && fraction < timer->start_fraction)
        return timer->start_fraction;
    return fraction;
}

static void finish_run(zvk_timer *timer, uint64_t clock, float fraction)
{
    timer->state = ZVK_TIMER_FINISHED;
    timer->finish_tick = clock;
    timer->finish_fraction = event_fraction(timer, clock, fraction);
}

static int hit_checkpoint(zvk_timer *timer, int32_t number, uint64_t clock, float fraction)
{
    /* The range test guards the three arrays. A checkpoint already hit returns 0, so its first
       time stands and no second event is raised. */
    if (number < 0 || number >= ZVK_TIMER_MAX_CHECKPOINTS || timer->checkpoint_hit[number])
        return 0;
    timer->checkpoint_hit[number] = 1;
    timer->checkpoint_ticks[number] = clock;
    timer->checkpoint_fractions[number] = event_fraction(timer, clock, fraction);
    timer->checkpoints_hit++;
    return 1;
}

/* A frags filter decides the volume: only a touch after the filter passed
 * counts. */
static uint32_t update_gated(zvk_timer *timer, int32_t index, const zvk_player_state *ps, const float old_origin[3],
                             const float mins[3], const float maxs[3], uint64_t clock, int touching, int verdict)
{
    const zvk_timer_volume *v = &timer->volumes[index];
    /* The old flags are read before they are overwritten below; the switch needs both the old and
       the new contact. */
    const uint8_t old = timer->contact[index];
    const unsigned both = ZVK_TIMER_CONTACT_TOUCHING | ZVK_TIMER_CONTACT_FILTER_PASSED;
    const int passes = touching && verdict == 1;
    /* True on the tick the box arrives. If the filter passes later, while the box already stands
       inside, movement did not decide the moment, so the fraction used below is 1.0, the tick's
       end. */
    const int newly = touching && !(old & ZVK_TIMER_CONTACT_TOUCHING);
    uint8_t contact = 0;
    if (touching) {
        /* A pass is remembered for as long as the touch lasts; leaving the volume clears both
           flags. */
        const int passed = (old & ZVK_TIMER_CONTACT_FILTER_PASSED) || passes;
        contact = (uint8_t)(ZVK_TIMER_CONTACT_TOUCHING | (passed ? ZVK_TIMER_CONTACT_FILTER_PASSED : 0u));
    }
    timer->contact[index] = contact;

    switch (v->kind) {
    case ZVK_TIMER_VOLUME_START:
        if (timer->state != ZVK_TIMER_IDLE)
            return 0;
        if (timer->start_on_leave) {
            /* Starting on leave needs a touch that had passed the filter by the tick before. The
               verdict on the leaving tick itself is not consulted. */
            if (touching || (old & both) != both)
                return 0;
            start_run(timer, clock, crossing_fraction(timer, v, ps, old_origin, mins, maxs, 0));
        } else {
            if (!passes)
                return 0;
            start_run(timer, clock, newly ? crossing_fraction(timer, v, ps, old_origin, mins, maxs, 1) : 1.0f);
        }
        return ZVK_TIMER_EV_STARTED;
    case ZVK_TIMER_VOLUME_FINISH:
        /* Each touching tick with a passing verdict qualifies, not just the entry, so a filter met
           while the box waits inside still finishes the run. */
        if (!passes || timer->state != ZVK_TIMER_RUNNING)
            return 0;
        finish_run(timer, clock, newly ? crossing_fraction(timer, v, ps, old_origin, mins, maxs, 1) : 1.0f);
        return ZVK_TIMER_EV_FINISHED;
    case ZVK_TIMER_VOLUME_CHECKPOINT:
        if (!passes || timer->state != ZVK_TIMER_RUNNING)
            return 0;
        if (!hit_checkpoint(timer, v->number, clock,
                            newly ? crossing_fraction(timer, v, ps, old_origin, mins, maxs, 1) : 1.0f))
            return 0;
        return ZVK_TIMER_EV_CHECKPOINT;
    default:
        return 0;
    }
}

/* Call once per tick after the move, with the origin from before it and a clock that grows by one
   each tick. Volumes are handled in list order and see the state left by those before them, so one
   tick can both start a run and hit a checkpoint listed later. */
uint32_t zvk_timer_update(zvk_timer *timer, const zvk_player_state *ps, const float old_origin[3], uint64_t clock)
{
    if (!timer || !ps)
        return 0;
    /* Checked before any volume, so a dead racer can neither finish nor split; the reset bit
       returns on every tick until the flag clears. */
    if (racer_dead(ps)) {
        zvk_timer_reset(timer);
        return ZVK_TIMER_EV_RESET;
    }
    /* Without an old origin the move has no length. All 16 points then coincide, and a crossing is
       placed at the first, 1/16. */
    if (!old_origin)
        old_origin = ps->origin;
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);

    uint32_t bits = 0;
    for (int32_t i = 0; i < timer->volume_count && i < ZVK_TIMER_MAX_VOLUMES; i++) {
        const zvk_timer_volume *v = &timer->volumes[i];
        /* Contact is judged where the tick ended; the path is sampled only to place an event
           within the tick. */
        const int touching = touches_at(timer, v, ps->origin, mins, maxs);
        const int was = (timer->contact[i] & ZVK_TIMER_CONTACT_TOUCHING) != 0;
        const int entered = touching && !was;
        const int left = !touching && was;

        if (timer->course) {
            /* A verdict of 0 or 1 means a filter governs this volume, and update_gated handles it
               completely. Other verdicts go on to the plain rules below. */
            int verdict = zvk_gp_gate_verdict(timer->course, ps, v->entity);
            if (verdict == 0 || verdict == 1) {
                bits |= update_gated(timer, i, ps, old_origin, mins, maxs, clock, touching, verdict);
                continue;
            }
        }

        timer->contact[i] = (uint8_t)(touching ? ZVK_TIMER_CONTACT_TOUCHING : 0u);
        /* In-order play accepts a standing touch as well as an entry, so a volume touched too
           early still counts once its turn comes. */
        const int reach = timer->in_order ? touching : entered;
        switch (v->kind) {
        case ZVK_TIMER_VOLUME_START:
            /* Touching the start after a finish begins a new run in the same tick: the reset makes
               the timer idle and the next test starts it. The caller sees the started bit without
               a reset bit. The contact flag is put back because the reset wiped it. */
            if (timer->in_order && touching && timer->state == ZVK_TIMER_FINISHED) {
                zvk_timer_reset(timer);
                timer->contact[i] = ZVK_TIMER_CONTACT_TOUCHING;
            }
            if (timer->state == ZVK_TIMER_IDLE && (timer->start_on_leave ? left : reach)) {
                /* Leaving starts the run where the box came out of the volume. */
                start_run(timer, clock,
                          crossing_fraction(timer, v, ps, old_origin, mins, maxs, timer->start_on_leave ? 0 : 1));
                bits |= ZVK_TIMER_EV_STARTED;
            }
            break;
        case ZVK_TIMER_VOLUME_FINISH:
            /* In-order play also requires as many hits as the checkpoint total; otherwise missed
               checkpoints do not hold up the finish. */
            if (reach && timer->state == ZVK_TIMER_RUNNING &&
                (!timer->in_order || timer->checkpoints_hit == timer->checkpoint_total)) {
                finish_run(timer, clock, crossing_fraction(timer, v, ps, old_origin, mins, maxs, 1));
                bits |= ZVK_TIMER_EV_FINISHED;
            }
            break;
        case ZVK_TIMER_VOLUME_CHECKPOINT:
            /* In order, the number must equal the hits so far: after 0 and 1, only number 2
               counts. hit_checkpoint stands last because it changes the timer, and
               short-circuiting keeps it from running when an earlier test fails. */
            if (reach && timer->state == ZVK_TIMER_RUNNING &&
                (!timer->in_order || timer->checkpoints_hit == v->number) &&
                hit_checkpoint(timer, v->number, clock, crossing_fraction(timer, v, ps, old_origin, mins, maxs, 1)))
                bits |= ZVK_TIMER_EV_CHECKPOINT;
            break;
        case ZVK_TIMER_VOLUME_RESET:
            /* Acts on entry alone. The contact flag is restored after the reset; without that,
               standing in the volume would raise the event on every tick. Bits gathered from
               earlier volumes stay set beside the reset bit. */
            if (entered) {
                zvk_timer_reset(timer);
                timer->contact[i] = ZVK_TIMER_CONTACT_TOUCHING;
                bits |= ZVK_TIMER_EV_RESET;
            }
            break;
        default:
            break;
        }
    }
    return bits;
}

/* ------------------------------------------------------------ the times */

float zvk_timer_elapsed(const zvk_timer *timer, uint64_t clock, double scale)
{
    if (!timer)
        return 0.0f;
    /* Doubles hold a sixteenth of a tick beside a large clock value, where a float would round it
       away. */
    double ticks;
    if (timer->state == ZVK_TIMER_FINISHED) {
        /* A finished run ignores the clock passed in. Start 100 + 0.25 and finish 200 + 0.5 give
           100.25 ticks, or 802 ms at a scale of 8. */
        ticks = (double)timer->finish_tick + (double)timer->finish_fraction - (double)timer->start_tick -
                (double)timer->start_fraction;
    } else if (timer->state == ZVK_TIMER_RUNNING) {
        /* The clock names the tick just run, which ends at clock + 1 on the
         * scale the start was placed on: what a finish at the end of this
         * tick would read. */
        if (clock < timer->start_tick)
            return 0.0f;
        /* Start 100 + 0.25 read at clock 103 gives 3.75 ticks, 30 ms at a scale of 8. The guard
           above keeps the unsigned subtraction from wrapping. */
        ticks = (double)(clock - timer->start_tick) + 1.0 - (double)timer->start_fraction;
    } else {
        return 0.0f;
    }
    if (ticks < 0.0)
        ticks = 0.0;
    return (float)(ticks * scale);
}

float zvk_timer_split(const zvk_timer *timer, int32_t checkpoint, double scale)
{
    /* -1 marks a checkpoint not hit, since 0 is a valid split. Splits stay readable after the
       finish, until a reset or clear. */
    if (!timer || checkpoint < 0 || checkpoint >= ZVK_TIMER_MAX_CHECKPOINTS || !timer->checkpoint_hit[checkpoint])
        return -1.0f;
    double ticks = (double)timer->checkpoint_ticks[checkpoint] + (double)timer->checkpoint_fractions[checkpoint] -
                   (double)timer->start_tick - (double)timer->start_fraction;
    if (ticks < 0.0)
        ticks = 0.0;
    return (float)(ticks * scale);
}

/* Takes an index into the volume list, not a checkpoint number. It ignores filters and contact
   flags and changes nothing. */
int zvk_timer_touches_trigger(const zvk_timer *timer, int32_t volume, const zvk_player_state *ps)
{
    if (!timer || !ps || volume < 0 || volume >= timer->volume_count || volume >= ZVK_TIMER_MAX_VOLUMES)
        return 0;
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);
    return touches_at(timer, &timer->volumes[volume], ps->origin, mins, maxs);
}

/* Measures from the player's box, not its origin; 0 means touching or overlapping, and -1 a bad
   argument. */
double zvk_timer_trigger_distance(const zvk_timer *timer, int32_t volume, const zvk_player_state *ps)
{
    if (!timer || !ps || volume < 0 || volume >= timer->volume_count || volume >= ZVK_TIMER_MAX_VOLUMES)
        return -1.0;
    const zvk_timer_volume *v = &timer->volumes[volume];
    float mins[3], maxs[3];
    zvk_pm_bounds(ps, mins, maxs);
    double sum = 0.0;
    for (int a = 0; a < 3; a++) {
        double lo = (double)ps->origin[a] + (double)mins[a];
        double hi = (double)ps->origin[a] + (double)maxs[a];
        /* A gap is positive only where the two boxes are apart on that axis: gaps of 3, 4 and 0
           give a distance of 5. */
        double gap = 0.0;
        if ((double)v->mins[a] > hi)
            gap = (double)v->mins[a] - hi;
        else if (lo > (double)v->maxs[a])
            gap = lo - (double)v->maxs[a];
        sum += gap * gap;
    }
    double distance = sqrt(sum);
    if (v->model >= 0 && timer->course) {
        float model = zvk_world_model_distance(timer->course->world, v->model, ps->origin, mins, maxs);
        /* A trigger model can lie farther away than its bounding box, so the larger distance is
           kept. A negative model result is ignored and the box distance stands. */
        if (model >= 0.0f && (double)model > distance)
            distance = (double)model;
    }
    return distance;
}
