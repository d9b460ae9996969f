/*
 * Joins the chat widgets to one pawn. FPawnForChat answers the widgets' questions from the pawn,
 * its lobby client and the messenger, while FPawnChatWindow owns the body, the quick field and the
 * overlay side built over both. The two widgets share one chat state, so a channel chosen for one
 * holds for the other. New chat lines arrive through a subscription on the pawn and refresh the
 * body. Private messages stay unavailable until BindMessenger has linked a messenger.
 */
#include "Game/Chat/Public/Slots/ZvkChatWindowMaker.h"
#include "Game/Chat/Public/Slots/ZvkMessengerMaker.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Online/Public/ZvkPrivateMessages.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Public/ZvkQuickChat.h"
#include "Game/Chat/Window/ZvkOverlayChatSide.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

namespace
{
// The pawn as the chat window reads it.
class FPawnForChat final : public IZvkChatWindowPawn
{
public:
    explicit FPawnForChat(AZvkPawn& InPawn) : Pawn(InPawn) {}

    const std::vector<FZvkChatLine>& GetChatLog() const override { return Pawn.Chat().GetChatLog(); }
    FZvkChatChannels& Channels() override { return Pawn.Chat().Channels(); }
    bool IsChatOpen() const override { return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Chat); }
    // The Escape word: it closes the chat when the console is not over it.
    void CloseChat() override { Pawn.menu(); }

    bool OffersNetworkChat() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        // Having no lobby client counts as not offering the feature, here and in the methods that
        // follow.
        return Client && Client->Features.bNetworkChat;
    }
    bool OffersMapChat() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        // Map chat needs the session feature as well as its own flag; either one alone is not
        // enough.
        return Client && Client->Features.bMapChat && Client->Features.bMapSessions;
    }
    bool HasPrivateMessages() const override { return GetPrivateMessages() != nullptr; }
    bool OffersNetworkRoster() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        // Unlike the two chat offers above, the roster also needs a connection that is up now, not
        // just the feature.
        return Client && Client->IsConnected() && Client->Features.Offers("network_roster");
    }
    // Null when no messenger is bound or it is gone, when it has no message client, or when that
    // client is not available. The shared owners taken here end with the call, so the plain
    // pointer is for immediate use and should be fetched again each time.
    FZvkPrivateMessages* GetPrivateMessages() const override
    {
        const std::shared_ptr<IZvkMessengerWindows> Live = Messenger.lock();
        const std::shared_ptr<FZvkPrivateMessages> Client = Live ? Live->GetMessages() : nullptr;
        return Client && Client->IsAvailable() ? Client.get() : nullptr;
    }
    const FZvkWindowManager* GetWindowManager() const override { return Manager.lock().get(); }

    bool IsOnline() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        // Both sides must agree: the pawn has to be in online play and the lobby client connected.
        return Pawn.IsOnline() && Client && Client->IsConnected();
    }
    std::string GetServerName() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        return Client ? Client->ServerName : std::string();
    }
    std::string GetServerCountry() const override
    {
        std::string Host;
        int32_t Port = 0;
        // The country is looked up from the address of the last server; with no last server the
        // answer is empty.
        return Pawn.ServerCommands->GetLastServer(Host, Port) ? Pawn.FrontEnd->FindServerCountry(Host, Port) : std::string();
    }
    // Builds a new list on each call, empty without a lobby client.
    std::vector<FZvkChatPerson> GetPlayers() const override
    {
        std::vector<FZvkChatPerson> People;
        if (const FZvkLobbyClient* Client = Pawn.GetLobbyClient())
            for (const FZvkLobbyPlayer& Player : Client->Players)
                People.push_back({Player.Id, Player.Name, Player.Course, Player.Mode, Player.Loadout, Player.Fingerprint, Player.bLoading, Player.bSpectating});
        return People;
    }
    std::string GetOwnPlayerId() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        return Client ? Client->OwnId : std::string();
    }
    std::string GetCourseId() const override { return Pawn.GetCourseId(); }
    std::string GetOwnName() const override { return FZvkLocalProfile::Get().GetPreferences().player; }
    std::string GetStyleName() const override { return Pawn.Run().GetStyleName(); }
    std::string GetLoadoutName() const override { return Pawn.Run().GetLoadoutName(); }
    bool IsSenderBlocked(const std::string& Fingerprint) const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        // The client's IsSenderBlocked is itself a function that may be unset; then nobody counts
        // as blocked.
        return Client && Client->IsSenderBlocked && Client->IsSenderBlocked(Fingerprint);
    }

    void SendChatLine(const std::string& Text) override { Pawn.SendChatLine(Text); }
    bool SendPrivateMessage(const std::string& Fingerprint, const std::string& Text, std::string& OutError) override
    {
        // Goes through GetPrivateMessages, so a client that exists but is not available gives the
        // same error as none at all.
        FZvkPrivateMessages* Client = GetPrivateMessages();
        if (!Client)
        {
            OutError = "Private messages work on servers that offer them.";
            return false;
        }
        return Client->Send(Fingerprint, Text, OutError);
    }
    void PostNotice(const std::string& Tag, const std::string& Text) override { Pawn.PostNotice(Tag, Text); }
    void OpenConversation(const std::string& Fingerprint) override
    {
        // Without a live messenger the request is dropped silently.
        if (const std::shared_ptr<IZvkMessengerWindows> Live = Messenger.lock())
            Live->OpenConversation(Fingerprint);
    }
    void ShowRacerInfo(const std::string& Fingerprint) override { Pawn.RacerAction("Info", Fingerprint); }

    double Now() const override { return hv::MonotonicSeconds(); }
    int64_t LocalTicksNow() const override { return ZvkLocalDateTimeTicks(); }

    // Set by BindMessenger. Both are weak, so the widgets that hold this object do not keep the
    // messenger or the window manager alive.
    std::weak_ptr<IZvkMessengerWindows> Messenger;
    std::weak_ptr<FZvkWindowManager> Manager;

private:
    AZvkPawn& Pawn;
};

class FPawnChatWindow final : public IZvkChatWindow
{
public:
    explicit FPawnChatWindow(AZvkPawn& InPawn) : Pawn(&InPawn), Facade(std::make_shared<FPawnForChat>(InPawn)), Body(SZvkChatWindow::Make(Facade)),
          Quick(SZvkQuickChat::Make(Body->GetSharedState()))
    {
        // The callback captures this directly, which is why the destructor has to remove the
        // subscription while the pawn lives.
        Subscription = InPawn.OnChatLine.Add([this](const FZvkChatLine&) { Body->Refresh(); });
        // GetOverlayChat hands the overlay side out as a shared pointer, so it can outlast this
        // object. Its two callbacks therefore hold a weak handle to the pawn and test it on each
        // call; with the pawn gone, the quick chat reads as closed and the switch does nothing.
        hv::Handle<AZvkPawn> Weak = Pawn;
        OverlaySide = std::make_shared<FZvkOverlayChatSide>(
            Body, Quick,
            [Weak] {
                const AZvkPawn* Live = Weak.Get();
                return Live && ZvkIsQuickChatOpen(*Live);
            },
            [Weak] {
                if (AZvkPawn* Live = Weak.Get())
                    ZvkOpenChatWindow(*Live);
            });
    }
    // The window may outlive the pawn (a front end torn down after the
    // world): its subscription went with the pawn then.
    ~FPawnChatWindow() override
    {
        if (AZvkPawn* Live = Pawn.Get())
            Live->OnChatLine.Remove(Subscription);
    }

    std::shared_ptr<hv::Widget> GetBody() const override { return Body; }
    std::shared_ptr<hv::Widget> GetQuickChat() const override { return Quick; }
    std::shared_ptr<IZvkOverlayChatWindow> GetOverlayChat() const override { return OverlaySide; }
    // Drops only the line selection; typed text stays in the entries until the overlay side's
    // ClearEntries.
    void CloseOverlayChat() override { Body->GetState().ClearSelection(); }
    void ApplyOverlayChatChannel(int32_t Channel) override
    {
        // Uses the state's ApplyChannel, whereas SetOverlayChatChannel ends in SetChannel; both
        // refresh the body afterwards.
        Body->GetState().ApplyChannel(Channel);
        Body->Refresh();
    }
    void ResyncOverlayChat() override { Body->Refresh(); }
    bool CanUsePrivateChat() const override { return OverlaySide->CanUsePrivateChat(); }
    bool IsPrivateMode() const override { return OverlaySide->IsPrivateMode(); }
    void SetOverlayChatChannel(int32_t Channel) override { OverlaySide->SetChatChannel(Channel); }
    // A null messenger unlinks the old one. Each call that finds a message client adds one more
    // listener to it, so a given client should be bound once.
    void BindMessenger(const std::shared_ptr<IZvkMessengerWindows>& Messenger, const std::shared_ptr<FZvkWindowManager>& Manager) override
    {
        // The links are stored before the refresh below, so the body already finds the message
        // client when it rebuilds.
        Facade->Messenger = Messenger;
        Facade->Manager = Manager;
        const std::shared_ptr<FZvkPrivateMessages> Client = Messenger ? Messenger->GetMessages() : nullptr;
        if (!Client)
            return;
        // A conversation that changed shows again in the private panel.
        const std::weak_ptr<SZvkChatWindow> Weak = Body;
        // The listener stays in the client's list after the window is gone; the weak pointer makes
        // it do nothing from then on.
        Client->OnChanged.push_back([Weak](const std::string& Fingerprint) {
            if (const auto Live = Weak.lock())
                Live->GetState().OnPrivateMessagesChanged(Fingerprint);
        });
        Body->Refresh();
    }
    // Asked of the entries themselves: a window never painted yet still
    // has an entry that may hold the keys.
    bool IsTextInputBusy() const override
    {
        // An entry that is null or belongs to no app does not hold the keys.
        const auto Holds = [](const std::shared_ptr<hv::EditableText>& Entry) {
            const hv::UiApp* App = Entry ? Entry->GetApp() : nullptr;
            return App && App->GetFocusedWidget() == Entry;
        };
        return Holds(Body->GetEntry()) || Holds(Quick->GetEntry());
    }

private:
    // Members are initialised in this order, and the constructor depends on it: Body is made from
    // Facade, and Quick from the state that Body shares.
    hv::Handle<AZvkPawn> Pawn;
    std::shared_ptr<FPawnForChat> Facade;
    std::shared_ptr<SZvkChatWindow> Body;
    std::shared_ptr<SZvkQuickChat> Quick;
    std::shared_ptr<FZvkOverlayChatSide> OverlaySide;
    uint64_t Subscription = 0;
};
}

std::shared_ptr<IZvkChatWindow> ZvkMakeChatWindow(AZvkPawn& Pawn) { return std::make_shared<FPawnChatWindow>(Pawn); }
