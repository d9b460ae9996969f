#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileMove.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct FClearFaults
{
    ~FClearFaults() { hv::ZvkClearFileFaults(); }
};
}

TEST(FileFaults, AStoppedProcessFinishesItsChangesThenLeavesHalfAWriteAndNothingMore)
{
    FZvkTestFolder Folder;
    FClearFaults Clear;
    const std::string Ten = "0123456789";
    ZvkTestWriteFile(Folder / "old", "old");
    hv::ZvkStopFileChangesAfter(2);
    EXPECT_TRUE(hv::ZvkWriteFileDurably(Folder / "a", Ten.data(), Ten.size()));
    EXPECT_TRUE(hv::ZvkCopyFileNoReplace(Folder / "a", Folder / "b"));
    EXPECT_FALSE(hv::ZvkWriteFileDurably(Folder / "c", Ten.data(), Ten.size()));
    EXPECT_FALSE(hv::ZvkWriteFileDurably(Folder / "d", Ten.data(), Ten.size()));
    EXPECT_FALSE(hv::ZvkRenameNoReplace(Folder / "a", Folder / "e"));
    EXPECT_FALSE(hv::ZvkReplaceFile(Folder / "b", Folder / "old"));
    EXPECT_FALSE(hv::ZvkDeleteFile(Folder / "old"));
    EXPECT_FALSE(hv::ZvkMakeDirectories(Folder / "new"));
    EXPECT_EQ(hv::ZvkFileChangesCounted(), 8);
    hv::ZvkClearFileFaults();

    EXPECT_EQ(ZvkTestReadFile(Folder / "a"), Ten);
    EXPECT_EQ(ZvkTestReadFile(Folder / "b"), Ten);
    EXPECT_EQ(ZvkTestReadFile(Folder / "c"), "01234");
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "d"));
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "e"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "old"), "old");
    EXPECT_FALSE(hv::ZvkDirectoryExists(Folder / "new"));
    // Deleting what is not there changes nothing and is never counted.
    hv::ZvkStopFileChangesAfter(0);
    EXPECT_TRUE(hv::ZvkDeleteFile(Folder / "none"));
    EXPECT_EQ(hv::ZvkFileChangesCounted(), 0);
}

TEST(FileFaults, AFullDiskTakesWhatFitsAndFailsTheWriteThatCrossesIt)
{
    FZvkTestFolder Folder;
    FClearFaults Clear;
    const std::string Ten = "0123456789";
    hv::ZvkFillDiskAfterBytes(14);
    EXPECT_TRUE(hv::ZvkWriteFileDurably(Folder / "a", Ten.data(), Ten.size()));
    EXPECT_FALSE(hv::ZvkCopyFileNoReplace(Folder / "a", Folder / "b"));
    // The failed copy is gone and its four bytes are free again.
    EXPECT_FALSE(hv::ZvkWriteFileDurably(Folder / "c", Ten.data(), Ten.size()));
    EXPECT_EQ(hv::ZvkReplaceFileWith(Folder / "a", "x", 1), hv::EZvkFileReplace::NotWritten);
    // Renames and deletions need no room.
    EXPECT_TRUE(hv::ZvkRenameNoReplace(Folder / "a", Folder / "d"));
    hv::ZvkClearFileFaults();
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "b")) << "a failed copy is removed";
    EXPECT_EQ(ZvkTestReadFile(Folder / "c"), "0123");
    EXPECT_EQ(ZvkTestReadFile(Folder / "d"), Ten);
}

TEST(FileFaults, AProcessKilledAtAChangeLeavesWhatItsEarlierChangesAndHalfAWriteMade)
{
    FZvkTestFolder Folder;
    const std::string Ten = "0123456789";
    // Killed at the write, then at the rename: each child dies by the kill,
    // where its changes stopped.
    for (const int Round : {0, 1})
    {
        ZvkTestWriteFile(Folder / "old", "old");
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0)
        {
            hv::ZvkKillAtFileChange(Round == 0 ? 1 : 2);
            hv::ZvkWriteFileDurably(Folder / "a", Ten.data(), Ten.size());
            hv::ZvkWriteFileDurably(Folder / "b", Ten.data(), Ten.size());
            hv::ZvkReplaceFile(Folder / "b", Folder / "old");
            _exit(0);
        }
        int Status = 0;
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) << "round " << Round;
        EXPECT_EQ(ZvkTestReadFile(Folder / "a"), Ten);
        EXPECT_EQ(ZvkTestReadFile(Folder / "b"), Round == 0 ? "01234" : Ten);
        EXPECT_EQ(ZvkTestReadFile(Folder / "old"), "old");
        hv::ZvkDeleteFile(Folder / "a");
        hv::ZvkDeleteFile(Folder / "b");
    }
}
