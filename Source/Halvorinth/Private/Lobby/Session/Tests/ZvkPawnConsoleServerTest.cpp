// The player console's server commands reach the pawn's lobby: joining,
// leaving and rejoining, chat, votes, the random course, live hide and
// following a racer by name.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
class PawnConsoleServer : public FZvkPawnLobbyTest
{
protected:
    // The lines the console printed for one typed line, as "NAME: text".
    std::vector<std::string> Type(const std::string& Line)
    {
        // Only lines printed during the call itself are returned, since no frame runs in between.
        // Answers that come later over the connection need FramesUntil. The count taken before
        // works as an index only while the console keeps its older lines.
        const size_t Before = Pawn->GetConsoleLines().size();
        Pawn->ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
        const std::vector<std::string> Lines = Pawn->GetConsoleLines();
        return std::vector<std::string>(Lines.begin() + static_cast<std::ptrdiff_t>(Before), Lines.end());
    }

    // A peer on loopback that welcomes the pawn with these welcome members.
    void JoinPeer(const std::string& Members)
    {
        // Each call makes a new peer. The welcome is sent only after the pawn's hello is heard.
        // Members must not be empty, because a comma stands before it. A failed ASSERT here leaves
        // only this helper, not the calling test.
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"legacy","id":"p1",)" + Members + "}\n");
        ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
    }

    // Lines the peer heard of one message type since the test began.
    bool PeerHeard(const std::string& Type, const std::string& Member) const
    {
        size_t At = 0;
        const std::string& Heard = Peer->Received;
        while (At < Heard.size())
        {
            // When the last line has no newline yet, find returns npos and min turns that into the
            // end of the text, so a partial line is searched too.
            const size_t End = std::min(Heard.find('\n', At), Heard.size());
            const std::string Line = Heard.substr(At, End - At);
            // Both texts must be in the same line, so a member of another message cannot match. An
            // empty Member matches any line of the type.
            if (Line.find("\"type\":\"" + Type + "\"") != std::string::npos && Line.find(Member) != std::string::npos)
                return true;
            At = End + 1;
        }
        return false;
    }

    // Runs a fixed number of frames for checks that something does not happen, where there is no
    // condition to wait for. 50 frames are 0.4 seconds of game time.
    void Frames(int Count)
    {
        for (int Index = 0; Index < Count; ++Index)
            Frame(0.008f);
    }

    using FLines = std::vector<std::string>;
};
}

TEST_F(PawnConsoleServer, ConnectDisconnectAndReconnectJoinAndLeaveTheServer)
{
    StartGame();
    // Asked before any connect, as reconnect needs an address from an earlier join.
    EXPECT_EQ(Type("reconnect"), FLines{"CONSOLE: No server to rejoin yet. Use connect <host[:port]>, or Play > Online."});
    EXPECT_EQ(Type("disconnect"), FLines{"CONSOLE: You are not on a server."});
    Server = std::make_unique<FZvkStandInServer>(RacerOptions({"roster"}));
    std::string Error;
    ASSERT_TRUE(Server->Listen(Error)) << Error;
    const std::string Address = "127.0.0.1:" + std::to_string(Server->Port());

    EXPECT_EQ(Type("connect " + Address), FLines{"CONSOLE: Joining " + Address + "..."});
    // The console line above is printed at once, while the welcome needs frames to arrive.
    ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
    EXPECT_EQ(Type("connect " + Address), FLines{"CONSOLE: You are already on that server."});
    // Puts the pawn in spectate so that the disconnect below has a mode to end.
    Type("spectate");
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));

    EXPECT_EQ(Type("disconnect"), FLines{"CONSOLE: Left the server."});
    EXPECT_FALSE(Pawn->IsOnline());
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate)) << "without a server there is nobody to watch";
    ASSERT_TRUE(FramesUntil([&] { return Server->ConnectionsClosed == 1; })) << "the server saw the connection close";

    EXPECT_EQ(Type("reconnect"), FLines{"CONSOLE: Rejoining " + Address + "..."});
    ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
    // The first connect and the reconnect make two, so the repeated connect to the same server
    // opened no connection of its own.
    EXPECT_EQ(Server->ConnectionsAccepted, 2);
}

// A join puts the run back to normal speed and unpaused, and only says so
// when slow motion or the pause held.
TEST_F(PawnConsoleServer, ConnectEndsSlowMotionAndPause)
{
    struct FCase
    {
        float Timescale;
        bool bPaused;
        bool bToldWhy;
    };
    // Slow motion and pause are tried one at a time, so either alone must bring the extra line.
    // The third case has neither and must print only the join.
    for (const FCase& Case : {FCase{0.25f, false, true}, FCase{1.0f, true, true}, FCase{1.0f, false, false}})
    {
        SCOPED_TRACE(testing::Message() << "timescale " << Case.Timescale << (Case.bPaused ? ", paused" : ""));
        StartGame();
        Server = std::make_unique<FZvkStandInServer>(RacerOptions({"roster"}));
        std::string Error;
        ASSERT_TRUE(Server->Listen(Error)) << Error;
        Pawn->Practice()->SetTimescale(Case.Timescale);
        Pawn->Practice()->SetTasPaused(Case.bPaused);
        // Set in all three cases, so the mark must be cleared even when the console has nothing to
        // say about speed or pause.
        Pawn->Run().SetRunMarkedTas(true);
        const std::string Address = "127.0.0.1:" + std::to_string(Server->Port());
        FLines Expected{"CONSOLE: Joining " + Address + "..."};
        if (Case.bToldWhy)
            Expected.push_back("CONSOLE: Slow motion and pause off: back to normal speed for the connect.");
        EXPECT_EQ(Type("connect " + Address), Expected);
        EXPECT_EQ(Pawn->Practice()->GetTimescale(), 1.0f);
        EXPECT_FALSE(Pawn->Practice()->IsTasPaused());
        EXPECT_FALSE(Pawn->Run().IsRunMarkedTas()) << "the TAS mark goes with the tools";
        // The next case starts a game and a server of its own, so this connection and this server
        // must be gone first.
        Type("disconnect");
        Server.reset();
    }
}

// A join under way is a server to leave: its lookup and socket go.
TEST_F(PawnConsoleServer, DisconnectLeavesAJoinStillUnderWay)
{
    StartGame();
    Server = std::make_unique<FZvkStandInServer>(RacerOptions({"roster"}));
    std::string Error;
    ASSERT_TRUE(Server->Listen(Error)) << Error;
    Type("connect 127.0.0.1:" + std::to_string(Server->Port()));
    // No frame has run since the connect, so the join cannot have finished. This makes sure that
    // the test covers a join under way and not an ordinary leave.
    ASSERT_FALSE(Pawn->IsOnline());
    EXPECT_EQ(Type("disconnect"), FLines{"CONSOLE: Left the server."});
    // Gives a welcome still on its way time to arrive, since a join that was not dropped would
    // show up only in later frames.
    Frames(50);
    EXPECT_FALSE(Client()->bWelcomed);
    EXPECT_FALSE(Client()->IsConnecting());
}

// say and say_team go out through the client, into the channel the server
// keeps; offline the console tells where to join instead.
TEST_F(PawnConsoleServer, ChatGoesToTheServersChannelsOnlineOnly)
{
    StartGame();
    Type("say hello");
    ASSERT_FALSE(NoticesTagged("SYSTEM").empty());
    // Offline the hint is a SYSTEM notice, so it is read from the notices and not from the lines
    // that Type returns.
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "Connect through the Servers menu to chat with other players.");

    JoinPeer(R"("features":["map_chat","map_sessions"])");
    Type("say hello there");
    Type("say_team near you");
    Game->Console("chat from the engine console");
    EXPECT_EQ(Type("say /kill"), FLines{"CONSOLE: Chat sends messages: a line starting with / is not sent (msg sends a private one, typed)."});
    // Waits for the last message sent. The connection keeps order, so the two earlier ones have
    // arrived and can be checked without waiting.
    ASSERT_TRUE(FramesUntil([&] { return PeerHeard("chat", "from the engine console"); })) << Peer->Received;
    EXPECT_TRUE(PeerHeard("chat", R"("text":"hello there","channel":"server")")) << Peer->Received;
    EXPECT_TRUE(PeerHeard("chat", R"("text":"near you","channel":"map")")) << Peer->Received;
    EXPECT_FALSE(PeerHeard("chat", "/kill"));
}

TEST_F(PawnConsoleServer, TeamChatGoesToTheServerWhereNoMapChatIsKept)
{
    StartGame();
    JoinPeer(R"("features":[])");
    Type("say_team all of you");
    ASSERT_TRUE(FramesUntil([&] { return PeerHeard("chat", "all of you"); })) << Peer->Received;
    // Searches the whole chat line for the word, so the typed message itself must not contain
    // "channel".
    EXPECT_FALSE(PeerHeard("chat", "channel")) << "a server without chat channels gets none";
}

TEST_F(PawnConsoleServer, CallvoteRefusesWhatTheServerCannotVoteOn)
{
    StartGame();
    EXPECT_EQ(Type("callvote map first steps"), FLines{"CONSOLE: Join a server through the Online menu first."});
    JoinPeer(R"("features":["callvote"])");
    // The welcome named only the callvote feature. Without a course list random is refused, and
    // without a time limit so is extend 10, although 10 is one of the lengths offered. The last
    // line is for vote, whose refusal is a CONSOLE line.
    const struct
    {
        const char* Line;
        const char* Reply;
    } Cases[] = {
        {"callvote", "SYSTEM: Use /callvote map <course>, /callvote random or /callvote extend 10|30|60."},
        {"callvote map", "SYSTEM: Use /callvote map <course>, /callvote random or /callvote extend 10|30|60."},
        {"callvote extend 15", "SYSTEM: Use /callvote map <course>, /callvote random or /callvote extend 10|30|60."},
        {"callvote map nowhere at all", "SYSTEM: That course is not available. Choose a map from the server's map list."},
        {"callvote random", "SYSTEM: This server has no random map votes. Use /randommap: it picks one of the server's maps."},
        {"callvote extend 10", "SYSTEM: This server has no time limit to extend."},
        {"vote nowhere at all", "CONSOLE: Use vote <map name>."},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Type(Case.Line), FLines{Case.Reply}) << Case.Line;
    Frames(20);
    // Must come before the valid votes below, because the peer keeps all it has heard and a later
    // vote would match as well.
    EXPECT_FALSE(PeerHeard("callvote", "")) << Peer->Received;
    EXPECT_FALSE(PeerHeard("vote_map", "")) << Peer->Received;

    // An accepted vote prints nothing at once, so the proof is in what the peer hears.
    EXPECT_EQ(Type("CALLVOTE Map First Steps"), FLines{});
    Type("vote first steps");
    // The vote went out after the callvote, so once it is heard the callvote can be checked
    // directly.
    ASSERT_TRUE(FramesUntil([&] { return PeerHeard("vote_map", R"("course":"hv_first_steps")"); })) << Peer->Received;
    EXPECT_TRUE(PeerHeard("callvote", R"("course":"hv_first_steps")")) << Peer->Received;
    EXPECT_TRUE(PeerHeard("callvote", R"("kind":"map")")) << "any case of the kind";
}

// A server that lists its courses and keeps a time limit takes random and
// extend votes, and only its own courses.
TEST_F(PawnConsoleServer, CallvoteOnAServerWithACourseListAndATimeLimit)
{
    StartGame();
    JoinPeer(R"("features":["callvote"],"courses":["hv_first_steps"],"time_limit":20)");
    // hv_vector has a display name but is not in the welcome's list, so the refusal is about this
    // server's choice of courses.
    EXPECT_EQ(Type("callvote map vector"), FLines{"SYSTEM: This server does not offer " + ZvkCourseDisplayName("hv_vector") + "."});
    Type("callvote random");
    Type("callvote extend 30");
    // The extend vote is sent last, so its arrival means that the random vote is there too.
    ASSERT_TRUE(FramesUntil([&] { return PeerHeard("callvote", R"("minutes":30)"); })) << Peer->Received;
    EXPECT_TRUE(PeerHeard("callvote", R"("kind":"random")")) << Peer->Received;
    EXPECT_FALSE(PeerHeard("callvote", "hv_vector"));
}

TEST_F(PawnConsoleServer, RandommapOfflineLoadsAnotherCourse)
{
    // Another course on this PC is the pick: the copy in the maps folder, or
    // the other course that comes with the game.
    std::filesystem::copy_file(Profile("maps/hv_first_steps.map"), Profile("maps/hv_second_try.map"));
    // Must follow the copy and come before the game starts, so that the catalog looks at the maps
    // folder again and finds the new file.
    FZvkCourseCatalog::Get().MarkForRescan();
    StartGame();
    ASSERT_EQ(Pawn->GetCourseId(), "hv_first_steps");
    // Either course is accepted, because the pick is random.
    const auto IsOther = [](const std::string& Course) { return Course == "hv_second_try" || Course == "hv_arsenal_smoke"; };
    Type("randommap");
    ASSERT_TRUE(FramesUntil([&] { return IsOther(Pawn->GetCourseId()); })) << Pawn->GetCourseId();
    const std::string First = Pawn->GetCourseId();
    Type("randommap");
    // The second pick may be the starting course again, as it only has to differ from the first.
    // The empty check keeps a moment with no course loaded from passing as a change.
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetCourseId() != First && !Pawn->GetCourseId().empty(); })) << "never the course it is on";
}

// On a room of one course for everyone the random course is the room's
// vote, once there is another course and nothing else is being decided.
TEST_F(PawnConsoleServer, RandommapOnASharedRoomCallsARandomVote)
{
    StartGame();
    // The only course listed is the one the pawn is already on, so there is nothing else to pick
    // and no vote may go out.
    JoinPeer(R"("features":["callvote"],"courses":["hv_first_steps"])");
    Type("randommap");
    ASSERT_FALSE(NoticesTagged("SERVER").empty());
    EXPECT_EQ(NoticesTagged("SERVER").back(), "No other map matches.");
    Frames(10);
    EXPECT_FALSE(PeerHeard("callvote", ""));

    Pawn->DisconnectLobby();
    JoinPeer(R"("features":["callvote"],"courses":["hv_first_steps","hv_vector"])");
    // One yes of the two required leaves the vote pending, which must block a second one.
    Peer->Say(R"({"type":"vote_status","id":3,"course":"hv_first_steps","result":"pending","yes":1,"required":2,"seconds_left":20})"
              "\n");
    // Without this wait randommap could run before the pawn has read the vote status, and would
    // call a vote.
    ASSERT_TRUE(FramesUntil([&] { return Pawn->HasRunningServerVote(); }));
    Type("randommap");
    EXPECT_EQ(NoticesTagged("SERVER").back(), "A vote is running. Wait for it to end.");

    // The same id with a final result ends the vote, so the next randommap is free to call one.
    Peer->Say(R"({"type":"vote_status","id":3,"course":"hv_first_steps","result":"failed","yes":1,"required":2})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return !Pawn->HasRunningServerVote(); }));
    Type("randommap");
    ASSERT_TRUE(FramesUntil([&] { return PeerHeard("callvote", R"("kind":"random")"); })) << Peer->Received;
}

TEST_F(PawnConsoleServer, HideAsksTheServerAndTellsItsAnswer)
{
    StartGame();
    EXPECT_EQ(Type("hide on"), FLines{"CONSOLE: This server does not support Hide yet."});
    JoinPeer(R"("features":["live_hide"])");
    // Without an argument hide only reports the state and changes nothing.
    EXPECT_EQ(Type("hide"), FLines{"CONSOLE: Hide off: your live route is visible. Use hide on."});
    EXPECT_EQ(Type("hide maybe"), FLines{"CONSOLE: Use hide on or hide off."});
    Type("hide on");
    ASSERT_TRUE(FramesUntil([&] { return PeerHeard("live_hide", R"("on":true)"); })) << Peer->Received;
    // hide on has only asked. Until the server answers, another change is refused, even one back
    // to off.
    EXPECT_EQ(Type("hide off"), FLines{"CONSOLE: Waiting for the server to confirm Hide."});
    // The state turns on with this message and not with the typed command.
    Peer->Say(R"({"type":"live_hide","on":true})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return Client()->bLiveHideOn; }));
    EXPECT_EQ(Type("hide"), FLines{"CONSOLE: Hide on: your live route is private. Public WR ghosts remain."});
}

TEST_F(PawnConsoleServer, FollowTakesARacerByNameAndTellsTheServer)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "spectate_info"}));
    // A second racer is needed, since the pawn cannot follow itself.
    JoinOther("Ben");
    LeaveMenu();
    EXPECT_EQ(Type("follow ben"), FLines{"CONSOLE: Enter spectate first to follow a player."});
    Type("spectate");
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_EQ(Type("follow zed"), FLines{"CONSOLE: Nobody racing here has that name: follow alone takes the next racer."});
    // A name that matches nobody must not pick some racer in its place.
    EXPECT_TRUE(Pawn->View().FollowedRacer().empty());
    // One letter is enough to find Ben, so the start of a name will do.
    EXPECT_EQ(Type("follow B"), FLines{"CONSOLE: Following Ben."});
    EXPECT_EQ(Pawn->View().FollowedRacer(), Other->Client.OwnId);
    // Read from the other player's client, which shows that the choice went up to the server and
    // came back out. The pawn may not be in that client's list yet, so a null result just means
    // another frame.
    ASSERT_TRUE(FramesUntil([&] {
        const FZvkLobbyPlayer* Seen = Other->Client.FindPlayer(Client()->OwnId);
        return Seen && Seen->Watching == Other->Client.OwnId;
    })) << "the server was told whom the pawn watches";

    Type("follow");
    EXPECT_EQ(Pawn->View().FollowedRacer(), Other->Client.OwnId) << "the only racer is the next one too";
}
