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
    const zvk_timer& Timer = Pawn.Timer;
    Frame.RunState = Timer.state;
    const double TickMs = static_cast<double>(Pawn.Sim.tick_length) / 1000.0;
    Frame.RunSeconds = zvk_timer_elapsed(&Timer, Pawn.Sim.tick_count, TickMs) * 0.001f;
    Frame.CheckpointsHit = Timer.checkpoints_hit;
    Frame.CheckpointCount = Timer.checkpoint_total;
    for (int32_t I = 0; I < std::min(Timer.checkpoint_total, 64); ++I)
        if (Timer.checkpoint_hit[I])
            Frame.CheckpointMask |= uint64_t{1} << I;
    Frame.BestSeconds = Pawn.BoardBestSeconds;
    Frame.RecordSeconds = Pawn.RecordTarget.Seconds;
    Frame.RecordSplits = Pawn.RecordTarget.Splits;
    Frame.RecordHolder = Pawn.RecordTarget.Holder;
    Frame.Split = Pawn.SplitNotice;
    Frame.SplitOpacity = Frame.Split.bActive ? Frame.Split.GetOpacity(WorldSeconds - Frame.Split.ShownAt) : 0.0f;
    Frame.Speed = zvk_ps_horizontal_speed(&Pawn.Sim.current);
    Frame.bNoclip = Pawn.Mode().Is(EZvkPawnMode::Noclip);
    Frame.bPractice = Pawn.bRunTurnedToPractice;
    Frame.bTas = Pawn.bTasRun;
    Frame.TasText = Pawn.PracticeTools->GetTasHudText();
    Frame.SavePoint = Pawn.PracticeTools->GetSavePointHud();
    if (Pawn.Practice)
        Frame.SavePointKey = Pawn.Practice->GetSavePointKeyName();
    Frame.bGrounded = Pawn.Sim.current.walking != 0;
    Frame.StyleName = Pawn.GetStyleName();
    Frame.LoadoutName = Pawn.GetLoadoutName();
    Frame.bHasForceJump = (Pawn.Rules.loadout & ZVK_LOADOUT_FJ) != 0;
    if (Frame.bHasForceJump)
    {
        // The library keeps the charge in whole points of a hundred.
        const int32_t Power = Pawn.Sim.current.forcejump.power;
        Frame.ForceJumpCharge = std::clamp(static_cast<float>(Power) * 0.01f, 0.0f, 1.0f);
        Frame.bForceJumpReady = Power >= 100;
    }
    if (Prefs.startSpeed)
        Frame.StartSpeed = Pawn.GetStartSpeed();
    if (const FZvkJumpSpeedHistory* Samples = Pawn.GetJumpSpeedSamples(); Prefs.jumpSpeeds && Samples)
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
    const bool bHeldKind = (State.weapon >= ZVK_WEAPON_ROCKET && State.weapon <= ZVK_WEAPON_GRENADE) || (State.weapon == ZVK_WEAPON_BFG && bMapWeapons);
    Weapon.bMovementWeapon = !bGunSelected && State.armed != 0 && bHeldKind;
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
    if (DemoMode != 0)
    {
        FZvkWeaponPanelInput Weapon;
        Weapon.Gun = {true, 1.0f, 24, 30, "AR", false, 0.0f};
        return Weapon;
    }
    const FZvkGunReadout Gun = Pawn.GameWeapons ? Pawn.GameWeapons->GetGunHudInfo() : FZvkGunReadout{};
    return ZvkWeaponPanelFromWeaponState(Pawn.Sim.current.weapon_section.state, Pawn.bGunSelected, ZvkWorldHasGameplay(Pawn.Level.Get() ? Pawn.Level.Get()->CollisionWorld : nullptr),
                                         ZvkLoadoutHasRocketOrPlasma(Pawn.GetLoadoutName()), Gun);
}

FZvkMapGameplayHud ZvkItemPanelFromPawn(const AZvkPawn& Pawn)
{
    return Pawn.MapGameplay ? Pawn.MapGameplay->GetHudStatus() : FZvkMapGameplayHud{};
}
