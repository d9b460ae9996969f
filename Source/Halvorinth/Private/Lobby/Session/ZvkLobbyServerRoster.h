#pragma once

#include "Game/Pawn/Public/Slots/ZvkServerRoster.h"

struct FZvkPawnLobby;

// The console's server queries read from the pawn's lobby client: its
// roster, ping and offers, and the address the pawn joined.
class FZvkLobbyServerRoster final : public IZvkServerRoster
{
public:
    explicit FZvkLobbyServerRoster(const FZvkPawnLobby& InLobby) : Lobby(InLobby) {}

    std::string GetServerName() const override;
    std::string GetHost() const override;
    int32_t GetPort() const override;
    int32_t GetPlayerLimit() const override;
    int32_t GetPing() const override;
    std::vector<FZvkConsolePlayer> GetRoster() const override;
    std::vector<std::string> GetOffers() const override;

private:
    const FZvkPawnLobby& Lobby;
};
