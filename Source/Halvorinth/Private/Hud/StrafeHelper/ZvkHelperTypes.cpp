/*
 * Turns move signs into a zone index, ignoring their size, and wraps angles so yaw differences
 * take the short way.
 */
#include "Game/Hud/StrafeHelper/ZvkHelperTypes.h"

#include <cmath>

int32_t ZvkKeyDirection(int32_t Forward, int32_t Right)
{
    if (Forward > 0)
        return Right < 0 ? 1 : (Right == 0 ? 0 : 2);
    if (Forward == 0)
        return Right < 0 ? 3 : (Right > 0 ? 4 : -1);
    return Right < 0 ? 6 : (Right == 0 ? 5 : 7);
}

float ZvkWrapHelperAngle(float Degrees)
{
    return std::remainder(Degrees, 360.0f);
}
