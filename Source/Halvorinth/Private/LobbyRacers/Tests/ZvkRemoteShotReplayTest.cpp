/*
 * Builds shot events by hand, feeds them to a replay through AddPending and checks what Advance
 * leaves flying and which effects it appends. Time moves only through the tick given to Advance:
 * the first call jumps to it, later ones step there. Effects pile up over the calls of a test, so
 * their indexes count from its start.
 */
#include "LobbyRacers/ZvkRemoteShotReplay.h"

#include <gtest/gtest.h>

namespace
{
constexpr int64_t Now = 10000;

// The Kind parameter is the projectile kind and lands in Subject; the event's own Kind is 1, a
// launch. Flight is along x at 900 units a second, or 7.2 units per 8 ms tick.
FZvkShotEvent LaunchOf(uint16_t Seq, int32_t Kind, int64_t Tick, uint32_t LifeMs)
{
    FZvkShotEvent Event;
    Event.Seq = Seq;
    Event.Kind = 1;
    Event.Subject = Kind;
    Event.ExtTick = Tick;
    Event.Velocity[0] = 900.0f;
    Event.LifeMs = LifeMs;
    return Event;
}

std::vector<FZvkShownProjectile> Listed(const FZvkRemoteShotReplay& Replay)
{
    std::vector<FZvkShownProjectile> Out;
    Replay.ListProjectiles(Out);
    return Out;
}
}

TEST(RemoteShotReplay, LateLaunchesStartAlongTheirFlightOrAreDropped)
{
    struct FCase
    {
        int64_t TicksBehind;
        size_t Count;
        float X;
    };
    // 10 ticks of 8 ms at 900 u/s: 72 units along.
    const FCase Cases[] = {{0, 1, 0.0f}, {10, 1, 72.0f}, {128, 1, 921.6f}, {129, 0, 0.0f}};
    for (const FCase& Case : Cases)
    {
        FZvkRemoteShotReplay Replay;
        std::vector<FZvkShotEffect> Effects;
        // An age of 128 ticks is the oldest that still flies: 1.024 s at 900 u/s is 921.6 units.
        // At 129 the launch is dropped.
        Replay.AddPending({LaunchOf(5, 1, Now - Case.TicksBehind, 14000)});
        Replay.Advance(Now, Effects);
        const std::vector<FZvkShownProjectile> Shown = Listed(Replay);
        ASSERT_EQ(Shown.size(), Case.Count) << Case.TicksBehind;
        if (Case.Count == 1)
        {
            EXPECT_NEAR(Shown[0].Position[0], Case.X, 1e-3) << Case.TicksBehind;
            EXPECT_EQ(Shown[0].Id, 64 + 5);
        }
    }
}

TEST(RemoteShotReplay, TheRacersExplosionEndsTheRocketWhereItBlewUp)
{
    FZvkRemoteShotReplay Replay;
    std::vector<FZvkShotEffect> Effects;
    Replay.AddPending({LaunchOf(5, 1, Now, 15000)});
    Replay.Advance(Now, Effects);
    // A fresh launch shows its launch effect.
    ASSERT_EQ(Effects.size(), 1u);
    EXPECT_EQ(Effects[0].Type, 0);
    Replay.Advance(Now + 25, Effects);
    // 25 ticks = 0.2 s at 900 u/s.
    ASSERT_EQ(Listed(Replay).size(), 1u);
    EXPECT_NEAR(Listed(Replay)[0].Position[0], 180.0f, 1e-3);

    FZvkShotEvent Blast;
    Blast.Seq = 6;
    Blast.Kind = 2;
    Blast.Subject = 1;
    Blast.ExtTick = Now + 30;
    Blast.Origin[0] = 216.0f;
    Blast.Origin[2] = 8.0f;
    Blast.LaunchSeq = 5;
    Replay.AddPending({Blast});
    // The blast falls due on the way, at tick Now + 30, and removes the rocket by LaunchSeq. The
    // effect takes the event's own point: z = 8 is off the rocket's straight path.
    Replay.Advance(Now + 40, Effects);
    EXPECT_TRUE(Listed(Replay).empty());
    ASSERT_EQ(Effects.size(), 2u);
    EXPECT_EQ(Effects[1].Type, 1);
    EXPECT_EQ(Effects[1].Confirmed, 1);
    EXPECT_EQ(Effects[1].Position[0], 216.0f);
    EXPECT_EQ(Effects[1].Position[2], 8.0f);
}

TEST(RemoteShotReplay, AResetKeepsOnlyWhatWasLaunchedAfterIt)
{
    FZvkRemoteShotReplay Replay;
    std::vector<FZvkShotEffect> Effects;
    FZvkShotEvent Reset;
    Reset.Seq = 10;
    Reset.ExtTick = Now;
    // All three are due at the same tick and the reset is applied last, yet launch 11 stays
    // because its number comes after 10.
    Replay.AddPending({LaunchOf(9, 2, Now, 9000), LaunchOf(11, 2, Now, 9000), Reset});
    Replay.Advance(Now, Effects);
    const std::vector<FZvkShownProjectile> Shown = Listed(Replay);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Seq, 11);
}

TEST(RemoteShotReplay, GrenadesFallAndRunOutButIgnoreTheWorldsBounds)
{
    FZvkRemoteShotReplay Replay;
    const float Mins[3] = {-100.0f, -100.0f, -100.0f};
    const float Maxs[3] = {100.0f, 100.0f, 100.0f};
    Replay.Configure(true, Mins, Maxs);
    std::vector<FZvkShotEffect> Effects;
    Replay.AddPending({LaunchOf(1, 3, Now, 2500), LaunchOf(2, 1, Now, 15000)});
    Replay.Advance(Now, Effects);
    // One Advance runs at most 64 ticks, so 312 ticks need several calls. The rocket ends on its
    // 50th tick, at x = 360, past the bound of 100 plus the 256 margin.
    for (int64_t Tick = Now + 64; Tick <= Now + 320; Tick += 64)
        Replay.Advance(std::min(Tick, Now + 312), Effects);
    // After 312 ticks (2.496 s): the rocket left the world long ago; the
    // grenade is at x = 900 t, z = -400 t^2 with 4 ms left.
    const std::vector<FZvkShownProjectile> Shown = Listed(Replay);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Kind, 3);
    EXPECT_EQ(Shown[0].RemainingMs, 4);
    EXPECT_NEAR(Shown[0].Position[0], 900.0f * 2.496f, 1e-2);
    EXPECT_NEAR(Shown[0].Position[2], -400.0f * 2.496f * 2.496f, 1e-2);
    // One more tick takes the 4 ms left to -4, which ends the grenade.
    Replay.Advance(Now + 313, Effects);
    EXPECT_EQ(Replay.CountProjectiles(), 0u);
}
