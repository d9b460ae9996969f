/*
 * Gathers what the HUD shows from the pawn's race view into plain structs that the drawing code
 * can read. ZvkHudFrameFromPawn fills the race frame, while the panel functions fill the weapon
 * and item panels from the same view. ZvkHudDemoFrame and a non-zero DemoMode give fixed sample
 * values instead of live ones. Fields that a preference or the loadout switches off keep their
 * struct defaults.
 */
#include "Game/Hud/Public/ZvkHud.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkMapBfg.h"

#include <algorithm>

FZvkHudFrame ZvkHudFrameFromPawn(const AZvkPawn& Pawn, const FZvkPreferences& Prefs, double WorldSeconds)
{
    FZvkHudFrame Frame;
    const FZvkRaceView& View = Pawn.RaceView();
    Frame.RunState = View.RunState;
    Frame.RunSeconds = View.RunSeconds;
    Frame.CheckpointsHit = View.CheckpointsHit;
    Frame.CheckpointCount = View.CheckpointCount;
    Frame.CheckpointMask = View.CheckpointMask;
    Frame.BestSeconds = View.BoardBestSeconds;
    // Record, like SplitNotice and Mode below, is dereferenced directly, so the view must have all
    // three set before a frame is built.
    Frame.RecordSeconds = View.Record->Seconds;
    Frame.RecordSplits = View.Record->Splits;
    Frame.RecordHolder = View.Record->Holder;
    Frame.Split = *View.SplitNotice;
    // WorldSeconds has to come from the same clock as ShownAt, as their difference is the notice's
    // age.
    Frame.SplitOpacity = Frame.Split.bActive ? Frame.Split.GetOpacity(WorldSeconds - Frame.Split.ShownAt) : 0.0f;
    Frame.Speed = View.Speed;
    Frame.bNoclip = View.Mode->Is(EZvkPawnMode::Noclip);
    Frame.bPractice = View.bTurnedToPractice;
    Frame.bTas = View.bTasRun;
    Frame.TasText = View.TasText;
    Frame.SavePoint = View.SavePoint;
    Frame.SavePointKey = View.SavePointKey;
    Frame.bGrounded = View.bGrounded;
    Frame.StyleName = View.StyleName;
    Frame.LoadoutName = View.LoadoutName;
    // The loadout is a bit mask. Without the force jump bit the simulation is not read and the
    // charge keeps its default.
    Frame.bHasForceJump = (View.Rules.loadout & ZVK_LOADOUT_FJ) != 0;
    if (Frame.bHasForceJump)
    {
        // The library keeps the charge in whole points of a hundred.
        const int32_t Power = View.Simulation->current.forcejump.power;
        Frame.ForceJumpCharge = std::clamp(static_cast<float>(Power) * 0.01f, 0.0f, 1.0f);
        // Readiness is tested on the whole number, so float rounding of the charge cannot affect
        // it: 99 shows 0.99 and is not ready.
        Frame.bForceJumpReady = Power >= 100;
    }
    if (Prefs.startSpeed)
        Frame.StartSpeed = View.StartSpeed;
    // The samples are copied in the history's own order; with the preference off or no history the
    // list stays empty.
    if (const FZvkJumpSpeedHistory* Samples = View.JumpSpeeds; Prefs.jumpSpeeds && Samples)
        for (const FZvkJumpSpeedHistory::FSample& Sample : Samples->GetSamples())
            Frame.JumpSpeeds.push_back(Sample.Speed);
    return Frame;
}

FZvkHudFrame ZvkHudDemoFrame(int32_t Mode, const std::string& LoadoutName, const FZvkPreferences& Prefs)
{
    FZvkHudFrame Frame;
    FZvkBoardBest Record;
    Record.Seconds = 41.514;
    Record.Splits = {19.319, 32.896};
    Record.Holder = "^x3cfVel^4o^2city^0";
    Frame.RunState = 1;
    Frame.RunSeconds = 42.317f;
    Frame.CheckpointsHit = 1;
    Frame.CheckpointCount = 2;
    Frame.CheckpointMask = 1;
    Frame.BestSeconds = 41.902f;
    Frame.RecordSeconds = Record.Seconds;
    Frame.RecordSplits = Record.Splits;
    Frame.RecordHolder = Record.Holder;
    // The sample time of 19.845 is behind the record's first split of 19.319 but ahead of the
    // 19.982 passed beside it.
    Frame.Split = FZvkSplitTile::MakeCheckpoint(0, 19.845, {19.982, 33.12}, Record);
    Frame.SplitOpacity = 1.0f;
    Frame.Speed = Mode == 3 ? 1284.0f : 2400.0f;
    Frame.StyleName = "CPM";
    Frame.LoadoutName = LoadoutName;
    Frame.ForceJumpCharge = 0.72f;
    if (Prefs.startSpeed)
        Frame.StartSpeed = 412.4f;
    if (Prefs.jumpSpeeds)
        Frame.JumpSpeeds = {398, 521, 611, 693, 768, 836, 829, 905, 968, 1032, 1094, 1151};
    // Mode 2 turns the running sample into a finished one. Count and mask change together: two
    // checkpoints hit means bits 1 and 2, so 3. The time of 41.69 beats the earlier best of 41.902
    // and so becomes BestSeconds too.
    if (Mode == 2)
    {
        Frame.RunState = 2;
        Frame.RunSeconds = 41.69f;
        Frame.CheckpointsHit = 2;
        Frame.CheckpointMask = 3;
        Frame.BestSeconds = 41.69f;
        Frame.Split = FZvkSplitTile::MakeFinish(41.69, 41.902, Record);
    }
    return Frame;
}

FZvkWeaponPanelInput ZvkWeaponPanelFromWeaponState(const zvk_weapon_state& State, bool bGunSelected, bool bMapWeapons, bool bInfiniteAmmo,
                                                   const FZvkGunReadout& Gun)
{
    FZvkWeaponPanelInput Weapon;
    // The range test relies on the weapon constants from rocket to grenade being consecutive. The
    // BFG counts only where the map has weapons.
    const bool bHeldKind = (State.weapon >= ZVK_WEAPON_ROCKET && State.weapon <= ZVK_WEAPON_GRENADE) || (State.weapon == ZVK_WEAPON_BFG && bMapWeapons);
    Weapon.bMovementWeapon = !bGunSelected && State.armed != 0 && bHeldKind;
    // With the gun selected, nothing armed or another kind held, the panel carries the gun's
    // readout, and the movement weapon's fields keep their defaults.
    if (!Weapon.bMovementWeapon)
    {
        Weapon.Gun = Gun;
        return Weapon;
    }
    Weapon.Kind = State.weapon;
    // The BFG's cells sit in the first slot of the ammunition.
    Weapon.Ammo = State.ammo[State.weapon == ZVK_WEAPON_BFG ? 0 : State.weapon];
    Weapon.RefireMs = State.refire_ms;
    Weapon.bInfiniteAmmo = bInfiniteAmmo;
    return Weapon;
}

FZvkWeaponPanelInput ZvkWeaponPanelFromPawn(const AZvkPawn& Pawn, int32_t DemoMode)
{
    // The demo panel returns before the pawn is read.
    if (DemoMode != 0)
    {
        FZvkWeaponPanelInput Weapon;
        Weapon.Gun = {true, 1.0f, 24, 30, "AR", false, 0.0f};
        return Weapon;
    }
    const FZvkRaceView& View = Pawn.RaceView();
    // A pawn without game weapons gets a default readout.
    const FZvkGunReadout Gun = View.GameWeapons ? View.GameWeapons->GetGunHudInfo() : FZvkGunReadout{};
    return ZvkWeaponPanelFromWeaponState(View.Simulation->current.weapon_section.state, View.bGunSelected,
                                         ZvkCourseHasGameplay(View.Course), ZvkLoadoutHasRocketOrPlasma(View.LoadoutName), Gun);
}

FZvkMapGameplayHud ZvkItemPanelFromPawn(const AZvkPawn& Pawn)
{
    const UZvkMapGameplay* Gameplay = Pawn.RaceView().MapGameplay;
    // Without map gameplay the panel gets a default status, so callers need no null check.
    return Gameplay ? Gameplay->GetHudStatus() : FZvkMapGameplayHud{};
}
