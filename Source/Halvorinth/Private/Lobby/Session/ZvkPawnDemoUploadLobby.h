#pragma once

#include "Game/Demos/Public/Slots/ZvkDemoUploadLobby.h"

#include <memory>

class FZvkLobbyClient;

// The demo upload queue's lobby as the pawn holds it: nothing until the
// pawn's lobby client is made, then that client's upload; the queue's result
// handler moves over to it.
class FZvkPawnDemoUploadLobby final : public IZvkDemoUploadLobby
{
public:
    void Bind(std::shared_ptr<FZvkLobbyClient> Client);

    bool TakesDemos() const override { return Inner->TakesDemos(); }
    std::string ServerAddressText() const override { return Inner->ServerAddressText(); }
    std::string OwnId() const override { return Inner->OwnId(); }
    FZvkDemoServerOffers Offers() const override { return Inner->Offers(); }
    bool IsUploading() const override { return Inner->IsUploading(); }
    bool StartDemoUpload(FZvkDemoUploadRequest Request) override { return Inner->StartDemoUpload(std::move(Request)); }
    void SetResultHandler(FResultHandler InHandler) override;

private:
    std::shared_ptr<IZvkDemoUploadLobby> Inner = std::make_shared<FZvkNullDemoUploadLobby>();
    FResultHandler Handler;
};
