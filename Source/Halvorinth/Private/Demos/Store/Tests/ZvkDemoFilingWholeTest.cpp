// A new best demo and its upload entry are filed whole: a process stopped
// after any change, followed by the repair at the next start, and a disk
// that fills at any byte, each leave the folder with the old best or the
// new one, its own entry beside it, the retired one with its entry in
// Replaced, and no temporary file.

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkDemoRecorder.h"
#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using FZvkDemoFilingWholeTest = FZvkDemoFolderTest;

// These numbers pick a demo's id through ZvkTestDemoId, and AgreedBest returns them to say which
// demo holds the board. Its -1 means neither.
constexpr int OldBest = 1;
constexpr int NewBest = 2;
const FZvkDemoUploadRoute Route{"127.0.0.1:27960", "ABCD-1234"};

// The faults are set through free functions and would outlast a test. An ASSERT leaves the test
// body at once, so the clearing sits in a destructor, which runs on that way out too.
struct FClearFaults
{
    ~FClearFaults() { hv::ZvkClearFileFaults(); }
};

// Timed ticks of 8 ms each.
FZvkDemoArchive Attempt(int Number, int32_t Timed)
{
    return ZvkTestDemoArchive(Number, 3, Timed, 2);
}

// AgreedBest tells the two demos apart by this name alone, so it has to match the name the save
// gives its file.
std::string FileName(int Number)
{
    return "hv_test-CPM-" + ZvkTestDemoId(Number) + ".hvdemo";
}

// Sorted, so that a result can be compared with a literal list whatever order the folder is read
// in.
std::vector<std::string> Names(const std::string& Folder, const char* Extension)
{
    std::vector<std::string> Found;
    hv::ZvkListFiles(Folder, Extension, Found);
    std::sort(Found.begin(), Found.end());
    return Found;
}

// Searches the subfolders too, since Pending and Replaced can hold leftovers as well. The marks
// are looked for anywhere in the name because a ".part-" is followed by more letters. Full paths
// are returned so that a failure shows where the file lies.
std::vector<std::string> Leftovers(const std::string& Folder)
{
    std::vector<std::string> Found;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
        if (const std::string Name = Entry.path().filename().string(); Name.find(".tmp") != std::string::npos || Name.find(".part-") != std::string::npos)
            Found.push_back(Entry.path().string());
    return Found;
}

// The board's best demo number when the folder agrees with itself; a
// failure tells what disagrees.
int AgreedBest(const std::string& Folder, const std::string& When)
{
    const std::vector<std::string> Demos = Names(Folder, ".hvdemo");
    // The checks here are EXPECTs because a gtest ASSERT cannot be used in a function that returns
    // a value. The count is therefore tested again below, before Demos[0] is read.
    EXPECT_EQ(Demos.size(), 1u) << When << ": the board has no single best";
    if (Demos.size() != 1)
        return -1;
    FZvkDemoArchive Loaded;
    std::string Error;
    // Loading the file shows that its content is whole, which its name in the listing would not.
    EXPECT_TRUE(ZvkLoadDemoFile(Folder + "/" + Demos[0], Loaded, Error)) << When << ": " << Error;
    const int Best = Demos[0] == FileName(NewBest) ? NewBest : Demos[0] == FileName(OldBest) ? OldBest : -1;
    EXPECT_NE(Best, -1) << When << ": " << Demos[0];

    // The best's own entry, naming it, and no other.
    EXPECT_EQ(Names(Folder + "/Pending", ".json"), std::vector<std::string>{ZvkTestDemoId(Best) + ".json"}) << When;
    const std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(Folder + "/Pending/" + ZvkTestDemoId(Best) + ".json");
    // An entry without a "file" value reads as an empty string here and fails like one that names
    // another demo.
    EXPECT_TRUE(Entry && Entry->value("file", "") == Demos[0]) << When << ": the entry names another file";

    const std::vector<std::string> Retired = Names(Folder + "/Replaced", ".hvdemo");
    const std::vector<std::string> RetiredEntries = Names(Folder + "/Replaced/Pending", ".json");
    // Retiring and replacing are judged as one step: with the new best in place the old demo and
    // its entry must both be in Replaced, and with the old best in place neither may be.
    if (Best == NewBest)
    {
        EXPECT_EQ(Retired, std::vector<std::string>{FileName(OldBest)}) << When;
        EXPECT_EQ(RetiredEntries, std::vector<std::string>{ZvkTestDemoId(OldBest) + ".json"}) << When;
    }
    else
    {
        EXPECT_TRUE(Retired.empty()) << When << ": the old best was retired without a new one";
        EXPECT_TRUE(RetiredEntries.empty()) << When;
    }
    EXPECT_EQ(Leftovers(Folder), std::vector<std::string>{}) << When;
    return Best;
}

// Starts each round from the same folder, so it must run before a fault is set. Its ASSERT leaves
// only this helper; the loops below stop at their own HasFailure check.
void FileOldBest(const std::string& Folder)
{
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    const FZvkDemoSaveResult Saved = ZvkRunDemoSave(Attempt(OldBest, 250), Route, Folder);
    ASSERT_TRUE(Saved.bSaved && Saved.Message.empty()) << Saved.Message;
}
}

TEST_F(FZvkDemoFilingWholeTest, AFilingStoppedAfterAnyChangeIsPutRightAtTheNextStart)
{
    FClearFaults Clear;
    bool bFinished = false;
    for (int64_t Changes = 0; Changes < 200 && !bFinished; ++Changes)
    {
        FileOldBest(Folder);
        // Set after the old best is filed, so that only the new filing's changes count.
        hv::ZvkStopFileChangesAfter(Changes);
        // The result is dropped on purpose: a stopped process reports to nobody, and only the
        // folder it leaves is judged.
        ZvkRunDemoSave(Attempt(NewBest, 200), Route, Folder);
        // A count within the allowance means nothing was cut short. If a filing takes 7 changes,
        // rounds 0 to 6 stop it early and round 7 is the first to finish and end the loop. The
        // count is read before the faults are cleared.
        bFinished = hv::ZvkFileChangesCounted() <= Changes;
        hv::ZvkClearFileFaults();
        ASSERT_TRUE(ZvkRepairDemoFolder(Folder)) << "stopped after " << Changes << " changes";
        const int Best = AgreedBest(Folder, "stopped after " + std::to_string(Changes) + " changes");
        if (bFinished)
        {
            // A filing stopped early may end with either best, but one that ran through must have
            // put the new demo in place.
            EXPECT_EQ(Best, NewBest);
        }
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(bFinished) << "the filing never ran to its end";
}

TEST_F(FZvkDemoFilingWholeTest, ADiskFullAtAnyByteFilesAllOrMovesNothing)
{
    FClearFaults Clear;
    FileOldBest(Folder);
    ASSERT_TRUE(ZvkRunDemoSave(Attempt(NewBest, 200), Route, Folder).bSaved);
    // A run without faults measures what a filing writes: the demo and its entry. Retiring the old
    // best must need no bytes beyond these, since exactly Needed bytes are expected to be enough
    // below.
    const int64_t Needed = static_cast<int64_t>(std::filesystem::file_size(Folder + "/" + FileName(NewBest)) +
                                                std::filesystem::file_size(Folder + "/Pending/" + ZvkTestDemoId(NewBest) + ".json"));
    std::vector<int64_t> Budgets = {0, 1, Needed - 1, Needed, Needed + 1};
    // Spreads further budgets over the whole range: with Needed at 3700 they are 0, 100, 200 and
    // so on to 3600. The lower bound of 1 keeps the loop moving when Needed is below 37.
    for (int64_t Bytes = 0; Bytes < Needed; Bytes += std::max<int64_t>(1, Needed / 37))
        Budgets.push_back(Bytes);
    for (const int64_t Bytes : Budgets)
    {
        FileOldBest(Folder);
        hv::ZvkFillDiskAfterBytes(Bytes);
        const FZvkDemoSaveResult Saved = ZvkRunDemoSave(Attempt(NewBest, 200), Route, Folder);
        hv::ZvkClearFileFaults();
        const std::string When = std::to_string(Bytes) + " of " + std::to_string(Needed) + " bytes free";
        // Without any repair: the refused filing left nothing to put right.
        const int Best = AgreedBest(Folder, When);
        EXPECT_EQ(Saved.bSaved, Bytes >= Needed) << When;
        // The reported result and the folder must agree: a refused save leaves the old best in
        // place, and a reported one shows the new.
        EXPECT_EQ(Best, Saved.bSaved ? NewBest : OldBest) << When;
        if (!Saved.bSaved)
        {
            EXPECT_EQ(Saved.Message, "Could not save the demo to the Demos directory.") << When;
        }
        if (HasFailure())
            return;
    }
}

TEST_F(FZvkDemoFilingWholeTest, TheRepairLeavesAWholeFolderAndOtherFilesAlone)
{
    FileOldBest(Folder);
    // Leftovers of writers stopped midway, and files that only look alike.
    const std::string Guid(32, 'A');
    // One leftover or more for each folder a writer uses: the board itself, Pending and Receipts.
    // All must be gone after the repair.
    for (const std::string& Name : {FileName(NewBest) + "." + Guid + ".tmp", "Pending/" + ZvkTestDemoId(NewBest) + ".json." + Guid + ".tmp",
                                    "Pending/" + ZvkTestDemoId(3) + ".json.part-" + Guid, "Receipts/" + ZvkTestDemoId(4) + ".json.part-" + Guid})
        ZvkTestWriteFile(Folder + "/" + Name, "partial");
    // Ends like a leftover but has neither a demo's name nor the letters after it, so the repair
    // must keep it.
    ZvkTestWriteFile(Folder + "/notes.tmp", "mine");
    ZvkTestWriteFile(Folder + "/Receipts/" + ZvkTestDemoId(5) + ".json", "{}");
    // An entry for a demo that never arrived, and one left behind by a retired demo.
    ZvkWritePendingEntry(Folder, FZvkPendingEntry{ZvkTestDemoId(6), FileName(6), "", ""});
    ZvkTestWriteFile(Folder + "/Replaced/" + FileName(7), "retired");
    // Demo 7 lies in Replaced while its entry is still in Pending, so the repair has to move the
    // entry to Replaced/Pending. The entry of demo 6, whose file is nowhere, has to go altogether.
    ZvkWritePendingEntry(Folder, FZvkPendingEntry{ZvkTestDemoId(7), FileName(7), "", ""});

    ASSERT_TRUE(ZvkRepairDemoFolder(Folder));
    EXPECT_EQ(Names(Folder, ".hvdemo"), std::vector<std::string>{FileName(OldBest)});
    EXPECT_EQ(Names(Folder + "/Pending", ""), std::vector<std::string>{ZvkTestDemoId(OldBest) + ".json"});
    EXPECT_EQ(Names(Folder + "/Replaced/Pending", ""), std::vector<std::string>{ZvkTestDemoId(7) + ".json"});
    EXPECT_EQ(Names(Folder + "/Receipts", ""), std::vector<std::string>{ZvkTestDemoId(5) + ".json"});
    EXPECT_EQ(ZvkTestReadFile(Folder + "/notes.tmp"), "mine");
    // A second repair finds nothing to do.
    ASSERT_TRUE(ZvkRepairDemoFolder(Folder));
    EXPECT_EQ(Names(Folder + "/Pending", ""), std::vector<std::string>{ZvkTestDemoId(OldBest) + ".json"});
}
