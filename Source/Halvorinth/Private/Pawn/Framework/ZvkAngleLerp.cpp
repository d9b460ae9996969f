/*
 * Blends two angles in degrees along the shorter way round.
 */
#include "Game/Pawn/Public/ZvkAngleLerp.h"

#include <cmath>

float ZvkLerpAngle(float A, float B, double Fraction)
{
    double Delta = std::fmod(static_cast<double>(B) - A, 360.0);
    if (Delta > 180.0)
        Delta -= 360.0;
    else if (Delta < -180.0)
        Delta += 360.0;
    // Not wrapped: halfway from 350 to 10, Delta is -340 + 360 = 20 and the result 360.
    return static_cast<float>(A + Delta * Fraction);
}
