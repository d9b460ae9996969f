/* Loading stages that the map reader calls and that later parts of the
 * library fill in: curved-patch collision, the face builder, traversal
 * volumes, the weapon-course configuration, refused weapon entities and the
 * gameplay compiler. Until a stage exists it changes nothing: it accepts the
 * map and adds nothing to the world. */
#ifndef ZVK_STAGES_H
#define ZVK_STAGES_H

#include "zvk.h"

/* Patch building answers this when the build has no patch collision; the
 * reader then counts the patch as skipped. */
#define ZVK_PATCH_NOT_BUILT (-100)

int32_t zvk_world_add_patch(zvk_world *world, int32_t width, int32_t height, const float *points,
                            int32_t patch_class, int32_t flags);
int32_t zvk_world_add_trigger_patch(zvk_world *world, int32_t entity, int32_t width, int32_t height,
                                    const float *points);
void zvk_world_patch_set_entity(zvk_world *world, int32_t patch, int32_t entity);

int32_t zvk_brush_build_faces(zvk_face_mesh *mesh, const zvk_brush_side *sides, int32_t count,
                              const zvk_face_options *options);
void zvk_mesh_build_vertex_triangles(zvk_face_mesh *mesh);
int32_t zvk_mesh_material_count(const zvk_face_mesh *mesh);

int zvk_map_check_weapon_entities(const zvk_map *map, char *err, size_t err_size);
int zvk_map_load_traversal(zvk_world *world, const zvk_map *map, char *err, size_t err_size);
int zvk_map_load_weapon_rules(zvk_world *world, const zvk_map *map, char *err, size_t err_size);
int zvk_gp_compile(zvk_world *world, const zvk_map *map, char *err, size_t err_size);

#endif
