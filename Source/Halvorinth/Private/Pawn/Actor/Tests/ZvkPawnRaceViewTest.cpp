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

// The names are written only when the style or the set changes: each step
// changes one of them, or neither, and the view names both as the menus do.
TEST_F(FZvkPawnRaceViewTest, TheStyleAndSetNamesFollowEverySwitch)
{
    struct FStep
    {
        const char* Line;
        const char* Style;
        const char* Set;
    };
    const FStep Steps[] = {
        {"", "CPM", ""},
        {"move vq3", "LEGACY", ""},
        {"loadout fj", "LEGACY", "FJ"},
        {"move slick", "SLICK", "FJ"},
        {"move slick", "SLICK", "FJ"},
        {"loadout rlpg", "SLICK", "RLPG"},
        {"loadout off", "SLICK", ""},
        {"move cpm", "CPM", ""},
        {"loadout hs", "CPM", "HS"},
        {"move flux", "FLUX", "HS"},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.Line);
        if (*Step.Line)
            Pawn->ExecuteConsoleLine(Step.Line, EZvkCommandSource::Typed);
        Game->Step(1, 0.008f);
        EXPECT_EQ(Pawn->RaceView().StyleName, Step.Style);
        EXPECT_EQ(Pawn->RaceView().LoadoutName, Step.Set);
        Pawn->RefreshRaceView();
        EXPECT_EQ(Pawn->RaceView().StyleName, Step.Style) << "refreshed again with nothing changed";
        EXPECT_EQ(Pawn->RaceView().LoadoutName, Step.Set);
    }
}

// The HUD's seconds go by the tick length, the state line's by the rules'
// command time; a switch of either shows at the next refresh. Running from
// tick 100 a quarter in, tick 199 ends 99.75 ticks on.
TEST_F(FZvkPawnRaceViewTest, TheRunSecondsGoByTheTickAndTheShownSecondsByTheCommandTime)
{
    struct FCase
    {
        int64_t TickMicros;
        int32_t CommandMs;
        float RunSeconds;
        float DisplaySeconds;
    };
    const FCase Cases[] = {
        {8000, 8, 0.798f, 0.798f},
        {8000, 16, 0.798f, 1.596f},
        {8000, 8, 0.798f, 0.798f},
        {8000, 4, 0.798f, 0.399f},
        {4000, 4, 0.399f, 0.399f},
        {4000, 8, 0.399f, 0.798f},
    };
    zvk_timer& Timer = Pawn->Run().EditTimer();
    Timer.state = ZVK_TIMER_RUNNING;
    Timer.start_tick = 100;
    Timer.start_fraction = 0.25f;
    Pawn->Run().EditSim().tick_count = 199;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.TickMicros << " us a tick, " << Case.CommandMs << " ms a command");
        Pawn->Run().EditSim().tick_length = Case.TickMicros;
        Pawn->Run().EditRules().command_msec = Case.CommandMs;
        Pawn->RefreshRaceView();
        EXPECT_FLOAT_EQ(Pawn->RaceView().RunSeconds, Case.RunSeconds);
        EXPECT_FLOAT_EQ(Pawn->RaceView().DisplaySeconds, Case.DisplaySeconds);
        EXPECT_EQ(Pawn->RaceView().DisplaySeconds, Pawn->GetDisplaySeconds()) << "as the scripts read it";
    }
}
