#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <vector>

// An explosion flash of an own impact.
struct FZvkShotFlash
{
    hv::Vector3 Position;
    float Age = 0.0f;
    int32_t Weapon = 0;
};

// The ring a flash draws: it grows and thins out over the flash's life.
struct FZvkFlashRing
{
    double Radius = 0.0;
    double Width = 0.0;
};

inline constexpr size_t ZvkMaxShotFlashes = 64;

// Appends a flash, pushing out the oldest once the list is full.
void ZvkAddShotFlash(std::vector<FZvkShotFlash>& Flashes, const FZvkShotFlash& Flash);
// How long a flash of the weapon lasts.
float ZvkShotFlashLife(int32_t Weapon);
// Ages every flash and drops those past their life, keeping the order.
void ZvkExpireShotFlashes(std::vector<FZvkShotFlash>& Flashes, float DeltaSeconds);
// The ring of a flash of the weapon at its age; S the world scale.
FZvkFlashRing ZvkShotFlashRing(int32_t Weapon, float Age, double S);
