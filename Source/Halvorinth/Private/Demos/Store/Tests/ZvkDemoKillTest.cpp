#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using FZvkDemoKillTest = FZvkDemoFolderTest;

// Files ever faster bests until it is killed: each save retires the one
// before it, so the kill lands in writes, renames and moves alike.
[[noreturn]] void FileBestsForever(const std::string& Folder, int Round)
{
    for (int Number = 1;; ++Number)
    {
        FZvkDemoArchive Archive = ZvkTestDemoArchive(Round * 100000 + Number, 3, 2000, 2);
        Archive.Meta.Seconds = 16.0 - Number * 0.002;
        FZvkPersonalBestFiled Filed;
        ZvkSavePersonalBestDemo(Archive, Folder, Filed);
    }
}
}

TEST_F(FZvkDemoKillTest, AGameKilledWhileSavingLeavesOnlyWholeArchives)
{
    // A best filed before the kills: whatever a kill interrupts, the board
    // keeps a whole best, however slowly the children get going.
    FZvkDemoArchive First = ZvkTestDemoArchive(1, 3, 2000, 2);
    First.Meta.Seconds = 16.0;
    FZvkPersonalBestFiled FirstFiled;
    ASSERT_TRUE(ZvkSavePersonalBestDemo(First, Folder, FirstFiled)) << FirstFiled.Message;
    for (int Round = 1; Round <= 12; ++Round)
    {
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0)
            FileBestsForever(Folder, Round);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 17 * Round));
        ASSERT_EQ(kill(Child, SIGKILL), 0);
        int Status = 0;
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status));
    }

    std::vector<std::string> Names;
    ASSERT_TRUE(hv::ZvkListFiles(Folder, ".hvdemo", Names));
    ASSERT_FALSE(Names.empty());
    for (const std::string& Name : Names)
    {
        FZvkDemoArchive Archive;
        std::string Error;
        EXPECT_TRUE(ZvkLoadDemoFile(Folder + "/" + Name, Archive, Error)) << Name << ": " << Error;
    }
    std::vector<std::string> Retired;
    hv::ZvkListFiles(Folder + "/Replaced", ".hvdemo", Retired);
    for (const std::string& Name : Retired)
    {
        FZvkDemoArchive Archive;
        std::string Error;
        EXPECT_TRUE(ZvkLoadDemoFile(Folder + "/Replaced/" + Name, Archive, Error)) << Name << ": " << Error;
    }
    // The lock lives in the process: the killed ones took theirs with them.
    ASSERT_TRUE(ZvkDemoFilesLock().TryLock());
    ZvkDemoFilesLock().Unlock();
    FZvkPersonalBestFiled Filed;
    EXPECT_TRUE(ZvkSavePersonalBestDemo(ZvkTestDemoArchive(999, 3, 10, 2), Folder, Filed)) << Filed.Message;
    EXPECT_TRUE(ZvkRetireOlderBestDemos(Folder));
}
