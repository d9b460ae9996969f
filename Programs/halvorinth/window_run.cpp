#include "window_run.h"

#include "Game/FrontEnd/Public/ZvkVisualChecks.h"
#include "Platform/App/ZvkAppLoop.h"
#include "Platform/Audio/ZvkSdlAudioDevice.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "window_options.h"

#include <cstdio>

namespace halvorinth
{
namespace
{
// The mouse looks around while the game alone has the player's input and
// the window; the menu, the console and other windows get the cursor back.
class FMouseCapture
{
public:
    FMouseCapture(hv::AppInput& InInput, SDL_Window* Window) : Input(InInput)
    {
        bFocused = (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
        Input.OnFocusChanged = [this](bool bNowFocused) { bFocused = bNowFocused; };
    }
    ~FMouseCapture() { Input.OnFocusChanged = nullptr; }
    FMouseCapture(const FMouseCapture&) = delete;
    FMouseCapture& operator=(const FMouseCapture&) = delete;

    void Update(const AZvkPawn& Pawn)
    {
        const hv::PlayerController* Controller = Pawn.GetController();
        const bool bWanted = bFocused && !Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && Controller &&
                             Controller->GetInputMode() == hv::InputMode::GameOnly && !Controller->bShowMouseCursor;
        if (bWanted != Input.IsMouseCaptured())
            Input.SetMouseCaptured(bWanted);
    }

private:
    hv::AppInput& Input;
    bool bFocused = false;
};

// A visual check's frames each last this long in game time, so that its
// minute of steps is drawn in a few seconds.
constexpr float VisualCheckFrameRate = 2.0f;

// Frames until the window closes, the frames asked for have run, a signal
// comes, the script has run its last tick or the visual check is done.
void RunFrames(hv::AppLoop& Loop, const AZvkPawn& Pawn, const FScriptTickInput* Script, const FZvkVisualChecks* Checks)
{
    FMouseCapture Mouse(Loop.GetInput(), Loop.GetWindow().GetWindow());
    while (!GQuit && (!Script || Pawn.Run().GetSim().tick_count < Script->LastTick()) && !(Checks && Checks->IsFinished()))
    {
        Mouse.Update(Pawn);
        if (!Loop.RunFrame())
            break;
    }
}

// The saved screenshot's failure as a sentence; empty when it was saved.
std::string ScreenshotProblem(const hv::GlRenderer& Renderer, const std::string& Path)
{
    const std::vector<hv::ScreenshotResult>& Taken = Renderer.GetScreenshots();
    if (Taken.empty())
        return "The screenshot " + Path + " was not taken: the game ended before its frame.";
    return Taken.back().bSaved ? std::string() : Taken.back().Error;
}
}

int RunWindowed(FGameSwitches Switches)
{
    hv::AppOptions Options = WindowOptionsFromProfile();
    Options.QuitAfterFrames = Switches.QuitAfterFrames;
    if (!Switches.ScreenshotPath.empty())
    {
        Options.ScreenshotPath = Switches.ScreenshotPath;
        Options.ScreenshotFrame = Switches.QuitAfterFrames;
    }
    std::string Error;
    // Outlives the loop: the pawn's windows leave it as the engine stops.
    // Without it the game still races, its windows unseen.
    const std::unique_ptr<hv::UiViewportHost> Widgets = hv::UiViewportHost::Create(Error);
    if (!Widgets)
        std::fprintf(stderr, "%s The game's windows stay hidden.\n", Error.c_str());
    hv::GlRenderer* Drawing = nullptr;
    const hv::RendererFactory MakeRenderer = [&Drawing, &Widgets](hv::GlContext& Window, std::string& OutError) -> std::shared_ptr<hv::Renderer> {
        std::shared_ptr<hv::GlRenderer> Made = hv::GlRenderer::Create(Window, OutError);
        if (!Made)
            return nullptr;
        Made->FollowAntiAliasingVariable();
        if (Widgets)
        {
            std::unique_ptr<hv::CanvasPainter> Painter = Widgets->PaintOverHud(OutError, &Made->GetTextureCache());
            if (!Painter)
                return nullptr;
            Made->SetCanvasPainter(std::move(Painter));
        }
        Drawing = Made.get();
        return Made;
    };
    std::string AudioNotice;
    std::shared_ptr<hv::AudioDevice> Audio = hv::OpenSdlAudioOrNull(AudioNotice);

    hv::AppLoop Loop;
    if (!Loop.Open(Options, Switches.Engine, MakeRenderer, std::move(Audio), Error))
    {
        std::fprintf(stderr, "%s\n", Error.c_str());
        return ExitFailed;
    }
    if (!AudioNotice.empty())
        std::fprintf(stderr, "%s\n", AudioNotice.c_str());
    KeepOpenedWindowInProfile(Options);
    if (Widgets)
        Loop.EventFilter = [&Widgets, &Loop](const SDL_Event& Event) { return Widgets->RouteEvent(Event, Loop.GetInput()); };
    AZvkPawn* Pawn = PreparePawn(Loop.GetEngine());
    if (!Pawn)
        return ExitFailed;
    std::shared_ptr<FScriptTickInput> Script = Switches.Script ? DriveByScript(*Pawn, std::move(*Switches.Script)) : nullptr;
    const std::shared_ptr<FZvkVisualChecks> Checks = FZvkVisualChecks::Start(*Pawn);
    // The window opens on the desktop; a scripted run or a visual check
    // races at once.
    if (Script || Checks)
        LeaveMenu(*Pawn);
    if (Checks)
    {
        Loop.GetEngine().bUseFixedFrameRate = true;
        Loop.GetEngine().FixedFrameRate = VisualCheckFrameRate;
    }
    RunFrames(Loop, *Pawn, Script.get(), Checks.get());
    int Status = Script ? ReportScriptedRun(*Pawn) : ExitOk;
    if (!Options.ScreenshotPath.empty() && Drawing)
        if (const std::string Problem = ScreenshotProblem(*Drawing, Options.ScreenshotPath); !Problem.empty())
        {
            std::fprintf(stderr, "%s\n", Problem.c_str());
            Status = ExitFailed;
        }
    Loop.Close();
    return Status;
}
}
