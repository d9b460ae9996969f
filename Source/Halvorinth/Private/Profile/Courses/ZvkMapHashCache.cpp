/*
 * Remembers size, time, 32-bit hash and SHA-256 digest per resolved path, so a course file that
 * has not changed need not be read again. The hash function fills and refreshes an entry; the
 * digest function calls it first and then only looks the entry up. A hash of zero stands for
 * failure.
 */
#include "Game/Profile/Public/ZvkMapHashCache.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>

namespace
{
constexpr int64_t LargestCourseFile = 0x4000000;

bool ResolvePath(const std::string& Path, std::string& OutResolved)
{
    if (hv::ZvkIsAbsolutePath(Path))
    {
        OutResolved = hv::ZvkMakeAbsolutePath(Path, "/");
        return true;
    }
    // Relative paths come from course tables and files; one that would
    // climb out of the project folder is no course file.
    return hv::ZvkJoinUntrustedPath(hv::ZvkProjectDir(), Path, OutResolved);
}
}

FZvkMapHashCache& FZvkMapHashCache::Get()
{
    static FZvkMapHashCache Cache;
    return Cache;
}

const FZvkMapHashCache::FEntry* FZvkMapHashCache::Find(const std::string& ResolvedPath) const
{
    const auto Found = Entries.find(ResolvedPath);
    return Found == Entries.end() ? nullptr : &Found->second;
}

uint32_t ZvkGetMapFileHash(const std::string& Path)
{
    std::string Resolved;
    if (!ResolvePath(Path, Resolved))
        return 0;
    const int64_t Size = hv::ZvkFileSize(Resolved);
    if (Size < 1 || Size > LargestCourseFile)
        return 0;
    hv::FZvkDateTime Time;
    hv::ZvkFileModifiedTime(Resolved, Time);

    FZvkMapHashCache::FEntry& Entry = FZvkMapHashCache::Get().FindOrAdd(Resolved);
    // An entry whose hash is zero is read again even when size and time agree.
    if (Entry.Size == Size && Entry.Time == Time && Entry.MapHash != 0)
        return Entry.MapHash;

    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Resolved, LargestCourseFile, Bytes) != hv::EZvkFileRead::Read)
        return 0;
    // The 32-bit hash stops before the first zero byte, while the digest covers the whole file: of
    // the bytes a, b, 0, c it hashes two and digests four.
    const auto Text = std::find(Bytes.begin(), Bytes.end(), uint8_t{0});
    Entry.Size = Size;
    Entry.Time = Time;
    Entry.MapHash = ZvkFnv1a32(Bytes.data(), Text - Bytes.begin());
    Entry.Sha256 = ZvkSha256Hex(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    return Entry.MapHash;
}

std::string ZvkGetMapFileSha256(const std::string& Path)
{
    if (ZvkGetMapFileHash(Path) == 0)
        return {};
    std::string Resolved;
    // The hash call above has already resolved this path, so the result needs no second test.
    ResolvePath(Path, Resolved);
    const FZvkMapHashCache::FEntry* Entry = FZvkMapHashCache::Get().Find(Resolved);
    return Entry ? Entry->Sha256 : std::string();
}

