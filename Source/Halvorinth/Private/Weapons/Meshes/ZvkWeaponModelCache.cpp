/*
 * Builds a kind's model once, even if several threads ask for it at the same time, and hands out a
 * reference to the stored copy.
 */
#include "Game/Weapons/Meshes/ZvkWeaponModelCache.h"

#include <algorithm>
#include <array>
#include <mutex>

const FZvkWeaponModel& ZvkCachedWeaponModel(int32_t Kind)
{
    struct FEntry
    {
        std::once_flag Built;
        FZvkWeaponModel Model;
    };
    static std::array<FEntry, ZvkWeaponModelKindCount> Entries;
    FEntry& Entry = Entries[static_cast<size_t>(std::clamp(Kind, 0, ZvkWeaponModelKindCount - 1))];
    std::call_once(Entry.Built, [&] { Entry.Model = ZvkBuildWeaponModel(std::clamp(Kind, 0, ZvkWeaponModelKindCount - 1)); });
    return Entry.Model;
}
