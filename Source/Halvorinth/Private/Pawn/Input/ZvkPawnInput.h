#pragma once

// The pawn's input: the keys held between frames, the player's binds made
// into the mappings that hold them, and the command they give the run. The
// keys go to the handler of the mode that leads (ZvkModeKeys.h).

#include "Game/Pawn/Input/ZvkHookCommands.h"
#include "Game/Pawn/Public/ZvkPawnMode.h"
#include "zvk.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AZvkPawn;
class FZvkRaceKeys;
class IZvkPawnTickInput;

namespace hv
{
class InputComponent;
class PlayerInput;
}

// The keys held down between frames, beside the two movement axes.
enum class EZvkHeldKey : uint8_t
{
    Jump,
    Crouch,
    Walk,
    Boost,
    Fire,
    Hook,
    TurnLeft,
    TurnRight,
    LookUp,
    LookDown,
};

// The drive command's automatic driving.
struct FZvkAutoDrive
{
    bool bActive = false;
    bool bNoJump = false;
    bool bZigzag = false;
    bool bSpin = false;
    float BaseYaw = 0.0f;
    float Clock = 0.0f;
};

class FZvkPawnInput
{
public:
    explicit FZvkPawnInput(AZvkPawn& InPawn);
    ~FZvkPawnInput();

    // --- Bindings and mappings ---
    // Every action and axis of the engine's input component the pawn answers.
    void Bind(hv::InputComponent& Component);
    // The player's binds made into mappings; with bDeferHeldKeys the keys
    // held now keep their old mappings until they are up.
    void SetupInputActions(bool bDeferHeldKeys);
    // Rebuilds the mappings when asked to, or once the deferred keys are up.
    void TickMappings();
    // Keys held through the last rebuild of the mappings.
    const std::vector<std::string>& GetDeferredKeys() const { return DeferredKeys; }
    // The keyboard goes elsewhere: everything held is let go.
    void ReleaseHeldInput();
    bool IsKeyActionHeld(std::string_view Action) const;
    // Which of the keys bound to "Forward", "Left", "Back" and "Right" are
    // down, as bits 0 to 3. Those actions are mapped as axes, so the keys
    // themselves are asked; they are looked up again under new preferences.
    uint32_t HeldMoveKeyBits() const;
    // The menus, the console or the chat input take the keys.
    bool IsInputBlocked() const;
    bool IsTypingText() const;
    // The camera and clip-brush keys act in the mode that leads.
    bool TakesViewKeys() const;
    // A key bound to a console line rather than to an action.
    void OnKeyCommand(const std::string& Key);
    // Wheel keys make no mappings: their binds run here.
    void OnMouseWheel(const std::string& Key, int32_t Direction);

    // --- Held keys ---
    float GetForwardAxis() const { return ForwardAxis; }
    float GetRightAxis() const { return RightAxis; }
    void SetForwardAxis(float Value) { ForwardAxis = Value; }
    void SetRightAxis(float Value) { RightAxis = Value; }
    bool IsHeld(EZvkHeldKey Key) const { return Held[static_cast<size_t>(Key)]; }
    void SetHeld(EZvkHeldKey Key, bool bHeld) { Held[static_cast<size_t>(Key)] = bHeld; }
    // The gun is in the hand rather than a movement weapon.
    bool IsGunSelected() const { return bGunSelected; }
    void SetGunSelected(bool bSelected) { bGunSelected = bSelected; }
    // The drive command's keys and turns, held while it drives.
    FZvkAutoDrive& AutoDrive() { return Drive; }
    const FZvkAutoDrive& AutoDrive() const { return Drive; }
    // The movement weapon the next command selects; 0 for none.
    int32_t GetPendingWeaponSlot() const { return PendingWeaponSlot; }
    void SetPendingWeaponSlot(int32_t Slot) { PendingWeaponSlot = Slot; }
    // Degrees a second the turn keys turn the view.
    void SetKeyTurnSpeed(float DegreesPerSecond) { KeyTurnSpeed = DegreesPerSecond; }

    // --- The command ---
    // The movement axes and the held jump, crouch and walk keys, as the
    // movement library takes them.
    zvk_keys HeldKeys() const;
    // The moves and buttons the held keys make under the pawn's rules.
    zvk_usercmd KeyCommand() const;
    // The command the next ticks run, as the mode that leads makes it: the
    // race's adds the movement weapon, the boost and the hook.
    zvk_usercmd BuildCommand();
    // The hook's part of a command's buttons, where the mode lets it out.
    uint32_t ApplyHookToButtons(uint32_t Buttons);
    // A tick ran with the command: the weapon slot is spent and the hook's
    // release is over.
    void CommandTicked();
    // The turn keys turn the view for the frame's turning time.
    void HandleKeyTurning(float Seconds);

    // --- Whole commands in place of the keys ---
    // A source of one command a tick for scripted runs and tests; null gives
    // the keys back.
    void SetTickInput(std::shared_ptr<IZvkPawnTickInput> Source);
    // False without a source, leaving the command as it is.
    bool FillTickCommand(uint64_t Tick, zvk_usercmd& Command);
    // The facing a teleport gave, for the source's angles.
    void HoldTickAngles(const float Angles[3]);
    // The frame's length the source fixes; below 0 when the frame time decides.
    int64_t GetTickFrameMicroseconds() const;

private:
    // The handler of the mode that leads.
    FZvkRaceKeys& Keys() const;
    void BindMovement(hv::InputComponent& Component);
    void BindPracticeKeys(hv::InputComponent& Component);
    void BindViewAndToolKeys(hv::InputComponent& Component);
    // Sets a held key unless input is blocked; the release clears it once
    // no other key of the action is down.
    void BindHeld(hv::InputComponent& Component, const char* Action, EZvkHeldKey Key);
    void BindRelease(hv::InputComponent& Component, const char* Action, EZvkHeldKey Key);
    // A press the handler of the mode that leads answers, unless input is blocked.
    void BindPress(hv::InputComponent& Component, const char* Action, void (FZvkRaceKeys::*Press)());

    AZvkPawn& Pawn;
    // One handler a mode, by EZvkPawnMode.
    std::array<std::unique_ptr<FZvkRaceKeys>, static_cast<size_t>(EZvkPawnMode::Posed) + 1> ModeKeys;
    float ForwardAxis = 0.0f;
    float RightAxis = 0.0f;
    std::array<bool, static_cast<size_t>(EZvkHeldKey::LookDown) + 1> Held{};
    FZvkHookCommands HookCommands;
    bool bGunSelected = false;
    FZvkAutoDrive Drive;
    int32_t PendingWeaponSlot = 0;
    bool bRebindActions = false;
    std::vector<std::string> DeferredKeys;
    std::shared_ptr<IZvkPawnTickInput> TickInput;
    // Keyboard turning: the set speeds, the speeds in force and whether a
    // key of the axis was held last frame.
    float KeyTurnSpeed = 140.0f;
    float KeyLookSpeed = 140.0f;
    float TurnSpeedInForce = 140.0f;
    float LookSpeedInForce = 140.0f;
    bool bTurnLatched = false;
    bool bLookLatched = false;
    // The keys bound to each movement action, and the preferences' revision
    // they were read under (0: never read).
    mutable std::array<std::vector<std::string>, 4> MoveKeyNames;
    mutable uint64_t MoveKeyRevision = 0;
    // The last answer, and the input and its keys' revision it was read from.
    mutable const hv::PlayerInput* HeldMoveKeysInput = nullptr;
    mutable uint64_t HeldMoveKeysRevision = 0;
    mutable uint32_t HeldMoveKeys = 0;
    // The last command the keys made, with the keys and the count of the
    // run's rules writes it was made under (0: never made).
    mutable zvk_keys CommandKeys{};
    mutable uint64_t CommandRulesWrites = 0;
    mutable zvk_usercmd CommandOfKeys{};
};
