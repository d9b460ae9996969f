/* The course loader: the map reader turns the text into entities and brushes,
 * then each area's loader runs on the whole entity list, in this order. */
#include "course/course.h"
#include "map/maptoken.h"
#include "map/stages.h"

static int load_stages(zvk_world *world, const zvk_map *map, zvk_face_mesh *mesh, int moving_patches, char *err,
                       size_t err_size)
{
    zvk_world_build_index(world);
    if (!zvk_map_check_weapon_entities(map, err, err_size))
        return 0;
    if (!zvk_map_check_moving_patches(map, moving_patches, err, err_size))
        return 0;
    if (!zvk_map_load_traversal(world, map, err, err_size))
        return 0;
    if (!zvk_map_load_weapon_rules(world, map, err, err_size))
        return 0;
    if (!zvk_gp_compile(world, map, err, err_size))
        return 0;
    if (mesh)
        zvk_mesh_build_vertex_triangles(mesh);
    return 1;
}

int zvk_map_read(zvk_world *world, const char *text, zvk_map *map, zvk_face_mesh *mesh,
                 const zvk_face_options *options, char *err, size_t err_size)
{
    int moving_patches;
    int ok = zvk_map_read_text(world, text, map, mesh, options, err, err_size, &moving_patches) &&
             load_stages(world, map, mesh, moving_patches, err, err_size);
    if (!ok)
        zvk_map_free(map);
    return ok;
}
