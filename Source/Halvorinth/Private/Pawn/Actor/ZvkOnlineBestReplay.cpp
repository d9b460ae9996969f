/*
 * Puts a local replay in the online replay's place when its time matches the given one and the
 * file there is missing, unusable or slower. ZvkPromoteOnlineBestReplay measures files with
 * ZvkUsableReplaySeconds, lets FindCandidate pick the source, then calls KeepReplaced before
 * CopyOnto, since the copy overwrites what the backup must save. Nothing is held in memory between
 * calls; the files on disk are the only state.
 */
#include "Game/Pawn/Actor/ZvkOnlineBestReplay.h"

#include "Game/Profile/Public/ZvkRecordGhostChecks.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Two replay times this close are the server's time.
constexpr double SameTimeSeconds = 0.0005;
constexpr std::string_view AppearanceSuffix = ".appearance.json";

// The size test comes first because the subtraction would wrap for a shorter name and substr would
// throw.
bool IsAppearanceFile(std::string_view Name)
{
    return Name.size() >= AppearanceSuffix.size() && hv::ZvkEqualsIgnoreCase(Name.substr(Name.size() - AppearanceSuffix.size()), AppearanceSuffix);
}

std::string AppearanceOf(const std::string& ReplayPath)
{
    return ReplayPath + std::string(AppearanceSuffix);
}

std::string WithNewGuid(const std::string& Path, const char* Kind)
{
    return Path + Kind + hv::FZvkGuid::NewGuid().ToDigits();
}

bool IsWithin(double Seconds, double Target)
{
    return Seconds > 0.0 && std::fabs(Seconds - Target) <= SameTimeSeconds;
}

// The personal replay, else its first kept copy by name, of the time.
std::string FindCandidate(const FZvkBoardReplayFiles& Files, double Seconds)
{
    if (IsWithin(ZvkUsableReplaySeconds(Files.PersonalPath, Files.MapHash, Files.RulesHash), Seconds))
        return Files.PersonalPath;
    const std::string Folder = hv::ZvkPathFolder(Files.PersonalPath);
    const std::string Prefix = hv::ZvkPathFileName(Files.PersonalPath) + ".previous-";
    std::vector<std::string> Names;
    hv::ZvkListFiles(Folder, "", Names);
    // Sorting makes the choice among several matching copies independent of the order the folder
    // lists them in.
    std::sort(Names.begin(), Names.end());
    for (const std::string& Name : Names)
    {
        // The appearance of a kept copy shares its prefix, so it has to be skipped by suffix.
        if (!Name.starts_with(Prefix) || IsAppearanceFile(Name))
            continue;
        const std::string Path = hv::ZvkJoinPath(Folder, Name);
        if (IsWithin(ZvkUsableReplaySeconds(Path, Files.MapHash, Files.RulesHash), Seconds))
            return Path;
    }
    return {};
}

// A copy of the online replay (and its appearance) that no later step touches.
bool KeepReplaced(const std::string& OnlinePath)
{
    if (!hv::ZvkFileExists(OnlinePath))
        return true;
    // Named as the personal copies are, so that listings see a replay.
    const std::string Backup = WithNewGuid(OnlinePath, ".previous-") + ".zvkr";
    if (!hv::ZvkCopyFileNoReplace(OnlinePath, Backup))
        return false;
    // Only the replay's own backup decides the result; a failed copy of the appearance does not
    // stop the promotion.
    if (hv::ZvkFileExists(AppearanceOf(OnlinePath)))
        hv::ZvkCopyFileNoReplace(AppearanceOf(OnlinePath), AppearanceOf(Backup));
    return true;
}

// From is copied beside To and renamed onto it, so To is never half written.
bool CopyOnto(const std::string& From, const std::string& To)
{
    const std::string Temporary = WithNewGuid(To, ".tmp-");
    if (hv::ZvkCopyFileNoReplace(From, Temporary) && hv::ZvkReplaceFile(Temporary, To))
        return true;
    hv::ZvkDeleteFile(Temporary);
    return false;
}
}

// Gives -1 for a file that cannot be read within the size limit, is empty, has a bad header or
// belongs to another map or rule set. The header's time is in milliseconds: 12345 becomes 12.345.
double ZvkUsableReplaySeconds(const std::string& Path, uint32_t MapHash, uint32_t RulesHash)
{
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, ZvkLargestUsableReplayBytes, Bytes) != hv::EZvkFileRead::Read || Bytes.empty())
        return -1.0;
    FZvkReplayHeaderInfo Header;
    std::string Error;
    if (!ZvkCheckReplayHeader(Bytes, Header, Error) || Header.MapHash != MapHash || Header.RulesHash != RulesHash)
        return -1.0;
    return Header.RunTime * 0.001;
}

bool ZvkPromoteOnlineBestReplay(const FZvkBoardReplayFiles& Files, double Seconds)
{
    if (!std::isfinite(Seconds) || Seconds <= 0.0)
        return false;
    const double Online = ZvkUsableReplaySeconds(Files.OnlinePath, Files.MapHash, Files.RulesHash);
    // An online replay that is as fast or faster stays. For 60.0 seconds, one of 60.0004 is kept,
    // while one of 60.2, or an unusable one at -1, goes on to be replaced.
    if (Online > 0.0 && Online <= Seconds + SameTimeSeconds)
        return false;
    const std::string Candidate = FindCandidate(Files, Seconds);
    // The order matters: without a candidate no backup is made, and without a backup the online
    // file is not touched.
    if (Candidate.empty() || !KeepReplaced(Files.OnlinePath) || !CopyOnto(Candidate, Files.OnlinePath))
        return false;
    if (hv::ZvkFileExists(AppearanceOf(Candidate)))
        CopyOnto(AppearanceOf(Candidate), AppearanceOf(Files.OnlinePath));
    return true;
}
