/*
 * Reads a whole course file as text and refuses one that cannot be opened, is too large or holds a
 * NUL byte; OutText is written only on success and OutError only on failure.
 */
#include "Game/Pawn/Public/ZvkCourseFileRead.h"

#include "Platform/Public/Services/ZvkFileSystem.h"

#include <cstring>
#include <vector>

bool ZvkReadCourseFile(const std::string& Path, std::string& OutText, std::string& OutError)
{
    const int64_t Size = hv::ZvkFileSize(Path);
    if (Size < 0)
    {
        OutError = "cannot open the file";
        return false;
    }
    if (Size > ZvkLargestCourseFile)
    {
        OutError = "larger than 67108864 bytes";
        return false;
    }
    std::vector<uint8_t> Bytes;
    // The limit is passed again because the file can grow between the size check and the read.
    switch (hv::ZvkReadFile(Path, ZvkLargestCourseFile, Bytes))
    {
    case hv::EZvkFileRead::Read:
        break;
    case hv::EZvkFileRead::TooLarge:
        OutError = "larger than 67108864 bytes";
        return false;
    default:
        OutError = "cannot open the file";
        return false;
    }
    if (std::memchr(Bytes.data(), 0, Bytes.size()))
    {
        OutError = "contains a NUL byte";
        return false;
    }
    OutText.assign(Bytes.begin(), Bytes.end());
    return true;
}
