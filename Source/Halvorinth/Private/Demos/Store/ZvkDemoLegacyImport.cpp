/*
 * Copies demos and their .json entries from an older folder into the new one, leaving the old
 * files in place. ZvkImportLegacyDemos walks a fixed set of subfolders and ImportFile handles one
 * file, recording success as a marker file, so that a later run passes over what was already
 * brought across.
 */
#include "Game/Demos/Public/ZvkDemoStore.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <string_view>

namespace
{
constexpr int64_t EntryCap = 16384;

// Tells .json entry folders from .hvdemo folders: "Replaced/Pending" counts by its ending,
// "Replaced" does not.
bool HoldsEntries(std::string_view Subfolder)
{
    const std::string Lower = hv::ZvkLowerAscii(Subfolder);
    return (Lower.size() >= 7 && Lower.ends_with("pending")) || Lower == "receipts";
}

std::string Sha256Of(std::string_view Text)
{
    return ZvkSha256Hex(Text.data(), static_cast<int64_t>(Text.size()));
}

// One file of the older folder: copied once, its marker written after.
bool ImportFile(const std::string& OldFolder, const std::string& NewFolder, const std::string& Relative, int64_t Cap)
{
    std::vector<uint8_t> Bytes;
    if (!ZvkReadFileCapped(hv::ZvkJoinPath(OldFolder, Relative), Cap, Bytes))
        return false;
    // The name joins a hash of the old path with one of the contents, so a file that changes later
    // gets a new marker and is looked at again.
    const std::string Marker = hv::ZvkJoinPath(hv::ZvkJoinPath(NewFolder, ".legacy-import"),
                                           Sha256Of(OldFolder + "|" + Relative) + "-" + ZvkSha256Hex(Bytes.data(), int64_t(Bytes.size())) + ".ok");
    // The marker alone decides: a demo deleted from the new folder after its import is not brought
    // back.
    if (hv::ZvkFileExists(Marker))
        return true;
    const std::string Target = hv::ZvkJoinPath(NewFolder, Relative);
    // A target with the same bytes counts as copied, as after a run that ended before its marker
    // was written; one with other bytes is left alone and the import reports false.
    if (hv::ZvkFileExists(Target))
    {
        std::vector<uint8_t> Existing;
        if (!ZvkReadFileCapped(Target, Cap, Existing) || Existing != Bytes)
            return false;
    }
    else if (!ZvkWriteNewFileVerified(Target, Bytes))
        return false;
    return ZvkWriteNewFileVerified(Marker, {'1'}) || hv::ZvkFileExists(Marker);
}
}

bool ZvkImportLegacyDemos(const std::string& OldFolderIn, const std::string& NewFolderIn)
{
    const std::string OldFolder = hv::ZvkMakeAbsolutePath(OldFolderIn, hv::ZvkExecutableDir());
    const std::string NewFolder = hv::ZvkMakeAbsolutePath(NewFolderIn, hv::ZvkExecutableDir());
    if (OldFolder == NewFolder || !hv::ZvkDirectoryExists(OldFolder))
        return true;
    bool bAllImported = true;
    for (const std::string Subfolder : {"", "Pending", "Receipts", "Replaced", "Replaced/Pending"})
    {
        const bool bEntries = HoldsEntries(Subfolder);
        const std::string From = Subfolder.empty() ? OldFolder : hv::ZvkJoinPath(OldFolder, Subfolder);
        std::vector<std::string> Names;
        if (!hv::ZvkListFiles(From, bEntries ? ".json" : ".hvdemo", Names))
            continue;
        for (const std::string& Name : Names)
        {
            const std::string Relative = Subfolder.empty() ? Name : Subfolder + "/" + Name;
            if (!ImportFile(OldFolder, NewFolder, Relative, bEntries ? EntryCap : ZvkDemoMaxFileSize))
                bAllImported = false;
        }
    }
    return bAllImported;
}
