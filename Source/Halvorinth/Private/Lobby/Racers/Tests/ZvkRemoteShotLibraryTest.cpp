#include "Game/Lobby/Public/Tests/ZvkGrenadeOnAFloor.h"
#include "Game/Lobby/Public/ZvkRemoteShotReplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int64_t Now = 20000;

FZvkShownProjectile OnlyProjectile(const FZvkRemoteShotReplay& Replay)
{
    std::vector<FZvkShownProjectile> Shown;
    Replay.ListProjectiles(Shown);
    EXPECT_EQ(Shown.size(), 1u);
    return Shown.empty() ? FZvkShownProjectile{} : Shown[0];
}
}

// Worked by hand with gravity 800: z = 100 - 400 t^2 reaches the floor at
// t = 0.5 s, inside tick 63. At tick 62 (t = 0.496) the grenade is at
// x = 49.6, z = 1.5936, falling at 396.8 u/s. Tick 63 meets the floor a
// fraction 1.5936 / 3.2 = 0.498 along: falling at 400.0 u/s it bounces
// with 0.65 of its speed, up at 260.0 and forward at 65, and flies the
// remaining 0.004016 s: up to z = 1.04 above its stand-off, x = 50.26,
// rising at 256.8 u/s; the bounce sounds with the 400 u/s it met the floor
// at. At tick 80 (t = 0.64), 0.140016 s after the bounce
// at t = 0.499984, it is at 0.125 + 260.0 x 0.140016 - 400 x 0.140016^2
// = 28.69.
TEST(RemoteShotLibrary, AGrenadeFliesTheHandWorkedArcAndBouncesOffTheFloor)
{
    FZvkFloorWorld Floor;
    FZvkRemoteShotReplay Replay;
    Replay.Configure(&Floor.Course, &Floor.Rules);
    std::vector<FZvkShotEffect> Effects;
    Replay.AddPending({ZvkGrenadeLaunchAt(Now, static_cast<uint32_t>(zvk_rules_weapon_mode(&Floor.Rules)))});
    Replay.Advance(Now, Effects);
    ASSERT_EQ(Effects.size(), 1u) << "a fresh launch";
    EXPECT_EQ(Effects[0].Type, 0);

    Replay.Advance(Now + 62, Effects);
    FZvkShownProjectile Grenade = OnlyProjectile(Replay);
    EXPECT_LT(Grenade.Id, 64) << "a library slot";
    EXPECT_EQ(Grenade.Seq, 9);
    EXPECT_NEAR(Grenade.Position[0], 49.6f, 0.01f);
    EXPECT_NEAR(Grenade.Position[2], 1.5936f, 0.01f);
    EXPECT_NEAR(Grenade.Velocity[2], -396.8f, 0.05f);
    EXPECT_EQ(Effects.size(), 1u);

    Replay.Advance(Now + 63, Effects);
    Grenade = OnlyProjectile(Replay);
    EXPECT_NEAR(Grenade.Position[0], 50.26f, 0.05f);
    EXPECT_GT(Grenade.Position[2], 1.0f);
    EXPECT_LT(Grenade.Position[2], 1.5f);
    EXPECT_NEAR(Grenade.Velocity[0], 65.0f, 0.1f);
    EXPECT_NEAR(Grenade.Velocity[2], 256.8f, 0.5f);
    ASSERT_EQ(Effects.size(), 2u);
    EXPECT_EQ(Effects[1].Type, 3) << "the bounce";
    EXPECT_EQ(Effects[1].Subject, 3);
    EXPECT_NEAR(Effects[1].Position[2], 0.0f, 0.2f);
    EXPECT_NEAR(Effects[1].Value, 400.0f, 1.0f) << "the speed into the floor";

    Replay.Advance(Now + 80, Effects);
    EXPECT_NEAR(OnlyProjectile(Replay).Position[2], 28.69f, 0.3f);
}

TEST(RemoteShotLibrary, ALateGrenadeStartsAlongItsArcAndOtherRulesFlyStraight)
{
    FZvkFloorWorld Floor;
    const uint32_t Mode = static_cast<uint32_t>(zvk_rules_weapon_mode(&Floor.Rules));
    struct FCase
    {
        const char* Name;
        uint32_t RulesByte;
        bool bLibrary;
    };
    for (const FCase& Case : {FCase{"the same weapon rules", Mode, true}, FCase{"other weapon rules", Mode + 1, false}})
    {
        FZvkRemoteShotReplay Replay;
        Replay.Configure(&Floor.Course, &Floor.Rules);
        std::vector<FZvkShotEffect> Effects;
        // 10 ticks late: t = 0.08 s, x = 8, z = 100 - 400 x 0.0064 = 97.44.
        Replay.AddPending({ZvkGrenadeLaunchAt(Now - 10, Case.RulesByte)});
        Replay.Advance(Now, Effects);
        const FZvkShownProjectile Grenade = OnlyProjectile(Replay);
        EXPECT_EQ(Grenade.Id < 64, Case.bLibrary) << Case.Name;
        EXPECT_NEAR(Grenade.Position[0], 8.0f, 0.01f) << Case.Name;
        EXPECT_NEAR(Grenade.Position[2], 97.44f, 0.01f) << Case.Name;
        // Through the floor on a straight line; bounced in the library.
        Replay.Advance(Now + 60, Effects);
        EXPECT_EQ(OnlyProjectile(Replay).Position[2] > 0.0f, Case.bLibrary) << Case.Name;
    }
}

TEST(RemoteShotLibrary, TheLibrarysExplosionWaitsForTheRacersWord)
{
    FZvkFloorWorld Floor;
    const uint32_t Mode = static_cast<uint32_t>(zvk_rules_weapon_mode(&Floor.Rules));
    FZvkShotEvent Rocket;
    Rocket.Seq = 4;
    Rocket.Kind = 1;
    Rocket.Subject = 1;
    Rocket.ExtTick = Now;
    Rocket.Origin[2] = 80.0f;
    Rocket.Velocity[2] = -900.0f;
    Rocket.LifeMs = 15000;
    Rocket.RulesByte = Mode;

    // Unconfirmed: shown 8 ticks after the library's blast, then the racer's
    // own event at the same place shows nothing more.
    FZvkRemoteShotReplay Replay;
    Replay.Configure(&Floor.Course, &Floor.Rules);
    std::vector<FZvkShotEffect> Effects;
    Replay.AddPending({Rocket});
    Replay.Advance(Now, Effects);
    Replay.Advance(Now + 12, Effects);
    ASSERT_EQ(Replay.CountProjectiles(), 0u) << "80 units at 900 u/s: into the floor within 12 ticks";
    ASSERT_EQ(Effects.size(), 1u) << "the blast waits";
    Replay.Advance(Now + 20, Effects);
    ASSERT_EQ(Effects.size(), 2u);
    EXPECT_EQ(Effects[1].Type, 1);
    EXPECT_EQ(Effects[1].Confirmed, 0);
    EXPECT_EQ(Effects[1].Seq, 4);
    EXPECT_NEAR(Effects[1].Position[2], 0.0f, 1.0f);
    FZvkShotEvent Blast;
    Blast.Seq = 5;
    Blast.Kind = 2;
    Blast.Subject = 1;
    Blast.ExtTick = Now + 21;
    Blast.LaunchSeq = 4;
    Replay.AddPending({Blast});
    Replay.Advance(Now + 22, Effects);
    EXPECT_EQ(Effects.size(), 2u) << "already shown";

    // Confirmed in time: the racer's event ends the rocket, the library's
    // later blast of it is never shown.
    FZvkRemoteShotReplay Told;
    Told.Configure(&Floor.Course, &Floor.Rules);
    std::vector<FZvkShotEffect> ToldEffects;
    Told.AddPending({Rocket});
    Told.Advance(Now, ToldEffects);
    Blast.ExtTick = Now + 2;
    Told.AddPending({Blast});
    Told.Advance(Now + 30, ToldEffects);
    ASSERT_EQ(ToldEffects.size(), 2u);
    EXPECT_EQ(ToldEffects[1].Confirmed, 1);
    EXPECT_EQ(Told.CountProjectiles(), 0u);
}
