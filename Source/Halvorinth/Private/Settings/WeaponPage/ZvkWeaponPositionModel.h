#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>

// What the weapon position block edits: scope 0 is every weapon at once,
// 1..6 one weapon slot (slot = scope - 1), which either has an own offset
// (customised) or follows the all-weapons one.

inline constexpr int32_t ZvkWeaponScopeCount = 7;

// "All weapons", then the six weapons' shown names in slot order.
const std::string& ZvkWeaponScopeLabel(int32_t Scope);
// The slot name of a scope; empty for All weapons and anything outside 1..6.
const std::string& ZvkWeaponScopeSlot(int32_t Scope);
bool ZvkIsWeaponScopeCustomised(const FZvkWeaponPositions& Positions, int32_t Scope);
// What the axis sliders show: the chosen weapon's offset, else the all-weapons one.
hv::Vector3 ZvkScopedWeaponPosition(const FZvkWeaponPositions& Positions, int32_t Scope);

// One slider's value: false, changing nothing, for an axis outside 0..2, a
// value that is no number, or a chosen weapon that follows the all-weapons
// position. The whole sanitised vector is stored, the axis held to -20..20.
bool ZvkSetWeaponPositionAxis(FZvkWeaponPositions& Positions, int32_t Scope, int32_t Axis, double Value);
// Checked: the chosen weapon gets a copy of the all-weapons position (an own
// one stays as it is); unchecked: its own one is dropped. False for All weapons.
bool ZvkSetWeaponOverride(FZvkWeaponPositions& Positions, int32_t Scope, bool bChecked);
// A chosen weapon follows the all-weapons position again; All weapons goes
// back to (0, 0, 0) and keeps every weapon's own.
void ZvkResetWeaponPosition(FZvkWeaponPositions& Positions, int32_t Scope);

// The preview shows the chosen weapon, or the preview choice under All
// weapons, where the weapons' own positions are left out.
int32_t ZvkWeaponPreviewSlot(int32_t Scope, int32_t PreviewChoice);
FZvkPreferences ZvkWeaponPreviewPreferences(const FZvkPreferences& Pending, int32_t Scope);
