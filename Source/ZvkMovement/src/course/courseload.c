/* The course loader: the map reader turns the text into entities and brushes
 * of a new world, then each area's loader runs on the whole entity list, in
 * this order, filling in the course's parts. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "course/course.h"
#include "map/maptoken.h"
#include "map/stages.h"

static int load_stages(zvk_course *course, const zvk_map *map, zvk_face_mesh *mesh, int moving_patches, char *err,
                       size_t err_size)
{
    zvk_world_build_index(course->world);
    if (!zvk_map_check_weapon_entities(map, err, err_size))
        return 0;
    if (!zvk_map_check_moving_patches(map, moving_patches, err, err_size))
        return 0;
    if (!zvk_map_load_traversal(course, map, err, err_size))
        return 0;
    if (!zvk_map_load_weapon_rules(course, map, err, err_size))
        return 0;
    if (!zvk_gp_compile(course, map, err, err_size))
        return 0;
    if (mesh)
        zvk_mesh_build_vertex_triangles(mesh);
    return 1;
}

int zvk_course_load(zvk_course *course, const char *text, zvk_map *map, zvk_face_mesh *mesh,
                    const zvk_face_options *options, char *err, size_t err_size)
{
    if (!course) {
        if (err && err_size > 0)
            snprintf(err, err_size, "no course to read into");
        if (map)
            memset(map, 0, sizeof *map);
        return 0;
    }
    zvk_course_free(course);
    course->world = zvk_world_create();
    if (!course->world) {
        if (err && err_size > 0)
            snprintf(err, err_size, "out of memory for the course's world");
        if (map)
            memset(map, 0, sizeof *map);
        return 0;
    }
    int moving_patches;
    int ok = zvk_map_read_text(course->world, text, map, mesh, options, err, err_size, &moving_patches) &&
             load_stages(course, map, mesh, moving_patches, err, err_size);
    if (!ok)
        zvk_map_free(map);
    return ok;
}

void zvk_course_free(zvk_course *course)
{
    if (!course)
        return;
    zvk_gp_free(course->gameplay);
    /* The weapon-course configuration is one flat record copied whole. */
    free(course->weapons);
    zvk_traversal_free(course->traversal);
    zvk_world_free(course->world);
    memset(course, 0, sizeof *course);
}
