/*
 * Checks the cached hash and SHA-256 of map files, and which paths may be asked for. One read of a
 * file fills both values, and they stand until its size or modification time changes. The tests
 * set those times by hand, so they do not depend on the clock.
 */
#include "Game/Profile/Public/ZvkMapHashCache.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// FNV-1a and SHA-256 of "map text", worked out with a separate script and
// sha256sum.
constexpr uint32_t MapTextHash = 0xb4afaee4;
const char* const MapTextSha = "2d572f74639d384bb8b2502b9718d38e520f487f101a7db17553848bd98af2ee";
const char* const MapTextWithTailSha = "f1f4c35fe1fdf8840673a3d9a6cfbef080fa1d6461bcd140ca30f775b2b3f75c";

// UTIME_OMIT leaves the access time alone. The nanoseconds are set to 0, so two calls with the
// same second give exactly the same time.
void SetModifiedTime(const std::string& Path, time_t Seconds)
{
    const timespec Times[2] = {{0, UTIME_OMIT}, {Seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path.c_str(), Times, 0), 0);
}

// One real byte followed by zeros that are never written out, so a 64 MiB file costs little.
void MakeSparseFile(const std::string& Path, off_t Size)
{
    ZvkTestWriteFile(Path, "x");
    ASSERT_EQ(truncate(Path.c_str(), Size), 0);
}
}

TEST(MapHashCache, HashCoversTheTextBeforeTheFirstZeroAndShaEveryByte)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "plain.map", "map text");
    // The length is given because the literal would otherwise end at its zero byte: 8 + 1 + 8
    // makes 17.
    ZvkTestWriteFile(Folder / "tail.map", std::string("map text\0and more", 17));

    EXPECT_EQ(ZvkGetMapFileHash(Folder / "plain.map"), MapTextHash);
    EXPECT_EQ(ZvkGetMapFileSha256(Folder / "plain.map"), MapTextSha);
    EXPECT_EQ(ZvkGetMapFileHash(Folder / "tail.map"), MapTextHash);
    EXPECT_EQ(ZvkGetMapFileSha256(Folder / "tail.map"), MapTextWithTailSha);
}

TEST(MapHashCache, EmptyMissingAndOversizedFilesHaveNoHash)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "empty.map", "");
    MakeSparseFile(Folder / "over.map", 0x4000000 + 1);
    MakeSparseFile(Folder / "largest.map", 0x4000000);

    // 0 and the empty string stand for no hash. The limit is inclusive: 0x4000000 bytes are hashed
    // below, one more is not.
    for (const char* Name : {"empty.map", "over.map", "missing.map"})
    {
        EXPECT_EQ(ZvkGetMapFileHash(Folder / Name), 0u) << Name;
        EXPECT_EQ(ZvkGetMapFileSha256(Folder / Name), "") << Name;
    }
    // "x" and then zero bytes: the hash covers the one letter (FNV-1a of "x").
    EXPECT_EQ(ZvkGetMapFileHash(Folder / "largest.map"), 0xfd0c5087u);
    EXPECT_EQ(ZvkGetMapFileSha256(Folder / "largest.map").size(), 64u);
}

TEST(MapHashCache, EntriesFollowSizeAndModificationTime)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "course.map";
    ZvkTestWriteFile(Path, "map text");
    SetModifiedTime(Path, 1700000000);
    ASSERT_EQ(ZvkGetMapFileHash(Path), MapTextHash);

    // Same size and time: the cached values stand even for new bytes.
    ZvkTestWriteFile(Path, "MAP TEXT");
    SetModifiedTime(Path, 1700000000);
    EXPECT_EQ(ZvkGetMapFileHash(Path), MapTextHash);
    // The digest is asked for here for the first time, yet it is that of the old bytes: the
    // earlier hash call stored both.
    EXPECT_EQ(ZvkGetMapFileSha256(Path), MapTextSha);

    SetModifiedTime(Path, 1700000100);
    EXPECT_NE(ZvkGetMapFileHash(Path), MapTextHash);
    EXPECT_NE(ZvkGetMapFileSha256(Path), MapTextSha);
}

TEST(MapHashCache, RelativePathsComeFromTheProjectFolderAndStayInIt)
{
    FZvkTestFolder Project;
    ZvkTestWriteFile(Project / "Maps/hv_vector.map", "map text");
    ZvkTestWriteFile(Project / "secret.map", "map text");
    // The project folder is set to Maps, which puts secret.map one level outside it.
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project / "Maps"});

    EXPECT_EQ(ZvkGetMapFileHash("hv_vector.map"), MapTextHash);
    EXPECT_EQ(ZvkGetMapFileHash("../secret.map"), 0u) << "a relative path may not climb out of the project folder";
    EXPECT_EQ(ZvkGetMapFileSha256("../secret.map"), "");
    EXPECT_EQ(ZvkGetMapFileHash("./hv_vector.map"), 0u);

    // One file through a relative and an absolute spelling is one entry.
    const FZvkMapHashCache::FEntry* Entry = FZvkMapHashCache::Get().Find(Project / "Maps/hv_vector.map");
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->MapHash, MapTextHash);
    // An absolute path may contain "..", but it is resolved before it is stored, so Find knows no
    // entry under this spelling.
    EXPECT_EQ(ZvkGetMapFileHash(Project / "Maps/../Maps/hv_vector.map"), MapTextHash);
    EXPECT_EQ(FZvkMapHashCache::Get().Find(Project / "Maps/../Maps/hv_vector.map"), nullptr);
    // The arguments are shared by the whole process, so they are cleared before the folder goes
    // away.
    hv::FZvkCommandLine::SetArguments({});
}
