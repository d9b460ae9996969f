// The map gameplay as the running game feeds it: a recorded demo's clock
// drives the door and the items and stands still while the demo is paused,
// gpworld shows the personal-best ghost's gameplay, the ghosts' hooks are
// drawn and the underwater ambience keeps the player's sound scale.
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Demos/Public/ZvkPawnGameplayFeeds.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"
#include "Game/Pawn/Public/ZvkMapGameplay.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// A Quake III course, raced along map x from the start volume to the
// finish: a shard beside the way (item 0), a shard on it (item 1), and a
// door beside the way, from x 200 on, that opens upwards at 40 units a
// second, 56 units in all, once the racer's box comes within 120 of its
// side.
std::string FeedsCourse()
{
    return ZvkTestEntity({{"classname", "worldspawn"}, {"quake_entities", "1"}}, ZvkTestBox(-1024, -512, -16, 1024, 512, 0)) +
           ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "-100 32 24"}}) +
           ZvkTestEntity({{"classname", "trigger_start"}}, ZvkTestBox(-240, -368, 0, -80, 368, 512, "common/trigger")) +
           ZvkTestEntity({{"classname", "trigger_finish"}}, ZvkTestBox(800, -368, 0, 864, 368, 512, "common/trigger")) +
           ZvkTestEntity({{"classname", "item_armor_shard"}, {"origin", "150 -300 40"}, {"spawnflags", "1"}}) +
           ZvkTestEntity({{"classname", "item_armor_shard"}, {"origin", "150 32 40"}, {"spawnflags", "1"}}) +
           ZvkTestEntity({{"classname", "func_door"}, {"angle", "-1"}, {"speed", "40"}}, ZvkTestBox(200, 160, 0, 456, 192, 64, "hv_base/wall"));
}

constexpr double DoorSpeed = 40.0;

class FZvkPawnGameplayFeedsTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        ZvkTestWriteFile(Profile("maps/hv_feeds.map"), FeedsCourse());
        FZvkCourseCatalog::Get().MarkForRescan();
        StartGame(ZvkStartupMapJson(Profile("maps/hv_feeds.map")));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        // As the game program sets the pawn up.
        Demos = std::make_shared<FZvkGameDemos>(*Pawn, nullptr);
        Pawn->Demos.Set(Demos);
        ZvkInstallGameplayFeeds(*Pawn);
        Gameplay = Pawn->MapGameplay;
        ASSERT_NE(Gameplay, nullptr);
    }

    // Forward from the start through the finish, then standing there.
    void RaceToTheFinish()
    {
        RaceScript({{1, 400, 127, 0, false, NAN, NAN}, {401, 600, 0, 0, false, NAN, NAN}});
        ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_FINISHED);
        Demos->StopUploads();
        Pawn->Input().SetTickInput(nullptr);
    }

    FZvkDemoPlayback& Playback() const { return Pawn->GetDemoPlayback(); }

    double DoorHeight() const
    {
        EXPECT_EQ(Gameplay->GetMoverPoses().size(), 1u);
        return Gameplay->GetMoverPoses().empty() ? -1.0 : Gameplay->GetMoverPoses()[0].Offset.Z;
    }

    const hv::ProceduralMeshComponent& ItemBody(int32_t Index) const { return *Gameplay->GetItemVisuals()[static_cast<size_t>(Index)].Body; }

    // Item 0 present at the animation time t bobs sin(t pi) x 4 + 4 above
    // its origin.
    double BobbedHeight(double Seconds) const { return (40.0 + std::sin(Seconds * std::numbers::pi) * 4.0 + 4.0) * Pawn->WorldScale; }

    std::shared_ptr<FZvkGameDemos> Demos;
    UZvkMapGameplay* Gameplay = nullptr;
};
}

// The door rose while the run was recorded. Played back, its height follows
// the demo's frames, 40 units a second of demo time, and the items bob on
// the demo's clock; paused, both stand still, and they go on on resuming.
TEST_F(FZvkPawnGameplayFeedsTest, ADemosDoorAndItemsMoveOnItsClockAndStandStillWhilePaused)
{
    RaceToTheFinish();
    const std::vector<FZvkDemoInfo> Filed = ZvkListDemoFiles(ProfileDir + "/Demos");
    ASSERT_EQ(Filed.size(), 1u);
    FZvkDemoArchive Archive;
    std::string Error;
    ASSERT_TRUE(ZvkLoadDemoFile(Filed.front().Path, Archive, Error)) << Error;
    // The first recorded frame with the door off its seat.
    int32_t Opening = -1;
    for (int32_t Index = 0; Index < Archive.FrameCount() && Opening < 0; ++Index)
    {
        FZvkDemoFrame Frame;
        ASSERT_TRUE(Archive.DecodeFrame(Index, Frame));
        float Offset[3];
        zvk_gp_mover_pose(Level->GetLoadedCourse(), &Frame.PlayerState, 0, Offset, nullptr, nullptr);
        if (Offset[2] > 0.0f)
            Opening = Index;
    }
    ASSERT_GT(Opening, 0) << "the run opened the door";

    ASSERT_TRUE(Playback().PlayDemoFile(Filed.front().Meta.Id)) << Playback().GetStatusText();
    // A third of a second into the door's rise of 1.4 s.
    Playback().Seek((Opening + 40) * Archive.Meta.TickMs * 0.001);
    Game->Step(1, 1.0f / 60.0f);
    const double Start = Playback().GetTime();
    const double Low = DoorHeight();
    EXPECT_GT(Low, 0.0);
    ASSERT_TRUE(ItemBody(0).IsVisible());
    EXPECT_NEAR(ItemBody(0).GetComponentLocation().Z, BobbedHeight(Start), 1e-3) << "at " << Start;

    Game->Step(18, 1.0f / 60.0f);
    const double Later = Playback().GetTime();
    ASSERT_NEAR(Later - Start, 0.3, 1e-6);
    // Frames are 8 ms apart: the door is within one frame's rise of 12 units higher.
    EXPECT_NEAR(DoorHeight() - Low, DoorSpeed * 0.3, DoorSpeed * 0.008 + 1e-3);
    EXPECT_NEAR(ItemBody(0).GetComponentLocation().Z, BobbedHeight(Later), 1e-3) << "at " << Later;

    Playback().Pause();
    const double Held = DoorHeight();
    const double HeldBob = ItemBody(0).GetComponentLocation().Z;
    Game->Step(30, 1.0f / 60.0f);
    EXPECT_EQ(Playback().GetTime(), Later);
    EXPECT_EQ(DoorHeight(), Held) << "paused, the door stands";
    EXPECT_EQ(ItemBody(0).GetComponentLocation().Z, HeldBob) << "and so do the items";

    Playback().Resume();
    Game->Step(12, 1.0f / 60.0f);
    EXPECT_NEAR(DoorHeight() - Held, DoorSpeed * 0.2, DoorSpeed * 0.008 + 1e-3) << "resumed, it rises on";
    EXPECT_NEAR(ItemBody(0).GetComponentLocation().Z, BobbedHeight(Playback().GetTime()), 1e-3);
}

// Racing again behind the best run, the player stops short of the door and
// the shard on the way while the ghost takes both: gpworld 1 shows the
// map as the ghost plays it, gpworld 0 as the player does.
TEST_F(FZvkPawnGameplayFeedsTest, GpworldShowsTheGhostsGameplay)
{
    RaceToTheFinish();
    ASSERT_TRUE(Pawn->Run().IsBestReplayLoaded());
    Pawn->ResetToStart();
    const uint64_t From = Pawn->Run().GetSim().tick_count;
    // Out of the start volume, then a stop well before the door's reach.
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(
        std::vector<FZvkScriptRange>{{From + 1, From + 30, 127, 0, false, NAN, NAN}, {From + 31, From + 400, 0, 0, false, NAN, NAN}}, Pawn->View().Yaw()));
    for (int Guard = 0; Guard < 1000 && (Pawn->Run().GetTimer().state != ZVK_TIMER_RUNNING || Pawn->Run().GetSim().tick_count < Pawn->Run().GetTimer().start_tick + 250); ++Guard)
        Game->Step(1, 0.008f);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    ASSERT_LT(Pawn->Run().GetSim().current.origin[0], 100.0f) << "the player stopped short";
    ASSERT_FALSE(Pawn->GhostActor->IsHidden()) << "the ghost races along";
    ASSERT_GT(Pawn->Run().GetBestCursor().state.origin[0], 200.0f) << "past the shard";

    struct FCase
    {
        const char* Command;
        bool bShardThere;
        bool bDoorUp;
    };
    for (const FCase& Case : {FCase{"gpworld 1", false, true}, FCase{"gpworld 0", true, false}, FCase{"gpworld 5", true, false}})
    {
        ASSERT_TRUE(Game->Console(Case.Command).bHandled) << Case.Command;
        Game->Step(1, 0.008f);
        EXPECT_EQ(ItemBody(1).IsVisible(), Case.bShardThere) << Case.Command;
        EXPECT_TRUE(Gameplay->GetItemVisuals()[1].Halo->IsVisible()) << Case.Command << ": the ring stays while the shard waits";
        EXPECT_EQ(DoorHeight() > 0.0, Case.bDoorUp) << Case.Command;
    }
    EXPECT_EQ(Gameplay->GetViewSource(), 2) << "5 is the record ghost, not on show: the player's own gameplay";
}

// Each ghost on show gets its hook line: cable, links and a circle where it
// holds on, 100 units from where it stands.
TEST_F(FZvkPawnGameplayFeedsTest, TheGhostsHookLinesAreDrawn)
{
    LeaveMenu();
    Game->Step(1, 0.008f);
    const auto Attach = [this](zvk_player_state& State, const hv::Vector3& Figure) {
        State.gameplay_section.active = 1;
        State.gameplay_section.hook_state = 2;
        const double S = Pawn->WorldScale;
        State.gameplay_section.hook_point[0] = static_cast<float>(Figure.X / S + 100.0);
        State.gameplay_section.hook_point[1] = static_cast<float>(-Figure.Y / S);
        State.gameplay_section.hook_point[2] = static_cast<float>(Figure.Z / S + 18.0);
    };
    // A hook 100 units long: the cable, 8 links and a circle of 10.
    constexpr int32_t OneHook = 1 + 8 + 10;
    Gameplay->UpdateEffects(0.008f, 1.0);
    ASSERT_EQ(Gameplay->GetHookQuadCount(), 0) << "nobody hooks";

    zvk_replay& Best = Pawn->Run().EditBestReplayForTest();
    zvk_replay_free(&Best);
    zvk_replay_begin(&Best, &Pawn->Run().GetRules(), Level->GetMapHash(), Pawn->Run().GetSpawnOrigin());
    zvk_replay_cursor_begin(&Pawn->Run().GetGhostCursor(), &Best);
    Pawn->Run().SetBestReplayLoadedForTest(true);
    AZvkGhostFigure* Ghost = Pawn->GhostActor.Get();
    ASSERT_NE(Ghost, nullptr);
    Ghost->SetActorHiddenInGame(false);
    Attach(Pawn->Run().GetGhostCursor().state, Ghost->GetActorLocation());
    Gameplay->UpdateEffects(0.008f, 1.0);
    EXPECT_EQ(Gameplay->GetHookQuadCount(), OneHook) << "the personal-best ghost";

    Pawn->RecordGhostPlayback = std::make_shared<FZvkRecordGhostPlayback>();
    zvk_replay_cursor_begin(&Pawn->RecordGhostPlayback->Cursor, &Best);
    AZvkGhostFigure* Record = Pawn->RecordGhostActor.Get();
    ASSERT_NE(Record, nullptr);
    Record->SetActorLocation(Ghost->GetActorLocation() + hv::Vector3{0.0, 300.0, 0.0});
    Record->SetActorHiddenInGame(false);
    Attach(Pawn->RecordGhostPlayback->Cursor.state, Record->GetActorLocation());
    Gameplay->UpdateEffects(0.008f, 1.0);
    EXPECT_EQ(Gameplay->GetHookQuadCount(), 2 * OneHook) << "and the record ghost";

    Ghost->SetActorHiddenInGame(true);
    Record->SetActorHiddenInGame(true);
    Gameplay->UpdateEffects(0.008f, 1.0);
    EXPECT_EQ(Gameplay->GetHookQuadCount(), 0) << "hidden ghosts draw no hooks";
}

// Head under water, the ambience fades to 0.32 of the player's sound scale.
TEST_F(FZvkPawnGameplayFeedsTest, TheUnderwaterAmbienceKeepsThePlayersSoundScale)
{
    LeaveMenu();
    ASSERT_TRUE(Game->Console("snd 0.5").bHandled);
    Pawn->Run().EditSim().current.gameplay_section.water = 3;
    Gameplay->UpdateUnderwater(1.0f);
    EXPECT_NEAR(Gameplay->GetUnderwaterVolume(), 0.5f * 0.32f, 1e-6);
}
