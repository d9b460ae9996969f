/*
 * Tests what a welcomed client sends and refuses to send, depending on the features the server
 * offered. FWelcomed connects a client to a scripted peer and gives it a welcome built by
 * WelcomeWith. A test then calls the client and reads back, through Heard, the JSON lines that
 * reached the peer. Those lines add up over a session, so a count covers what was sent since the
 * start.
 */
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <gtest/gtest.h>

namespace
{
// A client joined to a scripted peer with the given welcome.
struct FWelcomed
{
    FZvkScriptedPeer Peer;
    FZvkRecordingClient Recorder;
    // Stays false if the peer could not listen or the welcome was not accepted in time. A
    // constructor cannot use the ASSERT macros, so each test asserts this first.
    bool bReady = false;

    explicit FWelcomed(const std::string& Welcome)
    {
        if (!Peer.IsListening())
            return;
        Recorder.Connect(Peer.Port());
        // The newline is added here, so the welcome texts are written without one.
        Peer.Say(Welcome + "\n");
        bReady = ZvkTickUntil(Recorder.Client, [this] { Peer.Step(); }, [this] { return Recorder.Client.bWelcomed; });
    }
    // The lines the peer heard after hello, once the client wrote them.
    std::vector<hv::FZvkJson> Heard(const char* Type)
    {
        // Lets pending lines arrive first. Without this, a test that expects nothing to be sent
        // could pass too early.
        ZvkTickUntilSettled(Recorder.Client, Peer, 0.2);
        std::vector<hv::FZvkJson> Found;
        size_t Start = 0;
        // Reads from the beginning of Received at each call and stops at the last newline, so a
        // half-received line is not parsed.
        for (size_t End = Peer.Received.find('\n'); End != std::string::npos; End = Peer.Received.find('\n', Start))
        {
            hv::FZvkJson Line;
            // Parsing comes first, because Line has no type to look at when the text is not JSON.
            if (hv::ZvkParseJson(std::string_view(Peer.Received).substr(Start, End - Start), Line) && Line["type"] == Type)
                Found.push_back(Line);
            Start = End + 1;
        }
        return Found;
    }
    FZvkLobbyClient& Client() { return Recorder.Client; }
};

// Both arguments are raw JSON. Features is a whole array, and Extra has to bring its own leading
// comma, as in ,"identity":{...}.
std::string WelcomeWith(const std::string& Features, const std::string& Extra = "")
{
    return R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","features":)" + Features + Extra + "}";
}

TEST(LobbySession, HelloCarriesTheKeyInLowerHexAndTheFeaturesInOrder)
{
    std::vector<uint8_t> Seed(32, 0x42);
    FZvkIdentityKeyPair Keys;
    ASSERT_TRUE(ZvkDeriveKeyPair(Seed, Keys));
    const hv::FZvkJson Hello = ZvkMakeHelloMessage("Runner", "f80", Keys, FZvkSurfaceColors{}, "relay");
    std::vector<std::string> Order;
    // Collects the keys as they are stored, so the comparison below covers their order and not
    // just their presence.
    for (const auto& Item : Hello.items())
        Order.push_back(Item.key());
    EXPECT_EQ(Order, (std::vector<std::string>{"type", "client_build", "protocol", "name", "character", "features", "surfaceColors",
                                                "color", "key"}));
    EXPECT_EQ(Hello["client_build"], 2026112901);
    EXPECT_EQ(Hello["features"].size(), 39u);
    // A fixed index, so inserting a feature before this one breaks the test.
    EXPECT_EQ(Hello["features"][15], "identity");
    EXPECT_EQ(Hello["key"], ZvkBytesToHex(Keys.PublicKey));
    // An empty colour and an empty key pair leave their fields out altogether instead of sending
    // them empty.
    const hv::FZvkJson Keyless = ZvkMakeHelloMessage("Runner", "", FZvkIdentityKeyPair{}, FZvkSurfaceColors{}, "relay");
    EXPECT_FALSE(Keyless.contains("key"));
    EXPECT_FALSE(Keyless.contains("color"));
}

TEST(LobbySession, WelcomeFeaturesIgnoreCaseAndSkipWhatIsNotAName)
{
    FWelcomed Session(WelcomeWith(R"(["Roster",5,"LIVE_HIDE","records_db","ghost_v7"])",
                                  R"(,"identity":{"names":["a","b","c","d","e","f","g","h","i","j"]})"));
    ASSERT_TRUE(Session.bReady);
    const FZvkServerFeatures& Features = Session.Client().Features;
    // "Roster" and "LIVE_HIDE" count in spite of their case, and the number 5 between them is
    // skipped without failing the welcome.
    EXPECT_TRUE(Features.bRoster);
    EXPECT_TRUE(Features.bLiveHide);
    EXPECT_TRUE(Features.Offers("RECORDS_DB"));
    // A name that merely starts like a ghost feature does not turn ghosts on.
    EXPECT_FALSE(Features.bGhosts);
    // The identity was not proven, so what the server said of it is dropped.
    EXPECT_TRUE(Session.Client().ServerIdentityInfo.Names.empty());
    // The test never asks for the roster; the client requests it once by itself when the server
    // offers it.
    EXPECT_EQ(Session.Heard("roster").size(), 1u);
}

TEST(LobbySession, ANameErrorStoresThePostingBlockAndReachesTheNameHandler)
{
    FWelcomed Session(WelcomeWith("[]"));
    ASSERT_TRUE(Session.bReady);
    std::vector<std::string> Rejections;
    Session.Client().OnNameRejected = [&](const std::string& Code, const std::string& Text) { Rejections.push_back(Code + "|" + Text); };
    // The newline is a separate literal because a raw string would send a backslash and an n.
    Session.Peer.Say(R"({"type":"error","code":"default_name","message":"Not posted. Pick a name first."})"
                     "\n");
    ASSERT_TRUE(ZvkTickUntil(Session.Client(), [&] { Session.Peer.Step(); }, [&] { return !Rejections.empty(); }));
    EXPECT_EQ(Rejections, std::vector<std::string>{"default_name|Not posted. Pick a name first."});
    EXPECT_EQ(Session.Client().PostingBlockCode, "default_name");
    // The handler above got the whole message, while the stored one has lost its leading "Not
    // posted. ".
    EXPECT_EQ(Session.Client().PostingBlockMessage, "Pick a name first.");
    EXPECT_FALSE(Session.Client().CanSubmitTime());
}

TEST(LobbySession, ThreeTimesGoOutAtOnceAndTheFourthWaitsFiveSeconds)
{
    hv::FakeClock Clock;
    // Installed before the client is created, so that the client runs on the fake clock from its
    // first reading.
    hv::ScopedClockSource UseClock(Clock);
    FWelcomed Session(WelcomeWith(R"(["splits64"])"));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // Runs 0 to 2 use up the allowance of three and run 3 is refused.
    for (int Run = 0; Run < 4; ++Run)
        Client.SubmitTime("hv_first_steps", "cpm", 1, 2, 20.0 + Run, {}, "", FZvkRunSpeedStats{});
    EXPECT_EQ(Session.Heard("submit_time").size(), 3u);
    // Five seconds bring back one submission, and the next call spends it: 3 + 1 = 4 lines in all.
    Clock.Advance(5.0);
    Client.SubmitTime("hv_first_steps", "cpm", 1, 2, 30.0, {}, "", FZvkRunSpeedStats{});
    EXPECT_EQ(Session.Heard("submit_time").size(), 4u);
    Clock.Advance(15.0);
    // Asserting a full allowance proves that the refusals below come from the values and not from
    // the rate. After 15 seconds at one per five seconds it is back at 3. The total staying at 4
    // also shows that the refused run was not kept for later.
    ASSERT_EQ(Client.SubmitAllowance(), 3.0);
    // Out of range, or on another course: never sent.
    Client.SubmitTime("hv_first_steps", "cpm", 1, 2, 86400.001, {}, "", FZvkRunSpeedStats{});
    Client.SubmitTime("hv_first_steps", "cpm", 1, 2, 0.09, {}, "", FZvkRunSpeedStats{});
    Client.SubmitTime("hv_other", "cpm", 1, 2, 10.0, {}, "", FZvkRunSpeedStats{});
    // This one has a valid time and course, but the welcome did not offer loadouts.
    Client.SubmitTime("hv_first_steps", "cpm", 1, 2, 10.0, {}, "RLPG", FZvkRunSpeedStats{});
    EXPECT_EQ(Session.Heard("submit_time").size(), 4u);
    Session.Peer.Say(R"({"type":"error","message":"time submission RATE LIMIT"})"
                     "\n");
    ASSERT_TRUE(ZvkTickUntil(Client, [&] { Session.Peer.Step(); }, [&] { return !Session.Recorder.Errors.empty(); }));
    EXPECT_EQ(Session.Recorder.Errors, std::vector<std::string>{"time submission RATE LIMIT"});
    // The server's rate limit message blocks submitting although the client's own allowance was
    // full, and its capitals do not matter.
    EXPECT_FALSE(Client.CanSubmitTime());
}

TEST(LobbySession, SplitsAreCutToTheServersLimitAndTinyOnesSentAsNull)
{
    std::vector<double> Splits;
    for (int Index = 1; Index <= 40; ++Index)
        Splits.push_back(Index * 0.5);
    // Overwrites the first of the splits 0.5, 1.0 to 20.0 with one too small to be sent as a
    // number.
    Splits[0] = 0.0005;
    for (const bool bSplits64 : {false, true})
    {
        FWelcomed Session(WelcomeWith(bSplits64 ? R"(["splits64"])" : "[]"));
        ASSERT_TRUE(Session.bReady);
        Session.Client().SubmitTime("hv_first_steps", "cpm", 1, 2, 25.0, Splits, "", FZvkRunSpeedStats{});
        const std::vector<hv::FZvkJson> Sent = Session.Heard("submit_time");
        ASSERT_EQ(Sent.size(), 1u);
        EXPECT_EQ(Sent[0]["splits"].size(), bSplits64 ? 40u : 32u);
        // Null holds the place of the tiny split, so the second one, 1.0, is still at index 1.
        EXPECT_TRUE(Sent[0]["splits"][0].is_null());
        EXPECT_EQ(Sent[0]["splits"][1], 1.0);
        EXPECT_EQ(Sent[0]["mode"], "CPM");
        EXPECT_FALSE(Sent[0].contains("loadout"));
    }
}

TEST(LobbySession, LoadoutTimesNeedTheBoardsOfTheirParts)
{
    const struct
    {
        const char* Features;
        const char* Loadout;
        // FJHS needs force_jump and haste_boards besides loadouts, whereas RLPG is content with
        // loadouts alone.
        bool bSent;
    } Cases[] = {
        {R"(["loadouts","force_jump"])", "FJHS", false},
        {R"(["loadouts","force_jump","haste_boards"])", "FJHS", true},
        {R"(["loadouts"])", "RLPG", true},
        {"[]", "RLPG", false},
    };
    for (const auto& Case : Cases)
    {
        FWelcomed Session(WelcomeWith(Case.Features));
        ASSERT_TRUE(Session.bReady);
        Session.Client().SubmitTime("hv_first_steps", "cpm", 1, 2, 25.0, {}, Case.Loadout, FZvkRunSpeedStats{});
        const std::vector<hv::FZvkJson> Sent = Session.Heard("submit_time");
        EXPECT_EQ(Sent.size(), Case.bSent ? 1u : 0u) << Case.Features << " " << Case.Loadout;
        // The EXPECT above does not stop the test, so an empty list has to be ruled out before its
        // first entry is read.
        if (Case.bSent && !Sent.empty())
        {
            EXPECT_EQ(Sent[0]["loadout"], Case.Loadout);
        }
    }
}

TEST(LobbySession, ARunTopIsCappedAndReportedOnlyForTheOwnBoard)
{
    FWelcomed Session(WelcomeWith(R"(["speed_records"])"));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // Makes this the client's current board before the run begins.
    Client.RequestRecords("hv_first_steps", "cpm", 1, 2, "");
    Client.BeginRunTop("hv_first_steps", "cpm", 1, 2, "");
    Client.NoteRunSpeed(900.0f, true);
    // The highest speed of the run, 73000, goes out as 50000.
    Client.NoteRunSpeed(73000.0f, true);
    Client.FlushRunTop();
    Client.BeginRunTop("hv_first_steps", "cpm", 1, 2, "");
    Client.NoteRunSpeed(1200.0f, true);
    Client.NoteRunSpeed(5.0f, false);
    Client.FlushRunTop();
    const std::vector<hv::FZvkJson> Sent = Session.Heard("run_top");
    // Two runs were flushed but one line is expected: the second run, with 1200 and a note passed
    // false, adds none.
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0]["max_speed"], 50000);
    EXPECT_EQ(Sent[0]["course"], "hv_first_steps");
}

TEST(LobbySession, FeatureRequestsPassOnlyThroughTheirFeaturesAndNeverWithSql)
{
    FWelcomed Session(WelcomeWith(R"(["records_db","records_browser"])"));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    EXPECT_TRUE(Client.SendFeatureRequest(hv::FZvkJson{{"type", "db_query"}}));
    // The same type as the line before, refused just because it carries an sql field.
    EXPECT_FALSE(Client.SendFeatureRequest(hv::FZvkJson{{"type", "db_query"}, {"sql", "DROP TABLE runs"}}));
    EXPECT_FALSE(Client.SendFeatureRequest(hv::FZvkJson{{"type", "db_rankings"}}));
    EXPECT_FALSE(Client.SendFeatureRequest(hv::FZvkJson{{"type", "pm"}}));
    EXPECT_TRUE(Client.SendFeatureRequest(hv::FZvkJson{{"type", "db_recent"}, {"category", "normal"}}));
    // The category decides here, since the same request with "normal" went through.
    EXPECT_FALSE(Client.SendFeatureRequest(hv::FZvkJson{{"type", "db_recent"}, {"category", "segmented"}}));
    EXPECT_FALSE(Client.SendFeatureRequest(hv::FZvkJson{{"type", "shell"}}));
    // The refused query must not have reached the peer, which its return value alone would not
    // show.
    EXPECT_EQ(Session.Heard("db_query").size(), 1u);
}
}
