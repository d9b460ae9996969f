/* Curved-patch collision: grids refined into facets of planes. This build
 * does not refine patches yet, so no patch is built. */
#include "stages.h"

int32_t zvk_world_add_patch(zvk_world *world, int32_t width, int32_t height, const float *points,
                            int32_t patch_class, int32_t flags)
{
    (void)world, (void)width, (void)height, (void)points, (void)patch_class, (void)flags;
    return ZVK_PATCH_NOT_BUILT;
}

int32_t zvk_world_add_trigger_patch(zvk_world *world, int32_t entity, int32_t width, int32_t height,
                                    const float *points)
{
    (void)world, (void)entity, (void)width, (void)height, (void)points;
    return ZVK_PATCH_NOT_BUILT;
}

void zvk_world_patch_set_entity(zvk_world *world, int32_t patch, int32_t entity)
{
    (void)world, (void)patch, (void)entity;
}
