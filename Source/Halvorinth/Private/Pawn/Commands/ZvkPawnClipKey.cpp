/*
 * Switches the display of clip brushes by key and announces the new state in the chat, with the
 * choice kept in the local profile.
 */
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>

namespace
{
// Toggling again within this time replaces the last line instead of adding one.
constexpr double ClipNoticeLifetime = 9.0;
}

void AZvkPawn::OnClipBrushKey()
{
    if (InputPart.IsInputBlocked() || !InputPart.TakesViewKeys())
        return;
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    FZvkPreferences Changed = Profile.GetPreferences();
    Changed.showClipBrushes = !Changed.showClipBrushes;
    // Saved before it is shown: if the save fails, the brushes stay as they were and the player
    // reads the error.
    if (!Profile.Save(Changed))
    {
        PostNotice("SYSTEM", Profile.GetLastError());
        return;
    }
    ShowClipBrushes(Changed.showClipBrushes, true);
}

void AZvkPawn::ShowClipBrushes(bool bShown, bool bAnnounce)
{
    LevelCourse->SetClipBrushesShown(bShown);
    if (bAnnounce)
        NotifyClipBrushesShown(bShown);
}

void AZvkPawn::NotifyClipBrushesShown(bool bShown)
{
    const double Now = hv::MonotonicSeconds();
    // The old notice goes before the new one is posted, and the mark comes after, so it falls on
    // the new line.
    Chat().DropClipNotice(Now, ClipNoticeLifetime);
    std::string Text = bShown ? "Clip brushes shown" : "Clip brushes hidden";
    if (LevelCourse->HasNoClipBrushes())
        Text += " \xC2\xB7 none on this map";
    PostNotice("CLIP", Text);
    Chat().MarkClipNotice();
}
