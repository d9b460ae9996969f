// The journal of a personal best's filing, found at load after the game
// stopped at each step of the filing: a filing whose last file is on disk
// stays, any other is put back to the best before it.

#include "Game/Profile/Public/ZvkFilingJournal.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const std::string RunId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
const std::string ReplayName = "best_0000abcd_0000ef01.zvkr";
// The copy the stopped filing makes of the best it replaces. OlderCopy, with another suffix, was
// there before the filing and must survive whatever happens to it.
const std::string OldCopy = ReplayName + ".previous-" + std::string(32, 'a') + ".zvkr";
const std::string OlderCopy = ReplayName + ".previous-" + std::string(32, 'b') + ".zvkr";
const std::string Appearance = ".appearance.json";

// How far the filing got before the game stopped, in the filing's order.
enum EStep
{
    // FileUntil compares these values with >=, so a step includes all those before it. A new step
    // has to go in at its place in the filing's order.
    JournalOnly,
    CopiedPrevious,
    ReplacedReplay,
    ReplacedAppearance,
    WroteHistory,
    FiledDemo,
};

FZvkFinishedRun BoardRun(double Seconds, const std::string& Id)
{
    // The two hashes are the same digits that ReplayName carries, so the run and the replay file
    // belong to one board.
    return {.Course = "hv_aperture", .Mode = "CPM", .MapHash = 0xabcd, .RulesHash = 0xef01, .PlayerName = "Ada", .Seconds = Seconds, .RunId = Id};
}

std::vector<double> Times(const FZvkLocalProfile& Profile)
{
    std::vector<double> Found;
    for (const FZvkRunRecord& Row : Profile.GetRunHistory())
        Found.push_back(Row.seconds);
    // Sorted, so that a test does not depend on the order of the history's rows.
    std::sort(Found.begin(), Found.end());
    return Found;
}

std::vector<std::string> Names(const std::string& Folder)
{
    std::vector<std::string> Found;
    hv::ZvkListFiles(Folder, "", Found);
    // Sorted because the order of a folder listing is not fixed, while the expected names are
    // compared as a list.
    std::sort(Found.begin(), Found.end());
    return Found;
}

// The profile of an old best (20 s, its replay beside a copy of an older one)
// and a filing of 19 s stopped after Step.
void FileUntil(const std::string& Folder, EStep Step, bool bWithDemo, bool bOldReplay)
{
    const std::string Replays = Folder + "/replays/";
    const std::string Demo = Folder + "/Demos/hv_aperture-CPM-x.hvdemo";
    // The game's profile, loaded before the filing began.
    FZvkLocalProfile Profile(Folder);
    Profile.Load();
    ASSERT_TRUE(Profile.AddCompletedRun(BoardRun(20.0, ""))) << Profile.GetLastError();
    // Without an old replay there is nothing to copy aside either, so CopiedPrevious then leaves
    // the same files as JournalOnly.
    if (bOldReplay)
    {
        ZvkTestWriteFile(Replays + ReplayName, "old replay");
        ZvkTestWriteFile(Replays + ReplayName + Appearance, "old look");
        ZvkTestWriteFile(Replays + OlderCopy, "older replay");
        ZvkTestWriteFile(Replays + OlderCopy + Appearance, "older look");
    }
    std::string Error;
    // The journal is opened while the old replay is still in place, because the steps after it
    // change the files that a load may have to put back. The demo's id and path are given together
    // or both left empty.
    ASSERT_TRUE(ZvkOpenFilingJournal(Folder, {RunId, Replays + ReplayName, bWithDemo ? "x" : "", bWithDemo ? Demo : ""}, Error)) << Error;
    if (Step >= CopiedPrevious && bOldReplay)
    {
        ZvkTestWriteFile(Replays + OldCopy, "old replay");
        ZvkTestWriteFile(Replays + OldCopy + Appearance, "old look");
    }
    if (Step >= ReplacedReplay)
        ZvkTestWriteFile(Replays + ReplayName, "new replay");
    if (Step >= ReplacedAppearance)
        ZvkTestWriteFile(Replays + ReplayName + Appearance, "new look");
    if (Step >= WroteHistory)
    {
        // The 19 s row carries the run id that the journal names, unlike the 20 s row, which was
        // added with an empty one.
        ASSERT_TRUE(Profile.AddCompletedRun(BoardRun(19.0, RunId))) << Profile.GetLastError();
    }
    if (Step >= FiledDemo && bWithDemo)
        ZvkTestWriteFile(Demo, "demo");
}

// The filing runs in a game that is gone when this returns.
void StopFilingAfter(const std::string& Folder, EStep Step, bool bWithDemo, bool bOldReplay)
{
    // Output still in the buffers would be copied into the child by the fork and might then be
    // printed twice.
    std::fflush(nullptr);
    // A real process is needed: a load leaves a filing of the running game alone, as a test below
    // shows, so a journal opened in this process would not be put back.
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0)
    {
        FileUntil(Folder, Step, bWithDemo, bOldReplay);
        // A failure noted in the child never reaches the parent's test result, so the exit code
        // carries it. _exit also keeps the child from going on with the other tests or running the
        // parent's exit handlers.
        _exit(testing::Test::HasFailure() ? 3 : 0);
    }
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the filing could not be set up";
}
}

TEST(FilingJournal, AFilingStoppedAtAnyStepIsKeptWhenItsLastFileIsInElsePutBack)
{
    for (const bool bOldReplay : {true, false})
        for (const bool bWithDemo : {true, false})
            for (const EStep Step : {JournalOnly, CopiedPrevious, ReplacedReplay, ReplacedAppearance, WroteHistory, FiledDemo})
            {
                // Without a demo there is no such step. Two replay cases, two demo cases and six
                // steps make 24, less these 2, so 22 combinations run.
                if (Step == FiledDemo && !bWithDemo)
                    continue;
                FZvkTestFolder Folder;
                const std::string When = std::string(bOldReplay ? "old replay, " : "no old replay, ") + (bWithDemo ? "demo, " : "no demo, ") +
                                         "stopped after step " + std::to_string(Step);
                StopFilingAfter(Folder.Path, Step, bWithDemo, bOldReplay);
                // An ASSERT inside the helper returns only from the helper, so the loop has to
                // stop here by itself.
                if (testing::Test::HasFatalFailure())
                    return;

                FZvkLocalProfile Profile(Folder.Path);
                // The load finds the journal left behind and settles the filing; all the checks
                // below look at its outcome.
                Profile.Load();
                // The last file differs with the demo. Stopped after WroteHistory, a filing
                // without a demo is complete, while one with a demo is put back although its 19 s
                // row is already written.
                const bool bKept = Step == (bWithDemo ? FiledDemo : WroteHistory);
                const std::string Replays = Folder.Path + "/replays/";
                EXPECT_FALSE(hv::ZvkFileExists(Folder / ZvkFilingJournalName)) << When;
                if (bKept)
                {
                    EXPECT_EQ(Times(Profile), (std::vector<double>{19.0, 20.0})) << When;
                    EXPECT_EQ(ZvkTestReadFile(Replays + ReplayName), "new replay") << When;
                    EXPECT_EQ(ZvkTestReadFile(Replays + ReplayName + Appearance), "new look") << When;
                }
                else if (bOldReplay)
                {
                    EXPECT_EQ(Times(Profile), std::vector<double>{20.0}) << When;
                    EXPECT_EQ(ZvkTestReadFile(Replays + ReplayName), "old replay") << When;
                    EXPECT_EQ(ZvkTestReadFile(Replays + ReplayName + Appearance), "old look") << When;
                }
                else
                {
                    EXPECT_EQ(Times(Profile), std::vector<double>{20.0}) << When;
                    // With no earlier replay, putting back means removing the new one and its
                    // appearance file.
                    EXPECT_FALSE(hv::ZvkFileExists(Replays + ReplayName)) << When;
                    EXPECT_FALSE(hv::ZvkFileExists(Replays + ReplayName + Appearance)) << When;
                }
                // The copies of older bests stay; the filing's own goes with a filing put back.
                std::vector<std::string> Expected;
                if (bOldReplay)
                {
                    // A kept filing leaves the copy of the best it replaced. After one put back,
                    // the old replay is under its own name again and the copy is gone.
                    if (bKept)
                        Expected = {OldCopy, OldCopy + Appearance};
                    Expected.insert(Expected.end(), {OlderCopy, OlderCopy + Appearance});
                    Expected.push_back(ReplayName);
                    Expected.push_back(ReplayName + Appearance);
                }
                else if (bKept)
                    Expected = {ReplayName, ReplayName + Appearance};
                std::sort(Expected.begin(), Expected.end());
                EXPECT_EQ(Names(Folder.Path + "/replays"), Expected) << When;

                // The history file holds what the profile shows.
                FZvkLocalProfile Again(Folder.Path);
                Again.Load();
                EXPECT_EQ(Times(Again), Times(Profile)) << When;
            }
}

TEST(FilingJournal, AJournalThatNamesNoFilingOfThisProfileMovesNothing)
{
    // The four cases are JSON cut short, JSON that is no object, a replay path leading out of the
    // replays folder, and a version other than 1.
    for (const std::string& Journal : {std::string("{\"version\": 1, \"runId\""), std::string("[1, 2]"),
                                       R"({"version": 1, "runId": ")" + RunId + R"(", "replay": "../preferences.json", "replaySha256": ""})",
                                       R"({"version": 2, "runId": ")" + RunId + R"(", "replay": ")" + ReplayName + R"(", "replaySha256": ""})"})
    {
        FZvkTestFolder Folder;
        ZvkTestWriteFile(Folder / "preferences.json", "{}");
        ZvkTestWriteFile(Folder / ("replays/" + ReplayName), "a replay");
        ZvkTestWriteFile(Folder / ZvkFilingJournalName, Journal);
        // A half-written journal left under its temporary name must be cleared by the load as
        // well.
        ZvkTestWriteFile(Folder / (std::string(ZvkFilingJournalName) + ".part-" + std::string(32, 'c')), "half a jour");
        FZvkLocalProfile Profile(Folder.Path);
        Profile.Load();
        EXPECT_EQ(ZvkTestReadFile(Folder / "preferences.json"), "{}") << Journal;
        EXPECT_EQ(ZvkTestReadFile(Folder / ("replays/" + ReplayName)), "a replay") << Journal;
        // The journal goes although nothing was put back, so the next load does not meet it again.
        EXPECT_FALSE(hv::ZvkFileExists(Folder / ZvkFilingJournalName)) << Journal;
        EXPECT_FALSE(hv::ZvkFileExists(Folder / (std::string(ZvkFilingJournalName) + ".part-" + std::string(32, 'c')))) << Journal;
    }
}

TEST(FilingJournal, TheFilingsOwnStepsRemoveTheJournalOnlyOnceItsLastFileIsIn)
{
    FZvkTestFolder Folder;
    const std::string Replay = Folder / ("replays/" + ReplayName);
    std::string Error;
    // A filing under way is this game's own: a load of the profile meanwhile
    // (here, or in another game instance) leaves it be.
    ZvkTestWriteFile(Replay, "new replay");
    ASSERT_TRUE(ZvkOpenFilingJournal(Folder.Path, {RunId, Replay, "", ""}, Error)) << Error;
    {
        // Loaded in the process that opened the journal, in contrast to the forked child above,
        // whose process was gone by then.
        FZvkLocalProfile Profile(Folder.Path);
        Profile.Load();
    }
    EXPECT_TRUE(hv::ZvkFileExists(Folder / ZvkFilingJournalName));
    EXPECT_EQ(ZvkTestReadFile(Replay), "new replay");
    // A filing refused before anything moved.
    ZvkDropFilingJournal(Folder.Path);
    EXPECT_FALSE(hv::ZvkFileExists(Folder / ZvkFilingJournalName));
    // Without a demo the history row is the last file.
    ASSERT_TRUE(ZvkOpenFilingJournal(Folder.Path, {RunId, Replay, "", ""}, Error)) << Error;
    // This journal names no demo, so a demo's save does not close it; only the history step does.
    ZvkFilingJournalAfterDemo(Folder.Path, "x");
    EXPECT_TRUE(hv::ZvkFileExists(Folder / ZvkFilingJournalName));
    ZvkFilingJournalAfterHistory(Folder.Path);
    EXPECT_FALSE(hv::ZvkFileExists(Folder / ZvkFilingJournalName));
    // With one, its own demo's save is, whatever another demo does.
    ASSERT_TRUE(ZvkOpenFilingJournal(Folder.Path, {RunId, Replay, "AB12", Folder / "Demos/d.hvdemo"}, Error)) << Error;
    // Now the history step must leave the journal in place, since the demo is still to come.
    ZvkFilingJournalAfterHistory(Folder.Path);
    ZvkFilingJournalAfterDemo(Folder.Path, "cd34");
    EXPECT_TRUE(hv::ZvkFileExists(Folder / ZvkFilingJournalName));
    // The journal holds "AB12", so the id is matched without regard to case, while "cd34" before
    // it was another demo's.
    ZvkFilingJournalAfterDemo(Folder.Path, "ab12");
    EXPECT_FALSE(hv::ZvkFileExists(Folder / ZvkFilingJournalName));
    // A replay outside the profile's replays, or no run id, is never journaled.
    EXPECT_FALSE(ZvkOpenFilingJournal(Folder.Path, {RunId, Folder / "preferences.json", "", ""}, Error));
    EXPECT_FALSE(ZvkOpenFilingJournal(Folder.Path, {"", Replay, "", ""}, Error));
    // Both refusals must also leave no journal behind that a later load would act on.
    EXPECT_FALSE(hv::ZvkFileExists(Folder / ZvkFilingJournalName));
}

TEST(FilingJournal, APracticeFileWriterKilledMidwayLeavesNoTemporaryAfterTheNextLoad)
{
    FZvkTestFolder Folder;
    const std::string Practice = Folder / "practice-local.json";
    ZvkTestWriteFile(Practice, "{\"board\": 1}");
    // The number says how many file changes go through before the kill. Both passes expect the
    // same untouched file, so the second can start from what the first left.
    for (const int64_t Changes : {0, 1})
    {
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0)
        {
            hv::FZvkJson Points = hv::FZvkJson::object();
            Points["board"] = 2;
            std::vector<uint8_t> Held;
            std::string Digest, Error;
            // The digest from this read goes into the write below. Exit code 4 is a normal exit,
            // so a failed read shows up in the parent as a writer that was not killed.
            if (!ZvkReadProfileFile(Practice, 1 << 20, Held, Digest, Error))
                _exit(4);
            // Killed writing the temporary, then with it whole before its rename.
            hv::ZvkKillAtFileChange(Changes);
            ZvkWriteProfileJson(Practice, Points, 1 << 20, Digest, Error);
            // Reached only if the kill did not happen; the parent's WIFSIGNALED check then fails.
            _exit(0);
        }
        int Status = 0;
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status)) << "the writer was not killed at change " << Changes;

        FZvkLocalProfile Profile(Folder.Path);
        // The load has to remove the leftover temporary, as the killed writer had no chance to do
        // so.
        Profile.Load();
        std::vector<std::string> Left;
        for (const std::string& Name : Names(Folder.Path))
            if (Name.find(".tmp-") != std::string::npos)
                Left.push_back(Name);
        EXPECT_EQ(Left, std::vector<std::string>{}) << "killed at change " << Changes;
        // Neither kill lets the rename happen, so the old content with board 1 must still be
        // whole.
        EXPECT_EQ(ZvkTestReadFile(Practice), "{\"board\": 1}") << "killed at change " << Changes;
    }
}
