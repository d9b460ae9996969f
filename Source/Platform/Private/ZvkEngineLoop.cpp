/*
 * Carries an engine from start through its frames to shutdown. Start prepares classes and modules,
 * picks the renderer and audio device, and lets StartWorld build the world, game mode, player and
 * viewport before play begins. Tick then runs one frame in a fixed order: time, input, ticking,
 * timers, widgets, drawing and cleanup. Stop undoes the running state and is also called by the
 * destructor. Start, Tick and Stop share bRunning, and GRunning points to the engine that started
 * last until that engine stops.
 */
#include "Platform/Public/World/ZvkEngineLoop.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Objects/ZvkModules.h"
#include "Platform/Public/Objects/ZvkStartupMap.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkIni.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkReflectionCapture.h"

#include <algorithm>

namespace hv
{
namespace
{
Engine* GRunning = nullptr;

std::string ConfigValue(const char* File, const char* Section, const char* Key)
{
    // The file is loaded anew on each call. A file that cannot be loaded and a missing key both
    // end as an empty text, which callers treat as "not set"; the load error is dropped.
    IniFile Config;
    std::string Error;
    std::string Value;
    if (Config.Load(hv::ZvkJoinPath(hv::ZvkProjectConfigDir(), File), Error))
        Config.GetString(Section, Key, Value);
    return Value;
}

const ClassInfo* ResolveClass(const std::string& Given, const char* File, const char* Key, const ClassInfo* Base, const ClassInfo* Fallback,
                              std::string& OutError)
{
    // An explicit name wins over the config. The section follows from the file: Game.ini is read
    // at "Game", any other file at "Engine".
    const std::string Name = Given.empty() ? ConfigValue(File, File == std::string("Game.ini") ? "Game" : "Engine", Key) : Given;
    // Only an unset name falls back. A name that is set but unknown, or not derived from Base, is
    // an error, so a typing mistake does not quietly start the default class.
    if (Name.empty())
        return Fallback;
    const ClassInfo* Class = ClassRegistry::Get().FindClass(Name);
    if (!Class || !Class->IsChildOf(Base))
    {
        OutError = "The class " + Name + " is no registered " + Base->GetName() + " class.";
        return nullptr;
    }
    return Class;
}
}

Engine::Engine() = default;

Engine::~Engine()
{
    Stop();
}

Engine* Engine::GetRunning()
{
    // Set just before BeginPlay and cleared at the end of Stop, so it is null outside that span.
    return GRunning;
}

GameMode* Engine::GetGameMode() const
{
    return GameWorld ? GameWorld->GetGameMode() : nullptr;
}

bool Engine::Start(const EngineOptions& Options, std::string& OutError)
{
    if (bRunning)
    {
        OutError = "The engine is running already.";
        return false;
    }
    if (!ClassRegistry::Get().ProcessRecords(OutError) || !ModuleManager::Get().StartupModules(OutError))
        return false;
    // Without an override the null renderer and null audio device stand in, so the later code can
    // use both without checking.
    SceneRenderer = Options.RendererOverride ? Options.RendererOverride : std::make_shared<NullRenderer>();
    Audio = Options.AudioOverride ? Options.AudioOverride : std::make_shared<NullAudioDevice>();
    ViewSizeX = Options.ViewSizeX;
    ViewSizeY = Options.ViewSizeY;
    FrameCount = 0;
    if (!StartWorld(Options, OutError))
    {
        // The viewport goes first because Init handed it a plain pointer to the world.
        Viewport.reset();
        GameWorld.reset();
        return false;
    }
    // Taken after loading, so the first frame's real delta does not include the time the start
    // took.
    LastMonotonic = MonotonicSeconds();
    // Both are set before BeginPlay, so code that runs there already finds this engine through
    // GetRunning.
    bRunning = true;
    GRunning = this;
    GameWorld->BeginPlay();
    return true;
}

bool Engine::StartWorld(const EngineOptions& Options, std::string& OutError)
{
    const ClassInfo* ModeClass = ResolveClass(Options.GameModeClass, "Game.ini", "GameModeClass", GameMode::StaticClass(), GameMode::StaticClass(), OutError);
    // Skipped when the mode class failed, which keeps the first error text. Both classes are
    // settled before a world is made.
    const ClassInfo* ViewportClass = ModeClass ? ResolveClass(Options.ViewportClientClass, "Engine.ini", "GameViewportClientClass",
                                                              GameViewportClient::StaticClass(), GameViewportClient::StaticClass(), OutError)
                                               : nullptr;
    if (!ModeClass || !ViewportClass)
        return false;

    GameWorld = std::make_unique<World>(this);
    GameWorld->SetAudioDevice(Audio.get());
    // Map text in the options wins over a path, and a path in the options wins over the StartupMap
    // key. With none of them the world starts without a loaded map, which is no error.
    std::string MapPath = Options.StartupMapPath.empty() ? ConfigValue("Game.ini", "Game", "StartupMap") : Options.StartupMapPath;
    if (!Options.StartupMapJson.empty())
    {
        if (!LoadStartupMap(*GameWorld, Options.StartupMapJson, OutError))
            return false;
    }
    else if (!MapPath.empty() && !LoadStartupMapFile(*GameWorld, hv::ZvkMakeAbsolutePath(MapPath, hv::ZvkProjectDir()), OutError))
        return false;

    GameMode* Mode = dynamic_cast<GameMode*>(GameWorld->SpawnActor(ModeClass, {}, {}, OutError));
    if (!Mode)
        return false;
    GameWorld->SetGameMode(Mode);
    // The mode is set on the world and initialised before the login, and PostLogin runs only once
    // a controller exists.
    Mode->InitGame();
    PlayerController* Player = Mode->Login(0, OutError);
    if (!Player)
        return false;
    Mode->PostLogin(Player);

    std::unique_ptr<Object> Made = ViewportClass->Construct(this, "GameViewport");
    Viewport.reset(dynamic_cast<GameViewportClient*>(Made.release()));
    if (!Viewport)
    {
        OutError = "The viewport client cannot be constructed.";
        return false;
    }
    Viewport->SizeX = ViewSizeX;
    Viewport->SizeY = ViewSizeY;
    Viewport->Init(this, GameWorld.get());
    return true;
}

void Engine::Step(const char* Name)
{
    if (OnFrameStep)
        OnFrameStep(Name);
}

void Engine::Tick(float DeltaSeconds)
{
    if (!bRunning)
        return;
    // A fixed rate replaces the caller's delta: at 50 each frame advances 0.02 seconds however
    // long it really took. The test for a positive rate also prevents a division by zero.
    if (bUseFixedFrameRate && FixedFrameRate > 0.0f)
        DeltaSeconds = 1.0f / FixedFrameRate;
    ++FrameCount;
    const double Now = MonotonicSeconds();
    // Lives until Tick returns, so its scope covers every step of the frame.
    const ScopedFrameSeconds FrameClock(Now);
    const double RealDelta = std::max(0.0, Now - LastMonotonic);
    LastMonotonic = Now;

    Step("time");
    // The world gets two deltas: the game step, never negative, and the measured time since the
    // previous frame.
    GameWorld->AdvanceTime(std::max(DeltaSeconds, 0.0f), RealDelta);
    Audio->Update(GameWorld->GetTimeSeconds());
    Step("input");
    GameWorld->GetPlayerControllers(InputPlayers);
    for (PlayerController* Player : InputPlayers)
        Player->ProcessPlayerInput();
    Step("tick");
    GameWorld->RunTickGroups();
    Step("timers");
    GameWorld->RunTimers();
    Step("widgets");
    Viewport->TickWidgets(std::max(DeltaSeconds, 0.0f));
    Step("draw");
    SceneRenderer->BeginFrame(FrameCount);
    // The canvas lasts one frame and takes its size from the viewport, not from the engine's start
    // values.
    Canvas FrameCanvas(Viewport->SizeX, Viewport->SizeY);
    FrameCanvas.SetTextMeasurer(SceneRenderer->GetTextMeasurer());
    Viewport->Draw(FrameCanvas);
    RunRenderCommands();
    SceneRenderer->DrawCanvas(FrameCanvas);
    SceneRenderer->EndFrame();
    Step("cleanup");
    // Destroyed objects are flushed last, after drawing has finished with the world.
    GameWorld->FlushDestroyed();
}

void Engine::Stop()
{
    if (!bRunning)
        return;
    // Cleared first, so a Stop or Tick called from the code below returns at once.
    bRunning = false;
    GameWorld->EndPlay(EndPlayReason::Quit);
    if (Viewport)
        Viewport->RemoveAllViewportWidgets();
    // Modules shut down while the viewport and world still exist; only then are those two
    // released, the viewport before the world it points to.
    ModuleManager::Get().ShutdownModules();
    Viewport.reset();
    GameWorld.reset();
    // Another engine may have started since; its entry must not be cleared.
    if (GRunning == this)
        GRunning = nullptr;
}

void Engine::RequestScreenshot(const std::string& FileName, bool bShowUI, bool bAddUniqueSuffix)
{
    // Before the first Start there is no renderer, and the request is dropped without a message.
    if (SceneRenderer)
        SceneRenderer->RequestScreenshot({FileName, bShowUI, bAddUniqueSuffix, 0, {}});
}

void Engine::RequestCapture(bool bShowUI, std::function<void(int32_t Width, int32_t Height, const std::vector<uint8_t>& Rgba)> OnCaptured)
{
    // Uses the same request with an empty file name and a callback. Without a renderer the
    // callback is never called.
    if (SceneRenderer)
        SceneRenderer->RequestScreenshot({{}, bShowUI, false, 0, std::move(OnCaptured)});
}
}
