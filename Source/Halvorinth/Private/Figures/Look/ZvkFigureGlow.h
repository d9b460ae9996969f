#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <string_view>

// The suit light's values: strength rules and what each light slot of the
// relay body shows.
inline constexpr float ZvkDimmedGlowStrength = 0.3f;

// Clamped to 0..1; 1 when not finite.
float ZvkClampGlowStrength(float Requested);
// Small changes are skipped, except a move onto or off full strength.
bool ZvkGlowStrengthChanges(float Shown, float Requested);

struct FZvkLightSlotValues
{
    hv::LinearColor Color;
    float Glow = 0.0f;
};

// Slots 1 (outline), 2 (trim lines) and 3 (visor, paler) of the relay body.
std::array<FZvkLightSlotValues, 3> ZvkRelayLightSlots(const hv::LinearColor& GlowColor, float GlowStrength);
// The native body's glow: android's from the visor, every other character's
// from the armor, each with its own colour while the surface is "default".
hv::LinearColor ZvkNativeGlowColor(std::string_view CharacterId, const FZvkSurfaceColors& Normalised);
