#include "Game/Weapons/Public/ZvkGunFiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct FPlayed
{
    std::string Name;
    float Volume;
    int32_t AtMs;
};

// Steps a gun in 8 ms commands, noting every sound with the time it played.
struct FGunRig
{
    explicit FGunRig(int32_t GunIndex) : Gun(true) { Gun.SetGun(GunIndex); }

    int32_t Step(int32_t Ms, bool bHeld)
    {
        FZvkGunInputs Inputs;
        Inputs.bFireHeld = bHeld;
        int32_t Shots = 0;
        for (int32_t Done = 0; Done < Ms; Done += 8)
        {
            Clock += 8;
            Gun.StepCommand(8, Inputs, [this](const char* Name, float Volume, float) { Sounds.push_back({Name, Volume, Clock}); });
            Shots += Gun.TakePendingShots();
        }
        return Shots;
    }

    FZvkGunFiring Gun;
    std::vector<FPlayed> Sounds;
    int32_t Clock = 0;
};
}

TEST(GunFiring, HeldTriggerFiresAtTheRefireRateUntilTheMagazineEmpties)
{
    // Assault rifle: 30 rounds, 80 ms apart. Held for 1000 ms the shots fall
    // at 0, 80, ..., 960 ms: 13 of them.
    FGunRig Rifle(0);
    EXPECT_EQ(Rifle.Step(1000, true), 13);
    EXPECT_EQ(Rifle.Gun.GetState().ammo, 17);
    // Another 17 shots empty it; then the trigger does nothing.
    EXPECT_EQ(Rifle.Step(17 * 80, true), 17);
    EXPECT_EQ(Rifle.Gun.GetState().ammo, 0);
    EXPECT_EQ(Rifle.Gun.GetShotCount(), 30);
}

TEST(GunFiring, ReloadPlaysOutThenInAndTheReadySoundOnlyFromEmpty)
{
    // Hand cannon, one shot then a reload with rounds left: 1700 ms, the
    // second sound once at most 0.38 x 1700 = 646 ms are left: in the 132nd
    // step, which starts 1048 ms after the first.
    FGunRig Cannon(3);
    ASSERT_EQ(Cannon.Step(8, true), 1);
    Cannon.Step(400, false);
    Cannon.Gun.RequestReload();
    const int32_t ReloadAt = Cannon.Clock + 8;
    Cannon.Step(2000, false);
    ASSERT_EQ(Cannon.Sounds.size(), 2u);
    EXPECT_EQ(Cannon.Sounds[0].Name, "S_gun_reload_out");
    EXPECT_FLOAT_EQ(Cannon.Sounds[0].Volume, 0.2f);
    EXPECT_EQ(Cannon.Sounds[0].AtMs, ReloadAt);
    EXPECT_EQ(Cannon.Sounds[1].Name, "S_gun_reload_in");
    EXPECT_FLOAT_EQ(Cannon.Sounds[1].Volume, 0.22f);
    EXPECT_EQ(Cannon.Sounds[1].AtMs, ReloadAt + 1048);
    EXPECT_EQ(Cannon.Gun.GetState().ammo, 7);

    // Heavy sniper: one round; empty it waits 250 ms, reloads for 1600 ms
    // and then plays its own ready sound, the bolt.
    FGunRig Sniper(7);
    ASSERT_EQ(Sniper.Step(8, true), 1);
    Sniper.Step(2200, false);
    ASSERT_EQ(Sniper.Sounds.size(), 3u);
    EXPECT_EQ(Sniper.Sounds[0].Name, "S_gun_reload_out");
    EXPECT_EQ(Sniper.Sounds[2].Name, "S_gun_bolt");
    EXPECT_EQ(Sniper.Sounds[2].AtMs - Sniper.Sounds[0].AtMs, 1600);
    EXPECT_EQ(Sniper.Gun.TakePendingEjects(), 1) << "the bolt-action shot's casing leaves with the reload";
    EXPECT_EQ(Sniper.Gun.GetState().ammo, 1);
}

TEST(GunFiring, ReadoutFadesThreeSecondsAfterUseAndStaysWhileEmpty)
{
    FGunRig Pistol(4);
    Pistol.Step(8, true);
    struct FCase
    {
        int32_t AfterMs;
        float Opacity;
    };
    // 1 until 3 s after the shot, then down by 1/0.6 s.
    const FCase Cases[] = {{2000, 1.0f}, {3000, 1.0f}, {3296, 0.5f}, {3608, 0.0f}};
    int32_t Waited = 0;
    for (const FCase& Case : Cases)
    {
        Pistol.Step(Case.AfterMs - Waited, false);
        Waited = Case.AfterMs;
        const FZvkGunReadout Info = Pistol.Gun.GetHudInfo(false);
        EXPECT_NEAR(Info.Opacity, Case.Opacity, 0.01f) << Case.AfterMs << " ms after the shot";
        EXPECT_EQ(Info.bVisible, Case.Opacity > 0.0f);
        EXPECT_EQ(Info.Rounds, 11);
        EXPECT_EQ(Info.MagazineSize, 12);
        EXPECT_EQ(Info.ShortName, "SP");
    }
    EXPECT_FALSE(Pistol.Gun.GetHudInfo(true).bVisible) << "hidden while a movement weapon is shown";

    FZvkGunFiring NoGun(true);
    NoGun.SetGun(ZvkNoGunIndex);
    EXPECT_EQ(NoGun.GetGunModel(), nullptr);
    EXPECT_EQ(NoGun.GetHudInfo(false).MagazineSize, 0);
}

TEST(GunFiring, SetGunClampsAndTheQuakeArsenalNeverFires)
{
    FZvkGunFiring Gun(true);
    Gun.SetGun(12);
    EXPECT_EQ(Gun.GetGunIndex(), 7);
    Gun.SetGun(-1);
    EXPECT_EQ(Gun.GetGunIndex(), 0);

    FZvkGunFiring Arsenal(false);
    Arsenal.EnsureGun("not a gun");
    EXPECT_EQ(Arsenal.GetGunIndex(), 0) << "an unknown profile gun falls back to the library's first";
    FZvkGunInputs Inputs;
    Inputs.bFireHeld = true;
    EXPECT_FALSE(Arsenal.StepCommand(8, Inputs, nullptr));
    EXPECT_FALSE(Arsenal.GetHudInfo(false).bVisible);
}

TEST(GunFiring, TheRowFollowsEverySwitchOfGun)
{
    // One gun switched through rows, to none and back: the row read after
    // each switch is the one of the gun now held, with its full magazine.
    struct FCase
    {
        int32_t Index;
        const char* Name;
        int32_t Magazine;
    };
    const FCase Cases[] = {
        {3, "pistol_heavy", 7}, {7, "sniper_heavy", 1}, {ZvkNoGunIndex, nullptr, 0}, {0, "rifle_auto", 30},
        {40, "sniper_heavy", 1}, {5, "pistol_burst", 16}, {ZvkNoGunIndex, nullptr, 0}, {1, "rifle_ak", 25},
    };
    FZvkGunFiring Gun(true);
    EXPECT_EQ(Gun.GetGunModel(), nullptr) << "no row before a gun is chosen";
    for (const FCase& Case : Cases)
    {
        Gun.SetGun(Case.Index);
        const zvk_gun* Row = Gun.GetGunModel();
        if (!Case.Name)
        {
            EXPECT_EQ(Row, nullptr) << "switched to " << Case.Index;
            continue;
        }
        ASSERT_NE(Row, nullptr) << "switched to " << Case.Index;
        EXPECT_STREQ(Row->name, Case.Name);
        EXPECT_EQ(Gun.GetState().ammo, Case.Magazine);
    }

    FZvkGunFiring FromProfile(true);
    FromProfile.EnsureGun("sniper_semi");
    ASSERT_NE(FromProfile.GetGunModel(), nullptr);
    EXPECT_STREQ(FromProfile.GetGunModel()->name, "sniper_semi");
}
