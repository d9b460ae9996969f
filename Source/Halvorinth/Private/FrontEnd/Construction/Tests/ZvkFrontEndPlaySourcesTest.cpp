/*
 * Checks, without a game or a window, how best times are written and what the Play page's sources
 * answer when nothing stands behind them.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndPlaySources.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FrontEndPlaySources, BestTimesReadAsMinutesAndSeconds)
{
    // 83.456 s is one minute and 23.456 s. Zero and negative times count as no time, and so do NaN
    // and infinity; NaN needs care because every ordered comparison with it is false.
    const std::pair<float, const char*> Cases[] = {
        {83.456f, "01:23.456"},
        {5.0f, "00:05.000"},
        // 59.9996 s rounds to a whole minute, never to 60 seconds.
        {59.9996f, "01:00.000"},
        {600.5f, "10:00.500"},
        {0.0f, "No time yet"},
        {-1.0f, "No time yet"},
        {std::numeric_limits<float>::quiet_NaN(), "No time yet"},
        {std::numeric_limits<float>::infinity(), "No time yet"},
    };
    for (const auto& [Seconds, Text] : Cases)
        EXPECT_EQ(ZvkBestTimeText(Seconds), Text) << Seconds;
}

TEST(FrontEndPlaySources, AGoneFeedGivesThePagesFallbacks)
{
    auto Feed = std::make_shared<FZvkPlayFeed>();
    const FZvkPlaySources Sources = ZvkMakePlaySources(Feed);
    // The sources do not keep the feed alive, so this leaves them with nothing to ask.
    Feed.reset();
    EXPECT_TRUE(Sources.Servers().empty());
    EXPECT_EQ(Sources.BestTimeText("hv_first_steps", FZvkPreferences{}), "No time yet");
    EXPECT_EQ(Sources.ServerSummary(), "Server list unavailable");
    EXPECT_EQ(Sources.RoomCourseId(), "");
    EXPECT_FALSE(Sources.PerPlayerCourses());
    // These two calls return nothing to compare; they only have to come back without touching the
    // feed.
    Sources.RefreshServersIfStale();
    Sources.SelectCourse("hv_first_steps", FZvkPreferences{});

    const IZvkMainMenuHost::FServerCounts None = ZvkServerCountsOf(nullptr);
    EXPECT_FALSE(None.bListed || None.bAsked || None.bRefreshing);
    EXPECT_EQ(None.Answered, 0);
}
