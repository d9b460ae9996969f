/*
 * Turns key presses, releases and wheel turns into the command a racing pawn sends to its
 * simulation. Press methods mostly set held flags on Input or act on the pawn at once;
 * BuildCommand later reads those flags with the current weapon and rules and packs them into
 * button bits. A wheel turn runs through its bind, and ReleaseWheel undoes the jump flag such a
 * turn can leave set.
 */
#include "Game/Pawn/Input/ZvkModeKeys.h"
#include "Game/Pawn/Input/ZvkPawnInput.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// Looks the key up in the preferences on each call, so a rebind counts at once. An unbound key
// gives false before Command is read.
bool IsMoveUpBind(const std::string& Key)
{
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key));
    return Bind && hv::ZvkEqualsIgnoreCase(Bind->Command, "+moveup");
}
}

bool FZvkRaceKeys::IsPoseTaken() const
{
    return Pawn.Mode().Is(EZvkPawnMode::Posed);
}

void FZvkRaceKeys::PressJump()
{
    Input.SetHeld(EZvkHeldKey::Jump, true);
}

void FZvkRaceKeys::PressFire()
{
    Input.SetHeld(EZvkHeldKey::Fire, true);
    // A fresh pull counts for the guns that fire once a press.
    Pawn.KeyActions->PullTrigger();
}

void FZvkRaceKeys::PressBoost()
{
    Input.SetHeld(EZvkHeldKey::Boost, Pawn.Run().GetRules().boost_accelerate > 0.0f);
}

void FZvkRaceKeys::PressHook()
{
    Input.SetHeld(EZvkHeldKey::Hook, true);
}

void FZvkRaceKeys::PressRestart()
{
    if (Pawn.RogueRun->IsActive() && Pawn.RogueRun)
        Pawn.RogueRun->ApplyFall();
    else
        Pawn.ResetToStart();
}

void FZvkRaceKeys::PressCamera()
{
    Pawn.ViewHelpers->ChooseCameraMode(-1, true);
}

void FZvkRaceKeys::PressEditorKey(const char*)
{
}

void FZvkRaceKeys::CycleWeapon(int32_t Direction)
{
    Pawn.KeyActions->CycleWeapon(Direction);
}

void FZvkRaceKeys::TurnWheel(const std::string& Key, int32_t, const FZvkCommandBind* Bind)
{
    RunWheelBind(Bind, Key);
}

void FZvkRaceKeys::ReleaseWheel(const std::string& Key)
{
    // A jump key still down keeps the flag; without that test, letting go of the wheel would cut
    // off a jump held by another key.
    if (IsMoveUpBind(Key) && !Input.IsKeyActionHeld("Jump"))
        Input.SetHeld(EZvkHeldKey::Jump, false);
}

void FZvkRaceKeys::RunWheelBind(const FZvkCommandBind* Bind, const std::string& Key)
{
    if (!Bind)
        return;
    const FZvkBindableAction* Row = ZvkFindBindableActionByCommand(Bind->Command);
    // A command outside the action table is handed on by key. A table action other than the three
    // below does nothing from the wheel.
    if (!Row)
        Input.OnKeyCommand(Key);
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Jump"))
        PressJump();
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponNext"))
        Pawn.KeyActions->CycleWeapon(1);
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponPrev"))
        Pawn.KeyActions->CycleWeapon(-1);
}

zvk_usercmd FZvkRaceKeys::BuildCommand()
{
    zvk_usercmd Command = Input.KeyCommand();
    uint32_t Buttons = Command.buttons;
    // Slot 0 adds no bits here.
    Buttons |= static_cast<uint32_t>(Input.GetPendingWeaponSlot()) << ZVK_BUTTON_WEAPON_SHIFT;
    const zvk_weapon_state& Weapon = Pawn.Run().GetSim().current.weapon_section.state;
    // The BFG counts only on a course that gives weapons; the range from rocket to grenade counts
    // on any course.
    const bool bMovementWeapon = (Weapon.weapon >= ZVK_WEAPON_ROCKET && Weapon.weapon <= ZVK_WEAPON_GRENADE) ||
                                 (Weapon.weapon == ZVK_WEAPON_BFG && zvk_gp_gives_weapons(Pawn.GetLoadedCourse()));
    if (Input.IsHeld(EZvkHeldKey::Fire) && !Input.IsGunSelected() && Weapon.armed && bMovementWeapon)
        Buttons |= ZVK_BUTTON_ATTACK;
    // The rule is read again here, so a flag held since before a rules change adds no boost once
    // boost_accelerate is 0.
    if (Input.IsHeld(EZvkHeldKey::Boost) && Pawn.Run().GetRules().boost_accelerate > 0.0f)
        Buttons |= ZVK_BUTTON_BOOST;
    Command.buttons = Input.ApplyHookToButtons(Buttons);
    return Command;
}
