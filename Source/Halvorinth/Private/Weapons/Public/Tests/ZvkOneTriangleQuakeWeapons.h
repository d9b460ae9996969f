#pragma once

// A Quake III folder whose weapon models of the given slots are one
// triangle each, for the figures that hold them.

#include "Game/Weapons/Public/Tests/ZvkStockQuakeWeapons.h"

#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<FZipFixtureEntry> ZvkOneTriangleQuakeWeapons(std::initializer_list<int32_t> Slots)
{
    std::vector<FZipFixtureEntry> Members = ZvkStockQuakeWeapons::SkinMembers();
    const std::string Model = ZvkStockQuakeWeapons::Triangle();
    for (int32_t Slot : Slots)
        Members.push_back({ZvkQ3WeaponAssets(Slot).WeaponModel, Model, 8});
    return Members;
}
