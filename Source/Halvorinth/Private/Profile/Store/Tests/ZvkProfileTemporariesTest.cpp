// A run filed while the game stops after any change to the disk: at the
// next start the history holds the runs of before, or those and the new
// one, and no temporary file is left.

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileLock.h"
#include "ZvkTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// The destructor also runs when ASSERT_TRUE or the early return leaves the test, so a stop set for
// one test cannot reach the next one.
struct FClearFaults
{
    ~FClearFaults() { hv::ZvkClearFileFaults(); }
};

const std::string Guid(32, 'c');

FZvkFinishedRun BoardRun(double Seconds)
{
    return {.Course = "hv_aperture", .Mode = "CPM", .MapHash = 0x1234, .RulesHash = 0xBEEF, .PlayerName = "Ada", .Seconds = Seconds};
}

std::vector<double> BoardTimes(const std::string& Folder)
{
    // A new store on the same folder plays the part of the next start: it knows only what the disk
    // holds.
    FZvkLocalProfile Profile(Folder);
    Profile.Load();
    std::vector<double> Times;
    for (const FZvkRunRecord& Row : Profile.GetBoardRuns("hv_aperture", "CPM", 0x1234, 0xBEEF, "", false))
        Times.push_back(Row.seconds);
    // Sorted here so that the callers can compare with a literal list without relying on the order
    // of the board.
    std::sort(Times.begin(), Times.end());
    return Times;
}

std::vector<std::string> Temporaries(const std::string& Folder)
{
    std::vector<std::string> Found;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
        if (Entry.path().filename().string().find(".tmp-") != std::string::npos)
            Found.push_back(Entry.path().string());
    return Found;
}
}

TEST(ProfileTemporaries, ARunFiledWhileTheGameStopsAfterAnyChangeLeavesAWholeHistoryAndNoTemporary)
{
    FClearFaults Clear;
    bool bFinished = false;
    // Each pass lets one more change through than the pass before. The 50 only bounds the loop,
    // which normally ends through bFinished.
    for (int64_t Changes = 0; Changes < 50 && !bFinished; ++Changes)
    {
        FZvkTestFolder Folder;
        {
            FZvkLocalProfile Profile(Folder.Path);
            Profile.Load();
            ASSERT_TRUE(Profile.AddCompletedRun(BoardRun(20.0))) << Profile.GetLastError();
            // Armed after the 20.0 run is filed, so that run is on disk for every value of
            // Changes.
            hv::ZvkStopFileChangesAfter(Changes);
            // The result is ignored because a stopped filing may well fail; what counts is what
            // the next load finds.
            Profile.AddCompletedRun(BoardRun(19.0));
            // If the filing counted 7 changes, pass 7 would be the first with 7 <= 7, and only
            // then must both runs be there.
            bFinished = hv::ZvkFileChangesCounted() <= Changes;
            hv::ZvkClearFileFaults();
        }
        // This must come before the look for temporaries, since it is the load inside BoardTimes
        // that clears them away.
        const std::vector<double> Times = BoardTimes(Folder.Path);
        const std::string When = "stopped after " + std::to_string(Changes) + " changes";
        EXPECT_TRUE(Times == std::vector<double>{20.0} || Times == (std::vector<double>{19.0, 20.0})) << When << ": " << Times.size() << " runs";
        if (bFinished)
        {
            EXPECT_EQ(Times.size(), 2u) << When;
        }
        EXPECT_EQ(Temporaries(Folder.Path), std::vector<std::string>{}) << When;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(bFinished) << "the filing never ran to its end";
}

TEST(ProfileTemporaries, OnlyTheTemporariesOfAWriterThatIsGoneAreRemoved)
{
    FZvkTestFolder Folder;
    struct FCase
    {
        const char* Name;
        const char* LockFile;
        bool bRemoved;
    };
    const FCase Cases[] = {
        {"times.json.tmp-cccccccccccccccccccccccccccccccc", "times.json.lock", true},
        {"ghosts/index.json.tmp-cccccccccccccccccccccccccccccccc", "ghosts/index.json.lock", true},
        // A save under way in another game instance holds its lock.
        {"practice-local.json.tmp-cccccccccccccccccccccccccccccccc", "practice-local.json.lock", false},
        // No atomic writer of the profile made these.
        {"notes.txt.tmp-cccccccccccccccccccccccccccccccc", nullptr, false},
        {"times.json.tmp-short", "times.json.lock", false},
        {"a/b/deeper.json.tmp-cccccccccccccccccccccccccccccccc", "a/b/deeper.json.lock", false},
    };
    for (const FCase& Case : Cases)
    {
        ZvkTestWriteFile(Folder / Case.Name, "partial");
        if (Case.LockFile)
            ZvkTestWriteFile(Folder / Case.LockFile, "");
    }
    // Held until the test ends, and so during Load. The lock files of the other cases exist too
    // but nobody holds them, which shows that a held lock protects a temporary and a mere lock
    // file does not.
    hv::FZvkFileLock Held;
    ASSERT_TRUE(Held.TryAcquire(Folder / "practice-local.json.lock"));

    FZvkLocalProfile Profile(Folder.Path);
    Profile.Load();
    for (const FCase& Case : Cases)
        EXPECT_EQ(std::filesystem::exists(Folder / Case.Name), !Case.bRemoved) << Case.Name;
    EXPECT_TRUE(std::filesystem::exists(Folder / "times.json.lock")) << "lock files stay";
}
