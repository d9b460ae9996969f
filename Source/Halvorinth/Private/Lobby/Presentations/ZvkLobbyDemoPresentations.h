/*
 * Declares the adapter that lets demo code present and watch shows through a shared lobby client,
 * with a replaceable callback that decides whose shows are hidden.
 */
#pragma once

#include "Game/Demos/Public/Slots/ZvkDemoPresentations.h"

#include <functional>
#include <memory>

class FZvkLobbyClient;

// Demo presentations on the connected lobby client. The block list is the
// private-message client's; unbound, no presenter is blocked.
class FZvkLobbyDemoPresentations final : public IZvkDemoPresentations
{
public:
    explicit FZvkLobbyDemoPresentations(std::shared_ptr<FZvkLobbyClient> InClient) : Client(std::move(InClient)) {}

    bool AreAvailable() const override;
    const FZvkLobbyPresentation* GetRecord() const override;
    bool StartPresentation(const FZvkDemoMeta& Meta, const std::vector<uint8_t>& Bytes) override;
    void EndPresentation() override;
    bool WatchPresentation(std::string_view ShowId) override;
    void LeavePresentation() override;
    void SendControl(const FZvkPresentControl& Control) override;
    void SendReadyView() override;
    std::string TakeError() override;
    std::vector<uint8_t> TakeReceivedDemo() override;
    bool IsPresenterBlocked(std::string_view HostId) const override;
    std::vector<std::pair<std::string, std::string>> ListShows() const override;

    // Takes the fingerprint from the host's roster entry, not the player id. It is consulted anew
    // for each listed show, so a changed block list takes effect at the next listing.
    std::function<bool(const std::string& Fingerprint)> IsFingerprintBlocked;

private:
    // Shared ownership keeps the client alive as long as this object; null is accepted and means
    // there is no lobby to present on.
    std::shared_ptr<FZvkLobbyClient> Client;
};
