/*
 * Fetches a content package file by file into a staging folder and picks up what an earlier
 * attempt left there. Files go by number: 0 is package.json, and n is entry n - 1 of its list,
 * known once CheckManifest has accepted it. Begin comes first; OpenPartFile then picks a run of
 * missing files, AcceptPiece appends to the open ".part" file, and FinishFile gives it its final
 * name and moves on. CheckFileProgress instead takes a file that already stands under its final
 * name. Done holds a flag for each file, and Received counts the bytes in hand.
 */
#include "Game/Lobby/Public/ZvkPackageDownload.h"

#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <filesystem>

namespace
{
constexpr const char* ManifestName = "package.json";
constexpr const char* StagingFolderName = ".package-staging";
constexpr const char* NotAskedFor = "a piece of a package that was not asked for";

// True for empty text too; the caller checks the length itself.
bool IsLowerHex(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'); });
}

std::string FolderName(const std::string& Path) { return std::filesystem::path(Path).filename().string(); }
std::string ParentOf(const std::string& Path) { return std::filesystem::path(Path).parent_path().string(); }

// Reads a package.json: at most 1 MiB, no link, read in full.
bool LoadManifestBytes(const std::string& Path, std::vector<uint8_t>& OutBytes)
{
    return ZvkLoadFileLimited(Path, ZvkPackageManifestMaxSize, OutBytes);
}
}

// The digest's first 16 characters are part of the name, so another version of the package gets a
// folder of its own and does not resume from this one's pieces.
std::string ZvkPackageStagingDir(const std::string& CoursesDir, const FZvkPackageDescriptor& Package)
{
    return hv::ZvkJoinPath(hv::ZvkJoinPath(CoursesDir, StagingFolderName), Package.Id + "-" + Package.Sha256.substr(0, 16));
}

// Deletes the staging folders left by other versions of the same package. The checks on the id,
// the parent's name and links come first because folders are removed on the strength of their
// names.
void ZvkRemoveStaleStagingDirs(const std::string& StagingDir, const FZvkPackageDescriptor& Package)
{
    const std::string Parent = ParentOf(StagingDir);
    if (!ZvkIsValidCourseId(Package.Id) || !hv::ZvkEqualsIgnoreCase(FolderName(Parent), StagingFolderName) ||
        ZvkIsReparsePoint(Parent))
        return;
    std::error_code Error;
    // Gathered first and removed afterwards, so the folder is not changed while it is being
    // walked.
    std::vector<std::string> Stale;
    for (const auto& Entry : std::filesystem::directory_iterator(Parent, Error))
    {
        const std::string Name = Entry.path().filename().string();
        const std::string Prefix = Package.Id + "-";
        // The exact length keeps out packages whose id merely begins alike: for "abc" a name must
        // have 4 + 16 = 20 characters, while "abc-def-" with its 16 has 24.
        if (Name.size() == Prefix.size() + 16 && Name.starts_with(Prefix) && IsLowerHex(Name.substr(Prefix.size())) &&
            Name != FolderName(StagingDir) && Entry.is_directory(Error) && !ZvkIsReparsePoint(Entry.path().string()))
            Stale.push_back(Entry.path().string());
    }
    for (const std::string& Folder : Stale)
        ZvkClearPackageStaging(Folder);
}

// Resets the record alone; staged files and ".part" files stay on disk, which is what lets a later
// Begin and OpenPartFile resume.
void FZvkPackageDownload::Clear()
{
    ClosePartFile();
    Package = {};
    StagingDir.clear();
    bManifestKnown = false;
    Manifest = {};
    CurrentFile = -1;
    LastFile = -1;
    CurrentReceived = 0;
    Received = 0;
    LastActivity = 0.0;
    Progress = {};
    Done.clear();
}

void FZvkPackageDownload::Begin(const FZvkPackageDescriptor& InPackage, const std::string& InStagingDir, double Now)
{
    Clear();
    Package = InPackage;
    StagingDir = hv::ZvkMakeAbsolutePath(InStagingDir, std::filesystem::current_path().string());
    LastActivity = Now;
    Done.assign(1, 0);
    // Nothing is read or resumed through a link; asking for a file says why.
    if (ZvkStagingFolderIsLinked(StagingDir))
        return;
    ZvkRemoveStaleStagingDirs(StagingDir, Package);
    // Without a staged package.json the other files cannot be judged, so file 0 is left as the one
    // missing file.
    if (!hv::ZvkFileExists(GetFileName(0)))
        return;
    std::string Error;
    if (!CheckManifest(Error))
    {
        ZvkClearPackageStaging(StagingDir);
        bManifestKnown = false;
        Manifest = {};
        return;
    }
    AdoptManifest();
    for (int32_t File = 1; File < GetFileCount(); ++File)
    {
        const FZvkPackageFile& Listed = Manifest.Files[static_cast<size_t>(File - 1)];
        // An unfinished file still has ".part" in its name, so one found here under its final name
        // and of the listed size is taken as complete.
        if (!ZvkPathHasReparsePoint(StagingDir, Listed.Path) && hv::ZvkFileSize(GetFileName(File)) == Listed.Size)
        {
            Done[static_cast<size_t>(File)] = 1;
            Received += Listed.Size;
        }
    }
    MarkFilesInPlace();
}

// For a package.json whose bytes have not yet been added to Received. FinishFile sets up Done
// itself, since AcceptPiece has already counted them piece by piece. A list of 3 files gives the
// flags 1, 0, 0, 0.
void FZvkPackageDownload::AdoptManifest()
{
    Done.assign(Manifest.Files.size() + 1, 0);
    Done[0] = 1;
    Received += Package.ManifestSize;
}

std::string FZvkPackageDownload::RelativeName(int32_t File) const
{
    if (File == 0)
        return ManifestName;
    if (!bManifestKnown || File < 0 || File > static_cast<int32_t>(Manifest.Files.size()))
        return {};
    return Manifest.Files[static_cast<size_t>(File - 1)].Path;
}

// An unknown number gives an empty string and not the staging folder's own path, so callers can
// test for it.
std::string FZvkPackageDownload::GetFileName(int32_t File) const
{
    const std::string Relative = RelativeName(File);
    return Relative.empty() ? std::string() : hv::ZvkJoinPath(StagingDir, Relative);
}

int64_t FZvkPackageDownload::GetFileSize(int32_t File) const
{
    if (File == 0)
        return Package.ManifestSize;
    if (!bManifestKnown || File < 0 || File > static_cast<int32_t>(Manifest.Files.size()))
        return -1;
    return Manifest.Files[static_cast<size_t>(File - 1)].Size;
}

std::string FZvkPackageDownload::ExpectedSha256(int32_t File) const
{
    if (File == 0)
        return hv::ZvkLowerAscii(Package.Sha256);
    if (!bManifestKnown || File < 0 || File > static_cast<int32_t>(Manifest.Files.size()))
        return {};
    return hv::ZvkLowerAscii(Manifest.Files[static_cast<size_t>(File - 1)].Sha256);
}

bool FZvkPackageDownload::IsFileDone(int32_t File) const
{
    return File >= 0 && File < GetFileCount() && Done[static_cast<size_t>(File)] != 0;
}

void FZvkPackageDownload::ClosePartFile()
{
    if (!PartFile)
        return;
    std::fflush(PartFile);
    std::fclose(PartFile);
    PartFile = nullptr;
}

bool FZvkPackageDownload::OpenFresh(int32_t File, std::string& OutError)
{
    const std::string PartPath = GetFileName(File) + ".part";
    if (ZvkStagingFolderIsLinked(StagingDir))
    {
        OutError = ZvkLinkedStagingText;
        return false;
    }
    // Never written through a link, not even one planted in the staging folder.
    if (!hv::ZvkMakeDirectories(ParentOf(PartPath)) || ZvkPathHasReparsePoint(StagingDir, RelativeName(File) + ".part"))
    {
        OutError = "could not make the package's folder";
        return false;
    }
    PartFile = std::fopen(PartPath.c_str(), "wb");
    if (!PartFile)
    {
        OutError = "could not write the package's files";
        return false;
    }
    return true;
}

// Opens the first missing file and reports the run that starts there. False with an empty OutError
// means nothing is missing; false with a text is a failure.
bool FZvkPackageDownload::OpenPartFile(int32_t& OutFirst, int32_t& OutLast, int64_t& OutOffset, std::string& OutError)
{
    OutError.clear();
    ClosePartFile();
    const auto FirstMissing = std::find(Done.begin(), Done.end(), 0);
    if (FirstMissing == Done.end())
    {
        CurrentFile = LastFile = -1;
        return false;
    }
    if (ZvkStagingFolderIsLinked(StagingDir))
    {
        OutError = ZvkLinkedStagingText;
        return false;
    }
    const int32_t First = static_cast<int32_t>(FirstMissing - Done.begin());
    // The run ends before the next finished file: flags 1, 0, 0, 1, 0 give First 1 and Last 2, and
    // file 4 waits for another request.
    const auto NextDone = std::find_if(FirstMissing, Done.end(), [](uint8_t Flag) { return Flag != 0; });
    const int32_t Last = static_cast<int32_t>(NextDone - Done.begin()) - 1;
    const std::string PartPath = GetFileName(First) + ".part";
    if (GetFileName(First).empty())
    {
        OutError = "could not make the package's folder";
        return false;
    }
    const int64_t Existing = hv::ZvkFileSize(PartPath);
    // A ".part" file longer than the file should be cannot be its beginning, so it is deleted and
    // begun anew. One of exactly the full length is resumed, with an offset equal to the size.
    const bool bResume = Existing >= 0 && GetFileSize(First) >= Existing && (First == 0 || bManifestKnown) &&
                         !ZvkPathHasReparsePoint(StagingDir, RelativeName(First) + ".part");
    if (!bResume)
        hv::ZvkDeleteFile(PartPath);
    const int64_t Offset = bResume ? Existing : 0;
    if (!bResume && !OpenFresh(First, OutError))
        return false;
    if (bResume)
    {
        PartFile = std::fopen(PartPath.c_str(), "ab");
        if (!PartFile)
        {
            OutError = "could not write the package's files";
            return false;
        }
    }
    CurrentFile = First;
    LastFile = Last;
    // The resumed length counts as received, since AcceptPiece wants the next piece to start
    // exactly there.
    CurrentReceived = Offset;
    Received += Offset;
    OutFirst = First;
    OutLast = Last;
    OutOffset = Offset;
    return true;
}

// Appends one piece to the open file. The checks come before the write, and the counters move
// after it has succeeded, so a refused piece leaves them as they were.
bool FZvkPackageDownload::AcceptPiece(const std::string& CourseId, int32_t File, int64_t Offset, int64_t FileSize,
                                      const std::string& Data, double Now, std::string& OutError)
{
    const auto Fail = [&](const char* Reason) {
        OutError = Reason;
        return false;
    };
    if (Package.Id.empty() || !hv::ZvkEqualsIgnoreCase(CourseId, Package.Id))
        return Fail(NotAskedFor);
    if (File != CurrentFile || !PartFile)
        return Fail(NotAskedFor);
    if (Offset != CurrentReceived)
        return Fail("a piece out of order");
    if (FileSize != GetFileSize(File))
        return Fail("a piece of a file of another size");
    // The encoded text is measured before it is decoded, which bounds the memory one piece can
    // take.
    if (Data.empty() || Data.size() > static_cast<size_t>(LongestPiece))
        return Fail("a piece of an impossible length");
    std::vector<uint8_t> Bytes;
    if (!ZvkDecodeBase64(Data, Bytes) || Bytes.empty())
        return Fail("a piece that is not base64");
    if (CurrentReceived + static_cast<int64_t>(Bytes.size()) > FileSize)
        return Fail("more bytes than the file has");
    // Flushed after each piece, so a full disk shows up here and the length on disk, which a later
    // resume goes by, keeps up with CurrentReceived.
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), PartFile) != Bytes.size() || std::fflush(PartFile) != 0)
        return Fail("could not write the package's files (is the disk full?)");
    LastActivity = Now;
    CurrentReceived += static_cast<int64_t>(Bytes.size());
    Received += static_cast<int64_t>(Bytes.size());
    Progress.AddBytes(static_cast<int64_t>(Bytes.size()), Now);
    return true;
}

// Ends the current file once sizes and digest agree with the description. bOutNeedRequest is set
// when the requested run is over, bOutAllDone when no file is missing; after the last missing file
// both are true, so look at bOutAllDone first.
bool FZvkPackageDownload::FinishFile(const std::string& CourseId, int32_t File, int64_t FileSize, const std::string& Sha256,
                                     bool& bOutNeedRequest, bool& bOutAllDone, std::string& OutError)
{
    bOutNeedRequest = false;
    bOutAllDone = false;
    const auto Fail = [&](std::string Reason) {
        OutError = std::move(Reason);
        return false;
    };
    if (Package.Id.empty() || !hv::ZvkEqualsIgnoreCase(CourseId, Package.Id) || File != CurrentFile)
        return Fail("the end of a file that was not asked for");
    if (FileSize != GetFileSize(File) || GetFileSize(File) != CurrentReceived)
        return Fail("a file's size does not match");
    if (hv::ZvkLowerAscii(Sha256) != ExpectedSha256(File))
        return Fail("a file's SHA-256 is not the one described");
    // Closed before the rename, which Windows would refuse on a file still open this way.
    ClosePartFile();
    if (!hv::ZvkReplaceFile(GetFileName(File) + ".part", GetFileName(File)))
        return Fail("could not keep a file of the package");
    if (File == 0)
    {
        std::string Error;
        if (!CheckManifest(Error))
        {
            ZvkClearPackageStaging(StagingDir);
            return Fail(Error);
        }
        // The file list is known from here on. While package.json was being fetched Done had a
        // single flag, so LastFile is 0 and the code below asks for a new request.
        Done.assign(Manifest.Files.size() + 1, 0);
    }
    Done[static_cast<size_t>(File)] = 1;
    CurrentReceived = 0;
    if (File == 0)
        MarkFilesInPlace();
    if (File < LastFile)
    {
        CurrentFile = File + 1;
        // The first file of a run is the one that can resume; later ones start at byte 0, so an
        // old ".part" is removed.
        hv::ZvkDeleteFile(GetFileName(CurrentFile) + ".part");
        if (!OpenFresh(CurrentFile, OutError))
            return false;
    }
    else
    {
        CurrentFile = LastFile = -1;
        bOutNeedRequest = true;
    }
    bOutAllDone = std::find(Done.begin(), Done.end(), 0) == Done.end();
    return true;
}

// Gives up the open file and takes its bytes back out of Received, resumed ones included. With
// CurrentFile at -1, late pieces of it are refused as not asked for.
void FZvkPackageDownload::DiscardPartFile()
{
    ClosePartFile();
    if (CurrentFile >= 0)
    {
        hv::ZvkDeleteFile(GetFileName(CurrentFile) + ".part");
        Received -= CurrentReceived;
    }
    CurrentReceived = 0;
    CurrentFile = LastFile = -1;
}

// Tests the staged package.json step by step: length and digest of the bytes, then the parsed
// contents against the descriptor, then the map's entry. Manifest and bManifestKnown are set at
// the end, so a failure leaves them alone.
bool FZvkPackageDownload::CheckManifest(std::string& OutError)
{
    const std::string Path = GetFileName(0);
    std::vector<uint8_t> Bytes;
    if (!LoadManifestBytes(Path, Bytes) || static_cast<int64_t>(Bytes.size()) != Package.ManifestSize ||
        ZvkSha256Hex(Bytes.data(), static_cast<int64_t>(Bytes.size())) != hv::ZvkLowerAscii(Package.Sha256))
    {
        OutError = "its package.json is not the one the server described";
        return false;
    }
    FZvkPackageManifest Parsed;
    if (!FZvkPackageManifest::Parse(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Package.Id,
                                    Parsed, OutError))
        return false;
    if (Parsed.MapHash != Package.MapHash || Parsed.TotalSize != Package.Size ||
        static_cast<int32_t>(Parsed.Files.size()) != Package.Files)
    {
        OutError = "its package.json does not match what the server described";
        return false;
    }
    const std::string MapPath = Package.Id + ".map";
    const auto Map = std::find_if(Parsed.Files.begin(), Parsed.Files.end(),
                                  [&](const FZvkPackageFile& Entry) { return hv::ZvkEqualsIgnoreCase(Entry.Path, MapPath); });
    if (Map == Parsed.Files.end() || Map->Size != Package.MapSize ||
        hv::ZvkLowerAscii(Map->Sha256) != hv::ZvkLowerAscii(Package.MapSha256))
    {
        OutError = "its package.json names another map than the server described";
        return false;
    }
    Manifest = std::move(Parsed);
    bManifestKnown = true;
    return true;
}

// Spares the download of installed files that did not change. A file counts when both manifests
// agree on path, size and digest and the copy on disk still has that size; it is marked done
// without being copied into the staging folder.
void FZvkPackageDownload::MarkFilesInPlace()
{
    const std::string Parent = ParentOf(StagingDir);
    if (!bManifestKnown || !hv::ZvkEqualsIgnoreCase(FolderName(Parent), StagingFolderName))
        return;
    const std::string CoursesDir = ParentOf(Parent);
    std::vector<uint8_t> Bytes;
    FZvkPackageManifest Installed;
    std::string Error;
    if (!LoadManifestBytes(hv::ZvkJoinPath(CoursesDir, Package.Id + ".package.json"), Bytes) ||
        !FZvkPackageManifest::Parse(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Package.Id,
                                    Installed, Error))
        return;
    for (int32_t File = 1; File < GetFileCount(); ++File)
    {
        // Files found in the staging folder are passed over, so their sizes are not added to
        // Received twice.
        if (Done[static_cast<size_t>(File)])
            continue;
        const FZvkPackageFile& Wanted = Manifest.Files[static_cast<size_t>(File - 1)];
        const bool bUnchanged = std::any_of(Installed.Files.begin(), Installed.Files.end(), [&](const FZvkPackageFile& Old) {
            return Old.Path == Wanted.Path && Old.Size == Wanted.Size && hv::ZvkEqualsIgnoreCase(Old.Sha256, Wanted.Sha256);
        });
        if (bUnchanged && !ZvkPathHasReparsePoint(CoursesDir, Wanted.Path) &&
            hv::ZvkFileSize(hv::ZvkJoinPath(CoursesDir, Wanted.Path)) == Wanted.Size)
        {
            Done[static_cast<size_t>(File)] = 1;
            Received += Wanted.Size;
        }
    }
}

bool FZvkPackageDownload::CheckFileProgress(int32_t File, std::string& OutError)
{
    // A file already done is refused, so its size cannot be counted a second time.
    if (Package.Id.empty() || File < 0 || File >= GetFileCount() || Done[static_cast<size_t>(File)])
    {
        OutError = "a file that was not asked for";
        return false;
    }
    if (File == 0)
    {
        if (!CheckManifest(OutError))
        {
            ZvkClearPackageStaging(StagingDir);
            return false;
        }
        AdoptManifest();
        MarkFilesInPlace();
        return true;
    }
    const FZvkPackageFile& Listed = Manifest.Files[static_cast<size_t>(File - 1)];
    if (ZvkPathHasReparsePoint(StagingDir, Listed.Path) || hv::ZvkFileSize(GetFileName(File)) != Listed.Size)
    {
        OutError = "a file's size does not match";
        return false;
    }
    Done[static_cast<size_t>(File)] = 1;
    Received += Listed.Size;
    return true;
}
