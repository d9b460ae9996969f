#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// File helpers of map package downloads and installs. Nothing of a package
// is ever reached through a symbolic link.

// True when the folder itself or any step of Relative below it is a
// symbolic link.
bool ZvkPathHasReparsePoint(const std::string& Folder, std::string_view Relative);
bool ZvkIsReparsePoint(const std::string& Path);

// True when the folder ".package-staging" on the path of a staging folder,
// or any folder below it down to the staging folder, is a symbolic link:
// its files would lie wherever the link points.
bool ZvkStagingFolderIsLinked(const std::string& StagingDir);
inline constexpr const char* ZvkLinkedStagingText =
    "its staging folder is a symbolic link, and a package is only written into plain folders of your profile";

// Deletes a staging folder with everything below it, only when its path
// holds "/.package-staging/" (case ignored) and nothing on it from there on
// is a link.
void ZvkClearPackageStaging(const std::string& Folder);

// 64 lower-case hex digits, read in pieces of 1 MiB; empty on failure.
std::string ZvkSha256File(const std::string& Path);

// The whole file when its size is 0 to Limit and it is no link.
bool ZvkLoadFileLimited(const std::string& Path, int64_t Limit, std::vector<uint8_t>& OutBytes);

// Where a package file is read from: the courses folder when it is already
// in place there, else the staging folder.
std::string ZvkPackageFileSource(const std::string& CoursesDir, const std::string& StagingDir, const std::string& PackagePath,
                                 const std::set<std::string>& InPlace);
