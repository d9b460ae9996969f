/* The Xonotic and DeFRaG world rules inside the gameplay compiler and at
 * run time: worldspawn keys, the Xonotic item rows, the _xdf classes, the
 * fragsfilter gates, the DeFRaG velocity pads, warps and inventories. They
 * are not part of this build yet: every map passes them unchanged, Xonotic
 * item rows make no items, velocity pads and warps give nothing. */
#include "gameplay_internal.h"

int zvk_gp_xdf_world_rules(zvk_gameplay *gp, const zvk_map *map, const char **reason)
{
    (void)gp, (void)map, (void)reason;
    return 1;
}

int zvk_gp_xdf_entity_rules(zvk_gameplay *gp, const zvk_map_entity *source, zvk_gp_entity *record,
                            const char **reason)
{
    (void)gp, (void)source, (void)record, (void)reason;
    return 1;
}

int zvk_gp_xdf_item(zvk_gameplay *gp, const zvk_world *world, const zvk_map_entity *source, zvk_gp_entity *record,
                    int32_t record_index, const char **reason, int *failed)
{
    (void)gp, (void)world, (void)source, (void)record, (void)record_index, (void)reason;
    *failed = 0;
    return 0;
}

int zvk_gp_xdf_gates(zvk_gameplay *gp, const zvk_map *map, const char **reason)
{
    (void)gp, (void)map, (void)reason;
    return 1;
}

int zvk_gp_gate_verdict(const zvk_world *world, const zvk_player_state *ps, int32_t map_entity)
{
    (void)world, (void)ps, (void)map_entity;
    return -1;
}

int zvk_gp_pad_velocity(const zvk_gp_entity *entity, zvk_player_state *ps, int continuing)
{
    (void)entity, (void)ps, (void)continuing;
    return 0;
}

int zvk_gp_warp_touch(const zvk_world *world, zvk_player_state *ps, const zvk_gp_entity *entity,
                      const float old_origin[3])
{
    (void)world, (void)ps, (void)entity, (void)old_origin;
    return 0;
}

void zvk_gp_xdf_target_items(zvk_gp_use_ctx *ctx, const zvk_gp_entity *entity)
{
    (void)ctx, (void)entity;
}
