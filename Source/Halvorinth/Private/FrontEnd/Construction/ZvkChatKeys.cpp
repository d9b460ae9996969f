#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"

#include "Game/Chat/Public/Slots/ZvkChatWindowMaker.h"

#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/FrontEnd/Public/Slots/ZvkInputWindows.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"

namespace
{
// Null without widgets: then no overlay stands to chat on.
FZvkDesktopFrontEnd* DesktopOf(const AZvkPawn& Pawn) { return dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn.FrontEnd.Get()); }

// Over the menus only the map vote and the demo transport leave the race
// view for the chat; a busy text field keeps its keys.
bool MayOpenChat(const AZvkPawn& Pawn)
{
    const FZvkDesktopFrontEnd* Desktop = DesktopOf(Pawn);
    if (!Desktop || !Pawn.FrontEnd->GetRaceOverlay().IsPresent())
        return false;
    if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && !Pawn.IsMapVoteVisible() && !Desktop->HasDemoControls())
        return false;
    return !Pawn.Input().IsTypingText() && !Pawn.InputWindows->IsTextInputBusy();
}

bool OpenChat(AZvkPawn& Pawn, bool bQuick)
{
    if (!MayOpenChat(Pawn))
        return false;
    Pawn.OpenOverlay(EZvkPawnOverlay::Chat);
    DesktopOf(Pawn)->SetQuickChat(bQuick);
    IZvkRaceOverlay& Overlay = Pawn.FrontEnd->GetRaceOverlay();
    Overlay.SetBoardShown(false);
    Pawn.Input().ReleaseHeldInput();
    // The mouse stops looking around and points at the chat.
    if (hv::PlayerController* Controller = Pawn.GetController())
    {
        Controller->SetInputMode(hv::InputMode::GameAndUi);
        Controller->bShowMouseCursor = true;
    }
    // The overlay follows the flags: its surface shows and its entry takes the keys.
    Overlay.SyncChatWindows();
    return true;
}
}

bool ZvkOpenQuickChat(AZvkPawn& Pawn) { return OpenChat(Pawn, true); }

bool ZvkOpenChatWindow(AZvkPawn& Pawn)
{
    if (ZvkIsQuickChatOpen(Pawn))
    {
        DesktopOf(Pawn)->SetQuickChat(false);
        Pawn.FrontEnd->GetRaceOverlay().SyncChatWindows();
        return true;
    }
    return OpenChat(Pawn, false);
}

namespace
{
// The quick chat on the private channel for one line, where the server
// carries private messages.
bool OpenPrivateQuickChat(AZvkPawn& Pawn)
{
    const FZvkDesktopFrontEnd* Desktop = DesktopOf(Pawn);
    IZvkChatWindow* Chat = Desktop ? Desktop->GetChatWindow() : nullptr;
    if (!Chat || !Chat->CanUsePrivateChat())
    {
        Pawn.PostNotice("SYSTEM", "Private messages work on servers that offer them.");
        return false;
    }
    if (!MayOpenChat(Pawn) || !OpenChat(Pawn, true))
        return false;
    FZvkChatChannels& Channels = Pawn.Chat().Channels();
    if (!Chat->IsPrivateMode())
    {
        Channels.SaveForTemporary(Channels.GetCurrent());
        Chat->SetOverlayChatChannel(FZvkChatChannels::Private);
    }
    return true;
}
}

bool ZvkOpenQuickChatOn(AZvkPawn& Pawn, int32_t Channel)
{
    if (Channel == FZvkChatChannels::Private)
        return OpenPrivateQuickChat(Pawn);
    if (!MayOpenChat(Pawn))
        return false;
    FZvkChatChannels& Channels = Pawn.Chat().Channels();
    const FZvkLobbyClient* Client = Pawn.IsOnline() ? Pawn.GetLobbyClient() : nullptr;
    const bool bOffered = Client && (Channel == FZvkChatChannels::Map ? Client->Features.bMapChat && Client->Features.bMapSessions
                                                                      : Channel == FZvkChatChannels::Global && Client->Features.bNetworkChat);
    if (bOffered && Channel != Channels.GetCurrent())
    {
        Channels.SaveForTemporary(Channels.GetCurrent());
        Channels.bGlobal = Channel == FZvkChatChannels::Global;
        Channels.bMap = Channel == FZvkChatChannels::Map;
    }
    return OpenChat(Pawn, true);
}

bool ZvkIsQuickChatOpen(const AZvkPawn& Pawn)
{
    // Asked every frame: the overlay first, which is cheaper than the cast.
    if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Chat))
        return false;
    const FZvkDesktopFrontEnd* Desktop = DesktopOf(Pawn);
    return Desktop && Desktop->IsQuickChat();
}

bool ZvkHasDemoControls(const AZvkPawn& Pawn)
{
    const FZvkDesktopFrontEnd* Desktop = DesktopOf(Pawn);
    return Desktop && Desktop->HasDemoControls();
}
