#pragma once

#include "Game/RaceOverlay/Board/ZvkBoardHost.h"

class FZvkLobbyClient;

// The server side of the board's reading, over a lobby client: roster,
// offers, welcome and identity, the server's name and clock. The race
// side (the board raced, its times, the binds, the asks) is the subclass's.
class FZvkLobbyBoardHost : public IZvkBoardHost
{
public:
    // Null while offline.
    virtual FZvkLobbyClient* GetOnlineClient() const = 0;

    bool HasServerRoster() const override;
    bool Offers(std::string_view Feature) const override;
    bool IsWelcomed() const override;
    bool IsIdentityProved() const override;
    const std::vector<FZvkLobbyPlayer>& GetRoster() const override;
    std::string GetOwnRosterId() const override;
    int32_t GetPlayerCap() const override;
    std::string GetServerName() const override;
    std::string GetServerHost() const override;
    int32_t GetServerPort() const override;
    double GetMapClockSeconds() const override;
    std::string FindRacerFingerprint(std::string_view Name) const override;
    std::string GetOwnFingerprint() const override;
    bool SendRecordsRequest(const hv::FZvkJson& Message) override;
    std::shared_ptr<hv::FZvkJson> CompileRecordsQuery(std::string_view QueryText) override;
    void SetRecordsReplySink(std::function<void(const hv::FZvkJson&)> Sink) override;
    std::string GetRoomCourseId() const override;
    int32_t GetOwnPingMs() const override;
    void RequestMapRating() override;
    bool GetMapRating(double& OutAverage, int32_t& OutVotes) const override;

private:
    using FReplySink = std::function<void(const hv::FZvkJson&)>;
    // Held here; the client's subscriber only sees it weakly, so a host
    // that went leaves a subscriber that does nothing.
    std::shared_ptr<FReplySink> ReplySink = std::make_shared<FReplySink>();
    // The client the subscriber is on; a client keeps its subscribers for
    // its life, so each is subscribed once.
    const FZvkLobbyClient* Subscribed = nullptr;
};
