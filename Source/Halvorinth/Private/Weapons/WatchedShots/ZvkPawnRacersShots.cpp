/*
 * Shows and sounds other racers' shots while the pawn is spectating. Each tick passes the lobby
 * client's shot records and tracks to Effects, together with this object as the receiver of its
 * sounds and gun shots, and then draws the projectiles and bursts Effects holds. BFG and plasma
 * trial shots go to their own energy effects; the rest go either to the Quake 3 effects or to this
 * class's mesh, never to both in one tick. Positions from Effects are in engine space, while its
 * velocities and the racer tracks are in library units, so scaling by WorldScale recurs
 * throughout.
 */
#include "Game/Weapons/Public/ZvkPawnRacersShots.h"

#include "Game/Figures/Public/Slots/ZvkFigureWeapons.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3Tags.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkRocketLoopAudio.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{
constexpr int32_t PlasmaKind = 2;
constexpr int32_t BfgKind = 5;
// Library units: how far ahead of the eyes a racer's shot leaves, and how
// far either side of a gun hit its surface is looked for.
constexpr double MuzzleAhead = 16.0;
constexpr float HitProbe = 4.0f;
// Library units from the camera at which the gun of a racer who is not followed falls silent.
constexpr double GunFadeDistance = 1500.0;
constexpr uint32_t SolidContents = 1;

// The view direction of library pitch (down positive) and yaw, in the
// library's axes.
hv::Vector3 ViewDirection(float Pitch, float Yaw)
{
    // Pitch 90 gives (0, 0, -1), straight down; pitch 0 with yaw 90 gives (0, 1, 0).
    const double P = Pitch * std::numbers::pi / 180.0;
    const double Y = Yaw * std::numbers::pi / 180.0;
    return {std::cos(P) * std::cos(Y), std::cos(P) * std::sin(Y), -std::sin(P)};
}

// The surface a gun hit struck, engine space: traced a little either side
// of the hit along the shot; the way back to the muzzle when nothing is found.
hv::Vector3 GunHitNormal(const zvk_world* World, const hv::Vector3& Muzzle, const hv::Vector3& Hit, bool bHit, double S)
{
    const hv::Vector3 Back = Muzzle - Hit;
    const double BackLength = Back.Length();
    // A hit on top of the muzzle leaves no direction to normalise, so straight up stands in.
    hv::Vector3 Normal = BackLength < 1e-8 ? hv::Vector3{0.0, 0.0, 1.0} : Back * (1.0 / BackLength);
    if (!bHit || !World)
        return Normal;
    // Library axes from here: y turned back, lengths divided by the scale.
    const hv::Vector3 Shot{-Back.X / S, Back.Y / S, -Back.Z / S};
    const double Length = Shot.Length();
    const hv::Vector3 Along = Length < 1e-8 ? hv::Vector3{1.0, 0.0, 0.0} : Shot * (1.0 / Length);
    // With S = 2 an engine hit at (20, 10, 4) becomes (10, -5, 2) here.
    const hv::Vector3 Point{Hit.X / S, -Hit.Y / S, Hit.Z / S};
    // The trace runs from 4 units before the hit to 4 past it, because a trace ending exactly on
    // the surface could stop short through rounding.
    const hv::Vector3 Before = Point - Along * HitProbe;
    const hv::Vector3 Past = Point + Along * HitProbe;
    const float From[3] = {static_cast<float>(Before.X), static_cast<float>(Before.Y), static_cast<float>(Before.Z)};
    const float To[3] = {static_cast<float>(Past.X), static_cast<float>(Past.Y), static_cast<float>(Past.Z)};
    zvk_trace_result Result{};
    zvk_trace_box(World, &Result, From, To, nullptr, nullptr, SolidContents);
    // A start inside solid or a trace that meets nothing has no usable plane, so the way back to
    // the muzzle is kept.
    if (Result.startsolid || Result.fraction >= 1.0f)
        return Normal;
    // The normal returns to engine axes by turning y back; it is a direction, so the scale plays
    // no part.
    const hv::Vector3 Surface{Result.plane_normal[0], -Result.plane_normal[1], Result.plane_normal[2]};
    const double SurfaceLength = Surface.Length();
    return SurfaceLength < 1e-8 ? Normal : Surface * (1.0 / SurfaceLength);
}
}

void FZvkPawnRacersShots::Tick(float DeltaSeconds)
{
    // The later steps use the camera and the client without testing them again, so a tick lacking
    // either one, or not spectating, clears the shots and ends here.
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Pawn.Mode().Is(EZvkPawnMode::Spectate) || !Client || !Pawn.Camera)
        return Clear();
    FZvkRemoteShotEffects::FFrame Frame;
    Frame.Now = hv::MonotonicSeconds();
    Frame.DeltaSeconds = DeltaSeconds;
    Frame.WorldScale = Pawn.WorldScale;
    Frame.Course = Pawn.GetLoadedCourse();
    Frame.FollowId = Pawn.View().FollowedRacer();
    Frame.RulesKeyOf = [this](const std::string& Id) { return RulesKeyOf(Id); };
    Frame.RulesOf = [this](const std::string& Id, zvk_rules& Out) { return RulesOf(Id, Out); };
    Frame.Sounds = this;
    UZvkQ3Effects* Original = OriginalLookEffects();
    Frame.OriginalLook = Original ? this : nullptr;
    const bool bQuakeLook = ZvkIsQ3LookActive(FZvkLocalProfile::Get().GetPreferences());
    // Set before Effects.Tick and the draw steps, since DrawPlasma, DrawOriginal and Draw all read
    // it and must agree on who shows the plasma shots within a tick.
    bPlasmaTrial = ZvkPlasmaTrialActive(bQuakeLook);
    Frame.bPlasmaTrial = bPlasmaTrial;
    Frame.GameGuns = this;
    Frame.bArsenalOnly = ZvkQuakeArsenalOnly();
    Frame.bSpindleTrial = ZvkSpindleTrialActive(bQuakeLook);
    // Must come before the drawing below, which reads the projectiles, impacts and bursts that
    // this call brings up to date.
    Effects.Tick(Frame, Client->ShotRecords, Client->SpectateTracks);
    DrawBfg(DeltaSeconds, Original != nullptr);
    DrawPlasma(DeltaSeconds);
    SoundRockets(Original != nullptr);
    if (Original)
        return DrawOriginal(*Original, DeltaSeconds);
    // Reached when the original look is off. If the last drawn tick still used it, its remote
    // effects are emptied once, so that its shots do not stay beside the mesh.
    if (bOriginalShown)
        if (UZvkQ3Effects* Live = ZvkPawnQ3EffectsOf(Pawn)->Get(FZvkPawnQ3Effects::Remote))
            Live->ClearAll();
    bOriginalShown = false;
    Draw();
}

UZvkQ3Effects* FZvkPawnRacersShots::OriginalLookEffects() const
{
    // Null means that the original look is off or its runtime is missing; callers then use the
    // game's own drawing.
    FZvkPawnQ3Effects* Q3 = ZvkPawnQ3EffectsOf(Pawn);
    return Q3 && Q3->GetRuntime() ? Q3->Get(FZvkPawnQ3Effects::Remote) : nullptr;
}

float FZvkPawnRacersShots::WeaponVolume() const
{
    return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetScale() : 0.0f;
}

void FZvkPawnRacersShots::DrawOriginal(UZvkQ3Effects& Original, float DeltaSeconds)
{
    // The own mesh is emptied so that no shot appears twice when the look changes during
    // spectating.
    Mesh.Clear();
    bOriginalShown = true;
    const double S = std::max(Pawn.WorldScale, 0.0001f);
    std::vector<FZvkQ3ProjectileInput> Inputs;
    // Serial and shot id are packed into one number, so serial 3 with id 5 gives 197. Ids from 0
    // to 63 cannot run into the next serial's range. The last field marks plasma shots that the
    // trial's own effects already draw.
    for (const FZvkRemoteProjectile& Shot : Effects.GetProjectiles())
        Inputs.push_back({Shot.Serial * 64 + Shot.Id, Shot.Kind, Shot.Position, Shot.Velocity * S, Shot.RemainingMs, bPlasmaTrial && Shot.Kind == PlasmaKind});
    const hv::Transform Where = Pawn.Camera->GetComponentTransform();
    Original.UpdateFromState(Inputs, DeltaSeconds, Where.Location, Where.Rotation.Rotate({0.0, 1.0, 0.0}), Where.Rotation.Rotate({0.0, 0.0, 1.0}),
                             Pawn.WorldScale, WeaponVolume());
}

void FZvkPawnRacersShots::ShowImpact(int32_t Kind, const hv::Vector3& Position)
{
    // Without the original look nothing is spawned here; Draw passes the impacts kept in Effects
    // to the mesh instead.
    if (UZvkQ3Effects* Original = OriginalLookEffects())
        Original->SpawnImpact(Kind, Position, {}, false);
}

void FZvkPawnRacersShots::ShowGunShot(const std::string& Id, const hv::Vector3& Hit, bool bHit, bool bFollowed, bool bGranted)
{
    FZvkPawnQ3Effects* Q3 = ZvkPawnQ3EffectsOf(Pawn);
    UZvkQ3Runtime* Runtime = Q3 ? Q3->GetRuntime() : nullptr;
    if (!Runtime || !Pawn.Camera)
        return;
    const double S = std::max(Pawn.WorldScale, 0.0001f);
    const hv::Vector3 Muzzle = MuzzleOf(Id, bFollowed);
    const hv::Vector3 Normal = GunHitNormal(Pawn.GetCollisionWorld(), Muzzle, Hit, bHit, S);
    const float Volume = WeaponVolume();
    // This call is made for refused shots too, with the last argument telling them apart; the
    // firing sound below is for granted shots only.
    Q3->Get(FZvkPawnQ3Effects::Remote)->SpawnBrass(Muzzle, Hit, Normal, bHit, Volume, !bGranted);
    if (!bGranted || !Pawn.GetWorld())
        return;
    // Both ends are included, so the file is one of machgf1b.wav to machgf4b.wav.
    const int32_t Take = std::uniform_int_distribution<int32_t>(1, 4)(SoundDraw);
    const double Distance = (Pawn.Camera->GetComponentLocation() - Muzzle).Length();
    Runtime->PlaySound(*Pawn.GetWorld(), "sound/weapons/machinegun/machgf" + std::to_string(Take) + "b.wav", Muzzle,
                       ZvkRemoteGunVolume(Volume, bFollowed, Distance, Pawn.WorldScale), bFollowed, false);
}

void FZvkPawnRacersShots::ShowGameGunShot(const std::string& Id, int32_t Gun, const hv::Vector3& Hit, bool bHit, bool bFollowed, bool bGranted)
{
    if (!Pawn.GameWeapons() || !Pawn.Camera)
        return;
    const hv::Vector3 Muzzle = MuzzleOf(Id, bFollowed);
    // The scale is kept above zero because GunHitNormal divides by it.
    const hv::Vector3 Normal = GunHitNormal(Pawn.GetCollisionWorld(), Muzzle, Hit, bHit, std::max(Pawn.WorldScale, 0.0001f));
    Pawn.GameWeapons()->PlayGunShotEffects(Gun, Muzzle, Hit, Normal, bHit, bFollowed, bGranted);
}

hv::Vector3 FZvkPawnRacersShots::MuzzleOf(const std::string& Id, bool bFollowed) const
{
    // The muzzle is sought from the most exact source to the roughest: the followed racer's first
    // person view, the weapon the racer's figure holds, a point ahead of the eyes on the racer's
    // track, and at last the camera itself.
    const double S = std::max(Pawn.WorldScale, 0.0001f);
    const bool bThroughEyes = bFollowed && !Pawn.Racers->GetSpectator()->IsChaseCameraOn();
    if (bThroughEyes)
    {
        // The view model may have no muzzle to give; the point then lies 16 library units ahead of
        // the camera.
        if (Pawn.GameWeapons())
            if (const std::optional<hv::Vector3> Muzzle = Pawn.GameWeapons()->GetView().GetMuzzleLocation())
                return *Muzzle;
        const hv::Transform Eyes = Pawn.Camera->GetComponentTransform();
        return Eyes.Location + Eyes.Rotation.Rotate({1.0, 0.0, 0.0}) * (MuzzleAhead * S);
    }
    const IZvkRacerFigures& Avatars = Pawn.Racers->GetFigures();
    if (const AZvkRacerFigure* Figure = Avatars.FindAvatar(Id))
    {
        hv::Transform Trial;
        // A muzzle reported by the figure weapons wins over the one worked out from the held mesh
        // below.
        if (ZvkFigureWeapons()->GetHeldWeaponMuzzle(*Figure, Trial))
            return Trial.Location;
        const FZvkFigureHeldWeapon* Held = Avatars.FindAvatarWeapon(Id);
        const hv::ProceduralMeshComponent* Mesh = Held ? Held->GetMesh() : nullptr;
        const int32_t Kind = Held ? Held->GetBuiltKind() : -1;
        // A hidden mesh or a negative kind says nothing about where the gun is, so the search goes
        // on to the track.
        if (Mesh && Mesh->IsVisible() && Kind >= 0)
        {
            const hv::Transform Model = Mesh->GetComponentTransform();
            FZvkPawnQ3Effects* Q3 = ZvkPawnQ3EffectsOf(Pawn);
            UZvkQ3Runtime* Runtime = Q3 ? Q3->GetRuntime() : nullptr;
            // The game's own models have a fixed muzzle point per kind, while Quake models carry
            // it as a tag in the mesh.
            if (!ZvkShowsQuakeWeapon(Runtime, Kind))
                return Model.TransformPosition(ZvkWeaponMuzzlePoint(Kind));
            const int32_t Slot = ZvkQ3WeaponSlotForKind(Kind, ZvkGunIndexFromId("pistol_9mm"));
            // A kind without a slot or a model that does not load leaves Weapon null, and control
            // falls through to the track.
            const std::shared_ptr<const FZvkMd3Model> Weapon = Slot >= 0 ? Runtime->LoadModel(ZvkQ3WeaponAssets(Slot).WeaponModel) : nullptr;
            if (Weapon)
                return Model.TransformPosition(ZvkQ3TagTransform(*Weapon, "tag_flash", 0).Location);
        }
    }
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const auto Track = Client ? Client->SpectateTracks.find(Id) : FZvkRacerTracks::const_iterator();
    FZvkRacerState State;
    // The missing client is tested first, so the placeholder iterator is never compared. The
    // sample is taken with the same delay constant for every racer, and a failed one leaves the
    // camera's position.
    if (!Client || Track == Client->SpectateTracks.end() || !Track->second.Sample(hv::MonotonicSeconds(), ZvkWatchTrackDelay, State))
        return Pawn.Camera->GetComponentLocation();
    const hv::Vector3 Eye{State.Position[0], State.Position[1], State.Position[2] + State.GetViewHeight()};
    const hv::Vector3 Ahead = Eye + ViewDirection(State.Pitch, State.Yaw) * MuzzleAhead;
    // Library to engine space: y is turned round and every length multiplied by the scale.
    return {Ahead.X * S, -Ahead.Y * S, Ahead.Z * S};
}

void FZvkPawnRacersShots::Draw()
{
    std::vector<FZvkProjectileRecord> Drawn;
    for (const FZvkRemoteProjectile& Shot : Effects.GetProjectiles())
    {
        // The BFG's shots have their own look, which this mesh does not
        // draw, and so do plasma shots while the plasma trial shows them.
        if (Shot.Kind == BfgKind || (bPlasmaTrial && Shot.Kind == PlasmaKind))
            continue;
        const hv::Vector3 Engine{Shot.Velocity.X, Shot.Velocity.Y, Shot.Velocity.Z};
        const double Speed = Engine.Length();
        // A shot at rest has no direction, so it points along x instead of dividing by zero.
        const hv::Vector3 Direction = Speed > 1e-6 ? Engine * (1.0 / Speed) : hv::Vector3{1.0, 0.0, 0.0};
        Drawn.push_back({Shot.Serial * 64 + Shot.Id, Shot.Kind, Shot.RemainingMs, Shot.Position, Direction});
    }
    // Impacts outlive their projectiles, so the mesh is cleared only when both lists are empty.
    if (Drawn.empty() && Effects.GetImpacts().empty())
        return Mesh.Clear();
    Mesh.Build(Pawn, Drawn, Effects.GetImpacts(), CameraView(), std::max(Pawn.WorldScale, 0.0001f), nullptr,
               ZvkGrenadeTrialActive(ZvkIsQ3LookActive(FZvkLocalProfile::Get().GetPreferences())));
}

FZvkWeaponsView FZvkPawnRacersShots::CameraView() const
{
    const hv::Transform Where = Pawn.Camera->GetComponentTransform();
    const hv::Rotator Angles = Where.Rotation.ToRotator();
    return {Where.Location, Where.Rotation.Rotate({1.0, 0.0, 0.0}), Where.Rotation.Rotate({0.0, 1.0, 0.0}), Where.Rotation.Rotate({0.0, 0.0, 1.0}),
            Angles.Yaw, Angles.Pitch};
}

void FZvkPawnRacersShots::SoundRockets(bool bOriginalLook)
{
    // Made on first use. The scale is handed over as a function, so the voices read the present
    // value whenever they ask.
    if (!RocketVoices)
        RocketVoices = std::make_unique<FZvkRocketLoopAudio>(Pawn, [this] { return std::max(Pawn.WorldScale, 0.0001f); });
    const float Volume = WeaponVolume();
    if (bOriginalLook || Volume <= 0.0f)
        return RocketLoops.Stop(-1, *RocketVoices);
    const double S = std::max(Pawn.WorldScale, 0.0001f);
    const FZvkWeaponsView View = CameraView();
    // Distances are divided by S to give library units, so they do not depend on the world scale.
    std::vector<FZvkRocketCandidate> Rockets;
    // Source 0 is the player's own; racers count from 1.
    for (const FZvkRemoteProjectile& Shot : Effects.GetProjectiles())
        if (Shot.Kind == 1)
            Rockets.push_back({Shot.Serial + 1, Shot.Id, (Shot.Position - View.Location).Length() / S, Shot.Position, Shot.RemainingMs});
    RocketVoices->SetListener(View.Location, View.Right);
    RocketLoops.Update(std::move(Rockets), Volume, *RocketVoices);
}

void FZvkPawnRacersShots::DrawBfg(float DeltaSeconds, bool bOriginalLook)
{
    // Under the original look the flying BFG shots are already among DrawOriginal's inputs, so
    // only the bursts are added here.
    ShowEnergyShots(RemoteBfg, BfgKind, Effects.GetBfgBursts(), !bOriginalLook, DeltaSeconds);
}

void FZvkPawnRacersShots::DrawPlasma(float DeltaSeconds)
{
    // Clearing on each tick without the trial also removes shots left over from when it was on.
    if (!bPlasmaTrial)
        return RemotePlasma.Clear();
    ShowEnergyShots(RemotePlasma, PlasmaKind, Effects.GetPlasmaBursts(), true, DeltaSeconds);
}

void FZvkPawnRacersShots::ShowEnergyShots(FZvkEnergyShots& Shown, int32_t Kind, const std::vector<hv::Vector3>& Bursts, bool bFlying,
                                          float DeltaSeconds)
{
    const double S = std::max(Pawn.WorldScale, 0.0001f);
    std::vector<FZvkProjectileSample> Shots;
    if (bFlying)
        for (const FZvkRemoteProjectile& Shot : Effects.GetProjectiles())
            if (Shot.Kind == Kind)
                Shots.push_back({Shot.Serial * 64 + Shot.Id, Shot.RemainingMs, Shot.Position, Shot.Velocity * S});
    for (const hv::Vector3& Burst : Bursts)
        Shown.AddImpact(Pawn, Burst, S);
    // Runs even with no shots, so that ended ones are dropped and bursts added earlier still
    // receive their time step.
    Shown.Update(Pawn, Shots, DeltaSeconds, CameraView(), S, Pawn.GetCollisionWorld(), &Pawn.Run().GetSim().current);
}

void FZvkPawnRacersShots::Clear()
{
    // The remote Quake effects are touched only if this object filled them, and the flag makes
    // that happen once.
    if (bOriginalShown)
        if (FZvkPawnQ3Effects* Q3 = ZvkPawnQ3EffectsOf(Pawn))
            Q3->Get(FZvkPawnQ3Effects::Remote)->ClearAll();
    bOriginalShown = false;
    RemoteBfg.Clear();
    RemotePlasma.Clear();
    if (RocketVoices)
        RocketLoops.Stop(-1, *RocketVoices);
    // Tick calls this on every tick outside spectating, so it stops early when Effects holds
    // nothing.
    if (Effects.IsEmpty())
        return;
    Effects.Clear();
    Mesh.Clear();
}

float ZvkRemoteGunVolume(float Volume, bool bFollowed, double Distance, float WorldScale)
{
    if (bFollowed)
        return Volume;
    // With a world scale of 2 the range is 3000 engine units: at 1500 the gun plays at half
    // volume, from 3000 on it is silent. A followed racer's gun skips the fade.
    const double Fade = 1.0 - Distance / (GunFadeDistance * std::max(WorldScale, 0.0001f));
    return Volume * static_cast<float>(std::clamp(Fade, 0.0, 1.0));
}

void FZvkPawnRacersShots::PlayShotSound(int32_t Event, int32_t Kind, const hv::Vector3& Position, float Value, bool bUnattenuated)
{
    if (Pawn.GameWeapons())
        Pawn.GameWeapons()->PlayWeaponEventSound(Event, Kind, Position, Value, bUnattenuated);
}

bool FZvkPawnRacersShots::IsOnCurrentCourse() const
{
    // The pawn must be online and have a course id that equals the loaded level's, since a racer's
    // rules are built on the loaded course.
    return Pawn.IsOnline() && !Pawn.GetCourseId().empty() && Pawn.LevelCourse->GetCourseId() == Pawn.GetCourseId();
}

std::string FZvkPawnRacersShots::RulesKeyOf(const std::string& Id) const
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const FZvkLobbyPlayer* Player = Client ? Client->FindPlayer(Id) : nullptr;
    char Key[512];
    // Joins all that the racer's rules are made from, so a change of mode, loadout, course or
    // collision world gives a different text. An unknown player is written as "-".
    std::snprintf(Key, sizeof(Key), "%s|%s|%s|%08x|%p|%d", Player ? Player->Mode.c_str() : "-", Player ? Player->Loadout.c_str() : "-",
                  Pawn.LevelCourse->GetCourseId().c_str(), Pawn.GetMapHash(), static_cast<const void*>(Pawn.GetCollisionWorld()),
                  IsOnCurrentCourse() ? 1 : 0);
    return Key;
}

bool FZvkPawnRacersShots::RulesOf(const std::string& Id, zvk_rules& OutRules) const
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const FZvkLobbyPlayer* Player = Client ? Client->FindPlayer(Id) : nullptr;
    // The tests run from left to right, so OutRules stays untouched for an unknown player or
    // another course.
    return Player && IsOnCurrentCourse() && ZvkRacerBoardRules(Player->Mode, Player->Loadout, Pawn.GetLoadedCourse(), OutRules);
}

bool ZvkRacerBoardRules(const std::string& Mode, const std::string& Loadout, const zvk_course* Course, zvk_rules& OutRules)
{
    uint32_t Style = 0;
    uint32_t Mask = 0;
    if (!Course || !ZvkParseStyleName(Mode, Style))
        return false;
    // An empty loadout is valid and leaves the mask at 0; only text that fails to parse is
    // refused.
    if (!Loadout.empty() && !zvk_loadout_parse(Loadout.c_str(), &Mask))
        return false;
    // Written only after every check has passed, so a false result leaves OutRules as it was. The
    // defaults must come first, since binding to the course works on top of them.
    zvk_rules_defaults(&OutRules, Style);
    ZvkBindRulesToCourse(OutRules, Mask, Course);
    return true;
}

const FZvkPawnRacersShots* ZvkPawnRacersShotsOf(const AZvkPawn& Pawn)
{
    // Null without racers, or when their shots object is of another class.
    return Pawn.Racers ? dynamic_cast<const FZvkPawnRacersShots*>(&Pawn.Racers->GetShots()) : nullptr;
}

std::shared_ptr<IZvkRacersShots> FZvkGameWeapons::MakeRacersShots(AZvkPawn& Pawn)
{
    return std::make_shared<FZvkPawnRacersShots>(Pawn);
}
