#include "Platform/Ui/Window/ZvkUiViewportHost.h"

#include "Platform/App/ZvkAppInput.h"
#include "Platform/Canvas/ZvkGlCanvasPainter.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Window/ZvkUiSdlInput.h"

#include <algorithm>

namespace hv
{
namespace
{
UiViewportHost* GCurrentHost = nullptr;

// The longest frame the widgets are told of, as the game's own loop does.
constexpr double LongestUiFrameSeconds = 0.25;

// The HUD's canvas first, flushed whole by its own painter, then the
// widgets' draw list over it, so no HUD batch lands over a window.
class FUiOverHudPainter final : public CanvasPainter
{
public:
    explicit FUiOverHudPainter(UiApp& InApp) : App(InApp) {}

    bool Build(std::shared_ptr<const HarfBuzzShaper> Shaper, std::string& OutError)
    {
        std::shared_ptr<FontFaceCache> Fonts = FontFaceCache::Create(OutError);
        Hud = Fonts ? GlCanvasPainter::Create(Textures, std::move(Fonts), OutError) : nullptr;
        if (!Hud)
            return false;
        Widgets = UiGlPainter::Create(Textures, std::move(Shaper), OutError);
        return Widgets != nullptr;
    }

    void Paint(const Canvas& Drawn, int32_t Width, int32_t Height) override
    {
        Hud->Paint(Drawn, Width, Height);
        const double Now = MonotonicSeconds();
        const double Delta = LastPaint < 0.0 ? 0.0 : std::clamp(Now - LastPaint, 0.0, LongestUiFrameSeconds);
        LastPaint = Now;
        App.SetViewportSize({static_cast<float>(Width), static_cast<float>(Height)});
        App.RunFrame(static_cast<float>(Delta));
        Widgets->Paint(App.GetDrawList(), Width, Height);
        ApplyUiCursor(App.GetCurrentCursor());
    }

    std::vector<std::string> GetProblems() const override
    {
        std::vector<std::string> All = Hud->GetProblems();
        const std::vector<std::string> Own = Widgets->GetProblems();
        All.insert(All.end(), Own.begin(), Own.end());
        return All;
    }

private:
    UiApp& App;
    // Freed with the painter, while the renderer still holds the context,
    // after the painters that draw from it.
    GlTextureCache Textures;
    std::unique_ptr<CanvasPainter> Hud;
    std::unique_ptr<UiGlPainter> Widgets;
    double LastPaint = -1.0;
};

bool IsKeyEvent(const SDL_Event& Event)
{
    return Event.type == SDL_KEYDOWN || Event.type == SDL_KEYUP;
}

bool IsMouseEvent(const SDL_Event& Event)
{
    return Event.type == SDL_MOUSEMOTION || Event.type == SDL_MOUSEBUTTONDOWN || Event.type == SDL_MOUSEBUTTONUP || Event.type == SDL_MOUSEWHEEL;
}
}

std::unique_ptr<UiViewportHost> UiViewportHost::Create(std::string& OutError)
{
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(OutError);
    if (!Shaper)
        return nullptr;
    return std::unique_ptr<UiViewportHost>(new UiViewportHost(std::move(Shaper)));
}

UiViewportHost::UiViewportHost(std::shared_ptr<HarfBuzzShaper> InShaper) : Shaper(InShaper), App(std::move(InShaper))
{
    App.SetClipboard(std::make_shared<SdlClipboard>());
    GCurrentHost = this;
}

UiViewportHost::~UiViewportHost()
{
    if (GCurrentHost == this)
        GCurrentHost = nullptr;
}

UiViewportHost* UiViewportHost::GetCurrent()
{
    return GCurrentHost;
}

std::unique_ptr<CanvasPainter> UiViewportHost::PaintOverHud(std::string& OutError)
{
    auto Made = std::make_unique<FUiOverHudPainter>(App);
    if (!Made->Build(Shaper, OutError))
        return nullptr;
    SDL_StartTextInput();
    return Made;
}

bool UiViewportHost::RouteEvent(const SDL_Event& Event, AppInput& Input)
{
    if (IsKeyEvent(Event))
        return RouteKey(Event, Input);
    if (Event.type == SDL_TEXTINPUT)
        return HoldsKeyboard() && (RouteSdlEventToUi(App, Event), true);
    // The looking mouse belongs to the game alone.
    if (IsMouseEvent(Event) && !Input.IsMouseCaptured())
        return RouteSdlEventToUi(App, Event);
    return false;
}

bool UiViewportHost::RouteKey(const SDL_Event& Event, AppInput& Input)
{
    if (!HoldsKeyboard())
        return false;
    if (!RouteSdlEventToUi(App, Event))
        Input.InjectKeyBesideWidgets(Event);
    return true;
}
}
