#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkFileWriter.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct FClearFaults
{
    ~FClearFaults() { hv::ZvkClearFileFaults(); }
};

// "HEAD" over a placeholder, then the body in parts.
bool WriteInParts(const std::string& Path, const std::string& Body)
{
    hv::FZvkFileWriter Writer;
    bool bOk = Writer.Open(Path) && Writer.Append("????", 4);
    for (size_t At = 0; bOk && At < Body.size(); At += 3)
        bOk = Writer.Append(Body.data() + At, std::min<size_t>(3, Body.size() - At));
    return bOk && Writer.WriteAt(0, "HEAD", 4) && Writer.Finish();
}
}

TEST(FileWriter, PartsAndAHeaderFilledInLastMakeTheWholeFile)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "demo", "an older and much longer file than the new one");
    ASSERT_TRUE(WriteInParts(Folder / "demo", "0123456789"));
    EXPECT_EQ(ZvkTestReadFile(Folder / "demo"), "HEAD0123456789");
}

TEST(FileWriter, AWriteOutsideWhatWasWrittenFailsAndNothingMoreIsWritten)
{
    FZvkTestFolder Folder;
    hv::FZvkFileWriter Writer;
    ASSERT_TRUE(Writer.Open(Folder / "file"));
    ASSERT_TRUE(Writer.Append("abcdef", 6));
    EXPECT_TRUE(Writer.WriteAt(4, "EF", 2));
    EXPECT_FALSE(Writer.WriteAt(5, "FG", 2));
    EXPECT_TRUE(Writer.HasFailed());
    EXPECT_FALSE(Writer.Append("g", 1));
    EXPECT_FALSE(Writer.Finish());
    EXPECT_EQ(ZvkTestReadFile(Folder / "file"), "abcdEF");

    hv::FZvkFileWriter Nowhere;
    EXPECT_FALSE(Nowhere.Open(Folder / "missing/file"));
    EXPECT_FALSE(Nowhere.Append("a", 1));
    EXPECT_FALSE(Nowhere.Finish());
}

// The faults see the file as one write, as they see ZvkWriteFileDurably.
TEST(FileWriter, FaultsSeeOneWriteThatStopsHalfwayOrFillsTheDisk)
{
    FZvkTestFolder Folder;
    FClearFaults Clear;
    hv::ZvkStopFileChangesAfter(1);
    EXPECT_TRUE(WriteInParts(Folder / "a", "0123456789"));
    EXPECT_FALSE(WriteInParts(Folder / "b", "0123456789"));
    EXPECT_FALSE(WriteInParts(Folder / "c", "0123456789"));
    EXPECT_EQ(hv::ZvkFileChangesCounted(), 3);
    hv::ZvkClearFileFaults();
    EXPECT_EQ(ZvkTestReadFile(Folder / "a"), "HEAD0123456789");
    EXPECT_EQ(ZvkTestReadFile(Folder / "b"), "HEAD012") << "half the bytes of a write the process stopped in";
    EXPECT_FALSE(hv::ZvkFileExists(Folder / "c"));

    hv::ZvkFillDiskAfterBytes(20);
    EXPECT_TRUE(WriteInParts(Folder / "d", "0123456789"));
    EXPECT_FALSE(WriteInParts(Folder / "e", "0123456789"));
    hv::ZvkClearFileFaults();
    EXPECT_EQ(ZvkTestReadFile(Folder / "e"), "????01") << "what the disk took";
}
