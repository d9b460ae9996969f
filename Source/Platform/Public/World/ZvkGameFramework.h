#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkInput.h"

#include <string>
#include <string_view>

namespace hv
{
class Canvas;
class ClassInfo;
class Hud;
class PlayerController;

// An actor a player can control.
class Pawn : public Actor
{
    HV_CLASS(Pawn, Actor)

public:
    // The local player that possesses this pawn when play starts; -1 none.
    int32_t AutoPossessPlayer = -1;

    PlayerController* GetController() const { return Controller.Get(); }
    InputComponent* GetInputComponent() const { return PawnInput.Get(); }
    bool IsPlayerControlled() const { return Controller.IsValid(); }

    virtual void SetupPlayerInputComponent(InputComponent* Input);
    // Without a camera component the pawn looks along its controller's
    // control rotation.
    void CalcCamera(float DeltaSeconds, MinimalViewInfo& OutResult) override;
    virtual void PossessedBy(PlayerController* NewController);
    virtual void UnPossessed();

private:
    Handle<PlayerController> Controller;
    Handle<InputComponent> PawnInput;
};

// Who takes the player's input: the game alone (the window captures the
// mouse), the game and the widgets, or the widgets alone.
enum class InputMode : uint8_t
{
    GameOnly,
    GameAndUi,
    UiOnly,
};

struct ConsoleResult
{
    bool bHandled = false;
    std::string Output;
};

// A local player: input, control rotation, possession, HUD and the entry
// of the engine console.
class PlayerController : public Actor
{
    HV_CLASS(PlayerController, Actor)

public:
    PlayerController();

    int32_t PlayerIndex = 0;

    Pawn* GetPawn() const { return PossessedPawn.Get(); }
    void Possess(Pawn* Target);
    void UnPossess();

    Rotator GetControlRotation() const { return ControlRotation; }
    void SetControlRotation(const Rotator& Rotation) { ControlRotation = Rotation; }

    PlayerInput& GetPlayerInput() { return Input; }
    const PlayerInput& GetPlayerInput() const { return Input; }
    InputComponent* GetControllerInput() const { return OwnInput; }
    // The pawn's input component first, then the controller's own.
    void ProcessPlayerInput();

    Hud* GetHUD() const { return MyHud.Get(); }
    // Replaces the HUD with a new one of the class, owned by this controller.
    void ClientSetHUD(const ClassInfo* HudClass);

    // The pawn's camera (Actor::CalcCamera), else the controller's own place
    // with the control rotation.
    void GetPlayerView(float DeltaSeconds, MinimalViewInfo& OutView) const;
    void GetPlayerViewPoint(Vector3& OutLocation, Rotator& OutRotation) const;

    // Routes one engine console line: the pawn's console commands, then the
    // HUD's, then the controller's, then the console manager's commands and
    // variables; anything else is not recognized.
    ConsoleResult ConsoleCommand(std::string_view Line);

    InputMode GetInputMode() const { return Mode; }
    void SetInputMode(InputMode NewMode) { Mode = NewMode; }
    bool bShowMouseCursor = false;

private:
    InputMode Mode = InputMode::GameOnly;
    Handle<Pawn> PossessedPawn;
    Handle<Hud> MyHud;
    InputComponent* OwnInput = nullptr;
    PlayerInput Input;
    Rotator ControlRotation;
    std::vector<InputComponent*> InputStackRoom;
};

// Draws the player's 2D overlay once per frame on the frame's canvas.
class Hud : public Actor
{
    HV_CLASS(Hud, Actor)

public:
    bool bShowHUD = true;

    PlayerController* GetOwningPlayerController() const;
    Pawn* GetOwningPawn() const;
    // Valid only while DrawHUD runs.
    Canvas* GetCanvas() const { return CurrentCanvas; }

    virtual void DrawHUD() {}
    // The engine's per-frame entry: DrawHUD with the canvas while shown.
    void PostRender(Canvas& Target);

private:
    Canvas* CurrentCanvas = nullptr;
};

// The rules of a game: which HUD, pawn and controller classes a player gets.
class GameMode : public Actor
{
    HV_CLASS(GameMode, Actor)

public:
    const ClassInfo* HUDClass = nullptr;
    // Spawned for a player that no pawn of the map possesses; none spawns
    // nothing.
    const ClassInfo* DefaultPawnClass = nullptr;
    const ClassInfo* PlayerControllerClass = nullptr;

    GameMode();
    virtual void InitGame() {}
    // Spawns the player's controller; null with a sentence on failure.
    virtual PlayerController* Login(int32_t PlayerIndex, std::string& OutError);
    // The player's HUD, then the pawn that auto-possession or the default
    // pawn class gives.
    virtual void PostLogin(PlayerController* NewPlayer);
};
}
