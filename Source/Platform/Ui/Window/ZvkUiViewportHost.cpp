#include "Platform/Ui/Window/ZvkUiViewportHost.h"

#include "Platform/App/ZvkAppInput.h"
#include "Platform/Canvas/ZvkGlCanvasPainter.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Window/ZvkUiSdlInput.h"

#include <algorithm>
#include <optional>

namespace hv
{
namespace
{
UiViewportHost* GCurrentHost = nullptr;

// The longest frame the widgets are told of, as the game's own loop does.
constexpr double LongestUiFrameSeconds = 0.25;

// A frame's seconds as the steps of a clock, from 0 for the first.
class FUiFrameClock
{
public:
    explicit FUiFrameClock(std::function<double()> InClock) : Clock(std::move(InClock)) {}
    float Next()
    {
        return *Next(0.0);
    }
    // None while less than Shortest has passed since the last frame, which
    // the next one then takes in; the clock is read once either way.
    std::optional<float> Next(double Shortest)
    {
        const double Now = Clock();
        if (Last >= 0.0 && Now - Last < Shortest)
            return std::nullopt;
        const double Delta = Last < 0.0 ? 0.0 : std::clamp(Now - Last, 0.0, LongestUiFrameSeconds);
        Last = Now;
        return static_cast<float>(Delta);
    }

private:
    std::function<double()> Clock;
    double Last = -1.0;
};

double RunningGameSeconds()
{
    const Engine* Running = Engine::GetRunning();
    return Running && Running->GetWorld() ? Running->GetWorld()->GetTimeSeconds() : 0.0;
}

// The HUD's canvas first, flushed whole by its own painter, then the
// widgets' draw list over it, so no HUD batch lands over a window.
class FUiOverHudPainter final : public CanvasPainter
{
public:
    FUiOverHudPainter(UiApp& InApp, GlTextureCache* Shared) : App(InApp), Textures(Shared ? *Shared : OwnTextures) {}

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
        App.SetViewportSize({static_cast<float>(Width), static_cast<float>(Height)});
        App.RunFrame(Frames.Next());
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
    GlTextureCache OwnTextures;
    // The renderer's, which outlives the painter it holds, or the own one.
    GlTextureCache& Textures;
    std::unique_ptr<CanvasPainter> Hud;
    std::unique_ptr<UiGlPainter> Widgets;
    FUiFrameClock Frames{MonotonicSeconds};
};

// The null renderer, and the widgets' frame after its canvas. Only the
// widgets' draw list is read, so the scene and the HUD go ungathered, and
// game frames closer together than the shortest widget frame run none.
class FUiRecordingRenderer final : public NullRenderer, public UnseenFrames
{
public:
    FUiRecordingRenderer(UiApp& InApp, std::function<double()> Clock, double InShortestFrame)
        : App(InApp), Frames(std::move(Clock)), ShortestFrame(InShortestFrame)
    {
    }

    void DrawCanvas(const Canvas& Drawn) override
    {
        NullRenderer::DrawCanvas(Drawn);
        App.SetViewportSize({static_cast<float>(Drawn.SizeX), static_cast<float>(Drawn.SizeY)});
        bSkipped = true;
        if (const std::optional<float> Seconds = Frames.Next(ShortestFrame))
            RunFrame(*Seconds);
    }

    void RecordSkippedFrame()
    {
        if (bSkipped)
            RunFrame(Frames.Next());
    }

private:
    void RunFrame(float Seconds)
    {
        bSkipped = false;
        App.RunFrame(Seconds);
    }

    UiApp& App;
    FUiFrameClock Frames;
    double ShortestFrame;
    // A game frame since the last widget frame ran none.
    bool bSkipped = false;
};

bool IsKeyEvent(const SDL_Event& Event)
{
    return Event.type == SDL_KEYDOWN || Event.type == SDL_KEYUP;
}

bool IsControllerButtonEvent(const SDL_Event& Event)
{
    return Event.type == SDL_CONTROLLERBUTTONDOWN || Event.type == SDL_CONTROLLERBUTTONUP;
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
    return std::unique_ptr<UiViewportHost>(new UiViewportHost(std::move(Shaper), std::make_shared<SdlClipboard>()));
}

std::unique_ptr<UiViewportHost> UiViewportHost::CreateHeadless(std::string& OutError)
{
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(OutError);
    if (!Shaper)
        return nullptr;
    return std::unique_ptr<UiViewportHost>(new UiViewportHost(std::move(Shaper), std::make_shared<MemoryClipboard>()));
}

UiViewportHost::UiViewportHost(std::shared_ptr<HarfBuzzShaper> InShaper, std::shared_ptr<Clipboard> InClipboard)
    : Shaper(InShaper), App(std::move(InShaper))
{
    App.SetClipboard(std::move(InClipboard));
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

std::unique_ptr<CanvasPainter> UiViewportHost::PaintOverHud(std::string& OutError, GlTextureCache* RendererTextures)
{
    auto Made = std::make_unique<FUiOverHudPainter>(App, RendererTextures);
    if (!Made->Build(Shaper, OutError))
        return nullptr;
    SDL_StartTextInput();
    return Made;
}

std::shared_ptr<NullRenderer> UiViewportHost::RecordingRenderer(std::function<double()> Clock, double ShortestFrameSeconds)
{
    auto Made = std::make_shared<FUiRecordingRenderer>(App, Clock ? std::move(Clock) : std::function<double()>(RunningGameSeconds),
                                                        ShortestFrameSeconds);
    RecordSkipped = [Weak = std::weak_ptr<FUiRecordingRenderer>(Made)] {
        if (const std::shared_ptr<FUiRecordingRenderer> Recorder = Weak.lock())
            Recorder->RecordSkippedFrame();
    };
    return Made;
}

void UiViewportHost::RecordSkippedFrame()
{
    if (RecordSkipped)
        RecordSkipped();
}

bool UiViewportHost::RouteEvent(const SDL_Event& Event, AppInput& Input)
{
    if (IsKeyEvent(Event))
        return RouteKey(Event, Input);
    // A button no widget took (one the menus do not use) stays the game's.
    if (IsControllerButtonEvent(Event))
        return HoldsKeyboard() && RouteSdlEventToUi(App, Event);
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
