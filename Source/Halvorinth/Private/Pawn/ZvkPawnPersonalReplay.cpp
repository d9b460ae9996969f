/*
 * Names the personal-best replay file and writes it so that a failure leaves the old one in place.
 * The new replay goes to a temporary file first, the old one is copied aside, and only then is the
 * target replaced.
 */
#include "Pawn/ZvkPawnPersonalReplay.h"

#include "ZvkFileSystem.h"
#include "ZvkGuid.h"
#include "Profile/ZvkLocalProfile.h"
#include "ZvkPaths.h"

#include <cstdio>

std::string ZvkRecordGhostReplayPath(uint32_t MapHash, uint32_t RulesHash, bool bOnline)
{
    char Name[64];
    // The hashes are padded to eight hex digits, so 255 becomes 000000ff; the longest name has 34
    // characters and fits the buffer.
    std::snprintf(Name, sizeof Name, "%sbest_%08x_%08x.zvkr", bOnline ? "online_" : "", MapHash, RulesHash);
    return ZvkJoinPath(ZvkJoinPath(FZvkLocalProfile::Get().GetProfileFolder(), "replays"), Name);
}

bool ZvkWritePersonalReplayFile(const zvk_replay& Replay, const std::string& TargetPath, std::string& OutError)
{
    if (!ZvkMakeDirectories(ZvkPathFolder(TargetPath)))
    {
        OutError = "Could not create personal replay folder";
        return false;
    }
    // In the target's own folder, so the last step is a rename within it; the GUID keeps two
    // writes apart.
    const std::string Temporary = TargetPath + ".tmp-" + FZvkGuid::NewGuid().ToDigits();
    char Error[256] = {0};
    if (!zvk_replay_write(&Replay, Temporary.c_str(), Error, sizeof Error))
    {
        OutError = Error;
        ZvkDeleteFile(Temporary);
        return false;
    }
    // A first replay has nothing to preserve. Otherwise a failed copy stops here, before the
    // target is touched.
    if (ZvkFileExists(TargetPath))
    {
        const std::string Previous = TargetPath + ".previous-" + FZvkGuid::NewGuid().ToDigits();
        if (!ZvkCopyFileNoReplace(TargetPath, Previous))
        {
            OutError = "Could not preserve previous personal replay";
            ZvkDeleteFile(Temporary);
            return false;
        }
        const std::string Appearance = TargetPath + ".appearance.json";
        // A missing appearance file is no error, but one that cannot be copied is.
        if (ZvkFileExists(Appearance) && !ZvkCopyFileNoReplace(Appearance, Previous + ".appearance.json"))
        {
            OutError = "Could not preserve previous replay appearance";
            ZvkDeleteFile(Temporary);
            return false;
        }
    }
    if (!ZvkReplaceFile(Temporary, TargetPath))
    {
        OutError = "Could not replace personal replay; previous file was preserved";
        ZvkDeleteFile(Temporary);
        return false;
    }
    return true;
}
