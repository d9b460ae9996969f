/* The player command from held keys: the movement's own rules for what the
 * keys mean under a style and loadout, kept here so that the game and every
 * tool drive the same moves from the same keys. */
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "zvk.h"

#define FULL_MOVE 127
#define WALK_MOVE 64
/* Walking under FLUX with Force Jump keeps the charge's own pace. */
#define FORCEJUMP_WALK_MOVE 46
#define DEFAULT_COMMAND_MSEC 8

/* Rounds half up; a NaN axis is no move. */
static int8_t scaled_move(float axis, int32_t scale)
{
    const float move = floorf((float)scale * axis + 0.5f);
    if (move != move)
        return 0;
    if (move > (float)scale)
        return (int8_t)scale;
    if (move < (float)-scale)
        return (int8_t)-scale;
    return (int8_t)move;
}

zvk_usercmd zvk_command_from_keys(const zvk_rules *rules, const zvk_keys *keys)
{
    zvk_usercmd cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.msec = rules && rules->command_msec >= 1 ? rules->command_msec : DEFAULT_COMMAND_MSEC;
    if (!keys)
        return cmd;
    const uint32_t style = rules ? rules->style : ZVK_STYLE_LEGACY;
    const int forcejump = rules && (rules->loadout & ZVK_LOADOUT_FJ) != 0;
    const int flux_forcejump = style == ZVK_STYLE_FLUX && forcejump && rules->forcejump_version > 4;
    const int version5 = forcejump && rules->forcejump_version == 5;

    const int32_t scale = !keys->walk ? FULL_MOVE : flux_forcejump ? FORCEJUMP_WALK_MOVE : WALK_MOVE;
    cmd.forwardmove = scaled_move(keys->forward, scale);
    cmd.rightmove = scaled_move(keys->right, scale);
    if (keys->jump)
        cmd.upmove = (int8_t)(flux_forcejump && keys->crouch ? 0 : scale);
    else
        cmd.upmove = (int8_t)(keys->crouch ? -scale : 0);

    if (keys->jump && !(style == ZVK_STYLE_FLUX && version5 && keys->crouch))
        cmd.buttons |= ZVK_BUTTON_JUMP;
    if (keys->walk && (style == ZVK_STYLE_SLICK || version5))
        cmd.buttons |= ZVK_BUTTON_GRIP;
    return cmd;
}
