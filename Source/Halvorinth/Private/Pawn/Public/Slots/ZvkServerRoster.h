#pragma once
// What the console's server queries (players, ping, serverinfo) read of the
// server the lobby client is joined to.
#include "Game/Console/Public/ZvkInfoTexts.h"

#include <cstdint>
#include <string>
#include <vector>

class IZvkServerRoster
{
public:
    virtual ~IZvkServerRoster() = default;
    // Empty when the server gave none.
    virtual std::string GetServerName() const = 0;
    virtual std::string GetHost() const = 0;
    virtual int32_t GetPort() const = 0;
    // 0 or less when the server sets no limit.
    virtual int32_t GetPlayerLimit() const = 0;
    // Milliseconds; negative until measured.
    virtual int32_t GetPing() const = 0;
    virtual std::vector<FZvkConsolePlayer> GetRoster() const = 0;
    // What the server offers, in the words serverinfo lists them.
    virtual std::vector<std::string> GetOffers() const = 0;
};

// Knows nothing: the lobby client that fills the roster, measures the ping
// and reads the server's offers is not in this build, so a joined server
// shows no racers, no ping and no offers.
class FZvkNullServerRoster final : public IZvkServerRoster
{
public:
    std::string GetServerName() const override { return {}; }
    std::string GetHost() const override { return {}; }
    int32_t GetPort() const override { return 0; }
    int32_t GetPlayerLimit() const override { return 0; }
    int32_t GetPing() const override { return -1; }
    std::vector<FZvkConsolePlayer> GetRoster() const override { return {}; }
    std::vector<std::string> GetOffers() const override { return {}; }
};
