/*
 * Stores and loads course pictures as PNG files named by a SHA-1 key. Load and save both get their
 * path from ZvkThumbnailPath, and its empty result for a bad folder or key stops them before they
 * touch the disk. A save holds one process-wide lock from writing to trimming; a load takes no
 * lock, as a new picture is written under another name and moved into place when complete.
 */
#include "Game/Online/Thumbnails/ZvkThumbnailFiles.h"

#include "Platform/Public/Services/ZvkCrypto.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkLocks.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
constexpr size_t LongestCourseId = 256;
constexpr size_t LongestDigests = 128;

hv::FZvkCriticalSection& FolderLock()
{
    static hv::FZvkCriticalSection Lock;
    return Lock;
}

// Keeps the named picture and the newest others up to the limit; files
// whose names are not keys are never touched.
void TrimFolder(const std::string& Folder, const std::string& Kept)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, fs::path>> Pictures;
    // A folder that can't be opened gives the end iterator through this error code, so the list
    // stays empty and nothing is removed.
    std::error_code Failure;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder, Failure))
        if (Entry.path().extension() == ".png" && ZvkIsThumbnailKey(Entry.path().stem().string()) && Entry.path().string() != Kept)
            Pictures.push_back({Entry.last_write_time(Failure), Entry.path()});
    std::sort(Pictures.begin(), Pictures.end(), [](const auto& A, const auto& B) { return A.first > B.first; });
    // The kept picture isn't in the list, so indexes 0 to 254 are the 255 newest others. With 300
    // others, the 45 oldest go.
    for (size_t Index = ZvkMostThumbnails - 1; Index < Pictures.size(); ++Index)
        fs::remove(Pictures[Index].second, Failure);
}
}

bool ZvkIsThumbnailKey(std::string_view Text)
{
    return Text.size() == 40 && std::all_of(Text.begin(), Text.end(), [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'); });
}

std::string ZvkMakeThumbnailKey(std::string_view CourseId, uint32_t MapHash, std::string_view Digests)
{
    if (CourseId.empty() || CourseId.size() > LongestCourseId || Digests.size() > LongestDigests)
        return {};
    std::array<char, 16> Hash{};
    std::snprintf(Hash.data(), Hash.size(), "%08x", MapHash);
    // The length in front keeps an id that contains colons apart from the other parts. Id "a:b"
    // with hash 255 and digests "AB" gives "thumb-v1:3:a:b:000000ff:ab".
    const std::string Text = "thumb-v1:" + std::to_string(CourseId.size()) + ":" + std::string(CourseId) + ":" + Hash.data() + ":" + hv::ZvkLowerAscii(Digests);
    hv::FZvkSha1Digest Digest{};
    if (!hv::ZvkSha1(Text.data(), Text.size(), Digest))
        return {};
    // The 20 bytes must come out as 40 lower-case digits, or ZvkIsThumbnailKey would refuse the
    // key.
    return hv::ZvkHexText(Digest.data(), Digest.size(), false);
}

std::string ZvkThumbnailPath(const std::string& Folder, const std::string& Key)
{
    if (Folder.empty() || !hv::ZvkIsAbsolutePath(Folder) || !ZvkIsThumbnailKey(Key))
        return {};
    return (std::filesystem::path(Folder) / (Key + ".png")).string();
}

bool ZvkLoadThumbnailPixels(const std::string& Folder, const std::string& Key, std::vector<uint8_t>& OutRgba)
{
    OutRgba.clear();
    const std::string Path = ZvkThumbnailPath(Folder, Key);
    std::vector<uint8_t> Bytes;
    if (Path.empty() || hv::ZvkReadFile(Path, ZvkLargestThumbnailFile, Bytes) != hv::EZvkFileRead::Read || Bytes.empty())
        return false;
    hv::Image Picture;
    std::string Error;
    // ZvkThumbnailBrush writes these bytes into a 512x288 texture, so the size must be exactly
    // 589,824 bytes.
    if (!hv::DecodeImage(Bytes, Picture, Error) || Picture.Width != ZvkThumbnailWidth || Picture.Height != ZvkThumbnailHeight ||
        Picture.Rgba.size() != ZvkThumbnailPixels * 4)
        return false;
    OutRgba = std::move(Picture.Rgba);
    return true;
}

bool ZvkSaveThumbnail(const std::string& Folder, const std::string& Key, const std::vector<uint8_t>& Rgba, std::string& OutError)
{
    OutError.clear();
    const std::string Path = ZvkThumbnailPath(Folder, Key);
    if (Path.empty() || Rgba.size() != ZvkThumbnailPixels * 4)
    {
        OutError = "Invalid local thumbnail destination or dimensions.";
        return false;
    }
    hv::Image Picture{ZvkThumbnailWidth, ZvkThumbnailHeight, Rgba};
    const hv::FZvkScopeLock Held(FolderLock());
    // The new GUID gives each write its own file, and the .tmp ending makes TrimFolder pass over
    // it.
    const std::string Temporary = Path + "." + hv::FZvkGuid::NewGuid().ToDigits() + ".tmp";
    std::string Error;
    hv::ZvkMakeDirectories(Folder);
    const bool bWritten = hv::WritePngFile(Temporary, Picture, Error);
    std::error_code Failure;
    // The PNG's size is known only once it is written. If file_size fails it returns the largest
    // uintmax_t, which also counts as too big.
    const bool bFits = bWritten && std::filesystem::file_size(Temporary, Failure) <= static_cast<uintmax_t>(ZvkLargestThumbnailFile);
    const bool bMoved = bFits && hv::ZvkReplaceFile(Temporary, Path);
    // Runs on each outcome: it clears up after a failed step and finds nothing to delete after a
    // move.
    std::filesystem::remove(Temporary, Failure);
    if (!bWritten)
        OutError = "Could not save local thumbnail.";
    else if (!bFits)
        OutError = "Thumbnail exceeds cache limit.";
    else if (!bMoved)
        OutError = "Could not save local thumbnail.";
    if (!OutError.empty())
        return false;
    TrimFolder(Folder, Path);
    return true;
}
