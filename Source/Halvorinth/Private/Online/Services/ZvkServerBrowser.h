#pragma once

#include "Game/Online/Services/ZvkLineRequest.h"
#include "Game/Online/Services/ZvkServerAddress.h"
#include "Game/Online/Services/ZvkServerStatus.h"

#include <memory>
#include <string>
#include <vector>

namespace hv
{
class IniFile;
}

inline constexpr int32_t ZvkMasterServerPort = 27950;

// The master address: the -ZvkMaster= switch, else MasterServer of
// [Halvorinth.Servers] in the game's ini; trimmed, may be empty.
std::string ZvkLoadMasterAddress(const hv::IniFile& GameIni);

// Reads the master server's list: at most 512 servers, each once. False
// with the status sentence when the reply is an error or unreadable.
bool ZvkReadMasterList(const std::string& Line, std::vector<FZvkServerAddress>& OutServers, std::string& OutStatus);

// Finds game servers: the master server's list, then every server's status,
// at most 16 queries at once. Game thread only; ticked once per frame.
class FZvkServerBrowser
{
public:
    // Reads the master address from the command line and Config/Game.ini.
    FZvkServerBrowser();
    FZvkServerBrowser(std::string MasterAddress, FZvkLineRequest::FClock Clock);

    void Refresh();
    // Asks an answered row again, keeping what it shows until the answer.
    void RequeryServer(const std::string& Host, int32_t Port);
    void Tick();

    const FZvkServerStatus* FindServer(const std::string& Host, int32_t Port) const;
    bool IsRefreshing() const;
    double SecondsSinceRefresh() const;
    std::string GetSummaryText() const;

    const std::vector<FZvkServerStatus>& GetServers() const { return Servers; }
    // Grows with every change to the list or a row.
    int32_t GetRevision() const { return Revision; }
    const std::string& GetStatusText() const { return StatusText; }
    size_t GetQueriesInFlight() const { return StatusRequests.size(); }

private:
    struct FStatusQuery
    {
        FZvkServerAddress Address;
        std::unique_ptr<FZvkLineRequest> Request;
    };

    FZvkServerStatus* FindRow(const std::string& Host, int32_t Port);
    void TickMaster(double Now);
    void StartStatusQueries();
    void TickStatusQueries(double Now);

    std::string MasterAddress;
    std::string StatusText;
    std::unique_ptr<FZvkLineRequest> MasterRequest;
    std::vector<FStatusQuery> StatusRequests;
    std::vector<FZvkServerAddress> StatusQueue;
    std::vector<FZvkServerStatus> Servers;
    double RefreshTime = 0.0;
    bool bRefreshed = false;
    int32_t Revision = 0;
    FZvkLineRequest::FClock Clock;
};
