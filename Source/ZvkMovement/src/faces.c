/* Brush faces for the level meshes. The face mesh record arrives with the
 * face builder; until then no faces are built. */
#include "stages.h"

int32_t zvk_brush_build_faces(zvk_face_mesh *mesh, const zvk_brush_side *sides, int32_t count,
                              const zvk_face_options *options)
{
    (void)mesh, (void)sides, (void)count, (void)options;
    return 0;
}

void zvk_mesh_build_vertex_triangles(zvk_face_mesh *mesh)
{
    (void)mesh;
}

int32_t zvk_mesh_material_count(const zvk_face_mesh *mesh)
{
    (void)mesh;
    return 0;
}
