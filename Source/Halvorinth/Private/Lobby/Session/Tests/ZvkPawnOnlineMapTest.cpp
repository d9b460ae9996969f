// map typed while joined: the server's offer, the racer's own pick or a
// vote of the room, each with its answer; and the connection label.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include <gtest/gtest.h>

#include "Platform/Public/Services/ZvkClock.h"

namespace
{
// Types commands into the pawn's console while a scripted peer plays the server, and checks what
// is printed or sent. The features in the peer's welcome decide where a typed map leads: with
// "map_sessions" the racer picks among the listed courses, with "callvote" the request becomes a
// vote. Type collects answers only after JoinPeer, which hooks the console's output.
class ZvkPawnOnlineMap : public FZvkPawnLobbyTest
{
protected:
    // Both arguments are pasted into JSON arrays as they stand, so they bring their own quotes and
    // commas; empty Features give an empty array.
    void JoinPeer(const std::string& Features, const std::string& Courses = R"("hv_first_steps","hv_vector")")
    {
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":[)" + Features +
                  R"(],"courses":[)" + Courses + R"(]})"
                  "\n");
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed; }));
        // Added after the welcome, so lines printed during the join are not recorded. A second
        // JoinPeer in one test would add a second listener and double each answer.
        Pawn->OnConsolePrinted.Add([this](const std::string&, const std::string& Text) { Answers.push_back(Text); });
    }

    std::vector<std::string> Type(const std::string& Line)
    {
        // Only answers printed during the submit itself are returned; later ones stay in Answers
        // until the next call clears them.
        Answers.clear();
        Pawn->SubmitConsoleInput(Line);
        return Answers;
    }

    std::vector<std::string> Answers;
};
}

TEST_F(ZvkPawnOnlineMap, ARacerPicksAmongTheServersCourses)
{
    StartGame();
    JoinPeer(R"("map_sessions")");
    EXPECT_EQ(Type("map first_steps"), (std::vector<std::string>{"You are on that course."}));
    // The server's next choice may have to wait for a request the join made.
    ASSERT_TRUE(FramesUntil([&] { return hv::MonotonicSeconds() >= Client()->CourseRequestAllowedAt; }));
    EXPECT_EQ(Type("map vector"), (std::vector<std::string>{"Loading " + ZvkCourseDisplayName("hv_vector") + "."}));
    EXPECT_EQ(Level->MapFile, "Content/Courses/hv_first_steps.map") << "the server's answer changes the course, not the request";
}

TEST_F(ZvkPawnOnlineMap, ACourseTheServerDoesNotListIsRefused)
{
    StartGame();
    JoinPeer(R"("map_sessions")", R"("hv_first_steps")");
    EXPECT_EQ(Type("map vector"), (std::vector<std::string>{"This server does not offer " + ZvkCourseDisplayName("hv_vector") + "."}));
}

TEST_F(ZvkPawnOnlineMap, OneCourseForTheRoomIsVotedFor)
{
    StartGame();
    JoinPeer(R"("callvote")");
    // A vote prints no answer of its own, so the proof is the line the peer hears.
    EXPECT_TRUE(Type("map vector").empty());
    EXPECT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"callvote\"") && Peer->HeardLineWith("hv_vector"); }));
}

TEST_F(ZvkPawnOnlineMap, TheConnectionLabelIsTheClientsStatusOrTheLocalHistory)
{
    StartGame();
    const auto Label = [&] {
        Pawn->SubmitConsoleInput("status");
        return Pawn->Chat().GetChatLog().back().Text;
    };
    // The two escaped bytes are the middle dot in UTF-8, and the space after them ends the hex
    // escape.
    EXPECT_EQ(Label(), "Offline \xC2\xB7 local run history");
    JoinPeer("");
    EXPECT_EQ(Label(), "Online \xC2\xB7 client-reported times");
}
