#include "Game/Console/Public/ZvkConsoleBinds.h"
#include "Game/Console/Public/ZvkInputMappings.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Framework/ZvkWrapYaw.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"

#include <algorithm>

namespace
{
void AddAxisOnce(hv::PlayerInput& Input, const hv::InputAxisKeyMapping& Mapping)
{
    const std::vector<hv::InputAxisKeyMapping>& Axes = Input.GetAxisMappings();
    if (std::none_of(Axes.begin(), Axes.end(), [&](const hv::InputAxisKeyMapping& Existing) { return Existing.Axis == Mapping.Axis; }))
        Input.AddAxisMapping(Mapping);
}

bool IsMoveUpBind(const std::string& Key)
{
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key));
    return Bind && hv::ZvkEqualsIgnoreCase(Bind->Command, "+moveup");
}
}

bool AZvkPawn::IsInputBlocked() const
{
    // The Record Book and the private-message windows come with the front
    // end; until then only the pawn's own flags block input.
    return Mode().AnyOverlay();
}

bool AZvkPawn::IsTypingText() const
{
    return Mode().IsTyping();
}

bool AZvkPawn::IsKeyActionHeld(std::string_view Action) const
{
    const hv::PlayerController* Controller = GetController();
    return Controller && Controller->GetPlayerInput().IsActionKeyDown(Action);
}

void AZvkPawn::SetupPlayerInputComponent(hv::InputComponent* Input)
{
    if (!Input)
        return;
    using hv::InputEvent;
    // Sets a held flag unless input is blocked; the release clears it once
    // no other key of the action is down.
    auto BindHeld = [this, Input](const char* Action, bool AZvkPawn::*Flag) {
        Input->BindAction(Action, InputEvent::Pressed, [this, Flag] {
            if (!IsInputBlocked())
                this->*Flag = true;
        });
        Input->BindAction(Action, InputEvent::Released, [this, Action, Flag] {
            if (!IsKeyActionHeld(Action))
                this->*Flag = false;
        });
    };

    Input->BindAxis("MoveForward", [this](float Value) {
        if (!IsInputBlocked() && !Mode().Is(EZvkPawnMode::Posed))
            MoveForwardAxis = Value;
    });
    Input->BindAxis("MoveRight", [this](float Value) {
        if (!IsInputBlocked() && !Mode().Is(EZvkPawnMode::Posed))
            MoveRightAxis = Value;
    });
    Input->BindAxis("Turn", [this](float Value) {
        if (!IsInputBlocked() && !Mode().Is(EZvkPawnMode::Posed) && Value != 0.0f)
            ViewYaw = ZvkWrapYaw(ViewYaw - MouseSensitivity * ViewHelpers->GetZoomSensitivityScale() * Value * MYaw);
    });
    Input->BindAxis("LookUp", [this](float Value) {
        if (!IsInputBlocked() && !Mode().Is(EZvkPawnMode::Posed) && Value != 0.0f)
            ViewPitch = std::clamp(ViewPitch + MouseSensitivity * ViewHelpers->GetZoomSensitivityScale() * (bInvertMouseY ? Value : -Value) * MPitch,
                                   -89.0f, 89.0f);
    });
    Input->BindAction("Boost", InputEvent::Pressed, [this] {
        if (IsInputBlocked())
            return;
        if (!Mode().Is(EZvkPawnMode::Editor))
            bBoostHeld = Run().GetRules().boost_accelerate > 0.0f;
        else if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(*this))
            Editor->PlaceEditPiece();
    });
    Input->BindAction("Boost", InputEvent::Released, [this] { bBoostHeld = false; });
    Input->BindAction("Jump", InputEvent::Pressed, [this] {
        if (IsInputBlocked())
            return;
        if (Mode().Is(EZvkPawnMode::Spectate) && Spectating->IsFollowingRacer())
            Spectating->StopFollowing();
        else
            bJumpHeld = true;
    });
    Input->BindAction("Jump", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Jump"))
            bJumpHeld = false;
    });
    BindHeld("Crouch", &AZvkPawn::bCrouchHeld);
    BindHeld("Walk", &AZvkPawn::bWalkHeld);
    Input->BindAction("Noclip", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            noclip(0);
    });
    Input->BindAction("Restart", InputEvent::Pressed, [this] {
        if (IsInputBlocked() || Mode().Is(EZvkPawnMode::Spectate))
            return;
        if (Mode().Is(EZvkPawnMode::Editor))
            TurnEditorPlacement();
        else if (bRogueRunActive && RogueRun)
            RogueRun->ApplyFall();
        else
            ResetToStart();
    });
    Input->BindAction("Menu", InputEvent::Pressed, [this] { menu(); });
    for (const char* Wheel : {"WheelUp", "WheelDown"})
        Input->BindAction(Wheel, InputEvent::Released, [this, Wheel] {
            const std::string Key = std::string(Wheel) == "WheelUp" ? "MouseScrollUp" : "MouseScrollDown";
            if (!Mode().Is(EZvkPawnMode::Editor) && IsMoveUpBind(Key) && !IsKeyActionHeld("Jump"))
                bJumpHeld = false;
        });
    Input->BindAction("Fire", InputEvent::Pressed, [this] {
        if (IsInputBlocked())
            return;
        if (Mode().Is(EZvkPawnMode::Spectate))
            Spectating->FollowNextRacer();
        else if (!Mode().Is(EZvkPawnMode::Editor))
        {
            bFireHeld = true;
            // A fresh pull counts for the guns that fire once a press.
            if (!Mode().Is(EZvkPawnMode::Noclip) && GameWeapons)
                GameWeapons->GetGun().PullTrigger();
        }
        else if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(*this))
            Editor->PlaceEditPiece();
    });
    Input->BindAction("Fire", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Fire"))
            bFireHeld = false;
    });
    Input->BindAction("Hook", InputEvent::Pressed, [this] {
        if (!IsInputBlocked() && Mode().Is(EZvkPawnMode::Race))
            bHookHeld = true;
    });
    Input->BindAction("Hook", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Hook"))
            bHookHeld = false;
    });
    BindHeld("KeyTurnLeft", &AZvkPawn::bKeyTurnLeft);
    BindHeld("KeyTurnRight", &AZvkPawn::bKeyTurnRight);
    BindHeld("KeyLookUp", &AZvkPawn::bKeyLookUp);
    BindHeld("KeyLookDown", &AZvkPawn::bKeyLookDown);
    Input->BindAction("KeyCenterView", InputEvent::Pressed, [this] {
        if (!IsInputBlocked() && !Mode().Is(EZvkPawnMode::Posed))
            ViewPitch = 0.0f;
    });
    BindPracticeKeys(Input);
    Input->BindAction("ClipBrushes", InputEvent::Pressed, [this] { OnClipBrushKey(); });
    BindViewAndToolKeys(Input);
    Input->BindActionKey(ZvkKeyCommandAction, InputEvent::Pressed, [this](const std::string& Key) { OnKeyCommand(Key); });
    SetupInputActions(false);
}

void AZvkPawn::BindPracticeKeys(hv::InputComponent* Input)
{
    using hv::InputEvent;
    Input->BindAction("SavePosition", InputEvent::Pressed, [this] { SavedPositions->SavePosition(); });
    Input->BindAction("RestorePosition", InputEvent::Pressed, [this] { SavedPositions->RestorePosition(); });
    Input->BindAction("TasSlow", InputEvent::Pressed, [this] { PracticeTools->OnTasSlowPressed(); });
    Input->BindAction("TasPause", InputEvent::Pressed, [this] { PracticeTools->OnTasPausePressed(); });
    Input->BindAction("TasStep", InputEvent::Pressed, [this] { PracticeTools->OnTasStepPressed(); });
    Input->BindAction("TasStep", InputEvent::Released, [this] { PracticeTools->OnTasStepReleased(); });
    Input->BindAction("TasRewind", InputEvent::Pressed, [this] { PracticeTools->OnTasRewindPressed(); });
    Input->BindAction("TasRewind", InputEvent::Released, [this] { PracticeTools->OnTasRewindReleased(); });
    Input->BindAction("SavePoint", InputEvent::Pressed, [this] { PracticeTools->OnSavePointPressed(); });
    Input->BindAction("SavePoint", InputEvent::Released, [this] { PracticeTools->OnSavePointReleased(); });
}

void AZvkPawn::OnKeyCommand(const std::string& Key)
{
    if (IsInputBlocked())
        return;
    // A running server vote takes F1 and F2 as its yes and no.
    if ((Key == "F1" || Key == "F2") && HasRunningServerVote())
        return;
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key));
    if (Bind && !ZvkFindBindableActionByCommand(Bind->Command))
        ExecuteConsoleLine(Bind->Command, EZvkCommandSource::Key);
}

void AZvkPawn::SetupInputActions(bool bDeferHeldKeys)
{
    bRebindActions = false;
    hv::PlayerController* Controller = GetController();
    if (!Controller)
        return;
    hv::PlayerInput& Input = Controller->GetPlayerInput();
    // The mouse, the menu key and the wheel are the pawn's own, whatever
    // the binds say; adding an action mapping twice keeps one.
    AddAxisOnce(Input, {"Turn", "MouseX", 1.0f});
    AddAxisOnce(Input, {"LookUp", "MouseY", 1.0f});
    Input.AddActionMapping({"Menu", "Escape"});
    Input.AddActionMapping({"WheelUp", "MouseScrollUp"});
    Input.AddActionMapping({"WheelDown", "MouseScrollDown"});
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    DeferredInputKeys = ZvkApplyInputMappings(Input, ZvkBuildInputMappings(Preferences, Preferences.weaponStyle, ZvkQuakeArsenalOnly()), bDeferHeldKeys);
    if (!bDeferHeldKeys)
    {
        DeferredInputKeys.clear();
        ReleaseHeldInput();
    }
}

void AZvkPawn::TickInputMappings()
{
    const hv::PlayerController* Controller = GetController();
    const bool bDeferredKeysUp = !DeferredInputKeys.empty() && Controller && ZvkAreKeysUp(Controller->GetPlayerInput(), DeferredInputKeys);
    if (bRebindActions || bDeferredKeysUp)
        SetupInputActions(true);
}

void AZvkPawn::ReleaseHeldInput()
{
    ViewHelpers->SetZoomHeld(false);
    MoveForwardAxis = 0.0f;
    MoveRightAxis = 0.0f;
    bJumpHeld = bCrouchHeld = bWalkHeld = bBoostHeld = bFireHeld = bHookHeld = false;
    bKeyTurnLeft = bKeyTurnRight = bKeyLookUp = bKeyLookDown = false;
    if (!DeferredInputKeys.empty())
        bRebindActions = true;
    PracticeTools->ReleaseTasPause();
    Weapons->CancelGunFire();
    if (hv::PlayerController* Controller = GetController())
        Controller->GetPlayerInput().FlushPressedKeys();
}

void AZvkPawn::menu()
{
    if (Mode().HasOverlay(EZvkPawnOverlay::Console))
    {
        CloseConsole();
        return;
    }
    if (Mode().HasOverlay(EZvkPawnOverlay::Chat))
    {
        CloseChat();
        return;
    }
    if (Demos->IsPlaying())
    {
        if (Mode().HasOverlay(EZvkPawnOverlay::Menu))
            SetFrontEndOpen(false, false);
        return;
    }
    const bool bCourseLoaded = GetCollisionWorld() != nullptr;
    const bool bQuick = !Mode().HasOverlay(EZvkPawnOverlay::Menu) && (IsOnline() || (bRaceEntered && (bCourseLoaded || bRogueRunActive)));
    SetFrontEndOpen(!Mode().HasOverlay(EZvkPawnOverlay::Menu), bQuick);
}

void AZvkPawn::CloseChat()
{
    if (!Mode().HasOverlay(EZvkPawnOverlay::Chat))
        return;
    PawnMode.Close(EZvkPawnOverlay::Chat);
    ReleaseHeldInput();
    ChatChannels.RestoreSaved(InputWindows.Get());
    InputWindows->CloseOverlayChat();
    // The demo transport first, then the end-of-race vote, else the game.
    if (!InputWindows->FocusDemoControls() && !InputWindows->FocusMapVote())
        InputWindows->FocusGameViewport();
}

void AZvkPawn::noclip(int32_t bOn)
{
    PracticeTools->ToggleNoclip(bOn);
}
