// The engine's input component bound to the pawn's keys: the movement and
// its buttons, the practice tools, the view, the tools and the wheel. What a
// key does in a mode is the mode's handler's to say.

#include "Game/Console/Public/ZvkInputMappings.h"
#include "Game/Pawn/Framework/ZvkWrapYaw.h"
#include "Game/Pawn/Input/ZvkModeKeys.h"
#include "Game/Pawn/Input/ZvkPawnInput.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <algorithm>

namespace
{
// One row of the tables that the loops below bind from. The lambdas capture the row by value, so
// it outlasts the loop's temporary list, and the pointers stay good because they are given string
// literals.
struct FZvkKeyWay
{
    const char* Name;
    const char* Key;
    // A step of 1 or -1 for the wheel and the weapon cycle; the vote rows use 1 for yes and 0 for
    // no.
    int32_t Direction;
};
}

// The callbacks capture this object, so it must outlive their use by the component.
void FZvkPawnInput::Bind(hv::InputComponent& Component)
{
    BindMovement(Component);
    BindPracticeKeys(Component);
    Component.BindAction("ClipBrushes", hv::InputEvent::Pressed, [this] { Pawn.OnClipBrushKey(); });
    BindViewAndToolKeys(Component);
    // One action stands for the keys bound to console lines, so the callback needs the name of the
    // key pressed to find its bind. OnKeyCommand does its own check for blocked input.
    Component.BindActionKey(ZvkKeyCommandAction, hv::InputEvent::Pressed, [this](const std::string& Key) { OnKeyCommand(Key); });
    // With false nothing is deferred: the mappings change at once and everything held is let go.
    // Without a controller the call returns before making any mappings, though the bindings above
    // stand.
    SetupInputActions(false);
}

void FZvkPawnInput::BindHeld(hv::InputComponent& Component, const char* Action, EZvkHeldKey Key)
{
    Component.BindAction(Action, hv::InputEvent::Pressed, [this, Key] {
        // Only the press is dropped while input is blocked. The release has no such check, so a
        // key held as a menu opens can still be cleared.
        if (!IsInputBlocked())
            SetHeld(Key, true);
    });
    BindRelease(Component, Action, Key);
}

void FZvkPawnInput::BindPress(hv::InputComponent& Component, const char* Action, void (FZvkRaceKeys::*Press)())
{
    Component.BindAction(Action, hv::InputEvent::Pressed, [this, Press] {
        // The handler is looked up at the press, not when binding, so a change of mode needs no
        // new bindings. The call through the member pointer is virtual: naming the base's
        // PressFire still reaches the editor's own.
        if (!IsInputBlocked())
            (Keys().*Press)();
    });
}

void FZvkPawnInput::BindRelease(hv::InputComponent& Component, const char* Action, EZvkHeldKey Key)
{
    // Action is captured as a pointer, not as a copy of the text, so callers must pass strings
    // that live as long as the binding, such as literals.
    Component.BindAction(Action, hv::InputEvent::Released, [this, Action, Key] {
        // With two keys bound to Crouch, letting go of one while the other is down leaves the
        // action held; only the last one up clears it.
        if (!IsKeyActionHeld(Action))
            SetHeld(Key, false);
    });
}

void FZvkPawnInput::BindMovement(hv::InputComponent& Component)
{
    using hv::InputEvent;
    Component.BindAxis("MoveForward", [this](float Value) {
        // A value of 0 is passed on too, unlike in the mouse axes below, because it is what stops
        // the movement once the key is up.
        if (!IsInputBlocked() && Keys().TakesMoveKeys())
            ForwardAxis = Value;
    });
    Component.BindAxis("MoveRight", [this](float Value) {
        if (!IsInputBlocked() && Keys().TakesMoveKeys())
            RightAxis = Value;
    });
    // The mouse rests on most frames: its axes ask nothing of the mode then.
    Component.BindAxis("Turn", [this](float Value) {
        // Yaw grows to the left, as with the turn keys, so a positive mouse value is subtracted.
        if (Value != 0.0f && !IsInputBlocked() && Keys().TakesMoveKeys())
            Pawn.View().SetYaw(ZvkWrapYaw(Pawn.View().Yaw() - Pawn.MouseSensitivity * Pawn.ViewHelpers->GetZoomSensitivityScale() * Value * Pawn.MYaw));
    });
    Component.BindAxis("LookUp", [this](float Value) {
        if (Value != 0.0f && !IsInputBlocked() && Keys().TakesMoveKeys())
        {
            const float Scale = Pawn.MouseSensitivity * Pawn.ViewHelpers->GetZoomSensitivityScale();
            // Positive pitch looks down, so the value is negated unless the mouse is inverted. At
            // pitch 80, with Scale times MPitch at 0.5, a value of -40 gives 100, which the clamp
            // below cuts to 89.
            const float Pitch = Pawn.View().Pitch() + Scale * (Pawn.bInvertMouseY ? Value : -Value) * Pawn.MPitch;
            Pawn.View().SetPitch(std::clamp(Pitch, -89.0f, 89.0f));
        }
    });
    BindPress(Component, "Boost", &FZvkRaceKeys::PressBoost);
    Component.BindAction("Boost", InputEvent::Released, [this] { SetHeld(EZvkHeldKey::Boost, false); });
    BindPress(Component, "Jump", &FZvkRaceKeys::PressJump);
    // The press is the mode's to answer, but the release is the same in each mode, so a jump begun
    // in one mode still ends after a switch to another.
    BindRelease(Component, "Jump", EZvkHeldKey::Jump);
    BindHeld(Component, "Crouch", EZvkHeldKey::Crouch);
    BindHeld(Component, "Walk", EZvkHeldKey::Walk);
    Component.BindAction("Noclip", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            Pawn.noclip(0);
    });
    BindPress(Component, "Restart", &FZvkRaceKeys::PressRestart);
    Component.BindAction("Menu", InputEvent::Pressed, [this] { Pawn.menu(); });
    for (const char* Wheel : {"WheelUp", "WheelDown"})
        Component.BindAction(Wheel, InputEvent::Released, [this, Wheel] {
            // Not held back by blocked input, so a jump started by the wheel can still be ended.
            // The handlers know the wheel by its key name, so the action name is turned back into
            // it.
            Keys().ReleaseWheel(std::string(Wheel) == "WheelUp" ? "MouseScrollUp" : "MouseScrollDown");
        });
    BindPress(Component, "Fire", &FZvkRaceKeys::PressFire);
    BindRelease(Component, "Fire", EZvkHeldKey::Fire);
    BindPress(Component, "Hook", &FZvkRaceKeys::PressHook);
    BindRelease(Component, "Hook", EZvkHeldKey::Hook);
    BindHeld(Component, "KeyTurnLeft", EZvkHeldKey::TurnLeft);
    BindHeld(Component, "KeyTurnRight", EZvkHeldKey::TurnRight);
    BindHeld(Component, "KeyLookUp", EZvkHeldKey::LookUp);
    BindHeld(Component, "KeyLookDown", EZvkHeldKey::LookDown);
    Component.BindAction("KeyCenterView", InputEvent::Pressed, [this] {
        // Centring counts as turning the view, so it follows TakesMoveKeys: it works in the
        // editor, where the camera key does not.
        if (!IsInputBlocked() && Keys().TakesMoveKeys())
            Pawn.View().SetPitch(0.0f);
    });
}

// These keys go straight to the pawn's tools without asking the mode's handler. Step, rewind and
// save point bind both press and release, so the tools learn when the key comes up as well.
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
        // The handler is asked first because the editor and a pose keep the view as they set it,
        // also when the editor lies beneath spectating.
        if (!IsInputBlocked() && Keys().TakesViewKeys())
            Keys().PressCamera();
    });
    Component.BindAction("Zoom", InputEvent::Pressed, [this] {
        if (!IsInputBlocked())
            Pawn.ViewHelpers->SetZoomHeld(true);
    });
    Component.BindAction("Zoom", InputEvent::Released, [this] {
        // Zoom is kept by the view helpers rather than in Held, so it repeats BindRelease's rule:
        // it ends when the last zoom key is up.
        if (!IsKeyActionHeld("Zoom"))
            Pawn.ViewHelpers->SetZoomHeld(false);
    });
    for (const FZvkKeyWay Wheel : {FZvkKeyWay{"WheelUp", "MouseScrollUp", 1}, FZvkKeyWay{"WheelDown", "MouseScrollDown", -1}})
        Component.BindAction(Wheel.Name, InputEvent::Pressed, [this, Wheel] { OnMouseWheel(Wheel.Key, Wheel.Direction); });
    for (const char* Action : {"VarNext", "VarPrev", "LiftUp", "LiftDown", "EditDelete"})
        Component.BindAction(Action, InputEvent::Pressed, [this, Action] {
            if (!IsInputBlocked())
                Keys().PressEditorKey(Action);
        });
    // Tab is bound by key, not by action, so the player's binds do not move it.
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
            // Narrower than IsInputBlocked: only the menu and typing stop a vote, so it can be
            // cast under other overlays. OnKeyCommand ignores F1 and F2 while a vote runs, so a
            // console line bound to them does not run as well.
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
            // The handler decides what a step means; the editor's ignores it, so the weapon stays
            // put there.
            if (!IsInputBlocked())
                Keys().CycleWeapon(Cycle.Direction);
        });
}

// Wheel keys make no input mappings, so the wheel's bind runs here.
void FZvkPawnInput::OnMouseWheel(const std::string& Key, int32_t Direction)
{
    if (IsInputBlocked())
        return;
    // The bind may be null when the wheel key has none. The handler is called all the same, since
    // the editor uses the wheel to step its catalogue.
    Keys().TurnWheel(Key, Direction, FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key)));
}
