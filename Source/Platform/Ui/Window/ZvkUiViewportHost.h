#pragma once

#include "Platform/Canvas/ZvkCanvasPainter.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace hv
{
class AppInput;

// The widget layer over the game's view: one UiApp the size of the window,
// painted after the HUD and ticked with each frame, that takes the window's
// events while a widget wants them. Only a windowed game has one; headless
// runs find none and keep their windows unseen.
class UiViewportHost
{
public:
    // Null with a sentence when the text shaper cannot start.
    static std::unique_ptr<UiViewportHost> Create(std::string& OutError);
    ~UiViewportHost();
    UiViewportHost(const UiViewportHost&) = delete;
    UiViewportHost& operator=(const UiViewportHost&) = delete;

    // The host of the running window, null without one.
    static UiViewportHost* GetCurrent();

    UiApp& GetApp() { return App; }
    HarfBuzzShaper& GetShaper() { return *Shaper; }

    // The painter the renderer draws its canvas with: the HUD's GL painter,
    // then the widgets over it. Made while the window's GL context is
    // current; null with a sentence when either cannot be built.
    std::unique_ptr<CanvasPainter> PaintOverHud(std::string& OutError);

    // One event of the window. True when the widgets took it and the game
    // must not see it; a key no widget took while one holds the keyboard
    // still reaches the input pre-processors (the console key), never the
    // game's binds.
    bool RouteEvent(const SDL_Event& Event, AppInput& Input);
    // A widget holds the keyboard: typing goes to it.
    bool HoldsKeyboard() const { return App.GetFocusedWidget() != nullptr; }

private:
    explicit UiViewportHost(std::shared_ptr<HarfBuzzShaper> InShaper);
    bool RouteKey(const SDL_Event& Event, AppInput& Input);

    std::shared_ptr<HarfBuzzShaper> Shaper;
    UiApp App;
};
}
