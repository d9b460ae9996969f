/* What the special moves share among themselves: the FLUX slide and the
 * wish of the swimming and flying moves, which follow the full view axes. */
#ifndef ZVK_SPECIALMOVES_INTERNAL_H
#define ZVK_SPECIALMOVES_INTERNAL_H

#include "movement/pmove_internal.h"

/* The FLUX slide: no gravity, planes forgotten once the box moves on. */
void zvk_pm_flux_slide_move(zvk_pmove_ctx *ctx);

/* forward x f x s + right x r x s, with s x upmove on z, under the plain
 * scale s of cmd; the zero vector for no move. */
static inline void zvk_pm_view_wish(const zvk_pmove_ctx *ctx, const zvk_usercmd *cmd, float wish[3])
{
    float s = zvk_pm_plain_scale(cmd, ctx->rules->speed);
    float f = (float)cmd->forwardmove, r = (float)cmd->rightmove;
    for (int a = 0; a < 3; a++)
        wish[a] = ctx->forward[a] * f * s + ctx->right[a] * r * s;
    wish[2] = wish[2] + s * (float)cmd->upmove;
}

#endif
