/*
 * Runs the transport over a real playback of a recorded run, so key names, button tags and slider
 * fractions are judged by the time and rate the playback ends up with. The source gets a finder
 * lambda instead of the playback itself, and bPawnGone makes that finder answer null for the last
 * checks. The sections share one playback and build on each other: the early pause keeps the clock
 * still for the exact time checks, and the rate one section leaves is where the next starts.
 */
#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"
#include "Game/RecordBook/DemoTransport/ZvkDemoTransport.h"

// The transport's keys and slider drive a recorded run's playback; the
// pawn clamps seeks to the demo and the rate to its ladder.
TEST_F(FZvkDemoPlaybackTest, TransportKeysSeekAndStepTheRate)
{
    RecordScriptedRun();
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
    int32_t Closed = 0;
    bool bPawnGone = false;
    FZvkDemoTransportHooks Hooks;
    Hooks.CloseFrontEnd = [&] { ++Closed; };
    // The transport holds its source weakly, so this local has to outlive it.
    const std::shared_ptr<IZvkDemoTransportSource> Source =
        ZvkMakePlaybackTransportSource([&]() -> FZvkDemoPlayback* { return bPawnGone ? nullptr : &Playback(); }, Hooks);
    FZvkDemoTransport Transport(Source, {});
    const auto Key = [&](const char* Name, bool bRepeat = false) { return Transport.HandleKey({Name, {}, bRepeat}); };

    // 975 frames of 8 ms.
    const double Duration = 974 * 0.008;
    // 975 frames have 974 gaps between them: 974 * 0.008 = 7.792 s.
    EXPECT_EQ(Transport.GetDurationLabel(), "Duration 00:07.792");
    EXPECT_FALSE(Transport.IsPaused()) << "a local demo starts running";
    ASSERT_TRUE(Key("SpaceBar"));
    EXPECT_TRUE(Playback().IsPaused());
    Playback().Seek(0.0);

    struct FStep
    {
        const char* Key;
        bool bRepeat;
        double Time;
    };
    // From 0, Right lands on 5.0; the next asks for 10.0 and is held at 7.792. Left gives 2.792,
    // then asks for -2.208 and is held at 0.
    const FStep Steps[] = {
        {"Right", false, 5.0},
        {"Right", true, Duration},  // held at the end, it stays there
        {"Right", true, Duration},
        {"Left", false, Duration - 5.0},
        {"Left", true, 0.0},
    };
    for (const FStep& Step : Steps)
    {
        ASSERT_TRUE(Key(Step.Key, Step.bRepeat));
        EXPECT_NEAR(Playback().GetTime(), Step.Time, 1e-9) << Step.Key;
        ExpectShownAt(Playback().GetTime(), Step.Key);
    }
    Transport.OnSeekChanged(0.5);
    EXPECT_NEAR(Playback().GetTime(), Duration / 2, 1e-9);
    EXPECT_EQ(Transport.GetPositionText(), "00:03.896");
    EXPECT_NEAR(Transport.GetSeekFraction(), 0.5, 1e-9);
    Game->Step(5, 1.0f / 60.0f);
    EXPECT_NEAR(Playback().GetTime(), Duration / 2, 1e-9) << "paused: the clock holds";

    // The rate ladder: 0.25 0.5 0.75 1 1.5 2 4, stopping at both ends.
    struct FRate
    {
        const char* Key;
        float Rate;
    };
    // Each row starts from the rate the row above left. No chat hook is bound here, so Hyphen
    // reaches the rate step.
    const FRate Rates[] = {{"Add", 1.5f},      {"Equals", 2.0f},   {"Add", 4.0f},    {"Add", 4.0f},    {"Subtract", 2.0f},
                           {"Hyphen", 1.5f},   {"Subtract", 1.0f}, {"Hyphen", 0.75f}, {"Hyphen", 0.5f}, {"Hyphen", 0.25f},
                           {"Subtract", 0.25f}};
    for (const FRate& Rate : Rates)
    {
        ASSERT_TRUE(Key(Rate.Key));
        EXPECT_FLOAT_EQ(Playback().GetRate(), Rate.Rate) << Rate.Key;
    }
    EXPECT_EQ(Transport.GetRateText(), "0.25x");
    EXPECT_TRUE(Transport.Press("DemoControlNormal"));
    EXPECT_FLOAT_EQ(Playback().GetRate(), 1.0f);

    ASSERT_TRUE(Key("SpaceBar"));
    Game->Step(30, 1.0f / 60.0f);
    EXPECT_GT(Playback().GetTime(), Duration / 2 + 0.3) << "resumed: the clock runs";

    EXPECT_TRUE(Key("Escape"));
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(Key("F"));

    EXPECT_TRUE(Transport.Press("DemoControlStop"));
    EXPECT_FALSE(Playback().IsPlaying());
    bPawnGone = true;
    EXPECT_EQ(Transport.GetPositionText(), "00:00.000");
    EXPECT_FALSE(Key("SpaceBar"));
}
