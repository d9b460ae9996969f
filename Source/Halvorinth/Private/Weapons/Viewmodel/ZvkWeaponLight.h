#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

namespace hv
{
class World;
}

// The light of the weapon's muzzle flash that the original-look materials
// answer to, kept in the world's values of their shared parameter
// collection. Nothing happens without a world or the collection.
void ZvkSetWeaponLight(hv::World* World, const hv::Vector3& Position, const hv::LinearColor& Colour, double Radius);
// Off: zero position, black and radius 0.
void ZvkTurnOffWeaponLight(hv::World* World);
// The flash light's colour of a Quake III weapon slot (linear); slots
// outside 0..5 take the machine gun's.
hv::LinearColor ZvkQ3FlashLightColour(int32_t Slot);

inline constexpr const char* ZvkOriginalShaderParametersPath = "/Game/Materials/Original/MPC_OriginalShader.MPC_OriginalShader";
