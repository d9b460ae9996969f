#pragma once

#include "Platform/App/ZvkWindowMode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hv
{
class GlContext;

struct DisplayResolution
{
    int32_t Width = 0;
    int32_t Height = 0;

    friend bool operator==(const DisplayResolution&, const DisplayResolution&) = default;
    friend auto operator<=>(const DisplayResolution&, const DisplayResolution&) = default;
};

// The sizes the display can be set to for full screen, each once, smallest
// first; empty when SDL's video is not up or the display reports none.
std::vector<DisplayResolution> GetSupportedFullscreenResolutions(int32_t DisplayIndex = 0);

// How the window is shown: its mode, its size (the display's own in
// borderless mode) and whether presents wait for the display's blank.
struct WindowDisplaySettings
{
    WindowMode Mode = WindowMode::Windowed;
    int32_t Width = 1280;
    int32_t Height = 720;
    bool bVsync = true;
};

// The window's mode and size as they are now; vsync as the driver reports it.
WindowDisplaySettings ReadWindowDisplay(GlContext& Window);

// Changes the running window. A size the display or the window system does
// not take leaves the window as it was, with the reason in OutError. A
// driver that keeps its own swap interval is not a failure: the read-back
// then shows the vsync it keeps.
bool ApplyWindowDisplay(GlContext& Window, const WindowDisplaySettings& Wanted, std::string& OutError);

// The window the running app shows, for code that changes its display mode
// while running; null before it opens and after it closes.
GlContext* GetLiveWindow();
void SetLiveWindow(GlContext* Window);
}
