/*
 * Opens the game's window, starts the engine on it and runs frames until something asks to quit.
 * Open builds the window, the engine and the input in that order, and Close takes them down in
 * reverse. RunFrame pumps events, delivers held axes, moves window animations, ticks the engine,
 * presents and then waits for the frame cap. A window close, SDL's quit, the game's own request
 * and the frame limit all end up in bQuitRequested, which stays set until the next Open.
 */
#include "Platform/App/ZvkAppLoop.h"

#include "Platform/App/ZvkAppExit.h"
#include "Platform/App/ZvkDisplayModes.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkViewport.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

namespace hv
{
namespace
{
// Borderless keeps the desktop's display mode, while Fullscreen may switch the display to another;
// 0 means no full screen at all.
Uint32 FullscreenFlags(WindowMode Mode)
{
    switch (Mode)
    {
    case WindowMode::Borderless:
        return SDL_WINDOW_FULLSCREEN_DESKTOP;
    case WindowMode::Fullscreen:
        return SDL_WINDOW_FULLSCREEN;
    case WindowMode::Windowed:
        break;
    }
    return 0;
}

// When no desktop answers, SDL falls back to drivers that show nothing; a
// game started on one would run unseen for good.
bool ShowsNothing(std::string_view Driver)
{
    return Driver == "offscreen" || Driver == "dummy";
}

// SDL's video subsystem, held while the window opens so that the driver is
// chosen once, as a player's desktop chooses it.
class DisplayHold
{
public:
    bool Take(std::string& OutError)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            OutError = std::string("No display to open a window on (") + SDL_GetError() + ").";
            return false;
        }
        // Set before the driver is checked, so the destructor gives the subsystem back when the
        // driver is refused as well.
        bHeld = true;
        const char* Driver = SDL_GetCurrentVideoDriver();
        if (Driver && !ShowsNothing(Driver))
            return true;
        OutError = "No display to open a window on (neither X11 nor Wayland answered; -nullrhi runs the game without one).";
        return false;
    }
    ~DisplayHold()
    {
        if (bHeld)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool bHeld = false;
};
}

AppLoop::AppLoop() : GameEngine(std::make_unique<Engine>()) {}

AppLoop::~AppLoop()
{
    Close();
}

bool AppLoop::Open(const AppOptions& With, EngineOptions EngineWith, const RendererFactory& MakeRenderer, std::shared_ptr<AudioDevice> Audio,
                   std::string& OutError)
{
    // Refused before anything is touched, so the open window and its running game go on
    // undisturbed.
    if (Window)
    {
        OutError = "The game's window is open already.";
        return false;
    }
    Options = With;
    bQuitRequested = false;
    // A request left from an earlier loop would otherwise end this one before its first frame.
    ClearAppExitRequest();
    FramesRun = 0;
    // The engine starts only once the window is open. Close then undoes whatever part was built,
    // so a failed Open can be tried again.
    if (!OpenWindow(OutError) || !StartEngine(std::move(EngineWith), MakeRenderer, std::move(Audio), OutError))
    {
        Close();
        return false;
    }
    Input = std::make_unique<AppInput>(*GameEngine);
    // Taken last, so the time spent on loading does not count into the first frame's seconds.
    FrameStartSeconds = MonotonicSeconds();
    return true;
}

bool AppLoop::OpenWindow(std::string& OutError)
{
    if (Options.Width < 1 || Options.Height < 1)
    {
        OutError = "The window size " + std::to_string(Options.Width) + "x" + std::to_string(Options.Height) + " is not valid; both sides need at least one pixel.";
        return false;
    }
    DisplayHold Display;
    if (!Display.Take(OutError))
        return false;
    Window = GlContext::Create({Options.Title, Options.Width, Options.Height, Options.bHidden, Options.bResizable}, OutError);
    if (!Window)
        return false;
    // From here a failure leaves Window set and registered; Open's call to Close clears both.
    SetLiveWindow(Window.get());
    if (const Uint32 Flags = FullscreenFlags(Options.Mode); Flags != 0 && SDL_SetWindowFullscreen(Window->GetWindow(), Flags) != 0)
    {
        OutError = std::string("The window could not go full screen (") + SDL_GetError() + ").";
        return false;
    }
    // A driver that refuses to change the interval keeps its own pace.
    Window->SetSwapInterval(Options.bVsync ? 1 : 0);
    return true;
}

bool AppLoop::StartEngine(EngineOptions EngineWith, const RendererFactory& MakeRenderer, std::shared_ptr<AudioDevice> Audio, std::string& OutError)
{
    if (MakeRenderer)
    {
        // Emptied so that the text can tell two null results apart: null with a message is a
        // failure, null without one starts the engine with no override.
        OutError.clear();
        EngineWith.RendererOverride = MakeRenderer(*Window, OutError);
        if (!EngineWith.RendererOverride && !OutError.empty())
            return false;
    }
    EngineWith.AudioOverride = std::move(Audio);
    // Read after any switch to full screen, and in pixels, which can outnumber the window's units
    // on a high-density display.
    Window->GetDrawableSize(EngineWith.ViewSizeX, EngineWith.ViewSizeY);
    return GameEngine->Start(EngineWith, OutError);
}

void AppLoop::Run()
{
    while (RunFrame())
    {
    }
}

bool AppLoop::RunFrame()
{
    if (!Window || !GameEngine->IsRunning() || IsQuitAsked())
        return false;
    PumpEvents();
    Input->DeliverHeldAxes();
    // Asked again because the events just pumped may have brought the quit; the engine then gets
    // no further tick.
    if (IsQuitAsked())
        return false;
    const float Seconds = TakeFrameSeconds();
    // Counted before the comparisons, so frames are numbered from 1 and a ScreenshotFrame of 1
    // means the first.
    ++FramesRun;
    if (FramesRun == Options.ScreenshotFrame && !Options.ScreenshotPath.empty())
        GameEngine->RequestScreenshot(Options.ScreenshotPath, true, false);
    // Window animations move before the frame that shows them is drawn.
    FrameTicker::Get().Tick(Seconds);
    // Noted before the tick to learn whether the engine presented by itself: an unchanged count
    // afterwards means the loop must swap.
    const uint64_t PresentsBefore = Window->GetPresentCount();
    GameEngine->Tick(Seconds);
    // A renderer that draws into the window shows its frame itself; a second
    // present would wait for a second blank with the vsync on.
    if (Window->GetPresentCount() == PresentsBefore)
        Window->SwapBuffers();
    // 0 sets no limit. With 3, the first two calls return true and the third runs its whole frame
    // before returning false.
    if (Options.QuitAfterFrames != 0 && FramesRun >= Options.QuitAfterFrames)
        bQuitRequested = true;
    WaitForFrameCap();
    return !IsQuitAsked();
}

bool AppLoop::IsQuitAsked()
{
    // The game's own request ends the loop for good, as a window close does.
    if (IsAppExitRequested())
        bQuitRequested = true;
    return bQuitRequested;
}

void AppLoop::PumpEvents()
{
    const Uint32 WindowId = SDL_GetWindowID(Window->GetWindow());
    SDL_Event Event;
    while (SDL_PollEvent(&Event))
    {
        // The loop handles quits and its own window's events before the filter sees them, so a
        // filter that takes an event keeps it from Input but cannot stop a quit or a resize.
        if (Event.type == SDL_QUIT)
            bQuitRequested = true;
        else if (Event.type == SDL_WINDOWEVENT && Event.window.windowID == WindowId)
            HandleWindowEvent(Event.window);
        if (!EventFilter || !EventFilter(Event))
            Input->InjectEvent(Event);
    }
}

void AppLoop::HandleWindowEvent(const SDL_WindowEvent& Event)
{
    if (Event.event == SDL_WINDOWEVENT_CLOSE)
        bQuitRequested = true;
    else if (Event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        UpdateViewSize();
    else if (Event.event == SDL_WINDOWEVENT_FOCUS_GAINED || Event.event == SDL_WINDOWEVENT_FOCUS_LOST)
        SetWindowFocused(Event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

void AppLoop::SetWindowFocused(bool bFocused)
{
    if (GameViewportClient* Viewport = GameEngine->GetGameViewport())
        Viewport->bWindowFocused = bFocused;
    // The sound takes the volume asked for a window in the background.
    GameEngine->GetAudioDevice().SetWindowFocused(bFocused);
}

void AppLoop::UpdateViewSize()
{
    if (GameViewportClient* Viewport = GameEngine->GetGameViewport())
        Window->GetDrawableSize(Viewport->SizeX, Viewport->SizeY);
}

// Time beyond MaxFrameSeconds is dropped and not caught up later: with a limit of 0.1, a pause of
// 2 seconds gives one step of 0.1, and the next frame counts from now.
float AppLoop::TakeFrameSeconds()
{
    const double Now = MonotonicSeconds();
    const double Elapsed = std::clamp(Now - FrameStartSeconds, 0.0, static_cast<double>(Options.MaxFrameSeconds));
    FrameStartSeconds = Now;
    return static_cast<float>(Elapsed);
}

void AppLoop::WaitForFrameCap()
{
    if (Options.FrameRateCap <= 0.0f)
        return;
    // Measured from the frame's start, so the work done counts towards the cap. At 50 frames per
    // second a frame lasts 0.02 seconds; after 0.015 of work the thread sleeps 0.005.
    const double Remaining = FrameStartSeconds + 1.0 / Options.FrameRateCap - MonotonicSeconds();
    if (Remaining > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(Remaining));
}

void AppLoop::Close()
{
    // Input refers to the engine and goes first; the engine may hold a renderer made on the
    // window, so it goes before the window.
    Input.reset();
    GameEngine.reset();
    // A fresh engine takes the old one's place, so GameEngine is not left null and Open can be
    // called again.
    GameEngine = std::make_unique<Engine>();
    // Another window may have been registered since, and that one is left alone.
    if (GetLiveWindow() == Window.get())
        SetLiveWindow(nullptr);
    Window.reset();
}

// False means that opening failed, with the reason in OutError; once the loop has run the result
// is true, whatever ended it.
bool RunApp(const AppOptions& Options, EngineOptions Engine, const RendererFactory& MakeRenderer, std::shared_ptr<AudioDevice> Audio,
            std::string& OutError)
{
    AppLoop Loop;
    if (!Loop.Open(Options, std::move(Engine), MakeRenderer, std::move(Audio), OutError))
        return false;
    Loop.Run();
    Loop.Close();
    return true;
}
}
