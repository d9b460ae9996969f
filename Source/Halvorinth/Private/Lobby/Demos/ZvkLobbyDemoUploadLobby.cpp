/*
 * Lets the demo upload queue work with a lobby client without knowing its type, by reading the
 * client's current state and passing requests on. Without a client the queries answer false or
 * empty, uploads are refused and a result handler is dropped.
 */
#include "Game/Lobby/Demos/ZvkLobbyDemoUploadLobby.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

bool FZvkLobbyDemoUploadLobby::TakesDemos() const
{
    return Client && Client->bWelcomed && Client->bIdentityActive && Client->Features.bDemos;
}

std::string FZvkLobbyDemoUploadLobby::ServerAddressText() const { return Client ? Client->ServerAddressText : std::string(); }

std::string FZvkLobbyDemoUploadLobby::OwnId() const { return Client ? Client->OwnId : std::string(); }

FZvkDemoServerOffers FZvkLobbyDemoUploadLobby::Offers() const
{
    if (!Client)
        return {};
    const FZvkServerFeatures& Features = Client->Features;
    // Only segmented runs also depend on the welcome; the other offers are passed on as the client
    // holds them.
    return {Client->bWelcomed && Features.bSegmentedRuns, Features.bLoadouts, Features.bForceJump, Features.bHasteBoards};
}

bool FZvkLobbyDemoUploadLobby::IsUploading() const { return Client && !Client->DemoUpload.Id.empty(); }

bool FZvkLobbyDemoUploadLobby::StartDemoUpload(FZvkDemoUploadRequest Request)
{
    const FZvkDemoMeta& Meta = Request.Meta;
    return Client && Client->StartDemoUpload(Request.Id, {Meta.Course, Meta.Mode, Meta.MapHash, Meta.RulesHash, Meta.Loadout}, Meta.Seconds,
                                             Request.Bytes, Request.Sha256, Meta.bSegmented);
}

void FZvkLobbyDemoUploadLobby::SetResultHandler(FResultHandler Handler)
{
    // The client has one such handler, so setting it replaces the previous one.
    if (Client)
        Client->OnDemoUploadEnded = std::move(Handler);
}
