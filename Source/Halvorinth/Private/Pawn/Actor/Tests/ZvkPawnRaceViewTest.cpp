// The race view as its readers find it: refreshed where each of them reads
// within the engine's frame, so none reads what the frame has since changed.
#include "ZvkPawnTestFixture.h"

namespace
{
class FZvkPawnRaceViewTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
    }
};

// The world's timers run after the pawns' ticks and before the HUD draws:
// a command a timer runs shows in the frame it ran in.
TEST_F(FZvkPawnRaceViewTest, TheHudDrawsWhatTheWorldsTimersLeft)
{
    ASSERT_EQ(Pawn->RaceView().StyleName, "CPM") << "the default style";
    Pawn->later(0.01f, "move vq3");
    // The frame's clock passes the timer's time before the actors tick, so
    // the timer runs in this frame, after the pawn's tick.
    Game->Step(1, 0.02f);
    ASSERT_NE(Pawn->Run().GetStyleName(), "CPM") << "the timer ran";
    EXPECT_EQ(Pawn->RaceView().StyleName, Pawn->Run().GetStyleName());
    EXPECT_EQ(Pawn->RaceView().Rules.style, Pawn->Run().GetRules().style);
}
}
