/* The gameplay block compiled from a map's entities, and the check of entity
 * classes a map may not use. Neither is part of this build yet: every map is
 * accepted and loads without a gameplay block. */
#include "stages.h"

int zvk_map_check_weapon_entities(const zvk_map *map, char *err, size_t err_size)
{
    (void)map, (void)err, (void)err_size;
    return 1;
}

int zvk_gp_compile(zvk_world *world, const zvk_map *map, char *err, size_t err_size)
{
    (void)world, (void)map, (void)err, (void)err_size;
    return 1;
}
