#pragma once

#include <cstdint>

// The kinds of the movement library's weapon events.
enum class EZvkWeaponEvent : int32_t
{
    Fire = 1,
    Impact = 2,
    Refill = 3,
    Gate = 4,
    Bounce = 5,
};
