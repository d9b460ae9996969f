#include "Game/Weapons/Public/ZvkWeaponKeys.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The pawn at the start of the bundled course, every movement weapon armed
// with ammunition; the course hands out no BFG.
class ZvkWeaponKeys : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        zvk_weapon_state& Weapon = Pawn->Run().EditSim().current.weapon_section.state;
        Weapon.armed = 1;
        Weapon.weapon = ZVK_WEAPON_ROCKET;
        for (int32_t& Ammo : Weapon.ammo)
            Ammo = 5;
    }

    // What the player holds: the movement weapon asked for, or the gun's row.
    std::string Held() const
    {
        if (!Pawn->Input().IsGunSelected())
            return "weapon " + std::to_string(Pawn->Input().GetPendingWeaponSlot());
        const int32_t Gun = Pawn->GameWeapons()->GetGun().GetGunIndex();
        return Gun == ZvkGunIndexFromId("pistol_9mm") ? "gauntlet" : "machinegun";
    }
};
}

// Each weapon key takes its weapon; the BFG key does nothing on a course
// that hands out no BFG.
TEST_F(ZvkWeaponKeys, EachWeaponKeyTakesItsWeapon)
{
    struct FCase
    {
        const char* Action;
        const char* Held;
    };
    for (const FCase& Case : {FCase{"Rocket", "weapon 1"}, FCase{"Plasma", "weapon 2"}, FCase{"Grenade", "weapon 3"}, FCase{"Q3Gauntlet", "gauntlet"},
                              FCase{"Rocket", "weapon 1"}, FCase{"Q3Machinegun", "machinegun"}, FCase{"Plasma", "weapon 2"}, FCase{"Q3Bfg", "weapon 2"},
                              FCase{"Gun", "machinegun"}})
    {
        Pawn->KeyActions->SelectWeapon(Case.Action);
        EXPECT_EQ(Held(), Case.Held) << Case.Action;
    }
}

// Next and previous go round the Quake III order: gauntlet, machine gun,
// grenade launcher, rocket launcher, plasma gun, BFG (passed by here).
TEST_F(ZvkWeaponKeys, NextAndPreviousGoRoundTheQuakeOrder)
{
    Pawn->KeyActions->SelectWeapon("Q3Machinegun");
    for (const char* Next : {"weapon 3", "weapon 1", "weapon 2", "gauntlet", "machinegun"})
    {
        Pawn->KeyActions->CycleWeapon(1);
        EXPECT_EQ(Held(), Next) << "next";
    }
    for (const char* Previous : {"gauntlet", "weapon 2", "weapon 1", "weapon 3", "machinegun"})
    {
        Pawn->KeyActions->CycleWeapon(-1);
        EXPECT_EQ(Held(), Previous) << "previous";
    }
    Pawn->KeyActions->CycleWeapon(0);
    EXPECT_EQ(Held(), "machinegun") << "no direction, no change";
    Pawn->OpenOverlay(EZvkPawnOverlay::Console);
    Pawn->KeyActions->CycleWeapon(1);
    EXPECT_EQ(Held(), "machinegun") << "the console has the keys";
}

// A weapon without ammunition is passed by; with none left anywhere the
// ring comes round to the gun.
TEST_F(ZvkWeaponKeys, TheRingPassesByWeaponsWithoutAmmunition)
{
    Pawn->KeyActions->SelectWeapon("Q3Machinegun");
    Pawn->Run().EditSim().current.weapon_section.state.ammo[ZVK_WEAPON_GRENADE] = 0;
    Pawn->KeyActions->CycleWeapon(1);
    EXPECT_EQ(Held(), "weapon 1") << "the empty grenade launcher is passed by";
    for (int32_t& Ammo : Pawn->Run().EditSim().current.weapon_section.state.ammo)
        Ammo = 0;
    Pawn->KeyActions->CycleWeapon(1);
    EXPECT_EQ(Held(), "gauntlet") << "past the empty plasma gun";
    Pawn->KeyActions->CycleWeapon(-1);
    EXPECT_EQ(Held(), "machinegun") << "back round past every empty launcher";
}

// The reload key asks the gun for a reload, unless the console has the keys.
TEST_F(ZvkWeaponKeys, TheReloadKeyAsksForAReload)
{
    FZvkGunFiring& Gun = Pawn->GameWeapons()->GetGun();
    Pawn->OpenOverlay(EZvkPawnOverlay::Console);
    Pawn->KeyActions->RequestReload();
    EXPECT_FALSE(Gun.IsReloadRequested());
    Pawn->CloseOverlay(EZvkPawnOverlay::Console);
    Pawn->KeyActions->RequestReload();
    EXPECT_TRUE(Gun.IsReloadRequested());
}

// Fire stays held while another key bound to it is still down.
TEST_F(ZvkWeaponKeys, ReleasingOneOfTwoFireKeysKeepsFiring)
{
    Game->GetPlayer()->GetPlayerInput().AddActionMapping({"Fire", "F"});
    Game->PressKey("LeftMouseButton");
    Game->PressKey("F");
    Game->Step(1, 0.008f);
    ASSERT_TRUE(Pawn->Input().IsHeld(EZvkHeldKey::Fire));
    Game->ReleaseKey("LeftMouseButton");
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Pawn->Input().IsHeld(EZvkHeldKey::Fire)) << "F is still down";
    Game->ReleaseKey("F");
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Fire));
}
