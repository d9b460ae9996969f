#include "Game/Lobby/Public/ZvkRemoteShotReplay.h"

#include <gtest/gtest.h>

namespace
{
constexpr int64_t Now = 10000;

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
    Replay.Advance(Now + 313, Effects);
    EXPECT_EQ(Replay.CountProjectiles(), 0u);
}

// A frame steps at most 64 ticks: a rocket at 900 u/s is 64 x 8 ms x 900 =
// 460.8 units out after the first frame of a 100-tick catch-up and 720
// after the next.
TEST(RemoteShotReplay, AFrameStepsAtMostSixtyFourTicks)
{
    FZvkRemoteShotReplay Replay;
    std::vector<FZvkShotEffect> Effects;
    Replay.AddPending({LaunchOf(5, 1, Now, 15000)});
    Replay.Advance(Now, Effects);
    Replay.Advance(Now + 100, Effects);
    ASSERT_EQ(Listed(Replay).size(), 1u);
    EXPECT_NEAR(Listed(Replay)[0].Position[0], 460.8f, 1e-2);
    Replay.Advance(Now + 100, Effects);
    ASSERT_EQ(Listed(Replay).size(), 1u);
    EXPECT_NEAR(Listed(Replay)[0].Position[0], 720.0f, 1e-2);
}

// More than 250 ticks from the racer, either way, the replay starts over at
// the racer's tick; a step back also forgets events too far ahead of it.
TEST(RemoteShotReplay, AGapOfMoreThan250TicksStartsOverAtTheRacersTick)
{
    struct FCase
    {
        const char* What;
        int64_t Target;
        size_t Kept;
    };
    const FCase Cases[] = {{"250 ahead: stepped", Now + 250, 1}, {"251 ahead", Now + 251, 0}, {"251 back", Now - 251, 0}};
    for (const FCase& Case : Cases)
    {
        FZvkRemoteShotReplay Replay;
        std::vector<FZvkShotEffect> Effects;
        Replay.AddPending({LaunchOf(5, 1, Now, 15000)});
        Replay.Advance(Now, Effects);
        for (int Frame = 0; Frame < 4; ++Frame)
            Replay.Advance(Case.Target, Effects);
        const std::vector<FZvkShownProjectile> Shown = Listed(Replay);
        ASSERT_EQ(Shown.size(), Case.Kept) << Case.What;
        if (Case.Kept == 1)
        {
            EXPECT_NEAR(Shown[0].Position[0], 250 * 0.008f * 900.0f, 1e-2) << Case.What;
        }
    }

    // Stepping back, a launch due 300 ticks past the new tick is dropped,
    // one due 100 past it flies once its tick comes.
    FZvkRemoteShotReplay Replay;
    std::vector<FZvkShotEffect> Effects;
    Replay.Advance(Now, Effects);
    const int64_t Back = Now - 1000;
    Replay.AddPending({LaunchOf(7, 1, Back + 300, 15000), LaunchOf(8, 1, Back + 100, 15000)});
    Replay.Advance(Back, Effects);
    for (int64_t Tick = Back; Tick <= Back + 400; Tick += 50)
        Replay.Advance(Tick, Effects);
    const std::vector<FZvkShownProjectile> Shown = Listed(Replay);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Seq, 8);
}
