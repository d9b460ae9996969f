// The front end opens a racer's profile in the Record Book it made: the
// book asks for that racer's profile, and Back returns to the rankings.
#include "Game/RecordBook/Public/Slots/ZvkRecordBookWindowMaker.h"
#include "Game/RecordBook/Window/Tests/ZvkRecordBookWindowFixture.h"

#include <gtest/gtest.h>

TEST(RecordBookProfileHook, ARacersProfileIsAskedForAndBackReturns)
{
    FZvkRecordBookWindowFixture Fixture;
    Fixture.bConnected = true;
    Fixture.Settle();
    Fixture.Answer("rankings_result", ZvkPlayerRows(0, 3));
    const size_t Before = Fixture.Requests.size();

    ZvkShowRecordBookProfile(Fixture.Window, "BBBB-2222-CCCC-3333");
    // Requests go at most once a second.
    Fixture.Clock += 2.0;
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::Profile);
    ASSERT_GT(Fixture.Requests.size(), Before);
    EXPECT_NE(Fixture.Requests.back().dump().find("BBBB-2222-CCCC-3333"), std::string::npos) << Fixture.Requests.back().dump();

    // Another widget, or no racer, changes nothing.
    ZvkShowRecordBookProfile(std::make_shared<hv::SingleChildWidget>(), "CCCC-3333-DDDD-4444");
    ZvkShowRecordBookProfile(Fixture.Window, "");
    EXPECT_EQ(Fixture.Book().ProfileFingerprint, "BBBB-2222-CCCC-3333");

    Fixture.Window->GoBack();
    Fixture.Settle();
    EXPECT_EQ(Fixture.Book().View, EZvkRecordsView::Rankings);
}
