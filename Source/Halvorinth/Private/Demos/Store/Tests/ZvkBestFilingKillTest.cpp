// A game killed at any file change while it files a personal best: at the
// next start the board's time, the replay with its appearance, the demo
// and its upload entry all tell the old best or all the new one, and no
// temporary file is left.

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkDemoRecorder.h"
#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkFilingJournal.h"
#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The first steps course's script finishes in 3.520 s; the best before it
// was 5 s, its ghost holding gun 4.
constexpr double OldSeconds = 5.0;
constexpr double NewSeconds = 3.52;
constexpr int32_t OldGun = 4;

enum class EChild
{
    Killed,
    Exited,
    Failed,
};

// Work in a child process; how it ended.
EChild InChild(const std::function<void()>& Work)
{
    // What the parent printed is not printed again by the child.
    std::fflush(nullptr);
    const pid_t Child = fork();
    if (Child < 0)
        return EChild::Failed;
    if (Child == 0)
    {
        Work();
        _exit(::testing::Test::HasFailure() ? 3 : 0);
    }
    int Status = 0;
    if (waitpid(Child, &Status, 0) != Child)
        return EChild::Failed;
    if (WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL)
        return EChild::Killed;
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? EChild::Exited : EChild::Failed;
}

// Named as a death test so that it runs before every other suite of the
// program: its children are forks, and a fork of a process whose task pool
// an earlier test started has the pool without its workers, so a child
// that waits for a launched task waits forever.
class FZvkBestFilingKillDeathTest : public FZvkGameTest
{
protected:
    std::string DemoFolder() const { return ProfileDir + "/Demos"; }
    std::string Replays() const { return ProfileDir + "/replays"; }

    std::shared_ptr<FZvkGameDemos> StartWithDemos()
    {
        FZvkLocalProfile::Get().Load();
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        if (!Pawn)
            return nullptr;
        auto Demos = std::make_shared<FZvkGameDemos>(*Pawn, nullptr);
        Pawn->Demos.Set(Demos);
        return Demos;
    }

    // The old best on the pawn's board: its history row, a replay whose
    // ghost holds gun 4, and its demo with an upload entry.
    void FileOldBest()
    {
        auto Demos = StartWithDemos();
        ASSERT_TRUE(Demos);
        FZvkRaceRun& Run = Pawn->Run();
        ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun({.Course = Pawn->GetCourseId(),
                                                             .Mode = Run.GetStyleName(),
                                                             .MapHash = Pawn->GetMapHash(),
                                                             .RulesHash = Run.GetRulesHash(),
                                                             .PlayerName = "Ada",
                                                             .Seconds = OldSeconds,
                                                             .RunId = hv::FZvkGuid::NewGuid().ToHyphenatedLower(),
                                                             .Loadout = Run.GetLoadoutName()}))
            << FZvkLocalProfile::Get().GetLastError();
        zvk_replay Replay{};
        const float Origin[3] = {0.0f, 0.0f, 0.0f};
        zvk_replay_begin(&Replay, &Run.GetRules(), Pawn->GetMapHash(), Origin);
        zvk_usercmd Command{};
        Command.msec = 8;
        zvk_player_state State{};
        zvk_replay_append(&Replay, &Command, &State);
        Replay.run_time = static_cast<float>(OldSeconds * 1000.0);
        FZvkGhostAppearance Appearance;
        Appearance.Gun = OldGun;
        std::string Error;
        const bool bReplay = ZvkWritePersonalReplayFile(Replay, Appearance, ZvkRecordGhostReplayPath(Pawn->GetMapHash(), Run.GetRulesHash(), false), Error);
        zvk_replay_free(&Replay);
        ASSERT_TRUE(bReplay) << Error;
        FZvkDemoArchive Demo = ZvkTestDemoArchive(1, 3, static_cast<int32_t>(OldSeconds / 0.008 + 0.5), 2);
        Demo.Meta.Course = Pawn->GetCourseId();
        Demo.Meta.Mode = Run.GetStyleName();
        Demo.Meta.MapHash = Pawn->GetMapHash();
        Demo.Meta.RulesHash = Run.GetRulesHash();
        Demo.Meta.Loadout = Run.GetLoadoutName();
        Demo.Meta.bEligible = true;
        const FZvkDemoSaveResult Saved = ZvkRunDemoSave(Demo, FZvkDemoUploadRoute{}, DemoFolder());
        ASSERT_TRUE(Saved.bSaved) << Saved.Message;
        Demos->StopUploads();
        Game.reset();
    }

    // The race, with the process killed at the file change after Changes.
    void RaceKilledAt(int64_t Changes)
    {
        auto Demos = StartWithDemos();
        ASSERT_TRUE(Demos);
        hv::ZvkKillAtFileChange(Changes);
        RaceScript(ZvkFirstStepsScript);
        // The tail runs out and its whole demo replaces the one filed at the finish.
        for (int Frame = 0; Frame < 600; ++Frame)
            Game->Step(1, 0.008f);
        Demos->StopUploads();
        // The game is left as a kill leaves it: the best split writer's
        // threads are the parent's, so a child's teardown would only wait
        // them out.
    }

    // The next start: the profile loads, the course and the demos come up.
    void StartAgain()
    {
        auto Demos = StartWithDemos();
        ASSERT_TRUE(Demos);
        for (int Frame = 0; Frame < 5; ++Frame)
            Game->Step(1, 0.008f);
        // The repair of the demo folder has run once this returns.
        Demos->StopUploads();
    }

    std::vector<std::string> Names(const std::string& Folder, const char* Extension) const
    {
        std::vector<std::string> Found;
        hv::ZvkListFiles(Folder, Extension, Found);
        std::sort(Found.begin(), Found.end());
        return Found;
    }

    // The seconds every file of the board agrees on; a failure names what
    // disagrees.
    double AgreedSeconds(const std::string& When) const
    {
        // The board's time: the fastest row of the history, whichever of its files holds it.
        double Board = -1.0;
        for (const EZvkRunHistoryFile File : {EZvkRunHistoryFile::Times, EZvkRunHistoryFile::LoadoutTimes, EZvkRunHistoryFile::DownloadTimes,
                                              EZvkRunHistoryFile::SegmentedTimes})
            if (const std::optional<hv::FZvkJson> History = ZvkReadJsonObjectFile(ProfileDir + "/" + ZvkRunHistoryFileName(File));
                History && History->contains("runs"))
                for (const hv::FZvkJson& Row : (*History)["runs"])
                    if (Board < 0.0 || Row.value("seconds", 0.0) < Board)
                        Board = Row.value("seconds", 0.0);
        EXPECT_GT(Board, 0.0) << When << ": the history holds no run";

        std::vector<std::string> Kept;
        for (const std::string& Name : Names(Replays(), ".zvkr"))
            if (Name.find(".previous-") == std::string::npos)
                Kept.push_back(Name);
        EXPECT_EQ(Kept.size(), 1u) << When << ": the board has no single replay";
        double Replay = -2.0;
        if (Kept.size() == 1)
        {
            const std::string Path = Replays() + "/" + Kept[0];
            zvk_replay Read{};
            char Error[256] = {0};
            EXPECT_TRUE(zvk_replay_read(&Read, Path.c_str(), Error, sizeof Error)) << When << ": " << Error;
            Replay = Read.run_time * 0.001;
            zvk_replay_free(&Read);
            // The appearance is the replay's own: the old ghost's gun with the old replay.
            const std::optional<hv::FZvkJson> Appearance = ZvkReadJsonObjectFile(Path + ".appearance.json");
            EXPECT_TRUE(Appearance && Appearance->value("sha256", "") == ZvkSha256OfFile(Path)) << When << ": the appearance is another replay's";
            if (Appearance)
            {
                EXPECT_EQ(Appearance->value("gun", 0) == OldGun, std::fabs(Replay - OldSeconds) < 0.001) << When;
            }
        }

        const std::vector<FZvkDemoInfo> Demos = ZvkListDemoFiles(DemoFolder());
        EXPECT_EQ(Demos.size(), 1u) << When << ": the board has no single demo";
        double Demo = -3.0;
        if (Demos.size() == 1)
        {
            Demo = Demos[0].Meta.Seconds;
            FZvkDemoArchive Loaded;
            std::string Error;
            EXPECT_TRUE(ZvkLoadDemoFile(Demos[0].Path, Loaded, Error)) << When << ": " << Error;
            // The queue's one entry names the demo on file.
            EXPECT_EQ(Names(DemoFolder() + "/Pending", ".json"), std::vector<std::string>{Demos[0].Meta.Id + ".json"}) << When;
            const std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(DemoFolder() + "/Pending/" + Demos[0].Meta.Id + ".json");
            EXPECT_TRUE(Entry && Entry->value("file", "") == hv::ZvkPathFileName(Demos[0].Path)) << When << ": the entry names another file";
        }
        EXPECT_NEAR(Replay, Board, 0.001) << When << ": the replay is not the board's best";
        EXPECT_NEAR(Demo, Board, 0.001) << When << ": the demo is not the board's best";

        std::vector<std::string> Left;
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(ProfileDir))
            if (const std::string Name = Entry.path().filename().string();
                Name.find(".tmp") != std::string::npos || Name.find(".part-") != std::string::npos || Name == ZvkFilingJournalName)
                Left.push_back(Entry.path().string().substr(ProfileDir.size()));
        EXPECT_EQ(Left, std::vector<std::string>{}) << When << ": left behind";
        return Board;
    }
};
}

TEST_F(FZvkBestFilingKillDeathTest, AGameKilledAtAnyFileChangeOfABestStartsAgainWithOneBestInEveryFile)
{
    ASSERT_EQ(InChild([this] { FileOldBest(); }), EChild::Exited);
    ASSERT_NEAR(AgreedSeconds("before the race"), OldSeconds, 1e-9);
    const FZvkTestFolder Kept;
    const std::string Seeded = Kept / "profile";
    std::filesystem::copy(ProfileDir, Seeded, std::filesystem::copy_options::recursive);

    bool bRanToItsEnd = false;
    // How many starts found the old best, and the new one.
    int OldKept = 0;
    int NewKept = 0;
    for (int64_t Changes = 0; Changes < 400 && !bRanToItsEnd; ++Changes)
    {
        std::filesystem::remove_all(ProfileDir);
        std::filesystem::copy(Seeded, ProfileDir, std::filesystem::copy_options::recursive);
        const std::string When = "killed after " + std::to_string(Changes) + " changes";
        const EChild Raced = InChild([this, Changes] { RaceKilledAt(Changes); });
        ASSERT_NE(Raced, EChild::Failed) << When;
        bRanToItsEnd = Raced == EChild::Exited;
        ASSERT_EQ(InChild([this] { StartAgain(); }), EChild::Exited) << When;
        const double Seconds = AgreedSeconds(When);
        EXPECT_TRUE(std::fabs(Seconds - OldSeconds) < 1e-9 || std::fabs(Seconds - NewSeconds) < 0.001) << When << ": " << Seconds;
        (std::fabs(Seconds - OldSeconds) < 1e-9 ? OldKept : NewKept) += 1;
        if (bRanToItsEnd)
        {
            EXPECT_NEAR(Seconds, NewSeconds, 0.001) << "the race's best was not filed";
        }
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(bRanToItsEnd) << "the filing never ran to its end";
    // The kills landed on both sides of the filing's commit.
    EXPECT_GT(OldKept, 1) << NewKept << " starts found the new best";
    EXPECT_GT(NewKept, 1) << OldKept << " starts found the old best";
}
