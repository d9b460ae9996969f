#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(FileSystem, WholeFileReadsHonourTheLimit)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "ten", "0123456789");
    std::vector<uint8_t> Bytes{1, 2, 3};

    EXPECT_EQ(ZvkReadFile(Folder / "ten", 9, Bytes), EZvkFileRead::TooLarge);
    EXPECT_EQ(Bytes, (std::vector<uint8_t>{1, 2, 3})) << "a refused read leaves the output alone";
    ASSERT_EQ(ZvkReadFile(Folder / "ten", 10, Bytes), EZvkFileRead::Read);
    EXPECT_EQ(std::string(Bytes.begin(), Bytes.end()), "0123456789");
    EXPECT_EQ(ZvkReadFile(Folder / "absent", 10, Bytes), EZvkFileRead::Missing);
    EXPECT_EQ(ZvkReadFile(Folder.Path, 10, Bytes), EZvkFileRead::Failed) << "a folder is no file";

    ZvkTestWriteFile(Folder / "empty", "");
    ASSERT_EQ(ZvkReadFile(Folder / "empty", 0, Bytes), EZvkFileRead::Read);
    EXPECT_TRUE(Bytes.empty());
}

TEST(FileSystem, QueriesAnswerForRegularFilesOnly)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "a.map", "abc");
    ZvkMakeDirectories(Folder / "sub/deeper");

    EXPECT_TRUE(ZvkFileExists(Folder / "a.map"));
    EXPECT_FALSE(ZvkFileExists(Folder / "sub"));
    EXPECT_TRUE(ZvkDirectoryExists(Folder / "sub/deeper"));
    EXPECT_EQ(ZvkFileSize(Folder / "a.map"), 3);
    EXPECT_EQ(ZvkFileSize(Folder / "sub"), -1);
    EXPECT_EQ(ZvkFileSize(Folder / "missing"), -1);

    FZvkDateTime Before;
    ASSERT_TRUE(ZvkFileModifiedTime(Folder / "a.map", Before));
    const timespec Times[2] = {{0, UTIME_OMIT}, {1700000000, 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Folder / "a.map").c_str(), Times, 0), 0);
    FZvkDateTime After;
    ASSERT_TRUE(ZvkFileModifiedTime(Folder / "a.map", After));
    EXPECT_EQ(After.UnixNanoseconds(), 1700000000250000000);
    EXPECT_FALSE(ZvkFileModifiedTime(Folder / "missing", After));
}

TEST(FileSystem, ListingMatchesTheExtensionIgnoringCaseAndSkipsFolders)
{
    FZvkTestFolder Folder;
    for (const char* Name : {"hv_a.map", "HV_B.MAP", "notes.json", "map", ".map", "x.map.bak"})
        ZvkTestWriteFile(Folder / Name, "x");
    ZvkMakeDirectories(Folder / "folder.map");

    std::vector<std::string> Names;
    ASSERT_TRUE(ZvkListFiles(Folder.Path, ".map", Names));
    std::sort(Names.begin(), Names.end());
    EXPECT_EQ(Names, (std::vector<std::string>{"HV_B.MAP", "hv_a.map"}));
    EXPECT_FALSE(ZvkListFiles(Folder / "missing", ".map", Names));
    EXPECT_TRUE(Names.empty());
}

TEST(FileSystem, CopyNeverReplacesAnExistingFile)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "source", std::string("with\0zero", 9));
    ZvkTestWriteFile(Folder / "taken", "keep");

    ASSERT_TRUE(ZvkCopyFileNoReplace(Folder / "source", Folder / "copy"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "copy"), std::string("with\0zero", 9));
    EXPECT_FALSE(ZvkCopyFileNoReplace(Folder / "source", Folder / "taken"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "taken"), "keep");
    EXPECT_FALSE(ZvkCopyFileNoReplace(Folder / "missing", Folder / "other"));
    EXPECT_FALSE(ZvkFileExists(Folder / "other"));
}

TEST(FileSystem, DurableWriteAndReplace)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "target", "old content that is longer");

    ASSERT_TRUE(ZvkWriteFileDurably(Folder / "target.tmp", "new", 3));
    ASSERT_TRUE(ZvkReplaceFile(Folder / "target.tmp", Folder / "target"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "target"), "new");
    EXPECT_FALSE(ZvkFileExists(Folder / "target.tmp"));

    EXPECT_FALSE(ZvkReplaceFile(Folder / "target.tmp", Folder / "target"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "target"), "new");
    EXPECT_FALSE(ZvkWriteFileDurably(Folder / "no/such/folder/file", "x", 1));

    EXPECT_TRUE(ZvkDeleteFile(Folder / "target"));
    EXPECT_TRUE(ZvkDeleteFile(Folder / "target")) << "a file already gone counts as deleted";
    EXPECT_FALSE(ZvkFileExists(Folder / "target"));
}

// Opened blocking, a FIFO with no writer waits for good: each of these would
// never return.
TEST(FileSystem, AFifoIsRefusedAtOnceNeverWaitedOn)
{
    FZvkTestFolder Folder;
    ASSERT_EQ(mkfifo((Folder / "pipe").c_str(), 0644), 0);
    std::vector<uint8_t> Bytes;
    EXPECT_EQ(ZvkReadFile(Folder / "pipe", 100, Bytes), EZvkFileRead::Failed);
    EXPECT_FALSE(ZvkCopyFileNoReplace(Folder / "pipe", Folder / "copy"));
    EXPECT_FALSE(ZvkFileExists(Folder / "copy"));
}

TEST(FileSystem, SafeFilesStayInsideTheRootAndArePlain)
{
    FZvkTestFolder Outside;
    FZvkTestFolder Folder;
    const std::string Root = Folder / "profile";
    ZvkMakeDirectories(Root + "/cfg");
    ZvkTestWriteFile(Root + "/cfg/plain.cfg", "x");
    ZvkTestWriteFile(Outside / "secret", "x");
    ASSERT_EQ(mkfifo((Root + "/cfg/pipe.cfg").c_str(), 0644), 0);
    ASSERT_EQ(symlink((Outside / "secret").c_str(), (Root + "/cfg/out.cfg").c_str()), 0);
    ASSERT_EQ(symlink("/proc/self/environ", (Root + "/cfg/environ.cfg").c_str()), 0);
    ASSERT_EQ(symlink("plain.cfg", (Root + "/cfg/in.cfg").c_str()), 0);
    ASSERT_EQ(symlink("gone.cfg", (Root + "/cfg/dangling.cfg").c_str()), 0);
    ASSERT_EQ(symlink(Outside.Path.c_str(), (Root + "/elsewhere").c_str()), 0);

    struct FCase
    {
        std::string Name;
        bool bRead;
        bool bWrite;
    };
    const FCase Cases[] = {
        {"cfg/plain.cfg", true, true},
        {"cfg/absent.cfg", true, true},
        {"new/folder/absent.cfg", true, true},
        {"cfg/pipe.cfg", false, false},
        {"cfg", false, false},
        {"cfg/out.cfg", false, false},
        {"cfg/environ.cfg", false, false},
        {"cfg/in.cfg", true, false},
        {"cfg/dangling.cfg", false, false},
        {"elsewhere/secret", false, false},
        {"elsewhere/absent.cfg", false, false},
        {"cfg/../../outside.cfg", false, false},
        {"", false, false},
    };
    for (const FCase& Case : Cases)
    {
        const std::string Path = Root + "/" + Case.Name;
        EXPECT_EQ(ZvkIsSafeFileInside(Root, Path, EZvkFileUse::Read), Case.bRead) << Case.Name;
        EXPECT_EQ(ZvkIsSafeFileInside(Root, Path, EZvkFileUse::Write), Case.bWrite) << Case.Name;
    }
}
