/*
 * Runs a real lobby client against a scripted peer and checks which request lines it sends, and
 * when it holds them back. Each session begins with a welcome naming the server's features, since
 * these decide what the client may send. The tests then call the client's setters and compare the
 * lines the peer heard, filtered by type. Waiting periods are skipped by changing the client's own
 * timing fields, so no test has to sleep through them.
 */
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <gtest/gtest.h>

namespace
{
struct FRequestClient
{
    FZvkScriptedPeer Peer;
    FZvkRecordingClient Recorder;
    bool bReady = false;

    // Extra is pasted directly behind the features array inside the welcome object, so when it
    // isn't empty it must start with a comma, as in ,"courses":[...].
    explicit FRequestClient(const std::string& Features, const std::string& Extra = "")
    {
        // Leaving early keeps bReady false, so the test's assert on it fails instead of going on
        // without a connection.
        if (!Peer.IsListening())
            return;
        Recorder.Connect(Peer.Port());
        Peer.Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":)" + Features + Extra +
                 "}\n");
        // Client and peer take turns here, because the welcome only arrives if both sides keep
        // being served.
        bReady = ZvkTickUntil(Client(), [this] { Peer.Step(); }, [this] { return Client().bWelcomed; });
    }
    FZvkLobbyClient& Client() { return Recorder.Client; }
    // The lines of the type the peer heard so far, after a short flush.
    std::vector<std::string> Heard(const std::string& Type)
    {
        ZvkTickUntilSettled(Client(), Peer);
        std::vector<std::string> Found;
        size_t Start = 0;
        // Received is read from its start on every call, so the counts in the tests cover the
        // whole session so far, not just the lines since the last call. A last line without its
        // line break is left out.
        for (size_t End = Peer.Received.find('\n'); End != std::string::npos; End = Peer.Received.find('\n', Start))
        {
            const std::string Line = Peer.Received.substr(Start, End - Start);
            hv::FZvkJson Parsed;
            // Lines that don't parse are skipped, and one without a type compares as an empty
            // string.
            if (hv::ZvkParseJson(Line, Parsed) && Parsed.value("type", "") == Type)
                Found.push_back(Line);
            Start = End + 1;
        }
        return Found;
    }
};
}

TEST(LobbyRequests, SpectateTargetsGoOutOnlyWhenChangedAndAtMostTwiceASecond)
{
    FRequestClient Session(R"(["roster","spectate_info"])");
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // Clearing before any target was sent says nothing.
    Client.SetSpectating(true);
    // No watch field appears in the expected line: with no target sent before, there is nothing to
    // clear.
    Client.SetSpectateTarget("");
    EXPECT_EQ(Session.Heard("spectate"), std::vector<std::string>{R"({"type":"spectate","on":true})"});

    // The first target goes out at once. "P2" is the same id in another case and adds no line, and
    // the clearing has to wait, which makes two lines in all.
    Client.SetSpectateTarget("p2");
    Client.SetSpectateTarget("P2");
    Client.SetSpectateTarget("");
    // The clearing waits for the half second, then goes out as null.
    EXPECT_EQ(Session.Heard("spectate").size(), 2u);
    // Lifts the wait without sleeping; the call after it then sends the clearing that was held
    // back.
    Client.SpectateAllowedAt = 0.0;
    Client.SendSpectateState();
    const std::vector<std::string> Expected = {R"({"type":"spectate","on":true})", R"({"type":"spectate","on":true,"watch":"p2"})",
                                               R"({"type":"spectate","on":true,"watch":null})"};
    EXPECT_EQ(Session.Heard("spectate"), Expected);
}

TEST(LobbyRequests, RacersFlagSpendsTokensOfABucketOfThree)
{
    FRequestClient Session(R"(["roster","racers"])");
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // Showing racers announces itself once after the welcome.
    EXPECT_EQ(Session.Heard("racers"), std::vector<std::string>{R"({"type":"racers","on":true})"});
    // The announcement after the welcome took one of the three tokens. Off and on take the other
    // two, so the last off finds none left and stays unsent.
    Client.SetRacersVisible(false);
    Client.SetRacersVisible(true);
    Client.SetRacersVisible(false);
    EXPECT_EQ(Session.Heard("racers").size(), 3u);
    // Out of tokens: the change waits, and is gone when switched back.
    EXPECT_LT(Client.RacersTokens, 1.0);
    // The last flag sent was on, so switching back leaves nothing to report.
    Client.SetRacersVisible(true);
    // Moving the refill time back acts as if a second had passed. With tokens available again, the
    // unchanged count shows that the flag was not sent because it matches the last one.
    Client.RacersRefilledAt -= 1.0;
    Client.SendRacersFlag();
    EXPECT_EQ(Session.Heard("racers").size(), 3u);
    // Now the flag differs from the last one sent and a token is there, so the fourth line goes
    // out at once.
    Client.SetRacersVisible(false);
    const std::vector<std::string> Lines = Session.Heard("racers");
    ASSERT_EQ(Lines.size(), 4u);
    EXPECT_EQ(Lines[3], R"({"type":"racers","on":false})");
}

TEST(LobbyRequests, LiveHideSendsOneRequestUntilTheServerAnswers)
{
    FRequestClient Session(R"(["roster","live_hide","hide_quota"])");
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // The welcome offers the quota but carries no numbers, so until the server answers the text
    // can only say that it is checking.
    EXPECT_EQ(Client.GetLiveHideStatusText(), "Checking allowance...");
    Client.SetLiveHide(true);
    // The first request is still unanswered, so repeating it adds no line.
    Client.SetLiveHide(true);
    EXPECT_EQ(Session.Heard("live_hide").size(), 1u);
    EXPECT_FALSE(Client.HasRacerToFollow());
    Session.Peer.Say(R"({"type":"live_hide","on":true,"known":true,"counting":false,"remaining":125.2,"refill":3601})"
                     "\n");
    ZvkTickUntil(Client, [&] { Session.Peer.Step(); }, [&] { return Client.bLiveHideOn; });
    // The server has confirmed that hiding is on, so asking for it again changes nothing and the
    // count stays at one.
    Client.SetLiveHide(true);
    EXPECT_EQ(Session.Heard("live_hide").size(), 1u);
    // 125.2 s rounds up to 2:06; 3601 s is 61 whole minutes.
    EXPECT_EQ(Client.GetLiveHideStatusText(), "Paused  2:06");
    const std::string Help = Client.GetLiveHideHelpText();
    EXPECT_NE(Help.find("\n2:06 remaining. Time returns gradually, 72 hours after it was used."), std::string::npos);
    EXPECT_TRUE(Help.ends_with("\nTime starts returning in 1h 01m.")) << Help;
}

TEST(LobbyRequests, ChatPicksTheChannelTheServerOffers)
{
    struct FCase
    {
        const char* Features;
        bool bGlobal;
        bool bMap;
        const char* Expected;
    };
    // A channel the server lacks is never swapped for another: global without network_chat sends
    // nothing, even when the map channel is asked for as well. The map channel needs both map_chat
    // and map_sessions. With neither channel asked for, network_chat adds "server", and without it
    // no channel is named.
    const FCase Cases[] = {
        {R"([])", false, false, R"({"type":"chat","text":"hi"})"},
        {R"(["network_chat"])", false, false, R"({"type":"chat","text":"hi","channel":"server"})"},
        {R"(["network_chat"])", true, false, R"({"type":"chat","text":"hi","channel":"global"})"},
        {R"([])", true, false, ""},
        {R"(["map_chat"])", false, true, ""},
        {R"(["map_chat","map_sessions"])", false, true, R"({"type":"chat","text":"hi","channel":"map"})"},
        {R"(["map_chat","map_sessions"])", true, true, ""},
    };
    for (const FCase& Case : Cases)
    {
        // Features arrive with the welcome, so each case needs a session of its own.
        FRequestClient Session(Case.Features);
        ASSERT_TRUE(Session.bReady);
        // Blank text must not go out; if it did, the line count below would be one too high.
        Session.Client().SendChat("   ", false, false);
        Session.Client().SendChat("hi", Case.bGlobal, Case.bMap);
        const std::vector<std::string> Lines = Session.Heard("chat");
        EXPECT_EQ(Lines.size(), *Case.Expected != '\0' ? 1u : 0u) << Case.Features << Case.bGlobal << Case.bMap;
        if (!Lines.empty())
        {
            EXPECT_EQ(Lines[0], Case.Expected);
        }
    }
    FRequestClient Session("[]");
    ASSERT_TRUE(Session.bReady);
    // 300 characters are cut to the first 240 and sent, not refused.
    Session.Client().SendChat(std::string(300, 'a'), false, false);
    EXPECT_EQ(Session.Heard("chat"), std::vector<std::string>{R"({"type":"chat","text":")" + std::string(240, 'a') + R"("})"});
}

TEST(LobbyRequests, CourseRequestsNeedARoomCourseAndWaitASecond)
{
    FRequestClient Session(R"(["map_sessions"])", R"(,"courses":["hv_first_steps"])");
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // The welcome lists one course, and a course outside that list is turned down before anything
    // is sent.
    EXPECT_FALSE(Client.SelectCourse("hv_elsewhere"));
    // A racer's track is put in first, so that the check below can see an accepted request empty
    // the tracks.
    Client.RaceTracks["p1"].Samples.push_back(FZvkRacerState{});
    // The listed course is found regardless of case, while RequestedCourse keeps the spelling that
    // was asked for.
    EXPECT_TRUE(Client.SelectCourse("HV_First_Steps"));
    // A second request straight after the first is refused, so the peer hears a single line.
    EXPECT_FALSE(Client.SelectCourse("hv_first_steps"));
    EXPECT_TRUE(Client.RaceTracks.empty());
    EXPECT_EQ(Client.RequestedCourse, "HV_First_Steps");
    EXPECT_EQ(Session.Heard("select_course").size(), 1u);
}

TEST(LobbyRequests, AppearanceGoesOutOnChangeOnly)
{
    FRequestClient Session(R"(["appearance","characters"])");
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    Client.UpdatePlayerAppearance("F80", FZvkSurfaceColors{}, "relay");
    // With the wait lifted, a missing second line can only mean that nothing changed, not that the
    // update was held back.
    Client.AppearanceAllowedAt = 0.0;
    // Not a colour: the previous one stays and nothing changed.
    Client.UpdatePlayerAppearance("orange", FZvkSurfaceColors{}, "relay");
    const std::vector<std::string> Lines = Session.Heard("appearance");
    ASSERT_EQ(Lines.size(), 1u);
    // The colour goes out in lower case, "F80" as "f80", and the default surface colours add no
    // field to the line.
    EXPECT_EQ(Lines[0], R"({"type":"appearance","color":"f80","character":"relay"})");
    EXPECT_EQ(Client.NameColor, "f80");
}
