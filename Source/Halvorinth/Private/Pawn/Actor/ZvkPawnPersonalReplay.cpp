#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr const char* AppearanceSuffix = ".appearance.json";

std::string NewSuffix(const char* Kind)
{
    return std::string(Kind) + hv::FZvkGuid::NewGuid().ToDigits();
}

// A copy that appears whole or not at all.
bool CopyWhole(const std::string& From, const std::string& To)
{
    const std::string Temporary = To + NewSuffix(".tmp-");
    if (hv::ZvkCopyFileNoReplace(From, Temporary) && hv::ZvkReplaceFile(Temporary, To))
        return true;
    hv::ZvkDeleteFile(Temporary);
    return false;
}

// The previous copies of Target, oldest first.
std::vector<std::string> PreviousCopiesOf(const std::string& Target)
{
    const std::string Folder = hv::ZvkPathFolder(Target);
    const std::string Prefix = hv::ZvkPathFileName(Target) + ".previous-";
    std::vector<std::string> Names;
    hv::ZvkListFiles(Folder, ".zvkr", Names);
    std::vector<std::pair<hv::FZvkDateTime, std::string>> Copies;
    for (const std::string& Name : Names)
    {
        hv::FZvkDateTime Modified;
        const std::string Path = hv::ZvkJoinPath(Folder, Name);
        if (Name.starts_with(Prefix) && hv::ZvkFileModifiedTime(Path, Modified))
            Copies.emplace_back(Modified, Path);
    }
    std::sort(Copies.begin(), Copies.end());
    std::vector<std::string> Paths;
    for (auto& Copy : Copies)
        Paths.push_back(std::move(Copy.second));
    return Paths;
}

// Removes the oldest copies until Room more fit under ZvkKeptPreviousReplays.
void TrimPreviousCopies(const std::string& Target, size_t Room)
{
    const std::vector<std::string> Copies = PreviousCopiesOf(Target);
    for (size_t Index = 0; Index + ZvkKeptPreviousReplays < Copies.size() + Room; ++Index)
    {
        hv::ZvkDeleteFile(Copies[Index] + AppearanceSuffix);
        hv::ZvkDeleteFile(Copies[Index]);
    }
}

bool KeepPrevious(const std::string& Target, std::string& OutError)
{
    // A link's target lies wherever the link says: its bytes are never
    // copied into the profile, nor is anything written through it.
    const std::string Folder = hv::ZvkPathFolder(Target);
    const std::string Appearance = Target + AppearanceSuffix;
    if (!hv::ZvkIsSafeFileInside(Folder, Target, hv::EZvkFileUse::Write) ||
        !hv::ZvkIsSafeFileInside(Folder, Appearance, hv::EZvkFileUse::Write))
    {
        OutError = "the personal replay is a link or no plain file inside your profile, so nothing was written";
        return false;
    }
    if (!hv::ZvkFileExists(Target))
        return true;
    // Room is made before the copy, so that filings killed one after another
    // never pile up more copies than are kept.
    TrimPreviousCopies(Target, 1);
    const std::string Previous = Target + NewSuffix(".previous-") + ".zvkr";
    // The replay first: a copy stopped midway is a replay the trimming counts.
    if (!CopyWhole(Target, Previous))
    {
        OutError = "could not keep a copy of the previous personal replay";
        return false;
    }
    if (hv::ZvkFileExists(Appearance) && !CopyWhole(Appearance, Previous + AppearanceSuffix))
    {
        hv::ZvkDeleteFile(Previous);
        OutError = "could not keep a copy of the previous replay's appearance";
        return false;
    }
    return true;
}
}

std::string ZvkRecordGhostReplayPath(uint32_t MapHash, uint32_t RulesHash, bool bOnline)
{
    char Name[64];
    std::snprintf(Name, sizeof Name, "%sbest_%08x_%08x.zvkr", bOnline ? "online_" : "", MapHash, RulesHash);
    return hv::ZvkJoinPath(hv::ZvkJoinPath(FZvkLocalProfile::Get().GetProfileFolder(), "replays"), Name);
}

bool ZvkWritePersonalReplayFile(const zvk_replay& Replay, const FZvkGhostAppearance& Appearance, const std::string& TargetPath,
                                std::string& OutError)
{
    if (!hv::ZvkMakeDirectories(hv::ZvkPathFolder(TargetPath)))
    {
        OutError = "could not create the personal replay folder";
        return false;
    }
    const std::string Temporary = TargetPath + NewSuffix(".tmp-");
    char Error[256] = {0};
    // The digest is of the bytes as the file took them, so that the file
    // is not read back for it.
    FZvkSha256 Written;
    const auto Seen = [](void* User, const void* Bytes, size_t Size) { static_cast<FZvkSha256*>(User)->Update(Bytes, static_cast<int64_t>(Size)); };
    if (!zvk_replay_write_seen(&Replay, Temporary.c_str(), Seen, &Written, Error, sizeof Error))
    {
        OutError = Error;
        hv::ZvkDeleteFile(Temporary);
        return false;
    }
    // The library writes through its own stream and only closes it: the
    // bytes reach the disk before the rename puts them in the old one's place.
    if (!hv::ZvkSyncFile(Temporary))
    {
        OutError = "could not flush the personal replay to the disk; the previous one was kept";
        hv::ZvkDeleteFile(Temporary);
        return false;
    }
    std::string AppearanceText;
    if (!Appearance.Serialize(Written.FinalHex(), AppearanceText))
    {
        OutError = "could not take the digest of the personal replay just written";
        hv::ZvkDeleteFile(Temporary);
        return false;
    }
    if (!KeepPrevious(TargetPath, OutError))
    {
        hv::ZvkDeleteFile(Temporary);
        return false;
    }
    if (!hv::ZvkReplaceFile(Temporary, TargetPath))
    {
        OutError = "could not replace the personal replay; the previous one was kept";
        hv::ZvkDeleteFile(Temporary);
        return false;
    }
    // Until this rename the old appearance names the old replay's digest and
    // so applies to nothing; should it fail, the ghost keeps the defaults.
    hv::ZvkReplaceFileWith(TargetPath + AppearanceSuffix, AppearanceText.data(), AppearanceText.size());
    return true;
}

void ZvkRemoveStaleReplayFiles(const std::string& ReplaysFolder)
{
    std::vector<std::string> Names;
    hv::ZvkListFiles(ReplaysFolder, "", Names);
    for (const std::string& Name : Names)
        if (Name.find(".tmp-") != std::string::npos || Name.find(".part-") != std::string::npos)
            hv::ZvkDeleteFile(hv::ZvkJoinPath(ReplaysFolder, Name));
}
