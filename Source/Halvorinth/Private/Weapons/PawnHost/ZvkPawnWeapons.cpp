/*
 * Connects the pawn to its weapons. MakeWeapons builds a host that answers the weapons' questions
 * from the pawn's camera, mode, input, simulation and profile, and carries their sounds and gun
 * impacts back out to the world, the demo recorder and the shot watchers. Host and weapons live in
 * one shared allocation, so the weapons can call the host for as long as anybody holds them. The
 * weapons' reflected objects are registered from here as well, and the sound read-outs find their
 * way back to the host's player through a small interface.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Weapons/PawnHost/ZvkPawnWeaponObjects.h"
#include "Game/Weapons/PawnHost/ZvkPawnWeaponSounds.h"

#include "Game/Figures/Public/Slots/ZvkFigureWeapons.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkMapBfg.h"
#include "Game/Weapons/Public/ZvkRocketLoopAudio.h"
#include "Game/Weapons/Public/ZvkWeaponKeys.h"
#include "Game/Weapons/Public/ZvkWeaponSoundPlayer.h"
#include "Game/Weapons/Public/ZvkWeaponTools.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// What the pawn's weapons host holds for the reflected read-outs.
class IPawnWeaponSounds
{
public:
    virtual ~IPawnWeaponSounds() = default;
    // The host class is local to MakeWeapons and cannot be named elsewhere, so
    // ZvkPawnWeaponSoundPlayer reaches the player by casting the host to this interface.
    virtual const FZvkWeaponSoundPlayer& GetSoundPlayer() const = 0;
};

// The followed racer's weapon as its state line carries it; none without a
// racer followed or a state to show.
std::optional<FZvkWatchedWeapon> FollowedRacerWeapon(const AZvkPawn& Pawn)
{
    // Racers may not exist yet, and its spectator may be empty; both cases end up as a null
    // pointer here.
    const FZvkPawnSpectating* Spectator = Pawn.Racers ? Pawn.Racers->GetSpectator().get() : nullptr;
    // The mode counts as well as the spectator: one that is still around outside Spectate mode
    // gives no weapon.
    if (!Pawn.Mode().Is(EZvkPawnMode::Spectate) || !Spectator)
        return std::nullopt;
    return ZvkFigureWeapons()->GetFollowedRacerWeapon(*Spectator);
}

// The demo's racer as a watched racer: its weapon from the frame at the
// playback time. It is followed under a name no live racer has, so that
// the third-person demo view hides the first-person weapon.
constexpr const char* DemoFollowTarget = "#demo";

std::optional<FZvkWatchedWeapon> DemoRacerWeapon(AZvkPawn& Pawn)
{
    // Filled in by GetRacerWeapon. When that returns false, for want of a weapon to show, Held is
    // not used.
    FZvkDemoRacerWeapon Held;
    if (!Pawn.DemoPlayback->GetRacerWeapon(Held))
        return std::nullopt;
    // Translates the demo's record into the form used for a live racer, so the view handles both
    // alike. Fields not set here keep their defaults, and Flags can carry only the ground bit.
    FZvkWatchedWeapon Weapon;
    Weapon.Weapon = Held.Weapon;
    Weapon.GunIndex = Held.GunIndex;
    Weapon.FireState = Held.bActive ? 1 : 0;
    Weapon.Velocity = {Held.Velocity[0], Held.Velocity[1], Held.Velocity[2]};
    Weapon.Flags = Held.bWalking ? FZvkWatchedWeapon::OnGroundFlag : 0u;
    return Weapon;
}

// Handed in beside the pawn's own weapons, so that every program that links
// the pawn reflects its weapons' objects too.
const FZvkPawnHeldGroupRegistrar GLineupGroup("weapon lineup", &ZvkReflectPawnWeaponLineup);
// Objects at namespace scope in one file are initialised in the order they are defined, so the
// groups are handed in as lineup, own weapon, then the rest.
const FZvkPawnHeldGroupRegistrar GOwnWeaponGroup("own weapon", &ZvkReflectPawnOwnWeapon);
const FZvkPawnHeldGroupRegistrar GWeaponsGroup("weapons", &ZvkReflectPawnWeapons);
}

// Makes the host and the weapons together, installs the weapon key actions, and returns a pointer
// to the weapons that keeps the host alive too.
std::shared_ptr<IZvkWeapons> AZvkPawn::MakeWeapons()
{
    class FPawnHost final : public IZvkWeaponsHost, public IPawnWeaponSounds
    {
    public:
        // The pawn is held by reference and not owned, so it must outlive the host. Const methods
        // can still act on it, since the constness of the host does not extend through a
        // reference.
        explicit FPawnHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

        const FZvkWeaponSoundPlayer& GetSoundPlayer() const override { return SoundPlayer; }

        // Keeps the scale above zero for callers that divide by it: 0, a negative value and NaN
        // all fail the comparison and give 0.0001, while 2.5 is returned as it is.
        double GetWorldScale() const override { return Pawn.WorldScale > 0.0001f ? Pawn.WorldScale : 0.0001; }

        std::optional<FZvkWeaponsView> GetView() const override
        {
            if (!Pawn.Camera)
                return std::nullopt;
            const hv::Transform Where = Pawn.Camera->GetComponentTransform();
            const hv::Rotator Angles = Where.Rotation.ToRotator();
            // Turns the unit axes by the camera's rotation: X gives forward, Y right and Z up. The
            // fields are filled by position, so their order must match the struct.
            return FZvkWeaponsView{Where.Location, Where.Rotation.Rotate({1.0, 0.0, 0.0}), Where.Rotation.Rotate({0.0, 1.0, 0.0}),
                                   Where.Rotation.Rotate({0.0, 0.0, 1.0}), Angles.Yaw, Angles.Pitch};
        }

        bool HasView() const override { return Pawn.Camera != nullptr; }

        const zvk_world* GetCollisionWorld() const override { return Pawn.GetCollisionWorld(); }
        const zvk_course* GetLoadedCourse() const override { return Pawn.GetLoadedCourse(); }

        std::string GetProfileGunId() const override { return FZvkLocalProfile::Get().GetPreferences().gun; }

        FZvkGunInputs GetGunInputs() const override
        {
            FZvkGunInputs Inputs;
            const UZvkWeaponTools* Tools = ZvkFindWeaponTools(Pawn);
            // The gun is open only in Race mode, with no overlay up and no weapon being previewed.
            // A PreviewKind of 0 or more means a preview, and missing tools count as none. The
            // readout below looks at the mode alone, so opening an overlay during a race closes
            // the gun without hiding its readout.
            Inputs.bOpen = !Pawn.Mode().AnyOverlay() && Pawn.Mode().Is(EZvkPawnMode::Race) && !(Tools && Tools->PreviewKind >= 0);
            Inputs.bReadoutHidden = !Pawn.Mode().Is(EZvkPawnMode::Race);
            Inputs.bFireHeld = Pawn.Input().IsHeld(EZvkHeldKey::Fire);
            // Force Jump's flag 8 holds the gun's trigger back.
            Inputs.bForceJumpHeld = (Pawn.Run().GetSim().current.forcejump.flags & 8u) != 0;
            return Inputs;
        }

        bool IsGunSelected() const override { return Pawn.Input().IsGunSelected(); }
        void SetGunSelected(bool bSelected) override { Pawn.Input().SetGunSelected(bSelected); }

        bool MayPlayEventSounds() const override
        {
            // A menu is not among these conditions, so event sounds may still play behind one.
            // CanHearOwnRockets adds that test, because a rocket's loop would go on for as long as
            // the menu stayed open.
            return !Pawn.Mode().Is(EZvkPawnMode::Spectate) && !Pawn.Mode().Is(EZvkPawnMode::Editor) &&
                   !Pawn.Mode().Is(EZvkPawnMode::Noclip) && !Pawn.DemoPlayback->HoldsWeaponSounds() && !IsFigurePictureUp();
        }
        bool CanHearOwnRockets() const override { return MayPlayEventSounds() && !Pawn.IsMenuHolding(); }
        float GetSoundVolume() const override { return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetScale() : 0.0f; }

        void PlaySound(const std::string& Path, float Volume, float Pitch, const hv::Vector3* Position) override
        {
            hv::World* Where = Pawn.GetWorld();
            // Returns before the player is given the path, so a sound stopped here is not asked
            // for and does not show up in the reflected sound lists through this call.
            if (!Where || !Pawn.GameplaySounds || Pawn.GameplaySounds->IsMuted())
                return;
            const std::optional<FZvkWeaponsView> View = GetView();
            // Without a camera the sound still goes out, with a default listener.
            const FZvkSoundListener Listener = View ? FZvkSoundListener{View->Location, View->Right} : FZvkSoundListener{};
            // The caller's volume is scaled by the gameplay volume: 0.5 at a scale of 0.8 plays at
            // 0.4.
            SoundPlayer.Play(*Where, Path, Volume * GetSoundVolume(), Pitch, Position, Listener);
        }

        bool HasQuakeRuntime() const override
        {
            const FZvkPawnQ3Effects* Quake = ZvkPawnQ3EffectsOf(Pawn);
            return Quake && Quake->HasRuntime();
        }

        bool PlayQuakeSound(const std::string& Path, float Volume, const hv::Vector3* Position) override
        {
            UZvkQ3Runtime* Runtime = ZvkQ3RuntimeGet(FZvkLocalProfile::Get().GetPreferences());
            hv::World* Where = Pawn.GetWorld();
            // False tells the caller that no Quake sound was played, and a muted game is reported
            // the same way as a missing runtime.
            if (!Runtime || !Where || !Pawn.GameplaySounds || Pawn.GameplaySounds->IsMuted())
                return false;
            // A sound with no position is placed at the camera, or at the origin if there is no
            // camera either. Whether a position was given is passed on separately below, because
            // At alone no longer shows it.
            const hv::Vector3 At = Position ? *Position : (Pawn.Camera ? Pawn.Camera->GetComponentLocation() : hv::Vector3{});
            return Runtime->PlaySound(*Where, Path, At, Volume * GetSoundVolume(), Position == nullptr, false) != nullptr;
        }

        hv::Actor* GetEffectsOwner() const override { return &Pawn; }
        hv::SceneComponent* GetViewCamera() const override { return Pawn.Camera; }

        std::optional<FZvkQuakeAim> GetQuakeAim() const override
        {
            if (!Pawn.Camera)
                return std::nullopt;
            // In first person the camera is the eye, so its transform is the aim.
            if (!Pawn.ViewHelpers->IsThirdPersonActive())
                return FZvkQuakeAim{Pawn.Camera->GetComponentLocation(), Pawn.Camera->GetComponentTransform().Rotation};
            const double S = GetWorldScale();
            // In third person the camera stands away from the racer, so the eye is worked out from
            // the actor and the simulated view height, which needs scaling to world units: a
            // height of 26 at a scale of 2.5 puts the eye 65 above the actor. The direction comes
            // from the view rotation.
            const hv::Vector3 Eye = Pawn.GetActorLocation() + hv::Vector3{0.0, 0.0, Pawn.Run().GetSim().current.view_height * S};
            return FZvkQuakeAim{Eye, hv::Quat::FromRotator(Pawn.GetViewRotation())};
        }

        UZvkQ3Effects* GetOwnQuakeEffects() override
        {
            // Get makes the component on first use, so calling this can add one to the pawn; that
            // is why the method is not const.
            FZvkPawnQ3Effects* Quake = ZvkPawnQ3EffectsOf(Pawn);
            return Quake ? Quake->Get(FZvkPawnQ3Effects::Own) : nullptr;
        }

        std::optional<hv::Vector3> GetOwnFigureMuzzle() const override
        {
            const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn.ViewHelpers.Get());
            // The figure counts only in third person. In first person, or with view helpers of
            // another type, it stays null and the test below stops before dereferencing it.
            const AZvkRacerFigure* Figure = Chase && Pawn.ViewHelpers->IsThirdPersonActive() ? Chase->GetOwnFigure().GetFigure() : nullptr;
            hv::Transform Muzzle;
            if (!Figure || !ZvkFigureWeapons()->GetHeldWeaponMuzzle(*Figure, Muzzle))
                return std::nullopt;
            return Muzzle.Location;
        }

        std::optional<FZvkCasingFrame> GetOwnFigureCasingFrame() const override
        {
            const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn.ViewHelpers.Get());
            AZvkRacerFigure* Figure = Chase && Pawn.ViewHelpers->IsThirdPersonActive() ? Chase->GetOwnFigure().GetFigure() : nullptr;
            const IZvkFigureWeapons& Figures = ZvkFigureWeapons().Get();
            // Only Body is tested below, so this relies on GetActor giving null for a null Figure;
            // the later calls dereference Figure.
            const hv::Actor* Body = Figures.GetActor(Figure);
            FZvkCasingFrame Frame;
            hv::Transform Muzzle;
            if (!Body || !Figures.GetSpindleBodyPoint(*Figure, Frame.Position) || !Figures.GetHeldWeaponMuzzle(*Figure, Muzzle))
                return std::nullopt;
            // Forward, Up and Right follow the figure's body, while GunForward follows the muzzle,
            // so the two directions can differ when the gun is not held straight ahead.
            const hv::Quat Facing = Body->GetActorTransform().Rotation;
            Frame.Forward = Facing.Rotate({1.0, 0.0, 0.0});
            Frame.Up = Facing.Rotate({0.0, 0.0, 1.0});
            Frame.Right = Facing.Rotate({0.0, 1.0, 0.0});
            Frame.GunForward = Muzzle.Rotation.Rotate({1.0, 0.0, 0.0});
            return Frame;
        }

        void ReportGunImpact(int32_t GunIndex, const hv::Vector3& Point, bool bHit) override
        {
            const float At[3] = {static_cast<float>(Point.X), static_cast<float>(Point.Y), static_cast<float>(Point.Z)};
            // Brings the index into the range of known guns: with 5 guns, 7 becomes 4 and -1
            // becomes 0. At least one gun must exist, since std::clamp requires the upper bound
            // not to be below the lower. The demo and the watchers both get this clamped value, so
            // they agree on the gun.
            const int32_t Gun = std::clamp(GunIndex, 0, ZvkGunCount() - 1);
            Pawn.Demos->RecordShot(At, Gun, bHit);
            // The tick is cut to 16 bits and starts over after 65535, so tick 65537 is sent as 1.
            Pawn.ShotWatchers->QueueGunShot(static_cast<uint16_t>(Pawn.Run().GetSim().tick_count), Gun, At, bHit);
        }

        FZvkWeaponViewFrame GetViewFrame() const override
        {
            // A snapshot of what the view needs, gathered in one go. Fields that are skipped
            // because an object is missing keep their defaults.
            FZvkWeaponViewFrame Frame;
            Frame.bReady = Pawn.HasBegunPlay() && Pawn.Camera && Pawn.Level.Get() && Pawn.GetCollisionWorld();
            Frame.bFrontEndOpen = Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu);
            Frame.bCourseEditor = Pawn.Mode().Is(EZvkPawnMode::Editor);
            Frame.bShotCamera = Pawn.Mode().Is(EZvkPawnMode::Posed);
            Frame.bThirdPerson = Pawn.ViewHelpers->IsThirdPersonActive();
            Frame.bNoclip = Pawn.Mode().Is(EZvkPawnMode::Noclip);
            // Read once and used for all the demo fields. A playing demo takes precedence over a
            // followed racer: both the follow target and the watched weapon then come from the
            // demo, and they must switch together.
            const bool bDemo = Pawn.Demos->IsPlaying();
            Frame.bWatching = Pawn.Mode().Is(EZvkPawnMode::Spectate) || bDemo;
            Frame.bDemoPlaying = bDemo;
            Frame.DemoRate = Pawn.DemoPlayback->GetShownRate();
            Frame.bDemoPaused = bDemo && Pawn.DemoPlayback->IsPaused();
            Frame.FollowTarget = bDemo ? DemoFollowTarget : Pawn.View().FollowedRacer();
            Frame.Watched = bDemo ? DemoRacerWeapon(Pawn) : FollowedRacerWeapon(Pawn);
            Frame.bDemoThirdPerson = bDemo && Pawn.DemoPlayback->IsThirdPerson();
            // OwnFigure is passed on even in first person; only bOwnFigureHoldsWeapon also
            // requires the third-person view.
            if (const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn.ViewHelpers.Get()))
            {
                Frame.OwnFigure = Chase->GetOwnFigure().GetFigure();
                Frame.bOwnFigureShown = Chase->GetOwnFigure().IsShown();
                Frame.bOwnFigureHoldsWeapon = Frame.bThirdPerson && Frame.OwnFigure;
            }

            const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
            if (const UZvkWeaponTools* Tools = ZvkFindWeaponTools(Pawn))
            {
                Frame.PreviewKind = Tools->PreviewKind;
                Frame.bPreviewFiring = Tools->bPreviewFiring;
            }
            Frame.bShowGun = Preferences.showGun;
            Frame.bTranslucentGun = Preferences.translucentGun;
            Frame.Positions = Preferences.weaponPosition;

            const zvk_weapon_state& Weapon = Pawn.Run().GetSim().current.weapon_section.state;
            // The BFG is a movement weapon only on a course whose own gameplay arms it.
            const bool bHeld = Weapon.weapon != ZVK_WEAPON_BFG || ZvkCourseHasGameplay(Pawn.GetLoadedCourse());
            // 0 stands for no movement weapon. It results when the weapon is not armed, when the
            // gun is selected, or when the weapon is a BFG on a course without gameplay of its
            // own.
            Frame.MovementWeapon = Weapon.armed && !Pawn.Input().IsGunSelected() && bHeld ? Weapon.weapon : 0;
            // The host exists before the weapons do, and the pawn cannot hold them until
            // MakeWeapons has returned, so they may still be null here.
            if (Pawn.GameWeapons())
            {
                const FZvkGunFiring& Gun = Pawn.GameWeapons()->GetGun();
                Frame.GunIndex = Gun.GetGunIndex();
                Frame.bHasGunModel = Gun.GetGunModel() != nullptr;
            }
            const FZvkViewBob& Bob = Pawn.Motion().Viewmodel();
            Frame.HorizontalSpeed = Bob.Speed;
            Frame.bOnGround = Bob.bWasGrounded;
            Frame.Bob = {Bob.BobPhase, Bob.SinceLanding, Bob.LandingKick};

            // Fetched once, so that the look, the missing-assets flag and the pointer handed on
            // all describe the same runtime.
            UZvkQ3Runtime* Runtime = ZvkQ3RuntimeGet(Preferences);
            Frame.bQuakeArsenalWithoutAssets = ZvkQuakeArsenalOnly() && !Runtime;
            const FZvkQuakeLookState Look = QuakeLookOf(Preferences, Runtime);
            Frame.bQuakeLookActive = Look.bQuakeLookActive;
            // Null while the look is off, and also when no runtime was found, so an active look
            // does not guarantee a runtime.
            Frame.QuakeRuntime = Frame.bQuakeLookActive ? Runtime : nullptr;
            Frame.FieldOfView = Pawn.Camera ? Pawn.Camera->FieldOfView : 90.0f;
            Frame.SoundVolume = GetSoundVolume();
            Frame.bFireHeld = Pawn.Input().IsHeld(EZvkHeldKey::Fire);
            Frame.bQuakeWeaponsLoaded = Look.bQuakeWeaponsLoaded;
            Frame.WorldScale = GetWorldScale();
            Frame.WorldTime = Pawn.GetWorld() ? Pawn.GetWorld()->GetTimeSeconds() : 0.0;
            return Frame;
        }

        FZvkGunViewBlocks GetGunViewBlocks() const override
        {
            FZvkGunViewBlocks Blocks;
            Blocks.bShotCamera = Pawn.Mode().Is(EZvkPawnMode::Posed);
            Blocks.bNoclip = Pawn.Mode().Is(EZvkPawnMode::Noclip);
            if (const UZvkWeaponTools* Tools = ZvkFindWeaponTools(Pawn))
                Blocks.PreviewKind = Tools->PreviewKind;
            return Blocks;
        }

        FZvkQuakeLookState GetQuakeLook() const override
        {
            const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
            // Uses the same helper as GetViewFrame, so both give the same answer for the same
            // preferences and runtime.
            return QuakeLookOf(Preferences, ZvkQ3RuntimeGet(Preferences));
        }

    private:
        static FZvkQuakeLookState QuakeLookOf(const FZvkPreferences& Preferences, UZvkQ3Runtime* Runtime)
        {
            // The second value does not depend on the look being active: it needs a runtime that
            // exists, is ready and has the BFG, tested in that order so that a null runtime is not
            // touched.
            return {ZvkIsQ3LookActive(Preferences), Runtime && Runtime->IsReady() && Runtime->HasBfg()};
        }

        // The figure pose's or suit lineup's picture stands: its own rockets
        // would drone on over it.
        bool IsFigurePictureUp() const { return Pawn.Figures->IsPictureUp(); }

        AZvkPawn& Pawn;
        FZvkWeaponSoundPlayer SoundPlayer;
    };

    // Host is declared before Weapons because members are built in that order and Weapons takes
    // the host in its constructor. They are destroyed in reverse, so the host is still there while
    // the weapons go. Swapping the two would break both.
    struct FBundle
    {
        // The rocket audio's scale callback captures this, so the bundle must stay at its address;
        // make_shared builds it in place and it is not moved afterwards.
        explicit FBundle(AZvkPawn& Pawn)
            : Host(Pawn), Weapons(Host, std::make_shared<FZvkRocketLoopAudio>(Pawn, [this] { return Host.GetWorldScale(); }), !ZvkQuakeArsenalOnly())
        {
        }
        FPawnHost Host;
        FZvkGameWeapons Weapons;
    };
    auto Bundle = std::make_shared<FBundle>(*this);
    KeyActions.Set(std::make_shared<FZvkPawnWeaponKeys>(*this));
    // The returned pointer points at Weapons but shares ownership of the whole bundle. The host
    // therefore lives until the last holder lets go of the weapons.
    return std::shared_ptr<FZvkGameWeapons>(Bundle, &Bundle->Weapons);
}

const FZvkWeaponSoundPlayer* ZvkPawnWeaponSoundPlayer(const AZvkPawn& Pawn)
{
    // Casts sideways from the weapons' host interface to the sounds interface, which works because
    // FPawnHost derives from both. A host without the second one gives null. The player belongs to
    // the host, so the pointer must not be kept beyond the weapons' lifetime.
    const auto* Sounds = Pawn.GameWeapons() ? dynamic_cast<const IPawnWeaponSounds*>(&Pawn.GameWeapons()->GetHost()) : nullptr;
    return Sounds ? &Sounds->GetSoundPlayer() : nullptr;
}

FZvkGameWeapons* AZvkPawn::GameWeapons() const
{
    // The pawn holds its weapons under a general interface, and this asks for the concrete type.
    // Callers must be ready for null, as the checks above are.
    return Weapons.As<FZvkGameWeapons>();
}
