#pragma once

#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>

// The name of weapon slot 0..5 ("gauntlet" to "bfg"); empty for any other
// index, which matches no slot.
const std::string& ZvkWeaponPositionSlotName(int32_t Slot);

// The slot's own offset when it has one, else the offset of all slots;
// always clamped.
hv::Vector3 ZvkGetWeaponPosition(const FZvkWeaponPositions& Positions, const std::string& SlotName);
