#pragma once

#include "Game/Online/Services/ZvkLineRequest.h"
#include "Game/Online/Services/ZvkServerAddress.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <memory>
#include <string>
#include <vector>

namespace hv
{
class IniFile;
}

inline constexpr int32_t ZvkPublicRecordsPort = 27961;
inline constexpr const char* ZvkRecordsUnavailable =
    "Online records are unavailable. Check your connection and select Refresh.";

// The public records servers in the order they are tried: the -ZvkRecords=
// switch, else every RecordsServers of [Halvorinth.Servers] in the game's
// ini, else the built-in ones; "off" and unreadable entries are dropped.
std::vector<FZvkServerAddress> ZvkLoadRecordsServers(const hv::IniFile& GameIni);

// {"type":"records_read","protocol":1,"query":...} and a line feed.
std::string ZvkMakeRecordsReadLine(const hv::FZvkJson& Query);

// Reads boards and records from the public records servers without a game
// server: one request at a time, failing over from server to server.
class FZvkPublicRecords
{
public:
    // Loads the server list from the command line and Config/Game.ini.
    FZvkPublicRecords();
    FZvkPublicRecords(std::vector<FZvkServerAddress> Servers, FZvkLineRequest::FClock Clock);

    // Drops what is pending and starts this request.
    void Send(std::shared_ptr<hv::FZvkJson> Query);
    // True once finished, with the reply object or the error sentence set.
    bool Poll(std::shared_ptr<hv::FZvkJson>& OutReply, std::string& OutError);
    // A reply still on its way is never delivered.
    void Cancel();

    // False only when the first configured server is known to refuse
    // "haste_boards".
    static bool AllowsHasteBoards();
    // Forgets what servers said of "haste_boards" (for tests).
    static void ForgetHasteAnswers();

private:
    void StartRequest();
    bool StartOnNextServer();
    double Now() const;

    std::unique_ptr<FZvkLineRequest> Request;
    std::vector<FZvkServerAddress> Servers;
    std::string RequestLine;
    std::string RequestId;
    int32_t ServerIndex = 0;
    std::shared_ptr<hv::FZvkJson> Query;
    bool bHasteSent = false;
    bool bHasteRetried = false;
    FZvkLineRequest::FClock Clock;
};
