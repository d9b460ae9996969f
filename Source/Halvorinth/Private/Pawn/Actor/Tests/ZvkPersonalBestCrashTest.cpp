// A personal best filed while the process is killed at any moment: the
// board's time, its replay and the replay's appearance still agree.

#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkKillLoop.h"
#include "ZvkTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace
{
constexpr uint32_t MapHash = 0x1234;
constexpr uint32_t RulesHash = 0xBEEF;
// Run n takes 100,000 - n ms: each one beats the one before.
constexpr int64_t SlowestMs = 100000;

int32_t GunOf(int64_t Run)
{
    return 4 + static_cast<int32_t>(Run % 8);
}

std::string ReplayPathIn(const std::string& Folder)
{
    return Folder + "/replays/best_00001234_0000beef.zvkr";
}

// Files run n as the game does: the replay and appearance, then the history.
bool FileRun(FZvkLocalProfile& Profile, const std::string& Folder, int64_t Run)
{
    zvk_replay Replay{};
    zvk_replay_begin(&Replay, nullptr, MapHash, nullptr);
    zvk_usercmd Command{};
    Command.msec = 8;
    zvk_player_state State{};
    for (int Tick = 0; Tick < 300; ++Tick)
        zvk_replay_append(&Replay, &Command, &State);
    Replay.rules_hash = RulesHash;
    Replay.run_time = static_cast<float>(SlowestMs - Run);
    FZvkGhostAppearance Appearance;
    Appearance.Gun = GunOf(Run);
    std::string Error;
    const bool bFiled = ZvkWritePersonalReplayFile(Replay, Appearance, ReplayPathIn(Folder), Error);
    zvk_replay_free(&Replay);
    return bFiled && Profile.AddCompletedRun({.Course = "hv_aperture",
                                              .Mode = "CPM",
                                              .MapHash = MapHash,
                                              .RulesHash = RulesHash,
                                              .PlayerName = "Ada",
                                              .Seconds = static_cast<double>(SlowestMs - Run) / 1000.0});
}

// The run the replay on disk holds, -1 when there is none, -2 when it is torn.
int64_t ReplayRun(const std::string& Folder)
{
    if (!hv::ZvkFileExists(ReplayPathIn(Folder)))
        return -1;
    zvk_replay Replay{};
    char Error[256] = {0};
    const bool bRead = zvk_replay_read(&Replay, ReplayPathIn(Folder).c_str(), Error, sizeof Error);
    const int64_t Run = bRead ? SlowestMs - static_cast<int64_t>(Replay.run_time) : -2;
    zvk_replay_free(&Replay);
    return Run;
}

// The run of the history's best on the board, -1 when it has none.
int64_t HistoryRun(const std::string& Folder)
{
    FZvkLocalProfile Profile(Folder);
    Profile.Load();
    const std::vector<FZvkRunRecord> Rows = Profile.GetBoardRuns("hv_aperture", "CPM", MapHash, RulesHash, "", false);
    return Rows.empty() ? -1 : SlowestMs - std::llround(Rows.front().seconds * 1000.0);
}

size_t CountNamesWith(const std::string& Folder, const std::string& Part)
{
    std::vector<std::string> Names;
    hv::ZvkListFiles(Folder, "", Names);
    return static_cast<size_t>(std::count_if(Names.begin(), Names.end(), [&](const std::string& Name) { return Name.find(Part) != std::string::npos; }));
}

[[noreturn]] void FileForever(const std::string& Folder, int Ready)
{
    FZvkLocalProfile Profile(Folder);
    Profile.Load();
    const char Signal = 1;
    if (write(Ready, &Signal, 1) != 1)
        _exit(5);
    for (int64_t Run = std::max(ReplayRun(Folder), HistoryRun(Folder)) + 1;; ++Run)
        if (!FileRun(Profile, Folder, Run))
            _exit(4);
}
}

TEST(PersonalBestCrash, EveryKillLeavesTheBoardsTimeReplayAndAppearanceInAgreement)
{
    FZvkTestFolder Folder;
    const auto Start = std::chrono::steady_clock::now();
    {
        FZvkLocalProfile Profile(Folder.Path);
        Profile.Load();
        ASSERT_TRUE(FileRun(Profile, Folder.Path, 0)) << Profile.GetLastError();
    }
    const auto FileMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - Start).count();
    const int MaxDelay = static_cast<int>(std::max<int64_t>(4000, FileMicroseconds * 3));
    std::mt19937 Random(20261219);
    int64_t Last = 0;

    constexpr int Rounds = 40;
    for (int Round = 0; Round < Rounds; ++Round)
    {
        const int Delay = std::uniform_int_distribution<int>(0, MaxDelay)(Random);
        ASSERT_TRUE(ZvkKillDuringWork([&](int Ready) { FileForever(Folder.Path, Ready); }, Delay)) << "the filing child stopped by itself";

        const std::string Replays = Folder / "replays";
        const int64_t Replay = ReplayRun(Folder.Path);
        const int64_t History = HistoryRun(Folder.Path);
        ASSERT_GE(Replay, 0) << "round " << Round << ": the replay is torn or gone";
        // The history is written last: its best is never a run whose replay
        // is not on disk (a run killed before its row leaves the replay ahead).
        ASSERT_LE(History, Replay) << "round " << Round << ": history " << History << ", replay " << Replay;
        ASSERT_GE(Replay, Last) << "round " << Round << ": an older replay came back";
        // Another run's appearance never shows on this replay.
        const int32_t Gun = ZvkLoadGhostAppearance(ReplayPathIn(Folder.Path)).Gun;
        EXPECT_TRUE(Gun == GunOf(Replay) || Gun == FZvkGhostAppearance{}.Gun) << "round " << Round << ": gun " << Gun;
        ZvkRemoveStaleReplayFiles(Replays);
        EXPECT_EQ(CountNamesWith(Replays, ".tmp-") + CountNamesWith(Replays, ".part-"), 0u) << "round " << Round;
        // A replay and its appearance a copy; room is made before each copy,
        // so kills in a row never leave more than are kept.
        EXPECT_LE(CountNamesWith(Replays, ".previous-") / 2, ZvkKeptPreviousReplays) << "round " << Round;
        Last = Replay;
    }
    EXPECT_GT(Last, Rounds / 4) << "too few filings finished for the kills to have hit them";
}
