// The record ghost as the pawn races it: the server's record of the board
// fetched over the lobby, verified by re-running it before it is kept and
// shown, and a damaged one refused with nothing kept.
#include "PawnLobby/Tests/ZvkPawnLobbyFixture.h"

#include "Pawn/ZvkPawnPersonalReplay.h"
#include "PawnGhost/ZvkPawnRecordGhost.h"
#include "Records/ZvkRecordGhosts.h"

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

    // Back at the start the figure stands where the record's run began.
    Pawn->ResetToStart();
    Frame(0.008f);
    const AZvkGhostFigure* Figure = Pawn->RecordGhostActor.Get();
    ASSERT_NE(Figure, nullptr);
    EXPECT_FALSE(Figure->IsHidden());
    const hv::Vector3 Start = Pawn->CoreToWorld(Replay.start_origin);
    EXPECT_NEAR(Figure->GetActorLocation().X, Start.X, 1e-3);
    EXPECT_NEAR(Figure->GetActorLocation().Y, Start.Y, 1e-3);
    EXPECT_NEAR(Figure->GetActorLocation().Z, Start.Z, 1e-3);
    const FZvkHudState Hud = Pawn->CaptureHudState();
    EXPECT_EQ(Hud.RecordGhostId, "../r1");
    EXPECT_EQ(Hud.RecordGhostTick, 0.0);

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
