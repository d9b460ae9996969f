// A course chosen from the menu while online: the server picks it, or the
// choice goes to the server as a request and nothing changes here yet.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <algorithm>
#include <fstream>

namespace
{
// Gives the tests a second course to ask for, hv_second_go, next to the first one.
class FZvkMenuCourseRequestTest : public FZvkPawnLobbyTest
{
protected:
    void SetUp() override
    {
        FZvkPawnLobbyTest::SetUp();
        // The map is the first course's text plus one box far out at 9000, so the two files differ
        // in content.
        std::ofstream(Profile("maps/hv_second_go.map"))
            << ZvkTestReadFile(ZvkFirstStepsMap) + ZvkTestEntity({{"classname", "func_group"}}, ZvkTestBox(9000, 9000, 0, 9064, 9064, 64));
        // The catalog has to be told of the new file before the game starts, or it could work from
        // an earlier scan.
        FZvkCourseCatalog::Get().MarkForRescan();
        StartGame();
    }

    // Counts in everything the peer has received so far, so the number never falls during a test.
    size_t RequestsHeard() const
    {
        size_t Count = 0;
        for (size_t At = Peer->Received.find("\"select_course\""); At != std::string::npos;
             At = Peer->Received.find("\"select_course\"", At + 1))
            ++Count;
        return Count;
    }
};
}

TEST_F(FZvkMenuCourseRequestTest, AServerThatPicksTheCourseSaysSoAndNothingChanges)
{
    JoinStandIn(RacerOptions({}));
    const std::string CourseBefore = Pawn->GetCourseId();
    const std::string LastBefore = FZvkLocalProfile::Get().GetPreferences().lastCourse;
    // Two spellings and two modes are tried; both must give the same notice.
    Pawn->SelectCourse("second_go", "cpm");
    Pawn->SelectCourse("HV_Second_Go", "vq3");
    const std::vector<std::string> Server = NoticesTagged("SERVER");
    EXPECT_EQ(std::count(Server.begin(), Server.end(), "This server picks the course."), 2) << testing::PrintToString(Server);
    EXPECT_EQ(Pawn->GetCourseId(), CourseBefore);
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().lastCourse, LastBefore);
}

TEST_F(FZvkMenuCourseRequestTest, AServerThatTakesRequestsHearsOneASecond)
{
    Peer = std::make_unique<FZvkScriptedPeer>();
    ASSERT_TRUE(Peer->IsListening());
    Pawn->ConnectLobby("127.0.0.1", Peer->Port());
    // This welcome names the map_sessions feature and lists the courses, unlike the server joined
    // in the test above.
    Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":["map_sessions"],)"
              R"("courses":["hv_first_steps","hv_second_go"]})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed && Pawn->CourseState().GetServerCourseId() == "hv_first_steps"; }));
    // Follows someone first, so the later check for an empty name shows that the choice cleared
    // it.
    Pawn->View().SetFollowedRacer("p7");
    Pawn->SelectCourse("hv_second_go", "");
    Pawn->SelectCourse("hv_second_go", "");
    ASSERT_TRUE(FramesUntil([&] { return RequestsHeard() > 0; }));
    // Twenty frames of 8 ms, 0.16 s in all, give a wrongly sent second request time to arrive
    // while the one-second limit still holds.
    for (int Frame = 0; Frame < 20; ++Frame)
        this->Frame(0.008f);
    EXPECT_EQ(RequestsHeard(), 1u) << "the second choice within a second is not sent";
    EXPECT_TRUE(Peer->HeardLineWith(R"({"type":"select_course","course":"hv_second_go"})"));
    EXPECT_EQ(Pawn->View().FollowedRacer(), "") << "the camera follows nobody into the new course";
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the menus close";
    EXPECT_NE(Pawn->GetCourseId(), "hv_second_go") << "the course changes when the server answers";
    EXPECT_NE(FZvkLocalProfile::Get().GetPreferences().lastCourse, "hv_second_go");
}
