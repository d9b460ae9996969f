/*
 * Steps the public channel by the two flags bGlobal and bMap, and puts them aside and back around
 * a temporary one.
 */
#include "Game/Pawn/Public/ZvkChatRecords.h"

#include "Game/FrontEnd/Public/Slots/ZvkInputWindows.h"

void FZvkChatChannels::SaveForTemporary(int32_t Current)
{
    Saved = Current;
    bSavedGlobal = bGlobal;
    bSavedMap = bMap;
}

void FZvkChatChannels::RestoreSaved(IZvkInputWindows& Windows)
{
    if (Saved == None)
        return;
    Windows.ApplyOverlayChatChannel(Saved);
    bGlobal = bSavedGlobal;
    bMap = bSavedMap;
    // A second restore then finds None and returns, leaving later changes alone.
    Saved = None;
}

void FZvkChatChannels::Cycle(bool bNetworkChatOffered, bool bMapChatOffered)
{
    if (bGlobal)
        bGlobal = bMap = false;
    else if (!bMap && bMapChatOffered)
        bMap = true;
    else
    {
        bMap = false;
        bGlobal = bNetworkChatOffered;
    }
}
