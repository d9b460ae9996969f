// The Servers page's list without widgets: which servers show, in which
// order, which stays selected, and the texts the page reads.
#include "Game/MainMenu/Servers/ZvkServerList.h"

#include "Game/MainMenu/Public/ZvkCountryFlag.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkTransferTexts.h"
#include "Platform/Net/ZvkHostPort.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

namespace
{
const char* const Dot = " \xC2\xB7 ";
// Stands in a column where there is no value to show, so the cell does not look broken or still
// loading.
const char* const Dash = "\xE2\x80\x94";
constexpr int NameLimit = 40;
// Serves both the hosts shown in rows and the direct connect field, so a host that fits the field
// is not cut shorter when it is shown.
constexpr int HostLimit = 253;

bool IsAnswered(const FZvkServerStatus* Entry)
{
    return Entry && Entry->State == EZvkServerState::Answered;
}

std::string Counted(int32_t Count, const char* One, const char* Many)
{
    return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

// The size is capped at 9999 while it is still a size_t, so the cast to int32_t cannot overflow.
// The filters, the sort and the texts share this count, so a server sorts by the same number the
// row shows.
int32_t PlayerCount(const FZvkServerStatus& Entry)
{
    return ZvkServerShownCount(static_cast<int32_t>(std::min<size_t>(Entry.Players.size(), 9999)));
}

std::string Address(const std::string& Host, int32_t Port)
{
    return ZvkServerShownText(Host, HostLimit) + ":" + std::to_string(Port);
}
}

// While offline this matches nothing, even if Host and Port still hold an earlier address.
bool FZvkJoinedServer::Is(const std::string& OtherHost, int32_t OtherPort) const
{
    return bOnline && Port == OtherPort && hv::ZvkEqualsIgnoreCase(Host, OtherHost);
}

// The trim comes after the cut, so blanks left at the new end go too. A text of blanks alone
// becomes empty, which lets callers test empty() and fall back to the address.
std::string ZvkServerShownText(const std::string& Text, int Max)
{
    return ZvkTrimSpaces(ZvkSanitizeText(Text, Max));
}

int32_t ZvkServerShownCount(int32_t Count)
{
    return std::clamp(Count, 0, 9999);
}

// Returns a pointer into the vector it was given, so it holds only as long as that vector is
// unchanged. Look the entry up again instead of storing it.
const FZvkServerStatus* ZvkFindServerEntry(const FZvkServerEntries* Servers, const std::string& Host, int32_t Port)
{
    if (!Servers)
        return nullptr;
    for (const FZvkServerStatus& Entry : *Servers)
        if (Entry.Port == Port && hv::ZvkEqualsIgnoreCase(Entry.Host, Host))
            return &Entry;
    return nullptr;
}

// Builds the new rows beside the old ones, because each entry is first looked for in the old Rows.
// It does not touch the selection: call KeepSelection next, or the key may name a server the
// filters have just hidden.
void FZvkServerList::Rebuild(const FZvkServerEntries* Servers, const FZvkJoinedServer& Joined)
{
    std::vector<std::shared_ptr<FZvkServerRow>> Made;
    if (Servers)
    {
        for (const FZvkServerStatus& Entry : *Servers)
        {
            // The filters judge only answered servers, since the others have no player count to
            // trust. The joined server skips them as well, so turning a filter on cannot hide the
            // server the player is on.
            if (Entry.State == EZvkServerState::Answered && !Joined.Is(Entry.Host, Entry.Port))
            {
                const int32_t Players = PlayerCount(Entry);
                // A limit below 1 means the server gave none, so it cannot count as full. With a
                // limit of 16, a server with 16 players or more is left out.
                if (bHideFull && Entry.MaxPlayers >= 1 && Players >= Entry.MaxPlayers)
                    continue;
                if (!bShowEmpty && Players == 0)
                    continue;
            }
            const auto Kept = std::find_if(Rows.begin(), Rows.end(), [&Entry](const std::shared_ptr<FZvkServerRow>& Row) {
                return Row->Port == Entry.Port && hv::ZvkEqualsIgnoreCase(Row->Host, Entry.Host);
            });
            // Reusing the old shared pointer keeps the row's identity across refreshes, so code
            // that holds a row still holds the one in the list.
            Made.push_back(Kept != Rows.end() ? *Kept : std::make_shared<FZvkServerRow>(FZvkServerRow{Entry.Host, Entry.Port}));
        }
        // The rows hold addresses only, so each comparison looks up both entries again for their
        // names, counts and pings.
        std::stable_sort(Made.begin(), Made.end(), [this, Servers](const auto& A, const auto& B) {
            return Before(ZvkFindServerEntry(Servers, A->Host, A->Port), ZvkFindServerEntry(Servers, B->Host, B->Port), *A, *B);
        });
    }
    Rows = std::move(Made);
}

// Compares in three steps: answered servers first, then the sort column, then host and port. The
// last step works from the rows, so it also orders servers whose entry is null.
bool FZvkServerList::Before(const FZvkServerStatus* A, const FZvkServerStatus* B, const FZvkServerRow& RowA, const FZvkServerRow& RowB) const
{
    const bool bA = IsAnswered(A);
    const bool bB = IsAnswered(B);
    // This stands before the direction is applied, so servers without an answer stay at the bottom
    // in both directions.
    if (bA != bB)
        return bA;
    if (bA)
    {
        // 64 bits hold the difference of any two 32-bit pings, and negating it for the descending
        // order cannot overflow either.
        int64_t Difference = 0;
        switch (SortColumn)
        {
        case EZvkServerSortColumn::Server:
            Difference = hv::ZvkCompareIgnoreCase(A->Name, B->Name);
            break;
        case EZvkServerSortColumn::Course:
            Difference = hv::ZvkCompareIgnoreCase(A->GetCourseTitle(A->Course), B->GetCourseTitle(B->Course));
            break;
        case EZvkServerSortColumn::Players:
            // Subtracted the other way round from the ping, so that the first click puts the
            // fullest server on top: with 12 players in A and 3 in B, 3 - 12 = -9 places A first.
            Difference = static_cast<int64_t>(PlayerCount(*B)) - PlayerCount(*A);
            break;
        case EZvkServerSortColumn::Ping:
            Difference = static_cast<int64_t>(A->Ping) - B->Ping;
            break;
        case EZvkServerSortColumn::Country:
            Difference = hv::ZvkCompareIgnoreCase(ZvkCountryName(A->Country), ZvkCountryName(B->Country));
            break;
        }
        if (bSortDescending)
            Difference = -Difference;
        if (Difference != 0)
            return Difference < 0;
    }
    // Ties fall back to the address, ascending in both directions, so servers with equal values do
    // not trade places between refreshes.
    const int Hosts = hv::ZvkCompareIgnoreCase(RowA.Host, RowB.Host);
    if (Hosts != 0)
        return Hosts < 0;
    return RowA.Port < RowB.Port;
}

// A key whose server is no longer in the entries is not cleared here. It gives way to the first
// row if that server answered; otherwise it stays, and is selected again should its server return.
int32_t FZvkServerList::KeepSelection(const FZvkServerEntries* Servers)
{
    const auto IndexOf = [this](const std::string& Host, int32_t Port) -> int32_t {
        for (size_t Index = 0; Index < Rows.size(); ++Index)
            if (Rows[Index]->Port == Port && hv::ZvkEqualsIgnoreCase(Rows[Index]->Host, Host))
                return static_cast<int32_t>(Index);
        return -1;
    };
    // Listed among the entries but absent from the rows means a filter hid it, and then the key is
    // dropped so that the details do not describe a hidden server.
    const bool bListed = SelectedPort != 0 && ZvkFindServerEntry(Servers, SelectedHost, SelectedPort);
    if (bListed && IndexOf(SelectedHost, SelectedPort) < 0)
    {
        SelectedHost.clear();
        SelectedPort = 0;
    }
    const int32_t Kept = SelectedPort != 0 ? IndexOf(SelectedHost, SelectedPort) : -1;
    if (Kept >= 0)
        return Kept;
    const bool bUsableKey = SelectedPort != 0 && ZvkFindServerEntry(Servers, SelectedHost, SelectedPort);
    // Answered servers sort first, so if the first row has not answered, none has. Nothing is
    // picked then, and the choice waits for a later refresh.
    if (!Rows.empty() && !bUsableKey && IsAnswered(ZvkFindServerEntry(Servers, Rows[0]->Host, Rows[0]->Port)))
    {
        SelectedHost = Rows[0]->Host;
        SelectedPort = Rows[0]->Port;
        return 0;
    }
    return -1;
}

void FZvkServerList::ClickHeader(EZvkServerSortColumn Column)
{
    if (Column == SortColumn)
        bSortDescending = !bSortDescending;
    else
    {
        SortColumn = Column;
        bSortDescending = false;
    }
}

std::string FZvkServerList::HeaderText(const std::string& Label, EZvkServerSortColumn Column) const
{
    if (Column != SortColumn)
        return Label;
    return Label + (bSortDescending ? " \xE2\x96\xBC" : " \xE2\x96\xB2");
}

const FZvkServerStatus* FZvkServerList::FindSelected(const FZvkServerEntries* Servers) const
{
    return SelectedPort != 0 ? ZvkFindServerEntry(Servers, SelectedHost, SelectedPort) : nullptr;
}

// Starts by clearing, so a selection that is gone or has not answered leaves an empty list and not
// the players of the server before it.
void FZvkServerList::RebuildPlayers(const FZvkServerEntries* Servers)
{
    PlayerRows.clear();
    const FZvkServerStatus* Entry = FindSelected(Servers);
    if (!IsAnswered(Entry))
        return;
    // With map sessions there is no single course for the whole server, so the title stays empty
    // and the page draws a dash.
    const std::string Course = Entry->bMapSessions ? std::string() : ZvkServerShownText(Entry->GetCourseTitle(Entry->Course), NameLimit);
    for (const FZvkServerPlayer& Player : Entry->Players)
    {
        auto Row = std::make_shared<FServerPlayerRow>();
        Row->Name = ZvkServerShownText(Player.Name, NameLimit);
        Row->Mode = ZvkServerShownText(Player.Mode, 16);
        Row->Modifiers = ZvkServerShownText(Player.Loadout, 16);
        Row->CourseTitle = Course;
        // Infinity and NaN become -1, the value that already means no time.
        Row->BestSeconds = std::isfinite(Player.Best) ? Player.Best : -1.0;
        // Tested on the cleaned text, so a mode made of blanks counts as no mode.
        Row->bNoMode = Row->Mode.empty();
        PlayerRows.push_back(std::move(Row));
    }
}

// With nothing selected this gives ":0", which still compares properly when the page looks for a
// change of key.
std::string FZvkServerList::SelectedKey() const
{
    return SelectedHost + ":" + std::to_string(SelectedPort);
}

int32_t ZvkCountAnsweredServers(const FZvkServerBrowser* Browser)
{
    if (!Browser)
        return 0;
    return static_cast<int32_t>(std::count_if(Browser->GetServers().begin(), Browser->GetServers().end(),
                                              [](const FZvkServerStatus& Entry) { return Entry.State == EZvkServerState::Answered; }));
}

// With no servers listed, the browser's own summary takes the place of "0 of 0 servers answered".
std::string ZvkServerAnsweredText(const FZvkServerBrowser* Browser)
{
    if (!Browser)
        return "Server list unavailable";
    const int32_t Listed = static_cast<int32_t>(Browser->GetServers().size());
    if (Listed == 0)
        return Browser->GetSummaryText();
    return std::to_string(ZvkCountAnsweredServers(Browser)) + " of " + Counted(Listed, "server", "servers") + " answered";
}

std::string ZvkServerListEmptyText(const FZvkServerBrowser* Browser)
{
    if (Browser && Browser->IsRefreshing())
        return "Looking for servers\xE2\x80\xA6";
    return "No servers to show. Refresh, or connect by address.";
}

std::string ZvkServerCountText(const FZvkServerBrowser* Browser)
{
    int32_t Players = 0;
    if (Browser)
        for (const FZvkServerStatus& Entry : Browser->GetServers())
            if (Entry.State == EZvkServerState::Answered)
                Players += PlayerCount(Entry);
    return Counted(ZvkCountAnsweredServers(Browser), "server", "servers") + Dot + Counted(Players, "player", "players");
}

// Hours 0 and 12 both show as 12: 0:05 becomes "12:05 AM", 12:05 becomes "12:05 PM" and 13:05
// becomes "1:05 PM".
std::string ZvkTwelveHourClock(int32_t Hour, int32_t Minute)
{
    char Text[32];
    const int32_t Shown = Hour % 12 == 0 ? 12 : Hour % 12;
    std::snprintf(Text, sizeof(Text), "%d:%02d %s", Shown, Minute, Hour < 12 ? "AM" : "PM");
    return Text;
}

std::string ZvkServerRefreshedText(const FZvkServerBrowser* Browser)
{
    const std::string Base = "Ping measured to first byte";
    // No browser is given the largest double, so it takes the same way out as a refresh time that
    // is out of range.
    const double Since = Browser ? Browser->SecondsSinceRefresh() : std::numeric_limits<double>::max();
    // Written as a negation so that NaN is caught too. The upper bound keeps the cast to the
    // clock's whole ticks below from overflowing.
    if (!(Since >= 0.0) || Since > 1.0e9)
        return Base;
    const auto When = std::chrono::system_clock::now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(Since));
    const std::time_t Stamp = std::chrono::system_clock::to_time_t(When);
    std::tm Local{};
    if (!localtime_r(&Stamp, &Local))
        return Base;
    return Base + Dot + "refreshed " + ZvkTwelveHourClock(Local.tm_hour, Local.tm_min);
}

std::string ZvkServerPlayersTitle(const FZvkServerStatus* Selected)
{
    if (!IsAnswered(Selected))
        return "Players";
    const std::string Name = ZvkServerShownText(Selected->Name, NameLimit);
    return "Players on " + (Name.empty() ? Address(Selected->Host, Selected->Port) : Name) + " (" + std::to_string(PlayerCount(*Selected)) + ")";
}

std::string ZvkServerRowName(const FZvkServerStatus* Entry, const FZvkServerRow& Row)
{
    if (IsAnswered(Entry))
    {
        const std::string Name = ZvkServerShownText(Entry->Name, NameLimit);
        if (!Name.empty())
            return Name;
    }
    return Address(Row.Host, Row.Port);
}

std::string ZvkServerPlayersText(const FZvkServerStatus* Entry)
{
    if (!IsAnswered(Entry))
        return Dash;
    const int32_t Players = PlayerCount(*Entry);
    if (Entry->MaxPlayers < 1)
        return std::to_string(Players);
    return std::to_string(Players) + " / " + std::to_string(ZvkServerShownCount(Entry->MaxPlayers));
}

// A server that failed still shows a ping if one was measured; only a missing or waiting entry has
// none by its state. The cap of 99999 keeps the text within its column.
int32_t ZvkServerRowPing(const FZvkServerStatus* Entry)
{
    if (!Entry || Entry->State == EZvkServerState::Waiting)
        return -1;
    return Entry->Ping < 0 ? -1 : std::min(Entry->Ping, 99999);
}

int32_t ZvkPingBars(int32_t PingMs)
{
    if (PingMs < 0)
        return 0;
    return PingMs <= 60 ? 4 : PingMs <= 120 ? 3 : PingMs <= 200 ? 2 : 1;
}

std::string ZvkPingText(int32_t PingMs)
{
    return PingMs < 0 ? std::string(Dash) : std::to_string(PingMs) + " ms";
}

// No rows count as one, which leaves room for the empty text: 50 + 38 = 88. From six rows up it
// stays at 338 and the list scrolls. The 50 must match the row height the page gives its list.
float ZvkServerListPaneHeight(size_t Rows)
{
    return 50.0f * static_cast<float>(std::clamp<size_t>(Rows, 1, 6)) + 38.0f;
}

std::string ZvkServerPlayerBestText(const FServerPlayerRow& Row)
{
    if (Row.bNoMode)
        return Dash;
    // The negated test also catches NaN, along with 0 and the -1 that means none.
    if (!(Row.BestSeconds > 0.0) || Row.BestSeconds > 1.0e9)
        return "no time";
    // Rounded to whole milliseconds before it is split, so a carry reaches the minutes: 59.9996 s
    // gives 60000 and reads "1:00.000", not "0:60.000".
    const long long Millis = static_cast<long long>(std::floor(Row.BestSeconds * 1000.0 + 0.5));
    char Text[48];
    std::snprintf(Text, sizeof(Text), "%lld:%02lld.%03lld", Millis / 60000, Millis / 1000 % 60, Millis % 1000);
    return Text;
}

// The chips come out in the order of the keys here, whatever the order or letter case in the text:
// "HSrl" gives "rl", then "hs". A key is found anywhere in the text, with no separators needed.
std::vector<std::string> ZvkServerModifierChips(const std::string& Modifiers)
{
    std::vector<std::string> Chips;
    for (const char* Key : {"rl", "pg", "fj", "hs"})
    {
        // Subtracting 32 turns a lower-case ASCII letter into its capital, so the keys must stay
        // two lower-case letters.
        const std::string Upper = {static_cast<char>(Key[0] - 32), static_cast<char>(Key[1] - 32)};
        std::string Folded = Modifiers;
        std::transform(Folded.begin(), Folded.end(), Folded.begin(), [](char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C; });
        if (Folded.find(Upper) != std::string::npos)
            Chips.push_back(Key);
    }
    return Chips;
}

std::string ZvkServerAboutTitle(const FZvkServerStatus* Entry)
{
    if (!Entry)
        return "Server";
    const std::string Name = IsAnswered(Entry) ? ZvkServerShownText(Entry->Name, NameLimit) : std::string();
    return Name.empty() ? Address(Entry->Host, Entry->Port) : Name;
}

std::string ZvkServerWhereText(const FZvkServerStatus* Entry)
{
    if (!Entry)
        return "No server picked";
    if (Entry->State == EZvkServerState::Waiting)
        return "Asking the server\xE2\x80\xA6";
    if (IsAnswered(Entry))
        return ZvkServerLocationLabel(ZvkServerShownText(Entry->Country, 2));
    return "No answer";
}

std::string ZvkServerRoomText(const FZvkServerStatus* Entry)
{
    if (!Entry)
        return "Pick a server to see who is on it.";
    std::string Room;
    if (IsAnswered(Entry))
    {
        if (Entry->bMapSessions)
            Room = "Map sessions";
        else if (!Entry->Mode.empty())
            Room = ZvkReplaceStyleNamesForDisplay(ZvkServerShownText(Entry->Mode, 16)) + " room";
    }
    // Dot and the literal are both plain pointers, so one has to be a std::string before they can
    // be joined.
    if (Entry->bQueued)
        Room += Dot + std::string("updating\xE2\x80\xA6");
    return Room;
}

std::string ZvkGroupedDigits(int64_t Value)
{
    const bool bNegative = Value < 0;
    std::string Digits = std::to_string(bNegative ? -(Value + 1) + 1 : Value);
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes "1234,567" and then "1,234,567". Stopping at 0 avoids a comma in front of
    // the first digit.
    for (int64_t At = static_cast<int64_t>(Digits.size()) - 3; At > 0; At -= 3)
        Digits.insert(static_cast<size_t>(At), ",");
    return bNegative ? "-" + Digits : Digits;
}

// Shows the two largest units: 5400 s reads "up 1h 30m" and 90000 s "up 1d 1h". Anything under a
// minute, zero and negatives included, reads "up 1m".
std::string ZvkServerUptimeText(int32_t Seconds)
{
    char Text[48];
    if (Seconds < 3600)
        std::snprintf(Text, sizeof(Text), "up %dm", std::max(1, Seconds / 60));
    else if (Seconds < 86400)
        std::snprintf(Text, sizeof(Text), "up %dh %dm", Seconds / 3600, Seconds / 60 % 60);
    else
        std::snprintf(Text, sizeof(Text), "up %dd %dh", Seconds / 86400, Seconds / 3600 % 24);
    return Text;
}

std::string ZvkServerStatsText(const FZvkServerStatus* Entry)
{
    if (!IsAnswered(Entry))
        return Dash;
    int32_t Maps = Entry->CourseCount;
    // Without a count from the server, the lists it sent are counted: maps and packages together
    // for map sessions, courses otherwise.
    if (Maps < 1)
        Maps = static_cast<int32_t>(Entry->bMapSessions ? Entry->Maps.size() + Entry->Packages.size() : Entry->Courses.size());
    return ZvkGroupedDigits(Entry->Records) + " " + (Entry->Records == 1 ? "finish" : "finishes") + Dot + ZvkServerUptimeText(Entry->Uptime) + Dot +
           Counted(Maps, "map", "maps");
}

// The order of the tests is the order of importance: no answer yet, a failure, a course that
// cannot be had, a running vote, then the download. The first that applies is the one line shown.
std::string ZvkServerCourseLineText(const FZvkServerStatus* Entry)
{
    if (!Entry)
        return {};
    if (Entry->State == EZvkServerState::Waiting)
        return "Asking the server\xE2\x80\xA6";
    if (!IsAnswered(Entry))
        return ZvkServerShownText(Entry->StateText, 160);
    if (!Entry->bCourseOnThisPc && !Entry->bCourseDownloadable)
        return "This room is on a course your version of Halvorinth does not have, and the server does not offer it for download.";
    if (!Entry->VoteCourse.empty())
    {
        const std::string Title =
            Entry->bMapSessions ? std::string("Independent maps") : ZvkServerShownText(Entry->GetCourseTitle(Entry->VoteCourse), NameLimit);
        return "Map vote: " + Title + Dot + std::to_string(ZvkServerShownCount(Entry->VoteYes)) + " of " +
               std::to_string(ZvkServerShownCount(Entry->VotesRequired)) + " yes" + Dot + std::to_string(ZvkServerShownCount(Entry->VoteSecondsLeft)) +
               " s left";
    }
    // -1 marks that neither lookup found the course. A size of 0 is still a size and gets its
    // line.
    int64_t Size = -1;
    if (const FZvkCourseDescriptor* Map = Entry->FindCourse(Entry->Course))
        Size = Map->Size;
    else if (const FZvkPackageDescriptor* Package = Entry->FindPackage(Entry->Course))
        Size = Package->Size;
    if (Size < 0)
        return {};
    return "Joining downloads " + ZvkServerShownText(Entry->GetCourseTitle(Entry->Course), NameLimit) + " (" + ZvkFormatByteSize(Size) + ")";
}

// Waiting and failed entries count as warnings too, so their texts take the warning colour; a null
// entry does not.
bool ZvkServerCourseLineWarns(const FZvkServerStatus* Entry)
{
    return Entry && !(IsAnswered(Entry) && (Entry->bCourseOnThisPc || Entry->bCourseDownloadable));
}

std::string ZvkServerMotdText(const FZvkServerStatus* Entry)
{
    return IsAnswered(Entry) ? ZvkServerShownText(Entry->Motd, 160) : std::string();
}

std::string ZvkDirectAddressInput(const std::string& Text)
{
    if (Text.size() <= static_cast<size_t>(HostLimit))
        return Text;
    // The limit is in bytes. Text[Cut] is the first byte dropped; if it continues a letter, the
    // cut moves back to that letter's start. A two-byte letter at 252 and 253 is dropped whole and
    // 252 bytes remain.
    size_t Cut = HostLimit;
    // Never half a UTF-8 letter.
    while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80)
        --Cut;
    return Text.substr(0, Cut);
}

// Reads a sign, digits and at most one point, and drops the fraction: "8080.5" gives 8080.
// InOutPort is written only on success, so a half-typed or bad number leaves the last good port in
// place.
bool ZvkDirectPortInput(const std::string& Text, int32_t& InOutPort)
{
    size_t At = 0;
    bool bNegative = false;
    if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
        bNegative = Text[At++] == '-';
    if (At == Text.size())
        return false;
    int64_t Value = 0;
    bool bPoint = false;
    bool bDigit = false;
    for (; At < Text.size(); ++At)
    {
        const char C = Text[At];
        if (C == '.' && !bPoint)
            bPoint = true;
        else if (C >= '0' && C <= '9')
        {
            bDigit = true;
            // Once Value reaches a million, more digits are not added. It is then far above 65535
            // and is refused below, and no length of input can overflow it.
            if (!bPoint && Value < 1000000)
                Value = Value * 10 + (C - '0');
        }
        else
            return false;
    }
    if (!bDigit)
        return false;
    if (bNegative)
        Value = -Value;
    if (Value < 1 || Value > 65535)
        return false;
    InOutPort = static_cast<int32_t>(Value);
    return true;
}

// The page passes its note as OutError, so success also clears an earlier complaint there.
bool ZvkResolveDirectConnect(const std::string& Address, int32_t Port, std::string& OutHost, int32_t& OutPort, std::string& OutError)
{
    if (!hv::ZvkParseHostPort(Address, Port, OutHost, OutPort))
    {
        OutError = "That is not a server address. Type a host name or an IP address, and a port of 1 to 65535 after a colon if it needs one.";
        return false;
    }
    OutError.clear();
    return true;
}
