// Shots between racers through the stand-in: a watched racer's rocket
// replayed and blown up in the spectating pawn, and the pawn's own channel
// kept while somebody watches it.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkPawnRacersShots.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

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
        Line.Weapon = BenHolds ? &*BenHolds : nullptr;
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

    // The watched racers' shots as the game's weapons show them.
    const FZvkPawnRacersShots& Shots() const { return *ZvkPawnRacersShotsOf(*Pawn); }
    const FZvkRemoteShotEffects& Shown() const { return *Shots().GetEffects(); }

    // The pawn spectates Ben, from where Ben stands.
    void WatchBen()
    {
        Pawn->spectate(1);
        ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
        Pawn->follow();
        ASSERT_EQ(Pawn->View().FollowedRacer(), Other->Client.OwnId);
        std::copy(Pawn->Run().GetSpawnOrigin(), Pawn->Run().GetSpawnOrigin() + 3, Spot);
    }

    // Ben's channel starts and his projectile of the kind leaves From along
    // +x at Speed in the slot; the tick it left at.
    uint16_t BenFires(int32_t Slot, int32_t Kind, const std::array<float, 3>& From, float Speed, int32_t LifeMs = 15000)
    {
        Channel.Push(Slots, BenTick, 1);
        Slots[Slot].Kind = Kind;
        Slots[Slot].LifeMs = LifeMs;
        std::copy(From.begin(), From.end(), Slots[Slot].Position);
        Slots[Slot].Velocity[0] = Speed;
        Channel.QueueFromWeaponState(Slots, {}, ++BenTick, 1);
        return BenTick;
    }

    void BenBlowsUp(int32_t Slot, int32_t Kind, const std::array<float, 3>& At)
    {
        Slots[Slot] = FZvkProjectileSlot{};
        FZvkWeaponTickEvent Blast;
        Blast.bExploded = true;
        Blast.Kind = Kind;
        std::copy(At.begin(), At.end(), Blast.Point);
        Channel.QueueFromWeaponState(Slots, {Blast}, ++BenTick, 1);
    }

    // Ben's rocket of the first test: from (100, 20, 56) at 900 u/s, blown up 300 units out.
    uint16_t BenLaunchesARocket() { return BenFires(3, 1, {100.0f, 20.0f, 56.0f}, 900.0f); }
    void BenBlowsItUp() { BenBlowsUp(3, 1, {400.0f, 20.0f, 56.0f}); }

    double Spot[3] = {0.0, 0.0, 0.0};
    FZvkProjectileSlots Slots{};
    FZvkShotEventChannel Channel;
    uint16_t BenTick = 1000;
    std::optional<FZvkWeaponState> BenHolds;
};
}

// Ben fires a rocket at 900 u/s from (100, 20, 56): the spectator sees it
// on that line, behind Ben's sampled tick, and its flash where Ben's blew up.
TEST_F(PawnRacerShots, AWatchedRacersRocketFliesAndBlowsUpInTheSpectator)
{
    JoinWithBen();
    WatchBen();
    const uint16_t Launched = BenLaunchesARocket();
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
    EXPECT_NE(Shots().GetMesh().GetMesh(), nullptr) << "drawn in the remote shots' mesh";

    // Ben's rocket blows up 300 units out.
    BenBlowsItUp();
    ASSERT_TRUE(BenTicksUntil([&] { return Shown().GetProjectiles().empty() && !Shown().GetImpacts().empty(); }))
        << "the rocket never blew up in the spectator";
    EXPECT_NEAR(Shown().GetImpacts().back().Position.X, 400.0 * S, 1e-3 * S);
    EXPECT_NEAR(Shown().GetImpacts().back().Position.Y, -20.0 * S, 1e-3 * S);

    Pawn->spectate(0);
    EXPECT_TRUE(Shown().IsEmpty()) << "leaving the spectator drops every remote shot";
}

// Ben's BFG shot flies in the BFG's own look, which the game's mesh leaves
// out, and bursts there where Ben's did.
TEST_F(PawnRacerShots, AWatchedRacersBfgShotFliesAndBurstsInTheBfgsLook)
{
    JoinWithBen();
    WatchBen();
    Channel.bAllowKind5 = true;
    BenFires(4, 5, {100.0f, 20.0f, 56.0f}, 700.0f, 10000);
    const FZvkEnergyShots& Bfg = Shots().GetBfgShots();
    ASSERT_TRUE(BenTicksUntil([&] { return Bfg.GetEffects() != nullptr; })) << "the BFG's shot never showed";
    ASSERT_EQ(Shown().GetProjectiles().size(), 1u);
    EXPECT_EQ(Shown().GetProjectiles()[0].Kind, 5);
    EXPECT_EQ(Shots().GetMesh().GetMesh(), nullptr) << "the game's mesh leaves the BFG's shots out";

    BenBlowsUp(4, 5, {300.0f, 20.0f, 56.0f});
    ASSERT_TRUE(BenTicksUntil([&] { return !Bfg.GetEffects()->GetShots().empty(); })) << "the BFG's shot never burst";
    const double S = Pawn->WorldScale;
    EXPECT_NEAR(Bfg.GetEffects()->GetShots().back().Position.X, 300.0 * S, 1e-3 * S);
    EXPECT_NEAR(Bfg.GetEffects()->GetShots().back().Position.Y, -20.0 * S, 1e-3 * S);
    EXPECT_TRUE(Shown().GetImpacts().empty()) << "no flash of the game's own";
}

// With the plasma trial on, as it is by default, Ben's plasma bolt flies and
// bursts in the trial's own effects, not in the game's mesh.
TEST_F(PawnRacerShots, AWatchedRacersPlasmaBoltFliesAndBurstsInThePlasmaTrial)
{
    JoinWithBen();
    WatchBen();
    BenFires(4, 2, {100.0f, 20.0f, 56.0f}, 700.0f, 10000);
    const FZvkEnergyShots& Plasma = Shots().GetPlasmaShots();
    ASSERT_TRUE(BenTicksUntil([&] { return Plasma.GetEffects() != nullptr; })) << "the plasma bolt never showed";
    ASSERT_EQ(Shown().GetProjectiles().size(), 1u);
    EXPECT_EQ(Shown().GetProjectiles()[0].Kind, 2);
    EXPECT_EQ(Shots().GetMesh().GetMesh(), nullptr) << "the game's mesh leaves the trial's bolts out";

    BenBlowsUp(4, 2, {300.0f, 20.0f, 56.0f});
    ASSERT_TRUE(BenTicksUntil([&] { return !Plasma.GetEffects()->GetShots().empty(); })) << "the plasma bolt never burst";
    const double S = Pawn->WorldScale;
    EXPECT_NEAR(Plasma.GetEffects()->GetShots().back().Position.X, 300.0 * S, 1e-3 * S);
    EXPECT_NEAR(Plasma.GetEffects()->GetShots().back().Position.Y, -20.0 * S, 1e-3 * S);
    EXPECT_TRUE(Shown().GetImpacts().empty()) << "no flash of the game's own";

    Pawn->spectate(0);
    EXPECT_EQ(Plasma.GetEffects() ? Plasma.GetEffects()->GetShots().size() : 0u, 0u) << "leaving the spectator clears the trial's effects";
}

// Without the Quake III look the Spindle trial shows Ben's battle-rifle shot
// in the game's own gun effects, as the assault rifle's, ending at his hit.
TEST_F(PawnRacerShots, AWatchedRacersRifleShotShowsInTheGamesGunEffects)
{
    JoinWithBen();
    WatchBen();
    Channel.Push(Slots, BenTick, 1);
    const float Hit[3] = {250.0f, 20.0f, 40.0f};
    Channel.QueueGunShot(++BenTick, ZvkGunIndexFromId("rifle_ak"), Hit, true);
    const FZvkGunEffects& Guns = Pawn->GameWeapons()->GetGunEffects();
    ASSERT_TRUE(BenTicksUntil([&] { return !Guns.GetShots().empty(); })) << "the shot never showed";
    const double S = Pawn->WorldScale;
    EXPECT_NEAR(Guns.GetShots().back().End.X, 250.0 * S, 1e-3 * S);
    EXPECT_NEAR(Guns.GetShots().back().End.Y, -20.0 * S, 1e-3 * S);
    EXPECT_TRUE(Guns.GetShots().back().bHit);
}

// A watched rocket near the camera takes one of the flight loops, under
// its racer's number, and loses it when the spectator leaves.
TEST_F(PawnRacerShots, AWatchedRacersRocketNearTheCameraIsHeardInFlight)
{
    JoinWithBen();
    WatchBen();
    BenFires(6, 1, {static_cast<float>(Spot[0] + 40.0), static_cast<float>(Spot[1]), static_cast<float>(Spot[2] + 30.0)}, 20.0f);
    const FZvkRocketLoops& Loops = Shots().GetRocketLoops();
    const auto Heard = [&] {
        return std::count_if(Loops.GetLoops().begin(), Loops.GetLoops().end(), [](const FZvkRocketLoop& Loop) { return Loop.Slot >= 0; });
    };
    ASSERT_TRUE(BenTicksUntil([&] { return Heard() == 1; })) << "the rocket was never heard";
    const FZvkRemoteProjectile& Rocket = Shown().GetProjectiles().at(0);
    const auto Loop = std::find_if(Loops.GetLoops().begin(), Loops.GetLoops().end(), [](const FZvkRocketLoop& Each) { return Each.Slot >= 0; });
    EXPECT_EQ(Loop->Source, Rocket.Serial + 1) << "not the player's own";
    EXPECT_EQ(Loop->Slot, Rocket.Id);

    Pawn->spectate(0);
    Frame(0.008f);
    EXPECT_EQ(Heard(), 0);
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

// While the pawn itself spectates nobody can watch it: the channel stops
// though Ben still watches, and starts again once the pawn races.
TEST_F(PawnRacerShots, ThePlayersChannelStopsWhileItSpectatesAndStartsAgainWhenItRaces)
{
    JoinWithBen();
    const FZvkPawnShotChannel& Own = Pawn->PawnLobby->ShotChannel;
    Other->Client.SetSpectating(true);
    ASSERT_TRUE(FramesUntil([&] { return Own.Get().IsActive(); })) << "Ben watches: the channel starts";

    Pawn->spectate(1);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    ASSERT_TRUE(FramesUntil([&] { return !Own.Get().IsActive(); })) << "the pawn spectates: the channel stops";
    for (int Index = 0; Index < 10; ++Index)
        Frame(0.008f);
    EXPECT_FALSE(Own.Get().IsActive()) << "it stays stopped while the pawn spectates";

    Pawn->spectate(0);
    ASSERT_TRUE(FramesUntil([&] { return Own.Get().IsActive(); })) << "the pawn races again with Ben watching: the channel starts";
}

namespace
{
const char* const RemoteEffectScripts = R"(
rocketExplosion
{
	{
		map gfx/fx.tga
		blendfunc add
	}
}
bulletExplosion
{
	{
		map gfx/fx.tga
		blendfunc add
	}
}
)";

class PawnRacerShotsOriginalLook : public PawnRacerShots
{
protected:
    void SetUp() override
    {
        PawnRacerShots::SetUp();
        Archive.Mount({{"scripts/fx.shader", RemoteEffectScripts, 8}, {"gfx/fx.tga", ZvkSolidTga(1, 1, {255, 255, 255, 255}), 0}});
        // The archive names only the project; the game needs its profile too.
        hv::FZvkCommandLine::SetArguments(Arguments);
    }

    void WatchBenInTheOriginalLook()
    {
        JoinWithBen();
        FZvkPawnQ3Effects* Effects = ZvkPawnQ3EffectsOf(*Pawn);
        ASSERT_NE(Effects, nullptr);
        Effects->SetRuntimeSource([this] { return Archive.Runtime.get(); });
        Remote = Effects->Get(FZvkPawnQ3Effects::Remote);
        WatchBen();
    }

    std::vector<const FZvkQ3Projectile*> FlyingRockets() const
    {
        std::vector<const FZvkQ3Projectile*> Flying;
        for (const FZvkQ3Projectile& Record : Remote->GetProjectiles())
            if (Record.SlotId >= 0 && Record.bSeen && Record.Kind == static_cast<int32_t>(EZvkQ3EffectKind::Rocket))
                Flying.push_back(&Record);
        return Flying;
    }

    FZvkQ3ScriptArchive Archive;
    UZvkQ3Effects* Remote = nullptr;
};
}

// In the Quake III look the watched rocket flies as the remote Quake III
// effects' own projectile and bursts as their explosion where Ben's did;
// the game's own mesh and flashes stay empty.
TEST_F(PawnRacerShotsOriginalLook, AWatchedRacersRocketFliesAndBurstsInTheQuakeLook)
{
    WatchBenInTheOriginalLook();
    BenLaunchesARocket();
    ASSERT_TRUE(BenTicksUntil([&] { return !FlyingRockets().empty(); })) << "the rocket never showed in the Quake III look";
    const double S = Pawn->WorldScale;
    const FZvkQ3Projectile& Rocket = *FlyingRockets().front();
    const FZvkRemoteProjectile& Replayed = Shown().GetProjectiles().at(0);
    EXPECT_EQ(Rocket.SlotId, Replayed.Serial * 64 + Replayed.Id) << "numbered by the racer's holder and the replay's projectile";
    EXPECT_NEAR(Rocket.FlightDirection.X, 1.0, 1e-3);
    EXPECT_NEAR(Rocket.LastPosition.Y, -20.0 * S, 1e-3 * S);
    EXPECT_NEAR(Rocket.LastPosition.Z, 56.0 * S, 1e-3 * S);
    const hv::ProceduralMeshComponent* Mesh = Shots().GetMesh().GetMesh();
    EXPECT_TRUE(!Mesh || Mesh->GetNumSections() == 0) << "the game's own mesh draws nothing";

    BenBlowsItUp();
    ASSERT_TRUE(BenTicksUntil([&] { return !Remote->GetImpacts().empty(); })) << "the rocket never burst in the Quake III look";
    const FZvkQ3Impact& Burst = Remote->GetImpacts().back();
    EXPECT_EQ(Burst.Kind, static_cast<int32_t>(EZvkQ3EffectKind::Rocket));
    EXPECT_NEAR(Burst.Position.X, 400.0 * S, 1e-3 * S);
    EXPECT_NEAR(Burst.Position.Y, -20.0 * S, 1e-3 * S);
    EXPECT_TRUE(Shown().GetImpacts().empty()) << "no flash of the game's own";

    Pawn->spectate(0);
    Frame(0.008f);
    EXPECT_TRUE(FlyingRockets().empty());
    for (const FZvkQ3Impact& Each : Remote->GetImpacts())
        EXPECT_LT(Each.StartTime, 0.0f) << "leaving the spectator ends the Quake III look's remote bursts";
}

// Ben's machine-gun bullet into the floor beside him: in the Quake III look
// a bullet hit on the floor, facing up, and its casing.
TEST_F(PawnRacerShotsOriginalLook, AWatchedRacersGunHitShowsOnTheSurfaceItStruck)
{
    WatchBenInTheOriginalLook();
    Channel.Push(Slots, BenTick, 1);
    const float Floor[3] = {static_cast<float>(Spot[0] + 120.0), static_cast<float>(Spot[1]), static_cast<float>(Spot[2] - 24.0)};
    Channel.QueueGunShot(++BenTick, 0, Floor, true);
    ASSERT_TRUE(BenTicksUntil([&] { return !Remote->GetImpacts().empty(); })) << "the hit never showed";
    const double S = Pawn->WorldScale;
    const FZvkQ3Impact& Hit = Remote->GetImpacts().back();
    EXPECT_EQ(Hit.Kind, static_cast<int32_t>(EZvkQ3EffectKind::Bullet));
    EXPECT_NEAR(Hit.Position.X, Floor[0] * S, 1e-3 * S);
    EXPECT_NEAR(Hit.Position.Y, -Floor[1] * S, 1e-3 * S);
    EXPECT_NEAR(Hit.Position.Z, Floor[2] * S, 1e-3 * S);
    EXPECT_NEAR(Hit.Normal.Z, 1.0, 1e-3) << "the floor faces up";
    EXPECT_EQ(Remote->GetBrass().size(), 1u) << "the casing of a shot within the budget";
}

namespace
{
double DistanceFromLine(const hv::Vector3& Point, const hv::Vector3& A, const hv::Vector3& B)
{
    const hv::Vector3 Along = B - A;
    const hv::Vector3 Off = Point - A;
    const double T = (Off.X * Along.X + Off.Y * Along.Y + Off.Z * Along.Z) / (Along.X * Along.X + Along.Y * Along.Y + Along.Z * Along.Z);
    return (Off - Along * T).Length();
}
}

// Following Ben in first person with his rocket launcher in view, his
// bullet's tracer leaves from the muzzle of the weapon the spectator sees,
// not from a point straight ahead of the camera.
TEST_F(PawnRacerShotsOriginalLook, TheFollowedRacersShotLeavesTheViewWeaponsMuzzle)
{
    BenHolds = FZvkWeaponState{1, 0, true};
    WatchBenInTheOriginalLook();
    ASSERT_FALSE(Pawn->Racers->GetSpectator()->IsChaseCameraOn());
    ASSERT_TRUE(FramesUntil([&] {
        BenSends(++BenTick);
        return Pawn->GameWeapons()->GetView().GetMuzzleLocation().has_value();
    })) << "the followed racer's weapon never showed in first person";
    Channel.Push(Slots, BenTick, 1);
    const float Floor[3] = {static_cast<float>(Spot[0] + 400.0), static_cast<float>(Spot[1]), static_cast<float>(Spot[2] - 24.0)};
    Channel.QueueGunShot(++BenTick, 0, Floor, true);
    hv::Vector3 Muzzle, Eyes;
    ASSERT_TRUE(BenTicksUntil([&] {
        Muzzle = Pawn->GameWeapons()->GetView().GetMuzzleLocation().value_or(Muzzle);
        const hv::Transform Camera = Pawn->Camera->GetComponentTransform();
        Eyes = Camera.Location + Camera.Rotation.Rotate({1.0, 0.0, 0.0}) * (16.0 * Pawn->WorldScale);
        return !Remote->GetTracers().empty();
    })) << "the shot drew no tracer";
    const FZvkQ3Tracer& Tracer = Remote->GetTracers().back();
    const double S = Pawn->WorldScale;
    EXPECT_LT(DistanceFromLine(Muzzle, Tracer.Start, Tracer.End), 1e-3 * S) << "the tracer lies on the line from the view weapon's muzzle";
    EXPECT_GT(DistanceFromLine(Eyes, Tracer.Start, Tracer.End), 1.0 * S) << "and not on the one from ahead of the camera";
}

TEST(RemoteGunVolume, FullForTheFollowedRacerFadingOverDistanceForOthers)
{
    const struct
    {
        bool bFollowed;
        double Distance;
        float WorldScale;
        float Volume;
    } Cases[] = {
        {true, 5000.0, 1.0f, 0.8f}, {false, 0.0, 1.0f, 0.8f}, {false, 750.0, 1.0f, 0.4f},
        {false, 750.0, 2.0f, 0.6f}, {false, 1500.0, 1.0f, 0.0f}, {false, 9000.0, 1.0f, 0.0f},
    };
    for (const auto& Case : Cases)
        EXPECT_NEAR(ZvkRemoteGunVolume(0.8f, Case.bFollowed, Case.Distance, Case.WorldScale), Case.Volume, 1e-6)
            << Case.bFollowed << " " << Case.Distance << " " << Case.WorldScale;
}
