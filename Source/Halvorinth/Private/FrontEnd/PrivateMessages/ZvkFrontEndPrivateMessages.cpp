/*
 * Links the chat, the console and racer actions to a private-message client that is looked up anew
 * for each call, and gives the input back to the game as conversation windows go. Commands and
 * conversations first need an available client, then leave parsing, sending and storing to it.
 * ZvkBindPrivateMessages has to run first: it fills the pawn's slot and hooks the window manager's
 * minimise and close events, which lead to ZvkOnConversationWindowGone.
 */
#include "Game/FrontEnd/PrivateMessages/ZvkFrontEndPrivateMessages.h"

#include "Game/Chat/Public/Slots/ZvkMessengerMaker.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Online/Public/ZvkFingerprint.h"
#include "Game/Online/Public/ZvkPrivateMessages.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <utility>

FZvkFrontEndPrivateMessages::FZvkFrontEndPrivateMessages(AZvkPawn& InPawn, FMessages InMessages, FOpenWindow InOpenWindow)
    : Pawn(InPawn), Messages(std::move(InMessages)), OpenWindow(std::move(InOpenWindow))
{
}

// Null in three cases: no function was given, the function gives nothing, or the client says it is
// not available. The shared pointer returned keeps the client alive while the caller works with
// it.
std::shared_ptr<FZvkPrivateMessages> FZvkFrontEndPrivateMessages::Available() const
{
    std::shared_ptr<FZvkPrivateMessages> Client = Messages ? Messages() : nullptr;
    return Client && Client->IsAvailable() ? Client : nullptr;
}

void FZvkFrontEndPrivateMessages::Report(const std::string& Text, bool bInConsole)
{
    if (bInConsole)
        Pawn.ConsolePrint("CONSOLE", Text);
    else
        Pawn.PostNotice("SYSTEM", Text);
}

void FZvkFrontEndPrivateMessages::SendCommand(const std::string& Prefix, const std::string& Rest, bool bConfirmInConsole)
{
    // Cleared before the first early return, so a refused command can't leave the true of an
    // earlier one standing.
    bLastSent = false;
    const std::shared_ptr<FZvkPrivateMessages> Client = Available();
    if (!Client)
    {
        Report(Pawn.IsOnline() ? "This server does not offer private messages yet." : "Join a server that offers private messages first.", bConfirmInConsole);
        return;
    }
    const bool bReply = hv::ZvkEqualsIgnoreCase(Prefix, "/r") || hv::ZvkEqualsIgnoreCase(Prefix, "r");
    // The line is rebuilt with one of two prefixes, whatever alias was typed: "R" with "hi" gives
    // "/r hi", "/w" with "Ben hi" gives "/msg Ben hi".
    const std::string Line = (bReply ? "/r " : "/msg ") + ZvkTrimSpaces(Rest);
    std::string Error;
    if (!Client->HandleChatCommand(Line, Error))
    {
        // A client that refuses without a reason still gets a sentence shown.
        Report(Error.empty() ? std::string("Private message not sent.") : Error, bConfirmInConsole);
        return;
    }
    bLastSent = true;
    if (bConfirmInConsole)
        Report("Private message sent; its window and the chat's [Private] tab have the conversation.", true);
}

bool FZvkFrontEndPrivateMessages::OpenConversation(const std::string& Fingerprint, const std::string& Name)
{
    const std::shared_ptr<FZvkPrivateMessages> Client = Available();
    if (!Client || !OpenWindow || !ZvkIsFingerprint(Fingerprint))
        return false;
    // No conversation with oneself.
    if (const FZvkLobbyClient* Lobby = Pawn.GetLobbyClient())
    {
        // The player's own fingerprint comes from the roster row that carries the lobby's own id.
        const bool bSelf = std::any_of(Lobby->Players.begin(), Lobby->Players.end(), [&](const FZvkLobbyPlayer& Player) {
            return ZvkSameRacerId(Player.Id, Lobby->OwnId) && hv::ZvkEqualsIgnoreCase(Player.Fingerprint, Fingerprint);
        });
        if (bSelf)
            return false;
    }
    // Of the refusals here this one posts a notice; the others just return false.
    if (Client->IsBlocked(Fingerprint))
    {
        Pawn.PostNotice("SYSTEM", "Unblock this player before sending a message.");
        return false;
    }
    // Added before the window is asked for, and it stays even when OpenWindow then returns false.
    Client->FindOrAddConversation(Fingerprint, Name);
    // Has to come before the mouse is taken: hiding the board can hand focus to the game viewport,
    // which would undo the steps below.
    Pawn.HideScoreboard();
    // Over the race the mouse is needed for the window, the keys stay the game's.
    if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu))
        if (hv::PlayerController* Controller = Pawn.GetController())
        {
            Controller->SetInputMode(hv::InputMode::GameAndUi);
            Controller->bShowMouseCursor = true;
        }
    return OpenWindow(Fingerprint);
}

bool FZvkFrontEndPrivateMessages::FindPresence(const std::string& Fingerprint, FZvkNetworkPresence& Out) const
{
    // Reads the client without asking Available, so the roster can be searched while sending is
    // not possible.
    const std::shared_ptr<FZvkPrivateMessages> Client = Messages ? Messages() : nullptr;
    // An empty fingerprint would otherwise match a roster row that has none. Out is left untouched
    // when false is returned.
    if (!Client || Fingerprint.empty())
        return false;
    const auto Found = std::find_if(Client->Roster.begin(), Client->Roster.end(),
                                    [&](const FZvkRosterPlayer& Player) { return hv::ZvkEqualsIgnoreCase(Player.Fingerprint, Fingerprint); });
    if (Found == Client->Roster.end())
        return false;
    Out.Name = Found->Name;
    Out.Server = ZvkTrimSpaces(Found->Room);
    return true;
}

bool FZvkFrontEndPrivateMessages::IsBlocked(const std::string& Fingerprint) const
{
    // Without a client nobody counts as blocked.
    const std::shared_ptr<FZvkPrivateMessages> Client = Messages ? Messages() : nullptr;
    return Client && Client->IsBlocked(Fingerprint);
}

namespace
{
bool IsConversationWindow(const std::string& Id)
{
    constexpr std::string_view Prefix = "Win.IM.";
    // Compares the first seven characters without case: "win.im.a" is a conversation, while
    // "Win.Music" yields "Win.Mus" and is not.
    return Id.size() >= Prefix.size() && hv::ZvkEqualsIgnoreCase(std::string_view(Id).substr(0, Prefix.size()), Prefix);
}
}

void ZvkOnConversationWindowGone(AZvkPawn& Pawn, const FZvkWindowManager& Manager, const std::string& Id)
{
    if (!IsConversationWindow(Id))
        return;
    // The chat entry, the menus and the console keep the keyboard they have.
    if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Chat) || Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) ||
        Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console))
        return;
    // The window that went is skipped by its id, so the result doesn't depend on whether the
    // manager still lists it as open. Minimised conversations don't hold the input either.
    for (const std::string& Other : Manager.GetWindowIds())
        if (Other != Id && IsConversationWindow(Other) && Manager.GetWindowState(Other) == EZvkWindowState::Open)
            return;
    if (hv::PlayerController* Controller = Pawn.GetController())
    {
        Controller->SetInputMode(hv::InputMode::GameOnly);
        Controller->bShowMouseCursor = false;
    }
    Pawn.InputWindows->FocusGameViewport();
}

void ZvkBindPrivateMessages(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager, const std::shared_ptr<IZvkMessengerWindows>& Messenger)
{
    // Held weakly because the pawn's slot keeps both functions below; a shared pointer there would
    // keep the Messenger alive for as long as the slot.
    const std::weak_ptr<IZvkMessengerWindows> Weak = Messenger;
    Pawn.PrivateMessages.Set(std::make_shared<FZvkFrontEndPrivateMessages>(
        Pawn,
        [Weak] {
            const std::shared_ptr<IZvkMessengerWindows> Live = Weak.lock();
            return Live ? Live->GetMessages() : nullptr;
        },
        [Weak](const std::string& Fingerprint) {
            const std::shared_ptr<IZvkMessengerWindows> Live = Weak.lock();
            if (!Live)
                return false;
            Live->OpenConversation(Fingerprint);
            // True means the Messenger was there and was asked.
            return true;
        }));
    if (!Manager)
        return;
    const std::weak_ptr<FZvkWindowManager> WeakManager = Manager;
    // One handler serves both events. The manager stores it, so a shared pointer to the manager
    // inside would be a cycle that keeps it from being freed. The pawn is looked up again on each
    // event, as it may be gone by then.
    const auto Gone = [Held = hv::Handle<AZvkPawn>(&Pawn), WeakManager](const std::string& Id) {
        AZvkPawn* Live = Held.Get();
        const std::shared_ptr<FZvkWindowManager> Windows = WeakManager.lock();
        if (Live && Windows)
            ZvkOnConversationWindowGone(*Live, *Windows, Id);
    };
    Manager->OnWindowMinimized.Add(Gone);
    Manager->OnWindowClosed.Add(Gone);
}
