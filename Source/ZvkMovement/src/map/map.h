/* The map area's face: brush faces and the rails found on them. The map
 * tokens and stage numbers its readers share are in maptoken.h and
 * stages.h. */
#ifndef ZVK_MAP_FACE_H
#define ZVK_MAP_FACE_H

#include "collision/collision.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- brush faces and rails (src/map) --- */

int32_t zvk_mesh_material_count(const zvk_face_mesh *mesh);
/* Adds a grind rail for every upward ridge edge at least min_length long
 * whose two shaders begin with one prefix of the null-terminated list; the
 * number added. */
int32_t zvk_world_add_rails(zvk_world *world, const zvk_face_mesh *mesh, float min_length,
                            const char *const *prefixes);

#ifdef __cplusplus
}
#endif

#endif
