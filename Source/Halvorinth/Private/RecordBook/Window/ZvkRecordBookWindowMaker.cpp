/*
 * Builds the Record Book window for one pawn, and opens a player's profile in such a window. The
 * book reaches the server through callbacks that share one FPawnServer, which looks up the pawn's
 * lobby client at each call, so a client that changes later is picked up. Requests leave through
 * SendFeatureRequest, and replies come back through a handler on the client, which passes them to
 * the book while the window still exists.
 */
#include "Game/RecordBook/Public/Slots/ZvkRecordBookWindowMaker.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/RecordBook/Public/ZvkRecordBookWindow.h"
#include "Platform/Public/World/ZvkKeyNames.h"

namespace
{
// The pawn's server as the book asks it; nothing once the pawn is gone.
struct FPawnServer
{
    hv::Handle<AZvkPawn> Pawn;
    // The client the book's reply handler is on: the pawn keeps one for its life.
    FZvkLobbyClient* Subscribed = nullptr;
    // Weak because the callbacks given to the window share this struct; a strong pointer here
    // could keep both alive for good.
    std::weak_ptr<SZvkDatabase> Window;

    FZvkLobbyClient* Client() const
    {
        AZvkPawn* Live = Pawn.Get();
        return Live ? Live->GetLobbyClient() : nullptr;
    }

    void Subscribe()
    {
        FZvkLobbyClient* Lobby = Client();
        // Calling again with the same client adds no second handler, so a reply is not handled
        // twice. A different client gets a handler of its own.
        if (!Lobby || Lobby == Subscribed)
            return;
        Subscribed = Lobby;
        Lobby->OnFeatureMessage.push_back([Weak = Window](const hv::FZvkJson& Message) {
            if (const std::shared_ptr<SZvkDatabase> Live = Weak.lock())
                Live->GetBook().HandleRecordsReply(Message);
        });
    }

    std::string OwnFingerprint() const
    {
        // The own player is found by id in the lobby's list. With no connection, an empty own id
        // or no match, the local fingerprint is returned instead.
        if (const FZvkLobbyClient* Lobby = Client(); Lobby && Lobby->IsConnected())
            for (const FZvkLobbyPlayer& Player : Lobby->Players)
                if (!Lobby->OwnId.empty() && Player.Id == Lobby->OwnId)
                    return Player.Fingerprint;
        return ZvkPlayerFingerprint();
    }
};

bool Offers(const FZvkLobbyClient& Lobby, std::string_view Feature)
{
    if (Feature == "segmented_runs")
        return Lobby.Features.bSegmentedRuns;
    if (Feature == "haste_boards")
        return Lobby.Features.bHasteBoards;
    // A string_view need not end in a null, so the name is copied into a string for the call.
    return Lobby.Features.Offers(std::string(Feature).c_str());
}
}

FZvkWindowSpec ZvkMakeRecordBookWindow(AZvkPawn& Pawn, FZvkRecordBookHooks Hooks)
{
    auto Server = std::make_shared<FPawnServer>();
    Server->Pawn = &Pawn;
    SZvkDatabase::FArguments Arguments;
    FZvkRecordBook::FOptions& Book = Arguments.Book;
    Book.Server.IsConnected = [Server] {
        const FZvkLobbyClient* Lobby = Server->Client();
        return Lobby && Lobby->IsConnected();
    };
    Book.Server.HasFeature = [Server](std::string_view Feature) {
        const FZvkLobbyClient* Lobby = Server->Client();
        return Lobby && Offers(*Lobby, Feature);
    };
    Book.Server.SendFeatureRequest = [Server](const hv::FZvkJson& Request) {
        // Subscribing comes first so that a client which appeared after the window was built has
        // the reply handler before the request goes out.
        Server->Subscribe();
        FZvkLobbyClient* Lobby = Server->Client();
        return Lobby && Lobby->SendFeatureRequest(Request);
    };
    Book.ExportDir = FZvkLocalProfile::GetProfileDir();
    Book.OwnFingerprint = [Server] { return Server->OwnFingerprint(); };
    // Without a connected client at this moment, AllowsHasteBoards decides, and a later connection
    // does not change the choice.
    const FZvkLobbyClient* Lobby = Server->Client();
    // Decided once: the modifier list is built with the window.
    Book.bHasteBoards = Lobby && Lobby->IsConnected() ? Lobby->Features.bHasteBoards : FZvkRecordsClient::AllowsHasteBoards();
    Arguments.OwnFingerprint = [Server] { return Server->OwnFingerprint(); };
    Arguments.OnCloseRequested = std::move(Hooks.OnCloseRequested);
    Arguments.OnShortcutKey = std::move(Hooks.OnShortcutKey);
    // Keys with a console bind run the bind; Escape always closes the window.
    Arguments.IsKeyBoundToCommand = [](const hv::KeyEvent& Event) {
        return Event.Key != "Escape" && FZvkLocalProfile::Get().GetPreferences().HasCommandBind(hv::FZvkKey(Event.Key));
    };
    const std::shared_ptr<SZvkDatabase> Content = SZvkDatabase::Make(std::move(Arguments));
    // Must come before Subscribe, which copies this pointer into the handler. An earlier
    // subscription would hold an empty pointer, and the Subscribed check would stop the same
    // client from being subscribed again.
    Server->Window = Content;
    Server->Subscribe();

    FZvkWindowSpec Spec;
    Spec.Id = ZvkRecordBookWindowId;
    Spec.Title = std::string("Record Book");
    Spec.Icon = "sdb_board";
    Spec.Position = {150.0, 24.0};
    Spec.Size = {1744.0, 1004.0};
    Spec.Content = Content;
    Spec.Menus = SZvkDatabase::MakeMenus(Content);
    return Spec;
}

void ZvkShowRecordBookProfile(const std::shared_ptr<hv::Widget>& Content, const std::string& Fingerprint)
{
    const std::shared_ptr<SZvkDatabase> Book = std::dynamic_pointer_cast<SZvkDatabase>(Content);
    // Null content or another kind of widget makes the cast give null; that, like an empty
    // fingerprint, leaves the window as it is.
    if (!Book || Fingerprint.empty())
        return;
    Book->GetBook().OpenProfile(Fingerprint);
    Book->SyncWithBook();
}
