// Shots between racers through the stand-in: a watched racer's rocket
// replayed and blown up in the spectating pawn, and the pawn's own channel
// kept while somebody watches it.
#include "PawnLobby/Tests/ZvkPawnLobbyFixture.h"

#include "Pawn/ZvkPawnRacers.h"
#include "Pawn/ZvkPawnRacersShots.h"
#include "PawnLobby/ZvkPawnLobby.h"
#include "ZvkClock.h"

#include <gtest/gtest.h>

namespace
{
class PawnRacerShots : public FZvkPawnLobbyTest
{
protected:
    void JoinWithBen()
    {
        StartGame();
        JoinStandIn(RacerOptions({"roster", "racers", "weapon_relay"}));
        JoinOther("Ben");
        LeaveMenu();
    }

    // Ben's line at his tick, carrying his channel's events.
    void BenSends(uint16_t Tick)
    {
        FZvkOwnStateLine Line;
        std::copy(Spot, Spot + 3, Line.Position);
        Line.Flags = 0x01;
        Line.SenderClock = hv::MonotonicSeconds();
        Other->Client.SendState(Line, &Channel, Tick);
    }

    // Frames of 8 ms, Ben's tick one further each, until Done.
    bool BenTicksUntil(const std::function<bool()>& Done)
    {
        return FramesUntil([&] {
            BenSends(++BenTick);
            return Done();
        });
    }

    const FZvkRemoteShotEffects& Shown() const { return Pawn->Racers->GetShots().GetEffects(); }

    double Spot[3] = {0.0, 0.0, 0.0};
    FZvkShotEventChannel Channel;
    uint16_t BenTick = 1000;
};
}

// Ben fires a rocket at 900 u/s from (100, 20, 56): the spectator sees it
// on that line, behind Ben's sampled tick, and its flash where Ben's blew up.
TEST_F(PawnRacerShots, AWatchedRacersRocketFliesAndBlowsUpInTheSpectator)
{
    JoinWithBen();
    Pawn->spectate(1);
    ASSERT_TRUE(Pawn->bSpectating);
    Pawn->follow();
    ASSERT_EQ(Pawn->FollowedRacer, Other->Client.OwnId);
    std::copy(Pawn->SpawnOrigin, Pawn->SpawnOrigin + 3, Spot);

    FZvkProjectileSlots Slots{};
    Channel.Push(Slots, BenTick, 1);
    Slots[3].Kind = 1;
    Slots[3].LifeMs = 15000;
    Slots[3].Position[0] = 100.0f;
    Slots[3].Position[1] = 20.0f;
    Slots[3].Position[2] = 56.0f;
    Slots[3].Velocity[0] = 900.0f;
    Channel.QueueFromWeaponState(Slots, {}, ++BenTick, 1);
    const uint16_t Launched = BenTick;
    ASSERT_TRUE(BenTicksUntil([&] { return !Shown().GetProjectiles().empty(); })) << "the rocket never showed";
    ASSERT_TRUE(BenTicksUntil([&] { return static_cast<uint16_t>(BenTick - Launched) > 40; }));

    const double S = Pawn->WorldScale;
    ASSERT_EQ(Shown().GetProjectiles().size(), 1u);
    const FZvkRemoteProjectile& Rocket = Shown().GetProjectiles()[0];
    EXPECT_EQ(Rocket.Kind, 1);
    EXPECT_NEAR(Rocket.Position.Y, -20.0 * S, 1e-3 * S);
    EXPECT_NEAR(Rocket.Position.Z, 56.0 * S, 1e-3 * S);
    // Somewhere on its way, and not ahead of Ben's newest tick: 8 ms a tick.
    const double Flown = Rocket.Position.X / S - 100.0;
    EXPECT_GT(Flown, 0.0);
    EXPECT_LE(Flown, 900.0 * 0.008 * static_cast<uint16_t>(BenTick - Launched) + 1e-3);
    EXPECT_NE(Pawn->Racers->GetShots().GetMesh().GetMesh(), nullptr) << "drawn in the remote shots' mesh";

    // Ben's rocket blows up 300 units out.
    Slots[3] = FZvkProjectileSlot{};
    FZvkWeaponTickEvent Blast;
    Blast.bExploded = true;
    Blast.Kind = 1;
    Blast.Point[0] = 400.0f;
    Blast.Point[1] = 20.0f;
    Blast.Point[2] = 56.0f;
    Channel.QueueFromWeaponState(Slots, {Blast}, ++BenTick, 1);
    ASSERT_TRUE(BenTicksUntil([&] { return Shown().GetProjectiles().empty() && !Shown().GetImpacts().empty(); }))
        << "the rocket never blew up in the spectator";
    EXPECT_NEAR(Shown().GetImpacts().back().Position.X, 400.0 * S, 1e-3 * S);
    EXPECT_NEAR(Shown().GetImpacts().back().Position.Y, -20.0 * S, 1e-3 * S);

    Pawn->spectate(0);
    EXPECT_TRUE(Shown().IsEmpty()) << "leaving the spectator drops every remote shot";
}

// The pawn's channel runs while Ben watches it on a server that relays
// weapons, and stops when he races again; the lines carry its tick.
TEST_F(PawnRacerShots, ThePlayersChannelRunsOnlyWhileSomebodyWatches)
{
    JoinWithBen();
    const FZvkPawnShotChannel& Own = Pawn->PawnLobby->ShotChannel;
    for (int Index = 0; Index < 10; ++Index)
        Frame(0.008f);
    EXPECT_FALSE(Own.Get().IsActive()) << "nobody watches";

    Other->Client.SetSpectating(true);
    ASSERT_TRUE(FramesUntil([&] { return Own.Get().IsActive(); })) << "Ben watches: the channel starts";
    ASSERT_TRUE(FramesUntil([&] {
        const auto Track = Other->Client.SpectateTracks.find(Client()->OwnId);
        return Track != Other->Client.SpectateTracks.end() && !Track->second.Samples.empty() && Track->second.Samples.back().ShotSequence >= 0.0;
    })) << "Ben never heard the pawn's shot tick";

    Other->Client.SetSpectating(false);
    ASSERT_TRUE(FramesUntil([&] { return !Own.Get().IsActive(); })) << "Ben races again: the channel stops";
}
