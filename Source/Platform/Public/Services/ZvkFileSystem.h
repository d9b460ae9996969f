#pragma once

#include "Platform/Public/Services/ZvkDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hv
{
// Queries answer for regular files; a folder or a missing path is no file.
bool ZvkFileExists(const std::string& Path);
bool ZvkDirectoryExists(const std::string& Path);

// Size in bytes, -1 when the path is no readable regular file.
int64_t ZvkFileSize(const std::string& Path);

bool ZvkFileModifiedTime(const std::string& Path, FZvkDateTime& OutTime);

enum class EZvkFileRead
{
    Read,
    Missing,
    TooLarge,
    Failed,
};

// Reads a whole file of at most MaxBytes. A file that grows past the limit
// while it is read is refused too. Anything but a regular file (a FIFO, a
// device) fails at once: it is never waited on.
EZvkFileRead ZvkReadFile(const std::string& Path, int64_t MaxBytes, std::vector<uint8_t>& OutBytes);

// Regular files directly in Folder whose extension equals Extension
// (".map"), compared ignoring case; names only, in no particular order.
bool ZvkListFiles(const std::string& Folder, const std::string& Extension, std::vector<std::string>& OutNames);

bool ZvkMakeDirectories(const std::string& Folder);

enum class EZvkFileUse
{
    Read,
    // Also refuses a link in Path's own place: the file replaced or kept
    // aside is the one named, never another.
    Write,
};

// For a file named by the player or by another file, before it is used:
// true when Path, its links followed, lies inside Root (links followed too)
// and is a regular file or is absent. FIFOs, devices, folders, dangling
// links and links that lead out of Root are refused.
bool ZvkIsSafeFileInside(const std::string& Root, const std::string& Path, EZvkFileUse Use);

// True when the file is gone afterwards (also when it never existed).
bool ZvkDeleteFile(const std::string& Path);

// Copies a regular file into a new file; an existing destination is never
// replaced.
bool ZvkCopyFileNoReplace(const std::string& From, const std::string& To);

// Creates or truncates the file, writes every byte and flushes it to the disk.
bool ZvkWriteFileDurably(const std::string& Path, const void* Data, size_t Size);

// Flushes a file that other code wrote and closed to the disk, so that a
// rename over an older file cannot outlive its bytes; false when the file
// cannot be opened or flushed.
bool ZvkSyncFile(const std::string& Path);

// Replaces To with From in one rename, then flushes the folder so that the
// replacement itself survives a power cut. Both must lie in one folder tree
// on one file system.
bool ZvkReplaceFile(const std::string& From, const std::string& To);

enum class EZvkFileReplace
{
    Replaced,
    // The partial file could not be written or flushed.
    NotWritten,
    // The partial file could not replace the target.
    NotReplaced,
};

// Writes the bytes to a partial file beside Path (".part-" and a new GUID)
// and replaces Path with it in one rename. On failure the partial file is
// gone and Path is as it was.
EZvkFileReplace ZvkReplaceFileWith(const std::string& Path, const void* Data, size_t Size);
}  // namespace hv
