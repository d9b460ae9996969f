/*
 * Checks the names of the six weapon position slots and how an offset is picked for a name and
 * then limited.
 */
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WeaponPositionSlots, SlotsHaveTheirNamesAndOthersNone)
{
    const char* Names[] = {"gauntlet", "machinegun", "rocket", "plasma", "grenade", "bfg"};
    for (int32_t Slot = 0; Slot < 6; ++Slot)
        EXPECT_EQ(ZvkWeaponPositionSlotName(Slot), Names[Slot]);
    EXPECT_EQ(ZvkWeaponPositionSlotName(6), "");
    EXPECT_EQ(ZvkWeaponPositionSlotName(-1), "");
}

TEST(WeaponPositionSlots, ASlotUsesItsOwnOffsetElseTheOffsetOfAll)
{
    FZvkWeaponPositions Positions;
    Positions.All = {1, 2, 3};
    Positions.Overrides["rocket"] = {-4, 5, 50};
    // No slot is called elbow, so this entry must lose to All.
    Positions.Overrides["elbow"] = {9, 9, 9};
    const std::pair<std::string, hv::Vector3> Cases[] = {
        {"rocket", {-4, 5, 20}},
        {"ROCKET", {-4, 5, 20}},
        {"plasma", {1, 2, 3}},
        {"", {1, 2, 3}},
        {"elbow", {1, 2, 3}},
    };
    for (const auto& [Name, Expected] : Cases)
        EXPECT_EQ(ZvkGetWeaponPosition(Positions, Name), Expected) << Name;
    // Out-of-range axes are limited one by one: -50 becomes -20, NAN becomes 0 and 20.5 becomes
    // 20.
    Positions.All = {-50, NAN, 20.5};
    EXPECT_EQ(ZvkGetWeaponPosition(Positions, ZvkWeaponPositionSlotName(6)), (hv::Vector3{-20, 0, 20}));
}
