/*
 * Hashes and loads package files, and guards the staging folder against symbolic links before
 * anything in it is deleted. The link checks walk a path one component at a time, because testing
 * only the full path would miss a link in a parent folder. Clearing a staging folder runs that
 * walk first and deletes only when it finds no link.
 */
#include "Game/Profile/Public/ZvkPackageFiles.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <filesystem>
#include <fstream>

namespace
{
constexpr size_t HashPiece = 1'048'576;
}

bool ZvkIsReparsePoint(const std::string& Path)
{
    // symlink_status describes the link itself, where status would follow it to its target. A
    // missing or unreadable path sets Error and counts as not a link.
    std::error_code Error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(Path, Error));
}

bool ZvkPathHasReparsePoint(const std::string& Folder, std::string_view Relative)
{
    if (ZvkIsReparsePoint(Folder))
        return true;
    std::string Step = Folder;
    size_t Begin = 0;
    while (Begin < Relative.size())
    {
        const size_t Slash = Relative.find('/', Begin);
        const size_t End = Slash == std::string_view::npos ? Relative.size() : Slash;
        Step = hv::ZvkJoinPath(Step, Relative.substr(Begin, End - Begin));
        if (ZvkIsReparsePoint(Step))
            return true;
        // For "a/b" the steps are Folder/a, then Folder/a/b. On the last name End is the size, so
        // Begin passes it and the loop ends.
        Begin = End + 1;
    }
    return false;
}

bool ZvkStagingFolderIsLinked(const std::string& StagingDir)
{
    const std::filesystem::path Absolute =
        std::filesystem::path(hv::ZvkMakeAbsolutePath(StagingDir, std::filesystem::current_path().string())).lexically_normal();
    std::filesystem::path Step;
    bool bInside = false;
    for (const std::filesystem::path& Name : Absolute)
    {
        Step /= Name;
        // Once set, this stays set: links above the staging folder are accepted, while the folder
        // itself and each step below it are tested.
        bInside = bInside || hv::ZvkEqualsIgnoreCase(Name.string(), ".package-staging");
        if (bInside && ZvkIsReparsePoint(Step.string()))
            return true;
    }
    return false;
}

void ZvkClearPackageStaging(const std::string& Folder)
{
    const std::string Absolute = hv::ZvkMakeAbsolutePath(Folder, std::filesystem::current_path().string());
    // The added slash lets the staging folder itself match, and the leading one keeps a name that
    // merely ends in ".package-staging" from matching.
    if (hv::ZvkLowerAscii(Absolute + "/").find("/.package-staging/") == std::string::npos || ZvkStagingFolderIsLinked(Absolute))
        return;
    std::error_code Error;
    std::filesystem::remove_all(Absolute, Error);
}

std::string ZvkSha256File(const std::string& Path)
{
    // Only regular files: a pipe or device is never waited on.
    if (hv::ZvkFileSize(Path) < 0)
        return {};
    std::ifstream File(Path, std::ios::binary);
    if (!File)
        return {};
    FZvkSha256 Digest;
    std::vector<char> Piece(HashPiece);
    while (File)
    {
        File.read(Piece.data(), static_cast<std::streamsize>(Piece.size()));
        if (File.bad())
            return {};
        // The last read normally comes up short and ends the loop, but its gcount bytes still have
        // to be hashed.
        Digest.Update(Piece.data(), File.gcount());
    }
    return Digest.FinalHex();
}

bool ZvkLoadFileLimited(const std::string& Path, int64_t Limit, std::vector<uint8_t>& OutBytes)
{
    OutBytes.clear();
    const int64_t Size = hv::ZvkFileSize(Path);
    if (Size < 0 || Size > Limit || ZvkIsReparsePoint(Path))
        return false;
    // A file whose size changed between the two calls is refused.
    return hv::ZvkReadFile(Path, Limit, OutBytes) == hv::EZvkFileRead::Read && static_cast<int64_t>(OutBytes.size()) == Size;
}

std::string ZvkPackageFileSource(const std::string& CoursesDir, const std::string& StagingDir, const std::string& PackagePath,
                                 const std::set<std::string>& InPlace)
{
    return hv::ZvkJoinPath(InPlace.count(PackagePath) ? CoursesDir : StagingDir, PackagePath);
}
