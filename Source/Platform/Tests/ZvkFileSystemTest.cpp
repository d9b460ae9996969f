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

    EXPECT_EQ(hv::ZvkReadFile(Folder / "ten", 9, Bytes), hv::EZvkFileRead::TooLarge);
    EXPECT_EQ(Bytes, (std::vector<uint8_t>{1, 2, 3})) << "a refused read leaves the output alone";
    ASSERT_EQ(hv::ZvkReadFile(Folder / "ten", 10, Bytes), hv::EZvkFileRead::Read);
    EXPECT_EQ(std::string(Bytes.begin(), Bytes.end()), "0123456789");
    EXPECT_EQ(hv::ZvkReadFile(Folder / "absent", 10, Bytes), hv::EZvkFileRead::Missing);
    EXPECT_EQ(hv::ZvkReadFile(Folder.Path, 10, Bytes), hv::EZvkFileRead::Failed) << "a folder is no file";

    ZvkTestWriteFile(Folder / "empty", "");
    ASSERT_EQ(hv::ZvkReadFile(Folder / "empty", 0, Bytes), hv::EZvkFileRead::Read);
    EXPECT_TRUE(Bytes.empty());
}

TEST(FileSystem, QueriesAnswerForRegularFilesOnly)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "a.map", "abc");
    hv::ZvkMakeDirectories(Folder / "sub/deeper");

    EXPECT_TRUE(hv::ZvkFileExists(Folder / "a.map"));
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "sub"));
    EXPECT_TRUE(hv::ZvkDirectoryExists(Folder / "sub/deeper"));
    EXPECT_EQ(hv::ZvkFileSize(Folder / "a.map"), 3);
    EXPECT_EQ(hv::ZvkFileSize(Folder / "sub"), -1);
    EXPECT_EQ(hv::ZvkFileSize(Folder / "missing"), -1);

    hv::FZvkDateTime Before;
    ASSERT_TRUE(hv::ZvkFileModifiedTime(Folder / "a.map", Before));
    const timespec Times[2] = {{0, UTIME_OMIT}, {1700000000, 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Folder / "a.map").c_str(), Times, 0), 0);
    hv::FZvkDateTime After;
    ASSERT_TRUE(hv::ZvkFileModifiedTime(Folder / "a.map", After));
    EXPECT_EQ(After.UnixNanoseconds(), 1700000000250000000);
    EXPECT_FALSE(hv::ZvkFileModifiedTime(Folder / "missing", After));
}

TEST(FileSystem, ListingMatchesTheExtensionIgnoringCaseAndSkipsFolders)
{
    FZvkTestFolder Folder;
    for (const char* Name : {"hv_a.map", "HV_B.MAP", "notes.json", "map", ".map", "x.map.bak"})
        ZvkTestWriteFile(Folder / Name, "x");
    hv::ZvkMakeDirectories(Folder / "folder.map");

    std::vector<std::string> Names;
    ASSERT_TRUE(hv::ZvkListFiles(Folder.Path, ".map", Names));
    std::sort(Names.begin(), Names.end());
    EXPECT_EQ(Names, (std::vector<std::string>{"HV_B.MAP", "hv_a.map"}));
    EXPECT_FALSE(hv::ZvkListFiles(Folder / "missing", ".map", Names));
    EXPECT_TRUE(Names.empty());
}

TEST(FileSystem, CopyNeverReplacesAnExistingFile)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "source", std::string("with\0zero", 9));
    ZvkTestWriteFile(Folder / "taken", "keep");

    ASSERT_TRUE(hv::ZvkCopyFileNoReplace(Folder / "source", Folder / "copy"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "copy"), std::string("with\0zero", 9));
    EXPECT_FALSE(hv::ZvkCopyFileNoReplace(Folder / "source", Folder / "taken"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "taken"), "keep");
    EXPECT_FALSE(hv::ZvkCopyFileNoReplace(Folder / "missing", Folder / "other"));
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "other"));
}

TEST(FileSystem, DurableWriteAndReplace)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "target", "old content that is longer");

    ASSERT_TRUE(hv::ZvkWriteFileDurably(Folder / "target.tmp", "new", 3));
    ASSERT_TRUE(hv::ZvkReplaceFile(Folder / "target.tmp", Folder / "target"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "target"), "new");
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "target.tmp"));

    EXPECT_FALSE(hv::ZvkReplaceFile(Folder / "target.tmp", Folder / "target"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "target"), "new");
    EXPECT_FALSE(hv::ZvkWriteFileDurably(Folder / "no/such/folder/file", "x", 1));

    EXPECT_TRUE(hv::ZvkDeleteFile(Folder / "target"));
    EXPECT_TRUE(hv::ZvkDeleteFile(Folder / "target")) << "a file already gone counts as deleted";
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "target"));
}

TEST(FileSystem, AFileWrittenElsewhereIsSyncedAsItStands)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "written", "by another stream");
    EXPECT_TRUE(hv::ZvkSyncFile(Folder / "written"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "written"), "by another stream");
    EXPECT_FALSE(hv::ZvkSyncFile(Folder / "absent"));
    ASSERT_EQ(mkfifo((Folder / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE(hv::ZvkSyncFile(Folder / "pipe")) << "a FIFO is refused at once, never waited on";
}

// Opened blocking, a FIFO with no writer waits for good: each of these would
// never return.
TEST(FileSystem, AFifoIsRefusedAtOnceNeverWaitedOn)
{
    FZvkTestFolder Folder;
    ASSERT_EQ(mkfifo((Folder / "pipe").c_str(), 0644), 0);
    std::vector<uint8_t> Bytes;
    EXPECT_EQ(hv::ZvkReadFile(Folder / "pipe", 100, Bytes), hv::EZvkFileRead::Failed);
    EXPECT_FALSE(hv::ZvkCopyFileNoReplace(Folder / "pipe", Folder / "copy"));
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "copy"));
}

TEST(FileSystem, SafeFilesStayInsideTheRootAndArePlain)
{
    FZvkTestFolder Outside;
    FZvkTestFolder Folder;
    const std::string Root = Folder / "profile";
    hv::ZvkMakeDirectories(Root + "/cfg");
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
        EXPECT_EQ(hv::ZvkIsSafeFileInside(Root, Path, hv::EZvkFileUse::Read), Case.bRead) << Case.Name;
        EXPECT_EQ(hv::ZvkIsSafeFileInside(Root, Path, hv::EZvkFileUse::Write), Case.bWrite) << Case.Name;
    }
}
