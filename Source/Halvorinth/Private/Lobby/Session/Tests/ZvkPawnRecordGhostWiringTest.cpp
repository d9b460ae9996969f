// The record ghost as the pawn races it: the server's record of the board
// fetched over the lobby, verified by re-running it before it is kept and
// shown in its holder's figure, a damaged one refused with nothing kept,
// and the player's own record sent in the figure of its replay's side file.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkRecordGhosts.h"
#include "ZvkOpenSslDigest.h"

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

    // The server keeps the record "../r1" of those bytes, in the holder's
    // figure when a character is given; none without bytes.
    void OfferAndJoin(const FBytes& Offered, const std::string& Character = {}, int32_t Gun = 0)
    {
        FZvkStandInOptions Options = RacerOptions({"ghosts"});
        Options.Mode = Board.Mode;
        Server = std::make_unique<FZvkStandInServer>(Options);
        std::string Error;
        ASSERT_TRUE(Server->Listen(Error)) << Error;
        if (!Offered.empty())
            Server->AddGhost(ServerGhost("../r1", Offered, Character, Gun));
        Pawn->ConnectLobby("127.0.0.1", Server->Port());
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed; }));
    }

    FZvkStandInServer::FGhost ServerGhost(const std::string& Record, const FBytes& Offered, const std::string& Character = {}, int32_t Gun = 0) const
    {
        FZvkStandInServer::FGhost Made{Board.Course, Board.Mode, Board.MapHash, Board.RulesHash, Record, "Fast", Replay.run_time / 1000.0, Offered};
        Made.Character = Character;
        Made.Gun = Gun;
        return Made;
    }

    FZvkPawnRecordGhost& Ghost() const { return *Pawn->PawnLobby->RecordGhost; }

    const FZvkGhostAppearance& RecordFigureLook() const { return Pawn->RecordGhostActor.Get()->GetAppearance(); }

    // A side file written by hand beside a replay: version 1, the replay's
    // digest by OpenSSL, a character and a gun.
    static void WriteSideFile(const std::string& ReplayPath, const FBytes& Replay, const std::string& Character, int32_t Gun)
    {
        const std::string Digest = ZvkTestOpenSslSha256(Replay.data(), Replay.size());
        ZvkTestWriteFile(ReplayPath + ".appearance.json", "{\"version\": 1, \"sha256\": \"" + Digest + "\", \"character\": \"" + Character +
                                                              "\", \"gun\": " + std::to_string(Gun) + "}");
    }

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
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    const zvk_course* Course = Pawn->Level->GetLoadedCourse();
    int Compared = 0;
    for (int Step = 0; Step < 20000 && Pawn->Run().GetTimer().state != ZVK_TIMER_FINISHED && Compared < 300; ++Step)
    {
        Frame(0.008f);
        const int32_t RunTick = static_cast<int32_t>(Pawn->Run().GetSim().tick_count - Pawn->Run().GetTimer().start_tick);
        if (Pawn->Run().GetTimer().state != ZVK_TIMER_RUNNING || RunTick < 1 || RunTick > static_cast<int32_t>(Replay.command_count))
            continue;
        ASSERT_FALSE(Figure->IsHidden()) << "run tick " << RunTick;
        zvk_replay_cursor Record{};
        zvk_replay_cursor_begin(&Record, &Replay);
        const zvk_player_state Before = *zvk_replay_cursor_seek(&Record, Course, &Pawn->Run().GetRules(), RunTick - 1);
        const zvk_player_state After = *zvk_replay_cursor_seek(&Record, Course, &Pawn->Run().GetRules(), RunTick);
        float Drawn[3];
        float Fraction = 0.0f;
        zvk_sim_lerp_origin(&Pawn->Run().GetSim(), Drawn, nullptr, &Fraction);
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
    EXPECT_NEAR(Hud.RecordGhostTick, static_cast<double>(Pawn->Run().GetSim().tick_count - Pawn->Run().GetTimer().start_tick) - 1.0, 1.0);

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

TEST_F(PawnRecordGhostWiring, AnAdoptedRecordWearsItsHoldersFigureFromTheServerAndTheStore)
{
    RaceAndTakeTheReplay();
    OfferAndJoin(Bytes, "android", 7);
    ASSERT_TRUE(FramesUntil([&] { return Ghost().bActive; }));
    Frame(0.008f);
    EXPECT_EQ(RecordFigureLook().Character, "android");
    EXPECT_EQ(RecordFigureLook().Gun, 7);
    EXPECT_EQ(Pawn->GhostActor.Get()->GetAppearance().Character, "relay") << "the personal-best ghost keeps the player's own figure";

    // Another board lets the record go; its figure is the default again.
    Pawn->SetStyle(ZVK_STYLE_SLICK);
    Frame(0.008f);
    EXPECT_FALSE(Ghost().bActive);
    EXPECT_EQ(Ghost().LastDropReason, "another board is raced");
    EXPECT_EQ(RecordFigureLook().Character, "relay");
    EXPECT_EQ(RecordFigureLook().Gun, 0);

    // Back on the board, the record comes back in its holder's figure.
    Pawn->SetStyle(ZVK_STYLE_CPM);
    ASSERT_TRUE(FramesUntil([&] { return Ghost().bActive; }));
    Frame(0.008f);
    EXPECT_EQ(RecordFigureLook().Character, "android");
    EXPECT_EQ(RecordFigureLook().Gun, 7);

    // A new game offline shows the kept record in the figure it was kept with.
    Server.reset();
    StartGame();
    ASSERT_TRUE(FramesUntil([&] { return Pawn->PawnLobby->RecordGhost && Ghost().bActive; }));
    Frame(0.008f);
    EXPECT_EQ(Ghost().Ghost.Record, "../r1");
    EXPECT_EQ(RecordFigureLook().Character, "android");
    EXPECT_EQ(RecordFigureLook().Gun, 7);
}

TEST_F(PawnRecordGhostWiring, ThePlayersRecordIsSentInItsSideFilesFigureElseTheOfflineBests)
{
    RaceAndTakeTheReplay();
    const std::string OfflineBest = ZvkRecordGhostReplayPath(Board.MapHash, Board.RulesHash, false);
    WriteSideFile(OfflineBest, Bytes, "android", 9);
    OfferAndJoin({});

    // The server asks for the player's record: the offline best goes, in its figure.
    Server->AskForGhost(ServerGhost("mine", {}));
    ASSERT_TRUE(FramesUntil([&] { return !Server->Ghosts.empty() && Server->Ghosts[0].Bytes == Bytes; }));
    EXPECT_EQ(Server->Ghosts[0].Character, "android");
    EXPECT_EQ(Server->Ghosts[0].Gun, 9);
    EXPECT_EQ(Ghost().LastAnsweredReplayPath, OfflineBest);

    // The same bytes as the online best, with a side file of its own.
    const std::string OnlineBest = ZvkRecordGhostReplayPath(Board.MapHash, Board.RulesHash, true);
    ZvkTestWriteFile(OnlineBest, std::string(Bytes.begin(), Bytes.end()));
    WriteSideFile(OnlineBest, Bytes, "relay", 5);
    FBytes Other = Bytes;
    Other.push_back(0);
    struct FCase
    {
        const char* What;
        std::string Answered;
        const FBytes* Sent;
        std::string Character;
        int32_t Gun;
    };
    const FCase Cases[] = {
        {"the answered online best", OnlineBest, &Bytes, "relay", 5},
        {"the answered offline best", OfflineBest, &Bytes, "android", 9},
        {"nothing answered: the offline best", "", &Bytes, "android", 9},
        {"bytes no side file names", "", &Other, "relay", 0},
    };
    for (const FCase& Case : Cases)
    {
        Ghost().LastAnsweredReplayPath = Case.Answered;
        const FZvkGhostAppearance Sent = Client()->ProvideGhostAppearance(Board, *Case.Sent);
        EXPECT_EQ(Sent.Character, Case.Character) << Case.What;
        EXPECT_EQ(Sent.Gun, Case.Gun) << Case.What;
    }
}
