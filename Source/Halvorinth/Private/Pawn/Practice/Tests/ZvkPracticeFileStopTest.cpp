// The practice file written while the game stops after any change to the
// disk: at the next start it holds the points of before or the new ones,
// and no temporary file is left beside it.

#include "Game/Pawn/Practice/ZvkPracticeStore.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkFileFaults.h"
#include "ZvkTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Tries every stopping point of a write in turn, beginning with no change let through. Each round
// saves revision 1 in a new folder, saves revision 2 under the limit, lifts the limit and opens
// the file as a new start would. The rounds end with the first write that fits its limit. The
// guard lifts the limit even when a failed assertion leaves the test early.
struct FClearFaults
{
    ~FClearFaults() { hv::ZvkClearFileFaults(); }
};

// The revision is the mark that later tells which write survived. False means the file could not
// be opened or written.
bool WritePoints(const std::string& Path, int Revision)
{
    FZvkPracticeStore Store;
    std::string Error;
    if (!Store.Open(Path))
        return false;
    Store.ReplaceRoot(hv::FZvkJson{{"hv_aperture|CPM", {{"revision", Revision}, {"dirty", true}, {"point", nullptr}}}});
    return Store.Write(Error);
}
}

TEST(PracticeFileStop, AWriteStoppedAfterAnyChangeLeavesTheOldOrNewFileAndNoTemporary)
{
    FClearFaults Clear;
    bool bFinished = false;
    for (int64_t Changes = 0; Changes < 20 && !bFinished; ++Changes)
    {
        FZvkTestFolder Folder;
        const std::string Path = Folder / ZvkPracticeFileName({});
        ASSERT_TRUE(WritePoints(Path, 1));
        hv::ZvkStopFileChangesAfter(Changes);
        // The result is ignored on purpose: a stopped write may fail, and only what is left on
        // disk counts.
        WritePoints(Path, 2);
        // A write of 5 changes is cut in rounds 0 to 4 and finishes in round 5, where the count no
        // longer exceeds the limit.
        bFinished = hv::ZvkFileChangesCounted() <= Changes;
        hv::ZvkClearFileFaults();

        FZvkLocalProfile Profile(Folder.Path);
        Profile.Load();
        const std::string When = "stopped after " + std::to_string(Changes) + " changes";
        FZvkPracticeStore Store;
        ASSERT_TRUE(Store.Open(Path)) << When;
        // A missing board or revision reads as 0, which fails the check below.
        const int Revision = Store.FindOrAddBoard("hv_aperture|CPM").value("revision", 0);
        EXPECT_TRUE(Revision == 1 || Revision == 2) << When << ": revision " << Revision;
        if (bFinished)
        {
            EXPECT_EQ(Revision, 2) << When;
        }
        for (const auto& Entry : std::filesystem::directory_iterator(Folder.Path))
            EXPECT_EQ(Entry.path().filename().string().find(".tmp-"), std::string::npos) << When << ": " << Entry.path();
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(bFinished) << "the write never ran to its end";
}
