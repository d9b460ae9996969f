/* What the checks of a stored gameplay section share: the image under
 * test, its clock, and the bounds that the map's items put on what a run
 * could hold by now. */
#ifndef ZVK_GAMEPLAY_VALIDATE_INTERNAL_H
#define ZVK_GAMEPLAY_VALIDATE_INTERNAL_H

#include "gameplay/gameplay_internal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZVK_GPV_UNLIMITED INT64_MAX
#define ZVK_GPV_NONE INT64_MAX
#define ZVK_GPV_SATURATION 0x10000000000LL
#define ZVK_GPV_FLOOR (-500000000LL)
#define ZVK_GPV_EPOCH 500000000LL

typedef struct zvk_gpv {
    const zvk_course *course;
    const zvk_gameplay *gp;
    const zvk_rules *rules;
    const zvk_gameplay_section *s;
    const zvk_weapon_state *weapons; /* may be null */
    int64_t c;        /* the image's clock */
    int64_t start;    /* the run's start on that clock */
    int64_t elapsed;  /* since the run's start */
    int loadout_run;  /* the rules carry the rocket launcher or the plasma gun */
    char *err;
    size_t err_size;
} zvk_gpv;

/* Writes the sentence (when there is a buffer) and answers 0. */
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
int zvk_gpv_fail(zvk_gpv *v, const char *format, ...);

/* Seconds as milliseconds: 0 when not positive, at most 0x8000000. */
int64_t zvk_gpv_ms(double seconds);
int64_t zvk_gpv_saturate(int64_t value);

/* An item's respawn: whether it comes back, and its shortest and longest
 * interval. */
typedef struct zvk_gpv_interval {
    int respawns;
    int64_t shortest, longest;
} zvk_gpv_interval;

zvk_gpv_interval zvk_gpv_item_interval(const zvk_gp_item *item);
int64_t zvk_gpv_item_amount(const zvk_gameplay *gp, const zvk_gp_item *item);
/* How often the item came back by now, and whether it is there. */
int64_t zvk_gpv_respawns(const zvk_gpv *v, int32_t item, int *present);
/* The most the class's items (tag -1: any) give by now over base. */
int64_t zvk_gpv_amount_bound(const zvk_gpv *v, int32_t item_class, int32_t tag, int64_t base);
/* Milliseconds of powerup k the map's pickups give by now. */
int64_t zvk_gpv_powerup_bound(const zvk_gpv *v, int32_t powerup);
int zvk_gpv_has_item(const zvk_gameplay *gp, int32_t item_class, int32_t tag);
int zvk_gpv_health_bound(const zvk_gpv *v);
int zvk_gpv_armour_bound(const zvk_gpv *v);
/* Excluded for the style the image's flags name. */
int zvk_gpv_excluded(const zvk_gpv *v, const zvk_gp_entity *e);
int zvk_gpv_kill_trigger(const zvk_gpv *v, const zvk_gp_entity *e);
int zvk_gpv_could_be_back(const zvk_gpv *v, const zvk_gp_item *item, int64_t t);

/* The check groups, in the validator's order; each answers 1 or fails. */
int zvk_gpv_items(zvk_gpv *v);
int zvk_gpv_timers(zvk_gpv *v);
int zvk_gpv_movers(zvk_gpv *v);
int zvk_gpv_weapons(zvk_gpv *v);

#ifdef __cplusplus
}
#endif

#endif
