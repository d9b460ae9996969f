/*
 * Checks the server list's sorting, filters, selection, player rows, cell texts and address
 * parsing on entries built in memory, with no network. Answered and Silent make the entries, and
 * Order turns the listed rows into host:port texts so that a whole order is compared at once. The
 * tests set filters or click headers first, then call Rebuild, and only then read the rows or call
 * KeepSelection, which answers with an index into them.
 */
#include "Game/MainMenu/Servers/ZvkServerList.h"

#include <gtest/gtest.h>

namespace
{
// The leading blank belongs to the arrow: a sorted header reads as its name, a blank and the
// arrow, any other as the bare name.
const std::string Up = " \xE2\x96\xB2";
const std::string Down = " \xE2\x96\xBC";
const std::string Dash = "\xE2\x80\x94";

// Players is a count: 3 adds p0, p1 and p2, all with the same mode and best time. A MaxPlayers of
// 0 stands for a server without a limit.
FZvkServerStatus Answered(std::string Host, int32_t Port, std::string Name, int32_t Ping, int32_t Players, int32_t MaxPlayers = 16)
{
    FZvkServerStatus Entry;
    Entry.Host = std::move(Host);
    Entry.Port = Port;
    Entry.State = EZvkServerState::Answered;
    Entry.Name = std::move(Name);
    Entry.Ping = Ping;
    Entry.MaxPlayers = MaxPlayers;
    for (int32_t Index = 0; Index < Players; ++Index)
        Entry.Players.push_back({"p" + std::to_string(Index), "CPM", 10.0, 0, ""});
    return Entry;
}

// Name, ping and players keep their defaults, as no answer has filled them; State tells why there
// is none.
FZvkServerStatus Silent(std::string Host, int32_t Port, EZvkServerState State = EZvkServerState::Unreachable)
{
    FZvkServerStatus Entry;
    Entry.Host = std::move(Host);
    Entry.Port = Port;
    Entry.State = State;
    return Entry;
}

// Hosts keep the letter case they were entered with, so D.example:3 and d.example:9 stay
// distinguishable in the expected orders.
std::vector<std::string> Order(const FZvkServerList& List)
{
    std::vector<std::string> Out;
    for (const auto& Row : List.Rows)
        Out.push_back(Row->Host + ":" + std::to_string(Row->Port));
    return Out;
}
}

TEST(ServerList, SortsAnsweredServersFirstByTheColumnThenByHostAndPort)
{
    // Three servers share 20 ms, and two of those differ only in host case and port, so ties must
    // fall through to host and then port. The silent ones stand here with a.example before
    // 0.example, so their order has to come from the sort as well.
    const FZvkServerEntries Servers = {
        Silent("a.example", 1),
        Answered("b.example", 5, "Bravo", 80, 2),
        Answered("c.example", 5, "charlie", 20, 7),
        Answered("d.example", 9, "Delta", 20, 0),
        Answered("D.example", 3, "Delta", 20, 0),
        Silent("0.example", 1, EZvkServerState::Waiting),
    };
    FZvkServerList List;
    // A new list sorts by ping, lowest first, without any click. The empty second argument means
    // that no server is joined.
    List.Rebuild(&Servers, {});
    // Ping ascending; the three of 20 ms by host without case, then port.
    EXPECT_EQ(Order(List), (std::vector<std::string>{"c.example:5", "D.example:3", "d.example:9", "b.example:5", "0.example:1", "a.example:1"}));
    EXPECT_EQ(List.HeaderText("Ping", EZvkServerSortColumn::Ping), "Ping" + Up);

    // The first click on another column takes that column's own starting direction, which for
    // players is 7, 2, 0, 0, and shows the up arrow for it.
    List.ClickHeader(EZvkServerSortColumn::Players);
    List.Rebuild(&Servers, {});
    EXPECT_EQ(List.HeaderText("Players", EZvkServerSortColumn::Players), "Players" + Up);
    EXPECT_EQ(List.HeaderText("Ping", EZvkServerSortColumn::Ping), "Ping");
    EXPECT_EQ(Order(List), (std::vector<std::string>{"c.example:5", "b.example:5", "D.example:3", "d.example:9", "0.example:1", "a.example:1"}))
        << "most players first";

    // A second click turns round only the comparison of the column, to 0, 0, 2, 7. Turning round
    // the whole order would also put d.example:9 before D.example:3 and the silent servers on top.
    List.ClickHeader(EZvkServerSortColumn::Players);
    List.Rebuild(&Servers, {});
    EXPECT_EQ(List.HeaderText("Players", EZvkServerSortColumn::Players), "Players" + Down);
    EXPECT_EQ(Order(List), (std::vector<std::string>{"D.example:3", "d.example:9", "b.example:5", "c.example:5", "0.example:1", "a.example:1"}))
        << "fewest first; the same host still by port ascending, the silent ones still last";

    // The turned direction does not carry over to the new column. Comparing names by bytes would
    // put "charlie" after "Delta", since capitals come first in ASCII.
    List.ClickHeader(EZvkServerSortColumn::Server);
    List.Rebuild(&Servers, {});
    EXPECT_EQ(Order(List), (std::vector<std::string>{"b.example:5", "c.example:5", "D.example:3", "d.example:9", "0.example:1", "a.example:1"}))
        << "names without case: Bravo, charlie, Delta";
}

TEST(ServerList, FiltersSpareTheJoinedServerTheUnlimitedOneAndTheSilentOnes)
{
    // Pings rise from 10 to 14 in the order written, so each expected list below is this one with
    // the filtered servers taken out.
    const FZvkServerEntries Servers = {
        Answered("full.example", 1, "Full", 10, 4, 4),
        Answered("joined.example", 1, "Joined full", 11, 4, 4),
        Answered("open.example", 1, "No limit", 12, 30, 0),
        Answered("empty.example", 1, "Empty", 13, 0),
        Answered("home.example", 1, "Joined empty", 14, 0),
        Silent("quiet.example", 1),
    };
    struct FCase
    {
        bool bHideFull;
        bool bShowEmpty;
        std::string Joined;
        std::vector<std::string> Listed;
    };
    // In the second case full.example goes with 4 of 4 players, while joined.example, just as
    // full, stays because it is the joined one, matched without regard to case. In the last case
    // nobody is joined, so both full and all empty servers go; open.example stays with 30 players
    // and a limit of 0.
    const FCase Cases[] = {
        {false, true, "", {"full.example:1", "joined.example:1", "open.example:1", "empty.example:1", "home.example:1", "quiet.example:1"}},
        {true, true, "JOINED.example", {"joined.example:1", "open.example:1", "empty.example:1", "home.example:1", "quiet.example:1"}},
        {false, false, "home.example", {"full.example:1", "joined.example:1", "open.example:1", "home.example:1", "quiet.example:1"}},
        {true, false, "", {"open.example:1", "quiet.example:1"}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkServerList List;
        List.bHideFull = Case.bHideFull;
        List.bShowEmpty = Case.bShowEmpty;
        // The joined server is given as a flag, a host and a port. Every entry here has port 1, so
        // the host alone decides which one is spared.
        List.Rebuild(&Servers, {!Case.Joined.empty(), Case.Joined, 1});
        EXPECT_EQ(Order(List), Case.Listed) << Case.bHideFull << Case.bShowEmpty << Case.Joined;
    }

    FZvkServerList List;
    List.Rebuild(&Servers, {});
    // Keeps the row's pointer, so the comparison below is of identity: a new row with equal
    // contents would fail it.
    const auto First = List.Rows[0];
    List.Rebuild(&Servers, {});
    EXPECT_EQ(List.Rows[0], First) << "a server still listed keeps its row object";
    List.Rebuild(nullptr, {});
    EXPECT_TRUE(List.Rows.empty()) << "no browser, no rows";
}

TEST(ServerList, TheSelectionStaysWithItsServerAndFallsToTheFirstRowWhenFilteredOut)
{
    // Pings of 30, 10 and 20 list these as b, c, a.
    FZvkServerEntries Servers = {
        Answered("a.example", 1, "A", 30, 2),
        Answered("b.example", 1, "B", 10, 0),
        Answered("c.example", 1, "C", 20, 1),
    };
    FZvkServerList List;
    List.Rebuild(&Servers, {});
    EXPECT_EQ(List.KeepSelection(&Servers), 0) << "nothing picked: the first row, as it answered";
    EXPECT_EQ(List.SelectedKey(), "b.example:1");

    List.SelectedHost = "A.EXAMPLE";
    List.SelectedPort = 1;
    // Ping is already the sorted column, so this click turns it to 30, 20, 10 and a.example moves
    // from the last row to the first.
    List.ClickHeader(EZvkServerSortColumn::Ping);
    List.Rebuild(&Servers, {});
    EXPECT_EQ(List.KeepSelection(&Servers), 0) << "descending ping puts a.example first; the key follows it";

    // The empty server picked, then "Show empty" unticked.
    List.SelectedHost = "b.example";
    // The filter takes effect with the next Rebuild. What is left, still by falling ping, is
    // a.example at 30 and c.example at 20.
    List.bShowEmpty = false;
    List.Rebuild(&Servers, {});
    EXPECT_EQ(List.KeepSelection(&Servers), 0);
    EXPECT_EQ(List.SelectedKey(), "a.example:1") << "the key was dropped and the first answered row taken";

    // A server the browser dropped keeps its key while the first row has not answered.
    Servers = {Silent("z.example", 2)};
    // The only row is a silent server, which is not picked in place of the missing one, hence -1
    // with the key untouched. FindSelected looks the key up in the entries it is given and finds
    // none.
    List.Rebuild(&Servers, {});
    EXPECT_EQ(List.KeepSelection(&Servers), -1);
    EXPECT_EQ(List.SelectedKey(), "a.example:1");
    EXPECT_EQ(List.FindSelected(&Servers), nullptr) << "and reads as nothing picked";
}

TEST(ServerList, PlayerRowsAreCopiedFromTheSelectedAnswerAndCutSafely)
{
    FZvkServerStatus Entry = Answered("a.example", 1, "A", 30, 0);
    Entry.Course = "hv_remote";
    Entry.Titles["hv_remote"] = "Remote Run";
    // The name stays far longer than 40 letters once its control characters are gone, so both the
    // cut and the clean-up have work to do.
    Entry.Players.push_back({"Wren\x01\x1b[31m" + std::string(300, 'w'), "FLUX", 83.4567, 0, "rlpg"});
    Entry.Players.push_back({"Kai", "", 12.0, 0, ""});
    FZvkServerEntries Servers = {Entry};
    FZvkServerList List;
    List.SelectedHost = "a.example";
    List.SelectedPort = 1;
    // The player rows come from the selected host and port and the entries alone; Rebuild has not
    // been called on this list.
    List.RebuildPlayers(&Servers);
    ASSERT_EQ(List.PlayerRows.size(), 2u);
    const FServerPlayerRow& Wren = *List.PlayerRows[0];
    EXPECT_EQ(Wren.Name.size(), 40u) << "cut to 40 letters";
    EXPECT_EQ(Wren.Name.find_first_of("\x01\x1b"), std::string::npos) << "no control characters";
    EXPECT_EQ(Wren.CourseTitle, "Remote Run");
    // 83.4567 s is one minute and 23.4567 s, rounded to the nearest thousandth.
    EXPECT_EQ(ZvkServerPlayerBestText(Wren), "1:23.457");
    // The modifiers arrive as one string of two-letter codes and are split in order.
    EXPECT_EQ(ZvkServerModifierChips(Wren.Modifiers), (std::vector<std::string>{"rl", "pg"}));
    EXPECT_TRUE(List.PlayerRows[1]->bNoMode);
    EXPECT_EQ(ZvkServerPlayerBestText(*List.PlayerRows[1]), Dash) << "no mode: no best either";

    // Servers holds its own copy of Entry, so the change has to be made there to reach the list.
    Servers[0].bMapSessions = true;
    List.RebuildPlayers(&Servers);
    EXPECT_EQ(List.PlayerRows[0]->CourseTitle, "") << "a map-sessions server names no course for all";
    Servers[0].State = EZvkServerState::Unreachable;
    List.RebuildPlayers(&Servers);
    EXPECT_TRUE(List.PlayerRows.empty());
}

TEST(ServerList, CellTextsFromTheEntry)
{
    struct FBest
    {
        double Seconds;
        std::string Text;
    };
    // Rounding comes before the split into minutes: 59.9996 s becomes 60.000 s and reads 1:00.000,
    // not 0:60.000. Minutes run on past the hour, as 3725.5 s is 62 minutes and 5.5 s.
    for (const FBest& Case : {FBest{83.4567, "1:23.457"}, FBest{59.9996, "1:00.000"}, FBest{3725.5, "62:05.500"}, FBest{0.0, "no time"},
                              FBest{-1.0, "no time"}})
    {
        FServerPlayerRow Row;
        Row.Mode = "CPM";
        Row.BestSeconds = Case.Seconds;
        EXPECT_EQ(ZvkServerPlayerBestText(Row), Case.Text) << Case.Seconds;
    }
    // Each limit belongs to the better step: 60 still gives 4 bars and 61 gives 3. A ping of -1
    // means none was measured and gives no bars.
    const std::pair<int32_t, int32_t> Bars[] = {{0, 4}, {60, 4}, {61, 3}, {120, 3}, {121, 2}, {200, 2}, {201, 1}, {-1, 0}};
    for (const auto& [Ping, Count] : Bars)
        EXPECT_EQ(ZvkPingBars(Ping), Count) << Ping;
    EXPECT_EQ(ZvkPingText(-1), Dash);
    EXPECT_EQ(ZvkPingText(42), "42 ms");

    // Minutes are cut, not rounded, but never below 1: 3599 s reads 59m and 30 s reads 1m. From
    // one day on the minutes are left out, so 90000 s, which is 25 hours, reads 1d 1h.
    const std::pair<int32_t, const char*> Uptimes[] = {{30, "up 1m"},     {3599, "up 59m"},     {3600, "up 1h 0m"},
                                                       {86399, "up 23h 59m"}, {90000, "up 1d 1h"}};
    for (const auto& [Seconds, Text] : Uptimes)
        EXPECT_EQ(ZvkServerUptimeText(Seconds), Text) << Seconds;
    EXPECT_EQ(ZvkGroupedDigits(1234567), "1,234,567");
    EXPECT_EQ(ZvkGroupedDigits(-1000), "-1,000");
    EXPECT_EQ(ZvkGroupedDigits(0), "0");

    FZvkServerStatus Entry = Answered("h.example", 7, "", 10, 3, 0);
    EXPECT_EQ(ZvkServerPlayersText(&Entry), "3") << "no limit: the count alone";
    Entry.MaxPlayers = 16;
    EXPECT_EQ(ZvkServerPlayersText(&Entry), "3 / 16");
    Entry.Records = 1;
    Entry.Uptime = 90000;
    // With CourseCount not set, the map count is the length of this list. Once CourseCount is 1 it
    // wins over the three names, and the word turns singular.
    Entry.Courses = {"a", "b", "c"};
    EXPECT_EQ(ZvkServerStatsText(&Entry), "1 finish \xC2\xB7 up 1d 1h \xC2\xB7 3 maps");
    Entry.CourseCount = 1;
    Entry.Records = 1234567;
    EXPECT_EQ(ZvkServerStatsText(&Entry), "1,234,567 finishes \xC2\xB7 up 1d 1h \xC2\xB7 1 map");
    EXPECT_EQ(ZvkServerRowName(&Entry, {"h.example", 7}), "h.example:7") << "no name: the address";
    EXPECT_EQ(ZvkServerPlayersTitle(&Entry), "Players on h.example:7 (3)");
    EXPECT_EQ(ZvkServerPlayersTitle(nullptr), "Players");

    const FZvkServerStatus Failed = Silent("f.example", 2);
    EXPECT_EQ(ZvkServerPlayersText(&Failed), Dash);
    EXPECT_EQ(ZvkServerRowPing(&Failed), -1) << "a failed query measured nothing";
    EXPECT_EQ(ZvkServerStatsText(&Failed), Dash);
    EXPECT_EQ(ZvkServerWhereText(&Failed), "No answer");
    EXPECT_EQ(ZvkServerWhereText(nullptr), "No server picked");
    EXPECT_EQ(ZvkServerAboutTitle(nullptr), "Server");
    EXPECT_EQ(ZvkServerAboutTitle(&Failed), "f.example:2");

    // The height has a floor of 88, which 0 and 1 rows both get, and a ceiling of 338, already
    // reached at 6 rows.
    EXPECT_EQ(ZvkServerListPaneHeight(0), 88.0f);
    EXPECT_EQ(ZvkServerListPaneHeight(1), 88.0f);
    EXPECT_EQ(ZvkServerListPaneHeight(6), 338.0f);
    EXPECT_EQ(ZvkServerListPaneHeight(40), 338.0f);
}

TEST(ServerList, HostileStatusTextsAreCutAndCountsBounded)
{
    FZvkServerStatus Entry = Answered("h.example", 7, "\x07Evil\r\nName\xE2\x80\xAE" + std::string(500, 'x'), 10, 0, 50000);
    const std::string Name = ZvkServerRowName(&Entry, {"h.example", 7});
    // The cut counts letters, and one letter takes up to 4 bytes in UTF-8.
    EXPECT_LE(Name.size(), 40u * 4u);
    EXPECT_EQ(Name.find_first_of("\x07\r\n"), std::string::npos);
    EXPECT_EQ(Name.find("\xE2\x80\xAE"), std::string::npos) << "no direction override";
    // The limit of 50000 in the entry is shown as 9999.
    EXPECT_EQ(ZvkServerPlayersText(&Entry), "0 / 9999");
    Entry.Mode = "^1LEGACY\x1b";
    EXPECT_EQ(ZvkServerRoomText(&Entry).find('\x1b'), std::string::npos);
}

TEST(ServerList, DirectConnectFields)
{
    struct FPort
    {
        std::string Text;
        int32_t Port;
    };
    // A fraction is cut off, so "80.5" gives 80, but "1.2.3" is no number at all. The last text is
    // too large for 32 bits and must be refused, not wrapped into some valid port.
    for (const FPort& Case : {FPort{"abc", 27961}, FPort{"0", 27961}, FPort{"70000", 27961}, FPort{"", 27961}, FPort{"-80", 27961},
                              FPort{"1.2.3", 27961}, FPort{"65535", 65535}, FPort{"+80", 80}, FPort{"80.5", 80}, FPort{"99999999999999", 27961}})
    {
        // Set again for each case, because a refused text leaves the port as it was; 27961 in the
        // table means untouched.
        int32_t Port = 27961;
        ZvkDirectPortInput(Case.Text, Port);
        EXPECT_EQ(Port, Case.Port) << Case.Text;
    }
    EXPECT_EQ(ZvkDirectAddressInput(std::string(300, 'a')), std::string(253, 'a'));

    struct FAddress
    {
        std::string Text;
        bool bValid;
        std::string Host;
        int32_t Port;
    };
    // The port passed in serves only addresses without one of their own. A bad port after the
    // colon refuses the whole address, whereas ZvkDirectPortInput ignores a bad port and keeps the
    // old one.
    const FAddress Addresses[] = {
        {"play.example.org", true, "play.example.org", 27961},
        {"10.0.0.9:27970", true, "10.0.0.9", 27970},
        {"bad host", false, "", 0},
        {"a.example:0", false, "", 0},
        {"a.example:99999", false, "", 0},
        {"", false, "", 0},
        {"\x01\x02", false, "", 0},
    };
    for (const FAddress& Case : Addresses)
    {
        std::string Host;
        int32_t Port = 0;
        std::string Error;
        EXPECT_EQ(ZvkResolveDirectConnect(Case.Text, 27961, Host, Port, Error), Case.bValid) << Case.Text;
        if (Case.bValid)
        {
            EXPECT_EQ(Host, Case.Host);
            EXPECT_EQ(Port, Case.Port);
            EXPECT_EQ(Error, "");
        }
        else
            EXPECT_EQ(Error, "That is not a server address. Type a host name or an IP address, and a port of 1 to 65535 after a colon if it "
                             "needs one.")
                << Case.Text;
    }
}

TEST(ServerList, TheCourseLineTellsWhatJoiningMeans)
{
    // The entries below are copies of one another: Offered and Missing start from Here, Voting
    // from Offered. A field set here before the copies therefore reaches all three.
    FZvkServerStatus Here = Answered("h.example", 1, "Here", 10, 0);
    Here.Course = "hv_alpha";
    Here.bCourseOnThisPc = true;

    FZvkServerStatus Offered = Here;
    Offered.Course = "hv_zz_offered";
    Offered.bCourseOnThisPc = false;
    Offered.bCourseDownloadable = true;
    FZvkCourseDescriptor Map;
    Map.Id = "hv_zz_offered";
    Map.Title = "Offered";
    // The line shows this as 3.0 MB, so a megabyte counts as 1024 * 1024 bytes. The title is found
    // by the map's Id, which equals the entry's Course.
    Map.Size = 3 * 1024 * 1024;
    Offered.Maps.push_back(Map);

    // This entry could be downloaded too, but a running vote takes the line instead.
    FZvkServerStatus Voting = Offered;
    Voting.VoteCourse = "hv_zz_offered";
    Voting.VoteYes = 3;
    Voting.VotesRequired = 5;
    Voting.VoteSecondsLeft = 20;

    // Neither on this PC nor offered for download, which is what makes the line a warning.
    FZvkServerStatus Missing = Here;
    Missing.bCourseOnThisPc = false;

    FZvkServerStatus Asking = Silent("a.example", 1, EZvkServerState::Waiting);
    FZvkServerStatus Refused = Silent("r.example", 1, EZvkServerState::OtherProtocol);
    // The line shows this text itself, without its trailing control character.
    Refused.StateText = "Needs a newer version of Halvorinth\x07";

    struct FCase
    {
        const FZvkServerStatus* Entry;
        std::string Text;
        bool bWarns;
    };
    const FCase Cases[] = {
        {nullptr, "", false},
        {&Here, "", false},
        {&Offered, "Joining downloads Offered (3.0 MB)", false},
        {&Voting, "Map vote: Offered \xC2\xB7 3 of 5 yes \xC2\xB7 20 s left", false},
        {&Missing, "This room is on a course your version of Halvorinth does not have, and the server does not offer it for download.", true},
        {&Asking, "Asking the server\xE2\x80\xA6", true},
        {&Refused, "Needs a newer version of Halvorinth", true},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkServerCourseLineText(Case.Entry), Case.Text) << Case.Text;
        EXPECT_EQ(ZvkServerCourseLineWarns(Case.Entry), Case.bWarns) << Case.Text;
    }

    Here.Motd = "Welcome\x1b[2J aboard";
    EXPECT_EQ(ZvkServerMotdText(&Here).find('\x1b'), std::string::npos);
    EXPECT_EQ(ZvkServerMotdText(&Asking), "");
}

TEST(ServerList, TheRefreshTimeReadsOnATwelveHourClock)
{
    // Hours 0 and 12 both read as 12, told apart by AM and PM. Minutes always have two digits and
    // hours no leading zero, so 13 and 7 give 1:07 PM.
    const struct
    {
        int32_t Hour;
        int32_t Minute;
        const char* Text;
    } Cases[] = {{0, 5, "12:05 AM"}, {11, 30, "11:30 AM"}, {12, 0, "12:00 PM"}, {13, 7, "1:07 PM"}, {23, 59, "11:59 PM"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkTwelveHourClock(Case.Hour, Case.Minute), Case.Text) << Case.Hour;
    EXPECT_EQ(ZvkServerRefreshedText(nullptr), "Ping measured to first byte");
}
