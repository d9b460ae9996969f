/*
 * Sends a JSON query to the public records servers in turn and hands back the first reply that
 * matches it. Send starts at the first server; the caller then repeats Poll, which pumps the line
 * request, checks the reply and moves to the next server when there is no usable one. Alongside
 * this it learns whether a server accepts the "haste_boards" member: a refusal leads to one more
 * try without it, and the finding goes into a table that instances share.
 */
#include "Game/Online/Services/ZvkPublicRecords.h"

#include "Platform/Net/ZvkHostPort.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkIni.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <array>
#include <map>

namespace
{
// Counts the closing line feed as well. A longer line is not sent to any server.
constexpr size_t MaxRequestLine = 16'000;

// Where the public records servers are deployed.
constexpr std::array<const char*, 2> BuiltInRecordsServers = {"192.0.2.61:27961", "198.51.100.61:27961"};

// Error types are listed too, since a server that reports an error has still answered. Another
// type counts as no answer and leads to the next server.
constexpr std::array<const char*, 7> ReplyTypes = {"rankings_result",      "profile_result", "db_result",
                                                   "db_error",             "rankings_error", "db_not_modified",
                                                   "rankings_not_modified"};

// What each server said of "haste_boards": 1 accepted, -1 refused. Keys are
// host:port in lower case; game thread only.
std::map<std::string, int32_t>& HasteTable()
{
    static std::map<std::string, int32_t> Table;
    return Table;
}

std::string HasteKey(const FZvkServerAddress& Server) { return hv::ZvkLowerAscii(Server.Host + ":" + std::to_string(Server.Port)); }

// Gives an empty string for a missing member or one that is not a string, so remote data of the
// wrong type cannot raise an exception.
std::string StringMember(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

bool IsReplyType(const std::string& Type)
{
    for (const char* Known : ReplyTypes)
        if (hv::ZvkEqualsIgnoreCase(Type, Known))
            return true;
    return false;
}

hv::IniFile LoadGameIni()
{
    hv::IniFile Ini;
    std::string Ignored;
    Ini.Load(hv::ZvkJoinPath(hv::ZvkProjectConfigDir(), "Game.ini"), Ignored);
    return Ini;
}
}

std::vector<FZvkServerAddress> ZvkLoadRecordsServers(const hv::IniFile& GameIni)
{
    std::vector<std::string> Entries;
    std::string Switch;
    // The switch replaces the ini list and names a single server: "a:1,b:2" yields just "a:1".
    // Because it adds an entry, "off" leaves the final list empty instead of bringing back the
    // built-in servers.
    if (hv::FZvkCommandLine::Value("ZvkRecords", Switch))
        Entries.push_back(Switch.substr(0, Switch.find_first_of(" ,;")));
    else
        Entries = GameIni.GetArray("Halvorinth.Servers", "RecordsServers");
    if (Entries.empty())
        Entries.assign(BuiltInRecordsServers.begin(), BuiltInRecordsServers.end());
    std::vector<FZvkServerAddress> Servers;
    for (const std::string& Entry : Entries)
    {
        FZvkServerAddress Server;
        // "off" is tested first, as it could otherwise be read as a host name.
        if (!hv::ZvkEqualsIgnoreCase(Entry, "off") && hv::ZvkParseHostPort(Entry, ZvkPublicRecordsPort, Server.Host, Server.Port))
            Servers.push_back(std::move(Server));
    }
    return Servers;
}

std::string ZvkMakeRecordsReadLine(const hv::FZvkJson& Query)
{
    hv::FZvkJson Envelope = hv::FZvkJson::object();
    Envelope["type"] = "records_read";
    Envelope["protocol"] = 1;
    Envelope["query"] = Query;
    // An indent of -1 keeps the JSON on one line, and line feeds inside strings are escaped, so
    // the one added here is the only one and marks the end.
    return Envelope.dump(-1, ' ', false, hv::FZvkJson::error_handler_t::replace) + "\n";
}

FZvkPublicRecords::FZvkPublicRecords() : FZvkPublicRecords(ZvkLoadRecordsServers(LoadGameIni()), {}) {}

FZvkPublicRecords::FZvkPublicRecords(std::vector<FZvkServerAddress> InServers, FZvkLineRequest::FClock InClock)
    : Servers(std::move(InServers)), Clock(std::move(InClock))
{
    if (!Clock)
        Clock = [] { return hv::MonotonicSeconds(); };
}

double FZvkPublicRecords::Now() const { return Clock(); }

// Looks only at the first server and reads the configuration anew on each call. A server that has
// not been asked yet counts as allowing the boards.
bool FZvkPublicRecords::AllowsHasteBoards()
{
    const std::vector<FZvkServerAddress> Configured = ZvkLoadRecordsServers(LoadGameIni());
    if (Configured.empty())
        return true;
    const auto Found = HasteTable().find(HasteKey(Configured.front()));
    return Found == HasteTable().end() || Found->second != -1;
}

void FZvkPublicRecords::ForgetHasteAnswers() { HasteTable().clear(); }

void FZvkPublicRecords::Cancel()
{
    Request.reset();
    // An empty RequestLine is how Poll knows that nothing is pending.
    RequestLine.clear();
    RequestId.clear();
    Query.reset();
    bHasteSent = false;
    bHasteRetried = false;
}

void FZvkPublicRecords::Send(std::shared_ptr<hv::FZvkJson> InQuery)
{
    Cancel();
    if (!InQuery || !InQuery->is_object())
        InQuery = std::make_shared<hv::FZvkJson>(hv::FZvkJson::object());
    // The query object is shared, not copied, so the caller's object also changes when
    // StartRequest sets or erases "haste_boards".
    Query = std::move(InQuery);
    RequestLine = ZvkMakeRecordsReadLine(*Query);
    RequestId = StringMember(*Query, "request_id");
    ServerIndex = 0;
    // If nothing can be started, Request stays null and the next Poll reports the records as
    // unavailable.
    if (!Servers.empty() && RequestLine.size() <= MaxRequestLine)
        StartRequest();
}

void FZvkPublicRecords::StartRequest()
{
    const FZvkServerAddress& Server = Servers[static_cast<size_t>(ServerIndex)];
    const auto Found = HasteTable().find(HasteKey(Server));
    // Sent to servers that accepted it or have not been asked; left out only after a recorded
    // refusal.
    bHasteSent = Found == HasteTable().end() || Found->second == 1;
    if (bHasteSent)
        (*Query)["haste_boards"] = true;
    else
        Query->erase("haste_boards");
    RequestLine = ZvkMakeRecordsReadLine(*Query);
    // Destroys the old request first, so its socket is closed before the new one opens.
    Request.reset();
    Request = std::make_unique<FZvkLineRequest>(Server.Host, Server.Port, RequestLine, ZvkPublicRecordsRequest, Clock);
}

bool FZvkPublicRecords::StartOnNextServer()
{
    ++ServerIndex;
    if (static_cast<size_t>(ServerIndex) >= Servers.size() || RequestLine.size() > MaxRequestLine)
        return false;
    StartRequest();
    return true;
}

bool FZvkPublicRecords::Poll(std::shared_ptr<hv::FZvkJson>& OutReply, std::string& OutError)
{
    OutReply.reset();
    OutError.clear();
    if (RequestLine.empty())
        return false;
    if (Request && !Request->Pump(Now()))
        return false;

    hv::FZvkJson Reply;
    if (Request && !Request->GetReplyLine().empty())
        hv::ZvkParseJson(Request->GetReplyLine(), Reply);
    // The reply must repeat the request id and have a known type; otherwise it is treated like no
    // reply at all.
    const bool bAnswers = Reply.is_object() && Reply.contains("request_id") && Reply["request_id"].is_string() &&
                          hv::ZvkEqualsIgnoreCase(Reply["request_id"].get<std::string>(), RequestId) &&
                          IsReplyType(StringMember(Reply, "type"));
    if (bAnswers)
    {
        const std::string Type = StringMember(Reply, "type");
        const bool bRefusal = (hv::ZvkEqualsIgnoreCase(Type, "db_error") || hv::ZvkEqualsIgnoreCase(Type, "rankings_error")) &&
                              hv::ZvkEqualsIgnoreCase(StringMember(Reply, "code"), "bad_request");
        const std::string Key = HasteKey(Servers[static_cast<size_t>(ServerIndex)]);
        // Any matching reply other than "bad_request" shows that the member was accepted, even if
        // it reports some other error.
        if (!bRefusal && bHasteSent)
            HasteTable()[Key] = 1;
        // Asks the same server again; StartRequest sees the -1 and leaves the member out. The
        // retry is available once per Send, as only Cancel resets bHasteRetried.
        if (bRefusal && bHasteSent && !bHasteRetried)
        {
            HasteTable()[Key] = -1;
            bHasteRetried = true;
            StartRequest();
            return false;
        }
        // A second refusal without the member shows that it was not the cause, so the -1 stored
        // before the retry is taken back.
        if (bRefusal && (bHasteSent || bHasteRetried))
            HasteTable().erase(Key);
        OutReply = std::make_shared<hv::FZvkJson>(std::move(Reply));
        Cancel();
        return true;
    }
    if (StartOnNextServer())
        return false;
    OutError = ZvkRecordsUnavailable;
    // Clears the pending state, so the result is reported once and later polls return false.
    Cancel();
    return true;
}
