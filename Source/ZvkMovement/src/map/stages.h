/* The map area's loading stage that the course loader runs after the map
 * reader; the later areas' stages (refused weapon entities, traversal
 * volumes, the weapon-course configuration, the gameplay compiler) are in
 * their faces. */
#ifndef ZVK_STAGES_H
#define ZVK_STAGES_H

#include "map/map.h"

/* A patch built inside an entity that may move asks for quake_entities 1. */
int zvk_map_check_moving_patches(const zvk_map *map, int moving_patches, char *err, size_t err_size);

#endif
