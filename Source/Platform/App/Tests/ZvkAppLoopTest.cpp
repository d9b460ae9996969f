/*
 * Runs the app loop in a real SDL window and checks how many frames it runs, what ends it and what
 * reaches the engine, the viewport and the sound. The fixture's Open hands the loop a null
 * renderer, Recorder, whose counts of begun and ended frames are the main evidence. Window events
 * are pushed into SDL's own queue and take effect when a later RunFrame pumps them. A test that
 * opens the fixture's loop again after a run closes it first and puts in a new Recorder, so the
 * counts start from zero.
 */
#include "Platform/App/ZvkAppLoop.h"
#include "Platform/App/ZvkAppExit.h"
#include "ZvkSdlTestEvents.h"

#include "Platform/App/ZvkFrameTicker.h"

#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/ZvkGlRenderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace
{
// The loop in a real window with the null renderer recording its frames.
class AppLoopTest : public testing::Test
{
protected:
    bool Open(const hv::AppOptions& Options, hv::EngineOptions Engine = {})
    {
        std::string Error;
        // The factory captures this and returns whatever Recorder points to when it is called, so
        // a test can replace Recorder before opening again.
        if (Loop.Open(Options, std::move(Engine), [this](hv::GlContext&, std::string&) { return Recorder; }, nullptr, Error))
            return true;
        OpenError = Error;
        return false;
    }
    static hv::AppOptions Small()
    {
        hv::AppOptions Options;
        Options.Title = "app loop test";
        Options.Width = 320;
        Options.Height = 200;
        Options.bVsync = false;
        return Options;
    }

    // What the X server says of the new window comes first, on its own
    // time: a loaded machine can deliver its focus change after five frames,
    // where it would land between a pushed event and the check.
    bool SettleNewWindow()
    {
        // Forty frames with a sleep of 5 ms each spend at least 200 ms pumping events; a loop that
        // ends meanwhile gives false at once.
        for (int Frame = 0; Frame < 40; ++Frame)
        {
            if (!Loop.RunFrame())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::shared_ptr<hv::NullRenderer> Recorder = std::make_shared<hv::NullRenderer>();
    hv::AppLoop Loop;
    std::string OpenError;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test body itself.
#define ZVK_OPEN_OR_SKIP(Options)                                                                                                      \
    if (!Open(Options))                                                                                                                \
    GTEST_SKIP() << "no window: " << OpenError

TEST_F(AppLoopTest, OpensAWindowOfTheAskedSizeRunsItsFramesAndQuits)
{
    hv::AppOptions Options = Small();
    Options.QuitAfterFrames = 5;
    Options.ScreenshotFrame = 3;
    Options.ScreenshotPath = "shot.png";
    ZVK_OPEN_OR_SKIP(Options);
    int Width = 0;
    int Height = 0;
    SDL_GetWindowSize(Loop.GetWindow().GetWindow(), &Width, &Height);
    EXPECT_EQ(Width, 320);
    EXPECT_EQ(Height, 200);
    ASSERT_NE(Loop.GetEngine().GetGameViewport(), nullptr);
    EXPECT_EQ(Loop.GetEngine().GetGameViewport()->SizeX, 320);
    EXPECT_EQ(Loop.GetEngine().GetGameViewport()->SizeY, 200);

    Loop.Run();
    EXPECT_EQ(Loop.GetEngine().GetFrameCount(), 5u);
    EXPECT_EQ(Recorder->GetFramesBegun(), 5u);
    EXPECT_EQ(Recorder->GetFramesEnded(), 5u);
    ASSERT_EQ(Recorder->GetScreenshots().size(), 1u);
    EXPECT_EQ(Recorder->GetScreenshots()[0].FileName, "shot.png");
    EXPECT_EQ(Recorder->GetScreenshots()[0].FrameNumber, 3u);
    EXPECT_FALSE(Loop.RunFrame()) << "an ended loop stays ended";
}

// Each frame ticks the process's ticker once, before the engine's tick, with
// the seconds the engine then moves the world by: four frames, four ticks,
// the k-th seeing k - 1 engine frames done, adding up to the world's time.
TEST_F(AppLoopTest, EachFrameTicksTheProcessTickerBeforeTheGameWithTheFramesSeconds)
{
    hv::AppOptions Options = Small();
    Options.QuitAfterFrames = 4;
    ZVK_OPEN_OR_SKIP(Options);
    std::vector<uint64_t> FramesDone;
    double Seconds = 0.0;
    const hv::FrameTicker::Handle Id = hv::FrameTicker::Get().Add([&](float Delta) {
        FramesDone.push_back(Loop.GetEngine().GetFrameCount());
        Seconds += Delta;
        return true;
    });
    Loop.Run();
    // The ticker belongs to the process while the callback refers to this test's locals, so it has
    // to be removed before they go.
    hv::FrameTicker::Get().Remove(Id);
    EXPECT_EQ(FramesDone, (std::vector<uint64_t>{0, 1, 2, 3}));
    EXPECT_NEAR(Seconds, Loop.GetEngine().GetWorld()->GetTimeSeconds(), 1e-6);
}

// Each frame reaches the screen once, whoever draws it: the real renderer
// shows its picture itself and the loop adds no second present (which,
// with the vsync on, would wait for a second blank); with the null renderer
// the loop presents.
TEST(AppLoopPresentTest, EveryFrameIsPresentedExactlyOnce)
{
    struct FCase
    {
        const char* Name;
        bool bRealRenderer;
    };
    for (const FCase& Case : {FCase{"null renderer", false}, FCase{"GL renderer", true}})
    {
        hv::AppLoop Loop;
        hv::AppOptions Options;
        Options.Title = "present count test";
        Options.Width = 160;
        Options.Height = 120;
        Options.bVsync = false;
        Options.bHidden = true;
        std::string Error;
        const hv::RendererFactory Make = [&](hv::GlContext& Window, std::string& OutError) -> std::shared_ptr<hv::Renderer> {
            if (!Case.bRealRenderer)
                return std::make_shared<hv::NullRenderer>();
            return hv::GlRenderer::Create(Window, OutError);
        };
        if (!Loop.Open(Options, {}, Make, nullptr, Error))
            GTEST_SKIP() << "no window: " << Error;
        for (uint64_t Frame = 1; Frame <= 4; ++Frame)
        {
            ASSERT_TRUE(Loop.RunFrame()) << Case.Name;
            // Checked after each frame, so a renderer and a loop that both present would show as 2
            // after frame 1, and a frame that neither presents as 0.
            EXPECT_EQ(Loop.GetWindow().GetPresentCount(), Frame) << Case.Name << ", frame " << Frame;
        }
        Loop.Close();
    }
}

TEST_F(AppLoopTest, AWindowCloseOrAQuitEndsTheLoopAtTheNextPump)
{
    for (const Uint32 Type : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_QUIT)})
    {
        Recorder = std::make_shared<hv::NullRenderer>();
        ZVK_OPEN_OR_SKIP(Small());
        ASSERT_TRUE(Loop.RunFrame());
        ASSERT_TRUE(Loop.RunFrame());
        SDL_Event Event = ZvkSdlTestEvents::Window(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(Loop.GetWindow().GetWindow()));
        // The event is built as a window close and then given the type under test, so the second
        // pass sends an SDL_QUIT made from the same event.
        Event.type = Type;
        ASSERT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
        Loop.Run();
        // Two frames ran before the event was pushed, and Run should begin no further one: the
        // loop has to see the event before it reaches the renderer.
        EXPECT_EQ(Recorder->GetFramesBegun(), 2u) << "event " << Type;
        Loop.Close();
    }
}

TEST_F(AppLoopTest, AQuitRequestedDuringAFrameEndsTheLoopAfterIt)
{
    ZVK_OPEN_OR_SKIP(Small());
    // The engine's count already includes the running frame at the tick step, so 3 means the third
    // frame. That frame still runs to its end, which gives three frames ended.
    Loop.GetEngine().OnFrameStep = [this](const char* Step) {
        if (std::string(Step) == "tick" && Loop.GetEngine().GetFrameCount() == 3)
            Loop.RequestQuit();
    };
    Loop.Run();
    EXPECT_EQ(Recorder->GetFramesEnded(), 3u);
}

// The game has no hold of its loop: it asks the process, as its quit
// command does, and the loop that opens next starts unasked.
TEST_F(AppLoopTest, TheGamesExitRequestEndsTheLoopAfterItsFrame)
{
    ZVK_OPEN_OR_SKIP(Small());
    Loop.GetEngine().OnFrameStep = [this](const char* Step) {
        if (std::string(Step) == "tick" && Loop.GetEngine().GetFrameCount() == 3)
            hv::RequestAppExit();
    };
    Loop.Run();
    EXPECT_EQ(Recorder->GetFramesEnded(), 3u);
    EXPECT_TRUE(Loop.IsQuitRequested());
    EXPECT_FALSE(Loop.RunFrame()) << "an ended loop stays ended";
    Loop.Close();

    Recorder = std::make_shared<hv::NullRenderer>();
    ZVK_OPEN_OR_SKIP(Small());
    // Opening has to clear the process-wide request left by the first run, or the new loop would
    // end without running a frame.
    EXPECT_FALSE(hv::IsAppExitRequested());
    EXPECT_TRUE(Loop.RunFrame());
    EXPECT_EQ(Recorder->GetFramesEnded(), 1u);
}

TEST_F(AppLoopTest, AResizedWindowResizesTheView)
{
    hv::AppOptions Options = Small();
    Options.bResizable = true;
    ZVK_OPEN_OR_SKIP(Options);
    SDL_SetWindowSize(Loop.GetWindow().GetWindow(), 400, 300);
    hv::GameViewportClient* Viewport = Loop.GetEngine().GetGameViewport();
    // The X server answers the resize on its own time.
    for (int Frame = 0; Frame < 200 && Viewport->SizeX != 400; ++Frame)
    {
        // RunFrame pumps the events, so the resize can arrive in any of up to 200 frames, which at
        // 5 ms each allow at least a second.
        ASSERT_TRUE(Loop.RunFrame());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Viewport->SizeX, 400);
    EXPECT_EQ(Viewport->SizeY, 300);
}

TEST_F(AppLoopTest, TheWindowsFocusReachesTheViewport)
{
    ZVK_OPEN_OR_SKIP(Small());
    hv::GameViewportClient* Viewport = Loop.GetEngine().GetGameViewport();
    const Uint32 Id = SDL_GetWindowID(Loop.GetWindow().GetWindow());
    ASSERT_TRUE(SettleNewWindow());
    // Each case after the first reverses the one before, and the last leaves the focus lost, so
    // that the other window's gain below would show if it were taken for the game's.
    const struct
    {
        Uint8 Change;
        bool bFocused;
    } Cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_FOCUS_LOST, false}};
    for (const auto& Case : Cases)
    {
        SDL_Event Event = ZvkSdlTestEvents::Window(Case.Change, Id);
        ASSERT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
        ASSERT_TRUE(Loop.RunFrame());
        EXPECT_EQ(Viewport->bWindowFocused, Case.bFocused) << int(Case.Change);
    }
    SDL_Event Elsewhere = ZvkSdlTestEvents::Window(SDL_WINDOWEVENT_FOCUS_GAINED, Id + 1);
    ASSERT_EQ(SDL_PushEvent(&Elsewhere), 1) << SDL_GetError();
    ASSERT_TRUE(Loop.RunFrame());
    EXPECT_FALSE(Viewport->bWindowFocused) << "another window's focus is not the game's";
}

TEST_F(AppLoopTest, TheWindowsFocusSetsTheSoundsShareOfItsVolume)
{
    ZVK_OPEN_OR_SKIP(Small());
    hv::AudioDevice& Sound = Loop.GetEngine().GetAudioDevice();
    Sound.SetUnfocusedVolumeMultiplier(0.25f);
    const Uint32 Id = SDL_GetWindowID(Loop.GetWindow().GetWindow());
    ASSERT_TRUE(SettleNewWindow());
    // Losing the focus gives the multiplier of 0.25 set above, and regaining it gives 1. Both
    // values are exact in binary, so the floats can be compared with EXPECT_EQ.
    const struct
    {
        Uint8 Change;
        float Gain;
    } Cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, 0.25f}, {SDL_WINDOWEVENT_FOCUS_GAINED, 1.0f}, {SDL_WINDOWEVENT_FOCUS_LOST, 0.25f}};
    for (const auto& Case : Cases)
    {
        SDL_Event Event = ZvkSdlTestEvents::Window(Case.Change, Id);
        ASSERT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
        ASSERT_TRUE(Loop.RunFrame());
        EXPECT_EQ(Sound.GetFocusGain(), Case.Gain) << int(Case.Change);
    }
}

// The frames' times come from the monotonic clock, and the cap makes each
// frame last at least its share of a second.
TEST_F(AppLoopTest, TheFrameCapPacesTheFramesOnTheMonotonicClock)
{
    hv::AppOptions Options = Small();
    Options.FrameRateCap = 50.0f;
    Options.QuitAfterFrames = 6;
    ZVK_OPEN_OR_SKIP(Options);
    const double Start = hv::MonotonicSeconds();
    Loop.Run();
    const double Elapsed = hv::MonotonicSeconds() - Start;
    const double GameSeconds = Loop.GetEngine().GetWorld()->GetTimeSeconds();
    // Six frames have five gaps between them, and a cap of 50 gives 1 / 50 = 0.02 s for each, so
    // at least 0.1 s has to pass on the clock.
    EXPECT_GE(Elapsed, 5 * 0.02) << "five waits of a fiftieth of a second at least";
    // The factor of 0.99 lowers the bound to 0.099 s, which leaves room for rounding in the summed
    // frame times.
    EXPECT_GE(GameSeconds, 5 * 0.02 * 0.99) << "each frame after the first is told the capped time at least";
    EXPECT_LE(GameSeconds, Elapsed + 1e-3) << "the game is told no more time than passed";
}

TEST_F(AppLoopTest, WhatKeepsTheGameFromStartingIsOneSentence)
{
    struct Case
    {
        int32_t Width;
        std::string GameModeClass;
        std::string Expected;
    };
    // The first case keeps Small's height of 200, hence 0x200 in the message; the second has a
    // valid size, so the game mode is what stops it.
    const Case Cases[] = {
        {0, "", "The window size 0x200 is not valid; both sides need at least one pixel."},
        {320, "NoSuchMode", "The class NoSuchMode is no registered GameMode class."},
    };
    for (const Case& Each : Cases)
    {
        hv::AppOptions Options = Small();
        Options.Width = Each.Width;
        hv::EngineOptions Engine;
        Engine.GameModeClass = Each.GameModeClass;
        if (Open(Options, Engine))
            FAIL() << "opened with " << Each.Expected;
        // Searching backwards from position 0 tests for a prefix. Without a display the message is
        // about that instead, and the case can't be judged.
        if (OpenError.rfind("No display", 0) == 0)
            GTEST_SKIP() << "no window: " << OpenError;
        EXPECT_EQ(OpenError, Each.Expected);
        EXPECT_FALSE(Loop.RunFrame());
    }
}

// Puts an environment variable back as it was.
class ScopedEnvironment
{
public:
    // Copies the old value before changing it, since the text getenv points to may not survive
    // setenv. A null Value removes the variable. Name is kept as a pointer, so its text has to
    // outlive the object, as the literals used here do.
    ScopedEnvironment(const char* InName, const char* Value) : Name(InName)
    {
        if (const char* Was = std::getenv(Name))
            Previous = Was;
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    ~ScopedEnvironment()
    {
        // An empty Previous means the variable did not exist, so it is removed again rather than
        // set to an empty text.
        if (Previous)
            setenv(Name, Previous->c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    const char* Name;
    std::optional<std::string> Previous;
};

TEST_F(AppLoopTest, WithoutADisplayTheAppSaysSoInOneSentence)
{
    // With both variables gone SDL is told of neither an X11 nor a Wayland display. The
    // destructors put the old values back when the test ends, also when an assertion returns
    // early.
    const ScopedEnvironment NoDisplay("DISPLAY", nullptr);
    const ScopedEnvironment NoWayland("WAYLAND_DISPLAY", nullptr);
    // SDL's own choice, which falls back to a driver that shows nothing.
    const ScopedEnvironment AnyDriver("SDL_VIDEODRIVER", nullptr);
    std::string Error;
    ASSERT_FALSE(hv::RunApp(Small(), {}, nullptr, nullptr, Error)) << "a window opened without a display";
    EXPECT_EQ(Error.rfind("No display to open a window on", 0), 0u) << Error;
    EXPECT_EQ(Error.back(), '.');
    EXPECT_EQ(Error.find(". "), std::string::npos) << "one sentence: " << Error;
}
}
