/*
 * Asks a master server for its list of game servers, then asks each listed server for its status.
 * Refresh clears the old results and starts the master request; Tick turns the reply into rows in
 * Servers and entries in StatusQueue, moves those into StatusRequests as slots come free, and
 * writes each finished answer into its row. Rows and queries are matched by host and port, not by
 * position. Revision goes up as the results change, so a reader can compare it to see whether to
 * redraw.
 */
#include "Game/Online/Services/ZvkServerBrowser.h"

#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Net/ZvkHostPort.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkIni.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <limits>
#include <set>

namespace
{
// Counts accepted servers only; skipped entries do not use up the limit.
constexpr size_t MaxServers = 512;
// With 512 servers that all stay silent, 16 at a time makes 32 rounds of 3 seconds, about 96
// seconds in all.
constexpr size_t MaxQueriesAtOnce = 16;
constexpr const char* ListRequest = "{\"type\":\"list\",\"protocol\":1}\n";
constexpr const char* StatusRequest =
    "{\"type\":\"status\",\"protocol\":1,\"features\":[\"loadouts\",\"packages\",\"catalog128\",\"catalog256\","
    "\"orig_caps2\",\"orig_xdf1\",\"orig_gp2\",\"haste_boards\"]}\n";
constexpr const char* MasterUnreadable = "The master server sent something unreadable";

// Hosts are lowered so that two spellings of one name give the same key.
std::string AddressKey(const std::string& Host, int32_t Port) { return hv::ZvkLowerAscii(Host) + ":" + std::to_string(Port); }

std::string PluralWord(int64_t Count, const char* One, const char* Many) { return Count == 1 ? One : Many; }
}

// The command line switch wins over the ini. An empty result makes Refresh report that no master
// server is set.
std::string ZvkLoadMasterAddress(const hv::IniFile& GameIni)
{
    std::string Address;
    if (!hv::FZvkCommandLine::Value("ZvkMaster", Address))
        GameIni.GetString("Halvorinth.Servers", "MasterServer", Address);
    return ZvkTrimSpaces(Address);
}

// Returns false with a sentence in OutStatus when the reply as a whole is unusable. On success
// OutStatus is left untouched, and single bad entries are skipped without failing the list.
bool ZvkReadMasterList(const std::string& Line, std::vector<FZvkServerAddress>& OutServers, std::string& OutStatus)
{
    OutServers.clear();
    hv::FZvkJson Reply;
    hv::ZvkParseJson(Line, Reply);
    const auto Type = Reply.is_object() ? Reply.find("type") : Reply.end();
    if (!Reply.is_object() || Type == Reply.end() || !Type->is_string())
    {
        OutStatus = MasterUnreadable;
        return false;
    }
    if (hv::ZvkEqualsIgnoreCase(Type->get_ref<const std::string&>(), "error"))
    {
        const auto Message = Reply.find("message");
        const std::string Text = Message != Reply.end() && Message->is_string() ? Message->get<std::string>() : std::string();
        // The message comes from the remote side and is shown to the player, so it is sanitized
        // first.
        OutStatus = "The master server refused: " + ZvkSanitizeText(Text, 120);
        return false;
    }
    const auto List = Reply.find("servers");
    if (Type->get_ref<const std::string&>() != "servers" || List == Reply.end() || !List->is_array())
    {
        OutStatus = MasterUnreadable;
        return false;
    }
    std::set<std::string> Seen;
    for (const hv::FZvkJson& Entry : *List)
    {
        if (OutServers.size() >= MaxServers)
            break;
        // Presence is tested before each access, because reading a missing key of a const JSON
        // object with [] is undefined.
        if (!Entry.is_object() || !Entry.contains("host") || !Entry["host"].is_string() || !Entry.contains("port") ||
            !Entry["port"].is_number())
            continue;
        const std::string& Host = Entry["host"].get_ref<const std::string&>();
        const double Port = Entry["port"].get<double>();
        // The port is checked as a double before the cast, so 27960.5 and 70000 are skipped
        // instead of being cut or overflowing. A host with a colon is refused because host and
        // port are joined with one and parsed again below.
        if (!std::isfinite(Port) || Port != std::floor(Port) || Port < 1.0 || Port > 65535.0 ||
            Host.find(':') != std::string::npos)
            continue;
        FZvkServerAddress Server;
        // Duplicates are judged on the parsed address, and the first one listed keeps its place.
        if (!hv::ZvkParseHostPort(Host + ":" + std::to_string(static_cast<int32_t>(Port)), ZvkMasterServerPort, Server.Host, Server.Port) ||
            !Seen.insert(AddressKey(Server.Host, Server.Port)).second)
            continue;
        OutServers.push_back(std::move(Server));
    }
    return true;
}

// The address has to exist before the other constructor is called, so the lambda loads the ini and
// runs on the spot.
FZvkServerBrowser::FZvkServerBrowser()
    : FZvkServerBrowser(
          [] {
              hv::IniFile Ini;
              std::string Ignored;
              Ini.Load(hv::ZvkJoinPath(hv::ZvkProjectConfigDir(), "Game.ini"), Ignored);
              return ZvkLoadMasterAddress(Ini);
          }(),
          {})
{
}

FZvkServerBrowser::FZvkServerBrowser(std::string InMasterAddress, FZvkLineRequest::FClock InClock)
    : MasterAddress(std::move(InMasterAddress)), Clock(std::move(InClock))
{
    if (!Clock)
        Clock = [] { return hv::MonotonicSeconds(); };
}

void FZvkServerBrowser::Refresh()
{
    // Destroying the requests closes their sockets, so no answer from an earlier refresh can reach
    // the new rows.
    MasterRequest.reset();
    StatusRequests.clear();
    StatusQueue.clear();
    Servers.clear();
    StatusText.clear();
    // Set before the address is checked, so an attempt with a bad address also counts for
    // SecondsSinceRefresh.
    RefreshTime = Clock();
    bRefreshed = true;
    ++Revision;
    std::string Host;
    int32_t Port = 0;
    if (!hv::ZvkParseHostPort(MasterAddress, ZvkMasterServerPort, Host, Port))
    {
        StatusText = MasterAddress.empty() ? "No master server is set" : "The master server address is not valid";
        return;
    }
    MasterRequest = std::make_unique<FZvkLineRequest>(Host, Port, std::string(ListRequest), ZvkMasterListRequest, Clock);
}

void FZvkServerBrowser::RequeryServer(const std::string& Host, int32_t Port)
{
    FZvkServerStatus* Row = FindRow(Host, Port);
    // Only listed servers can be asked again, and one already waiting or queued is left alone, so
    // a row never gets a second query through here. The row keeps its last answer until the new
    // one arrives.
    if (!Row || Row->State == EZvkServerState::Waiting || Row->bQueued)
        return;
    Row->bQueued = true;
    StatusQueue.push_back({Row->Host, Row->Port});
    ++Revision;
    StartStatusQueries();
}

void FZvkServerBrowser::Tick()
{
    // Idle (every frame of a race): nothing to pump, nor any clock to read.
    if (!MasterRequest && StatusRequests.empty() && StatusQueue.empty())
        return;
    const double Now = Clock();
    TickMaster(Now);
    // Runs before the pumping so that servers just listed start in this same tick, and again
    // afterwards to fill the slots that finished queries freed. Requests made here start later
    // than Now, so their elapsed time is slightly negative and cannot time out.
    StartStatusQueries();
    TickStatusQueries(Now);
    StartStatusQueries();
}

void FZvkServerBrowser::TickMaster(double Now)
{
    if (!MasterRequest || !MasterRequest->Pump(Now))
        return;
    // Moved out so that MasterRequest is null from here on, which is what IsRefreshing and
    // GetSummaryText take as finished.
    const std::unique_ptr<FZvkLineRequest> Done = std::move(MasterRequest);
    if (!Done->GetError().empty())
    {
        // Relies on the exact sentence FZvkLineRequest::Pump sets on a timeout; if that text
        // changes, this one must follow.
        StatusText = hv::ZvkEqualsIgnoreCase(Done->GetError(), "No response") ? "The master server did not answer"
                                                                           : "The master server is unreachable";
    }
    else
    {
        std::vector<FZvkServerAddress> Listed;
        if (ZvkReadMasterList(Done->GetReplyLine(), Listed, StatusText))
            for (FZvkServerAddress& Address : Listed)
            {
                FZvkServerStatus Row;
                Row.Host = Address.Host;
                Row.Port = Address.Port;
                Servers.push_back(std::move(Row));
                // The row has copied host and port by now, so the address can be moved into the
                // queue. Doing this earlier would leave the row with an emptied host.
                StatusQueue.push_back(std::move(Address));
            }
    }
    ++Revision;
}

void FZvkServerBrowser::StartStatusQueries()
{
    while (StatusRequests.size() < MaxQueriesAtOnce && !StatusQueue.empty())
    {
        FZvkServerAddress Address = std::move(StatusQueue.front());
        StatusQueue.erase(StatusQueue.begin());
        auto Request = std::make_unique<FZvkLineRequest>(Address.Host, Address.Port, std::string(StatusRequest),
                                                         ZvkServerStatusRequest, Clock);
        // The address is moved only after the request took its own copy of the host; it is kept to
        // find the row when the answer comes.
        StatusRequests.push_back({std::move(Address), std::move(Request)});
    }
}

void FZvkServerBrowser::TickStatusQueries(double Now)
{
    // Runs backwards because erasing shifts the later entries down: with three requests, erasing
    // index 1 moves index 2 there, and that one has already been pumped.
    for (size_t Index = StatusRequests.size(); Index-- > 0;)
    {
        if (!StatusRequests[Index].Request->Pump(Now))
            continue;
        // Taken out of the list before the erase, so the reply text stays alive while the row is
        // being filled.
        FStatusQuery Done = std::move(StatusRequests[Index]);
        StatusRequests.erase(StatusRequests.begin() + static_cast<std::ptrdiff_t>(Index));
        if (FZvkServerStatus* Row = FindRow(Done.Address.Host, Done.Address.Port))
        {
            Row->bQueued = false;
            if (!Done.Request->GetError().empty())
            {
                Row->State = EZvkServerState::Unreachable;
                Row->StateText = Done.Request->GetError();
                // Drops the ping of an earlier answer, which would look current beside an
                // unreachable server.
                Row->Ping = -1;
            }
            else
            {
                Row->Ping = Done.Request->GetPing();
                ZvkReadServerStatus(Done.Request->GetReplyLine(), *Row);
            }
        }
        ++Revision;
    }
}

FZvkServerStatus* FZvkServerBrowser::FindRow(const std::string& Host, int32_t Port)
{
    // Scans the rows and ignores the case of the host. The pointer refers into Servers and must
    // not be kept across a Refresh or a Tick.
    for (FZvkServerStatus& Row : Servers)
        if (Row.Port == Port && hv::ZvkEqualsIgnoreCase(Row.Host, Host))
            return &Row;
    return nullptr;
}

const FZvkServerStatus* FZvkServerBrowser::FindServer(const std::string& Host, int32_t Port) const
{
    // The cast is sound because FindRow changes nothing; it lets both versions share one search.
    return const_cast<FZvkServerBrowser*>(this)->FindRow(Host, Port);
}

bool FZvkServerBrowser::IsRefreshing() const
{
    if (MasterRequest || !StatusRequests.empty() || !StatusQueue.empty())
        return true;
    // A row still waiting counts as refreshing even when no request or queue entry is left.
    for (const FZvkServerStatus& Row : Servers)
        if (Row.State == EZvkServerState::Waiting)
            return true;
    return false;
}

double FZvkServerBrowser::SecondsSinceRefresh() const
{
    // Before the first Refresh the age is the largest double, so a test for results older than
    // some limit succeeds.
    return !bRefreshed ? std::numeric_limits<double>::max() : Clock() - RefreshTime;
}

// The order of the tests sets the priority: a pending master request hides older text, and a
// master error hides the counts.
std::string FZvkServerBrowser::GetSummaryText() const
{
    if (!bRefreshed)
        return "Refresh to find servers";
    if (MasterRequest)
        return "Asking the master server\u2026";
    // The full stop is added here; the fixed status sentences in this class come without one.
    if (!StatusText.empty())
        return StatusText + ". You can still connect by address.";
    if (Servers.empty())
        return "No servers are listed right now";
    const int64_t Count = static_cast<int64_t>(Servers.size());
    const std::string Head = std::to_string(Count) + " " + PluralWord(Count, "server", "servers");
    int64_t Waiting = 0;
    int64_t Players = 0;
    for (const FZvkServerStatus& Row : Servers)
    {
        Waiting += Row.State == EZvkServerState::Waiting;
        // Only answered rows add players, so numbers left from an earlier answer of a now
        // unreachable server are not counted.
        if (Row.State == EZvkServerState::Answered)
            Players += static_cast<int64_t>(Row.Players.size());
    }
    // Three servers with one open read "3 servers  /  checking 1…"; once all are settled with five
    // players, "3 servers  /  5 players online".
    if (Waiting > 0)
        return Head + "  /  checking " + std::to_string(Waiting) + "\u2026";
    return Head + "  /  " + std::to_string(Players) + " " + PluralWord(Players, "player", "players") + " online";
}
