/*
 * Builds the pawn's weapons together with the host through which they read the pawn. The host
 * answers each call from the pawn's present state: view, scale, input gates, sound volume and the
 * frame record for the weapon view. Host and weapons sit in one shared bundle, so they live and
 * die together. MakeWeapons also stores the result in GameWeapons, which GetViewFrame reads back
 * for the gun's model.
 */
#include "Pawn/ZvkPawn.h"

#include "Content/ZvkQ3Runtime.h"
#include "Preferences/ZvkQuakeArsenal.h"
#include "View/ZvkChaseView.h"
#include "Profile/ZvkLocalProfile.h"
#include "Sounds/ZvkGameplaySounds.h"
#include "WeaponEffects/ZvkRocketLoopAudio.h"
#include "Weapons/ZvkGameWeapons.h"
#include "Weapons/ZvkMapBfg.h"
#include "ZvkWorld.h"

std::shared_ptr<IZvkWeapons> AZvkPawn::MakeWeapons()
{
    class FPawnHost final : public IZvkWeaponsHost
    {
    public:
        explicit FPawnHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

        // Zero, negative and NaN scales all fail the comparison and become 0.0001, so callers may
        // divide by the result.
        double GetWorldScale() const override { return Pawn.WorldScale > 0.0001f ? Pawn.WorldScale : 0.0001; }

        std::optional<FZvkWeaponsView> GetView() const override
        {
            if (!Pawn.Camera)
                return std::nullopt;
            const hv::Transform Where = Pawn.Camera->GetComponentTransform();
            const hv::Rotator Angles = Where.Rotation.ToRotator();
            // The three rotated unit vectors are the camera's own X, Y and Z axes in world space.
            return FZvkWeaponsView{Where.Location, Where.Rotation.Rotate({1.0, 0.0, 0.0}), Where.Rotation.Rotate({0.0, 1.0, 0.0}),
                                   Where.Rotation.Rotate({0.0, 0.0, 1.0}), Angles.Yaw, Angles.Pitch};
        }

        const zvk_world* GetCollisionWorld() const override { return Pawn.GetCollisionWorld(); }

        std::string GetProfileGunId() const override { return FZvkLocalProfile::Get().GetPreferences().gun; }

        FZvkGunInputs GetGunInputs() const override
        {
            FZvkGunInputs Inputs;
            // One of these states is enough to close the gun. The fire button is still reported as
            // held then, so a reader has to look at both fields.
            Inputs.bOpen = !Pawn.bFrontEndOpen && !Pawn.bChatOpen && !Pawn.bConsoleOpen && !Pawn.bCourseEditor &&
                           !Pawn.bSpectating && !Pawn.bNoclip;
            Inputs.bFireHeld = Pawn.bFireHeld;
            // Force Jump's flag 8 holds the gun's trigger back.
            Inputs.bForceJumpHeld = (Pawn.Sim.current.forcejump.flags & 8u) != 0;
            return Inputs;
        }

        bool IsGunSelected() const override { return Pawn.bGunSelected; }
        void SetGunSelected(bool bSelected) override { Pawn.bGunSelected = bSelected; }

        // Looser than the gun's gate: an open front end, chat or console closes the gun but leaves
        // event sounds allowed.
        bool MayPlayEventSounds() const override { return !Pawn.bSpectating && !Pawn.bCourseEditor && !Pawn.bNoclip; }
        float GetSoundVolume() const override { return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetScale() : 0.0f; }

        // The game's sound player takes a path and a volume: pitch and place
        // wait for the positional sound player.
        void PlaySound(const std::string& Path, float Volume, float, const hv::Vector3*) override
        {
            Pawn.Sounds->PlayGameplaySound(Path, Volume);
        }

        hv::Actor* GetEffectsOwner() const override { return &Pawn; }
        hv::SceneComponent* GetViewCamera() const override { return Pawn.Camera; }

        FZvkWeaponViewFrame GetViewFrame() const override
        {
            FZvkWeaponViewFrame Frame;
            // The rest of the frame is filled even when this is false, which is why the field of
            // view and world time below test their sources again.
            Frame.bReady = Pawn.bBegunPlay && Pawn.Camera && Pawn.Level.Get() && Pawn.GetCollisionWorld();
            Frame.bFrontEndOpen = Pawn.bFrontEndOpen;
            Frame.bCourseEditor = Pawn.bCourseEditor;
            Frame.bShotCamera = Pawn.bPosedCamera;
            Frame.bThirdPerson = Pawn.ViewHelpers->IsThirdPersonActive();
            Frame.bNoclip = Pawn.bNoclip;
            // Other racers' and demos' weapon states reach the view once
            // their owners hand them over; until then watching hides it.
            Frame.bWatching = Pawn.bSpectating || Pawn.Demos->IsPlaying();
            Frame.FollowTarget = Pawn.FollowedRacer;
            // Only the chase view carries an own figure. With another helper the cast gives null
            // and the figure fields keep their defaults.
            if (const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn.ViewHelpers.Get()))
            {
                Frame.OwnFigure = Chase->GetOwnFigure().GetFigure();
                Frame.bOwnFigureShown = Chase->GetOwnFigure().IsShown();
                Frame.bOwnFigureHoldsWeapon = Frame.bThirdPerson && Frame.OwnFigure;
            }

            const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
            Frame.bShowGun = Preferences.showGun;
            Frame.bTranslucentGun = Preferences.translucentGun;
            Frame.Positions = Preferences.weaponPosition;

            const zvk_weapon_state& Weapon = Pawn.Sim.current.weapon_section.state;
            // The BFG is a movement weapon only on a course whose own gameplay arms it.
            const bool bHeld = Weapon.weapon != ZVK_WEAPON_BFG || ZvkWorldHasGameplay(Pawn.GetCollisionWorld());
            // 0 stands for no movement weapon in view. An armed weapon gives its own number, but
            // drops to 0 once the gun is selected, as does the BFG on a world without gameplay.
            Frame.MovementWeapon = Weapon.armed && !Pawn.bGunSelected && bHeld ? Weapon.weapon : 0;
            // MakeWeapons assigns GameWeapons only after the bundle is built, so a frame asked for
            // during the first construction finds it empty.
            if (Pawn.GameWeapons)
            {
                const FZvkGunFiring& Gun = Pawn.GameWeapons->GetGun();
                Frame.GunIndex = Gun.GetGunIndex();
                Frame.bHasGunModel = Gun.GetGunModel() != nullptr;
            }
            const FZvkViewBob& Bob = Pawn.ViewmodelMotion;
            Frame.HorizontalSpeed = Bob.Speed;
            Frame.bOnGround = Bob.bWasGrounded;
            Frame.Bob = {Bob.BobPhase, Bob.SinceLanding, Bob.LandingKick};

            UZvkQ3Runtime* Runtime = ZvkQ3RuntimeGet(Preferences);
            Frame.bQuakeArsenalWithoutAssets = ZvkQuakeArsenalOnly() && !Runtime;
            Frame.bQuakeLookActive = ZvkIsQ3LookActive(Preferences);
            // The runtime is handed on only while the Quake look is active, though the loaded flag
            // below reports on it either way.
            Frame.QuakeRuntime = Frame.bQuakeLookActive ? Runtime : nullptr;
            Frame.FieldOfView = Pawn.Camera ? Pawn.Camera->FieldOfView : 90.0f;
            Frame.bQuakeWeaponsLoaded = Runtime && Runtime->IsReady() && Runtime->HasBfg();
            Frame.WorldScale = GetWorldScale();
            Frame.WorldTime = Pawn.GetWorld() ? Pawn.GetWorld()->GetTimeSeconds() : 0.0;
            return Frame;
        }

    private:
        // Held by reference and not owned: the pawn must outlive every use of the weapons, whoever
        // still holds them.
        AZvkPawn& Pawn;
    };

    struct FBundle
    {
        // The loop audio's callback captures the bundle's address, so the bundle must stay where
        // it was built; make_shared constructs it in place.
        explicit FBundle(AZvkPawn& Pawn)
            : Host(Pawn), Weapons(Host, std::make_shared<FZvkRocketLoopAudio>(Pawn, [this] { return Host.GetWorldScale(); }), !ZvkQuakeArsenalOnly())
        {
        }
        // Host must stay declared before Weapons. Members are built in this order and destroyed in
        // reverse, so the host exists for as long as the weapons that refer to it.
        FPawnHost Host;
        FZvkGameWeapons Weapons;
    };
    auto Bundle = std::make_shared<FBundle>(*this);
    // This pointer shares the bundle's count but points at the weapons inside it, so holding the
    // weapons keeps the host alive too.
    GameWeapons = std::shared_ptr<FZvkGameWeapons>(Bundle, &Bundle->Weapons);
    return GameWeapons;
}
