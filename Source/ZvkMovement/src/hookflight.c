/* The grappling hook's flight between launch and attachment, which the
 * weapons fly. Not part of this build yet: a launched hook stays where it
 * was launched until it is removed. */
#include "gameplay_internal.h"

void zvk_hook_step(const zvk_world *world, zvk_player_state *ps, int32_t clock)
{
    (void)world, (void)ps, (void)clock;
}
