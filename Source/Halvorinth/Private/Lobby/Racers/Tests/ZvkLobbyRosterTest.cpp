/*
 * Runs a real lobby client against a scripted peer and checks how roster lines turn into the
 * client's player list. A session has to be welcomed first; after that a test delivers one line at
 * a time, waits until the client has handled it or lost the connection, and reads the client's
 * fields. An optional value out of its range falls back without harming the rest of the roster,
 * while a roster of the wrong shape ends the connection. The last test sets the client's fields by
 * hand and needs no peer.
 */
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"

#include <gtest/gtest.h>

namespace
{
// A client welcomed by a scripted peer that offers the given features.
struct FRosterClient
{
    FZvkScriptedPeer Peer;
    FZvkRecordingClient Recorder;
    bool bReady = false;

    // Features is pasted into the welcome as it is, so it has to be a JSON array such as
    // ["roster"] or []. If the peer cannot listen, nothing connects and bReady stays false, so the
    // tests assert bReady before they use the client.
    explicit FRosterClient(const std::string& Features)
    {
        if (!Peer.IsListening())
            return;
        Recorder.Connect(Peer.Port());
        Peer.Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":)" + Features + "}\n");
        // Both ends are driven from the test's thread, so the wait has to step the peer as well as
        // tick the client.
        bReady = ZvkTickUntil(Client(), [this] { Peer.Step(); }, [this] { return Client().bWelcomed; });
    }
    FZvkLobbyClient& Client() { return Recorder.Client; }
    // Says a line and ticks until the client handled it.
    void Deliver(const std::string& Line)
    {
        // Taken before the line is sent, so that lines handled earlier cannot end the wait.
        const int64_t Before = Client().NetStats.LinesHandled;
        Peer.Say(Line + "\n");
        // A refused line closes the connection, so losing it ends the wait too. The result is not
        // passed on: callers find out from bConnected or the player list.
        ZvkTickUntil(Client(), [this] { Peer.Step(); }, [&] { return Client().NetStats.LinesHandled > Before || !Client().bConnected; });
    }
};

// Player is the inside of the players array: an empty string gives a roster of nobody, and objects
// joined by commas give several players. Extra follows the array and has to bring its own leading
// comma.
std::string RosterOf(const std::string& Player, const std::string& Extra = "")
{
    return R"({"type":"roster","players":[)" + Player + "]" + Extra + "}";
}
}

TEST(LobbyRoster, ReadsEachFieldWithinItsRangeAndFallsBackOutsideIt)
{
    FRosterClient Session(R"(["roster"])");
    ASSERT_TRUE(Session.bReady);
    struct FCase
    {
        const char* Fields;
        std::function<bool(const FZvkLobbyPlayer&)> Holds;
        const char* Why;
    };
    // The rows run in turn on one client and describe the same player, so a value left over from
    // an earlier row would show: after 61.5 was kept, the lower-case loadout row still expects -1.
    // That row also shows that a bad loadout takes mode and best down with it, while a null
    // loadout leaves the mode, upper-cased to CPM. The live_hidden row stays false because the
    // welcome offered only "roster".
    const FCase Cases[] = {
        {R"("best":0.05)", [](const FZvkLobbyPlayer& P) { return P.BestSeconds == -1.0; }, "best below 0.1"},
        {R"("best":90000)", [](const FZvkLobbyPlayer& P) { return P.BestSeconds == -1.0; }, "best past a day"},
        {R"("best":61.5)", [](const FZvkLobbyPlayer& P) { return P.BestSeconds == 61.5; }, "best kept"},
        {R"("ping":60001)", [](const FZvkLobbyPlayer& P) { return P.PingMs == -1; }, "ping past 60000"},
        {R"("ping":42.9)", [](const FZvkLobbyPlayer& P) { return P.PingMs == 42; }, "ping fraction dropped"},
        {R"("sid":2.5)", [](const FZvkLobbyPlayer& P) { return P.Sid == 0; }, "sid not whole"},
        {R"("sid":-4)", [](const FZvkLobbyPlayer& P) { return P.Sid == 0; }, "sid negative"},
        {R"("map_hash":-1)", [](const FZvkLobbyPlayer& P) { return P.MapHash == 0; }, "map hash negative"},
        {R"("map_hash":4294967295)", [](const FZvkLobbyPlayer& P) { return P.MapHash == 4294967295u; }, "map hash at its top"},
        {R"("mode":"cpm","best":20,"loadout":"ab")",
         [](const FZvkLobbyPlayer& P) { return P.Mode.empty() && P.BestSeconds == -1.0 && P.Loadout.empty(); }, "lower-case loadout"},
        {R"("mode":"cpm","best":20,"loadout":"ABCDEFGHI")", [](const FZvkLobbyPlayer& P) { return P.Mode.empty(); }, "nine letters"},
        {R"("mode":"cpm","loadout":null)", [](const FZvkLobbyPlayer& P) { return P.Mode == "CPM" && P.Loadout.empty(); }, "null loadout"},
        {R"("watching":"p2")", [](const FZvkLobbyPlayer& P) { return P.Watching.empty(); }, "watching without spectating"},
        {R"("spectating":true,"watching":"p2")", [](const FZvkLobbyPlayer& P) { return P.Watching == "p2"; }, "watching"},
        {R"("racers":"yes")", [](const FZvkLobbyPlayer& P) { return !P.bRacers; }, "racers as text"},
        {R"("live_hidden":true)", [](const FZvkLobbyPlayer& P) { return !P.bLiveHidden; }, "live hide not offered"},
        {R"("fingerprint":"  ABCD-0123  ")", [](const FZvkLobbyPlayer& P) { return P.Fingerprint == "ABCD-0123"; }, "fingerprint trimmed"},
        {R"("key":"abc")", [](const FZvkLobbyPlayer& P) { return P.Fingerprint.empty(); }, "odd key"},
        {R"("color":"F0a")", [](const FZvkLobbyPlayer& P) { return P.Color == "f0a"; }, "colour lower-cased"},
        {R"("color":"ff00")", [](const FZvkLobbyPlayer& P) { return P.Color.empty(); }, "colour of four digits"},
        {R"("character":"nobody-knows")", [](const FZvkLobbyPlayer& P) { return P.Character == "relay"; }, "unknown character"},
    };
    for (const FCase& Case : Cases)
    {
        Session.Deliver(RosterOf(std::string(R"({"id":"p1","name":"Ann",)") + Case.Fields + "}"));
        // The rows share one connection, so once it is closed the later rows could tell nothing.
        ASSERT_TRUE(Session.Client().bConnected) << Case.Why;
        ASSERT_EQ(Session.Client().Players.size(), 1u) << Case.Why;
        EXPECT_EQ(Session.Client().Players[0].Name, "Ann") << Case.Why;
        EXPECT_TRUE(Case.Holds(Session.Client().Players[0])) << Case.Why;
    }
}

TEST(LobbyRoster, KeepsLimitsAndTheEarliestConnectionAndPrunesTracks)
{
    FRosterClient Session(R"(["roster"])");
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    Session.Deliver(RosterOf(R"({"id":"P1","name":"Ann","connected":100,"sid":7},{"id":"me","name":"Me","sid":8})",
                             R"(,"you":"me","server":"  Stand  ","max_players":12.7)"));
    ASSERT_EQ(Client.Players.size(), 2u);
    // Blanks around the server name are trimmed, and 12.7 loses its fraction.
    EXPECT_EQ(Client.ServerName, "Stand");
    EXPECT_EQ(Client.MaxPlayers, 12);
    // The own player's sid 8 gets no entry, so the map holds just the 7 of the other player.
    ASSERT_EQ(Client.SidToId.size(), 1u);
    EXPECT_EQ(Client.SidToId[7], "P1");
    const double FirstSince = Client.Players[0].ConnectedSince;
    Client.RaceTracks["p1"].Samples.push_back(FZvkRacerState{});
    Client.RaceTracks["gone"].Samples.push_back(FZvkRacerState{});

    // The same player in another letter case says it connected later.
    Session.Deliver(RosterOf(R"({"id":"p1","name":"Ann","connected":1})", R"(,"max_players":5000)"));
    ASSERT_EQ(Client.Players.size(), 1u);
    // Having been connected for 1 second would mean a later start than the 100 seconds reported
    // before. The earlier start is kept, while ConnectedSeconds takes the new number.
    EXPECT_EQ(Client.Players[0].ConnectedSince, FirstSince);
    EXPECT_EQ(Client.Players[0].ConnectedSeconds, 1);
    // 5000 is out of range and this roster names no server, so both values stay as the first
    // roster set them.
    EXPECT_EQ(Client.MaxPlayers, 12);
    EXPECT_EQ(Client.ServerName, "Stand");
    // The track was stored as "p1" and is found as "P1", so letter case does not matter in the
    // keys. "gone" belongs to no player in the roster and is pruned.
    EXPECT_EQ(Client.RaceTracks.count("P1"), 1u);
    EXPECT_EQ(Client.RaceTracks.count("gone"), 0u);

    // A roster of nobody clears the players and the remaining track but leaves the own id alone.
    Session.Deliver(RosterOf(""));
    EXPECT_TRUE(Client.Players.empty());
    EXPECT_TRUE(Client.RaceTracks.empty());
    EXPECT_EQ(Client.OwnId, "me");
}

TEST(LobbyRoster, RefusesABrokenRosterWholeAndClosesTheConnection)
{
    // In the first line two valid players do not make up for a third without a name. The second
    // has an object where the array belongs, and the third has no players at all.
    const char* Broken[] = {
        R"({"type":"roster","players":[{"id":"a","name":"A"},{"id":"b","name":"B"},{"id":"c"}]})",
        R"({"type":"roster","players":{"id":"a"}})",
        R"({"type":"roster"})",
    };
    for (const char* Line : Broken)
    {
        // A refused line costs the connection, so each broken line gets a new session. The valid
        // roster before it shows that the session worked until then.
        FRosterClient Session(R"(["roster"])");
        ASSERT_TRUE(Session.bReady);
        Session.Deliver(RosterOf(R"({"id":"a","name":"A"})"));
        ASSERT_EQ(Session.Client().Players.size(), 1u);
        Session.Deliver(Line);
        EXPECT_FALSE(Session.Client().bConnected) << Line;
        EXPECT_EQ(Session.Client().StatusText, "Invalid lobby protocol message") << Line;
    }
    std::string Many = R"({"type":"roster","players":[)";
    // 257 well-formed players with distinct ids, x0 to x256, so it is the length of the list and
    // not an entry that gets the line refused.
    for (int Index = 0; Index < 257; ++Index)
        Many += std::string(Index > 0 ? "," : "") + R"({"id":"x)" + std::to_string(Index) + R"(","name":"X"})";
    FRosterClient Crowded(R"(["roster"])");
    ASSERT_TRUE(Crowded.bReady);
    Crowded.Deliver(Many + "]}");
    EXPECT_FALSE(Crowded.Client().bConnected);

    // Without the feature the roster is refused as well.
    FRosterClient Plain("[]");
    ASSERT_TRUE(Plain.bReady);
    Plain.Deliver(RosterOf(R"({"id":"a","name":"A"})"));
    EXPECT_FALSE(Plain.Client().bConnected);
}

TEST(LobbyRoster, ShowsRacersOfTheOwnCourseOnlyWithMapSessions)
{
    FZvkLobbyClient Client;
    FZvkLobbyPlayer Elsewhere;
    Elsewhere.Course = "hv_other";
    Elsewhere.bLoading = true;
    // Without map sessions neither another course nor loading hides a racer.
    EXPECT_TRUE(Client.ShouldShowRacer(Elsewhere));

    Client.Features.bMapSessions = true;
    EXPECT_FALSE(Client.ShouldShowRacer(Elsewhere));
    Client.bOwnBoardSet = true;
    // Course names match whatever their letter case, but the map hash has to be equal: 9 is shown
    // and 8 is not.
    Client.OwnBoard.Course = "HV_First";
    Client.OwnBoard.MapHash = 9;
    FZvkLobbyPlayer Here;
    Here.Course = "hv_first";
    Here.MapHash = 9;
    EXPECT_TRUE(Client.ShouldShowRacer(Here));
    Here.MapHash = 8;
    EXPECT_FALSE(Client.ShouldShowRacer(Here));
    // Back to the matching hash, so that the requested course alone is what hides the racer next.
    Here.MapHash = 9;
    Client.RequestedCourse = "hv_next";
    EXPECT_FALSE(Client.ShouldShowRacer(Here));
}
