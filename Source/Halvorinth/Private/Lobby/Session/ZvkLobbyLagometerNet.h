#pragma once

#include "Game/Pawn/Public/Slots/ZvkLagometerFeed.h"

#include <memory>

class FZvkLobbyClient;

// The lagometer's view of the lobby client: the spectated racer's watch
// track found by roster name (or id), the race tracks of the racers drawn.
class FZvkLobbyLagometerNet final : public IZvkLagometerNet
{
public:
    explicit FZvkLobbyLagometerNet(std::shared_ptr<FZvkLobbyClient> InClient) : Client(std::move(InClient)) {}

    bool IsConnected() const override;
    void SetLagometerActive(bool bActive) override { bLagometerActive = bActive; }
    bool IsLagometerActive() const override { return bLagometerActive; }
    const FZvkRacerTrack* FindWatchTrack(std::string_view Name) const override;
    void ForEachRaceTrack(const std::function<void(const FZvkRacerTrack&)>& Visit) const override;
    FZvkLagometerGraph& GetGraph() override { return Graph; }

private:
    std::shared_ptr<FZvkLobbyClient> Client;
    bool bLagometerActive = false;
    FZvkLagometerGraph Graph;
};
