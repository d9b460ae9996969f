#include "Platform/Public/Services/ZvkFileLock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Exit status of a child that tries the lock: 0 taken, 1 refused.
int TryLockInChild(const std::string& Path)
{
    const pid_t Child = fork();
    if (Child == 0)
    {
        hv::FZvkFileLock Lock;
        _exit(Lock.TryAcquire(Path) ? 0 : 1);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
}

TEST(FileLock, SecondHolderInThisProcessIsRefusedAtOnce)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "profile.json.lock";
    hv::FZvkFileLock First, Second;

    ASSERT_TRUE(First.TryAcquire(Path));
    EXPECT_FALSE(Second.TryAcquire(Path));
    EXPECT_FALSE(Second.IsHeld());

    hv::FZvkFileLock Moved = std::move(First);
    EXPECT_FALSE(First.IsHeld());
    EXPECT_FALSE(Second.TryAcquire(Path)) << "moving a lock keeps it held";

    Moved.Release();
    EXPECT_TRUE(Second.TryAcquire(Path));
    EXPECT_TRUE(hv::ZvkFileExists(Path)) << "the lock file stays";
}

TEST(FileLock, HolderInAnotherProcessIsRefused)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "times.json.lock";
    {
        hv::FZvkFileLock Held;
        ASSERT_TRUE(Held.TryAcquire(Path));
        EXPECT_EQ(TryLockInChild(Path), 1);
    }
    EXPECT_EQ(TryLockInChild(Path), 0) << "a released lock can be taken by another process";
}

TEST(FileLock, MissingFolderRefusesTheLock)
{
    FZvkTestFolder Folder;
    hv::FZvkFileLock Lock;
    EXPECT_FALSE(Lock.TryAcquire(Folder / "missing/file.lock"));
}
