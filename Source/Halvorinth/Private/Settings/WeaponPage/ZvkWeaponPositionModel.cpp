/*
 * Translates a scope number into a weapon slot and reads or edits the matching offset in a set of
 * weapon positions. One general offset lives in All, and a weapon has its own only while an entry
 * for its slot exists in Overrides. ZvkSetWeaponOverride creates or removes that entry, and the
 * axis setter will not create it, so the override has to come first. The functions keep no state
 * of their own beyond the label table and an empty string.
 */
#include "Game/Settings/WeaponPage/ZvkWeaponPositionModel.h"

#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkWeaponPositionSlots.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
bool IsChosenWeapon(int32_t Scope)
{
    return Scope >= 1 && Scope < ZvkWeaponScopeCount;
}

// The stored entry of a slot, matched in any letter case as the file may hold it.
std::map<std::string, FZvkWeaponOffset>::iterator FindOwn(FZvkWeaponPositions& Positions, const std::string& Slot)
{
    // A linear search, because the map's own lookup compares keys exactly and would miss an entry
    // whose letter case differs.
    return std::find_if(Positions.Overrides.begin(), Positions.Overrides.end(),
                        [&](const auto& Entry) { return hv::ZvkEqualsIgnoreCase(Entry.first, Slot); });
}
}

const std::string& ZvkWeaponScopeLabel(int32_t Scope)
{
    // Built once, on the first call. Index 0 is All weapons, so slot 0 lands at index 1.
    static const std::array<std::string, ZvkWeaponScopeCount> Labels = [] {
        std::array<std::string, ZvkWeaponScopeCount> Made;
        Made[0] = "All weapons";
        for (int32_t Slot = 0; Slot < ZvkQ3WeaponSlotCount; ++Slot)
            Made[static_cast<size_t>(Slot + 1)] = ZvkQ3WeaponAssets(Slot).DisplayName;
        return Made;
    }();
    return Labels[static_cast<size_t>(std::clamp(Scope, 0, ZvkWeaponScopeCount - 1))];
}

const std::string& ZvkWeaponScopeSlot(int32_t Scope)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string None;
    return IsChosenWeapon(Scope) ? ZvkWeaponPositionSlotName(Scope - 1) : None;
}

bool ZvkIsWeaponScopeCustomised(const FZvkWeaponPositions& Positions, int32_t Scope)
{
    if (!IsChosenWeapon(Scope))
        return false;
    const std::string& Slot = ZvkWeaponScopeSlot(Scope);
    return std::any_of(Positions.Overrides.begin(), Positions.Overrides.end(),
                       [&](const auto& Entry) { return hv::ZvkEqualsIgnoreCase(Entry.first, Slot); });
}

hv::Vector3 ZvkScopedWeaponPosition(const FZvkWeaponPositions& Positions, int32_t Scope)
{
    return ZvkGetWeaponPosition(Positions, ZvkWeaponScopeSlot(Scope));
}

bool ZvkSetWeaponPositionAxis(FZvkWeaponPositions& Positions, int32_t Scope, int32_t Axis, double Value)
{
    if (Axis < 0 || Axis > 2 || !std::isfinite(Value))
        return false;
    // This check is also what makes the unchecked dereference of FindOwn below valid: past it, a
    // chosen weapon is known to have an entry.
    if (IsChosenWeapon(Scope) && !ZvkIsWeaponScopeCustomised(Positions, Scope))
        return false;
    // Starts from the current offset so that the other two axes keep their values. Setting Y to 25
    // on (1, 2, 3) stores (1, 20, 3).
    const hv::Vector3 Now = ZvkScopedWeaponPosition(Positions, Scope);
    FZvkWeaponOffset Offset{Now.X, Now.Y, Now.Z};
    const double Held = std::clamp(Value, -20.0, 20.0);
    (Axis == 0 ? Offset.X : Axis == 1 ? Offset.Y : Offset.Z) = Held;
    if (IsChosenWeapon(Scope))
        FindOwn(Positions, ZvkWeaponScopeSlot(Scope))->second = Offset;
    else
        Positions.All = Offset;
    return true;
}

bool ZvkSetWeaponOverride(FZvkWeaponPositions& Positions, int32_t Scope, bool bChecked)
{
    if (!IsChosenWeapon(Scope))
        return false;
    const std::string& Slot = ZvkWeaponScopeSlot(Scope);
    const auto Own = FindOwn(Positions, Slot);
    if (bChecked && Own == Positions.Overrides.end())
        Positions.Overrides[Slot] = ZvkClampWeaponOffset(Positions.All);
    else if (!bChecked && Own != Positions.Overrides.end())
        Positions.Overrides.erase(Own);
    // True means the scope accepts an override, not that something changed: checking a weapon that
    // already has one also returns true.
    return true;
}

void ZvkResetWeaponPosition(FZvkWeaponPositions& Positions, int32_t Scope)
{
    if (!IsChosenWeapon(Scope))
    {
        Positions.All = {};
        return;
    }
    const auto Own = FindOwn(Positions, ZvkWeaponScopeSlot(Scope));
    if (Own != Positions.Overrides.end())
        Positions.Overrides.erase(Own);
}

int32_t ZvkWeaponPreviewSlot(int32_t Scope, int32_t PreviewChoice)
{
    // Scope 3 gives slot 2 and ignores the preview choice, which counts only when no single weapon
    // is chosen.
    return IsChosenWeapon(Scope) ? Scope - 1 : std::clamp(PreviewChoice, 0, ZvkQ3WeaponSlotCount - 1);
}

FZvkPreferences ZvkWeaponPreviewPreferences(const FZvkPreferences& Pending, int32_t Scope)
{
    // Works on a copy, so clearing the overrides for the picture leaves the pending ones in place.
    FZvkPreferences Shown = Pending;
    if (!IsChosenWeapon(Scope))
        Shown.weaponPosition.Overrides.clear();
    return Shown;
}
