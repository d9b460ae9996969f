#include "Platform/Public/World/ZvkGameFramework.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkConsoleManager.h"
#include "Platform/Public/Services/ZvkExecArguments.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace hv
{
void Pawn::SetupPlayerInputComponent(InputComponent*)
{
}

void Pawn::CalcCamera(float DeltaSeconds, MinimalViewInfo& OutResult)
{
    if (FirstCameraComponent())
    {
        Actor::CalcCamera(DeltaSeconds, OutResult);
        return;
    }
    OutResult.Location = GetActorLocation();
    OutResult.Rotation = Controller ? Controller->GetControlRotation() : GetActorRotation();
}

void Pawn::PossessedBy(PlayerController* NewController)
{
    Controller = NewController;
    if (!PawnInput)
    {
        InputComponent* Input = NewComponent<InputComponent>("PawnInputComponent");
        Input->RegisterComponent();
        PawnInput = Input;
        SetupPlayerInputComponent(Input);
    }
}

void Pawn::UnPossessed()
{
    Controller.Reset();
    if (InputComponent* Input = PawnInput.Get())
        Input->DestroyComponent();
    PawnInput.Reset();
}

PlayerController::PlayerController()
{
    OwnInput = CreateDefaultSubobject<InputComponent>("ControllerInput");
}

void PlayerController::Possess(Pawn* Target)
{
    if (Target == PossessedPawn.Get())
        return;
    UnPossess();
    if (!Target)
        return;
    if (PlayerController* Previous = Target->GetController())
        Previous->UnPossess();
    PossessedPawn = Target;
    ControlRotation = Target->GetActorRotation();
    Target->PossessedBy(this);
}

void PlayerController::UnPossess()
{
    if (Pawn* Current = PossessedPawn.Get())
        Current->UnPossessed();
    PossessedPawn.Reset();
}

void PlayerController::ProcessPlayerInput()
{
    std::vector<InputComponent*> Stack = std::move(InputStackRoom);
    Stack.clear();
    if (Pawn* Current = PossessedPawn.Get())
        if (InputComponent* PawnInput = Current->GetInputComponent())
            Stack.push_back(PawnInput);
    if (OwnInput)
        Stack.push_back(OwnInput);
    Input.ProcessInput(Stack);
    InputStackRoom = std::move(Stack);
}

void PlayerController::ClientSetHUD(const ClassInfo* HudClass)
{
    if (Hud* Old = MyHud.Get())
        Old->Destroy();
    MyHud.Reset();
    if (!HudClass || !GetWorld())
        return;
    SpawnParameters Parameters;
    Parameters.Owner = this;
    std::string Error;
    MyHud = dynamic_cast<Hud*>(GetWorld()->SpawnActor(HudClass, Parameters, {}, Error));
}

void PlayerController::GetPlayerView(float DeltaSeconds, MinimalViewInfo& OutView) const
{
    if (Pawn* Current = PossessedPawn.Get())
    {
        Current->CalcCamera(DeltaSeconds, OutView);
        return;
    }
    OutView.Location = GetActorLocation();
    OutView.Rotation = ControlRotation;
}

void PlayerController::GetPlayerViewPoint(Vector3& OutLocation, Rotator& OutRotation) const
{
    MinimalViewInfo View;
    GetPlayerView(0.0f, View);
    OutLocation = View.Location;
    OutRotation = View.Rotation;
}

namespace
{
bool RunExecFunction(Object* Target, const std::string& Command, const std::string& Arguments, ConsoleResult& Result)
{
    if (!Target)
        return false;
    const FunctionInfo* Function = Target->GetClass()->FindFunction(Command);
    if (!Function || Function->Kind != FunctionKind::Exec)
        return false;
    Result.bHandled = true;
    Result.Output = Function->Invoke(Target, Arguments);
    return true;
}
}

ConsoleResult PlayerController::ConsoleCommand(std::string_view Line)
{
    ConsoleResult Result;
    std::string Command;
    std::string Arguments;
    ExecSplitCommand(Line, Command, Arguments);
    if (Command.empty())
        return Result;
    // A pawn's or HUD's command may destroy either; the handles notice.
    Handle<Pawn> CurrentPawn = PossessedPawn;
    Handle<Hud> CurrentHud = MyHud;
    if (RunExecFunction(CurrentPawn.Get(), Command, Arguments, Result) || RunExecFunction(CurrentHud.Get(), Command, Arguments, Result) ||
        RunExecFunction(this, Command, Arguments, Result))
        return Result;
    if (ConsoleManager::Get().Execute(Line, GetWorld(), Result.Output))
    {
        Result.bHandled = true;
        return Result;
    }
    Result.Output = "Command not recognized: " + std::string(Line);
    return Result;
}

PlayerController* Hud::GetOwningPlayerController() const
{
    return dynamic_cast<PlayerController*>(GetOwner());
}

Pawn* Hud::GetOwningPawn() const
{
    const PlayerController* Controller = GetOwningPlayerController();
    return Controller ? Controller->GetPawn() : nullptr;
}

void Hud::PostRender(Canvas& Target)
{
    if (!bShowHUD)
        return;
    CurrentCanvas = &Target;
    DrawHUD();
    CurrentCanvas = nullptr;
}

GameMode::GameMode()
    : HUDClass(Hud::StaticClass()), DefaultPawnClass(Pawn::StaticClass()), PlayerControllerClass(PlayerController::StaticClass())
{
}

PlayerController* GameMode::Login(int32_t PlayerIndex, std::string& OutError)
{
    World* Where = GetWorld();
    if (!Where)
    {
        OutError = "The game mode is in no world.";
        return nullptr;
    }
    if (!PlayerControllerClass || !PlayerControllerClass->IsChildOf(PlayerController::StaticClass()))
    {
        OutError = "The game mode names no player controller class.";
        return nullptr;
    }
    PlayerController* Controller = dynamic_cast<PlayerController*>(Where->SpawnActor(PlayerControllerClass, {}, {}, OutError));
    if (!Controller)
        return nullptr;
    Controller->PlayerIndex = PlayerIndex;
    Where->AddPlayerController(Controller);
    return Controller;
}

void GameMode::PostLogin(PlayerController* NewPlayer)
{
    World* Where = GetWorld();
    if (!NewPlayer || !Where)
        return;
    NewPlayer->ClientSetHUD(HUDClass);
    for (Pawn* Candidate : Where->GetActorsOf<Pawn>())
        if (Candidate->AutoPossessPlayer == NewPlayer->PlayerIndex && !Candidate->GetController())
        {
            NewPlayer->Possess(Candidate);
            return;
        }
    if (!DefaultPawnClass)
        return;
    std::string Error;
    if (Pawn* Spawned = dynamic_cast<Pawn*>(Where->SpawnActor(DefaultPawnClass, {}, {}, Error)))
        NewPlayer->Possess(Spawned);
}
}
