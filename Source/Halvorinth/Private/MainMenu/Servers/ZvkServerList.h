#pragma once

#include "Game/Online/Public/ZvkServerBrowser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A row of the server list knows only its server's address; what it shows
// is looked up in the browser at every paint, so it follows the answers.
struct FZvkServerRow
{
    std::string Host;
    int32_t Port = 0;
};

// A player of the selected server, copied when the player list is rebuilt.
struct FServerPlayerRow
{
    std::string Name;
    std::string Mode;
    std::string Modifiers;
    std::string CourseTitle;
    // -1 when the server sent none.
    double BestSeconds = -1.0;
    bool bNoMode = false;
};

enum class EZvkServerSortColumn : uint8_t
{
    Server = 0,
    Course = 1,
    Players = 2,
    Ping = 3,
    Country = 4,
};

// The server the player is on, which the filters never hide.
struct FZvkJoinedServer
{
    bool bOnline = false;
    std::string Host;
    int32_t Port = 0;
    bool Is(const std::string& OtherHost, int32_t OtherPort) const;
};

// The browser's entries; null when there is no browser.
using FZvkServerEntries = std::vector<FZvkServerStatus>;
// The entry of Host (letter case ignored) and Port, or null.
const FZvkServerStatus* ZvkFindServerEntry(const FZvkServerEntries* Servers, const std::string& Host, int32_t Port);

// Texts a server sends are cut to Max characters, their control and
// direction marks made blanks: a hostile name cannot break a row.
std::string ZvkServerShownText(const std::string& Text, int Max);
// The shown form of a count a server sent: 0 to 9999.
int32_t ZvkServerShownCount(int32_t Count);

// The Servers page's list: its switches, its sort, its rows and the
// selected server's key, which outlives the rows.
class FZvkServerList
{
public:
    bool bHideFull = false;
    bool bShowEmpty = true;
    EZvkServerSortColumn SortColumn = EZvkServerSortColumn::Ping;
    bool bSortDescending = false;
    std::vector<std::shared_ptr<FZvkServerRow>> Rows;
    std::vector<std::shared_ptr<FServerPlayerRow>> PlayerRows;
    std::string SelectedHost;
    // 0: none.
    int32_t SelectedPort = 0;

    // The rows from the browser's entries: answered ones filtered, all
    // sorted stably, row objects of servers still listed kept. No browser:
    // no rows.
    void Rebuild(const FZvkServerEntries* Servers, const FZvkJoinedServer& Joined);
    // After a rebuild: drops a key whose server is listed but filtered out;
    // then the index of the row to select, the first when there is no
    // usable key and its server answered, or -1. Selecting the first row
    // makes it the key.
    int32_t KeepSelection(const FZvkServerEntries* Servers);
    // A header click: the same column flips the direction, another sorts
    // ascending by it.
    void ClickHeader(EZvkServerSortColumn Column);
    // "Players ▲" for the sort column, the label alone for the others.
    std::string HeaderText(const std::string& Label, EZvkServerSortColumn Column) const;
    // Whether A's entry goes before B's (either may be null: not listed).
    bool Before(const FZvkServerStatus* A, const FZvkServerStatus* B, const FZvkServerRow& RowA, const FZvkServerRow& RowB) const;

    const FZvkServerStatus* FindSelected(const FZvkServerEntries* Servers) const;
    // The players of the selected server when it answered, else none.
    void RebuildPlayers(const FZvkServerEntries* Servers);
    // "host:port" of the selected server.
    std::string SelectedKey() const;
};

// Texts of the page, from the browser (null: none) and the list.
std::string ZvkServerAnsweredText(const FZvkServerBrowser* Browser);
int32_t ZvkCountAnsweredServers(const FZvkServerBrowser* Browser);
std::string ZvkServerListEmptyText(const FZvkServerBrowser* Browser);
std::string ZvkServerCountText(const FZvkServerBrowser* Browser);
// "h:mm AM" on a 12-hour clock from an hour of 0 to 23.
std::string ZvkTwelveHourClock(int32_t Hour, int32_t Minute);
// What the pings mean and, after a refresh, the local time it was made.
std::string ZvkServerRefreshedText(const FZvkServerBrowser* Browser);
std::string ZvkServerPlayersTitle(const FZvkServerStatus* Selected);
std::string ZvkServerRowName(const FZvkServerStatus* Entry, const FZvkServerRow& Row);
std::string ZvkServerPlayersText(const FZvkServerStatus* Entry);
// -1 for none: not listed or still asking.
int32_t ZvkServerRowPing(const FZvkServerStatus* Entry);
// 4 up to 60 ms, 3 up to 120, 2 up to 200, 1 above; 0 for no ping.
int32_t ZvkPingBars(int32_t PingMs);
std::string ZvkPingText(int32_t PingMs);
// 50 units a row under a header of 38, one to six rows.
float ZvkServerListPaneHeight(size_t Rows);
// A player's best as "m:ss.mmm", "no time" for none, "—" without a mode.
std::string ZvkServerPlayerBestText(const FServerPlayerRow& Row);
std::vector<std::string> ZvkServerModifierChips(const std::string& Modifiers);

// The details pane's texts for the selected entry (null: nothing picked).
std::string ZvkServerAboutTitle(const FZvkServerStatus* Entry);
std::string ZvkServerWhereText(const FZvkServerStatus* Entry);
std::string ZvkServerRoomText(const FZvkServerStatus* Entry);
std::string ZvkServerStatsText(const FZvkServerStatus* Entry);
std::string ZvkServerUptimeText(int32_t Seconds);
// Under the stats: the asking or failure text, the missing course, a map
// vote or what joining downloads; empty when there is nothing to say.
std::string ZvkServerCourseLineText(const FZvkServerStatus* Entry);
// The course line warns unless the course can be raced here or fetched.
bool ZvkServerCourseLineWarns(const FZvkServerStatus* Entry);
// The server's message of the day when it answered, cut safely.
std::string ZvkServerMotdText(const FZvkServerStatus* Entry);
std::string ZvkGroupedDigits(int64_t Value);

// Direct connect: the address field keeps its first 253 characters; the
// port field takes a number of 1 to 65535 and ignores any other text.
std::string ZvkDirectAddressInput(const std::string& Text);
bool ZvkDirectPortInput(const std::string& Text, int32_t& InOutPort);
// The server to join from the two fields, through the address rules of
// the console's connect; false with the sentence why.
bool ZvkResolveDirectConnect(const std::string& Address, int32_t Port, std::string& OutHost, int32_t& OutPort, std::string& OutError);
