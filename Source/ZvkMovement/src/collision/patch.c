/* The world's curved-patch set: collision and trigger patches, their
 * entities, bounds, and the rules record's patch flag. */
#include <stdio.h>
#include <stdlib.h>

#include "collision/patch_internal.h"

/* Holds the world's curved patches in one set that is created when the first patch is added, and
   aborts the program if memory runs out. Collision patches and trigger patches sit in separate
   arrays, and each entry owns the collision built for it. An add builds that collision first and
   touches the set only once the build has succeeded, so a bad grid leaves the world as it was. The
   bounds queries walk these arrays, and the rules flag is a copy of whether collision patches
   exist at the time of binding. */
static zvk_patch_set *patch_set_of(zvk_world *world)
{
    if (!world->patches) {
        world->patches = calloc(1, sizeof *world->patches);
        if (!world->patches) {
            fputs("zvk: out of memory\n", stderr);
            abort();
        }
    }
    return world->patches;
}

/* Checks the grid and builds its collision; 0 on success, else the
 * negative result of the add functions. */
static int32_t patch_make(int32_t width, int32_t height, const float *points, zvk_patch_collide **out)
{
    *out = NULL;
    /* The order matters: the range check reads every point and relies on the size and the null
       check made here. The -1 equals the negated grid error, so callers cannot tell it from a null
       world or a full set. */
    if (!zvk_patch_grid_valid(width, height, points))
        return -1;
    if (!zvk_patch_grid_in_range(width, height, points))
        return -ZVK_PATCH_ERR_RANGE;
    int err = zvk_patch_collide_build(width, height, points, out);
    return err ? -err : 0;
}

int32_t zvk_world_add_patch(zvk_world *world, int32_t width, int32_t height, const float *points,
                            int32_t patch_class, int32_t flags)
{
    if (!world)
        return -1;
    zvk_patch_collide *collide;
    /* On failure nothing has been built, so there is nothing to free; on success this function
       owns the collision until an entry takes it. */
    int32_t result = patch_make(width, height, points, &collide);
    if (result < 0)
        return result;
    zvk_patch_set *set = patch_set_of(world);
    /* The set is full, and since no entry will own the collision it has to be freed here. */
    if (set->patch_count == INT32_MAX) {
        zvk_patch_collide_free(collide);
        return -1;
    }
    int32_t index = set->patch_count;
    zvk_array_grow((void **)&set->patches, &set->patch_capacity, index + 1, sizeof *set->patches);
    zvk_patch_entry *entry = &set->patches[index];
    entry->collide = collide;
    entry->patch_class = patch_class;
    entry->flags = flags;
    /* -1 stands for no entity; zvk_world_patch_set_entity can fill it in later. */
    entry->entity = -1;
    entry->mover = -1;
    set->patch_count = index + 1;
    return index;
}

int32_t zvk_world_add_trigger_patch(zvk_world *world, int32_t entity, int32_t width, int32_t height,
                                    const float *points)
{
    /* Trigger patches need their entity at once, because there is no later call here to set it. */
    if (!world || entity < 0)
        return -1;
    zvk_patch_collide *collide;
    int32_t result = patch_make(width, height, points, &collide);
    if (result < 0)
        return result;
    zvk_patch_set *set = patch_set_of(world);
    if (set->trigger_count == INT32_MAX) {
        zvk_patch_collide_free(collide);
        return -1;
    }
    int32_t index = set->trigger_count;
    zvk_array_grow((void **)&set->triggers, &set->trigger_capacity, index + 1, sizeof *set->triggers);
    set->triggers[index].collide = collide;
    set->triggers[index].entity = entity;
    set->trigger_count = index + 1;
    return index;
}

void zvk_world_patch_set_entity(zvk_world *world, int32_t patch, int32_t entity)
{
    /* Only collision patches can be reached this way, and the entity number itself is stored
       unchecked. */
    if (!world || !world->patches || patch < 0 || patch >= world->patches->patch_count)
        return;
    world->patches->patches[patch].entity = entity;
}

int32_t zvk_world_patch_count(const zvk_world *world)
{
    return world && world->patches ? world->patches->patch_count : 0;
}

const zvk_patch_set *zvk_world_patches(const zvk_world *world)
{
    /* Null until the first patch is added or a set is installed. The world keeps ownership, so the
       pointer must not be used after the set has been replaced. */
    return world ? world->patches : NULL;
}

void zvk_world_set_patches(zvk_world *world, zvk_patch_set *patches)
{
    /* The caller gives up the set in every case, so without a world to hold it the set is freed at
       once. */
    if (!world) {
        zvk_patches_free(patches);
        return;
    }
    /* Installing the set already in place must not free it; passing null drops the current set. */
    if (world->patches != patches)
        zvk_patches_free(world->patches);
    world->patches = patches;
}

void zvk_patches_free(zvk_patch_set *patches)
{
    if (!patches)
        return;
    /* Each entry's collision is freed before the array that points to it. */
    for (int32_t i = 0; i < patches->patch_count; i++)
        zvk_patch_collide_free(patches->patches[i].collide);
    for (int32_t i = 0; i < patches->trigger_count; i++)
        zvk_patch_collide_free(patches->triggers[i].collide);
    free(patches->patches);
    free(patches->triggers);
    free(patches);
}

/* ------------------------------------------------------------------ bounds */

/* Unites the grid bounds of a collision (stored bounds less the margin of 1). */
static void bounds_unite(const zvk_patch_collide *pc, int *any, float lo[3], float hi[3])
{
    for (int a = 0; a < 3; a++) {
        float mn = pc->mins[a] + 1.0f, mx = pc->maxs[a] - 1.0f;
        /* The first collision sets the box outright. Without this test the zeros in lo and hi
           would count as a point, and a patch spanning 64 to 128 would come out as 0 to 128. */
        if (!*any || mn < lo[a])
            lo[a] = mn;
        if (!*any || mx > hi[a])
            hi[a] = mx;
    }
    *any = 1;
}

static int bounds_write(int any, const float lo[3], const float hi[3], float mins_out[3], float maxs_out[3])
{
    /* When nothing matched, the outputs keep whatever the caller had in them; otherwise either
       output may be null. */
    if (!any)
        return 0;
    for (int a = 0; a < 3; a++) {
        if (mins_out)
            mins_out[a] = lo[a];
        if (maxs_out)
            maxs_out[a] = hi[a];
    }
    return 1;
}

int zvk_patches_model_bounds(const zvk_patch_set *patches, int32_t entity, float mins_out[3], float maxs_out[3])
{
    /* An entity of -1 gathers the patches that have no entity. */
    float lo[3] = {0}, hi[3] = {0};
    int any = 0;
    if (patches)
        for (int32_t i = 0; i < patches->patch_count; i++)
            if (patches->patches[i].entity == entity)
                bounds_unite(patches->patches[i].collide, &any, lo, hi);
    return bounds_write(any, lo, hi, mins_out, maxs_out);
}

int zvk_patches_trigger_bounds(const zvk_patch_set *patches, int32_t entity, float mins_out[3],
                               float maxs_out[3])
{
    float lo[3] = {0}, hi[3] = {0};
    int any = 0;
    if (patches)
        for (int32_t i = 0; i < patches->trigger_count; i++)
            if (patches->triggers[i].entity == entity)
                bounds_unite(patches->triggers[i].collide, &any, lo, hi);
    return bounds_write(any, lo, hi, mins_out, maxs_out);
}

int zvk_world_patch_trigger_bounds(const zvk_world *world, int32_t entity, float mins_out[3], float maxs_out[3])
{
    /* Stricter than the set query it calls: here both outputs are required. */
    if (!world || !mins_out || !maxs_out)
        return 0;
    return zvk_patches_trigger_bounds(world->patches, entity, mins_out, maxs_out);
}

int zvk_patches_bounds(const zvk_patch_set *patches, float mins_out[3], float maxs_out[3])
{
    float lo[3] = {0}, hi[3] = {0};
    int any = 0;
    if (patches)
        for (int32_t i = 0; i < patches->patch_count; i++)
            bounds_unite(patches->patches[i].collide, &any, lo, hi);
    return bounds_write(any, lo, hi, mins_out, maxs_out);
}

/* ------------------------------------------------------------------- rules */

void zvk_rules_bind_patches(zvk_rules *rules, const zvk_world *world)
{
    /* Trigger patches do not raise the flag, and patches added after this call are not seen until
       it is made again. */
    if (rules)
        rules->patches = zvk_world_patch_count(world) > 0;
}

void zvk_rules_set_patches(zvk_rules *rules, int on)
{
    if (rules)
        rules->patches = on != 0;
}
