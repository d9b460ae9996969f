/*
 * Implements a small game whose parts append a line to one shared trace as the engine calls them,
 * so the order of a frame can be read back. The module, console variables, ping command and
 * project name are set up by static objects before main runs. Input bindings only store values in
 * the racer; its Tick turns them into movement, and the HUD shows the resulting distance. Console
 * command methods mostly just record their argument for a test to read.
 */
#include "SampleGame.h"

#include "Platform/Public/Objects/ZvkModules.h"
#include "Platform/Public/Services/ZvkConsoleManager.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>

// A local static, so it exists by the time the first caller adds a line, even during static
// initialisation.
std::vector<std::string>& SampleTrace()
{
    static std::vector<std::string> Trace;
    return Trace;
}

namespace
{
// Kept apart from the trace, so clearing the trace does not lose the answer.
bool GModuleStarted = false;

class FSampleGameModule : public hv::ModuleInterface
{
public:
    void StartupModule() override
    {
        GModuleStarted = true;
        SampleTrace().push_back("module start");
    }
    bool IsGameModule() const override { return true; }
};

hv::ModuleInterface* CreateSampleModule()
{
    return new FSampleGameModule();
}

const hv::StaticModuleRegistrar GSampleModule("SampleGame", &CreateSampleModule);

hv::AutoConsoleVariable<float> CVarGravity("sample.Gravity", 800.0f, "Sample gravity in units per second squared.");
hv::AutoConsoleVariable<int32_t> CVarGodMode("sample.GodMode", 0, "Sample cheat switch.", hv::ConsoleCheat);
// The words are joined by single spaces: sample.ping a b adds "ping a b" to the trace.
const hv::AutoConsoleCommand CmdPing("sample.ping", "Notes its words in the trace.",
                                     [](const std::vector<std::string>& Arguments, hv::World*) {
                                         std::string Line = "ping";
                                         for (const std::string& Word : Arguments)
                                             Line += " " + Word;
                                         SampleTrace().push_back(Line);
                                     });

struct FProjectName
{
    FProjectName() { hv::SetProjectName("SampleGame"); }
} GProjectName;
}

bool SampleModuleStarted()
{
    return GModuleStarted;
}

ASampleLevel::ASampleLevel()
{
    PrimaryActorTick.bCanEverTick = true;
    // Puts this actor's tick in the late group, so its trace line shows where that group falls in
    // the frame.
    PrimaryActorTick.Group = hv::TickGroup::PostUpdateWork;
}

void ASampleLevel::BeginPlay()
{
    Super::BeginPlay();
    SampleTrace().push_back("begin " + GetName());
}

void ASampleLevel::Tick(float)
{
    ++Ticks;
    SampleTrace().push_back("tick " + GetName());
}

USampleTrail::USampleTrail()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void USampleTrail::BeginPlay()
{
    // The owner's name comes first, as in "begin Racer.Trail" for an owner named Racer, which
    // tells apart the trails of several racers.
    SampleTrace().push_back("begin " + GetOwner()->GetName() + "." + GetName());
}

void USampleTrail::TickComponent(float)
{
    ++Ticks;
    SampleTrace().push_back("tick " + GetOwner()->GetName() + "." + GetName());
}

ASampleRacer::ASampleRacer()
{
    // Root has to exist before the camera, body and light can attach to it.
    Root = CreateDefaultSubobject<hv::SceneComponent>("Root");
    SetRootComponent(Root);
    Camera = CreateDefaultSubobject<hv::CameraComponent>("Camera");
    Camera->SetupAttachment(Root);
    Camera->SetRelativeLocation({0.0, 0.0, 26.0});
    Body = CreateDefaultSubobject<hv::ProceduralMeshComponent>("Body");
    Body->SetupAttachment(Root);
    hv::ProceduralMeshSection Triangle;
    Triangle.Vertices = {{0, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    Triangle.Triangles = {0, 1, 2};
    Body->CreateMeshSection(0, Triangle);
    Glow = CreateDefaultSubobject<hv::PointLightComponent>("Glow");
    Glow->SetupAttachment(Root);
    Glow->SetRelativeLocation({0.0, 0.0, 40.0});
    Glow->Intensity = 5000.0f;
    Trail = CreateDefaultSubobject<USampleTrail>("Trail");
    AutoPossessPlayer = 0;
    PrimaryActorTick.bCanEverTick = true;
}

void ASampleRacer::BeginPlay()
{
    Super::BeginPlay();
    // Records whether a controller was already in place when play began, as in "begin Racer
    // possessed level Room"; the level part is left out when Level is null.
    SampleTrace().push_back("begin " + GetName() + (GetController() ? " possessed" : " unpossessed") + (Level ? " level " + Level->GetName() : ""));
}

void ASampleRacer::EndPlay(hv::EndPlayReason Reason)
{
    SampleTrace().push_back("end " + GetName() + " " + hv::EndPlayReasonName(Reason));
    Super::EndPlay(Reason);
}

void ASampleRacer::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ++Ticks;
    // Distance stays in unscaled units, and WorldScale applies only to the location. With the axis
    // at 1, a Speed of 400 and a step of 0.5 seconds, Distance grows by 200; at a WorldScale of 2
    // the pawn moves 400 along X.
    Distance += ForwardAxis * Speed * DeltaSeconds;
    SetActorLocation({Distance * WorldScale, 0.0, 0.0});
    SampleTrace().push_back("tick " + GetName());
}

void ASampleRacer::SetupPlayerInputComponent(hv::InputComponent* Input)
{
    // The forward axis keeps just its latest value, which Tick scales by time, while Turn adds up
    // every value it is given.
    Input->BindAxis("MoveForward", [this](float Value) { ForwardAxis = Value; });
    Input->BindAxis("Turn", [this](float Value) { TurnTotal += Value; });
    Input->BindAction("Jump", hv::InputEvent::Pressed, [this] {
        bJumpHeld = true;
        ++JumpCount;
        SampleTrace().push_back("input jump");
    });
    Input->BindAction("Jump", hv::InputEvent::Released, [this] {
        hv::PlayerController* Controller = GetController();
        // Several keys may be bound to Jump. Letting go of one ends the jump only when no other is
        // still down; without a controller to ask, the release counts.
        if (!Controller || !Controller->GetPlayerInput().IsActionKeyDown("Jump"))
            bJumpHeld = false;
    });
    Input->BindAnyKey(hv::InputEvent::Pressed, [this](const std::string& Key) { KeysSeen.push_back(Key); });
}

void ASampleRacer::CalcCamera(float DeltaSeconds, hv::MinimalViewInfo& OutResult)
{
    Super::CalcCamera(DeltaSeconds, OutResult);
    // Set after the base class has filled the view, so that this near plane is the one that
    // stands.
    OutResult.PerspectiveNearClipPlane = WorldScale * 2.0f;
}

void ASampleRacer::speed(float Value)
{
    // Keeps the speed from 0 to 2000: 2500 becomes 2000 and -5 becomes 0, so the command cannot
    // reverse the racer.
    Speed = std::clamp(Value, 0.0f, 2000.0f);
}

void ASampleRacer::say(std::string Message)
{
    LastSaid = std::move(Message);
}

void ASampleRacer::later(float Seconds, std::string Command)
{
    if (Command.empty() || !GetWorld())
        return;
    // The racer may be gone when the timer fires, so the callback holds a handle and looks the
    // racer up again instead of capturing this. The command is captured by value because the
    // parameter ends with this call.
    hv::Handle<ASampleRacer> Self(this);
    GetWorld()->GetTimerManager().SetTimer(
        LaterTimer, nullptr,
        [Self, Command] {
            if (ASampleRacer* Racer = Self.Get())
                if (hv::PlayerController* Controller = Racer->GetController())
                    Controller->ConsoleCommand(Command);
        },
        Seconds, false);
}

void ASampleRacer::shared(int32_t Value)
{
    LastShared = Value;
}

void ASampleRacer::teleport(float X, float Y, float Z)
{
    // Distance is not changed, so the next Tick places the pawn at its distance along X again.
    SetActorLocation({X, Y, Z});
}

void ASampleRacer::ResetRun()
{
    // The pawn itself does not move here; its next Tick places it from the new Distance.
    Distance = 0.0f;
    JumpCount = 0;
}

void ASampleHud::DrawHUD()
{
    const ASampleRacer* Racer = dynamic_cast<const ASampleRacer*>(GetOwningPawn());
    // Shows -1 when there is no pawn or it is not a racer; otherwise the fraction is cut off, so
    // 12.9 shows as 12.
    GetCanvas()->DrawText("distance " + std::to_string(Racer ? static_cast<int>(Racer->Distance) : -1), 16, 16, {1, 1, 1, 1});
    SampleTrace().push_back("draw hud");
}

void ASampleHud::hud(int32_t bOn)
{
    bShowHUD = bOn != 0;
}

void ASampleHud::speedlines(float Scale)
{
    SpeedLines = std::clamp(Scale, 0.0f, 3.0f);
}

void ASampleHud::shared(int32_t Value)
{
    LastShared = Value;
}

void ASampleHud::hudorcontroller(int32_t Value)
{
    // The player controller has a command of the same name with its own field, so a test can tell
    // which of the two received it.
    LastHudOrController = Value;
}

void ASamplePlayerController::hudorcontroller(int32_t Value)
{
    LastValue = Value;
}

void ASamplePlayerController::controlleronly(int32_t Value)
{
    LastValue = Value;
}

ASampleGameMode::ASampleGameMode()
{
    HUDClass = ASampleHud::StaticClass();
    DefaultPawnClass = nullptr;
    PlayerControllerClass = ASamplePlayerController::StaticClass();
}

void USampleViewportClient::Draw(hv::Canvas& Target)
{
    // Set before the base class draws; a Gamma of 1 gives a display gamma of 2.2.
    if (hv::Engine* Owner = GetEngine())
        Owner->DisplayGamma = Gamma * 2.2f;
    SampleTrace().push_back("draw viewport");
    Super::Draw(Target);
}

void USampleViewportClient::SetupViewFamily(hv::SceneViewFamily& Family)
{
    ++FamiliesSeen;
    LastViewCount = Family.Views.size();
    // Lighting is only ever switched off here; without bFullbright the family keeps the flag it
    // came with.
    if (bFullbright)
        Family.EngineShowFlags.Set(hv::ShowFlag::Lighting, false);
}
