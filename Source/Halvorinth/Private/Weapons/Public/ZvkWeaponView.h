#pragma once

#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkOwnWeaponFlash.h"
#include "Game/Weapons/Public/ZvkPlasmaTrialFlashes.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"
#include "Game/Weapons/Viewmodel/ZvkBuiltinViewmodel.h"
#include "Game/Weapons/Viewmodel/ZvkFollowedRacerBob.h"
#include "Game/Weapons/Viewmodel/ZvkGunTrials.h"
#include "Game/Weapons/Viewmodel/ZvkQ3Viewmodel.h"
#include "Game/Weapons/Viewmodel/ZvkTrialViewmodel.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelState.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class FZvkGunEffectSet;
class UZvkWeaponDisplay;
struct FZvkGunKick;
struct FZvkCasingFrame;

// The first-person weapon on the pawn's camera: which model shows, its
// pose from the view's motion, recoil and raise, its muzzle flash, the
// flash light and the mist of the translucent weapon. Driven once a frame
// by its owner; it never changes the simulation.
class FZvkWeaponView
{
public:
    FZvkWeaponView();
    ~FZvkWeaponView();
    FZvkWeaponView(const FZvkWeaponView&) = delete;
    FZvkWeaponView& operator=(const FZvkWeaponView&) = delete;

    // Every frame after the camera is placed; the gun effects, when given,
    // lend the catalogue guns' flash materials and light the muzzle.
    void Update(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds,
                FZvkGunEffectSet* GunEffects);
    // A movement-weapon shot of the player; ignored while a menu, the
    // editor, the shot camera or noclip is on or the pawn watches.
    void Kick(int32_t Kind, const FZvkWeaponViewFrame& Frame);
    // The hand's recoil and flash a local gun shot builds on, and what the
    // shot made of them.
    FZvkGunKick GetShotKick() const;
    void TakeShotKick(const FZvkGunKick& Shot);
    // Where a casing of a gun of the kind leaves the weapon in first person
    // (PlayerVelocity in library units, the world's axes); none while no
    // first-person model shows or the kind ejects nothing.
    std::optional<FZvkCasingFrame> GetCasingFrame(const hv::SceneComponent& Camera, int32_t Kind, double WorldScale,
                                                  const hv::Vector3& PlayerVelocity) const;
    // A restart: recoil and flash gone, the raise starting over, the view's
    // turn measured from the camera's rotation now.
    void Reset(const hv::Rotator& CameraRotation);
    // Hides everything shown; the components stay for the next frame that needs them.
    void HideAll();

    const FZvkViewmodelState& GetState() const { return State; }
    hv::ProceduralMeshComponent* GetViewmodel() const { return Builtin.GetMesh(); }
    hv::ProceduralMeshComponent* GetMuzzleFlash() const { return Flash.Get(); }
    bool IsViewmodelShown() const;
    // A trial model shows in place of the built-in one.
    bool IsTrialShown() const;
    const FZvkTrialViewmodel& GetTrial(int32_t Kind) const;
    // The stun baton and the Spindle of the Quake III arsenal's guns.
    const FZvkGunTrials& GetGunTrials() const { return GunTrials; }
    bool IsFlashShown() const;
    // Where shots seen in first person leave: the shown model's muzzle as
    // last placed (the Quake III flash tag, else the Spindle's top barrel or
    // the first trial model shown, else the built-in model), brought to
    // where the camera's first-person projection shows it; none while no
    // model shows.
    std::optional<hv::Vector3> GetMuzzleLocation() const;
    const UZvkWeaponDisplay* GetDisplay() const { return Display.get(); }
    const FZvkFigureHeldWeapon& GetOwnWeapon() const { return OwnWeapon; }
    const FZvkOwnWeaponFlash& GetOwnWeaponFlash() const { return OwnFlash; }
    const FZvkPlasmaTrialFlashes& GetPlasmaFlashes() const { return PlasmaFlashes; }
    const FZvkQ3Viewmodel& GetQuakeViewmodel() const { return Quake; }
    // A Quake III machine-gun bullet left: the hand and flash fire, and a
    // weapon change under way ends at once.
    void NoteQuakeShot()
    {
        Quake.NoteShot();
        State.bFired = true;
    }
    const FZvkFollowedRacerBob& GetFollowedBob() const { return FollowedBob; }
    const FZvkBuiltinViewmodel& GetBuiltin() const { return Builtin; }

private:
    void Rebuild(hv::Actor& Owner, int32_t Kind, int32_t ShownGun, FZvkGunEffectSet* GunEffects);
    void FollowWatchedShots(const FZvkWeaponViewFrame& Frame, bool bCatalogueGun);
    void NoteFollowChange(const FZvkWeaponViewFrame& Frame, const hv::Rotator& CameraRotation);
    // The frame the Quake III weapon is posed from: a live racer followed
    // lends it that racer's own bob.
    FZvkWeaponViewFrame WithFollowedBob(const FZvkWeaponViewFrame& Frame, float DeltaSeconds);
    void PlaceFlash(int32_t Kind, bool bVisible, bool bFlashOn, bool bCatalogueGun, float& OutLightFactor);
    void HideShown(bool bForgetModel, FZvkGunEffectSet* GunEffects);
    void UpdateMist(hv::Actor& Owner, const FZvkWeaponViewFrame& Frame);
    void HideTrials();
    void UpdateQuakeFlashLight(hv::Actor& Owner, const FZvkWeaponViewFrame& Frame, FZvkGunEffectSet* GunEffects);
    // The Quake III flash light's place: the figure's trial muzzle, the
    // flash point on the figure's weapon in third person, else the flash.
    std::optional<hv::Vector3> QuakeFlashLightPoint(const FZvkWeaponViewFrame& Frame) const;
    void TurnOffWeaponLight();
    void UpdateTrials(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, bool bFlashOn);
    // The own figure's plasma burst, while it holds the plasma trial model.
    void UpdateOwnPlasmaFlash(const FZvkWeaponViewFrame& Frame, bool bFlashOn);
    // Lowered: how far the weapon is lowered, 0 up to 1 down.
    bool ShowTrial(FZvkTrialViewmodel& Trial, hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds,
                   const hv::Transform& Mount, int32_t Slot, float Recoil, double Lowered);
    // The built-in model's raise after a change of weapon, as a lowered share.
    double BuiltinLowered() const;
    // Over the Quake III weapons the BFG shows its trial model where its
    // switch asks for it in both looks, with the arena weapon's flash.
    void UpdateQuakeBfgTrial(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds);
    // True when the baton or the Spindle took the frame.
    bool UpdateGunTrials(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds,
                         FZvkGunEffectSet* GunEffects);
    // The gun's own flash at the Spindle's top barrel; the built-in model it
    // hangs from is made for it but stays hidden.
    void PlaceSpindleFlash(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, FZvkGunEffectSet* GunEffects);

    FZvkViewmodelState State;
    FZvkBuiltinViewmodel Builtin;
    FZvkQ3Viewmodel Quake;
    FZvkTrialViewmodel RocketTrial;
    FZvkTrialViewmodel GrenadeTrial;
    FZvkTrialViewmodel PlasmaTrial;
    FZvkTrialViewmodel BfgTrial;
    FZvkFigureHeldWeapon OwnWeapon{"OwnWeapon"};
    FZvkOwnWeaponFlash OwnFlash;
    FZvkPlasmaTrialFlashes PlasmaFlashes;
    FZvkFollowedRacerBob FollowedBob;
    FZvkGunTrials GunTrials;
    hv::Handle<hv::ProceduralMeshComponent> Flash;
    std::unique_ptr<UZvkWeaponDisplay> Display;
    // The muzzle of the shown model in its own space, and the built-in
    // flash's look (the catalogue gun's shots set roll, size and aspect).
    hv::Vector3 FlashOffset;
    float FlashRoll = 0.0f;
    float FlashSize = 1.0f;
    float FlashAspect = 1.0f;
    int32_t LastShotCounter = -1;
    // The camera and world scale of the last frame, which the muzzle is seen through.
    hv::Handle<hv::SceneComponent> ShownCamera;
    double ShownWorldScale = 1.0;
    bool bWasWatching = false;
    // The world whose weapon light this lit, until it is turned off.
    hv::World* LitWorld = nullptr;
    std::string LastFollowTarget;
};
