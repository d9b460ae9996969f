#pragma once

#include "Platform/Canvas/ZvkCanvasPainter.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace hv
{
class GlTextureCache;
class AppInput;

// The widget layer over the game's view: one UiApp the size of the view,
// built, arranged and painted with each frame after the HUD, that takes the
// window's events while a widget wants them. A windowed game paints it
// through GL; a headless one (the null renderer) records each frame's draw
// list, for tests to read, and shows nothing.
class UiViewportHost
{
public:
    // Null with a sentence when the text shaper cannot start.
    static std::unique_ptr<UiViewportHost> Create(std::string& OutError);
    // Without a window: the clipboard stays in memory, and frames come
    // through RecordingRenderer.
    static std::unique_ptr<UiViewportHost> CreateHeadless(std::string& OutError);
    ~UiViewportHost();
    UiViewportHost(const UiViewportHost&) = delete;
    UiViewportHost& operator=(const UiViewportHost&) = delete;

    // The host of the running window, null without one.
    static UiViewportHost* GetCurrent();

    UiApp& GetApp() { return App; }
    HarfBuzzShaper& GetShaper() { return *Shaper; }

    // The painter the renderer draws its canvas with: the HUD's GL painter,
    // then the widgets over it. Made while the window's GL context is
    // current; null with a sentence when either cannot be built. Given the
    // renderer's texture cache, an image of a render target shows what the
    // renderer's captures drew into it.
    std::unique_ptr<CanvasPainter> PaintOverHud(std::string& OutError, GlTextureCache* RendererTextures = nullptr);
    // The null renderer of a headless game that, after each frame's canvas,
    // runs the widgets' frame at the view's size into GetApp()'s draw list.
    // Clock gives seconds on any clock, whose steps are the frames' times;
    // unset, the running engine's game time, so frames of made-up length
    // (a scripted run's) move the widgets by as much as the game. A game
    // frame less than ShortestFrameSeconds on the clock after the last
    // widget frame runs none: nobody sees them, and a fast-forwarded run
    // need not paint them more often than a display shows them.
    std::shared_ptr<NullRenderer> RecordingRenderer(std::function<double()> Clock = {}, double ShortestFrameSeconds = 0.0);
    // Runs the widgets' frame the recording renderer's last game frame
    // skipped, if it skipped one, so the draw list shows the game's end.
    void RecordSkippedFrame();

    // One event of the window. True when the widgets took it and the game
    // must not see it; a key no widget took while one holds the keyboard
    // still reaches the input pre-processors (the console key), never the
    // game's binds. Controller buttons go to the focused widget first and
    // to the game when no widget takes them.
    bool RouteEvent(const SDL_Event& Event, AppInput& Input);
    // A widget holds the keyboard: typing goes to it.
    bool HoldsKeyboard() const { return App.GetFocusedWidget() != nullptr; }

private:
    UiViewportHost(std::shared_ptr<HarfBuzzShaper> InShaper, std::shared_ptr<Clipboard> InClipboard);
    bool RouteKey(const SDL_Event& Event, AppInput& Input);

    std::shared_ptr<HarfBuzzShaper> Shaper;
    UiApp App;
    std::function<void()> RecordSkipped;
};
}
