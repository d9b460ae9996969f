/*
 * Checks how master list and status replies are read, then runs whole browser refreshes against
 * fake peers on the loopback address. The reader tests hand JSON text straight to
 * ZvkReadMasterList or ZvkReadServerStatus and compare the results. The browser tests move
 * everything by hand: a loop steps the peers and ticks the browser until a condition holds. A peer
 * left out of the loop is relied on to stay silent, which holds the browser in a waiting state
 * long enough to check its counts and summary text.
 */
#include "Game/Online/Services/Tests/ZvkOnlinePeer.h"
#include "Game/Online/Services/ZvkServerBrowser.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The compact dump escapes line breaks inside strings, so the newline added here is the only one
// and marks the end of the reply.
std::string Line(const hv::FZvkJson& Object) { return Object.dump() + "\n"; }

// A status the reader accepts, used as the base that tests alter key by key. The empty players
// array is spelled out so that FLoopbackFleet can append to it.
hv::FZvkJson PlainStatus()
{
    return {{"type", "status"}, {"protocol", 1}, {"name", "Harbour"}, {"course", "hv_alpha"}, {"mode", "cpm"},
            {"players", hv::FZvkJson::array()}};
}

// Folds both outcomes into one vector so that a single comparison covers them: accepted entries
// become host:port strings, and a refusal becomes one element holding the status text.
std::vector<std::string> Listed(const hv::FZvkJson& Reply)
{
    std::vector<FZvkServerAddress> Servers;
    std::string Status;
    if (!ZvkReadMasterList(Reply.dump(), Servers, Status))
        return {"refused: " + Status};
    std::vector<std::string> Out;
    for (const FZvkServerAddress& Server : Servers)
        Out.push_back(Server.Host + ":" + std::to_string(Server.Port));
    return Out;
}

TEST(ServerBrowser, ReadsTheMasterList)
{
    // Only the first and last entries survive, so a bad entry costs itself and not the list. The
    // second repeats the first once case is ignored; the rest have a fractional port, port 0, a
    // colon in the host, an empty host, a port sent as a string, or are no object. 65535 is the
    // highest port there is and must pass.
    const hv::FZvkJson Servers = hv::FZvkJson::array({
        {{"host", "a.example.org"}, {"port", 27960}},
        {{"host", "A.EXAMPLE.ORG"}, {"port", 27960}},
        {{"host", "b.example.org"}, {"port", 27950.5}},
        {{"host", "c.example.org"}, {"port", 0}},
        {{"host", "d.example.org:1"}, {"port", 27960}},
        {{"host", ""}, {"port", 27960}},
        {{"host", "e.example.org"}, {"port", "27960"}},
        "not an object",
        {{"host", "10.0.0.9"}, {"port", 65535}},
    });
    EXPECT_EQ(Listed({{"type", "servers"}, {"servers", Servers}}),
              (std::vector<std::string>{"a.example.org:27960", "10.0.0.9:65535"}));
    EXPECT_EQ(Listed({{"type", "servers"}, {"servers", hv::FZvkJson::array()}}), std::vector<std::string>{});
    // The type is matched whatever its case, and the line break in the message becomes a space so
    // that the summary stays on one line.
    EXPECT_EQ(Listed({{"type", "ERROR"}, {"message", "busy\nnow"}}),
              std::vector<std::string>{"refused: The master server refused: busy now"});
    // Good entries do not rescue a reply of an unknown type, and a top level that is an array is
    // refused with the same text.
    EXPECT_EQ(Listed({{"type", "list"}, {"servers", Servers}}),
              std::vector<std::string>{"refused: The master server sent something unreadable"});
    EXPECT_EQ(Listed(hv::FZvkJson::array()), std::vector<std::string>{"refused: The master server sent something unreadable"});

    // Spreading the index over two numbers keeps the 600 addresses distinct, so it is the cap that
    // shortens the list and not the removal of duplicates. The last index kept is 511: 511 / 250
    // is 2 and 511 % 250 is 11, hence 10.0.2.11.
    hv::FZvkJson Many = hv::FZvkJson::array();
    for (int Index = 0; Index < 600; ++Index)
        Many.push_back({{"host", "10.0." + std::to_string(Index / 250) + "." + std::to_string(Index % 250)}, {"port", 27960}});
    const std::vector<std::string> First = Listed({{"type", "servers"}, {"servers", Many}});
    ASSERT_EQ(First.size(), 512u);
    EXPECT_EQ(First.back(), "10.0.2.11:27960") << "the first 512, in list order";
}

TEST(ServerBrowser, ReadsAStatusReply)
{
    hv::FZvkJson Full = PlainStatus();
    // The \x01 escape ends before the H, which is no hex digit. The control character, the tab and
    // the outer spaces must all be gone from the stored name.
    Full["name"] = "  \x01Harbour\t ";
    Full["motd"] = "Welcome";
    Full["country"] = "de";
    // The fraction is cut off, not rounded: 24.7 is stored as 24.
    Full["max_players"] = 24.7;
    // The first name loses its ^1 prefix. The second player was sent with cpm, 9.0 and fj, yet
    // mode, best and loadout come out as empty, -1 and empty; the entry itself must remain.
    Full["players"] = hv::FZvkJson::array({{{"name", "^1Wren"}, {"mode", "flux"}, {"best", 12.5}, {"connected", 30}, {"loadout", "FJ"}},
                                       {{"name", "Kai"}, {"mode", "cpm"}, {"best", 9.0}, {"loadout", "fj"}}});
    // Only the first title is kept, with its spaces trimmed, and the lookup below must find it by
    // an id in capitals.
    Full["titles"] = {{"hv_zz_remote", "  Remote  "}, {"../bad", "x"}, {"hv_beta", ""}};
    // Two offers share an id but not a digest, so finding the 'a' digest shows that the first one
    // wins. The third lacks its size and hashes. GetCourseTitle must also find the title given
    // here, since "titles" does not name this course.
    Full["maps"] = hv::FZvkJson::array({{{"id", "hv_zz_offered"}, {"size", 10}, {"map_hash", 1}, {"sha256", std::string(64, 'a')},
                                     {"title", "Offered"}},
                                    {{"id", "hv_zz_offered"}, {"size", 10}, {"map_hash", 1}, {"sha256", std::string(64, 'b')}},
                                    {{"id", "hv_zz_broken"}}});
    Full["vote"] = {{"course", "hv_beta"}, {"yes", 3}, {"required", 5}, {"seconds_left", 20}};
    FZvkServerStatus Row;
    // Filled in before the read, as the reply carries none of these; the check for 17 shows that
    // the reader leaves the caller's ping alone.
    Row.Host = "h";
    Row.Port = 1;
    Row.Ping = 17;
    ASSERT_TRUE(ZvkReadServerStatus(Line(Full), Row));
    EXPECT_EQ(Row.State, EZvkServerState::Answered);
    EXPECT_EQ(Row.Name, "Harbour");
    EXPECT_EQ(Row.Country, "de") << "stored as sent";
    EXPECT_EQ(Row.MaxPlayers, 24);
    EXPECT_EQ(Row.Ping, 17);
    EXPECT_EQ(Row.Mode, "CPM");
    ASSERT_EQ(Row.Players.size(), 2u);
    EXPECT_EQ(Row.Players[0].Name, "Wren");
    EXPECT_EQ(Row.Players[0].Loadout, "FJ");
    EXPECT_EQ(Row.Players[0].Best, 12.5);
    EXPECT_EQ(Row.Players[1].Name, "Kai") << "a loadout in lower case keeps the player";
    EXPECT_EQ(Row.Players[1].Mode, "");
    EXPECT_EQ(Row.Players[1].Best, -1.0);
    EXPECT_EQ(Row.Players[1].Loadout, "");
    EXPECT_EQ(Row.Titles.size(), 1u) << "bad ids and empty titles are skipped";
    EXPECT_EQ(Row.GetCourseTitle("HV_ZZ_REMOTE"), "Remote");
    ASSERT_EQ(Row.Maps.size(), 1u) << "each id once; unreadable entries dropped";
    EXPECT_EQ(Row.Maps[0].Sha256, std::string(64, 'a'));
    EXPECT_EQ(Row.GetCourseTitle("hv_zz_offered"), "Offered");
    EXPECT_EQ(Row.VoteCourse, "hv_beta");
    EXPECT_EQ(Row.VoteYes, 3);
    EXPECT_EQ(Row.VoteSecondsLeft, 20);

    // A null vote counts as no vote rather than as an error. FR comes out empty where de was kept,
    // so an unusable country is dropped without refusing the status.
    hv::FZvkJson NoVote = PlainStatus();
    NoVote["vote"] = nullptr;
    NoVote["country"] = "FR";
    FZvkServerStatus Plain;
    ASSERT_TRUE(ZvkReadServerStatus(Line(NoVote), Plain)) << "every optional key may be missing";
    EXPECT_EQ(Plain.VoteCourse, "");
    EXPECT_EQ(Plain.Country, "");
    EXPECT_EQ(Plain.Name, "Harbour");
}

TEST(ServerBrowser, RefusedStatusesKeepTheEarlierDetails)
{
    // Replaces or adds one key in an otherwise good status, so that a refusal can be put down to
    // that key.
    const auto With = [](const char* Key, hv::FZvkJson Value) {
        hv::FZvkJson Status = PlainStatus();
        Status[Key] = std::move(Value);
        return Line(Status);
    };
    // Too many players refuse the whole status, unlike an overlong master list, which is cut at
    // 512 entries.
    hv::FZvkJson TooMany = hv::FZvkJson::array();
    for (int Index = 0; Index < 257; ++Index)
        TooMany.push_back({{"name", "p"}});
    // Protocol 1 is the one understood, so 2 and 0 lie on either side and give different advice. A
    // vote without its other keys spoils the status, although a null one does not. The error
    // naming an expected protocol gets a fixed text, while the last message is shown itself, its
    // control character turned into a space.
    const struct
    {
        std::string Reply;
        EZvkServerState State;
        std::string Text;
    } Cases[] = {
        {With("protocol", 2), EZvkServerState::OtherProtocol, "Needs a newer version of Halvorinth"},
        {With("protocol", 0), EZvkServerState::OtherProtocol, "Runs an older version of Halvorinth"},
        {With("max_players", 5000), EZvkServerState::Unreadable, "Sent a status this version cannot read"},
        {With("uptime", -1), EZvkServerState::Unreadable, "Sent a status this version cannot read"},
        {With("players", TooMany), EZvkServerState::Unreadable, "Sent a status this version cannot read"},
        {With("mode", "walking"), EZvkServerState::Unreadable, "Sent a status this version cannot read"},
        {With("vote", {{"yes", 1}}), EZvkServerState::Unreadable, "Sent a status this version cannot read"},
        {"not json\n", EZvkServerState::Unreadable, "Sent a status this version cannot read"},
        {R"({"type":"error","message":"expected protocol 3"})", EZvkServerState::Unreadable,
         "An older lobby that cannot show its details"},
        {R"({"type":"error","message":"full\u0007"})", EZvkServerState::Unreadable, "full "},
    };
    for (const auto& Case : Cases)
    {
        // A fresh row takes a good status first; without that there would be no name to preserve,
        // and one case could lean on the one before.
        FZvkServerStatus Row;
        ASSERT_TRUE(ZvkReadServerStatus(Line(PlainStatus()), Row));
        EXPECT_FALSE(ZvkReadServerStatus(Case.Reply, Row)) << Case.Reply;
        EXPECT_EQ(Row.State, Case.State) << Case.Reply;
        EXPECT_EQ(Row.StateText, Case.Text) << Case.Reply;
        EXPECT_EQ(Row.Name, "Harbour") << Case.Reply << ": the earlier details stay";
    }
}

// Fake servers that all give the same status, plus a master that lists them. The ports come from
// the running peers, so the servers must be created before the list is handed to the master.
// Nothing is answered until a test steps the peer concerned.
struct FLoopbackFleet
{
    std::vector<std::unique_ptr<FZvkLinePeer>> Servers;
    std::unique_ptr<FZvkLinePeer> Master;

    explicit FLoopbackFleet(int Count, int Players = 0)
    {
        hv::FZvkJson Status = PlainStatus();
        for (int Index = 0; Index < Players; ++Index)
            Status["players"].push_back({{"name", "p" + std::to_string(Index)}});
        hv::FZvkJson List = hv::FZvkJson::array();
        for (int Index = 0; Index < Count; ++Index)
        {
            // The status is captured by value because the handler runs after the constructor's
            // locals are gone; the master's list is captured the same way.
            Servers.push_back(std::make_unique<FZvkLinePeer>([Status](const std::string&) { return Line(Status); }));
            List.push_back({{"host", "127.0.0.1"}, {"port", Servers.back()->Port()}});
        }
        Master = std::make_unique<FZvkLinePeer>([List](const std::string& Request) {
            // The comparison is exact, key order included, so it also pins what the browser sends.
            // Any other request does not get the list, and the test waiting for rows fails.
            return Request == R"({"type":"list","protocol":1})" ? Line({{"type", "servers"}, {"servers", List}}) : std::string();
        });
    }
    std::string MasterAddress() const { return "127.0.0.1:" + std::to_string(Master->Port()); }
};

TEST(ServerBrowser, SixteenQueriesAtOnceAndTheNextWhenOneEnds)
{
    // One server more than may be queried at once, so exactly one has to wait.
    FLoopbackFleet Fleet(17);
    FZvkServerBrowser Browser(Fleet.MasterAddress(), {});
    EXPECT_EQ(Browser.GetSummaryText(), "Refresh to find servers");
    Browser.Refresh();
    EXPECT_EQ(Browser.GetSummaryText(), "Asking the master server\u2026");
    // Only the master is stepped here: if a server could answer, it would free a slot before the
    // count is checked.
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Fleet.Master->Step();
            Browser.Tick();
        },
        [&] { return !Browser.GetServers().empty(); }));
    EXPECT_EQ(Browser.GetServers().size(), 17u);
    EXPECT_EQ(Browser.GetQueriesInFlight(), 16u) << "sixteen start in the tick that reads the list";
    // The 17 being checked are the sixteen in flight and the one still waiting.
    EXPECT_EQ(Browser.GetSummaryText(), "17 servers  /  checking 17\u2026");

    // Only the first server answers: the seventeenth starts when it is done.
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Fleet.Servers[0]->Step();
            Browser.Tick();
        },
        [&] { return Browser.GetServers()[0].State == EZvkServerState::Answered; }));
    // One query ended and the waiting one took its place: 16 - 1 + 1.
    EXPECT_EQ(Browser.GetQueriesInFlight(), 16u);
    EXPECT_TRUE(Browser.IsRefreshing());
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            for (auto& Server : Fleet.Servers)
                Server->Step();
            Browser.Tick();
        },
        [&] { return !Browser.IsRefreshing(); }));
    EXPECT_EQ(Browser.GetSummaryText(), "17 servers  /  0 players online");
    // The whole request is compared, so a change to the feature list or its order has to be made
    // here as well.
    EXPECT_EQ(Fleet.Servers[16]->Lines.at(0),
              R"({"type":"status","protocol":1,"features":["loadouts","packages","catalog128","catalog256","orig_caps2","orig_xdf1","orig_gp2","haste_boards"]})");
    EXPECT_GE(Browser.GetServers()[16].Ping, 0);
}

TEST(ServerBrowser, SummaryCountsPlayersOnAnsweredServers)
{
    // One server with one player brings out the singular words; the fleet of 17 covers the plural
    // ones.
    FLoopbackFleet Fleet(1, 1);
    FZvkServerBrowser Browser(Fleet.MasterAddress(), {});
    Browser.Refresh();
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Fleet.Master->Step();
            Browser.Tick();
        },
        [&] { return !Browser.GetServers().empty(); }));
    EXPECT_EQ(Browser.GetSummaryText(), "1 server  /  checking 1\u2026");
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Fleet.Servers[0]->Step();
            Browser.Tick();
        },
        [&] { return !Browser.IsRefreshing(); }));
    EXPECT_EQ(Browser.GetSummaryText(), "1 server  /  1 player online");

    // A requery keeps the row's details while it waits.
    const int32_t Before = Browser.GetRevision();
    // No tick runs between this call and the checks, so the new revision and the queued flag come
    // from the call itself.
    Browser.RequeryServer("127.0.0.1", Fleet.Servers[0]->Port());
    EXPECT_EQ(Browser.GetRevision(), Before + 1);
    EXPECT_TRUE(Browser.FindServer("127.0.0.1", Fleet.Servers[0]->Port())->bQueued);
    EXPECT_EQ(Browser.GetServers()[0].Name, "Harbour");
    // Port 1 is not in the master's list, so this address has no row to query again.
    Browser.RequeryServer("127.0.0.1", 1);
    EXPECT_EQ(Browser.GetServers().size(), 1u) << "a requery never adds a row";
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Fleet.Servers[0]->Step();
            Browser.Tick();
        },
        [&] { return !Browser.IsRefreshing(); }));
    EXPECT_FALSE(Browser.GetServers()[0].bQueued);
    // One request came from the refresh and one from the requery.
    EXPECT_EQ(Fleet.Servers[0]->Lines.size(), 2u);
}

// Nesting far deeper than any reply needs, with keys after it: the reader
// must refuse it, not recurse through it.
std::string DeeplyNested(const std::string& Before, int Levels)
{
    // Before is spliced in as it is, so it must end in a comma. With Levels 2 the middle reads
    // "deep":[[]], which keeps the text well formed and leaves depth as the only reason to refuse
    // it.
    return "{" + Before + R"("deep":)" + std::string(static_cast<size_t>(Levels), '[') + std::string(static_cast<size_t>(Levels), ']') +
           R"(,"after":1,"more":{"a":[1,2]}})";
}

TEST(ServerBrowser, DeeplyNestedRepliesAreRefused)
{
    std::vector<FZvkServerAddress> Servers;
    std::string Status;
    // A good server stands ahead of the nesting, so the empty result shows that a refusal hands
    // over nothing read before it.
    EXPECT_FALSE(ZvkReadMasterList(DeeplyNested(R"("type":"servers","servers":[{"host":"a.example.org","port":27960}],)", 65000),
                                   Servers, Status));
    EXPECT_EQ(Status, "The master server sent something unreadable");
    EXPECT_TRUE(Servers.empty());

    FZvkServerStatus Row;
    const hv::FZvkJson Plain = PlainStatus();
    // Strips the outer braces so the members can be spliced into another object: {"a":1} has 7
    // characters, and substr(1, 5) leaves "a":1.
    const std::string Members = Plain.dump().substr(1, Plain.dump().size() - 2) + ",";
    EXPECT_FALSE(ZvkReadServerStatus(DeeplyNested(Members, 65000), Row));
    EXPECT_EQ(Row.State, EZvkServerState::Unreadable);
    EXPECT_EQ(Row.StateText, "Sent a status this version cannot read");
}

TEST(ServerBrowser, MasterAndServerFailures)
{
    const struct
    {
        std::string Address;
        std::string Summary;
    } Cases[] = {
        {"", "No master server is set. You can still connect by address."},
        {"bad host:1", "The master server address is not valid. You can still connect by address."},
    };
    // There is no tick in this loop: an unusable address must be reported by Refresh itself, which
    // must not leave the browser refreshing.
    for (const auto& Case : Cases)
    {
        FZvkServerBrowser Browser(Case.Address, {});
        Browser.Refresh();
        EXPECT_EQ(Browser.GetSummaryText(), Case.Summary);
        EXPECT_FALSE(Browser.IsRefreshing());
    }

    // Borrows a port number from a peer that is destroyed at the end of the block, so that later
    // connections to it are refused.
    int ClosedPort = 0;
    {
        FZvkLinePeer Gone([](const std::string&) { return std::string(); });
        ClosedPort = Gone.Port();
    }
    FZvkServerBrowser Unreachable("127.0.0.1:" + std::to_string(ClosedPort), {});
    Unreachable.Refresh();
    ASSERT_TRUE(ZvkStepUntil([&] { Unreachable.Tick(); }, [&] { return !Unreachable.IsRefreshing(); }));
    EXPECT_EQ(Unreachable.GetSummaryText(), "The master server is unreachable. You can still connect by address.");

    // The browser reads time through this variable, so the test can pass the time limit without
    // waiting. Both locals are declared before the browser because its clock refers to them.
    double Clock = 50.0;
    int ClockReads = 0;
    FZvkLinePeer SilentMaster([](const std::string&) { return std::string(); });
    FZvkServerBrowser Slow("127.0.0.1:" + std::to_string(SilentMaster.Port()), [&] {
        ++ClockReads;
        return Clock;
    });
    Slow.Refresh();
    // 5.01 seconds after the refresh, and SilentMaster is never stepped, so the next tick must
    // give up.
    Clock = 55.01;
    Slow.Tick();
    EXPECT_EQ(Slow.GetSummaryText(), "The master server did not answer. You can still connect by address.");
    // Given up, it waits idle: its ticks change nothing and read no clock.
    const int32_t Revision = Slow.GetRevision();
    const int ReadsBefore = ClockReads;
    Clock = 90.0;
    for (int Tick = 0; Tick < 3; ++Tick)
        Slow.Tick();
    EXPECT_EQ(Slow.GetSummaryText(), "The master server did not answer. You can still connect by address.");
    EXPECT_EQ(Slow.GetRevision(), Revision);
    EXPECT_FALSE(Slow.IsRefreshing());
    EXPECT_EQ(ClockReads, ReadsBefore);

    // A listed server that refuses the connection is unreachable, not dropped.
    FZvkLinePeer Master([ClosedPort](const std::string&) {
        return Line({{"type", "servers"}, {"servers", hv::FZvkJson::array({{{"host", "127.0.0.1"}, {"port", ClosedPort}}})}});
    });
    FZvkServerBrowser Browser("127.0.0.1:" + std::to_string(Master.Port()), {});
    Browser.Refresh();
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Master.Step();
            Browser.Tick();
        },
        [&] { return !Browser.IsRefreshing(); }));
    ASSERT_EQ(Browser.GetServers().size(), 1u);
    EXPECT_EQ(Browser.GetServers()[0].State, EZvkServerState::Unreachable);
    EXPECT_EQ(Browser.GetServers()[0].StateText, "Connection refused");
    // A ping of -1 marks a row with no measured answer.
    EXPECT_EQ(Browser.GetServers()[0].Ping, -1);
}
}
