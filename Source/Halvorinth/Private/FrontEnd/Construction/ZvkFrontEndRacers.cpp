// The front end's part in the racer actions: finding a racer's server in
// the server list, sending the player there, and the Record Book profile.
#include "Game/FrontEnd/Construction/ZvkFrontEndRacers.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndPlaySources.h"
#include "Game/Online/Public/ZvkServerBrowser.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/RecordBook/Public/Slots/ZvkRecordBookWindowMaker.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
constexpr std::string_view ProductPrefix = "Halvorinth ";

// The prefix ends in a blank, so "Halvorinth Arena" becomes "Arena" while "HalvorinthArena" and a
// bare "Halvorinth" stay whole. The result points into the caller's characters and is valid only
// as long as they are.
std::string_view WithoutProduct(std::string_view Name)
{
    if (Name.size() >= ProductPrefix.size() && hv::ZvkEqualsIgnoreCase(Name.substr(0, ProductPrefix.size()), ProductPrefix))
        Name.remove_prefix(ProductPrefix.size());
    return Name;
}
}

bool ZvkFindServerNamed(const std::vector<FZvkServerStatus>& Servers, std::string_view Name, std::string& OutHost, int32_t& OutPort)
{
    const std::string Wanted = ZvkTrimSpaces(Name);
    // A blank name would otherwise be compared with the list although it names no server.
    if (Wanted.empty())
        return false;
    for (const FZvkServerStatus& Server : Servers)
    {
        // Codes go before blanks, because removing a code can leave a blank at the end of the
        // name.
        const std::string Listed = ZvkTrimSpaces(ZvkStripNameCodes(Server.Name));
        if (Listed.empty() || Server.Host.empty())
            continue;
        // Both sides lose the product name, so "arena" finds "Halvorinth Arena" and the reverse.
        // The first match in list order wins when names repeat, and the outputs are written only
        // on a match.
        if (hv::ZvkEqualsIgnoreCase(Listed, Wanted) || hv::ZvkEqualsIgnoreCase(WithoutProduct(Listed), WithoutProduct(Wanted)))
        {
            OutHost = Server.Host;
            OutPort = Server.Port;
            return true;
        }
    }
    return false;
}

bool FZvkDesktopFrontEnd::FindServerNamed(const std::string& Name, std::string& OutHost, int32_t& OutPort) const
{
    const FZvkServerBrowser* Browser = GetServerBrowser();
    return Browser && ZvkFindServerNamed(Browser->GetServers(), Name, OutHost, OutPort);
}

std::string FZvkDesktopFrontEnd::FindServerCountry(const std::string& Host, int32_t Port) const
{
    const FZvkServerBrowser* Browser = GetServerBrowser();
    const FZvkServerStatus* Row = Browser ? Browser->FindServer(Host, Port) : nullptr;
    // Empty stands for no browser and for an unlisted server, as well as for a row without a
    // country.
    return Row ? Row->Country : std::string();
}

void FZvkDesktopFrontEnd::PointToServerList(const std::string& Sentence)
{
    // The note is set even when there is no browser or the list already has rows; only the refresh
    // depends on those.
    ServersNote = Sentence;
    // A list that never came is asked for once; a refresh under way goes on.
    FZvkServerBrowser* Browser = GetServerBrowser();
    if (Browser && Browser->GetServers().empty() && !Browser->IsRefreshing())
        Browser->Refresh();
}

void FZvkDesktopFrontEnd::ShowRacerProfile(const std::string& Fingerprint)
{
    // Opening comes first so that the window can exist by the time its record is looked up. The
    // record is still tested, and without one the fingerprint is dropped.
    OpenRecordBook();
    const std::shared_ptr<FZvkWindowManager>& Manager = GetDesktopWindows();
    if (!Manager)
        return;
    if (const FZvkWindowRecord* Record = Manager->FindWindowRecord(ZvkRecordBookWindowId))
        ZvkShowRecordBookProfile(Record->Spec.Content, Fingerprint);
}
