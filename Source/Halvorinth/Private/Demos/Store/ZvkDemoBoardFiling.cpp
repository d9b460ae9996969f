#include "Game/Demos/Store/ZvkDemoBoardFiling.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Platform/Public/Services/ZvkFileMove.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>
#include <set>

namespace
{
std::string FolderOrDemoFolder(const std::string& Folder)
{
    return Folder.empty() ? ZvkGetDemoFolder() : Folder;
}

// Name itself when free, else the fallback a fresh GUID makes.
template <class MakeFallback>
std::string FreeTarget(const std::string& Preferred, MakeFallback Fallback)
{
    return hv::ZvkFileExists(Preferred) ? Fallback(hv::FZvkGuid::NewGuid().ToDigits()) : Preferred;
}
}

std::string ZvkDemoBoardKey(const FZvkDemoMeta& Meta)
{
    std::string Key = Meta.OwnerHash.empty() ? ZvkDemoOwnerHash() : Meta.OwnerHash;
    char Hashes[40];
    std::snprintf(Hashes, sizeof Hashes, "|%08x|%08x|%d", Meta.MapHash, Meta.RulesHash, Meta.bEligible ? 1 : 0);
    Key += "|" + Meta.Course + "|" + Meta.Mode + Hashes;
    if (Meta.bSegmented)
        Key += "|segmented|" + Meta.Loadout;
    return Key;
}

std::string ZvkDemoBoardKey(const FZvkDemoInfo& Info)
{
    return ZvkDemoBoardKey(Info.Meta);
}

bool ZvkIsBetterDemo(const FZvkDemoInfo& A, const FZvkDemoInfo& B)
{
    const int64_t MsA = ZvkWholeMilliseconds(A.Meta.Seconds);
    const int64_t MsB = ZvkWholeMilliseconds(B.Meta.Seconds);
    if (MsA != MsB)
        return MsA < MsB;
    if (const int Created = hv::ZvkCompareIgnoreCase(A.Meta.CreatedAt, B.Meta.CreatedAt); Created != 0)
        return Created < 0;
    return hv::ZvkCompareIgnoreCase(A.Path, B.Path) < 0;
}

bool ZvkMoveToReplaced(const FZvkDemoInfo& Info, const std::string& Folder, std::string& OutNewPath)
{
    const std::string Replaced = hv::ZvkJoinPath(Folder, "Replaced");
    if (!hv::ZvkMakeDirectories(hv::ZvkJoinPath(Replaced, "Pending")))
        return false;
    const std::string FileName = hv::ZvkPathFileName(Info.Path);
    const std::string Target = FreeTarget(hv::ZvkJoinPath(Replaced, FileName), [&](const std::string& Guid) { return hv::ZvkJoinPath(Replaced, Guid + "-" + FileName); });
    OutNewPath = Target;
    if (!hv::ZvkRenameNoReplace(Info.Path, Target))
        return false;
    const std::string Entry = hv::ZvkJoinPath(hv::ZvkJoinPath(Folder, "Pending"), Info.Meta.Id + ".json");
    if (!hv::ZvkFileExists(Entry))
        return true;
    const std::string RetiredPending = hv::ZvkJoinPath(Replaced, "Pending");
    const std::string EntryTarget = FreeTarget(hv::ZvkJoinPath(RetiredPending, Info.Meta.Id + ".json"),
                                               [&](const std::string& Guid) { return hv::ZvkJoinPath(RetiredPending, Info.Meta.Id + "-" + Guid + ".json"); });
    if (hv::ZvkRenameNoReplace(Entry, EntryTarget))
        return true;
    // A demo and its queue entry stay together.
    hv::ZvkRenameNoReplace(Target, Info.Path);
    return false;
}

bool ZvkSavePersonalBestDemo(const FZvkDemoArchive& Archive, const std::string& FolderIn, FZvkPersonalBestFiled& OutFiled)
{
    hv::FZvkScopeLock Lock(ZvkDemoFilesLock());
    OutFiled = FZvkPersonalBestFiled{};
    const std::string Folder = FolderOrDemoFolder(FolderIn);
    const std::string Key = ZvkDemoBoardKey(Archive.Meta);
    const int64_t Milliseconds = ZvkWholeMilliseconds(Archive.Meta.Seconds);
    std::vector<FZvkDemoInfo> SameBoard;
    for (FZvkDemoInfo& Info : ZvkListDemoFiles(Folder))
    {
        if (!hv::ZvkEqualsIgnoreCase(ZvkDemoBoardKey(Info), Key))
            continue;
        if (ZvkWholeMilliseconds(Info.Meta.Seconds) <= Milliseconds)
            return true;
        SameBoard.push_back(std::move(Info));
    }
    if (!ZvkSaveDemoToArchive(Archive, OutFiled.SavedPath, OutFiled.Message, Folder))
        return false;
    OutFiled.Status = SameBoard.empty() ? EZvkPersonalBestFiling::Saved : EZvkPersonalBestFiling::SavedReplacing;
    for (const FZvkDemoInfo& Older : SameBoard)
        if (!ZvkMoveToReplaced(Older, Folder, OutFiled.ReplacedPath))
            OutFiled.Message = "New best saved; an older file or receipt could not be moved to Replaced. Refresh still shows only the best.";
    return true;
}

bool ZvkRetireOlderBestDemos(const std::string& FolderIn)
{
    hv::FZvkScopeLock Lock(ZvkDemoFilesLock());
    const std::string Folder = FolderOrDemoFolder(FolderIn);
    std::set<std::string> Bests;
    for (const FZvkDemoInfo& Best : ZvkListBestDemos(Folder))
        Bests.insert(hv::ZvkLowerAscii(Best.Path));
    bool bAllMoved = true;
    for (const FZvkDemoInfo& Info : ZvkListDemoFiles(Folder))
    {
        std::string NewPath;
        if (!Bests.contains(hv::ZvkLowerAscii(Info.Path)) && !ZvkMoveToReplaced(Info, Folder, NewPath))
            bAllMoved = false;
    }
    return bAllMoved;
}
