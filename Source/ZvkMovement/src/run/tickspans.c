/* What one tick can change: callers that keep images of the player state
 * or the timer compare only these ranges from tick to tick. A range is
 * left out only where no writer of a tick reaches: slots past the course's
 * gameplay counts, and the weapon state where nothing can arm or fire. */
#include <stddef.h>
#include <stdint.h>

#include "collision/world_internal.h"
#include "gameplay/gameplay_internal.h"
#include "weapons/weapons_internal.h"

typedef struct span_list {
    zvk_byte_span *spans;
    int32_t count;
} span_list;

/* Adjoining ranges are joined, empty ones dropped. */
static void add_span(span_list *list, size_t offset, size_t size)
{
    if (size == 0)
        return;
    if (list->count > 0) {
        zvk_byte_span *last = &list->spans[list->count - 1];
        if ((size_t)last->offset + (size_t)last->size == offset) {
            last->size += (int32_t)size;
            return;
        }
    }
    if (list->count == ZVK_TICK_SPANS_MAX)
        return;
    list->spans[list->count].offset = (int32_t)offset;
    list->spans[list->count].size = (int32_t)size;
    list->count++;
}

static int32_t clamped_count(int32_t count, int32_t most)
{
    return count < 0 ? 0 : count > most ? most : count;
}

#define GAMEPLAY_AT(field) (offsetof(zvk_player_state, gameplay_section) + offsetof(zvk_gameplay_section, field))

int32_t zvk_pmove_spans(const zvk_course *course, const zvk_rules *rules, zvk_byte_span spans[ZVK_TICK_SPANS_MAX])
{
    if (!spans)
        return 0;
    span_list list = {spans, 0};
    const zvk_gameplay *gp = zvk_course_gameplay(course);
    add_span(&list, 0, offsetof(zvk_player_state, weapon_section));
    /* Gameplay entities and items arm and load too, not only the weapon
     * source; without either a tick only empties the shot list. */
    if (gp || zvk_weapon_source_of(course, rules).kind != ZVK_WSRC_NONE) {
        add_span(&list, offsetof(zvk_player_state, weapon_section), sizeof(zvk_weapon_section));
    } else {
        add_span(&list, offsetof(zvk_player_state, weapon_section) + offsetof(zvk_weapon_section, shot_count),
                 sizeof(int32_t));
    }
    add_span(&list, GAMEPLAY_AT(active), GAMEPLAY_AT(item_ready) - GAMEPLAY_AT(active));
    if (gp) {
        const int32_t items = clamped_count(gp->item_count, ZVK_GP_MAX_ITEMS);
        const int32_t timers = clamped_count(gp->timer_slot_count, ZVK_GP_MAX_TIMERS);
        const int32_t movers = clamped_count(gp->mover_count, ZVK_GP_MAX_MOVERS);
        add_span(&list, GAMEPLAY_AT(item_ready), (size_t)items * sizeof(int32_t));
        add_span(&list, GAMEPLAY_AT(timer), (size_t)timers * sizeof(int32_t));
        add_span(&list, GAMEPLAY_AT(mover_state), (size_t)movers * sizeof(zvk_gp_mover_state));
    }
    add_span(&list, offsetof(zvk_player_state, forcejump), sizeof(zvk_player_state) - offsetof(zvk_player_state, forcejump));
    return list.count;
}

int32_t zvk_timer_update_spans(const zvk_timer *timer, zvk_byte_span spans[ZVK_TICK_SPANS_MAX])
{
    if (!spans || !timer)
        return 0;
    span_list list = {spans, 0};
    const int32_t volumes = clamped_count(timer->volume_count, ZVK_TIMER_MAX_VOLUMES);
    const int32_t checkpoints = clamped_count(timer->checkpoint_total, ZVK_TIMER_MAX_CHECKPOINTS);
    add_span(&list, offsetof(zvk_timer, state), offsetof(zvk_timer, checkpoint_ticks) - offsetof(zvk_timer, state));
    add_span(&list, offsetof(zvk_timer, checkpoint_ticks), (size_t)checkpoints * sizeof(uint64_t));
    add_span(&list, offsetof(zvk_timer, checkpoint_fractions), (size_t)checkpoints * sizeof(float));
    add_span(&list, offsetof(zvk_timer, checkpoint_hit), (size_t)checkpoints * sizeof(int32_t));
    add_span(&list, offsetof(zvk_timer, checkpoints_hit), sizeof(int32_t));
    add_span(&list, offsetof(zvk_timer, contact), (size_t)volumes);
    return list.count;
}
