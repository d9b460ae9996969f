/* Weapon-course configuration: give volumes, weapon doors and ammunition.
 * Not part of this build yet: maps load without a configuration. */
#include "stages.h"

int zvk_map_load_weapon_rules(zvk_world *world, const zvk_map *map, char *err, size_t err_size)
{
    (void)world, (void)map, (void)err, (void)err_size;
    return 1;
}
