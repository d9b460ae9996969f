#pragma once

#include "Platform/Public/Objects/ZvkObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class AudioDevice;
class GameMode;
class GameViewportClient;
class PlayerController;
class Renderer;
class World;

struct EngineOptions
{
    // The start-up map: JSON text, else a file (relative paths from the
    // project folder), else Game.ini's [Game] StartupMap; none starts an
    // empty world.
    std::string StartupMapJson;
    std::string StartupMapPath;
    // Class paths; empty takes Game.ini's [Game] GameModeClass and
    // Engine.ini's [Engine] GameViewportClientClass from the project's
    // Config folder, else the engine's own classes.
    std::string GameModeClass;
    std::string ViewportClientClass;
    int32_t ViewSizeX = 1280;
    int32_t ViewSizeY = 720;
    // Null gives the null renderer and the null audio device.
    std::shared_ptr<Renderer> RendererOverride;
    std::shared_ptr<AudioDevice> AudioOverride;
};

// Runs the game headless: start-up, one frame at a time, and the end.
//
// Start: the class records are built in number order, the linked modules
// start, the world loads the start-up map, the game mode comes in and logs
// player 0 in (its HUD, then its pawn), the viewport client is made, and
// every actor begins play in spawn order.
//
// A frame: the world's time moves by the frame time (below 0 counts as 0)
// and the real time by the monotonic clock; the audio device hears the new
// time; the players' queued input runs its handlers; the tick groups run;
// the due timers fire; the widget layers tick; the viewport draws (scene,
// HUDs, widget layers) and the renderer ends the frame; the actors
// destroyed during the frame are freed.
class Engine : public Object
{
    HV_CLASS(Engine, Object)

public:
    Engine();
    ~Engine() override;

    // The engine that is running now, or null.
    static Engine* GetRunning();

    bool Start(const EngineOptions& Options, std::string& OutError);
    void Tick(float DeltaSeconds);
    // Every actor ends play (quit), the modules shut down.
    void Stop();
    bool IsRunning() const { return bRunning; }

    World* GetWorld() const { return GameWorld.get(); }
    GameViewportClient* GetGameViewport() const { return Viewport.get(); }
    GameMode* GetGameMode() const;
    Renderer& GetRenderer() const { return *SceneRenderer; }
    AudioDevice& GetAudioDevice() const { return *Audio; }
    uint64_t GetFrameCount() const { return FrameCount; }

    // The gamma the display is drawn with; 2.2 is the customary value.
    float DisplayGamma = 2.2f;

    // Asks for a screenshot of the next finished frame.
    void RequestScreenshot(const std::string& FileName, bool bShowUI, bool bAddUniqueSuffix);
    // The next finished frame's pixels, without the interface unless asked.
    void RequestCapture(bool bShowUI, std::function<void(int32_t Width, int32_t Height, const std::vector<uint8_t>& Rgba)> OnCaptured);

    // While set, every frame lasts 1 / FixedFrameRate seconds of game time
    // however long it took, so a slow frame never skips game time.
    bool bUseFixedFrameRate = false;
    float FixedFrameRate = 30.0f;

    // Named steps of every frame, in order, for tests to see.
    std::function<void(const char* Step)> OnFrameStep;

private:
    bool StartWorld(const EngineOptions& Options, std::string& OutError);
    void Step(const char* Name);

    std::shared_ptr<Renderer> SceneRenderer;
    std::shared_ptr<AudioDevice> Audio;
    std::unique_ptr<World> GameWorld;
    std::unique_ptr<GameViewportClient> Viewport;
    // The frame's players, in a list that keeps its room.
    std::vector<PlayerController*> InputPlayers;
    int32_t ViewSizeX = 1280;
    int32_t ViewSizeY = 720;
    double LastMonotonic = 0.0;
    uint64_t FrameCount = 0;
    bool bRunning = false;
};
}
