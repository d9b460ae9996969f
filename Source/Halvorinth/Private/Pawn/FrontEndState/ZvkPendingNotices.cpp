/*
 * Moves the profile's start-up texts into this object and releases each when it is due. TakeFrom
 * has to run before TakeDue, which puts the controls note ahead of the helper note.
 */
#include "Game/Pawn/FrontEndState/ZvkPendingNotices.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <utility>

void FZvkPendingNotices::TakeFrom(FZvkLocalProfile& Profile)
{
    // A text still held is not lost to an empty one taken later.
    if (std::string Keys = Profile.TakeNotices(); !Keys.empty())
        Controls = std::move(Keys);
    if (std::string Helper = Profile.TakeRestartHints(); !Helper.empty())
        StrafeHelper = std::move(Helper);
}

std::vector<FZvkDeferredNotice> FZvkPendingNotices::TakeDue(FZvkLocalProfile& Profile, bool bWatching)
{
    std::vector<FZvkDeferredNotice> Due;
    if (!Controls.empty())
        Due.push_back({"CONTROLS", std::exchange(Controls, {})});
    if (!StrafeHelper.empty() && !bWatching)
    {
        // The exchange leaves the held text empty, so the next call does not post it again.
        Due.push_back({"STRAFEHELPER", std::exchange(StrafeHelper, {})});
        Profile.WriteMissingFiles();
    }
    return Due;
}
