#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// A movement weapon projectile as the effects draw it: world position and
// the direction it flies.
struct FZvkProjectileRecord
{
    int32_t Slot = 0;
    int32_t Kind = 0;
    int32_t Life = 0;
    hv::Vector3 Position;
    hv::Vector3 Direction;
};
