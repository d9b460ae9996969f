#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkNullRenderer.h"

#include <gtest/gtest.h>

#include <vector>

// At a fixed frame rate every frame moves the world by 1 / rate, whatever
// time the frame was given; off, the frame's own time counts again.
TEST(ZvkEngineFixedRate, FramesLastOneOverTheRateWhileItIsOn)
{
    hv::Harness Game;
    std::string Error;
    ASSERT_TRUE(Game.Start({}, Error)) << Error;
    Game.GetEngine().bUseFixedFrameRate = true;
    Game.GetEngine().FixedFrameRate = 40.0f;
    Game.Step(4, 0.5f);
    EXPECT_NEAR(Game.GetWorld()->GetTimeSeconds(), 4 * 0.025, 1e-6);
    Game.GetEngine().bUseFixedFrameRate = false;
    Game.Step(1, 0.5f);
    EXPECT_NEAR(Game.GetWorld()->GetTimeSeconds(), 0.6, 1e-6);
}

// The null renderer draws no pixels: a capture's handler hears 0 x 0 once.
TEST(ZvkEngineFixedRate, ACaptureOnTheNullRendererHearsThatNothingWasDrawn)
{
    hv::Harness Game;
    std::string Error;
    ASSERT_TRUE(Game.Start({}, Error)) << Error;
    int Calls = 0;
    int32_t Width = -1;
    Game.GetEngine().RequestCapture(false, [&](int32_t W, int32_t, const std::vector<uint8_t>& Rgba) {
        ++Calls;
        Width = W;
        EXPECT_TRUE(Rgba.empty());
    });
    Game.Step(2, 0.01f);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Width, 0);
}

// What a frame's steps read as the frame's time is the clock when the frame
// began, however long its steps take; the next frame reads it again.
TEST(ZvkEngineFixedRate, AFramesStepsShareOneReadingOfTheClock)
{
    hv::Harness Game;
    std::string Error;
    ASSERT_TRUE(Game.Start({}, Error)) << Error;
    hv::FakeClock& Fake = Game.GetClock();
    std::vector<double> Seen;
    Game.GetEngine().OnFrameStep = [&](const char*) {
        Seen.push_back(hv::FrameSeconds());
        Fake.Advance(0.125);
    };
    const double BeforeFrames = hv::MonotonicSeconds();
    Game.Step(2, 0.01f);
    const size_t StepsAFrame = Seen.size() / 2;
    ASSERT_GT(StepsAFrame, 1u);
    ASSERT_GE(Seen[0], BeforeFrames);
    for (size_t Index = 0; Index < Seen.size(); ++Index)
        EXPECT_DOUBLE_EQ(Seen[Index], Seen[Index < StepsAFrame ? 0 : StepsAFrame]) << "step " << Index;
    EXPECT_DOUBLE_EQ(Seen[StepsAFrame] - Seen[0], 0.125 * static_cast<double>(StepsAFrame) + 0.01)
        << "the next frame reads the clock again, moved by the steps and the frame";
    EXPECT_DOUBLE_EQ(hv::FrameSeconds(), hv::MonotonicSeconds()) << "between frames it is the clock";
}
