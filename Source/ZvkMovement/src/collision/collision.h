/* The collision area's face to the rest of the library: the world's
 * records beside the public ones, patches, trigger models and one-way
 * clips. Shared maths (vec3.h) and the allocators (world_internal.h)
 * belong to this area. */
#ifndef ZVK_COLLISION_FACE_H
#define ZVK_COLLISION_FACE_H

#include "zvk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- collision world (src/collision) --- */

enum { ZVK_CONTENTS_LIQUID = ZVK_CONTENTS_WATER | ZVK_CONTENTS_SLIME | ZVK_CONTENTS_LAVA };

enum {
    ZVK_SURF_SLICK = 1,
    ZVK_SURF_NOSTEP = 2,
    ZVK_SURF_SKY = 4,
    ZVK_SURF_NOIMPACT = 8
};

int zvk_world_mark_noimpact_sides(zvk_world *world, int32_t brush, const zvk_plane *side_planes,
                                  const int32_t *side_flags, int32_t count);
double zvk_world_corner_checks(const zvk_world *world);
int32_t zvk_world_add_rail(zvk_world *world, const float start[3], const float end[3]);

/* The flags of a world plane by its index into the plane array; 0 when out of range. */
int32_t zvk_world_plane_flags(const zvk_world *world, int32_t plane_index);
/* Index of the brush's first plane in the world plane array; -1 when out of range. */
int32_t zvk_world_brush_first_plane(const zvk_world *world, int32_t index);

void zvk_trace_box_movers(const zvk_world *world, zvk_trace_result *result, const float start[3],
                          const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                          const zvk_player_state *ps);

/* --- curved patches (src/collision) --- */

typedef struct zvk_patch_set zvk_patch_set;

/* Curved patches: a control grid of width x height points (point of row r
 * and column c at r + width * c, x y z each) refined into flat facets.
 * Classes are contents bits: 1 solid, 2 player clip, 4 trigger. The add
 * functions return the new patch's index, or -1 (no world, invalid grid),
 * -2 (more than 2048 planes), -3 (more than 1024 facets), -4 (refinement
 * grew past its limit), -5 (a facet needed more than 63 borders) or -6 (a
 * point 65,535 units or more from the origin); nothing of a failed patch
 * is kept. */
int32_t zvk_world_add_patch(zvk_world *world, int32_t width, int32_t height, const float *points,
                            int32_t patch_class, int32_t flags);
/* A trigger patch of the map entity (entity >= 0): touched, never traced. */
int32_t zvk_world_add_trigger_patch(zvk_world *world, int32_t entity, int32_t width, int32_t height,
                                    const float *points);
void zvk_world_patch_set_entity(zvk_world *world, int32_t patch, int32_t entity);
/* Collision patches (trigger patches not counted). */
int32_t zvk_world_patch_count(const zvk_world *world);
const zvk_patch_set *zvk_world_patches(const zvk_world *world);
/* Installs a set (the world owns it afterwards), freeing the previous one
 * unless it is the same; with a null world the set is freed. */
void zvk_world_set_patches(zvk_world *world, zvk_patch_set *patches);
void zvk_patches_free(zvk_patch_set *patches);

/* 1 and the union of the grid bounds of the entity's collision patches,
 * respectively trigger patches, or of all collision patches; 0 when there
 * are none. Each out may be null. */
int zvk_patches_model_bounds(const zvk_patch_set *patches, int32_t entity, float mins_out[3], float maxs_out[3]);
int zvk_patches_trigger_bounds(const zvk_patch_set *patches, int32_t entity, float mins_out[3],
                               float maxs_out[3]);
int zvk_patches_bounds(const zvk_patch_set *patches, float mins_out[3], float maxs_out[3]);

/* 1 when the box origin+mins..origin+maxs touches one of the entity's
 * trigger patches. */
int zvk_patches_trigger_touches(const zvk_patch_set *patches, int32_t entity, const float origin[3],
                                const float mins[3], const float maxs[3]);
/* 1 when the box overlaps a solid or player-clip patch carried by the mover
 * at the state's time. */
int zvk_patches_overlap_mover(const zvk_world *world, const zvk_player_state *ps, int32_t mover,
                              const float origin[3], const float mins[3], const float maxs[3]);
/* Continues a box trace against the collision patches whose class shares a
 * bit with the mask (zvk_trace calls it after the brushes). A hit sets
 * brush -1 and the patch's mover; a patch hit at a brush's fraction does
 * not replace the brush, judged with the brush epsilon (1/32 without one). */
void zvk_patches_trace(const zvk_patch_set *patches, zvk_trace_result *result, const float start[3],
                       const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                       const zvk_world *world, const zvk_player_state *ps);
void zvk_patches_trace_eps(const zvk_patch_set *patches, zvk_trace_result *result, const float start[3],
                           const float end[3], const float mins[3], const float maxs[3], uint32_t mask,
                           const zvk_world *world, const zvk_player_state *ps, float epsilon);

/* --- bevel sets, trigger models and one-way clips (src/collision) --- */

/* The bevel sets that trigger models and traversal volumes test against;
 * their layout lives with the world (world_internal.h). */
typedef struct zvk_bevel_set zvk_bevel_set;

/* Largest plane count of a brush (axial bevels included) that gets a bevel set. */
#define ZVK_BEVEL_MAX_BRUSH_PLANES 70
/* The bevel-set building a world may do over its whole life. */
#define ZVK_BEVEL_BUDGET 256000000.0

/* Builds the bevel set of one brush into *set (which it owns afterwards, in
 * the world's bevel-set array or freed by the caller). Charges the world's
 * bevel budget; 0 when refused, with *set left empty. */
int zvk_bevel_set_build(zvk_bevel_set *set, zvk_world *world, int32_t brush);
/* corners holds corner_count points as x, y, z triples. 1 when the slab was
 * added, 0 when its direction is degenerate or already present. */
int zvk_bevel_add_slab(zvk_bevel_set *set, const float direction[3], const float *corners,
                       int32_t corner_count);
/* 1 when the box swept from start to end meets the set, with the entry
 * fraction and whether the start lies inside (either out may be null). */
int zvk_bevel_set_sweep(const zvk_bevel_set *set, const float start[3], const float end[3], const float mins[3],
                        const float maxs[3], float *entry_out, int *start_inside_out);

/* A trigger model over the brush run first..first+count-1 plus the trigger
 * patches of a map entity (-1 for none); its index, or -1 when refused. */
int32_t zvk_world_add_model(zvk_world *world, int32_t first_brush, int32_t brush_count, int32_t patch_entity);
/* 0 when the box origin+mins..origin+maxs touches the model, -1 when there is
 * no such model. */
float zvk_world_model_distance(const zvk_world *world, int32_t model, const float origin[3], const float mins[3],
                               const float maxs[3]);
int zvk_world_model_touches(const zvk_world *world, int32_t model, const float origin[3], const float mins[3],
                            const float maxs[3]);

/* Each returns the new record's index, or -1 when invalid. */
int32_t zvk_world_add_oneway_clip(zvk_world *world, const float mins[3], const float maxs[3],
                                  const float normal[3]);
int32_t zvk_world_oneway_clip_count(const zvk_world *world);
int32_t zvk_world_model_count(const zvk_world *world);

/* Cut result short at the first one-way clip the box crosses against its
 * normal; the movement variant works in double precision with a wider
 * contact band. zvk_trace calls them for masks with the player-clip bit. */
void zvk_trace_oneway(const zvk_world *world, zvk_trace_result *result, const float start[3], const float end[3],
                      const float mins[3], const float maxs[3]);
void zvk_trace_oneway_movement(const zvk_world *world, zvk_trace_result *result, const float start[3],
                               const float end[3], const float mins[3], const float maxs[3]);

#ifdef __cplusplus
}
#endif

#endif
