// The weapon position block's rules over the positions alone: which offset
// a scope shows and edits, when an edit is refused, what the override check
// and the reset keep.
#include "Game/Settings/WeaponPage/ZvkWeaponPositionModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
FZvkWeaponPositions Sample()
{
    FZvkWeaponPositions P;
    P.All = {1.5, -2.0, 3.0};
    P.Overrides["plasma"] = {-4.0, 0.5, 6.0};
    return P;
}
}

TEST(ZvkWeaponPositionModel, ScopesNameTheSixWeaponsInSlotOrderAfterAllWeapons)
{
    const char* Labels[] = {"All weapons", "Livewire", "Machinegun", "Rocket launcher", "Plasma gun", "Grenade launcher", "BFG"};
    const char* Slots[] = {"", "gauntlet", "machinegun", "rocket", "plasma", "grenade", "bfg"};
    for (int32_t Scope = 0; Scope < ZvkWeaponScopeCount; ++Scope)
    {
        EXPECT_EQ(ZvkWeaponScopeLabel(Scope), Labels[Scope]);
        EXPECT_EQ(ZvkWeaponScopeSlot(Scope), Slots[Scope]);
    }
    EXPECT_EQ(ZvkWeaponScopeSlot(7), "");
    EXPECT_EQ(ZvkWeaponScopeSlot(-1), "");
}

TEST(ZvkWeaponPositionModel, AxisEditsGoToTheScopesOwnOffsetHeldToTwentyAndRefuseWhatTheyCannotMean)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct FCase
    {
        int32_t Scope;
        int32_t Axis;
        double Value;
        bool bHandled;
        FZvkWeaponOffset All;
        FZvkWeaponOffset Plasma;
    };
    const FCase Cases[] = {
        // All weapons: the all-weapons offset only, overrides untouched.
        {0, 0, 7.5, true, {7.5, -2.0, 3.0}, {-4.0, 0.5, 6.0}},
        {0, 1, 25.0, true, {1.5, 20.0, 3.0}, {-4.0, 0.5, 6.0}},
        {0, 2, -33.0, true, {1.5, -2.0, -20.0}, {-4.0, 0.5, 6.0}},
        // Plasma (scope 4) has its own: only that changes.
        {4, 0, 3.5, true, {1.5, -2.0, 3.0}, {3.5, 0.5, 6.0}},
        {4, 2, 20.5, true, {1.5, -2.0, 3.0}, {-4.0, 0.5, 20.0}},
        // Refused: no axis 3, no number, and a rocket without its own.
        {0, 3, 1.0, false, {1.5, -2.0, 3.0}, {-4.0, 0.5, 6.0}},
        {0, -1, 1.0, false, {1.5, -2.0, 3.0}, {-4.0, 0.5, 6.0}},
        {0, 0, NaN, false, {1.5, -2.0, 3.0}, {-4.0, 0.5, 6.0}},
        {4, 1, std::numeric_limits<double>::infinity(), false, {1.5, -2.0, 3.0}, {-4.0, 0.5, 6.0}},
        {3, 0, 9.0, false, {1.5, -2.0, 3.0}, {-4.0, 0.5, 6.0}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkWeaponPositions P = Sample();
        EXPECT_EQ(ZvkSetWeaponPositionAxis(P, Case.Scope, Case.Axis, Case.Value), Case.bHandled) << Case.Scope << "/" << Case.Axis;
        EXPECT_EQ(P.All, Case.All) << Case.Scope << "/" << Case.Axis << " " << Case.Value;
        ASSERT_EQ(P.Overrides.size(), 1u);
        EXPECT_EQ(P.Overrides.at("plasma"), Case.Plasma) << Case.Scope << "/" << Case.Axis << " " << Case.Value;
    }

    // Writing one axis of the all-weapons offset stores the other two made sane.
    FZvkWeaponPositions Wild;
    Wild.All = {std::numeric_limits<double>::quiet_NaN(), 40.0, -1.0};
    ASSERT_TRUE(ZvkSetWeaponPositionAxis(Wild, 0, 2, 2.0));
    EXPECT_EQ(Wild.All, (FZvkWeaponOffset{0.0, 20.0, 2.0}));
}

TEST(ZvkWeaponPositionModel, TheOverrideCheckCopiesOrDropsAndTheResetKeepsWhatItShould)
{
    FZvkWeaponPositions P = Sample();
    // A rocket with no own position shows the all-weapons one.
    EXPECT_FALSE(ZvkIsWeaponScopeCustomised(P, 3));
    const hv::Vector3 Shown = ZvkScopedWeaponPosition(P, 3);
    EXPECT_EQ((FZvkWeaponOffset{Shown.X, Shown.Y, Shown.Z}), (FZvkWeaponOffset{1.5, -2.0, 3.0}));

    ASSERT_TRUE(ZvkSetWeaponOverride(P, 3, true));
    EXPECT_EQ(P.Overrides.at("rocket"), (FZvkWeaponOffset{1.5, -2.0, 3.0}));
    ASSERT_TRUE(ZvkSetWeaponPositionAxis(P, 3, 0, 3.5));
    EXPECT_EQ(P.Overrides.at("rocket"), (FZvkWeaponOffset{3.5, -2.0, 3.0}));
    EXPECT_EQ(P.All, (FZvkWeaponOffset{1.5, -2.0, 3.0})) << "the all-weapons position stays";
    // Checking again keeps the own one as it is.
    ASSERT_TRUE(ZvkSetWeaponOverride(P, 3, true));
    EXPECT_EQ(P.Overrides.at("rocket").X, 3.5);
    // Unchecking drops it.
    ASSERT_TRUE(ZvkSetWeaponOverride(P, 3, false));
    EXPECT_EQ(P.Overrides.count("rocket"), 0u);
    // All weapons has no check to give.
    EXPECT_FALSE(ZvkSetWeaponOverride(P, 0, true));
    EXPECT_EQ(P.Overrides.size(), 1u);

    // A weapon's reset drops its own only, in any letter case the file held it.
    FZvkWeaponPositions Mixed = Sample();
    Mixed.Overrides["BFG"] = {2.0, 2.0, 2.0};
    EXPECT_TRUE(ZvkIsWeaponScopeCustomised(Mixed, 6));
    ZvkResetWeaponPosition(Mixed, 6);
    EXPECT_EQ(Mixed.Overrides.count("BFG"), 0u);
    EXPECT_EQ(Mixed.Overrides.count("plasma"), 1u);
    EXPECT_EQ(Mixed.All, (FZvkWeaponOffset{1.5, -2.0, 3.0}));
    // The all-weapons reset keeps every weapon's own.
    ZvkResetWeaponPosition(Mixed, 0);
    EXPECT_EQ(Mixed.All, (FZvkWeaponOffset{}));
    EXPECT_EQ(Mixed.Overrides.at("plasma"), (FZvkWeaponOffset{-4.0, 0.5, 6.0}));
}

TEST(ZvkWeaponPositionModel, ThePreviewShowsTheChosenWeaponOrTheChoiceWithoutOwnPositions)
{
    struct FCase
    {
        int32_t Scope;
        int32_t Choice;
        int32_t Slot;
        bool bKeepsOwn;
    };
    const FCase Cases[] = {{0, 2, 2, false}, {0, 5, 5, false}, {0, 9, 5, false}, {0, -3, 0, false}, {4, 0, 3, true}, {1, 5, 0, true}};
    FZvkPreferences Pending;
    Pending.weaponPosition = Sample();
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkWeaponPreviewSlot(Case.Scope, Case.Choice), Case.Slot) << Case.Scope << "/" << Case.Choice;
        const FZvkPreferences Shown = ZvkWeaponPreviewPreferences(Pending, Case.Scope);
        EXPECT_EQ(Shown.weaponPosition.Overrides.empty(), !Case.bKeepsOwn) << Case.Scope;
        EXPECT_EQ(Shown.weaponPosition.All, Pending.weaponPosition.All);
    }
}
