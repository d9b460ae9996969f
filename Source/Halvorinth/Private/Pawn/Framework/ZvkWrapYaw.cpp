/*
 * Adds or takes at most one turn: 190 becomes -170, but 600 becomes 240.
 */
#include "Game/Pawn/Framework/ZvkWrapYaw.h"

float ZvkWrapYaw(float Yaw)
{
    if (Yaw > 180.0f)
        return Yaw - 360.0f;
    if (Yaw < -180.0f)
        return Yaw + 360.0f;
    return Yaw;
}
