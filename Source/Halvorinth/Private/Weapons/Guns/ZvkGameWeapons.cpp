#include "Game/Weapons/Public/ZvkGameWeapons.h"

#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Game/Weapons/Guns/ZvkQ3MachinegunSpread.h"
#include "Game/Weapons/Public/ZvkEffectTrace.h"
#include "Game/Weapons/Public/ZvkMapBfg.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Public/ZvkWeaponEventSounds.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
// Local shots and bolt casings made into effects per frame at most.
constexpr int32_t ShotsPerFrame = 4;
// The traces' last step after a posed volley.
constexpr double PoseFinishSeconds = 0.012;
constexpr int32_t RocketProjectileKind = 1;
constexpr int32_t PlasmaProjectileKind = 2;
constexpr int32_t BoltProjectileKind = 8;
constexpr int32_t BouncedBoltProjectileKind = 9;

// Bouncing grenades carry kinds of their own in the projectile slots.
int32_t ShownWeaponOfProjectile(int32_t Kind)
{
    return Kind == BoltProjectileKind || Kind == BouncedBoltProjectileKind ? 3 : Kind;
}

hv::Vector3 LibraryToWorld(const float Point[3], double S)
{
    return {Point[0] * S, -Point[1] * S, Point[2] * S};
}

hv::Vector3 WorldToLibrary(const hv::Vector3& Point, double S)
{
    return {Point.X / S, -Point.Y / S, Point.Z / S};
}

// A direction of the world in the library's axes (y mirrored).
hv::Vector3 MirrorY(const hv::Vector3& Direction)
{
    return {Direction.X, -Direction.Y, Direction.Z};
}

bool IsNoEjectPoint(const hv::Vector3& Point)
{
    return std::abs(Point.X) < 1e-4 && std::abs(Point.Y) < 1e-4 && std::abs(Point.Z) < 1e-4;
}

// A recoil term after Seconds of recovery at Rate per second.
double WornKick(double Value, double Rate, double Seconds)
{
    if (!(Rate > 0.0))
        return 0.0;
    const double Left = Value * (1.0 - std::min(Rate * Seconds, 1.0));
    return Left * Left < 1e-8 ? 0.0 : Left;
}

// The gun is chosen from the profile only the first time, so the profile's
// gun id, a string copied at every asking, is read only then.
void EnsureProfileGun(FZvkGunFiring& Gun, const IZvkWeaponsHost& Host)
{
    if (Gun.GetGunIndex() == -1)
        Gun.EnsureGun(Host.GetProfileGunId());
}
}

FZvkGameWeapons::FZvkGameWeapons(IZvkWeaponsHost& InHost, std::shared_ptr<IZvkRocketLoopVoices> InVoices, bool bCatalogueGuns)
    : Host(InHost), Voices(InVoices ? std::move(InVoices) : std::make_shared<FZvkNullRocketLoopVoices>()), Gun(bCatalogueGuns)
{
}

void FZvkGameWeapons::HandleGunEvents(const zvk_usercmd&, const zvk_player_state&, uint64_t)
{
    // The gun's shots come from its command step and the tick's state from
    // HandleWeaponEvents, which the pawn calls after this one.
}

void FZvkGameWeapons::KeepState(const zvk_player_state& State)
{
    bHasState = true;
    // Unarmed, the display reads only the armed flag and the velocity (for
    // the casings) until the next tick, unless the BFG's effects still
    // fade: they trace against the whole state. The whole 6 KB state every
    // tick cost a third of a tick's movement.
    if (State.weapon_section.state.armed || BfgShots.GetEffects())
    {
        LastState = State;
        return;
    }
    LastState.weapon_section.state.armed = 0;
    std::copy(std::begin(State.velocity), std::end(State.velocity), LastState.velocity);
}

void FZvkGameWeapons::HandleWeaponEvents(const zvk_player_state& State)
{
    KeepState(State);
    if (!State.weapon_section.state.armed)
        return;
    const double S = Host.GetWorldScale();
    const int32_t Count = std::clamp(State.weapon_section.shot_count, 0, ZVK_MAX_SHOT_EVENTS);
    const bool bPlasmaTrial = Count > 0 && ZvkPlasmaTrialActive(Host.GetQuakeLook().bQuakeLookActive);
    for (int32_t i = 0; i < Count; ++i)
    {
        const zvk_shot_event& Event = State.weapon_section.shots[i];
        const int32_t Weapon = ShownWeaponOfProjectile(Event.value);
        const hv::Vector3 Position = LibraryToWorld(Event.point, S);
        switch (static_cast<EZvkWeaponEvent>(Event.kind))
        {
        case EZvkWeaponEvent::Refill:
            Gun.ResetFireState();
            Host.SetGunSelected(false);
            break;
        case EZvkWeaponEvent::Fire:
            Gun.CountShot();
            View.Kick(Weapon, Host.GetViewFrame());
            break;
        case EZvkWeaponEvent::Impact:
            // The BFG's impact is a burst of its own shot effects, and so is
            // the plasma trial's.
            if (Weapon == ZvkBfgProjectileKind)
            {
                if (hv::Actor* Owner = Host.GetEffectsOwner(); Owner && !Host.GetQuakeLook().bQuakeWeaponsLoaded)
                    BfgShots.AddImpact(*Owner, Position, S);
            }
            else if (bPlasmaTrial && Weapon == PlasmaProjectileKind)
            {
                if (hv::Actor* Owner = Host.GetEffectsOwner())
                    PlasmaShots.AddImpact(*Owner, Position, S);
            }
            else
                ZvkAddShotFlash(ShotFlashes, {Position, 0.0f, Weapon});
            break;
        default:
            break;
        }
        if (Host.MayPlayEventSounds())
            PlayEventSound(Event.kind, Weapon, Position, Event.strength, false, bPlasmaTrial);
    }
}

bool FZvkGameWeapons::PlayWeaponEventSound(int32_t EventKind, int32_t Weapon, const hv::Vector3& Position, float Value,
                                           bool bUnattenuated)
{
    return PlayEventSound(EventKind, Weapon, Position, Value, bUnattenuated, ZvkPlasmaTrialActive(Host.GetQuakeLook().bQuakeLookActive));
}

bool FZvkGameWeapons::PlayEventSound(int32_t EventKind, int32_t Weapon, const hv::Vector3& Position, float Value, bool bUnattenuated,
                                     bool bPlasmaTrial)
{
    // With the sound turned down nothing starts, and the caller hears so.
    const std::optional<FZvkWeaponsView> View = Host.GetView();
    if (!View || !(Host.GetSoundVolume() > 0.0f))
        return false;
    const float Gain = bUnattenuated ? 1.0f : ZvkWeaponSoundGain((Position - View->Location).Length() / Host.GetWorldScale());
    if (Gain <= 0.01f)
        return false;
    // With the Quake III runtime the arena's own sounds go with its effects.
    if (Host.HasQuakeRuntime())
        if (const char* Wav = ZvkQ3WeaponEventWav(EventKind, Weapon, Host.GetQuakeLook().bQuakeWeaponsLoaded, (BounceChoice() & 1u) != 0))
            return Host.PlayQuakeSound(Wav, Gain, bUnattenuated ? nullptr : &Position);
    FZvkWeaponEventSound Sound;
    if (!ZvkWeaponEventSoundFor(EventKind, Weapon, Value, bPlasmaTrial, Sound))
        return false;
    Host.PlaySound(Sound.Path, Sound.Factor * Gain, Sound.Pitch, bUnattenuated ? nullptr : &Position);
    return true;
}

void FZvkGameWeapons::PlayGunShotEffects(int32_t GunIndex, const hv::Vector3& Start, const hv::Vector3& End,
                                         const hv::Vector3& Normal, bool bHit, bool bUnattenuated, bool bPlaySound)
{
    const std::optional<FZvkWeaponsView> View = Host.GetView();
    if (!View || !Host.GetCollisionWorld())
        return;
    GunEffects.SetWorldScale(Host.GetWorldScale());
    const FZvkGunSoundRequest Sound = GunEffects.AddRemoteShot(GunIndex, Start, End, Normal, bHit);
    if (!bPlaySound || !Sound.Name)
        return;
    const float Gain = bUnattenuated ? 1.0f : ZvkWeaponSoundGain((View->Location - Start).Length() / Host.GetWorldScale());
    if (Gain <= 0.01f)
        return;
    Host.PlaySound(ZvkWeaponSoundPath(Sound.Name), static_cast<float>(Sound.Volume) * Gain, static_cast<float>(Sound.Pitch),
                   bUnattenuated ? nullptr : &Start);
}

FZvkGunInputs FZvkGameWeapons::CommandGunInputs() const
{
    FZvkGunInputs Inputs = Host.GetGunInputs();
    const zvk_weapon_state& Held = LastState.weapon_section.state;
    // The BFG is a movement weapon only on a course whose own gameplay hands
    // out the weapons, as for the attack bit of the player's command.
    const bool bMovementWeapon = (Held.weapon >= 1 && Held.weapon <= 3) || (Held.weapon == ZVK_WEAPON_BFG && zvk_gp_gives_weapons(Host.GetLoadedCourse()));
    Inputs.bMovementWeaponShown = !Host.IsGunSelected() && bHasState && Held.armed && bMovementWeapon;
    return Inputs;
}

bool FZvkGameWeapons::IsGunViewActive(const FZvkGunInputs& Inputs) const
{
    // Asked every tick: the host is asked only when the gun's own checks
    // pass, and only for what blocks the view.
    return IsGunShowable(Inputs) && IsGunViewOpen(Host.GetGunViewBlocks());
}

bool FZvkGameWeapons::IsGunViewOpen(const FZvkGunViewBlocks& Blocks)
{
    return !Blocks.bShotCamera && !Blocks.bNoclip && Blocks.PreviewKind < 0;
}

bool FZvkGameWeapons::IsGunShowable(const FZvkGunInputs& Inputs) const
{
    return Gun.GetGunModel() && !Inputs.bMovementWeaponShown && Inputs.bOpen && Gun.GetPoseMode() == 0;
}

bool FZvkGameWeapons::IsGunViewActive(const FZvkGunInputs& Inputs, const FZvkWeaponViewFrame& Frame) const
{
    return IsGunShowable(Inputs) && IsGunViewOpen({Frame.bShotCamera, Frame.bNoclip, Frame.PreviewKind});
}

FZvkGunReadout FZvkGameWeapons::GetGunHudInfo() const
{
    if (Host.HasQuakeRuntime())
        return {};
    // Without the catalogue's rules or a gun the readout is empty whatever
    // hides it: the inputs are not gathered for it, as it is read every tick.
    if (!Gun.FiresCatalogueRules() || !Gun.GetGunModel())
        return Gun.GetHudInfo(true);
    const FZvkGunInputs Inputs = CommandGunInputs();
    return Gun.GetHudInfo(Inputs.bMovementWeaponShown || Inputs.bReadoutHidden);
}

int32_t FZvkGameWeapons::GetGunHudRounds() const
{
    // Every tick's demo frame asks: the gun is looked at before the Quake
    // III runtime, and what hides the readout leaves its rounds as they are.
    if (!Gun.FiresCatalogueRules() || !Gun.GetGunModel() || Host.HasQuakeRuntime())
        return 0;
    return Gun.GetState().ammo;
}

bool FZvkGameWeapons::ReloadGun(int32_t CommandMs)
{
    EnsureProfileGun(Gun, Host);
    if (!Gun.FiresCatalogueRules() || Host.HasQuakeRuntime())
        return StepQ3GunRefire(CommandMs);
    return Gun.StepCommand(CommandMs, CommandGunInputs(), [this](const char* Name, float Volume, float Pitch) {
        Host.PlaySound(ZvkWeaponSoundPath(Name), Volume, Pitch, nullptr);
    });
}

bool FZvkGameWeapons::StepQ3GunRefire(int32_t CommandMs)
{
    // Only a trigger held or pulled fires: on most ticks, with neither, the
    // held movement weapon and what keeps the gun's view away are not asked.
    const FZvkGunInputs Inputs = Host.GetGunInputs();
    const bool bTriggered = Inputs.bFireHeld || Gun.IsTriggerPulled();
    return Gun.StepQuakeRefire(CommandMs, Inputs, bTriggered && IsGunViewActive(CommandGunInputs()));
}

void FZvkGameWeapons::FireQ3MachinegunEffects()
{
    const zvk_world* World = Host.GetCollisionWorld();
    const std::optional<FZvkQuakeAim> Aim = Host.GetQuakeAim();
    if (!Host.HasQuakeRuntime() || !World || !Aim)
        return;
    const double S = Host.GetWorldScale();
    const hv::Vector3 Forward = Aim->Rotation.Rotate({1.0, 0.0, 0.0});
    std::uniform_real_distribution<double> Turn(0.0, 2.0 * std::numbers::pi);
    std::uniform_real_distribution<double> Either(-1.0, 1.0);
    const double Angle = Turn(QuakeShotDraw);
    const double UpDraw = Either(QuakeShotDraw);
    const double RightDraw = Either(QuakeShotDraw);
    const hv::Vector3 Start = WorldToLibrary(Aim->Eye, S);
    const hv::Vector3 End = ZvkQ3MachinegunSpreadEnd(Start, MirrorY(Forward), MirrorY(Aim->Rotation.Rotate({0.0, 1.0, 0.0})),
                                                     MirrorY(Aim->Rotation.Rotate({0.0, 0.0, 1.0})), Angle, UpDraw, RightDraw);
    const float From[3] = {static_cast<float>(Start.X), static_cast<float>(Start.Y), static_cast<float>(Start.Z)};
    const float To[3] = {static_cast<float>(End.X), static_cast<float>(End.Y), static_cast<float>(End.Z)};
    zvk_trace_result Trace{};
    zvk_trace_box(World, &Trace, From, To, nullptr, nullptr, ZVK_CONTENTS_SOLID);
    const bool bHit = Trace.fraction < 1.0f;
    Host.ReportGunImpact(Gun.GetGunIndex(), {Trace.endpos[0], Trace.endpos[1], Trace.endpos[2]}, bHit);
    const hv::Vector3 Origin = Host.GetOwnFigureMuzzle().value_or(Aim->Eye + Forward * (14.0 * S));
    const hv::Vector3 Normal{Trace.plane_normal[0], -Trace.plane_normal[1], Trace.plane_normal[2]};
    if (UZvkQ3Effects* Effects = Host.GetOwnQuakeEffects())
        Effects->SpawnBrass(Origin, LibraryToWorld(Trace.endpos, S), Normal, bHit, Host.GetSoundVolume(), false);
    std::uniform_int_distribution<int32_t> Sound(1, 4);
    Host.PlayQuakeSound("sound/weapons/machinegun/machgf" + std::to_string(Sound(QuakeShotDraw)) + "b.wav", 1.0f, &Aim->Eye);
    View.NoteQuakeShot();
}

void FZvkGameWeapons::FirePendingShots(const FZvkWeaponsViewOnce& View)
{
    if (!this->View.GetQuakeViewmodel().IsActive())
        return FireShots(View, std::min(Gun.TakePendingShots(), ShotsPerFrame), 0, 1, 0.0);
    // The Quake III machine gun's bullets are the arena's own, every one
    // traced and reported however long the frame; a movement weapon or a
    // watched racer in view, or the weapon put away, takes them away unseen.
    const int32_t Count = Gun.TakePendingShots();
    Gun.TakePendingEjects();
    const FZvkWeaponViewFrame Frame = Host.GetViewFrame();
    if (Frame.MovementWeapon != 0 || Frame.bWatching || this->View.GetQuakeViewmodel().IsPutAway())
        return;
    for (int32_t i = 0; i < Count; ++i)
        FireQ3MachinegunEffects();
}

void FZvkGameWeapons::ReportLastLocalShot()
{
    if (GunEffects.GetShots().empty())
        return;
    const FZvkGunShot& Shot = GunEffects.GetShots().back();
    Host.ReportGunImpact(Gun.GetGunIndex(), WorldToLibrary(Shot.End, Host.GetWorldScale()), Shot.bHit);
}

bool FZvkGameWeapons::FirePosedShot(int32_t Index, int32_t Count, double SweepDegrees)
{
    const std::optional<FZvkWeaponsView> View = Host.GetView();
    if (!View || !Host.GetCollisionWorld())
        return false;
    GunEffects.SetWorldScale(Host.GetWorldScale());
    FireShots(*View, Gun.TakePendingShots(), Index, Count, SweepDegrees);
    return true;
}

void FZvkGameWeapons::StepPoseSlice(double Seconds, bool bFlash)
{
    FZvkGunKick Hand = View.GetShotKick();
    const double Rate = ZvkGunInfoAt(Gun.GetGunIndex()).KickRecovery;
    Hand.Kick = WornKick(Hand.Kick, Rate, Seconds);
    Hand.SideKick = WornKick(Hand.SideKick, Rate, Seconds);
    if (bFlash)
        Hand.FlashTimeLeft = std::max(Hand.FlashTimeLeft - Seconds, 0.0);
    View.TakeShotKick(Hand);
    StepPosedTraces(Seconds);
}

void FZvkGameWeapons::StepPosedTraces(double Seconds)
{
    if (!Host.GetView() || !Host.GetCollisionWorld())
        return;
    GunEffects.SetWorldScale(Host.GetWorldScale());
    GunEffects.Tick(Seconds, ZvkMakeCourseTrace(Host.GetCollisionWorld(), Host.GetWorldScale()), false);
}

void FZvkGameWeapons::EjectPosedCasing()
{
    const FZvkGunInfo& Info = ZvkGunInfoAt(Gun.GetGunIndex());
    if (!Host.GetCollisionWorld())
        return;
    GunEffects.SetWorldScale(Host.GetWorldScale());
    if (const std::optional<FZvkCasingFrame> Casing = CasingFrame(Info))
        GunEffects.SpawnCasing(Info, Gun.GetGunModel(), *Casing);
}

void FZvkGameWeapons::FinishPosedVolley()
{
    StepPosedTraces(PoseFinishSeconds);
    FZvkGunKick Hand = View.GetShotKick();
    Hand.FlashTimeLeft = ZvkGunInfoAt(Gun.GetGunIndex()).FlashTime;
    View.TakeShotKick(Hand);
}

bool FZvkGameWeapons::IsThirdPerson() const
{
    return Host.GetViewFrame().bThirdPerson;
}

FZvkLocalShotView FZvkGameWeapons::LocalShotView(const FZvkWeaponsView& Camera, int32_t Kind) const
{
    const double S = Host.GetWorldScale();
    const hv::Vector3 BelowTheView = Camera.Location + Camera.Forward * (12.0 * S) - Camera.Up * (4.0 * S);
    const std::optional<FZvkQuakeAim> Aim = IsThirdPerson() ? Host.GetQuakeAim() : std::nullopt;
    if (!Aim)
        return {Camera.Location, Camera.Yaw, Camera.Pitch, View.GetMuzzleLocation().value_or(BelowTheView)};
    const hv::Rotator Angles = Aim->Rotation.ToRotator();
    FZvkLocalShotView Shot{Aim->Eye, Angles.Yaw, Angles.Pitch, BelowTheView};
    if (const std::optional<hv::Vector3> Figure = Host.GetOwnFigureMuzzle())
        Shot.Muzzle = *Figure;
    else if (const hv::ProceduralMeshComponent* Held = View.GetOwnWeapon().GetMesh(); Held && Held->IsVisible())
        Shot.Muzzle = Held->GetComponentTransform().TransformPosition(ZvkWeaponMuzzlePoint(Kind));
    return Shot;
}

void FZvkGameWeapons::FireShots(const FZvkWeaponsViewOnce& View, int32_t Count, int32_t First, int32_t Total, double SweepDegrees)
{
    // Most ticks fire nothing: the view and the casing are not worked out.
    const zvk_gun* Row = Gun.GetGunModel();
    if (!Row || Count <= 0)
        return;
    const double S = Host.GetWorldScale();
    const FZvkEffectTrace Trace = ZvkMakeCourseTrace(Host.GetCollisionWorld(), S);
    const FZvkGunInfo& Info = ZvkGunInfoAt(Gun.GetGunIndex());
    const FZvkLocalShotView Shot = LocalShotView(*View, Info.ModelKind);
    const std::optional<FZvkCasingFrame> Casing = CasingFrame(Info);
    for (int32_t i = 0; i < Count; ++i)
    {
        FZvkLocalShotView Aimed = Shot;
        if (Total > 1)
            Aimed.Yaw += (static_cast<double>(First + i) / (Total - 1) - 0.5) * SweepDegrees;
        // The shot kicks and lights the weapon in the hand from where it stands now.
        GunEffects.GetKick() = this->View.GetShotKick();
        const FZvkGunSoundRequest Sound = GunEffects.FireLocalShot(Info, Row, Aimed, Trace, Casing ? &*Casing : nullptr);
        this->View.TakeShotKick(GunEffects.GetKick());
        // Only a shot that was made asks for a sound.
        if (!Sound.Name)
            continue;
        ReportLastLocalShot();
        Host.PlaySound(ZvkWeaponSoundPath(Sound.Name), static_cast<float>(Sound.Volume), static_cast<float>(Sound.Pitch), nullptr);
    }
}

std::optional<FZvkCasingFrame> FZvkGameWeapons::CasingFrame(const FZvkGunInfo& Info) const
{
    const hv::SceneComponent* Camera = Host.GetViewCamera();
    if (!Camera)
        return std::nullopt;
    const hv::Vector3 PlayerVelocity = bHasState ? hv::Vector3{LastState.velocity[0], -LastState.velocity[1], LastState.velocity[2]} : hv::Vector3{};
    if (!IsThirdPerson())
        return View.GetCasingFrame(*Camera, Info.ModelKind, Host.GetWorldScale(), PlayerVelocity);
    // In third person the casing leaves the weapon the own figure holds.
    const hv::Vector3 Eject = ZvkWeaponModelProfile(Info.ModelKind).EjectPoint;
    if (IsNoEjectPoint(Eject))
        return std::nullopt;
    std::optional<FZvkCasingFrame> Frame = Host.GetOwnFigureCasingFrame();
    if (!Frame)
    {
        const hv::ProceduralMeshComponent* Held = View.GetOwnWeapon().GetMesh();
        if (!Held || !Held->IsVisible())
            return std::nullopt;
        const hv::Transform Weapon = Held->GetComponentTransform();
        const hv::Quat Axes = Camera->GetComponentTransform().Rotation;
        Frame = FZvkCasingFrame{Weapon.TransformPosition(Eject), Axes.Rotate({1.0, 0.0, 0.0}), Axes.Rotate({0.0, 0.0, 1.0}),
                                Axes.Rotate({0.0, 1.0, 0.0}), Weapon.Rotation.Rotate({1.0, 0.0, 0.0}), {}};
    }
    Frame->PlayerVelocity = PlayerVelocity;
    return Frame;
}

void FZvkGameWeapons::StepGunEffects(float DeltaSeconds, const FZvkWeaponsViewOnce& View)
{
    const zvk_world* World = Host.GetCollisionWorld();
    if (!View || !World)
        return;
    const double S = Host.GetWorldScale();
    GunEffects.SetWorldScale(S);
    FirePendingShots(View);
    // A bolt cycle's casing leaves the gun in the hand, two a frame at most;
    // on most frames none does, and the gun's row is not looked up.
    if (const int32_t Ejects = std::min(Gun.TakePendingEjects(), 2); Ejects > 0)
    {
        const FZvkGunInfo& Info = ZvkGunInfoAt(Gun.GetGunIndex());
        if (const std::optional<FZvkCasingFrame> Casing = CasingFrame(Info))
            for (int32_t i = 0; i < Ejects; ++i)
                GunEffects.SpawnCasing(Info, Gun.GetGunModel(), *Casing);
    }
    // Most frames fire nothing: with no trace alive a step moves nothing,
    // and once the meshes are hidden the drawing changes nothing either.
    if (GunEffects.IsIdle() && GunEffectSet.IsSettledFor(GunEffects))
        return;
    // A posed gun holds its traces where the pose left them.
    GunEffects.Tick(DeltaSeconds, ZvkMakeCourseTrace(World, S), Gun.GetPoseMode() != 0);
    DrawGunEffects(View);
}

bool FZvkGameWeapons::HasGunTraces() const
{
    const auto Alive = [](const auto& Each) { return Each.bAlive; };
    return !GunEffects.GetShots().empty() || GunEffects.bCasingsDirty || std::any_of(GunEffects.GetMarks().begin(), GunEffects.GetMarks().end(), Alive) ||
           std::any_of(GunEffects.GetPuffs().begin(), GunEffects.GetPuffs().end(), Alive) ||
           std::any_of(GunEffects.GetCasings().begin(), GunEffects.GetCasings().end(), Alive);
}

void FZvkGameWeapons::DrawGunEffects(const FZvkWeaponsViewOnce& View)
{
    hv::Actor* Owner = Host.GetEffectsOwner();
    // The meshes are made with the first trace there is to show.
    if (!Owner || (!GunEffectSet.Exists() && !HasGunTraces()))
        return;
    const double S = Host.GetWorldScale();
    if (GunEffectSet.Ensure(*Owner, S))
        GunEffectSet.Update(GunEffects, View, S);
}

void FZvkGameWeapons::CollectProjectiles(const zvk_player_state& State, bool bWithPlasma)
{
    Projectiles.clear();
    const double S = Host.GetWorldScale();
    for (int32_t Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
    {
        const zvk_projectile& P = State.weapon_section.state.projectiles[Slot];
        const int32_t Kind = ShownWeaponOfProjectile(P.kind);
        if (Kind < 1 || Kind > 3 || (Kind == PlasmaProjectileKind && !bWithPlasma))
            continue;
        const hv::Vector3 Velocity{P.velocity[0], -P.velocity[1], P.velocity[2]};
        const double Speed = Velocity.Length();
        Projectiles.push_back({Slot, Kind, P.life_ms, LibraryToWorld(P.position, S), Speed < 1e-4 ? hv::Vector3{} : Velocity * (1.0 / Speed)});
    }
}

void FZvkGameWeapons::TickEffects(float DeltaSeconds)
{
    // Nothing here moves the camera: its view is worked out once a frame,
    // and only on a frame where something reads it.
    const FZvkWeaponsViewOnce View(Host);
    StepGunEffects(DeltaSeconds, View);
    UpdateBfgShots(DeltaSeconds, View);
    if (!bHasState || !LastState.weapon_section.state.armed)
        return ClearUnarmedEffects(View);
    const bool bRocketTrial = UpdateRocketTrial(DeltaSeconds, View);
    const bool bPlasmaTrial = UpdatePlasmaShots(DeltaSeconds, View);
    // The Quake III effects show the same rockets and explosions; drawn or
    // heard twice they would double every shot.
    if (View && Host.HasQuakeRuntime())
        return ClearWeaponEffects();
    ZvkExpireShotFlashes(ShotFlashes, DeltaSeconds);
    CollectProjectiles(LastState, !bPlasmaTrial);
    if ((Projectiles.empty() && ShotFlashes.empty()) || !View)
        return ClearWeaponEffects();
    const double S = Host.GetWorldScale();
    const bool bGrenadeModels = ZvkGrenadeTrialActive(Host.GetQuakeLook().bQuakeLookActive);
    if (hv::Actor* Owner = Host.GetEffectsOwner(); Owner && !bRocketTrial)
        EffectMesh.Build(*Owner, Projectiles, ShotFlashes, *View, S, nullptr, bGrenadeModels);
    else if (Owner)
    {
        // The rocket trial draws the rockets in its own look.
        std::vector<FZvkProjectileRecord> Streaks = Projectiles;
        std::erase_if(Streaks, [](const FZvkProjectileRecord& P) { return P.Kind == RocketProjectileKind; });
        EffectMesh.Build(*Owner, Streaks, ShotFlashes, *View, S, nullptr, bGrenadeModels);
    }
    std::vector<FZvkRocketCandidate> Rockets;
    for (const FZvkProjectileRecord& P : Projectiles)
        if (P.Kind == RocketProjectileKind)
            Rockets.push_back({0, P.Slot, (P.Position - View->Location).Length() / S, P.Position, P.Life});
    const float SoundVolume = Host.GetSoundVolume();
    if (Host.CanHearOwnRockets() && SoundVolume > 0.0f)
    {
        Voices->SetListener(View->Location, View->Right);
        RocketLoops.Update(std::move(Rockets), SoundVolume, *Voices);
    }
    else
        RocketLoops.Stop(-1, *Voices);
}

void FZvkGameWeapons::UpdateDisplay(float DeltaSeconds)
{
    StepGunEffects(DeltaSeconds, FZvkWeaponsViewOnce(Host));
    UpdateView(DeltaSeconds);
}

void FZvkGameWeapons::UpdateView(float DeltaSeconds)
{
    // The first frame may come before the first command: the profile's gun
    // shows from it on, not one model and then another.
    EnsureProfileGun(Gun, Host);
    hv::Actor* Owner = Host.GetEffectsOwner();
    hv::SceneComponent* Camera = Host.GetViewCamera();
    // The weapon in the hand is only a picture: none is posed for frames
    // that nobody sees.
    if (!Owner || !Camera || !hv::AreRunningFramesSeen())
        return;
    FZvkWeaponViewFrame Frame = Host.GetViewFrame();
    const FZvkGunInputs Inputs = CommandGunInputs();
    Frame.bGunViewActive = IsGunViewActive(Inputs, Frame);
    Frame.bForceJumpHeld = Inputs.bForceJumpHeld;
    View.Update(*Owner, *Camera, Frame, DeltaSeconds, &GunEffectSet);
}

bool FZvkGameWeapons::IsViewmodelShown() const
{
    return View.IsViewmodelShown() || View.IsTrialShown();
}

void FZvkGameWeapons::UpdateBfgShots(float DeltaSeconds, const FZvkWeaponsViewOnce& Camera)
{
    // Unarmed, as through a whole race without weapons, no shot flies: with
    // no effects made either there is nothing to clear or draw.
    const bool bArmed = bHasState && LastState.weapon_section.state.armed;
    if (!bArmed && !BfgShots.GetEffects())
        return;
    hv::Actor* Owner = Host.GetEffectsOwner();
    if (!Owner || !Camera)
        return BfgShots.Clear();
    const std::vector<FZvkProjectileSample> Shots = bArmed ? ZvkCollectBfgShots(LastState, Host.GetWorldScale()) : std::vector<FZvkProjectileSample>{};
    // With no shot and no effects made there is nothing to clear or draw,
    // whichever weapons draw them: the look is not asked every tick.
    if (Shots.empty() && !BfgShots.GetEffects())
        return;
    // The Quake III weapons draw the BFG's shots themselves.
    if (Host.GetQuakeLook().bQuakeWeaponsLoaded)
        return BfgShots.Clear();
    BfgShots.Update(*Owner, Shots, DeltaSeconds, *Camera, Host.GetWorldScale(), Host.GetCollisionWorld(), bHasState ? &LastState : nullptr);
}

bool FZvkGameWeapons::UpdatePlasmaShots(float DeltaSeconds, const FZvkWeaponsViewOnce& View)
{
    hv::Actor* Owner = Host.GetEffectsOwner();
    const bool bArmed = bHasState && LastState.weapon_section.state.armed;
    if (!Owner || !View || !bArmed || !ZvkPlasmaTrialActive(Host.GetQuakeLook().bQuakeLookActive))
    {
        PlasmaShots.Clear();
        return false;
    }
    const double S = Host.GetWorldScale();
    // With no bolt and no effects made the trial has nothing to draw, and
    // the view is not worked out for it.
    const std::vector<FZvkProjectileSample> Shots = ZvkCollectShotsOfKind(LastState, PlasmaProjectileKind, S);
    if (!Shots.empty() || PlasmaShots.GetEffects())
        PlasmaShots.Update(*Owner, Shots, DeltaSeconds, *View, S, Host.GetCollisionWorld(), &LastState);
    // The trial's bolts burst in their own effects.
    std::erase_if(ShotFlashes, [](const FZvkShotFlash& Flash) { return Flash.Weapon == PlasmaProjectileKind; });
    return true;
}

bool FZvkGameWeapons::UpdateRocketTrial(float DeltaSeconds, const FZvkWeaponsViewOnce& View)
{
    hv::Actor* Owner = Host.GetEffectsOwner();
    const bool bArmed = bHasState && LastState.weapon_section.state.armed;
    if (!RocketTrial.IsEnabled() || !Owner || !View || !bArmed)
    {
        RocketTrial.Clear();
        return false;
    }
    const double S = Host.GetWorldScale();
    RocketTrial.Update(*Owner, ZvkCollectShotsOfKind(LastState, RocketProjectileKind, S), DeltaSeconds, *View, S);
    return true;
}

void FZvkGameWeapons::ClearUnarmedEffects(const FZvkWeaponsViewOnce& View)
{
    // The trials' own clearing, without their steps, which find nothing
    // armed; the runtime is asked on the same frames as when armed.
    PlasmaShots.Clear();
    if (!View || !Host.HasQuakeRuntime())
        BfgShots.Clear();
    ClearWeaponEffects();
}

void FZvkGameWeapons::ClearWeaponEffects()
{
    RocketTrial.Clear();
    RocketLoops.Stop(-1, *Voices);
    ShotFlashes.clear();
    Projectiles.clear();
    EffectMesh.Clear();
}

void FZvkGameWeapons::ResetForRestart()
{
    if (const hv::SceneComponent* Camera = Host.GetViewCamera())
        View.Reset(Camera->GetComponentRotation());
    else
        View.Reset({});
    Gun.CancelPending();
    Gun.ResetQuakeRefire();
    GunEffects.Reset();
    GunEffectSet.HideAll();
    BfgShots.Clear();
    PlasmaShots.Clear();
    ClearWeaponEffects();
}

void FZvkGameWeapons::CancelGunFire()
{
    Gun.CancelPending();
    GunEffects.CancelShots();
    GunEffectSet.HideTracers();
}

void FZvkGameWeapons::LoadTrialWeapons()
{
    const hv::Actor* Owner = Host.GetEffectsOwner();
    TrialAssets.Load(Host.GetViewFrame().QuakeRuntime, Owner && ZvkLevelHasGameplay(Owner->GetWorld()));
}

void FZvkGameWeapons::DestroyViewmodels()
{
    Gun.ResetQuakeRefire();
    View.HideAll();
    GunEffectSet.HideAll();
    BfgShots.Clear();
    PlasmaShots.Clear();
    ClearWeaponEffects();
}
