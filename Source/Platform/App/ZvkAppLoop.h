#pragma once

#include "Platform/App/ZvkAppInput.h"
#include "Platform/App/ZvkWindowMode.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Render/ZvkGlContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace hv
{
class AudioDevice;
class Renderer;

struct AppOptions
{
    std::string Title = "Halvorinth";
    int32_t Width = 1280;
    int32_t Height = 720;
    WindowMode Mode = WindowMode::Windowed;
    bool bResizable = true;
    bool bHidden = false;
    bool bVsync = true;
    // Frames per second the loop sleeps down to; 0 leaves the pace to the vsync.
    float FrameRateCap = 0.0f;
    // The longest frame the game is told of: after a stall the game slows
    // down instead of jumping ahead.
    float MaxFrameSeconds = 0.25f;
    // For headless checks: 0 runs until a quit.
    uint64_t QuitAfterFrames = 0;
    // For headless checks: 0 takes none.
    uint64_t ScreenshotFrame = 0;
    std::string ScreenshotPath;
};

// Makes the renderer once the window's context is current; null (without
// an error) takes the null renderer.
using RendererFactory = std::function<std::shared_ptr<Renderer>(GlContext& Window, std::string& OutError)>;

// The game in a window: each frame pumps the window's events into the
// input, ticks the process's frame ticker and then the engine by the
// frame's time on the monotonic clock and shows the frame, once. It ends on a
// window close, a quit request (its own or the game's RequestAppExit) or
// after the frames asked for.
class AppLoop
{
public:
    AppLoop();
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    // Opens the window, makes the renderer and starts the engine with the
    // window's size as its view; false with a sentence in OutError (no
    // display, no OpenGL 3.3, a game that does not start).
    bool Open(const AppOptions& Options, EngineOptions Engine, const RendererFactory& MakeRenderer, std::shared_ptr<AudioDevice> Audio,
              std::string& OutError);
    // Frames until the loop ends.
    void Run();
    // One frame; false once the loop has ended.
    bool RunFrame();
    void RequestQuit() { bQuitRequested = true; }
    bool IsQuitRequested() const { return bQuitRequested; }
    // Stops the engine and closes the window.
    void Close();

    // Sees each event before the game's input; true keeps it from the game
    // (a widget layer over the view takes what it wants).
    std::function<bool(const SDL_Event& Event)> EventFilter;

    Engine& GetEngine() { return *GameEngine; }
    AppInput& GetInput() { return *Input; }
    GlContext& GetWindow() { return *Window; }

private:
    bool OpenWindow(std::string& OutError);
    // A quit from the window, the frames asked for or the game (RequestAppExit).
    bool IsQuitAsked();
    bool StartEngine(EngineOptions Engine, const RendererFactory& MakeRenderer, std::shared_ptr<AudioDevice> Audio, std::string& OutError);
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& Event);
    void SetWindowFocused(bool bFocused);
    void UpdateViewSize();
    float TakeFrameSeconds();
    void WaitForFrameCap();

    AppOptions Options;
    std::unique_ptr<GlContext> Window;
    // Freed before the window: a renderer lets go of its GPU objects while
    // the context still exists.
    std::unique_ptr<Engine> GameEngine;
    std::unique_ptr<AppInput> Input;
    double FrameStartSeconds = 0.0;
    uint64_t FramesRun = 0;
    bool bQuitRequested = false;
};

// Open, Run and Close in one: false with the sentence of what kept the
// game from starting.
bool RunApp(const AppOptions& Options, EngineOptions Engine, const RendererFactory& MakeRenderer, std::shared_ptr<AudioDevice> Audio,
            std::string& OutError);
}
