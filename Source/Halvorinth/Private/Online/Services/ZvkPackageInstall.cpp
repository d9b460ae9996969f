/*
 * Installs a downloaded course package from its staging folder into the courses folder, and tells
 * whether a package is already installed. ZvkInstallMapPackage first runs CheckManifest,
 * CheckFiles and CheckMapAndSidecar in that order, since each uses what the earlier ones stored in
 * the shared FInstall. Only then does it place the files, remove those the previous version left
 * over, and write the manifest and the course note. A failing step leaves its sentence in the
 * caller's error string and ends the install; files placed by then stay where they are.
 */
#include "Game/Online/Public/ZvkPackageInstall.h"

#include "Game/Online/Public/ZvkDownloadedCourses.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"
#include "Game/Profile/Public/ZvkRecordGhosts.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <filesystem>
#include <set>

namespace
{
// State shared by the steps of one install. The reference members borrow the caller's objects,
// which must outlive it, and Error writes straight into the caller's string. It is filled by
// position in ZvkInstallMapPackage, so the order of the fields matters.
struct FInstall
{
    const std::string& CoursesDir;
    const FZvkPackageDescriptor& Package;
    const std::string& StagingDir;
    FZvkPackageManifest Manifest;
    std::vector<uint8_t> ManifestBytes;
    // Package paths that were not staged because the installed copy already has the right size and
    // hash. PlaceFile skips them, and ZvkPackageFileSource gets the set to find where to read
    // from.
    std::set<std::string> InPlace;
    std::string MapSha256;
    std::string& Error;

    // Returns false so that a check can record its sentence and leave in one statement.
    bool Fail(std::string Text)
    {
        Error = std::move(Text);
        return false;
    }
    std::string MapPath() const { return Package.Id + ".map"; }
    std::string SidecarPath() const { return Package.Id + ".original.json"; }
};

bool IsInsideStaging(const std::string& Courses, const std::string& Staging)
{
    // The closing slash keeps a sibling such as ".package-staging-old" from matching, and the
    // length test below refuses the staging root itself. Both sides are lowered, so case does not
    // matter.
    const std::string Prefix = hv::ZvkLowerAscii(hv::ZvkJoinPath(Courses, ".package-staging") + "/");
    return hv::ZvkLowerAscii(Staging).rfind(Prefix, 0) == 0 && Staging.size() > Prefix.size();
}

bool CheckManifest(FInstall& Install)
{
    const std::string Staged = hv::ZvkJoinPath(Install.StagingDir, "package.json");
    // The link test comes before the file is opened. The hash ties these bytes to the server's
    // description, so everything parsed from them afterwards rests on this comparison.
    if (ZvkPathHasReparsePoint(Install.StagingDir, "package.json") ||
        !ZvkLoadFileLimited(Staged, ZvkPackageManifestMaxSize, Install.ManifestBytes) ||
        ZvkSha256Hex(Install.ManifestBytes.data(), static_cast<int64_t>(Install.ManifestBytes.size())) !=
            hv::ZvkLowerAscii(Install.Package.Sha256))
        return Install.Fail("its package.json is not the one the server described");
    const std::string_view Text(reinterpret_cast<const char*>(Install.ManifestBytes.data()), Install.ManifestBytes.size());
    if (!FZvkPackageManifest::Parse(Text, Install.Package.Id, Install.Manifest, Install.Error))
        return false;
    // The descriptor came separately from the manifest, so the map hash, total size and file count
    // must agree in both.
    if (Install.Manifest.MapHash != Install.Package.MapHash || Install.Manifest.TotalSize != Install.Package.Size ||
        static_cast<int32_t>(Install.Manifest.Files.size()) != Install.Package.Files)
        return Install.Fail("its package.json does not match what the server described");
    return true;
}

bool CheckFiles(FInstall& Install)
{
    for (const FZvkPackageFile& File : Install.Manifest.Files)
    {
        const std::string Staged = hv::ZvkJoinPath(Install.StagingDir, File.Path);
        // A linked path gets -2 to keep it apart from -1, which alone allows the installed copy to
        // stand in and the installed manifest to be deleted below.
        const int64_t StagedSize =
            ZvkPathHasReparsePoint(Install.StagingDir, File.Path) ? -2 : hv::ZvkFileSize(Staged);
        if (StagedSize == File.Size)
        {
            // A staged file of the right size but the wrong hash fails at once; the installed copy
            // is not tried in its place.
            if (ZvkSha256File(Staged) != File.Sha256)
                return Install.Fail(File.Path + " does not match its SHA-256");
            continue;
        }
        const std::string Installed = hv::ZvkJoinPath(Install.CoursesDir, File.Path);
        // The size is compared before the hash, so an installed file of another size is never read
        // through.
        if (StagedSize == -1 && !ZvkPathHasReparsePoint(Install.CoursesDir, File.Path) && hv::ZvkFileSize(Installed) == File.Size &&
            ZvkSha256File(Installed) == File.Sha256)
        {
            Install.InPlace.insert(File.Path);
            continue;
        }
        if (StagedSize == -1)
        {
            // The installed copy vouched for a file that is not whole: the
            // next download takes nothing from the installed version.
            const std::string InstalledManifest = hv::ZvkJoinPath(Install.CoursesDir, Install.Package.Id + ".package.json");
            if (!ZvkIsReparsePoint(InstalledManifest))
                hv::ZvkDeleteFile(InstalledManifest);
        }
        return Install.Fail(File.Path + " did not arrive whole");
    }
    return true;
}

bool CheckMapAndSidecar(FInstall& Install)
{
    std::vector<uint8_t> Map;
    // The map is loaded once, and its size, SHA-256 and FNV-1a value are all taken from these same
    // bytes.
    if (!ZvkLoadFileLimited(ZvkPackageFileSource(Install.CoursesDir, Install.StagingDir, Install.MapPath(), Install.InPlace),
                            ZvkPackageMapMaxSize, Map))
        return Install.Fail("its map could not be read");
    const int64_t MapSize = static_cast<int64_t>(Map.size());
    Install.MapSha256 = ZvkSha256Hex(Map.data(), MapSize);
    if (Install.MapSha256 != hv::ZvkLowerAscii(Install.Package.MapSha256) || MapSize != Install.Package.MapSize ||
        ZvkFnv1a32(Map.data(), MapSize) != Install.Package.MapHash)
        return Install.Fail("its map is not the one the server described");
    if (!ZvkCheckCourseFile(Map, ZvkPackageMapMaxSize, Install.Error))
        return false;
    std::vector<uint8_t> Sidecar;
    if (!ZvkLoadFileLimited(
            ZvkPackageFileSource(Install.CoursesDir, Install.StagingDir, Install.SidecarPath(), Install.InPlace),
            ZvkPackageSidecarMaxSize, Sidecar))
        return Install.Fail("its renderer sidecar could not be read");
    // Needs the MapSha256 computed above, so the sidecar can only be checked after the map.
    return ZvkCheckRenderSidecar(std::string_view(reinterpret_cast<const char*>(Sidecar.data()), Sidecar.size()),
                                 Install.Manifest, Install.MapSha256, Install.Error);
}

// Paths the installed version listed that this one does not.
std::vector<std::string> StaleFiles(const FInstall& Install)
{
    // A missing or unreadable installed manifest gives an empty list, so nothing gets deleted on a
    // guess.
    std::vector<uint8_t> Bytes;
    FZvkPackageManifest Installed;
    std::string Ignored;
    if (!ZvkLoadFileLimited(hv::ZvkJoinPath(Install.CoursesDir, Install.Package.Id + ".package.json"), ZvkPackageManifestMaxSize,
                            Bytes) ||
        !FZvkPackageManifest::Parse(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()),
                                    Install.Package.Id, Installed, Ignored))
        return {};
    // Compared in lower case: if a path changed only from "A.tga" to "a.tga", a file system that
    // ignores case would otherwise lose the file just placed.
    std::set<std::string> Listed;
    for (const FZvkPackageFile& File : Install.Manifest.Files)
        Listed.insert(hv::ZvkLowerAscii(File.Path));
    std::vector<std::string> Stale;
    for (const FZvkPackageFile& File : Installed.Files)
        if (!Listed.count(hv::ZvkLowerAscii(File.Path)))
            Stale.push_back(File.Path);
    return Stale;
}

bool PlaceFile(FInstall& Install, const std::string& PackagePath)
{
    if (Install.InPlace.count(PackagePath))
        return true;
    const std::string Target = hv::ZvkJoinPath(Install.CoursesDir, PackagePath);
    std::error_code Ignored;
    // Links are tested again after the folders are made, because parts of the path may not have
    // existed at the first test. A folder standing where the file should go is refused too.
    if (ZvkPathHasReparsePoint(Install.CoursesDir, PackagePath) || !hv::ZvkMakeDirectories(hv::ZvkPathFolder(Target)) ||
        ZvkPathHasReparsePoint(Install.CoursesDir, PackagePath) || std::filesystem::is_directory(Target, Ignored) ||
        !hv::ZvkReplaceFile(hv::ZvkJoinPath(Install.StagingDir, PackagePath), Target))
        return Install.Fail("could not place " + PackagePath);
    return true;
}

// Places the map first and the sidecar last, with the other files between them. The loop skips
// both by name, ignoring case, so neither is placed twice.
bool PlaceFiles(FInstall& Install)
{
    if (!PlaceFile(Install, Install.MapPath()))
        return false;
    for (const FZvkPackageFile& File : Install.Manifest.Files)
        if (!hv::ZvkEqualsIgnoreCase(File.Path, Install.MapPath()) && !hv::ZvkEqualsIgnoreCase(File.Path, Install.SidecarPath()) &&
            !PlaceFile(Install, File.Path))
            return false;
    return PlaceFile(Install, Install.SidecarPath());
}

// Builds the JSON note stored beside the map. Title, credit and flags come from the manifest,
// while "size" and "map_hash" are the map's values from the descriptor. "package_sha256" is the
// hash of package.json, not of the map.
std::vector<uint8_t> CourseNote(const FInstall& Install, const std::string& Server)
{
    const FZvkPackageManifest& Manifest = Install.Manifest;
    hv::FZvkJson Note = hv::FZvkJson::object();
    Note["version"] = 1;
    Note["id"] = Install.Package.Id;
    Note["title"] = Manifest.Title;
    Note["credit"] = Manifest.Credit;
    Note["description"] = Manifest.Description;
    Note["license"] = Manifest.License;
    Note["weapons"] = Manifest.bWeapons;
    Note["gameplay"] = Manifest.bGameplay;
    Note["patches"] = Manifest.bPatches;
    Note["mapWeapons"] = Manifest.bMapWeapons;
    Note["size"] = Install.Package.MapSize;
    Note["map_hash"] = Install.Package.MapHash;
    Note["sha256"] = Install.MapSha256;
    Note["package_sha256"] = hv::ZvkLowerAscii(Install.Package.Sha256);
    Note["server"] = ZvkTrimSpaces(ZvkSanitizeText(Server, 40));
    Note["downloadedAt"] = hv::FZvkDateTime::UtcNow().ToIso8601();
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw.
    const std::string Text = Note.dump(2, ' ', false, hv::FZvkJson::error_handler_t::replace);
    return {Text.begin(), Text.end()};
}
}

bool ZvkInstallMapPackage(const std::string& CoursesDir, const FZvkPackageDescriptor& Package, const std::string& StagingDir,
                          const std::string& Server, std::string& OutError, std::string* OutKept)
{
    // Checked before any path is built from the id. Built-in ids are refused so that a download
    // cannot take the place of a course that comes with the game.
    if (!ZvkIsValidCourseId(Package.Id) || ZvkIsBuiltInCourseId(Package.Id))
    {
        OutError = "its id is not a course that can be downloaded";
        return false;
    }
    const std::string Here = std::filesystem::current_path().string();
    // Both folders are made absolute so that IsInsideStaging compares like with like. An empty
    // CoursesDir stays empty and is refused below instead of being resolved against the current
    // folder.
    const std::string Courses = CoursesDir.empty() ? std::string() : hv::ZvkMakeAbsolutePath(CoursesDir, Here);
    const std::string Staging = hv::ZvkMakeAbsolutePath(StagingDir, Here);
    if (Courses.empty() || !IsInsideStaging(Courses, Staging))
    {
        OutError = "its files are not where this game keeps a package's";
        return false;
    }
    if (ZvkStagingFolderIsLinked(Staging))
    {
        OutError = ZvkLinkedStagingText;
        return false;
    }
    FInstall Install{Courses, Package, Staging, {}, {}, {}, {}, OutError};
    if (!CheckManifest(Install) || !CheckFiles(Install) || !CheckMapAndSidecar(Install))
        return false;
    if (!hv::ZvkMakeDirectories(Courses) || ZvkIsReparsePoint(Courses))
        return Install.Fail("could not use " + Courses);
    std::string Kept;
    // Must run before PlaceFiles, which replaces the map stored under this id. A map already in
    // place is not replaced, so the step is skipped for it.
    if (!Install.InPlace.count(Install.MapPath()) && !ZvkKeepOwnCourseFile(Courses, Package.Id, Install.MapSha256, Kept, OutError))
        return false;
    // Set before any file is placed, so the caller learns of it even if a later step fails.
    if (OutKept)
        *OutKept = Kept;
    // Read now, because the installed manifest it depends on is overwritten further down.
    const std::vector<std::string> Stale = StaleFiles(Install);
    if (!PlaceFiles(Install))
        return false;
    // These paths come from the old manifest on disk, so each one is checked again before it is
    // deleted. An empty result from ZvkCheckPackagePath means no objection.
    for (const std::string& Path : Stale)
        if (ZvkCheckPackagePath(Path, Package.Id).empty() && !ZvkPathHasReparsePoint(Courses, Path))
            hv::ZvkDeleteFile(hv::ZvkJoinPath(Courses, Path));
    // The manifest is written after the files it lists: StaleFiles and ZvkIsMapPackageInstalled
    // read it as the record of what is installed. An upgrade that stops earlier therefore still
    // has the old one.
    if (!ZvkWriteFileReplacing(hv::ZvkJoinPath(Courses, Package.Id + ".package.json"), Install.ManifestBytes, OutError) ||
        !ZvkWriteFileReplacing(hv::ZvkJoinPath(Courses, Package.Id + ".json"), CourseNote(Install, Server), OutError))
        return false;
    // Reached only on success; a failed install leaves the staged files for another try.
    ZvkClearPackageStaging(Staging);
    return true;
}

bool ZvkIsMapPackageInstalled(const std::string& CoursesDir, const FZvkPackageDescriptor& Package)
{
    if (!ZvkIsValidCourseId(Package.Id) || CoursesDir.empty())
        return false;
    const std::string Manifest = hv::ZvkJoinPath(CoursesDir, Package.Id + ".package.json");
    // The cheap size test spares most mismatches the hashing. Only the manifest is hashed; the map
    // and the sidecar just have to exist, and the other package files are not looked at.
    return hv::ZvkFileSize(Manifest) == Package.ManifestSize && ZvkSha256File(Manifest) == hv::ZvkLowerAscii(Package.Sha256) &&
           hv::ZvkFileExists(hv::ZvkJoinPath(CoursesDir, Package.Id + ".map")) &&
           hv::ZvkFileExists(hv::ZvkJoinPath(CoursesDir, Package.Id + ".original.json"));
}
