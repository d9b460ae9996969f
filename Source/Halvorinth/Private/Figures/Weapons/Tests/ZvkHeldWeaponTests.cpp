/*
 * Tables of inputs and expected results for the plain functions behind held weapons: model kind,
 * hand placement, support hand, BFG trial settings and ammunition. The tests need no world or
 * figure; what they share is the console variables, which the BFG test puts back to their defaults
 * when it is done.
 */
#include "Game/Weapons/Public/ZvkHeldWeapon.h"

#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

#include "zvk.h"

#include <gtest/gtest.h>

TEST(HeldWeapon, MovementWeaponsMapToModelKinds)
{
    // An index of -1 would read row 0 and give kind 4, so the last row below, which expects 8,
    // needs a gun that was found.
    const int32_t Pistol = ZvkGunIndexFromId("pistol_9mm");
    ASSERT_GE(Pistol, 0);
    // Each row is movement weapon, gun index, expected kind. Kind -1 means no model, as for
    // weapons 4 and 6.
    const std::tuple<int32_t, int32_t, int32_t> Cases[] = {
        {1, 3, 1}, {2, 0, 2}, {3, 7, 3}, {5, 4, 12}, {4, 0, -1}, {6, 0, -1}, {-1, 0, -1},
        // The gun: its catalogue row's kind; no gun and an unknown gun read row 0.
        {0, -2, 4}, {0, -1, 4}, {0, Pistol, 8},
    };
    for (const auto& [Weapon, Gun, Kind] : Cases)
        EXPECT_EQ(ZvkWeaponModelKind(Weapon, Gun), Kind) << Weapon << " " << Gun;
}

TEST(HeldWeapon, TheBuiltInModelsGripPointLandsOnTheHand)
{
    FZvkFigurePose Pose;
    const hv::Transform Hand = ZvkRelayHandFrame(Pose);
    for (const int32_t Kind : {0, 1, 7, 12})
        for (const double Scale : {1.0, 2.5})
        {
            hv::Transform Held;
            ZvkHeldWeaponTransform(Held, Pose, Kind, Scale, false);
            // The grip is a point in the model's own space. Carried through the held transform it
            // has to meet the pose's hand, whose location grows with the world scale.
            const hv::Vector3 Grip = Held.TransformPosition(ZvkWeaponHandPoints(Kind).Grip);
            const hv::Vector3 Expected = Hand.Location * Scale;
            EXPECT_NEAR(Grip.X, Expected.X, 1e-9) << Kind;
            EXPECT_NEAR(Grip.Y, Expected.Y, 1e-9) << Kind;
            EXPECT_NEAR(Grip.Z, Expected.Z, 1e-9) << Kind;
            EXPECT_DOUBLE_EQ(Held.Scale.X, 0.3125 * Scale);
        }
    // With the last argument true the model's origin itself sits on the hand, and its scale is the
    // bare world scale, 2 instead of 0.3125 * 2 = 0.625.
    hv::Transform Quake;
    ZvkHeldWeaponTransform(Quake, Pose, 1, 2.0, true);
    EXPECT_EQ(Quake.Location, Hand.Location * 2.0);
    EXPECT_EQ(Quake.Scale, (hv::Vector3{2, 2, 2}));
}

TEST(HeldWeapon, TheSupportHandRestsAtTheHandPointsDistance)
{
    // 0.3124999953433872 is 1 / 3.2 as a float widened to double.
    constexpr double K = 0.3124999953433872;
    // Kind, plasma trial flag, expected offset. The flag changes kind 2 only; kind 1 keeps its
    // hand point. With a plain 0.3125 the first X would be off by about 9e-8, far beyond the 1e-15
    // allowed.
    const std::tuple<int32_t, bool, hv::Vector3> Cases[] = {
        {0, false, {19 * K, -1 * K, 4 * K}},
        {7, false, {1 * K, -3 * K, -1 * K}},
        {2, false, {19 * K, -1 * K, 3 * K}},
        {2, true, {9.659268975257874, 0, 1.6755874752998352}},
        {1, true, {20 * K, -1 * K, 4 * K}},
    };
    for (const auto& [Kind, bPlasmaTrial, Expected] : Cases)
    {
        const hv::Vector3 Offset = ZvkWeaponSupportOffset(Kind, bPlasmaTrial);
        EXPECT_NEAR(Offset.X, Expected.X, 1e-15) << Kind;
        EXPECT_NEAR(Offset.Y, Expected.Y, 1e-15) << Kind;
        EXPECT_NEAR(Offset.Z, Expected.Z, 1e-15) << Kind;
    }
}

TEST(HeldWeapon, TheTrialBfgFollowsItsConsoleVariables)
{
    struct FCase
    {
        int32_t Trial;
        bool bQuakeLook, bQuakeLoaded;
        int32_t Mode;
        bool bActive;
    };
    // The setting is held to 0..2, so 7 reads as 2 and -3 as 0. Mode 1 gives way only when the
    // Quake look is both wanted and loaded; mode 2 stays active even then.
    const FCase Cases[] = {
        {1, false, false, 1, true}, {1, true, false, 1, true}, {1, true, true, 1, false}, {2, true, true, 2, true},
        {7, true, true, 2, true},   {0, false, false, 0, false}, {-3, false, false, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        CVarZvkBfgTrial->Set(Case.Trial);
        EXPECT_EQ(ZvkBfgTrialMode(), Case.Mode) << Case.Trial;
        EXPECT_EQ(ZvkBfgTrialActive(Case.bQuakeLook, Case.bQuakeLoaded), Case.bActive) << Case.Trial;
    }
    // The variable is global and outlives this test, so a value left behind would reach the tests
    // that run after it.
    CVarZvkBfgTrial->ResetToDefault();

    const hv::Transform Mount = ZvkBfgTrialMount();
    EXPECT_EQ(Mount.Location, (hv::Vector3{86, 21, -36}));
    EXPECT_NEAR(Mount.Scale.X, 0.34, 1e-7);
    const hv::Quat Turned = hv::Quat::FromRotator({0, 175, 0});
    EXPECT_NEAR(Mount.Rotation.Z, Turned.Z, 1e-12);
    EXPECT_NEAR(Mount.Rotation.W, Turned.W, 1e-12);
    // The scale is kept within 0.05..1: asking for 5 gives 1, and asking for 0 gives 0.05 rather
    // than a model of no size.
    for (const auto& [Asked, Used] : {std::pair{5.0f, 1.0}, std::pair{0.0f, 0.05}})
    {
        CVarZvkBfgTrialScale->Set(Asked);
        EXPECT_NEAR(ZvkBfgTrialMount().Scale.Z, Used, 1e-7) << Asked;
    }
    CVarZvkBfgTrialScale->ResetToDefault();
}

TEST(HeldWeapon, AmmunitionComesFromTheWeaponsOwnCounter)
{
    // Every field gets a different value, so reading the wrong one shows. ammo[0] belongs to
    // weapon 5 and ammo[1] to ammo[3] to weapons 1 to 3; other weapons report 0.
    zvk_weapon_state Weapons{};
    Weapons.armed = 11;
    Weapons.weapon = 12;
    Weapons.ammo[0] = 7;
    Weapons.ammo[1] = 3;
    Weapons.ammo[2] = 4;
    Weapons.ammo[3] = 5;
    const std::pair<int32_t, int32_t> Cases[] = {{5, 7}, {1, 3}, {2, 4}, {3, 5}, {0, 0}, {4, 0}, {-1, 0}};
    for (const auto& [Weapon, Ammo] : Cases)
        EXPECT_EQ(ZvkAmmoForWeapon(Weapons, Weapon), Ammo) << Weapon;
}
