/*
 * Connects keys and named actions to the pawn's view, editor, chat, vote and weapon handlers. Each
 * binding is a small function that holds the pawn and checks its state at the moment of the press,
 * so a change of mode takes effect without binding again. The pawn therefore has to outlive the
 * input component's use of these bindings. Most gameplay keys stop at IsInputBlocked, while Tab,
 * the wheel, the zoom release and the vote keys do without it.
 */
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"

namespace
{
struct FZvkKeyWay
{
    const char* Name;
    const char* Key;
    // The meaning depends on the table: 1 and -1 are the two ways for the wheel and weapon
    // cycling, while for votes 1 is yes and 0 is no.
    int32_t Direction;
};
}

void AZvkPawn::BindViewAndToolKeys(hv::InputComponent* Input)
{
    using hv::InputEvent;
    Input->BindAction("Camera", InputEvent::Pressed, [this] {
        if (IsInputBlocked() || Mode().Is(EZvkPawnMode::Editor) || Mode().Is(EZvkPawnMode::Posed))
            return;
        if (Mode().Is(EZvkPawnMode::Spectate) && Spectating->IsFollowingRacer())
            Spectating->ToggleChaseCamera();
        else
            ViewHelpers->ChooseCameraMode(-1, true);
    });
    Input->BindAction("Zoom", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            ViewHelpers->SetZoomHeld(true);
    });
    // The release is handled even while input is blocked, otherwise a zoom begun before a menu
    // opened would stay on. If the action still counts as held, for instance through a second key,
    // the zoom is kept.
    Input->BindAction("Zoom", InputEvent::Released, [this] {
        if (!IsKeyActionHeld("Zoom"))
            ViewHelpers->SetZoomHeld(false);
    });
    for (const FZvkKeyWay Wheel : {FZvkKeyWay{"WheelUp", "MouseScrollUp", 1}, FZvkKeyWay{"WheelDown", "MouseScrollDown", -1}})
        Input->BindAction(Wheel.Name, InputEvent::Pressed, [this, Wheel] { OnMouseWheel(Wheel.Key, Wheel.Direction); });
    // The action name is captured by value; it points to a string literal, so it stays valid long
    // after the loop ends.
    for (const char* Action : {"VarNext", "VarPrev", "LiftUp", "LiftDown", "EditDelete"})
        Input->BindAction(Action, InputEvent::Pressed, [this, Action] {
            FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(*this);
            if (!IsInputBlocked() && Mode().Is(EZvkPawnMode::Editor) && Editor)
                Editor->OnEditorKey(Action);
        });
    Input->BindKey("Tab", InputEvent::Pressed, [this] { KeyActions->SetScoreboardKey(true); });
    Input->BindKey("Tab", InputEvent::Released, [this] { KeyActions->SetScoreboardKey(false); });
    Input->BindAction("QuickChat", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            KeyActions->OpenQuickChat();
    });
    Input->BindAction("OpenChat", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            KeyActions->OpenChatWindow();
    });
    // Votes are bound to the keys themselves and count only while a server vote runs, with no menu
    // open and no text being typed.
    for (const FZvkKeyWay Vote : {FZvkKeyWay{"F1", "F1", 1}, FZvkKeyWay{"F2", "F2", 0}})
        Input->BindKey(Vote.Key, InputEvent::Pressed, [this, Vote] {
            if (!Mode().HasOverlay(EZvkPawnOverlay::Menu) && !IsTypingText() && HasRunningServerVote())
                CastVote(Vote.Direction == 1);
        });
    for (const char* Action : {"Q3Gauntlet", "Q3Machinegun", "Q3Bfg", "Gun", "Rocket", "Plasma", "Grenade"})
        Input->BindAction(Action, InputEvent::Pressed, [this, Action] {
            if (!IsInputBlocked())
                KeyActions->SelectWeapon(Action);
        });
    Input->BindAction("Reload", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            KeyActions->RequestReload();
    });
    // Cycling is left out in the editor, unlike the direct weapon keys above. The Key field is
    // unused here and stays empty.
    for (const FZvkKeyWay Cycle : {FZvkKeyWay{"WeaponNext", "", 1}, FZvkKeyWay{"WeaponPrev", "", -1}})
        Input->BindAction(Cycle.Name, InputEvent::Pressed, [this, Cycle] {
            if (!IsInputBlocked() && !Mode().Is(EZvkPawnMode::Editor))
                KeyActions->CycleWeapon(Cycle.Direction);
        });
}
