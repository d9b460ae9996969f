// Spectating on a joined server: the pawn watches through a followed
// racer's eyes, then flies the free camera from there.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Figures/Public/ZvkRunCompanions.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <gtest/gtest.h>

namespace
{
class PawnSpectating : public FZvkPawnLobbyTest
{
protected:
    // Ben's race figure and spectator avatar; null without one.
    AZvkRacerFigure* BensRaceFigure() const { return ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetFigures().FindFigure(Other->Client.OwnId); }
    AZvkRacerFigure* BensAvatar() const { return ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetAvatars().FindFigure(Other->Client.OwnId); }

    void JoinWithBen()
    {
        StartGame();
        JoinStandIn(RacerOptions({"roster", "racers"}));
        JoinOther("Ben");
        LeaveMenu();
    }

    // Ben stands still at Spot looking along Yaw; RunState 1 while he races.
    void BenStandsAt(const double Spot[3], float Yaw, int32_t RunState = 0)
    {
        FZvkOwnStateLine Line;
        std::copy(Spot, Spot + 3, Line.Position);
        Line.Yaw = Yaw;
        Line.Flags = 0x01;
        Line.RunState = RunState;
        Line.SenderClock = hv::MonotonicSeconds();
        Other->Client.SendState(Line, nullptr, -1);
    }
};
}

TEST_F(PawnSpectating, OfflineThereIsNothingToWatch)
{
    StartGame();
    Pawn->spectate(1);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "Spectating needs a server: join one from the Online page.");
}

TEST_F(PawnSpectating, AFollowedRacersEyesThenTheFreeCameraFromThere)
{
    JoinWithBen();
    Pawn->spectate(1);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_TRUE(Client()->bSpectatingOnServer);
    Pawn->follow();
    ASSERT_EQ(Pawn->View().FollowedRacer(), Other->Client.OwnId);

    // 40 units above the player start, facing yaw 45.
    const double Spot[3] = {Pawn->Run().GetSpawnOrigin()[0], Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2] + 40.0};
    const double Scale = Pawn->WorldScale;
    const hv::Vector3 Seen{Spot[0] * Scale, -Spot[1] * Scale, Spot[2] * Scale};
    ASSERT_TRUE(FramesUntil([&] {
        BenStandsAt(Spot, 45.0f);
        return (Pawn->GetActorLocation() - Seen).Length() < 0.01 * Scale;
    })) << "the pawn never stood at Ben's place";
    EXPECT_NEAR(Pawn->Camera->GetRelativeLocation().Z, 26.0 * Scale, 1e-3) << "at a standing racer's eye height";
    EXPECT_FLOAT_EQ(Pawn->View().Yaw(), 45.0f);

    Pawn->Spectating->StopFollowing();
    ASSERT_TRUE(Game->PressKey("W"));
    const FZvkPawnSpectating& Spectator = *Pawn->Racers->GetSpectator();
    const hv::Vector3 From = Spectator.GetFreeCamera().Position;
    EXPECT_NEAR(From.Z, Spot[2] + 26.0, 1e-3) << "the free camera starts at the eyes it left";
    for (int Index = 0; Index < 10; ++Index)
        Frame(0.008f);
    ASSERT_TRUE(Game->ReleaseKey("W"));
    const hv::Vector3 Moved = Spectator.GetFreeCamera().Position - From;
    // Forward at yaw 45 and pitch 0 is (cos 45, sin 45, 0).
    EXPECT_GT(Moved.X * 0.70710678 + Moved.Y * 0.70710678, 1.0) << "flown forward";
    EXPECT_NEAR(Moved.Z, 0.0, 1e-6) << "level flight";

    Pawn->spectate(0);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_FALSE(Client()->bSpectatingOnServer);
    EXPECT_TRUE(Pawn->View().FollowedRacer().empty());
}

// The room moves to a course while the player spectates: the free camera
// starts over at the course start, and the followed racer is still followed.
TEST_F(PawnSpectating, ARoomCourseChangeRestartsTheCameraAndKeepsTheFollowedRacer)
{
    StartGame();
    Peer = std::make_unique<FZvkScriptedPeer>();
    ASSERT_TRUE(Peer->IsListening());
    Pawn->ConnectLobby("127.0.0.1", Peer->Port());
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
    Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":["roster","racers"]})"
              "\n"
              R"({"type":"roster","players":[{"id":"me","name":"Me","sid":1},{"id":"b","name":"Ben","sid":2}]})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed && Client()->FindPlayer("b") != nullptr; }));
    LeaveMenu();
    Pawn->spectate(1);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    ASSERT_TRUE(Game->PressKey("W"));
    for (int Index = 0; Index < 10; ++Index)
        Frame(0.008f);
    ASSERT_TRUE(Game->ReleaseKey("W"));
    const FZvkPawnSpectating& Spectator = *Pawn->Racers->GetSpectator();
    const hv::Vector3 Start{Pawn->Run().GetSpawnOrigin()[0], Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2] + 26.0};
    ASSERT_GT((Spectator.GetFreeCamera().Position - Start).Length(), 1.0) << "flown away from the start";
    Pawn->follow();
    ASSERT_EQ(Pawn->View().FollowedRacer(), "b");

    Peer->Say(R"({"type":"course","course":"hv_first_steps","mode":"cpm"})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return (Spectator.GetFreeCamera().Position - Start).Length() < 1e-3; }))
        << "the camera never went back to the start";
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_EQ(Pawn->View().FollowedRacer(), "b");
}

// Spectating leaves the race behind: Ben's racing figure goes (his
// spectator avatar stands in for it) and the player's own ghost, caught
// mid-run, neither stays standing nor keeps its ribbon.
TEST_F(PawnSpectating, StartingTakesAwayTheRaceFiguresAndTheOwnGhost)
{
    JoinWithBen();
    const double Spot[3] = {Pawn->Run().GetSpawnOrigin()[0] + 150.0, Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2]};
    ASSERT_TRUE(FramesUntil([&] {
        BenStandsAt(Spot, 0.0f, 1);
        return BensRaceFigure() != nullptr;
    })) << "Ben's racing figure never came";

    AZvkGhostFigure* Ghost = Pawn->GhostActor.Get();
    FZvkRunCompanions* Companions = ZvkRunCompanionsOf(*Pawn);
    ASSERT_NE(Ghost, nullptr);
    ASSERT_NE(Companions, nullptr);
    Ghost->SetActorHiddenInGame(false);
    Companions->GhostTrail.Points = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}};
    Companions->GhostTrail.Times = {hv::MonotonicSeconds() - 0.1, hv::MonotonicSeconds()};

    Pawn->spectate(1);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_EQ(BensRaceFigure(), nullptr) << "the racing figure is destroyed, not only hidden";
    EXPECT_TRUE(Ghost->IsHidden());
    EXPECT_TRUE(Companions->GhostTrail.Points.empty());
    for (int Index = 0; Index < 5; ++Index)
        Frame(0.008f);
    EXPECT_TRUE(Ghost->IsHidden()) << "the ghost stays away while the player watches";
}

// The record ghost shown over a run is the run's board's: going to watch
// and coming back both let it go, for the frames to pick the right one.
TEST_F(PawnSpectating, StartingAndStoppingDropTheRecordGhost)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "racers"}));
    LeaveMenu();
    ASSERT_TRUE(FramesUntil([&] { return Pawn->PawnLobby->RecordGhost != nullptr; }));
    FZvkPawnRecordGhost& RecordGhost = *Pawn->PawnLobby->RecordGhost;
    const auto ShowsARecord = [&] {
        RecordGhost.bActive = true;
        RecordGhost.Ghost.Record = "r1";
    };

    ShowsARecord();
    Pawn->spectate(1);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_FALSE(RecordGhost.bActive) << "dropped on starting";
    ShowsARecord();
    Pawn->spectate(0);
    ASSERT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_FALSE(RecordGhost.bActive) << "dropped on stopping";
}

// While Ben is watched the record ghost is told his board, not the
// player's; back in the race it is told the player's own board again,
// whose names match the player's unchanged rules.
TEST_F(PawnSpectating, TheToldBoardIsTheFollowedRacersWhileWatchedAndThePlayersOwnAfter)
{
    JoinWithBen();
    ASSERT_TRUE(FramesUntil([&] { return Pawn->PawnLobby->RecordGhost != nullptr; }));
    const FZvkRecordGhostScene& Scene = Pawn->PawnLobby->RecordGhost->GetScene();
    const FZvkBoardKey Own = Scene.Board;
    ASSERT_EQ(Own.Mode, "CPM");
    Pawn->spectate(1);
    Pawn->follow();
    ASSERT_EQ(Pawn->View().FollowedRacer(), Other->Client.OwnId);
    const double Spot[3] = {Pawn->Run().GetSpawnOrigin()[0], Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2]};
    ASSERT_TRUE(FramesUntil([&] {
        BenStandsAt(Spot, 0.0f);
        return Scene.FollowedId == Other->Client.OwnId;
    })) << "Ben's state never reached the record ghost";
    EXPECT_NE(Scene.Board.Mode, Own.Mode) << "Ben's board names his mode as his roster row does";

    Pawn->spectate(0);
    Frame(0.008f);
    EXPECT_EQ(Scene.Board.Course, Own.Course);
    EXPECT_EQ(Scene.Board.Mode, Own.Mode);
    EXPECT_EQ(Scene.Board.Loadout, Own.Loadout);
    EXPECT_EQ(Scene.Board.RulesHash, Own.RulesHash);
    EXPECT_EQ(Scene.Board.MapHash, Own.MapHash);
}

// Through Ben's eyes his figure is hidden, yet his landing shadow still
// shows where he will land; a new course's camera takes the shadows away.
TEST_F(PawnSpectating, TheFollowedRacersShadowStaysThroughHisEyesAndGoesWithTheCameraReset)
{
    JoinWithBen();
    Pawn->spectate(1);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    const double Spot[3] = {Pawn->Run().GetSpawnOrigin()[0] + 150.0, Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2]};
    const auto BensShadow = [&] { return ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetShadows().FindRacer("Ben"); };
    ASSERT_TRUE(FramesUntil([&] {
        BenStandsAt(Spot, 0.0f);
        return BensShadow() != nullptr;
    })) << "Ben's shadow never showed under the free camera";

    Pawn->follow();
    ASSERT_EQ(Pawn->View().FollowedRacer(), Other->Client.OwnId);
    for (int Index = 0; Index < 10; ++Index)
    {
        BenStandsAt(Spot, 0.0f);
        Frame(0.008f);
    }
    const AZvkRacerFigure* Avatar = BensAvatar();
    ASSERT_NE(Avatar, nullptr);
    EXPECT_TRUE(Avatar->IsHidden()) << "his own figure would stand in his eyes";
    EXPECT_NE(BensShadow(), nullptr) << "the shadow stays under the followed racer";

    Pawn->Racers->GetSpectator()->ResetSpectatorCamera();
    EXPECT_EQ(BensShadow(), nullptr);
}
