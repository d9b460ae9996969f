#include "Platform/Public/Objects/ZvkHarness.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "Platform/Public/World/ZvkNullRenderer.h"

namespace hv
{
Harness::Harness(std::vector<std::string> CommandLine)
    : ClockInstalled(Clock), Renderer(std::make_shared<NullRenderer>()), Audio(std::make_shared<NullAudioDevice>())
{
    if (!CommandLine.empty())
    {
        hv::FZvkCommandLine::SetArguments(std::move(CommandLine));
        bCommandLineSet = true;
    }
}

Harness::~Harness()
{
    GameEngine.Stop();
    if (bCommandLineSet)
        hv::FZvkCommandLine::SetArguments({});
}

bool Harness::Start(EngineOptions Options, std::string& OutError)
{
    Options.RendererOverride = Renderer;
    Options.AudioOverride = Audio;
    return GameEngine.Start(Options, OutError);
}

void Harness::Stop()
{
    GameEngine.Stop();
}

void Harness::Step(int Frames, float DeltaSeconds)
{
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        Clock.Advance(DeltaSeconds);
        GameEngine.Tick(DeltaSeconds);
    }
}

void Harness::StepFrames(const std::vector<float>& FrameTimes)
{
    for (float DeltaSeconds : FrameTimes)
        Step(1, DeltaSeconds);
}

PlayerController* Harness::GetPlayer() const
{
    return GetWorld() ? GetWorld()->GetFirstPlayerController() : nullptr;
}

NullRenderer& Harness::GetRenderer() const
{
    return *Renderer;
}

NullAudioDevice& Harness::GetAudio() const
{
    return *Audio;
}

bool Harness::PressKey(std::string_view Key)
{
    PlayerController* Player = GetPlayer();
    return Player && Player->GetPlayerInput().InputKey(Key, InputEvent::Pressed);
}

bool Harness::ReleaseKey(std::string_view Key)
{
    PlayerController* Player = GetPlayer();
    return Player && Player->GetPlayerInput().InputKey(Key, InputEvent::Released);
}

bool Harness::TapKey(std::string_view Key)
{
    return PressKey(Key) && ReleaseKey(Key);
}

bool Harness::MoveAxis(std::string_view Key, float Delta)
{
    PlayerController* Player = GetPlayer();
    return Player && Player->GetPlayerInput().InputAxis(Key, Delta);
}

ConsoleResult Harness::Console(std::string_view Line)
{
    PlayerController* Player = GetPlayer();
    return Player ? Player->ConsoleCommand(Line) : ConsoleResult{false, "No player."};
}

hv::FZvkJson Harness::ReadProperty(std::string_view ActorName, std::string_view Property) const
{
    const Actor* Target = Find<Actor>(ActorName);
    const PropertyInfo* Found = Target ? Target->GetClass()->FindProperty(Property) : nullptr;
    return Found ? Found->GetAsJson(Target) : hv::FZvkJson(nullptr);
}

bool Harness::CallFunction(std::string_view ActorName, std::string_view Function, std::string_view Arguments, std::string& OutResult) const
{
    Actor* Target = Find<Actor>(ActorName);
    const FunctionInfo* Found = Target ? Target->GetClass()->FindFunction(Function) : nullptr;
    if (!Found)
        return false;
    OutResult = Found->Invoke(Target, Arguments);
    return true;
}
}
