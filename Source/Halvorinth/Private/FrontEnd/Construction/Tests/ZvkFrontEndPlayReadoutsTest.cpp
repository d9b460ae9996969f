// The Play page's readouts of the joined server: how many racers it has and
// whether choosing a course calls a vote, from a peer on loopback.
#include "Game/FrontEnd/Construction/ZvkFrontEndPlaySources.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

namespace
{
class FrontEndPlayReadouts : public FZvkPawnLobbyTest
{
};
}

TEST_F(FrontEndPlayReadouts, TheJoinedServersPlayersAndCourseVotes)
{
    StartGame();
    // The test has to hold Feed for as long as it asks Sources: once the feed is gone they answer
    // with fallbacks.
    auto Feed = std::make_shared<FZvkPlayFeed>();
    Feed->Pawn = Pawn;
    const FZvkPlaySources Sources = ZvkMakePlaySources(Feed);
    EXPECT_EQ(Sources.ServerPlayerCount(), 0) << "offline";
    EXPECT_FALSE(Sources.CourseVotes());

    JoinWelcomingPeer(R"("roster","callvote")");
    // The two raw literals join into one roster line. The player's own entry is among the three,
    // so the expected count of 3 includes the player.
    Peer->Say(R"({"type":"roster","server":"Room","players":[{"id":"me","name":"Me","sid":1},{"id":"ben","name":"Ben","sid":2},)"
              R"({"id":"cy","name":"Cy","sid":3}]})" "\n");
    ASSERT_TRUE(FramesUntil([&] { return Client()->Players.size() == 3; }));
    EXPECT_EQ(Sources.ServerPlayerCount(), 3);
    EXPECT_TRUE(Sources.CourseVotes());

    // Leaving the server has to bring back the offline answers, not the last roster's numbers.
    Pawn->DisconnectLobby();
    EXPECT_EQ(Sources.ServerPlayerCount(), 0);
    EXPECT_FALSE(Sources.CourseVotes());
}

TEST_F(FrontEndPlayReadouts, AServerWithoutVotesSaysSo)
{
    StartGame();
    auto Feed = std::make_shared<FZvkPlayFeed>();
    Feed->Pawn = Pawn;
    const FZvkPlaySources Sources = ZvkMakePlaySources(Feed);
    JoinWelcomingPeer(R"("roster")");
    // The peer is joined but its welcome leaves out "callvote", so being on a server is not enough
    // for a course choice to call a vote.
    EXPECT_FALSE(Sources.CourseVotes());
}
