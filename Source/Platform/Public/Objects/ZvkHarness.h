#pragma once

#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class NullAudioDevice;
class NullRenderer;

// Runs the game headless for tests: a fake clock that moves only with the
// frames stepped, the null renderer and audio device, input by engine key
// names, engine console lines, and reads of actor state.
class Harness
{
public:
    // Arguments replace the command line for the harness's lifetime.
    explicit Harness(std::vector<std::string> CommandLine = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool Start(EngineOptions Options, std::string& OutError);
    void Stop();

    // Each frame moves the fake clock by its frame time first.
    void Step(int Frames, float DeltaSeconds);
    void StepFrames(const std::vector<float>& FrameTimes);

    // Input for player 0, handled at the next frame. False for an unknown
    // key name or a key of the wrong kind.
    bool PressKey(std::string_view Key);
    bool ReleaseKey(std::string_view Key);
    // Pressed and released within the next frame.
    bool TapKey(std::string_view Key);
    bool MoveAxis(std::string_view Key, float Delta);

    // One engine console line of player 0.
    ConsoleResult Console(std::string_view Line);

    Engine& GetEngine() { return GameEngine; }
    World* GetWorld() const { return GameEngine.GetWorld(); }
    PlayerController* GetPlayer() const;
    NullRenderer& GetRenderer() const;
    NullAudioDevice& GetAudio() const;
    FakeClock& GetClock() { return Clock; }

    template <class T>
    T* Find(std::string_view Name) const
    {
        return GetWorld() ? dynamic_cast<T*>(GetWorld()->FindActorByName(Name)) : nullptr;
    }
    template <class T>
    T* FindFirst() const
    {
        return GetWorld() ? GetWorld()->FindActor<T>() : nullptr;
    }

    // A registered property of a named actor as JSON; null when either is
    // missing.
    hv::FZvkJson ReadProperty(std::string_view ActorName, std::string_view Property) const;
    // Calls a registered function of a named actor with argument words and
    // gives its result as text.
    bool CallFunction(std::string_view ActorName, std::string_view Function, std::string_view Arguments, std::string& OutResult) const;

private:
    FakeClock Clock;
    ScopedClockSource ClockInstalled;
    std::shared_ptr<NullRenderer> Renderer;
    std::shared_ptr<NullAudioDevice> Audio;
    Engine GameEngine;
    bool bCommandLineSet = false;
};
}
