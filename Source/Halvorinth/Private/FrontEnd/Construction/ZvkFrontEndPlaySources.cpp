/*
 * Builds the callbacks through which the Play page reads the lobby, the server list and the local
 * profile, and the plain functions that turn server rows and times into what it displays.
 * Callbacks that need the feed hold it weakly and lock it on each call, so they may outlive it and
 * then return a fallback or do nothing. No result is kept between calls, so an answer reflects the
 * state at the moment it is asked for. The feed's pawn and browser can each be null and are tested
 * separately.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndPlaySources.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Online/Public/ZvkServerBrowser.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
constexpr double StaleListSeconds = 60.0;

// Wraps a read in a callback without parameters. The lock keeps the feed alive until Read returns,
// and Read runs only with a non-null Pawn, so the readers below need not test for either. A
// missing pawn gives the fallback even to a read that uses only the browser.
template <typename FResult, typename FRead>
auto FromFeed(const std::weak_ptr<FZvkPlayFeed>& Weak, FResult Fallback, FRead Read)
{
    return [Weak, Fallback, Read] {
        const std::shared_ptr<FZvkPlayFeed> Feed = Weak.lock();
        return Feed && Feed->Pawn ? Read(*Feed) : Fallback;
    };
}

// Needs a non-null Pawn, which FromFeed has tested. A client that exists but is not connected
// counts as none, so the room callbacks give their empty, zero or false answers.
const FZvkLobbyClient* ConnectedLobby(const FZvkPlayFeed& Feed)
{
    const FZvkLobbyClient* Lobby = Feed.Pawn->GetLobbyClient();
    return Lobby && Lobby->IsConnected() ? Lobby : nullptr;
}
}

std::vector<FZvkPlayServer> ZvkPlayServersOf(const FZvkServerBrowser& Browser)
{
    std::vector<FZvkPlayServer> Out;
    Out.reserve(Browser.GetServers().size());
    for (const FZvkServerStatus& Row : Browser.GetServers())
    {
        FZvkPlayServer Server;
        Server.Name = Row.Name;
        Server.Host = Row.Host;
        Server.Port = Row.Port;
        Server.PingMs = Row.Ping;
        Server.Players = static_cast<int32_t>(Row.Players.size());
        // Rows in other states are kept as well, only marked as not answered, so positions here
        // match those in the browser's list.
        Server.bAnswered = Row.State == EZvkServerState::Answered;
        Out.push_back(std::move(Server));
    }
    return Out;
}

IZvkMainMenuHost::FServerCounts ZvkServerCountsOf(const FZvkServerBrowser* Browser)
{
    IZvkMainMenuHost::FServerCounts Counts;
    if (!Browser)
        return Counts;
    // The largest double is the browser's mark for never refreshed. This is set before the test
    // for an empty list, so a list that was asked for and has no rows reads as asked but not
    // listed.
    Counts.bAsked = Browser->SecondsSinceRefresh() != std::numeric_limits<double>::max();
    if (Browser->GetServers().empty())
        return Counts;
    Counts.bListed = true;
    Counts.bRefreshing = Browser->IsRefreshing();
    // The comparison adds one for each answered row: three rows with two answered add 2.
    for (const FZvkServerStatus& Row : Browser->GetServers())
        Counts.Answered += Row.State == EZvkServerState::Answered;
    return Counts;
}

std::string ZvkBestTimeText(float Seconds)
{
    // Written as a negated comparison so that NaN fails it too; the second test turns away
    // infinity, which has no whole number of milliseconds.
    if (!(Seconds > 0.0f) || !std::isfinite(Seconds))
        return "No time yet";
    // Whole milliseconds first, so 59.9996 s reads 01:00.000 and never 00:60.000.
    const long long Millis = std::llround(static_cast<double>(Seconds) * 1000.0);
    char Text[32];
    // 83.456 s is 83456 ms: 83456 / 60000 gives 1 minute and the remainder 23456 gives 23.456, so
    // the text is 01:23.456. The width of 6 counts the point and the decimals, so 5.007 is padded
    // to 05.007.
    std::snprintf(Text, sizeof Text, "%02lld:%06.3f", Millis / 60000, static_cast<double>(Millis % 60000) / 1000.0);
    return Text;
}

void ZvkRefreshServersIfStale(FZvkServerBrowser& Browser)
{
    if (Browser.IsRefreshing())
        return;
    const double Age = Browser.SecondsSinceRefresh();
    // A list exactly 60 seconds old is still kept; one of 60.5 seconds is asked for again.
    if (Age == std::numeric_limits<double>::max() || Age > StaleListSeconds)
        Browser.Refresh();
}

FZvkPlaySources ZvkMakePlaySources(std::weak_ptr<FZvkPlayFeed> Feed)
{
    FZvkPlaySources Sources;
    Sources.Servers = FromFeed(Feed, std::vector<FZvkPlayServer>{}, [](const FZvkPlayFeed& Live) {
        return Live.Browser ? ZvkPlayServersOf(*Live.Browser) : std::vector<FZvkPlayServer>{};
    });
    // Takes arguments, which FromFeed's callbacks do not, so it repeats the lock and the pawn test
    // itself. The movement comes from the pending preferences but the loadout from the pawn's run,
    // so the time follows a movement choice that is still pending.
    Sources.BestTimeText = [Feed](const std::string& CourseId, const FZvkPreferences& Pending) {
        const std::shared_ptr<FZvkPlayFeed> Live = Feed.lock();
        if (!Live || !Live->Pawn)
            return std::string("No time yet");
        return ZvkBestTimeText(FZvkLocalProfile::Get().GetBestSeconds(CourseId, Pending.movement, Live->Pawn->Run().GetLoadoutName()));
    };
    Sources.ServerSummary = FromFeed(Feed, std::string("Server list unavailable"), [](const FZvkPlayFeed& Live) {
        return Live.Browser ? Live.Browser->GetSummaryText() : std::string("Server list unavailable");
    });
    Sources.RoomCourseId = FromFeed(Feed, std::string(), [](const FZvkPlayFeed& Live) {
        const FZvkLobbyClient* Lobby = ConnectedLobby(Live);
        return Lobby ? Lobby->GetRoomCourseId() : std::string();
    });
    Sources.PerPlayerCourses = FromFeed(Feed, false, [](const FZvkPlayFeed& Live) {
        const FZvkLobbyClient* Lobby = ConnectedLobby(Live);
        return Lobby && Lobby->LetsRacersPickCourse();
    });
    // Asks the course catalogue directly, so it answers even when the feed is gone.
    Sources.IsCourseListed = [](const std::string& CourseId) { return FZvkCourseCatalog::Get().Find(CourseId) != nullptr; };
    Sources.SelectCourse = [Feed](const std::string& CourseId, const FZvkPreferences& Pending) {
        if (const std::shared_ptr<FZvkPlayFeed> Live = Feed.lock(); Live && Live->Pawn)
            Live->Pawn->SelectCourse(CourseId, Pending.movement);
    };
    Sources.ServerPlayerCount = FromFeed(Feed, int32_t(0), [](const FZvkPlayFeed& Live) {
        const FZvkLobbyClient* Lobby = ConnectedLobby(Live);
        return Lobby ? static_cast<int32_t>(Lobby->Players.size()) : int32_t(0);
    });
    Sources.CourseVotes = FromFeed(Feed, false, [](const FZvkPlayFeed& Live) {
        const FZvkLobbyClient* Lobby = ConnectedLobby(Live);
        return Lobby && Lobby->Features.bCallVote;
    });
    Sources.OpenRecordBook = [Feed] {
        if (const std::shared_ptr<FZvkPlayFeed> Live = Feed.lock(); Live && Live->Pawn)
            Live->Pawn->FrontEnd->OpenRecordBook();
    };
    Sources.RefreshServersIfStale = [Feed] {
        // Only the browser is needed here, so a missing pawn does not stop the refresh.
        if (const std::shared_ptr<FZvkPlayFeed> Live = Feed.lock(); Live && Live->Browser)
            ZvkRefreshServersIfStale(*Live->Browser);
    };
    return Sources;
}
