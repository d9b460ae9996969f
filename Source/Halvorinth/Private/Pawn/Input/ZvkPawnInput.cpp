#include "Game/Pawn/Input/ZvkPawnInput.h"

#include "Game/Console/Public/ZvkInputMappings.h"
#include "Game/Pawn/Framework/ZvkWrapYaw.h"
#include "Game/Pawn/Input/ZvkModeKeys.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnTickInput.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float LongestTurnSeconds = 0.25f;
constexpr float FastestKeyTurn = 3600.0f;

void AddAxisOnce(hv::PlayerInput& Input, const hv::InputAxisKeyMapping& Mapping)
{
    const std::vector<hv::InputAxisKeyMapping>& Axes = Input.GetAxisMappings();
    if (std::none_of(Axes.begin(), Axes.end(), [&](const hv::InputAxisKeyMapping& Existing) { return Existing.Axis == Mapping.Axis; }))
        Input.AddAxisMapping(Mapping);
}

// The move keys' names and which of them are down are worked out out of
// line: most asks take the answer kept, which then needs no frame for the
// loops.
[[gnu::noinline]] void TakeMoveKeyNames(const FZvkPreferences& Preferences, std::array<std::vector<std::string>, 4>& OutNames)
{
    static constexpr std::array<std::string_view, 4> MoveActions = {"Forward", "Left", "Back", "Right"};
    for (size_t Index = 0; Index < MoveActions.size(); ++Index)
    {
        OutNames[Index].clear();
        for (const hv::FZvkKey& Key : Preferences.GetBindHints(MoveActions[Index]))
            OutNames[Index].push_back(Key.GetName());
    }
}

[[gnu::noinline]] uint32_t MoveKeysDown(const hv::PlayerInput& Input, const std::array<std::vector<std::string>, 4>& Names)
{
    uint32_t Bits = 0;
    for (size_t Index = 0; Index < Names.size(); ++Index)
        for (const std::string& Key : Names[Index])
            if (Input.IsKeyDown(Key))
            {
                Bits |= 1u << Index;
                break;
            }
    return Bits;
}

// Keeps the speed a held key started with until every key of its axis is up.
void SettleKeySpeed(bool bHeld, bool& bInOutLatched, float SetSpeed, float& InOutSpeed)
{
    if (!bHeld || !bInOutLatched)
        InOutSpeed = std::clamp(SetSpeed, 0.0f, FastestKeyTurn);
    bInOutLatched = bHeld;
}
}

FZvkPawnInput::FZvkPawnInput(AZvkPawn& InPawn) : Pawn(InPawn)
{
    const auto Slot = [this](EZvkPawnMode Mode) -> std::unique_ptr<FZvkRaceKeys>& { return ModeKeys[static_cast<size_t>(Mode)]; };
    Slot(EZvkPawnMode::Race) = std::make_unique<FZvkRaceKeys>(Pawn, *this);
    Slot(EZvkPawnMode::Editor) = std::make_unique<FZvkEditorKeys>(Pawn, *this);
    Slot(EZvkPawnMode::Spectate) = std::make_unique<FZvkSpectateKeys>(Pawn, *this, *Slot(EZvkPawnMode::Editor));
    Slot(EZvkPawnMode::Noclip) = std::make_unique<FZvkNoclipKeys>(Pawn, *this);
    Slot(EZvkPawnMode::Posed) = std::make_unique<FZvkPosedKeys>(Pawn, *this);
}

FZvkPawnInput::~FZvkPawnInput() = default;

FZvkRaceKeys& FZvkPawnInput::Keys() const
{
    return *ModeKeys[static_cast<size_t>(Pawn.Mode().Current())];
}

bool FZvkPawnInput::IsInputBlocked() const
{
    // The Record Book and the private-message windows come with the front
    // end; until then only the pawn's own overlays block input.
    return Pawn.Mode().AnyOverlay();
}

bool FZvkPawnInput::IsTypingText() const
{
    return Pawn.Mode().IsTyping();
}

bool FZvkPawnInput::TakesViewKeys() const
{
    return Keys().TakesViewKeys();
}

bool FZvkPawnInput::IsKeyActionHeld(std::string_view Action) const
{
    const hv::PlayerController* Controller = Pawn.GetController();
    return Controller && Controller->GetPlayerInput().IsActionKeyDown(Action);
}

uint32_t FZvkPawnInput::HeldMoveKeyBits() const
{
    const hv::PlayerController* Controller = Pawn.GetController();
    if (!Controller)
        return 0;
    const FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    const hv::PlayerInput& Input = Controller->GetPlayerInput();
    const bool bNewKeys = MoveKeyRevision != Profile.GetPreferencesRevision();
    if (bNewKeys)
    {
        TakeMoveKeyNames(Profile.GetPreferences(), MoveKeyNames);
        MoveKeyRevision = Profile.GetPreferencesRevision();
    }
    // Asked several times a frame; the keys go down and up far less often.
    if (!bNewKeys && HeldMoveKeysInput == &Input && HeldMoveKeysRevision == Input.GetDownKeysRevision())
        return HeldMoveKeys;
    HeldMoveKeysInput = &Input;
    HeldMoveKeysRevision = Input.GetDownKeysRevision();
    HeldMoveKeys = MoveKeysDown(Input, MoveKeyNames);
    return HeldMoveKeys;
}

void FZvkPawnInput::SetupInputActions(bool bDeferHeldKeys)
{
    bRebindActions = false;
    hv::PlayerController* Controller = Pawn.GetController();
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
    const FZvkInputMappings Mappings = ZvkBuildInputMappings(Preferences, Preferences.weaponStyle, ZvkQuakeArsenalOnly());
    DeferredKeys = ZvkApplyInputMappings(Input, Mappings, bDeferHeldKeys);
    if (!bDeferHeldKeys)
    {
        DeferredKeys.clear();
        ReleaseHeldInput();
    }
}

void FZvkPawnInput::TickMappings()
{
    const hv::PlayerController* Controller = Pawn.GetController();
    const bool bDeferredKeysUp = !DeferredKeys.empty() && Controller && ZvkAreKeysUp(Controller->GetPlayerInput(), DeferredKeys);
    if (bRebindActions || bDeferredKeysUp)
        SetupInputActions(true);
}

void FZvkPawnInput::ReleaseHeldInput()
{
    Pawn.ViewHelpers->SetZoomHeld(false);
    ForwardAxis = 0.0f;
    RightAxis = 0.0f;
    Held = {};
    if (!DeferredKeys.empty())
        bRebindActions = true;
    Pawn.PracticeTools->ReleaseTasPause();
    Pawn.Weapons->CancelGunFire();
    if (hv::PlayerController* Controller = Pawn.GetController())
        Controller->GetPlayerInput().FlushPressedKeys();
}

void FZvkPawnInput::OnKeyCommand(const std::string& Key)
{
    if (IsInputBlocked())
        return;
    // A running server vote takes F1 and F2 as its yes and no.
    if ((Key == "F1" || Key == "F2") && Pawn.HasRunningServerVote())
        return;
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key));
    if (Bind && !ZvkFindBindableActionByCommand(Bind->Command))
        Pawn.ExecuteConsoleLine(Bind->Command, EZvkCommandSource::Key);
}

zvk_keys FZvkPawnInput::HeldKeys() const
{
    return {ForwardAxis, RightAxis, IsHeld(EZvkHeldKey::Jump) ? 1 : 0, IsHeld(EZvkHeldKey::Crouch) ? 1 : 0,
            IsHeld(EZvkHeldKey::Walk) ? 1 : 0};
}

zvk_usercmd FZvkPawnInput::KeyCommand() const
{
    // What the held keys mean under the rules is the movement library's to
    // say. It is asked for several times a frame with the same keys and
    // rules: the answer is made again only when the keys' bytes change or
    // the run's rules are written.
    const zvk_keys Keys = HeldKeys();
    const FZvkRaceRun& Run = Pawn.Run();
    if (CommandRulesWrites != Run.GetRulesWriteCount() || std::memcmp(&CommandKeys, &Keys, sizeof Keys) != 0)
    {
        CommandKeys = Keys;
        CommandRulesWrites = Run.GetRulesWriteCount();
        CommandOfKeys = zvk_command_from_keys(&Run.GetRules(), &Keys);
    }
    return CommandOfKeys;
}

zvk_usercmd FZvkPawnInput::BuildCommand()
{
    return Keys().BuildCommand();
}

uint32_t FZvkPawnInput::ApplyHookToButtons(uint32_t Buttons)
{
    const zvk_weapon_state& Weapon = Pawn.Run().GetSim().current.weapon_section.state;
    const int32_t Shown = Weapon.armed && !bGunSelected ? Weapon.weapon : 0;
    // The BFG's ammunition is in the first slot.
    const bool bBfgOwned = zvk_gp_gives_weapons(Pawn.GetLoadedCourse()) && Weapon.ammo[0] > 0;
    return HookCommands.Apply(Buttons, IsHeld(EZvkHeldKey::Hook), Keys().AllowsHook(), Shown, bBfgOwned);
}

void FZvkPawnInput::CommandTicked()
{
    PendingWeaponSlot = 0;
    HookCommands.EndRelease();
}

void FZvkPawnInput::HandleKeyTurning(float Seconds)
{
    const bool bLeft = IsHeld(EZvkHeldKey::TurnLeft);
    const bool bRight = IsHeld(EZvkHeldKey::TurnRight);
    const bool bUp = IsHeld(EZvkHeldKey::LookUp);
    const bool bDown = IsHeld(EZvkHeldKey::LookDown);
    SettleKeySpeed(bLeft || bRight, bTurnLatched, KeyTurnSpeed, TurnSpeedInForce);
    SettleKeySpeed(bUp || bDown, bLookLatched, KeyLookSpeed, LookSpeedInForce);
    // Most frames hold none of the four keys: nothing turns, and the mode
    // is not asked. Only a speed that is no number would still move the
    // view below.
    if (!bLeft && !bRight && !bUp && !bDown && !std::isnan(TurnSpeedInForce) && !std::isnan(LookSpeedInForce))
        return;
    if (!Keys().TakesMoveKeys() || IsInputBlocked())
        return;
    const float T = std::clamp(Seconds, 0.0f, LongestTurnSeconds);
    const float Yaw = ((bLeft ? T : 0.0f) - (bRight ? T : 0.0f)) * TurnSpeedInForce;
    if (Yaw != 0.0f)
        Pawn.View().SetYaw(ZvkWrapYaw(Pawn.View().Yaw() + Yaw));
    const float Pitch = ((bDown ? T : 0.0f) - (bUp ? T : 0.0f)) * LookSpeedInForce;
    if (Pitch != 0.0f)
        Pawn.View().SetPitch(std::clamp(Pawn.View().Pitch() + Pitch, -89.0f, 89.0f));
}

void FZvkPawnInput::SetTickInput(std::shared_ptr<IZvkPawnTickInput> Source)
{
    TickInput = std::move(Source);
}

bool FZvkPawnInput::FillTickCommand(uint64_t Tick, zvk_usercmd& Command)
{
    if (!TickInput)
        return false;
    TickInput->FillCommand(Tick, Command);
    return true;
}

void FZvkPawnInput::HoldTickAngles(const float Angles[3])
{
    if (TickInput)
        TickInput->HoldAngles(Angles);
}

int64_t FZvkPawnInput::GetTickFrameMicroseconds() const
{
    return TickInput ? TickInput->FrameMicroseconds() : -1;
}
