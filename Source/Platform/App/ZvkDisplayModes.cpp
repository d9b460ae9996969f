/*
 * Reads and changes how an SDL window is shown, and keeps the pointer through which other code
 * finds the running window. A change goes in stages: ApplyWindowDisplay turns down sizes that
 * cannot work before it touches the window, reads the present state, then has SetMode switch and
 * wait for the new size to arrive. If the switch fails, the state read beforehand is put back, so
 * that reading has to come first. The swap interval is set last, once the mode has taken.
 */
#include "Platform/App/ZvkDisplayModes.h"

#include "Platform/Render/ZvkGlContext.h"

#include <SDL.h>

#include <algorithm>

namespace hv
{
namespace
{
std::string SizeText(int32_t Width, int32_t Height)
{
    return std::to_string(Width) + " \xC3\x97 " + std::to_string(Height);
}

int32_t DisplayOf(SDL_Window* Window)
{
    const int32_t Index = SDL_GetWindowDisplayIndex(Window);
    return Index < 0 ? 0 : Index;
}

// The window system answers a resize with events; the size SDL reports
// settles once they are in. A window system that never answers leaves the
// last size read after a bounded number of rounds.
void WaitForSize(SDL_Window* Window, int32_t Width, int32_t Height)
{
    // Fifty rounds with a 10 ms sleep bound the wait to roughly half a second. Running out of
    // rounds is not reported, so the caller reads the size again to learn the outcome.
    for (int32_t Round = 0; Round < 50; ++Round)
    {
        SDL_PumpEvents();
        int32_t W = 0;
        int32_t H = 0;
        SDL_GetWindowSize(Window, &W, &H);
        if (W == Width && H == Height)
            return;
        SDL_Delay(10);
    }
}

bool SetMode(GlContext& Window, const WindowDisplaySettings& Wanted, std::string& OutError)
{
    SDL_Window* Handle = Window.GetWindow();
    Uint32 Flags = 0;
    if (Wanted.Mode == WindowMode::Fullscreen)
    {
        // Format and refresh rate stay zero, which leaves their choice to SDL. The mode has to be
        // set before the switch to full screen below, which uses it.
        SDL_DisplayMode Mode{};
        Mode.w = Wanted.Width;
        Mode.h = Wanted.Height;
        if (SDL_SetWindowDisplayMode(Handle, &Mode) != 0)
        {
            OutError = std::string("The display could not be set to ") + SizeText(Wanted.Width, Wanted.Height) + " (" + SDL_GetError() + ").";
            return false;
        }
        Flags = SDL_WINDOW_FULLSCREEN;
    }
    else if (Wanted.Mode == WindowMode::Borderless)
        Flags = SDL_WINDOW_FULLSCREEN_DESKTOP;

    if (SDL_SetWindowFullscreen(Handle, Flags) != 0)
    {
        OutError = std::string("The window could not change its mode (") + SDL_GetError() + ").";
        return false;
    }
    // The size follows the switch because a full-screen window takes its size from the display
    // mode, not from this call.
    if (Wanted.Mode == WindowMode::Windowed)
        SDL_SetWindowSize(Handle, Wanted.Width, Wanted.Height);

    int32_t Width = Wanted.Width;
    int32_t Height = Wanted.Height;
    if (Wanted.Mode == WindowMode::Borderless)
    {
        SDL_DisplayMode Desktop{};
        if (SDL_GetDesktopDisplayMode(DisplayOf(Handle), &Desktop) == 0)
        {
            Width = Desktop.w;
            Height = Desktop.h;
        }
    }
    WaitForSize(Handle, Width, Height);
    int32_t GotWidth = 0;
    int32_t GotHeight = 0;
    SDL_GetWindowSize(Handle, &GotWidth, &GotHeight);
    // Borderless accepts whatever size the desktop gives, so only the other two modes fail on a
    // mismatch.
    if (Wanted.Mode != WindowMode::Borderless && (GotWidth != Width || GotHeight != Height))
    {
        OutError = "The window system did not take " + SizeText(Width, Height) + " (the window became " + SizeText(GotWidth, GotHeight) + ").";
        return false;
    }
    return true;
}
}

std::vector<DisplayResolution> GetSupportedFullscreenResolutions(int32_t DisplayIndex)
{
    std::vector<DisplayResolution> Sizes;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return Sizes;
    const int32_t Count = SDL_GetNumDisplayModes(DisplayIndex);
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        SDL_DisplayMode Mode{};
        if (SDL_GetDisplayMode(DisplayIndex, Index, &Mode) == 0 && Mode.w > 0 && Mode.h > 0)
            Sizes.push_back({Mode.w, Mode.h});
    }
    std::sort(Sizes.begin(), Sizes.end());
    // Modes that differ only in refresh rate or pixel format collapse into one size here; unique
    // drops equal neighbours only, hence the sort before it.
    Sizes.erase(std::unique(Sizes.begin(), Sizes.end()), Sizes.end());
    return Sizes;
}

WindowDisplaySettings ReadWindowDisplay(GlContext& Window)
{
    SDL_Window* Handle = Window.GetWindow();
    WindowDisplaySettings Now;
    const Uint32 Flags = SDL_GetWindowFlags(Handle);
    // SDL's desktop full-screen flag contains the plain full-screen bit, so both bits are
    // compared, and first; the plain test alone would call a borderless window Fullscreen.
    if ((Flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
        Now.Mode = WindowMode::Borderless;
    else if ((Flags & SDL_WINDOW_FULLSCREEN) != 0)
        Now.Mode = WindowMode::Fullscreen;
    else
        Now.Mode = WindowMode::Windowed;
    SDL_GetWindowSize(Handle, &Now.Width, &Now.Height);
    // The swap interval belongs to the current GL context. Any nonzero value counts as vsync, the
    // adaptive -1 included.
    Window.MakeCurrent();
    Now.bVsync = SDL_GL_GetSwapInterval() != 0;
    return Now;
}

bool ApplyWindowDisplay(GlContext& Window, const WindowDisplaySettings& Wanted, std::string& OutError)
{
    OutError.clear();
    if (Wanted.Mode != WindowMode::Borderless && (Wanted.Width < 1 || Wanted.Height < 1))
    {
        OutError = "The window size " + SizeText(Wanted.Width, Wanted.Height) + " is not valid; both sides need at least one pixel.";
        return false;
    }
    SDL_Window* Handle = Window.GetWindow();
    const int32_t Display = DisplayOf(Handle);
    if (Wanted.Mode == WindowMode::Fullscreen)
    {
        const std::vector<DisplayResolution> Offered = GetSupportedFullscreenResolutions(Display);
        if (std::find(Offered.begin(), Offered.end(), DisplayResolution{Wanted.Width, Wanted.Height}) == Offered.end())
        {
            OutError = "The display offers no " + SizeText(Wanted.Width, Wanted.Height) + " mode for full screen.";
            return false;
        }
    }
    else if (Wanted.Mode == WindowMode::Windowed)
    {
        SDL_DisplayMode Desktop{};
        if (SDL_GetDesktopDisplayMode(Display, &Desktop) == 0 && (Wanted.Width > Desktop.w || Wanted.Height > Desktop.h))
        {
            OutError = "A window of " + SizeText(Wanted.Width, Wanted.Height) + " does not fit the desktop's " + SizeText(Desktop.w, Desktop.h) + ".";
            return false;
        }
    }

    const WindowDisplaySettings Before = ReadWindowDisplay(Window);
    if (!SetMode(Window, Wanted, OutError))
    {
        // A separate string takes the rollback's error, so that OutError keeps the reason for the
        // first failure.
        std::string Ignored;
        SetMode(Window, Before, Ignored);
        return false;
    }
    // A driver that refuses to change the interval keeps its own pace.
    Window.MakeCurrent();
    Window.SetSwapInterval(Wanted.bVsync ? 1 : 0);
    return true;
}

namespace
{
// Not owned, so it has to be set back to null before the window it points to is destroyed.
GlContext* LiveWindow = nullptr;
}

GlContext* GetLiveWindow()
{
    return LiveWindow;
}

void SetLiveWindow(GlContext* Window)
{
    LiveWindow = Window;
}
}
