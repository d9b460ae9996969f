/*
 * Gathers the pawn's race into the records that others read: the HUD's state, the smaller vitals
 * of a demo frame, and the state line for the lobby. CaptureHudState builds on CaptureHudVitals,
 * and SendLobbyState calls it only for a line that may go out. SendLobbyState refreshes the race
 * view before reading it, and lets a held practice moment overwrite the frame just before the
 * sender gets it.
 */
#include "Game/Demos/Public/ZvkPawnWeaponSnapshot.h"
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"
#include "Game/Pawn/Public/ZvkFollowedLook.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
// Upper end of the gun index in both captures: a pending slot of 9 is reported as 7, and one of -1
// as 0.
constexpr int32_t HighestGunIndex = 7;
constexpr int32_t BfgWeapon = 5;

bool IsMovementWeapon(int32_t Weapon)
{
    return (Weapon >= 1 && Weapon <= 3) || Weapon == BfgWeapon;
}

// A selected catalogue gun hides the movement weapon even while that one is armed.
bool HoldsMovementWeapon(const FZvkPawnInput& Keys, const zvk_weapon_state& Weapon)
{
    return !Keys.IsGunSelected() && Weapon.armed != 0 && IsMovementWeapon(Weapon.weapon);
}

// The movement weapon held, else 0 for the catalogue gun chosen, else -1.
int32_t ShownWeapon(const FZvkPawnInput& Keys, const zvk_weapon_state& Weapon)
{
    return HoldsMovementWeapon(Keys, Weapon) ? Weapon.weapon : (Keys.IsGunSelected() ? 0 : -1);
}

// A course's health and armour are shown but with the rocket launcher or
// plasma gun given by the loadout.
bool ShowsMapVitals(const FZvkMapGameplayHud& Status, uint32_t Loadout)
{
    return Status.bActive && (Loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) == 0;
}

// A negative checkpoint index marks the finish and is passed on unchanged. Both arrays keep the
// order split, best, record, so a value in ComparisonMs counts only if bHasComparison is set at
// the same index.
FZvkHudSplit HudSplitOf(const FZvkSplitNotice& Notice)
{
    FZvkHudSplit Split;
    Split.bShown = Notice.bActive;
    Split.bFinish = Notice.CheckpointIndex < 0;
    Split.CheckpointIndex = Notice.CheckpointIndex;
    Split.Seconds = Notice.Seconds;
    const bool bHas[3] = {Notice.bHasSplitDelta, Notice.bHasBestDelta, Notice.bHasRecordDelta};
    const int64_t Deltas[3] = {Notice.SplitDeltaMs, Notice.BestDeltaMs, Notice.RecordDeltaMs};
    for (int Index = 0; Index < 3; ++Index)
    {
        Split.bHasComparison[Index] = bHas[Index];
        Split.ComparisonMs[Index] = Deltas[Index];
    }
    return Split;
}
}

void AZvkPawn::NoteLobbyMovement(const zvk_player_state& State)
{
    // An upward speed of exactly 0 is passed as not rising.
    PawnLobby->StateSender.NoteMovementTick(Motion().Lobby().bGrounded, State.velocity[2] > 0.0f, Motion().Lobby().bSurfing, Motion().Lobby().bSurfingLeft);
}

// Fills the part of the HUD state that concerns health, ammunition and the weapon shown. Fields
// whose source is absent keep their defaults, so bHasMapVitals has to be read before the health,
// armour, grenades and hook bits.
FZvkHudState AZvkPawn::CaptureHudVitals() const
{
    FZvkHudState Hud;
    Hud.bValid = true;
    const zvk_player_state& State = Run().GetSim().current;
    const zvk_weapon_state& Weapon = State.weapon_section.state;
    if (MapGameplay)
    {
        const FZvkMapGameplayHud Status = MapGameplay->GetHudStatus();
        if (ShowsMapVitals(Status, Run().GetRules().loadout))
        {
            Hud.bHasMapVitals = true;
            Hud.Health = Status.Health;
            Hud.Armor = Status.Armor;
            Hud.Grenades = Weapon.ammo[3];
            // Bit 1 says the hook is owned and bit 2 that it is out, so an owned hook in flight
            // gives 3.
            Hud.HookBits = (Status.bHasHook ? 1 : 0) | (Status.bHookOut ? 2 : 0);
        }
    }
    const FZvkPawnInput& Keys = Input();
    const bool bMovementWeapon = HoldsMovementWeapon(Keys, Weapon);
    Hud.MovementWeapon = ShownWeapon(Keys, Weapon);
    Hud.GunIndex = std::clamp(Keys.GetPendingWeaponSlot(), 0, HighestGunIndex);
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    // A movement weapon's ammunition and refire time come from the simulation, a catalogue gun's
    // from the pawn's game weapons. Without either, these fields keep their defaults.
    if (bMovementWeapon)
    {
        Hud.Ammo = ZvkAmmoForWeapon(Weapon, Weapon.weapon);
        Hud.WeaponTimerMs = Weapon.refire_ms;
    }
    else if (FZvkGameWeapons* Guns = GameWeapons())
    {
        const FZvkGunFiring& Gun = Guns->GetGun();
        const FZvkGunReadout Readout = Guns->GetGunHudInfo();
        FZvkHudGunSource Source;
        Source.bHasModel = Gun.GetGunModel() != nullptr;
        Source.Rounds = Readout.Rounds;
        Source.Capacity = Readout.MagazineSize;
        Source.Opacity = Readout.Opacity;
        Source.ReloadLeftMs = Gun.GetState().reload_left;
        Source.ReloadTotalMs = Gun.GetState().reload_total;
        Source.RefireLeftMs = Gun.GetState().refire_left;
        Source.bQuakeWeapons = ZvkQuakeArsenalOnly() || ZvkQ3RuntimeGet(Preferences) != nullptr;
        // Reads bHasModel as set above, so it must stay below that line. A gun without a model
        // does not count as firing, even with the key held.
        Source.bFiring = Keys.IsGunSelected() && Source.bHasModel && Keys.IsHeld(EZvkHeldKey::Fire);
        ZvkFillHudGun(Hud, Source);
    }
    Hud.bHasQ3Look = true;
    Hud.bQ3Look = Preferences.q3Look;
    // Asked after the gun was filled in, because a gun without a model turns MovementWeapon into
    // -1 there and then takes no arsenal look.
    if (Preferences.q3Look && Hud.MovementWeapon == 0)
        ZvkApplyArsenalLook(Hud);
    return Hud;
}

// Reaches the same weapon and ammunition as CaptureHudVitals by a shorter path, so a change to one
// must be carried over to the other. With a catalogue gun of 30 rounds selected, Ammo is 30, or 0
// under the Quake III look; without a gun model, MovementWeapon becomes -1 and Ammo stays 30.
FZvkDemoVitals AZvkPawn::CaptureDemoVitals() const
{
    // Every tick's demo frame asks: the gun's readout is read for its rounds
    // alone, and the profile only where the Quake III look may hide them.
    FZvkDemoVitals Vitals;
    const zvk_weapon_state& Weapon = Run().GetSim().current.weapon_section.state;
    // The map's gameplay, whose status is inactive on a course without its
    // own, is asked only on a course with it: its status holds texts and
    // lists.
    if (MapGameplay && zvk_course_has_gameplay(GetLoadedCourse()))
    {
        const FZvkMapGameplayHud Status = MapGameplay->GetHudStatus();
        if (ShowsMapVitals(Status, Run().GetRules().loadout))
        {
            Vitals.bHasMapVitals = true;
            Vitals.Health = Status.Health;
            Vitals.Armor = Status.Armor;
        }
    }
    const FZvkPawnInput& Keys = Input();
    Vitals.MovementWeapon = ShownWeapon(Keys, Weapon);
    Vitals.GunIndex = std::clamp(Keys.GetPendingWeaponSlot(), 0, HighestGunIndex);
    // ShownWeapon gives a positive number only for a held movement weapon, so this test picks the
    // same branch as HoldsMovementWeapon does in CaptureHudVitals.
    if (Vitals.MovementWeapon > 0)
        Vitals.Ammo = ZvkAmmoForWeapon(Weapon, Weapon.weapon);
    else if (FZvkGameWeapons* Guns = GameWeapons())
    {
        // As ZvkFillHudGun and, under the look, ZvkApplyArsenalLook leave them.
        Vitals.Ammo = Guns->GetGunHudRounds();
        if (!Guns->GetGun().GetGunModel())
            Vitals.MovementWeapon = -1;
        else if (Vitals.MovementWeapon == 0 && FZvkLocalProfile::Get().GetPreferences().q3Look)
            Vitals.Ammo = 0;
    }
    return Vitals;
}

FZvkHudState AZvkPawn::CaptureHudState() const
{
    FZvkHudState Hud = CaptureHudVitals();
    const zvk_player_state& State = Run().GetSim().current;
    const FZvkPawnInput& Keys = Input();
    const FZvkPawnRecordGhost* RecordGhost = PawnLobby->RecordGhost.get();
    // A ghost that is active but not yet placed is left out, and its id and tick keep their
    // defaults.
    if (RecordGhost && RecordGhost->bActive && PawnLobby->bRecordGhostPlaced)
    {
        Hud.RecordGhostId = RecordGhost->Ghost.Record;
        Hud.RecordGhostTick = RecordGhostPlayback->PlaybackPosition;
    }
    Hud.SplitNotice = HudSplitOf(Run().GetSplitNotice());
    if (Run().GetSplitNotice().bActive)
        Hud.SplitNoticeAlpha =
            Run().GetSplitNotice().GetOpacity((GetWorld() ? GetWorld()->GetTimeSeconds() : 0.0) - Run().GetSplitNotice().ShownAt);
    Hud.CheckpointCount = GetCheckpointCount();
    // The mask has 64 bits, so checkpoints past the first 64 are not marked. Hits at index 0 and 2
    // give a mask of 5. The one is widened before the shift because shifting a 32-bit value by 32
    // or more is undefined.
    for (int32_t Index = 0; Index < std::min(Run().GetTimer().checkpoint_total, 64); ++Index)
        if (Run().GetTimer().checkpoint_hit[Index])
            Hud.CheckpointsHitMask |= uint64_t{1} << Index;
    Hud.BestMs = ZvkHudBestMs(Run().GetBoardBestSeconds());

    // Under a menu, posed, in noclip or in the editor, the airborne flag and the move keys are
    // held back. The acceleration readout and the wish angle below are filled in regardless.
    const bool bLive = !Mode().HasOverlay(EZvkPawnOverlay::Menu) && !Mode().Is(EZvkPawnMode::Posed) && !Mode().Is(EZvkPawnMode::Noclip) &&
                       !Mode().Is(EZvkPawnMode::Editor);
    Hud.bAirborne = bLive && State.walking == 0;
    const zvk_usercmd Held = Keys.KeyCommand();
    const int32_t Forward = Held.forwardmove;
    const int32_t Right = Held.rightmove;
    // The command starts zeroed and takes its pitch and yaw from the view, so the strafe model
    // sees the keys against the direction the player looks in.
    zvk_usercmd Command{};
    Command.forwardmove = Held.forwardmove;
    Command.rightmove = Held.rightmove;
    Command.upmove = Held.upmove;
    Command.buttons = Held.buttons;
    Command.angles[0] = View().Pitch();
    Command.angles[1] = View().Yaw();
    zvk_strafe_model_init(&State, &Command, &Run().GetRules(), &Hud.AccelReadout);
    Hud.bWalking = Keys.IsHeld(EZvkHeldKey::Walk);
    // Without a move key there is no direction to measure, so WishAngle keeps its default. Equal
    // forward and right give -45 degrees, equal forward and left give 45.
    if (Forward != 0 || Right != 0)
        Hud.WishAngle = static_cast<float>(std::atan2(-static_cast<double>(Right), static_cast<double>(Forward)) * 180.0 / 3.14159265358979323846);
    const float ForwardAxis = Keys.GetForwardAxis();
    const float RightAxis = Keys.GetRightAxis();
    // Forward is 1, left 2, back 4 and right 8, so forward and left together give 3. Keys pressed
    // while typing text are not shown as movement.
    if (bLive && !Keys.IsTypingText())
        Hud.MoveKeys = (ForwardAxis > 0.0f ? 1 : 0) | (RightAxis < 0.0f ? 2 : 0) | (ForwardAxis < 0.0f ? 4 : 0) | (RightAxis > 0.0f ? 8 : 0);
    return Hud;
}

void AZvkPawn::SendLobbyState()
{
    FZvkPawnLobby& Lobby = *PawnLobby;
    if (!Lobby.Client)
    {
        RefreshRaceViewScene();
        return;
    }
    FZvkLobbyStateWatch Watch;
    Watch.bDemoActive = Demos->IsPlaying();
    Watch.bOnline = IsOnline() && Lobby.Client->bWelcomed;
    Watch.bSpectating = Mode().Is(EZvkPawnMode::Spectate);
    Watch.bDownloadPending = Lobby.Client->bCourseDownloadActive;
    // A line nobody watches never goes out: the sender reads no more than
    // these flags, so no frame is gathered, nor made, and a playing demo's
    // frame is not even told. The pawn's frames count no shots of their own.
    // Only a line that is made reads the view's state line; until the
    // frame's next refresh nothing else reads more than its scene.
    const bool bWatched = !Watch.bDemoActive && FZvkLobbyStateSender::IsWatched(*Lobby.Client, Watch);
    if (bWatched)
        RefreshRaceViewStateLine();
    else
        RefreshRaceViewScene();
    // Comes before the early return, so the channel is updated even while nobody watches, and
    // before the frame takes its active shots below.
    if (!Watch.bDemoActive)
        Lobby.ShotChannel.Update(*this);
    if (!bWatched)
    {
        if (FZvkPractice* Tools = Practice())
            Tools->UpdateTasHold();
        if (!Watch.bDemoActive)
            Lobby.StateSender.ForgoLine(0);
        return;
    }
    const FZvkRaceView& View = RaceView();
    FZvkLobbyStateFrame Frame;
    // Copies only the watch flags gathered above; the frame's other fields are filled in one by
    // one below.
    static_cast<FZvkLobbyStateWatch&>(Frame) = Watch;
    const zvk_player_state& State = View.Simulation->current;
    const bool bMenusOverRun = View.Mode->HasOverlay(EZvkPawnOverlay::Menu) && IsMenuOverRace();
    float Origin[3] = {State.origin[0], State.origin[1], State.origin[2]};
    // The origin is interpolated between ticks while the race is in view. Posed, or under a menu
    // that is not over the race, the current tick's origin is kept.
    if (!View.Mode->Is(EZvkPawnMode::Posed) && (!View.Mode->HasOverlay(EZvkPawnOverlay::Menu) || bMenusOverRun))
        zvk_sim_lerp_origin(View.Simulation, Origin, nullptr, nullptr);
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        Frame.Origin[Axis] = Origin[Axis];
        Frame.Velocity[Axis] = State.velocity[Axis];
    }
    Frame.Pitch = View.ViewPitch;
    Frame.Yaw = View.ViewYaw;
    Frame.RunState = View.RunState;
    Frame.RunSeconds = View.DisplaySeconds;
    Frame.Checkpoints = View.CheckpointsHit;
    Frame.bCrouched = (State.pm_flags & 1) != 0;
    // A menu over the race does not make the player idle, but being posed does, with or without a
    // menu.
    Frame.bIdle = (View.Mode->HasOverlay(EZvkPawnOverlay::Menu) && !bMenusOverRun) || View.Mode->Is(EZvkPawnMode::Posed);
    Frame.bFlying = View.Mode->Is(EZvkPawnMode::Noclip) || View.Mode->Is(EZvkPawnMode::Editor);
    Frame.bTyping = Input().IsTypingText();
    Frame.bMenusOverRun = bMenusOverRun;
    // TAS takes precedence: a run that is both marked TAS and turned to practice is sent as 1, not
    // 2.
    Frame.RunKind = View.bTasRun || View.bMarkedTas ? 1 : (View.bTurnedToPractice ? 2 : 0);
    // The HUD and the weapon go only into a line that can be sent: offline,
    // watching a demo, spectating or downloading, none is.
    const bool bMaySend = !Frame.bDemoActive && Frame.bOnline && !Frame.bSpectating && !Frame.bDownloadPending;
    // Frame.Hud points at this local, so it must live until the sender returns. A line that may
    // not be sent still points at a default state, not at null.
    const FZvkHudState Hud = bMaySend ? CaptureHudState() : FZvkHudState{};
    if (bMaySend)
        Frame.Weapon = ZvkCaptureWeaponState(*this, Hud);
    Frame.SimTick = static_cast<int32_t>(View.Simulation->tick_count);
    Frame.Shots = Lobby.ShotChannel.GetActive();
    Frame.Hud = &Hud;
    const FZvkRacerForceJump ForceJump = ZvkRacerForceJumpOf(State.forcejump);
    if (ForceJump.Kind != 0)
        Frame.ForceJump = &ForceJump;
    // Another form of the practice tools holds no frozen moment.
    if (FZvkPractice* Tools = Practice())
    {
        // The hold is updated before it is read, and applied after the live fields are set, so
        // that it overwrites them.
        Tools->UpdateTasHold();
        if (const FZvkTasHold* Hold = Tools->GetTasHold())
            ZvkHoldLobbyStateFrame(*Hold, Frame);
    }
    Lobby.StateSender.SendLobbyState(*Lobby.Client, Frame, hv::MonotonicSeconds());
}

// Replaces the moving parts of a frame with the frozen moment: velocity is zeroed, weapon, shots
// and force jump are cleared, and the tick becomes -1. The watch flags, RunKind, bIdle and bTyping
// stay live. The frame then points into Hold for its keys and HUD, so Hold must outlive the
// frame's use.
void ZvkHoldLobbyStateFrame(const FZvkTasHold& Hold, FZvkLobbyStateFrame& Frame)
{
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        Frame.Origin[Axis] = Hold.Origin[Axis];
        Frame.Velocity[Axis] = 0.0;
    }
    Frame.Pitch = Hold.Pitch;
    Frame.Yaw = Hold.Yaw;
    Frame.RunSeconds = Hold.RunSeconds;
    Frame.RunState = Hold.RunState;
    Frame.Checkpoints = Hold.Checkpoints;
    Frame.HeldFlags = &Hold.KeyBits;
    Frame.Hud = &Hold.Hud;
    Frame.Weapon = FZvkWeaponState{};
    Frame.Shots = nullptr;
    Frame.SimTick = -1;
    Frame.ForceJump = nullptr;
}
