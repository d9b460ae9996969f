/* Special moves of the movement step: the FLUX step slide of the version-5
 * Force Jump, swimming and the water jump, the flight powerup, the grappling
 * hook, ladders and grind rails. Until they are built each leaves the state
 * as it is: nothing catches a rail, and the moves that need gameplay (water,
 * flight, hook, ladder) are never picked without it. */
#include "pmove_internal.h"

void zvk_pm_flux_step_slide_move(zvk_pmove_ctx *ctx)
{
    /* The FLUX slide and step arrive with the special moves. */
    (void)ctx;
}

void zvk_pm_water_move(zvk_pmove_ctx *ctx)
{
    /* Swimming and the water-jump check arrive with the special moves. */
    (void)ctx;
}

void zvk_pm_water_move_flux(zvk_pmove_ctx *ctx)
{
    /* FLUX swimming arrives with the special moves. */
    (void)ctx;
}

void zvk_pm_water_jump_move(zvk_pmove_ctx *ctx)
{
    /* The water jump arrives with the special moves. */
    (void)ctx;
}

void zvk_pm_fly_move(zvk_pmove_ctx *ctx)
{
    /* Flight arrives with the special moves. */
    (void)ctx;
}

void zvk_pm_hook_move(zvk_pmove_ctx *ctx)
{
    /* The hook's pull arrives with the special moves. */
    (void)ctx;
}

void zvk_pm_ladder_move(zvk_pmove_ctx *ctx)
{
    /* Climbing arrives with the special moves. */
    (void)ctx;
}

void zvk_pm_rail_catch(zvk_pmove_ctx *ctx)
{
    /* Catching a grind rail arrives with the special moves: none is caught. */
    (void)ctx;
}

void zvk_pm_rail_ride(zvk_pmove_ctx *ctx)
{
    /* Riding a grind rail arrives with the special moves. */
    (void)ctx;
}
