// The engine's input component bound to the pawn's keys: the movement and
// its buttons, the practice tools, the view, the tools and the wheel.

#include "Game/Console/Public/ZvkConsoleBinds.h"
#include "Game/Console/Public/ZvkInputMappings.h"
#include "Game/Pawn/Framework/ZvkWrapYaw.h"
#include "Game/Pawn/Input/ZvkPawnInput.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
struct FZvkKeyWay
{
    const char* Name;
    const char* Key;
    int32_t Direction;
};

bool IsMoveUpBind(const std::string& Key)
{
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key));
    return Bind && hv::ZvkEqualsIgnoreCase(Bind->Command, "+moveup");
}
}

void FZvkPawnInput::Bind(hv::InputComponent& Component)
{
    BindMovement(Component);
    BindPracticeKeys(Component);
    Component.BindAction("ClipBrushes", hv::InputEvent::Pressed, [this] { Pawn.OnClipBrushKey(); });
    BindViewAndToolKeys(Component);
    Component.BindActionKey(ZvkKeyCommandAction, hv::InputEvent::Pressed, [this](const std::string& Key) { OnKeyCommand(Key); });
    SetupInputActions(false);
}

void FZvkPawnInput::BindHeld(hv::InputComponent& Component, const char* Action, EZvkHeldKey Key)
{
    Component.BindAction(Action, hv::InputEvent::Pressed, [this, Key] {
        if (!IsInputBlocked())
            SetHeld(Key, true);
    });
    Component.BindAction(Action, hv::InputEvent::Released, [this, Action, Key] {
        if (!IsKeyActionHeld(Action))
            SetHeld(Key, false);
    });
}

void FZvkPawnInput::BindMovement(hv::InputComponent& Component)
{
    using hv::InputEvent;
    Component.BindAxis("MoveForward", [this](float Value) {
        if (!IsInputBlocked() && !Pawn.Mode().Is(EZvkPawnMode::Posed))
            ForwardAxis = Value;
    });
    Component.BindAxis("MoveRight", [this](float Value) {
        if (!IsInputBlocked() && !Pawn.Mode().Is(EZvkPawnMode::Posed))
            RightAxis = Value;
    });
    Component.BindAxis("Turn", [this](float Value) {
        if (!IsInputBlocked() && !Pawn.Mode().Is(EZvkPawnMode::Posed) && Value != 0.0f)
            Pawn.ViewYaw = ZvkWrapYaw(Pawn.ViewYaw - Pawn.MouseSensitivity * Value * Pawn.MYaw);
    });
    Component.BindAxis("LookUp", [this](float Value) {
        if (!IsInputBlocked() && !Pawn.Mode().Is(EZvkPawnMode::Posed) && Value != 0.0f)
            Pawn.ViewPitch = std::clamp(Pawn.ViewPitch + Pawn.MouseSensitivity * (Pawn.bInvertMouseY ? Value : -Value) * Pawn.MPitch, -89.0f, 89.0f);
    });
    Component.BindAction("Boost", InputEvent::Pressed, [this] {
        if (IsInputBlocked())
            return;
        if (!Pawn.Mode().Is(EZvkPawnMode::Editor))
            SetHeld(EZvkHeldKey::Boost, Pawn.Rules.boost_accelerate > 0.0f);
        else if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn))
            Editor->PlaceEditPiece();
    });
    Component.BindAction("Boost", InputEvent::Released, [this] { SetHeld(EZvkHeldKey::Boost, false); });
    Component.BindAction("Jump", InputEvent::Pressed, [this] {
        if (IsInputBlocked())
            return;
        if (Pawn.Mode().Is(EZvkPawnMode::Spectate) && Pawn.Spectating->IsFollowingRacer())
            Pawn.Spectating->StopFollowing();
        else
            SetHeld(EZvkHeldKey::Jump, true);
    });
    Component.BindAction("Jump", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Jump"))
            SetHeld(EZvkHeldKey::Jump, false);
    });
    BindHeld(Component, "Crouch", EZvkHeldKey::Crouch);
    BindHeld(Component, "Walk", EZvkHeldKey::Walk);
    Component.BindAction("Noclip", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            Pawn.noclip(0);
    });
    Component.BindAction("Restart", InputEvent::Pressed, [this] {
        if (IsInputBlocked() || Pawn.Mode().Is(EZvkPawnMode::Spectate))
            return;
        if (Pawn.Mode().Is(EZvkPawnMode::Editor))
            Pawn.TurnEditorPlacement();
        else if (Pawn.bRogueRunActive && Pawn.RogueRun)
            Pawn.RogueRun->ApplyFall();
        else
            Pawn.ResetToStart();
    });
    Component.BindAction("Menu", InputEvent::Pressed, [this] { Pawn.menu(); });
    for (const char* Wheel : {"WheelUp", "WheelDown"})
        Component.BindAction(Wheel, InputEvent::Released, [this, Wheel] {
            const std::string Key = std::string(Wheel) == "WheelUp" ? "MouseScrollUp" : "MouseScrollDown";
            if (!Pawn.Mode().Is(EZvkPawnMode::Editor) && IsMoveUpBind(Key) && !IsKeyActionHeld("Jump"))
                SetHeld(EZvkHeldKey::Jump, false);
        });
    Component.BindAction("Fire", InputEvent::Pressed, [this] {
        if (IsInputBlocked())
            return;
        if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
            Pawn.Spectating->FollowNextRacer();
        else if (!Pawn.Mode().Is(EZvkPawnMode::Editor))
        {
            SetHeld(EZvkHeldKey::Fire, true);
            // A fresh pull counts for the guns that fire once a press.
            if (!Pawn.Mode().Is(EZvkPawnMode::Noclip))
                Pawn.KeyActions->PullTrigger();
        }
        else if (FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn))
            Editor->PlaceEditPiece();
    });
    Component.BindAction("Fire", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Fire"))
            SetHeld(EZvkHeldKey::Fire, false);
    });
    Component.BindAction("Hook", InputEvent::Pressed, [this] {
        if (!IsInputBlocked() && Pawn.Mode().Is(EZvkPawnMode::Race))
            SetHeld(EZvkHeldKey::Hook, true);
    });
    Component.BindAction("Hook", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Hook"))
            SetHeld(EZvkHeldKey::Hook, false);
    });
    BindHeld(Component, "KeyTurnLeft", EZvkHeldKey::TurnLeft);
    BindHeld(Component, "KeyTurnRight", EZvkHeldKey::TurnRight);
    BindHeld(Component, "KeyLookUp", EZvkHeldKey::LookUp);
    BindHeld(Component, "KeyLookDown", EZvkHeldKey::LookDown);
    Component.BindAction("KeyCenterView", InputEvent::Pressed, [this] {
        if (!IsInputBlocked() && !Pawn.Mode().Is(EZvkPawnMode::Posed))
            Pawn.ViewPitch = 0.0f;
    });
}

void FZvkPawnInput::BindPracticeKeys(hv::InputComponent& Component)
{
    using hv::InputEvent;
    Component.BindAction("SavePosition", InputEvent::Pressed, [this] { Pawn.SavedPositions->SavePosition(); });
    Component.BindAction("RestorePosition", InputEvent::Pressed, [this] { Pawn.SavedPositions->RestorePosition(); });
    Component.BindAction("TasSlow", InputEvent::Pressed, [this] { Pawn.PracticeTools->OnTasSlowPressed(); });
    Component.BindAction("TasPause", InputEvent::Pressed, [this] { Pawn.PracticeTools->OnTasPausePressed(); });
    Component.BindAction("TasStep", InputEvent::Pressed, [this] { Pawn.PracticeTools->OnTasStepPressed(); });
    Component.BindAction("TasStep", InputEvent::Released, [this] { Pawn.PracticeTools->OnTasStepReleased(); });
    Component.BindAction("TasRewind", InputEvent::Pressed, [this] { Pawn.PracticeTools->OnTasRewindPressed(); });
    Component.BindAction("TasRewind", InputEvent::Released, [this] { Pawn.PracticeTools->OnTasRewindReleased(); });
    Component.BindAction("SavePoint", InputEvent::Pressed, [this] { Pawn.PracticeTools->OnSavePointPressed(); });
    Component.BindAction("SavePoint", InputEvent::Released, [this] { Pawn.PracticeTools->OnSavePointReleased(); });
}

void FZvkPawnInput::BindViewAndToolKeys(hv::InputComponent& Component)
{
    using hv::InputEvent;
    Component.BindAction("Camera", InputEvent::Pressed, [this] {
        if (IsInputBlocked() || Pawn.Mode().Is(EZvkPawnMode::Editor) || Pawn.Mode().Is(EZvkPawnMode::Posed))
            return;
        if (Pawn.Mode().Is(EZvkPawnMode::Spectate) && Pawn.Spectating->IsFollowingRacer())
            Pawn.Spectating->ToggleChaseCamera();
        else
            Pawn.ViewHelpers->ChooseCameraMode(-1, true);
    });
    Component.BindAction("Zoom", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            Pawn.ViewHelpers->SetZoomHeld(true);
    });
    Component.BindAction("Zoom", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Zoom"))
            Pawn.ViewHelpers->SetZoomHeld(false);
    });
    for (const FZvkKeyWay Wheel : {FZvkKeyWay{"WheelUp", "MouseScrollUp", 1}, FZvkKeyWay{"WheelDown", "MouseScrollDown", -1}})
        Component.BindAction(Wheel.Name, InputEvent::Pressed, [this, Wheel] { OnMouseWheel(Wheel.Key, Wheel.Direction); });
    for (const char* Action : {"VarNext", "VarPrev", "LiftUp", "LiftDown", "EditDelete"})
        Component.BindAction(Action, InputEvent::Pressed, [this, Action] {
            FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn);
            if (!IsInputBlocked() && Pawn.Mode().Is(EZvkPawnMode::Editor) && Editor)
                Editor->OnEditorKey(Action);
        });
    Component.BindKey("Tab", InputEvent::Pressed, [this] { Pawn.KeyActions->SetScoreboardKey(true); });
    Component.BindKey("Tab", InputEvent::Released, [this] { Pawn.KeyActions->SetScoreboardKey(false); });
    Component.BindAction("QuickChat", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            Pawn.KeyActions->OpenQuickChat();
    });
    Component.BindAction("OpenChat", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            Pawn.KeyActions->OpenChatWindow();
    });
    for (const FZvkKeyWay Vote : {FZvkKeyWay{"F1", "F1", 1}, FZvkKeyWay{"F2", "F2", 0}})
        Component.BindKey(Vote.Key, InputEvent::Pressed, [this, Vote] {
            if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && !IsTypingText() && Pawn.HasRunningServerVote())
                Pawn.CastVote(Vote.Direction == 1);
        });
    for (const char* Action : {"Q3Gauntlet", "Q3Machinegun", "Q3Bfg", "Gun", "Rocket", "Plasma", "Grenade"})
        Component.BindAction(Action, InputEvent::Pressed, [this, Action] {
            if (!IsInputBlocked())
                Pawn.KeyActions->SelectWeapon(Action);
        });
    Component.BindAction("Reload", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            Pawn.KeyActions->RequestReload();
    });
    for (const FZvkKeyWay Cycle : {FZvkKeyWay{"WeaponNext", "", 1}, FZvkKeyWay{"WeaponPrev", "", -1}})
        Component.BindAction(Cycle.Name, InputEvent::Pressed, [this, Cycle] {
            if (!IsInputBlocked() && !Pawn.Mode().Is(EZvkPawnMode::Editor))
                Pawn.KeyActions->CycleWeapon(Cycle.Direction);
        });
}

// The mouse wheel in the course editor steps the catalogue family when it
// is bound to jump. Everywhere else the wheel's bind runs here, since wheel
// keys make no input mappings: jump as a press that its release ends, the
// weapon steps as steps, other text as a console line from a key.
void FZvkPawnInput::OnMouseWheel(const std::string& Key, int32_t Direction)
{
    if (IsInputBlocked())
        return;
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key));
    if (!Pawn.Mode().Is(EZvkPawnMode::Editor))
        return RunWheelBind(Bind, Key);
    const int32_t Count = Pawn.CourseEditor->GetFamilyCount();
    if (!Bind || !hv::ZvkEqualsIgnoreCase(Bind->Command, "+moveup") || Count <= 0)
        return;
    Pawn.EditFamily = std::max((Count + Pawn.EditFamily + Direction) % Count, 0);
    Pawn.EditVariant = 0;
    Pawn.bEditFreeMode = false;
    Pawn.bEditCornerSet = false;
    Pawn.CourseEditor->RebuildPreview();
}

void FZvkPawnInput::RunWheelBind(const FZvkCommandBind* Bind, const std::string& Key)
{
    if (!Bind)
        return;
    const FZvkBindableAction* Row = ZvkFindBindableActionByCommand(Bind->Command);
    if (!Row)
        OnKeyCommand(Key);
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Jump") && Pawn.Mode().Is(EZvkPawnMode::Spectate) &&
             Pawn.Spectating->IsFollowingRacer())
        Pawn.Spectating->StopFollowing();
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Jump"))
        SetHeld(EZvkHeldKey::Jump, true);
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponNext"))
        Pawn.KeyActions->CycleWeapon(1);
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponPrev"))
        Pawn.KeyActions->CycleWeapon(-1);
}
