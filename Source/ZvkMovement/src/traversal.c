/* Traversal volumes: launch pads, speed-keeping teleports and one-way clips.
 * Their loader is not part of this build yet: maps load without them. */
#include "stages.h"

int zvk_map_load_traversal(zvk_world *world, const zvk_map *map, char *err, size_t err_size)
{
    (void)world, (void)map, (void)err, (void)err_size;
    return 1;
}
