/*
 * Mixes a counter into repeatable values with wrapping 32-bit arithmetic; both scaled ranges stop
 * just short of 1.
 */
#include "Game/Weapons/Guns/ZvkGunNoise.h"

uint32_t ZvkHashBits(uint32_t N)
{
    N ^= N >> 16;
    N *= 0x7feb352du;
    N ^= N >> 15;
    N *= 0x846ca68bu;
    N ^= N >> 16;
    return N;
}

double ZvkHashUnit(uint32_t Seed)
{
    return static_cast<double>(ZvkHashBits(Seed)) * 0x1p-32;
}

double ZvkHashSigned(uint32_t Seed)
{
    return static_cast<double>(ZvkHashBits(Seed)) * 0x1p-31 - 1.0;
}
