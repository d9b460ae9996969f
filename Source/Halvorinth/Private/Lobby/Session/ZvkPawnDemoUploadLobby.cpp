/*
 * Forwards the upload queue's calls to an inner lobby that Bind replaces; the handler is kept here
 * so that it outlasts the replacement.
 */
#include "Game/Lobby/Session/ZvkPawnDemoUploadLobby.h"

#include "Game/Lobby/Demos/ZvkLobbyDemoUploadLobby.h"

void FZvkPawnDemoUploadLobby::Bind(std::shared_ptr<FZvkLobbyClient> Client)
{
    Inner = std::make_shared<FZvkLobbyDemoUploadLobby>(std::move(Client));
    if (Handler)
        Inner->SetResultHandler(Handler);
}

void FZvkPawnDemoUploadLobby::SetResultHandler(FResultHandler InHandler)
{
    Handler = std::move(InHandler);
    Inner->SetResultHandler(Handler);
}
