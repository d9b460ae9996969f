#pragma once

#include "Game/Demos/Public/Slots/ZvkDemoUploadLobby.h"

#include <memory>

class FZvkLobbyClient;

// The demo upload queue's lobby: the connected client's archive upload, its
// end coming back through the client's archive-result handler.
class FZvkLobbyDemoUploadLobby final : public IZvkDemoUploadLobby
{
public:
    explicit FZvkLobbyDemoUploadLobby(std::shared_ptr<FZvkLobbyClient> InClient) : Client(std::move(InClient)) {}

    bool TakesDemos() const override;
    std::string ServerAddressText() const override;
    std::string OwnId() const override;
    FZvkDemoServerOffers Offers() const override;
    bool IsUploading() const override;
    bool StartDemoUpload(FZvkDemoUploadRequest Request) override;
    void SetResultHandler(FResultHandler Handler) override;

private:
    std::shared_ptr<FZvkLobbyClient> Client;
};
