/*
 * Maps weapon slot numbers to setting names and picks the view offset for a named slot, clamped
 * last so that shared and per-weapon offsets obey the same limits.
 */
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <array>

const std::string& ZvkWeaponPositionSlotName(int32_t Slot)
{
    static const std::array<std::string, 6> Names{"gauntlet", "machinegun", "rocket", "plasma", "grenade", "bfg"};
    static const std::string None;
    return Slot >= 0 && Slot < static_cast<int32_t>(Names.size()) ? Names[static_cast<size_t>(Slot)] : None;
}

hv::Vector3 ZvkGetWeaponPosition(const FZvkWeaponPositions& Positions, const std::string& SlotName)
{
    FZvkWeaponOffset Offset = Positions.All;
    if (ZvkIsWeaponPositionSlot(SlotName))
    {
        // Slot names match in any letter case, as the settings store them lower-case.
        for (const auto& [Name, Own] : Positions.Overrides)
            if (hv::ZvkEqualsIgnoreCase(Name, SlotName))
            {
                // An override replaces the shared offset rather than adding to it, and the first
                // matching entry wins.
                Offset = Own;
                break;
            }
    }
    const FZvkWeaponOffset Clamped = ZvkClampWeaponOffset(Offset);
    return {Clamped.X, Clamped.Y, Clamped.Z};
}
