/*
 * Finds the demo folder and saves, loads and lists the demo files in it. Both writing paths put
 * the bytes in a uniquely named temporary file and then rename it without replacing, so a final
 * name appears only once its contents are written. Listing reads just the header and metadata of
 * each file, sorts the results newest first, and the list of bests is picked from that same order.
 * Loading reads the whole file and leaves the decoding to FZvkDemoArchive.
 */
#include "Game/Demos/Public/ZvkDemoStore.h"

#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileMove.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Services/ZvkUserFolders.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

namespace
{
std::string SwitchValue(const char* Name)
{
    std::string Value;
    return hv::FZvkCommandLine::Value(Name, Value) ? Value : std::string();
}

std::string FullPath(const std::string& Path)
{
    // The demo folder is asked for every tick of a recording; its path is
    // made absolute once for each value of the switch.
    thread_local std::string LastPath;
    thread_local std::string LastFull;
    // Both values are per thread, so no lock is needed. An empty LastFull means nothing has been
    // resolved yet on this thread.
    if (LastFull.empty() || Path != LastPath)
    {
        LastFull = hv::ZvkMakeAbsolutePath(Path, hv::ZvkExecutableDir());
        LastPath = Path;
    }
    return LastFull;
}

void ImportOnce(const std::string& NewFolder)
{
    static std::mutex ImportLock;
    static bool bImportDone = false;
    // The lock is held through the import, so a second thread asking for the folder waits until
    // the first import has ended.
    std::lock_guard Lock(ImportLock);
    if (bImportDone)
        return;
    // Set first: an import that fails is not tried again in this process.
    bImportDone = true;
    ZvkImportLegacyDemos(hv::ZvkJoinPath(hv::ZvkProjectDir(), "Demos"), NewFolder);
}

// Reads the first Count bytes of an open file.
bool ReadExactly(std::ifstream& In, std::vector<uint8_t>& Out, size_t Count)
{
    Out.resize(Count);
    In.read(reinterpret_cast<char*>(Out.data()), static_cast<std::streamsize>(Count));
    // A file that ends early gives a smaller gcount, and Out then holds zeros past the bytes read.
    return static_cast<size_t>(In.gcount()) == Count;
}

bool IsWithinArchiveLimit(int64_t Size)
{
    return Size >= ZvkDemoHeaderSize && Size <= ZvkDemoMaxFileSize;
}
}

std::string ZvkGetDemoFolder()
{
    // ZvkDemoDir wins over ZvkProfileDir, and the user settings folder comes last. Only that last
    // case runs the import, so a folder chosen by a switch gets no legacy demos from here.
    if (const std::string Dir = SwitchValue("ZvkDemoDir"); !Dir.empty())
        return FullPath(Dir);
    if (const std::string Profile = SwitchValue("ZvkProfileDir"); !Profile.empty())
        return FullPath(hv::ZvkJoinPath(Profile, "Demos"));
    const std::string Folder = FullPath(hv::ZvkJoinPath(hv::ZvkUserSettingsDir(), "Halvorinth/Saved/Demos"));
    ImportOnce(Folder);
    return Folder;
}

std::string ZvkDemoFileName(const FZvkDemoMeta& Meta)
{
    return Meta.Course + "-" + Meta.Mode + "-" + Meta.Id + ".hvdemo";
}

hv::FZvkCriticalSection& ZvkDemoFilesLock()
{
    // Never freed before exit: tasks may still hold it while statics go.
    static hv::FZvkCriticalSection* Lock = new hv::FZvkCriticalSection;
    return *Lock;
}

bool ZvkSaveDemoToArchive(const FZvkDemoArchive& Archive, std::string& OutSavedPath, std::string& OutError, const std::string& Folder)
{
    OutError.clear();
    std::vector<uint8_t> Bytes;
    // Serialising comes before any disk work, so an archive that cannot be written out creates
    // neither folder nor file.
    if (!Archive.ToBytes(Bytes, OutError))
        return false;
    const std::string Target = Folder.empty() ? ZvkGetDemoFolder() : Folder;
    if (!hv::ZvkMakeDirectories(Target))
    {
        OutError = "Could not create the Demos directory.";
        return false;
    }
    const std::string Path = hv::ZvkJoinPath(Target, ZvkDemoFileName(Archive.Meta));
    // This check spares the write when the name is already taken. A file that appears after it is
    // still kept, because the rename below does not replace.
    if (hv::ZvkFileExists(Path))
    {
        OutError = "A demo with this ID already exists; it was not overwritten.";
        return false;
    }
    // The name ends in .tmp, so ZvkListDemoFiles, which asks for .hvdemo, does not take a
    // half-written file for a demo. The GUID keeps two writers of the same demo apart.
    const std::string Temporary = Path + "." + hv::FZvkGuid::NewGuid().ToDigits() + ".tmp";
    if (!hv::ZvkWriteFileDurably(Temporary, Bytes.data(), Bytes.size()) || !hv::ZvkRenameNoReplace(Temporary, Path))
    {
        hv::ZvkDeleteFile(Temporary);
        // If Path exists now, another writer filed it after the check above, so the error names
        // the duplicate rather than a failed write.
        OutError = hv::ZvkFileExists(Path) ? "A demo with this ID already exists; it was not overwritten." : "Could not save the demo to the Demos directory.";
        return false;
    }
    OutSavedPath = Path;
    return true;
}

bool ZvkLoadDemoFile(const std::string& Path, FZvkDemoArchive& OutArchive, std::string& OutError)
{
    OutError.clear();
    std::vector<uint8_t> Bytes;
    const hv::EZvkFileRead Read = hv::ZvkReadFile(Path, ZvkDemoMaxFileSize, Bytes);
    // A file read completely but shorter than a header is refused here with the same message as a
    // missing one, before any decoding.
    if (Read == hv::EZvkFileRead::Missing || Read == hv::EZvkFileRead::TooLarge || (Read == hv::EZvkFileRead::Read && !IsWithinArchiveLimit(int64_t(Bytes.size()))))
    {
        OutError = "The demo is missing or exceeds the archive size limit.";
        return false;
    }
    if (Read != hv::EZvkFileRead::Read)
    {
        OutError = "Could not read the complete demo.";
        return false;
    }
    return FZvkDemoArchive::FromBytes(Bytes, OutArchive, OutError);
}

bool ZvkReadDemoInfo(const std::string& Path, FZvkDemoInfo& OutInfo, std::string& OutError)
{
    OutError.clear();
    const int64_t Size = hv::ZvkFileSize(Path);
    std::ifstream In(Path, std::ios::binary);
    if (!In || !IsWithinArchiveLimit(Size))
    {
        OutError = "The demo is missing or exceeds the archive size limit.";
        return false;
    }
    std::vector<uint8_t> Bytes;
    FZvkDemoHeader Header;
    if (!ReadExactly(In, Bytes, ZvkDemoHeaderSize) || !ZvkReadDemoHeader(Bytes, Size, Header))
    {
        OutError = "Unsupported or incomplete demo header.";
        return false;
    }
    FZvkDemoMeta Meta;
    // The stream stands right after the header, where the metadata begins. Frame data is not read,
    // so a demo can be listed and still fail in ZvkLoadDemoFile.
    if (!ReadExactly(In, Bytes, Header.MetaLength) || !FZvkDemoMeta::FromJson(Bytes, static_cast<int32_t>(Header.FrameCount), Header.Version, Meta))
    {
        OutError = "Invalid demo metadata.";
        return false;
    }
    // OutInfo is filled only after both reads succeed, so a failure leaves the caller's value
    // untouched.
    OutInfo.Meta = std::move(Meta);
    OutInfo.Path = Path;
    OutInfo.FrameCount = static_cast<int32_t>(Header.FrameCount);
    return true;
}

std::vector<FZvkDemoInfo> ZvkListDemoFiles(const std::string& Folder)
{
    const std::string Listed = Folder.empty() ? ZvkGetDemoFolder() : Folder;
    std::vector<std::string> Names;
    std::vector<FZvkDemoInfo> Demos;
    if (!hv::ZvkListFiles(Listed, ".hvdemo", Names))
        return Demos;
    for (const std::string& Name : Names)
    {
        FZvkDemoInfo Info;
        std::string Error;
        // A file whose header or metadata is unreadable is left out, and its error text is
        // dropped, so one bad file does not end the listing.
        if (ZvkReadDemoInfo(hv::ZvkJoinPath(Listed, Name), Info, Error))
            Demos.push_back(std::move(Info));
    }
    std::sort(Demos.begin(), Demos.end(), [](const FZvkDemoInfo& A, const FZvkDemoInfo& B) {
        // B is compared with A, which puts the later time first. Equal times fall back to the ID
        // in descending order, so "b" comes before "a" and the order does not depend on the file
        // system.
        const int Created = hv::ZvkCompareIgnoreCase(B.Meta.CreatedAt, A.Meta.CreatedAt);
        return Created != 0 ? Created < 0 : B.Meta.Id < A.Meta.Id;
    });
    return Demos;
}

std::vector<FZvkDemoInfo> ZvkListBestDemos(const std::string& Folder)
{
    const std::vector<FZvkDemoInfo> Listed = ZvkListDemoFiles(Folder);
    std::map<std::string, const FZvkDemoInfo*> Candidates;
    for (const FZvkDemoInfo& Info : Listed)
    {
        // Best refers to the map's own slot, null for a key seen for the first time. The pointers
        // aim into Listed, which is const and outlives them. A demo not judged better leaves the
        // newer one in place.
        const FZvkDemoInfo*& Best = Candidates[hv::ZvkLowerAscii(ZvkDemoBoardKey(Info))];
        if (!Best || ZvkIsBetterDemo(Info, *Best))
            Best = &Info;
    }
    std::vector<FZvkDemoInfo> Bests;
    // This second pass keeps the newest-first order, which walking the map would turn into key
    // order.
    for (const FZvkDemoInfo& Info : Listed)
        if (hv::ZvkEqualsIgnoreCase(Candidates[hv::ZvkLowerAscii(ZvkDemoBoardKey(Info))]->Path, Info.Path))
            Bests.push_back(Info);
    return Bests;
}

bool ZvkReadFileCapped(const std::string& Path, int64_t Cap, std::vector<uint8_t>& OutBytes)
{
    return hv::ZvkReadFile(Path, Cap, OutBytes) == hv::EZvkFileRead::Read;
}

bool ZvkWriteNewFileVerified(const std::string& Path, const std::vector<uint8_t>& Bytes)
{
    if (hv::ZvkFileExists(Path) || !hv::ZvkMakeDirectories(hv::ZvkPathFolder(Path)))
        return false;
    const std::string Temporary = Path + "." + hv::FZvkGuid::NewGuid().ToDigits() + ".tmp";
    std::vector<uint8_t> Back;
    // The steps stop at the first failure: the temporary file is written, read back and compared
    // byte for byte, and only then renamed. A mismatch therefore never reaches Path.
    const bool bWritten = hv::ZvkWriteFileDurably(Temporary, Bytes.data(), Bytes.size()) &&
                          ZvkReadFileCapped(Temporary, static_cast<int64_t>(Bytes.size()), Back) && Back == Bytes &&
                          hv::ZvkRenameNoReplace(Temporary, Path);
    if (!bWritten)
        hv::ZvkDeleteFile(Temporary);
    return bWritten;
}
