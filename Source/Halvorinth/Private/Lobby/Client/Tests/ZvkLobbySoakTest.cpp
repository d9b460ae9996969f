#include "Game/Lobby/Public/Tests/ZvkLobbyLoad.h"

#include <gtest/gtest.h>

namespace
{
// A short soak; the benchmark runs the same load for 30 seconds.
TEST(LobbySoak, TwoHundredClientsHaveEveryPingAnsweredAndNoLineLost)
{
    const FZvkLobbyLoadResult Result = ZvkRunLobbyLoad(200, 3.0);
    ASSERT_TRUE(Result.bAllWelcomed);
    EXPECT_EQ(Result.Failures, 0);
    EXPECT_GE(Result.PingsSent, 200 * 2);
    EXPECT_EQ(Result.PingsUnanswered, 0);
    // Each client sent its hello and its pings; each got its welcome and a pong per ping.
    EXPECT_EQ(Result.ServerLinesReceived, 200 + Result.PingsSent);
    EXPECT_EQ(Result.ClientLinesHandled, 200 + Result.PongsReceived);
}
}
