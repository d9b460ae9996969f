#include "ZvkPawnTestFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRunCompanions.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
class FZvkRunCompanionsTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        ZvkTestWriteFile(Courses / "flat.map", ZvkTestFlatCourse("100 200 24"));
        StartOn(ZvkStartupMapJson(Courses / "flat.map"));
        ASSERT_NE(Level, nullptr);
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        // The companions read the race view, which a frame fills first.
        Pawn->RefreshRaceView();
    }

    virtual void StartOn(const std::string& StartupMapJson) { StartGame(StartupMapJson); }

    // Runs forward from the spawn, tick by tick, recording each command and
    // the state after it as the pawn's best replay; the origins after each
    // command in order.
    std::vector<hv::Vector3> RecordBestReplay(int32_t Ticks)
    {
        struct FRecording
        {
            zvk_replay* Replay = nullptr;
            std::vector<hv::Vector3> Origins;
        } Recording;
        zvk_replay_free(&Pawn->Run().EditBestReplayForTest());
        zvk_sim Sim{};
        float Spawn[3];
        float Yaw = 0.0f;
        Level->GetSpawn(Spawn, Yaw);
        zvk_sim_init(&Sim, &Pawn->Run().GetRules(), Spawn);
        zvk_replay_begin(&Pawn->Run().EditBestReplayForTest(), &Pawn->Run().GetRules(), Level->GetMapHash(), Spawn);
        Recording.Replay = &Pawn->Run().EditBestReplayForTest();
        Sim.post_tick = [](void* User, const zvk_usercmd* Command, zvk_sim* Run, const zvk_player_state*, uint64_t)
        {
            auto& Into = *static_cast<FRecording*>(User);
            zvk_replay_append(Into.Replay, Command, &Run->current);
            Into.Origins.push_back({Run->current.origin[0], Run->current.origin[1], Run->current.origin[2]});
        };
        Sim.post_tick_user = &Recording;
        zvk_sim_set_moves(&Sim, 127, 40, 0, 0);
        for (int32_t Tick = 0; Tick < Ticks; ++Tick)
            zvk_sim_advance(&Sim, Level->GetLoadedCourse(), &Pawn->Run().GetRules(), Sim.tick_length);
        Pawn->Run().SetBestReplayLoadedForTest(true);
        zvk_replay_cursor_begin(&Pawn->Run().GetGhostCursor(), &Pawn->Run().GetBestReplay());
        Pawn->RefreshRaceView();
        return Recording.Origins;
    }

    // The best run recorded over 40 ticks, then the ghost's frame at 5 s
    // with the timer 10 ticks into a run 100 ticks old as far as the ghost
    // can tell: the ghost stands shown between the states of ticks 9 and
    // 10. The best run's origins.
    std::vector<hv::Vector3> PlayGhostTenTicksIn(const AZvkGhostFigure& Ghost)
    {
        Pawn->Run().EditSim().tick_count = 100;
        std::vector<hv::Vector3> Origins = RecordBestReplay(40);
        Pawn->Run().EditTimer().state = ZVK_TIMER_RUNNING;
        Pawn->Run().EditTimer().start_tick = Pawn->Run().EditSim().tick_count - 10;
        Companions().UpdateGhost(5.0);
        EXPECT_EQ(Origins.size(), 40u);
        EXPECT_FALSE(Ghost.IsHidden());
        EXPECT_EQ(Pawn->Run().GetBestCursor().tick, 10);
        if (Origins.size() == 40u)
            ExpectAt(Ghost.GetActorLocation(), Between(Origins[8], Origins[9], PawnFraction()), "tick 10");
        return Origins;
    }

    // The engine position of s lerp(A, B, f), y negated.
    hv::Vector3 Between(const hv::Vector3& A, const hv::Vector3& B, float Fraction) const
    {
        const double S = Pawn->WorldScale;
        return {(A.X + (B.X - A.X) * Fraction) * S, -(A.Y + (B.Y - A.Y) * Fraction) * S, (A.Z + (B.Z - A.Z) * Fraction) * S};
    }

    float PawnFraction() const
    {
        float Origin[3];
        float Fraction = 0.0f;
        zvk_sim_lerp_origin(&Pawn->Run().GetSim(), Origin, nullptr, &Fraction);
        return Fraction;
    }

    static void ExpectAt(const hv::Vector3& Actual, const hv::Vector3& Expected, const char* What)
    {
        EXPECT_NEAR(Actual.X, Expected.X, 1e-3) << What;
        EXPECT_NEAR(Actual.Y, Expected.Y, 1e-3) << What;
        EXPECT_NEAR(Actual.Z, Expected.Z, 1e-3) << What;
    }

    FZvkRunCompanions& Companions() const
    {
        FZvkRunCompanions* Held = ZvkRunCompanionsOf(*Pawn);
        EXPECT_NE(Held, nullptr);
        return *Held;
    }

    FZvkTestFolder Courses;
};

// The companions of a game that draws for nobody, as a headless program
// runs it.
class FZvkUnseenRunCompanionsTest : public FZvkRunCompanionsTest
{
protected:
    void StartOn(const std::string& StartupMapJson) override { StartUnseenGame(StartupMapJson); }
};
}

// The ghost stands between the states of ticks t - 1 and t of the best
// run, t the ticks since the run started, at the pawn's own fraction.
TEST_F(FZvkRunCompanionsTest, TheGhostReplaysTheBestRunTickForTick)
{
    AZvkGhostFigure* Ghost = Pawn->GhostActor.Get();
    ASSERT_NE(Ghost, nullptr);
    const std::vector<hv::Vector3> Origins = PlayGhostTenTicksIn(*Ghost);
    ASSERT_EQ(Origins.size(), 40u);
    ASSERT_EQ(Companions().GhostTrail.Points.size(), 1u);

    Pawn->Run().EditTimer().start_tick = Pawn->Run().EditSim().tick_count - 25;
    Companions().UpdateGhost(5.1);
    ExpectAt(Ghost->GetActorLocation(), Between(Origins[23], Origins[24], PawnFraction()), "tick 25");

    // A restart: the cursor starts again and the ghost is back near the start
    // on the very next frame; the jump back leaves no streak.
    Pawn->Run().EditTimer().start_tick = Pawn->Run().EditSim().tick_count - 2;
    Companions().UpdateGhost(5.2);
    EXPECT_EQ(Pawn->Run().GetBestCursor().tick, 2);
    ExpectAt(Ghost->GetActorLocation(), Between(Origins[0], Origins[1], PawnFraction()), "after the restart");
    for (const hv::Vector3& Point : Companions().GhostTrail.Points)
        EXPECT_LT((Point - Ghost->GetActorLocation()).Length(), 300.0 * Pawn->WorldScale);

    // With the ghost off it hides and its trail goes.
    Pawn->bShowGhost = false;
    Pawn->RefreshRaceView();
    Companions().UpdateGhost(5.3);
    EXPECT_TRUE(Ghost->IsHidden());
    EXPECT_TRUE(Companions().GhostTrail.Points.empty());
    ASSERT_NE(Pawn->GhostTrailMesh->GetSection(0), nullptr);
    EXPECT_TRUE(Pawn->GhostTrailMesh->GetSection(0)->Vertices.empty());
}

// For frames nobody sees, the ghost still follows the best run and stands
// shown where it is, but plays none of its pictures: no weapon events, no
// trail. Seen, the same frames play them.
TEST_F(FZvkUnseenRunCompanionsTest, AnUnseenGhostKeepsItsPlaceAndPlaysNoPictures)
{
    AZvkGhostFigure* Ghost = Pawn->GhostActor.Get();
    ASSERT_NE(Ghost, nullptr);
    const std::vector<hv::Vector3> Origins = PlayGhostTenTicksIn(*Ghost);
    ASSERT_EQ(Origins.size(), 40u);
    EXPECT_EQ(Ghost->GetLastEventTick(), -1) << "no weapon events played";
    EXPECT_EQ(Ghost->GetPlaybackTime(), 0.0);
    EXPECT_TRUE(Companions().GhostTrail.Points.empty());

    // A restart still takes the cursor back.
    Pawn->Run().EditTimer().start_tick = Pawn->Run().EditSim().tick_count - 2;
    Companions().UpdateGhost(5.1);
    EXPECT_EQ(Pawn->Run().GetBestCursor().tick, 2);
    ExpectAt(Ghost->GetActorLocation(), Between(Origins[0], Origins[1], PawnFraction()), "after the restart");
}

TEST_F(FZvkRunCompanionsTest, ASeenGhostPlaysItsPictures)
{
    AZvkGhostFigure* Ghost = Pawn->GhostActor.Get();
    ASSERT_NE(Ghost, nullptr);
    PlayGhostTenTicksIn(*Ghost);
    EXPECT_EQ(Ghost->GetLastEventTick(), 10);
    EXPECT_EQ(Ghost->GetPlaybackTime(), 10 * Pawn->Run().GetRules().command_msec * 0.001);
    EXPECT_EQ(Companions().GhostTrail.Points.size(), 1u);
}

// The still life: 250 to the side of and 40 past the spawn (100, 200), 24
// up, turned 25 degrees, with a ribbon of 24 points behind it.
TEST_F(FZvkRunCompanionsTest, TheGhostPoseStandsBesideTheStart)
{
    AZvkGhostFigure* Ghost = Pawn->GhostActor.Get();
    ASSERT_NE(Ghost, nullptr);
    Companions().SetGhostPose(2);
    EXPECT_TRUE(Companions().bGhostPoseCrouched);
    Companions().UpdateGhost(10.0);
    const double S = Pawn->WorldScale;
    ExpectAt(Ghost->GetActorLocation(), {350.0 * S, -240.0 * S, 24.0 * S}, "the pose");
    EXPECT_NEAR(Ghost->GetActorRotation().Yaw, 25.0, 1e-9);
    const auto& Points = Companions().GhostTrail.Points;
    ASSERT_EQ(Points.size(), 24u);
    ExpectAt(Points[0], {(350.0 - 190.0) * S, (-240.0 + 60.0 * std::sin(2.2)) * S, 24.0 * S}, "the trail's tail");
    ExpectAt(Points[23], {(350.0 + 8.26087 * 23 - 190.0) * S, (-240.0 + 60.0 * std::sin(2.2 - 0.09565218 * 23)) * S, 24.0 * S}, "its head");
    EXPECT_NEAR(Companions().GhostTrail.Times[0], 9.0, 1e-9);
    Companions().SetGhostPose(0);
    EXPECT_TRUE(Companions().GhostTrail.Points.empty());
    EXPECT_FALSE(Companions().bGhostPose);
}

// Off the ground the mirror lies on the floor found below the camera (the
// trace stops 1/32 short of it); the capture looks up from the camera's
// reflection about it, with the camera's field of view.
TEST_F(FZvkRunCompanionsTest, TheMirrorReflectsTheCameraAboutTheFloorBelow)
{
    const double S = Pawn->WorldScale;
    Pawn->Camera->SetUsingAbsoluteLocation(true);
    Pawn->Camera->SetUsingAbsoluteRotation(true);
    Pawn->Camera->SetWorldLocation({100.0 * S, -200.0 * S, 80.0 * S});
    Pawn->Camera->SetWorldRotation({-20.0, 30.0, 0.0});
    ASSERT_FALSE(Pawn->IsOnGround());
    Companions().UpdateMirrorCapture();
    const double Plane = 1.0 / 32.0 * S;
    EXPECT_NEAR(Companions().MirrorPlaneZ, Plane, 1e-4);
    ExpectAt(Pawn->MirrorCapture->GetComponentLocation(), {100.0 * S, -200.0 * S, 2.0 * Plane - 80.0 * S}, "the capture");
    EXPECT_NEAR(Pawn->MirrorCapture->ClipPlaneBase.Z, Plane + 2.0 * S, 1e-4);
    EXPECT_EQ(Pawn->MirrorCapture->FieldOfView, Pawn->Camera->FieldOfView);
    EXPECT_NEAR(Pawn->MirrorCapture->GetComponentRotation().Pitch, 20.0, 1e-6);
    EXPECT_NEAR(Level->ReflectionPlaneZ, Plane, 1e-4);
}

// In third person the floor is looked for below the racer's eye, not below
// the chase camera: here the camera hangs beyond the course's edge, where
// nothing lies below it, while the racer is over the floor.
TEST_F(FZvkRunCompanionsTest, TheChaseViewsMirrorLooksDownFromTheRacersEye)
{
    const double S = Pawn->WorldScale;
    Pawn->ViewHelpers.Set(std::make_shared<FZvkChaseView>(*Pawn));
    Pawn->RefreshRaceView();
    Pawn->ViewHelpers->ChooseCameraMode(1, false);
    ASSERT_TRUE(Pawn->ViewHelpers->IsThirdPersonActive());
    Pawn->Camera->SetUsingAbsoluteLocation(true);
    Pawn->Camera->SetWorldLocation({6000.0 * S, -200.0 * S, 80.0 * S});
    ASSERT_FALSE(Pawn->IsOnGround());
    Companions().MirrorPlaneZ = -500.0f;
    Companions().UpdateMirrorCapture();
    EXPECT_NEAR(Companions().MirrorPlaneZ, 1.0 / 32.0 * S, 1e-4) << "the floor under the racer";
}

// A static mesh whose material is named with NeonSky in any case is the
// sky: it follows the camera, is sized to the course and repainted only
// when the level's palette index changes. A sky placed as static is made
// movable first, or it could not follow.
TEST_F(FZvkRunCompanionsTest, TheNeonSkyFollowsTheCameraInTheCoursesPalette)
{
    hv::Actor* SkyActor = Game->GetWorld()->SpawnActor<hv::Actor>();
    auto* Mesh = SkyActor->NewComponent<hv::StaticMeshComponent>("SkySphere");
    SkyActor->SetRootComponent(Mesh);
    Mesh->SetMaterial(0, hv::NewSharedObject<hv::MaterialInterface>(nullptr, "M_Clouds"));
    Mesh->SetMaterial(1, hv::NewSharedObject<hv::MaterialInterface>(nullptr, "neonsky_dark"));
    Mesh->SetMobility(hv::ComponentMobility::Static);
    Mesh->RegisterComponent();
    EXPECT_EQ(ZvkNeonSkySlot(*Mesh), 1);
    // The view settles where the run waits; the sky follows the camera as
    // the frame begins.
    Game->Step(1, 1.0f / 60.0f);
    // The search runs once; the sky came after the first frames.
    Companions().bSkySearched = false;
    Game->Step(1, 1.0f / 60.0f);
    ASSERT_EQ(Companions().SkyMesh, Mesh);
    EXPECT_TRUE(Mesh->IsMovable());
    ExpectAt(SkyActor->GetActorLocation(), Pawn->Camera->GetComponentLocation(), "at the camera");
    // The collision world's bounds: the floor from -4096 to 4096 and -16 to 0.
    const double S = Pawn->WorldScale;
    const double Size = std::hypot(8192.0, 8192.0, 16.0) * S + 8192.0 * S;
    EXPECT_NEAR(SkyActor->GetActorScale3D().X, Size * 0.02, 1e-3);
    const auto Painted = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Mesh->GetMaterial(1));
    ASSERT_NE(Painted, nullptr);
    EXPECT_EQ(Companions().SkyPaletteIndex, Level->PaletteIndex);
    Game->Step(1, 1.0f / 60.0f);
    EXPECT_EQ(Mesh->GetMaterial(1), Painted) << "the same palette paints nothing again";
    Level->PaletteIndex += 1;
    Game->Step(1, 1.0f / 60.0f);
    EXPECT_NE(Mesh->GetMaterial(1), Painted);
    EXPECT_EQ(Companions().SkyPaletteIndex, Level->PaletteIndex);
}
