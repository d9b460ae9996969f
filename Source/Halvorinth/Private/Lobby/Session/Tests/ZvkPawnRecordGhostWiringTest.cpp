// The record ghost as the pawn races it: the server's record of the board
// fetched over the lobby, verified by re-running it before it is kept and
// shown, and a damaged one refused with nothing kept.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkRecordGhosts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
using FBytes = std::vector<uint8_t>;

class PawnRecordGhostWiring : public FZvkPawnLobbyTest
{
protected:
    // The pawn races the bundled course offline and files its best: a real
    // replay of exactly the board the pawn races, to serve as the record.
    void RaceAndTakeTheReplay()
    {
        StartGame();
        RaceScript(ZvkFirstStepsScript);
        Board = Pawn->GetCurrentBoard();
        ASSERT_EQ(Board.Course, "hv_first_steps");
        const std::string Path = ZvkRecordGhostReplayPath(Board.MapHash, Board.RulesHash, false);
        std::ifstream File(Path, std::ios::binary);
        ASSERT_TRUE(File) << Path;
        Bytes.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
        char Error[256] = {0};
        ASSERT_TRUE(zvk_replay_read(&Replay, Path.c_str(), Error, sizeof Error)) << Error;
        ASSERT_GE(Replay.keyframe_count, 3u);
    }

    void TearDown() override
    {
        zvk_replay_free(&Replay);
        FZvkPawnLobbyTest::TearDown();
    }

    void OfferAndJoin(const FBytes& Offered)
    {
        FZvkStandInOptions Options = RacerOptions({"ghosts"});
        Options.Mode = Board.Mode;
        Server = std::make_unique<FZvkStandInServer>(Options);
        std::string Error;
        ASSERT_TRUE(Server->Listen(Error)) << Error;
        Server->AddGhost({Board.Course, Board.Mode, Board.MapHash, Board.RulesHash, "../r1", "Fast", Replay.run_time / 1000.0, Offered});
        Pawn->ConnectLobby("127.0.0.1", Server->Port());
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed; }));
    }

    FZvkPawnRecordGhost& Ghost() const { return *Pawn->PawnLobby->RecordGhost; }

    std::vector<std::string> FilesUnder(const std::string& Folder) const
    {
        std::vector<std::string> Files;
        if (std::filesystem::is_directory(Folder))
            for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
                if (Entry.is_regular_file())
                    Files.push_back(Entry.path().filename().string());
        return Files;
    }

    FZvkBoardKey Board;
    FBytes Bytes;
    zvk_replay Replay{};
};
}

TEST_F(PawnRecordGhostWiring, TheServersRecordIsFetchedVerifiedKeptAndShown)
{
    RaceAndTakeTheReplay();
    OfferAndJoin(Bytes);
    ASSERT_TRUE(FramesUntil([&] { return Ghost().bActive; }));
    EXPECT_EQ(Ghost().Ghost.Record, "../r1");
    EXPECT_EQ(Ghost().Replay.command_count, Replay.command_count);
    ASSERT_NE(Ghost().Store.FindEntry(Board), nullptr);
    // The record id names no file: the store names it after the board.
    EXPECT_NE(FilesUnder(ZvkRecordGhostFolder()).size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(ZvkRecordGhostFolder() + "/../r1"));

    // Back at the start the ghost waits hidden until the timed run begins.
    Pawn->ResetToStart();
    Frame(0.008f);
    const AZvkGhostFigure* Figure = Pawn->RecordGhostActor.Get();
    ASSERT_NE(Figure, nullptr);
    EXPECT_TRUE(Figure->IsHidden());
    EXPECT_TRUE(Pawn->CaptureHudState().RecordGhostId.empty());

    // Racing again, the ghost runs the record tick for tick beside the run:
    // at run tick b it stands between the record's states b - 1 and b, by
    // the fraction the racer's own drawing uses.
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->ViewYaw));
    const zvk_world* Course = Pawn->Level->CollisionWorld;
    int Compared = 0;
    for (int Step = 0; Step < 20000 && Pawn->Timer.state != ZVK_TIMER_FINISHED && Compared < 300; ++Step)
    {
        Frame(0.008f);
        const int32_t RunTick = static_cast<int32_t>(Pawn->Sim.tick_count - Pawn->Timer.start_tick);
        if (Pawn->Timer.state != ZVK_TIMER_RUNNING || RunTick < 1 || RunTick > static_cast<int32_t>(Replay.command_count))
            continue;
        ASSERT_FALSE(Figure->IsHidden()) << "run tick " << RunTick;
        zvk_replay_cursor Record{};
        zvk_replay_cursor_begin(&Record, &Replay);
        const zvk_player_state Before = *zvk_replay_cursor_seek(&Record, Course, &Pawn->Rules, RunTick - 1);
        const zvk_player_state After = *zvk_replay_cursor_seek(&Record, Course, &Pawn->Rules, RunTick);
        float Drawn[3];
        float Fraction = 0.0f;
        zvk_sim_lerp_origin(&Pawn->Sim, Drawn, nullptr, &Fraction);
        float Between[3];
        for (int Axis = 0; Axis < 3; ++Axis)
            Between[Axis] = static_cast<float>(Before.origin[Axis] + (After.origin[Axis] - Before.origin[Axis]) * static_cast<double>(Fraction));
        ASSERT_NEAR((Figure->GetActorLocation() - Pawn->CoreToWorld(Between)).Length(), 0.0, 1e-3) << "run tick " << RunTick;
        ++Compared;
    }
    EXPECT_EQ(Compared, 300);
    ASSERT_NE(Figure->TrailMesh, nullptr);
    ASSERT_NE(Figure->TrailMesh->GetSection(0), nullptr);
    EXPECT_GE(Figure->TrailMesh->GetSection(0)->Vertices.size(), 4u) << "the ghost drags its ribbon";
    const FZvkHudState Hud = Pawn->CaptureHudState();
    EXPECT_EQ(Hud.RecordGhostId, "../r1");
    EXPECT_NEAR(Hud.RecordGhostTick, static_cast<double>(Pawn->Sim.tick_count - Pawn->Timer.start_tick) - 1.0, 1.0);

    FramesUntil([] { return false; }, 0.008f, 0.3);
    EXPECT_EQ(Client()->GhostSent.Gets, 1) << "a shown ghost is not asked for again";
}

TEST_F(PawnRecordGhostWiring, ADamagedRecordIsRefusedAndNothingIsKept)
{
    RaceAndTakeTheReplay();
    // The third keyframe's x moved to 0: header 44 bytes, 20 per command,
    // 2204 per keyframe, x after the keyframe's tick.
    FBytes Damaged = Bytes;
    const size_t ThirdKeyframeX = 44 + Replay.command_count * 20 + 2 * 2204 + 4;
    const float Zero = 0.0f;
    ASSERT_LT(ThirdKeyframeX + sizeof Zero, Damaged.size());
    std::memcpy(Damaged.data() + ThirdKeyframeX, &Zero, sizeof Zero);
    OfferAndJoin(Damaged);
    ASSERT_TRUE(FramesUntil([&] { return !Ghost().RefusedDigests.empty(); }));
    EXPECT_FALSE(Ghost().bActive);
    EXPECT_NE(Ghost().LastRefusal.find("its re-simulation leaves the recording at tick 251"), std::string::npos) << Ghost().LastRefusal;
    EXPECT_EQ(Ghost().Store.FindEntry(Board), nullptr);
    EXPECT_TRUE(FilesUnder(ZvkRecordGhostFolder()).empty());
    ASSERT_NE(Pawn->RecordGhostActor.Get(), nullptr);
    EXPECT_TRUE(Pawn->RecordGhostActor.Get()->IsHidden());
    FramesUntil([] { return false; }, 0.008f, 0.3);
    EXPECT_EQ(Client()->GhostSent.Gets, 1) << "a refused digest is not asked for again";
}
